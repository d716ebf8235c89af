// Build tool: writes a C++ file that holds the given files as byte arrays and the table that
// ReadOwnResource searches.  Usage: sv_embed <out.cpp> {<type> <id> <file>}...
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: sv_embed <out.cpp> {<type> <id> <file>}...\n");
        return 2;
    }
    std::ostringstream code;
    code << "// Written by sv_embed at build time.\n#include \"ResourceTable.h\"\n\nnamespace {\n";
    std::ostringstream table;
    int count = 0;
    for (int i = 2; i < argc; i += 3, ++count) {
        std::ifstream in(argv[i + 2], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "sv_embed: cannot read %s\n", argv[i + 2]);
            return 1;
        }
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        code << "const unsigned char r" << count << "[] = {";
        for (size_t k = 0; k < bytes.size(); ++k)
            code << (k % 24 == 0 ? "\n" : "") << static_cast<int>(bytes[k]) << ',';
        if (bytes.empty())
            code << "0";
        code << "\n};\n";
        table << "    {\"" << argv[i] << "\", " << std::stoi(argv[i + 1]) << ", r" << count << ", " << bytes.size()
              << "},\n";
    }
    code << "}  // namespace\n\nconst SResourceEntry kOwnResources[] = {\n" << table.str();
    if (count == 0)
        code << "    {\"\", 0, nullptr, 0},\n";
    code << "};\nconst size_t kOwnResourceCount = " << count << ";\n";

    // Written only when it changed, so an unchanged table does not rebuild the library.
    const std::string text = code.str();
    std::ifstream old(argv[1], std::ios::binary);
    std::string previous((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (previous == text)
        return 0;
    std::ofstream out(argv[1], std::ios::binary);
    out << text;
    return out ? 0 : 1;
}
