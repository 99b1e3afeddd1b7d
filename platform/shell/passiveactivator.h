#pragma once

#include <QWidget>

/// Lets a window appear without taking the focus from what the user is doing.
class KZephWinPassiveActivator : public QObject
{
public:
    KZephWinPassiveActivator(QWidget *window, QObject *parent)
        : QObject(parent)
    {
        window->setAttribute(Qt::WA_ShowWithoutActivating);
    }
};
