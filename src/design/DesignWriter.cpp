#include "DesignWriter.h"
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include "CDesignWriter.h"

namespace {

// The document of the last result; the host's text is built in it and it lives until the next
// write or ReleaseDesignResults.
std::unique_ptr<pugi::xml_document>& OutputDocument() {
    static std::unique_ptr<pugi::xml_document> document;
    return document;
}

// Collects printed text without going through iostreams.
class CStringWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

// Builds the room element in a new output document and prints it raw in the given encoding.
std::string PrintRoom(const CSolidDesign& design, pugi::xml_encoding encoding) {
    ReleaseDesignResults();
    OutputDocument() = std::make_unique<pugi::xml_document>();
    pugi::xml_node room = CDesignWriter(design).Write(*OutputDocument());
    CStringWriter out;
    room.print(out, "", pugi::format_raw, encoding);
    return std::move(out.text);
}

}  // namespace

std::string WriteDesignUtf8(const CSolidDesign& design) {
    return PrintRoom(design, pugi::encoding_utf8);
}

std::u16string WriteDesign(const CSolidDesign& design) {
    // pugixml writes the UTF-16 text itself (native byte order, no byte order mark).
    const std::string bytes = PrintRoom(design, pugi::encoding_utf16);
    std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(char16_t));
    return text;
}

void ReleaseDesignResults() {
    OutputDocument().reset();
}
