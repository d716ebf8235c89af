/*
 * Creates the nodes of a ceiling design tree and lets go of them again. Building goes down through
 * the grid mappings, hanging each level under the main node of the level above, and stores plain
 * node pointers and owned selectors in the designs. Keeping textures reads those node pointers, so
 * it has to come before the release, which clears them.
 */
#include "CeilingNodes.h"
#include "AddSceneNode.h"
#include "CBendGridMappingSceneNode.h"
#include "CCeilingSceneNode.h"
#include "CEdgeStripeSceneNode.h"
#include "CGridMappingSceneNode.h"
#include "CRoofDesign.h"

using namespace irr;

namespace {

// The base lines of the four sides, in ESide order, from the grid mapping's outline bounds.
void SideLine(const RRect& b, int side, RPoint& start, RPoint& end) {
    // The lines run head to tail around the outline: with bounds (0, 0, 400, 300) the right side
    // goes from (400, 0) to (400, 300), where the bottom side starts.
    switch (side) {
    case SIDE_TOP: start = {b.left, b.top}, end = {b.right, b.top}; break;
    case SIDE_RIGHT: start = {b.right, b.top}, end = {b.right, b.bottom}; break;
    case SIDE_BOTTOM: start = {b.right, b.bottom}, end = {b.left, b.bottom}; break;
    default: start = {b.left, b.bottom}, end = {b.left, b.top}; break;
    }
}

}  // namespace

void BuildCeilingNodes(CRoofDesign& design, scene::ISceneNode* parent, scene::ISceneManager* smgr) {
    CGridMappingSceneNode* main = AddSceneNode(parent, new CGridMappingSceneNode(&design, smgr));
    design.ceilingNode = main;
    // The design owns the reference that comes with each new selector; ReleaseCeilingNodes drops
    // it.
    design.selectors[0] = smgr->createTriangleSelector(&main->OutlinePickMesh(), main);
    design.selectors[1] = smgr->createTriangleSelector(&main->PlanePickMesh(), main);

    design.edgeNode = AddSceneNode(parent, new CEdgeStripeSceneNode(design.roof, &design, smgr));

    for (const std::unique_ptr<CRoofDesign>& mapping : design.children) {
        // The faces of a grid mapping are built here by the level above it, because they hang on
        // that level's main node.
        for (int side = SIDE_TOP; side <= SIDE_LEFT; ++side) {
            CRoofDesign* sub = mapping->sides[side].get();
            if (!sub)
                continue;
            RPoint start, end;
            SideLine(mapping->outlineBounds, side, start, end);
            sub->ceilingNode = AddSceneNode(main, new CBendGridMappingSceneNode(sub, start, end, smgr));
        }
        BuildCeilingNodes(*mapping, main, smgr);
    }
}

void ReleaseCeilingNodes(CRoofDesign& design) {
    // The loop takes the pointers by reference, so clearing them changes the design itself and a
    // second release finds nothing to drop.
    for (scene::ITriangleSelector*& selector : design.selectors) {
        if (selector)
            selector->drop();
        selector = nullptr;
    }
    design.ceilingNode = nullptr;
    design.edgeNode = nullptr;
    for (const std::unique_ptr<CRoofDesign>& side : design.sides)
        if (side)
            ReleaseCeilingNodes(*side);
    for (const std::unique_ptr<CRoofDesign>& mapping : design.children)
        ReleaseCeilingNodes(*mapping);
}

void KeepCeilingTextures(CRoofDesign& design) {
    // The cast gives null for a missing node as well as for one of another type, and both are
    // skipped.
    if (auto* node = dynamic_cast<CCeilingSceneNode*>(design.ceilingNode))
        node->KeepTexture();
    for (const std::unique_ptr<CRoofDesign>& side : design.sides)
        if (side)
            KeepCeilingTextures(*side);
    for (const std::unique_ptr<CRoofDesign>& mapping : design.children)
        KeepCeilingTextures(*mapping);
}

void ReleaseKeptCeilingTextures() {
    CImageTexture::ReleaseKept();
}
