#pragma once
// Context menu 134: seven pop-ups chosen by position, their command numbers and captions. The
// view shows pop-ups 0, 1, 2, 4, 5 and 6; the catalog lists show pop-up 3.
#include <memory>
#include <vector>

class wxMenu;

enum EViewCommand {
    ID_DELETE = 32777,
    ID_TURN_LEFT_90 = 32778,
    ID_TURN_RIGHT_90 = 32779,
    ID_PROPERTIES = 32780,
    ID_LIGHT_SETUP = 40007,
    ID_ATTACH_TO_WALL = 40011,
    ID_DETACH_FROM_WALL = 40015,
    ID_WALL_TILE_SIZE = 40016,
    ID_ATTACH_SELECTED_TO_WALL = 40017,
    ID_OPENING_SIZE = 40019,
    ID_DELETE_OPENING = 40021,
    ID_ONTO_FLOOR = 40024,
    ID_UP_TO_CEILING = 40025,
    ID_FLOOR_TILE_SIZE = 40026,
};

enum EContextPopup {
    POPUP_FACILITY = 0,
    POPUP_LIGHT = 1,
    POPUP_CEILING_HOST = 2,
    POPUP_CATALOG_ENTRY = 3,
    POPUP_WALL = 4,
    POPUP_WALL_OPENING = 5,
    POPUP_FLOOR = 6,
    POPUP_COUNT = 7,
};

struct SMenuItem {
    int command;
    const char* caption;  // UTF-8
};

// The items of pop-up `index` in menu order; empty for an index outside 0..6.
const std::vector<SMenuItem>& ContextPopupItems(int index);

// wx takes menu item ids up to 32767 only: the items carry the command number less 16384.
constexpr int MenuItemId(int command) { return command - 16384; }
constexpr int CommandOfMenuItem(int itemId) { return itemId + 16384; }

// The pop-up as a wx menu (null for an index outside 0..6).
std::unique_ptr<wxMenu> CreateContextPopup(int index);
