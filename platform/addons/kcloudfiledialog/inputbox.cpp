/*
 * Gives the suite a file dialog built on QFileDialog, through a factory function with C linkage.
 * The caller first hands over its wishes, which are only stored, and exec() then makes a new
 * dialog from them and runs it. Call setup() before setUseOwnWidgets(), because setup() replaces
 * all the flags.
 */
#include "shell/cfdinputbox.h"
#include "widgets/filedialog.h"

#include <QStandardPaths>
#include <QUrl>

namespace {

// Folders that do not exist on this machine are left out, so the sidebar shows no dead entries.
QList<QUrl> standardFolders()
{
    QList<QUrl> folders;
    for (const auto location : {QStandardPaths::HomeLocation, QStandardPaths::DesktopLocation,
                                QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (QDir(folder).exists())
            folders.append(QUrl::fromLocalFile(folder));
    }
    return folders;
}

/// Collects the settings, and shows a QFileDialog with them.
class InputBox : public KCfdInputBoxBase
{
public:
    void setup(QFileDialog::AcceptMode acceptMode, QFileDialog::FileMode fileMode,
               const QMap<QString, QString> &options, const QString &text, QFileDialog::Options flags) override
    {
        m_acceptMode = acceptMode;
        // The option overrides the mode that the caller passed. ShowDirsOnly below follows the
        // result, and is cleared when files are wanted.
        m_fileMode = options["IsOpenDirDialog"] == "1" ? QFileDialog::Directory : fileMode;
        m_options = options;
        m_text = text;
        m_flags = flags.setFlag(QFileDialog::ShowDirsOnly, m_fileMode == QFileDialog::Directory);
    }

    void setPalette(const QPalette &palette) override { m_palette = palette; }
    void setUseOwnWidgets(bool own) override { m_flags.setFlag(QFileDialog::DontUseNativeDialog, own); }

    QStringList exec(QWidget *parent, Qt::WindowModality modality, QString &selectedFilter) override
    {
        // The parent takes the dialog with it when it is closed meanwhile.
        QFileDialog *dialog = createDialog(parent);
        dialog->setWindowModality(modality);
        return runFileDialog(dialog, &selectedFilter);
    }

private:
    QFileDialog *createDialog(QWidget *parent) const
    {
        auto *dialog = new QFileDialog(parent, m_options["Title"], QDir::homePath());
        dialog->setAcceptMode(m_acceptMode);
        dialog->setFileMode(m_fileMode);
        dialog->setOptions(m_flags);
        dialog->setPalette(m_palette);
        dialog->selectFile(m_text);
        // Without the key, Qt's own label for the accept mode stays. A missing key in the other
        // lookups reads as an empty string.
        if (m_options.contains("ConfirmButton"))
            dialog->setLabelText(QFileDialog::Accept, m_options["ConfirmButton"]);
        if (m_options["IsShowFavoriteTab"] == "1")
            dialog->setSidebarUrls(standardFolders());
        return dialog;
    }

    QFileDialog::AcceptMode m_acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode m_fileMode = QFileDialog::AnyFile;
    QFileDialog::Options m_flags;
    QMap<QString, QString> m_options;
    QString m_text;
    QPalette m_palette;
};

} // namespace

// Makes a new object on each call and keeps no pointer to it, so its lifetime is the caller's
// affair.
extern "C" Q_DECL_EXPORT KCfdInputBoxBase *CreateCfdInputBoxProxy()
{
    return new InputBox;
}
