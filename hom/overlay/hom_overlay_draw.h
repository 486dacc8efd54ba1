#pragma once
// The drawing the overlay animations and backgrounds share: screen-sized
// render-target pictures and full-screen quads.

#include <cstdint>

#include "core/vec.h"

class ImageCache;

namespace hom {

// A 32-bit render-target picture of the next powers of two (at least 2) of
// the virtual screen's width and height, or null.
ImageCache* AllocateScreenPicture(const char* sourceFile, const char* tag, int line);
// The part of the picture the screen covers: (screen width / picture
// width, screen height / picture height); (1, 1) without a picture.
math::Vec2 ScreenWindowOf(const ImageCache* picture);
// The picture's window uv0..uv1 as one quad at corner, of size (screen units).
void DrawPicture(ImageCache* picture, const math::Vec2& corner, const math::Vec2& size, const math::Vec2& uv0,
                 const math::Vec2& uv1, uint32_t colour);
// One untextured quad over the whole screen.
void DrawScreenColour(uint32_t colour);
uint32_t WhiteWithAlpha(float alpha);
uint32_t BlackWithAlpha(float alpha);

}  // namespace hom
