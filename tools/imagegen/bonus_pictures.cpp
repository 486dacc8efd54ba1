// The bonus content's pictures, written into data_ce/ beside the data
// folder (the bonus archive's sources):
//   ui_img/bonus_track_off.png, _on.png, _locked.png  64 x 64: a track's
//                         play button (a note on a badge; lit; a padlock)
//   ui_img/btn_play.png, btn_stop.png 32 x 32: the stop button's two faces
//                         (in data/ui_img, the sprites "btn_play", "btn_stop")
//   ui_img/bonus_thumb_<name>.png 128 x 128: the replay lists' and the
//                         galleries' thumbnails (lit "_on", locked "_locked"),
//                         each showing its own content: a wallpaper its
//                         picture, a story a frame of its night page, a
//                         sketch the sketch, a puzzle its desk or chest
//   images/wall_hall_4x3.png 512 x 384, wall_hall_16x9.png 512 x 288 and the
//                         same for wall_garden: the wallpapers, the hall's
//                         lamp and the garden's hedge under the sky
//   images/sketch_keeper.png, sketch_cottage.png 512 x 512: the concept art
//   ui_img/coin.png       32 x 32: the coins' sign on the purchase popup

#include <cstdint>
#include <filesystem>
#include <string>

#include "picture.h"

namespace imagegen {

namespace bonus_pictures {

constexpr uint32_t kBrass = 0xFFD2B46Eu;
constexpr uint32_t kBadge = 0xFF18223Au;
constexpr uint32_t kLit = 0xFF2E4E7Au;
constexpr uint32_t kPaper = 0xFFF0E8D0u;
constexpr uint32_t kInk = 0xFF3A2A1Au;
constexpr uint32_t kGrey = 0xFF5A5A5Au;

Picture Badge(int size, uint32_t ground) {
  Picture p(static_cast<uint32_t>(size), static_cast<uint32_t>(size));
  const float c = static_cast<float>(size) * 0.5f;
  p.Disc(c, c, c - 2.0f, kBrass);
  p.Disc(c, c, c - 5.0f, ground);
  return p;
}

void Note(Picture& p, int size, uint32_t ink) {
  const int s = size;
  p.Disc(static_cast<float>(s) * 0.4f, static_cast<float>(s) * 0.65f, static_cast<float>(s) * 0.11f, ink);
  p.Rect(s * 48 / 100, s * 25 / 100, s * 52 / 100, s * 65 / 100, ink);
  p.Rect(s * 48 / 100, s * 25 / 100, s * 66 / 100, s * 31 / 100, ink);
}

void Padlock(Picture& p, int size) {
  const int s = size;
  p.Frame(s * 36 / 100, s * 24 / 100, s * 64 / 100, s * 50 / 100, s / 16 + 1, kPaper);
  p.Rect(s * 30 / 100, s * 46 / 100, s * 70 / 100, s * 74 / 100, kPaper);
  p.Disc(static_cast<float>(s) * 0.5f, static_cast<float>(s) * 0.58f, static_cast<float>(s) * 0.05f, kInk);
}

Picture Scene(uint32_t w, uint32_t h, uint32_t sky, uint32_t ground, uint32_t accent, bool lamp) {
  Picture p(w, h);
  const int iw = static_cast<int>(w), ih = static_cast<int>(h);
  p.Gradient(0, ih * 2 / 3, sky, 0xFF405870u);
  p.Rect(0, ih * 2 / 3, iw, ih, ground);
  if (lamp) {
    p.Rect(iw / 2 - iw / 40, ih / 3, iw / 2 + iw / 40, ih * 2 / 3, 0xFF2A2A2Au);
    p.Disc(static_cast<float>(iw) * 0.5f, static_cast<float>(ih) / 3.0f, static_cast<float>(ih) / 10.0f, accent);
  } else {
    for (int i = 0; i < 5; ++i)
      p.Ellipse(static_cast<float>(iw) * (0.1f + 0.2f * static_cast<float>(i)), static_cast<float>(ih) * 0.66f,
                static_cast<float>(iw) / 11.0f, static_cast<float>(ih) / 8.0f, accent);
  }
  p.Frame(0, 0, iw, ih, 4, kBrass);
  return p;
}

Picture Sketch(uint32_t size, bool house) {
  Picture p(size, size);
  const int s = static_cast<int>(size);
  p.Rect(0, 0, s, s, kPaper);
  if (house) {
    p.Frame(s / 4, s / 2, s * 3 / 4, s * 7 / 8, 4, kInk);
    for (int i = 0; i < s / 4; ++i) p.Rect(s / 4 + i, s / 2 - i, s * 3 / 4 - i, s / 2 - i + 4, kInk);
  } else {
    p.Disc(static_cast<float>(s) * 0.5f, static_cast<float>(s) * 0.35f, static_cast<float>(s) * 0.15f, kInk);
    p.Disc(static_cast<float>(s) * 0.5f, static_cast<float>(s) * 0.35f, static_cast<float>(s) * 0.13f, kPaper);
    p.Rect(s * 3 / 8, s / 2, s * 5 / 8, s * 7 / 8, kInk);
  }
  p.Frame(0, 0, s, s, 3, kBrass);
  return p;
}

// A frame of the story pages' night: the sky with its stars, the sea, the
// lighthouse on its rock and its lamp, as the page shows them.
Picture Night(uint32_t size) {
  Picture p(size, size);
  const int s = static_cast<int>(size);
  const int horizon = s * 62 / 100;
  p.Gradient(0, horizon, 0xFF0A1030u, 0xFF3A5070u);
  p.Gradient(horizon, s, 0xFF1C3850u, 0xFF08141Cu);
  for (int i = 0; i < 9; ++i) p.Rect((i * 37 + 11) % s, (i * 23 + 7) % (horizon * 3 / 4), (i * 37 + 11) % s + 2,
                                     (i * 23 + 7) % (horizon * 3 / 4) + 2, 0xFFE8ECF4u);
  const float lampX = static_cast<float>(s) * 0.7f, lampY = static_cast<float>(s) * 0.3f;
  p.Ellipse(lampX, static_cast<float>(horizon), static_cast<float>(s) / 6.0f, static_cast<float>(s) / 20.0f,
            0xFF202428u);
  for (int y = static_cast<int>(lampY) + s / 20; y < horizon; y += s / 16)
    p.Rect(static_cast<int>(lampX) - s / 22, y, static_cast<int>(lampX) + s / 22, y + s / 32,
           (y / (s / 16)) % 2 == 0 ? 0xFFD8D0C0u : 0xFFA03028u);
  p.Disc(lampX, lampY, static_cast<float>(s) / 10.0f, 0xFFF0C060u);
  p.Disc(lampX, lampY, static_cast<float>(s) / 18.0f, 0xFFFFE090u);
  return p;
}

// A puzzle's own object: the study desk with its drawers, or the sea
// chest with its lock.
Picture Puzzle(uint32_t size, bool chest, uint32_t colour) {
  Picture p(size, size);
  const int s = static_cast<int>(size);
  p.Rect(0, 0, s, s, 0xFF202830u);
  if (chest) {
    p.Rect(s / 6, s * 2 / 5, s * 5 / 6, s * 5 / 6, colour);
    p.Ellipse(static_cast<float>(s) * 0.5f, static_cast<float>(s) * 0.4f, static_cast<float>(s) / 3.0f,
              static_cast<float>(s) / 7.0f, colour);
    p.Rect(s / 6, s / 2, s * 5 / 6, s / 2 + s / 24, kBrass);
    p.Rect(s * 9 / 20, s / 2, s * 11 / 20, s * 2 / 3, kBrass);
  } else {
    p.Rect(s / 8, s * 2 / 5, s * 7 / 8, s * 9 / 20, colour);
    p.Rect(s / 8, s * 9 / 20, s * 3 / 8, s * 5 / 6, colour);
    p.Rect(s * 5 / 8, s * 9 / 20, s * 7 / 8, s * 5 / 6, colour);
    for (int i = 0; i < 3; ++i) p.Rect(s / 5, s / 2 + i * s / 9, s * 3 / 10, s / 2 + i * s / 9 + s / 40, kBrass);
  }
  return p;
}

// Lit: a brass frame; locked: darkened under a padlock.
bool Thumbs(const std::filesystem::path& ui, const std::string& name, const Picture& content) {
  const int s = static_cast<int>(content.Width());
  Picture on = content;
  on.Frame(0, 0, s, s, 4, kBrass);
  Picture locked = content;
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) locked.Rect(x, y, x + 1, y + 1, Picture::Mix(content.Pixel(x, y), kGrey, 0.7f));
  Padlock(locked, s);
  Picture off = content;
  off.Frame(0, 0, s, s, 2, kGrey);
  return off.Save(ui / ("bonus_thumb_" + name + ".png")) && on.Save(ui / ("bonus_thumb_" + name + "_on.png")) &&
         locked.Save(ui / ("bonus_thumb_" + name + "_locked.png"));
}

bool WriteAll(const std::filesystem::path& data) {
  const std::filesystem::path bonus = data.parent_path() / "data_ce";
  const std::filesystem::path ui = bonus / "ui_img";
  const std::filesystem::path images = bonus / "images";
  std::filesystem::create_directories(ui);
  std::filesystem::create_directories(images);
  Picture trackOff = Badge(64, kBadge), trackOn = Badge(64, kLit), trackLocked = Badge(64, kGrey);
  Note(trackOff, 64, kPaper);
  Note(trackOn, 64, 0xFFF2D48Au);
  Padlock(trackLocked, 64);
  Picture play = Badge(32, kBadge), stop = Badge(32, kBadge);
  for (int i = 0; i < 12; ++i) play.Rect(11 + i / 2, 10 + i / 2, 12 + i / 2, 22 - i / 2, kPaper);
  stop.Rect(11, 10, 14, 22, kPaper);
  stop.Rect(18, 10, 21, 22, kPaper);
  Picture coin(32, 32);
  coin.Disc(16.0f, 16.0f, 14.0f, kBrass);
  coin.Disc(16.0f, 16.0f, 10.0f, 0xFFE8C860u);
  return trackOff.Save(ui / "bonus_track_off.png") && trackOn.Save(ui / "bonus_track_on.png") &&
         trackLocked.Save(ui / "bonus_track_locked.png") && play.Save(data / "ui_img" / "btn_play.png") &&
         stop.Save(data / "ui_img" / "btn_stop.png") && coin.Save(ui / "coin.png") &&
         Thumbs(ui, "arrival", Night(128)) && Thumbs(ui, "ending", Night(128)) &&
         Thumbs(ui, "keeper_youth", Night(128)) && Thumbs(ui, "study_ho", Puzzle(128, false, 0xFF6A4A2Au)) &&
         Thumbs(ui, "chest_lock", Puzzle(128, true, 0xFF8C2A2Au)) &&
         Thumbs(ui, "wall_hall", Scene(128, 128, 0xFF101830u, 0xFF3A2A1Au, 0xFFF2D48Au, true)) &&
         Thumbs(ui, "wall_garden", Scene(128, 128, 0xFF6A9AC8u, 0xFF2E5A2Eu, 0xFF1E4A1Eu, false)) &&
         Thumbs(ui, "sketch_keeper", Sketch(128, false)) && Thumbs(ui, "sketch_cottage", Sketch(128, true)) &&
         Scene(512, 384, 0xFF101830u, 0xFF3A2A1Au, 0xFFF2D48Au, true).Save(images / "wall_hall_4x3.png") &&
         Scene(512, 288, 0xFF101830u, 0xFF3A2A1Au, 0xFFF2D48Au, true).Save(images / "wall_hall_16x9.png") &&
         Scene(512, 384, 0xFF6A9AC8u, 0xFF2E5A2Eu, 0xFF1E4A1Eu, false).Save(images / "wall_garden_4x3.png") &&
         Scene(512, 288, 0xFF6A9AC8u, 0xFF2E5A2Eu, 0xFF1E4A1Eu, false).Save(images / "wall_garden_16x9.png") &&
         Sketch(512, false).Save(images / "sketch_keeper.png") && Sketch(512, true).Save(images / "sketch_cottage.png");
}

}  // namespace bonus_pictures

bool WriteBonusPictures(const std::filesystem::path& data) { return bonus_pictures::WriteAll(data); }

}  // namespace imagegen
