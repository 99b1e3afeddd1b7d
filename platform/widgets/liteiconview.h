#pragma once

#include <QIcon>
#include <QWidget>

class QVariantAnimation;

/// Shows an icon in the colours of the current skin, or a spinner in its place. With neither, it hides.
class KLiteIconView : public QWidget
{
    Q_OBJECT

public:
    explicit KLiteIconView(QWidget *parent = nullptr);

    void setIcon(const QIcon &icon);
    void setIconSize(const QSize &size);
    void setLoading(bool loading);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void refresh();

    QIcon m_icon;
    QSize m_iconSize;
    QVariantAnimation *m_spin;
    bool m_loading = false;
};
