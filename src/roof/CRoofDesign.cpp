/*
 * Holds the tiles and hosts of one ceiling design and converts between plan, grid, cell and pixel
 * coordinates. Each tile is in the owning list and also in a group of tiles with the same top row;
 * CollectTiles relies on the order of these groups to stop early, so a tile has to enter and leave
 * through the methods here. Cells are laid out first, and pixel rectangles follow only once the
 * pixel scale is above 0. Designs form a tree through parent, children and sides.
 */
#include "CRoofDesign.h"
#include <algorithm>
#include <cmath>
#include "CRoof.h"
#include "CScaledPictures.h"
#include "IHostLightLink.h"
#include "RoofImagePainter.h"

CRoofDesign::CRoofDesign(CRoof* roof, CRoofDesign* parent)
    : parent(parent), roof(roof), design(roof ? roof->design : nullptr) {}

CRoofDesign::~CRoofDesign() = default;

SIntRect CRoofDesign::PixelCellRect(const SIntRect& pixels) const {
    SIntRect cells;
    cells.left = PixelColumnAt(pixels.left).index;
    cells.top = PixelRowAt(pixels.top).index;
    cells.right = PixelColumnAt(pixels.right).index;
    cells.bottom = PixelRowAt(pixels.bottom).index;
    return cells;
}

SIntRect CRoofDesign::CellsToPixelRect(const SIntRect& cells) const {
    SIntRect pixels;
    pixels.left = Nearest(pixelScaleX * ColumnLine(cells.left));
    pixels.top = Nearest(pixelScaleY * RowLine(cells.top));
    // The far edge is the line after the last cell, less one pixel because the rectangle is
    // inclusive. With lines at 0, 600 and 1200 and a scale of 0.1, cell 0 covers pixels 0 to 59
    // and cell 1 starts at 60, so neighbours neither overlap nor leave a gap.
    pixels.right = Nearest(pixelScaleX * ColumnLine(cells.right + 1)) - 1;
    pixels.bottom = Nearest(pixelScaleY * RowLine(cells.bottom + 1)) - 1;
    return pixels;
}

RPoint CRoofDesign::ToGrid(const RPoint& plan) const {
    // Single precision, as the grid-space outline is computed.
    const float a = static_cast<float>(-gridRotation * M_PI / 180.0);
    const float c = std::cos(a), s = std::sin(a);
    // Shifts to the grid origin first and then turns by minus gridRotation. With origin (100, 0)
    // and 90 degrees, plan (100, 50) becomes about (50, 0).
    const float x = static_cast<float>(plan.x - gridOrigin.x);
    const float y = static_cast<float>(plan.y - gridOrigin.y);
    return {x * c - y * s, x * s + y * c};
}

RPoint CRoofDesign::ToPlan(const RPoint& grid) const {
    const double a = gridRotation * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // Undoes ToGrid in reverse order, turning first and shifting after. This side works in double
    // precision, so a round trip agrees only to float accuracy.
    return {grid.x * c - grid.y * s + gridOrigin.x, grid.x * s + grid.y * c + gridOrigin.y};
}

void CRoofDesign::SetPixelScale(double scale) {
    pixelScale = pixelScaleX = pixelScaleY = scale;
    for (auto& tile : tiles) tile->LayoutTilePixels();
    for (auto& host : hosts) host->LayoutHostPixels();
    pixelBounds.left = Nearest(pixelScaleX * ColumnLine(firstColumn));
    pixelBounds.top = Nearest(pixelScaleY * RowLine(firstRow));
    // No pixel is subtracted here, unlike in CellsToPixelRect: right and bottom are the far grid
    // lines themselves, one past the last pixel.
    pixelBounds.right = Nearest(pixelScaleX * ColumnLine(firstColumn + columnCount));
    pixelBounds.bottom = Nearest(pixelScaleY * RowLine(firstRow + rowCount));
}

CTile* CRoofDesign::AddTile(std::unique_ptr<CTile> tile) {
    CTile* t = tile.get();
    t->design = this;
    t->LayoutTile();
    if (pixelScale > 0) t->LayoutTilePixels();
    tiles.push_back(std::move(tile));
    // Comes after the layout, because the groups are sorted by the tile's row and column and take
    // their rowSpan from its lastRow.
    AddTileToGroups(t);
    return t;
}

SIntRect CRoofDesign::RemoveTile(CTile* tile) {
    size_t index = 0;
    // The local pointer keeps the tile alive until its rectangle has been copied; after the return
    // the caller's pointer is dangling. A tile that is not in this design gives a default
    // rectangle.
    std::unique_ptr<CTile> removed = DetachTile(tile, index);
    return removed ? removed->pixelRect : SIntRect();
}

// Hands ownership to the caller and reports the position in the list, which InsertTile takes to
// put the tile back. For an unknown tile, index is left unchanged.
std::unique_ptr<CTile> CRoofDesign::DetachTile(CTile* tile, size_t& index) {
    auto it = std::find_if(tiles.begin(), tiles.end(), [&](const auto& t) { return t.get() == tile; });
    if (it == tiles.end()) return nullptr;
    // The groups are searched by pointer and not by row, so the tile is found even if its row was
    // changed since it was entered.
    for (auto g = candiesSameTop.begin(); g != candiesSameTop.end(); ++g) {
        auto& members = (*g)->candies;
        auto m = std::find(members.begin(), members.end(), tile);
        if (m == members.end()) continue;
        members.erase(m);
        if (members.empty()) {
            // The erase invalidates g, so the loop must end right after it, as the break below
            // does.
            candiesSameTop.erase(g);
        } else {
            (*g)->rowSpan = 0;
            // The largest span may have been the removed tile's, so it is taken anew from the
            // rest: spans 3 and 1 without the 3 leave 1.
            for (CTile* other : members) (*g)->rowSpan = std::max((*g)->rowSpan, other->lastRow - other->row + 1);
        }
        break;
    }
    index = static_cast<size_t>(it - tiles.begin());
    std::unique_ptr<CTile> detached = std::move(*it);
    tiles.erase(it);
    return detached;
}

CTile* CRoofDesign::InsertTile(std::unique_ptr<CTile> tile, size_t index) {
    CTile* t = tile.get();
    t->design = this;
    t->LayoutTile();
    if (pixelScale > 0) t->LayoutTilePixels();
    // An index beyond the end appends: 9 in a list of 4 is clamped to 4.
    tiles.insert(tiles.begin() + static_cast<std::ptrdiff_t>(std::min(index, tiles.size())), std::move(tile));
    AddTileToGroups(t);
    return t;
}

void CRoofDesign::AddTileToGroups(CTile* tile) {
    // Groups ascend by top and members by column, so both places are found by binary search:
    // the first group whose top is not below the tile's row, and the first member right of it.
    auto g = std::lower_bound(candiesSameTop.begin(), candiesSameTop.end(), tile->row,
                              [](const auto& group, int row) { return group->top < row; });
    CCandiesSameTop* group;
    if (g != candiesSameTop.end() && (*g)->top == tile->row) {
        group = g->get();
        auto& members = group->candies;
        // A tile in the same column as existing ones goes behind them, so equal columns keep the
        // order in which they were entered.
        auto at = std::upper_bound(members.begin(), members.end(), tile->column,
                                   [](int column, const CTile* m) { return column < m->column; });
        members.insert(at, tile);
    } else {
        // g is the first group with a larger top, or the end, so inserting in front of it keeps
        // the groups ascending.
        g = candiesSameTop.insert(g, std::make_unique<CCandiesSameTop>(tile->row));
        group = g->get();
        group->candies.push_back(tile);
    }
    const int span = tile->lastRow - tile->row + 1;
    if (group->candies.size() == 1 || span > group->rowSpan) group->rowSpan = span;
}

CHost* CRoofDesign::AddHost(std::unique_ptr<CHost> host) {
    CHost* h = host.get();
    h->design = this;
    h->LayoutHost();
    if (pixelScale > 0) h->LayoutHostPixels();
    hosts.push_back(std::move(host));
    return h;
}

SIntRect CRoofDesign::DeleteHost(CHost* host) {
    auto it = std::find_if(hosts.begin(), hosts.end(), [&](const auto& h) { return h.get() == host; });
    if (it == hosts.end()) return SIntRect();
    // The light goes first, while the host that the link receives by reference still exists.
    if (host->light && roof && roof->lightLink) roof->lightLink->DeleteHostLight(*host);
    // Copied because the erase destroys the host. The repaint follows the erase, so that the
    // design being painted no longer holds it.
    const SIntRect rect = host->pixelRect;
    hosts.erase(it);
    if (!roofImage.IsEmpty() && !rect.IsEmpty()) RepaintRoofImage(*this, rect);
    return rect;
}

// Only moves ownership out of the list. Unlike DeleteHost it leaves the host's light alone and
// does not repaint the image, so both remain the caller's concern.
std::unique_ptr<CHost> CRoofDesign::DetachHost(CHost* host, size_t& index) {
    auto it = std::find_if(hosts.begin(), hosts.end(), [&](const auto& h) { return h.get() == host; });
    if (it == hosts.end()) return nullptr;
    index = static_cast<size_t>(it - hosts.begin());
    std::unique_ptr<CHost> detached = std::move(*it);
    hosts.erase(it);
    return detached;
}

// Unlike AddHost this does no layout: the host keeps the cells and rectangles it came with.
CHost* CRoofDesign::InsertHost(std::unique_ptr<CHost> host, size_t index) {
    CHost* h = host.get();
    h->design = this;
    hosts.insert(hosts.begin() + static_cast<std::ptrdiff_t>(std::min(index, hosts.size())), std::move(host));
    return h;
}

CHost* CRoofDesign::FindHostByKey(int key) const {
    // Searched from the back, so the host latest in the list wins when several share a key.
    for (auto it = hosts.rbegin(); it != hosts.rend(); ++it)
        if ((*it)->key == key) return it->get();
    return nullptr;
}

CHost* CRoofDesign::HostAt(const RPoint& plan) const {
    const RPoint g = ToGrid(plan);
    // From the back again: where hosts overlap, the later one is hit. All four edges count as
    // inside, so a point on a shared edge also goes to the later host.
    for (auto it = hosts.rbegin(); it != hosts.rend(); ++it) {
        const RRect& r = (*it)->placedRect;
        if (g.x >= r.left && g.x <= r.right && g.y >= r.top && g.y <= r.bottom) return it->get();
    }
    return nullptr;
}

bool CRoofDesign::HasHost(const CHost* host) const {
    // Compares addresses only and never reads through the given pointer; null gives false.
    return host && std::any_of(hosts.begin(), hosts.end(), [&](const auto& h) { return h.get() == host; });
}

namespace {
// The lists ascend by index, so the first entry with an index is found by binary search.
const SpecialGridCol* FindSpecial(const SpecialGridCols& list, int index) {
    auto it = std::lower_bound(list.begin(), list.end(), index,
                               [](const SpecialGridCol& s, int v) { return s.index < v; });
    // The search stops at the first index that is not smaller, so equality has to be checked: with
    // 2 and 5 in the list, 3 lands on 5 and gives null. The pointer leads into the list and holds
    // only until the list changes.
    return it != list.end() && it->index == index ? &*it : nullptr;
}
}  // namespace

const SpecialGridCol* CRoofDesign::FindSpecialColumn(int index) const {
    return FindSpecial(specialColumns, index);
}

const SpecialGridCol* CRoofDesign::FindSpecialRow(int index) const {
    return FindSpecial(specialRows, index);
}

std::vector<CTile*> CRoofDesign::CollectTiles(const SIntRect& cells) const {
    std::vector<CTile*> found;
    for (const auto& group : candiesSameTop) {
        if (group->top > cells.bottom) break;  // groups ascend by top
        // Top 2 with rowSpan 3 reaches row 4, so the group is skipped when cells.top is 5. The
        // 64-bit sum cannot overflow for a very large top.
        if (static_cast<long long>(group->top) + group->rowSpan - 1 < cells.top) continue;
        for (CTile* tile : group->candies) {
            if (tile->column > cells.right) break;  // members ascend by column
            // rowSpan is only the group's maximum, so a shorter tile may still end above the
            // wanted cells and needs its own test. Tiles are found in order of row, then column.
            if (tile->lastColumn >= cells.left && tile->lastRow >= cells.top) found.push_back(tile);
        }
    }
    return found;
}

const CRoofDesign* CRoofDesign::Top() const {
    const CRoofDesign* d = this;
    while (d->parent) d = d->parent;
    return d;
}

size_t CRoofDesign::PanelsInTree() const {
    size_t count = tiles.size();
    for (const auto& child : children) count += child->PanelsInTree();
    // Slots in sides may be empty and are skipped, while every entry in children must be non-null.
    for (const auto& side : sides)
        if (side) count += side->PanelsInTree();
    return count;
}
