/*
 * Stands a side's flat ceiling upright on its base line, leaving mesh and texture to the base
 * class.
 */
#include "CBendGridMappingSceneNode.h"
#include "DirectionAngle.h"

using namespace irr;

CBendGridMappingSceneNode::CBendGridMappingSceneNode(CRoofDesign* side, const RPoint& start, const RPoint& end,
                                                     scene::ISceneManager* smgr)
    : CCeilingSceneNode(side, smgr), start_(start), end_(end) {
    Transformation = SideTransformation(start, end);
    BuildGeometry();
    RefreshTexture();
}

core::matrix4 CBendGridMappingSceneNode::SideTransformation(const RPoint& start, const RPoint& end) {
    const double a = DirectionAngle(end.x - start.x, end.y - start.y);
    core::matrix4 translate, turn, stand;
    translate.setTranslation(core::vector3df(static_cast<f32>(start.x), 0, static_cast<f32>(start.y)));
    turn.setRotationDegrees(core::vector3df(0, static_cast<f32>(-a), 0));
    stand.setRotationDegrees(core::vector3df(-90, 0, 0));
    // The rightmost matrix acts first: stand up, turn, then move. With start (1000, 0) and end
    // (2000, 0), ceiling point (100, 30) lands at (1100, 30, 0).
    return translate * turn * stand;
}
