#pragma once

#include "widgets/litetoast.h"

#include <functional>

/// A toast of the add-in. KNuboDlgToastManager makes it, and it deletes itself when it closes.
class KNuboDlgToast : public KLiteToastWidget
{
    Q_OBJECT

public:
    enum class Type { Other = 0, Success = 1, Error = 2, Wait = 3 };
    enum class Kind { Plain = 0, Link = 1 };
    using Callback = std::function<void(QPointer<KNuboDlgToast>)>;

    KNuboDlgToast(QWidget *parent, const QString &text, Type type, Qt::WindowFlags flags);

public slots:
    void onExtTextClick();
    void onExtLinkClicked(int index);

protected:
    void init() override;
    void prepareContentAnchor() override;

private:
    friend class KNuboDlgToastManager;

    struct ExtraLink
    {
        QString text;
        QString linkText;
        Callback callback;
    };

    /// Splits a display time into fading in and staying; a negative one changes nothing.
    void setDuration(int msec);

    QString m_text;
    QString m_linkText;
    Type m_type;
    Kind m_kind = Kind::Plain;
    Callback m_callback;
    QPoint m_anchorOffset;
    QList<ExtraLink> m_extraLinks;
};

/// Shows one toast at a time: over the anchor's window or, without an anchor, on the screen that has the pointer.
class KNuboDlgToastManager : public QObject
{
    Q_OBJECT

public:
    static KNuboDlgToastManager *instance();

    void showToast(KNuboDlgToast::Type type, const QString &text, QWidget *anchor, int msec,
                   Qt::WindowFlags flags = Qt::Tool, const QPoint &offset = {}, bool noFocus = false,
                   bool showCloseBtn = false);
    void showLinkToast(KNuboDlgToast::Type type, KNuboDlgToast::Kind kind, const QString &text, const QString &linkText,
                       KNuboDlgToast::Callback callback, QWidget *anchor, int msec, Qt::WindowFlags flags = Qt::Tool,
                       const QPoint &offset = {});

private:
    KNuboDlgToastManager();

    KNuboDlgToast *replaceToast(KNuboDlgToast::Type type, const QString &text, QWidget *anchor, Qt::WindowFlags flags);
    static void present(KNuboDlgToast *toast, int msec, const QPoint &offset);
    static void placeOnCursorScreen(KNuboDlgToast *toast);

    QPointer<KNuboDlgToast> m_current;
};

/// Where a toast without an anchor goes on `screen`.
QPoint toastPosition(const QRect &screen, const QSize &toast);
