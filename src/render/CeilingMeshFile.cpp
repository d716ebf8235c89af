#include "CeilingMeshFile.h"

#include <algorithm>
#include <charconv>
#include "CBendGridMappingSceneNode.h"
#include "CCeilingTessellator.h"
#include "CRoof.h"
#include "CRoofDesign.h"
#include "CSolidDesign.h"
#include "RoofImagePainter.h"

using namespace irr;

namespace {

// The base lines of a grid mapping's four bent faces, in ESide order (as the ceiling nodes).
void SideLine(const RRect& b, int side, RPoint& start, RPoint& end)
{
    switch (side) {
    case SIDE_TOP: start = {b.left, b.top}, end = {b.right, b.top}; break;
    case SIDE_RIGHT: start = {b.right, b.top}, end = {b.right, b.bottom}; break;
    case SIDE_BOTTOM: start = {b.right, b.bottom}, end = {b.left, b.bottom}; break;
    default: start = {b.left, b.bottom}, end = {b.left, b.top}; break;
    }
}

class CObjWriter {
public:
    CObjWriter(SCeilingMeshFile& file, const std::string& jobName) : file_(file), jobName_(jobName)
    {
        file_.obj.reserve(1 << 20);
    }

    // The same tree walk and node matrices as the ceiling nodes: a design's node is raised by
    // its hoist inside its parent's node, its bent faces stand on its outline in the parent's
    // node.
    void Design(CRoofDesign& design, const core::matrix4& parent)
    {
        core::matrix4 raise;
        raise.setTranslation(core::vector3df(0, static_cast<f32>(design.hoist), 0));
        const core::matrix4 node = parent * raise;
        Faces(design, node);
        for (const std::unique_ptr<CRoofDesign>& mapping : design.children) {
            for (int side = SIDE_TOP; side <= SIDE_LEFT; ++side) {
                CRoofDesign* face = mapping->sides[side].get();
                if (!face)
                    continue;
                RPoint start, end;
                SideLine(mapping->outlineBounds, side, start, end);
                Faces(*face, node * CBendGridMappingSceneNode::SideTransformation(start, end));
            }
            Design(*mapping, node);
        }
    }

private:
    void Faces(CRoofDesign& design, const core::matrix4& m)
    {
        if (design.roofImage.IsEmpty())
            RepaintRoofImage(design);
        const int number = materials_++;
        const std::string material = "ceiling" + std::to_string(number);
        std::string image = jobName_ + "_roof.tif";
        if (number > 0) {
            image = jobName_ + "_ceiling-" + std::to_string(number) + ".tif";
            file_.images.push_back({image, &design});
        }
        file_.mtl += "newmtl " + material + "\nKa 1 1 1\nKd 1 1 1\nKs 0 0 0\nillum 1\nmap_Kd " + image + "\n\n";

        core::array<video::S3DVertex> vertices;
        core::array<u32> indices;
        CCeilingTessellator tessellator;
        tessellator.TessellateCells(design.ceilingPolygon, design.indentedBounds, STextureMapping::Of(design), vertices,
                                    indices, MeshCellSize(design));
        file_.obj += "g " + material + "\nusemtl " + material + "\n";
        for (u32 i = 0; i < vertices.size(); ++i) {
            core::vector3df p = vertices[i].Pos, n = vertices[i].Normal;
            m.transformVect(p);
            m.rotateVect(n);
            n.normalize();
            const float v[3] = {p.X, p.Y, p.Z}, t[2] = {vertices[i].TCoords.X, 1 - vertices[i].TCoords.Y},
                        w[3] = {n.X, n.Y, n.Z};
            Line("v", v, 3);
            Line("vt", t, 2);
            Line("vn", w, 3);
        }
        for (u32 i = 0; i + 2 < indices.size(); i += 3) {
            char text[128];
            char* at = text;
            *at++ = 'f';
            for (u32 k = 0; k < 3; ++k) {
                char index[16];
                const char* end = std::to_chars(index, index + sizeof index, first_ + indices[i + k]).ptr;
                for (int copy = 0; copy < 3; ++copy) {
                    *at++ = copy ? '/' : ' ';
                    at = std::copy(static_cast<const char*>(index), end, at);
                }
            }
            *at++ = '\n';
            file_.obj.append(text, at);
        }
        first_ += vertices.size();
    }

    void Line(const char* tag, const float* values, int count)
    {
        file_.obj += tag;
        for (int i = 0; i < count; ++i) {
            char text[32];
            const auto end = std::to_chars(text, text + sizeof text, values[i]).ptr;
            file_.obj += ' ';
            file_.obj.append(text, end);
        }
        file_.obj += '\n';
    }

    SCeilingMeshFile& file_;
    const std::string& jobName_;
    int materials_ = 0;
    u32 first_ = 1;  // OBJ counts vertices from 1
};

}  // namespace

SCeilingMeshFile MakeCeilingMeshFile(CSolidDesign& design, const std::string& jobName)
{
    SCeilingMeshFile file;
    file.objName = jobName + "_ceiling.obj";
    file.mtlName = jobName + "_ceiling.mtl";
    file.obj = "# The ceiling of render job " + jobName +
               ": room millimetres, x plan x, y height above the floor, z plan y.\nmtllib " + file.mtlName + "\n";
    if (design.roof && design.roof->rootDesign) {
        core::matrix4 ceiling;
        ceiling.setTranslation(core::vector3df(0, static_cast<f32>(design.RoomHeight()), 0));
        CObjWriter(file, jobName).Design(*design.roof->rootDesign, ceiling);
    }
    return file;
}
