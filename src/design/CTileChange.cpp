/*
 * Records one ceiling edit as two lists of panels and swaps them on undo and redo. TakeOut and
 * Laid fill the lists while the edit runs, and Finish closes the record. From then on Undo and
 * Redo move ownership between the lists and the ceiling, repaint the touched pixels and then call
 * the host. A list is put back in the opposite direction to the one it was taken out in, because
 * each index holds only for the ceiling's list at that moment.
 */
#include "CTileChange.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include "CCandyType.h"
#include "CRoofDesign.h"
#include "HostCalls.h"
#include "RoofImagePainter.h"

namespace {

using SHop = std::pair<int, int>;  // first and last cell of one panel along an axis

std::string PairText(int first, int last) { return std::to_string(first) + "," + std::to_string(last); }

// "first,last" of the block, then every hop, in the host's cells.
std::string SpanText(const std::vector<SHop>& hops, int offset) {
    // The hops must not be empty. Hops {0,1} and {2,3} with offset 1 give "1,4,1,2,3,4".
    std::string text = PairText(hops.front().first + offset, hops.back().second + offset);
    for (const SHop& hop : hops) text += "," + PairText(hop.first + offset, hop.second + offset);
    return text;
}

// Hops that follow each other without a gap, so that the block they span is all panels.
bool Contiguous(const std::vector<SHop>& hops) {
    for (size_t i = 1; i < hops.size(); ++i)
        if (hops[i].first != hops[i - 1].second + 1) return false;
    return true;
}

// The cells of the block that no tile covers: counted on a map of the block where it is small,
// else from the covered areas (tiles of one ceiling do not overlap).
bool HasUncoveredCell(const SIntRect& block, const std::vector<const CTile*>& tiles) {
    // Widened before the subtraction, so that the size cannot overflow int. Bounds are inclusive:
    // columns 2 to 5 are 5 - 2 + 1 = 4 cells.
    const long long width = static_cast<long long>(block.right) - block.left + 1;
    const long long height = static_cast<long long>(block.bottom) - block.top + 1;
    auto clip = [&](const CTile& t, long long& l, long long& tp, long long& r, long long& b) {
        l = std::max<long long>(t.column, block.left);
        tp = std::max<long long>(t.row, block.top);
        r = std::min<long long>(t.lastColumn, block.right);
        b = std::min<long long>(t.lastRow, block.bottom);
        return l <= r && tp <= b;
    };
    // Up to 1,048,576 cells, one byte each. The map would stay right even with overlapping tiles,
    // where the sum of areas below counts shared cells twice.
    if (width * height <= (1 << 20)) {
        std::vector<char> covered(static_cast<size_t>(width * height), 0);
        for (const CTile* t : tiles) {
            long long l, tp, r, b;
            if (!clip(*t, l, tp, r, b)) continue;
            for (long long y = tp; y <= b; ++y)
                std::fill_n(covered.begin() + (y - block.top) * width + (l - block.left), r - l + 1, 1);
        }
        return std::find(covered.begin(), covered.end(), 0) != covered.end();
    }
    long long area = 0;
    for (const CTile* t : tiles) {
        long long l, tp, r, b;
        if (clip(*t, l, tp, r, b)) area += (r - l + 1) * (b - tp + 1);
    }
    return area < width * height;
}

}  // namespace

// Defined here because the header only forward declares CTile, and unique_ptr needs the full type
// to delete the panels still held.
CTileChange::~CTileChange() = default;

SIntRect CTileChange::TakeOut(CTile* tile) {
    SKept kept;
    kept.tile = tile;
    kept.owned = ceiling_->DetachTile(tile, kept.index);
    // A tile the ceiling does not give up is not recorded.
    if (!kept.owned) return SIntRect();
    const SIntRect pixels = tile->pixelRect;
    removed_.push_back(std::move(kept));
    return pixels;
}

// The ceiling keeps ownership; the index means nothing until TakeOutAll fills it in.
void CTileChange::Laid(CTile* tile) {
    SKept kept;
    kept.tile = tile;
    laid_.push_back(std::move(kept));
}

void CTileChange::Finish(const SIntRect& laidCells, const SPlaceTilesCall& placed) {
    laidCells_ = laidCells;
    placed_ = placed;
    std::vector<const CTile*> before;
    for (const SKept& kept : removed_) before.push_back(kept.tile);
    // Judged from the tiles taken out, since the ceiling already holds the laid ones. If the
    // removed panels covered 6 cells of a block of 8, undo has 2 to empty.
    emptiesCells_ = !laidCells.IsEmpty() && HasUncoveredCell(laidCells, before);
    removed_.shrink_to_fit();
    laid_.shrink_to_fit();
}

bool CTileChange::ChangesNothing() const {
    if (removed_.size() != laid_.size()) return false;
    using SKey = std::tuple<const void*, int, int, int, int, int>;
    auto keyOf = [](const CTile* t) { return SKey{t->type, t->rotation, t->column, t->row, t->width, t->height}; };
    // Multisets make the order of the edit irrelevant, while two equal panels still count as two.
    std::multiset<SKey> before, after;
    for (const SKept& kept : removed_) before.insert(keyOf(kept.tile));
    for (const SKept& kept : laid_) after.insert(keyOf(kept.tile));
    return before == after;
}

void CTileChange::KeepOriginals() {
    // The laid panels leave first, so that the recorded indexes of the originals fit the ceiling's
    // list again.
    TakeOutAll(laid_, true);
    PutBackAll(removed_, true);
}

std::string CTileChange::UndoBlocked() const {
    if (!emptiesCells_ || HostCall::HasRemoveTiles()) return {};
    return "这一步无法撤销：其中有原来空着的格子，而主程序没有提供清除扣板的回调，无法把它们清空。";
}

std::vector<SPlaceTilesCall> CTileChange::UndoCalls() const {
    std::vector<SPlaceTilesCall> calls;
    // This has to precede the PlaceTiles calls: it clears the whole laid block, including cells
    // whose old panels are laid again below.
    if (emptiesCells_) {
        SPlaceTilesCall remove;
        remove.candyTypeKey = -1;
        remove.columns = PairText(ceiling_->HostColumn(laidCells_.left), ceiling_->HostColumn(laidCells_.right));
        remove.rows = PairText(ceiling_->HostRow(laidCells_.top), ceiling_->HostRow(laidCells_.bottom));
        calls.push_back(std::move(remove));
    }
    // The panels that were there, by product and turn (in the order they were found).
    using SProductTurn = std::pair<int, int>;
    std::vector<std::pair<SProductTurn, std::vector<const CTile*>>> groups;
    std::map<SProductTurn, size_t> groupOf;
    for (const SKept& kept : removed_) {
        const SProductTurn id{kept.tile->type ? kept.tile->type->key : 0, kept.tile->rotation};
        auto found = groupOf.find(id);
        if (found == groupOf.end()) {
            found = groupOf.emplace(id, groups.size()).first;
            groups.push_back({id, {}});
        }
        groups[found->second].second.push_back(kept.tile);
    }
    // The host's cell numbers are taken to differ from the ceiling's by a fixed shift, which is
    // the number of cell 0.
    const int columnOffset = ceiling_->HostColumn(0), rowOffset = ceiling_->HostRow(0);
    for (const auto& [id, tiles] : groups) {
        std::set<SHop> columns, rows, cells;
        for (const CTile* t : tiles) {
            columns.insert({t->column, t->lastColumn});
            rows.insert({t->row, t->lastRow});
            cells.insert({t->column, t->row});
        }
        // Only a full grid fits one call. Four panels on columns {0,1}, {2,3} and rows {0,0},
        // {1,1} have 4 start cells and 2 × 2 = 4, so they share one; with a corner missing, 3
        // differs from 4 and each panel gets its own. Contiguous also turns down different spans
        // from the same cell, such as {0,0} and {0,1}.
        std::vector<SHop> cs(columns.begin(), columns.end()), rs(rows.begin(), rows.end());
        // One block of whole panels in one call; anything else one call per panel.
        if (cells.size() == tiles.size() && cs.size() * rs.size() == tiles.size() && Contiguous(cs) && Contiguous(rs)) {
            calls.push_back({id.first, id.second, SpanText(cs, columnOffset), SpanText(rs, rowOffset)});
            continue;
        }
        for (const CTile* t : tiles)
            calls.push_back({id.first, id.second, SpanText({{t->column, t->lastColumn}}, columnOffset),
                             SpanText({{t->row, t->lastRow}}, rowOffset)});
    }
    return calls;
}

SIntRect CTileChange::TakeOutAll(std::vector<SKept>& list, bool newestFirst) {
    SIntRect pixels;
    auto take = [&](SKept& kept) {
        pixels = SIntRect::Union(pixels, kept.tile->pixelRect);
        // Overwrites the index, so the next PutBackAll uses the position from this removal.
        kept.owned = ceiling_->DetachTile(kept.tile, kept.index);
    };
    if (newestFirst)
        std::for_each(list.rbegin(), list.rend(), take);
    else
        std::for_each(list.begin(), list.end(), take);
    return pixels;
}

SIntRect CTileChange::PutBackAll(std::vector<SKept>& list, bool newestFirst) {
    // Positions go back in the opposite order they were taken in, so each lands where it was.
    SIntRect pixels;
    auto put = [&](SKept& kept) {
        if (!kept.owned) return;
        ceiling_->InsertTile(std::move(kept.owned), kept.index);
        // kept.tile still points to the panel after the ceiling has taken ownership.
        pixels = SIntRect::Union(pixels, kept.tile->pixelRect);
    };
    if (newestFirst)
        std::for_each(list.rbegin(), list.rend(), put);
    else
        std::for_each(list.begin(), list.end(), put);
    return pixels;
}

void CTileChange::Repaint(const SIntRect& pixels) {
    if (!ceiling_->roofImage.IsEmpty() && !pixels.IsEmpty()) RepaintRoofImage(*ceiling_, pixels);
}

void CTileChange::Undo() {
    SIntRect pixels = TakeOutAll(laid_, true);
    pixels = SIntRect::Union(pixels, PutBackAll(removed_, true));
    if (!laidCells_.IsEmpty()) pixels = SIntRect::Union(pixels, ceiling_->CellsToPixelRect(laidCells_));
    Repaint(pixels);
    for (const SPlaceTilesCall& call : UndoCalls()) {
        if (call.candyTypeKey == -1)
            HostCall::RemoveTiles(call.columns.c_str(), call.rows.c_str());
        else
            HostCall::PlaceTiles(call.candyTypeKey, call.angle, call.columns.c_str(), call.rows.c_str());
    }
}

void CTileChange::Redo() {
    SIntRect pixels = TakeOutAll(removed_, false);
    pixels = SIntRect::Union(pixels, PutBackAll(laid_, false));
    if (!laidCells_.IsEmpty()) pixels = SIntRect::Union(pixels, ceiling_->CellsToPixelRect(laidCells_));
    Repaint(pixels);
    // A record finished without a placing call has no columns text, and the host hears nothing.
    if (!placed_.columns.empty())
        HostCall::PlaceTiles(placed_.candyTypeKey, placed_.angle, placed_.columns.c_str(), placed_.rows.c_str());
}

std::size_t CTileChange::Bytes() const {
    std::size_t bytes = sizeof(*this) + (removed_.capacity() + laid_.capacity()) * sizeof(SKept) +
                        placed_.columns.capacity() + placed_.rows.capacity();
    // Only panels out of the ceiling count: the laid ones after an undo, the removed ones after a
    // redo.
    for (const auto* list : {&removed_, &laid_})
        for (const SKept& kept : *list)
            if (kept.owned) bytes += sizeof(CTile);
    return bytes;
}
