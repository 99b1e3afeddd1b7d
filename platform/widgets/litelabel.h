#pragma once

#include "widgets/litewidget.h"

#include <QHash>
#include <QLabel>

#include <functional>

/// A label for plain text (rich text only after setTextFormat()) that can wrap anywhere and elide. Its colour is the
/// "text" of its theme class, unless a palette was set on it.
class KLiteLabel : public KLiteThemed<QLabel>
{
    Q_OBJECT

public:
    explicit KLiteLabel(QWidget *parent = nullptr);
    explicit KLiteLabel(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);

    /// Wraps inside words too; this turns word wrap on.
    void setWrapAnywhere(bool anywhere);
    /// Ends a single line that is too wide with an ellipsis.
    void setTextAutoElide(bool elide);
    /// Ends the last wrapped line that has room with an ellipsis.
    void setMultiLinesTextAutoElide(bool elide);
    /// The distance from one line's top to the next one's, in pixels as they are.
    void setFixedLineHeight(int height);
    /// The gap between two lines.
    int actualLineSpacing() const;

    /// The text as it is painted now, line by line.
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    virtual KDrawHelper::DrawState drawState() const;
    virtual QColor textColor() const;
    virtual bool isUnderlined() const { return false; }
    virtual void paintBackground(QPainter &painter);
    void paintEvent(QPaintEvent *event) override;

    /// Where the text of each of shownLines() lies.
    QList<QRect> lineRects() const;
    bool hasOwnColor(QPalette::ColorRole role) const;

private:
    bool paintsOwnText() const;
    void withoutTextDocument(const std::function<void()> &work);
    QRect textRect() const;
    QSize padding() const;
    int textHeight(int lineCount) const;
    QStringList wrappedLines(int width) const;
    QList<QRect> lineRectsOf(const QStringList &lines) const;
    void relayout();

    /// Everything that the size of the text depends on.
    struct TextGeometry
    {
        QString text;
        QFont font;
        QMargins contents;
        int margin = 0;
        int minimumWidth = 0;
        int maximumWidth = 0;
        bool wordWrap = false;
        bool wrapAnywhere = false;
        int fixedLineHeight = 0;
        bool operator==(const TextGeometry &) const = default;
    };
    TextGeometry textGeometry() const;
    /// Layouts ask for the same sizes many times, and each answer lays the text out.
    void forgetSizesUnlessSame(const TextGeometry &geometry) const;
    int rememberHeight(int width, int height) const;

    mutable TextGeometry m_measured;
    mutable QSize m_sizeHint;
    mutable QHash<int, int> m_heightsForWidths;

    bool m_wrapAnywhere = false;
    bool m_elideSingleLine = false;
    bool m_elideMultiLines = false;
    int m_fixedLineHeight = 0;
};

/// A label that acts as a link. A palette set on it gives the colours: WindowText normally, Highlight under the
/// pointer, Link while pressed.
class KLiteClickableLabel : public KLiteLabel
{
    Q_OBJECT

public:
    enum class UnderlineMode { Never = 0, OnHover = 1, Always = 2 };

    explicit KLiteClickableLabel(QWidget *parent = nullptr);
    explicit KLiteClickableLabel(const QString &text, QWidget *parent = nullptr);

    void setUnderlineMode(UnderlineMode mode);
    /// Whether the pointer becomes a hand over the label; it does at first.
    void setHoverCursor(bool hand);
    /// An inactive label looks and acts as plain text.
    void setClickableActive(bool active);

signals:
    void labelClicked();
    void labelAboutToFocusedIn();

protected:
    KDrawHelper::DrawState drawState() const override;
    QColor textColor() const override;
    bool isUnderlined() const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    UnderlineMode m_underlineMode = UnderlineMode::Never;
    bool m_active = true;
    bool m_pressed = false;
};
