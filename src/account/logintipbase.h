#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class KZephPage;

/// Which widget a login tip hangs from.
enum class LoginTipPlacement { StartPage = 0, HeaderBar = 1 };

/// What the two login-failure tips share: a frameless bubble that keeps its place under an anchor, and hears of what
/// makes it obsolete.
class KZephLoginTipBase : public QWidget
{
    Q_OBJECT

protected:
    /// The parent is the first anchor.
    explicit KZephLoginTipBase(QWidget *parent);

    void addShadow(int blurRadius, const QColor &color, int drop);
    /// The arrow above the bubble, in the colour of the tip's class.
    void loadPointer(int width);
    /// Shows the tip with its top right corner `shift` away from the anchor's bottom right one.
    void showUnderAnchor(const QPoint &shift);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    virtual void onLoginStatusChanged() = 0;
    virtual void on_centralArea_pageChanged(KZephPage *page) = 0;
    virtual void onMainWinStackedWidgetChanged(QWidget *widget) = 0;

    QPointer<QWidget> m_anchor;
    LoginTipPlacement m_placement = LoginTipPlacement::StartPage;
    QPixmap m_pointer;

private:
    QPoint anchorCorner() const;

    QPoint m_offset; ///< From the anchor's bottom left corner.
};
