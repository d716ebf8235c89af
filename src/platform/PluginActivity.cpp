#include "PluginActivity.h"
#include <atomic>

namespace {

// Read by every thread that calls an export, written only by the holder; an idle plug-in holds
// the default id (no thread).
std::atomic<std::thread::id> pourThread{std::thread::id()};
// Touched only on the pour's thread.
EActivity activity = EActivity::None;

}  // namespace

EActivity CurrentActivity() { return activity; }

CActivityScope::CActivityScope(EActivity current) : previous_(activity)
{
    if (activity == EActivity::None) activity = current;
}

CActivityScope::~CActivityScope() { activity = previous_; }

bool ClaimPourThread()
{
    std::thread::id none;
    const std::thread::id self = std::this_thread::get_id();
    return pourThread.compare_exchange_strong(none, self) || none == self;
}

bool HasPourThread() { return pourThread.load() != std::thread::id(); }

bool OnPourThread() { return pourThread.load() == std::this_thread::get_id(); }

void ReleasePourThread()
{
    std::thread::id self = std::this_thread::get_id();
    pourThread.compare_exchange_strong(self, std::thread::id());
}
