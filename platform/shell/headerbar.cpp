#include "shell/headerbar.h"

#include "shell/looks.h"
#include "shell/userinfowidget.h"

#include <QHBoxLayout>
#include <QPainter>

KZephHeaderBar::KZephHeaderBar(QWidget *tabBar, QWidget *parent)
    : QWidget(parent)
    , m_userInfo(new KZephUserInfoWidget(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 12, 0);
    layout->addWidget(tabBar, 1);
    layout->addWidget(m_userInfo);
}

void KZephHeaderBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), looks::color(looks::Color::Header));
}
