#include "shell/addin.h"

#include "shell/libraries.h"

#include <QCoreApplication>

#include <type_traits>

template <typename Signature, typename... Args>
auto NuboDlgAddin::call(const char *name, Args &&...args) const
{
    using Result = std::invoke_result_t<Signature *, Args...>;
    auto *function = reinterpret_cast<Signature *>(resolve(name));
    return function ? function(std::forward<Args>(args)...) : Result();
}

NuboDlgAddin &NuboDlgAddin::instance()
{
    static NuboDlgAddin addin;
    return addin;
}

bool NuboDlgAddin::load(const QString &name)
{
    KLibraries *libraries = KLibraries::getInstance();
    if (!libraries || !libraries->load(name)) {
        m_error = libraries ? libraries->errorString() : QStringLiteral("No library can be loaded");
        return false;
    }
    return attach([library = libraries->item(name)](const char *symbol) { return library->resolve(symbol); });
}

bool NuboDlgAddin::attach(Resolver resolver)
{
    unload();
    m_resolver = std::move(resolver);
    if (call<bool()>("NuboDlgInit")) {
        m_error.clear();
        return true;
    }
    m_resolver = {};
    m_error = QStringLiteral("NuboDlgInit is missing or failed");
    return false;
}

void NuboDlgAddin::unload()
{
    call<void()>("NuboDlgFree");
    m_resolver = {};
}

QFunctionPointer NuboDlgAddin::resolve(const char *name) const
{
    return m_resolver ? m_resolver(name) : nullptr;
}

QObject *NuboDlgAddin::nuboDlgObj() const
{
    return call<QObject *()>("NuboDlgObj");
}

bool NuboDlgAddin::respondToCommand(const QString &command, const QObject *requester) const
{
    return call<bool(const QString &, const QObject *)>("respondToCommand", command, requester);
}

bool NuboDlgAddin::officeSpaceNotify(const StringMap &args) const
{
    return call<bool(const StringMap &)>("knuboDlg_officeSpaceNotify", args);
}

bool NuboDlgAddin::clearCooperativeDoc(const QString &fileId) const
{
    return call<bool(const QString &)>("ClearCooperativeDoc", fileId);
}

void NuboDlgAddin::showDocCooperativeStatus(QWidget *parent, const QString &fileId, int docId) const
{
    call<void(QWidget *, const QString &, int)>("ShowDocCooperativeStatus", parent, fileId, docId);
}

bool NuboDlgAddin::cooperationStatusOpenFile(const StringMap &params, QObject *page) const
{
    return call<bool(const StringMap &, QObject *)>("cooperationStatusOpenFile", params, page);
}

NuboDlgAddin::StringMap NuboDlgAddin::writeReadingModeTag(const StringMap &args) const
{
    return call<StringMap(const StringMap &)>("WriteReadingModeTag", args);
}

NuboDlgAddin::StringMap NuboDlgAddin::clearReadingModeTag(const StringMap &args) const
{
    return call<StringMap(const StringMap &)>("ClearReadingModeTag", args);
}

KZephTab *NuboDlgAddin::labelPanelTab() const
{
    return call<KZephTab *()>("componentLabelPanel_getTab");
}

bool NuboDlgAddin::isLabelPanelVisible() const
{
    return call<bool()>("componentLabelPanel_isVisible");
}

bool NuboDlgAddin::labelPanelSupportsRename() const
{
    return call<bool()>("componentLabelPanel_supportRename");
}

bool NuboDlgAddin::labelPanelNotify(const StringMap &notice) const
{
    return call<bool(const StringMap &)>("componentLabelPanel_officeSpaceNotify", notice);
}

void NuboDlgAddin::setLabelPanelVisible(bool visible, bool delayed, const QString &mode, int widgetType, KZephTab *tab,
                                        bool autoShow) const
{
    call<void(bool, bool, const QString &, int, KZephTab *, bool)>("componentLabelPanel_setVisible", visible, delayed,
                                                                   mode, widgetType, tab, autoShow);
}

bool NuboDlgAddin::isSupportUseLoadingWidget() const
{
    return call<bool()>("isSupportUseLoadingWidget");
}

QWidget *NuboDlgAddin::createLoadingWidget(QWidget *page, int widgetType, bool newCreate) const
{
    return call<QWidget *(QWidget *, int, bool)>("createLoadingWidget", page, widgetType, newCreate);
}

QWidget *NuboDlgAddin::createLoadingWidgetNew(QWidget *owner, const QString &fileName, const QString &filePath,
                                              const QVariantMap &options) const
{
    return call<QWidget *(QWidget *, QString, QString, const QVariantMap &)>("createLoadingWidgetNew", owner, fileName,
                                                                             filePath, options);
}

void NuboDlgAddin::deleteLoadingWidget(QWidget *page) const
{
    call<void(QWidget *)>("deleteLoadingWidget", page);
}

bool NuboDlgAddin::isLabelRelaying(QWidget *page) const
{
    return call<bool(QWidget *)>("isLabelRelaying", page);
}

QObject *NuboDlgAddin::loadingTipsProxy() const
{
    return call<QObject *()>("getLoadingTipsProxy");
}

void NuboDlgAddin::showNuboErrNotice(QWidget *parent, bool showTipNow) const
{
    call<void(QWidget *, bool)>("ShowNuboErrNotice", parent, showTipNow);
}

void NuboDlgAddin::showNuboErrNotice(QWidget *parent, bool showTipNow, const QString &source) const
{
    call<void(QWidget *, bool, const QString &)>("ShowNuboErrNoticeWithSource", parent, showTipNow, source);
}

bool NuboDlgAddin::showAutoRoamingModeNotice(QWidget *parent) const
{
    return call<bool(QWidget *)>("ShowAutoRoamingModeNotice", parent);
}

bool NuboDlgAddin::checkIfShowProtocolUpdateDlg() const
{
    return call<bool()>("checkIfShowProtocolUpdateDlg");
}

bool NuboDlgAddin::notifyLastMainWindowAboutQueryClose() const
{
    return call<bool()>("noitfyLastMainWindowAboutQueryClose");
}

bool NuboDlgAddin::cooperativeDocHasOpened(const QString &fileId) const
{
    return call<bool(const QString &)>("CooperativeDocHasOpened", fileId);
}

bool NuboDlgAddin::checkDocCooperativeStatus(QWidget *requester, QWidget *parent, int docId, const QString &fileId,
                                             const QString &filePath, const QString &source, qint64 historyVersion,
                                             bool checkCooperation, bool checkOnlineMode, bool checkFinalFile,
                                             bool lockStatusOnly) const
{
    return call<bool(QWidget *, QWidget *, int, const QString &, const QString &, const QString &, qint64, bool, bool,
                     bool, bool)>("CheckDocCooperativeStatus", requester, parent, docId, fileId, filePath, source,
                                  historyVersion, checkCooperation, checkOnlineMode, checkFinalFile, lockStatusOnly);
}
