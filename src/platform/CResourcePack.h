#pragma once
// A resource pack: a zip file beside the plug-in's home folder that stands in for a
// resource-only library. Each resource is one entry named "TYPE/NAME"; the entry's bytes are
// the resource's bytes. Names are compared without regard to case, as resource names are.
#include <cstdint>
#include <string>

struct zip;

class CResourcePack {
public:
    // Opens the pack read-only; IsOpen() tells whether that worked.
    explicit CResourcePack(const std::string& path);
    ~CResourcePack();
    CResourcePack(const CResourcePack&) = delete;
    CResourcePack& operator=(const CResourcePack&) = delete;

    bool IsOpen() const { return archive_ != nullptr; }
    bool Contains(const std::string& type, const std::string& name) const;
    // Writes the resource's bytes to the open file descriptor; false when the resource is missing
    // or could not be read or written whole.
    bool CopyTo(const std::string& type, const std::string& name, int fd) const;
    // The same, refusing a resource of more than maxBytes: both the size the pack states and the
    // bytes it really inflates to are held against the cap, so a pack that lies in its header
    // stops at the cap too. `copied` tells how many bytes were written; `failure` why it failed.
    enum class ECopy { Copied, Missing, TooLarge, ReadFailed, WriteFailed };
    ECopy CopyTo(const std::string& type, const std::string& name, int fd, std::uint64_t maxBytes,
                 std::uint64_t& copied, std::string& failure) const;

private:
    long long Locate(const std::string& type, const std::string& name) const;

    zip* archive_ = nullptr;
};

// True when the text may stand as one file or folder name inside a folder: not empty, not "."
// or "..", no '/' and no NUL. Keeps pack names and folder names from leaving their folder.
bool IsPlainFileName(const std::string& name);
