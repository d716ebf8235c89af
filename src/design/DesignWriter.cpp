#include "DesignWriter.h"
#include <memory>
#include <pugixml.hpp>
#include "CDesignWriter.h"
#include "CodePage.h"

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

}  // namespace

std::string WriteDesignUtf8(const CSolidDesign& design) {
    ReleaseDesignResults();
    OutputDocument() = std::make_unique<pugi::xml_document>();
    pugi::xml_node room = CDesignWriter(design).Write(*OutputDocument());
    CStringWriter out;
    room.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(out.text);
}

std::u16string WriteDesign(const CSolidDesign& design) {
    return Utf16FromUtf8(WriteDesignUtf8(design));
}

void ReleaseDesignResults() {
    OutputDocument().reset();
}
