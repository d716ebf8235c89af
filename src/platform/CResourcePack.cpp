#include "CResourcePack.h"

#include <cerrno>
#include <cstring>
#include <zip.h>
#include "WriteAll.h"

CResourcePack::CResourcePack(const std::string& path)
{
    int error = 0;
    archive_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
}

CResourcePack::~CResourcePack()
{
    // zip_discard closes the archive without writing anything back to it.
    if (archive_)
        zip_discard(archive_);
}

bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

long long CResourcePack::Locate(const std::string& type, const std::string& name) const
{
    if (!archive_ || !IsPlainFileName(type) || !IsPlainFileName(name))
        return -1;
    const std::string entry = type + "/" + name;
    // A name without a match also gives -1, so callers need only test the sign.
    return zip_name_locate(archive_, entry.c_str(), ZIP_FL_NOCASE);
}

bool CResourcePack::Contains(const std::string& type, const std::string& name) const
{
    return Locate(type, name) >= 0;
}

bool CResourcePack::CopyTo(const std::string& type, const std::string& name, int fd) const
{
    std::uint64_t copied = 0;
    std::string failure;
    return CopyTo(type, name, fd, UINT64_MAX, copied, failure) == ECopy::Copied;
}

CResourcePack::ECopy CResourcePack::CopyTo(const std::string& type, const std::string& name, int fd,
                                           std::uint64_t maxBytes, std::uint64_t& copied, std::string& failure) const
{
    copied = 0;
    const long long index = Locate(type, name);
    if (index < 0) {
        failure = "the pack has no resource " + type + "/" + name;
        return ECopy::Missing;
    }
    const std::string tooLarge = "the resource " + type + "/" + name + " is larger than the limit of " +
                                 std::to_string(maxBytes) + " bytes";
    zip_stat_t stated;
    zip_stat_init(&stated);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stated) == 0 &&
        (stated.valid & ZIP_STAT_SIZE) && stated.size > maxBytes) {
        failure = tooLarge;
        return ECopy::TooLarge;
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        failure = "the resource " + type + "/" + name + " cannot be read: " + zip_strerror(archive_);
        return ECopy::ReadFailed;
    }
    // Streamed in pieces, never held in memory whole; one byte more than the cap is asked for,
    // so that an entry larger than its header says is caught as soon as it passes the cap.
    char buffer[64 * 1024];
    ECopy result = ECopy::Copied;
    for (;;) {
        const std::uint64_t room = maxBytes - copied;
        const std::uint64_t want = room < sizeof buffer ? room + 1 : sizeof buffer;
        const zip_int64_t got = zip_fread(file, buffer, want);
        if (got < 0) {
            failure = "the resource " + type + "/" + name + " cannot be read: " + zip_file_strerror(file);
            result = ECopy::ReadFailed;
            break;
        }
        if (got == 0)
            break;
        if (static_cast<std::uint64_t>(got) > room) {
            failure = tooLarge;
            result = ECopy::TooLarge;
            break;
        }
        if (!WriteAll(fd, buffer, static_cast<size_t>(got))) {
            failure = std::string("writing failed: ") + std::strerror(errno);
            result = ECopy::WriteFailed;
            break;
        }
        copied += static_cast<std::uint64_t>(got);
    }
    zip_fclose(file);
    return result;
}
