/*
 * Parses a text X file into a tree of frames, meshes and materials, then prints a new text file
 * from that tree; texture names are the only text carried over from the input. CleanXText screens
 * the buffer, and CXWalk reads it in one forward pass: Object picks a handler by token, and the
 * handlers share the read position P and fill Root. A refusal anywhere is thrown as SBad and ends
 * the whole check. The Put functions run only after the walk has reached the end of the data, and
 * rely on the counts and indices it compared.
 */
#include "XTextCheck.h"
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Carries no detail: it is thrown from any depth of the walk and becomes a plain false in
// CleanXText.
struct SBad {};

// Frames are read and written by recursion, so this also bounds the stack depth of Object, Frame
// and PutFrame.
const int MAX_NESTING = 64;
// Far beyond any furniture model; keeps hostile counts from asking for gigabytes.
const std::uint32_t MAX_COUNT = 4000000;

struct SXMaterial {
    float values[11] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};  // face colour, power, specular, emissive
    std::string texture;
    // Kept apart from the name so that a texture entry with an empty name is still written back.
    bool hasTexture = false;
};

struct SXMesh {
    std::uint32_t vertexCount = 0;
    std::vector<float> vertices;
    std::vector<std::vector<std::uint32_t>> faces;
    std::vector<float> normals;
    // Runs parallel to faces: the same number of corners per face, but the indices point into
    // normals, not into vertices.
    std::vector<std::vector<std::uint32_t>> faceNormals;
    std::vector<float> coords;
    // Entry i names the vertex that the four floats at colours[i * 4] belong to. Vertices may be
    // missing or repeated, in the order of the file.
    std::vector<std::uint32_t> colourIndices;
    std::vector<float> colours;
    std::vector<std::uint32_t> faceMaterials;
    std::vector<SXMaterial> materials;
};

struct SXFrame {
    // The sixteen numbers in file order. They are copied to the output and not applied to the
    // vertices.
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<SXMesh> meshes;
    // A vector of the type still being defined, which the standard library allows since C++17.
    std::vector<SXFrame> children;
};

class CXWalk {
public:
    // Reading starts behind the 16-byte header, so size must be at least 16. The walk keeps
    // pointers into the caller's buffer, which must outlive it.
    CXWalk(const std::uint8_t* data, std::size_t size) : P(reinterpret_cast<const char*>(data) + 16),
                                                          End(reinterpret_cast<const char*>(data) + size) {}

    void Run() {
        // Drops whatever is left of the header's own line.
        SkipLine();
        for (;;) {
            const std::string token = Token();
            if (token.empty())
                return;
            if (token == "template")
                SkipObject();
            else
                Object(token, 0, Root);
        }
    }

    // Stands for the file's top level. Its matrix is never read from the file nor written; only
    // its meshes and children count.
    SXFrame Root;

private:
    // ---- Tokens, as the stock loader splits them ----
    void SkipLine() {
        while (P < End && *P != '\n')
            ++P;
        if (P < End)
            ++P;
    }
    // Needs P < End. A '#' alone starts a comment, a '/' only when a second one follows within the
    // data.
    bool IsComment() const { return (*P == '/' && P + 1 < End && P[1] == '/') || *P == '#'; }
    void SkipSpace() {
        while (P < End) {
            if (std::isspace(static_cast<unsigned char>(*P)))
                ++P;
            else if (IsComment())
                SkipLine();
            else
                break;
        }
    }
    // Returns an empty string only at the end of the data, which is how callers notice a file that
    // stops too early.
    std::string Token() {
        SkipSpace();
        std::string s;
        while (P < End && !std::isspace(static_cast<unsigned char>(*P))) {
            // A separator is a token of its own only when nothing stands before it. Otherwise it
            // ends the word and waits for the next call: "Mesh{" gives "Mesh", then "{".
            if (*P == ';' || *P == '}' || *P == '{' || *P == ',') {
                if (s.empty())
                    s += *P++;
                break;
            }
            s += *P++;
        }
        return s;
    }
    // Numbers: everything up to the next digit, '-' or '.' is passed over.
    void ToNumber() {
        // This is why the number readers need no separator handling: the ';' and ',' between
        // numbers are skipped here. Comments have to be skipped whole, or digits inside them would
        // be taken as data.
        while (P < End && *P != '-' && *P != '.' && !std::isdigit(static_cast<unsigned char>(*P))) {
            if (IsComment())
                SkipLine();
            else
                ++P;
        }
        if (P >= End)
            throw SBad();
    }
    std::uint32_t Int() {
        ToNumber();
        if (*P == '-')
            throw SBad();  // counts and indices are unsigned
        std::uint64_t v = 0;
        bool any = false;
        while (P < End && std::isdigit(static_cast<unsigned char>(*P))) {
            v = v * 10 + std::uint64_t(*P++ - '0');
            // Tested after each digit, so the 64-bit value cannot wrap however long the run is:
            // 4294967295 passes, 4294967296 throws at its last digit.
            if (v > 0xFFFFFFFFull)
                throw SBad();
            any = true;
        }
        // ToNumber also stops at '.', so ".5" arrives here without a digit and is refused.
        if (!any)
            throw SBad();
        return std::uint32_t(v);
    }
    // A number as the engine's fast_atof reads it: sign, digits, one '.', digits, and an
    // exponent; a second '.' starts the next number.
    float Float() {
        ToNumber();
        const char* start = P;
        // Guards against a lone '-' or '.', which would otherwise pass as zero.
        bool digits = false;
        auto run = [&]() {
            while (P < End && std::isdigit(static_cast<unsigned char>(*P))) {
                ++P;
                digits = true;
            }
        };
        if (*P == '-' || *P == '+')
            ++P;
        run();
        // Only one '.' is taken, so "1.5.25" is read as 1.5 and leaves ".25" for the next call.
        if (P < End && *P == '.') {
            ++P;
            run();
        }
        if (P < End && (*P == 'e' || *P == 'E')) {
            ++P;
            if (P < End && (*P == '-' || *P == '+'))
                ++P;
            run();
        }
        if (!digits)
            throw SBad();
        // Copied out because strtof needs a terminated string and would otherwise decide for
        // itself where the number ends.
        const std::string text(start, P);
        const float v = std::strtof(text.c_str(), nullptr);
        // An overflow such as 1e99 becomes 0, since Put would print infinity as a word rather than
        // a number.
        return std::isfinite(v) ? v : 0.0f;
    }
    // Appends one value at a time, so a large count in a short file fails at the end of the data
    // before it has claimed memory for the full count.
    void Floats(std::uint64_t n, std::vector<float>* out = nullptr) {
        for (std::uint64_t i = 0; i < n; ++i) {
            const float v = Float();
            if (out)
                out->push_back(v);
        }
    }
    std::uint32_t Count() {
        const std::uint32_t n = Int();
        if (n > MAX_COUNT)
            throw SBad();
        return n;
    }
    // The head of a data object: an optional name, then '{'.
    void Head() {
        // With "{" first, the second Token call is not made; otherwise the first token was the
        // name, and '{' must follow. The name is dropped.
        const std::string t = Token();
        if (t != "{" && Token() != "{")
            throw SBad();
    }
    // A data object the loader does not interpret: up to its balanced closing brace.
    void SkipObject() {
        int depth = 0;
        for (;;) {
            const std::string t = Token();
            if (t.empty())
                throw SBad();
            if (t == "{")
                ++depth;
            else if (t == "}") {
                if (--depth <= 0)
                    return;
            }
        }
    }
    // Top-level objects have depth 0, and each enclosing frame adds one.
    void Enter(int depth) {
        if (depth > MAX_NESTING)
            throw SBad();
    }
    // The next member of the data object being read; false at its closing brace. Separators
    // between members are skipped.
    bool NextMember(std::string& t) {
        for (;;) {
            t = Token();
            if (t.empty())
                throw SBad();
            if (t == "}")
                return false;
            if (t != ";" && t != ",")
                return true;
        }
    }
    // Refuses anything but separators before the brace, so a list holding more numbers than its
    // count announced fails here.
    void Close() {
        for (;;) {
            const std::string t = Token();
            if (t == "}")
                return;
            if (t.empty())
                throw SBad();
            if (t != ";" && t != ",")
                throw SBad();
        }
    }

    // ---- Data objects ----
    void Object(const std::string& name, int depth, SXFrame& frame) {
        Enter(depth);
        if (name == "Frame") {
            frame.children.emplace_back();
            // The reference stays valid during the call, because parsing the child adds to the
            // child's own vectors and not to this one.
            Frame(depth, frame.children.back());
        } else if (name == "Mesh") {
            frame.meshes.emplace_back();
            Mesh(depth, frame.meshes.back());
        } else if (name == "Material") {
            SXMaterial m;
            const std::string named = Material(m);
            // A material without a name cannot be referred to, so it is dropped.
            if (!named.empty())
                NamedMaterials.emplace_back(named, m);
        } else if (name == "{") {
            SkipReference();
        } else {
            Unknown();
        }
    }
    // Objects the loader does not interpret (and animations, which are not kept): up to their
    // balanced closing brace.
    void Unknown() {
        const std::string t = Token();
        if (t != "{" && Token() != "{")
            throw SBad();
        // Steps back onto the '{' just read, a single character, so that SkipObject counts it as
        // the opening brace.
        P -= 1;
        SkipObject();
    }
    // The '{' has already been read. Returns the first token before the closing brace: "{ Wood }"
    // gives "Wood", and "{ }" gives an empty name.
    std::string SkipReference() {
        std::string name;
        for (;;) {
            const std::string t = Token();
            if (t.empty())
                throw SBad();
            if (t == "}")
                return name;
            if (name.empty())
                name = t;
        }
    }
    void Frame(int depth, SXFrame& frame) {
        Head();
        for (std::string t; NextMember(t);) {
            if (t == "FrameTransformMatrix") {
                Head();
                for (float& v : frame.matrix)
                    v = Float();
                Close();
            } else {
                // Child frames and meshes go through the same dispatch as the top level, one level
                // deeper.
                Object(t, depth + 1, frame);
            }
        }
    }
    // Returns the material's name (empty when it has none).
    std::string Material(SXMaterial& m) {
        std::string name = Token();
        if (name == "{")
            name.clear();
        else if (Token() != "{")
            throw SBad();
        // All eleven defaults are overwritten; a material with fewer numbers runs on into the text
        // that follows or throws at the end of the data.
        for (float& v : m.values)
            v = Float();
        for (std::string t; NextMember(t);) {
            if (t == "TextureFilename" || t == "TextureFileName") {
                Head();
                // With several texture entries, the last one wins.
                m.texture = String();
                m.hasTexture = true;
                Close();
            } else {
                Unknown();
            }
        }
        return name;
    }
    // There are no escapes: the next quote ends the string. The result therefore holds no quote
    // and no control character, and PutMaterial can put it back between quotes unchanged.
    std::string String() {
        SkipSpace();
        if (P >= End || *P != '"')
            throw SBad();
        const char* start = ++P;
        while (P < End && *P != '"')
            ++P;
        if (P >= End)
            throw SBad();
        std::string s(start, P);
        ++P;
        for (char c : s)
            if (static_cast<unsigned char>(c) < 32)
                throw SBad();
        return s;
    }
    void Mesh(int depth, SXMesh& mesh) {
        Head();
        const std::uint32_t vertices = Count();
        mesh.vertexCount = vertices;
        Floats(std::uint64_t(vertices) * 3, &mesh.vertices);
        const std::uint32_t faces = Count();
        for (std::uint32_t f = 0; f < faces; ++f) {
            const std::uint32_t n = Int();
            // Fewer than three corners make no triangle; the upper limit caps what one face can
            // add.
            if (n < 3 || n > 1024)
                throw SBad();
            std::vector<std::uint32_t> face;
            for (std::uint32_t i = 0; i < n; ++i) {
                face.push_back(Int());
                // With no vertices every index fails, so such a mesh can only have an empty face
                // list.
                if (face.back() >= vertices)
                    throw SBad();
            }
            mesh.faces.push_back(std::move(face));
        }
        for (std::string t; NextMember(t);) {
            if (t == "MeshNormals") {
                Head();
                const std::uint32_t normals = Count();
                Floats(std::uint64_t(normals) * 3, &mesh.normals);
                // Normals are indexed per face corner, so both the number of faces and each face's
                // corner count must match the mesh's own.
                if (Count() != faces)
                    throw SBad();
                for (std::uint32_t f = 0; f < faces; ++f) {
                    if (Int() != mesh.faces[f].size())
                        throw SBad();
                    std::vector<std::uint32_t> face;
                    for (std::size_t i = 0; i < mesh.faces[f].size(); ++i) {
                        face.push_back(Int());
                        if (face.back() >= normals)
                            throw SBad();
                    }
                    mesh.faceNormals.push_back(std::move(face));
                }
                Close();
            } else if (t == "MeshTextureCoords") {
                Head();
                // One pair for every vertex is required; a partial list is refused.
                if (Count() != vertices)
                    throw SBad();
                Floats(std::uint64_t(vertices) * 2, &mesh.coords);
                Close();
            } else if (t == "MeshVertexColors") {
                Head();
                const std::uint32_t colours = Count();
                for (std::uint32_t i = 0; i < colours; ++i) {
                    mesh.colourIndices.push_back(Int());
                    if (mesh.colourIndices.back() >= vertices)
                        throw SBad();
                    Floats(4, &mesh.colours);
                }
                Close();
            } else if (t == "MeshMaterialList") {
                MaterialList(faces, mesh);
            } else if (t == "DeclData" || t == "FVFData") {
                // Vertex declarations the walk does not follow: refused rather than trusted.
                throw SBad();
            } else {
                // Skinning, duplication indices and anything else: not kept.
                Unknown();
            }
        }
    }
    void MaterialList(std::uint32_t faces, SXMesh& mesh) {
        Head();
        const std::uint32_t materials = Count();
        if (Count() != faces)
            throw SBad();
        for (std::uint32_t i = 0; i < faces; ++i) {
            mesh.faceMaterials.push_back(Int());
            // Compared with the announced count, as the materials come later in the file. The size
            // test at the end of this method makes that count the real one.
            if (mesh.faceMaterials.back() >= materials)
                throw SBad();
        }
        for (std::string t; NextMember(t);) {
            if (t == "Material") {
                mesh.materials.emplace_back();
                // The returned name is ignored, so a material defined inside a mesh cannot be
                // referenced from another.
                Material(mesh.materials.back());
            } else if (t == "{") {
                const std::string name = SkipReference();
                const SXMaterial* found = nullptr;
                // No break, so the last material of that name wins. Only materials already read
                // are found, which means a definition must precede its use.
                for (const auto& named : NamedMaterials)
                    if (named.first == name)
                        found = &named.second;
                if (!found)
                    throw SBad();
                // Stored as a copy, so the output needs no references and no named materials at
                // the top level.
                mesh.materials.push_back(*found);
            } else {
                Unknown();
            }
        }
        if (mesh.materials.size() != materials)
            throw SBad();
    }

    const char* P;
    const char* End;
    std::vector<std::pair<std::string, SXMaterial>> NamedMaterials;
};

// ---- The clean file ----

void Put(std::string& out, float v) {
    char buf[32];
    // Nine significant digits are enough to give back the same float when read again.
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    out += buf;
}

// Each value ends in ';', entries are parted by ',' and the list closes with one more ';'. Two
// pairs come out as "0;0;," and "1;1;;".
void PutList(std::string& out, const std::vector<float>& values, std::size_t per) {
    const std::size_t n = per ? values.size() / per : 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < per; ++k) {
            Put(out, values[i * per + k]);
            out += ';';
        }
        out += i + 1 < n ? ",\n" : ";\n";
    }
    if (n == 0)
        out += ";\n";
}

// Serves both vertex faces and normal faces. A square split in two gives "2;", then "3;0,1,2;,"
// and "3;0,2,3;;".
void PutFaces(std::string& out, const std::vector<std::vector<std::uint32_t>>& faces) {
    out += std::to_string(faces.size()) + ";\n";
    for (std::size_t f = 0; f < faces.size(); ++f) {
        out += std::to_string(faces[f].size()) + ";";
        for (std::size_t i = 0; i < faces[f].size(); ++i)
            out += std::to_string(faces[f][i]) + (i + 1 < faces[f].size() ? "," : ";");
        out += f + 1 < faces.size() ? ",\n" : ";\n";
    }
    if (faces.empty())
        out += ";\n";
}

void PutMaterial(std::string& out, const SXMaterial& m) {
    out += "Material {\n";
    // The eleven values split into colour, power, specular and emissive. Groups of several numbers
    // close with an extra ';', the single power value does not: "1;1;1;1;;" but "0;".
    const int groups[4] = {4, 1, 3, 3};
    int k = 0;
    for (int g : groups) {
        for (int i = 0; i < g; ++i) {
            Put(out, m.values[k++]);
            out += ';';
        }
        out += g == 1 ? "\n" : ";\n";
    }
    if (m.hasTexture)
        out += "TextureFilename {\n\"" + m.texture + "\";\n}\n";
    out += "}\n";
}

void PutMesh(std::string& out, const SXMesh& m) {
    // A mesh without vertices or faces shows nothing, so it is left out altogether.
    if (m.vertexCount == 0 || m.faces.empty())
        return;
    out += "Mesh {\n" + std::to_string(m.vertexCount) + ";\n";
    PutList(out, m.vertices, 3);
    PutFaces(out, m.faces);
    if (!m.faceNormals.empty()) {
        out += "MeshNormals {\n" + std::to_string(m.normals.size() / 3) + ";\n";
        PutList(out, m.normals, 3);
        PutFaces(out, m.faceNormals);
        out += "}\n";
    }
    if (!m.coords.empty()) {
        out += "MeshTextureCoords {\n" + std::to_string(m.vertexCount) + ";\n";
        PutList(out, m.coords, 2);
        out += "}\n";
    }
    if (!m.colourIndices.empty()) {
        out += "MeshVertexColors {\n" + std::to_string(m.colourIndices.size()) + ";\n";
        for (std::size_t i = 0; i < m.colourIndices.size(); ++i) {
            out += std::to_string(m.colourIndices[i]) + ";";
            for (int k = 0; k < 4; ++k) {
                Put(out, m.colours[i * 4 + k]);
                out += ';';
            }
            // The first ';' closes the colour, then ',' parts the entries or a last ';' ends the
            // list: "5;1;0;0;1;;," for vertex 5 in red.
            out += i + 1 < m.colourIndices.size() ? ";,\n" : ";;\n";
        }
        out += "}\n";
    }
    // Without materials the whole list is omitted.
    if (!m.materials.empty()) {
        out += "MeshMaterialList {\n" + std::to_string(m.materials.size()) + ";\n" +
               std::to_string(m.faceMaterials.size()) + ";\n";
        for (std::size_t i = 0; i < m.faceMaterials.size(); ++i)
            out += std::to_string(m.faceMaterials[i]) + (i + 1 < m.faceMaterials.size() ? ",\n" : ";\n");
        for (const SXMaterial& mat : m.materials)
            PutMaterial(out, mat);
        out += "}\n";
    }
    out += "}\n";
}

// Frames are written without their names. Meshes come before child frames, whatever their order in
// the input.
void PutFrame(std::string& out, const SXFrame& f) {
    out += "Frame {\nFrameTransformMatrix {\n";
    for (int i = 0; i < 16; ++i) {
        Put(out, f.matrix[i]);
        out += i < 15 ? "," : ";;\n";
    }
    out += "}\n";
    for (const SXMesh& m : f.meshes)
        PutMesh(out, m);
    for (const SXFrame& c : f.children)
        PutFrame(out, c);
    out += "}\n";
}

}  // namespace

bool CleanXText(const std::uint8_t* data, std::size_t size, std::string& out) {
    // The walk starts at byte 16, so a shorter buffer would put its read position past the end.
    if (!data || size < 16)
        return false;
    // The engine compares its tokens as C strings, so "Mesh\0x" would count as "Mesh" there and
    // as something else here; text files have no zero bytes.
    if (std::memchr(data, 0, size))
        return false;
    try {
        CXWalk walk(data, size);
        walk.Run();
        // First write to out, after the walk has succeeded: a refused file leaves the caller's
        // string as it was. The header is fixed, whatever version the input names.
        out = "xof 0303txt 0032\n";
        // Top-level meshes are written without a frame around them, ahead of all frames.
        for (const SXMesh& m : walk.Root.meshes)
            PutMesh(out, m);
        for (const SXFrame& f : walk.Root.children)
            PutFrame(out, f);
        return true;
    } catch (const SBad&) {
        return false;
    }
}
