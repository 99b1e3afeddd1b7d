/*
 * Shows the home page: a sidebar of sections beside a list of documents, from the cloud listing or
 * from one folder of this device. Listings arrive through setCloudEntries(), swapInCloudRows() or
 * changeCloudEntries(), and commands through execCommand(); fillList() picks the rows of the
 * current section and updates the list. m_shownEntries and the rows of m_rows run in parallel, so
 * that a row number finds the document to open, and both have to change together. The signal
 * cloudEntriesWanted() asks for a fresh listing, for example after a click on a section and when
 * the page shows.
 */
#include "shell/startpage.h"

#include "shell/application.h"
#include "shell/centralarea.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/cloudsvrproxy.h"
#include "shell/looks.h"
#include "shell/openrequest.h"
#include "shell/subpages.h"
#include "shell/tyxsubpage.h"
#include "shell/userinfowidget.h"
#include "shell/webpage.h"
#include "widgets/drawhelper.h"
#include "widgets/theme.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSidebarWidth = 220;
constexpr int kHeaderHeight = 32;
constexpr int kIconSize = 20;

enum Column {
    NameColumn = KZephHomeRows::NameColumn,
    FolderColumn = KZephHomeRows::FolderColumn,
    ModifiedColumn = KZephHomeRows::ModifiedColumn,
    SizeColumn = KZephHomeRows::SizeColumn
};

constexpr char kDateFormat[] = "yyyy-MM-dd hh:mm";
/// The view hears of each rewritten row alone; where more of them changed, it takes the whole list anew at less cost.
constexpr int kMostRewrittenRows = 256;
constexpr int kSizeDecimals = 1;

class HomeSubPage : public KZephSubPage
{
public:
    using KZephSubPage::KZephSubPage;
    bool queryClose() override { return false; }
};

class SidebarButton : public QAbstractButton
{
public:
    SidebarButton(const QString &iconName, const QString &text)
    {
        setIcon(KDrawHelper::loadIcon(iconName));
        setText(text);
        setFixedHeight(36);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (isChecked() || underMouse())
            looks::fillRounded(painter, rect(), isChecked() ? looks::Color::Selection : looks::Color::Hover, 6);
        icon().paint(&painter, QRect(10, (height() - 16) / 2, 16, 16));
        painter.setPen(looks::color(isChecked() ? looks::Color::Accent : looks::Color::Text));
        painter.drawText(rect().adjusted(36, 0, 0, 0), Qt::AlignVCenter, text());
    }
};

/// Column titles over a thin line, without the style's frames.
class FlatHeader : public QHeaderView
{
public:
    FlatHeader()
        : QHeaderView(Qt::Horizontal)
    {
        setFixedHeight(kHeaderHeight);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int section) const override
    {
        painter->fillRect(rect, looks::color(looks::Color::Surface));
        painter->fillRect(rect.x(), rect.bottom(), rect.width(), 1, looks::color(looks::Color::Line));
        painter->setPen(looks::color(looks::Color::SecondaryText));
        painter->drawText(rect.adjusted(3, 0, 0, 0), Qt::AlignVCenter,
                          model()->headerData(section, Qt::Horizontal).toString());
    }
};

/// Name and location share what the date and the size leave, so that every column stays in sight.
class ColumnShares : public QObject
{
public:
    explicit ColumnShares(QTreeView *list)
        : QObject(list)
        , m_list(list)
    {
        list->viewport()->installEventFilter(this);
        // Only the two fitted columns lead to a new share. The width that share() sets on the
        // location column comes back through this same signal, and has to be ignored here.
        connect(list->header(), &QHeaderView::sectionResized, this, [this](int column) {
            if (column == ModifiedColumn || column == SizeColumn)
                share();
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            share();
        return false;
    }

private:
    static constexpr qreal kFolderShare = 0.4;

    void share()
    {
        const QHeaderView *header = m_list->header();
        const int rest =
            m_list->viewport()->width() - header->sectionSize(ModifiedColumn) - header->sectionSize(SizeColumn);
        // In a viewport 900 wide, with 130 for the date and 70 for the size, 700 are left: the
        // location gets 280, and the stretching name column takes the other 420.
        m_list->setColumnWidth(FolderColumn, qMax(header->minimumSectionSize(), int(rest * kFolderShare)));
    }

    QTreeView *m_list;
};

/// Whether the cloud folder is `ancestor` or lies in it, with either separator.
bool liesIn(QString folder, QString ancestor)
{
    // The slash added to both sides makes whole folder names match: "Team\Docs" lies in "Team",
    // and so does "Team" itself, but "Teamwork" does not.
    return (folder.replace('\\', '/') + '/').startsWith(QDir::cleanPath(ancestor.replace('\\', '/')) + '/');
}

// Identifies a document across listings, and is what selectKey() searches for. A local path wins
// over the cloud id when an entry has both. The result refers into the entry, so it must not
// outlive it.
const QString &keyOf(const KZephStartPage::Entry &entry)
{
    return entry.localPath.isEmpty() ? entry.cloudFile.fileId : entry.localPath;
}

bool editLabelsOfCurrentDocument(const KZephCentralArea *area)
{
    const auto *document = area ? qobject_cast<KZephTyxSubPage *>(area->subPages()->currentSubPage()) : nullptr;
    // With no current document the path is empty, and the check for a cloud id below then ends the
    // call.
    const CloudItemData item = itemDataOf(document ? document->getDocPath() : QString());
    KCloudSvrProxy *proxy = KZephApplication::instance()->cloudSvrProxy();
    if (!proxy || !item.hasCloudId())
        return false;
    proxy->request("showLabelTagsDlg", {{"fileId", item.fileId()}});
    return true;
}

/// The widest that a text of that shape can be, with the widest digit in place of each zero.
qreal widestAdvance(const QFontMetricsF &metrics, QString shape)
{
    // Keyed by the zero found in the shape, so that the ten digits of a script are measured once
    // for each call. If 8 is the widest digit, "00.0" is measured as "88.8".
    QHash<QChar, QChar> widestDigits;
    for (QChar &character : shape) {
        if (!character.isDigit())
            continue;
        QChar &widest = widestDigits[character];
        if (widest.isNull()) {
            widest = character;
            for (ushort digit = character.unicode(); digit < character.unicode() + 10; ++digit) {
                if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
                    widest = QChar(digit);
            }
        }
        character = widest;
    }
    return metrics.horizontalAdvance(shape);
}

} // namespace

/// The date and the size take the width of their widest text, measured when the texts change and when the font or the
/// style does. A layout measures nothing, however long the list.
class KZephColumnFit : public QObject
{
public:
    KZephColumnFit(QTreeView *list, const QList<int> &columns)
        : QObject(list)
        , m_list(list)
    {
        // The keys of this map are the columns that eventFilter() refits, so they are entered
        // before any shapes are known.
        for (const int column : columns)
            m_shapes.insert(column, {});
        list->installEventFilter(this);
    }

    /// The shapes of the column's texts, as textShape() gives them.
    void setShapes(int column, const QSet<QString> &shapes)
    {
        m_shapes[column] = shapes;
        fit(column);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (int(event->type())) {
        case QEvent::Polish:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case KTheme::SkinChangeEvent:
            for (auto column = m_shapes.cbegin(); column != m_shapes.cend(); ++column)
                fit(column.key());
            break;
        default:
            break;
        }
        return false;
    }

private:
    void fit(int column)
    {
        QHeaderView *header = m_list->header();
        int width = header->sectionSizeHint(column);
        // An empty list has no item to measure, so the column then takes the width of its title.
        if (m_list->model()->rowCount() > 0) {
            // The item's own hint shows what the style adds around a text; the widest shape says how wide one gets.
            const QFontMetricsF metrics(m_list->font());
            const QModelIndex firstIndex = m_list->model()->index(0, column);
            const QString first = firstIndex.data().toString();
            const int item = m_list->sizeHintForIndex(firstIndex).width();
            // With an item hint of 110 and a first text 96.4 wide, the frame is 110 - 96 = 14. A
            // widest shape of 101.2 then asks for 102 + 14 = 116. Both roundings go towards a
            // wider column, so that no text is cut by a fraction of a pixel.
            const int frame = item - int(std::floor(metrics.horizontalAdvance(first)));
            qreal widest = 0;
            for (const QString &shape : m_shapes.value(column))
                widest = qMax(widest, widestAdvance(metrics, shape));
            width = std::max({width, item, int(std::ceil(widest)) + frame});
        }
        // This also sets off ColumnShares, which gives the location column its share of what is
        // now left.
        header->resizeSection(column, width);
    }

    QTreeView *m_list;
    QHash<int, QSet<QString>> m_shapes;
};

KZephOpenRequest KZephStartPage::Entry::openRequest() const
{
    KZephOpenRequest request;
    request.filePath = localPath;
    request.cloudFile = cloudFile;
    request.relayInfo = relayInfo;
    // So that the document's pane can show its star while the sync process cannot be asked.
    if (!cloudFile.fileId.isEmpty())
        request.cloudValues.insert(itemkey::kStarState, starred ? "1" : "0");
    return request;
}

// The initializers build on each other: createList() sets m_rows as the model, and the column fit
// needs the finished list with its model.
KZephStartPage::KZephStartPage(QWidget *parent)
    : KZephPage(StartPage, parent)
    , m_sections(new QButtonGroup(this))
    , m_heading(looks::label(looks::Text::Title, this))
    , m_emptyHint(looks::label(looks::Text::Secondary, this))
    , m_rows(new KZephHomeRows(this))
    , m_list(createList())
    , m_columnFit(new KZephColumnFit(m_list, {ModifiedColumn, SizeColumn}))
{
    auto *userInfo = new KZephUserInfoWidget(this);
    userInfo->setObjectName("KStartPage_UserInfoWidget");
    m_heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_emptyHint->setAlignment(Qt::AlignCenter);
    m_emptyHint->setWordWrap(true);
    // A path in the text must not widen the window.
    m_emptyHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_emptyHint->setTextFormat(Qt::PlainText);

    auto *content = new QGridLayout;
    content->setContentsMargins(32, 22, 32, 16);
    content->setVerticalSpacing(16);
    content->addWidget(m_heading, 0, 0);
    content->addWidget(userInfo, 0, 1);
    content->addWidget(m_list, 1, 0, 1, 2);
    // The hint shares the list's cell in the grid and is raised above it, so it appears over the
    // empty list without moving anything.
    content->addWidget(m_emptyHint, 1, 0, 1, 2);
    m_emptyHint->raise();

    auto *layout = new QHBoxLayout(this);
    KDrawHelper::resetLayout(layout);
    layout->addWidget(createSidebar());
    layout->addLayout(content, 1);

    auto *home = new HomeSubPage(this);
    home->setWindowTitle(tr("Home"));
    addSubPage(home);
    // Comes last, as it checks a button that createSidebar() makes and fills the heading, the list
    // and the hint.
    showSection(CloudFiles);
}

QWidget *KZephStartPage::createSidebar()
{
    auto *sidebar = new QWidget(this);
    sidebar->setFixedWidth(kSidebarWidth);
    auto *layout = new QVBoxLayout(sidebar);
    layout->setContentsMargins(12, 20, 12, 12);
    layout->setSpacing(2);

    const auto addSection = [&](Section section, const QString &icon, const QString &text) {
        auto *button = new SidebarButton(icon, text);
        button->setCheckable(true);
        // The section serves as the button's id, so that idClicked hands back a section and
        // showSection() can find the button by it.
        m_sections->addButton(button, section);
        layout->addWidget(button);
    };
    addSection(CloudFiles, "cloud", tr("Cloud Documents"));
    addSection(QuickAccess, "pin", tr("Quick Access"));
    addSection(StarredFiles, "star", tr("Starred"));
    addSection(LocalFiles, "computer", tr("This Device"));
    connect(m_sections, &QButtonGroup::idClicked, this, [this](int section) {
        showSection(Section(section));
        emit cloudEntriesWanted();
    });

    auto *newDocument = new SidebarButton("plus", tr("New Document"));
    // An empty request stands for a new document. This button is not in the group, so clicking it
    // leaves the current section checked.
    connect(newDocument, &QAbstractButton::clicked, this, [this] { open({}); });
    layout->addSpacing(16);
    layout->addWidget(newDocument);
    layout->addStretch();
    return sidebar;
}

QTreeView *KZephStartPage::createList()
{
    auto *list = new QTreeView(this);
    list->setHeader(new FlatHeader);
    list->setModel(m_rows);
    list->setFrameShape(QFrame::NoFrame);
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setIconSize({kIconSize, kIconSize});
    list->header()->setStretchLastSection(false);
    // The sections exist only once the model is set, so their modes are set after it. Fixed stops
    // the user from dragging a column, but not the column fit from calling resizeSection(). The
    // location column stays resizable, and ColumnShares sets its width.
    list->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(ModifiedColumn, QHeaderView::Fixed);
    list->header()->setSectionResizeMode(SizeColumn, QHeaderView::Fixed);
    list->setUniformRowHeights(true); // every row is as high as the first, so the view need not ask each one
    list->setTextElideMode(Qt::ElideMiddle);
    new ColumnShares(list);
    connect(list, &QTreeView::activated, this,
            [this](const QModelIndex &index) { open(m_shownEntries.at(index.row()).openRequest()); });
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, &KZephStartPage::showEntryMenu);
    return list;
}

// Keeps entries and rows in step, so that one index serves both. The shapes are sets: however many
// rows share a shape, it is measured once.
void KZephStartPage::Rows::append(const Entry &entry, const KZephHomeRow &row)
{
    entries.append(entry);
    rows.append(row);
    dateShapes.insert(textShape(row.date));
    sizeShapes.insert(textShape(row.size));
}

KZephHomeRow homeRowOf(const KZephStartPage::Entry &entry, const QLocale &locale)
{
    // The size is counted in steps of 1024 with one decimal: 1,572,864 bytes become 1.5 MB,
    // written as the locale does. The caller passes the locale so that a long listing fetches it
    // once.
    return {entry.name, entry.folder, entry.modified.toString(kDateFormat),
            locale.formattedDataSize(entry.size, kSizeDecimals, QLocale::DataSizeTraditionalFormat),
            KZephPage::pageTypeForFile(entry.name)};
}

void KZephStartPage::setCloudEntries(const QList<Entry> &entries)
{
    Rows cloud;
    const QLocale locale = this->locale();
    for (const Entry &entry : entries)
        cloud.append(entry, homeRowOf(entry, locale));
    swapInCloudRows(cloud);
}

void KZephStartPage::swapInCloudRows(const Rows &cloud)
{
    // Goes up by one with each replaced listing, whatever the number of its entries.
    ++m_cloudEntriesCount;
    // The old listing is held until fillList() has moved the view to the new one, and is then
    // handed over instead of being destroyed here.
    Rows before = std::exchange(m_cloud, cloud);
    fillList();
    freeElsewhere(std::move(before));
}

// Each position is an index into m_cloud, and `changed` holds the new entry and row for it at the
// same place in its own lists. The listing keeps its length and order here, so documents that were
// added or removed need swapInCloudRows() instead.
void KZephStartPage::changeCloudEntries(const QList<int> &positions, const Rows &changed)
{
    // The shown rows let go of the listing first, so that the change does not copy the whole of it.
    const bool allShown = sectionShowsAllCloudEntries() && m_shownEntries.size() == m_cloud.entries.size();
    if (allShown) {
        m_shownEntries = {};
        m_cloud.rows = {};
    }
    for (int at = 0; at < positions.size(); ++at)
        m_cloud.entries[positions[at]] = changed.entries[at];
    // Shapes are only added, since other rows may still use the old ones. A column can therefore
    // stay wider than its texts need until the whole listing is replaced.
    m_cloud.dateShapes.unite(changed.dateShapes);
    m_cloud.sizeShapes.unite(changed.sizeShapes);
    if (!allShown) {
        for (int at = 0; at < positions.size(); ++at)
            m_cloud.rows[positions[at]] = changed.rows[at];
        return fillList();
    }
    // The model changes its rows first, and m_cloud then takes them back as a shared copy. Sharing
    // them lets the next fillList() see without comparing that no row differs. m_shownEntries is
    // empty until the lines below, so nothing that runs during this call may look up an entry by
    // row.
    m_rows->changeRows(positions, changed.rows);
    m_cloud.rows = m_rows->rows();
    m_shownEntries = m_cloud.entries;
    m_columnFit->setShapes(ModifiedColumn, m_cloud.dateShapes);
    m_columnFit->setShapes(SizeColumn, m_cloud.sizeShapes);
}

QList<KZephStartPage::Entry> KZephStartPage::localEntries() const
{
    QList<Entry> entries;
    if (m_localFolder.isEmpty())
        return entries;
    // Reads the disk at each call and lists the files of this one folder by name, without its
    // subfolders. No cloud file is set, so the key of such an entry is its path.
    for (const QFileInfo &file : QDir(m_localFolder).entryInfoList(QDir::Files, QDir::Name))
        entries.append({file.fileName(), file.dir().dirName(), file.filePath(), {}, file.lastModified(), file.size()});
    return entries;
}

void KZephStartPage::setLocalFolder(const QString &folder)
{
    m_localFolder = folder;
    fillList();
}

void KZephStartPage::showSection(Section section, const QString &cloudFolder)
{
    m_section = section;
    m_cloudFolder = cloudFolder;
    // Checking a button from code does not emit idClicked, so this does not lead back into
    // showSection().
    m_sections->button(section)->setChecked(true);
    m_heading->setText(cloudFolder.isEmpty() ? m_sections->button(section)->text() : cloudFolder);
    fillList();
}

QString KZephStartPage::selectedName() const
{
    const QModelIndexList selected = m_list->selectionModel()->selectedRows(NameColumn);
    return selected.isEmpty() ? QString() : selected.first().data().toString();
}

bool KZephStartPage::execCommand(const QString &command)
{
    // Listeners hear of each command, including those for which this method returns false.
    emit commandReceived(command);
    const QString verb = command.section('&', 0, 0);
    if (verb == "loadCloudFiles" || verb == "showDevicesFile") {
        // The path may hold an "&" of its own, so the two ids are taken from the right.
        m_selection = command.section('&', -1);
        // "loadCloudFiles&A&B&7&9" gives the folder "A&B" and the selection "9". Without a folder,
        // as in "loadCloudFiles&7&9", the middle part is empty and the whole listing is shown.
        showSection(CloudFiles, command.section('&', 1, -3));
    } else if (verb == "locateLocalFile") {
        // Everything after the first "&" is the path, which may hold more of them. Its folder
        // becomes the local folder, so that the listed entry gets the same path as its key.
        m_selection = command.section('&', 1);
        m_localFolder = QFileInfo(m_selection).path();
        showSection(LocalFiles);
    } else if (verb == "navigateToStarFolderLocation") {
        showSection(StarredFiles);
    } else if (verb == "openLabelTagsDialog") {
        // Returns at once, as editing labels changes neither the section nor the wish for a
        // listing.
        return editLabelsOfCurrentDocument(centralArea());
    } else {
        return false;
    }
    emit cloudEntriesWanted();
    return true;
}

bool KZephStartPage::sectionShowsAllCloudEntries() const
{
    return m_section == CloudFiles && m_cloudFolder.isEmpty();
}

KZephStartPage::Rows KZephStartPage::rowsOfSection() const
{
    // A shared copy costs nothing here, and keeps the rows recognisable to the isSharedWith() test
    // in fillList().
    if (sectionShowsAllCloudEntries())
        return m_cloud;
    Rows section;
    if (m_section == LocalFiles) {
        const QLocale locale = this->locale();
        for (const Entry &entry : localEntries())
            section.append(entry, homeRowOf(entry, locale));
        return section;
    }
    for (int at = 0; at < m_cloud.entries.size(); ++at) {
        const Entry &entry = m_cloud.entries.at(at);
        // In a cloud folder, the document that a command named by its key is listed too, even if
        // its own folder does not match.
        const bool shown = m_section == StarredFiles ? entry.starred
                           : m_section == QuickAccess
                               ? m_pinnedFileIds.contains(entry.cloudFile.fileId)
                               : liesIn(entry.folder, m_cloudFolder) || keyOf(entry) == m_selection;
        if (shown)
            section.append(entry, m_cloud.rows.at(at));
    }
    return section;
}

void KZephStartPage::fillList()
{
    const Rows section = rowsOfSection();
    const QVector<KZephHomeRow> &shown = m_rows->rows();
    // The page asks for the cloud each time that it shows, and mostly nothing or one file has changed: where each row
    // keeps its document, the rows that show something else are rewritten, and a selected row stays on its document.
    bool newRows = section.rows.size() != shown.size();
    QList<int> changedRows;
    // Three changed dates among 1000 rows give three rewritten rows. A different key at the same
    // row, or a 257th changed row, ends the comparison and sets the whole list anew. Reading
    // m_shownEntries at the same index relies on its being as long as the model's rows.
    for (int row = 0; !newRows && !section.rows.isSharedWith(shown) && row < section.rows.size(); ++row) {
        if (keyOf(section.entries.at(row)) != keyOf(m_shownEntries.at(row)))
            newRows = true;
        else if (section.rows.at(row) != shown.at(row))
            changedRows.append(row);
        newRows = newRows || changedRows.size() > kMostRewrittenRows;
    }
    if (newRows) {
        // The key is read before anything is replaced, since new rows discard the current index.
        // The entries are replaced before the model's rows, so that whoever reacts to the new rows
        // finds the matching documents.
        const QString current = currentKey();
        QList<Entry> before = std::exchange(m_shownEntries, section.entries);
        freeElsewhere(std::move(before), m_rows->setRows(section.rows));
        selectKey(current);
    } else {
        m_shownEntries = section.entries;
        m_rows->rewriteRows(section.rows, changedRows);
    }
    // Follows the update of the model, because the fit measures the item in its first row.
    // Unchanged rows skip the measuring.
    if (newRows || !changedRows.isEmpty()) {
        m_columnFit->setShapes(ModifiedColumn, section.dateShapes);
        m_columnFit->setShapes(SizeColumn, section.sizeShapes);
    }
    selectEntry();
    m_emptyHint->setText(emptyListText(m_section, m_cloudReach, m_cloudRefusal));
    m_emptyHint->setVisible(m_shownEntries.isEmpty());
}

void KZephStartPage::setCloudReach(CloudReach reach, const QString &refusal)
{
    m_cloudReach = reach;
    m_cloudRefusal = refusal;
    fillList();
}

QString emptyListText(KZephStartPage::Section section, KZephStartPage::CloudReach reach, const QString &refusal)
{
    using Reach = KZephStartPage::CloudReach;
    // The state of the cloud does not matter to the local section. Listed, and Refused without a
    // text, leave the switch and share the general message with it.
    if (section != KZephStartPage::LocalFiles) {
        switch (reach) {
        case Reach::Listed:
            break;
        case Reach::Stopped:
            return KZephStartPage::tr(
                "The sync process is not running, so the cloud documents cannot be listed. Start it from the Cloud "
                "menu.");
        case Reach::Starting:
            return KZephStartPage::tr("The sync process is starting. The cloud documents are listed once it runs.");
        case Reach::SignedOut:
            return KZephStartPage::tr("Nobody is signed in. Sign in to see the cloud documents.");
        case Reach::Refused:
            if (!refusal.isEmpty())
                return refusal;
            break;
        }
    }
    return KZephStartPage::tr("No documents here");
}

QString KZephStartPage::currentKey() const
{
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() && current.row() < m_shownEntries.size() ? keyOf(m_shownEntries.at(current.row()))
                                                                      : QString();
}

void KZephStartPage::selectKey(const QString &key)
{
    if (key.isEmpty())
        return;
    // Searches through a const view, because a mutable iterator would make the shared list copy
    // itself. A key that is not shown leaves the current row alone.
    const auto selected = std::ranges::find(std::as_const(m_shownEntries), key, keyOf);
    if (selected != m_shownEntries.cend())
        m_list->setCurrentIndex(m_rows->index(int(selected - m_shownEntries.cbegin()), NameColumn));
}

void KZephStartPage::selectEntry()
{
    selectKey(m_selection);
}
void KZephStartPage::open(const KZephOpenRequest &request)
{
    KZephCentralArea *area = centralArea();
    // An online document is tried first; the request goes to openDocument() only when that returns
    // false. Outside a central area nothing happens.
    if (area && !KZephWebPage::openOnlineFile(area, request.cloudFile))
        area->openDocument(request);
}

void KZephStartPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), looks::color(looks::Color::Surface));
    painter.fillRect(0, 0, kSidebarWidth, height(), looks::color(looks::Color::Sidebar));
    painter.fillRect(kSidebarWidth, 0, 1, height(), looks::color(looks::Color::Line));
}

void KZephStartPage::showEvent(QShowEvent *)
{
    // Shows what is already known at once, and reads the local folder again if that is the
    // section. A listing that answers the signal updates the page later.
    fillList();
    emit cloudEntriesWanted();
}
