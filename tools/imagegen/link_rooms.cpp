// The rooms of the link puzzles and their pictures:
//   rooms/mg_star_untangle   the star chart's night sky; its star (the
//                            nodes' picture, sprite "star_node") and the
//                            chalk line joining stars ("star_line") and its
//                            gold stroke ("star_line_alt")
//   rooms/mg_star_match      the sky again, for the constellation to lay,
//                            with the crescent moon of its sky scene
//                            (cutscenes/star_sky.lua), which rises a step
//                            for each star laid
//   rooms/mg_star_trace      the sky again, for the figure to trace
//   rooms/mg_star_lines      the sky again, for the lines between stars
//   rooms/study/telescope.png  the study's telescope by the door, which
//                            opens the star chart's puzzles
//   rooms/mg_hedge_maze      the hedge maze's lawn and hedges; its two
//                            lanterns, the stone hare and the gravel path
//                            between the cells ("hedge_path")
//   rooms/mg_garden_puzzle   the tile puzzle's slate with its ten slots; its
//                            eight tiles and the groove between slots
//                            ("tile_groove")
//   rooms/garden/maze_stone.png  the garden's map stone, carved with the
//                            maze, which opens the two puzzles
//   rooms/mg_star_lenses     the telescope's lens plate after the star
//                            lines: twelve sockets on brass rails, its two
//                            lenses, the rails ("lens_rail") and the rings
//                            lit while a lens brings the stars into focus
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

// A pale crescent moon in a faint halo, in the middle of 64 x 64: the
// halo bites the dark side out of the full disc.
Picture Moon() {
  constexpr uint32_t kHalo = 0x30F4F0D8u;
  Picture p(64, 64);
  p.Disc(32.0f, 32.0f, 30.0f, kHalo);
  p.Disc(32.0f, 32.0f, 22.0f, 0xFFF4F0D8u);
  p.Disc(42.0f, 26.0f, 19.0f, kHalo);
  return p;
}

// A line's stroke across 16 x 16: solid in the middle, soft at the sides.
Picture Stroke(uint32_t colour) {
  Picture p(16, 16);
  p.Rect(0, 3, 16, 13, (colour & 0x00FFFFFFu) | 0x60000000u);
  p.Rect(0, 5, 16, 11, colour);
  return p;
}

bool WriteSkyRoom(const std::filesystem::path& data, const std::string& name, bool withPieces,
                  bool withMoon = false) {
  const std::filesystem::path folder = data / "rooms" / name;
  std::filesystem::create_directories(folder);
  const Picture sky = Sky();
  if (!sky.Save(folder / "sky.png")) return false;
  if (withPieces && (!Star().Save(folder / "star.png") || !Stroke(kChalk).Save(folder / "line.png") ||
                     !Stroke(kGold).Save(folder / "line_alt.png")))
    return false;
  if (withMoon && !Moon().Save(folder / "moon.png")) return false;
  std::ofstream out(data / "rooms" / (name + ".lua"));
  out << "-- The " << name << "'s scene, written by tools/imagegen with its pictures: the\n"
      << "-- night sky the minigame lays its stars and lines on.\n";
  out << "Info = { Width = 1366, Height = 768 }\n\nLayers = {\n";
  out << "  { Name = \"#" << name << "_sky\", Image = \"" << name
      << "/sky.png\", X = 323, Y = 124, Width = " << sky.Width() << ", Height = " << sky.Height()
      << ", ImageWidth = " << sky.ImageWidth() << ", ImageHeight = " << sky.ImageHeight() << ", LayerID = 10 },\n";
  // The moon's scene between the sky and the stars laid on it.
  if (withMoon)
    out << "  { Name = \"star_sky[video:star_sky]\", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, "
           "ImageHeight = 768, LayerID = 8 },\n";
  out << "}\n";
  return static_cast<bool>(out);
}

// The cells of the hedge maze and the slots of the tile puzzle, in screen
// pixels; layouts/mg_hedge_maze.lua and layouts/mg_garden_puzzle.lua place
// their waypoints on the same points.
constexpr int kPlateX = 323;
constexpr int kPlateY = 124;
constexpr int kMazeX[3] = {523, 683, 843};
constexpr int kMazeY[3] = {224, 384, 544};
constexpr int kTileX[5] = {443, 563, 683, 803, 923};
constexpr int kTileY[2] = {324, 444};

constexpr uint32_t kLawn = 0xFF4E8A3Cu;
constexpr uint32_t kLawnLow = 0xFF3C7030u;
constexpr uint32_t kHedge = 0xFF24522Au;
constexpr uint32_t kHedgeLight = 0xFF2F6A36u;
constexpr uint32_t kGravel = 0xFFD8C8A0u;
constexpr uint32_t kSlate = 0xFF505A64u;
constexpr uint32_t kSlateLow = 0xFF3C444Cu;
constexpr uint32_t kWell = 0xFF2C3238u;

// The lawn with the hedges standing between the cells; the gravel paths
// are the links item's lines, drawn between the cells by the minigame.
Picture MazePlate() {
  Picture p(720, 520);
  p.Rect(0, 0, 720, 520, kHedge);
  p.Gradient(16, 504, kLawn, kLawnLow);
  // A hedge block in each gap between four cells, and the bushes of the rim.
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 2; ++r) {
      const int x = (kMazeX[c] + kMazeX[c + 1]) / 2 - kPlateX, y = (kMazeY[r] + kMazeY[r + 1]) / 2 - kPlateY;
      p.Rect(x - 50, y - 50, x + 50, y + 50, kHedge);
      p.Frame(x - 50, y - 50, x + 50, y + 50, 6, kHedgeLight);
    }
  for (int x = 8; x < 720; x += 32) {
    p.Disc(static_cast<float>(x), 10.0f, 14.0f, kHedgeLight);
    p.Disc(static_cast<float>(x), 510.0f, 14.0f, kHedgeLight);
  }
  // The cells: round gravel clearings.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      p.Disc(static_cast<float>(kMazeX[c] - kPlateX), static_cast<float>(kMazeY[r] - kPlateY), 38.0f, kGravel);
  return p;
}

// A lantern token of 56 x 56 seen from above, its handle pointing the way
// it walks (to the right when unturned).
Picture Lantern(uint32_t glass) {
  Picture p(56, 56);
  p.Disc(28.0f, 28.0f, 26.0f, 0x50000000u);
  p.Disc(28.0f, 28.0f, 22.0f, 0xFF3A2A1Au);
  p.Disc(28.0f, 28.0f, 16.0f, glass);
  p.Disc(28.0f, 28.0f, 7.0f, 0xFFFFF4C0u);
  p.Triangle(44.0f, 20.0f, 44.0f, 36.0f, 55.0f, 28.0f, 0xFFB08850u);
  return p;
}

// The stone hare: a grey body, head and two long ears.
Picture StoneHare() {
  Picture p(56, 56);
  p.Ellipse(26.0f, 34.0f, 18.0f, 14.0f, 0xFF8C8C88u);
  p.Disc(40.0f, 24.0f, 9.0f, 0xFF9C9C98u);
  p.Ellipse(38.0f, 9.0f, 3.5f, 10.0f, 0xFF9C9C98u);
  p.Ellipse(45.0f, 10.0f, 3.5f, 10.0f, 0xFF8C8C88u);
  p.Disc(43.0f, 23.0f, 2.0f, 0xFF202020u);
  p.Disc(9.0f, 36.0f, 5.0f, 0xFFB8B8B4u);
  return p;
}

// The slate with its ten slots sunk into it.
Picture PuzzlePlate() {
  Picture p(720, 520);
  p.Rect(0, 0, 720, 520, kRim);
  p.Rect(10, 10, 710, 510, kSlate);
  p.Gradient(10, 510, kSlate, kSlateLow);
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 2; ++r) {
      const int x = kTileX[c] - kPlateX, y = kTileY[r] - kPlateY;
      p.Rect(x - 52, y - 52, x + 52, y + 52, kWell);
      // The two turning slots carry a ring.
      if ((c == 2 || c == 4) && r == 0) p.Frame(x - 52, y - 52, x + 52, y + 52, 4, kGold);
    }
  return p;
}

// Tile k of the garden picture: a flower bed cut in eight, each tile with
// its flower and k pebbles along its bottom, so that a turned tile shows.
Picture Tile(int k) {
  static constexpr uint32_t kPetal[8] = {0xFFE05050u, 0xFFF0A030u, 0xFFF0E050u, 0xFF80C060u,
                                         0xFF60A0E0u, 0xFF9070D0u, 0xFFE070B0u, 0xFFF4F4F4u};
  Picture p(96, 96);
  p.Rect(0, 0, 96, 96, 0xFF6A4426u);
  p.Rect(4, 4, 92, 92, 0xFF7CB05Au);
  const uint32_t petal = kPetal[(k - 1) % 8];
  for (int i = 0; i < 5; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 5.0f - 1.5707963f;
    p.Disc(48.0f + 16.0f * std::cos(a), 40.0f + 16.0f * std::sin(a), 11.0f, petal);
  }
  p.Disc(48.0f, 40.0f, 8.0f, 0xFFF2C14Eu);
  for (int i = 0; i < k; ++i) p.Disc(14.0f + 9.5f * static_cast<float>(i), 80.0f, 3.5f, 0xFF3A2A1Au);
  return p;
}

bool WritePlateRoom(const std::filesystem::path& data, const std::string& name, const Picture& plate,
                    const char* about, const std::string& moreLayers = std::string()) {
  const std::filesystem::path folder = data / "rooms" / name;
  std::filesystem::create_directories(folder);
  if (!plate.Save(folder / "plate.png")) return false;
  std::ofstream out(data / "rooms" / (name + ".lua"));
  out << "-- The " << name << "'s scene, written by tools/imagegen with its pictures:\n-- " << about << "\n";
  out << "Info = { Width = 1366, Height = 768 }\n\nLayers = {\n";
  out << "  { Name = \"#" << name << "_plate\", Image = \"" << name << "/plate.png\", X = " << kPlateX
      << ", Y = " << kPlateY << ", Width = " << plate.Width() << ", Height = " << plate.Height()
      << ", ImageWidth = " << plate.ImageWidth() << ", ImageHeight = " << plate.ImageHeight() << ", LayerID = 10 },\n";
  out << moreLayers << "}\n";
  return static_cast<bool>(out);
}

// A ring of light round a maze cell, lit while a lantern stands there.
Picture CellGlow() {
  Picture p(140, 140);
  for (int i = 0; i < 24; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
    p.Disc(70.0f + 60.0f * std::cos(a), 70.0f + 60.0f * std::sin(a), 8.0f, 0xFFF2C14Eu);
  }
  return p;
}

bool WriteGardenPuzzleRooms(const std::filesystem::path& data) {
  const std::filesystem::path maze = data / "rooms" / "mg_hedge_maze";
  const std::filesystem::path tiles = data / "rooms" / "mg_garden_puzzle";
  // The rings of the two cells the lanterns are to reach: the bottom middle
  // and the right middle one.
  const Picture glow = CellGlow();
  std::string rings;
  const int ringCells[2][2] = {{1, 2}, {2, 1}};
  for (int i = 0; i < 2; ++i)
    rings += "  { Name = \"maze_glow_" + std::to_string(i + 1) + "\", Image = \"mg_hedge_maze/cell_glow.png\", X = " +
             std::to_string(kMazeX[ringCells[i][0]] - 70) + ", Y = " + std::to_string(kMazeY[ringCells[i][1]] - 70) +
             ", Width = 140, Height = 140, ImageWidth = " + std::to_string(glow.ImageWidth()) +
             ", ImageHeight = " + std::to_string(glow.ImageHeight()) + ", LayerID = 6 },\n";
  if (!WritePlateRoom(data, "mg_hedge_maze", MazePlate(), "the lawn and hedges the lanterns walk between.", rings) ||
      !WritePlateRoom(data, "mg_garden_puzzle", PuzzlePlate(), "the slate whose slots the tiles slide between."))
    return false;
  if (!glow.Save(maze / "cell_glow.png") || !Lantern(0xFFE04A3Au).Save(maze / "lantern_red.png") || !Lantern(0xFF4A7AE0u).Save(maze / "lantern_blue.png") ||
      !StoneHare().Save(maze / "stone_hare.png") || !Stroke(kGravel).Save(maze / "path.png") ||
      !Stroke(kWell).Save(tiles / "groove.png"))
    return false;
  for (int k = 1; k <= 8; ++k)
    if (!Tile(k).Save(tiles / ("tile_" + std::to_string(k) + ".png"))) return false;
  return true;
}

// ---- the telescope's lens plate
// Its twelve sockets, four by three, in screen pixels; layouts/mg_star_lenses.lua
// places waypoints 1 to 12 on them row by row. Sockets 3 and 7 (the third
// column's top two) and 12 (bottom right) are the focus points, engraved
// with a star.
constexpr int kLensX[4] = {443, 603, 763, 923};
constexpr int kLensY[3] = {234, 384, 534};
constexpr uint32_t kTube = 0xFF141A26u;
constexpr uint32_t kTubeLow = 0xFF202A3Cu;
constexpr uint32_t kSocket = 0xFF0C1018u;

void EngravedStar(Picture& p, float cx, float cy, float r, uint32_t colour) {
  const float pi = 3.14159265f;
  for (int k = 0; k < 5; ++k) {
    const float a = -pi / 2.0f + static_cast<float>(k) * 2.0f * pi / 5.0f;
    const float left = a - pi / 5.0f, right = a + pi / 5.0f;
    p.Triangle(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * 0.4f * std::cos(left), cy + r * 0.4f * std::sin(left),
               cx + r * 0.4f * std::cos(right), cy + r * 0.4f * std::sin(right), colour);
  }
  p.Disc(cx, cy, r * 0.42f, colour);
}

// The plate inside the tube: dark, brass-rimmed, its sockets sunk into it
// and the focus sockets marked with a faint star.
Picture LensPlate() {
  Picture p(720, 520);
  p.Rect(0, 0, 720, 520, kRim);
  p.Rect(10, 10, 710, 510, kTube);
  p.Gradient(10, 510, kTube, kTubeLow);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 3; ++r) {
      const auto x = static_cast<float>(kLensX[c] - kPlateX), y = static_cast<float>(kLensY[r] - kPlateY);
      p.Disc(x, y, 36.0f, kRim);
      p.Disc(x, y, 31.0f, kSocket);
      const int socket = r * 4 + c + 1;
      if (socket == 3 || socket == 7 || socket == 12) EngravedStar(p, x, y, 24.0f, 0xFF3C4A66u);
    }
  return p;
}

// A lens of 56 x 56 in its brass ring, the glass tinted.
Picture Lens(uint32_t glass) {
  Picture p(56, 56);
  p.Disc(28.0f, 28.0f, 26.0f, 0x50000000u);
  p.Disc(28.0f, 28.0f, 24.0f, kRim);
  p.Disc(28.0f, 28.0f, 19.0f, glass);
  p.Ellipse(21.0f, 20.0f, 7.0f, 4.0f, 0xA0FFFFFFu);
  return p;
}

// A ring of light round one socket, or round the two of the third column.
Picture FocusRing(int sockets) {
  Picture p(140, static_cast<uint32_t>(140 + (sockets - 1) * (kLensY[1] - kLensY[0])));
  for (int s = 0; s < sockets; ++s) {
    const float cy = 70.0f + static_cast<float>(s * (kLensY[1] - kLensY[0]));
    for (int i = 0; i < 24; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
      p.Disc(70.0f + 52.0f * std::cos(a), cy + 52.0f * std::sin(a), 7.0f, 0xFFBFE4FFu);
    }
  }
  return p;
}

bool WriteStarLensesRoom(const std::filesystem::path& data) {
  const std::filesystem::path folder = data / "rooms" / "mg_star_lenses";
  const Picture both = FocusRing(2), one = FocusRing(1);
  const auto ring = [](const char* name, const char* file, int x, int y, const Picture& picture) {
    return std::string("  { Name = \"") + name + "\", Image = \"mg_star_lenses/" + file + "\", X = " + std::to_string(x) +
           ", Y = " + std::to_string(y) + ", Width = " + std::to_string(picture.Width()) +
           ", Height = " + std::to_string(picture.Height()) + ", ImageWidth = " + std::to_string(picture.ImageWidth()) +
           ", ImageHeight = " + std::to_string(picture.ImageHeight()) + ", LayerID = 6 },\n";
  };
  const std::string rings = ring("lens_focus_1", "focus_two.png", kLensX[2] - 70, kLensY[0] - 70, both) +
                            ring("lens_focus_2", "focus_one.png", kLensX[3] - 70, kLensY[2] - 70, one);
  if (!WritePlateRoom(data, "mg_star_lenses", LensPlate(),
                      "the telescope's lens plate, its sockets on the rails the lenses slide along.", rings))
    return false;
  return both.Save(folder / "focus_two.png") && one.Save(folder / "focus_one.png") &&
         Lens(0xC070A8E0u).Save(folder / "lens_blue.png") && Lens(0xC0E0A050u).Save(folder / "lens_amber.png") &&
         Stroke(kRim).Save(folder / "rail.png");
}

}  // namespace link_art

void PaintMazeStone(Picture& p) {
  const auto w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
  // A flat grey stone with the maze's paths cut into it.
  p.Ellipse(w * 0.5f, h * 0.6f, w * 0.5f, h * 0.4f, 0xFF6E6E68u);
  p.Ellipse(w * 0.5f, h * 0.5f, w * 0.48f, h * 0.42f, 0xFFA0A098u);
  const uint32_t cut = 0xFF4A4A44u;
  p.Rect(static_cast<int>(w * 0.2f), static_cast<int>(h * 0.3f), static_cast<int>(w * 0.8f),
         static_cast<int>(h * 0.3f) + 3, cut);
  p.Rect(static_cast<int>(w * 0.5f), static_cast<int>(h * 0.3f), static_cast<int>(w * 0.5f) + 3,
         static_cast<int>(h * 0.7f), cut);
  p.Rect(static_cast<int>(w * 0.2f), static_cast<int>(h * 0.5f), static_cast<int>(w * 0.5f),
         static_cast<int>(h * 0.5f) + 3, cut);
  p.Rect(static_cast<int>(w * 0.2f), static_cast<int>(h * 0.5f), static_cast<int>(w * 0.2f) + 3,
         static_cast<int>(h * 0.7f), cut);
  p.Rect(static_cast<int>(w * 0.2f), static_cast<int>(h * 0.7f), static_cast<int>(w * 0.8f),
         static_cast<int>(h * 0.7f) + 3, cut);
}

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
  return WriteSkyRoom(data, "mg_star_untangle", true) && WriteSkyRoom(data, "mg_star_match", false, true) &&
         WriteSkyRoom(data, "mg_star_trace", false) && WriteGardenPuzzleRooms(data) &&
         WriteSkyRoom(data, "mg_star_lines", false) && WriteStarLensesRoom(data);
}

}  // namespace imagegen
