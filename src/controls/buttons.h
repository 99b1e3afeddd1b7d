#pragma once

#include "widgets/litebutton.h"

#include <QElapsedTimer>
#include <QTimer>

namespace knubodlg {

/// A button whose icon stands in the middle of its height, with the text level with it.
class KLiteButtonEx : public KLiteButton
{
    Q_OBJECT

public:
    explicit KLiteButtonEx(QWidget *parent = nullptr);

protected:
    void drawIcon(QPainter *painter, const QStyleOptionButton &option, const QRect &iconRect) override;
    void drawText(QPainter *painter, const QStyleOptionButton &option, const QRect &textRect) override;

private:
    int iconTop() const;
};

/// A button that is as high as its icon.
class KNubodlgIconButton : public KLiteButton
{
    Q_OBJECT

public:
    explicit KNubodlgIconButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    QString themeClassName() const override;
};

/// An icon button that can spin, to show that something is under way.
class KNubodlgRotatableIconButton : public KNubodlgIconButton
{
    Q_OBJECT

public:
    explicit KNubodlgRotatableIconButton(QWidget *parent = nullptr);

    /// Spins for `seconds` at most, and no longer than the button is shown.
    void startRotation(double seconds, double turnsPerSecond, bool clockwise);
    void stopRotation();
    bool isRotating() const { return m_spinTimer.isActive(); }

signals:
    void rotationEnded();
    // Kept for a mode in which the icon and the text react apart; nothing turns it on, so they never fire.
    void iconAreaClicked();
    void textAreaClicked();
    void iconAreaToolTip();
    void textAreaToolTip();

protected:
    bool event(QEvent *event) override;
    void drawIcon(QPainter *painter, const QStyleOptionButton &option, const QRect &iconRect) override;
    QString themeClassName() const override;

private slots:
    void onTimeTicked();
    /// Would tell the icon's click from the text's in that mode; a plain click needs nothing more.
    void onClicked() {}

private:
    QTimer m_spinTimer;
    QElapsedTimer m_elapsed;
    double m_angle = 0;
    double m_step = 0; ///< degrees per tick; negative against the clock
    int m_duration = -1;
};

} // namespace knubodlg
