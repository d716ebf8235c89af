#pragma once
// Writes a whole file so that the target is either the old file or the complete new one: the
// bytes go to a new file beside it, which is then renamed into place. A failure leaves the target
// as it was and removes only the new file; a target that is not a regular file (a directory, a
// device) is refused, never replaced. A symbolic link is written through to the file it names.
#include <cstddef>
#include <string>

// Throws std::runtime_error naming the path and the reason.
void ReplaceFile(const std::string& path, const void* bytes, std::size_t size);
