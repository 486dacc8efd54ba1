// The inventory's pictures:
//   ui_img/icon_<item>_sm.png  64 x 64: an inventory item in its slot
//   ui_img/icon_<item>_lg.png  128 x 128: the same item on the cursor
//                         for the lantern (dark and lit), the wick, the oil
//                         flask, the garden note, the magnifying glass, the
//                         satchel, the lens shard and the brass key (the
//                         key's and the trowel's small icons are the main
//                         tool's; their large ones too), the keeper's
//                         chart, the old letter's postscript and the hall
//                         window's three paint pots
//   ui_img/inv_arrow_left.png, inv_arrow_right.png, inv_back.png
//                         32 x 64: the inventory's scroll arrows and the
//                         button that closes an open container
// Each icon is drawn on a 64-unit square and scaled to its size.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "picture_file.h"

namespace imagegen {

namespace {

constexpr uint32_t kIconMetal = 0xFF3A3A40u;
constexpr uint32_t kIconGlass = 0xFFBCD8E8u;
constexpr uint32_t kIconFlame = 0xFFF2C14Eu;
constexpr uint32_t kIconGlow = 0xFFFFE49Au;
constexpr uint32_t kIconCord = 0xFFF0ECE0u;
constexpr uint32_t kIconAmber = 0xFFC87A28u;
constexpr uint32_t kIconCork = 0xFF8A6440u;
constexpr uint32_t kIconPaper = 0xFFF0E8D0u;
constexpr uint32_t kIconInk = 0xFF6A5A48u;
constexpr uint32_t kIconBrass = 0xFFB08850u;
constexpr uint32_t kIconWood = 0xFF6A4A2Au;
constexpr uint32_t kIconLeather = 0xFF8A5230u;
constexpr uint32_t kIconLeatherDark = 0xFF5E3418u;
constexpr uint32_t kIconBuckle = 0xFFE0B040u;
constexpr uint32_t kIconShard = 0xFFA8E0F0u;
constexpr uint32_t kIconShardEdge = 0xFFF4FCFFu;
constexpr uint32_t kIconButton = 0xFF8C4A2Au;
constexpr uint32_t kIconButtonRim = 0xFFE0B070u;
constexpr uint32_t kIconArrow = 0xFFF4F1E8u;

// The colour of the shape at a point of the 64-unit square, 0 outside.
using Shape = std::function<uint32_t(float x, float y)>;

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0f;
}

bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// Whether the point lies in the triangle (a, b, c).
bool InTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
  const auto side = [&](float px, float py, float qx, float qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
  const float d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
  const bool negative = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f;
  const bool positive = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
  return !(negative && positive);
}

std::vector<uint32_t> Draw(const Shape& shape, uint32_t size) {
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0);
  const float unit = static_cast<float>(size) / 64.0f;
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x)
      pixels[static_cast<size_t>(y) * size + x] =
          shape((static_cast<float>(x) + 0.5f) / unit, (static_cast<float>(y) + 0.5f) / unit);
  return pixels;
}

// A ship's lantern: a ring handle, a dark cap and foot, a glass between
// them; lit, the glass holds a flame in a warm glow.
Shape Lantern(bool lit) {
  return [lit](float x, float y) -> uint32_t {
    const float dx = x - 32.0f, dy = y - 10.0f;
    const float r2 = dx * dx + dy * dy;
    if (r2 <= 7.0f * 7.0f && r2 >= 4.5f * 4.5f && y < 14.0f) return kIconMetal;
    if (InBox(x, y, 20.0f, 14.0f, 44.0f, 20.0f) || InBox(x, y, 18.0f, 52.0f, 46.0f, 58.0f)) return kIconMetal;
    if (InBox(x, y, 22.0f, 20.0f, 42.0f, 52.0f)) {
      if (InBox(x, y, 22.0f, 20.0f, 24.0f, 52.0f) || InBox(x, y, 40.0f, 20.0f, 42.0f, 52.0f)) return kIconMetal;
      if (lit && InEllipse(x, y, 32.0f, 38.0f, 4.0f, 8.0f)) return kIconFlame;
      return lit ? kIconGlow : kIconGlass;
    }
    return 0;
  };
}

// A coiled white cord with a charred tip.
Shape Wick() {
  return [](float x, float y) -> uint32_t {
    const float dx = x - 32.0f, dy = y - 34.0f;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (InBox(x, y, 30.0f, 6.0f, 34.0f, 18.0f)) return y < 10.0f ? kIconMetal : kIconCord;
    for (float ring : {8.0f, 14.0f, 20.0f})
      if (std::fabs(r - ring) <= 1.8f) return kIconCord;
    return 0;
  };
}

// A round amber flask with a cork in its neck.
Shape OilFlask() {
  return [](float x, float y) -> uint32_t {
    if (InBox(x, y, 28.0f, 6.0f, 36.0f, 14.0f)) return kIconCork;
    if (InBox(x, y, 27.0f, 14.0f, 37.0f, 26.0f)) return kIconAmber;
    if (InEllipse(x, y, 32.0f, 42.0f, 18.0f, 17.0f))
      return InEllipse(x, y, 26.0f, 36.0f, 4.0f, 5.0f) ? kIconGlow : kIconAmber;
    return 0;
  };
}

// A folded note with lines of writing.
Shape GardenNote() {
  return [](float x, float y) -> uint32_t {
    if (!InBox(x, y, 12.0f, 10.0f, 52.0f, 54.0f)) return 0;
    if (InTriangle(x, y, 40.0f, 10.0f, 52.0f, 10.0f, 52.0f, 22.0f)) return kIconInk;
    for (float line = 20.0f; line < 50.0f; line += 7.0f)
      if (InBox(x, y, 18.0f, line, 46.0f, line + 1.5f)) return kIconInk;
    return kIconPaper;
  };
}

// The old letter with its postscript: the page's lines, and at its foot
// the small line ringed in red as the glass found it.
Shape LetterPostscript() {
  return [](float x, float y) -> uint32_t {
    if (!InBox(x, y, 12.0f, 8.0f, 52.0f, 56.0f)) return 0;
    const float dx = (x - 32.0f) / 16.0f, dy = (y - 48.0f) / 6.0f;
    const float ring = dx * dx + dy * dy;
    if (ring >= 0.8f && ring <= 1.2f) return 0xFFB03A2Eu;
    if (InBox(x, y, 22.0f, 47.5f, 42.0f, 48.5f)) return kIconInk;
    for (float line = 14.0f; line < 38.0f; line += 7.0f)
      if (InBox(x, y, 18.0f, line, 46.0f, line + 1.5f)) return kIconInk;
    return kIconPaper;
  };
}

// The keeper's logbook: a brown leather cover, its spine darker, a paper
// label with two lines of writing.
Shape Logbook() {
  return [](float x, float y) -> uint32_t {
    if (!InBox(x, y, 14.0f, 8.0f, 50.0f, 56.0f)) return 0;
    if (InBox(x, y, 14.0f, 8.0f, 20.0f, 56.0f)) return 0xFF4A2A14u;
    if (InBox(x, y, 26.0f, 18.0f, 44.0f, 32.0f)) {
      if (InBox(x, y, 29.0f, 22.0f, 41.0f, 23.5f) || InBox(x, y, 29.0f, 27.0f, 38.0f, 28.5f)) return kIconInk;
      return kIconPaper;
    }
    return 0xFF7A4A24u;
  };
}

// A magnifying glass: a brass ring round the glass, a wooden handle.
Shape Magnifier() {
  return [](float x, float y) -> uint32_t {
    const float dx = x - 26.0f, dy = y - 26.0f;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r <= 14.0f) return kIconGlass;
    if (r <= 18.0f) return kIconBrass;
    const float u = (x - y) * 0.7071f, v = (x + y) * 0.7071f;
    if (std::fabs(u) <= 3.5f && v >= 53.0f && v <= 82.0f) return kIconWood;
    return 0;
  };
}

// A leather satchel: a strap above, the bag with its flap and a brass
// buckle.
Shape Satchel() {
  return [](float x, float y) -> uint32_t {
    const float dx = x - 32.0f, dy = y - 26.0f;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (y < 26.0f && r >= 17.0f && r <= 21.0f) return kIconLeatherDark;
    if (InBox(x, y, 38.0f - 10.0f, 36.0f, 36.0f, 42.0f)) return kIconBuckle;
    if (InBox(x, y, 10.0f, 24.0f, 54.0f, 40.0f)) return kIconLeatherDark;
    if (InBox(x, y, 10.0f, 24.0f, 54.0f, 56.0f)) return kIconLeather;
    return 0;
  };
}

// A shard of a lamp's lens: a pale blue sliver with a bright edge.
Shape LensShard() {
  return [](float x, float y) -> uint32_t {
    if (!InTriangle(x, y, 14.0f, 50.0f, 30.0f, 8.0f, 52.0f, 40.0f)) return 0;
    if (InTriangle(x, y, 18.0f, 46.0f, 30.0f, 14.0f, 47.0f, 38.0f)) return kIconShard;
    return kIconShardEdge;
  };
}

// The brass key of the garden: a round bow, a long shaft and a bit.
Shape BrassKey() {
  return [](float x, float y) -> uint32_t {
    const float dx = x - 16.0f, dy = y - 32.0f;
    const float d2 = dx * dx + dy * dy;
    if (d2 <= 11.0f * 11.0f && d2 >= 5.0f * 5.0f) return kIconBrass;
    if (InBox(x, y, 26.0f, 30.0f, 58.0f, 34.0f)) return kIconBrass;
    if (InBox(x, y, 48.0f, 34.0f, 58.0f, 44.0f) && !InBox(x, y, 52.0f, 34.0f, 54.0f, 40.0f)) return kIconBrass;
    return 0;
  };
}

// A 32 x 64 button pointing left, right or back (an arrow turning round).
std::vector<uint32_t> ArrowButton(int kind) {
  const uint32_t w = 32, h = 64;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      if (!InEllipse(fx, fy, 16.0f, 32.0f, 15.5f, 31.5f)) continue;
      uint32_t c = InEllipse(fx, fy, 16.0f, 32.0f, 13.5f, 29.5f) ? kIconButton : kIconButtonRim;
      bool sign = false;
      if (kind == 0) sign = InTriangle(fx, fy, 8.0f, 32.0f, 22.0f, 20.0f, 22.0f, 44.0f);
      if (kind == 1) sign = InTriangle(fx, fy, 24.0f, 32.0f, 10.0f, 20.0f, 10.0f, 44.0f);
      if (kind == 2) {
        const float dx = fx - 16.0f, dy = fy - 34.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        sign = (r >= 5.0f && r <= 8.0f && fy >= 30.0f) || InTriangle(fx, fy, 4.0f, 34.0f, 14.0f, 34.0f, 9.0f, 26.0f);
      }
      if (sign) c = kIconArrow;
      pixels[static_cast<size_t>(y) * w + x] = c;
    }
  return pixels;
}

// The keeper's chart rolled up and tied with a red cord.
Shape SeaChart() {
  return [](float x, float y) -> uint32_t {
    if (InBox(x, y, 29.0f, 12.0f, 35.0f, 52.0f)) return 0xFFB03A2Eu;
    if (InBox(x, y, 10.0f, 20.0f, 54.0f, 44.0f)) return kIconPaper;
    if (InEllipse(x, y, 10.0f, 32.0f, 4.0f, 12.0f) || InEllipse(x, y, 54.0f, 32.0f, 4.0f, 12.0f)) return kIconInk;
    return 0;
  };
}

// A pot of paint seen from the side, its paint showing on top: the hall
// window's paint on the cursor.
Shape PaintPot(uint32_t paint) {
  return [paint](float x, float y) -> uint32_t {
    if (InEllipse(x, y, 32.0f, 22.0f, 20.0f, 7.0f)) return paint;
    if (InBox(x, y, 12.0f, 22.0f, 52.0f, 54.0f)) return kIconMetal;
    return 0;
  };
}

}  // namespace

bool WriteInventoryPictures(const std::filesystem::path& data) {
  const std::filesystem::path ui = data / "ui_img";
  const struct {
    const char* item;
    Shape shape;
  } icons[] = {
      {"lantern", Lantern(false)}, {"lit_lantern", Lantern(true)}, {"wick", Wick()},
      {"oil_flask", OilFlask()},   {"garden_note", GardenNote()},  {"magnifier", Magnifier()},
      {"satchel", Satchel()},      {"lens_shard", LensShard()},    {"brass_key", BrassKey()},
      {"keepers_logbook", Logbook()}, {"letter_postscript", LetterPostscript()},
  };
  for (const auto& icon : icons) {
    const std::string base = std::string("icon_") + icon.item;
    if (!Write(ui / (base + "_sm.png"), Draw(icon.shape, 64), 64, 64) ||
        !Write(ui / (base + "_lg.png"), Draw(icon.shape, 128), 128, 128))
      return false;
  }
  // What the minigames put on the cursor or in the inventory.
  const struct {
    const char* item;
    Shape shape;
  } minigameIcons[] = {
      {"sea_chart", SeaChart()},
      {"pot_red", PaintPot(0xFFD03020u)},
      {"pot_blue", PaintPot(0xFF2040D0u)},
      {"pot_yellow", PaintPot(0xFFE8D020u)},
  };
  for (const auto& icon : minigameIcons) {
    const std::string base = std::string("icon_") + icon.item;
    if (!Write(ui / (base + "_sm.png"), Draw(icon.shape, 64), 64, 64) ||
        !Write(ui / (base + "_lg.png"), Draw(icon.shape, 128), 128, 128))
      return false;
  }
  return Write(ui / "inv_arrow_left.png", ArrowButton(0), 32, 64) &&
         Write(ui / "inv_arrow_right.png", ArrowButton(1), 32, 64) &&
         Write(ui / "inv_back.png", ArrowButton(2), 32, 64);
}

}  // namespace imagegen
