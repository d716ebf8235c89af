/*
 * Lets only POPUP_CATALOG_ENTRY through to the shared pop-up builder.
 */
#include "CatalogContextMenu.h"

std::unique_ptr<wxMenu> CreateCatalogContextMenu(int popupIndex)
{
    if (popupIndex != POPUP_CATALOG_ENTRY)
        return nullptr;
    return CreateContextPopup(popupIndex);
}
