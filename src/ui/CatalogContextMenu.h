#pragma once
// The pop-ups of context menu 134 that the catalog lists show. The entries name their pop-up
// by its index (CCommonType::GetContextMenu); only candy types have one: index 3, the quarter
// turns.
#include <memory>
#include <wx/menu.h>
#include "ContextMenu134.h"

// Null for an index that names no catalog pop-up (-1 and the view's own pop-ups).
std::unique_ptr<wxMenu> CreateCatalogContextMenu(int popupIndex);
