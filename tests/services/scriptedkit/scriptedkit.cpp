#include "scriptedkit.h"

extern "C" {

ScriptedKit *ScriptedKitState()
{
    static ScriptedKit kit;
    return &kit;
}

void QuonApiInit()
{
    ScriptedKitState()->running = true;
}

void QuonApiFree()
{
    ScriptedKitState()->running = false;
}

void QuonApiCall(const QString &api, const QByteArray &arg, std::weak_ptr<IQuonApiCallback<QByteArray>> callback)
{
    ScriptedKitState()->calls.append({api, arg, std::move(callback)});
}
}
