#pragma once
// The node of one wall band (CWallPart): the band cut into 200 x 200 pieces, the wall's doors,
// windows and wall-mounted openings cut out, each remaining piece a quad textured with the
// band's tile picture, repeated once per tile size.
//
// Band coordinates: x along the wall from its start, y downward from the top of the band. The
// node sits at the band's bottom edge: translation (0, wall height - (offset + height), 0) in
// the wall node's frame.
#include <vector>
#include "COwnSceneNode.h"
#include "RGeometry.h"

class CWallPart;

class CWallPartSceneNode : public COwnSceneNode {
public:
    CWallPartSceneNode(CWallPart& owner, irr::scene::ISceneManager* smgr);

    // One solid pass with the tile texture, so the user sees tiled walls.
    void render() override;

    // After the wall's openings or the band's size changed: pieces, corners, vertices, indices.
    void RebuildPieces();
    // After the tile size changed: vertices only, from the kept corners.
    void RebuildVertices();
    // After the wall height or the band's offset or height changed.
    void UpdatePlacement();
    // After the band's tile type changed: the material's texture.
    void UpdateTexture();

    // Pieces (left, top, right, bottom in band coordinates), as last cut.
    const std::vector<RRect>& Pieces() const { return PieceRects; }
    const std::vector<RPoint>& Corners() const { return DistinctCorners; }
    const std::vector<irr::s32>& PieceCorners() const { return PieceCornerIndices; }

    CWallPart& Owner;

private:
    std::vector<RRect> PieceRects;
    std::vector<irr::s32> PieceCornerIndices;
    std::vector<RPoint> DistinctCorners;
};

// Cuts a band (length x height) into pieces of at most 200 x 200, row by row.
std::vector<RRect> CutBandPieces(double length, double height);
// Rectangle a minus rectangle hole: a itself when they do not overlap (touching edges count as
// apart), else up to four pieces: above, below, left, right of the overlap.
std::vector<RRect> PieceMinusOpening(const RRect& a, const RRect& hole);
// The overlap of two rectangles; the empty rectangle when they only touch or lie apart.
RRect IntersectRects(const RRect& a, const RRect& b);

// Creates the band's node under the wall node, stores it in the part and returns it.
CWallPartSceneNode* BuildWallPartNode(CWallPart& part, irr::scene::ISceneNode* wallNode, irr::scene::ISceneManager* smgr);
