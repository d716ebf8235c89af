#include "JpegDecoder.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared before it
#include <jpeglib.h>
#include <jerror.h>
#include "PictureLimits.h"

namespace {

// A damaged progressive file can repeat cheap scans without end, and every scan makes libjpeg
// pass over the whole picture again; real files have a dozen at most.
const int kMaxScans = 500;
// Enough for the coefficient buffers of a progressive picture of the largest size we accept.
const long kMaxDecoderMemory = 512L << 20;

// libjpeg's default error handler ends the process; ours jumps back to DecodeJpeg instead.
struct SJpegErrors {
    jpeg_error_mgr manager;  // first, so that the decoder's err pointer is also ours
    std::jmp_buf escape;
};

[[noreturn]] void EscapeFromDecoder(j_common_ptr decoder)
{
    std::longjmp(reinterpret_cast<SJpegErrors*>(decoder->err)->escape, 1);
}

// libjpeg reads on past damage with a warning, which by default goes to the host's stderr. A
// file that ends, or whose scan data stops, before the last pixel would give a picture with a
// grey part: that is refused like a truncated PNG. Other damage it recovers from.
void OnMessage(j_common_ptr decoder, int level)
{
    const int code = decoder->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        EscapeFromDecoder(decoder);
}

void LimitScans(j_common_ptr decoder)
{
    if (reinterpret_cast<j_decompress_ptr>(decoder)->input_scan_number > kMaxScans)
        EscapeFromDecoder(decoder);
}

// Adobe writes CMYK inverted (255 is no ink), so each channel times the inverted black is
// already the colour.
void CmykRowToBgra(uint8_t* row, unsigned width)
{
    for (unsigned x = 0; x < width; ++x) {
        uint8_t* p = row + 4 * x;
        const unsigned c = p[0], m = p[1], y = p[2], k = p[3];
        p[0] = static_cast<uint8_t>((y * k + 127) / 255);
        p[1] = static_cast<uint8_t>((m * k + 127) / 255);
        p[2] = static_cast<uint8_t>((c * k + 127) / 255);
        p[3] = 255;
    }
}

// Runs under DecodeJpeg's jump target: no local here may need a destructor, since an error
// leaves this frame by longjmp.
bool ReadPixels(jpeg_decompress_struct& decoder, CatalogImage& image)
{
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK)
        return false;
    if (!PictureSizeAllowed(decoder.image_width, decoder.image_height))
        return false;
    // libjpeg converts grey and YCbCr itself, straight into our B, G, R, A layout; CMYK it
    // only hands over.
    const bool cmyk = decoder.jpeg_color_space == JCS_CMYK || decoder.jpeg_color_space == JCS_YCCK;
    decoder.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&decoder);
    if (decoder.output_components != 4)
        return false;
    image.bitmap.Reset(static_cast<int>(decoder.output_width), static_cast<int>(decoder.output_height));
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = image.bitmap.Row(static_cast<int>(decoder.output_scanline));
        if (jpeg_read_scanlines(&decoder, &row, 1) != 1)
            return false;
        if (cmyk)
            CmykRowToBgra(row, decoder.output_width);
    }
    jpeg_finish_decompress(&decoder);
    image.bitsPerPixel = 24;
    return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* bytes, size_t count, CatalogImage& image)
{
    jpeg_decompress_struct decoder;
    SJpegErrors errors;
    jpeg_progress_mgr progress;
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = EscapeFromDecoder;
    errors.manager.emit_message = OnMessage;
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&decoder);
        image.Clear();
        return false;
    }
    jpeg_create_decompress(&decoder);
    decoder.mem->max_memory_to_use = kMaxDecoderMemory;
    progress.progress_monitor = LimitScans;
    decoder.progress = &progress;
    jpeg_mem_src(&decoder, bytes, static_cast<unsigned long>(count));
    const bool decoded = ReadPixels(decoder, image);
    jpeg_destroy_decompress(&decoder);
    if (!decoded)
        image.Clear();
    return decoded;
}
