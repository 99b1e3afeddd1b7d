#include "widgets/filedialog.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {

enum Column { Name = 0, Size = 1, Type = 2, Modified = 3 };

/// The size with the most digits that the list writes, just below a terabyte.
constexpr qint64 kWidestSize = (qint64(1) << 40) - (qint64(1) << 30);
constexpr int kSizeDecimals = 2;
/// The least room for a name, in letters, before the other columns share what is left.
constexpr int kLeastNameLetters = 24;

/// What each column holds at its widest, as the list writes it.
QStringList widestTexts(int column)
{
    const QLocale locale = QLocale::system();
    switch (column) {
    case Size:
        return {locale.formattedDataSize(kWidestSize, kSizeDecimals, QLocale::DataSizeTraditionalFormat)};
    case Type:
        return {QFileDialog::tr("File Folder")};
    case Modified: {
        QStringList dates;
        for (int month = 1; month <= 12; ++month)
            dates << locale.toString(QDateTime(QDate(2000, month, 28), QTime(23, 58, 58)), QLocale::ShortFormat);
        return dates;
    }
    default:
        return {QString(kLeastNameLetters, 'x')};
    }
}

/// The width that a column needs for its heading and for its widest text.
int neededWidth(const QTreeView *list, int column)
{
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    int text = 0;
    for (const QString &widest : widestTexts(column))
        text = std::max(text, list->fontMetrics().horizontalAdvance(widest) + margin);
    const int icon = column == Name ? list->iconSize().width() + margin : 0;
    return std::max(list->header()->sectionSizeHint(column), text + icon);
}

/// Widens its dialog, when it first shows and its list has its place, by what the list lacks for its columns.
class WidenOnShow : public QObject
{
public:
    WidenOnShow(QDialog *dialog, QTreeView *list, int needed)
        : QObject(dialog)
        , m_dialog(dialog)
        , m_list(list)
        , m_needed(needed)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_dialog && event->type() == QEvent::Show) {
            widen();
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void widen() const
    {
        const int frame = m_list->width() - m_list->viewport()->width();
        const int missing = m_needed + frame + m_list->verticalScrollBar()->sizeHint().width() - m_list->width();
        const QScreen *screen = m_dialog->screen();
        // The frame around it needs its part of the screen too.
        const int border = m_dialog->frameGeometry().width() - m_dialog->width();
        const int room = screen ? screen->availableGeometry().width() - border : m_dialog->width();
        if (missing > 0 && m_dialog->width() < room)
            m_dialog->resize(std::min(m_dialog->width() + missing, room), m_dialog->height());
    }

    QDialog *m_dialog;
    QTreeView *m_list;
    int m_needed;
};

} // namespace

void fitFileDialog(QFileDialog *dialog)
{
    auto *list = dialog->findChild<QTreeView *>();
    if (!list)
        return;
    dialog->ensurePolished(); // the heading's font and sort arrow count in its width
    QHeaderView *header = list->header();
    int needed = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int width = neededWidth(list, column);
        header->resizeSection(column, width);
        needed += width;
    }
    // The name, not the date, takes what the list has to spare.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(Name, QHeaderView::Stretch);
    dialog->installEventFilter(new WidenOnShow(dialog, list, needed));
}

QStringList runFileDialog(QFileDialog *dialog, QString *selectedFilter)
{
    const QPointer guarded(dialog);
    fitFileDialog(dialog);
    QStringList files;
    if (dialog->exec() == QDialog::Accepted && guarded) {
        files = dialog->selectedFiles();
        if (selectedFilter)
            *selectedFilter = dialog->selectedNameFilter();
    }
    delete guarded;
    return files;
}
