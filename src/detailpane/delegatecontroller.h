#pragma once

#include "shell/pluginwidget.h"

#include <QMap>
#include <QPointer>

#include <memory>

class KNuboDlgFileTaskMgr;
class KZephSubPage;

namespace knubodlg {

class KBaseTabDetailPane;
class TabStatusDelegate;

/// Keeps one delegate for each kind of page, together with the detail pane that shows it. Both are made on first
/// need, and the kinds share their panes.
///
/// It owns the panes even while they are another widget's children, so it has to go before that widget does.
class TabStatusDelegateController
{
public:
    enum class DelegateType { None = -1, Document = 0, Processon = 1, Special = 2, WebDocument = 3, Common = 4 };

    struct DelegatePair
    {
        std::shared_ptr<TabStatusDelegate> delegate;
        std::shared_ptr<KBaseTabDetailPane> pane;
    };

    explicit TabStatusDelegateController(const QPointer<KNuboDlgFileTaskMgr> &fileTaskMgr);

    /// An empty pair for a page that has no pane.
    DelegatePair getDelegate(KZephSubPage *subPage, KZephPluginWidget::WidgetType widgetType);

    static DelegateType classify(KZephSubPage *subPage, KZephPluginWidget::WidgetType widgetType);
    DelegatePair create(DelegateType type);

private:
    std::shared_ptr<KBaseTabDetailPane> fullPane();
    std::shared_ptr<KBaseTabDetailPane> commonPane();

    QMap<DelegateType, DelegatePair> m_cache;
    std::shared_ptr<KBaseTabDetailPane> m_fullDetailPane;
    std::shared_ptr<KBaseTabDetailPane> m_commonDetailPane;
    QPointer<KNuboDlgFileTaskMgr> m_fileTaskMgr;
};

} // namespace knubodlg
