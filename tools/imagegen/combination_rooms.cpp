// The rooms of the chart's and the lighthouse door's combination puzzles,
// their pictures and scene files:
//   rooms/mg_chart_symbols      the sea chart's 4 x 4 symbol tiles (anchor,
//                               ship, star, fish), four of them fixed and
//                               printed on the chart ("fixed_*.png")
//   rooms/mg_chart_compass      three compass dials in a row and, above
//                               them, the three digit windows of the first
//                               dial's lock (digits 0 to 7 and a blank)
//   rooms/mg_chart_rose         the chart's compass rose
//   rooms/mg_chart_ships        two ships on the chart's sea, their home
//                               berths in the west harbour, and three wind
//                               marks (three pictures each)
//   rooms/mg_lighthouse_code    the door's four code windows, six keys (the
//                               six signs) and the reset lever
//   rooms/mg_lighthouse_lamps   a 3 x 3 rack of lanterns (dark and lit)
//   rooms/mg_lighthouse_lights  four lamps of two rows and two columns
//   rooms/mg_lighthouse_gears   three gears in a row
//   rooms/mg_lighthouse_works   three switches (down and up), the starter
//                               lever and three video layers whose scenes
//                               (cutscenes/works_*.lua) show the works'
//                               pictures running right or jamming
// Layers are listed back to front; the back layers carry the higher LayerID.
// Every image side is a power of two; a layer's picture fills the top-left
// of its image.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "picture.h"
#include "picture_file.h"

namespace imagegen {

namespace combination_art {

using imagegen::Picture;

using Painter = std::function<void(Picture&)>;

// One room: its pictures by file and its layers back to front.
class Room {
 public:
  Room(std::string name, int w, int h) : name_(std::move(name)), w_(w), h_(h) {}
  void Paint(const std::string& file, uint32_t w, uint32_t h, const Painter& painter) {
    pictures_.push_back({file, std::make_unique<Picture>(w, h)});
    painter(*pictures_.back().second);
  }
  void Add(const std::string& layer, const std::string& file, int x, int y) {
    const Picture* p = nullptr;
    for (const auto& [f, picture] : pictures_)
      if (f == file) p = picture.get();
    layers_.push_back({layer, file, x, y, p, 0, 0});
  }
  // A layer of a kind that draws no picture of the room's own.
  void AddKind(const std::string& layer, int x, int y, int w, int h) {
    layers_.push_back({layer, std::string(), x, y, nullptr, w, h});
  }
  bool Write(const std::filesystem::path& data) const {
    const std::filesystem::path folder = data / "rooms" / name_;
    std::filesystem::create_directories(folder);
    for (const auto& [file, picture] : pictures_)
      if (!picture->Save(folder / file)) return false;
    std::ofstream out(data / "rooms" / (name_ + ".lua"));
    out << "-- The " << name_ << "'s scene, written by tools/imagegen with its pictures: layers back to\n"
        << "-- front, the back ones on the higher LayerID.\n";
    out << "Info = { Width = " << w_ << ", Height = " << h_ << " }\n\nLayers = {\n";
    const int count = static_cast<int>(layers_.size());
    for (int i = 0; i < count; ++i) {
      const Layer& l = layers_[static_cast<size_t>(i)];
      if (!l.picture) {
        out << "  { Name = \"" << l.name << "\", X = " << l.x << ", Y = " << l.y << ", Width = " << l.w
            << ", Height = " << l.h << ", ImageWidth = " << l.w << ", ImageHeight = " << l.h
            << ", LayerID = " << (count - i) * 10 << " },\n";
        continue;
      }
      out << "  { Name = \"" << l.name << "\", Image = \"" << name_ << "/" << l.file << "\", X = " << l.x
          << ", Y = " << l.y << ", Width = " << l.picture->Width() << ", Height = " << l.picture->Height()
          << ", ImageWidth = " << l.picture->ImageWidth() << ", ImageHeight = " << l.picture->ImageHeight()
          << ", LayerID = " << (count - i) * 10 << " },\n";
    }
    out << "}\n";
    return static_cast<bool>(out);
  }

 private:
  struct Layer {
    std::string name, file;
    int x, y;
    const Picture* picture;
    int w, h;
  };
  std::string name_;
  int w_, h_;
  std::vector<std::pair<std::string, std::unique_ptr<Picture>>> pictures_;
  std::vector<Layer> layers_;
};

constexpr uint32_t kPaper = 0xFFE9DBB0u;
constexpr uint32_t kInk = 0xFF3A2A1Au;
constexpr uint32_t kSea = 0xFF2A7F8Cu;
constexpr uint32_t kPaleSea = 0xFF7FB8C0u;
constexpr uint32_t kBrass = 0xFFB08850u;
constexpr uint32_t kWood = 0xFF9A6A3Cu;
constexpr uint32_t kWoodDark = 0xFF6A4426u;
constexpr uint32_t kStone = 0xFF8A8A84u;
constexpr uint32_t kDark = 0xFF201810u;
constexpr uint32_t kRed = 0xFFB03A2Eu;
constexpr uint32_t kLamp = 0xFFF2C14Eu;
constexpr uint32_t kGlass = 0xFF4A5A6Au;
constexpr uint32_t kGreen = 0xFF4E8A3Cu;

Painter Plate(uint32_t fill, uint32_t rim) {
  return [fill, rim](Picture& p) {
    p.Rect(0, 0, static_cast<int>(p.Width()), static_cast<int>(p.Height()), rim);
    p.Rect(12, 12, static_cast<int>(p.Width()) - 12, static_cast<int>(p.Height()) - 12, fill);
  };
}

// The chart's four symbols on a paper tile of 120 pixels.
Painter SymbolPainter(int symbol) {
  return [symbol](Picture& p) {
    p.Rect(0, 0, 120, 120, kPaper);
    p.Frame(0, 0, 120, 120, 3, 0xFF9A8460u);
    switch (symbol) {
      case 0:  // anchor
        p.Rect(56, 20, 64, 96, kInk);
        p.Rect(36, 34, 84, 42, kInk);
        p.Rect(28, 88, 92, 98, kInk);
        p.Disc(60.0f, 18.0f, 8.0f, kInk);
        break;
      case 1:  // ship
        p.Rect(24, 76, 96, 92, kWoodDark);
        p.Rect(58, 20, 62, 76, kInk);
        p.Triangle(62.0f, 22.0f, 62.0f, 70.0f, 94.0f, 70.0f, 0xFFF4F1E8u);
        break;
      case 2:  // star
        p.Triangle(60.0f, 16.0f, 30.0f, 90.0f, 90.0f, 90.0f, kRed);
        p.Triangle(60.0f, 104.0f, 30.0f, 40.0f, 90.0f, 40.0f, kRed);
        break;
      default:  // fish
        p.Disc(54.0f, 60.0f, 24.0f, kSea);
        p.Triangle(74.0f, 60.0f, 100.0f, 40.0f, 100.0f, 80.0f, kSea);
        p.Disc(44.0f, 54.0f, 4.0f, kInk);
        break;
    }
  };
}

// A symbol printed on the chart itself, where the player cannot move it:
// the chart's sea-blue ground instead of a loose paper tile, a double ink
// rule round it and a brass pin in each corner.
Painter FixedSymbolPainter(int symbol) {
  return [symbol](Picture& p) {
    SymbolPainter(symbol)(p);
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x)
        if (p.Pixel(x, y) == kPaper) p.Rect(x, y, x + 1, y + 1, kPaleSea);
    p.Frame(0, 0, 120, 120, 5, kInk);
    p.Frame(9, 9, 111, 111, 2, kInk);
    for (const float cx : {12.0f, 108.0f})
      for (const float cy : {12.0f, 108.0f}) {
        p.Disc(cx, cy, 6.0f, kWoodDark);
        p.Disc(cx, cy, 4.5f, kBrass);
      }
  };
}

// A round dial with its pointer up.
Painter DialPainter(float radius, uint32_t fill, uint32_t pointer) {
  return [radius, fill, pointer](Picture& p) {
    const float c = static_cast<float>(p.Width()) * 0.5f;
    p.Disc(c, c, radius, kBrass);
    p.Disc(c, c, radius - 8.0f, fill);
    p.Triangle(c, c - radius + 6.0f, c - 14.0f, c - radius + 40.0f, c + 14.0f, c - radius + 40.0f, pointer);
    p.Disc(c, c, 10.0f, kDark);
  };
}

// Digit n as that many dots on a window (the blank shows none).
Painter DigitPainter(int n) {
  return [n](Picture& p) {
    p.Rect(0, 0, 60, 80, kDark);
    p.Rect(4, 4, 56, 76, kPaper);
    for (int d = 0; d < n; ++d)
      p.Disc(16.0f + static_cast<float>(d % 3) * 14.0f, 16.0f + static_cast<float>(d / 3) * 16.0f, 5.0f, kInk);
    if (n == 0) p.Frame(18, 22, 42, 58, 4, kInk);
  };
}

Painter MarksPainter(int marks, uint32_t fill) {
  return [marks, fill](Picture& p) {
    const int w = static_cast<int>(p.Width());
    const int h = static_cast<int>(p.Height());
    p.Rect(0, 0, w, h, kWoodDark);
    p.Rect(6, 6, w - 6, h - 6, fill);
    for (int m = 0; m < marks; ++m) p.Rect(14 + m * 14, h / 2 - 14, 22 + m * 14, h / 2 + 14, kDark);
  };
}

Painter LanternPainter(bool lit) {
  return [lit](Picture& p) {
    p.Rect(0, 0, 100, 100, kDark);
    p.Rect(30, 8, 70, 16, kBrass);
    p.Rect(24, 16, 76, 90, kBrass);
    p.Rect(32, 24, 68, 82, lit ? kLamp : kGlass);
    if (lit) p.Disc(50.0f, 52.0f, 12.0f, 0xFFFFF4C0u);
  };
}

Painter GearPainter(uint32_t fill) {
  return [fill](Picture& p) {
    const float c = static_cast<float>(p.Width()) * 0.5f;
    for (int t = 0; t < 8; ++t) {
      const float a = static_cast<float>(t) * 3.14159265f / 4.0f;
      p.Disc(c + std::sin(a) * (c - 18.0f), c - std::cos(a) * (c - 18.0f), 16.0f, fill);
    }
    p.Disc(c, c, c - 24.0f, fill);
    p.Rect(static_cast<int>(c) - 6, 8, static_cast<int>(c) + 6, static_cast<int>(c), kRed);
    p.Disc(c, c, 12.0f, kDark);
  };
}

Painter SwitchPainter(bool up) {
  return [up](Picture& p) {
    p.Rect(0, 0, 60, 120, kWoodDark);
    p.Rect(26, 10, 34, 110, kDark);
    const int top = up ? 14 : 76;
    p.Rect(10, top, 50, top + 30, up ? kGreen : kRed);
  };
}

Room ChartSymbols() {
  Room r("mg_chart_symbols", 1366, 768);
  r.Paint("sheet.png", 600, 600, Plate(kPaleSea, kWoodDark));
  const char* symbols[] = {"sym_anchor", "sym_ship", "sym_star", "sym_fish"};
  for (int s = 0; s < 4; ++s) r.Paint(std::string(symbols[s]) + ".png", 120, 120, SymbolPainter(s));
  r.Add("#chart_sheet", "sheet.png", 383, 84);
  // The tiles printed on the chart (the item list's entries of one
  // variation) have their own pictures, so what cannot move looks fixed.
  const int fixed[][2] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}};
  for (int s = 0; s < 4; ++s) {
    bool used = false;
    for (const auto& [row, col] : fixed) used = used || (row + col) % 4 == s;
    if (used) r.Paint(std::string("fixed_") + (symbols[s] + 4) + ".png", 120, 120, FixedSymbolPainter(s));
  }
  // The solution is the square (row + column) mod 4; each tile's own
  // picture is its place's symbol.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      bool isFixed = false;
      for (const auto& [fr, fc] : fixed) isFixed = isFixed || (fr == row && fc == col);
      const std::string symbol = symbols[(row + col) % 4];
      r.Add("chart_tile_" + std::to_string(row) + std::to_string(col),
            (isFixed ? "fixed_" + symbol.substr(4) : symbol) + ".png", 443 + col * 120, 144 + row * 120);
    }
  // A green mark beside each row and below each column, shown while that
  // line holds every symbol once.
  r.Paint("line_mark.png", 40, 40, [](Picture& p) {
    p.Disc(20.0f, 20.0f, 19.0f, kWoodDark);
    p.Disc(20.0f, 20.0f, 14.0f, 0xFF40A040u);
  });
  for (int n = 0; n < 4; ++n) {
    r.Add("chart_row_mark_" + std::to_string(n), "line_mark.png", 933, 184 + n * 120);
    r.Add("chart_col_mark_" + std::to_string(n), "line_mark.png", 483 + n * 120, 634);
  }
  return r;
}

Room ChartCompass() {
  Room r("mg_chart_compass", 1366, 768);
  r.Paint("plate.png", 900, 560, Plate(0xFF5A5A54u, kWoodDark));
  r.Paint("dial_a.png", 200, 200, DialPainter(98.0f, kPaper, kRed));
  r.Paint("dial_b.png", 200, 200, DialPainter(98.0f, 0xFFD8E8F0u, kSea));
  r.Paint("dial_c.png", 200, 200, DialPainter(98.0f, 0xFFE0D0C0u, kInk));
  for (int n = 0; n < 8; ++n) r.Paint("num" + std::to_string(n) + ".png", 60, 80, DigitPainter(n));
  r.Paint("blank.png", 60, 80, [](Picture& p) {
    p.Rect(0, 0, 60, 80, kDark);
    p.Rect(4, 4, 56, 76, 0xFF9A8460u);
  });
  r.Add("#compass_plate", "plate.png", 233, 104);
  for (int d = 0; d < 3; ++d) r.Add("compass_digit" + std::to_string(d + 1), "blank.png", 353 + d * 80, 144);
  r.Add("compass_ring_a_001", "dial_a.png", 313, 344);
  r.Add("compass_ring_b_001", "dial_b.png", 583, 344);
  r.Add("compass_ring_c_001", "dial_c.png", 853, 344);
  return r;
}

Room ChartRose() {
  Room r("mg_chart_rose", 1366, 768);
  r.Paint("sheet.png", 600, 600, Plate(kPaper, kWoodDark));
  r.Paint("rose.png", 320, 320, [](Picture& p) {
    p.Disc(160.0f, 160.0f, 156.0f, kBrass);
    p.Disc(160.0f, 160.0f, 146.0f, kPaper);
    p.Triangle(160.0f, 16.0f, 136.0f, 160.0f, 184.0f, 160.0f, kRed);
    p.Triangle(160.0f, 304.0f, 136.0f, 160.0f, 184.0f, 160.0f, kInk);
    p.Triangle(16.0f, 160.0f, 160.0f, 140.0f, 160.0f, 180.0f, kInk);
    p.Triangle(304.0f, 160.0f, 160.0f, 140.0f, 160.0f, 180.0f, kInk);
    p.Disc(160.0f, 160.0f, 14.0f, kDark);
  });
  r.Add("#rose_sheet", "sheet.png", 383, 84);
  r.Add("chart_rose_001", "rose.png", 523, 224);
  return r;
}

Room ChartShips() {
  Room r("mg_chart_ships", 1366, 768);
  r.Paint("sea.png", 900, 600, [](Picture& p) {
    p.Rect(0, 0, 900, 600, kWoodDark);
    p.Rect(12, 12, 888, 588, kPaleSea);
    for (int y = 60; y < 440; y += 60) p.Rect(40, y, 860, y + 3, kSea);
    // The home harbour on the west shore: the land with its lighthouse and
    // a berth for each ship at its westmost place (the layout's "a1" and
    // "a2", the pieces' first variation), framed in the colour of the
    // hull that belongs there, so the goal shows before the first click.
    p.Rect(12, 12, 64, 588, 0xFFD8C890u);
    p.Rect(12, 12, 40, 588, kGreen);
    p.Rect(22, 420, 38, 500, 0xFFF4F1E8u);
    p.Rect(22, 446, 38, 458, kRed);
    p.Rect(18, 410, 42, 420, kInk);
    p.Disc(30.0f, 402.0f, 9.0f, kLamp);
    const struct {
      int y;
      uint32_t hull;
    } berths[] = {{104, kWoodDark}, {285, kRed}};
    for (const auto& berth : berths) {
      p.Rect(64, berth.y - 48, 84, berth.y + 48, kStone);
      p.Frame(84, berth.y - 42, 190, berth.y + 42, 5, berth.hull);
      for (const float bx : {100.0f, 136.0f, 172.0f}) p.Disc(bx, static_cast<float>(berth.y - 42), 5.0f, kDark);
    }
  });
  r.Paint("ship_a.png", 90, 70, [](Picture& p) {
    p.Rect(5, 46, 85, 62, kWoodDark);
    p.Rect(43, 6, 47, 46, kInk);
    p.Triangle(47.0f, 8.0f, 47.0f, 42.0f, 80.0f, 42.0f, 0xFFF4F1E8u);
  });
  r.Paint("ship_b.png", 90, 70, [](Picture& p) {
    p.Rect(5, 46, 85, 62, kRed);
    p.Rect(43, 6, 47, 46, kInk);
    p.Triangle(43.0f, 8.0f, 43.0f, 42.0f, 10.0f, 42.0f, 0xFFF4F1E8u);
  });
  for (const char* wind : {"wind_a", "wind_b", "wind_c"})
    for (int v = 1; v <= 3; ++v)
      r.Paint(std::string(wind) + "_00" + std::to_string(v) + ".png", 90, 60, MarksPainter(v, kBrass));
  r.Add("#ships_sea", "sea.png", 233, 84);
  r.Add("ship_a_001", "ship_a.png", 300, 150);
  r.Add("ship_b_001", "ship_b.png", 300, 330);
  r.Add("wind_a_001", "wind_a_001.png", 400, 560);
  r.Add("wind_b_001", "wind_b_001.png", 640, 560);
  r.Add("wind_c_001", "wind_c_001.png", 880, 560);
  return r;
}

Room LighthouseCode() {
  Room r("mg_lighthouse_code", 1366, 768);
  r.Paint("door.png", 700, 600, Plate(kWood, kWoodDark));
  // The lighthouse's own sign, then one to five marks.
  r.Paint("sign_0.png", 80, 80, [](Picture& p) {
    p.Rect(0, 0, 80, 80, kWoodDark);
    p.Rect(6, 6, 74, 74, kPaper);
    p.Rect(32, 22, 48, 66, kRed);
    p.Rect(32, 36, 48, 44, 0xFFF4F1E8u);
    p.Disc(40.0f, 18.0f, 7.0f, kLamp);
  });
  for (int k = 1; k < 6; ++k) r.Paint("sign_" + std::to_string(k) + ".png", 80, 80, MarksPainter(k, kPaper));
  r.Paint("reset.png", 80, 80, [](Picture& p) {
    p.Disc(40.0f, 40.0f, 38.0f, kBrass);
    p.Disc(40.0f, 40.0f, 20.0f, kRed);
  });
  r.Add("#lighthouse_door_plate", "door.png", 333, 84);
  const char* places[] = {"code_pos_a_001", "code_pos_b_001", "code_pos_c_001", "code_pos_d_001"};
  for (int i = 0; i < 4; ++i) r.Add(places[i], "sign_0.png", 463 + i * 110, 164);
  for (int k = 0; k < 6; ++k)
    r.Add("code_key_" + std::to_string(k), "sign_" + std::to_string(k) + ".png", 403 + k * 100, 404);
  r.Add("code_reset", "reset.png", 643, 544);
  return r;
}

Room LighthouseLamps() {
  Room r("mg_lighthouse_lamps", 1366, 768);
  r.Paint("rack.png", 400, 400, Plate(kWood, kWoodDark));
  r.Paint("lantern_dark.png", 100, 100, LanternPainter(false));
  r.Paint("lantern_lit.png", 100, 100, LanternPainter(true));
  r.Add("#lamp_rack", "rack.png", 483, 184);
  for (int i = 0; i < 9; ++i)
    r.Add("lantern_" + std::to_string(i + 1) + "_001", "lantern_lit.png", 533 + (i % 3) * 100, 234 + (i / 3) * 100);
  return r;
}

Room LighthouseLights() {
  Room r("mg_lighthouse_lights", 1366, 768);
  r.Paint("wall.png", 500, 400, Plate(kStone, kDark));
  r.Paint("light_dark.png", 100, 100, LanternPainter(false));
  r.Paint("light_lit.png", 100, 100, LanternPainter(true));
  r.Add("#lights_wall", "wall.png", 433, 184);
  const char* lights[] = {"light_a_001", "light_b_001", "light_c_001", "light_d_001"};
  for (int i = 0; i < 4; ++i) r.Add(lights[i], "light_lit.png", 553 + (i % 2) * 160, 234 + (i / 2) * 160);
  return r;
}

Room LighthouseGears() {
  Room r("mg_lighthouse_gears", 1366, 768);
  r.Paint("frame.png", 900, 400, Plate(0xFF5A5A54u, kDark));
  r.Paint("gear_a.png", 200, 200, GearPainter(kBrass));
  r.Paint("gear_b.png", 200, 200, GearPainter(0xFF8A9AAAu));
  r.Paint("gear_c.png", 200, 200, GearPainter(kWood));
  r.Add("#gears_frame", "frame.png", 233, 184);
  r.Add("gear_a_001", "gear_a.png", 313, 284);
  r.Add("gear_b_001", "gear_b.png", 583, 284);
  r.Add("gear_c_001", "gear_c.png", 853, 284);
  return r;
}

Room LighthouseWorks() {
  Room r("mg_lighthouse_works", 1366, 768);
  r.Paint("wall.png", 1000, 640, Plate(kStone, kDark));
  r.Paint("switch_down.png", 60, 120, SwitchPainter(false));
  r.Paint("switch_up.png", 60, 120, SwitchPainter(true));
  r.Paint("lever.png", 80, 160, [](Picture& p) {
    p.Rect(30, 40, 50, 160, kDark);
    p.Disc(40.0f, 30.0f, 28.0f, kRed);
  });
  // What the works' scenes show: each step's wheel turning right, or
  // jammed with smoke.
  r.Paint("works_ok.png", 240, 200, [](Picture& p) {
    p.Rect(0, 0, 240, 200, kDark);
    p.Disc(120.0f, 100.0f, 80.0f, kLamp);
    p.Disc(120.0f, 100.0f, 30.0f, kBrass);
  });
  r.Paint("works_bad.png", 240, 200, [](Picture& p) {
    p.Rect(0, 0, 240, 200, kDark);
    p.Disc(120.0f, 100.0f, 80.0f, 0xFF606060u);
    p.Rect(30, 90, 210, 110, kRed);
  });
  r.Add("#works_wall", "wall.png", 183, 64);
  for (int i = 0; i < 3; ++i) {
    const std::string name = std::string("works_sw_") + static_cast<char>('a' + i) + "_001";
    r.Add(name, "switch_down.png", 333 + i * 300, 504);
  }
  r.Add("works_lever", "lever.png", 1083, 464);
  for (int i = 0; i < 3; ++i) {
    const std::string video = "works_v" + std::to_string(i + 1);
    r.AddKind(video + "[video:works_idle]", 243 + i * 300, 144, 240, 200);
  }
  return r;
}

}  // namespace combination_art

bool WriteCombinationRooms(const std::filesystem::path& data) {
  using namespace combination_art;
  return ChartSymbols().Write(data) && ChartCompass().Write(data) && ChartRose().Write(data) &&
         ChartShips().Write(data) && LighthouseCode().Write(data) && LighthouseLamps().Write(data) &&
         LighthouseLights().Write(data) && LighthouseGears().Write(data) && LighthouseWorks().Write(data);
}

}  // namespace imagegen
