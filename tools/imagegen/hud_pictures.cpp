// The in-game interface's button pictures, under ui_img/, each 64 x 64: a
// brass-ringed badge with the button's sign, lit ("_on") when something new
// waits behind it:
//   ui_journal_on.png, ui_journal_off.png   an open book
//   btn_map_on.png, btn_map_off.png         a folded map
//   ui_locket.png                           an oval locket on its chain
//   ui_goals.png                            a list with a tick
//   ui_instructions.png                     a question mark
//   ui_hint_locked.png                      a padlock over the hint button
//   ui_dragonfire(off).png, ui_dragonflight(off).png, ui_dragoncrawl(off).png
//                                           the dragon's powers, grey until
//                                           learned
// and ui_collectible_plate.png (128 x 64), the plate of the collectibles'
// counter.

#include <cstdint>
#include <filesystem>
#include <string>

#include "picture.h"

namespace imagegen {

namespace {

constexpr uint32_t kBrass = 0xFFD2B46Eu;
constexpr uint32_t kBadge = 0xFF18223Au;
constexpr uint32_t kLit = 0xFF2E4E7Au;
constexpr uint32_t kPaper = 0xFFF0E8D0u;
constexpr uint32_t kInk = 0xFF3A2A1Au;
constexpr uint32_t kFlame = 0xFFF2862Eu;
constexpr uint32_t kGrey = 0xFF8A8A8Au;

Picture Badge(bool lit) {
  Picture p(64, 64);
  p.Disc(32.0f, 32.0f, 30.0f, lit ? 0xFFF2D48Au : kBrass);
  p.Disc(32.0f, 32.0f, 27.0f, lit ? kLit : kBadge);
  return p;
}

Picture Book(bool lit) {
  Picture p = Badge(lit);
  p.Rect(14, 20, 31, 46, kPaper);
  p.Rect(33, 20, 50, 46, kPaper);
  p.Rect(31, 18, 33, 48, 0xFF8C2A2Au);
  for (int y = 25; y < 44; y += 5) {
    p.Rect(17, y, 29, y + 1, kInk);
    p.Rect(36, y, 48, y + 1, kInk);
  }
  return p;
}

Picture Map(bool lit) {
  Picture p = Badge(lit);
  p.Rect(14, 18, 26, 46, kPaper);
  p.Rect(26, 20, 38, 48, 0xFFD8CCA8u);
  p.Rect(38, 18, 50, 46, kPaper);
  p.Disc(40.0f, 30.0f, 3.0f, 0xFFB43C2Au);
  p.Rect(18, 36, 34, 38, 0xFF3C7A3Cu);
  return p;
}

Picture Locket() {
  Picture p = Badge(false);
  p.Rect(31, 8, 33, 22, kBrass);
  p.Ellipse(32.0f, 36.0f, 12.0f, 15.0f, kBrass);
  p.Ellipse(32.0f, 36.0f, 8.0f, 11.0f, 0xFF965A28u);
  return p;
}

Picture Goals() {
  Picture p = Badge(false);
  p.Rect(18, 14, 46, 50, kPaper);
  for (int y = 22; y < 46; y += 7) p.Rect(22, y, 42, y + 2, kInk);
  p.Triangle(20.0f, 40.0f, 26.0f, 48.0f, 44.0f, 26.0f, 0xFF3C7A3Cu);
  return p;
}

Picture Question() {
  Picture p = Badge(false);
  p.Disc(32.0f, 24.0f, 10.0f, kPaper);
  p.Disc(32.0f, 24.0f, 5.0f, kBadge);
  p.Rect(22, 24, 32, 30, kBadge);
  p.Rect(29, 30, 35, 40, kPaper);
  p.Disc(32.0f, 47.0f, 3.0f, kPaper);
  return p;
}

Picture Padlock() {
  Picture p(64, 64);
  p.Disc(32.0f, 24.0f, 12.0f, kGrey);
  p.Disc(32.0f, 24.0f, 7.0f, 0u);
  p.Rect(16, 28, 48, 54, kGrey);
  p.Disc(32.0f, 38.0f, 4.0f, kBadge);
  p.Rect(31, 40, 33, 48, kBadge);
  return p;
}

// The dragon's powers: a flame, a wing, a claw; grey until learned.
Picture Power(const std::string& power, bool learned) {
  Picture p = Badge(learned);
  const uint32_t c = learned ? kFlame : kGrey;
  if (power == "fire") {
    p.Triangle(32.0f, 10.0f, 18.0f, 48.0f, 46.0f, 48.0f, c);
    p.Disc(32.0f, 44.0f, 10.0f, c);
    p.Disc(32.0f, 44.0f, 5.0f, learned ? 0xFFF2D44Eu : 0xFFB4B4B4u);
  } else if (power == "flight") {
    p.Triangle(10.0f, 24.0f, 32.0f, 40.0f, 54.0f, 24.0f, c);
    p.Triangle(16.0f, 36.0f, 32.0f, 48.0f, 48.0f, 36.0f, c);
  } else {
    for (int i = 0; i < 3; ++i)
      p.Triangle(18.0f + 10.0f * i, 16.0f, 14.0f + 10.0f * i, 46.0f, 24.0f + 10.0f * i, 46.0f, c);
  }
  return p;
}

Picture CollectiblePlate() {
  Picture p(128, 64);
  p.Rect(0, 0, 128, 64, kBrass);
  p.Rect(3, 3, 125, 61, kBadge);
  return p;
}

}  // namespace

bool WriteHUDPictures(const std::filesystem::path& data) {
  const std::filesystem::path ui = data / "ui_img";
  std::filesystem::create_directories(ui);
  bool ok = Book(true).Save(ui / "ui_journal_on.png") && Book(false).Save(ui / "ui_journal_off.png") &&
            Map(true).Save(ui / "btn_map_on.png") && Map(false).Save(ui / "btn_map_off.png") &&
            Locket().Save(ui / "ui_locket.png") && Goals().Save(ui / "ui_goals.png") &&
            Question().Save(ui / "ui_instructions.png") && Padlock().Save(ui / "ui_hint_locked.png") &&
            CollectiblePlate().Save(ui / "ui_collectible_plate.png");
  for (const char* power : {"fire", "flight", "crawl"}) {
    const std::string stem = std::string("ui_dragon") + power;
    ok = ok && Power(power, true).Save(ui / (stem + ".png")) && Power(power, false).Save(ui / (stem + "off.png"));
  }
  return ok;
}

}  // namespace imagegen
