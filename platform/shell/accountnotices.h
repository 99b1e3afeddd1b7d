#pragma once

class KZephCloudSvrProxy;

/// From now on, lets the add-in watch each sign-in and explain one that fails, and show its agreements and its roaming
/// notice to whoever has signed in.
void offerAccountNotices(KZephCloudSvrProxy *proxy);
