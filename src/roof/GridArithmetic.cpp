#include "GridArithmetic.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include "InvalidArgument.h"

namespace {

// Cell indices beyond this are treated as malformed input rather than overflowing an int.
constexpr double kMaxCells = 1e9;

// The specials as seen by a walk in the positive direction: for negative coordinates the
// mirrored list, where a special with index j becomes ~j (column -1 becomes column 0) and the
// order is reversed. Only non-negative indices are walked.
SpecialGridCols WalkList(const SpecialGridCols& specials, bool mirrored) {
    SpecialGridCols list;
    if (!mirrored) {
        for (const SpecialGridCol& s : specials)
            if (s.index >= 0) list.push_back(s);
    } else {
        for (auto it = specials.rbegin(); it != specials.rend(); ++it)
            if (it->index < 0) list.push_back({~it->index, it->size});
    }
    return list;
}

void RequireCellSize(int cellSize) {
    if (cellSize <= 0)
        throw CInvalidArgument("ceiling grid cell size is " + std::to_string(cellSize) + " (must be above 0)");
}

int CheckedIndex(double value) {
    if (!(std::fabs(value) <= kMaxCells))
        throw CInvalidArgument("ceiling coordinate lies outside the grid's range");
    return static_cast<int>(value);
}

// CellAt for x >= 0 on a walk list.
SCellPos CellAtNonNegative(double x, int a, const SpecialGridCols& list) {
    double sum = 0;
    int candidate = 0;
    const SpecialGridCol* previous = nullptr;
    for (const SpecialGridCol& s : list) {
        const double gap = previous ? s.index - previous->index - 1.0 : s.index;
        if (x <= sum + a * gap) break;
        sum += a * gap + s.size;
        if (x < sum) return {s.index, x - (sum - s.size), double(s.size)};
        candidate = s.index + 1;
        previous = &s;
    }
    RequireCellSize(a);
    const double steps = std::floor((x - sum) / a);
    return {CheckedIndex(candidate + steps), x - sum - steps * a, double(a)};
}

// PixelCellAt for p >= 0 on a walk list.
SPixelCellPos PixelCellAtNonNegative(int p, int b, const SpecialGridCols& list, double e) {
    double c = 0;
    int candidate = 0;
    const SpecialGridCol* previous = nullptr;
    for (const SpecialGridCol& s : list) {
        const double gap = previous ? s.index - previous->index - 1.0 : s.index;
        if (p < Nearest(e * (b * gap + c))) break;
        c += b * gap + s.size;
        if (p < Nearest(e * c)) return {s.index, p - Nearest(e * (c - s.size))};
        candidate = s.index + 1;
        previous = &s;
    }
    RequireCellSize(b);
    // Jump close to the cell arithmetically, then settle on whole pixels.
    double steps = std::floor((p / e - c) / b);
    if (steps < 0) steps = 0;
    CheckedIndex(candidate + steps);
    double left = c + steps * b;
    while (steps > 0 && p < Nearest(e * left)) {
        left -= b;
        steps -= 1;
    }
    while (p >= Nearest(e * (left + b))) {
        left += b;
        steps += 1;
    }
    return {CheckedIndex(candidate + steps), p - Nearest(e * left)};
}

}  // namespace

int Nearest(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

int CellIndex(long long index) {
    if (index > kMaxCells || index < -kMaxCells) throw CInvalidArgument("ceiling cell index lies outside the grid's range");
    return static_cast<int>(index);
}

long long GridLine(int i, int cellSize, const SpecialGridCols& specials) {
    CellIndex(i);
    // Line i >= 0: the specials among columns 0..i-1 and ordinary columns for the rest.
    // Line i < 0: the columns i..-1, negated.
    const long long lo = i >= 0 ? 0 : i;
    const long long hi = i >= 0 ? i : 0;  // exclusive
    long long sum = 0;
    long long count = 0;
    int lastIndex = INT_MIN;
    bool any = false;
    for (const SpecialGridCol& s : specials) {
        if (s.index < lo || s.index >= hi) continue;
        if (any && s.index == lastIndex) continue;  // a duplicate index counts once
        sum += s.size;
        ++count;
        lastIndex = s.index;
        any = true;
    }
    const long long line = sum + static_cast<long long>(cellSize) * ((hi - lo) - count);
    return i >= 0 ? line : -line;
}

std::vector<long long> SpecialSums(const SpecialGridCols& specials) {
    std::vector<long long> sums;
    for (size_t k = 1; k < specials.size(); ++k)
        if (specials[k].index <= specials[k - 1].index) return sums;
    sums.reserve(specials.size() + 1);
    sums.push_back(0);
    for (const SpecialGridCol& s : specials) sums.push_back(sums.back() + s.size);
    return sums;
}

long long GridLine(int i, int cellSize, const SpecialGridCols& specials, const std::vector<long long>& sums) {
    if (sums.size() != specials.size() + 1) return GridLine(i, cellSize, specials);
    CellIndex(i);
    const long long lo = i >= 0 ? 0 : i;
    const long long hi = i >= 0 ? i : 0;  // exclusive
    auto firstAtOrAbove = [&](long long index) {
        return static_cast<size_t>(std::lower_bound(specials.begin(), specials.end(), index,
                                                    [](const SpecialGridCol& s, long long v) { return s.index < v; }) -
                                   specials.begin());
    };
    const size_t a = firstAtOrAbove(lo), b = firstAtOrAbove(hi);
    const long long count = static_cast<long long>(b - a);
    const long long line = (sums[b] - sums[a]) + static_cast<long long>(cellSize) * ((hi - lo) - count);
    return i >= 0 ? line : -line;
}

SCellPos CellAt(double x, int cellSize, const SpecialGridCols& specials) {
    if (std::isnan(x)) throw CInvalidArgument("ceiling coordinate is not a number");
    SCellPos pos;
    if (x >= 0) {
        pos = CellAtNonNegative(x, cellSize, WalkList(specials, false));
    } else {
        const SCellPos m = CellAtNonNegative(-x, cellSize, WalkList(specials, true));
        pos = m.offset == 0 ? SCellPos{-m.index, 0, 0} : SCellPos{-m.index - 1, m.width - m.offset, 0};
    }
    // The width of the cell the coordinate was placed in (also a special reached exactly on
    // its left line).
    pos.width = CellWidth(pos.index, cellSize, specials);
    return pos;
}

SPixelCellPos PixelCellAt(int p, int cellSize, const SpecialGridCols& specials, double scale) {
    if (!(scale > 0)) throw CInvalidArgument("roof image pixel scale is not above 0");
    if (p >= 0) return PixelCellAtNonNegative(p, cellSize, WalkList(specials, false), scale);
    if (p == INT_MIN) throw CInvalidArgument("roof image pixel lies outside the grid's range");
    const SPixelCellPos m = PixelCellAtNonNegative(-p, cellSize, WalkList(specials, true), scale);
    const int index = m.offset == 0 ? -m.index : -m.index - 1;
    return {index, p - Nearest(scale * GridLine(index, cellSize, specials))};
}

int CellWidth(int i, int cellSize, const SpecialGridCols& specials) {
    for (const SpecialGridCol& s : specials)
        if (s.index == i) return s.size;
    return cellSize;
}

int CellsToCover(int start, double length, int cellSize, const SpecialGridCols& specials) {
    if (std::isnan(length)) throw CInvalidArgument("ceiling item size is not a number");
    // Walk the specials at or after start; runs of ordinary cells between them are counted
    // arithmetically, so a long item never loops cell by cell.
    double sum = 0;
    long long count = 0;
    long long next = start;  // the next cell to add
    // Adds up to available ordinary cells (-1: unbounded); true when the length is covered.
    auto addOrdinary = [&](long long available) -> bool {
        if (available == 0) return false;
        RequireCellSize(cellSize);
        long long needed = static_cast<long long>(std::ceil((length - sum) / cellSize));
        if (needed < 1) needed = 1;
        if (available > 0 && needed > available) {
            sum += static_cast<double>(available) * cellSize;
            count += available;
            next += available;
            return false;
        }
        count += needed;
        return true;
    };
    bool covered = false;
    int lastIndex = INT_MIN;
    // The specials ascend: those before the start are skipped by a binary search.
    auto from = std::lower_bound(specials.begin(), specials.end(), start,
                                 [](const SpecialGridCol& s, int v) { return s.index < v; });
    for (auto it = from; it != specials.end(); ++it) {
        const SpecialGridCol& s = *it;
        if (s.index < next || s.index == lastIndex) continue;
        lastIndex = s.index;
        if (addOrdinary(s.index - next)) {
            covered = true;
            break;
        }
        sum += s.size;
        ++count;
        next = static_cast<long long>(s.index) + 1;
        if (sum >= length) {
            covered = true;
            break;
        }
    }
    if (!covered) addOrdinary(-1);
    if (count > kMaxCells) throw CInvalidArgument("ceiling item covers too many cells");
    return static_cast<int>(count < 1 ? 1 : count);
}

int CellCount(double a, double b, int cellSize, const SpecialGridCols& specials) {
    const SCellPos first = CellAt(a, cellSize, specials);
    const SCellPos last = CellAt(b, cellSize, specials);
    return last.index - first.index + (last.offset != 0 ? 1 : 0);
}
