#pragma once
// What the plug-in is doing right now, for the exports to decide whether a call may run: the
// thread that began the pour, and whether a design dialog or a picture export is under way on
// it (the host's callbacks run inside one of them; see HostCalls.h).
#include <thread>

enum class EActivity { None, Dialog, Picture };

// The outermost dialog or picture export under way (None when the plug-in is idle).
EActivity CurrentActivity();

// Marks a dialog or picture export as under way for its lifetime.
class CActivityScope {
public:
    explicit CActivityScope(EActivity activity);
    ~CActivityScope();
    CActivityScope(const CActivityScope&) = delete;
    CActivityScope& operator=(const CActivityScope&) = delete;

private:
    EActivity previous_;
};

// The pour's thread. Claiming succeeds when no pour holds the plug-in or the calling thread
// already holds it; only the holder releases it.
bool ClaimPourThread();
bool HasPourThread();
bool OnPourThread();
void ReleasePourThread();
