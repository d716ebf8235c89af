#pragma once
// Writing a whole buffer to a file descriptor: write() may take less than asked, or be
// interrupted by a signal before it took anything.
#include <cstddef>

// False when a write fails or makes no progress; errno then tells why.
bool WriteAll(int fd, const void* bytes, std::size_t size);
