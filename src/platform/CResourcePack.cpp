/*
 * Finds entries in a zip archive and streams them to a file descriptor. Contains and CopyTo both
 * go through Locate, which answers -1 for an archive that did not open or a name that is not
 * plain, so neither reaches libzip with a null archive.
 */
#include "CResourcePack.h"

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
    const long long index = Locate(type, name);
    if (index < 0)
        return false;
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        return false;
    // Streamed in pieces: an entry's size is whatever the pack says, never held in memory whole.
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        // Pieces written before a failure stay in fd; the caller learns of it only through false.
        if (!WriteAll(fd, buffer, static_cast<size_t>(got))) {
            ok = false;
            break;
        }
    }
    zip_fclose(file);
    return ok;
}
