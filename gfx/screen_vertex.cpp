/*
 * Turns positions given as fractions of the virtual screen into pixel-space triangle lists, and
 * holds the helpers for rotating, fitting and snapping such fractions and for copying pixel rows.
 * Axis-aligned quads get their edges from AxisEdges, quarter-turned ones go through
 * BuildScreenQuadFromCorners, and lines through BuildSegmentQuad; all of them write vertices with
 * Put. The caller's array must have room for six vertices, and the return value is that count. The
 * only state kept between calls that affects results is the pixel-snap switch.
 */
#include "gfx/screen_vertex.h"

#include <cmath>
#include <cstring>

#include "core/screen_metrics.h"

namespace {

// Read only by AxisEdges, so it affects plain and half-turned quads; rotated, quarter-turned,
// corner-based and segment quads ignore it.
bool gPixelSnap = false;

inline void Put(ScreenVertex& v, float x, float y, uint32_t colour, float u, float t) {
  v.x = x;
  v.y = y;
  v.z = 0.0f;
  v.rhw = 1.0f;
  v.colour = colour;
  v.u = u;
  v.v = t;
}

// Pixel edges of an axis-aligned quad, half a pixel before the pixel grid.
struct Edges {
  float left, right, top, bottom;
};

// With snapping on, both edges are rounded and the width is their difference, so two quads sharing
// an edge meet without a gap or overlap. On a screen 100 wide, p.x 0.104 and s.x 0.104 give edges
// 10.4 and 20.8, rounded to 10 and 21: a width of 11, where rounding the size alone would give 10.
// The half-pixel shift then makes them 9.5 and 20.5, before the screen offset is added.
Edges AxisEdges(const math::Vec2& p, const math::Vec2& s) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float W = static_cast<float>(m.width);
  const float H = static_cast<float>(m.height);
  float x0, y0, width, height;
  if (gPixelSnap) {
    x0 = std::floor(W * p.x + 0.5f);
    y0 = std::floor(H * p.y + 0.5f);
    width = std::floor(W * (p.x + s.x) + 0.5f) - x0;
    height = std::floor(H * (s.y + p.y) + 0.5f) - y0;
  } else {
    x0 = W * p.x;
    y0 = H * p.y;
    width = W * s.x;
    height = H * s.y;
  }
  const float X = static_cast<float>(m.offsetX);
  const float Y = static_cast<float>(m.offsetY);
  const float L = x0 - 0.5f;
  const float R = x0 + width - 0.5f;
  const float T = y0 - 0.5f;
  const float B = y0 + height - 0.5f;
  return {L + X, R + X, T + Y, B + Y};
}

}  // namespace

void SetPixelSnap(bool on) { gPixelSnap = on; }
bool IsPixelSnap() { return gPixelSnap; }

int BuildScreenQuad(const math::Vec2& position, const math::Vec2& size, const math::Vec2& uv0,
                    const math::Vec2& uv1, uint32_t colour, ScreenVertex* out) {
  return BuildScreenQuadColors(position, size, uv0, uv1, colour, colour, colour, colour, out);
}

// uv0 belongs to the top-left corner and uv1 to the bottom-right, so a caller can mirror the
// picture by swapping their components. Both triangles run clockwise on screen for a positive
// size.
int BuildScreenQuadColors(const math::Vec2& position, const math::Vec2& size, const math::Vec2& uv0,
                          const math::Vec2& uv1, uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft,
                          uint32_t bottomRight, ScreenVertex* out) {
  const Edges e = AxisEdges(position, size);
  // Triangles: bottom-left, top-left, bottom-right; then top-right,
  // bottom-right, top-left.
  Put(out[0], e.left, e.bottom, bottomLeft, uv0.x, uv1.y);
  Put(out[1], e.left, e.top, topLeft, uv0.x, uv0.y);
  Put(out[2], e.right, e.bottom, bottomRight, uv1.x, uv1.y);
  Put(out[3], e.right, e.top, topRight, uv1.x, uv0.y);
  Put(out[4], e.right, e.bottom, bottomRight, uv1.x, uv1.y);
  Put(out[5], e.left, e.top, topLeft, uv0.x, uv0.y);
  return 6;
}

int BuildRotatedScreenQuad(const math::Vec2& centre, const math::Vec2& size, float degrees, const math::Vec2& uv0,
                           const math::Vec2& uv1, uint32_t colour, ScreenVertex* out) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float W = static_cast<float>(m.width);
  const float H = static_cast<float>(m.height);
  const float X = static_cast<float>(m.offsetX);
  const float Y = static_cast<float>(m.offsetY);
  // The engine's own constants, not pi / 180 and pi / 2.
  const float a = degrees * 0.01745f;
  const float sn = std::sin(a);
  const float cs = std::sin(a + 1.57079f);
  const float ex = size.x / 2.0f;
  const float ey = size.y / 2.0f;
  // sx and sy (-1 or 1) pick the corner. The cross terms carry a height into x and a width into y,
  // so they are scaled by the aspect ratio to keep pixel lengths. On 800 x 600, a size of 0.1 x
  // 0.1 is 80 x 60 pixels, and at 90 degrees it becomes 60 x 80.
  auto corner = [&](float sx, float sy, ScreenVertex& v, float u, float t) {
    const float x = (centre.x + sx * ex * cs + sy * ey * sn * m.heightOverWidth) * W + X;
    const float y = (centre.y - sx * ex * sn * m.widthOverHeight + sy * ey * cs) * H + Y;
    Put(v, x, y, colour, u, t);
  };
  corner(-1.0f, -1.0f, out[0], uv0.x, uv0.y);
  corner(1.0f, -1.0f, out[1], uv1.x, uv0.y);
  corner(1.0f, 1.0f, out[2], uv1.x, uv1.y);
  // Copies the two corners on the shared diagonal, so out[0] and out[2] must already be filled.
  out[3] = out[0];
  out[4] = out[2];
  corner(-1.0f, 1.0f, out[5], uv0.x, uv1.y);
  return 6;
}

int BuildOrientedScreenQuad(int orientation, const math::Vec2& position, const math::Vec2& size,
                            const math::Vec2& uv0, const math::Vec2& uv1, uint32_t colour, ScreenVertex* out) {
  // Swapping the two texture corners flips both axes, which is a half turn, and the quad itself
  // keeps its place and size.
  if (orientation == 2) return BuildScreenQuad(position, size, uv1, uv0, colour, out);
  if (orientation != 1 && orientation != 3) return BuildScreenQuad(position, size, uv0, uv1, colour, out);
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // Assembled in function-static storage: the builders run on the main thread
  // only and allocate nothing.
  static math::Vec2 corners[4];
  static math::Vec2 uvs[4];
  static uint32_t colours[4];
  // A quarter turn exchanges the sides in pixels, not in fractions. On 800 x 600, a size of 0.2 x
  // 0.1 (160 x 60 pixels) gives w 0.075 and h about 0.267, which is 60 x 160 pixels. The top-left
  // corner stays at position, so the quad does not turn about its centre.
  const float w = size.y * m.heightOverWidth;
  const float h = size.x * m.widthOverHeight;
  corners[0] = {position.x, position.y};
  corners[1] = {position.x, position.y + h};
  corners[2] = {position.x + w, position.y};
  corners[3] = {position.x + w, position.y + h};
  // With orientation 1 the top-right corner gets (uv0.x, uv0.y), the picture's own top-left, so
  // the picture turns clockwise. With 3 the exchanged pair puts that point at the bottom-left, a
  // counter-clockwise turn.
  const math::Vec2& A = orientation == 1 ? uv0 : uv1;
  const math::Vec2& B = orientation == 1 ? uv1 : uv0;
  uvs[0] = {A.x, B.y};
  uvs[1] = {B.x, B.y};
  uvs[2] = {A.x, A.y};
  uvs[3] = {B.x, A.y};
  colours[0] = colours[1] = colours[2] = colours[3] = colour;
  return BuildScreenQuadFromCorners(out, uvs, corners, colours);
}

int BuildScreenQuadFromCorners(ScreenVertex* out, const math::Vec2* uvs, const math::Vec2* corners,
                               const uint32_t* colours) {
  static const math::Vec2 kUnitUVs[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
  static const uint32_t kWhite[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  if (!uvs) uvs = kUnitUVs;
  if (!colours) colours = kWhite;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float W = static_cast<float>(m.width);
  const float H = static_cast<float>(m.height);
  const float X = static_cast<float>(m.offsetX);
  const float Y = static_cast<float>(m.offsetY);
  // Applies the same half-pixel shift as AxisEdges but never rounds. Input index c follows the
  // enum below, while the output follows the triangle order of BuildScreenQuadColors.
  auto put = [&](ScreenVertex& v, int c) {
    Put(v, W * corners[c].x - 0.5f + X, H * corners[c].y - 0.5f + Y, colours[c], uvs[c].x, uvs[c].y);
  };
  enum { kTL = 0, kBL = 1, kTR = 2, kBR = 3 };
  put(out[0], kBL);
  put(out[1], kTL);
  put(out[2], kBR);
  put(out[3], kTR);
  put(out[4], kBR);
  put(out[5], kTL);
  return 6;
}

int BuildSegmentQuad(const math::Vec2& uvA, ScreenVertex* out, const math::Vec2& uvB, const math::Vec2& from,
                     const math::Vec2& to, float halfWidth, uint32_t colour) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float W = static_cast<float>(m.width);
  const float H = static_cast<float>(m.height);
  const float X = static_cast<float>(m.offsetX);
  const float Y = static_cast<float>(m.offsetY);
  // The segment's direction given a quarter turn. For a horizontal segment running right, n is (0,
  // 1), so on a screen 800 wide a halfWidth of 0.01 gives ox 0 and oy 8: a strip 16 pixels high.
  math::Vec2 n(from.y - to.y, to.x - from.x);
  n.Normalize();
  // Both offsets use the width, so the strip is as wide in pixels whatever
  // its direction.
  const float ox = W * halfWidth * n.x;
  const float oy = W * halfWidth * n.y;
  const float fx = W * from.x + X, fy = H * from.y + Y;
  const float tx = W * to.x + X, ty = H * to.y + Y;
  // The from end takes uvB.y and the to end uvA.y, so v falls from uvB to uvA along the segment.
  Put(out[0], fx - ox, fy - oy, colour, uvA.x, uvB.y);
  Put(out[1], tx + ox, ty + oy, colour, uvB.x, uvA.y);
  Put(out[2], fx + ox, fy + oy, colour, uvB.x, uvB.y);
  Put(out[3], fx - ox, fy - oy, colour, uvA.x, uvB.y);
  Put(out[4], tx - ox, ty - oy, colour, uvA.x, uvA.y);
  Put(out[5], tx + ox, ty + oy, colour, uvB.x, uvA.y);
  return 6;
}

int BuildLineQuad(const math::Vec2& from, const math::Vec2& to, float halfWidth, uint32_t colour,
                  ScreenVertex* out) {
  // Both v values are 0.5, so the texture's middle row gives the profile across the line, whatever
  // the line's length.
  return BuildSegmentQuad(math::Vec2(0.0f, 0.5f), out, math::Vec2(1.0f, 0.5f), from, to, halfWidth, colour);
}

// Screen y grows downward, so a positive angle turns clockwise, the opposite sense to
// BuildRotatedScreenQuad. On 800 x 600, (0.1, 0) turned by a quarter becomes about (0, 0.133), 80
// pixels long both times.
void RotateScreenVector(math::Vec2& v, float radians) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float cs = std::cos(radians);
  const float sn = std::sin(radians);
  // Both results are computed before v is written, since each needs the old x and y.
  const float x = cs * v.x - sn * v.y * m.heightOverWidth;
  const float y = sn * v.x * m.widthOverHeight + cs * v.y;
  v.x = x;
  v.y = y;
}

// k is the width-to-height ratio of the space v is measured in, and it must not be zero because x
// divides by it. A k of 1 with useScreenAspect gives the same turn as RotateScreenVector.
void RotateScreenVectorScaled(math::Vec2& v, float radians, float k, bool useScreenAspect) {
  if (useScreenAspect) k = k * util::ScreenMetrics::Instance().widthOverHeight;
  const float cs = std::cos(radians);
  const float sn = std::sin(radians);
  const float x = cs * v.x - sn * v.y / k;
  const float y = k * sn * v.x + cs * v.y;
  v.x = x;
  v.y = y;
}

bool FitSpanToAspect(uint32_t designWidth, uint32_t designHeight, uint32_t screenWidth, uint32_t screenHeight,
                     float* start, float* length, float tolerance) {
  // Either pointer may be null to fit just the other value. False also covers the case where no
  // change is needed, so it is not an error.
  if (!start && !length) return false;
  if (designWidth == 0 || designHeight == 0 || screenWidth == 0 || screenHeight == 0) return false;
  if (designWidth == screenWidth && designHeight == screenHeight) return false;
  const float a = static_cast<float>(designWidth);
  const float b = static_cast<float>(designHeight);
  const float c = static_cast<float>(screenWidth);
  const float d = static_cast<float>(screenHeight);
  // Written so that a comparison with an undefined result counts as false.
  if (!(std::fabs(a / b - c / d) > tolerance)) return false;
  // The span is scaled by k and the spare width is split evenly on both sides. A 960 x 720 design
  // on 1280 x 720 has k 0.75, so start 0 and length 1 become 0.125 and 0.75.
  const float k = a / c;
  if (start) *start = *start * k + (c - a) * 0.5f / c;
  if (length) *length = *length * k;
  return true;
}

bool FitQuadToAspect(uint32_t designWidth, uint32_t designHeight, uint32_t screenWidth, uint32_t screenHeight,
                     math::Vec2& position, math::Vec2& size, float tolerance) {
  float x = position.x;
  float w = size.x;
  if (!FitSpanToAspect(designWidth, designHeight, screenWidth, screenHeight, &x, &w, tolerance)) return false;
  position.x = x;
  size.x = w;
  return true;
}

// Rounds whatever the pixel-snap switch says, with halves going up, and adds neither the screen
// offset nor the half-pixel shift.
void SnapToPixel(math::Vec2& p) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  p.x = std::floor(p.x * static_cast<float>(m.width) + 0.5f) * m.inverseWidth;
  p.y = std::floor(p.y * static_cast<float>(m.height) + 0.5f) * m.inverseHeight;
}

// The source rows are tightly packed and must not overlap the destination. When the pitch equals
// the row size, one memcpy moves everything; otherwise each row is copied alone and the padding is
// left untouched. Rows of 100 pixels are 400 bytes, so a pitch of 512 leaves 112 bytes after each.
bool CopyPixelRows(uint32_t rows, void* destination, const void* source, uint32_t pixelsPerRow,
                   uint32_t destinationPitch) {
  const size_t rowBytes = static_cast<size_t>(pixelsPerRow) * 4;
  if (rowBytes == destinationPitch) {
    std::memcpy(destination, source, static_cast<size_t>(rows) * destinationPitch);
    return true;
  }
  if (rowBytes > destinationPitch) return false;
  auto* d = static_cast<uint8_t*>(destination);
  const auto* s = static_cast<const uint8_t*>(source);
  for (uint32_t r = 0; r < rows; ++r) {
    std::memcpy(d, s, rowBytes);
    d += destinationPitch;
    s += rowBytes;
  }
  return true;
}
