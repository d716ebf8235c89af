#include "CatalogContextMenu.h"

std::unique_ptr<wxMenu> CreateCatalogContextMenu(int popupIndex)
{
    if (popupIndex != 3)
        return nullptr;
    auto menu = std::make_unique<wxMenu>();
    menu->Append(MenuItemId(ID_TURN_LEFT_90), wxString::FromUTF8("左转90度"));
    menu->Append(MenuItemId(ID_TURN_RIGHT_90), wxString::FromUTF8("右转90度"));
    return menu;
}
