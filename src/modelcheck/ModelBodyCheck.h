#pragma once
// Checks of a model file's bytes before the engine's stock loaders see them. The stock 3DS
// loader trusts every length and count in the file (a short chunk makes it seek backwards, a
// name without its zero makes it read on, a face list may index past its arrays), and the stock
// X loader reads a 16-byte header from files of any size. These checks walk the bytes exactly
// as the stock loaders will and refuse anything that would lead them outside the buffer.
#include <cstddef>
#include <cstdint>

// True when the stock 3DS loader can read data without leaving [data, data + size): chunk
// headers with lengths of at least 6 that stay inside the buffer, no backward seeks, zero-
// terminated names inside their chunks, vertex and texture coordinate arrays of the size their
// chunk gives, material groups that name existing faces, no array given twice in one object,
// and nesting no deeper than the stack allows.
bool Check3dsBody(const std::uint8_t* data, std::size_t size);

// True when data starts with a complete X file header: "xof ", a four-digit version, the format
// "txt " or "bin " and the float size "0032" or "0064".
bool CheckXBody(const std::uint8_t* data, std::size_t size);
