#pragma once
// The pop-ups of context menu 134 that the catalog lists show. The entries name their pop-up
// by its index (CCommonType::GetContextMenu); only candy types have one: index 3, the quarter
// turns.
#include <memory>
#include <wx/menu.h>

// The menu's command numbers.
enum {
    ID_TURN_LEFT_90 = 32778,
    ID_TURN_RIGHT_90 = 32779,
};

// wx takes menu item ids below 32767 only: the items carry the command number less 16384.
constexpr int MenuItemId(int command) { return command - 16384; }
constexpr int CommandOfMenuItem(int itemId) { return itemId + 16384; }

// Null for an index that names no catalog pop-up (-1 and the view's own pop-ups).
std::unique_ptr<wxMenu> CreateCatalogContextMenu(int popupIndex);
