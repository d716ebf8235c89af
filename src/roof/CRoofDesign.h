#pragma once
// One ceiling design: the top ceiling of a room, or a grid mapping (a region of its parent's
// grid that is a ceiling of its own, raised or lowered with bent edges), or one bent face of a
// grid mapping. Holds the outline on its grid, the panels and appliances in its cells, the
// derived layout and the painted roof image.
//
// Polygons are Clipper paths in integer units of kClipperScale per millimetre. ceilingPolygon is
// the result of a difference, so it may hold several outer contours and holes: outer contours
// have positive orientation (ClipperLib::Orientation true), holes negative. To tessellate, divide
// the coordinates by kClipperScale and feed all paths as contours of one polygon (GLU winding
// rule ODD or NONZERO both give the area), or clip them against cells with ClipperLib
// (pftNonZero) first.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>
#include <clipper.hpp>
#include "CBitmap32.h"
#include "CCandiesSameTop.h"
#include "CHost.h"
#include "CTile.h"
#include "GridArithmetic.h"
#include "RGeometry.h"

class CRoof;
class CScaledPictures;
class CSolidDesign;
class IRoofImageListener;
namespace irr { namespace scene { class ISceneNode; class ITriangleSelector; } }

// Clipper integer units per millimetre.
constexpr double kClipperScale = 1000.0;

enum ESide { SIDE_TOP = 0, SIDE_RIGHT = 1, SIDE_BOTTOM = 2, SIDE_LEFT = 3 };

class CRoofDesign {
public:
    CRoofDesign(CRoof* roof, CRoofDesign* parent);
    ~CRoofDesign();
    CRoofDesign(const CRoofDesign&) = delete;
    CRoofDesign& operator=(const CRoofDesign&) = delete;

    // ---- Grid arithmetic on this design's columns and rows ----
    long long ColumnLine(int i) const { return GridLine(i, columnSize, specialColumns, columnSums); }
    long long RowLine(int i) const { return GridLine(i, rowSize, specialRows, rowSums); }
    SCellPos ColumnAt(double x) const { return CellAt(x, columnSize, specialColumns); }
    SCellPos RowAt(double y) const { return CellAt(y, rowSize, specialRows); }
    SPixelCellPos PixelColumnAt(int px) const { return PixelCellAt(px, columnSize, specialColumns, pixelScaleX); }
    SPixelCellPos PixelRowAt(int py) const { return PixelCellAt(py, rowSize, specialRows, pixelScaleY); }
    // Cell rectangle covering a pixel rectangle (each corner through PixelCellAt).
    SIntRect PixelCellRect(const SIntRect& pixels) const;
    // Pixel rectangle of an inclusive cell rectangle (repaint regions).
    SIntRect CellsToPixelRect(const SIntRect& cells) const;

    // Plan point to grid space and back.
    RPoint ToGrid(const RPoint& plan) const;
    RPoint ToPlan(const RPoint& grid) const;

    // ---- Derived layout ----
    void UpdateDerivedOutlines();
    void UpdateGridBounds();     // raises CInvalidArgument for a zero cell size with an outline
    void UpdateCeilingPolygon();
    void BuildBendDesigns();     // the four faces of every grid mapping (child) of this design
    // The panel copies BuildBendDesigns would make, counted without making them.
    size_t BendTileCopies() const;
    // Panels of this design and of every design under it (grid mappings and their bent faces).
    size_t PanelsInTree() const;
    void SetPixelScale(double scale);

    // ---- Items ----
    // Appends the tile, lays it out (pixels too when the scale is set) and groups it.
    CTile* AddTile(std::unique_ptr<CTile> tile);
    // Removes the tile from its group and the list and deletes it; returns its pixel rectangle.
    SIntRect RemoveTile(CTile* tile);
    void AddTileToGroups(CTile* tile);
    // Takes the tile out of the design without deleting it (an edit step keeps it) and gives its
    // list position; null when it is not one of this design's. InsertTile puts such a tile back
    // at that position (positions of tiles taken out later go back first), laid out and grouped.
    std::unique_ptr<CTile> DetachTile(CTile* tile, size_t& index);
    CTile* InsertTile(std::unique_ptr<CTile> tile, size_t index);
    // Appends the host and lays it out.
    CHost* AddHost(std::unique_ptr<CHost> host);
    // Deletes the host's light (through the roof's light link), removes and deletes the host and
    // repaints its former pixel rectangle when the design has a roof image. Returns that
    // rectangle. Unknown hosts: nothing happens, empty rectangle.
    SIntRect DeleteHost(CHost* host);
    // The host out of the list without deleting it (its light is left alone), and back at its
    // list position; as DetachTile and InsertTile. Neither repaints.
    std::unique_ptr<CHost> DetachHost(CHost* host, size_t& index);
    CHost* InsertHost(std::unique_ptr<CHost> host, size_t index);
    CHost* FindHostByKey(int key) const;  // the last one added with that key
    // The host whose placed rectangle holds the plan point; of overlapping ones the last in the
    // list, which is painted on top. Null when none does.
    CHost* HostAt(const RPoint& plan) const;
    // Whether the host is still one of this design's (a host pointer kept across an edit).
    bool HasHost(const CHost* host) const;
    // Whether a kept host is still that same host of this design.
    bool Holds(const SKeptObject<CHost>& kept) const { return kept.Same(HasHost(kept.object)); }
    // Cells as the host callbacks report them (AddHost, PlaceTiles): the cell plus the ceiling's
    // first column and row. Hosts written for this plug-in read them so; the design XML, which
    // counts from the first column and row, is a frame of its own.
    int HostColumn(int column) const { return column + firstColumn; }
    int HostRow(int row) const { return row + firstRow; }
    const SpecialGridCol* FindSpecialColumn(int index) const;
    const SpecialGridCol* FindSpecialRow(int index) const;
    // Tiles overlapping an inclusive cell rectangle, searched through the row groups.
    std::vector<CTile*> CollectTiles(const SIntRect& cells) const;
    // The tiles whose panels reappear on one bent face of the region (columns L..R-1, rows
    // T..B-1), in design order (order: each tile's position in the tile list).
    std::vector<CTile*> TilesAlongSide(int side, long long L, long long R, long long T, long long B,
                                       const std::unordered_map<const CTile*, size_t>& order) const;

    // The top-level design of the tree.
    const CRoofDesign* Top() const;

    // ---- Stored fields ----
    CRoofDesign* parent;
    std::vector<std::unique_ptr<CRoofDesign>> children;  // grid mappings, file order
    std::vector<RPoint> outline;
    int32_t columnSize = 0;  // "_ag"
    int32_t rowSize = 0;     // "_af"
    SpecialGridCols specialColumns;
    SpecialGridCols specialRows;
    RPoint gridOrigin;      // realGridOffset
    double hoist = 0;
    double indent = 0;
    double bendHeight = 0;  // 0 means 200
    double gridRotation = 0;  // degrees
    // Special columns (left, right) and rows (top, bottom) of the parent bounding this grid
    // mapping; pointers into the parent's lists, which do not change once the parent is read.
    const SpecialGridCol* dockLeft = nullptr;
    const SpecialGridCol* dockRight = nullptr;
    const SpecialGridCol* dockTop = nullptr;
    const SpecialGridCol* dockBottom = nullptr;
    std::vector<std::unique_ptr<CTile>> tiles;
    std::vector<std::unique_ptr<CHost>> hosts;

    // ---- Derived fields ----
    bool negativeArea = false;
    // Running sums of the special cells' sizes, for grid lines in logarithmic time; made by
    // UpdateGridBounds, which follows every change of the specials.
    std::vector<long long> columnSums;
    std::vector<long long> rowSums;
    RRect outlineBounds;
    RRect indentedBounds;
    RRect gridBounds;
    RRect alignedBounds;
    SIntRect cellRect;
    SIntRect pixelBounds;
    int firstColumn = 0;
    int firstRow = 0;
    int columnCount = 0;
    int rowCount = 0;
    double pixelScale = 0;
    double pixelScaleX = 0;
    double pixelScaleY = 0;
    std::vector<RPoint> indentedOutline;
    std::vector<RPoint> relativeOutline;
    std::vector<RPoint> gridOutline;
    ClipperLib::Paths outlinePolygon;   // one contour
    ClipperLib::Paths indentedPolygon;  // one contour
    ClipperLib::Paths ceilingPolygon;   // indented polygon minus every grid mapping's region
    std::array<std::unique_ptr<CRoofDesign>, 4> sides;  // ESide order; grid mappings only
    std::vector<std::unique_ptr<CCandiesSameTop>> candiesSameTop;
    CBitmap32 roofImage;
    std::unique_ptr<CScaledPictures> scaledPictures;  // the painter's resampled pictures
    uint8_t imageAlpha = 128;
    IRoofImageListener* imageListener = nullptr;  // the painter's repaint hook, not owned

    // Engine objects, owned by the scene; cleared when the scene goes.
    irr::scene::ISceneNode* ceilingNode = nullptr;
    irr::scene::ITriangleSelector* selectors[2] = {nullptr, nullptr};  // outline, plane
    irr::scene::ISceneNode* edgeNode = nullptr;

    CRoof* roof;
    CSolidDesign* design;
};
