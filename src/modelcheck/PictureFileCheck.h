#pragma once
// Checks of embedded JPEG and PNG files before the engine's image readers see them. The
// engine's JPEG reader feeds libjpeg from memory without bounds: a marker segment longer than
// the file makes it skip past the buffer, and a file that ends inside its scan makes libjpeg
// read on past the end. Its PNG reader allocates whatever size the header claims.
#include <cstddef>
#include <cstdint>

// A complete JPEG file: SOI, marker segments that fit the file, every scan's data followed by a
// marker, EOI as the last two bytes, and a frame of a sensible size.
bool CheckJpegFile(const std::uint8_t* data, std::size_t size);

// A PNG signature followed by an IHDR chunk of a sensible size.
bool CheckPngFile(const std::uint8_t* data, std::size_t size);
