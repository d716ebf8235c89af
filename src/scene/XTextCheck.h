#pragma once
// A walk over a text X file's data objects as the engine's stock X loader reads them, checking
// what that loader takes on trust: counts that match their lists, face and vertex indices inside
// their arrays, material lists that name existing materials, balanced braces.
#include <cstddef>
#include <cstdint>

// data: the whole file, header included (CheckXBody has accepted the header and its format is
// "txt "). True when the stock loader can build its mesh without leaving its arrays.
bool CheckXText(const std::uint8_t* data, std::size_t size);
