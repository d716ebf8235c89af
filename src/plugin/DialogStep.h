#pragma once
// The dialog step of ShowSolidDesignDialog: runs the design dialog modally on the design and
// returns when it has ended (the view has saved its state into the design by then).
class CSolidDesign;

void RunDialogStep(CSolidDesign& design);
