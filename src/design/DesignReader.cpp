#include "DesignReader.h"
#include <pugixml.hpp>
#include "CDesignReader.h"
#include "CodePage.h"

namespace {

std::unique_ptr<CSolidDesign> ReadDocument(pugi::xml_document& doc, const pugi::xml_parse_result& parsed) {
    // Text that is not XML gives a document without a document element (not a partial tree).
    if (!parsed) doc.reset();
    return CDesignReader().Read(doc.document_element());
}

}  // namespace

std::unique_ptr<CSolidDesign> ReadDesign(std::u16string_view text) {
    // The boundary's conversion, so that units that do not convert are replaced as everywhere.
    return ReadDesignUtf8(Utf8FromUtf16(text));
}

std::unique_ptr<CSolidDesign> ReadDesignUtf8(std::string_view text) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    return ReadDocument(doc, parsed);
}
