// The rooms of the link puzzles and their pictures:
//   rooms/mg_star_untangle   the star chart's night sky; its star (the
//                            nodes' picture, sprite "star_node") and the
//                            chalk line joining stars ("star_line") and its
//                            gold stroke ("star_line_alt")
//   rooms/mg_star_match      the sky again, for the constellation to lay
//   rooms/mg_star_trace      the sky again, for the figure to trace
//   rooms/study/telescope.png  the study's telescope by the door, which
//                            opens the star chart's puzzles
// The nodes are placed by the minigames on their layouts' waypoints
// (layouts/mg_star_*.lua); the scenes hold only the sky.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "picture.h"
#include "picture_file.h"

namespace imagegen {

namespace link_art {

constexpr uint32_t kNight = 0xFF101A36u;
constexpr uint32_t kNightLow = 0xFF1E2C52u;
constexpr uint32_t kRim = 0xFFB08850u;
constexpr uint32_t kStarGlow = 0x60F2E2A0u;
constexpr uint32_t kStar = 0xFFF6E7A8u;
constexpr uint32_t kChalk = 0xFFE8ECF4u;
constexpr uint32_t kGold = 0xFFF2C14Eu;

// The sky plate of 720 x 520 with faint stars scattered by a fixed rule.
Picture Sky() {
  Picture p(720, 520);
  p.Rect(0, 0, 720, 520, kRim);
  p.Gradient(10, 510, kNight, kNightLow);
  p.Rect(0, 0, 720, 10, kRim);
  p.Rect(0, 510, 720, 520, kRim);
  p.Rect(0, 0, 10, 520, kRim);
  p.Rect(710, 0, 720, 520, kRim);
  uint32_t seed = 12345u;
  for (int i = 0; i < 90; ++i) {
    seed = seed * 1103515245u + 12345u;
    const float x = 20.0f + static_cast<float>((seed >> 8) % 680u);
    seed = seed * 1103515245u + 12345u;
    const float y = 20.0f + static_cast<float>((seed >> 8) % 480u);
    p.Disc(x, y, 1.2f, 0xFF8090B0u);
  }
  return p;
}

// A five-pointed star in a soft glow, in the middle of 64 x 64.
Picture Star() {
  Picture p(64, 64);
  p.Disc(32.0f, 32.0f, 26.0f, kStarGlow);
  const float pi = 3.14159265f;
  for (int k = 0; k < 5; ++k) {
    const float a = -pi / 2.0f + static_cast<float>(k) * 2.0f * pi / 5.0f;
    const float left = a - pi / 5.0f, right = a + pi / 5.0f;
    p.Triangle(32.0f + 22.0f * std::cos(a), 32.0f + 22.0f * std::sin(a), 32.0f + 9.0f * std::cos(left),
               32.0f + 9.0f * std::sin(left), 32.0f + 9.0f * std::cos(right), 32.0f + 9.0f * std::sin(right), kStar);
  }
  p.Disc(32.0f, 32.0f, 10.0f, kStar);
  return p;
}

// A line's stroke across 16 x 16: solid in the middle, soft at the sides.
Picture Stroke(uint32_t colour) {
  Picture p(16, 16);
  p.Rect(0, 3, 16, 13, (colour & 0x00FFFFFFu) | 0x60000000u);
  p.Rect(0, 5, 16, 11, colour);
  return p;
}

bool WriteSkyRoom(const std::filesystem::path& data, const std::string& name, bool withPieces) {
  const std::filesystem::path folder = data / "rooms" / name;
  std::filesystem::create_directories(folder);
  const Picture sky = Sky();
  if (!sky.Save(folder / "sky.png")) return false;
  if (withPieces && (!Star().Save(folder / "star.png") || !Stroke(kChalk).Save(folder / "line.png") ||
                     !Stroke(kGold).Save(folder / "line_alt.png")))
    return false;
  std::ofstream out(data / "rooms" / (name + ".lua"));
  out << "-- The " << name << "'s scene, written by tools/imagegen with its pictures: the\n"
      << "-- night sky the minigame lays its stars and lines on.\n";
  out << "Info = { Width = 1366, Height = 768 }\n\nLayers = {\n";
  out << "  { Name = \"#" << name << "_sky\", Image = \"" << name
      << "/sky.png\", X = 323, Y = 124, Width = " << sky.Width() << ", Height = " << sky.Height()
      << ", ImageWidth = " << sky.ImageWidth() << ", ImageHeight = " << sky.ImageHeight() << ", LayerID = 10 },\n";
  out << "}\n";
  return static_cast<bool>(out);
}

}  // namespace link_art

void PaintTelescope(Picture& p) {
  const auto w = static_cast<float>(p.Width());
  // The tripod, then the tube tilted up to the left, and its brass rings.
  p.Triangle(w * 0.5f, 60.0f, w * 0.12f, 150.0f, w * 0.22f, 150.0f, 0xFF6A4426u);
  p.Triangle(w * 0.5f, 60.0f, w * 0.88f, 150.0f, w * 0.78f, 150.0f, 0xFF6A4426u);
  p.Rect(static_cast<int>(w * 0.46f), 60, static_cast<int>(w * 0.54f), 150, 0xFF6A4426u);
  for (int i = 0; i < 60; ++i) {
    const float t = static_cast<float>(i) / 59.0f;
    p.Disc(w * 0.5f - 14.0f + 28.0f * t, 64.0f - 56.0f * t, 6.0f - 2.0f * t, 0xFFB08850u);
  }
  p.Disc(w * 0.5f - 14.0f, 64.0f, 7.0f, 0xFF3A2A1Au);
  // The mount where the legs meet, the part a click takes.
  p.Rect(static_cast<int>(w * 0.3f), 56, static_cast<int>(w * 0.7f), 100, 0xFF8A5A30u);
  p.Frame(static_cast<int>(w * 0.3f), 56, static_cast<int>(w * 0.7f), 100, 2, 0xFF3A2A1Au);
}

bool WriteLinkRooms(const std::filesystem::path& data) {
  using namespace link_art;
  return WriteSkyRoom(data, "mg_star_untangle", true) && WriteSkyRoom(data, "mg_star_match", false) &&
         WriteSkyRoom(data, "mg_star_trace", false);
}

}  // namespace imagegen
