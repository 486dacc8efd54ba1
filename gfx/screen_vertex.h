#pragma once
// The vertex types of the 2D pipeline and the builders that turn positions
// given as fractions of the virtual screen into screen-space quads: two
// triangles, six vertices, written straight into the caller's array.
//
// Every builder reads the screen metrics and offsets when it runs, so a quad
// built for one frame must not be kept once the screen size or the offsets
// change.

#include <cstdint>

#include "core/vec.h"

// A pre-transformed vertex: pixel position (screen offset already added),
// z 0 and rhw 1 in 2D drawing, a packed 0xAARRGGBB colour and one texture
// coordinate pair. 28 bytes, no padding: draw calls stream arrays of it.
struct ScreenVertex {
  float x;
  float y;
  float z;
  float rhw;
  uint32_t colour;
  float u;
  float v;
};
static_assert(sizeof(ScreenVertex) == 28);

// As ScreenVertex with a second texture coordinate pair (two-texture draws).
struct ScreenVertex2UV {
  float x;
  float y;
  float z;
  float rhw;
  uint32_t colour;
  float u0;
  float v0;
  float u1;
  float v1;
};
static_assert(sizeof(ScreenVertex2UV) == 36);

// A 3D vertex for the scene draw calls.
struct SceneVertex {
  float x;
  float y;
  float z;
  uint32_t colour;
  float u;
  float v;
};
static_assert(sizeof(SceneVertex) == 24);

// The pixel-snap switch: while on, the axis-aligned builders round positions
// to whole pixels. Process-wide, off at start; the game turns it on once.
void SetPixelSnap(bool on);
bool IsPixelSnap();

// Axis-aligned quad (texel centres on pixel centres: every edge sits half a
// pixel before its pixel position). Returns 6.
int BuildScreenQuad(const math::Vec2& position, const math::Vec2& size, const math::Vec2& uv0,
                    const math::Vec2& uv1, uint32_t colour, ScreenVertex* out);
// As BuildScreenQuad with a colour for each corner.
int BuildScreenQuadColors(const math::Vec2& position, const math::Vec2& size, const math::Vec2& uv0,
                          const math::Vec2& uv1, uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft,
                          uint32_t bottomRight, ScreenVertex* out);
// Turned about its centre by degrees (counter-clockwise on screen for a
// positive angle); no snapping, no half-pixel shift.
int BuildRotatedScreenQuad(const math::Vec2& centre, const math::Vec2& size, float degrees, const math::Vec2& uv0,
                           const math::Vec2& uv1, uint32_t colour, ScreenVertex* out);
// Orientation 1 and 3 are quarter turns, 2 a half turn of the picture; any
// other value is the plain quad.
int BuildOrientedScreenQuad(int orientation, const math::Vec2& position, const math::Vec2& size,
                            const math::Vec2& uv0, const math::Vec2& uv1, uint32_t colour, ScreenVertex* out);
// Corners (and their texture coordinates and colours) in the order top-left,
// bottom-left, top-right, bottom-right. Without texture coordinates the
// corners get the unit square; without colours they are opaque white.
int BuildScreenQuadFromCorners(ScreenVertex* out, const math::Vec2* uvs, const math::Vec2* corners,
                               const uint32_t* colours);
// A strip of half width halfWidth (a fraction of the screen width) along a
// segment: u runs across the strip, v along it.
int BuildSegmentQuad(const math::Vec2& uvA, ScreenVertex* out, const math::Vec2& uvB, const math::Vec2& from,
                     const math::Vec2& to, float halfWidth, uint32_t colour);
int BuildLineQuad(const math::Vec2& from, const math::Vec2& to, float halfWidth, uint32_t colour,
                  ScreenVertex* out);

// Rotation of a vector given in screen fractions, corrected for the screen's
// aspect so the turn happens in pixel space.
void RotateScreenVector(math::Vec2& v, float radians);
void RotateScreenVectorScaled(math::Vec2& v, float radians, float k, bool useScreenAspect);

// Narrows a design span to keep the design's aspect on a screen of another
// shape, centred; false (and nothing changed) when the shapes differ by no
// more than the tolerance or a size is missing.
bool FitSpanToAspect(uint32_t designWidth, uint32_t designHeight, uint32_t screenWidth, uint32_t screenHeight,
                     float* start, float* length, float tolerance);
bool FitQuadToAspect(uint32_t designWidth, uint32_t designHeight, uint32_t screenWidth, uint32_t screenHeight,
                     math::Vec2& position, math::Vec2& size, float tolerance);

// Rounds a fractional point to the pixel grid.
void SnapToPixel(math::Vec2& p);

// Copies rows of 4-byte pixels into a buffer of the given pitch; false (and
// nothing copied) when a row is longer than the pitch.
bool CopyPixelRows(uint32_t rows, void* destination, const void* source, uint32_t pixelsPerRow,
                   uint32_t destinationPitch);
