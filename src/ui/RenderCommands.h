#pragma once
// The main dialog's offline render buttons: "精细渲染" (the fine render job) and "Kerkythea"
// (the Kerkythea settings file).
#include <cstdint>
#include <string>

class CSolidWnd;
class wxWindow;

// What a button did, for the dialog to show: the render started and where its photo will
// appear, the scene file written and where, or why nothing was done: a headline, then a line
// with the path or the reason. UTF-8.
struct SRenderOutcome {
    bool done = false;
    std::string text;
};

// Checks the render program, writes the renderer's runtime files into homeDir, then the job of
// the view's design into renderDir under the name made from `now`, and starts the render
// program. Any failure stops it with a message box over the view's parent and starts nothing: a
// missing pack with "WriteDebugCRT 出错！" or "WriteShaders 出错！" (followed by the reason when
// the pack is there but cannot be written out), anything else with "精细渲染出错！" and the
// reason; nothing of the job is written then.
SRenderOutcome RunFineRender(CSolidWnd& view, const std::string& homeDir, const std::string& renderDir, int64_t now);
// The button's own call: the module's home and render folders, the current time.
SRenderOutcome RunFineRender(CSolidWnd& view);

// Writes the module's render2 folder + "1.xml". A failure is shown in a message box over
// `parent` ("Kerkythea 文件写入出错！" and the reason).
SRenderOutcome RunKerkytheaExport(wxWindow* parent);
