#pragma once
// The main dialog's offline render buttons: "精细渲染" (the fine render job) and "Kerkythea"
// (the Kerkythea settings file).
#include <cstdint>
#include <string>

class CSolidWnd;

// Writes the renderer's runtime files into homeDir, then the job of the view's design into
// renderDir under the name made from `now`, and starts the render program. A missing pack stops
// it with a message box ("WriteDebugCRT 出错！" or "WriteShaders 出错！") over the view's
// parent; nothing of the job is written then.
void RunFineRender(CSolidWnd& view, const std::string& homeDir, const std::string& renderDir, int64_t now);
// The button's own call: the module's home and render folders, the current time.
void RunFineRender(CSolidWnd& view);

// Writes the module's render2 folder + "1.xml"; nothing is shown, whatever happens.
void RunKerkytheaExport();
