#pragma once

#include <QLayout>

namespace kd {

/// Lays widgets out from left to right, and starts a new line when the width is used up.
class KDFlowLayout : public QLayout
{
    Q_OBJECT

public:
    /// A value of -1 leaves the layout's default.
    explicit KDFlowLayout(QWidget *parent = nullptr, int margin = -1, int horizontalSpacing = -1,
                          int verticalSpacing = -1);
    ~KDFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    /// The place of every item, for a layout that covers `rect`.
    QList<QRect> placesIn(const QRect &rect) const;

    QList<QLayoutItem *> m_items;
    int m_horizontalSpacing;
    int m_verticalSpacing;
};

} // namespace kd
