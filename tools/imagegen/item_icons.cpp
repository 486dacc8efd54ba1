// The inventory icons of the sample's items, 64 x 64 on a clear ground, under
// ui_img/ by the name the framework gives an item's small icon ("icon_" +
// item + "_sm"): the picture in the item's slot and on the cursor.
//   icon_lantern_sm.png      the hall's lantern: dark glass in a brass frame
//   icon_lit_lantern_sm.png  the same lantern with its flame burning
//   icon_brass_key_sm.png    the door key from the flower bed: a clover bow,
//                            a long shaft and three teeth, older and darker
//                            than the rug's key
//   icon_wick_sm.png         a coil of cotton wick with a loose end
//   icon_oil_flask_sm.png    a glass flask of amber oil with a cork
//   icon_garden_note_sm.png  a slip of paper with lines of writing
//   icon_magnifier_sm.png    a magnifying glass: a brass ring round pale
//                            glass on a wooden handle
// The rug's key and the trowel have theirs from imagegen_main.cpp.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "picture_file.h"

namespace imagegen {

// Named, not anonymous: the tool's files build in one batch, and the room
// and puzzle painters have colours of the same names.
namespace item_icons {

constexpr uint32_t kSide = 64;

constexpr uint32_t kBrass = 0xFFB08850u;
constexpr uint32_t kBrassDark = 0xFF7A5A30u;
constexpr uint32_t kOldBrass = 0xFFC8963Au;
constexpr uint32_t kDarkGlass = 0xFF3A4A52u;
constexpr uint32_t kFlame = 0xFFF2C14Eu;
constexpr uint32_t kFlameCore = 0xFFFFF2C0u;
constexpr uint32_t kCotton = 0xFFEDE6D6u;
constexpr uint32_t kCottonShade = 0xFFC4B89Cu;
constexpr uint32_t kFlaskGlass = 0xFFB8D8E4u;
constexpr uint32_t kOil = 0xFFD08A1Eu;
constexpr uint32_t kCork = 0xFF9A6A3Cu;
constexpr uint32_t kPaper = 0xFFF0E8D0u;
constexpr uint32_t kInk = 0xFF4A3A5Au;
constexpr uint32_t kLens = 0xFFCDE6F0u;
constexpr uint32_t kWood = 0xFF6A4426u;

// One icon's pixels and the few shapes they are painted with; every shape
// clips to the square.
class Icon {
 public:
  Icon() : pixels_(static_cast<size_t>(kSide) * kSide, 0u) {}
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

  void Rect(int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Put(x, y, c);
  }
  void Ellipse(float cx, float cy, float rx, float ry, uint32_t c) {
    ForEach(
        [&](float x, float y) {
          const float dx = (x - cx) / rx, dy = (y - cy) / ry;
          return dx * dx + dy * dy <= 1.0f;
        },
        c);
  }
  void Ring(float cx, float cy, float inner, float outer, uint32_t c) {
    ForEach(
        [&](float x, float y) {
          const float d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
          return d2 <= outer * outer && d2 >= inner * inner;
        },
        c);
  }
  // A stroke of the width between two points.
  void Line(float x0, float y0, float x1, float y1, float width, uint32_t c) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length2 = dx * dx + dy * dy;
    ForEach(
        [&](float x, float y) {
          float t = length2 > 0.0f ? ((x - x0) * dx + (y - y0) * dy) / length2 : 0.0f;
          t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
          const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
          return ex * ex + ey * ey <= width * width * 0.25f;
        },
        c);
  }

 private:
  template <class Inside>
  void ForEach(const Inside& inside, uint32_t c) {
    for (uint32_t y = 0; y < kSide; ++y)
      for (uint32_t x = 0; x < kSide; ++x)
        if (inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))
          pixels_[static_cast<size_t>(y) * kSide + x] = c;
  }
  void Put(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < static_cast<int>(kSide) && y < static_cast<int>(kSide))
      pixels_[static_cast<size_t>(y) * kSide + static_cast<size_t>(x)] = c;
  }
  std::vector<uint32_t> pixels_;
};

// The lantern as the hall shows it, upright: a handle ring, a cap, the glass
// between two posts and a base; a flame in the glass when it burns.
Icon Lantern(bool lit) {
  Icon icon;
  icon.Ring(32.0f, 8.0f, 3.0f, 6.0f, kBrass);
  icon.Rect(20, 12, 44, 17, kBrass);
  icon.Rect(23, 17, 41, 50, lit ? 0xFFF8DC8Cu : kDarkGlass);
  if (lit) {
    icon.Ellipse(32.0f, 36.0f, 6.0f, 10.0f, kFlame);
    icon.Ellipse(32.0f, 39.0f, 3.0f, 5.0f, kFlameCore);
  } else {
    icon.Rect(31, 40, 33, 48, kCottonShade);
  }
  icon.Rect(19, 17, 23, 50, kBrass);
  icon.Rect(41, 17, 45, 50, kBrass);
  icon.Rect(16, 50, 48, 57, kBrassDark);
  return icon;
}

// The door key lying across the square, its bow three rings like a clover.
Icon BrassKey() {
  Icon icon;
  icon.Ring(12.0f, 32.0f, 3.0f, 6.5f, kOldBrass);
  icon.Ring(19.0f, 25.0f, 3.0f, 6.5f, kOldBrass);
  icon.Ring(19.0f, 39.0f, 3.0f, 6.5f, kOldBrass);
  icon.Rect(24, 29, 60, 35, kOldBrass);
  icon.Rect(28, 28, 31, 36, kBrassDark);
  icon.Rect(44, 35, 48, 44, kOldBrass);
  icon.Rect(50, 35, 53, 41, kOldBrass);
  icon.Rect(55, 35, 60, 46, kOldBrass);
  return icon;
}

// A coil of wick: a cord wound in a flat spiral, its loose end trailing
// off to the right, with a singed tip.
Icon Wick() {
  Icon icon;
  const float turns = 2.5f;
  const int steps = 90;
  float px = 28.0f, py = 30.0f;
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const float angle = t * turns * 6.2831853f;
    const float radius = 2.0f + 16.0f * t;
    const float x = 28.0f + radius * std::cos(angle), y = 30.0f + radius * std::sin(angle);
    icon.Line(px, py, x, y, 4.0f, i % 18 < 9 ? kCotton : kCottonShade);
    px = x;
    py = y;
  }
  icon.Line(px, py, 58.0f, 54.0f, 4.0f, kCotton);
  icon.Line(55.0f, 51.0f, 59.0f, 55.0f, 4.0f, 0xFF3A3028u);
  return icon;
}

// A round-bellied flask, amber oil in its lower half, a neck and a cork.
Icon OilFlask() {
  Icon icon;
  icon.Ellipse(32.0f, 40.0f, 19.0f, 19.0f, kFlaskGlass);
  icon.Ellipse(32.0f, 44.0f, 16.0f, 13.0f, kOil);
  icon.Rect(27, 8, 37, 24, kFlaskGlass);
  icon.Rect(26, 2, 38, 10, kCork);
  icon.Rect(22, 34, 26, 38, 0xFFFFFFFFu);
  return icon;
}

// A slip of paper, a little turned, with four lines of writing.
Icon GardenNote() {
  Icon icon;
  icon.Rect(10, 12, 54, 52, kPaper);
  icon.Rect(44, 12, 54, 20, 0xFFD8CCB0u);
  for (int line = 0; line < 4; ++line) icon.Rect(15, 22 + line * 7, line == 3 ? 34 : 48, 24 + line * 7, kInk);
  return icon;
}

// A magnifying glass, the lens top left and the handle down to the right.
Icon Magnifier() {
  Icon icon;
  icon.Line(38.0f, 38.0f, 58.0f, 58.0f, 8.0f, kWood);
  icon.Ellipse(25.0f, 25.0f, 18.0f, 18.0f, kBrass);
  icon.Ellipse(25.0f, 25.0f, 14.0f, 14.0f, kLens);
  icon.Ellipse(19.0f, 19.0f, 4.0f, 4.0f, 0xFFFFFFFFu);
  return icon;
}

}  // namespace item_icons

bool WriteItemIcons(const std::filesystem::path& data) {
  using namespace item_icons;
  const std::filesystem::path ui = data / "ui_img";
  const struct {
    const char* item;
    Icon icon;
  } icons[] = {
      {"lantern", Lantern(false)}, {"lit_lantern", Lantern(true)}, {"brass_key", BrassKey()},  {"wick", Wick()},
      {"oil_flask", OilFlask()},   {"garden_note", GardenNote()},  {"magnifier", Magnifier()},
  };
  for (const auto& entry : icons)
    if (!Write(ui / ("icon_" + std::string(entry.item) + "_sm.png"), entry.icon.Pixels(), kSide, kSide)) return false;
  return true;
}

}  // namespace imagegen
