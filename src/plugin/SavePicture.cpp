// The picture export for hosts: a design rendered as the dialog would first show it, into a BMP
// or PNG file, without any window (thumbnails of a host's designs).
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <irrlicht.h>
#include "CSolidDesign.h"
#include "COffscreenFrame.h"
#include "CViewEngine.h"
#include "CurrentDisplayPrefs.h"
#include "DesignReader.h"
#include "ExportGuard.h"
#include "FramePictureFile.h"
#include "InvalidArgument.h"
#include "PluginActivity.h"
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
    WriteFramePicture(*engine.VideoDriver(), *engine.Frame(), path);
    engine.Stop();
}

}  // namespace

extern "C" HRESULT SaveSolidDesignPicture(const char16_t* designXml, int width, int height, const char* path) {
    return RunExport("SaveSolidDesignPicture", EExportRule::UseCatalog, [&] {
        CActivityScope picture(EActivity::Picture);
        SavePicture(designXml, width, height, path);
    });
}
