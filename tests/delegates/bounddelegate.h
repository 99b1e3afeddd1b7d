#pragma once

#include "core/filetaskmgr.h"
#include "delegates/documentdelegate.h"
#include "support/modal.h"
#include "support/suite.h"

#include <QFileDialog>
#include <QSettings>

namespace test {

/// A document delegate as the status panel drives it. Make it after the Suite or the Desktop.
class BoundDelegate
{
public:
    /// Binds the document's tab, and waits until a local file has been looked at.
    void bind(KZephTyxSubPage *document)
    {
        m_delegate.setTab(document->getTab());
        m_delegate.onRefreshData();
        EXPECT_TRUE(waitUntil([this] { return m_delegate.fileSrc() != knubodlg::FileSrcType::None; }));
    }

    knubodlg::DocumentTabStatusDelegate *operator->() { return &m_delegate; }
    knubodlg::DocumentTabStatusDelegate *get() { return &m_delegate; }
    KNuboDlgFileTaskMgr *tasks() { return &m_tasks; }

private:
    KNuboDlgFileTaskMgr m_tasks;
    knubodlg::DocumentTabStatusDelegate m_delegate{&m_tasks};
};

/// What the add-in asks of one document page from now on.
class PageCalls : public QObject
{
public:
    explicit PageCalls(KZephTyxSubPage *page)
    {
        connect(page, &KZephTyxSubPage::knubodlgCalled, this,
                [this](const QString &method, const Values &arguments) { m_calls[method].append(arguments); });
    }

    int count(const QString &method) const { return m_calls[method].size(); }
    Values last(const QString &method) const { return m_calls[method].value(count(method) - 1); }
    QString lastToast() const { return last("showToast").value("text"); }

private:
    QHash<QString, QList<Values>> m_calls;
};

/// Makes `name` in the test's home, and chooses it in the next file dialog.
inline QString chooseFolderNext(const QString &name)
{
    const QString folder = homePath(name);
    QDir().mkpath(folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, homePath()); // the dialog saves its state
    onNextDialog([folder](QDialog *dialog) {
        qobject_cast<QFileDialog *>(dialog)->setDirectory(folder);
        dialog->accept();
    });
    return folder;
}

} // namespace test
