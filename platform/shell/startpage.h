#pragma once

#include "shell/cloudfileinfo.h"
#include "shell/homerows.h"
#include "shell/page.h"

#include <QDateTime>
#include <QHash>
#include <QIcon>

class KCloudSvrProxy;
class KZephColumnFit;
class QButtonGroup;
class QLabel;
class QTreeView;
class QLocale;
struct KZephOpenRequest;

/// The first page of a main window. It lists the documents of the cloud and of this device, and opens them.
class KZephStartPage : public KZephPage
{
    Q_OBJECT

public:
    enum Section { CloudFiles, StarredFiles, LocalFiles, QuickAccess };
    /// How far the last listing of the cloud got. Starting lasts from the start of the sync process to its connection.
    enum class CloudReach { Listed, Stopped, SignedOut, Refused, Starting };

    /// One row of the list.
    struct Entry
    {
        QString name;
        QString folder;    ///< as it is shown
        QString localPath; ///< empty for a cloud file
        KZephCloudFileInfo cloudFile;
        QDateTime modified;
        qint64 size = 0;
        bool starred = false;
        QVariantMap relayInfo = {}; ///< of a cloud file that another device has open

        KZephOpenRequest openRequest() const;
    };

    explicit KZephStartPage(QWidget *parent = nullptr);

    /// From now on, asks the sync process for the cloud entries whenever they may have changed, and reads what it
    /// answers a slice at a time.
    void followCloud(KCloudSvrProxy *proxy);
    QList<Entry> cloudEntries() const { return m_cloud.entries; }
    /// How far the last listing got, and what the sync process said of one that it refused.
    CloudReach cloudReach() const { return m_cloudReach; }
    QString cloudRefusal() const { return m_cloudRefusal; }
    /// Shows these at once, in place of any listing that is still being read.
    void setCloudEntries(const QList<Entry> &entries);
    QList<Entry> localEntries() const;
    void setLocalFolder(const QString &folder);

    Section section() const { return m_section; }
    /// Lists a section; of the cloud files only those in `cloudFolder` and below, when that is not empty.
    void showSection(Section section, const QString &cloudFolder = {});
    /// The name of the selected row; empty when there is none.
    QString selectedName() const;

    /// Asks the add-in to pin the file; false when it refuses.
    bool pinToQuickAccess(const KZephCloudFileInfo &file);

    /// Understands "loadCloudFiles&PATH&FOLDER IDS&ITEM ID", "showDevicesFile&..." with the same parts,
    /// "locateLocalFile&PATH", "navigateToStarFolderLocation", and "openLabelTagsDialog" for the current document.
    bool execCommand(const QString &command) override;
    QWidget *headerWidget() const override { return nullptr; }

signals:
    void commandReceived(const QString &command);
    /// The page has come into view, or a command has sent it somewhere: its cloud entries may be out of date.
    void cloudEntriesWanted();
    /// The sync process has said what there is; for nobody signed in that is nothing.
    void cloudEntriesListed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    class CloudReader;

    /// The entries of a list, with their rows and the shapes of the rows' dates and sizes.
    struct Rows
    {
        QList<Entry> entries;
        QVector<KZephHomeRow> rows;
        QSet<QString> dateShapes;
        QSet<QString> sizeShapes;

        void append(const Entry &entry, const KZephHomeRow &row);
    };

    /// `refusal` is what the sync process said of a listing that it Refused.
    void setCloudReach(CloudReach reach, const QString &refusal = {});
    /// A listing whose rows have been written already.
    void swapInCloudRows(const Rows &cloud);
    /// Puts these entries and rows in place of those of the cloud listing at these positions.
    void changeCloudEntries(const QList<int> &positions, const Rows &changed);
    /// Bumped whenever the cloud entries are replaced: a listing that began before that is out of date.
    quint64 cloudEntriesCount() const { return m_cloudEntriesCount; }
    QWidget *createSidebar();
    QTreeView *createList();
    bool sectionShowsAllCloudEntries() const;
    Rows rowsOfSection() const;
    void fillList();
    /// The key of the entry whose row is current, or empty.
    QString currentKey() const;
    void selectKey(const QString &key);
    void selectEntry();
    void showEntryMenu(const QPoint &position);
    void listPinnedFiles(KCloudSvrProxy *proxy);
    void open(const KZephOpenRequest &request);

    QButtonGroup *m_sections;
    QLabel *m_heading;
    QLabel *m_emptyHint;
    KZephHomeRows *m_rows;
    QTreeView *m_list;
    KZephColumnFit *m_columnFit;
    Rows m_cloud;
    quint64 m_cloudEntriesCount = 0;
    QList<Entry> m_shownEntries;
    QStringList m_pinnedFileIds;
    Section m_section = CloudFiles;
    CloudReach m_cloudReach = CloudReach::Listed;
    QString m_cloudRefusal;
    QString m_localFolder;
    QString m_cloudFolder;
    QString m_selection; ///< a file id or a local path
};

/// What the entry's row shows.
KZephHomeRow homeRowOf(const KZephStartPage::Entry &entry, const QLocale &locale);

/// What an empty list of the section says: why there is nothing, and what to do about it.
QString emptyListText(KZephStartPage::Section section, KZephStartPage::CloudReach reach, const QString &refusal);
