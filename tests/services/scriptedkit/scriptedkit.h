#pragma once

#include "messages/quonapicallback.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

/// What a web-API kit that answers nothing by itself has been asked. Its export "ScriptedKitState" returns it.
struct ScriptedKit
{
    struct Call
    {
        QString api;
        QByteArray arg;
        std::weak_ptr<IQuonApiCallback<QByteArray>> callback;
    };

    bool running = false;
    QList<Call> calls;
};
