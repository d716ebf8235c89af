#include "DialogStep.h"

#include "CBrivaneSolidView.h"
#include "CSolidDesign.h"
#include "CSolidWnd.h"
#include <stdexcept>

void RunDialogStep(CSolidDesign& design)
{
    // The host may have no wx application of its own: the first call sets one up.
    if (!EnsureWxRuntime())
        throw std::runtime_error("the windowing toolkit could not be started (no display?)");
    // Runs on the host's calling thread; the dialog ends through its window's close command.
    CBrivaneSolidView dialog(nullptr, design);
    dialog.ShowModal();
}
