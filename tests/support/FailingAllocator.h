#pragma once
// A test allocator that runs out of memory on demand. Linking FailingAllocator.cpp into a test
// program replaces the global operator new and delete of the whole process, the plug-in loaded
// with dlopen included (the program's definitions come first in the symbol lookup). Unarmed it
// is malloc and free.
#include <cstddef>

// The n-th allocation (1 = the next) of at least atLeast bytes from now throws std::bad_alloc,
// once.
void FailNthAllocation(long n, std::size_t atLeast = 0);
// Allocations made while code of a shared library whose file name contains name is on the stack
// are never made to fail (nor counted); each call adds the libraries loaded by then. For libraries that do not clean up after
// a failed allocation of their own (the engine is built without exceptions, so an exception
// through its code skips its cleanups; Clipper leaks an edge list): only failures in our code
// are meaningful to inject.
void SpareAllocationsOf(const char* name);
// From now on every allocation of at least bytes throws std::bad_alloc: a process whose memory
// no longer has room for a block that large.
void LimitAllocations(std::size_t bytes);
// Unarms both.
void AllowAllocations();
// Whether an armed failure has been thrown since it was armed.
bool AllocationFailed();
