// The rooms of the paged and ordered jigsaws and their pictures:
//   rooms/mg_book_pages     the puzzle book: three pages at one place, a
//                           bookmark for each at the book's edge, and two
//                           pieces of each page's picture
//   rooms/mg_book_album     the book's album: three photos at one place,
//                           the first, back, on and last arrows below them,
//                           and two pieces of each photo
//   rooms/mg_book_cube      the book's puzzle cube: its six faces at one
//                           place, the turning arrows round them and a
//                           piece of each side face
//   rooms/mg_ship_build     the ship model's slip: the hull, the two masts
//                           and the two sails, over their faint outline,
//                           and the text line of its panel's messages
//   rooms/mg_ship_rigging   the built ship: the jibs, the deck with its
//                           wheel and boat, and the two flags
//   rooms/study/books.png, rooms/hall/ship_model.png
//                           the puzzle books on the study's shelf and the
//                           ship model on the hall's cabinet, which open
//                           them
// A piece's layer stands where the piece belongs (its home); the minigames
// scatter the pieces over their layouts' waypoints (layouts/mg_*.lua).

#include <algorithm>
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

namespace jigsaw_art {

constexpr uint32_t kWood = 0xFF9A6A3Cu;
constexpr uint32_t kWoodDark = 0xFF6A4426u;
constexpr uint32_t kPaper = 0xFFF4EDD8u;
constexpr uint32_t kPaperEdge = 0xFFB8A478u;
// A piece's place on its page, and the pale outline of a part on the slip.
constexpr uint32_t kSlot = 0xFFC8B898u;
constexpr uint32_t kBrass = 0xFFB08850u;
constexpr uint32_t kInk = 0xFF3A2A1Au;
constexpr uint32_t kSky = 0xFF8CC0E8u;
constexpr uint32_t kSea = 0xFF2A7F8Cu;
constexpr uint32_t kSail = 0xFFF4F1E8u;
constexpr uint32_t kGhost = 0xFFC8DCE8u;
constexpr uint32_t kRed = 0xFFB03A2Eu;

// One minigame room: pictures by file, layers back to front.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  void Paint(const std::string& file, uint32_t w, uint32_t h, const std::function<void(Picture&)>& painter) {
    pictures_.emplace_back(file, std::make_unique<Picture>(w, h));
    painter(*pictures_.back().second);
  }
  void Add(const std::string& layer, const std::string& file, int x, int y) { layers_.push_back({layer, file, x, y}); }
  // A layer without a picture (a text item's rectangle).
  void AddRect(const std::string& layer, int x, int y, int w, int h) {
    layers_.push_back({layer, std::string(), x, y, w, h});
  }
  bool Write(const std::filesystem::path& data) const {
    const std::filesystem::path folder = data / "rooms" / name_;
    std::filesystem::create_directories(folder);
    for (const auto& [file, picture] : pictures_)
      if (!picture->Save(folder / file)) return false;
    std::ofstream out(data / "rooms" / (name_ + ".lua"));
    out << "-- The " << name_ << "'s scene, written by tools/imagegen with its pictures: layers back to\n"
        << "-- front, the back ones on the higher LayerID.\n";
    out << "Info = { Width = 1366, Height = 768 }\n\nLayers = {\n";
    const int count = static_cast<int>(layers_.size());
    for (int i = 0; i < count; ++i) {
      const Layer& l = layers_[static_cast<size_t>(i)];
      if (l.file.empty()) {
        out << "  { Name = \"" << l.name << "\", X = " << l.x << ", Y = " << l.y << ", Width = " << l.w
            << ", Height = " << l.h << ", ImageWidth = " << l.w << ", ImageHeight = " << l.h
            << ", LayerID = " << (count - i) * 10 << " },\n";
        continue;
      }
      const Picture* p = Find(l.file);
      if (!p) return false;
      out << "  { Name = \"" << l.name << "\", Image = \"" << name_ << "/" << l.file << "\", X = " << l.x
          << ", Y = " << l.y << ", Width = " << p->Width() << ", Height = " << p->Height()
          << ", ImageWidth = " << p->ImageWidth() << ", ImageHeight = " << p->ImageHeight()
          << ", LayerID = " << (count - i) * 10 << " },\n";
    }
    out << "}\n";
    return static_cast<bool>(out);
  }

 private:
  struct Layer {
    std::string name, file;
    int x, y;
    int w = 0, h = 0;
  };
  const Picture* Find(const std::string& file) const {
    for (const auto& [f, picture] : pictures_)
      if (f == file) return picture.get();
    return nullptr;
  }
  std::string name_;
  std::vector<std::pair<std::string, std::unique_ptr<Picture>>> pictures_;
  std::vector<Layer> layers_;
};

// The desk plate under a book's pages, 1000 x 620 at (183, 74).
void Desk(Picture& p) {
  p.Rect(0, 0, 1000, 620, kWoodDark);
  p.Rect(12, 12, 988, 608, kWood);
}

// A piece's shape (0 a disc, 1 a triangle, 2 a square, 3 an ellipse) in
// the 120 x 120 square at (x, y).
void Shape(Picture& p, int x, int y, int shape, uint32_t colour) {
  const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
  switch (shape % 4) {
    case 0: p.Disc(fx + 60.0f, fy + 60.0f, 34.0f, colour); break;
    case 1: p.Triangle(fx + 60.0f, fy + 18.0f, fx + 20.0f, fy + 100.0f, fx + 100.0f, fy + 100.0f, colour); break;
    case 2: p.Rect(x + 26, y + 26, x + 94, y + 94, colour); break;
    default: p.Ellipse(fx + 60.0f, fy + 60.0f, 44.0f, 22.0f, colour); break;
  }
}

// A page of 520 x 400 tinted by its colour, with its number in dots and
// the faint places of its pieces (page-local rectangles of 120 x 120),
// each showing the shape of the piece that goes there.
std::function<void(Picture&)> PagePainter(uint32_t tint, int number, std::vector<std::pair<int, int>> slots,
                                          std::vector<int> shapes) {
  return [=](Picture& p) {
    p.Rect(0, 0, 520, 400, kPaperEdge);
    p.Rect(6, 6, 514, 394, kPaper);
    p.Rect(6, 6, 514, 30, tint);
    for (int d = 0; d < number; ++d) p.Disc(24.0f + static_cast<float>(d) * 16.0f, 18.0f, 5.0f, kPaper);
    for (size_t i = 0; i < slots.size(); ++i) {
      const auto [x, y] = slots[i];
      p.Rect(x, y, x + 120, y + 120, kSlot);
      p.Frame(x, y, x + 120, y + 120, 2, tint);
      if (i < shapes.size()) Shape(p, x, y, shapes[i], Picture::Mix(tint, kSlot, 0.6f));
    }
  };
}

// A piece of 120 x 120 in its page's colour: a framed picture with a shape
// of its own, so that each piece can be told by eye.
std::function<void(Picture&)> PiecePainter(uint32_t tint, int shape) {
  return [=](Picture& p) {
    p.Rect(0, 0, 120, 120, kInk);
    p.Rect(4, 4, 116, 116, Picture::Mix(tint, kPaper, 0.45f));
    Shape(p, 0, 0, shape, tint);
    p.Disc(60.0f, 60.0f, 8.0f, kInk);
  };
}

// An arrow of w x h in a brass plate, pointing left, right, up or down.
std::function<void(Picture&)> ArrowPainter(char way, bool toEnd) {
  return [=](Picture& p) {
    const auto w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    p.Rect(0, 0, static_cast<int>(w), static_cast<int>(h), kWoodDark);
    p.Rect(3, 3, static_cast<int>(w) - 3, static_cast<int>(h) - 3, kBrass);
    const float cx = w / 2.0f, cy = h / 2.0f, r = std::min(w, h) * 0.32f;
    switch (way) {
      case 'l':
        p.Triangle(cx - r, cy, cx + r, cy - r, cx + r, cy + r, kInk);
        if (toEnd)
          p.Rect(static_cast<int>(cx - r - 6), static_cast<int>(cy - r), static_cast<int>(cx - r - 2),
                 static_cast<int>(cy + r), kInk);
        break;
      case 'r':
        p.Triangle(cx + r, cy, cx - r, cy - r, cx - r, cy + r, kInk);
        if (toEnd)
          p.Rect(static_cast<int>(cx + r + 2), static_cast<int>(cy - r), static_cast<int>(cx + r + 6),
                 static_cast<int>(cy + r), kInk);
        break;
      case 'u': p.Triangle(cx, cy - r, cx - r, cy + r, cx + r, cy + r, kInk); break;
      default: p.Triangle(cx, cy + r, cx - r, cy - r, cx + r, cy - r, kInk); break;
    }
  };
}

const uint32_t kTints[6] = {0xFF3A5AA0u, 0xFFB03A2Eu, 0xFF4E8A3Cu, 0xFF8A5AB0u, 0xFFC08A2Eu, 0xFF2A7F8Cu};

// Where a page stands and the page-local places of its two pieces.
constexpr int kPageX = 423, kPageY = 150;

Scene BookPages() {
  Scene s("mg_book_pages");
  const std::vector<std::pair<int, int>> slots = {{60, 100}, {340, 180}};
  s.Paint("desk.png", 1000, 620, Desk);
  for (int i = 0; i < 3; ++i) {
    s.Paint("page_" + std::to_string(i + 1) + ".png", 520, 400, PagePainter(kTints[i], i + 1, slots, {i, i + 2}));
    s.Paint("piece_" + std::to_string(i + 1) + ".png", 120, 120, PiecePainter(kTints[i], i));
    s.Paint("piece_" + std::to_string(i + 1) + "b.png", 120, 120, PiecePainter(kTints[i], i + 2));
    // A bookmark: a ribbon in the page's colour with a notched end.
    s.Paint("mark_" + std::to_string(i + 1) + ".png", 50, 90, [i](Picture& p) {
      p.Rect(0, 0, 50, 90, kTints[i]);
      p.Triangle(0.0f, 90.0f, 50.0f, 90.0f, 25.0f, 68.0f, 0x00000000u);
      for (int d = 0; d <= i; ++d) p.Disc(25.0f, 14.0f + static_cast<float>(d) * 14.0f, 4.0f, kPaper);
    });
  }
  s.Add("#bp_desk", "desk.png", 183, 74);
  for (int i = 0; i < 3; ++i)
    s.Add("bp_page_" + std::to_string(i + 1), "page_" + std::to_string(i + 1) + ".png", kPageX, kPageY);
  for (int i = 0; i < 3; ++i)
    s.Add("bp_mark_" + std::to_string(i + 1), "mark_" + std::to_string(i + 1) + ".png", 953, 170 + i * 110);
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    s.Add("bp_piece_" + n + "a", "piece_" + n + ".png", kPageX + slots[0].first, kPageY + slots[0].second);
    s.Add("bp_piece_" + n + "b", "piece_" + n + "b.png", kPageX + slots[1].first, kPageY + slots[1].second);
  }
  return s;
}

Scene BookAlbum() {
  Scene s("mg_book_album");
  const std::vector<std::pair<int, int>> slots = {{80, 80}, {320, 200}};
  s.Paint("desk.png", 1000, 620, Desk);
  for (int i = 0; i < 3; ++i) {
    const uint32_t tint = kTints[i + 3];
    s.Paint("photo_" + std::to_string(i + 1) + ".png", 520, 400, PagePainter(tint, i + 1, slots, {i + 1, i + 3}));
    s.Paint("piece_" + std::to_string(i + 1) + ".png", 120, 120, PiecePainter(tint, i + 1));
    s.Paint("piece_" + std::to_string(i + 1) + "b.png", 120, 120, PiecePainter(tint, i + 3));
  }
  s.Paint("first.png", 80, 60, ArrowPainter('l', true));
  s.Paint("prev.png", 80, 60, ArrowPainter('l', false));
  s.Paint("next.png", 80, 60, ArrowPainter('r', false));
  s.Paint("last.png", 80, 60, ArrowPainter('r', true));
  s.Add("#ba_desk", "desk.png", 183, 74);
  for (int i = 0; i < 3; ++i)
    s.Add("ba_photo_" + std::to_string(i + 1), "photo_" + std::to_string(i + 1) + ".png", kPageX, kPageY);
  s.Add("ba_first", "first.png", 443, 575);
  s.Add("ba_prev", "prev.png", 543, 575);
  s.Add("ba_next", "next.png", 743, 575);
  s.Add("ba_last", "last.png", 843, 575);
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    s.Add("ba_piece_" + n + "a", "piece_" + n + ".png", kPageX + slots[0].first, kPageY + slots[0].second);
    s.Add("ba_piece_" + n + "b", "piece_" + n + "b.png", kPageX + slots[1].first, kPageY + slots[1].second);
  }
  return s;
}

// The cube's faces, in the order the item list names them.
const char* const kFaces[6] = {"front", "right", "back", "left", "bottom", "top"};

Scene BookCube() {
  Scene s("mg_book_cube");
  s.Paint("desk.png", 1000, 620, Desk);
  // A face of 400 x 400: a framed square in its colour, its name's first
  // letter drawn as bars, and (on the four side faces) the place of its
  // piece.
  for (int i = 0; i < 6; ++i) {
    const uint32_t tint = kTints[i];
    const bool side = i < 4;
    s.Paint(std::string("face_") + kFaces[i] + ".png", 400, 400, [tint, side, i](Picture& p) {
      p.Rect(0, 0, 400, 400, kInk);
      p.Rect(8, 8, 392, 392, Picture::Mix(tint, kPaper, 0.6f));
      p.Frame(20, 20, 380, 380, 6, tint);
      for (int d = 0; d <= i; ++d) p.Disc(44.0f + static_cast<float>(d) * 20.0f, 44.0f, 6.0f, tint);
      if (side) {
        p.Rect(140, 140, 260, 260, kSlot);
        p.Frame(140, 140, 260, 260, 2, tint);
      }
    });
    if (side) s.Paint(std::string("piece_") + kFaces[i] + ".png", 120, 120, PiecePainter(tint, i));
  }
  s.Paint("left.png", 60, 80, ArrowPainter('l', false));
  s.Paint("right.png", 60, 80, ArrowPainter('r', false));
  s.Paint("up.png", 80, 60, ArrowPainter('u', false));
  s.Paint("down.png", 80, 60, ArrowPainter('d', false));
  s.Add("#bc_desk", "desk.png", 183, 74);
  for (const char* face : kFaces) s.Add(std::string("bc_face_") + face, std::string("face_") + face + ".png", 483, 160);
  s.Add("bc_left", "left.png", 403, 320);
  s.Add("bc_right", "right.png", 903, 320);
  s.Add("bc_up", "up.png", 643, 92);
  s.Add("bc_down", "down.png", 643, 572);
  for (int i = 0; i < 4; ++i)
    s.Add(std::string("bc_piece_") + kFaces[i], std::string("piece_") + kFaces[i] + ".png", 623, 300);
  return s;
}

// The slip under the model: sky, sea and a faint outline of the finished
// ship (hull, masts and sails) where its parts go, 1000 x 620 at (183, 74).
void Slip(Picture& p, bool built) {
  p.Rect(0, 0, 1000, 620, kWoodDark);
  p.Gradient(12, 420, kSky, 0xFFD8E8F0u);
  p.Rect(12, 420, 988, 608, kSea);
  p.Rect(0, 0, 12, 620, kWoodDark);
  p.Rect(988, 0, 1000, 620, kWoodDark);
  p.Rect(0, 608, 1000, 620, kWoodDark);
  // Scene rectangles less the slip's corner (183, 74).
  const uint32_t hull = built ? 0xFF5A3A22u : kGhost;
  const uint32_t mast = built ? kWoodDark : kGhost;
  const uint32_t sail = built ? kSail : kGhost;
  p.Rect(350, 396, 650, 476, hull);
  // The fore mast and its sail are the smaller pair, so that each part
  // shows where it goes.
  p.Rect(415, 216, 445, 396, mast);
  p.Rect(555, 176, 585, 396, mast);
  p.Rect(385, 226, 475, 336, sail);
  p.Rect(515, 196, 625, 336, sail);
}

Scene ShipBuild() {
  Scene s("mg_ship_build");
  s.Paint("slip.png", 1000, 620, [](Picture& p) { Slip(p, false); });
  s.Paint("hull.png", 300, 80, [](Picture& p) {
    p.Triangle(0.0f, 0.0f, 40.0f, 80.0f, 40.0f, 0.0f, 0xFF5A3A22u);
    p.Triangle(300.0f, 0.0f, 260.0f, 80.0f, 260.0f, 0.0f, 0xFF5A3A22u);
    p.Rect(40, 0, 260, 80, 0xFF5A3A22u);
    p.Rect(0, 0, 300, 8, kBrass);
    for (int x = 60; x < 260; x += 40) p.Disc(static_cast<float>(x), 36.0f, 6.0f, kInk);
  });
  const auto mast = [](int h) {
    return [h](Picture& p) {
      p.Rect(6, 0, 24, h, kWoodDark);
      p.Rect(0, 30, 30, 36, kWoodDark);
    };
  };
  s.Paint("mast_fore.png", 30, 180, mast(180));
  s.Paint("mast_main.png", 30, 220, mast(220));
  const auto sail = [](int w, int h) {
    return [w, h](Picture& p) {
      p.Rect(0, 0, w, h, kSail);
      p.Frame(0, 0, w, h, 3, 0xFFB8B0A0u);
      p.Rect(0, h / 3, w, h / 3 + 4, 0xFFD8D0C0u);
      p.Rect(0, 2 * h / 3, w, 2 * h / 3 + 4, 0xFFD8D0C0u);
    };
  };
  s.Paint("sail_fore.png", 90, 110, sail(90, 110));
  s.Paint("sail_main.png", 110, 140, sail(110, 140));
  s.Add("#sb_slip", "slip.png", 183, 74);
  s.Add("hull", "hull.png", 533, 470);
  s.Add("mast_fore", "mast_fore.png", 598, 290);
  s.Add("mast_main", "mast_main.png", 738, 250);
  s.Add("sail_fore", "sail_fore.png", 568, 300);
  s.Add("sail_main", "sail_main.png", 698, 270);
  // The line that tells the player a part came too early.
  s.AddRect("ship_build_message[text:smallfont]", 333, 100, 700, 40);
  return s;
}

Scene ShipRigging() {
  Scene s("mg_ship_rigging");
  s.Paint("slip.png", 1000, 620, [](Picture& p) {
    Slip(p, true);
    // The faint places of the jibs, the deck's things and the flags.
    p.Triangle(280.0f, 396.0f, 350.0f, 196.0f, 350.0f, 396.0f, kGhost);
    p.Triangle(720.0f, 396.0f, 650.0f, 196.0f, 650.0f, 396.0f, kGhost);
    p.Rect(445, 188, 495, 224, kGhost);
    p.Rect(585, 148, 635, 184, kGhost);
  });
  // The jibs: a sail from the bowsprit to the masthead, its middle solid
  // where the hand takes it.
  s.Paint("jib.png", 70, 200, [](Picture& p) {
    p.Triangle(0.0f, 200.0f, 70.0f, 0.0f, 70.0f, 200.0f, kSail);
    p.Rect(24, 70, 70, 200, kSail);
    p.Rect(66, 0, 70, 200, 0xFFB8B0A0u);
  });
  s.Paint("spanker.png", 70, 200, [](Picture& p) {
    p.Triangle(70.0f, 200.0f, 0.0f, 0.0f, 0.0f, 200.0f, kSail);
    p.Rect(0, 70, 46, 200, kSail);
    p.Rect(0, 0, 4, 200, 0xFFB8B0A0u);
  });
  s.Paint("deck.png", 300, 30, [](Picture& p) {
    p.Rect(0, 0, 300, 30, 0xFFC8A070u);
    for (int x = 0; x < 300; x += 30) p.Rect(x, 0, x + 2, 30, 0xFF8A6440u);
  });
  s.Paint("wheel.png", 56, 56, [](Picture& p) {
    p.Disc(28.0f, 28.0f, 27.0f, kWoodDark);
    p.Disc(28.0f, 28.0f, 19.0f, 0xFFC8A070u);
    p.Disc(28.0f, 28.0f, 7.0f, kWoodDark);
  });
  s.Paint("boat.png", 90, 40, [](Picture& p) {
    p.Triangle(0.0f, 0.0f, 20.0f, 40.0f, 20.0f, 0.0f, kRed);
    p.Triangle(90.0f, 0.0f, 70.0f, 40.0f, 70.0f, 0.0f, kRed);
    p.Rect(20, 0, 70, 40, kRed);
  });
  s.Paint("flag.png", 50, 36, [](Picture& p) {
    p.Rect(0, 0, 50, 36, kRed);
    p.Rect(0, 14, 50, 22, kSail);
  });
  s.Add("#sr_slip", "slip.png", 183, 74);
  s.Add("rig_deck", "deck.png", 533, 440);
  s.Add("rig_jib", "jib.png", 463, 270);
  s.Add("rig_spanker", "spanker.png", 833, 270);
  s.Add("rig_wheel", "wheel.png", 760, 384);
  s.Add("rig_boat", "boat.png", 570, 400);
  s.Add("rig_flag_fore", "flag.png", 628, 262);
  s.Add("rig_flag_main", "flag.png", 768, 222);
  return s;
}

}  // namespace jigsaw_art

void PaintStudyBooks(Picture& p) {
  using namespace jigsaw_art;
  // Three puzzle books leaning together, the middle one with a brass clasp.
  p.Rect(2, 10, 22, 56, kTints[0]);
  p.Rect(24, 4, 48, 56, kTints[1]);
  p.Rect(44, 24, 48, 36, kBrass);
  p.Rect(50, 14, 70, 56, kTints[2]);
  for (int x : {4, 26, 52}) p.Rect(x, 48, x + 16, 50, kBrass);
}

void PaintShipModel(Picture& p) {
  using namespace jigsaw_art;
  // A small ship on its stand: hull, two masts and their sails.
  p.Rect(40, 52, 56, 60, kWoodDark);
  p.Rect(20, 58, 76, 60, kWoodDark);
  p.Triangle(4.0f, 36.0f, 16.0f, 52.0f, 16.0f, 36.0f, 0xFF5A3A22u);
  p.Triangle(92.0f, 36.0f, 80.0f, 52.0f, 80.0f, 36.0f, 0xFF5A3A22u);
  p.Rect(16, 36, 80, 52, 0xFF5A3A22u);
  p.Rect(32, 2, 35, 36, kWoodDark);
  p.Rect(60, 2, 63, 36, kWoodDark);
  p.Rect(22, 8, 45, 30, kSail);
  p.Rect(50, 8, 73, 30, kSail);
  // The deckhouse between the masts, where a click takes the model.
  p.Rect(38, 22, 58, 36, kWood);
  p.Frame(38, 22, 58, 36, 2, kWoodDark);
}

bool WriteJigsawRooms(const std::filesystem::path& data) {
  using namespace jigsaw_art;
  return BookPages().Write(data) && BookAlbum().Write(data) && BookCube().Write(data) && ShipBuild().Write(data) &&
         ShipRigging().Write(data);
}

}  // namespace imagegen
