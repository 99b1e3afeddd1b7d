#pragma once

#include "widgets/litewidget.h"

#include <QAbstractButton>

class QStyleOptionButton;

/// A button with an icon, a text or a layout of its own. Flat unless its theme class says otherwise:
/// "KLiteButton_Text_Major" is the filled one, "KLiteButton_Text_Assist" the framed one.
class KLiteButton : public KLiteThemed<QAbstractButton>
{
    Q_OBJECT

public:
    /// Medium and Small are 32 and 24 pixels high; a Custom button is as large as its content and margins.
    enum class SizeType { Medium = 0, Small = 1, Custom = 2 };
    enum class IconPosition { Left = 0, Right = 1 };

    explicit KLiteButton(QWidget *parent = nullptr, SizeType sizeType = SizeType::Custom);

    void setSizeType(SizeType sizeType);
    void setIconPosition(IconPosition position);
    /// The gap between icon and text.
    void setSpacing(int spacing);
    /// Where icon and text stand in the button; centred at first.
    void setAlignment(Qt::Alignment alignment);
    /// Overrides the theme's radius.
    void setBorderRadius(int radius);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    virtual void initStyleOption(QStyleOptionButton *option) const;
    virtual void drawIcon(QPainter *painter, const QStyleOptionButton &option, const QRect &iconRect);
    virtual void drawText(QPainter *painter, const QStyleOptionButton &option, const QRect &textRect);
    void paintEvent(QPaintEvent *event) override;

private:
    QSize shownIconSize() const;
    QSize contentSize() const;
    /// Measuring a text shapes it, and a button asks for its own width several times in each layout and paint.
    int textWidth(const QString &text) const;

    SizeType m_sizeType;
    IconPosition m_iconPosition = IconPosition::Left;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    int m_spacing;
    int m_borderRadius = -1;
    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable int m_measuredWidth = 0;
};
