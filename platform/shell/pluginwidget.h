#pragma once

#include <QWidget>

/// A widget that one component of the suite fills.
class KZephPluginWidget : public QWidget
{
    Q_OBJECT

public:
    enum WidgetType : int {
        NoWidget = -1,
        StartPage = 0,
        NewTab = 1, ///< an empty page that stands in until another one is shown
        Writer = 3,
        Spreadsheet = 4,
        Presentation = 5,
        Browser = 11,
        Jiv = 15,
        Pdf = 17,
        FlowChart = 21,
        MindMap = 27,
        OtherDocument = 38,
        DocsPreview = 48, ///< an online document
    };
    Q_ENUM(WidgetType)

    explicit KZephPluginWidget(WidgetType type, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_type(type)
    {
    }

    WidgetType widgetType() const { return m_type; }

private:
    const WidgetType m_type;
};
