#pragma once

#include <QWidget>

/// A veil over a part of its parent, while a dialog stands in front of it.
class KLiteMaskWidget : public QWidget
{
public:
    /// The veil is black with this alpha until it is given a colour.
    KLiteMaskWidget(QWidget *parent, int alpha);

    void setMaskColor(const QColor &color) { m_color = color; }
    void showMask(const QRect &area);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
