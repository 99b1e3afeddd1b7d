#pragma once

#include <QIcon>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class KZephSubPage;
class QAbstractButton;

/// The tab of one sub page.
class KZephTab : public QWidget
{
    Q_OBJECT

public:
    explicit KZephTab(KZephSubPage *subPage, QWidget *parent = nullptr);
    ~KZephTab() override;

    /// Null while the tab waits for another sub page, and once it is closed.
    KZephSubPage *subPage() const;

    QString text() const { return m_text; }
    void setText(const QString &text);
    /// The title of the sub page; the tab's text when it has none.
    QString titleText() const;

    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    /// Whether the icon shows that the sub page is still loading.
    bool isIconInRunningState() const { return m_running; }
    void setIconRunning(bool running);

    /// Whether this is the current tab.
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    /// Makes this the current tab.
    void activate();

    /// Shows the cloud status pane under the tab, after its delay or at once. `mode` is the pane's mode text;
    /// `rename` opens the pane with the document's name ready for editing.
    void showTip(const QVariant &mode, bool delayed, bool rename);

    /// Whether the tab outlives its sub page, to be taken over by the next one that opens.
    bool allowReAttachSubwindow() const { return m_allowReAttach; }
    void setAllowReAttachSubwindow(bool allow) { m_allowReAttach = allow; }
    /// Makes the tab show another sub page, or none.
    void reAttachSubPage(KZephSubPage *subPage);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    /// The size of a document's tab at its narrowest, where its text is cut to a few letters.
    static QSize narrowest();

signals:
    void tabIconChanged();
    /// The tab is about to go; it still has its sub page.
    void tabWannaHideForClose();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool isHomeTab() const;
    bool isModified() const;
    void hideTip();
    void closeSubPage();

    QPointer<QObject> m_subPage;
    QList<QMetaObject::Connection> m_connections;
    QAbstractButton *m_closeButton;
    QString m_text;
    QIcon m_icon;
    bool m_running = false;
    bool m_checked = false;
    bool m_allowReAttach = false;
};
