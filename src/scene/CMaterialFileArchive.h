#pragma once
// The texture files a model carries, served to the engine's stock mesh loaders as a file
// archive for the duration of one load. The loaders ask the file system for the texture names
// in the model; this archive answers first:
//   1. a name longer than 4 characters ending, ignoring case, in one of the rewritten
//      extensions (".tif", and ".gif" for 3DS) is looked up with ".jpg" instead;
//   2. an embedded file of exactly that name is served from memory;
//   3. a rewritten name that is not embedded is looked up on disk (the name itself, then the
//      model's folder with the name's file part), as the loader would look up the original;
//   4. anything else is left to the file system's own lookup.
// Embedded JPEG and PNG files whose structure holds (PictureFileCheck.h) go to the engine's image
// loaders (libjpeg and libpng) under the name "<model>|<name>.jpg" or ".png"; pictures of any other
// format are decoded by the plug-in's own decoder and served as plain 32-bit bitmaps
// ("<model>|<name>.bmp"), so the engine's own BMP, TGA and PCX readers never see the host's
// bytes. The model's name in front keeps two models that embed different files under one name
// from sharing a texture in the driver's cache. Files that do not decode are not served.
#include <IFileArchive.h>
#include <IFileList.h>
#include <IFileSystem.h>
#include <string>
#include <vector>
#include "EmbeddedTextureBlock.h"

class CMaterialFileArchive : public irr::io::IFileArchive, public irr::io::IFileList {
public:
    // rewriteGif: the 3DS rule (".tif" and ".gif"); the X rule rewrites ".tif" only.
    CMaterialFileArchive(const std::vector<MaterialFile>& files, bool rewriteGif,
                         irr::io::IFileSystem* fileSystem, const irr::io::path& modelFileName);

    // The name a texture request is looked up with (rule 1).
    static std::string RewrittenName(const std::string& name, bool rewriteGif);

    // IFileArchive
    irr::io::IReadFile* createAndOpenFile(const irr::io::path& filename) override;
    irr::io::IReadFile* createAndOpenFile(irr::u32 index) override;
    const irr::io::IFileList* getFileList() const override { return this; }

    // IFileList
    irr::u32 getFileCount() const override { return irr::u32(Entries.size()); }
    const irr::io::path& getFileName(irr::u32 index) const override;
    const irr::io::path& getFullFileName(irr::u32 index) const override;
    irr::u32 getFileSize(irr::u32 index) const override;
    irr::u32 getFileOffset(irr::u32 index) const override { return 0; }
    irr::u32 getID(irr::u32 index) const override { return index; }
    bool isDirectory(irr::u32 index) const override { return false; }
    irr::s32 findFile(const irr::io::path& filename, bool isFolder = false) const override;
    const irr::io::path& getPath() const override { return Root; }
    irr::u32 addItem(const irr::io::path& fullPath, irr::u32 offset, irr::u32 size, bool isDirectory,
                     irr::u32 id = 0) override;
    void sort() override {}

private:
    struct SEntry {
        irr::io::path name;      // the name requests match (after the rewrite)
        irr::io::path served;    // name of the served memory file (embedded)
        irr::io::path diskPath;  // set when the file is on disk
        std::vector<irr::u8> bytes;
    };

    // Entries are appended for rewritten names found on disk, hence mutable.
    mutable std::vector<SEntry> Entries;
    bool RewriteGif;
    irr::io::IFileSystem* FileSystem;
    irr::io::path ModelFileName;
    irr::io::path Root;
    irr::io::path Empty;
};
