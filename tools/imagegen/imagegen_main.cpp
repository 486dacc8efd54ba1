// imagegen DATA_FOLDER   writes the sample game's generated pictures:
//   images/sample.png     128 x 128: a lamp (a warm disc in a white ring) on
//                         a sea-green ground, the picture of the loading frame
//   images/story_night.png 2048 x 1024: the story pages' picture, the
//                         lighthouse at night with its lamp burning over the
//                         sea, laid out for a 1366 x 768 screen in its corner
//   images/story_dark.png 2048 x 1024: the same with the lamp gone dark, the
//                         opening pages' picture
//   framework/error.png   32 x 32: a magenta and black chequer, the picture
//                         drawn in place of a texture that cannot be used
//   ui_img/bar.png        256 x 64: the loading panel's ground, a dark
//                         translucent plate with a brass rim
//   ui_img/button_off.png, button_over.png, button_down.png
//                         128 x 32: a rust button with a light rim, normal,
//                         lit and pressed
//   ui_img/lamp_glow.png  128 x 32: four frames of a lamp's glow swelling and
//                         fading on a clear ground (a sprite-set strip)
//   ui_img/frame_tl.png .. frame_br.png
//                         16 x 16 each: the nine parts of the options panel's
//                         frame skin, cut from one 48 x 48 plate with a brass
//                         rim (tl tc tr / cl cc cr / bl bc br)
//   ui_img/slider_track.png 128 x 16, slider_knob.png 16 x 32: a dark groove
//                         and a lit button-coloured knob
//   ui_img/check_off.png, check_on.png
//                         32 x 32: an empty box, and the box with a lamp square
//   ui_img/digit_0.png .. digit_9.png 32 x 64: the minigame counters' roller
//                        digits, pale segments on a dark plate
//   ui_img/icon_map_1_sm.png .. icon_map_6_sm.png, icon_map_decoy_sm.png
//                        64 x 64: the torn map's pieces (and the scrap among
//                        them) in the minigame's icon row
//   ui_img/progress_empty.png, progress_full.png
//                         128 x 16: the empty groove, and the bar in lamp light
//   ui_img/drop_button.png 32 x 32: a button with a pale arrow pointing down
//   ui_img/icon_rotate_off.png, icon_rotate_over.png, icon_rotate_click.png
//                         64 x 64: the turn handle of a swap puzzle's chosen
//                         piece, normal, lit and pressed
//   ui_img/drop_bg.png    64 x 64: the ground of an open drop-down list
//   ui_img/popup_plate.png 64 x 64: the front end's popup plate, dark with a
//                         brass rim
//   ui_img/ach_*.png      64 x 64: the achievement badges (first steps,
//                         collector and its second level, night owl, secret,
//                         locked): a coloured disc in a brass ring with a sign
//   ui_img/flag_english.png 64 x 32: a red cross on white, England's flag
//   ui_img/flag_deutsch.png 64 x 32: black, red and gold bars, Germany's flag
//   ui_img/inv_slot.png   64 x 64: an inventory slot, a translucent plate
//                         with a brass rim
//   ui_img/icon_key_sm.png 64 x 64: the key in its slot and on the cursor
//   ui_img/icon_trowel_sm.png 64 x 64: the trowel in its slot and on the
//                         cursor
//   ui_img/icon_old_letter_sm.png 64 x 64, icon_old_letter_lg.png and
//                         icon_old_letter_lg_on.png 128 x 128: the old letter
//                         from the hall's drawer (a folded sheet under a red
//                         seal) in its slot, on the reward popup, and lit
//                         there under the pointer
//   ui_img/icon_key_lg.png, icon_trowel_lg.png 128 x 128: the same, large, on
//                         the cursor; the other items' icons and the
//                         inventory's buttons (see inventory_pictures.cpp)
//   ui_img/hint_<room>_preview.png, _thumbnail.png, _icon.png
//                         the teleport hint's pictures of the hall, the study
//                         and the garden (see hint_pictures.cpp)
//   ui_img/fade.png       16 x 16: plain white, the popup dimmer's picture,
//                         tinted by its panel's colour
//   ui_img/blank_story.png 16 x 16: plain black, the ground of a story page
//                         before its picture shows
//   images/puzzle/*.png   the demo puzzle boards' pieces and backdrop (see
//                         puzzle_pictures.cpp)
//   rooms/*.lua, rooms/*/*.png  the sample rooms' scene files and pictures (see
//                         room_pictures.cpp)
//   effects/mist_*.png, effects/lightning.png
//                         the smoke's and the lightning's pictures (see
//                         weather_pictures.cpp)
//   framework/color_*.png, alpha_mask.png
//                         the editors' colour picker (see editor_pictures.cpp)
//   ui_img/cursor.png     4 x 32: the text boxes' caret, a pale bar, see-through
//                         so the selection it also marks keeps its text readable
//   ui_img/frame_*.png   the desk scene's frame pieces and its way back (see
//                         frame_pictures.cpp)
//   cursors/cursor_01.png .. cursor_07.png, cursor_12.png
//                         32 x 32: the framework's cursors, an arrow with
//                         a sign of its use
//   data_ce/ui_img/*, data_ce/images/* the bonus content's pictures (see
//                         bonus_pictures.cpp)
// Every side is a power of two, as the texture loader asks. The results are
// committed under data/; run the tool again only to change them.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "picture_file.h"

namespace {

// The sample picture's colours (0xAARRGGBB); the program's tests look for them.
constexpr uint32_t kGround = 0xFF2A7F8Cu;
constexpr uint32_t kRing = 0xFFF4F1E8u;
constexpr uint32_t kLamp = 0xFFF2C14Eu;

// The colours of the UI pictures; the program's tests look for them.
constexpr uint32_t kPlate = 0xFF182838u;
constexpr uint32_t kBrass = 0xFFB08850u;
constexpr uint32_t kButton = 0xFF8C4A2Au;
constexpr uint32_t kButtonLit = 0xFFB0603Au;
constexpr uint32_t kButtonDown = 0xFF5E3018u;
constexpr uint32_t kButtonRim = 0xFFE0B070u;
constexpr uint32_t kGroove = 0xFF101820u;
constexpr uint32_t kKeyBrass = 0xFFE0B040u;

using imagegen::Write;

std::vector<uint32_t> Sample(uint32_t size) {
  std::vector<uint32_t> pixels(size * size);
  const float c = static_cast<float>(size) * 0.5f;
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - c;
      const float dy = static_cast<float>(y) + 0.5f - c;
      const float r = std::sqrt(dx * dx + dy * dy);
      pixels[y * size + x] = r < 40.0f ? kLamp : (r < 50.0f ? kRing : kGround);
    }
  return pixels;
}

// A channel of two colours mixed, t from 0 (a) to 1 (b).
uint32_t Mix(uint32_t a, uint32_t b, float t) {
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const float ca = static_cast<float>((a >> shift) & 0xFFu);
    const float cb = static_cast<float>((b >> shift) & 0xFFu);
    out |= static_cast<uint32_t>(ca + (cb - ca) * t + 0.5f) << shift;
  }
  return out;
}

// The story pages' picture: a night sky over the sea, a few stars, and the
// lighthouse on its rock, its lamp burning (lit) or cold glass with no light
// on the water. The picture is drawn for a screen of w x h in the top-left
// corner of a texture of textureW x textureH (power-of-two sides, as some
// hardware needs); the rest goes on with the sky and the sea.
std::vector<uint32_t> StoryNight(uint32_t w, uint32_t h, uint32_t textureW, uint32_t textureH, bool lit) {
  std::vector<uint32_t> pixels(static_cast<size_t>(textureW) * textureH);
  const uint32_t horizon = h * 62 / 100;
  const float lampX = static_cast<float>(w) * 0.7f;
  const float lampY = static_cast<float>(h) * 0.30f;
  for (uint32_t y = 0; y < textureH; ++y)
    for (uint32_t x = 0; x < textureW; ++x) {
      const float fx = static_cast<float>(x);
      const float fy = static_cast<float>(std::min(y, h - 1));
      uint32_t c;
      if (y < horizon) {
        c = Mix(0xFF0A1030u, 0xFF3A5070u, fy / static_cast<float>(horizon));
        // Stars: a sparse, fixed scatter.
        if (((x * 7919u + y * 104729u) % 2311u) == 0u && y < horizon * 3 / 4) c = 0xFFE8ECF4u;
      } else {
        const float t = std::min(1.0f, (fy - static_cast<float>(horizon)) / static_cast<float>(h - horizon));
        c = Mix(0xFF1C3850u, 0xFF08141Cu, t);
        // The lamp's light on the water.
        if (lit && std::fabs(fx - lampX) < 30.0f * (1.0f - t) + 6.0f && (y / 6u) % 2u == 0u)
          c = Mix(c, 0xFFF0C060u, 0.5f);
      }
      // The rock and the tower.
      const float rock = static_cast<float>(horizon) - 30.0f + std::fabs(fx - lampX) * 0.25f;
      if (fy > rock && fy < static_cast<float>(horizon) + 20.0f && std::fabs(fx - lampX) < 160.0f) c = 0xFF202428u;
      const float half = 22.0f + (fy - lampY) * 0.06f;
      if (fy > lampY + 20.0f && fy < rock && std::fabs(fx - lampX) < half)
        c = ((static_cast<uint32_t>(fy) / 40u) % 2u == 0u) ? 0xFFD8D0C0u : 0xFFA03028u;
      // The lamp: a warm disc in its glow, or dark glass under a faint rim.
      const float d = std::sqrt((fx - lampX) * (fx - lampX) + (fy - lampY) * (fy - lampY));
      if (lit) {
        if (d < 22.0f) c = 0xFFFFE090u;
        else if (d < 90.0f) c = Mix(c, 0xFFF0C060u, (90.0f - d) / 90.0f * 0.6f);
      } else if (d < 20.0f) {
        c = 0xFF2A3440u;
      } else if (d < 22.0f) {
        c = 0xFF5A6470u;
      }
      pixels[static_cast<size_t>(y) * textureW + x] = c;
    }
  return pixels;
}

// A plate of one colour with a rim of another, its corner pixels clear.
std::vector<uint32_t> Plate(uint32_t w, uint32_t h, uint32_t fill, uint32_t rim, uint32_t rimWidth) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t dx = x < w - 1 - x ? x : w - 1 - x;
      const uint32_t dy = y < h - 1 - y ? y : h - 1 - y;
      uint32_t c = (dx < rimWidth || dy < rimWidth) ? rim : fill;
      if (dx + dy < 2) c = 0;
      pixels[static_cast<size_t>(y) * w + x] = c;
    }
  return pixels;
}

// Four 32 x 32 frames side by side: a warm disc of radius 8, 11, 14 and 11
// whose edge fades out over two pixels.
std::vector<uint32_t> Glow() {
  const uint32_t w = 128, h = 32;
  const float radii[4] = {8.0f, 11.0f, 14.0f, 11.0f};
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t frame = x / 32;
      const float dx = static_cast<float>(x % 32) + 0.5f - 16.0f;
      const float dy = static_cast<float>(y) + 0.5f - 16.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      float a = (radii[frame] - r) / 2.0f;
      a = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
      pixels[static_cast<size_t>(y) * w + x] = (static_cast<uint32_t>(a * 255.0f) << 24) | (kLamp & 0xFFFFFFu);
    }
  return pixels;
}

// The w x h tile of the picture (pw pixels wide) whose top-left is (x0, y0).
std::vector<uint32_t> Cut(const std::vector<uint32_t>& picture, uint32_t pw, uint32_t x0, uint32_t y0, uint32_t w,
                          uint32_t h) {
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x)
      out[static_cast<size_t>(y) * w + x] = picture[static_cast<size_t>(y0 + y) * pw + x0 + x];
  return out;
}

// The plate with a square of another colour inset by the margin.
std::vector<uint32_t> Inset(std::vector<uint32_t> pixels, uint32_t w, uint32_t h, uint32_t margin, uint32_t colour) {
  for (uint32_t y = margin; y + margin < h; ++y)
    for (uint32_t x = margin; x + margin < w; ++x) pixels[static_cast<size_t>(y) * w + x] = colour;
  return pixels;
}

// A button with a triangle pointing down at its middle.
std::vector<uint32_t> DropButton(uint32_t size) {
  std::vector<uint32_t> pixels = Plate(size, size, kButton, kButtonRim, 2);
  const float c = static_cast<float>(size) * 0.5f;
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) {
      const float dy = static_cast<float>(y) + 0.5f - (c - 5.0f);
      const float dx = std::fabs(static_cast<float>(x) + 0.5f - c);
      if (dy >= 0.0f && dy <= 10.0f && dx <= 10.0f - dy) pixels[static_cast<size_t>(y) * size + x] = kRing;
    }
  return pixels;
}

// The turn handle a swap puzzle lays over its chosen piece: a brass-rimmed
// disc (its fill normal, lit or pressed) with a light arrow bent three
// quarters round its middle, its head at the top pointing clockwise.
std::vector<uint32_t> RotateIcon(uint32_t size, uint32_t fill) {
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0);
  const float c = static_cast<float>(size) * 0.5f;
  const float r = c - 1.0f;
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - c;
      const float dy = static_cast<float>(y) + 0.5f - c;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      uint32_t colour = d > r - 3.0f ? kBrass : fill;
      // The arc from the left round the bottom to the top, and the head.
      const float angle = std::atan2(dy, dx);
      const bool arc = d >= r * 0.45f && d <= r * 0.62f && !(angle > -1.5708f && angle < 0.0f);
      const float hx = dx, hy = dy + r * 0.535f;
      const bool head = hx >= 0.0f && hx <= r * 0.3f && std::fabs(hy) <= r * 0.3f - hx;
      if (arc || head) colour = kRing;
      pixels[static_cast<size_t>(y) * size + x] = colour;
    }
  return pixels;
}

bool WriteFrameParts(const std::filesystem::path& ui) {
  static const char* const kParts[9] = {"tl", "tc", "tr", "cl", "cc", "cr", "bl", "bc", "br"};
  const std::vector<uint32_t> plate = Plate(48, 48, kPlate, kBrass, 3);
  for (uint32_t i = 0; i < 9; ++i)
    if (!Write(ui / (std::string("frame_") + kParts[i] + ".png"), Cut(plate, 48, (i % 3) * 16, (i / 3) * 16, 16, 16),
               16, 16))
      return false;
  return true;
}

// A badge: a disc of the colour in a brass ring, with a light sign where the
// shape says so (coordinates from the centre, in 48ths of the side).
using Sign = bool (*)(float x, float y);
// A brass key lying across a clear ground: a ring bow on the left, the
// shaft, two teeth below its right end. Scaled to any square size.
std::vector<uint32_t> KeyIcon(uint32_t size) {
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0);
  const float s = static_cast<float>(size) / 64.0f;
  auto put = [&](float fx, float fy) {
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    if (x >= 0 && y >= 0 && x < static_cast<int>(size) && y < static_cast<int>(size))
      pixels[static_cast<size_t>(y) * size + static_cast<size_t>(x)] = kKeyBrass;
  };
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) {
      const float px = static_cast<float>(x) / s, py = static_cast<float>(y) / s;
      const float dx = px - 16.0f, dy = py - 32.0f;
      const float d2 = dx * dx + dy * dy;
      const bool bow = d2 <= 12.0f * 12.0f && d2 >= 6.0f * 6.0f;
      const bool shaft = px >= 26.0f && px <= 58.0f && py >= 29.0f && py <= 35.0f;
      const bool teeth = (px >= 46.0f && px <= 50.0f && py > 35.0f && py <= 44.0f) ||
                         (px >= 53.0f && px <= 58.0f && py > 35.0f && py <= 41.0f);
      if (bow || shaft || teeth) put(static_cast<float>(x), static_cast<float>(y));
    }
  return pixels;
}

// The garden trowel lying across a clear ground: a wooden handle on the
// left, a grey blade pointing right.
std::vector<uint32_t> TrowelIcon(uint32_t size) {
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0);
  const float s = static_cast<float>(size) / 64.0f;
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) {
      const float px = static_cast<float>(x) / s, py = static_cast<float>(y) / s;
      const bool handle = px >= 4.0f && px <= 26.0f && py >= 28.0f && py <= 36.0f;
      const float bx = (px - 44.0f) / 18.0f, by = (py - 32.0f) / 11.0f;
      const bool blade = bx * bx + by * by <= 1.0f;
      if (handle) pixels[static_cast<size_t>(y) * size + x] = 0xFF6A4A2Au;
      else if (blade) pixels[static_cast<size_t>(y) * size + x] = 0xFF9A9AA0u;
    }
  return pixels;
}

// An old letter folded into an envelope: a cream sheet with a darker rim,
// the flap's two edges meeting at a red wax seal; lit, the sheet is paler
// and a warm glow rims it.
std::vector<uint32_t> LetterIcon(uint32_t size, bool lit) {
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0);
  const float s = static_cast<float>(size) / 64.0f;
  const uint32_t paper = lit ? 0xFFFFF4D8u : 0xFFE8D8B0u;
  const uint32_t rim = 0xFF8A6A3Au;
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) {
      const float px = static_cast<float>(x) / s, py = static_cast<float>(y) / s;
      uint32_t c = 0;
      const bool sheet = px >= 8.0f && px <= 56.0f && py >= 16.0f && py <= 48.0f;
      if (lit && !sheet && px >= 5.0f && px <= 59.0f && py >= 13.0f && py <= 51.0f) c = 0x90F2C14Eu;
      if (sheet) {
        c = paper;
        const bool edge = px < 9.5f || px > 54.5f || py < 17.5f || py > 46.5f;
        // The flap: two lines from the top corners down to the middle.
        const float flap = 16.0f + (32.0f - std::fabs(px - 32.0f)) * 0.5f;
        if (edge || std::fabs(py - flap) < 0.9f) c = rim;
        const float dx = px - 32.0f, dy = py - 32.0f;
        if (dx * dx + dy * dy <= 5.0f * 5.0f) c = 0xFFB02A22u;
      }
      pixels[static_cast<size_t>(y) * size + x] = c;
    }
  return pixels;
}

std::vector<uint32_t> Badge(uint32_t colour, Sign sign) {
  const uint32_t size = 64;
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0);
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) {
      const float cx = (static_cast<float>(x) - 31.5f) * 0.75f;
      const float cy = (static_cast<float>(y) - 31.5f) * 0.75f;
      const float r = std::sqrt(cx * cx + cy * cy);
      uint32_t c = 0;
      if (r <= 19.0f) c = sign(cx, cy) ? 0xFFFFF5D2u : colour;
      else if (r <= 22.0f) c = 0xFFE6C878u;
      pixels[static_cast<size_t>(y) * size + x] = c;
    }
  return pixels;
}

// England's cross: red on white, the bars a fifth of the height wide.
std::vector<uint32_t> Flag() {
  const uint32_t w = 64, h = 32;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const bool cross = (x >= 29 && x < 35) || (y >= 13 && y < 19);
      pixels[static_cast<size_t>(y) * w + x] = cross ? 0xFFC8102Eu : 0xFFF4F4F4u;
    }
  return pixels;
}

// Germany's bars: black, red and gold, a third of the height each.
std::vector<uint32_t> GermanFlag() {
  const uint32_t w = 64, h = 32;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x)
      pixels[static_cast<size_t>(y) * w + x] = y * 3 < h ? 0xFF000000u : y * 3 < 2 * h ? 0xFFDD0000u : 0xFFFFCE00u;
  return pixels;
}

bool Bar(float x, float y) { return std::fabs(x) < 3.0f && std::fabs(y) < 11.0f; }
bool Diamond(float x, float y) { return std::fabs(x) + std::fabs(y) < 10.0f; }
bool BigDiamond(float x, float y) { return std::fabs(x) + std::fabs(y) < 12.0f; }
bool Moon(float x, float y) { return x * x + y * y < 81.0f && (x - 4.0f) * (x - 4.0f) + (y - 3.0f) * (y - 3.0f) > 64.0f; }
bool Keyhole(float x, float y) {
  const float ring = x * x + (y + 6.0f) * (y + 6.0f);
  return (std::fabs(x) < 2.0f && y > 2.0f && y < 9.0f) || (ring < 30.0f && ring > 12.0f && y < -4.0f);
}
bool Lock(float x, float y) { return std::fabs(x) < 6.0f && y > -2.0f && y < 9.0f; }

std::vector<uint32_t> Chequer(uint32_t size) {
  std::vector<uint32_t> pixels(size * size);
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) pixels[y * size + x] = ((x / 8 + y / 8) % 2) ? 0xFF000000u : 0xFFFF00FFu;
  return pixels;
}

// A pointer of the colour: an arrow from the top-left corner with a dark
// rim, and a sign of the cursor's use below its tip when one is given.
std::vector<uint32_t> Pointer(uint32_t colour, Sign sign) {
  const uint32_t size = 32;
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0);
  for (uint32_t y = 0; y < size; ++y)
    for (uint32_t x = 0; x < size; ++x) {
      uint32_t c = 0;
      if (y < 20 && x <= y / 2 + 1) c = (x == 0 || x == y / 2 + 1 || y == 19) ? 0xFF202020u : colour;
      if (sign && sign((static_cast<float>(x) - 22.0f) * 1.2f, (static_cast<float>(y) - 22.0f) * 1.2f)) c = colour;
      pixels[static_cast<size_t>(y) * size + x] = c;
    }
  return pixels;
}

// The framework's eight cursors, by the file names it registers them under.
bool WriteCursors(const std::filesystem::path& folder) {
  struct Cursor {
    const char* file;
    uint32_t colour;
    Sign sign;
  };
  static const Cursor kCursors[] = {
      {"cursor_01", 0xFFF4F1E8u, nullptr}, {"cursor_02", 0xFFF2C14Eu, &Moon},    {"cursor_03", 0xFFF4F1E8u, &Bar},
      {"cursor_04", 0xFFF2C14Eu, &Lock},   {"cursor_05", 0xFFF4F1E8u, &Bar},     {"cursor_06", 0xFFF4F1E8u, &Diamond},
      {"cursor_07", 0xFFF4F1E8u, &Diamond}, {"cursor_12", 0xFFF2C14Eu, &Keyhole},
  };
  for (const Cursor& c : kCursors)
    if (!Write(folder / (std::string(c.file) + ".png"), Pointer(c.colour, c.sign), 32, 32)) return false;
  return true;
}

}  // namespace

// A digit of the minigame counters' rollers, 32 x 64: a dark plate with the
// digit in seven pale segments.
std::vector<uint32_t> Digit(int digit) {
  const uint32_t w = 32, h = 64;
  std::vector<uint32_t> pixels = Plate(w, h, 0xFF1A1A22u, kBrass, 2);
  // Segments a (top), b, c (right), d (bottom), e, f (left), g (middle).
  static const uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const uint8_t on = kSegments[digit % 10];
  auto box = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    for (uint32_t y = y0; y < y1; ++y)
      for (uint32_t x = x0; x < x1; ++x) pixels[static_cast<size_t>(y) * w + x] = kLamp;
  };
  if (on & 0x01) box(9, 8, 23, 12);
  if (on & 0x02) box(22, 10, 26, 31);
  if (on & 0x04) box(22, 33, 26, 54);
  if (on & 0x08) box(9, 52, 23, 56);
  if (on & 0x10) box(6, 33, 10, 54);
  if (on & 0x20) box(6, 10, 10, 31);
  if (on & 0x40) box(9, 30, 23, 34);
  return pixels;
}

// The torn map's pieces as the minigame's icon row shows them, 64 x 64: the
// paper with its coast and as many red dots as the piece's number.
std::vector<uint32_t> MapPieceIcon(int piece) {
  const uint32_t w = 64, h = 64;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0xFFE9DBB0u);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      uint32_t& c = pixels[static_cast<size_t>(y) * w + x];
      if (x < 2 || y < 2) c = 0xFF9A8460u;
      const uint32_t coast = 32 + static_cast<uint32_t>((piece - 1) % 3) * 3;
      if (y >= coast && y < coast + 2) c = 0xFF2A2A30u;
      if (y >= 48) c = 0xFF8CB4C8u;
      for (int d = 0; d < piece; ++d) {
        const int dx = static_cast<int>(x) - (8 + d * 9);
        const int dy = static_cast<int>(y) - 12;
        if (dx * dx + dy * dy <= 9) c = 0xFFC03020u;
      }
    }
  return pixels;
}

// The scrap of other paper among the torn map's pieces, 64 x 64: grey paper
// with ruled lines.
std::vector<uint32_t> MapScrapIcon() {
  const uint32_t w = 64, h = 64;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0);
  for (uint32_t y = 6; y < 58; ++y)
    for (uint32_t x = 4; x < 60; ++x)
      pixels[static_cast<size_t>(y) * w + x] = (y % 10 == 0) ? 0xFF707070u : 0xFFC8C8B8u;
  return pixels;
}

bool WriteMinigamePanelPictures(const std::filesystem::path& ui) {
  if (!Write(ui / "icon_map_decoy_sm.png", MapScrapIcon(), 64, 64)) return false;
  for (int digit = 0; digit < 10; ++digit)
    if (!Write(ui / ("digit_" + std::to_string(digit) + ".png"), Digit(digit), 32, 64)) return false;
  for (int piece = 1; piece <= 6; ++piece)
    if (!Write(ui / ("icon_map_" + std::to_string(piece) + "_sm.png"), MapPieceIcon(piece), 64, 64)) return false;
  return true;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: imagegen DATA_FOLDER\n");
    return 2;
  }
  const std::filesystem::path data = argv[1];
  const std::filesystem::path ui = data / "ui_img";
  if (!Write(data / "images" / "sample.png", Sample(128), 128, 128) ||
      !Write(data / "images" / "story_night.png", StoryNight(1366, 768, 2048, 1024, true), 2048, 1024) ||
      !Write(data / "images" / "story_dark.png", StoryNight(1366, 768, 2048, 1024, false), 2048, 1024) ||
      !Write(data / "framework" / "error.png", Chequer(32), 32, 32) ||
      !Write(ui / "bar.png", Plate(256, 64, kPlate, kBrass, 2), 256, 64) ||
      !Write(ui / "button_off.png", Plate(128, 32, kButton, kButtonRim, 2), 128, 32) ||
      !Write(ui / "button_over.png", Plate(128, 32, kButtonLit, kButtonRim, 2), 128, 32) ||
      !Write(ui / "button_down.png", Plate(128, 32, kButtonDown, kButtonRim, 2), 128, 32) ||
      !Write(ui / "lamp_glow.png", Glow(), 128, 32) || !WriteFrameParts(ui) ||
      !Write(ui / "slider_track.png", Plate(128, 16, kGroove, kBrass, 1), 128, 16) ||
      !Write(ui / "slider_knob.png", Plate(16, 32, kButtonLit, kButtonRim, 2), 16, 32) ||
      !Write(ui / "check_off.png", Plate(32, 32, kGroove, kBrass, 2), 32, 32) ||
      !Write(ui / "check_on.png", Inset(Plate(32, 32, kGroove, kBrass, 2), 32, 32, 8, kLamp), 32, 32) ||
      !Write(ui / "progress_empty.png", Plate(128, 16, kGroove, kBrass, 1), 128, 16) ||
      !Write(ui / "progress_full.png", Plate(128, 16, kLamp, kBrass, 1), 128, 16) || !WriteMinigamePanelPictures(ui) ||
      !Write(ui / "drop_button.png", DropButton(32), 32, 32) ||
      !Write(ui / "icon_rotate_off.png", RotateIcon(64, kButton), 64, 64) ||
      !Write(ui / "icon_rotate_over.png", RotateIcon(64, kButtonLit), 64, 64) ||
      !Write(ui / "icon_rotate_click.png", RotateIcon(64, kButtonDown), 64, 64) ||
      !Write(ui / "drop_bg.png", Plate(64, 64, kPlate, kBrass, 2), 64, 64) ||
      !Write(ui / "popup_plate.png", Plate(64, 64, 0xFF18223Au, 0xFFD2B46Eu, 2), 64, 64) ||
      !Write(ui / "ach_first.png", Badge(0xFF3C6EAAu, &Bar), 64, 64) ||
      !Write(ui / "ach_collector.png", Badge(0xFF965A28u, &Diamond), 64, 64) ||
      !Write(ui / "ach_collector_2.png", Badge(0xFFBE9628u, &BigDiamond), 64, 64) ||
      !Write(ui / "ach_night_owl.png", Badge(0xFF28285Au, &Moon), 64, 64) ||
      !Write(ui / "ach_secret.png", Badge(0xFF5A285Au, &Keyhole), 64, 64) ||
      !Write(ui / "ach_locked.png", Badge(0xFF464646u, &Lock), 64, 64) ||
      !Write(ui / "flag_english.png", Flag(), 64, 32) || !Write(ui / "flag_deutsch.png", GermanFlag(), 64, 32) ||
      !Write(ui / "inv_slot.png", Plate(64, 64, 0xC0182838u, kBrass, 2), 64, 64) ||
      !Write(ui / "icon_key_sm.png", KeyIcon(64), 64, 64) ||
      !Write(ui / "icon_trowel_sm.png", TrowelIcon(64), 64, 64) ||
      !Write(ui / "icon_old_letter_sm.png", LetterIcon(64, false), 64, 64) ||
      !Write(ui / "icon_old_letter_lg.png", LetterIcon(128, false), 128, 128) ||
      !Write(ui / "icon_old_letter_lg_on.png", LetterIcon(128, true), 128, 128) ||
      !Write(ui / "icon_key_lg.png", KeyIcon(128), 128, 128) ||
      !Write(ui / "icon_trowel_lg.png", TrowelIcon(128), 128, 128) || !imagegen::WriteInventoryPictures(data) ||
      !imagegen::WriteHintPictures(data) ||
      !Write(ui / "fade.png", std::vector<uint32_t>(16 * 16, 0xFFFFFFFFu), 16, 16) ||
      !Write(ui / "blank_story.png", std::vector<uint32_t>(16 * 16, 0xFF000000u), 16, 16) ||
      !Write(ui / "cursor.png", std::vector<uint32_t>(4 * 32, 0x90F4F1E8u), 4, 32) || !WriteCursors(data / "cursors") ||
      !imagegen::WritePuzzlePictures(data) || !imagegen::WriteRoomPictures(data) ||
      !imagegen::WriteCombinationRooms(data) || !imagegen::WriteWeatherPictures(data) ||
      !imagegen::WriteLinkRooms(data) || !imagegen::WriteShellRooms(data) ||
      !imagegen::WriteJigsawRooms(data) || !imagegen::WritePathRooms(data) || !imagegen::WritePickRooms(data) ||
      !imagegen::WriteHUDPictures(data) || !imagegen::WriteFramePictures(data) ||
      !imagegen::WriteBonusPictures(data) || !imagegen::WriteBoardRooms(data) ||
      !imagegen::WriteSerpentFight(data) || !imagegen::WriteEditorPictures(data)) {
    std::fprintf(stderr, "imagegen: cannot write the pictures below %s\n", argv[1]);
    return 1;
  }
  return 0;
}
