#pragma once

/// A named lock between processes. Deleting it releases it.
class IKProcessLockInstance
{
public:
    virtual ~IKProcessLockInstance() = default;

    virtual bool lock() = 0;
    virtual void unlock() = 0;
};

/// The lock with this UTF-8 name, not yet taken. The caller owns it.
IKProcessLockInstance *_XCreateKProcessLockInstance(const char *name);
