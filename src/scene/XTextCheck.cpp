/*
 * Walks the text of an X file from its header to its end and accepts it when the checks on counts,
 * indices and braces hold. CheckXText makes the first tests and starts the walk; the walker then
 * reads tokens through one shared cursor and hands an object's name to the method for its kind.
 * Frame, Mesh and Animation hand nested objects back to the same dispatcher, one level deeper. A
 * failed check throws SBad, which unwinds the whole recursion and becomes false at the entry
 * point. Nothing from the file is kept except the face sizes of the current mesh, which its later
 * lists are compared with.
 */
#include "XTextCheck.h"
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Carries no detail: throwing it from any depth means the file is refused.
struct SBad {};

// Bounds the recursion Object, Frame, Object and so on, so that nested braces can't use up the
// stack. Depth 64 still passes, 65 is refused.
const int MAX_NESTING = 64;
// Far beyond any furniture model; keeps hostile counts from asking for gigabytes.
const std::uint32_t MAX_COUNT = 4000000;

// P is the single read position and End lies one past the last byte. P moves forward, apart from
// the one-character step back in Unknown.
class CXWalk {
public:
    // Starts behind the 16 header bytes, so the caller must have made sure that there are that
    // many; otherwise P would begin beyond End.
    CXWalk(const std::uint8_t* data, std::size_t size) : P(reinterpret_cast<const char*>(data) + 16),
                                                          End(reinterpret_cast<const char*>(data) + size) {}

    void Run() {
        // Whatever follows the header on its line is not an object name and must not reach Token.
        SkipLine();
        for (;;) {
            const std::string token = Token();
            // Token gives an empty string when the data is used up and at no other time, so at
            // this level it is the regular end. Inside an object the same result means a missing
            // brace.
            if (token.empty())
                return;
            // The template's name needs no reading of its own: SkipObject passes over tokens until
            // the braces balance.
            if (token == "template")
                SkipObject();
            else
                Object(token, 0);
        }
    }

private:
    // ---- Tokens, as the stock loader splits them ----
    void SkipLine() {
        while (P < End && *P != '\n')
            ++P;
        // The last line may lack its newline, so P must not step beyond End.
        if (P < End)
            ++P;
    }
    // Reads *P without a test, so callers check P < End first.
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
    // The four delimiters are tokens of their own, other text runs to the next space or delimiter.
    // "Mesh{" therefore gives "Mesh" and then "{", with or without a space between them.
    std::string Token() {
        SkipSpace();
        std::string s;
        while (P < End && !std::isspace(static_cast<unsigned char>(*P))) {
            if (*P == ';' || *P == '}' || *P == '{' || *P == ',') {
                if (s.empty())
                    s += *P++;
                // A delimiter that ends a word stays unread and becomes the next token.
                break;
            }
            s += *P++;
        }
        return s;
    }
    // Numbers: everything up to the next digit, '-' or '.' is passed over.
    void ToNumber() {
        // Skips the separators that lists put between numbers: after the 3 in "3; 12," the cursor
        // stands on ';' and moves on to the 1. Comments go as whole lines, so digits inside them
        // don't count as values.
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
        // 64 bits leave room for the step that overflows: v is at most 4294967295 before the
        // multiplication, so the test below sees the true result. 4294967295 passes, 4294967296 is
        // refused.
        std::uint64_t v = 0;
        bool any = false;
        while (P < End && std::isdigit(static_cast<unsigned char>(*P))) {
            v = v * 10 + std::uint64_t(*P++ - '0');
            if (v > 0xFFFFFFFFull)
                throw SBad();
            any = true;
        }
        // ToNumber also stops at '.', so ".5" arrives here without a digit read and is refused as
        // an integer.
        if (!any)
            throw SBad();
        return std::uint32_t(v);
    }
    // A number as the engine's fast_atof reads it: sign, digits, one '.', digits, and an
    // exponent; a second '.' starts the next number.
    void Float() {
        ToNumber();
        // A sign or a point alone is not a number: "-.5" passes, "-." does not.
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
    }
    void Floats(std::uint64_t n) {
        // A count larger than the file can hold doesn't run to its end: each Float uses up at
        // least one character, and ToNumber throws when none is left.
        for (std::uint64_t i = 0; i < n; ++i)
            Float();
    }
    // For numbers that size a list, as opposed to indices and flags, which use Int directly.
    // MAX_COUNT itself is still allowed.
    std::uint32_t Count() {
        const std::uint32_t n = Int();
        if (n > MAX_COUNT)
            throw SBad();
        return n;
    }
    // The head of a data object: an optional name, then '{'.
    void Head() {
        // In "Mesh cube {" the first token is the name and the second must be the brace; in "Mesh
        // {" the first is the brace already. At the end of the data both are empty and the file is
        // refused.
        const std::string t = Token();
        if (t != "{" && Token() != "{")
            throw SBad();
    }
    // A data object the loader does not interpret: up to its balanced closing brace.
    void SkipObject() {
        // For "a { b { } }" depth goes 1, 2, 1, 0 and the walk stops behind the last brace. The
        // cursor must stand at or before the opening brace, not behind it.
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
    void Enter(int depth) {
        if (depth > MAX_NESTING)
            throw SBad();
    }
    // Called after the last value of a fixed list. Only separators may precede the brace, so a
    // list with more entries than its count says is refused here.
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
    void Object(const std::string& name, int depth) {
        // The name has been read by the caller. A "{" in its place opens a reference to an object
        // defined elsewhere, as in "{ wood }".
        Enter(depth);
        if (name == "Frame")
            Frame(depth);
        else if (name == "Mesh")
            Mesh(depth);
        else if (name == "AnimationSet" || name == "Animation")
            Animation(depth);
        else if (name == "{")
            SkipReference();
        else
            Unknown();
    }
    void Unknown() {
        // The loader skips objects it does not know, braces balanced.
        const std::string t = Token();
        if (t == "{") {
            // Token has just consumed exactly the brace, so one step back lets SkipObject read it
            // again and count it as depth 1.
            P -= 1;
            SkipObject();
            return;
        }
        if (Token() != "{")
            throw SBad();
        P -= 1;
        SkipObject();
    }
    // The opening brace is already consumed, so the first "}" ends the reference.
    void SkipReference() {
        for (;;) {
            const std::string t = Token();
            if (t.empty())
                throw SBad();
            if (t == "}")
                return;
        }
    }
    void Frame(int depth) {
        Head();
        for (;;) {
            const std::string t = Token();
            if (t.empty())
                throw SBad();
            if (t == "}")
                return;
            if (t == "FrameTransformMatrix") {
                Head();
                // A 4 x 4 matrix.
                Floats(16);
                Close();
            } else {
                Object(t, depth + 1);
            }
        }
    }
    void Material() {
        Head();
        // Eleven values: face colour with alpha, specular power, specular colour and emissive
        // colour.
        Floats(4 + 1 + 3 + 3);
        for (;;) {
            const std::string t = Token();
            if (t.empty())
                throw SBad();
            if (t == "}")
                return;
            if (t == ";" || t == ",")
                continue;
            if (t == "TextureFilename" || t == "TextureFileName") {
                Head();
                String();
                Close();
            } else {
                Unknown();
            }
        }
    }
    void String() {
        // Reads the quotes directly instead of through Token, which would split a file name at
        // spaces, commas and semicolons.
        SkipSpace();
        if (P >= End || *P != '"')
            throw SBad();
        ++P;
        while (P < End && *P != '"')
            ++P;
        if (P >= End)
            throw SBad();
        ++P;
    }
    void Mesh(int depth) {
        // The order is fixed: the vertex count bounds the face indices, and both counts and the
        // face sizes must be known before the lists below can be checked.
        Head();
        const std::uint32_t vertices = Count();
        Floats(std::uint64_t(vertices) * 3);
        const std::uint32_t faces = Count();
        std::vector<std::uint32_t> faceSizes;
        // Count has limited faces to 4000000, so this asks for 16 million bytes at most.
        faceSizes.reserve(faces);
        for (std::uint32_t f = 0; f < faces; ++f) {
            const std::uint32_t n = Int();
            if (n < 3 || n > 1024)
                throw SBad();
            // Indices start at 0, so with 8 vertices 7 is the last valid one. A mesh without
            // vertices can't have a face.
            for (std::uint32_t i = 0; i < n; ++i)
                if (Int() >= vertices)
                    throw SBad();
            faceSizes.push_back(n);
        }
        for (;;) {
            const std::string t = Token();
            if (t.empty())
                throw SBad();
            if (t == "}")
                return;
            if (t == ";" || t == ",")
                continue;
            if (t == "MeshNormals") {
                Head();
                const std::uint32_t normals = Count();
                Floats(std::uint64_t(normals) * 3);
                // The normal list repeats the face layout: a face with 4 corners needs 4 normal
                // indices here too, each inside the list of normals just read.
                if (Count() != faces)
                    throw SBad();
                for (std::uint32_t f = 0; f < faces; ++f) {
                    if (Int() != faceSizes[f])
                        throw SBad();
                    for (std::uint32_t i = 0; i < faceSizes[f]; ++i)
                        if (Int() >= normals)
                            throw SBad();
                }
                Close();
            } else if (t == "MeshTextureCoords") {
                Head();
                // One pair of coordinates per vertex, neither more nor fewer.
                if (Count() != vertices)
                    throw SBad();
                Floats(std::uint64_t(vertices) * 2);
                Close();
            } else if (t == "MeshVertexColors") {
                Head();
                const std::uint32_t colours = Count();
                // The colours name their vertex, so their number may differ from the vertex count.
                // An entry is an index and four colour values.
                for (std::uint32_t i = 0; i < colours; ++i) {
                    if (Int() >= vertices)
                        throw SBad();
                    Floats(4);
                }
                Close();
            } else if (t == "MeshMaterialList") {
                MaterialList(faces);
            } else if (t == "XSkinMeshHeader") {
                Head();
                Int();
                Int();
                Int();
                Close();
            } else if (t == "SkinWeights") {
                Head();
                String();
                const std::uint32_t weights = Count();
                for (std::uint32_t i = 0; i < weights; ++i)
                    if (Int() >= vertices)
                        throw SBad();
                // The weights, one per index read above, followed by the 16 values of the offset
                // matrix: 10 indices make 26 numbers.
                Floats(std::uint64_t(weights) + 16);
                Close();
            } else if (t == "DeclData" || t == "FVFData") {
                // Vertex declarations the check does not follow: refused rather than trusted.
                throw SBad();
            } else {
                Object(t, depth + 1);
            }
        }
    }
    void MaterialList(std::uint32_t faces) {
        Head();
        const std::uint32_t materials = Count();
        const std::uint32_t indices = Count();
        // One material index per face, so the list must match the mesh's own face count.
        if (indices != faces)
            throw SBad();
        for (std::uint32_t i = 0; i < indices; ++i)
            if (Int() >= materials)
                throw SBad();
        // Counts the materials really present, written out or referenced. With a count of 2, one
        // Material and one "{ wood }" give 2 and pass; a missing one would leave valid-looking
        // indices without a material.
        std::uint32_t seen = 0;
        for (;;) {
            const std::string t = Token();
            if (t.empty())
                throw SBad();
            if (t == "}")
                break;
            if (t == ";" || t == ",")
                continue;
            if (t == "Material") {
                Material();
                ++seen;
            } else if (t == "{") {
                SkipReference();
                ++seen;
            } else {
                Unknown();
            }
        }
        if (seen != materials)
            throw SBad();
    }
    void Animation(int depth) {
        // Serves both the set and the single animation: an Animation inside a set comes back here
        // through Object, and a reference to a frame goes to SkipReference.
        Head();
        for (;;) {
            const std::string t = Token();
            if (t.empty())
                throw SBad();
            if (t == "}")
                return;
            if (t == "AnimationKey") {
                Head();
                const std::uint32_t type = Int();
                const std::uint32_t keys = Count();
                for (std::uint32_t k = 0; k < keys; ++k) {
                    // The key's time.
                    Int();
                    const std::uint32_t values = Int();
                    // Type 0 is a rotation of 4 values, 1 and 2 are scale and position of 3, and 3
                    // and 4 a matrix of 16. A type 2 key stating 4 values is refused, as is any
                    // type above 4.
                    const std::uint32_t expected = type == 0 ? 4 : type <= 2 ? 3 : type <= 4 ? 16 : 0;
                    if (expected == 0 || values != expected)
                        throw SBad();
                    Floats(values);
                }
                Close();
            } else if (t == "AnimationOptions") {
                Head();
                Int();
                Int();
                Close();
            } else {
                Object(t, depth + 1);
            }
        }
    }

    const char* P;
    const char* End;
};

}  // namespace

bool CheckXText(const std::uint8_t* data, std::size_t size) {
    if (!data || size < 16)
        return false;
    // The engine compares its tokens as C strings, so "Mesh\0x" would count as "Mesh" there and
    // as something else here; text files have no zero bytes.
    if (std::memchr(data, 0, size))
        return false;
    // Only SBad means a bad file; running out of memory passes on to the caller.
    try {
        CXWalk(data, size).Run();
        return true;
    } catch (const SBad&) {
        return false;
    }
}
