// The rooms of the picking, card and board minigames, with their pictures:
//   rooms/mg_bottle_pick      the hall's bottle shelf: four bottles and a
//                             cracked one that is never wanted
//   rooms/mg_keeper_letter    the keeper's letter: paper and three lines
//   rooms/mg_harbour_cards    the card table under the tri-peaks board, and
//                             the 52 card faces and the back (64 x 96)
//   rooms/mg_chimes_simon, mg_chimes_echo
//                             the wind chimes: four tubes on their bar
//                             (the echo's also still and lit, and lighting
//                             and going dark in two frames)
//   rooms/mg_chimes_code      the chimes' keypad: five keys, four slots, and
//                             the symbols the slots show
//   rooms/mg_vane_boards      the weather vane's two puzzle boards
//   rooms/mg_clock_timer      the clock case: its face, the minute hand,
//                             the winding knob and the key
//   rooms/mg_tonic_mix        the hall's tonics: six bottles, the flask with
//                             its three layers and its drain
//   rooms/mg_toll_coins       the garden's toll box: three coins and a button
//                             on its lid, and its counter of the coins
//   rooms/mg_scrapbook        the keeper's scrapbook: an open page and the
//                             three stickers its book offers (a gull, a boat
//                             and a shell), which are pictures only
//   rooms/mg_workbench        the study's workbench: the lantern, the oil
//                             flask and the wick among a hammer, a candle
//                             stub and a rag
// and the objects that open them in the hall, garden and study (painted
// with those rooms).

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "picture.h"
#include "picture_file.h"

namespace imagegen {

namespace pick_art {

constexpr uint32_t kWall = 0xFF3A2E28u;
constexpr uint32_t kWood = 0xFF8A5A32u;
constexpr uint32_t kWoodDark = 0xFF5A3A20u;
constexpr uint32_t kPaper = 0xFFEADCB8u;
constexpr uint32_t kInk = 0xFF2A2430u;
constexpr uint32_t kFelt = 0xFF1E5A3Au;
constexpr uint32_t kBrass = 0xFFC8A048u;
constexpr uint32_t kSky = 0xFF5A7896u;
constexpr uint32_t kCream = 0xFFF4ECD8u;
constexpr uint32_t kRed = 0xFFB83228u;
constexpr uint32_t kDark = 0xFF202020u;

struct Layer {
  std::string name;
  std::string file;
  int x, y, w, h;
};

// One minigame room: its pictures and its layers, front to back.
class PickRoom {
 public:
  explicit PickRoom(std::string name) : name_(std::move(name)) {}
  Picture& Paint(const std::string& file, uint32_t w, uint32_t h) {
    pictures_.push_back({file, std::make_unique<Picture>(w, h)});
    return *pictures_.back().second;
  }
  // The picture's layer at the point; later layers lie further back.
  void Add(const std::string& layer, const std::string& file, int x, int y) {
    for (const auto& [f, p] : pictures_)
      if (f == file) layers_.push_back({layer, file, x, y, static_cast<int>(p->Width()), static_cast<int>(p->Height())});
  }
  // A layer without a picture (text, puzzle boards).
  void AddKind(const std::string& layer, int x, int y, int w, int h) { layers_.push_back({layer, "", x, y, w, h}); }

  bool Write(const std::filesystem::path& data) const {
    const std::filesystem::path folder = data / "rooms" / name_;
    std::filesystem::create_directories(folder);
    for (const auto& [file, picture] : pictures_)
      if (!picture->Save(folder / file)) return false;
    std::ofstream out(data / "rooms" / (name_ + ".lua"));
    out << "-- The " << name_ << "'s scene, written by tools/imagegen with its pictures: layers front to\n"
        << "-- back, the back ones on the higher LayerID.\n";
    out << "Info = { Width = 1366, Height = 768 }\n\nLayers = {\n";
    const int count = static_cast<int>(layers_.size());
    for (int i = 0; i < count; ++i) {
      const Layer& l = layers_[static_cast<size_t>(i)];
      const Picture* p = nullptr;
      for (const auto& [f, picture] : pictures_)
        if (f == l.file) p = picture.get();
      out << "  { Name = \"" << l.name << "\"";
      if (p) out << ", Image = \"" << name_ << "/" << l.file << "\"";
      out << ", X = " << l.x << ", Y = " << l.y << ", Width = " << l.w << ", Height = " << l.h
          << ", ImageWidth = " << (p ? static_cast<int>(p->ImageWidth()) : l.w)
          << ", ImageHeight = " << (p ? static_cast<int>(p->ImageHeight()) : l.h) << ", LayerID = " << (i + 1) * 10
          << " },\n";
    }
    out << "}\n";
    return static_cast<bool>(out);
  }

 private:
  std::string name_;
  std::vector<std::pair<std::string, std::unique_ptr<Picture>>> pictures_;
  std::vector<Layer> layers_;
};

void Backdrop(PickRoom& r, uint32_t colour, uint32_t frame) {
  Picture& p = r.Paint("backdrop.png", 1366, 768);
  p.Rect(0, 0, 1366, 768, colour);
  p.Frame(0, 0, 1366, 768, 12, frame);
}

PickRoom BottlePick() {
  PickRoom r("mg_bottle_pick");
  const struct {
    const char* name;
    uint32_t glass;
  } bottles[] = {{"bottle_red", 0xFFC83030u},
                 {"bottle_green", 0xFF30A048u},
                 {"bottle_blue", 0xFF3050C0u},
                 {"bottle_amber", 0xFFD08A20u},
                 {"bottle_cracked", 0xFF9A9A9Au}};
  int x = 373;
  for (const auto& b : bottles) {
    Picture& p = r.Paint(std::string(b.name) + ".png", 96, 200);
    p.Rect(36, 0, 60, 40, b.glass);
    p.Rect(8, 40, 88, 200, b.glass);
    p.Rect(20, 90, 76, 150, kPaper);
    if (std::string(b.name) == "bottle_cracked") {
      p.Triangle(30.0f, 50.0f, 60.0f, 120.0f, 40.0f, 125.0f, kDark);
      p.Triangle(60.0f, 120.0f, 70.0f, 190.0f, 52.0f, 180.0f, kDark);
    }
    r.Add(b.name, std::string(b.name) + ".png", x, 250);
    x += 130;
  }
  Picture& shelf = r.Paint("shelf.png", 800, 60);
  shelf.Rect(0, 0, 800, 60, kWood);
  shelf.Rect(0, 0, 800, 10, kWoodDark);
  r.Add("#bottle_shelf", "shelf.png", 283, 450);
  Backdrop(r, kWall, kWoodDark);
  r.Add("#bottle_backdrop", "backdrop.png", 0, 0);
  return r;
}

PickRoom KeeperLetter() {
  PickRoom r("mg_keeper_letter");
  // The note numbers its text lines back to front: the first line is the
  // back one.
  for (int i = 2; i >= 0; --i)
    r.AddKind("letter_line_" + std::to_string(i + 1) + "[text:smallfont]", 453, 220 + i * 90, 460, 60);
  Picture& paper = r.Paint("paper.png", 600, 520);
  paper.Rect(0, 0, 600, 520, kPaper);
  paper.Frame(0, 0, 600, 520, 6, 0xFFB8A47Cu);
  paper.Disc(520.0f, 450.0f, 34.0f, kRed);
  r.Add("#letter_paper", "paper.png", 383, 124);
  return r;
}

// A card face: its rank as pips in its suit's colour, a corner mark per
// suit.
Picture& CardFace(PickRoom& r, int suit, int rank) {
  char file[32];
  std::snprintf(file, sizeof file, "card_%03d_%03d.png", suit + 1, rank);
  Picture& p = r.Paint(file, 64, 96);
  const uint32_t ink = suit % 2 == 0 ? kDark : kRed;
  p.Rect(0, 0, 64, 96, kCream);
  p.Frame(0, 0, 64, 96, 2, kDark);
  for (int s = 0; s <= suit; ++s) p.Rect(4 + s * 7, 4, 9 + s * 7, 9, ink);
  for (int k = 0; k < rank; ++k) {
    const int col = k % 3;
    const int row = k / 3;
    p.Disc(static_cast<float>(14 + col * 18), static_cast<float>(20 + row * 14), 5.0f, ink);
  }
  return p;
}

PickRoom HarbourCards() {
  PickRoom r("mg_harbour_cards");
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank) CardFace(r, suit, rank);
  Picture& back = r.Paint("card_back.png", 64, 96);
  back.Rect(0, 0, 64, 96, 0xFF284A7Au);
  back.Frame(0, 0, 64, 96, 4, kCream);
  back.Disc(32.0f, 48.0f, 14.0f, kBrass);
  Picture& glow = r.Paint("card_selection.png", 72, 104);
  glow.Frame(0, 0, 72, 104, 4, 0xFFF0D040u);
  Backdrop(r, kFelt, kWoodDark);
  r.Add("#cards_table", "backdrop.png", 0, 0);
  return r;
}

PickRoom Chimes(const char* name) {
  PickRoom r(name);
  for (int i = 0; i < 4; ++i) {
    Picture& tube = r.Paint("chime_" + std::to_string(i + 1) + ".png", 48, 200 + i * 40);
    tube.Rect(0, 0, 48, 200 + i * 40, 0xFFB0B8C0u);
    tube.Rect(6, 0, 14, 200 + i * 40, 0xFFE8ECF0u);
    r.Add("chime_" + std::to_string(i + 1), "chime_" + std::to_string(i + 1) + ".png", 463 + i * 130, 200);
  }
  // The echo's tubes light and go dark through two-frame sprites; every
  // frame fills its whole picture, so each is drawn over the tube's place
  // without a margin.
  if (std::string(name) == "mg_chimes_echo") {
    const auto tube = [](Picture& p, int x, bool lit) {
      p.Rect(x, 0, x + 64, 256, lit ? 0xFFF8E070u : 0xFFB0B8C0u);
      p.Rect(x + 8, 0, x + 19, 256, lit ? 0xFFFFFFF0u : 0xFFE8ECF0u);
    };
    for (int i = 0; i < 4; ++i) {
      const std::string chime = "chime_" + std::to_string(i + 1);
      tube(r.Paint(chime + "_still.png", 64, 256), 0, false);
      tube(r.Paint(chime + "_lit.png", 64, 256), 0, true);
      Picture& on = r.Paint(chime + "_to_on.png", 128, 256);
      tube(on, 0, false);
      tube(on, 64, true);
      Picture& off = r.Paint(chime + "_to_off.png", 128, 256);
      tube(off, 0, true);
      tube(off, 64, false);
    }
  }
  Picture& bar = r.Paint("bar.png", 600, 30);
  bar.Rect(0, 0, 600, 30, kWoodDark);
  r.Add("#chimes_bar", "bar.png", 383, 160);
  Backdrop(r, kSky, kWoodDark);
  r.Add("#chimes_sky", "backdrop.png", 0, 0);
  return r;
}

PickRoom ChimesCode() {
  PickRoom r("mg_chimes_code");
  for (int k = 1; k <= 5; ++k) {
    Picture& key = r.Paint("key_" + std::to_string(k) + ".png", 96, 96);
    key.Rect(0, 0, 96, 96, kBrass);
    key.Frame(0, 0, 96, 96, 4, kWoodDark);
    for (int d = 0; d < k; ++d) key.Disc(static_cast<float>(18 + d * 15), 48.0f, 6.0f, kDark);
    Picture& symbol = r.Paint("sym_" + std::to_string(k) + ".png", 96, 96);
    symbol.Rect(0, 0, 96, 96, kCream);
    for (int d = 0; d < k; ++d) symbol.Disc(static_cast<float>(18 + d * 15), 48.0f, 6.0f, kRed);
  }
  Picture& empty = r.Paint("slot_empty.png", 96, 96);
  empty.Rect(0, 0, 96, 96, kDark);
  empty.Frame(0, 0, 96, 96, 4, kBrass);
  for (int i = 0; i < 4; ++i) r.Add("chime_slot_" + std::to_string(i + 1), "slot_empty.png", 453 + i * 120, 160);
  for (int k = 1; k <= 5; ++k) r.Add("chime_key_" + std::to_string(k), "key_" + std::to_string(k) + ".png", 343 + k * 120, 420);
  Backdrop(r, kSky, kWoodDark);
  r.Add("#code_sky", "backdrop.png", 0, 0);
  return r;
}

PickRoom VaneBoards() {
  PickRoom r("mg_vane_boards");
  r.AddKind("vane_demo[puzzle:demo]", 0, 0, 1366, 768);
  r.AddKind("vane_arrow[puzzle:vane]", 0, 0, 1366, 768);
  Picture& p = r.Paint("backdrop.png", 1366, 768);
  p.Rect(0, 0, 1366, 768, 0xFF46505Au);
  p.Frame(0, 0, 1366, 768, 12, kWoodDark);
  p.Disc(0.45f * 1366.0f, 0.40f * 768.0f, 70.0f, 0xFF6A7A8Au);
  r.Add("#vane_backdrop", "backdrop.png", 0, 0);
  return r;
}

PickRoom ClockTimer() {
  PickRoom r("mg_clock_timer");
  Picture& hand = r.Paint("hand.png", 32, 256);
  hand.Rect(12, 20, 20, 128, kDark);
  hand.Triangle(6.0f, 24.0f, 26.0f, 24.0f, 16.0f, 0.0f, kDark);
  r.Add("clock_hand", "hand.png", 667, 156);
  Picture& knob = r.Paint("knob.png", 64, 64);
  knob.Disc(32.0f, 32.0f, 30.0f, kBrass);
  knob.Disc(32.0f, 32.0f, 12.0f, kWoodDark);
  r.Add("clock_knob", "knob.png", 500, 560);
  Picture& key = r.Paint("key.png", 96, 48);
  key.Disc(16.0f, 24.0f, 14.0f, kBrass);
  key.Rect(28, 20, 92, 28, kBrass);
  key.Rect(76, 28, 84, 40, kBrass);
  r.Add("clock_key", "key.png", 800, 570);
  Picture& face = r.Paint("face.png", 300, 300);
  face.Disc(150.0f, 150.0f, 148.0f, kWoodDark);
  face.Disc(150.0f, 150.0f, 136.0f, kCream);
  for (int h = 0; h < 12; ++h) {
    const float a = static_cast<float>(h) * 3.14159265f / 6.0f;
    face.Disc(150.0f + 118.0f * std::sin(a), 150.0f - 118.0f * std::cos(a), h == 0 ? 9.0f : 5.0f, h == 0 ? kRed : kDark);
  }
  r.Add("#clock_face", "face.png", 533, 134);
  Backdrop(r, kWall, kWood);
  r.Add("#clock_case", "backdrop.png", 0, 0);
  return r;
}


// The hall's tonic bottle: six bottles on a rack, two of each weight of
// tonic (amber 1, red 2, violet 3), each with its own shape and label, a
// flask whose three layers show the tonics poured into it, and the tap
// that drains it. The layers' pictures are named tonic_layer<L>_<W> in
// rooms/sprites.lua.
PickRoom TonicMix() {
  PickRoom r("mg_tonic_mix");
  const uint32_t tonic[4] = {0, 0xFFD89A28u, 0xFFC03030u, 0xFF7038A8u};
  for (int i = 0; i < 6; ++i) {
    const int weight = i / 2 + 1;
    const std::string file = "bottle_" + std::to_string(i + 1) + ".png";
    Picture& p = r.Paint(file, 80, 160);
    if (i % 2 == 0) {
      p.Rect(30, 0, 50, 50, tonic[weight]);
      p.Rect(6, 50, 74, 160, tonic[weight]);
    } else {
      p.Rect(28, 0, 52, 40, tonic[weight]);
      p.Disc(40.0f, 110.0f, 38.0f, tonic[weight]);
      p.Rect(10, 110, 70, 160, tonic[weight]);
    }
    p.Rect(16, 118, 64, 150, kPaper);
    for (int k = 0; k <= i; ++k) p.Rect(20 + k * 7, 126, 24 + k * 7, 142, kInk);
    r.Add("tonic_bottle_" + std::to_string(i + 1), file, 243 + i * 110, 200);
  }
  for (int layer = 1; layer <= 3; ++layer)
    for (int weight = 1; weight <= 3; ++weight) {
      Picture& p = r.Paint("layer_" + std::to_string(layer) + "_" + std::to_string(weight) + ".png", 128, 64);
      p.Rect(0, 0, 128, 64, tonic[weight]);
      p.Rect(0, 0, 128, 6, 0x60FFFFFFu);
    }
  for (int layer = 1; layer <= 3; ++layer)
    r.Add("tonic_layer" + std::to_string(layer), "layer_" + std::to_string(layer) + "_1.png", 1036, 460 + (layer - 1) * 62);
  Picture& flask = r.Paint("flask.png", 160, 260);
  flask.Rect(56, 0, 104, 66, 0xFFB8D0D8u);
  flask.Rect(4, 60, 156, 260, 0xFFB8D0D8u);
  flask.Rect(14, 68, 146, 252, 0xFF405058u);
  r.Add("tonic_flask", "flask.png", 1020, 400);
  Picture& tap = r.Paint("tap.png", 100, 50);
  tap.Rect(0, 10, 100, 30, kBrass);
  tap.Disc(50.0f, 20.0f, 18.0f, kBrass);
  tap.Rect(40, 30, 60, 50, kBrass);
  r.Add("tonic_drain", "tap.png", 1050, 670);
  Picture& rack = r.Paint("rack.png", 700, 40);
  rack.Rect(0, 0, 700, 40, kWood);
  rack.Rect(0, 0, 700, 8, kWoodDark);
  r.Add("#tonic_rack", "rack.png", 223, 360);
  Backdrop(r, kWall, kWoodDark);
  r.Add("#tonic_backdrop", "backdrop.png", 0, 0);
  return r;
}

// The garden's toll box: three coins on the box's lid, a large gold one
// (two gold and a silver), a gold and a copper one, and a button that is never wanted; beside it the counter of the
// coins by metal (ui/toll_counter.ui).
PickRoom TollCoins() {
  PickRoom r("mg_toll_coins");
  const struct {
    const char* name;
    uint32_t metal;
    uint32_t rim;
  } coins[] = {{"toll_gold_large", 0xFFE0B030u, 0xFFA07818u},
               {"toll_gold", 0xFFE8C040u, 0xFFA07818u},
               {"toll_copper", 0xFFC07040u, 0xFF804020u},
               {"toll_button", 0xFF5A4A3Au, 0xFF2A2018u}};
  int x = 398;
  for (const auto& c : coins) {
    Picture& p = r.Paint(std::string(c.name) + ".png", 96, 96);
    p.Disc(48.0f, 48.0f, 46.0f, c.rim);
    p.Disc(48.0f, 48.0f, 38.0f, c.metal);
    if (std::string(c.name) == "toll_button") {
      for (int k = 0; k < 4; ++k) p.Disc(36.0f + 24.0f * static_cast<float>(k % 2), 36.0f + 24.0f * static_cast<float>(k / 2), 5.0f, c.rim);
    } else {
      p.Rect(40, 30, 56, 66, c.rim);
    }
    r.Add(c.name, std::string(c.name) + ".png", x, 330);
    x += 130;
  }
  r.AddKind("toll_counter[widget]", 1040, 300, 220, 140);
  Picture& lid = r.Paint("lid.png", 760, 220);
  lid.Rect(0, 0, 760, 220, kWoodDark);
  lid.Rect(10, 10, 750, 210, kWood);
  r.Add("#toll_lid", "lid.png", 303, 270);
  Backdrop(r, 0xFF40503Au, kWoodDark);
  r.Add("#toll_backdrop", "backdrop.png", 0, 0);
  return r;
}


// The keeper's scrapbook: an open double page on the desk, the strip of
// the sticker book standing beside it on the right (ui/stickerbook.ui). The
// stickers are pictures without layers: the book makes its stickers from
// them by name (sticker_gull, sticker_boat and sticker_shell in
// rooms/sprites.lua, which also gives them as the strip's icons).
PickRoom Scrapbook() {
  PickRoom r("mg_scrapbook");
  Picture& gull = r.Paint("sticker_gull.png", 128, 128);
  gull.Disc(64.0f, 64.0f, 60.0f, 0xFF8AB8D8u);
  gull.Ellipse(64.0f, 72.0f, 30.0f, 16.0f, kCream);
  gull.Triangle(64.0f, 66.0f, 12.0f, 40.0f, 30.0f, 78.0f, kCream);
  gull.Triangle(64.0f, 66.0f, 116.0f, 40.0f, 98.0f, 78.0f, kCream);
  gull.Disc(90.0f, 64.0f, 11.0f, kCream);
  gull.Triangle(100.0f, 62.0f, 100.0f, 70.0f, 114.0f, 66.0f, 0xFFE8A020u);
  gull.Disc(93.0f, 61.0f, 2.5f, kInk);
  Picture& boat = r.Paint("sticker_boat.png", 128, 128);
  boat.Disc(64.0f, 64.0f, 60.0f, 0xFF5A88B0u);
  boat.Rect(62, 22, 66, 86, kWoodDark);
  boat.Triangle(68.0f, 24.0f, 68.0f, 82.0f, 106.0f, 82.0f, kCream);
  boat.Triangle(58.0f, 34.0f, 58.0f, 82.0f, 28.0f, 82.0f, 0xFFE8DCC0u);
  boat.Rect(24, 86, 104, 98, kRed);
  boat.Triangle(24.0f, 86.0f, 24.0f, 98.0f, 14.0f, 86.0f, kRed);
  boat.Triangle(104.0f, 86.0f, 104.0f, 98.0f, 114.0f, 86.0f, kRed);
  Picture& shell = r.Paint("sticker_shell.png", 128, 128);
  shell.Disc(64.0f, 64.0f, 60.0f, 0xFFE8C8A0u);
  for (int k = 0; k < 7; ++k) {
    const float a = 3.14159f * (0.1f + 0.8f * static_cast<float>(k) / 6.0f);
    shell.Triangle(64.0f, 100.0f, 64.0f - 46.0f * std::cos(a - 0.12f), 100.0f - 62.0f * std::sin(a - 0.12f),
                   64.0f - 46.0f * std::cos(a + 0.12f), 100.0f - 62.0f * std::sin(a + 0.12f),
                   k % 2 ? 0xFFF4A890u : 0xFFE88868u);
  }
  shell.Rect(54, 96, 74, 108, 0xFFC06848u);
  Picture& page = r.Paint("page.png", 1040, 680);
  page.Rect(0, 0, 1040, 680, kWoodDark);
  page.Rect(14, 14, 514, 666, kPaper);
  page.Rect(526, 14, 1026, 666, kPaper);
  page.Rect(514, 14, 526, 666, 0xFFC8B890u);
  for (int y = 80; y < 660; y += 80) {
    page.Rect(40, y, 490, y + 2, 0xFFDCCCA8u);
    page.Rect(550, y, 1000, y + 2, 0xFFDCCCA8u);
  }
  r.Add("#scrap_page", "page.png", 30, 40);
  Backdrop(r, kWall, kWood);
  r.Add("#scrap_backdrop", "backdrop.png", 0, 0);
  return r;
}

// The workbench by the study's lamp: what the lantern needs lies among
// what it does not, all on the bench's top.
PickRoom Workbench() {
  PickRoom r("mg_workbench");
  constexpr uint32_t kGlass = 0xFFB8D0D8u;
  constexpr uint32_t kIron = 0xFF4A4A50u;
  constexpr uint32_t kOil = 0xFFC89A30u;
  constexpr uint32_t kCloth = 0xFF8A7A9Au;
  Picture& lantern = r.Paint("lantern.png", 110, 180);
  lantern.Rect(35, 0, 75, 12, kIron);
  lantern.Rect(15, 12, 95, 28, kIron);
  lantern.Rect(22, 28, 88, 150, kGlass);
  lantern.Frame(22, 28, 88, 150, 5, kIron);
  lantern.Rect(52, 28, 58, 150, kIron);
  lantern.Rect(10, 150, 100, 180, kIron);
  r.Add("bench_lantern", "lantern.png", 313, 330);
  Picture& flask = r.Paint("oil_flask.png", 90, 150);
  flask.Rect(35, 0, 55, 30, kWoodDark);
  flask.Ellipse(45.0f, 95.0f, 42.0f, 52.0f, kGlass);
  flask.Ellipse(45.0f, 108.0f, 36.0f, 36.0f, kOil);
  r.Add("bench_oil_flask", "oil_flask.png", 643, 360);
  Picture& wick = r.Paint("wick.png", 110, 60);
  for (int k = 0; k < 4; ++k) wick.Ellipse(30.0f + k * 16.0f, 34.0f, 16.0f, 20.0f, k % 2 ? kCream : kPaper);
  wick.Rect(92, 28, 110, 40, kPaper);
  r.Add("bench_wick", "wick.png", 853, 450);
  Picture& hammer = r.Paint("hammer.png", 150, 70);
  hammer.Rect(0, 28, 110, 42, kWood);
  hammer.Rect(105, 0, 135, 70, kIron);
  r.Add("bench_hammer", "hammer.png", 463, 430);
  Picture& candle = r.Paint("candle.png", 60, 100);
  candle.Rect(10, 30, 50, 100, kCream);
  candle.Rect(28, 14, 32, 30, kDark);
  r.Add("bench_candle", "candle.png", 763, 400);
  Picture& rag = r.Paint("rag.png", 130, 70);
  rag.Ellipse(65.0f, 40.0f, 62.0f, 28.0f, kCloth);
  rag.Triangle(10.0f, 40.0f, 40.0f, 5.0f, 70.0f, 30.0f, kCloth);
  r.Add("bench_rag", "rag.png", 1003, 440);
  Picture& top = r.Paint("bench.png", 1000, 90);
  top.Rect(0, 0, 1000, 90, kWood);
  top.Rect(0, 0, 1000, 12, kWoodDark);
  r.Add("#bench_top", "bench.png", 283, 505);
  Backdrop(r, kWall, kWoodDark);
  r.Add("#bench_backdrop", "backdrop.png", 0, 0);
  return r;
}

}  // namespace pick_art

bool WritePickRooms(const std::filesystem::path& data) {
  using namespace pick_art;
  return BottlePick().Write(data) && KeeperLetter().Write(data) && HarbourCards().Write(data) &&
         Chimes("mg_chimes_simon").Write(data) && Chimes("mg_chimes_echo").Write(data) && ChimesCode().Write(data) &&
         VaneBoards().Write(data) && ClockTimer().Write(data) && TonicMix().Write(data) &&
         TollCoins().Write(data) && Scrapbook().Write(data) && Workbench().Write(data);
}

}  // namespace imagegen
