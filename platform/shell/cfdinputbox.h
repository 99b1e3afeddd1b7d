#pragma once

#include <QFileDialog>
#include <QMap>
#include <QStringList>

/// The suite's file dialog, as the add-on "kcloudfiledialog" offers it.
class KCfdInputBoxBase
{
public:
    virtual ~KCfdInputBoxBase() = default;

    /// `options` knows "Title", "ConfirmButton", "IsOpenDirDialog" ("1" asks for a folder, whatever `fileMode` says)
    /// and "IsShowFavoriteTab" ("1" lists the user's standard folders). `text` is the name that is suggested.
    virtual void setup(QFileDialog::AcceptMode acceptMode, QFileDialog::FileMode fileMode,
                       const QMap<QString, QString> &options, const QString &text, QFileDialog::Options flags) = 0;

    virtual void setPalette(const QPalette &palette) = 0;

    /// Whether the dialog is made of the suite's widgets, which take the palette, and is not the desktop's own.
    virtual void setUseOwnWidgets(bool own) = 0;

    /// Answers the chosen paths: none when the dialog is cancelled, or `parent` is destroyed meanwhile.
    virtual QStringList exec(QWidget *parent, Qt::WindowModality modality, QString &selectedFilter) = 0;
};

/// The add-on's export "CreateCfdInputBoxProxy". The caller owns the box.
using CfdInputBoxFactory = KCfdInputBoxBase *(*)();
