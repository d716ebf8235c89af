#pragma once
// A rendered frame written as a picture file by the engine's own writers: PNG when the path ends
// in ".png" (any case), BMP otherwise. Both the view's picture export and the hosts' picture
// export write through here.
#include <string>

class COffscreenFrame;
namespace irr {
namespace io { class IFileSystem; }
namespace video { class IVideoDriver; }
}

bool PathEndsWithPng(const std::string& path);

// Raises std::runtime_error (and leaves no partial file) when the file cannot be written.
void WriteFramePicture(irr::video::IVideoDriver& driver, irr::io::IFileSystem& files, const COffscreenFrame& frame,
                       const std::string& path);
