/*
 * Turns a model's embedded pictures into in-memory files and answers name lookups with an index
 * into one entry list. The constructor fills the list, leaving out pictures that fail their check
 * or decoding; findFile may append an entry later for a file found on disk. Opening by name runs
 * findFile and then opens by index. Entries are never removed or reordered, so an index once
 * returned keeps its meaning.
 */
#include "CMaterialFileArchive.h"
#include <IReadFile.h>
#include <cctype>
#include "CatalogImage.h"
#include "PictureFileCheck.h"
#include "WriteBitmapFileBytes.h"

using namespace irr;

namespace {

// Only s is lowered, so tail must be given in lower case.
bool EndsWithNoCase(const std::string& s, const char* tail) {
    const std::size_t n = std::char_traits<char>::length(tail);
    if (s.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i])
            return false;
    return true;
}

std::string ToString(const io::path& p) { return std::string(p.c_str()); }

}  // namespace

CMaterialFileArchive::CMaterialFileArchive(const std::vector<MaterialFile>& files, bool rewriteGif,
                                           io::IFileSystem* fileSystem, const io::path& modelFileName)
    : RewriteGif(rewriteGif), FileSystem(fileSystem), ModelFileName(modelFileName) {
    for (const MaterialFile& f : files) {
        SEntry e;
        e.name = f.name.c_str();
        const std::size_t n = f.data.size();
        const std::uint8_t* b = f.data.data();
        // The leading bytes choose the branch, not the name: PNG data named wall.jpg is served as
        // "<model>|wall.jpg.png". Data that starts like a JPEG or PNG but fails its check is
        // dropped, not passed on to DecodePicture.
        if (n > 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
            if (!CheckJpegFile(b, n))
                continue;
            e.served = modelFileName + "|" + e.name + ".jpg";
            e.bytes = f.data;
        } else if (n > 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') {
            if (!CheckPngFile(b, n))
                continue;
            e.served = modelFileName + "|" + e.name + ".png";
            e.bytes = f.data;
        } else {
            CatalogImage image;
            if (!DecodePicture(b, int(n), image))
                continue;
            e.served = modelFileName + "|" + e.name + ".bmp";
            WriteBitmapFileBytes(image.bitmap, e.bytes);
        }
        Entries.push_back(std::move(e));
    }
}

// "wood.TIF" becomes "wood.jpg", while a bare ".tif" has just 4 characters and stays as it is.
std::string CMaterialFileArchive::RewrittenName(const std::string& name, bool rewriteGif) {
    if (name.size() > 4 && (EndsWithNoCase(name, ".tif") || (rewriteGif && EndsWithNoCase(name, ".gif"))))
        return name.substr(0, name.size() - 4) + ".jpg";
    return name;
}

s32 CMaterialFileArchive::findFile(const io::path& filename, bool isFolder) const {
    if (isFolder)
        return -1;
    const std::string requested = ToString(filename);
    const std::string name = RewrittenName(requested, RewriteGif);
    // An empty diskPath marks an embedded entry. The match is case-sensitive, and the first of two
    // equal names wins.
    for (std::size_t i = 0; i < Entries.size(); ++i)
        if (!Entries[i].diskPath.size() && ToString(Entries[i].name) == name)
            return s32(i);
    // Files on disk are served for rewritten names only: the file system opens them through
    // their own name, which must then fall through to the disk.
    if (name == requested || !FileSystem)
        return -1;
    // A disk file found by an earlier request is reused here, so asking again adds no second
    // entry.
    for (std::size_t i = 0; i < Entries.size(); ++i)
        if (Entries[i].diskPath.size() && ToString(Entries[i].name) == name)
            return s32(i);
    // A rewritten name not carried by the model: the file of that name on disk, where the
    // loader would have looked for the original name. The rewritten name never rewrites again,
    // so this archive's own answer to it is "not here".
    const io::path rewritten = name.c_str();
    // For the model "m/a.3ds" and the request "tex/wood.tif", this tries "tex/wood.jpg" and then
    // "m/wood.jpg".
    const io::path candidates[2] = {
        rewritten, FileSystem->getFileDir(ModelFileName) + "/" + FileSystem->getFileBasename(rewritten)};
    for (const io::path& candidate : candidates) {
        if (FileSystem->existFile(candidate)) {
            SEntry e;
            e.name = rewritten;
            e.diskPath = candidate;
            Entries.push_back(std::move(e));
            return s32(Entries.size() - 1);
        }
    }
    return -1;
}

io::IReadFile* CMaterialFileArchive::createAndOpenFile(const io::path& filename) {
    const s32 index = findFile(filename, false);
    return index < 0 ? nullptr : createAndOpenFile(u32(index));
}

io::IReadFile* CMaterialFileArchive::createAndOpenFile(u32 index) {
    if (index >= Entries.size() || !FileSystem)
        return nullptr;
    SEntry& e = Entries[index];
    if (e.diskPath.size())
        return FileSystem->createAndOpenFile(e.diskPath);
    // The final false leaves the buffer owned by the entry, so the reader must be dropped before
    // this archive goes.
    return FileSystem->createMemoryReadFile(e.bytes.data(), s32(e.bytes.size()), e.served, false);
}

// Returns a reference, so an index out of range needs the Empty member to refer to.
const io::path& CMaterialFileArchive::getFileName(u32 index) const {
    return index < Entries.size() ? Entries[index].name : Empty;
}

const io::path& CMaterialFileArchive::getFullFileName(u32 index) const {
    return getFileName(index);
}

// An entry on disk holds no bytes here and reports size 0.
u32 CMaterialFileArchive::getFileSize(u32 index) const {
    return index < Entries.size() ? u32(Entries[index].bytes.size()) : 0;
}

// Adds nothing and returns the current count, which is one past the last valid index.
u32 CMaterialFileArchive::addItem(const io::path& fullPath, u32 offset, u32 size, bool isDirectory, u32 id) {
    // The list is made from the model's files only.
    return u32(Entries.size());
}
