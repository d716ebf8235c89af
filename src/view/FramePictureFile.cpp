#include "FramePictureFile.h"

#include <cctype>
#include <new>
#include <stdexcept>
#include <vector>
#include <irrlicht.h>
#include "CByteWriteFile.h"
#include "COffscreenFrame.h"
#include "EngineReference.h"
#include "ReplaceFile.h"

bool PathEndsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

void WriteFramePicture(irr::video::IVideoDriver& driver, const COffscreenFrame& frame, const std::string& path) {
    // The writers recognise a file name by its extension; the kind is chosen by what was asked
    // for rather than by the name.
    const char* kind = PathEndsWithPng(path) ? "picture.png" : "picture.bmp";
    irr::video::IImageWriter* writer = nullptr;
    for (irr::u32 i = 0; i < driver.getImageWriterCount() && !writer; ++i)
        if (driver.getImageWriter(i)->isAWriteableFileExtension(kind)) writer = driver.getImageWriter(i);
    if (!writer) throw std::runtime_error(std::string("the engine has no writer for ") + kind);

    // The frame's rows are R, G, B bytes, which is the engine's R8G8B8 layout.
    std::vector<uint8_t> pixels = frame.Rgb();
    irr::video::IImage* image = driver.createImageFromData(
        irr::video::ECF_R8G8B8, irr::core::dimension2du(frame.Width(), frame.Height()), pixels.data(), false, false);
    if (!image) throw std::bad_alloc();
    TEngineReference<irr::video::IImage> imageHeld(image);
    TEngineReference<CByteWriteFile> file(new CByteWriteFile(kind));
    if (!writer->writeImage(file.get(), image))
        throw std::runtime_error("the engine could not encode the picture for " + path);
    ReplaceFile(path, file->Bytes().data(), file->Bytes().size());
}
