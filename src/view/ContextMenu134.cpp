/*
 * Keeps the items of each pop-up in one table and builds a fresh wx menu from a row on request,
 * which the caller then owns.
 */
#include "ContextMenu134.h"

#include <wx/menu.h>

const std::vector<SMenuItem>& ContextPopupItems(int index) {
    // Rows are found by position, so their order must follow EContextPopup.
    static const std::vector<SMenuItem> popups[POPUP_COUNT] = {
        {{ID_DELETE, "删除"}, {ID_TURN_LEFT_90, "左转90度"}, {ID_TURN_RIGHT_90, "右转90度"},
         {ID_ATTACH_TO_WALL, "贴墙"}, {ID_DETACH_FROM_WALL, "解除贴墙"}, {ID_ONTO_FLOOR, "贴地"},
         {ID_UP_TO_CEILING, "贴顶"}, {ID_PROPERTIES, "属性"}},
        {{ID_DELETE, "删除"}, {ID_PROPERTIES, "属性"}},
        {{ID_DELETE, "删除"}, {ID_TURN_LEFT_90, "左转90度"}, {ID_TURN_RIGHT_90, "右转90度"},
         {ID_LIGHT_SETUP, "灯光设置"}},
        {{ID_TURN_LEFT_90, "左转90度"}, {ID_TURN_RIGHT_90, "右转90度"}},
        {{ID_WALL_TILE_SIZE, "瓷砖尺寸"}, {ID_ATTACH_SELECTED_TO_WALL, "当前选择物体贴墙"}},
        {{ID_DELETE_OPENING, "删除"}, {ID_OPENING_SIZE, "门窗尺寸"}, {ID_ATTACH_SELECTED_TO_WALL, "当前选择物体贴墙"}},
        {{ID_FLOOR_TILE_SIZE, "地砖尺寸"}},
    };
    // Being static, this outlives the call that returns a reference to it; CreateContextPopup
    // turns the empty list into null.
    static const std::vector<SMenuItem> none;
    return index >= 0 && index < POPUP_COUNT ? popups[index] : none;
}

std::unique_ptr<wxMenu> CreateContextPopup(int index) {
    const std::vector<SMenuItem>& items = ContextPopupItems(index);
    if (items.empty()) return nullptr;
    auto menu = std::make_unique<wxMenu>();
    // ID_DELETE, 32777, goes in as 16393; handlers get the command back through CommandOfMenuItem.
    for (const SMenuItem& item : items) menu->Append(MenuItemId(item.command), wxString::FromUTF8(item.caption));
    return menu;
}
