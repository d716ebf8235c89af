// The one translation unit that compiles stb_image. Pictures come from outside, so the decoder
// refuses absurd dimensions before it allocates.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_MAX_DIMENSIONS (1 << 16)
#include <stb_image.h>
