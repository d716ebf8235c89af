/*
 * Turns a ceiling OBJ and its MTL file into POV-Ray mesh2 text, and its wall lines into floor-plan
 * segments. CeilingObjScene reads the whole OBJ first, gathering vertex data, triangles by
 * material and wall corner pairs; then it checks them, and only then writes the scene. Corners
 * travel as 1-based vertex numbers, with 0 standing for a vertex that does not exist. On failure
 * error says why and scene keeps what it held, while walls may be empty or partly filled.
 */
#include "CeilingObj.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>
#include "PovMesh.h"

namespace {

// Triangles gathered since one usemtl line; a material named again later starts another group, and
// so another mesh.
struct SGroup {
    std::string material;
    std::vector<long> corners;  // 1-based vertex numbers, three per triangle
};

std::string Folder(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct SMaterial {
    std::string picture;  // map_Kd
    double emission = 0;  // the brightest of Ke's three channels
};

// Reads the few MTL tags used here and skips the rest. A file that cannot be opened gives an empty
// map, so the ceiling is then drawn in the plain colour instead of failing.
std::map<std::string, SMaterial> ReadMaterials(const std::string& path)
{
    std::map<std::string, SMaterial> materials;
    std::ifstream in(path);
    std::string line, current;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string tag, value;
        words >> tag >> value;
        if (tag == "newmtl") {
            current = value;
        } else if (tag == "map_Kd") {
            materials[current].picture = value;
        } else if (tag == "Ke") {
            // The first channel is already in value, so the loop reads just the others. "Ke 0.2
            // 0.9 0.5" gives 0.9, and "Ke 2 2 2" is cut to 1.
            double channel = std::strtod(value.c_str(), nullptr), more = 0;
            while (words >> more)
                channel = std::max(channel, more);
            materials[current].emission = std::min(1.0, std::max(0.0, channel));
        }
    }
    return materials;
}

// "a/b/c" -> a (the three indices of our files are equal).
long Corner(const char* word, long count)
{
    // strtol stops at the slash, so "7/7/7" gives 7. A negative index counts back from the last
    // vertex read: with count 8, -1 becomes 8. 0, 9 or a word that is no number gives 0.
    long index = std::strtol(word, nullptr, 10);
    if (index < 0)
        index = count + 1 + index;
    return index >= 1 && index <= count ? index : 0;
}

// The corners of an "f" or "l" line after its tag, each 0 when it names no vertex.
void ReadCorners(const char* p, long count, std::vector<long>& corners)
{
    corners.clear();
    while (*p) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (!*p)
            break;
        corners.push_back(Corner(p, count));
        while (*p && *p != ' ' && *p != '\t')
            ++p;
    }
}

}  // namespace

bool CeilingObjScene(const std::string& objPath, const std::string& finish, std::string& scene,
                     std::vector<SWallLine>& walls, std::string& error)
{
    walls.clear();
    std::vector<std::pair<long, long>> wallCorners;
    bool inWalls = false;
    std::ifstream in(objPath);
    if (!in) {
        error = "cannot read " + objPath;
        return false;
    }
    std::vector<float> positions, uvs, normals;
    // The first group has no material name and takes faces that come before any usemtl, so
    // groups.back() is valid from the start.
    std::vector<SGroup> groups(1);
    std::map<std::string, SMaterial> materials;
    std::vector<long> face;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 2 || line[0] == '#')
            continue;
        const char* p = line.c_str();
        char* end = nullptr;
        if (line.compare(0, 2, "v ") == 0) {
            // The first number is parsed just past the tag, the next ones where strtof stopped. A
            // missing number adds 0 and leaves the pointer in place, so "v 1 2" still adds three
            // values (1, 2, 0) and the vertex numbering holds.
            for (int i = 0; i < 3; ++i, p = end)
                positions.push_back(std::strtof(p + (i ? 0 : 1), &end));
        } else if (line.compare(0, 3, "vt ") == 0) {
            for (int i = 0; i < 2; ++i, p = end)
                uvs.push_back(std::strtof(p + (i ? 0 : 2), &end));
        } else if (line.compare(0, 3, "vn ") == 0) {
            for (int i = 0; i < 3; ++i, p = end)
                normals.push_back(std::strtof(p + (i ? 0 : 2), &end));
        } else if (line.compare(0, 2, "f ") == 0) {
            // The count is that of the vertices read so far, so a face can name only vertices
            // above it in the file, and negative indices are relative to this point.
            ReadCorners(p + 1, long(positions.size() / 3), face);
            // Corners 1 2 3 4 give the triangles 1 2 3 and 1 3 4. A triangle with a 0 corner is
            // dropped, so the numbers stored in a group are valid indices into positions.
            for (size_t i = 2; i < face.size(); ++i)  // polygons as fans
                if (face[0] && face[i - 1] && face[i])
                    groups.back().corners.insert(groups.back().corners.end(), {face[0], face[i - 1], face[i]});
        } else if (line.compare(0, 2, "l ") == 0 && inWalls) {
            ReadCorners(p + 1, long(positions.size() / 3), face);
            // A line with one corner is padded with 0, which the check after reading turns into an
            // error.
            face.resize(2, 0);  // a wall is its first two corners
            wallCorners.push_back({face[0], face[1]});
        } else if (line.compare(0, 2, "g ") == 0) {
            inWalls = line.compare(2, std::string::npos, "walls") == 0;
        } else if (line.compare(0, 7, "usemtl ") == 0) {
            groups.push_back({line.substr(7), {}});
        } else if (line.compare(0, 7, "mtllib ") == 0) {
            // The name is taken as relative to the OBJ's folder. Materials are looked up after the
            // whole file is read, so this line may also follow the usemtl lines that need it.
            materials = ReadMaterials(Folder(objPath) + line.substr(7));
        }
    }
    for (const auto& [a, b] : wallCorners) {
        // Unlike a bad face, a bad wall line fails the whole call: dropping it would shift the
        // walls after it.
        if (!a || !b) {
            error = objPath + ": a wall line names a vertex it does not have";
            return false;
        }
        const size_t i = size_t(a - 1), k = size_t(b - 1);
        // A wall keeps X and Z of its two corners; the height Y is left out.
        walls.push_back({{positions[3 * i], positions[3 * i + 2]}, {positions[3 * k], positions[3 * k + 2]}});
    }
    const size_t count = positions.size() / 3;
    // Corner reads just the first index of "a/b/c" and uses it for all three arrays, so they must
    // be equally long before the loops below index them.
    if (uvs.size() / 2 != count || normals.size() / 3 != count) {
        error = objPath + ": every vertex needs one texture coordinate and one normal";
        return false;
    }
    scene.clear();
    // Maps a vertex number of the file to its place in the current mesh, -1 while unused. It has
    // one entry more than there are vertices because the numbers start at 1.
    std::vector<long> local(count + 1, -1);
    for (const SGroup& group : groups) {
        if (group.corners.empty())
            continue;
        // Each group as a mesh of its own vertices.
        std::vector<float> p, n, t;
        std::vector<unsigned> indices;
        std::vector<long> used;
        for (long corner : group.corners) {
            if (local[size_t(corner)] < 0) {
                local[size_t(corner)] = long(used.size());
                used.push_back(corner);
                const size_t v = size_t(corner - 1);
                p.insert(p.end(), {positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]});
                n.insert(n.end(), {normals[3 * v], normals[3 * v + 1], normals[3 * v + 2]});
                t.insert(t.end(), {uvs[2 * v], uvs[2 * v + 1]});
            }
            indices.push_back(unsigned(local[size_t(corner)]));
        }
        // Only the entries this group set are put back, so the next group starts clean without
        // refilling the whole table.
        for (long corner : used)
            local[size_t(corner)] = -1;
        SPovMeshData mesh;
        // The mesh data only points into these vectors, so they must stay alive and unchanged
        // until AppendMesh2 has run.
        mesh.positions = p.data();
        mesh.normals = n.data();
        mesh.uvs = t.data();
        mesh.vertexCount = used.size();
        mesh.indices = indices.data();
        mesh.triangleCount = indices.size() / 3;
        mesh.scale = 0.001;
        const auto known = materials.find(group.material);
        // A group whose material is not in the MTL gets the defaults: no picture and no emission.
        const SMaterial material = known != materials.end() ? known->second : SMaterial();
        std::string texture = "texture { ";
        if (!material.picture.empty())
            texture += "uv_mapping pigment { image_map { " + PovImageType(material.picture) + " \"" + material.picture +
                       "\" interpolate 2 } }";
        else
            texture += "pigment { rgb <0.95, 0.95, 0.93> }";
        texture += " finish { " + finish;
        if (material.emission > 0)  // a lamp: its own picture, lit from within
            texture += " emission " + std::to_string(material.emission) + " diffuse 0.25";
        texture += " } }";
        AppendMesh2(scene, mesh, texture);
    }
    return true;
}
