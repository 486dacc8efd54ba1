#pragma once
// A picture the image tool paints: its pixels fill the power-of-two image
// the game's textures are made of, the painted part its top left.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "picture_file.h"

namespace imagegen {

class Picture {
 public:
  Picture(uint32_t w, uint32_t h) : w_(w), h_(h) {
    iw_ = 1;
    while (iw_ < w) iw_ *= 2;
    ih_ = 1;
    while (ih_ < h) ih_ *= 2;
    pixels_.assign(static_cast<size_t>(iw_) * ih_, 0u);
  }
  uint32_t Width() const { return w_; }
  uint32_t Height() const { return h_; }
  uint32_t ImageWidth() const { return iw_; }
  uint32_t ImageHeight() const { return ih_; }

  void Rect(int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = std::max(y0, 0); y < std::min(y1, static_cast<int>(h_)); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, static_cast<int>(w_)); ++x) At(x, y) = c;
  }
  void Frame(int x0, int y0, int x1, int y1, int width, uint32_t c) {
    Rect(x0, y0, x1, y0 + width, c);
    Rect(x0, y1 - width, x1, y1, c);
    Rect(x0, y0, x0 + width, y1, c);
    Rect(x1 - width, y0, x1, y1, c);
  }
  void Disc(float cx, float cy, float r, uint32_t c) {
    for (int y = 0; y < static_cast<int>(h_); ++y)
      for (int x = 0; x < static_cast<int>(w_); ++x) {
        const float dx = static_cast<float>(x) + 0.5f - cx;
        const float dy = static_cast<float>(y) + 0.5f - cy;
        if (dx * dx + dy * dy <= r * r) At(x, y) = c;
      }
  }
  void Ellipse(float cx, float cy, float rx, float ry, uint32_t c) {
    for (int y = 0; y < static_cast<int>(h_); ++y)
      for (int x = 0; x < static_cast<int>(w_); ++x) {
        const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
        const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
        if (dx * dx + dy * dy <= 1.0f) At(x, y) = c;
      }
  }
  // Rows from one colour to another.
  void Gradient(int y0, int y1, uint32_t top, uint32_t bottom) {
    for (int y = std::max(y0, 0); y < std::min(y1, static_cast<int>(h_)); ++y) {
      const float t = y1 > y0 + 1 ? static_cast<float>(y - y0) / static_cast<float>(y1 - y0 - 1) : 0.0f;
      const uint32_t c = Mix(top, bottom, t);
      for (int x = 0; x < static_cast<int>(w_); ++x) At(x, y) = c;
    }
  }
  // A filled triangle.
  void Triangle(float ax, float ay, float bx, float by, float cx, float cy, uint32_t c) {
    const auto side = [](float px, float py, float qx, float qy, float x, float y) {
      return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    for (int y = 0; y < static_cast<int>(h_); ++y)
      for (int x = 0; x < static_cast<int>(w_); ++x) {
        const float fx = static_cast<float>(x) + 0.5f;
        const float fy = static_cast<float>(y) + 0.5f;
        const float d1 = side(ax, ay, bx, by, fx, fy);
        const float d2 = side(bx, by, cx, cy, fx, fy);
        const float d3 = side(cx, cy, ax, ay, fx, fy);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) At(x, y) = c;
      }
  }
  // A digit in seven bars of the stroke's width, filling the box from
  // (x, y) of w by h pixels.
  void Digit(int digit, int x, int y, int w, int h, int stroke, uint32_t c) {
    // Bars a (top), b, c (right), d (bottom), e, f (left), g (middle).
    static const uint8_t kBars[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const uint8_t on = kBars[((digit % 10) + 10) % 10];
    const int mid = y + (h - stroke) / 2;
    // A one alone in its box stands in the middle, not on the right.
    if (on == 0x06) {
      Rect(x + (w - stroke) / 2, y, x + (w + stroke) / 2, y + h, c);
      return;
    }
    if (on & 0x01) Rect(x, y, x + w, y + stroke, c);
    if (on & 0x02) Rect(x + w - stroke, y, x + w, mid + stroke, c);
    if (on & 0x04) Rect(x + w - stroke, mid, x + w, y + h, c);
    if (on & 0x08) Rect(x, y + h - stroke, x + w, y + h, c);
    if (on & 0x10) Rect(x, mid, x + stroke, y + h, c);
    if (on & 0x20) Rect(x, y, x + stroke, mid + stroke, c);
    if (on & 0x40) Rect(x, mid, x + w, mid + stroke, c);
  }
  bool Save(const std::filesystem::path& path) const { return Write(path, pixels_, iw_, ih_); }
  // The colour at a point of the picture, 0 outside it.
  uint32_t Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(w_) || y >= static_cast<int>(h_)) return 0u;
    return pixels_[static_cast<size_t>(y) * iw_ + static_cast<size_t>(x)];
  }

  static uint32_t Mix(uint32_t a, uint32_t b, float t) {
    uint32_t out = 0;
    for (int s = 0; s < 32; s += 8) {
      const float ca = static_cast<float>((a >> s) & 0xFF);
      const float cb = static_cast<float>((b >> s) & 0xFF);
      out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << s;
    }
    return out;
  }

 private:
  uint32_t& At(int x, int y) { return pixels_[static_cast<size_t>(y) * iw_ + static_cast<size_t>(x)]; }
  uint32_t w_, h_, iw_, ih_;
  std::vector<uint32_t> pixels_;
};

}  // namespace imagegen
