/*
 * Replaces the global operator new and delete with versions over malloc and free that can throw
 * std::bad_alloc on demand. The throwing forms go through Allocate, which asks ShouldFail; that
 * reads the atomics set by the arming functions and walks the stack to let spared libraries
 * through. Name the spared libraries first, then arm, run the code, read AllocationFailed and
 * disarm.
 */
#include "FailingAllocator.h"

#include <atomic>
#include <cstring>
#include <cstdint>
#include <execinfo.h>
#include <link.h>
#include <cstdlib>
#include <new>

namespace {

// Zero or less means the countdown is not armed.
std::atomic<long> countdown{0};
std::atomic<std::size_t> countFrom{0};
std::atomic<std::size_t> limit{0};
// Cleared only by arming, so it can still be read after AllowAllocations.
std::atomic<bool> failed{false};
// The code segments of the spared libraries.
struct SRange {
    std::uintptr_t begin, end;
};
constexpr int kMaxRanges = 64;
// A fixed array, because it is read inside operator new, where a growing container would allocate
// again.
SRange spared[kMaxRanges];
std::atomic<int> sparedCount{0};

// Callback of dl_iterate_phdr: returning 0 goes on to the next library, 1 stops the walk once the
// table is full.
int AddRanges(dl_phdr_info* info, size_t, void* name) {
    if (!info->dlpi_name || !std::strstr(info->dlpi_name, static_cast<const char*>(name))) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        // Stack frames hold code addresses, so only loaded, executable segments matter.
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        const int n = sparedCount.load();
        if (n == kMaxRanges) return 1;
        spared[n] = SRange{info->dlpi_addr + segment.p_vaddr, info->dlpi_addr + segment.p_vaddr + segment.p_memsz};
        // Raised after the entry is filled, so a reader never counts an unwritten range.
        sparedCount = n + 1;
    }
    return 0;
}

// Whether a spared library's code is anywhere on the way to this allocation (it may have called
// back into ours, or into inline code that ours shares with it).
bool Spared() {
    const int n = sparedCount.load(std::memory_order_relaxed);
    if (n == 0) return false;
    void* frames[48];
    const int depth = backtrace(frames, 48);
    for (int f = 0; f < depth; ++f) {
        const auto address = reinterpret_cast<std::uintptr_t>(frames[f]);
        for (int i = 0; i < n; ++i)
            if (address >= spared[i].begin && address < spared[i].end) return true;
    }
    return false;
}

bool ShouldFail(std::size_t size) {
    // Tested before Spared, so that unarmed allocations do not pay for a stack walk.
    const bool armed = limit.load(std::memory_order_relaxed) != 0 || countdown.load(std::memory_order_relaxed) > 0;
    if (!armed || Spared()) return false;
    const std::size_t max = limit.load(std::memory_order_relaxed);
    if (max != 0 && size >= max) return true;
    if (countdown.load(std::memory_order_relaxed) <= 0 || size < countFrom.load(std::memory_order_relaxed))
        return false;
    // fetch_sub returns the old value: armed with 3, calls see 3, 2, 1 and the third fails,
    // leaving 0, which is unarmed.
    return countdown.fetch_sub(1) == 1;
}

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    if (ShouldFail(size)) {
        failed = true;
        throw std::bad_alloc();
    }
    // operator new must return a non-null pointer even for size 0, where malloc may return null.
    if (size == 0) size = 1;
    // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 128.
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void FailNthAllocation(long n, std::size_t atLeast) {
    failed = false;
    countFrom = atLeast;
    // Stored last, so countFrom is already in place when the countdown becomes active.
    countdown = n;
}

void SpareAllocationsOf(const char* name) {
    void* frames[4];
    backtrace(frames, 4);  // loads the unwinder now, not inside an allocation
    dl_iterate_phdr(AddRanges, const_cast<char*>(name));
}

void LimitAllocations(std::size_t bytes) {
    failed = false;
    limit = bytes;
}

void AllowAllocations() {
    countdown = 0;
    limit = 0;
}

bool AllocationFailed() { return failed; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, std::size_t(a)); }
// The nothrow forms are asked by callers that have a way on without the memory (the standard
// library's temporary buffers): they are not made to fail.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
// Both malloc and aligned_alloc memory is released by free, so every delete form is the same.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
