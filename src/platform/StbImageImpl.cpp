// The one translation unit that compiles stb_image. Pictures come from outside, so the decoder
// refuses absurd dimensions before it allocates. The catalog reads only BMP and TGA with it
// (JPEG and PNG go to libjpeg-turbo and libpng); its JPEG and GIF readers have known memory
// bugs and no caller, so they are left out, like the formats no picture comes in. PNG stays:
// the tests read the pictures we export back with it.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_MAX_DIMENSIONS (1 << 16)
#define STBI_NO_JPEG
#define STBI_NO_GIF
#define STBI_NO_PSD
#define STBI_NO_PIC
#define STBI_NO_PNM
#define STBI_NO_HDR
#include <stb_image.h>
