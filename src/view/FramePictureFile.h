#pragma once
// A rendered frame written as a picture file by the engine's own writers: PNG when the path ends
// in ".png" (any case), BMP otherwise. The picture is encoded in memory first and then put in
// place of the file as a whole, so a failure leaves whatever the path named. Both the view's
// picture export and the hosts' picture export write through here.
#include <string>

class COffscreenFrame;
namespace irr { namespace video { class IVideoDriver; } }

bool PathEndsWithPng(const std::string& path);

// Raises std::runtime_error (std::bad_alloc without memory) when the file cannot be written.
void WriteFramePicture(irr::video::IVideoDriver& driver, const COffscreenFrame& frame, const std::string& path);
