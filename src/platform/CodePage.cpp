/*
 * Converts text between UTF-8, UTF-16 and the locale's code set. The conversion functions choose
 * the two code sets, a replacement already encoded for the target and the kind of source, then
 * pass raw bytes to Convert, which runs iconv and steps over what it rejects. UTF-16 goes through
 * Convert as little-endian bytes, packed by FromU16 and unpacked by ToU16. Convert throws when
 * iconv does not know the pair of code sets, except for empty input, which returns early.
 */
#include "CodePage.h"

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <cstring>
#include <stdexcept>

namespace {

// The names iconv knows for the code set of the C/POSIX locale; we read it as UTF-8 instead,
// because hosts started without a locale still hand over UTF-8 texts.
bool IsPlainAscii(const char* codeSet)
{
    return std::strcmp(codeSet, "ANSI_X3.4-1968") == 0 || std::strcmp(codeSet, "ASCII") == 0 ||
           std::strcmp(codeSet, "US-ASCII") == 0 || codeSet[0] == '\0';
}

enum class ESource { Utf8, Utf16, Other };

// How many source bytes make up the character that did not convert: a whole UTF-8 sequence or
// surrogate pair gets one replacement, a broken one byte (unit) at a time.
size_t SkipLength(const char* at, size_t left, ESource source)
{
    const auto* p = reinterpret_cast<const unsigned char*>(at);
    if (source == ESource::Utf16) {
        // The high byte of a little-endian unit comes second: D83D DE00 is stored as 3D D8 00 DE,
        // so p[1] = D8 and p[3] = DE mark a pair and 4 bytes are skipped.
        if (left >= 4 && (p[1] & 0xFC) == 0xD8 && (p[3] & 0xFC) == 0xDC)
            return 4;
        // A single leftover byte is skipped alone, so the result never exceeds left and inLeft
        // cannot wrap around.
        return left < 2 ? left : 2;
    }
    if (source == ESource::Utf8) {
        // The lead byte gives the length, for example E2 gives 3. If the sequence is cut short or
        // a later byte is no continuation byte, only 1 is skipped and decoding resumes right after
        // the lead byte.
        const size_t length = p[0] >= 0xF0 ? 4 : p[0] >= 0xE0 ? 3 : p[0] >= 0xC0 ? 2 : 1;
        if (length > left)
            return 1;
        for (size_t i = 1; i < length; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return 1;
        return length;
    }
    return 1;
}

// Converts bytes between two iconv code sets. Bytes that do not convert are replaced by the
// target's replacement ("?" or U+FFFD), so a bad name never ends a pour.
std::string Convert(const char* from, const char* to, const char* data, size_t size, const char* replacement,
                    size_t replacementSize, ESource source)
{
    if (size == 0)
        return {};
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
    std::string out;
    // A first guess that the loop enlarges when needed: 10 source bytes start with 56.
    out.resize(size * 4 + 16);
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    size_t outPos = 0;
    while (inLeft > 0) {
        if (out.size() - outPos < 16)
            out.resize(out.size() * 2);
        // Taken afresh on each pass, because a resize may have moved the buffer.
        char* outPtr = &out[outPos];
        size_t outLeft = out.size() - outPos;
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        outPos = out.size() - outLeft;
        if (rc != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG) {
            // iconv has already moved in and inLeft past what it converted, so the next pass
            // carries on from there. EINVAL below means a sequence cut off at the end of the
            // input; no more bytes will follow, so it is replaced like an invalid one.
            out.resize(out.size() * 2);
        } else if (errno == EILSEQ || errno == EINVAL) {
            // Skip the character and put the replacement in its place.
            size_t skip = SkipLength(in, inLeft, source);
            in += skip;
            inLeft -= skip;
            if (out.size() - outPos < replacementSize + 16)
                out.resize(out.size() * 2 + replacementSize);
            std::memcpy(&out[outPos], replacement, replacementSize);
            outPos += replacementSize;
            // Puts the converter back into its initial state before it goes on after the skipped
            // bytes.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else {
            // Any other error ends the loop, and the text converted so far is returned.
            break;
        }
    }
    iconv_close(cd);
    out.resize(outPos);
    return out;
}

// Naming the byte order keeps iconv from putting a byte order mark before the output; ToU16 and
// FromU16 rely on this same order.
const char kUtf16[] = "UTF-16LE";
const char kUtf8[] = "UTF-8";
const char kQuestion[] = "?";
const char16_t kReplacement16 = u'\uFFFD';
const char kReplacement8[] = "\xEF\xBF\xBD";

std::u16string ToU16(const std::string& bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    // The low byte comes first: AC 20 becomes U+20AC. An odd last byte would be dropped.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return text;
}

std::string FromU16(std::u16string_view text)
{
    std::string bytes(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return bytes;
}

std::string Replacement16Bytes() { return FromU16(std::u16string_view(&kReplacement16, 1)); }

bool AnsiIsUtf8() { return AnsiCodeSet() == kUtf8; }

}  // namespace

std::string AnsiCodeSet()
{
    const char* codeSet = nl_langinfo(CODESET);
    if (codeSet == nullptr || IsPlainAscii(codeSet))
        return kUtf8;
    return codeSet;
}

std::string AnsiFromUtf16(std::u16string_view text)
{
    std::string bytes = FromU16(text);
    std::string codeSet = AnsiCodeSet();
    // The replacement is "?" even when the code set is UTF-8, where AnsiFromUtf8 uses U+FFFD.
    return Convert(kUtf16, codeSet.c_str(), bytes.data(), bytes.size(), kQuestion, 1, ESource::Utf16);
}

std::u16string Utf16FromAnsi(std::string_view text)
{
    std::string codeSet = AnsiCodeSet();
    std::string repl = Replacement16Bytes();
    return ToU16(Convert(codeSet.c_str(), kUtf16, text.data(), text.size(), repl.data(), repl.size(),
                         AnsiIsUtf8() ? ESource::Utf8 : ESource::Other));
}

std::string AnsiFromUtf8(std::string_view text)
{
    // Converting UTF-8 to itself still checks it: malformed bytes come out as U+FFFD.
    if (AnsiIsUtf8())
        return Convert(kUtf8, kUtf8, text.data(), text.size(), kReplacement8, 3, ESource::Utf8);
    std::string codeSet = AnsiCodeSet();
    return Convert(kUtf8, codeSet.c_str(), text.data(), text.size(), kQuestion, 1, ESource::Utf8);
}

std::string Utf8FromAnsi(std::string_view text)
{
    std::string codeSet = AnsiCodeSet();
    return Convert(codeSet.c_str(), kUtf8, text.data(), text.size(), kReplacement8, 3,
                   AnsiIsUtf8() ? ESource::Utf8 : ESource::Other);
}

std::u16string Utf16FromUtf8(std::string_view text)
{
    std::string repl = Replacement16Bytes();
    return ToU16(Convert(kUtf8, kUtf16, text.data(), text.size(), repl.data(), repl.size(), ESource::Utf8));
}

std::string Utf8FromUtf16(std::u16string_view text)
{
    std::string bytes = FromU16(text);
    return Convert(kUtf16, kUtf8, bytes.data(), bytes.size(), kReplacement8, 3, ESource::Utf16);
}
