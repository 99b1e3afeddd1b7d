#pragma once

/// How the web-API kit hands back the answer to a call: once, later, on a thread of its own.
template <typename Data>
class IQuonApiCallback
{
public:
    virtual ~IQuonApiCallback() = default;

    virtual bool queryFlag() = 0;
    virtual void onCompleted(const Data &data) = 0;
};
