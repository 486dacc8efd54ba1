// The rooms of the node-path and drawing minigames and their pictures:
//   rooms/mg_pond_stones   the pond seen from above, its stepping stones
//                          numbered 1 to 3 (sprites "pond_stone_1" to
//                          "pond_stone_3") and the wet footprints
//                          between them ("pond_path")
//   rooms/mg_pond_dots     the pond again, its lily pads ("pond_pad") and the
//                          reed line joining them ("pond_reed")
//   rooms/mg_pond_weeds    the pond's weed beds in three colours
//                          ("pond_weed1" to "pond_weed3", "pond_weed" plain)
//                          and its two tonic bottles that the player clicks
//   rooms/mg_window_frost  the hall's right window close up: the frosted
//                          pane over the clear view, and the cloth's wipe
//                          ("window_wipe")
//   rooms/mg_sketch_*      the keeper's sketchbook: the two pages to trace,
//                          the page to colour with its three paint pots, and
//                          the pages wiped row by row and column by column
//   rooms/garden/pond_stones.png  the stones at the pond's edge
//   rooms/study/sketchbook.png    the sketchbook on the study's table

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/spline.h"
#include "core/vec.h"
#include "picture.h"
#include "picture_file.h"

namespace imagegen {

namespace path_art {

constexpr int kPlateX = 323;
constexpr int kPlateY = 124;
constexpr uint32_t kRim = 0xFF6A4426u;
constexpr uint32_t kWater = 0xFF2A6F8Cu;
constexpr uint32_t kWaterLow = 0xFF1C5068u;
constexpr uint32_t kStoneGrey = 0xFF9A9890u;
constexpr uint32_t kStoneDark = 0xFF6E6C66u;
constexpr uint32_t kPad = 0xFF4E9A3Cu;
constexpr uint32_t kPaper = 0xFFF4EEDCu;
constexpr uint32_t kPencil = 0xFF8A8478u;

Picture PondPlate() {
  Picture p(720, 520);
  p.Rect(0, 0, 720, 520, kRim);
  p.Rect(10, 10, 710, 510, kWater);
  p.Gradient(10, 510, kWater, kWaterLow);
  for (int i = 0; i < 14; ++i) {
    const float x = 40.0f + static_cast<float>((i * 197) % 640), y = 30.0f + static_cast<float>((i * 131) % 460);
    p.Ellipse(x, y, 22.0f, 4.0f, 0x40FFFFFFu);
  }
  return p;
}

// A stepping stone with its order number cut into it: the path goes from a
// stone to a neighbour with the next number, so the number is what the
// player reads.
Picture Stone(int number) {
  Picture p(64, 64);
  p.Ellipse(32.0f, 36.0f, 28.0f, 22.0f, kStoneDark);
  p.Ellipse(32.0f, 31.0f, 26.0f, 20.0f, kStoneGrey);
  p.Ellipse(18.0f, 22.0f, 6.0f, 3.0f, 0xFFB8B6AEu);
  p.Digit(number, 25, 18, 16, 26, 4, 0xFF2E2C28u);
  return p;
}

Picture Pad() {
  Picture p(48, 48);
  p.Disc(24.0f, 24.0f, 21.0f, kPad);
  p.Triangle(24.0f, 24.0f, 44.0f, 14.0f, 46.0f, 26.0f, 0u);
  p.Disc(24.0f, 24.0f, 4.0f, 0xFFF0E8A0u);
  return p;
}

Picture Weed(uint32_t colour) {
  Picture p(48, 48);
  p.Disc(24.0f, 24.0f, 22.0f, 0x50000000u);
  for (int k = 0; k < 6; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / 6.0f;
    p.Ellipse(24.0f + 10.0f * std::cos(a), 24.0f + 10.0f * std::sin(a), 9.0f, 9.0f, colour);
  }
  p.Disc(24.0f, 24.0f, 7.0f, 0xFF2E5A24u);
  return p;
}

Picture Bottle(uint32_t colour) {
  Picture p(48, 64);
  p.Rect(18, 4, 30, 16, 0xFF8A5A30u);
  p.Ellipse(24.0f, 42.0f, 18.0f, 20.0f, 0xFFE8ECF4u);
  p.Ellipse(24.0f, 46.0f, 15.0f, 15.0f, colour);
  return p;
}

// A stroke across 16 x 16: solid in the middle, soft at the sides.
Picture Stroke(uint32_t colour) {
  Picture p(16, 16);
  p.Rect(0, 3, 16, 13, (colour & 0x00FFFFFFu) | 0x60000000u);
  p.Rect(0, 5, 16, 11, colour);
  return p;
}

// A round blot of 128 x 128 whose coverage the ink blots test.
Picture Blot(uint32_t colour) {
  Picture p(128, 128);
  p.Disc(64.0f, 64.0f, 60.0f, (colour & 0x00FFFFFFu) | 0x80000000u);
  p.Disc(64.0f, 64.0f, 50.0f, colour);
  return p;
}

Picture Frost() {
  Picture p(512, 384);
  p.Rect(0, 0, 512, 384, 0xFFDCE8F0u);
  for (int i = 0; i < 60; ++i) {
    const float x = static_cast<float>((i * 173) % 512), y = static_cast<float>((i * 97) % 384);
    p.Disc(x, y, 10.0f + static_cast<float>(i % 5) * 3.0f, 0xFFF4F8FCu);
  }
  p.Frame(0, 0, 512, 384, 8, kRim);
  return p;
}

Picture ClearView() {
  Picture p(512, 384);
  p.Gradient(0, 200, 0xFF8CC0E8u, 0xFFD8E8F0u);
  p.Gradient(200, 384, 0xFF2A7F8Cu, 0xFF1C5068u);
  p.Rect(380, 120, 400, 200, 0xFFF4F1E8u);
  p.Triangle(370.0f, 120.0f, 410.0f, 120.0f, 390.0f, 96.0f, 0xFFB03A2Eu);
  p.Frame(0, 0, 512, 384, 8, kRim);
  return p;
}

// A page of the sketchbook; the guide drawn faintly on it by the painter.
template <class Guide>
Picture Page(const Guide& guide) {
  Picture p(512, 384);
  p.Rect(0, 0, 512, 384, kPaper);
  p.Frame(0, 0, 512, 384, 4, 0xFFC8BCA0u);
  guide(p);
  return p;
}

bool WritePlateRoom(const std::filesystem::path& data, const std::string& name, const Picture& plate,
                    const std::vector<std::string>& extraLayers, const char* about) {
  const std::filesystem::path folder = data / "rooms" / name;
  std::filesystem::create_directories(folder);
  if (!plate.Save(folder / "plate.png")) return false;
  std::ofstream out(data / "rooms" / (name + ".lua"));
  out << "-- The " << name << "'s scene, written by tools/imagegen with its pictures:\n-- " << about << "\n";
  out << "Info = { Width = 1366, Height = 768 }\n\nLayers = {\n";
  for (const std::string& layer : extraLayers) out << "  " << layer << "\n";
  out << "  { Name = \"#" << name << "_plate\", Image = \"" << name << "/plate.png\", X = " << kPlateX
      << ", Y = " << kPlateY << ", Width = " << plate.Width() << ", Height = " << plate.Height()
      << ", ImageWidth = " << plate.ImageWidth() << ", ImageHeight = " << plate.ImageHeight() << ", LayerID = 90 },\n";
  out << "}\n";
  return static_cast<bool>(out);
}

std::string LayerText(const std::string& name, const std::string& image, int x, int y, const Picture& p, int id) {
  return "{ Name = \"" + name + "\", Image = \"" + image + "\", X = " + std::to_string(x) + ", Y = " +
         std::to_string(y) + ", Width = " + std::to_string(p.Width()) + ", Height = " + std::to_string(p.Height()) +
         ", ImageWidth = " + std::to_string(p.ImageWidth()) + ", ImageHeight = " + std::to_string(p.ImageHeight()) +
         ", LayerID = " + std::to_string(id) + " },";
}

bool WritePondRooms(const std::filesystem::path& data) {
  const Picture plate = PondPlate();
  if (!WritePlateRoom(data, "mg_pond_stones", plate, {}, "the pond whose stones the path crosses.") ||
      !WritePlateRoom(data, "mg_pond_dots", plate, {}, "the pond whose lily pads the reed joins."))
    return false;
  const std::filesystem::path stones = data / "rooms" / "mg_pond_stones";
  const std::filesystem::path dots = data / "rooms" / "mg_pond_dots";
  const std::filesystem::path weeds = data / "rooms" / "mg_pond_weeds";
  std::filesystem::create_directories(weeds);
  const Picture tonic1 = Bottle(0xFFE05050u), tonic2 = Bottle(0xFFF0E050u);
  if (!WritePlateRoom(data, "mg_pond_weeds", plate,
                      {LayerText("weed_tonic_1", "mg_pond_weeds/tonic_1.png", 433, 566, tonic1, 20),
                       LayerText("weed_tonic_2", "mg_pond_weeds/tonic_2.png", 533, 566, tonic2, 20),
                       // The tally of beds still weedy and beds cleared (ui/weed_tally.ui).
                       "{ Name = \"weed_tally[widget]\", X = 1060, Y = 300, Width = 220, Height = 96, "
                       "ImageWidth = 220, ImageHeight = 96, LayerID = 10 },"},
                      "the pond's weed beds, the two tonics that colour them and the beds' tally."))
    return false;
  for (int number = 1; number <= 3; ++number)
    if (!Stone(number).Save(stones / ("stone_" + std::to_string(number) + ".png"))) return false;
  return Stroke(0xFFD8E8F0u).Save(stones / "path.png") &&
         Pad().Save(dots / "pad.png") && Stroke(0xFFC8B060u).Save(dots / "reed.png") &&
         Weed(0xFFE05050u).Save(weeds / "weed_1.png") && Weed(0xFFF0E050u).Save(weeds / "weed_2.png") &&
         Weed(0xFF9070D0u).Save(weeds / "weed_3.png") && Weed(0xFF80A080u).Save(weeds / "weed.png") &&
         tonic1.Save(weeds / "tonic_1.png") && tonic2.Save(weeds / "tonic_2.png");
}

bool WriteWindowRoom(const std::filesystem::path& data) {
  const std::string name = "mg_window_frost";
  const std::filesystem::path folder = data / "rooms" / name;
  std::filesystem::create_directories(folder);
  const Picture frost = Frost(), clear = ClearView();
  if (!frost.Save(folder / "frost.png") || !clear.Save(folder / "clear.png") ||
      !Blot(0xFFFFFFFFu).Save(folder / "wipe.png"))
    return false;
  std::ofstream out(data / "rooms" / (name + ".lua"));
  out << "-- The " << name << "'s scene, written by tools/imagegen with its pictures:\n"
      << "-- the frosted pane over the clear view of the sea.\n";
  out << "Info = { Width = 1366, Height = 768 }\n\nLayers = {\n";
  out << "  " << LayerText("window_frost_from", name + "/frost.png", 427, 192, frost, 10) << "\n";
  out << "  " << LayerText("window_frost_to", name + "/clear.png", 427, 192, clear, 20) << "\n";
  out << "}\n";
  return static_cast<bool>(out);
}

// The page lies at (427, 192) of the 1366 x 768 scene.
constexpr float kPageX = 427.0f;
constexpr float kPageY = 192.0f;

// The hill's outline, in page pixels: its arch from the left foot over the
// top to the right foot, then the ground back under it. The layout's path
// runs through them and back to the first, so the figure is closed where the
// player can see it, and the dots on the page are drawn along that same
// curve: following the dots is following the traced path.
std::vector<math::Vec2> HillOutline() {
  std::vector<math::Vec2> out;
  for (int k = 0; k <= 7; ++k) {
    const float t = static_cast<float>(k) / 7.0f;
    out.push_back({56.0f + 400.0f * t, 260.0f - 120.0f * std::sin(t * 3.14159265f)});
  }
  out.push_back({56.0f + 400.0f * 2.0f / 3.0f, 260.0f});
  out.push_back({56.0f + 400.0f / 3.0f, 260.0f});
  return out;
}

// The curve the game traces: the outline's nodes in scene fractions, the
// first again at the end, as an open spline (as the layout's path is).
math::Spline2D HillCurve() {
  math::Spline2D curve(64);
  std::vector<math::Vec2> nodes = HillOutline();
  nodes.push_back(nodes.front());
  for (const math::Vec2& n : nodes) curve.AddNode({(kPageX + n.x) / 1366.0f, (kPageY + n.y) / 768.0f});
  return curve;
}

void HillGuide(Picture& p) {
  const math::Spline2D curve = HillCurve();
  math::Vec2 last(-100.0f, -100.0f);
  for (int32_t i = 0; i + 1 < curve.GetNodeCount(); ++i)
    for (int k = 0; k < 200; ++k) {
      const math::Vec2 f = curve.GetSegmentPoint(i, static_cast<float>(k) / 200.0f);
      const math::Vec2 at(f.x * 1366.0f - kPageX, f.y * 768.0f - kPageY);
      if ((at - last).Length() < 6.0f) continue;
      p.Disc(at.x, at.y, 2.0f, 0xFFD8D0C0u);
      last = at;
    }
}

bool WriteHillLayout(const std::filesystem::path& data) {
  std::ofstream out(data / "layouts" / "sketch_trace_1.lua");
  out << "-- The first page's figure, written by tools/imagegen with the page's dots:\n"
      << "-- the hill's arch and the ground under it, traced round as one closed line\n"
      << "-- (the path comes back to its first waypoint).\n"
      << "Settings =\n{\n   OrigWidth = 1366,\n   OrigHeight = 768,\n}\nWaypoints =\n{\n";
  const std::vector<math::Vec2> outline = HillOutline();
  char line[256];
  for (size_t i = 0; i < outline.size(); ++i) {
    std::snprintf(line, sizeof line,
                  "   { UID = %zu, Pos = { %.6f, %.6f }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, "
                  "CustomType = -1, },\n",
                  i + 1, static_cast<double>((kPageX + outline[i].x) / 1366.0f),
                  static_cast<double>((kPageY + outline[i].y) / 768.0f));
    out << line;
  }
  out << "}\nPaths =\n{\n   { Closed = 1, PathPoints = { ";
  for (size_t i = 0; i < outline.size(); ++i) out << i + 1 << ", ";
  out << "1, }, },\n}\n";
  return static_cast<bool>(out);
}

void SunGuide(Picture& p) {
  for (int k = 0; k < 60; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / 60.0f;
    p.Disc(256.0f + 110.0f * std::cos(a), 192.0f + 110.0f * std::sin(a), 2.0f, 0xFFD8D0C0u);
  }
}

bool WriteSketchRooms(const std::filesystem::path& data) {
  const std::string trace = "mg_sketch_trace";
  const std::filesystem::path folder = data / "rooms" / trace;
  std::filesystem::create_directories(folder);
  const Picture hill = Page(HillGuide), sun = Page(SunGuide);
  if (!WriteHillLayout(data) || !hill.Save(folder / "page_hill.png") || !sun.Save(folder / "page_sun.png") ||
      !Stroke(kPencil).Save(folder / "pencil.png"))
    return false;
  {
    std::ofstream out(data / "rooms" / (trace + ".lua"));
    out << "-- The " << trace << "'s scene, written by tools/imagegen with its pictures:\n"
        << "-- the sketchbook's two pages to trace, one shown at a time.\n";
    out << "Info = { Width = 1366, Height = 768 }\n\nLayers = {\n";
    out << "  " << LayerText("sketch_page_hill", trace + "/page_hill.png", 427, 192, hill, 10) << "\n";
    out << "  " << LayerText("sketch_page_sun", trace + "/page_sun.png", 427, 192, sun, 20) << "\n";
    out << "}\n";
    if (!out) return false;
  }
  // The page to colour: its blank and its painted picture, and the pots.
  const std::string colour = "mg_sketch_colour";
  const std::filesystem::path cfolder = data / "rooms" / colour;
  std::filesystem::create_directories(cfolder);
  const Picture blank = Page([](Picture& p) {
    p.Frame(60, 60, 200, 320, 2, kPencil);
    p.Frame(200, 60, 340, 320, 2, kPencil);
    p.Frame(340, 60, 452, 320, 2, kPencil);
  });
  const Picture painted = Page([](Picture& p) {
    p.Rect(60, 60, 200, 320, 0xFFE05050u);
    p.Rect(200, 60, 340, 320, 0xFF60A0E0u);
    p.Rect(340, 60, 452, 320, 0xFF80C060u);
  });
  const Picture red = Bottle(0xFFE05050u), blue = Bottle(0xFF60A0E0u), green = Bottle(0xFF80C060u);
  if (!blank.Save(cfolder / "blank.png") || !painted.Save(cfolder / "painted.png") || !red.Save(cfolder / "pot_red.png") ||
      !blue.Save(cfolder / "pot_blue.png") || !green.Save(cfolder / "pot_green.png") ||
      !Blot(0xFFFFFFFFu).Save(cfolder / "brush.png"))
    return false;
  {
    std::ofstream out(data / "rooms" / (colour + ".lua"));
    out << "-- The " << colour << "'s scene, written by tools/imagegen with its pictures:\n"
        << "-- the page to colour over its painted picture, and the three paint pots.\n";
    out << "Info = { Width = 1366, Height = 768 }\n\nLayers = {\n";
    out << "  " << LayerText("sketch_colour_from", colour + "/blank.png", 427, 160, blank, 30) << "\n";
    out << "  " << LayerText("sketch_colour_to", colour + "/painted.png", 427, 160, painted, 40) << "\n";
    out << "  " << LayerText("paint_pot_red", colour + "/pot_red.png", 560, 580, red, 10) << "\n";
    out << "  " << LayerText("paint_pot_blue", colour + "/pot_blue.png", 660, 580, blue, 10) << "\n";
    out << "  " << LayerText("paint_pot_green", colour + "/pot_green.png", 760, 580, green, 10) << "\n";
    out << "}\n";
    if (!out) return false;
  }
  // The pages wiped in rows and in columns: a smudged page over a clean one.
  for (const char* wipe : {"mg_sketch_rows", "mg_sketch_columns"}) {
    const std::string name = wipe;
    const std::filesystem::path wfolder = data / "rooms" / name;
    std::filesystem::create_directories(wfolder);
    const Picture smudged = Page([](Picture& p) {
      for (int y = 20; y < 370; y += 24) p.Rect(10, y, 502, y + 12, 0xFFB8B0A0u);
    });
    const Picture clean = Page(SunGuide);
    if (!smudged.Save(wfolder / "smudged.png") || !clean.Save(wfolder / "clean.png") ||
        !Blot(0xFFFFFFFFu).Save(wfolder / "cloth.png"))
      return false;
    std::ofstream out(data / "rooms" / (name + ".lua"));
    out << "-- The " << name << "'s scene, written by tools/imagegen with its pictures:\n"
        << "-- a smudged page over the clean one.\n";
    out << "Info = { Width = 1366, Height = 768 }\n\nLayers = {\n";
    out << "  " << LayerText(name + "_from", name + "/smudged.png", 427, 192, smudged, 10) << "\n";
    out << "  " << LayerText(name + "_to", name + "/clean.png", 427, 192, clean, 20) << "\n";
    out << "}\n";
    if (!out) return false;
  }
  return true;
}

}  // namespace path_art

void PaintPondStones(Picture& p) {
  const auto w = static_cast<float>(p.Width());
  for (int k = 0; k < 3; ++k) {
    const float x = w * (0.2f + 0.3f * static_cast<float>(k));
    p.Ellipse(x, 16.0f, 10.0f, 7.0f, 0xFF6E6C66u);
    p.Ellipse(x, 14.0f, 9.0f, 6.0f, 0xFF9A9890u);
  }
}

void PaintSketchbook(Picture& p) {
  const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
  p.Rect(0, 0, w, h, 0xFF6A4426u);
  p.Rect(4, 4, w - 4, h - 4, 0xFFF4EEDCu);
  p.Rect(w / 2 - 1, 4, w / 2 + 1, h - 4, 0xFF6A4426u);
  for (int x = 10; x < w / 2 - 6; x += 4) p.Disc(static_cast<float>(x), h * 0.6f - (x % 12), 1.0f, 0xFF8A8478u);
}

bool WritePathRooms(const std::filesystem::path& data) {
  using namespace path_art;
  return WritePondRooms(data) && WriteWindowRoom(data) && WriteSketchRooms(data);
}

}  // namespace imagegen
