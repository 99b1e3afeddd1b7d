#pragma once

#include <QObject>

/// The light or dark look of the whole suite. The choice survives a restart.
class KZephSkin : public QObject
{
    Q_OBJECT

public:
    explicit KZephSkin(QObject *parent = nullptr);

    bool isDarkSkin() const;
    void setDarkSkin(bool dark);

signals:
    void skinChanged();
};
