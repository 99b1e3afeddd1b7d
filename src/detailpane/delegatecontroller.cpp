/*
 * Decides which kind of page a sub-page holds and hands out the delegate and the detail pane for
 * that kind. getDelegate() classifies the page, lets create() make the pair on the first request
 * and afterwards answers from the cache, so pages of one kind get the same delegate. The panes are
 * shared more widely: documents, diagrams and web documents use one full pane, the remaining kinds
 * one plain pane.
 */
#include "detailpane/delegatecontroller.h"

#include "core/featureswitches.h"
#include "core/filetaskmgr.h"
#include "delegates/diagramdelegate.h"
#include "delegates/documentdelegate.h"
#include "delegates/webdocumentdelegate.h"
#include "detailpane/classicpane.h"
#include "detailpane/commonpane.h"
#include "detailpane/detailpane2024.h"
#include "shell/page.h"
#include "shell/subpage.h"

namespace knubodlg {

using DelegateType = TabStatusDelegateController::DelegateType;
using DelegatePair = TabStatusDelegateController::DelegatePair;
using enum KZephPluginWidget::WidgetType;

namespace {

// The sub-page is not needed here; it is a parameter so that the three classifiers have one
// signature and fit into the list in classify().
DelegateType classifyDocument(KZephSubPage *, KZephPluginWidget::WidgetType type)
{
    const bool isDocument = QList{Writer, Spreadsheet, Presentation, Pdf, OtherDocument}.contains(type);
    return isDocument ? DelegateType::Document : DelegateType::None;
}

DelegateType classifyProcesson(KZephSubPage *, KZephPluginWidget::WidgetType type)
{
    return type == FlowChart || type == MindMap ? DelegateType::Processon : DelegateType::None;
}

DelegateType classifyWebDocument(KZephSubPage *subPage, KZephPluginWidget::WidgetType type)
{
    if ((type != Browser && type != DocsPreview) || !subPage || !subPage->page())
        return DelegateType::None;
    QString fileId;
    // The method is called by its name, so the compiler does not notice when it is renamed. If the
    // call fails, fileId stays empty and the page counts as no document.
    QMetaObject::invokeMethod(subPage->page(), "getPageProperty", Q_RETURN_ARG(QString, fileId),
                              Q_ARG(QString, "fileId"));
    return fileId.isEmpty() ? DelegateType::None : DelegateType::WebDocument;
}

} // namespace

TabStatusDelegateController::TabStatusDelegateController(const QPointer<KNuboDlgFileTaskMgr> &fileTaskMgr)
    : m_fileTaskMgr(fileTaskMgr)
{
}

DelegatePair TabStatusDelegateController::getDelegate(KZephSubPage *subPage, KZephPluginWidget::WidgetType widgetType)
{
    const DelegateType type = classify(subPage, widgetType);
    // None is not stored; the lookup below then finds nothing and returns an empty pair.
    if (type != DelegateType::None && !m_cache.contains(type))
        m_cache.insert(type, create(type));
    return m_cache.value(type);
}

DelegateType TabStatusDelegateController::classify(KZephSubPage *subPage, KZephPluginWidget::WidgetType widgetType)
{
    // The first classifier that knows the page wins. None of them yields Special or Common, so
    // those pairs come only from a direct call of create().
    for (const auto classifier : {classifyDocument, classifyProcesson, classifyWebDocument}) {
        if (const DelegateType type = classifier(subPage, widgetType); type != DelegateType::None)
            return type;
    }
    return DelegateType::None;
}

// Makes a new delegate at each call, but takes the pane from the shared ones. Only getDelegate()
// caches the pair.
DelegatePair TabStatusDelegateController::create(DelegateType type)
{
    switch (type) {
    case DelegateType::Document:
        return {std::make_shared<DocumentTabStatusDelegate>(m_fileTaskMgr), fullPane()};
    case DelegateType::Processon:
        return {std::make_shared<ProcessonTabStatusDeledate>(), fullPane()};
    case DelegateType::WebDocument:
        return {std::make_shared<WebDocumentTabStatusDelegate>(), fullPane()};
    case DelegateType::Special:
        return {std::make_shared<SpecialTabStatusDelegate>(), commonPane()};
    case DelegateType::Common:
        return {std::make_shared<CommonTabStatusDelegate>(), commonPane()};
    case DelegateType::None:
        break;
    }
    return {};
}

std::shared_ptr<KBaseTabDetailPane> TabStatusDelegateController::fullPane()
{
    if (m_fullDetailPane)
        return m_fullDetailPane;
    // The choice between the two layouts is made once and holds as long as the controller lives.
    if (KNuboDlgHelper::isTabPanel2024Enabled())
        m_fullDetailPane = std::make_shared<KTabDetailPane2024>();
    else
        m_fullDetailPane = std::make_shared<KTabDetailPane>();
    return m_fullDetailPane;
}

std::shared_ptr<KBaseTabDetailPane> TabStatusDelegateController::commonPane()
{
    if (!m_commonDetailPane)
        m_commonDetailPane = std::make_shared<CommonTabDetailPane>();
    return m_commonDetailPane;
}

} // namespace knubodlg
