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

    /// From now on tells the sync process's windows the skin that is shown, which a run may choose apart from the kept
    /// one. Only the host of the data folder does, so that a start which hands over or gives up writes nothing.
    void publishShownSkin();

signals:
    void skinChanged();

private:
    bool m_published = false;
};
