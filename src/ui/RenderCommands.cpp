#include "RenderCommands.h"

#include <ctime>
#include <memory>
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include "CodePage.h"
#include "KerkytheaExport.h"
#include "ModalSeam.h"
#include "ModuleState.h"
#include "RenderJob.h"
#include "RenderRuntime.h"
#include "SViewState.h"

namespace {

const char* const kFineRenderError = "精细渲染出错！";
const char* const kKerkytheaError = "Kerkythea 文件写入出错！";

// Paths and system reasons come in the locale's code set; the dialog shows UTF-8.
std::string Shown(const std::string& ansi) { return Utf8FromAnsi(ansi); }

SRenderOutcome Failed(wxWindow* parent, const char* headline, const std::string& reason)
{
    SRenderOutcome outcome;
    outcome.text = headline;
    if (!reason.empty())
        outcome.text += "\n" + Shown(reason);
    ShowMessageBox(parent, wxString::FromUTF8(outcome.text), wxString(), wxOK | wxICON_EXCLAMATION);
    return outcome;
}

}  // namespace

SRenderOutcome RunFineRender(CSolidWnd& view, const std::string& homeDir, const std::string& renderDir, int64_t now)
{
    wxWindow* parent = view.GetParent();
    // Nothing is written for a job that could not start.
    const std::string programProblem = RenderProgramProblem(homeDir);
    if (!programProblem.empty())
        return Failed(parent, kFineRenderError, programProblem);
    // Paths are whole (home folder + name), so the process's current directory is never
    // changed under the host.
    std::string reason;
    switch (ExtractRenderRuntime(homeDir, &reason)) {
    case ERuntimeResult::RuntimeMissing:
        return Failed(parent, "WriteDebugCRT 出错！", reason);
    case ERuntimeResult::ShadersMissing:
        return Failed(parent, "WriteShaders 出错！", reason);
    case ERuntimeResult::Ready:
        break;
    }
    // The job carries the camera and display settings of the moment.
    CSolidDesign& design = view.Design();
    if (!design.viewState)
        design.viewState = std::make_unique<SViewState>();
    view.SaveViewState(*design.viewState);
    const SRenderJob job = WriteRenderJob(design, homeDir, renderDir, now);
    if (!job.Started())
        return Failed(parent, kFineRenderError, job.failure);
    SRenderOutcome outcome;
    outcome.done = true;
    outcome.text = "已开始渲染 " + job.name + "\n照片将在 " + Shown(renderDir);
    return outcome;
}

SRenderOutcome RunFineRender(CSolidWnd& view)
{
    const SModuleState& module = TheModule();
    return RunFineRender(view, module.homeDir, module.renderDir, static_cast<int64_t>(std::time(nullptr)));
}

SRenderOutcome RunKerkytheaExport(wxWindow* parent)
{
    const SModuleState& module = TheModule();
    const SKerkytheaExport written = ExportKerkytheaScene(module.homeDir, module.render2Dir);
    if (!written)
        return Failed(parent, kKerkytheaError, written.failure);
    SRenderOutcome outcome;
    outcome.done = true;
    outcome.text = "已写入 Kerkythea 文件\n" + Shown(written.path);
    return outcome;
}
