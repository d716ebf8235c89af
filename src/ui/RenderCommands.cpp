#include "RenderCommands.h"

#include <ctime>
#include <memory>
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include "KerkytheaExport.h"
#include "ModalSeam.h"
#include "ModuleState.h"
#include "RenderJob.h"
#include "RenderRuntime.h"
#include "SViewState.h"

namespace {

void ShowRenderError(CSolidWnd& view, const char* utf8)
{
    ShowMessageBox(view.GetParent(), wxString::FromUTF8(utf8), wxString(), wxOK | wxICON_EXCLAMATION);
}

}  // namespace

void RunFineRender(CSolidWnd& view, const std::string& homeDir, const std::string& renderDir, int64_t now)
{
    // Paths are whole (home folder + name), so the process's current directory is never
    // changed under the host.
    switch (ExtractRenderRuntime(homeDir)) {
    case ERuntimeResult::RuntimeMissing:
        ShowRenderError(view, "WriteDebugCRT 出错！");
        return;
    case ERuntimeResult::ShadersMissing:
        ShowRenderError(view, "WriteShaders 出错！");
        return;
    case ERuntimeResult::Ready:
        break;
    }
    // The job carries the camera and display settings of the moment.
    CSolidDesign& design = view.Design();
    if (!design.viewState)
        design.viewState = std::make_unique<SViewState>();
    view.SaveViewState(*design.viewState);
    WriteRenderJob(design, homeDir, renderDir, now);
}

void RunFineRender(CSolidWnd& view)
{
    const SModuleState& module = TheModule();
    RunFineRender(view, module.homeDir, module.renderDir, static_cast<int64_t>(std::time(nullptr)));
}

void RunKerkytheaExport()
{
    ExportKerkytheaScene(TheModule().render2Dir);
}
