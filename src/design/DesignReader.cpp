#include "DesignReader.h"
#include <pugixml.hpp>
#include "CDesignReader.h"
#include "DesignLimits.h"

namespace {

std::unique_ptr<CSolidDesign> ReadDocument(pugi::xml_document& doc, const pugi::xml_parse_result& parsed) {
    // Text that is not XML gives a document without a document element (not a partial tree).
    if (!parsed) doc.reset();
    return CDesignReader().Read(doc.document_element());
}

}  // namespace

std::unique_ptr<CSolidDesign> ReadDesign(std::u16string_view text) {
    DesignLimits::CheckCount(text.size(), DesignLimits::kMaxDocumentChars, "characters of the design document");
    // pugixml decodes the UTF-16 text itself in one pass (the design's texts are turned into
    // the ANSI code set later, through the boundary's conversions).
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size() * sizeof(char16_t), pugi::parse_default, pugi::encoding_utf16);
    return ReadDocument(doc, parsed);
}

std::unique_ptr<CSolidDesign> ReadDesignUtf8(std::string_view text) {
    DesignLimits::CheckCount(text.size(), DesignLimits::kMaxDocumentChars, "characters of the design document");
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    return ReadDocument(doc, parsed);
}
