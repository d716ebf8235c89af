#pragma once
// Resources compiled into the library: located by type and numeric id; the bytes live as long
// as the module and are never copied.
#include <cstddef>
#include <cstdint>

struct SResource {
    const uint8_t* data = nullptr;
    size_t size = 0;
    explicit operator bool() const { return data != nullptr; }
};

// type "IMG" 136..140: the built-in facility pictures (24-bit BMP files).
SResource ReadOwnResource(const char* type, int id);
