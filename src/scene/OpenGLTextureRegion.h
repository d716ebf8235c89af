#pragma once
// Partial uploads into a texture of the engine's OpenGL driver. The engine's own road (lock,
// unlock) sends the whole image again and lets the driver rebuild every mip level from it, which
// for the ceiling image costs more than a frame; here only the changed rectangle of each level
// is sent, from levels the caller keeps.
#include <irrlicht.h>

// The OpenGL texture object behind the texture; 0 when it is not one of the OpenGL driver's.
unsigned OpenGLTextureName(irr::video::ITexture& texture);

// Turns the driver's automatic mip level rebuild off for the texture (it would redo every level
// after each partial upload of level 0): its levels are the caller's from now on.
bool TakeOverOpenGLMipLevels(irr::video::ITexture& texture);

// Writes width × height A8R8G8B8 pixels (rows of rowPixels pixels, top row first) into mip level
// `level` of the texture at (x, y). The engine's texture bindings and the pixel unpacking state
// are left as they were. False when the texture is not one of the OpenGL driver's.
bool WriteOpenGLTextureRegion(irr::video::ITexture& texture, unsigned level, int x, int y, int width, int height,
                              const irr::u32* pixels, unsigned rowPixels);
