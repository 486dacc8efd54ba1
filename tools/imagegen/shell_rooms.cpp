// The garden's shell table and its collection games:
//   rooms/garden_shells.lua, rooms/garden_shells/*.png
//                     the sand table the shells are laid out on, and the
//                     pieces: four shells (cockle, whelk, scallop, conch),
//                     two stars (starfish, sunstar), driftwood and a pearl;
//                     each shell also face down ("_back"), as the second
//                     card of its pair ("_pair") and that card face down
//                     ("_back_pair")
//   ui_img/icon_shell_<kind>[a|b]_sm.png
//                     64 x 64, the icons the only pair's shells and stars
//                     fly as
//   layouts/garden_shells.lua
//                     twelve places on the sand in three rows of four
//                     (type 0) and four found places along the table's top
//                     (type 1)
//   rooms/garden/shell_basket.png
//                     the basket at the garden bench's end that opens the
//                     shell memory (painted with the garden)

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "picture.h"
#include "picture_file.h"

namespace imagegen {

namespace shell_art {

constexpr uint32_t kSand = 0xFFE6D2A0u;
constexpr uint32_t kSandLow = 0xFFD2B880u;
constexpr uint32_t kRim = 0xFF6E4A2Au;
constexpr uint32_t kCard = 0xFF3C6E8Cu;
constexpr uint32_t kCardPair = 0xFF2C5468u;
constexpr uint32_t kWave = 0xFFB8D8E8u;
constexpr uint32_t kMark = 0xFFC03028u;

// The table: sand inside a wooden rim, 900 x 560.
Picture Table() {
  Picture p(900, 560);
  p.Rect(0, 0, 900, 560, kRim);
  p.Gradient(14, 546, kSand, kSandLow);
  p.Rect(0, 0, 900, 14, kRim);
  p.Rect(0, 546, 900, 560, kRim);
  p.Rect(0, 0, 14, 560, kRim);
  p.Rect(886, 0, 900, 560, kRim);
  // The found places: four shallow dishes along the top.
  for (int i = 0; i < 4; ++i) p.Ellipse(270.0f + 120.0f * static_cast<float>(i), 60.0f, 46.0f, 30.0f, kSandLow);
  return p;
}

// A piece: the shape painted by the kind in the middle 80 x 80 of its
// 128 x 128 picture, so that the piece's middle is its picture's.
Picture Piece(const std::string& kind, bool second) {
  Picture p(128, 128);
  constexpr float o = 24.0f;
  constexpr int io = 24;
  const uint32_t body = kind == "cockle"      ? 0xFFF0C8A0u
                        : kind == "whelk"     ? 0xFFC8A078u
                        : kind == "scallop"   ? 0xFFF08C64u
                        : kind == "conch"     ? 0xFFF4B8C0u
                        : kind == "starfish"  ? 0xFFE8783Cu
                        : kind == "sunstar"   ? 0xFFE0B030u
                        : kind == "driftwood" ? 0xFF8C7458u
                                              : 0xFFF4F0F8u;
  if (kind == "starfish" || kind == "sunstar") {
    const int arms = kind == "starfish" ? 5 : 8;
    const float pi = 3.14159265f;
    for (int k = 0; k < arms; ++k) {
      const float a = -pi / 2.0f + static_cast<float>(k) * 2.0f * pi / static_cast<float>(arms);
      p.Triangle(o + 40.0f + 34.0f * std::cos(a), o + 40.0f + 34.0f * std::sin(a),
                 o + 40.0f + 10.0f * std::cos(a + 1.2f), o + 40.0f + 10.0f * std::sin(a + 1.2f),
                 o + 40.0f + 10.0f * std::cos(a - 1.2f), o + 40.0f + 10.0f * std::sin(a - 1.2f), body);
    }
    p.Disc(o + 40.0f, o + 40.0f, 12.0f, body);
  } else if (kind == "driftwood") {
    p.Ellipse(o + 40.0f, o + 40.0f, 36.0f, 12.0f, body);
    p.Disc(o + 24.0f, o + 38.0f, 3.0f, kRim);
  } else if (kind == "pearl") {
    p.Disc(o + 40.0f, o + 40.0f, 20.0f, body);
    p.Disc(o + 34.0f, o + 34.0f, 6.0f, 0xFFFFFFFFu);
  } else if (kind == "whelk" || kind == "conch") {
    p.Triangle(o + 40.0f, o + 4.0f, o + 14.0f, o + 60.0f, o + 66.0f, o + 60.0f, body);
    p.Ellipse(o + 40.0f, o + 60.0f, 26.0f, 14.0f, body);
    for (int i = 0; i < 3; ++i) p.Rect(io + 26 + i * 4, io + 20 + i * 12, io + 54 - i * 4, io + 23 + i * 12, kRim);
  } else {
    p.Ellipse(o + 40.0f, o + 44.0f, 34.0f, 28.0f, body);
    p.Triangle(o + 40.0f, o + 70.0f, o + 30.0f, o + 78.0f, o + 50.0f, o + 78.0f, body);
    for (int i = 0; i < 5; ++i) p.Rect(io + 18 + i * 10, io + 20, io + 20 + i * 10, io + 66, kRim);
  }
  // The second card of a pair carries a red mark.
  if (second) p.Disc(o + 66.0f, o + 14.0f, 8.0f, kMark);
  return p;
}

// A card's back: blue with a white wave; the second card's a darker blue,
// in the middle of 128 x 128 as the pieces are.
Picture Back(bool second) {
  Picture p(128, 128);
  constexpr float o = 24.0f;
  constexpr int io = 24;
  p.Rect(io + 2, io + 2, io + 78, io + 78, second ? kCardPair : kCard);
  p.Frame(io + 2, io + 2, io + 78, io + 78, 3, kWave);
  for (int i = 0; i < 3; ++i) p.Ellipse(o + 24.0f + 16.0f * static_cast<float>(i), o + 42.0f, 9.0f, 5.0f, kWave);
  return p;
}

}  // namespace shell_art

void PaintShellBasket(Picture& p) {
  const auto w = static_cast<float>(p.Width());
  const auto h = static_cast<float>(p.Height());
  p.Ellipse(w * 0.5f, h * 0.7f, w * 0.48f, h * 0.3f, 0xFF9C7A44u);
  p.Rect(static_cast<int>(w * 0.06f), static_cast<int>(h * 0.4f), static_cast<int>(w * 0.94f),
         static_cast<int>(h * 0.75f), 0xFF9C7A44u);
  for (int i = 0; i < 4; ++i)
    p.Rect(static_cast<int>(w * (0.1f + 0.22f * static_cast<float>(i))), static_cast<int>(h * 0.4f),
           static_cast<int>(w * (0.14f + 0.22f * static_cast<float>(i))), static_cast<int>(h * 0.95f), 0xFF6E5230u);
  p.Disc(w * 0.35f, h * 0.35f, w * 0.12f, 0xFFF0C8A0u);
  p.Disc(w * 0.62f, h * 0.32f, w * 0.1f, 0xFFF4B8C0u);
}

bool WriteShellRooms(const std::filesystem::path& data) {
  using namespace shell_art;
  const std::filesystem::path folder = data / "rooms" / "garden_shells";
  std::filesystem::create_directories(folder);
  const Picture table = Table();
  if (!table.Save(folder / "table.png")) return false;
  const char* const shells[] = {"cockle", "whelk", "scallop", "conch"};
  for (const char* kind : shells) {
    const std::string name = std::string("shell_") + kind;
    if (!Piece(kind, false).Save(folder / (name + ".png")) || !Piece(kind, true).Save(folder / (name + "_pair.png")) ||
        !Back(false).Save(folder / (name + "_back.png")) || !Back(true).Save(folder / (name + "_back_pair.png")))
      return false;
  }
  for (const char* kind : {"starfish", "sunstar", "driftwood", "pearl"})
    if (!Piece(kind, false).Save(folder / (std::string("shell_") + kind + ".png"))) return false;
  // The small icons the only pair's pieces fly as, by the pieces' names:
  // one of a kind keeps the kind's name, the two of a pair add "a" and "b".
  for (const char* kind : {"cockle", "whelk", "scallop", "conch", "starfish", "sunstar"}) {
    const Picture piece = Piece(kind, false);
    std::vector<uint32_t> icon(64u * 64u);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) icon[static_cast<size_t>(y) * 64u + static_cast<size_t>(x)] = piece.Pixel(x * 2, y * 2);
    for (const char* suffix : {"", "a", "b"})
      if (!Write(data / "ui_img" / (std::string("icon_shell_") + kind + suffix + "_sm.png"), icon, 64u, 64u))
        return false;
  }

  // The table sits in the middle of the screen.
  const int left = (1366 - 900) / 2;
  const int top = (768 - 560) / 2;
  {
    std::ofstream out(data / "rooms" / "garden_shells.lua");
    out << "-- The garden's shell table, written by tools/imagegen with its pictures: the\n"
        << "-- sand the collection games lay their shells on.\n";
    out << "Info = { Width = 1366, Height = 768 }\n\nLayers = {\n";
    out << "  { Name = \"#garden_shells_table\", Image = \"garden_shells/table.png\", X = " << left << ", Y = " << top
        << ", Width = " << table.Width() << ", Height = " << table.Height() << ", ImageWidth = " << table.ImageWidth()
        << ", ImageHeight = " << table.ImageHeight() << ", LayerID = 10 },\n";
    // The trading memory's turning cards: a scene per shell over the table
    // (cutscenes/shell_<kind>_turn.lua), hidden until a card turns up.
    for (const char* kind : shells)
      out << "  { Name = \"shell_" << kind << "_anim[video:shell_" << kind
          << "_turn]\", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 5 "
             "},\n";
    out << "}\n";
    if (!out) return false;
  }
  std::ofstream layout(data / "layouts" / "garden_shells.lua");
  layout << "-- The shell table's places, written by tools/imagegen: twelve on the sand\n"
         << "-- (type 0) and the four dishes along the top where found shells go (type 1),\n"
         << "-- the sand's places linked to their neighbours.\n"
         << "Settings =\n{\n   OrigWidth = 1366,\n   OrigHeight = 768,\n}\nWaypoints =\n{\n";
  int uid = 1;
  char line[256];
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      const float x = static_cast<float>(left + 180 + col * 180) / 1366.0f;
      const float y = static_cast<float>(top + 180 + row * 130) / 768.0f;
      std::snprintf(line, sizeof line,
                    "   { UID = %d, Pos = { %.6f, %.6f }, Type = 0, Rot = 0.000000, Layer = 2, Alignment = 0, "
                    "CustomType = -1, },\n",
                    uid++, static_cast<double>(x), static_cast<double>(y));
      layout << line;
    }
  for (int i = 0; i < 4; ++i) {
    const float x = static_cast<float>(left + 270 + i * 120) / 1366.0f;
    const float y = static_cast<float>(top + 60) / 768.0f;
    std::snprintf(line, sizeof line,
                  "   { UID = %d, Pos = { %.6f, %.6f }, Type = 1, Rot = 0.000000, Layer = 2, Alignment = 0, "
                  "CustomType = -1, },\n",
                  uid++, static_cast<double>(x), static_cast<double>(y));
    layout << line;
  }
  layout << "}\n";
  // The sand's places are linked to their neighbours across and down, the
  // paths the sorting game's shells creep along.
  layout << "Links =\n{\n";
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      const int from = row * 4 + col + 1;
      if (col < 3) layout << "   { LinkFrom = " << from << ", LinkTo = " << from + 1 << ", },\n";
      if (row < 2) layout << "   { LinkFrom = " << from << ", LinkTo = " << from + 4 << ", },\n";
    }
  layout << "}\n";
  return static_cast<bool>(layout);
}

}  // namespace imagegen
