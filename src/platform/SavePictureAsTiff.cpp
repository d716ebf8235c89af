#include "SavePictureAsTiff.h"

#include <algorithm>
#include <fcntl.h>
#include <tiffio.h>
#include <unistd.h>
#include <vector>
#include "BitmapTransfer.h"

namespace {
// Our messages must not reach the host's output, and the host's own libtiff handlers must stay
// as they are, so the handlers go with this one file only. Returning 1 stops the global ones.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Opens a path (fd < 0) or a descriptor of our own that TIFFClose then closes.
TIFF* OpenQuiet(const std::string& path, int fd)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    TIFF* tif = fd < 0 ? TIFFOpenExt(path.c_str(), "w", options) : TIFFFdOpenExt(fd, path.c_str(), "w", options);
    TIFFOpenOptionsFree(options);
    return tif;
}

bool WriteSquareTiff(const CBitmap32& picture, const std::string& path, int fd)
{
    if (picture.IsEmpty()) {
        if (fd >= 0)
            close(fd);
        return false;
    }
    const int side = std::max(picture.Width(), picture.Height());
    CBitmap32 square(side, side);
    StretchTransfer(square, 0, 0, side, side, picture, ETransferMode::Copy);

    TIFF* tif = OpenQuiet(path, fd);
    if (tif == nullptr) {
        if (fd >= 0)
            close(fd);
        return false;
    }
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(side));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(side));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));

    // The ceiling image is opaque (its alpha bytes carry nothing), so only R, G, B are written.
    std::vector<uint8_t> row(static_cast<size_t>(side) * 3);
    bool ok = true;
    for (int y = 0; y < side && ok; ++y) {
        const uint8_t* src = square.Row(y);
        for (int x = 0; x < side; ++x) {
            row[3 * x + 0] = src[4 * x + 2];
            row[3 * x + 1] = src[4 * x + 1];
            row[3 * x + 2] = src[4 * x + 0];
        }
        ok = TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0) >= 0;
    }
    // The directory is written at the flush; a failure there (a full disk) fails the file.
    ok = TIFFFlush(tif) == 1 && ok;
    TIFFClose(tif);
    return ok;
}
}  // namespace

bool SavePictureAsTiff(const CBitmap32& picture, const std::string& path)
{
    return WriteSquareTiff(picture, path, -1);
}

bool SavePictureAsTiff(const CBitmap32& picture, int fd)
{
    const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return false;
    return WriteSquareTiff(picture, "roof.tif", own);
}
