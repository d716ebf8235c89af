#pragma once
// Small encoded pictures for the catalog tests, made with stb_image_write.
#include <cstdint>
#include <vector>

// width x height RGBA pixels (R,G,B,A order), encoded.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba, int channels = 4);
std::vector<uint8_t> EncodeBmp(int width, int height, const std::vector<uint8_t>& rgb);
// A plain opaque picture of one colour.
std::vector<uint8_t> SolidPng(int width, int height, uint8_t r = 200, uint8_t g = 100, uint8_t b = 50);
