#pragma once

#include <QWidget>

/// The strip at the top of a main window: the tab bar, and the user at its right end.
class KZephHeaderBar : public QWidget
{
    Q_OBJECT

public:
    explicit KZephHeaderBar(QWidget *tabBar, QWidget *parent = nullptr);

    /// Shows who is signed in. It is hidden over the start page, which has its own.
    QWidget *userInfoWidget() const { return m_userInfo; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_userInfo;
};
