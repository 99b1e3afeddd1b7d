#pragma once

#include <QAbstractButton>

/// Shows who is signed in; while nobody is, a click starts the sign-in. While the sync process starts, nobody is known
/// yet, and it says so.
class KZephUserInfoWidget : public QAbstractButton
{
    Q_OBJECT

public:
    explicit KZephUserInfoWidget(QWidget *parent = nullptr);

    void setHighlighted(bool highlighted);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void signIn();

    QString m_name;
    bool m_signedIn = false;
    bool m_syncStarting = false;
    bool m_highlighted = false;
};
