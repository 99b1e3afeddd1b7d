#pragma once

#include "shell/mainwindow.h"

#include <QObject>
#include <QPointer>

namespace test {

/// One call of the main window's `notifyOpenFiles`, whole.
struct FilesOpening
{
    QStringList files;
    KZephPage::ProxyStrategy strategy;
    QPointer<KZephSubPage> besideSubPage;
    QVariantMap options;
    bool activate;
    KZephStartup::OpenMode mode;
};

/// What a main window is asked to open from now on, oldest first.
///
///     test::FilesOpenings openings(suite.window());
///     ...
///     EXPECT_EQ(openings.last().options["from2"], "networkErrorOpenLocalFile");
class FilesOpenings
{
public:
    explicit FilesOpenings(KZephMainWindow *window)
    {
        QObject::connect(window, &KZephMainWindow::openFilesRequested, &m_context,
                         [this](const QStringList &files, KZephPage::ProxyStrategy strategy, KZephSubPage *beside,
                                const QVariantMap &options, bool activate, KZephStartup::OpenMode mode) {
                             m_openings.append({files, strategy, beside, options, activate, mode});
                         });
    }

    const QList<FilesOpening> &all() const { return m_openings; }
    /// Empty when there is none.
    FilesOpening last() const { return m_openings.value(m_openings.size() - 1); }

private:
    QObject m_context;
    QList<FilesOpening> m_openings;
};

} // namespace test
