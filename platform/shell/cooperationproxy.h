#pragma once

// Client co-editing: several people work on one cloud document, each in their own suite.

#include <QObject>

class KZephTyxPage;
class KZephTyxSubPage;

class KCoopSwitch
{
public:
    static const KCoopSwitch *instance();

    /// Whether the product module "ClientCooperation" is enabled.
    bool isCurrCoopSwitchEnable() const;
};

namespace coop {

/// Whether the component, such as "tyx", co-edits. The module's key of that name can turn it off.
bool enableDocCooperation(const QString &appName);
bool isFileFormatSupportCooperative(const QString &fileName);

} // namespace coop

/// Tells whether a document can be co-edited here, and joins its session.
class KZephCooperationProxy : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static bool isSupportClientCooperative(const KZephTyxPage *page);
    bool isHistoryVersion(qint64 version) const { return version != 0; }
    /// Whether the copy on this device has nothing that the cloud lacks.
    bool isFileStateCorrect(int fileState) const;

    /// Answers later, while `receiver` lives, in checkCoopFileStatusResult().
    void asyncCheckFileStatus(QObject *receiver, int docId, const QString &fileId, const QString &fileName);

    /// Loads a document that is still loading as a co-edited one.
    void join(KZephTyxSubPage *document);

signals:
    /// The suite's own verdict on a document, which overrides the add-in's checks.
    void cooperationStatusResult(int docId, bool ok);
    void checkCoopFileStatusResult(int docId, bool ok);
};
