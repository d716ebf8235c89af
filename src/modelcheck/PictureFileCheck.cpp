/*
 * Judges a JPEG or PNG by its structure and claimed size, without decoding a pixel. The JPEG check
 * moves one position from marker to marker, over segments by their lengths and over scan data byte
 * by byte, until the end marker falls on the last two bytes. The PNG check looks only at fixed
 * offsets up to the first chunk's height. Both put width and height through the same limits.
 */
#include "PictureFileCheck.h"

namespace {

// Far beyond any texture; keeps a hostile header from asking for gigabytes.
const std::uint32_t MAX_SIDE = 16384;
// Limits large pictures further than the side limit does: 16384 x 4096 just passes, 16384 x 4097
// does not.
const std::uint64_t MAX_PIXELS = std::uint64_t(8192) * 8192;

std::uint32_t Be16(const std::uint8_t* p) { return std::uint32_t(p[0]) << 8 | p[1]; }
std::uint32_t Be32(const std::uint8_t* p) { return Be16(p) << 16 | Be16(p + 2); }

bool SensibleSize(std::uint32_t w, std::uint32_t h) {
    return w > 0 && h > 0 && w <= MAX_SIDE && h <= MAX_SIDE && std::uint64_t(w) * h <= MAX_PIXELS;
}

// The three excluded values lie in the frame range but mark Huffman tables, a reserved extension
// and arithmetic coding conditions.
bool IsFrameMarker(std::uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

}  // namespace

bool CheckJpegFile(const std::uint8_t* d, std::size_t n) {
    if (!d || n < 4 || d[0] != 0xFF || d[1] != 0xD8 || d[n - 2] != 0xFF || d[n - 1] != 0xD9)
        return false;
    std::size_t pos = 2;
    bool frame = false;
    while (pos < n) {
        if (d[pos] != 0xFF)
            return false;
        while (pos < n && d[pos] == 0xFF)
            ++pos;
        if (pos >= n)
            return false;
        const std::uint8_t marker = d[pos++];
        if (marker == 0xD9)
            return frame && pos == n;
        if (marker == 0x01)
            continue;
        if (marker == 0x00 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7))
            return false;
        if (n - pos < 2)
            return false;
        const std::uint32_t length = Be16(d + pos);
        if (length < 2 || length > n - pos)
            return false;
        if (IsFrameMarker(marker)) {
            // The length counts its own two bytes; precision follows, then height at +3 and width
            // at +5, so a length of 8 covers both reads.
            if (length < 8 || !SensibleSize(Be16(d + pos + 5), Be16(d + pos + 3)))
                return false;
            frame = true;
        }
        pos += length;
        if (marker == 0xDA) {
            // The scan's entropy-coded data runs to the next marker other than stuffing and
            // restart markers; it must reach one inside the file.
            for (;;) {
                if (pos >= n)
                    return false;
                if (d[pos] != 0xFF) {
                    ++pos;
                    continue;
                }
                if (pos + 1 >= n)
                    return false;
                const std::uint8_t next = d[pos + 1];
                if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                    pos += 2;
                    continue;
                }
                if (next == 0xFF) {
                    ++pos;
                    continue;
                }
                // pos stays on the 0xFF, so the outer loop reads this marker next; that is how
                // files with several scans are followed.
                break;
            }
        }
    }
    // Reached when a segment's length runs exactly to the end of the file and so takes the closing
    // 0xFF 0xD9 as its own content.
    return false;
}

bool CheckPngFile(const std::uint8_t* d, std::size_t n) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!d || n < 8 + 8 + 13 + 4)
        return false;
    for (int i = 0; i < 8; ++i)
        if (d[i] != signature[i])
            return false;
    if (Be32(d + 8) != 13 || d[12] != 'I' || d[13] != 'H' || d[14] != 'D' || d[15] != 'R')
        return false;
    return SensibleSize(Be32(d + 16), Be32(d + 20));
}
