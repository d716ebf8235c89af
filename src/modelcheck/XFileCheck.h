#pragma once
// The check of a DirectX X file before the engine's stock X loader sees it. That loader trusts
// the file: counts that do not match their lists, indices past their arrays and vertex
// declarations shorter than the vertices make it read and write outside its arrays, and its
// binary reader follows every length in the file without looking at the file's end. The check
// walks the file (text or binary) as the stock loader reads it and, when nothing in it would
// lead the loader astray, writes a clean text copy of what the loader would take from it; the
// loader is given that copy, so it never meets the original's bytes.
#include <cstddef>
#include <cstdint>
#include <string>

// True when data starts with a complete X file header: "xof ", a four-digit version, the format
// "txt " or "bin " and the float size "0032" or "0064". (Compressed files are not read.)
bool CheckXHeader(const std::uint8_t* data, std::size_t size);

// data: the whole file, header included. False when the header or the file is malformed; else
// out holds the clean copy: the meshes in the model's rest pose (frame transforms applied, no
// skinning or animation), with their normals, texture coordinates, vertex colours, second
// texture coordinates and materials with their texture names.
bool CleanXFile(const std::uint8_t* data, std::size_t size, std::string& out);
