#include "CeilingMeshFile.h"

#include <algorithm>
#include <charconv>
#include "CBendGridMappingSceneNode.h"
#include "CCeilingTessellator.h"
#include "CEdgeStripeSceneNode.h"
#include "CRoof.h"
#include "CRoofDesign.h"
#include "CSolidDesign.h"
#include "CSolidLight.h"
#include "CWall.h"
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
        Trim(design, node);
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

    // The walls as the design places them (its room outline is the top ceiling's indented
    // outline, mirrored when the plan is shown mirrored), one line each from its start to its end
    // at floor height, in the order of the job's walls: render programs put bands, doors and
    // attached facilities on the same lines as the view.
    void Walls(const CSolidDesign& design)
    {
        if (design.walls.empty())
            return;
        file_.obj += "g walls\n";
        for (const std::unique_ptr<CWall>& wall : design.walls) {
            for (const RPoint& p : {wall->start, wall->end}) {
                const float v[3] = {static_cast<float>(p.x), 0, static_cast<float>(p.y)}, t[2] = {0, 0}, n[3] = {0, 1, 0};
                Line("v", v, 3, 1);
                Line("vt", t, 2, 5);
                Line("vn", n, 3, 4);
            }
            const std::string a = std::to_string(first_), b = std::to_string(first_ + 1);
            file_.obj += "l " + a + "/" + a + "/" + a + " " + b + "/" + b + "/" + b + "\n";
            first_ += 2;
        }
    }

private:
    // The trim along the design's edge, the view's edge stripe (its node builds its rings from
    // the design alone, without a scene), in plain white.
    void Trim(CRoofDesign& design, const core::matrix4& m)
    {
        CEdgeStripeSceneNode* stripe = new CEdgeStripeSceneNode(design.roof, &design, nullptr);
        const std::string material = "trim" + std::to_string(trims_++);
        file_.mtl += "newmtl " + material + "\nKa 1 1 1\nKd 1 1 1\nKs 0 0 0\nillum 1\n\n";
        // Its node stands, like the design's own node, at the design's hoist in the parent's.
        Group(material, stripe->getVertices(), stripe->getFrontIndices(), m);
        stripe->drop();
    }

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
        const STextureMapping mapping = STextureMapping::Of(design);
        CCeilingTessellator tessellator;
        tessellator.TessellateCells(design.ceilingPolygon, design.indentedBounds, mapping, vertices, indices,
                                    MeshCellSize(design));
        Group(material, vertices, indices, m);
        Lamps(design, mapping, image, m);
    }

    // Every lamp of the design whose light is on, as a quad of its part of the roof image a
    // millimetre in front of the ceiling face, with an emissive material: the lamps glow in the
    // photo while the panels around them keep their own shade.
    void Lamps(const CRoofDesign& design, const STextureMapping& mapping, const std::string& image,
               const core::matrix4& m)
    {
        for (const std::unique_ptr<CHost>& host : design.hosts) {
            if (!host->light || !host->light->enabled)
                continue;
            const RRect& r = host->placedRect;
            if (!(r.right > r.left && r.bottom > r.top))
                continue;
            core::array<video::S3DVertex> vertices;
            for (const RPoint grid : {RPoint{r.left, r.top}, RPoint{r.right, r.top}, RPoint{r.right, r.bottom},
                                      RPoint{r.left, r.bottom}}) {
                const RPoint plan = design.ToPlan(grid);
                video::S3DVertex vertex = CCeilingTessellator::MakeVertex(plan.x, plan.y, mapping);
                vertex.Pos.Y = -1;
                vertices.push_back(vertex);
            }
            // The ceiling's own winding (counter-clockwise in the plan) whichever way the grid turns.
            const double turn = (vertices[1].Pos.X - vertices[0].Pos.X) * (vertices[2].Pos.Z - vertices[0].Pos.Z) -
                                (vertices[2].Pos.X - vertices[0].Pos.X) * (vertices[1].Pos.Z - vertices[0].Pos.Z);
            static const u32 kTurning[2][6] = {{0, 2, 1, 0, 3, 2}, {0, 1, 2, 2, 3, 0}};
            core::array<u32> indices;
            for (u32 i : kTurning[turn > 0 ? 1 : 0])
                indices.push_back(i);
            const std::string material = "lamp" + std::to_string(lamps_++);
            file_.mtl += "newmtl " + material + "\nKa 1 1 1\nKd 1 1 1\nKe 1 1 1\nKs 0 0 0\nillum 1\nmap_Kd " + image +
                         "\nmap_Ke " + image + "\n\n";
            Group(material, vertices, indices, m);
        }
    }

    void Group(const std::string& material, const core::array<video::S3DVertex>& vertices,
               const core::array<u32>& indices, const core::matrix4& m)
    {
        file_.obj += "g " + material + "\nusemtl " + material + "\n";
        file_.obj.reserve(file_.obj.size() + vertices.size() * 72 + indices.size() * 8);
        for (u32 i = 0; i < vertices.size(); ++i) {
            core::vector3df p = vertices[i].Pos, n = vertices[i].Normal;
            m.transformVect(p);
            m.rotateVect(n);
            n.normalize();
            const float v[3] = {p.X, p.Y, p.Z}, t[2] = {vertices[i].TCoords.X, 1 - vertices[i].TCoords.Y},
                        w[3] = {n.X, n.Y, n.Z};
            Line("v", v, 3, 1);
            Line("vt", t, 2, 5);
            Line("vn", w, 3, 4);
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

    // Millimetres to a tenth, texture coordinates and normals to what a picture or a shade can show.
    void Line(const char* tag, const float* values, int count, int precision)
    {
        char text[96];
        char* at = text;
        while (*tag)
            *at++ = *tag++;
        for (int i = 0; i < count; ++i) {
            *at++ = ' ';
            at = std::to_chars(at, text + sizeof text, values[i], std::chars_format::fixed, precision).ptr;
        }
        *at++ = '\n';
        file_.obj.append(text, at);
    }

    SCeilingMeshFile& file_;
    const std::string& jobName_;
    int materials_ = 0, trims_ = 0, lamps_ = 0;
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
    CObjWriter writer(file, jobName);
    if (design.roof && design.roof->rootDesign) {
        core::matrix4 ceiling;
        ceiling.setTranslation(core::vector3df(0, static_cast<f32>(design.RoomHeight()), 0));
        writer.Design(*design.roof->rootDesign, ceiling);
    }
    writer.Walls(design);
    return file;
}
