#pragma once

#include <QWidget>

class KLiteButton;
class KLiteClickableLabel;

/// The fixed tip under the progress ring, shown when the tips plug-in has none.
class KLoadingtipsDefaultWidgetV2 : public QWidget
{
    Q_OBJECT

public:
    explicit KLoadingtipsDefaultWidgetV2(QWidget *parent = nullptr);

private slots:
    void updateUiColor();

private:
    void initUi();

    KLiteButton *m_iconButton = nullptr;
    KLiteClickableLabel *m_textLabel = nullptr;
};
