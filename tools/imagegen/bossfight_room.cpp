// The boss fight on the shore, with its pictures:
//   rooms/mg_serpent_fight    the sea serpent's fight: the sea and the
//                             shore, nine rune stones in three groups (wave,
//                             star, moon), the key stone that shows the
//                             group to shoot, the keeper's spell glow, and
//                             the video layers of the serpent and the keeper
//                             (their scenes are tools/animgen's)
//   rooms/mg_serpent_fight/serpent.png, keeper.png, lantern.png
//                             the pictures those scenes and the lantern's
//                             scenes move
//   ui_img/bossfight_*.png    the aiming panel's reticle, timer track, green
//                             zone and knob (ui/bossfight.ui)
// The garden's shore, which opens the fight, is painted with the garden.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "picture.h"
#include "picture_file.h"

namespace imagegen {

namespace {

constexpr uint32_t kSeaDeep = 0xFF16485Au;
constexpr uint32_t kSeaLight = 0xFF2A7F8Cu;
constexpr uint32_t kSand = 0xFFD8C08Au;
constexpr uint32_t kStone = 0xFF8A8478u;
constexpr uint32_t kStoneDark = 0xFF5A564Eu;
constexpr uint32_t kScale = 0xFF2E8A5Au;
constexpr uint32_t kScaleDark = 0xFF1E5A3Au;
constexpr uint32_t kCream = 0xFFF4ECD8u;
constexpr uint32_t kGlow = 0xFFF8E08Au;
constexpr uint32_t kInk = 0xFF1A1E2Au;

struct Layer {
  std::string name;
  std::string file;
  int x, y, w, h;
};

void Wave(Picture& p, uint32_t c) {
  for (int k = 0; k < 3; ++k) {
    const float x = 14.0f + 14.0f * static_cast<float>(k);
    p.Disc(x, 30.0f, 7.0f, c);
    p.Disc(x + 3.0f, 27.0f, 5.0f, kStone);
  }
  p.Rect(8, 34, 56, 40, c);
}

void Star(Picture& p, uint32_t c) {
  for (int k = 0; k < 5; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / 5.0f - 1.5707963f;
    const float b = a + 6.2831853f / 10.0f;
    const float c2 = a - 6.2831853f / 10.0f;
    p.Triangle(32.0f + 22.0f * std::cos(a), 32.0f + 22.0f * std::sin(a), 32.0f + 9.0f * std::cos(b),
               32.0f + 9.0f * std::sin(b), 32.0f + 9.0f * std::cos(c2), 32.0f + 9.0f * std::sin(c2), c);
  }
  p.Disc(32.0f, 32.0f, 9.0f, c);
}

void Moon(Picture& p, uint32_t c) {
  p.Disc(32.0f, 32.0f, 18.0f, c);
  p.Disc(40.0f, 27.0f, 16.0f, kStone);
}

// A rune stone: a grey disc carved with its group's sign.
void RuneStone(void (*sign)(Picture&, uint32_t), uint32_t colour, Picture& p) {
  p.Disc(32.0f, 32.0f, 30.0f, kStoneDark);
  p.Disc(32.0f, 31.0f, 27.0f, kStone);
  sign(p, colour);
}

class FightRoom {
 public:
  Picture& Paint(const std::string& file, uint32_t w, uint32_t h) {
    pictures_.push_back({file, std::make_unique<Picture>(w, h)});
    return *pictures_.back().second;
  }
  void Add(const std::string& layer, const std::string& file, int x, int y) {
    for (const auto& [f, p] : pictures_)
      if (f == file) layers_.push_back({layer, file, x, y, static_cast<int>(p->Width()), static_cast<int>(p->Height())});
  }
  void AddKind(const std::string& layer, int x, int y, int w, int h) { layers_.push_back({layer, "", x, y, w, h}); }
  bool Write(const std::filesystem::path& data) const {
    const std::filesystem::path folder = data / "rooms" / kName;
    std::filesystem::create_directories(folder);
    for (const auto& [file, picture] : pictures_)
      if (!picture->Save(folder / file)) return false;
    std::ofstream out(data / "rooms" / (std::string(kName) + ".lua"));
    out << "-- The " << kName << "'s scene, written by tools/imagegen with its pictures: layers front to\n"
        << "-- back, the back ones on the higher LayerID.\n";
    out << "Info = { Width = 1366, Height = 768 }\n\nLayers = {\n";
    for (size_t i = 0; i < layers_.size(); ++i) {
      const Layer& l = layers_[i];
      const Picture* p = nullptr;
      for (const auto& [f, picture] : pictures_)
        if (f == l.file) p = picture.get();
      out << "  { Name = \"" << l.name << "\"";
      if (p) out << ", Image = \"" << kName << "/" << l.file << "\"";
      out << ", X = " << l.x << ", Y = " << l.y << ", Width = " << l.w << ", Height = " << l.h
          << ", ImageWidth = " << (p ? static_cast<int>(p->ImageWidth()) : l.w)
          << ", ImageHeight = " << (p ? static_cast<int>(p->ImageHeight()) : l.h)
          << ", LayerID = " << (static_cast<int>(i) + 1) * 10 << " },\n";
    }
    out << "}\n";
    return static_cast<bool>(out);
  }
  static constexpr const char* kName = "mg_serpent_fight";

 private:
  std::vector<std::pair<std::string, std::unique_ptr<Picture>>> pictures_;
  std::vector<Layer> layers_;
};

// The grid of the nine rune slots round (682, 420), 90 pixels apart.
constexpr int kRuneX = 560;
constexpr int kRuneY = 298;
constexpr int kRuneStep = 90;

}  // namespace

// The groups of the nine stones, row by row; the item list names them too.
const char* const kSerpentRuneGroups[9] = {"wave", "star", "moon", "star", "moon", "wave", "moon", "wave", "star"};

bool WriteSerpentFight(const std::filesystem::path& data) {
  FightRoom r;
  Picture& wave = r.Paint("rune_wave.png", 64, 64);
  RuneStone(&Wave, 0xFF3A8AD8u, wave);
  Picture& star = r.Paint("rune_star.png", 64, 64);
  RuneStone(&Star, 0xFFE8C040u, star);
  Picture& moon = r.Paint("rune_moon.png", 64, 64);
  RuneStone(&Moon, 0xFFD8D8F0u, moon);
  for (int i = 0; i < 9; ++i)
    r.Add("fight_rune_" + std::to_string(i + 1), std::string("rune_") + kSerpentRuneGroups[i] + ".png",
          kRuneX + (i % 3) * kRuneStep, kRuneY + (i / 3) * kRuneStep);
  // The key stone: a carved slab; it shows the picture of the group to shoot.
  // It is the runes' size, so that their pictures fit it.
  Picture& key = r.Paint("key_stone.png", 64, 64);
  key.Rect(0, 0, 64, 64, kStoneDark);
  key.Rect(4, 4, 60, 60, kStone);
  key.Frame(9, 9, 55, 55, 3, kStoneDark);
  r.Add("fight_key", "key_stone.png", 1220, 70);
  // The keeper's spell: a warm glow before his hands.
  Picture& spell = r.Paint("spell.png", 64, 64);
  for (int k = 0; k < 8; ++k)
    spell.Disc(32.0f, 32.0f, 30.0f - 3.5f * static_cast<float>(k),
               (static_cast<uint32_t>(40 + 25 * k) << 24) | (kGlow & 0x00FFFFFFu));
  r.Add("fight_spell", "spell.png", 1010, 470);
  // The actors: video layers whose rectangles are where they stand (the
  // runes of a new round fly out of the serpent's centre).
  r.AddKind("fight_serpent[video:serpent_idle]", 60, 80, 380, 380);
  r.AddKind("fight_keeper[video:keeper_idle]", 1080, 400, 160, 320);
  Picture& back = r.Paint("backdrop.png", 1366, 768);
  back.Gradient(0, 520, kSeaLight, kSeaDeep);
  back.Gradient(520, 768, kSand, 0xFFB8A070u);
  for (int k = 0; k < 12; ++k) back.Ellipse(60.0f + 120.0f * static_cast<float>(k), 200.0f + 25.0f * static_cast<float>(k % 4), 40.0f, 4.0f, 0x60FFFFFFu);
  // The rocks the rune stones lie on, out in the shallows.
  back.Ellipse(683.0f, 420.0f, 190.0f, 170.0f, 0xFF4A5A5Au);
  back.Ellipse(683.0f, 410.0f, 176.0f, 156.0f, 0xFF5E6E6Au);
  r.Add("#fight_backdrop", "backdrop.png", 0, 0);
  if (!r.Write(data)) return false;

  // The pictures the scenes move: the serpent's coils and head, the keeper
  // in his coat, the lantern he aims with.
  const std::filesystem::path folder = data / "rooms" / FightRoom::kName;
  Picture serpent(256, 256);
  for (int k = 0; k < 3; ++k)
    serpent.Ellipse(60.0f + 62.0f * static_cast<float>(k), 210.0f - 12.0f * static_cast<float>(k % 2), 34.0f, 26.0f,
                    k % 2 ? kScaleDark : kScale);
  serpent.Rect(170, 70, 206, 200, kScale);
  serpent.Ellipse(196.0f, 62.0f, 46.0f, 30.0f, kScale);
  serpent.Triangle(150.0f, 40.0f, 175.0f, 20.0f, 180.0f, 50.0f, kScaleDark);
  serpent.Disc(214.0f, 54.0f, 6.0f, 0xFFF0D040u);
  serpent.Disc(216.0f, 54.0f, 2.5f, kInk);
  serpent.Triangle(236.0f, 70.0f, 250.0f, 64.0f, 250.0f, 80.0f, 0xFFC83030u);
  Picture keeper(128, 256);
  keeper.Disc(64.0f, 40.0f, 24.0f, 0xFFE8B890u);
  keeper.Rect(40, 14, 88, 26, 0xFF1F2A3Au);
  keeper.Rect(34, 64, 94, 200, 0xFF1F4E79u);
  keeper.Rect(40, 200, 58, 252, 0xFF3E2723u);
  keeper.Rect(70, 200, 88, 252, 0xFF3E2723u);
  keeper.Rect(12, 80, 34, 150, 0xFF12304Au);
  keeper.Rect(94, 80, 116, 150, 0xFF12304Au);
  Picture lantern(128, 128);
  lantern.Rect(48, 0, 80, 10, kStoneDark);
  lantern.Rect(30, 10, 98, 24, kStoneDark);
  lantern.Rect(36, 24, 92, 104, 0xFFB8D0D8u);
  lantern.Disc(64.0f, 64.0f, 22.0f, kGlow);
  lantern.Rect(30, 104, 98, 118, kStoneDark);
  const std::filesystem::path ui = data / "ui_img";
  Picture target(128, 128);
  for (int w = 0; w < 4; ++w) {
    const float r0 = 56.0f - static_cast<float>(w);
    for (int a = 0; a < 360; ++a) {
      const float t = static_cast<float>(a) * 3.14159265f / 180.0f;
      target.Disc(64.0f + r0 * std::cos(t), 64.0f + r0 * std::sin(t), 1.0f, 0xE0F4ECD8u);
    }
  }
  target.Rect(62, 8, 66, 40, kCream);
  target.Rect(62, 88, 66, 120, kCream);
  target.Rect(8, 62, 40, 66, kCream);
  target.Rect(88, 62, 120, 66, kCream);
  Picture track(256, 16);
  track.Rect(0, 0, 256, 16, 0xC0202830u);
  track.Frame(0, 0, 256, 16, 2, 0xFFC8A048u);
  Picture green(32, 16);
  green.Rect(0, 0, 32, 16, 0xC040C060u);
  Picture knob(16, 32);
  knob.Rect(2, 0, 14, 32, 0xFFF4ECD8u);
  knob.Frame(2, 0, 14, 32, 2, 0xFF202020u);
  return serpent.Save(folder / "serpent.png") && keeper.Save(folder / "keeper.png") &&
         lantern.Save(folder / "lantern.png") && target.Save(ui / "bossfight_target.png") &&
         track.Save(ui / "bossfight_track.png") && green.Save(ui / "bossfight_green.png") &&
         knob.Save(ui / "bossfight_knob.png");
}

}  // namespace imagegen
