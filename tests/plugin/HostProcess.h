#pragma once
// What the boundary tests need of the host process around the plug-in: designs as UTF-16 text,
// the process's open file descriptors and resident memory, and a dialog call that a helper
// closes the way a window manager's close button would.
#include <cstddef>
#include <string>

// The UTF-8 file as UTF-16 text (empty when it cannot be read).
std::u16string ReadDesignUtf16(const std::string& path);
// Entries of /proc/self/fd.
int OpenFileDescriptors();
// "fd -> what it names" for every open descriptor, one a line.
std::string DescribeFileDescriptors();
// Resident set size in kB (/proc/self/statm).
long ResidentKilobytes();
// Starts the closewindow helper for this process's window titled title; returns its process id
// (0 when it cannot start). WaitForCloser waits for it and tells whether it closed the window.
int StartCloser(const std::string& closewindow, const char* title, int seconds);
bool WaitForCloser(int pid);
