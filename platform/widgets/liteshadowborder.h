#pragma once

#include <QPointer>
#include <QWidget>

/// A window of its own that draws a shadow around another window, and follows it: its place, size and visibility.
/// Lengths are in scaled pixels.
class KLiteShadowBorder : public QWidget
{
    Q_OBJECT

public:
    enum FundamentalStyle { NoShadow = 0, SoftShadow = 2 };

    KLiteShadowBorder(QWidget *parent, QWidget *host, bool followVisibility, int width, const QString &name = {});

    /// Whether the host is raised whenever the shadow appears.
    void setRetainZOrderToParent(bool retain) { m_retainZOrder = retain; }
    void setFundamentalStyle(int style) { m_style = style; }
    /// Whether the shadow also fills what the host's rounded corners leave free.
    void setNeedShadowGrabToHostCorner(bool grab) { m_fillsCorners = grab; }
    void setRadius(int radius) { m_radius = radius; }
    void setFundamentalShadowOffset(const QPoint &offset);
    void setFundamentalShadowOffset(int x, int y) { setFundamentalShadowOffset({x, y}); }
    void setFundamentalShadowWidth(int width);
    /// An invalid colour leaves the standard one.
    void setFundamentalShadowColor(const QColor &color);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int margin() const;
    void followHost();

    QPointer<QWidget> m_host;
    QColor m_color{0, 0, 0, 60};
    QPoint m_offset;
    int m_width;
    int m_radius = 0;
    int m_style = SoftShadow;
    bool m_followVisibility;
    bool m_retainZOrder = false;
    bool m_fillsCorners = false;
};

namespace KStylization {

enum GlassMaterial { PopupMaterial = 2 };
enum GlassViewType { BehindWindow = 1 };

/// Gives a translucent window a rounded ground, under whatever it paints itself. This system cannot blur what lies
/// behind a window, so every material is the skin's window colour.
void createGlassEffectView(QWidget *window, qreal radius, int material, int viewType);

} // namespace KStylization
