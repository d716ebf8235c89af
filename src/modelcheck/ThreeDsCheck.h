#pragma once
// The check of a 3DS file before the engine's stock 3DS loader sees it. That loader trusts every
// length and count in the file: a short chunk makes it seek backwards, a name without its zero
// makes it read on, a face list may index past its arrays, an array of the wrong size is left
// unallocated but still indexed. The check walks the chunks exactly as the stock loader will
// (its counting quirks included) and refuses anything that would lead it outside the file or
// into those faults. Everything else is accepted: several objects, any materials, texture
// names, chunks the loader does not know.
#include <cstddef>
#include <cstdint>
#include <vector>

// True when the stock 3DS loader can read data safely; out then holds the bytes to give it: the
// file up to the end of its main chunk without the keyframer chunks (they carry animation the
// loader never applies, and it reads them wrongly: two bytes of their header go uncounted and it
// reads on past them), the main chunk's length shortened to match. Refused: chunk headers with
// lengths below 6 or past the end, backward seeks, names without their zero inside the file or
// chunk, vertex and texture coordinate arrays of another size than their chunk gives, material
// groups that name faces that do not exist, an array given twice in one object (the loader leaks
// the first), nesting deeper than the stack allows.
bool Clean3dsFile(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out);
