#include "DesignReader.h"
#include <pugixml.hpp>
#include <string>
#include "CDesignReader.h"
#include "DesignLimits.h"
#include "InvalidArgument.h"

namespace {

template <class Char>
bool AllBlank(std::basic_string_view<Char> text) {
    for (const Char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

// UTF-8 bytes pugixml gives one UTF-16 unit (a surrogate pair counts 4 for its first unit).
size_t Utf8Bytes(char16_t unit) {
    if (unit < 0x80) return 1;
    if (unit < 0x800) return 2;
    if (unit >= 0xD800 && unit <= 0xDBFF) return 4;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return 0;
    return 3;
}

// The parser counts its offset in the UTF-8 it made of the text; the host counts characters.
size_t CharacterAt(std::u16string_view text, size_t utf8Offset) {
    size_t bytes = 0, i = 0;
    while (i < text.size() && bytes + Utf8Bytes(text[i]) <= utf8Offset) bytes += Utf8Bytes(text[i++]);
    return i;
}
size_t CharacterAt(std::string_view, size_t offset) { return offset; }

// Text that is not well-formed XML is refused: reading it as the default room would hand an
// empty room back to a host that saves what the dialog returns.
template <class Char>
void CheckParsed(std::basic_string_view<Char> text, const pugi::xml_parse_result& parsed) {
    if (parsed) return;
    const size_t at = CharacterAt(text, parsed.offset < 0 ? 0 : size_t(parsed.offset));
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    throw CInvalidArgument("the design is not well-formed XML: " + std::string(parsed.description()) + " at line " +
                           std::to_string(line) + ", column " + std::to_string(column) + " (character " +
                           std::to_string(at) + ")");
}

}  // namespace

std::unique_ptr<CSolidDesign> ReadDesign(std::u16string_view text) {
    DesignLimits::CheckCount(text.size(), DesignLimits::kMaxDocumentChars, "characters of the design document");
    // An empty or all-blank text is the default room.
    if (AllBlank(text)) return CDesignReader().Read(pugi::xml_node());
    // pugixml decodes the UTF-16 text itself in one pass (the design's texts are turned into
    // the ANSI code set later, through the boundary's conversions).
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size() * sizeof(char16_t), pugi::parse_default, pugi::encoding_utf16);
    CheckParsed(text, parsed);
    return CDesignReader().Read(doc.document_element());
}

std::unique_ptr<CSolidDesign> ReadDesignUtf8(std::string_view text) {
    DesignLimits::CheckCount(text.size(), DesignLimits::kMaxDocumentChars, "characters of the design document");
    if (AllBlank(text)) return CDesignReader().Read(pugi::xml_node());
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    CheckParsed(text, parsed);
    return CDesignReader().Read(doc.document_element());
}
