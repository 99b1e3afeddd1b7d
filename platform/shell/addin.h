#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <functional>

class KZephTab;
class QObject;
class QWidget;

/// The cloud-document add-in as the suite sees it: a library found by name, with exports found by name.
/// While it is not loaded, or when it lacks an export, a call does nothing and answers false, null or empty.
class NuboDlgAddin
{
public:
    using StringMap = QMap<QString, QString>;
    using Resolver = std::function<QFunctionPointer(const char *name)>;

    static NuboDlgAddin &instance();

    /// Loads the library from the installation folder and initialises it.
    bool load(const QString &name = QStringLiteral("knubodlg"));
    /// Initialises an add-in whose exports `resolver` finds.
    bool attach(Resolver resolver);
    /// Frees the add-in's state. Its code stays in memory, since its widgets may outlive this call.
    void unload();
    bool isLoaded() const { return bool(m_resolver); }
    /// Why `load` failed.
    QString errorString() const { return m_error; }
    /// The export of this name; null when there is none.
    QFunctionPointer resolve(const char *name) const;

    QObject *nuboDlgObj() const;
    bool respondToCommand(const QString &command, const QObject *requester) const;
    bool officeSpaceNotify(const StringMap &args) const;

    bool checkDocCooperativeStatus(QWidget *requester, QWidget *parent, int docId, const QString &fileId,
                                   const QString &filePath, const QString &source, qint64 historyVersion,
                                   bool checkCooperation, bool checkOnlineMode, bool checkFinalFile,
                                   bool lockStatusOnly) const;
    bool clearCooperativeDoc(const QString &fileId) const;
    bool cooperativeDocHasOpened(const QString &fileId) const;
    void showDocCooperativeStatus(QWidget *parent, const QString &fileId, int docId) const;
    bool cooperationStatusOpenFile(const StringMap &params, QObject *page) const;

    StringMap writeReadingModeTag(const StringMap &args) const;
    StringMap clearReadingModeTag(const StringMap &args) const;

    KZephTab *labelPanelTab() const;
    bool isLabelPanelVisible() const;
    bool labelPanelSupportsRename() const;
    bool labelPanelNotify(const StringMap &notice) const;
    void setLabelPanelVisible(bool visible, bool delayed, const QString &mode, int widgetType, KZephTab *tab,
                              bool autoShow) const;

    bool isSupportUseLoadingWidget() const;
    QWidget *createLoadingWidget(QWidget *page, int widgetType, bool newCreate) const;
    QWidget *createLoadingWidgetNew(QWidget *owner, const QString &fileName, const QString &filePath,
                                    const QVariantMap &options) const;
    void deleteLoadingWidget(QWidget *page) const;
    bool isLabelRelaying(QWidget *page) const;
    QObject *loadingTipsProxy() const;

    void showNuboErrNotice(QWidget *parent, bool showTipNow) const;
    void showNuboErrNotice(QWidget *parent, bool showTipNow, const QString &source) const;
    bool showAutoRoamingModeNotice(QWidget *parent) const;
    bool checkIfShowProtocolUpdateDlg() const;
    bool notifyLastMainWindowAboutQueryClose() const;

private:
    template <typename Signature, typename... Args>
    auto call(const char *name, Args &&...args) const;

    Resolver m_resolver;
    QString m_error;
};
