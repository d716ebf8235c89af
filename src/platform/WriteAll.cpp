/*
 * Repeats write() until the buffer is used up, advancing by what each call took; size zero
 * succeeds without a call.
 */
#include "WriteAll.h"

#include <cerrno>
#include <unistd.h>

bool WriteAll(int fd, const void* bytes, std::size_t size)
{
    const char* data = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}
