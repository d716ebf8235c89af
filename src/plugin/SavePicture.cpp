// The picture export for hosts: a design rendered as the dialog would first show it, into a BMP
// or PNG file, without any window (thumbnails of a host's designs).
#include <cctype>
#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <irrlicht.h>
#include "CByteWriteFile.h"
#include "CSolidDesign.h"
#include "COffscreenFrame.h"
#include "CViewEngine.h"
#include "CurrentDisplayPrefs.h"
#include "DesignReader.h"
#include "EngineReference.h"
#include "ExportGuard.h"
#include "InvalidArgument.h"
#include "ReplaceFile.h"
#include "SDisplayPrefs.h"
#include "SViewState.h"

namespace {

constexpr int kMaxPictureSide = 8192;

struct SStartModes {
    int workMode = 2;
    int lastViewMode = 2;
    bool showWholeRoom = true;
};

// The dialog's start rules: the saved modes, first person reopened as design; a design without
// a saved view opens in globe mode with the whole room shown.
SStartModes DialogStartModes(const SViewState* state) {
    SStartModes modes;
    if (state) {
        modes.workMode = state->workMode == 3 ? 1 : state->workMode;
        modes.lastViewMode = state->lastViewMode;
        modes.showWholeRoom = state->showWholeRoom;
    }
    if (modes.workMode < 1 || modes.workMode > 3) modes.workMode = 2;
    if (modes.lastViewMode != 2 && modes.lastViewMode != 3) modes.lastViewMode = 2;
    return modes;
}

bool EndsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

// Encoded by the engine's own BMP or PNG writer, chosen by what was asked for rather than by the
// name, then put in place of the file as a whole (a failure leaves whatever the path named).
void WritePicture(irr::video::IVideoDriver& driver, const COffscreenFrame& frame, const std::string& path) {
    // The writers recognise a file name by its extension.
    const char* kind = EndsWithPng(path) ? "picture.png" : "picture.bmp";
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

void SavePicture(const char16_t* designXml, int width, int height, const char* path) {
    if (!path || !*path) throw CInvalidArgument("no picture file path");
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide)
        throw CInvalidArgument("picture size " + std::to_string(width) + " x " + std::to_string(height) +
                               " is outside 1 to " + std::to_string(kMaxPictureSide));
    const std::u16string_view text = designXml ? std::u16string_view(designXml) : std::u16string_view();
    std::unique_ptr<CSolidDesign> design = ReadDesign(text);

    // The export leaves the current display preferences of the dialogs as it found them.
    const SDisplayPrefs previousPrefs = CurrentDisplayPrefs();
    struct SRestorePrefs {
        const SDisplayPrefs& prefs;
        ~SRestorePrefs() { CurrentDisplayPrefs() = prefs; }
    } restore{previousPrefs};

    CViewEngine engine(*design);
    const SStartModes modes = DialogStartModes(design->viewState.get());
    if (!engine.Start(modes.workMode, modes.lastViewMode, modes.showWholeRoom, unsigned(width), unsigned(height)))
        throw std::runtime_error("no engine device could be made (is there a display?)");
    engine.ActivateMode(modes.workMode);
    if (!engine.Render(unsigned(width), unsigned(height)) || !engine.Frame() || engine.Frame()->Rgb().empty())
        throw std::runtime_error("the engine could not render the picture");
    WritePicture(*engine.VideoDriver(), *engine.Frame(), path);
    engine.Stop();
}

}  // namespace

extern "C" HRESULT SaveSolidDesignPicture(const char16_t* designXml, int width, int height, const char* path) {
    return GuardExport("SaveSolidDesignPicture", [&] { SavePicture(designXml, width, height, path); });
}
