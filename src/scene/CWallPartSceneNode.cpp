/*
 * Builds and draws the tiled surface of one wall band. The band is cut into a grid of pieces, the
 * holes of the wall are taken out of them one after another, and the corners of what remains
 * become shared vertices with two triangles per piece. Pieces, corners and indices belong together
 * and are rebuilt as a set, while the vertices alone can be refreshed from the kept corners when
 * only the tile size changes. Placement and texture are separate updates that leave the geometry
 * alone.
 */
#include "CWallPartSceneNode.h"
#include "AddSceneNode.h"
#include <algorithm>
#include <cmath>
#include "CSolidFacility.h"
#include "CWall.h"
#include "CWallPart.h"
#include "FacilityEngine.h"

using namespace irr;

namespace {

const double PIECE = 200.0;

// Equal edges count as empty, so a rectangle without area never becomes a piece or a hole.
bool IsEmptyRect(const RRect& r) { return r.left >= r.right || r.top >= r.bottom; }

// The band's tile size in millimetres: its own size with the model's scale factors, else the
// tile product's real size. A side that comes out 0 (a product without size or picture) is
// taken as one piece, so the texture coordinates stay finite.
void TileSizeOf(const CWallPart& part, double& width, double& height) {
    int w = 0, h = 0;
    if (part.tileWidth != 0) {
        const double xs = part.model ? part.model->xScale : 1.0;
        const double ys = part.model ? part.model->yScale : 1.0;
        // The scaled size is cut to whole millimetres: 333 at scale 0.5 gives 166.
        w = int(part.tileWidth * xs);
        h = int(part.tileHeight * ys);
    } else if (part.type) {
        const SSizeMM real = part.type->RealSize();
        w = real.width;
        h = real.height;
    }
    width = w > 0 ? w : PIECE;
    height = h > 0 ? h : PIECE;
}

}  // namespace

RRect IntersectRects(const RRect& a, const RRect& b) {
    RRect r;
    r.left = std::max(a.left, b.left);
    r.top = std::max(a.top, b.top);
    r.right = std::min(a.right, b.right);
    r.bottom = std::min(a.bottom, b.bottom);
    // For rectangles that only share an edge, such as x 0 to 200 and x 200 to 300, left and right
    // both come out as 200, which is empty.
    if (IsEmptyRect(r))
        return RRect::Empty();
    return r;
}

// A band of 450 x 250 gives three columns (200, 200, 50) and two rows (200, 50), so six pieces. A
// length or height of 0 gives none.
std::vector<RRect> CutBandPieces(double length, double height) {
    std::vector<RRect> pieces;
    for (double y = 0; y < height; y += PIECE)
        for (double x = 0; x < length; x += PIECE) {
            RRect p;
            p.left = x;
            p.top = y;
            p.right = std::min(x + PIECE, length);
            p.bottom = std::min(y + PIECE, height);
            pieces.push_back(p);
        }
    return pieces;
}

// Extends the edges of the overlap across the piece, which makes a grid of up to nine cells, and
// returns those around the middle one. Piece (0, 0, 200, 200) with hole (50, 50, 100, 300)
// overlaps in (50, 50, 100, 200): three cells above, none below, one left and one right. A hole
// that covers the piece leaves an empty list.
std::vector<RRect> PieceMinusOpening(const RRect& a, const RRect& hole) {
    const RRect i = IntersectRects(a, hole);
    if (IsEmptyRect(i))
        return {a};
    std::vector<RRect> out;
    auto add = [&out](double l, double t, double r, double b) {
        RRect p;
        p.left = l;
        p.top = t;
        p.right = r;
        p.bottom = b;
        out.push_back(p);
    };
    // Each comparison leaves out a row or column without extent, which happens where the hole
    // reaches or passes the edge of the piece.
    if (i.top > a.top) {
        if (i.left > a.left)
            add(a.left, a.top, i.left, i.top);
        add(i.left, a.top, i.right, i.top);
        if (a.right > i.right)
            add(i.right, a.top, a.right, i.top);
    }
    if (a.bottom > i.bottom) {
        if (i.left > a.left)
            add(a.left, i.bottom, i.left, a.bottom);
        add(i.left, i.bottom, i.right, a.bottom);
        if (a.right > i.right)
            add(i.right, i.bottom, a.right, a.bottom);
    }
    // The side cells span only the height of the overlap, since the corner cells were already
    // added with the rows above and below.
    if (i.left > a.left)
        add(a.left, i.top, i.left, i.bottom);
    if (a.right > i.right)
        add(i.right, i.top, a.right, i.bottom);
    return out;
}

CWallPartSceneNode::CWallPartSceneNode(CWallPart& owner, scene::ISceneManager* smgr)
    : COwnSceneNode(smgr), Owner(owner) {
    Material.MaterialType = video::EMT_SOLID;
    Material.BackfaceCulling = true;
    // Texture coordinates exceed 1 on a band larger than one tile, so the picture has to repeat
    // instead of being clamped at its edge.
    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i) {
        Material.TextureLayer[i].TextureWrapU = video::ETC_REPEAT;
        Material.TextureLayer[i].TextureWrapV = video::ETC_REPEAT;
    }
    UpdateTexture();
    RebuildPieces();
    UpdatePlacement();
}

void CWallPartSceneNode::render() {
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    driver->setMaterial(Material);
    drawList(FrontIndices);
}

void CWallPartSceneNode::UpdateTexture() {
    video::ITexture* texture = nullptr;
    if (Owner.model && SceneManager->getVideoDriver())
        texture = FacilityEngineTexture(*Owner.model, SceneManager->getVideoDriver());
    // A null texture clears the layer, so a band that lost its model does not keep the old
    // picture.
    Material.setTexture(0, texture);
}

void CWallPartSceneNode::UpdatePlacement() {
    const double wallHeight = Owner.wall ? Owner.wall->height : 0;
    core::matrix4 m;
    // Wall heights count down from the top but the engine's Y goes up: wall height 2700, offset
    // 1000 and band height 500 put the node at 1200.
    m.setTranslation(core::vector3df(0, f32(wallHeight - (Owner.band.offset + Owner.band.height)), 0));
    setTransformation(m);
}

void CWallPartSceneNode::RebuildPieces() {
    const double length = Owner.wall ? Owner.wall->length : 0;
    const double height = Owner.band.height;
    PieceRects = CutBandPieces(length, height);

    std::vector<RRect> holes;
    if (Owner.wall) {
        for (const auto& flat : Owner.wall->flatFacilities) {
            const SSizeMM size = flat->Size();
            RRect hole;
            hole.left = flat->x;
            // Facility positions count from the top of the wall, so the band's offset is
            // subtracted: y 1200 in a band with offset 1000 gives 200. A hole outside this band
            // then overlaps no piece and changes nothing.
            hole.top = flat->y - Owner.band.offset;
            hole.right = flat->x + size.width;
            hole.bottom = hole.top + size.height;
            holes.push_back(hole);
        }
        // Wall cabinets and wall lamps sit in the wall: their holes, in the same coordinates.
        for (const CSolidFacility* opening : Owner.wall->openings) {
            if (!opening || IsEmptyRect(opening->openingRect))
                continue;
            RRect hole = opening->openingRect;
            hole.top -= Owner.band.offset;
            hole.bottom -= Owner.band.offset;
            holes.push_back(hole);
        }
    }
    // Each hole cuts what the previous ones left, so overlapping holes need no special care. The
    // result goes to a second list because one piece can turn into several or vanish.
    for (const RRect& hole : holes) {
        std::vector<RRect> next;
        for (const RRect& piece : PieceRects) {
            const std::vector<RRect> rest = PieceMinusOpening(piece, hole);
            next.insert(next.end(), rest.begin(), rest.end());
        }
        PieceRects.swap(next);
    }

    DistinctCorners.clear();
    PieceCornerIndices.clear();
    // Returns the index of a corner, adding it when it is new. Exact comparison is enough because
    // neighbouring pieces take their common edges from the same computed values. The search is
    // linear, so its cost grows with the number of corners.
    auto cornerIndex = [this](double x, double y) {
        for (std::size_t i = 0; i < DistinctCorners.size(); ++i)
            if (DistinctCorners[i].x == x && DistinctCorners[i].y == y)
                return s32(i);
        DistinctCorners.push_back(RPoint{x, y});
        return s32(DistinctCorners.size() - 1);
    };
    for (const RRect& p : PieceRects) {
        // Four entries per piece, clockwise from the top left as seen in band coordinates; the
        // triangle loop below reads them in this order.
        PieceCornerIndices.push_back(cornerIndex(p.left, p.top));
        PieceCornerIndices.push_back(cornerIndex(p.right, p.top));
        PieceCornerIndices.push_back(cornerIndex(p.right, p.bottom));
        PieceCornerIndices.push_back(cornerIndex(p.left, p.bottom));
    }

    // Vertices are written in corner order, so a corner index is also a vertex index and can go
    // straight into the triangle list.
    RebuildVertices();
    FrontIndices.set_used(0);
    FrontIndices.reallocate(u32(PieceRects.size() * 6));
    for (std::size_t i = 0; i + 3 < PieceCornerIndices.size(); i += 4) {
        const u32 c0 = u32(PieceCornerIndices[i]), c1 = u32(PieceCornerIndices[i + 1]);
        const u32 c2 = u32(PieceCornerIndices[i + 2]), c3 = u32(PieceCornerIndices[i + 3]);
        // The two triangles share the diagonal from the top left to the bottom right corner.
        FrontIndices.push_back(c0);
        FrontIndices.push_back(c1);
        FrontIndices.push_back(c2);
        FrontIndices.push_back(c2);
        FrontIndices.push_back(c3);
        FrontIndices.push_back(c0);
    }
}

// Keeps the number and order of the vertices as long as the corners are unchanged, so the index
// list stays valid. Y is flipped because the node sits at the band's bottom edge: in a band 500
// high, corner y 0 becomes 500. Texture coordinates count tiles, so x 600 with a tile width of 300
// gives 2.
void CWallPartSceneNode::RebuildVertices() {
    double tileWidth, tileHeight;
    TileSizeOf(Owner, tileWidth, tileHeight);
    const double height = Owner.band.height;
    Vertices.set_used(0);
    Vertices.reallocate(u32(DistinctCorners.size()));
    for (const RPoint& c : DistinctCorners)
        Vertices.push_back(video::S3DVertex(f32(c.x), f32(height - c.y), 0, 0, 0, -1, video::SColor(0xFFFFFFFF),
                                            f32(c.x / tileWidth), f32(c.y / tileHeight)));
}

CWallPartSceneNode* BuildWallPartNode(CWallPart& part, scene::ISceneNode* wallNode, scene::ISceneManager* smgr) {
    if (!smgr)
        return nullptr;
    CWallPartSceneNode* node = new CWallPartSceneNode(part, smgr);
    // The node starts with the band's own visibility, whichever caller creates it.
    node->setVisible(part.band.IsShown());
    part.node = AddSceneNode(wallNode, node);
    return node;
}
