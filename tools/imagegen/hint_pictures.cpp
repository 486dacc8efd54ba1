// The teleport hint's pictures of the cottage's three rooms:
//   ui_img/hint_<room>_preview.png    256 x 128: the room seen from its door
//   ui_img/hint_<room>_thumbnail.png  128 x 64: the same, small
//   ui_img/hint_<room>_icon.png       64 x 64: a brass-ringed badge with the
//                                     room's sign (a door for the hall, a
//                                     book for the study, a tree for the
//                                     garden)
// for the hall, the study and the garden. A view is drawn on a 256 x 128
// plan and scaled to its size.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "picture.h"

namespace imagegen {

namespace {

constexpr uint32_t kHintBrass = 0xFFD2B46Eu;
constexpr uint32_t kHintBadge = 0xFF18223Au;
constexpr uint32_t kHintWood = 0xFF6A4A2Au;
constexpr uint32_t kHintWoodDark = 0xFF4A3018u;
constexpr uint32_t kHintFlame = 0xFFF2C14Eu;
constexpr uint32_t kHintPaper = 0xFFF0E8D0u;
constexpr uint32_t kHintLeaf = 0xFF3C7A3Cu;
constexpr uint32_t kHintStone = 0xFFB4B4AAu;

// Draws on a 256 x 128 plan scaled by s.
using View = std::function<void(Picture&, float s)>;

int At(float v, float s) { return static_cast<int>(v * s + 0.5f); }

void Box(Picture& p, float s, float x0, float y0, float x1, float y1, uint32_t c) {
  p.Rect(At(x0, s), At(y0, s), At(x1, s), At(y1, s), c);
}

// The hall: papered walls, a floor of boards, the door to the study with a
// candle on the table beside it.
void HallView(Picture& p, float s) {
  p.Gradient(0, At(92, s), 0xFFA8704Au, 0xFF7E5034u);
  p.Gradient(At(92, s), At(128, s), 0xFF5A3A22u, 0xFF3A2414u);
  Box(p, s, 150, 26, 196, 92, kHintWoodDark);
  Box(p, s, 155, 31, 191, 92, kHintWood);
  p.Disc(185.0f * s, 62.0f * s, 2.5f * s, kHintBrass);
  Box(p, s, 40, 70, 110, 76, kHintWood);
  Box(p, s, 46, 76, 52, 100, kHintWoodDark);
  Box(p, s, 98, 76, 104, 100, kHintWoodDark);
  Box(p, s, 72, 56, 78, 70, kHintPaper);
  p.Ellipse(75.0f * s, 51.0f * s, 3.0f * s, 5.0f * s, kHintFlame);
  Box(p, s, 214, 20, 246, 56, kHintBrass);
  Box(p, s, 217, 23, 243, 53, 0xFF5E8AA8u);
}

// The study: dark panels, the desk under its lamp, shelves of books.
void StudyView(Picture& p, float s) {
  p.Gradient(0, At(96, s), 0xFF4A3A2Eu, 0xFF32261Cu);
  p.Gradient(At(96, s), At(128, s), 0xFF2A1C12u, 0xFF1A120Au);
  Box(p, s, 20, 14, 90, 92, kHintWoodDark);
  const uint32_t spines[] = {0xFF8C2A2Au, 0xFF2A5A8Cu, 0xFF2A7A4Au, 0xFFB08850u, 0xFF6A2A6Au};
  for (int shelf = 0; shelf < 3; ++shelf)
    for (int book = 0; book < 10; ++book)
      Box(p, s, 24.0f + 6.5f * static_cast<float>(book), 18.0f + 25.0f * static_cast<float>(shelf),
          29.0f + 6.5f * static_cast<float>(book), 38.0f + 25.0f * static_cast<float>(shelf),
          spines[(book + shelf) % 5]);
  Box(p, s, 120, 76, 230, 84, kHintWood);
  Box(p, s, 126, 84, 134, 112, kHintWood);
  Box(p, s, 216, 84, 224, 112, kHintWood);
  Box(p, s, 186, 52, 190, 76, kHintBrass);
  p.Triangle(176.0f * s, 56.0f * s, 200.0f * s, 56.0f * s, 188.0f * s, 42.0f * s, 0xFF3C6E3Cu);
  p.Disc(188.0f * s, 60.0f * s, 4.0f * s, kHintFlame);
  Box(p, s, 140, 70, 170, 76, kHintPaper);
}

// The garden: sky over the sea's line, grass, the old tree and the sundial.
void GardenView(Picture& p, float s) {
  p.Gradient(0, At(60, s), 0xFF8CC4E8u, 0xFFCCE4F0u);
  Box(p, s, 0, 60, 256, 68, 0xFF3A7AA8u);
  p.Gradient(At(68, s), At(128, s), 0xFF5EA04Au, 0xFF3A7A2Eu);
  Box(p, s, 48, 44, 58, 100, kHintWood);
  p.Disc(53.0f * s, 38.0f * s, 26.0f * s, kHintLeaf);
  p.Disc(38.0f * s, 50.0f * s, 14.0f * s, kHintLeaf);
  p.Disc(70.0f * s, 48.0f * s, 16.0f * s, kHintLeaf);
  Box(p, s, 160, 84, 172, 108, kHintStone);
  p.Ellipse(166.0f * s, 82.0f * s, 18.0f * s, 5.0f * s, kHintStone);
  p.Triangle(166.0f * s, 82.0f * s, 174.0f * s, 82.0f * s, 166.0f * s, 72.0f * s, kHintBrass);
  Box(p, s, 218, 30, 226, 62, 0xFFF4F1E8u);
  Box(p, s, 216, 24, 228, 30, 0xFFB43C2Au);
}

// The badge: a dark disc in a brass ring with the room's sign.
Picture Icon(const std::string& room) {
  Picture p(64, 64);
  p.Disc(32.0f, 32.0f, 30.0f, kHintBrass);
  p.Disc(32.0f, 32.0f, 27.0f, kHintBadge);
  if (room == "hall") {
    p.Rect(22, 14, 42, 50, kHintWood);
    p.Rect(25, 17, 39, 50, 0xFF8A6440u);
    p.Disc(36.0f, 33.0f, 2.0f, kHintBrass);
  } else if (room == "study") {
    p.Rect(16, 20, 31, 46, kHintPaper);
    p.Rect(33, 20, 48, 46, kHintPaper);
    p.Rect(31, 18, 33, 48, 0xFF8C2A2Au);
    for (int y = 25; y < 44; y += 5) {
      p.Rect(19, y, 29, y + 1, 0xFF6A5A48u);
      p.Rect(36, y, 46, y + 1, 0xFF6A5A48u);
    }
  } else {
    p.Rect(29, 32, 35, 52, kHintWood);
    p.Disc(32.0f, 26.0f, 14.0f, kHintLeaf);
  }
  return p;
}

bool WriteView(const std::filesystem::path& path, const View& view, uint32_t w, uint32_t h) {
  Picture p(w, h);
  view(p, static_cast<float>(w) / 256.0f);
  return p.Save(path);
}

}  // namespace

bool WriteHintPictures(const std::filesystem::path& data) {
  const std::filesystem::path ui = data / "ui_img";
  std::filesystem::create_directories(ui);
  const struct {
    const char* room;
    View view;
  } rooms[] = {{"hall", &HallView}, {"study", &StudyView}, {"garden", &GardenView}};
  for (const auto& r : rooms) {
    const std::string stem = std::string("hint_") + r.room;
    if (!WriteView(ui / (stem + "_preview.png"), r.view, 256, 128) ||
        !WriteView(ui / (stem + "_thumbnail.png"), r.view, 128, 64) || !Icon(r.room).Save(ui / (stem + "_icon.png")))
      return false;
  }
  return true;
}

}  // namespace imagegen
