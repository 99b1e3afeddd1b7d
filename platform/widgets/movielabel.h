#pragma once

#include <QLabel>

/// A label that plays an animation while it is visible.
class KMovieLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KMovieLabel(const QString &moviePath, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};
