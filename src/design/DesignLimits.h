#pragma once
// What one design may ask for: the sizes, counts and amount of geometry the plug-in builds from a
// design document. Real rooms stay far inside them; a hostile or broken document could
// otherwise ask for unbounded memory or time (a band a light-year high, a ceiling ten
// kilometres wide, millions of outline points). The reader checks each limit as soon as the value
// is read, before anything is built from it, and refuses a design beyond one with
// CInvalidArgument naming the limit. The README lists them for host authors.
//
// Two budgets are not refusals: a ceiling larger than the mesh or image budget is built with
// coarser mesh cells and smaller ceiling images (FitCeilingBudgets), so that memory stays bounded
// while the design still shows.
#include <cstddef>
#include <string>

class CRoof;
class CSolidDesign;

namespace DesignLimits {

// Characters of the design document (UTF-16 code units or UTF-8 bytes).
constexpr size_t kMaxDocumentChars = size_t(64) << 20;
// Points of one outline (a ceiling design's `_am`, the room's `_am`); also bounds the walls.
constexpr size_t kMaxOutlinePoints = 4096;
// Largest width or height of an outline, and largest length of any size in the design (grid
// cells, special cells, panels, appliances, bands, facilities, hoist, indent, bend height), mm.
constexpr double kMaxExtent = 200000.0;  // 200 m
// Largest distance of any plan position from the origin (outline points, grid origin, free
// appliance positions, facility and light positions), mm.
constexpr double kMaxCoordinate = 1000000.0;  // 1 km
// Grid columns and grid rows that one ceiling design's outline may cover, each.
constexpr int kMaxGridCells = 4096;
// Special columns and special rows of one ceiling design, each.
constexpr size_t kMaxSpecialCells = 4096;
// Grid mappings in the whole ceiling, and how deep they may nest.
constexpr size_t kMaxGridMappings = 1024;
constexpr int kMaxNesting = 32;
// Panels and appliances in the whole ceiling.
constexpr size_t kMaxPanels = 250000;
constexpr size_t kMaxAppliances = 10000;
// Per wall: bands and doors or windows.
constexpr size_t kMaxBandsPerWall = 64;
constexpr size_t kMaxOpeningsPerWall = 256;
// 3D facilities, and lights of each of the two light lists.
constexpr size_t kMaxFacilities = 10000;
constexpr size_t kMaxLights = 1000;
// Pieces of 200 x 200 mm that the visible bands of all walls are cut into.
constexpr long long kMaxWallPieces = 262144;

// Budgets (not refusals): mesh cells of all ceiling nodes together, and pixels of all ceiling
// images together. A ceiling within them is built exactly as usual (50 mm mesh cells, 0.24 pixels
// per mm up to 1024 pixels a side).
constexpr double kCeilingMeshCellBudget = 262144;
constexpr double kCeilingImagePixelBudget = 16.0 * 1024 * 1024;

// CInvalidArgument "<what> ... beyond the limit of <limit> ..." when count > limit.
void CheckCount(size_t count, size_t limit, const std::string& what);
// CInvalidArgument unless v is a number with |v| <= limit (mm).
void CheckLength(double v, double limit, const std::string& what);

// Whole-design checks once the room is read: the pieces of the walls' bands.
void CheckRoom(const CSolidDesign& design);
// Once the ceiling is read: the mesh cell size and the image scale factor that keep all of its
// nodes within the budgets, stored in the roof.
void FitCeilingBudgets(CRoof& roof);

}  // namespace DesignLimits
