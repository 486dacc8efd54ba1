// The sample rooms' pictures and scene files:
//   rooms/hall.lua, rooms/study.lua, rooms/garden.lua, rooms/study_desk.lua
//                         the scene files (Info and Layers), written from the
//                         same table the pictures are painted from, so that
//                         every layer's rectangle matches its picture
//   rooms/hall/*.png      the keeper's hall at 1366 x 768, 64 layers: a
//                         panelled wall over a plank floor (its picture sits
//                         in a 2048 x 1024 image), windows, the study door
//                         and the two exits, a bookshelf with sixteen books,
//                         paintings, candles, furniture, a cabinet whose
//                         drawer the study key unlocks (shut and pulled
//                         open, each also lit for the pointer), the lantern,
//                         the key on the rug, the keeper's note on the wall,
//                         a lens shard by the left wall
//   rooms/study/*.png     the study, 22 picture layers: the desk, the sea
//                         chest (shut and open), the lighthouse lamp (dark
//                         and lit), two pendulum clocks (a still and an
//                         eight-frame strip), the exits, the wall lever and
//                         its wall compartment (shut and open), the keeper's
//                         portrait and two hooks over the window; three layers
//                         without pictures: the fireplace scene, the lamp's
//                         axis and the chest's hit area; and the portrait's
//                         eyes and the rope between the hooks; the keeper's
//                         diary (its page pictures), the puzzle box, the
//                         close-up board's plate (dark, and lit for the
//                         solved board, each with the plaque of the way
//                         out) and its puzzle and book layers, and a lens
//                         shard on the floor
//   rooms/study/barometer_*.png, oil_gauge_*.png
//                         the pictures of the study's two panels (a
//                         barometer and the lamp's oil gauge) and their two
//                         layers
//   rooms/study_desk.lua, rooms/study_desk/*.png
//                         the hidden-object scene on the study desk: the
//                         desk top, the objects of its list and the five
//                         pictures of its warmer-or-colder gauge
//   rooms/study_drawer.lua, rooms/study_drawer/*.png
//   rooms/mg_pantry_orders.lua, rooms/mg_pantry_orders/*.png
//                         the close-up of the desk's drawer with the pocket
//                         watch and a fourth seashell
//   rooms/study_shelf.lua, rooms/study_shelf/*.png
//                         the study's bookshelf seen close, with its
//                         objects in pairs
//   rooms/map.lua, rooms/map/*.png
//                         the cottage map: the keeper's chart and, for each
//                         of its three areas, the room's plan, the plan lit
//                         with the lantern where the player is, a rolled-up
//                         chart while not visited and a seal for an open task
//   rooms/garden/*.png    the garden, 14 layers: sky, clouds, fence, the
//                         flower bed (planted and dug), the trowel, the note,
//                         the bird and the exits; a pond with a frog only
//                         the magnifying glass over it shows (the glass's
//                         frame and mask), the sky's lightning flash, the
//                         keeper's satchel and a lens shard
//   rooms/cu_study_compartment.lua, mg_hall_window.lua, mg_sundial_stones.lua,
//   mg_sundial_levers.lua, mg_sundial_rings.lua, mg_torn_map.lua and their
//   folders      the minigames' rooms: the close-up of the study's wall
//                         compartment with the keeper's chart, the hall
//                         window's panes and paint pots, the sundial's
//                         stones, levers and rings (each variation a picture
//                         of its own) and the torn map's six pieces, a scrap
//                         and the scatter button
//   rooms/cu_locket.lua and its folder  the keeper's locket seen close,
//                         opened on its portrait
// Layers are listed back to front; the back layers carry the higher LayerID
// (the room draws higher layers further back). Every image side is a power
// of two; a layer's picture fills the top-left of its image.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "picture.h"
#include "picture_file.h"

namespace imagegen {

namespace room_art {

using imagegen::Picture;

// Colours of the cottage (0xAARRGGBB).
constexpr uint32_t kWall = 0xFF7A5238u;
constexpr uint32_t kWallDark = 0xFF5A3A28u;
constexpr uint32_t kPanel = 0xFF4A2E1Eu;
constexpr uint32_t kFloor = 0xFF8A6440u;
constexpr uint32_t kFloorDark = 0xFF6E4E32u;
constexpr uint32_t kBrassKey = 0xFFE0B040u;
constexpr uint32_t kBeam = 0xFF3A2418u;
constexpr uint32_t kWood = 0xFF9A6A3Cu;
constexpr uint32_t kWoodDark = 0xFF6A4426u;
constexpr uint32_t kBrass = 0xFFB08850u;
constexpr uint32_t kGlass = 0xFF9CC8E0u;
constexpr uint32_t kLamp = 0xFFF2C14Eu;
constexpr uint32_t kCream = 0xFFF4F1E8u;
constexpr uint32_t kSea = 0xFF2A7F8Cu;
constexpr uint32_t kGreen = 0xFF4E8A3Cu;
constexpr uint32_t kGreenDark = 0xFF2E5A24u;
constexpr uint32_t kRed = 0xFFB03A2Eu;
constexpr uint32_t kBlue = 0xFF3A5AA0u;
constexpr uint32_t kSky = 0xFF8CC0E8u;
constexpr uint32_t kSkyLow = 0xFFD8E8F0u;
constexpr uint32_t kStone = 0xFF8A8A84u;
constexpr uint32_t kDark = 0xFF201810u;

struct Layer {
  std::string name;
  std::string image;  // file name in the room's folder; empty: none
  int x, y;
  const Picture* picture;
  std::string blend;
  // The rectangle of a layer without a picture of its own.
  int w = 0, h = 0;
};

using Painter = std::function<void(Picture&)>;

// One room: its pictures by file and its layers back to front.
class Room {
 public:
  Room(std::string name, int w, int h) : name_(std::move(name)), w_(w), h_(h) {}
  // A picture of that size painted once, shared by the layers that show it.
  const Picture* Paint(const std::string& file, uint32_t w, uint32_t h, const Painter& painter) {
    pictures_.push_back({file, std::make_unique<Picture>(w, h)});
    painter(*pictures_.back().second);
    return pictures_.back().second.get();
  }
  void Add(const std::string& layer, const std::string& file, int x, int y, const std::string& blend = {}) {
    const Picture* p = nullptr;
    for (const auto& [f, picture] : pictures_)
      if (f == file) p = picture.get();
    layers_.push_back({layer, file, x, y, p, blend});
  }
  // A layer without a picture: a scene of its own ("$name") or an
  // instruction to the room's other layers ("name[kind:param]").
  void AddRect(const std::string& layer, int x, int y, int w, int h) {
    layers_.push_back({layer, std::string(), x, y, nullptr, std::string(), w, h});
  }
  // A layer of a kind that draws no picture of the room's own (creatures,
  // effects), at a LayerID of its own between the picture layers.
  void AddKind(const std::string& layer, int x, int y, int w, int h, int layerId) {
    kinds_.push_back({layer, x, y, w, h, layerId, std::string()});
  }
  // A kind's layer drawing a sprite of the sprite table rather than a
  // picture of the room's own.
  void AddKind(const std::string& layer, const std::string& sprite, int x, int y, int w, int h, int layerId) {
    kinds_.push_back({layer, x, y, w, h, layerId, sprite});
  }
  // A picture layer at a LayerID of its own between the others.
  void AddPictureAt(const std::string& layer, const std::string& file, int x, int y, int layerId) {
    for (const auto& [f, picture] : pictures_)
      if (f == file) pictured_.push_back({layer, file, x, y, picture.get(), layerId});
  }
  // The list icons of an item, made from one of the room's pictures:
  // ui_img/icon_<item>_sm.png (64 x 64) and icon_<item>_lg.png (128 x 128),
  // the picture fitted into the square and centred, and icon_<item>_sm_found
  // .png, the small one on a lit ground, for lists that keep found pieces.
  void AddIcon(const std::string& item, const std::string& file) {
    for (const auto& [f, picture] : pictures_)
      if (f == file) icons_.push_back({item, picture.get()});
  }
  // Lua text written after the layers (further tables of the scene).
  void AddSceneText(const std::string& text) { sceneText_ += text; }
  size_t LayerCount() const { return layers_.size(); }

  bool Write(const std::filesystem::path& data) const {
    const std::filesystem::path folder = data / "rooms" / name_;
    for (const auto& [file, picture] : pictures_)
      if (!picture->Save(folder / file)) return false;
    for (const auto& [item, picture] : icons_)
      if (!WriteIcon(data / "ui_img" / ("icon_" + item + "_sm.png"), *picture, 64) ||
          !WriteIcon(data / "ui_img" / ("icon_" + item + "_lg.png"), *picture, 128) ||
          !WriteIcon(data / "ui_img" / ("icon_" + item + "_sm_found.png"), *picture, 64, kLamp))
        return false;
    std::ofstream out(data / "rooms" / (name_ + ".lua"));
    out << "-- The " << name_ << "'s scene, written by tools/imagegen with its pictures: layers back to\n"
        << "-- front, the back ones on the higher LayerID.\n";
    out << "Info = { Width = " << w_ << ", Height = " << h_ << " }\n\nLayers = {\n";
    const int count = static_cast<int>(layers_.size());
    for (int i = 0; i < count; ++i) {
      const Layer& l = layers_[static_cast<size_t>(i)];
      if (!l.picture) {
        // A layer without a picture of its own stores none larger than it
        // shows, as the kinds' layers below say too.
        out << "  { Name = \"" << l.name << "\", X = " << l.x << ", Y = " << l.y << ", Width = " << l.w
            << ", Height = " << l.h << ", ImageWidth = " << l.w << ", ImageHeight = " << l.h
            << ", LayerID = " << (count - i) * 10 << " },\n";
        continue;
      }
      out << "  { Name = \"" << l.name << "\", Image = \"" << name_ << "/" << l.image << "\", X = " << l.x
          << ", Y = " << l.y << ", Width = " << l.picture->Width() << ", Height = " << l.picture->Height()
          << ", ImageWidth = " << l.picture->ImageWidth() << ", ImageHeight = " << l.picture->ImageHeight()
          << ", LayerID = " << (count - i) * 10;
      if (!l.blend.empty()) out << ", BlendMode = \"" << l.blend << "\"";
      out << " },\n";
    }
    for (const PicturedLayer& l : pictured_)
      out << "  { Name = \"" << l.name << "\", Image = \"" << name_ << "/" << l.file << "\", X = " << l.x
          << ", Y = " << l.y << ", Width = " << l.picture->Width() << ", Height = " << l.picture->Height()
          << ", ImageWidth = " << l.picture->ImageWidth() << ", ImageHeight = " << l.picture->ImageHeight()
          << ", LayerID = " << l.layerId << " },\n";
    for (const KindLayer& k : kinds_) {
      out << "  { Name = \"" << k.name << "\"";
      if (!k.sprite.empty()) out << ", Image = \"" << k.sprite << "\"";
      out << ", X = " << k.x << ", Y = " << k.y << ", Width = " << k.w << ", Height = " << k.h
          << ", ImageWidth = " << k.w << ", ImageHeight = " << k.h << ", LayerID = " << k.layerId << " },\n";
    }
    out << "}\n";
    if (!sceneText_.empty()) out << "\n" << sceneText_;
    return static_cast<bool>(out);
  }

 private:
  std::string name_;
  int w_, h_;
  std::vector<std::pair<std::string, std::unique_ptr<Picture>>> pictures_;
  std::vector<Layer> layers_;
  struct KindLayer {
    std::string name;
    int x, y, w, h, layerId;
    std::string sprite;
  };
  std::vector<KindLayer> kinds_;
  struct PicturedLayer {
    std::string name, file;
    int x, y;
    const Picture* picture;
    int layerId;
  };
  std::vector<PicturedLayer> pictured_;
  std::vector<std::pair<std::string, const Picture*>> icons_;
  std::string sceneText_;

  static bool WriteIcon(const std::filesystem::path& path, const Picture& from, int side, uint32_t ground = 0u) {
    const int w = static_cast<int>(from.Width()), h = static_cast<int>(from.Height());
    const float scale = static_cast<float>(side) * 0.9f / static_cast<float>(std::max(w, h));
    const float offX = (static_cast<float>(side) - static_cast<float>(w) * scale) * 0.5f;
    const float offY = (static_cast<float>(side) - static_cast<float>(h) * scale) * 0.5f;
    std::vector<uint32_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side), 0u);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const int sx = static_cast<int>(std::floor((static_cast<float>(x) + 0.5f - offX) / scale));
        const int sy = static_cast<int>(std::floor((static_cast<float>(y) + 0.5f - offY) / scale));
        const uint32_t c = from.Pixel(sx, sy);
        pixels[static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)] = c ? c : ground;
      }
    return ::imagegen::Write(path, pixels, static_cast<uint32_t>(side), static_cast<uint32_t>(side));
  }
};

// ---- shared painters

Painter WindowPainter(uint32_t glass) {
  return [glass](Picture& p) {
    const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
    p.Rect(0, 0, w, h, kWoodDark);
    p.Rect(12, 12, w - 12, h - 12, glass);
    p.Rect(w / 2 - 4, 12, w / 2 + 4, h - 12, kWoodDark);
    p.Rect(12, h / 2 - 4, w - 12, h / 2 + 4, kWoodDark);
    p.Rect(0, h - 16, w, h, kWood);
  };
}

Painter DoorwayPainter(uint32_t inside) {
  return [inside](Picture& p) {
    const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
    p.Rect(0, 0, w, h, kBeam);
    p.Rect(14, 14, w - 14, h, inside);
  };
}

Painter DoorPainter() {
  return [](Picture& p) {
    const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
    p.Rect(0, 0, w, h, kWood);
    for (int x = 0; x < w; x += 40) p.Rect(x, 0, x + 3, h, kWoodDark);
    p.Rect(0, h / 4, w, h / 4 + 12, kWoodDark);
    p.Rect(0, 3 * h / 4, w, 3 * h / 4 + 12, kWoodDark);
    p.Disc(static_cast<float>(w) - 30.0f, static_cast<float>(h) * 0.55f, 10.0f, kBrass);
  };
}

// The study door swung open: the lit study beyond, the door's edge against
// the hinge side.
Painter OpenDoorPainter() {
  return [](Picture& p) {
    const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
    p.Gradient(0, h, 0xFF6A5030u, 0xFF2A1E14u);
    p.Rect(w / 3, h / 5, w - 20, h / 2, kLamp);
    p.Rect(0, 0, 34, h, kWood);
    p.Rect(30, 0, 34, h, kWoodDark);
    p.Disc(22.0f, static_cast<float>(h) * 0.55f, 6.0f, kBrass);
  };
}

// The cabinet's top drawer: shut, its front with a brass pull and a
// keyhole; pulled open, the front lower and the inside above it, where old
// letters lie. Both fill the same rectangle, so the drawer's states share
// one layer. The lit variants are what the drawer shows under the pointer:
// a paler front in a brass rim.
Painter DrawerPainter(bool open, bool lit = false) {
  return [open, lit](Picture& p) {
    const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
    const int front = open ? h / 2 : 0;
    if (open) {
      p.Rect(4, 0, w - 4, front, kDark);
      p.Rect(14, 4, w / 2 + 4, front, kCream);
      p.Rect(w / 2 - 6, 8, w - 16, front, 0xFFE8D8A8u);
      p.Rect(w / 2 - 10, 6, w / 2 - 4, front, kRed);
    }
    p.Rect(0, front, w, h, lit ? 0xFFC08A54u : kWood);
    p.Frame(0, front, w, h, 3, lit ? kLamp : kWoodDark);
    const float middle = static_cast<float>(front + h) * 0.5f;
    p.Rect(w / 2 - 14, static_cast<int>(middle) - 3, w / 2 + 14, static_cast<int>(middle) + 3, kBrass);
    if (!open) {
      p.Disc(static_cast<float>(w) * 0.5f, middle - 9.0f, 3.0f, kDark);
      p.Rect(w / 2 - 1, static_cast<int>(middle) - 9, w / 2 + 1, static_cast<int>(middle) - 4, kDark);
    }
  };
}

// A small pendulum clock: a wooden case, a face with its hands and, behind
// the glass below, the pendulum at the given angle in degrees.
Painter ClockPainter(float degrees, int frameX = 0) {
  return [degrees, frameX](Picture& p) {
    const int x0 = frameX, w = 64, h = 128;
    const auto at = [&](int x) { return x0 + x; };
    p.Rect(at(4), 0, at(w - 4), h, kWoodDark);
    p.Rect(at(0), 0, at(w), 8, kBeam);
    p.Rect(at(8), 56, at(w - 8), h - 8, 0xFF2A3038u);
    p.Rect(at(0), h - 8, at(w), h, kBeam);
    p.Disc(static_cast<float>(at(32)), 32.0f, 26.0f, kBrass);
    p.Disc(static_cast<float>(at(32)), 32.0f, 22.0f, kCream);
    p.Rect(at(31), 14, at(33), 33, kDark);
    p.Rect(at(32), 31, at(46), 33, kDark);
    const float r = degrees * 3.14159265f / 180.0f;
    for (int i = 0; i <= 44; ++i) {
      const float len = static_cast<float>(i);
      const float x = 32.0f + std::sin(r) * len, y = 60.0f + std::cos(r) * len;
      p.Disc(static_cast<float>(x0) + x, y, 1.5f, kBrass);
    }
    p.Disc(static_cast<float>(x0) + 32.0f + std::sin(r) * 50.0f, 60.0f + std::cos(r) * 50.0f, 7.0f, kBrass);
  };
}

// The pendulum's swing in eight frames side by side, one second a cycle at
// eight frames a second.
constexpr int kClockFrames = 8;
Painter ClockStripPainter() {
  return [](Picture& p) {
    for (int k = 0; k < kClockFrames; ++k)
      ClockPainter(18.0f * std::sin(6.2831853f * static_cast<float>(k) / kClockFrames), k * 64)(p);
  };
}

Painter BoxPainter(uint32_t fill, uint32_t rim, int rimWidth) {
  return [=](Picture& p) {
    const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
    p.Rect(0, 0, w, h, fill);
    p.Frame(0, 0, w, h, rimWidth, rim);
  };
}

Painter PaintingPainter(uint32_t top, uint32_t bottom, uint32_t sign) {
  return [=](Picture& p) {
    const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
    p.Gradient(0, h, top, bottom);
    p.Disc(static_cast<float>(w) * 0.6f, static_cast<float>(h) * 0.4f, static_cast<float>(h) * 0.18f, sign);
    p.Frame(0, 0, w, h, 8, kBrass);
  };
}

Painter PlantPainter() {
  return [](Picture& p) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    p.Ellipse(w * 0.5f, h * 0.35f, w * 0.45f, h * 0.33f, kGreen);
    p.Ellipse(w * 0.35f, h * 0.45f, w * 0.2f, h * 0.15f, kGreenDark);
    p.Rect(static_cast<int>(w * 0.25f), static_cast<int>(h * 0.68f), static_cast<int>(w * 0.75f),
           static_cast<int>(h), kRed);
  };
}

Painter CandlePainter() {
  return [](Picture& p) {
    const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
    p.Rect(w / 4, 0, 3 * w / 4, h - 6, kCream);
    p.Rect(0, h - 6, w, h, kBrass);
  };
}

Painter FlamePainter() {
  return [](Picture& p) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    p.Ellipse(w * 0.5f, h * 0.6f, w * 0.45f, h * 0.4f, 0xE0F2C14Eu);
    p.Ellipse(w * 0.5f, h * 0.65f, w * 0.2f, h * 0.2f, 0xFFFFF0C0u);
  };
}

Painter GlowPainter(uint32_t colour) {
  return [colour](Picture& p) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    p.Ellipse(w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, colour);
  };
}

// A shard of the lighthouse lamp's lens lying on the floor: a pale blue
// sliver with a bright edge, row by row.
void PaintLensShard(Picture& p) {
  const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
  for (int y = 0; y < h; ++y) {
    const float t = static_cast<float>(y) / static_cast<float>(h - 1);
    const int x0 = static_cast<int>(static_cast<float>(w) * (0.5f - 0.45f * t));
    const int x1 = static_cast<int>(static_cast<float>(w) * (0.55f + 0.4f * t * t));
    p.Rect(x0, y, x1, y + 1, 0xFFF4FCFFu);
    if (x1 - x0 > 4) p.Rect(x0 + 2, y, x1 - 2, y + 1, 0xFFA8E0F0u);
  }
}

// A leather satchel with its strap, flap and brass buckle.
void PaintSatchel(Picture& p) {
  const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
  p.Frame(w / 4, 0, w - w / 4, h / 2, 3, 0xFF5E3418u);
  p.Rect(0, h / 3, w, h, 0xFF8A5230u);
  p.Rect(0, h / 3, w, h / 3 + h / 4, 0xFF5E3418u);
  p.Rect(w / 2 - 4, h / 3 + h / 4 - 3, w / 2 + 4, h / 3 + h / 4 + 5, 0xFFE0B040u);
}

Painter RoundPainter(uint32_t fill, uint32_t rim) {
  return [=](Picture& p) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    p.Ellipse(w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, rim);
    p.Ellipse(w * 0.5f, h * 0.5f, w * 0.5f - 5.0f, h * 0.5f - 5.0f, fill);
  };
}

Painter LanternPainter(uint32_t light) {
  return [light](Picture& p) {
    const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
    p.Rect(w / 2 - 4, 0, w / 2 + 4, 10, kBrass);
    p.Rect(6, 10, w - 6, 18, kBrass);
    p.Rect(10, 18, w - 10, h - 12, light);
    p.Frame(10, 18, w - 10, h - 12, 4, kBrass);
    p.Rect(4, h - 12, w - 4, h, kBrass);
  };
}

// A bench: a seat on two legs.
Painter BenchPainter() {
  return [](Picture& p) {
    const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
    p.Rect(0, 20, w, 40, kWood);
    p.Rect(10, 40, 26, h, kWoodDark);
    p.Rect(w - 26, 40, w - 10, h, kWoodDark);
  };
}

// A bookshelf: shelves of the colour in a dark frame, 80 pixels apart.
Painter ShelfPainter(uint32_t shelves) {
  return [shelves](Picture& p) {
    const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
    p.Rect(0, 0, w, h, kWoodDark);
    for (int y = 10; y < h; y += 80) p.Rect(10, y, w - 10, y + 70, shelves);
  };
}

// ---- the rooms

// The hall's two puzzles: the left window's broken coloured panes (a sheet
// of cracked glass over the window that opens the window puzzle) and the
// torn map lying on the table.
void AddHallPuzzles(Room& r) {
  r.Paint("window_glass.png", 200, 240, [](Picture& p) {
    p.Rect(0, 0, 200, 240, 0x60C8D8E0u);
    for (int i = 0; i < 5; ++i) p.Rect(20 + i * 34, 30, 22 + i * 34, 210, 0xC0404040u);
    p.Rect(60, 90, 140, 94, 0xC0404040u);
    p.Rect(90, 150, 170, 154, 0xC0404040u);
  });
  r.AddPictureAt("hall_window_glass", "window_glass.png", 310, 110, 628);
  r.Paint("torn_map.png", 120, 70, [](Picture& p) {
    p.Rect(0, 6, 56, 64, 0xFFE9DBB0u);
    p.Rect(50, 0, 120, 58, 0xFFD9C48Fu);
    p.Rect(8, 20, 48, 24, 0xFF5A3E24u);
    p.Rect(70, 14, 110, 18, 0xFF5A3E24u);
    p.Disc(90.0f, 40.0f, 9.0f, 0xFF8FBCBCu);
  });
  r.AddPictureAt("torn_map", "torn_map.png", 960, 530, 275);
}

// ---- the night garden's lamps: the flame the lit lantern gives the lamp
// post, the cottage's window (shown once the lantern burns) with the glow a
// click lights in it, and the boat on the horizon with its masthead lamp.
void AddGardenNightLamps(Room& r) {
  r.Paint("post_flame.png", 16, 20, [](Picture& p) {
    p.Ellipse(8.0f, 12.0f, 7.0f, 8.0f, 0xFFF08020u);
    p.Ellipse(8.0f, 13.0f, 4.0f, 6.0f, 0xFFFFE080u);
  });
  r.AddPictureAt("post_flame", "post_flame.png", 888, 314, 57);
  const auto window = [](uint32_t panes) {
    return [panes](Picture& p) {
      p.Rect(0, 0, 48, 60, kBeam);
      p.Rect(5, 5, 22, 28, panes);
      p.Rect(26, 5, 43, 28, panes);
      p.Rect(5, 32, 22, 55, panes);
      p.Rect(26, 32, 43, 55, panes);
    };
  };
  r.Paint("cottage_window.png", 48, 60, window(0xFF182838u));
  r.Paint("cottage_glow.png", 48, 60, window(kLamp));
  r.AddPictureAt("cottage_window", "cottage_window.png", 206, 246, 96);
  r.AddPictureAt("cottage_glow", "cottage_glow.png", 206, 246, 95);
  // A fishing boat drifting along the horizon at night (its scene,
  // cutscenes/boat_drift.lua, draws boat.png), with the lamp at its
  // masthead that rides with it.
  r.Paint("boat.png", 48, 28, [](Picture& p) {
    p.Triangle(0.0f, 18.0f, 48.0f, 18.0f, 40.0f, 28.0f, kWoodDark);
    p.Triangle(0.0f, 18.0f, 40.0f, 28.0f, 8.0f, 28.0f, kWoodDark);
    p.Rect(23, 2, 25, 18, kDark);
    p.Triangle(25.0f, 3.0f, 25.0f, 16.0f, 38.0f, 16.0f, kCream);
  });
  r.Paint("boat_lamp.png", 10, 10, [](Picture& p) {
    p.Disc(5.0f, 5.0f, 4.5f, 0xFFF08020u);
    p.Disc(5.0f, 5.0f, 2.5f, 0xFFFFE080u);
  });
  r.AddKind("harbour_boat[video:boat_drift]", 0, 0, 1366, 768, 106);
  r.AddPictureAt("boat_lamp", "boat_lamp.png", 440, 380, 104);
}

// ---- the garden's air: leaves falling through it (and splashing in the
// pond), fireflies and moths, drawn by two layers of its environment, one
// behind the cottage and trees and one in front of everything.
void AddGardenAir(Room& r) {
  r.Paint("leaf.png", 16, 12, [](Picture& p) {
    p.Ellipse(8.0f, 6.0f, 7.0f, 4.0f, 0xFFC07020u);
    p.Rect(1, 5, 8, 6, 0xFF704010u);
  });
  // The firefly's head glows in a halo as wide as the picture, its tail
  // trailing below.
  r.Paint("firefly.png", 24, 40, [](Picture& p) {
    p.Disc(12.0f, 12.0f, 11.0f, 0x40FFF080u);
    p.Disc(12.0f, 12.0f, 4.0f, 0xFFFFF080u);
    p.Ellipse(12.0f, 28.0f, 2.0f, 10.0f, 0x80F0E060u);
  });
  r.Paint("moth.png", 36, 24, [](Picture& p) {
    p.Ellipse(9.0f, 12.0f, 8.0f, 10.0f, 0xFFD8CCB0u);
    p.Ellipse(27.0f, 12.0f, 8.0f, 10.0f, 0xFFD8CCB0u);
    p.Rect(16, 4, 20, 20, 0xFF604830u);
  });
  r.AddKind("garden_air_back[environment]", 0, 0, 1366, 768, 98);
  r.AddKind("garden_air_front[environment]", 0, 0, 1366, 768, 4);
}

// ---- the hall's ship's wheel over the garden exit, whose cog and pinion
// turn with it, and the brake that holds it; and the calendar.
void AddHallGears(Room& r) {
  const auto gear = [](int size, int teeth, uint32_t body) {
    return [size, teeth, body](Picture& p) {
      const float c = static_cast<float>(size) * 0.5f;
      for (int i = 0; i < teeth; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(teeth);
        p.Disc(c + std::cos(a) * (c - 4.0f), c + std::sin(a) * (c - 4.0f), 3.5f, body);
      }
      p.Disc(c, c, c - 5.0f, body);
      p.Disc(c, c, c * 0.35f, kWoodDark);
      // A spoke, so a turn shows.
      p.Rect(static_cast<int>(c) - 2, 4, static_cast<int>(c) + 2, static_cast<int>(c), kDark);
    };
  };
  r.Paint("ship_wheel.png", 64, 64, [](Picture& p) {
    for (int i = 0; i < 8; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / 8.0f;
      for (int k = 6; k < 31; ++k)
        p.Disc(32.0f + std::cos(a) * static_cast<float>(k), 32.0f + std::sin(a) * static_cast<float>(k), 2.0f,
               kWoodDark);
      p.Disc(32.0f + std::cos(a) * 30.0f, 32.0f + std::sin(a) * 30.0f, 3.0f, kWood);
    }
    for (int k = 0; k < 96; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / 96.0f;
      p.Disc(32.0f + std::cos(a) * 24.0f, 32.0f + std::sin(a) * 24.0f, 3.0f, kWood);
    }
    p.Disc(32.0f, 32.0f, 7.0f, kBrass);
  });
  r.Paint("hall_cog.png", 36, 36, gear(36, 10, kBrass));
  r.Paint("hall_pinion.png", 24, 24, gear(24, 7, kStone));
  r.Paint("hall_brake.png", 28, 44, [](Picture& p) {
    p.Rect(0, 34, 28, 44, kWoodDark);
    p.Rect(11, 6, 17, 36, kDark);
    p.Disc(14.0f, 7.0f, 6.0f, kRed);
  });
  r.AddPictureAt("hall_wheel", "ship_wheel.png", 1292, 46, 14);
  r.AddPictureAt("hall_cog", "hall_cog.png", 1290, 112, 13);
  r.AddPictureAt("hall_pinion", "hall_pinion.png", 1324, 136, 12);
  r.AddPictureAt("hall_brake", "hall_brake.png", 1330, 166, 11);
  // The calendar by the study door, whose leaf a click turns to the next
  // month.
  const auto calendar = [](uint32_t header, int marked) {
    return [header, marked](Picture& p) {
      p.Rect(0, 0, 48, 56, kCream);
      p.Frame(0, 0, 48, 56, 1, kWoodDark);
      p.Rect(0, 0, 48, 14, header);
      for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
          const int x = 5 + col * 8, y = 19 + row * 9;
          p.Rect(x, y, x + 5, y + 5, row * 5 + col == marked ? kRed : kStone);
        }
    };
  };
  r.Paint("calendar_1.png", 48, 56, calendar(kRed, 6));
  r.Paint("calendar_2.png", 48, 56, calendar(kBlue, 13));
  r.AddPictureAt("hall_calendar", "calendar_1.png", 822, 226, 17);
}

Room Hall() {
  Room r("hall", 1366, 768);
  r.Paint("background.png", 1366, 768, [](Picture& p) {
    p.Gradient(0, 520, kWall, kWallDark);
    p.Rect(0, 0, 1366, 40, kBeam);
    for (int x = 0; x < 1366; x += 230) p.Rect(x, 40, x + 18, 520, kBeam);
    p.Rect(0, 430, 1366, 520, kPanel);
    for (int x = 20; x < 1366; x += 120) p.Frame(x, 442, x + 100, 508, 4, kWallDark);
    p.Gradient(520, 768, kFloorDark, kFloor);
    for (int y = 540; y < 768; y += 38) p.Rect(0, y, 1366, y + 3, kFloorDark);
  });
  r.Paint("window.png", 220, 260, WindowPainter(kGlass));
  r.Paint("window_glow.png", 200, 120, GlowPainter(0x40504020u));
  r.Paint("doorway.png", 250, 360, DoorwayPainter(kDark));
  r.Paint("garden_arch.png", 116, 300, DoorwayPainter(kGreen));
  r.Paint("door.png", 222, 346, DoorPainter());
  r.Paint("door_open.png", 222, 346, OpenDoorPainter());
  r.Paint("bookshelf.png", 220, 330, ShelfPainter(kBeam));
  const uint32_t bookColours[4] = {kRed, kBlue, kGreenDark, kBrass};
  for (int i = 0; i < 4; ++i)
    r.Paint("book_" + std::to_string(i + 1) + ".png", 20, 62, BoxPainter(bookColours[i], kCream, 2));
  r.Paint("painting_sea.png", 120, 90, PaintingPainter(kSky, kSea, kCream));
  r.Paint("painting_lighthouse.png", 100, 130, PaintingPainter(0xFF283A5Au, kSea, kLamp));
  r.Paint("painting_portrait.png", 90, 110, PaintingPainter(kWallDark, kPanel, 0xFFD8B090u));
  r.Paint("wall_clock.png", 84, 84, RoundPainter(kCream, kWoodDark));
  r.Paint("ceiling_lamp.png", 120, 140, [](Picture& p) {
    p.Rect(58, 0, 62, 70, kDark);
    p.Ellipse(60.0f, 100.0f, 58.0f, 36.0f, kBrass);
    p.Ellipse(60.0f, 110.0f, 40.0f, 20.0f, kLamp);
  });
  r.Paint("rug.png", 500, 110, [](Picture& p) {
    p.Ellipse(250.0f, 55.0f, 250.0f, 55.0f, kRed);
    p.Ellipse(250.0f, 55.0f, 210.0f, 40.0f, 0xFF8A2A22u);
    p.Ellipse(250.0f, 55.0f, 120.0f, 22.0f, kBrass);
  });
  r.Paint("floor_shadow.png", 300, 50, GlowPainter(0x60000000u));
  r.Paint("table.png", 280, 150, [](Picture& p) {
    p.Rect(0, 0, 280, 24, kWood);
    p.Rect(16, 24, 34, 150, kWoodDark);
    p.Rect(246, 24, 264, 150, kWoodDark);
  });
  r.Paint("chair.png", 90, 160, [](Picture& p) {
    p.Rect(0, 0, 14, 160, kWoodDark);
    p.Rect(0, 80, 90, 96, kWood);
    p.Rect(76, 80, 90, 160, kWoodDark);
    for (int y = 10; y < 80; y += 22) p.Rect(0, y, 40, y + 8, kWood);
  });
  r.Paint("candle.png", 20, 52, CandlePainter());
  r.Paint("flame.png", 16, 22, FlamePainter());
  r.Paint("plant.png", 100, 170, PlantPainter());
  r.Paint("vase.png", 46, 78, RoundPainter(kBlue, kCream));
  r.Paint("lantern.png", 60, 88, LanternPainter(0xFF5A6A70u));
  r.Paint("crate.png", 120, 100, [](Picture& p) {
    p.Rect(0, 0, 120, 100, kWood);
    p.Frame(0, 0, 120, 100, 8, kWoodDark);
    p.Rect(54, 0, 66, 100, kWoodDark);
  });
  r.Paint("barrel.png", 90, 120, [](Picture& p) {
    p.Ellipse(45.0f, 60.0f, 45.0f, 60.0f, kWood);
    p.Rect(0, 20, 90, 28, kDark);
    p.Rect(0, 92, 90, 100, kDark);
  });
  r.Paint("coat_rack.png", 80, 260, [](Picture& p) {
    p.Rect(36, 0, 44, 250, kWoodDark);
    p.Rect(10, 250, 70, 260, kWoodDark);
    p.Ellipse(40.0f, 90.0f, 36.0f, 60.0f, 0xFF3A4A5Au);
  });
  // A cabinet under the left window; its top drawer is an object of its own.
  r.Paint("cabinet.png", 104, 156, [](Picture& p) {
    p.Rect(0, 0, 104, 10, kWoodDark);
    p.Rect(4, 10, 100, 146, kWood);
    p.Rect(4, 52, 100, 56, kWoodDark);
    p.Frame(10, 62, 52, 140, 3, kWoodDark);
    p.Frame(52, 62, 94, 140, 3, kWoodDark);
    p.Disc(46.0f, 100.0f, 3.0f, kBrass);
    p.Disc(58.0f, 100.0f, 3.0f, kBrass);
    p.Rect(6, 146, 16, 156, kWoodDark);
    p.Rect(88, 146, 98, 156, kWoodDark);
  });
  r.Paint("drawer.png", 88, 36, DrawerPainter(false));
  r.Paint("drawer_open.png", 88, 36, DrawerPainter(true));
  r.Paint("drawer_sel.png", 88, 36, DrawerPainter(false, true));
  r.Paint("drawer_open_sel.png", 88, 36, DrawerPainter(true, true));
  r.Paint("rope.png", 96, 64, RoundPainter(0xFFC8A870u, 0xFF8A7040u));
  r.Paint("anchor.png", 90, 110, [](Picture& p) {
    p.Rect(40, 10, 50, 100, kStone);
    p.Rect(20, 24, 70, 32, kStone);
    p.Ellipse(45.0f, 96.0f, 44.0f, 12.0f, kStone);
    p.Disc(45.0f, 8.0f, 8.0f, kStone);
  });
  r.Paint("mug.png", 30, 34, BoxPainter(kCream, kBlue, 3));
  r.Paint("map.png", 110, 70, BoxPainter(0xFFE8D8A8u, kWoodDark, 3));
  r.Paint("bottle.png", 24, 60, BoxPainter(0xFF3A7A5Au, kDark, 2));
  r.Paint("stool.png", 80, 80, [](Picture& p) {
    p.Ellipse(40.0f, 12.0f, 40.0f, 12.0f, kWood);
    p.Rect(8, 12, 16, 80, kWoodDark);
    p.Rect(64, 12, 72, 80, kWoodDark);
  });
  r.Paint("bench.png", 260, 90, BenchPainter());
  // The keeper's note, pinned to the wall beside the study door.
  r.Paint("note.png", 48, 40, [](Picture& p) {
    p.Rect(0, 0, 48, 40, kCream);
    p.Frame(0, 0, 48, 40, 2, kWoodDark);
    for (int y = 12; y < 36; y += 7) p.Rect(6, y, 42, y + 2, kWallDark);
    p.Disc(24.0f, 5.0f, 3.0f, kRed);
  });
  // The key to the study, lying on the rug.
  r.Paint("key.png", 48, 24, [](Picture& p) {
    p.Disc(9.0f, 12.0f, 9.0f, kBrassKey);
    p.Disc(9.0f, 12.0f, 3.0f, 0u);
    p.Rect(16, 8, 46, 17, kBrassKey);
    p.Rect(34, 17, 38, 23, kBrassKey);
    p.Rect(41, 17, 46, 21, kBrassKey);
  });

  r.Add("#hall_background", "background.png", 0, 0);
  r.Add("#window_left", "window.png", 300, 100);
  // The right window's pane is frosted over: a click opens the wipe.
  r.Add("window_frost", "window.png", 1000, 100);
  r.Add("#window_glow_left", "window_glow.png", 310, 360, "BlendMode.MULTIPLY");
  r.Add("#window_glow_right", "window_glow.png", 1010, 360, "BlendMode.MULTIPLY");
  r.Add("exit_to_study", "doorway.png", 560, 160);
  r.Add("exit_to_garden", "garden_arch.png", 1250, 220);
  r.Add("study_door", "door.png", 574, 174);
  r.Add("#bookshelf", "bookshelf.png", 40, 190);
  for (int i = 0; i < 16; ++i) {
    const int row = i / 8;
    char name[32];
    std::snprintf(name, sizeof name, "#book_%02d", i + 1);
    r.Add(name, "book_" + std::to_string(i % 4 + 1) + ".png", 58 + (i % 8) * 22, 205 + row * 80);
  }
  r.Add("sea_painting", "painting_sea.png", 820, 120);
  r.Add("#painting_lighthouse", "painting_lighthouse.png", 1160, 80);
  r.Add("#painting_portrait", "painting_portrait.png", 130, 60);
  r.Add("hall_clock", "wall_clock.png", 880, 250);
  r.Add("#ceiling_lamp", "ceiling_lamp.png", 623, 40);
  r.Add("#coat_rack", "coat_rack.png", 480, 330);
  // A curio cabinet: a click on it shows the collectibles found.
  r.Add("curio_cabinet", "cabinet.png", 368, 444);
  r.Add("hall_drawer", "drawer.png", 376, 456);
  r.Add("#anchor", "anchor.png", 1130, 330);
  r.Add("#floor_shadow", "floor_shadow.png", 830, 600, "BlendMode.NORMAL");
  r.Add("hall_rug", "rug.png", 420, 610);
  // The table holds the chess problem (a click beside the things on it).
  r.Add("hall_chess_table", "table.png", 840, 470);
  r.Add("#chair_left", "chair.png", 760, 460);
  r.Add("#chair_right", "chair.png", 1130, 460);
  r.Add("candle_01", "candle.png", 880, 418);
  r.Add("candle_02", "candle.png", 1060, 418);
  r.Add("candle_03", "candle.png", 250, 378);
  r.Add("candle_04", "candle.png", 1260, 160);
  r.Add("#flame_01", "flame.png", 882, 398);
  r.Add("#flame_02", "flame.png", 1062, 398);
  r.Add("#flame_03", "flame.png", 252, 358);
  r.Add("#flame_04", "flame.png", 1262, 140);
  r.Add("#vase", "vase.png", 960, 392);
  r.Add("#mug", "mug.png", 1010, 436);
  r.Add("#map_scroll", "map.png", 900, 446);
  r.Add("lantern", "lantern.png", 1080, 382);
  r.Add("#plant_left", "plant.png", 260, 520);
  r.Add("#plant_right", "plant.png", 1180, 560);
  r.Add("#crate_01", "crate.png", 60, 560);
  r.Add("hall_flags", "crate.png", 120, 480);
  r.Add("#barrel", "barrel.png", 200, 600);
  // Above the inventory's row: nothing the player can click lies under it.
  r.Add("hall_rope", "rope.png", 296, 606);
  r.Add("hall_bottles", "bottle.png", 140, 420);
  // The second bottle holds the keeper's tonics, mixed in a room of their own.
  r.Add("hall_tonic", "bottle.png", 170, 424);
  r.Add("#stool", "stool.png", 1280, 660);
  r.Add("#bench", "bench.png", 20, 690);
  r.Add("#stool_2", "stool.png", 700, 660);
  r.Add("key", "key.png", 470, 636);
  r.Add("hall_note", "note.png", 820, 350);
  // The keeper's note flies its picture to the journal once it is read.
  r.AddIcon("hall_note", "note.png");
  // The first of the lamp lens's three shards, by the wall left of the
  // bookshelf.
  r.Paint("lens_shard.png", 32, 32, PaintLensShard);
  r.AddPictureAt("lens_shard", "lens_shard.png", 12, 500, 15);
  // A candle burning on top of the bookshelf: a stream layer playing the
  // clip the clip maker writes beside the program (video/candle.ogv).
  r.AddKind("candle_light[stream:candle]", 60, 126, 48, 64, 555);
  AddHallPuzzles(r);
  // A gull's feather caught on top of the right window's frame, one of the hidden
  // collectibles, and the same feather catching the light, which it turns
  // into now and then.
  r.Paint("gull_feather.png", 44, 16, [](Picture& p) {
    p.Ellipse(24.0f, 8.0f, 20.0f, 6.0f, 0xFFEDEAE0u);
    p.Rect(2, 7, 40, 9, 0xFF8A8478u);
  });
  r.Paint("gull_feather_glint.png", 44, 16, [](Picture& p) {
    p.Ellipse(24.0f, 8.0f, 20.0f, 6.0f, 0xFFFFFFF4u);
    p.Ellipse(30.0f, 6.0f, 6.0f, 3.0f, 0xFFFFF2A0u);
    p.Rect(2, 7, 40, 9, 0xFFB0A890u);
  });
  r.AddPictureAt("gull_feather_hall", "gull_feather.png", 1000, 86, 139);
  r.AddPictureAt("gull_feather_hall_glint", "gull_feather_glint.png", 1000, 86, 138);
  r.AddIcon("gull_feather", "gull_feather.png");
  // The photo album on the bookshelf's third shelf, whose photos the player
  // puts back together.
  r.Paint("album.png", 64, 40, [](Picture& p) {
    p.Rect(0, 0, 64, 40, kRed);
    p.Rect(4, 4, 60, 36, kWoodDark);
    p.Rect(20, 12, 44, 28, kCream);
  });
  r.AddPictureAt("hall_album", "album.png", 60, 372, 599);
  // The ship model on the cabinet under the left window, whose hull, masts,
  // sails and rigging the player puts together.
  r.Paint("ship_model.png", 96, 60, PaintShipModel);
  r.AddPictureAt("ship_model", "ship_model.png", 372, 384, 325);
  // The seat of the left window: its painted sill, where the ship figure's
  // tangram is laid. Its picture is a faint shade over the sill, so the
  // room looks as before and the sill takes the click.
  r.Paint("window_seat.png", 220, 28, [](Picture& p) { p.Rect(0, 0, 220, 28, 0x10000000u); });
  r.AddPictureAt("hall_window_seat", "window_seat.png", 300, 352, 3);
  // An old photograph of the cottage's first night, framed on the wall
  // between the portrait and the window: a click fades the hall into the
  // story of the arrival.
  r.Paint("photograph.png", 44, 36, [](Picture& p) {
    constexpr uint32_t kSepia = 0xFF8A7458u, kSepiaDark = 0xFF4A3C2Cu;
    p.Rect(0, 0, 44, 36, kWoodDark);
    p.Rect(3, 3, 41, 33, kCream);
    p.Rect(6, 6, 38, 30, kSepia);
    p.Rect(6, 22, 38, 30, kSepiaDark);
    p.Rect(24, 10, 29, 24, kCream);
    p.Triangle(23.0f, 10.0f, 30.0f, 10.0f, 26.5f, 6.0f, kSepiaDark);
  });
  r.AddPictureAt("hall_photograph", "photograph.png", 236, 96, 365);
  // The keeper's letter on the bench and the cards on the barrel.
  r.Paint("letter.png", 48, 32, [](Picture& p) {
    p.Rect(0, 0, 48, 32, kCream);
    p.Rect(6, 8, 40, 10, kDark);
    p.Rect(6, 16, 36, 18, kDark);
    p.Disc(38.0f, 25.0f, 4.0f, kRed);
  });
  r.AddPictureAt("hall_letter", "letter.png", 140, 700, 18);
  r.Paint("cards.png", 48, 32, [](Picture& p) {
    p.Rect(0, 4, 30, 32, kCream);
    p.Rect(16, 0, 46, 28, 0xFF284A7Au);
    p.Rect(20, 4, 42, 24, kCream);
  });
  r.AddPictureAt("hall_cards", "cards.png", 220, 590, 18);
  AddHallGears(r);
  // The keeper's logbook on the table: a click opens the journal on the
  // arrival's page.
  r.Paint("logbook.png", 52, 24, [](Picture& p) {
    p.Rect(0, 0, 52, 24, kWoodDark);
    p.Rect(3, 3, 49, 21, kRed);
    p.Rect(24, 0, 28, 24, kCream);
  });
  r.AddPictureAt("hall_logbook", "logbook.png", 1016, 464, 19);
  // A stepladder folded between the sea painting and the right window; it
  // reaches the left window's fanlight.
  r.Paint("stepladder.png", 28, 200, [](Picture& p) {
    // Folded, its two sides close together show as one board.
    p.Rect(0, 0, 28, 200, 0xFF7A5028u);
    p.Rect(0, 0, 8, 200, 0xFF9A6A38u);
    p.Rect(20, 0, 28, 200, 0xFF9A6A38u);
    for (int y = 20; y < 200; y += 36) p.Rect(0, y, 28, y + 6, 0xFF9A6A38u);
  });
  r.AddPictureAt("hall_stepladder", "stepladder.png", 968, 130, 447);
  // The pantry shelf below the study door: its customers' orders.
  r.Paint("pantry_shelf.png", 80, 56, [](Picture& p) {
    p.Rect(0, 0, 80, 56, kWoodDark);
    p.Rect(4, 24, 76, 28, 0xFF9A6A38u);
    p.Rect(10, 6, 22, 24, 0xFFD8A030u);
    p.Rect(30, 10, 50, 24, kCream);
    p.Rect(58, 8, 70, 24, kRed);
    p.Rect(12, 34, 34, 52, kBrass);
    p.Rect(44, 36, 70, 52, 0xFF284A7Au);
  });
  r.AddPictureAt("hall_pantry_shelf", "pantry_shelf.png", 620, 540, 20);
  // The things that go to the interface's buttons: the cottage's chart
  // rolled on the wall above the study door (the map button), the
  // clockwork key on the left chair's seat (the hint device) and the
  // keeper's locket at the end of the opened drawer (the locket button);
  // and the keeper's recipe card on the crate, read wherever it is used.
  r.Paint("wall_chart.png", 60, 80, [](Picture& p) {
    p.Rect(0, 0, 60, 80, 0xFFE8D8A8u);
    p.Frame(0, 0, 60, 80, 3, kWoodDark);
    p.Rect(0, 0, 60, 8, kWood);
    p.Rect(0, 72, 60, 80, kWood);
    p.Ellipse(22.0f, 36.0f, 12.0f, 9.0f, 0xFF8CB070u);
    p.Ellipse(40.0f, 50.0f, 9.0f, 7.0f, 0xFF8CB070u);
    p.Rect(10, 60, 50, 62, kRed);
  });
  r.AddPictureAt("hall_chart", "wall_chart.png", 752, 60, 345);
  r.AddIcon("hall_chart", "wall_chart.png");
  r.Paint("clockwork_key.png", 44, 24, [](Picture& p) {
    p.Disc(10.0f, 12.0f, 9.0f, kBrass);
    p.Disc(10.0f, 12.0f, 4.0f, kDark);
    p.Rect(18, 10, 40, 14, kBrass);
    p.Rect(32, 14, 36, 22, kBrass);
    p.Rect(38, 14, 42, 20, kBrass);
  });
  r.AddPictureAt("clockwork_key", "clockwork_key.png", 772, 520, 16);
  r.AddIcon("clockwork_key", "clockwork_key.png");
  r.Paint("locket.png", 20, 24, [](Picture& p) {
    p.Rect(8, 0, 12, 6, kLamp);
    p.Disc(10.0f, 14.0f, 9.0f, kLamp);
    p.Disc(10.0f, 14.0f, 6.0f, 0xFFD8A030u);
  });
  r.AddPictureAt("hall_locket", "locket.png", 440, 464, 315);
  r.AddIcon("hall_locket", "locket.png");
  r.Paint("recipe_card.png", 36, 28, [](Picture& p) {
    p.Rect(0, 0, 36, 28, kCream);
    p.Frame(0, 0, 36, 28, 2, kBrass);
    for (int y = 7; y < 24; y += 5) p.Rect(5, y, 31, y + 1, kWoodDark);
  });
  r.AddPictureAt("recipe_card", "recipe_card.png", 70, 570, 105);
  r.AddIcon("recipe_card", "recipe_card.png");
  return r;
}

// ---- the study's panels: a barometer on the wall (a widget item whose
// panel turns a needle over its face) and the lamp's oil gauge above the
// lamp (an indicator item whose level the story's actions set). The
// panels themselves are data/ui/study_barometer.ui and study_oil_gauge.ui.

void StudyGauges(Room& r) {
  // Panel pictures fill their whole (power-of-two) images: a panel draws
  // an image's whole texture over its widget.
  const auto face = [](bool lit) {
    return [lit](Picture& p) {
      p.Disc(64.0f, 64.0f, 63.0f, lit ? kLamp : kBrass);
      p.Disc(64.0f, 64.0f, 55.0f, lit ? 0xFFFFF8E8u : kCream);
      // Marks round the lower three quarters of the face.
      for (int i = 0; i <= 8; ++i) {
        const float a = (-135.0f + 33.75f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        p.Disc(64.0f + std::sin(a) * 46.0f, 64.0f - std::cos(a) * 46.0f, 3.0f, kDark);
      }
      p.Rect(40, 88, 88, 96, kRed);
    };
  };
  r.Paint("barometer_face.png", 128, 128, face(false));
  r.Paint("barometer_face_lit.png", 128, 128, face(true));
  // The needle points up from the face's centre; the dial turns it there.
  r.Paint("barometer_needle.png", 128, 128, [](Picture& p) {
    p.Rect(62, 22, 66, 66, kDark);
    p.Disc(64.0f, 64.0f, 8.0f, kBrass);
  });
  r.Paint("oil_gauge_empty.png", 32, 128, [](Picture& p) {
    p.Rect(0, 0, 32, 128, kBrass);
    p.Rect(6, 6, 26, 122, 0xFF1A2228u);
  });
  r.Paint("oil_gauge_full.png", 32, 128, [](Picture& p) {
    p.Rect(0, 0, 32, 128, kBrass);
    p.Rect(6, 6, 26, 122, 0xFFE0A030u);
    p.Rect(9, 6, 13, 122, 0xFFF6D080u);
  });
  r.AddKind("study_barometer[widget]", 610, 230, 128, 128, 125);
  r.AddKind("lamp_gauge[indicator:study_oil_gauge]", 1178, 246, 32, 128, 45);
}

// The keeper's portrait above the study's doorway, whose eyes follow the
// pointer (the eyes item draws them over the face from rooms/study/
// portrait_eye.png, portrait_pupil.png and portrait_lid.png: a white, a
// pupil, and a lid picture of skin around an eye-shaped hole that hides a
// pupil looking far aside), and a ship's rope hung over the window between
// two brass hooks (the rope item stretches rooms/study/rope.png between
// them).
void StudyPortraitAndRope(Room& r) {
  constexpr uint32_t kSkin = 0xFFD8B090u;
  constexpr uint32_t kCoat = 0xFF2A3450u;
  r.Paint("portrait.png", 84, 108, [](Picture& p) {
    p.Gradient(0, 108, 0xFF3A2A22u, 0xFF5A4030u);
    p.Ellipse(42.0f, 112.0f, 38.0f, 26.0f, kCoat);
    p.Rect(36, 74, 48, 90, kSkin);
    p.Ellipse(42.0f, 30.0f, 25.0f, 16.0f, 0xFF6A6A66u);
    p.Ellipse(42.0f, 50.0f, 21.0f, 27.0f, kSkin);
    p.Rect(30, 64, 54, 68, 0xFF8A5A48u);
    p.Frame(0, 0, 84, 108, 6, kBrass);
  });
  // Each picture fills its whole image, so that the eyes centre it.
  r.Paint("portrait_eye.png", 32, 16, [](Picture& p) { p.Ellipse(16.0f, 8.0f, 6.5f, 4.0f, kCream); });
  r.Paint("portrait_pupil.png", 8, 8, [](Picture& p) { p.Disc(4.0f, 4.0f, 2.6f, 0xFF2A4A6Au); });
  r.Paint("portrait_lid.png", 32, 16, [&](Picture& p) {
    p.Ellipse(16.0f, 8.0f, 9.5f, 6.5f, kSkin);
    // The hole: the white's ellipse, cleared back to transparent.
    p.Ellipse(16.0f, 8.0f, 6.5f, 4.0f, 0x00000000u);
    p.Rect(10, 3, 23, 5, 0xFF4A3020u);
  });
  r.Paint("hook.png", 12, 16, [](Picture& p) {
    p.Rect(4, 0, 8, 4, kWoodDark);
    p.Disc(6.0f, 9.0f, 5.5f, kBrass);
    p.Disc(6.0f, 9.0f, 2.5f, 0x00000000u);
  });
  r.Paint("rope.png", 128, 8, [](Picture& p) {
    p.Rect(0, 1, 128, 7, 0xFFB89060u);
    // The twist of the strands.
    for (int x = 0; x < 128; x += 6) {
      p.Rect(x, 1, x + 2, 4, 0xFF8A6840u);
      p.Rect(x + 3, 4, x + 5, 7, 0xFF8A6840u);
    }
  });
  r.Add("study_portrait", "portrait.png", 140, 46);
  r.Add("study_hook_left", "hook.png", 900, 44);
  r.Add("study_hook_right", "hook.png", 1126, 52);
  r.AddKind("study_portrait_eyes[eyes:portrait_eyes]", 140, 46, 84, 84, 6);
  r.AddKind("study_window_rope[rope:window_rope]", 906, 53, 226, 24, 4);
}

// The study's wall lever, turned like a dial (its handle up at rest), and the
// wall compartment beside it that the lever opens: shut, open with a rolled
// chart inside, and open and empty once the chart is taken.
void StudyLeverAndCompartment(Room& r) {
  r.Paint("lever.png", 64, 64, [](Picture& p) {
    p.Disc(32.0f, 32.0f, 30.0f, kWoodDark);
    p.Disc(32.0f, 32.0f, 24.0f, kBrass);
    p.Rect(28, 4, 36, 32, kDark);
    p.Disc(32.0f, 8.0f, 6.0f, kBrassKey);
    p.Disc(32.0f, 32.0f, 6.0f, kDark);
  });
  r.Paint("compartment.png", 120, 110, [](Picture& p) {
    p.Rect(0, 0, 120, 110, kPanel);
    p.Frame(0, 0, 120, 110, 6, kWoodDark);
    p.Frame(16, 16, 104, 94, 3, kWood);
  });
  r.Paint("compartment_open.png", 120, 110, [](Picture& p) {
    p.Rect(0, 0, 120, 110, kWoodDark);
    p.Rect(8, 8, 112, 102, kDark);
    p.Rect(24, 58, 96, 84, kCream);
    p.Disc(24.0f, 71.0f, 13.0f, 0xFFE8D8A8u);
    p.Disc(96.0f, 71.0f, 13.0f, 0xFFE8D8A8u);
    p.Rect(56, 58, 64, 84, kRed);
  });
  // Open again once the chart is taken: the niche stands empty.
  r.Paint("compartment_empty.png", 120, 110, [](Picture& p) {
    p.Rect(0, 0, 120, 110, kWoodDark);
    p.Rect(8, 8, 112, 102, kDark);
  });
  r.Add("study_compartment", "compartment.png", 300, 40);
  r.Add("study_lever", "lever.png", 430, 62);
}

// The study's keyframed layers: a red book on the bookshelf's top shelf is
// a switch (a click tips it out and back, then its actions run), and a glint
// that scene shows and hides again (cutscenes/study_lever_book.lua,
// cutscenes/study_glint.lua draw these pictures).
void AddStudyBookSwitch(Room& r) {
  r.Paint("lever_book.png", 24, 60, [](Picture& p) {
    p.Rect(0, 0, 24, 60, kRed);
    p.Rect(2, 2, 22, 58, 0xFFC04A3Cu);
    p.Rect(0, 10, 24, 14, kBrass);
    p.Rect(0, 46, 24, 50, kBrass);
  });
  r.Paint("glint.png", 64, 64, [](Picture& p) {
    p.Ellipse(32.0f, 32.0f, 32.0f, 32.0f, 0x60F2C14Eu);
    p.Ellipse(32.0f, 32.0f, 18.0f, 18.0f, 0xB0F8E0A0u);
    p.Rect(30, 2, 34, 62, 0xE0FFF4D0u);
    p.Rect(2, 30, 62, 34, 0xE0FFF4D0u);
  });
  r.AddKind("study_lever_book[videoswitch:study_lever_book]", 500, 186, 24, 60, 135);
  r.AddKind("study_glint[video:study_glint]", 0, 0, 1366, 768, 5);
  // Sparks over the fire, a timed particle emitter the particle editor
  // edits in place (cutscenes/hearth_sparks.lua).
  r.AddKind("study_hearth_sparks[P2DVFX:hearth_sparks]", 0, 0, 1366, 768, 249);
}

// The study's close-up board and the keeper's diary. The board's plate
// covers the whole room while the board is open, with the marks of the
// puzzle box's board (puzzle/study_box.lua) at its positions, in fractions of the room, and
// the plaque of the way out; a second picture of it, lit, shows the board
// solved ("+_solved"). The puzzle item in front of it plays that board. The diary lies open on the
// floor; each page is a picture of its own (the book item names them by the
// stem "study/diary_" and the page number), the second page with the pressed
// flower its task takes and once without it.
void AddStudyBoardAndDiary(Room& r) {
  constexpr int kW = 1366, kH = 768;
  const auto x = [](float f) { return static_cast<int>(std::lround(f * kW)); };
  const auto y = [](float f) { return static_cast<int>(std::lround(f * kH)); };
  r.Paint("puzzle_box.png", 60, 40, [](Picture& p) {
    p.Rect(0, 6, 60, 40, kWoodDark);
    p.Rect(0, 0, 60, 8, kWood);
    p.Disc(30.0f, 24.0f, 8.0f, kBrass);
    p.Disc(30.0f, 24.0f, 3.0f, kDark);
  });
  // The plate, dark while the board is unsolved and lit once it is: its
  // frame and marks take the lamp's light. Either way a plaque at its left
  // edge shows the way out, an arrow out of a doorway (a click on the
  // plate puts the board away).
  const auto plate = [&](bool solved) {
    return [&, solved](Picture& p) {
      // The inside of the box's lid: dark wood with an inlaid brass line,
      // and each piece's place marked with what goes there.
      constexpr uint32_t kInside = 0xFF3E2A1Cu, kSolvedInside = 0xFF564028u, kGroove = 0xFF160E08u;
      const uint32_t lit = solved ? kLamp : kBrass;
      p.Rect(0, 0, kW, kH, solved ? kSolvedInside : kInside);
      for (int gy = 40; gy < kH - 20; gy += 46) p.Rect(20, gy, kW - 20, gy + 2, 0xFF34231Au);
      p.Frame(0, 0, kW, kH, 10, lit);
      p.Frame(22, 22, kW - 22, kH - 22, 2, solved ? kLamp : kWoodDark);
      if (solved) p.Frame(14, 14, kW - 14, kH - 14, 4, kLamp);
      const uint32_t mark = solved ? kLamp : kBrass;
      // The needle's rose: a brass ring round the pivot, and the north mark
      // above it, a pointer and an N, where the needle's red end belongs.
      p.Disc(static_cast<float>(x(0.25f)), static_cast<float>(y(0.30f)), 74.0f, mark);
      p.Disc(static_cast<float>(x(0.25f)), static_cast<float>(y(0.30f)), 69.0f, kGroove);
      p.Triangle(static_cast<float>(x(0.25f)), static_cast<float>(y(0.15f)), static_cast<float>(x(0.25f) - 12),
                 static_cast<float>(y(0.11f)), static_cast<float>(x(0.25f) + 12), static_cast<float>(y(0.11f)), kLamp);
      {
        const int nx = x(0.25f) - 10, ny = y(0.11f) - 34;
        p.Rect(nx, ny, nx + 5, ny + 26, kLamp);
        p.Rect(nx + 15, ny, nx + 20, ny + 26, kLamp);
        for (int i = 0; i < 26; ++i) p.Rect(nx + 4 + i * 12 / 26, ny + i, nx + 9 + i * 12 / 26, ny + i + 1, kLamp);
      }
      // The bolt's groove and its keep, a brass plate at the groove's end.
      p.Rect(x(0.08f), y(0.70f), x(0.47f), y(0.74f), kGroove);
      p.Frame(x(0.41f), y(0.67f), x(0.49f), y(0.77f), 5, kLamp);
      p.Disc(static_cast<float>(x(0.45f)), static_cast<float>(y(0.72f)), 7.0f, kBrass);
      // The lens's ring.
      p.Rect(x(0.79f), y(0.22f), x(0.91f), y(0.38f), kGroove);
      p.Disc(static_cast<float>(x(0.85f)), static_cast<float>(y(0.30f)), 36.0f, mark);
      p.Disc(static_cast<float>(x(0.85f)), static_cast<float>(y(0.30f)), 29.0f, kGroove);
      // The tiles' frames, each with the outline of its own tile: the ship
      // on the left, the lighthouse on the right.
      p.Rect(x(0.60f), y(0.65f), x(0.70f), y(0.79f), kGroove);
      p.Frame(x(0.60f), y(0.65f), x(0.70f), y(0.79f), 4, mark);
      p.Rect(x(0.80f), y(0.65f), x(0.90f), y(0.79f), kGroove);
      p.Frame(x(0.80f), y(0.65f), x(0.90f), y(0.79f), 4, mark);
      {
        const int cx = x(0.65f), cy = y(0.72f);
        p.Rect(cx - 26, cy + 10, cx + 26, cy + 18, mark);
        p.Rect(cx - 1, cy - 26, cx + 2, cy + 10, mark);
        p.Triangle(static_cast<float>(cx + 3), static_cast<float>(cy - 22), static_cast<float>(cx + 3),
                   static_cast<float>(cy + 6), static_cast<float>(cx + 22), static_cast<float>(cy + 6), mark);
      }
      {
        const int cx = x(0.85f), cy = y(0.72f);
        p.Rect(cx - 7, cy - 16, cx + 7, cy + 22, mark);
        p.Rect(cx - 10, cy - 26, cx + 10, cy - 18, mark);
        p.Rect(cx - 20, cy + 22, cx + 20, cy + 26, mark);
      }
      // The way out: a plaque from 1 to 9 % of the width, 38 to 62 % of
      // the height, a doorway on its right and an arrow leaving it.
      const int px0 = x(0.01f), px1 = x(0.09f), py0 = y(0.38f), py1 = y(0.62f);
      p.Rect(px0, py0, px1, py1, kGroove);
      p.Frame(px0, py0, px1, py1, 4, lit);
      p.Frame(px1 - 46, py0 + 24, px1 - 14, py1 - 24, 4, kCream);
      const int cy = (py0 + py1) / 2;
      p.Rect(px0 + 30, cy - 5, px1 - 30, cy + 5, kLamp);
      for (int i = 0; i < 20; ++i) p.Rect(px0 + 12 + i, cy - i, px0 + 13 + i, cy + i + 1, kLamp);
    };
  };
  r.Paint("puzzle_plate.png", kW, kH, plate(false));
  r.Paint("puzzle_plate_solved.png", kW, kH, plate(true));
  // An open book: two cream pages either side of a dark spine, with what
  // the page shows drawn over them.
  const auto page = [](std::function<void(Picture&)> content) {
    return [content](Picture& p) {
      p.Rect(0, 0, 200, 120, kWoodDark);
      p.Rect(6, 6, 97, 114, kCream);
      p.Rect(103, 6, 194, 114, kCream);
      p.Rect(97, 0, 103, 120, kDark);
      content(p);
    };
  };
  const auto lines = [](Picture& p, int x0, int x1) {
    for (int row = 18; row < 104; row += 12) p.Rect(x0, row, x1, row + 3, 0xFF6A6A70u);
  };
  const auto flower = [](Picture& p) {
    p.Rect(147, 60, 150, 100, kGreenDark);
    for (int i = 0; i < 5; ++i) {
      const float a = static_cast<float>(i) * 1.2566f;
      p.Disc(148.0f + 9.0f * std::cos(a), 48.0f + 9.0f * std::sin(a), 7.0f, kRed);
    }
    p.Disc(148.0f, 48.0f, 5.0f, kLamp);
  };
  r.Paint("diary_001.png", 200, 120, page([=](Picture& p) {
    lines(p, 14, 90);
    lines(p, 111, 186);
  }));
  r.Paint("diary_002.png", 200, 120, page([=](Picture& p) {
    lines(p, 14, 90);
    flower(p);
  }));
  r.Paint("diary_002_empty.png", 200, 120, page([=](Picture& p) {
    lines(p, 14, 90);
    p.Ellipse(148.0f, 70.0f, 22.0f, 34.0f, 0xFFE4DCC8u);
  }));
  r.Paint("diary_003.png", 200, 120, page([=](Picture& p) {
    lines(p, 14, 90);
    p.Rect(140, 40, 156, 104, kRed);
    p.Rect(140, 56, 156, 64, kCream);
    p.Rect(140, 80, 156, 88, kCream);
    p.Rect(136, 28, 160, 40, kLamp);
  }));
  r.Add("#diary_page", "diary_001.png", 110, 560);
  r.AddRect("diary[book:diary]", 110, 560, 200, 120);
  // The pressed flower's page, written into the journal as the flower is
  // taken: a hidden item over the diary whose picture flies there, so the
  // diary's own page stays where the book turns it.
  r.AddPictureAt("diary_entry", "diary_002.png", 110, 560, 19);
  r.AddIcon("diary_entry", "diary_002.png");
  r.Add("study_puzzle_box", "puzzle_box.png", 480, 130);
  // In front of every other layer of the study while the board is open.
  r.AddPictureAt("study_puzzle_plate", "puzzle_plate.png", 0, 0, 3);
  r.AddKind("study_puzzle[puzzle:study_box]", 0, 0, kW, kH, 2);
}

Room Study() {
  Room r("study", 1366, 768);
  r.Paint("background.png", 1366, 768, [](Picture& p) {
    p.Gradient(0, 500, 0xFF4A5A6Au, 0xFF34404Cu);
    p.Rect(0, 0, 1366, 36, kBeam);
    p.Gradient(500, 768, kFloorDark, kFloor);
  });
  r.Paint("window.png", 240, 280, WindowPainter(0xFF3A4A7Au));
  r.Paint("doorway.png", 200, 340, DoorwayPainter(kWallDark));
  r.Paint("garden_arch.png", 116, 300, DoorwayPainter(kGreen));
  r.Paint("bookshelf.png", 220, 330, ShelfPainter(kBlue));
  r.Paint("desk.png", 360, 170, [](Picture& p) {
    p.Rect(0, 0, 360, 30, kWood);
    p.Rect(10, 30, 120, 170, kWoodDark);
    p.Rect(240, 30, 350, 170, kWoodDark);
    p.Rect(30, 60, 100, 70, kBrass);
  });
  r.Paint("sea_chest.png", 200, 130, [](Picture& p) {
    p.Rect(0, 20, 200, 130, kWood);
    p.Ellipse(100.0f, 24.0f, 100.0f, 24.0f, kWoodDark);
    p.Rect(90, 60, 110, 84, kBrass);
  });
  r.Paint("sea_chest_open.png", 200, 130, [](Picture& p) {
    p.Rect(0, 0, 200, 40, kWoodDark);
    p.Rect(8, 6, 192, 34, kWood);
    p.Rect(0, 40, 200, 130, kWood);
    p.Rect(10, 44, 190, 70, kDark);
    p.Rect(30, 48, 90, 66, kCream);
    p.Rect(110, 50, 170, 66, kLamp);
    p.Rect(90, 80, 110, 100, kBrass);
  });
  r.Paint("lamp.png", 90, 200, LanternPainter(0xFF6A5A40u));
  r.Paint("lamp_lit.png", 90, 200, LanternPainter(kLamp));
  r.Paint("globe.png", 100, 100, RoundPainter(kSea, kBrass));
  r.Paint("rug.png", 420, 100, GlowPainter(0xFF5A2A40u));
  r.Paint("chair.png", 100, 160, BoxPainter(kWood, kWoodDark, 10));
  r.Paint("painting.png", 110, 90, PaintingPainter(kSky, kSea, kLamp));
  r.Paint("candle.png", 20, 52, CandlePainter());
  r.Paint("map.png", 120, 80, BoxPainter(0xFFE8D8A8u, kWoodDark, 3));
  // The two clocks: a still picture for the layers and the strip their
  // sprite entry plays (rooms/sprites.lua).
  r.Paint("clock.png", 64, 128, ClockPainter(0.0f));
  r.Paint("clock_strip.png", 64 * kClockFrames, 128, ClockStripPainter());

  r.Add("#study_background", "background.png", 0, 0);
  // The telescope by the door opens the star chart's link puzzles.
  r.Paint("telescope.png", 60, 150, PaintTelescope);
  r.Add("study_telescope", "telescope.png", 4, 560);
  r.Add("#study_window", "window.png", 900, 90);
  // The fireplace under the window is a background scene with its flames
  // (tools/animgen writes it).
  r.AddRect("$study_fireplace", 930, 372, 200, 134);
  r.Add("exit_to_hall", "doorway.png", 80, 160);
  r.Add("exit_to_garden", "garden_arch.png", 1250, 200);
  // The bookshelf opens its close view, where its objects are paired.
  r.Add("study_bookshelf", "bookshelf.png", 330, 170);
  r.Add("#study_painting", "painting.png", 620, 120);
  r.Add("study_clock_a[sprite:study/clock]", "clock.png", 770, 100);
  r.Add("study_clock_b[sprite:study/clock]", "clock.png", 1166, 110);
  r.Add("#study_rug", "rug.png", 470, 620);
  r.Add("study_desk", "desk.png", 560, 420);
  r.Add("#study_chair", "chair.png", 760, 470);
  // The sea chart on the wall opens the chart's puzzles; it hangs above the
  // desk, so that a click on the desk's top searches the desk.
  r.Add("study_chart", "map.png", 540, 338);
  r.Add("#study_candle", "candle.png", 840, 370);
  r.Add("sea_chest", "sea_chest.png", 1000, 560);
  r.Add("lighthouse_lamp", "lamp.png", 1150, 380);
  r.Add("study_globe", "globe.png", 400, 540);
  // The lamp turns about its foot; the chest's lid is where things dropped
  // on the chest land.
  r.AddRect("lamp_axis[axis:lighthouse_lamp]", 1185, 560, 20, 20);
  r.AddRect("chest_lid[hitarea:sea_chest]", 1010, 562, 180, 36);
  StudyLeverAndCompartment(r);
  StudyPortraitAndRope(r);
  StudyGauges(r);
  AddStudyBookSwitch(r);
  AddStudyBoardAndDiary(r);
  // The second lens shard, on the floor by the left wall.
  r.Paint("lens_shard.png", 32, 32, PaintLensShard);
  r.AddPictureAt("lens_shard", "lens_shard.png", 20, 600, 14);
  // The keeper's balance on the shelf, whose weights, needle, pans and
  // lift the player sets level.
  r.Paint("balance.png", 72, 48, [](Picture& p) {
    p.Rect(32, 6, 40, 44, kBrass);
    p.Rect(4, 6, 68, 10, kBrass);
    p.Ellipse(12.0f, 30.0f, 12.0f, 5.0f, kBrass);
    p.Ellipse(60.0f, 30.0f, 12.0f, 5.0f, kBrass);
    p.Rect(20, 42, 52, 48, kWoodDark);
  });
  r.AddPictureAt("study_balance", "balance.png", 360, 440, 126);
  // The puzzle books on the bookshelf's second shelf: their pages, album
  // and cube.
  r.Paint("books.png", 72, 56, PaintStudyBooks);
  r.AddPictureAt("study_books", "books.png", 440, 274, 127);
  // The keeper's sketchbook lying open on the desk.
  r.Paint("sketchbook.png", 64, 40, PaintSketchbook);
  r.AddPictureAt("study_sketchbook", "sketchbook.png", 780, 430, 128);
  // The clock case by the window, whose minute hand the player catches.
  r.Paint("clock_case.png", 56, 100, [](Picture& p) {
    p.Rect(0, 0, 56, 100, kWoodDark);
    p.Disc(28.0f, 28.0f, 22.0f, kCream);
    p.Rect(26, 10, 30, 28, kDark);
    p.Rect(24, 60, 32, 96, kLamp);
  });
  r.AddPictureAt("study_clock_case", "clock_case.png", 1040, 260, 18);
  // The keeper's music box on the desk, between the chart and the candle:
  // a small case with its comb showing under the open lid and the crank at
  // its side; it opens the box's stave.
  r.Paint("music_box.png", 52, 40, [](Picture& p) {
    p.Rect(4, 2, 44, 12, kWoodDark);
    p.Rect(4, 12, 44, 40, kWood);
    p.Rect(8, 16, 40, 24, kBrass);
    p.Rect(8, 28, 40, 36, kWoodDark);
    p.Rect(44, 20, 48, 24, kBrass);
    p.Rect(46, 10, 50, 24, kBrass);
    p.Disc(48.0f, 10.0f, 3.0f, kCream);
  });
  r.AddPictureAt("study_music_box", "music_box.png", 726, 384, 129);
  // The keeper's scrapbook at the desk's right end: a fat album with a gull
  // stuck on its cover and paper edges showing; it opens the sticker book.
  r.Paint("scrapbook.png", 56, 40, [](Picture& p) {
    p.Rect(0, 4, 56, 40, 0xFF6A3A2Au);
    p.Rect(4, 0, 56, 36, 0xFF8A4A34u);
    p.Rect(50, 4, 54, 34, kCream);
    p.Disc(26.0f, 18.0f, 10.0f, 0xFF8AB8D8u);
    p.Ellipse(26.0f, 20.0f, 6.0f, 3.0f, kCream);
  });
  r.AddPictureAt("study_scrapbook", "scrapbook.png", 860, 440, 131);
  // A page torn out of the keeper's log, lying on the floor by the chest
  // in four scraps; it opens the torn page's jigsaw.
  r.Paint("torn_page.png", 56, 44, [](Picture& p) {
    p.Rect(0, 6, 30, 44, 0xFFE9DBB0u);
    p.Rect(26, 0, 56, 38, 0xFFE2D2A4u);
    for (int y = 14; y < 40; y += 8) p.Rect(4, y, 22, y + 2, 0xFF5A3E24u);
    for (int y = 8; y < 34; y += 8) p.Rect(34, y, 52, y + 2, 0xFF5A3E24u);
  });
  r.AddPictureAt("study_torn_page", "torn_page.png", 934, 600, 131);
  // The keeper's riddle slate on the rug, chalk lines on slate in a wooden
  // frame; it opens the desk's riddles and, those answered, the shell hunt.
  r.Paint("riddle_slate.png", 56, 40, [](Picture& p) {
    p.Rect(0, 0, 56, 40, kWood);
    p.Rect(4, 4, 52, 36, 0xFF2E3438u);
    for (int y = 10; y < 32; y += 7) p.Rect(8, y, 34, y + 2, kCream);
    p.Disc(43.0f, 14.0f, 5.0f, kCream);
    p.Disc(43.0f, 14.0f, 3.0f, 0xFF2E3438u);
    p.Rect(42, 18, 45, 25, kCream);
    p.Rect(42, 28, 45, 31, kCream);
  });
  r.AddPictureAt("study_riddle_slate", "riddle_slate.png", 560, 652, 131);
  // Another of the gulls' feathers, on top of the bookshelf, with its
  // glinting twin like the hall's.
  r.Paint("gull_feather.png", 44, 16, [](Picture& p) {
    p.Ellipse(24.0f, 8.0f, 20.0f, 6.0f, 0xFFEDEAE0u);
    p.Rect(2, 7, 40, 9, 0xFF8A8478u);
  });
  r.Paint("gull_feather_glint.png", 44, 16, [](Picture& p) {
    p.Ellipse(24.0f, 8.0f, 20.0f, 6.0f, 0xFFFFFFF4u);
    p.Ellipse(30.0f, 6.0f, 6.0f, 3.0f, 0xFFFFF2A0u);
    p.Rect(2, 7, 40, 9, 0xFFB0A890u);
  });
  r.AddPictureAt("gull_feather_study", "gull_feather.png", 350, 154, 133);
  r.AddPictureAt("gull_feather_study_glint", "gull_feather_glint.png", 350, 153, 132);
  // A pearl in the opened sea chest, between the cloth and the wick; found,
  // it pops and breaks into light.
  r.Paint("pearl.png", 20, 20, [](Picture& p) {
    p.Disc(10.0f, 10.0f, 9.0f, 0xFFD8D4E4u);
    p.Disc(10.0f, 10.0f, 7.0f, 0xFFF4F0F8u);
    p.Disc(7.0f, 7.0f, 2.5f, 0xFFFFFFFFu);
  });
  r.AddPictureAt("chest_pearl", "pearl.png", 1090, 606, 123);
  r.AddIcon("chest_pearl", "pearl.png");
  // A second board beside the demo's, empty for the designer to fill: the
  // layout editor's board editor steps between the two with Page Up and
  // Page Down. Holding no pieces it takes no clicks while it shows.
  r.AddKind("study_sketch_board[puzzle:study_sketch]", 0, 0, 1366, 768, 1);
  return r;
}

// A pond on the lawn with a magnifying glass over it (a frog sits in the
// pond that only the glass shows), and the sky's storm: a pale wash the
// lightning flashes while a bolt is up.
void AddPondAndStorm(Room& r) {
  r.Paint("pond.png", 220, 80, [](Picture& p) {
    p.Ellipse(110.0f, 40.0f, 110.0f, 40.0f, 0xFF6A5A3Cu);
    p.Ellipse(110.0f, 40.0f, 102.0f, 34.0f, kSea);
    p.Ellipse(80.0f, 30.0f, 40.0f, 10.0f, 0xFF4A9FAAu);
    p.Disc(40.0f, 44.0f, 9.0f, kGreen);
    p.Disc(176.0f, 34.0f, 8.0f, kGreen);
  });
  r.Paint("frog.png", 28, 20, [](Picture& p) {
    p.Ellipse(14.0f, 12.0f, 13.0f, 8.0f, 0xFF5AA032u);
    p.Disc(8.0f, 5.0f, 4.0f, 0xFF5AA032u);
    p.Disc(20.0f, 5.0f, 4.0f, 0xFF5AA032u);
    p.Disc(8.0f, 5.0f, 1.5f, kDark);
    p.Disc(20.0f, 5.0f, 1.5f, kDark);
  });
  r.Paint("flash.png", 1366, 420, [](Picture& p) { p.Gradient(0, 420, 0x90F0F4FFu, 0x10F0F4FFu); });
  // The lens's frame and mask fill their whole images: the lens stretches
  // them over its rectangle.
  r.Paint("lens_frame.png", 256, 256, [](Picture& p) {
    p.Disc(128.0f, 128.0f, 128.0f, kBrass);
    p.Disc(128.0f, 128.0f, 117.0f, 0x00000000u);
    p.Ellipse(88.0f, 78.0f, 24.0f, 12.0f, 0x60FFFFFFu);
  });
  r.Paint("lens_mask.png", 256, 256, [](Picture& p) { p.Disc(128.0f, 128.0f, 120.0f, 0xFFFFFFFFu); });
  r.AddPictureAt("garden_flash", "flash.png", 0, 0, 125);
  r.AddKind("garden_storm[lightning:garden_storm]", 0, 0, 1366, 420, 124);
  // Snow over the night sky (cutscenes/garden_snow.lua), edited in place by
  // the snow editor; its item shows it at night.
  r.AddKind("garden_snow[SnowVFX:garden_snow]", 0, 0, 1366, 420, 123);
  r.AddPictureAt("garden_pond", "pond.png", 330, 470, 65);
  r.AddPictureAt("pond_frog", "frog.png", 426, 500, 63);
  r.AddKind("pond_lens[zoom:garden_pond]", 365, 435, 150, 150, 35);
  // A rope from the cottage's eaves to the tree, sagging in the middle:
  // pieces of a twisted strand laid along a links item's line.
  r.Paint("rope.png", 16, 32, [](Picture& p) {
    p.Rect(5, 0, 11, 32, kWood);
    for (int y = 0; y < 32; y += 8) p.Rect(5, y, 11, y + 3, kWoodDark);
  });
  r.AddSceneText(
      "-- Lines the game's room draws with a repeated picture between points of the scene.\n"
      "Links = {\n"
      "  { Name = \"garden_rope\", Image = \"rooms/garden/rope.png\", LayerID = 95,\n"
      "    Points = { { 296, 232 }, { 620, 300 }, { 960, 250 } } },\n"
      "}\n");
}

// The garden's sorting, paving and fence puzzles and the bench's dominoes:
// the shelf of seeds and tools on the cottage wall above the door (clear of
// the pond and its rim), the loose slabs past the bench, a panel of the
// fence and the box of dominoes on the bench's right end.
void AddGardenPuzzleTriggers(Room& r) {
  r.Paint("shed_shelf.png", 80, 64, [](Picture& p) {
    p.Rect(0, 28, 80, 34, kWoodDark);
    p.Rect(0, 58, 80, 64, kWoodDark);
    p.Rect(8, 8, 24, 28, kLamp);
    p.Rect(28, 12, 42, 28, kGreen);
    p.Rect(54, 2, 58, 58, kWood);
    p.Rect(48, 2, 64, 10, kStone);
    p.Rect(10, 40, 36, 58, kRed);
  });
  r.AddPictureAt("garden_shed_shelf", "shed_shelf.png", 100, 250, 19);
  r.Paint("paving_slabs.png", 96, 56, [](Picture& p) {
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) {
        const int x = col * 32 + (row % 2) * 8, y = row * 28;
        p.Rect(x, y, x + 30, y + 26, row == col % 2 ? kStone : 0xFFA8A8A0u);
      }
  });
  r.AddPictureAt("garden_paving_slabs", "paving_slabs.png", 1085, 690, 19);
  r.Paint("fence_panel.png", 56, 56, [](Picture& p) {
    p.Rect(0, 0, 56, 56, kWoodDark);
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 5; ++col)
        if ((row + col) % 2 == 0) p.Rect(4 + col * 10, 4 + row * 10, 12 + col * 10, 12 + row * 10, kCream);
  });
  r.AddPictureAt("garden_fence_panel", "fence_panel.png", 960, 452, 19);
  r.Paint("domino_box.png", 48, 24, [](Picture& p) {
    p.Rect(0, 4, 48, 24, kWoodDark);
    p.Rect(4, 0, 22, 14, kCream);
    p.Rect(26, 0, 44, 14, kCream);
    p.Disc(13.0f, 7.0f, 2.0f, kDark);
    p.Disc(35.0f, 7.0f, 2.0f, kDark);
  });
  r.AddPictureAt("bench_domino_box", "domino_box.png", 1020, 598, 19);
}

// The stack of terrace flags below the pond's rim, clear of the inventory
// bar, which opens the terrace paving's fill grid.
void AddPavingFillTrigger(Room& r) {
  r.Paint("paving_stack.png", 64, 40, [](Picture& p) {
    for (int i = 0; i < 3; ++i) {
      const int y = 28 - i * 12;
      p.Rect(2 + (i % 2) * 6, y, 56 + (i % 2) * 6, y + 12, i % 2 ? 0xFFB8A888u : 0xFFC8B898u);
      p.Frame(2 + (i % 2) * 6, y, 56 + (i % 2) * 6, y + 12, 2, 0xFF6E5A3Au);
    }
  });
  r.AddPictureAt("garden_path_paving", "paving_stack.png", 300, 606, 19);
}

Room Garden() {
  Room r("garden", 1366, 768);
  r.Paint("background.png", 1366, 768, [](Picture& p) {
    p.Gradient(0, 420, kSky, kSkyLow);
    p.Gradient(420, 768, kGreen, kGreenDark);
    p.Rect(0, 410, 1366, 424, kSea);
  });
  r.Paint("clouds.png", 600, 120, [](Picture& p) {
    p.Ellipse(150.0f, 70.0f, 140.0f, 45.0f, 0xE0FFFFFFu);
    p.Ellipse(420.0f, 50.0f, 170.0f, 40.0f, 0xD0FFFFFFu);
  });
  // A wisp of cloud the sky's scroll layer repeats across its strip, and
  // the strip itself (the scroll item's area; the tiles draw, not the strip).
  r.Paint("sky_clouds.png", 683, 90, [](Picture& p) {
    p.Ellipse(120.0f, 50.0f, 100.0f, 22.0f, 0x90FFFFFFu);
    p.Ellipse(470.0f, 36.0f, 130.0f, 18.0f, 0x80FFFFFFu);
  });
  r.Paint("sky_strip.png", 1366, 90, [](Picture&) {});
  r.Paint("lighthouse.png", 80, 220, [](Picture& p) {
    p.Rect(20, 40, 60, 220, kCream);
    for (int y = 70; y < 220; y += 50) p.Rect(20, y, 60, y + 20, kRed);
    p.Rect(14, 10, 66, 40, kLamp);
  });
  r.Paint("cottage_wall.png", 300, 380, [](Picture& p) {
    p.Rect(0, 0, 300, 380, kStone);
    p.Rect(0, 0, 300, 20, kBeam);
  });
  // The wall the view passes on its way from the hall into the garden. The
  // pan scales its picture to the screen's height, so the wall covers the
  // whole canvas: no clear margin to show as a void beside and below it.
  r.Paint("cottage_pan.png", 256, 512, [](Picture& p) {
    p.Rect(0, 0, 256, 512, kStone);
    p.Rect(0, 0, 256, 24, kBeam);
    for (int y = 88; y < 512; y += 64) p.Rect(0, y, 256, y + 3, 0xFF76766Eu);
    for (int y = 24, row = 0; y < 512; y += 64, ++row)
      for (int x = row % 2 ? 40 : 104; x < 256; x += 128) p.Rect(x, y, x + 3, y + 64, 0xFF76766Eu);
  });
  r.Paint("door.png", 140, 260, DoorwayPainter(kWallDark));
  r.Paint("fence.png", 520, 100, [](Picture& p) {
    p.Rect(0, 30, 520, 42, kWood);
    p.Rect(0, 70, 520, 82, kWood);
    for (int x = 0; x < 520; x += 52) p.Rect(x, 0, x + 14, 100, kWoodDark);
  });
  r.Paint("flower_bed.png", 320, 110, [](Picture& p) {
    p.Ellipse(160.0f, 70.0f, 160.0f, 40.0f, 0xFF5A3A22u);
    for (int i = 0; i < 8; ++i) p.Disc(30.0f + static_cast<float>(i) * 37.0f, 45.0f, 11.0f, i % 2 ? kRed : kLamp);
  });
  r.Paint("flower_bed_dug.png", 320, 110, [](Picture& p) {
    p.Ellipse(160.0f, 70.0f, 160.0f, 40.0f, 0xFF5A3A22u);
    p.Ellipse(160.0f, 72.0f, 60.0f, 22.0f, 0xFF3A2414u);
    for (int i = 0; i < 8; ++i)
      if (i < 3 || i > 4) p.Disc(30.0f + static_cast<float>(i) * 37.0f, 45.0f, 11.0f, i % 2 ? kRed : kLamp);
  });
  r.Paint("trowel.png", 40, 90, [](Picture& p) {
    p.Rect(16, 0, 24, 50, kWoodDark);
    p.Ellipse(20.0f, 70.0f, 18.0f, 20.0f, kStone);
  });
  r.Paint("note.png", 60, 44, BoxPainter(0xFFF0E8D0u, kWoodDark, 2));
  r.Paint("tree.png", 260, 400, [](Picture& p) {
    p.Rect(110, 200, 150, 400, kWoodDark);
    p.Ellipse(130.0f, 130.0f, 128.0f, 125.0f, kGreenDark);
  });
  r.Paint("bench.png", 220, 90, BenchPainter());
  r.Paint("path.png", 360, 200, GlowPainter(0xFFB0A080u));
  r.Paint("bird.png", 48, 36, [](Picture& p) {
    p.Ellipse(22.0f, 22.0f, 16.0f, 10.0f, kWoodDark);
    p.Disc(36.0f, 13.0f, 8.0f, kWoodDark);
    p.Disc(38.0f, 11.0f, 2.0f, kCream);
    p.Rect(43, 12, 48, 15, kLamp);
    p.Rect(18, 30, 20, 36, kLamp);
    p.Rect(26, 30, 28, 36, kLamp);
  });

  r.Add("#garden_background", "background.png", 0, 0);
  r.Add("garden_sky[scroll:garden_drift]", "sky_strip.png", 0, 150);
  r.Add("garden_clouds", "clouds.png", 300, 40);
  r.Add("#garden_lighthouse", "lighthouse.png", 1100, 200);
  r.Add("#garden_tree", "tree.png", 900, 150);
  r.Add("#garden_cottage", "cottage_wall.png", 0, 220);
  r.Add("garden_door", "door.png", 80, 340);
  // Its right edge on the garden's: a layer reaching past the scene widens
  // the room, which then shows a strip of black beside the picture.
  r.Add("exit_to_study", "door.png", 1226, 480);
  r.Add("#garden_path", "path.png", 480, 568);
  r.Add("#garden_fence", "fence.png", 560, 440);
  r.Add("#garden_bench", "bench.png", 860, 600);
  r.Add("flower_bed", "flower_bed.png", 420, 560);
  r.Add("garden_note", "note.png", 1000, 640);
  // Above the inventory's row, between the satchel and the flower bed.
  r.Add("trowel", "trowel.png", 380, 566);
  // The bird sits in the tree; the garden's enter actions send it between
  // the layout's perches.
  r.Add("bird", "bird.png", 987, 164);
  // A grey cat sits on the path by the bench (a bone animation hanging
  // from the top of its back); butterflies flutter in front of everything
  // between the layout's waypoints, fleeing the pointer, and two more
  // wander a ring about the flower bed.
  r.AddKind("cat[critter:cat]", 700, 560, 112, 80, 45);
  r.AddKind("butterflies[animsprite:butterflies]", 0, 0, 1366, 768, 5);
  r.AddKind("butterflies_wander[animsprite:butterflies_wander]", 0, 0, 1366, 768, 5);
  // A painted sign above the fence: a text layer whose name is the key of
  // its localised text and of its format, on a board whose two legs are
  // nailed to the fence, so that it stands rather than floats.
  r.AddKind("sign[text:smallfont]", 600, 404, 240, 32, 55);
  r.Paint("sign_board.png", 256, 80, [](Picture& p) {
    p.Rect(0, 0, 256, 44, kWoodDark);
    p.Frame(0, 0, 256, 44, 3, kDark);
    p.Rect(40, 44, 50, 80, kWoodDark);
    p.Rect(206, 44, 216, 80, kWoodDark);
  });
  r.AddPictureAt("#garden_sign_board", "sign_board.png", 592, 398, 56);
  AddPondAndStorm(r);
  // The garden's edges: click zones in front of everything, kept at the
  // visible garden's sides and stretched to its height.
  r.AddKind("garden_edge_west[clickzone:left]", 0, 0, 40, 768, 2);
  r.AddKind("garden_edge_east[clickzone:right]", 1326, 0, 40, 768, 2);
  // Smoke from the cottage's chimney, blown over its roof by the sea wind.
  r.AddKind("chimney_smoke[smoke]", "chimney_smoke", 220, 196, 40, 24, 97);
  // The pond's water, just in front of the pond and over its area: the room
  // behind it is drawn into the water's surface, which ripples where the
  // player presses on the pond.
  r.AddKind("pond_water[waterfx:garden_pond]", 330, 470, 220, 80, 64);
  // The keeper's satchel by the cottage wall and the last lens shard by
  // the study's door.
  r.Paint("satchel.png", 56, 48, PaintSatchel);
  r.AddPictureAt("satchel", "satchel.png", 240, 610, 16);
  r.Paint("lens_shard.png", 32, 32, PaintLensShard);
  r.AddPictureAt("lens_shard", "lens_shard.png", 1120, 630, 17);
  // The sundial before the fence, whose stones, levers and rings are the
  // garden's puzzle.
  r.Paint("sundial.png", 64, 96, [](Picture& p) {
    p.Rect(24, 30, 40, 96, kStone);
    p.Ellipse(32.0f, 24.0f, 31.0f, 14.0f, 0xFFA8A8A0u);
    p.Ellipse(32.0f, 24.0f, 24.0f, 9.0f, kCream);
    p.Rect(31, 8, 34, 24, kDark);
  });
  r.AddPictureAt("sundial", "sundial.png", 780, 480, 58);
  // The pump house beside the lighthouse, whose machinery the player sets
  // going.
  r.Paint("pump_house.png", 110, 140, [](Picture& p) {
    p.Rect(10, 40, 100, 140, kWood);
    p.Rect(0, 24, 110, 44, kWoodDark);
    p.Rect(40, 80, 70, 140, kDark);
    p.Disc(55.0f, 62.0f, 10.0f, kBrass);
    p.Rect(96, 90, 110, 100, kStone);
  });
  r.AddPictureAt("garden_pump", "pump_house.png", 1200, 300, 66);
  // The log pile by the cottage wall, whose logs and barrow are a sliding
  // puzzle of their own.
  r.Paint("log_pile.png", 120, 56, [](Picture& p) {
    for (int i = 0; i < 3; ++i) p.Ellipse(22.0f + static_cast<float>(i) * 38.0f, 40.0f, 20.0f, 14.0f, kWood);
    for (int i = 0; i < 2; ++i) p.Ellipse(41.0f + static_cast<float>(i) * 38.0f, 18.0f, 20.0f, 14.0f, kWoodDark);
  });
  r.AddPictureAt("garden_logs", "log_pile.png", 100, 640, 18);
  // The shell box on the cottage step, whose shells, stones and gems the
  // player sorts.
  r.Paint("shell_box.png", 64, 40, [](Picture& p) {
    p.Rect(0, 8, 64, 40, kWood);
    p.Rect(0, 0, 64, 10, kWoodDark);
    p.Disc(20.0f, 24.0f, 7.0f, kCream);
    p.Disc(44.0f, 24.0f, 7.0f, kStone);
  });
  r.AddPictureAt("shell_box", "shell_box.png", 160, 606, 64);
  // The lighthouse's door at its foot, locked by its code and its works.
  r.Paint("lighthouse_door.png", 32, 50, [](Picture& p) {
    p.Rect(0, 0, 32, 50, kBeam);
    p.Rect(4, 4, 28, 50, kWoodDark);
    p.Rect(22, 26, 26, 30, kBrass);
  });
  r.AddPictureAt("lighthouse_door", "lighthouse_door.png", 1124, 370, 13);
  // The map stone on the lawn before the path, carved with the hedge maze
  // it opens.
  r.Paint("maze_stone.png", 72, 52, PaintMazeStone);
  r.AddPictureAt("garden_maze_stone", "maze_stone.png", 1150, 560, 19);
  // The stepping stones at the pond's edge, which open the pond's puzzles.
  r.Paint("pond_stones.png", 60, 28, PaintPondStones);
  r.AddPictureAt("pond_stones", "pond_stones.png", 520, 522, 62);
  // The shell basket at the bench's left end, which opens the shell memory.
  r.Paint("shell_basket.png", 48, 36, PaintShellBasket);
  r.AddPictureAt("shell_basket", "shell_basket.png", 864, 596, 48);
  AddGardenPuzzleTriggers(r);
  AddPavingFillTrigger(r);
  // The lamp post before the old tree, round whose lamp fireflies dance.
  r.Paint("lamp_post.png", 32, 130, [](Picture& p) {
    p.Rect(14, 26, 18, 122, kDark);
    p.Rect(8, 122, 24, 130, kDark);
    p.Rect(6, 4, 26, 8, kDark);
    p.Rect(8, 8, 24, 24, kLamp);
    p.Frame(8, 8, 24, 24, 2, kDark);
    p.Rect(12, 24, 20, 28, kDark);
  });
  r.AddPictureAt("lamp_post", "lamp_post.png", 880, 310, 59);
  // The flower boxes by the flower bed and the potting bench before the
  // fence.
  r.Paint("flowerboxes.png", 96, 48, [](Picture& p) {
    p.Rect(0, 20, 96, 48, kWoodDark);
    p.Rect(4, 24, 92, 44, kWood);
    for (int k = 0; k < 3; ++k) p.Disc(16.0f + 32.0f * static_cast<float>(k), 14.0f, 10.0f, kCream);
  });
  r.AddPictureAt("garden_flowerboxes", "flowerboxes.png", 600, 590, 21);
  r.Paint("potting_bench.png", 80, 48, [](Picture& p) {
    p.Rect(0, 10, 80, 20, kWood);
    p.Rect(6, 20, 12, 48, kWoodDark);
    p.Rect(68, 20, 74, 48, kWoodDark);
    p.Rect(12, 30, 68, 36, kWood);
    p.Rect(12, 20, 68, 30, kWoodDark);
    p.Rect(30, 0, 50, 10, 0xFFB0603Au);
  });
  r.AddPictureAt("potting_bench", "potting_bench.png", 620, 470, 19);
  // The signal mast by the lighthouse: a pole with its halyard and a furled
  // pennant; it opens the flags' puzzle.
  r.Paint("mast.png", 48, 256, [](Picture& p) {
    p.Rect(20, 0, 28, 256, kWood);
    p.Rect(12, 0, 36, 8, kBrass);
    p.Rect(28, 10, 30, 240, kCream);
    p.Triangle(30.0f, 24.0f, 30.0f, 56.0f, 46.0f, 40.0f, kRed);
  });
  r.AddPictureAt("garden_mast", "mast.png", 1040, 250, 60);
  // The wind chimes in the tree, whose tunes and keypad the player plays,
  // and the weather vane on its pole, whose boards the player sets right.
  r.Paint("chimes.png", 40, 80, [](Picture& p) {
    p.Rect(0, 0, 40, 6, kWoodDark);
    // The clapper's cord down the middle, where a click finds the chimes.
    p.Rect(17, 6, 23, 70, kWoodDark);
    for (int i = 0; i < 4; ++i) p.Rect(3 + i * 10, 6, 9 + i * 10, 44 + i * 9, 0xFFB0B8C0u);
  });
  r.AddPictureAt("garden_chimes", "chimes.png", 1000, 300, 18);
  r.Paint("vane.png", 48, 64, [](Picture& p) {
    p.Rect(22, 16, 26, 64, kWoodDark);
    p.Triangle(4.0f, 16.0f, 44.0f, 12.0f, 44.0f, 20.0f, kDark);
    p.Disc(24.0f, 16.0f, 4.0f, kLamp);
  });
  r.AddPictureAt("garden_vane", "vane.png", 760, 180, 18);
  // The toll box on the fence, hung there once the keeper's tonics are
  // mixed: the coins paid into it are counted by metal.
  r.Paint("toll_box.png", 56, 44, [](Picture& p) {
    p.Rect(0, 6, 56, 44, kWoodDark);
    p.Rect(4, 10, 52, 40, kWood);
    p.Rect(16, 0, 40, 8, kBrass);
    p.Rect(20, 18, 36, 22, kDark);
  });
  r.AddPictureAt("garden_toll_box", "toll_box.png", 700, 470, 18);
  // The old well under the tree, choked with mossy stones: its match-three
  // board and then its pebbles clear it.
  r.Paint("old_well.png", 64, 56, [](Picture& p) {
    p.Rect(8, 0, 56, 6, kWoodDark);
    p.Rect(10, 6, 14, 30, kWoodDark);
    p.Rect(50, 6, 54, 30, kWoodDark);
    p.Rect(14, 14, 50, 16, kCream);
    p.Rect(4, 28, 60, 56, 0xFF6A625Au);
    for (int k = 0; k < 4; ++k) p.Rect(6 + k * 14, 32, 16 + k * 14, 40, 0xFF8A8278u);
    for (int k = 0; k < 4; ++k) p.Rect(12 + k * 12, 44, 20 + k * 12, 52, 0xFF4C8A3Cu);
  });
  r.AddPictureAt("garden_old_well", "old_well.png", 872, 512, 58);
  // A stretch of the garden canal with its lock gates, dry: its locks, its
  // tiled bed and its fountain's valves set it flowing again.
  r.Paint("canal.png", 180, 56, [](Picture& p) {
    p.Rect(0, 0, 180, 56, kStone);
    p.Rect(0, 14, 180, 42, 0xFF6A625Au);
    for (int k = 0; k < 3; ++k) p.Rect(36 + k * 48, 8, 44 + k * 48, 48, kWoodDark);
    p.Rect(0, 24, 180, 32, 0xFF4A9FAAu);
  });
  // Above the inventory's row, in front of the bench.
  r.AddPictureAt("garden_canal", "canal.png", 780, 606, 49);
  // The shore below the horizon, where a fin breaks the water: it opens
  // the sea serpent's fight.
  r.Paint("shore.png", 80, 32, [](Picture& p) {
    p.Ellipse(40.0f, 24.0f, 40.0f, 8.0f, 0xFFD8C08Au);
    p.Ellipse(16.0f, 22.0f, 10.0f, 6.0f, 0xFF8A8478u);
    p.Triangle(46.0f, 18.0f, 58.0f, 2.0f, 66.0f, 18.0f, 0xFF2E8A5Au);
    p.Triangle(53.0f, 18.0f, 58.0f, 6.0f, 62.0f, 18.0f, 0xFF1E5A3Au);
  });
  r.AddPictureAt("garden_shore", "shore.png", 918, 398, 62);
  // The third gull feather, in the grass by the toll box; it has no twin and
  // bursts where it lies when found instead of flying to the counter.
  r.Paint("gull_feather.png", 44, 16, [](Picture& p) {
    p.Ellipse(24.0f, 8.0f, 20.0f, 6.0f, 0xFFEDEAE0u);
    p.Rect(2, 7, 40, 9, 0xFF8A8478u);
  });
  r.AddPictureAt("gull_feather_garden", "gull_feather.png", 720, 540, 67);
  AddGardenNightLamps(r);
  AddGardenAir(r);
  return r;
}

// ---- the cottage map

// Ink and paper of the keeper's chart.
constexpr uint32_t kParchment = 0xFFE9DBB0u;
constexpr uint32_t kParchmentLow = 0xFFD9C48Fu;
constexpr uint32_t kInk = 0xFF5A3E24u;
constexpr uint32_t kPaleSea = 0xFF8FBCBCu;

// One area of the map: its rectangle on the chart (the pictures of its
// states fill it) and what its plan shows.
struct MapArea {
  const char* name;
  int x, y, w, h;
  Painter plan;
};

// A room's plan on the chart: the floor of the colour inside an ink wall,
// with what stands in the room (and the doors and windows in its walls)
// painted over it.
Painter PlanPainter(uint32_t floor, const Painter& furniture) {
  return [floor, furniture](Picture& p) {
    const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
    p.Rect(0, 0, w, h, floor);
    p.Frame(0, 0, w, h, 8, kInk);
    furniture(p);
  };
}

// Where the player is: the plan lit in a lamp-coloured rim, with the
// keeper's lantern standing in the middle of it.
Painter HerePainter(const Painter& plan) {
  return [plan](Picture& p) {
    const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
    plan(p);
    p.Frame(0, 0, w, h, 6, kLamp);
    const int lw = 60, lh = 88, lx = (w - lw) / 2, ly = (h - lh) / 2;
    p.Ellipse(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, 56.0f, 62.0f, 0x90F2C14Eu);
    p.Rect(lx + lw / 2 - 4, ly, lx + lw / 2 + 4, ly + 10, kBrass);
    p.Rect(lx + 6, ly + 10, lx + lw - 6, ly + 18, kBrass);
    p.Rect(lx + 10, ly + 18, lx + lw - 10, ly + lh - 12, 0xFFFFE8A0u);
    p.Frame(lx + 10, ly + 18, lx + lw - 10, ly + lh - 12, 4, kBrass);
    p.Rect(lx + 4, ly + lh - 12, lx + lw - 4, ly + lh, kBrass);
  };
}

// A room not visited yet: the chart of it still rolled up, tied with a red
// ribbon, lying where the room will be.
Painter RolledChartPainter() {
  return [](Picture& p) {
    const int w = static_cast<int>(p.Width()), h = static_cast<int>(p.Height());
    const int rw = std::min(w - 20, 220), rh = 64;
    const int x0 = (w - rw) / 2, y0 = (h - rh) / 2;
    p.Ellipse(static_cast<float>(w) * 0.5f, static_cast<float>(y0 + rh + 6), static_cast<float>(rw) * 0.5f, 10.0f,
              0x40000000u);
    p.Rect(x0, y0, x0 + rw, y0 + rh, kParchmentLow);
    for (int y = y0; y < y0 + 10; ++y)
      p.Rect(x0, y, x0 + rw, y + 1, Picture::Mix(0xFFB8A070u, kParchmentLow, static_cast<float>(y - y0) / 10.0f));
    p.Rect(x0, y0 + rh - 8, x0 + rw, y0 + rh, 0xFFB8A070u);
    p.Ellipse(static_cast<float>(x0), static_cast<float>(y0 + rh / 2), 12.0f, static_cast<float>(rh) * 0.5f, kInk);
    p.Ellipse(static_cast<float>(x0), static_cast<float>(y0 + rh / 2), 7.0f, static_cast<float>(rh) * 0.5f - 6.0f,
              kParchment);
    p.Ellipse(static_cast<float>(x0 + rw), static_cast<float>(y0 + rh / 2), 12.0f, static_cast<float>(rh) * 0.5f,
              kParchmentLow);
    p.Rect(w / 2 - 8, y0 - 4, w / 2 + 8, y0 + rh + 4, kRed);
  };
}

// An open task in the area: a red wax seal with a lamp-coloured mark.
Painter SealPainter() {
  return [](Picture& p) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    p.Disc(w * 0.5f, h * 0.5f, w * 0.5f, 0xFF8A2A22u);
    p.Disc(w * 0.5f, h * 0.5f, w * 0.5f - 4.0f, kRed);
    p.Rect(static_cast<int>(w * 0.5f) - 3, static_cast<int>(h * 0.22f), static_cast<int>(w * 0.5f) + 3,
           static_cast<int>(h * 0.6f), kLamp);
    p.Disc(w * 0.5f, h * 0.74f, 3.5f, kLamp);
  };
}

// The keeper's chart of the cottage: the three rooms on a sheet of
// parchment in an ink border, the paths between them dotted in, the sea
// along its right edge and a compass rose in the corner. Each room is an
// area of the map (infos/maparea.lua): its plan while it is open, the plan
// lit with the keeper's lantern where the player is, a rolled-up chart
// while it is not visited yet, and a wax seal at its corner while a task
// of the area is open. Every layer is the size of its picture.
Room Map() {
  Room r("map", 1366, 768);
  const MapArea areas[] = {
      {"hall", 140, 200, 320, 360,
       PlanPainter(kFloor,
                   [](Picture& p) {
                     for (int y = 40; y < 360; y += 40) p.Rect(0, y, 320, y + 3, kFloorDark);
                     p.Ellipse(160.0f, 200.0f, 100.0f, 60.0f, kRed);
                     p.Rect(20, 0, 120, 8, kGlass);
                     p.Rect(200, 0, 300, 8, kGlass);
                     p.Rect(312, 150, 320, 230, kFloor);
                     p.Rect(130, 352, 200, 360, kGreen);
                   })},
      {"study", 560, 250, 320, 260,
       PlanPainter(0xFF7A5A40u,
                   [](Picture& p) {
                     p.Rect(0, 110, 8, 190, 0xFF7A5A40u);
                     p.Rect(120, 90, 240, 160, kWood);
                     p.Disc(210.0f, 110.0f, 12.0f, kLamp);
                     p.Rect(30, 20, 290, 50, kWoodDark);
                     for (int x = 36; x < 284; x += 16) p.Rect(x, 24, x + 10, 46, x % 3 ? kBlue : kRed);
                   })},
      {"garden", 980, 160, 280, 400,
       PlanPainter(kGreen,
                   [](Picture& p) {
                     p.Disc(190.0f, 110.0f, 70.0f, kGreenDark);
                     p.Ellipse(110.0f, 270.0f, 80.0f, 30.0f, 0xFF5A3A22u);
                     for (int i = 0; i < 6; ++i)
                       p.Disc(60.0f + static_cast<float>(i) * 20.0f, 262.0f, 6.0f, i % 2 ? kRed : kLamp);
                     p.Rect(120, 320, 160, 400, 0xFFB0A080u);
                   })},
  };
  r.Paint("chart.png", 1366, 768, [&areas](Picture& p) {
    p.Gradient(0, 768, kParchment, kParchmentLow);
    // The sea beyond the garden, its waves in short strokes.
    p.Rect(1290, 36, 1330, 732, kPaleSea);
    for (int y = 60; y < 720; y += 46) p.Rect(1298, y, 1322, y + 3, kSea);
    // The paths: from the hall through its door into the study, and out of
    // the hall's back door round to the garden.
    auto dots = [&p](int x0, int y0, int x1, int y1) {
      if (y0 == y1)
        for (int x = std::min(x0, x1); x < std::max(x0, x1); x += 24) p.Rect(x, y0 - 2, x + 14, y0 + 2, kInk);
      else
        for (int y = std::min(y0, y1); y < std::max(y0, y1); y += 24) p.Rect(x0 - 2, y, x0 + 2, y + 14, kInk);
    };
    dots(460, 380, 560, 380);
    dots(300, 560, 300, 620);
    dots(300, 620, 1120, 620);
    dots(1120, 560, 1120, 620);
    // The compass rose above the garden.
    p.Disc(1180.0f, 96.0f, 44.0f, kInk);
    p.Disc(1180.0f, 96.0f, 40.0f, kParchment);
    p.Rect(1178, 56, 1182, 136, kInk);
    p.Rect(1140, 94, 1220, 98, kInk);
    p.Disc(1180.0f, 62.0f, 7.0f, kRed);
    // Faint ghosts of the rooms under their pictures, so the chart reads as
    // a plan of the cottage wherever a picture is missing.
    for (const MapArea& a : areas) p.Frame(a.x, a.y, a.x + a.w, a.y + a.h, 3, Picture::Mix(kParchmentLow, kInk, 0.35f));
    p.Frame(16, 16, 1350, 752, 10, kInk);
    p.Frame(32, 32, 1334, 736, 2, kInk);
  });
  r.Paint("seal.png", 40, 40, SealPainter());
  r.Add("#map_chart", "chart.png", 0, 0);
  for (const MapArea& a : areas) {
    const std::string name = a.name;
    r.Paint(name + ".png", static_cast<uint32_t>(a.w), static_cast<uint32_t>(a.h), a.plan);
    r.Paint(name + "_here.png", static_cast<uint32_t>(a.w), static_cast<uint32_t>(a.h), HerePainter(a.plan));
    r.Paint(name + "_locked.png", static_cast<uint32_t>(a.w), static_cast<uint32_t>(a.h), RolledChartPainter());
  }
  for (const MapArea& a : areas) {
    const std::string name = a.name;
    r.Add("map_" + name, name + ".png", a.x, a.y);
    r.Add("map_" + name + "_here", name + "_here.png", a.x, a.y);
    r.Add("map_" + name + "_locked", name + "_locked.png", a.x, a.y);
  }
  for (const MapArea& a : areas) r.Add("map_" + std::string(a.name) + "_tasks", "seal.png", a.x + a.w - 28, a.y - 12);
  return r;
}

// The hidden-object scene on the study desk: the desk top seen from above
// with the objects the list asks for lying among papers, and in the top
// right corner a warmer-or-colder gauge (a proximity indicator) whose five
// pictures run from hot, with the pointer on a hidden object, to cold.
Room StudyDesk() {
  Room r("study_desk", 1366, 768);
  r.Paint("background.png", 1366, 768, [](Picture& p) {
    p.Gradient(0, 768, 0xFF7A5030u, 0xFF5A3820u);
    for (int y = 40; y < 768; y += 96) p.Rect(0, y, 1366, y + 3, kWoodDark);
    p.Rect(180, 120, 560, 420, 0xFFE8DEC4u);
    p.Rect(700, 380, 1100, 690, 0xFFE0D4B4u);
    p.Rect(420, 500, 640, 720, 0xFFD8C8A0u);
  });
  r.Paint("quill.png", 60, 180, [](Picture& p) {
    p.Ellipse(30.0f, 70.0f, 22.0f, 66.0f, kCream);
    p.Rect(28, 20, 32, 180, kWoodDark);
  });
  r.Paint("compass.png", 90, 90, RoundPainter(kCream, kBrass));
  r.Paint("spyglass.png", 220, 48, [](Picture& p) {
    p.Rect(0, 8, 220, 40, kBrass);
    p.Rect(60, 4, 70, 44, kWoodDark);
    p.Rect(150, 4, 160, 44, kWoodDark);
  });
  // The desk's drawer, shut: a front with a brass handle; a click opens the
  // drawer's close-up.
  r.Paint("drawer.png", 220, 110, [](Picture& p) {
    p.Rect(0, 0, 220, 110, kWoodDark);
    p.Rect(8, 8, 212, 102, 0xFF6A4428u);
    p.Rect(80, 48, 140, 62, kBrass);
  });
  const auto shell = [](uint32_t c) {
    return [c](Picture& p) {
      p.Ellipse(24.0f, 22.0f, 23.0f, 19.0f, c);
      for (int x = 10; x < 40; x += 8) p.Rect(x, 8, x + 2, 38, 0xFFB08878u);
    };
  };
  r.Paint("seashell_a.png", 48, 44, shell(0xFFF0D0C0u));
  r.Paint("seashell_b.png", 48, 44, shell(0xFFF4E0B8u));
  r.Paint("seashell_c.png", 48, 44, shell(0xFFE8C8D0u));
  // The gauge's pictures, near to far: a glowing coal, then cooler until
  // a pale blue.
  const uint32_t warmth[5] = {0xFFE8401Cu, 0xFFE88A2Cu, 0xFFD8C060u, 0xFF80A8C0u, 0xFF4A6AA8u};
  for (int i = 0; i < 5; ++i) {
    const uint32_t c = warmth[i];
    r.Paint("warmth_" + std::to_string(i) + ".png", 96, 96, [c](Picture& p) {
      p.Disc(48.0f, 48.0f, 46.0f, kBrass);
      p.Disc(48.0f, 48.0f, 40.0f, kDark);
      p.Disc(48.0f, 48.0f, 32.0f, c);
      p.Disc(40.0f, 40.0f, 10.0f, Picture::Mix(c, 0xFFFFFFFFu, 0.5f));
    });
  }

  r.Add("#desk_background", "background.png", 0, 0);
  r.Add("quill", "quill.png", 240, 200);
  r.Add("compass", "compass.png", 880, 460);
  r.Add("spyglass", "spyglass.png", 600, 220);
  r.Add("desk_drawer", "drawer.png", 1090, 530);
  r.Add("seashell_001", "seashell_a.png", 460, 600);
  r.Add("seashell_002", "seashell_b.png", 120, 560);
  r.Add("seashell_003", "seashell_c.png", 1000, 180);
  r.AddKind("desk_warmth[indicatordist]", 1240, 30, 96, 96, 5);
  // A carved owl figurine at the desk's edge whose eyes dart restlessly
  // between the scene's objects and the pointer (the eyes item draws them
  // from owl_eye.png, owl_pupil.png and owl_lid.png over the face).
  constexpr uint32_t kOwl = 0xFF8A6A48u;
  r.Paint("owl.png", 80, 110, [](Picture& p) {
    p.Ellipse(40.0f, 70.0f, 34.0f, 38.0f, kOwl);
    p.Ellipse(40.0f, 34.0f, 30.0f, 26.0f, Picture::Mix(kOwl, 0xFFFFFFFFu, 0.15f));
    p.Rect(14, 4, 22, 16, kOwl);
    p.Rect(58, 4, 66, 16, kOwl);
    p.Rect(36, 42, 44, 50, 0xFFD8A030u);
    for (int y = 66; y < 100; y += 8) p.Rect(26, y, 54, y + 2, Picture::Mix(kOwl, 0xFF000000u, 0.25f));
  });
  r.Paint("owl_eye.png", 24, 24, [](Picture& p) { p.Disc(12.0f, 12.0f, 10.0f, 0xFFF0E0A0u); });
  r.Paint("owl_pupil.png", 10, 10, [](Picture& p) { p.Disc(5.0f, 5.0f, 4.5f, 0xFF101010u); });
  r.Paint("owl_lid.png", 24, 24, [](Picture& p) {
    p.Disc(12.0f, 12.0f, 12.0f, 0xFF5A4028u);
    // The hole the eye looks through.
    p.Disc(12.0f, 12.0f, 10.0f, 0x00000000u);
  });
  r.Add("desk_owl", "owl.png", 1180, 300);
  r.AddKind("desk_owl_eyes[eyes:owl_eyes]", 1196, 318, 48, 32, 6);
  // The magnifier of the desk's zoomed hidden-object games, hidden until
  // one of them opens.
  r.AddKind("desk_lens[zoom:study_desk]", 608, 309, 150, 150, 3);
  return r;
}

// The close-up of the desk's drawer, pulled open: among its papers lie the
// pocket watch and a fourth seashell. It covers the middle of the screen
// only; a click beside it closes it.
// The pantry's shelves seen close: a honey jar, a loaf and a tea tin among
// jars nobody asks for. Its customers want one of them each.
Room PantryOrders() {
  Room r("mg_pantry_orders", 1366, 768);
  r.Paint("shelves.png", 1024, 512, [](Picture& p) {
    p.Rect(0, 0, 1024, 512, 0xFF4A3020u);
    for (int y = 150; y < 512; y += 170) p.Rect(0, y, 1024, y + 16, 0xFF9A6A38u);
    p.Rect(80, 60, 140, 150, 0xFF6A8A5Au);
    p.Rect(820, 230, 880, 320, 0xFF8A5A6Au);
  });
  r.Paint("honey_jar.png", 64, 80, [](Picture& p) {
    p.Rect(8, 0, 56, 12, kCream);
    p.Rect(2, 12, 62, 80, 0xFFD8A030u);
    p.Rect(14, 36, 50, 56, kCream);
  });
  r.Paint("bread_loaf.png", 128, 64, [](Picture& p) {
    p.Ellipse(64.0f, 36.0f, 62.0f, 26.0f, 0xFFC08040u);
    for (int x = 30; x < 110; x += 24) p.Rect(x, 18, x + 6, 30, 0xFFE0B070u);
  });
  r.Paint("tea_tin.png", 64, 80, [](Picture& p) {
    p.Rect(4, 0, 60, 10, kBrass);
    p.Rect(4, 10, 60, 80, 0xFF284A7Au);
    p.Rect(12, 30, 52, 50, kRed);
  });
  r.Add("#pantry_shelves", "shelves.png", 171, 128);
  r.Add("honey_jar", "honey_jar.png", 300, 200);
  r.Add("bread_loaf", "bread_loaf.png", 640, 390);
  r.Add("tea_tin", "tea_tin.png", 980, 540);
  return r;
}

Room StudyDrawer() {
  Room r("study_drawer", 1366, 768);
  r.Paint("inside.png", 640, 400, [](Picture& p) {
    p.Rect(0, 0, 640, 400, kWoodDark);
    p.Rect(20, 20, 620, 380, 0xFF4A3020u);
    p.Rect(60, 60, 300, 220, 0xFFE8DEC4u);
    p.Rect(340, 200, 600, 360, 0xFFE0D4B4u);
  });
  r.Paint("pocket_watch.png", 80, 110, [](Picture& p) {
    p.Rect(36, 0, 44, 30, kBrass);
    p.Disc(40.0f, 70.0f, 38.0f, kBrass);
    p.Disc(40.0f, 70.0f, 31.0f, kCream);
    p.Rect(39, 48, 41, 72, kDark);
  });
  r.Paint("seashell_d.png", 48, 44, [](Picture& p) {
    p.Ellipse(24.0f, 22.0f, 23.0f, 19.0f, 0xFFE0D8F0u);
    for (int x = 10; x < 40; x += 8) p.Rect(x, 8, x + 2, 38, 0xFFB08878u);
  });
  r.Add("#drawer_inside", "inside.png", 363, 184);
  r.Add("pocket_watch", "pocket_watch.png", 520, 300);
  r.Add("seashell_004", "seashell_d.png", 820, 450);
  return r;
}

// The study's bookshelf seen close, its objects standing in pairs: two red
// books, two blue ones, two candlesticks, two inkwells and two hourglasses,
// the halves of each pair apart on different shelves. Its hidden-object
// games ask for the pairs. A globe, two brass tab labels and an arrow serve
// the games that split the shelf or hand over a pin.
Room StudyShelf() {
  Room r("study_shelf", 1366, 768);
  r.Paint("background.png", 1366, 768, [](Picture& p) {
    p.Gradient(0, 768, 0xFF5A3A24u, 0xFF3A2418u);
    p.Rect(140, 40, 1226, 660, kWoodDark);
    for (int y = 60; y < 640; y += 200) {
      p.Rect(160, y, 1206, y + 170, 0xFF4A3020u);
      p.Rect(150, y + 170, 1216, y + 186, kWood);
    }
  });
  const auto book = [](uint32_t cover) {
    return [cover](Picture& p) {
      p.Rect(0, 0, 44, 140, cover);
      p.Rect(0, 20, 44, 26, kBrass);
      p.Rect(0, 114, 44, 120, kBrass);
      p.Rect(8, 50, 36, 84, Picture::Mix(cover, kCream, 0.5f));
    };
  };
  r.Paint("book_red.png", 44, 140, book(kRed));
  r.Paint("book_blue.png", 44, 140, book(kBlue));
  r.Paint("candlestick.png", 50, 130, [](Picture& p) {
    p.Rect(17, 0, 33, 60, kCream);
    p.Rect(23, 0, 27, 8, kLamp);
    p.Rect(20, 60, 30, 110, kBrass);
    p.Ellipse(25.0f, 118.0f, 24.0f, 11.0f, kBrass);
  });
  r.Paint("inkwell.png", 70, 70, [](Picture& p) {
    p.Ellipse(35.0f, 44.0f, 33.0f, 24.0f, 0xFF202840u);
    p.Rect(24, 6, 46, 26, kGlass);
    p.Rect(34, 0, 38, 30, kCream);
  });
  r.Paint("hourglass.png", 60, 110, [](Picture& p) {
    p.Rect(0, 0, 60, 10, kWoodDark);
    p.Rect(0, 100, 60, 110, kWoodDark);
    p.Ellipse(30.0f, 32.0f, 22.0f, 22.0f, kGlass);
    p.Ellipse(30.0f, 78.0f, 22.0f, 22.0f, kGlass);
    p.Ellipse(30.0f, 84.0f, 16.0f, 12.0f, 0xFFE0C080u);
    // The neck, where the sand runs through: the glass's middle takes a click.
    p.Rect(25, 44, 35, 66, kGlass);
    p.Rect(29, 50, 31, 74, 0xFFE0C080u);
  });
  r.Add("#shelf_background", "background.png", 0, 0);
  r.Add("shelf_book_red_a", "book_red.png", 220, 90);
  r.Add("shelf_candle_a", "candlestick.png", 520, 100);
  r.Add("shelf_inkwell_a", "inkwell.png", 860, 160);
  r.Add("shelf_book_blue_a", "book_blue.png", 1060, 90);
  r.Add("shelf_hourglass_a", "hourglass.png", 340, 320);
  r.Add("shelf_book_red_b", "book_red.png", 700, 290);
  r.Add("shelf_inkwell_b", "inkwell.png", 1000, 360);
  r.Add("shelf_book_blue_b", "book_blue.png", 240, 490);
  r.Add("shelf_candle_b", "candlestick.png", 620, 500);
  r.Add("shelf_hourglass_b", "hourglass.png", 940, 520);
  // The globe on its brass foot, its pin hole at the north pole.
  r.Paint("globe.png", 80, 110, [](Picture& p) {
    p.Disc(40.0f, 42.0f, 36.0f, kBlue);
    p.Ellipse(30.0f, 34.0f, 12.0f, 16.0f, kGreen);
    p.Ellipse(54.0f, 56.0f, 10.0f, 8.0f, kGreen);
    p.Rect(36, 78, 44, 96, kBrass);
    p.Ellipse(40.0f, 102.0f, 30.0f, 7.0f, kBrass);
    p.Disc(40.0f, 8.0f, 4.0f, kDark);
  });
  // The two shelf tabs, brass labels on the carcass: the top shelves and the
  // bottom ones; and the arrow that turns from one to the other.
  const auto label = [](bool top) {
    return [top](Picture& p) {
      p.Rect(0, 0, 40, 50, kBrass);
      p.Frame(0, 0, 40, 50, 3, kWoodDark);
      if (top) p.Triangle(20.0f, 12.0f, 8.0f, 36.0f, 32.0f, 36.0f, kDark);
      else p.Triangle(20.0f, 38.0f, 8.0f, 14.0f, 32.0f, 14.0f, kDark);
    };
  };
  r.Paint("tab_top.png", 40, 50, label(true));
  r.Paint("tab_bottom.png", 40, 50, label(false));
  r.Paint("arrow.png", 70, 44, [](Picture& p) {
    p.Rect(0, 14, 40, 30, kCream);
    p.Triangle(38.0f, 0.0f, 70.0f, 22.0f, 38.0f, 44.0f, kCream);
  });
  // The brass pin the hourglass hands over, only ever an icon.
  r.Paint("brass_pin.png", 20, 64, [](Picture& p) {
    p.Disc(10.0f, 9.0f, 8.0f, kBrass);
    p.Rect(8, 16, 12, 64, kBrass);
  });
  r.AddPictureAt("shelf_globe", "globe.png", 1110, 310, 8);
  r.AddPictureAt("shelf_tab_top", "tab_top.png", 165, 140, 6);
  r.AddPictureAt("shelf_tab_bottom", "tab_bottom.png", 165, 540, 4);
  r.AddPictureAt("shelf_arrow", "arrow.png", 1130, 560, 2);
  // A cat ornament at the shelf's left end whose eyes dart between the
  // objects still to pair and the pointer (the eyes item draws them from
  // cat_eye.png, cat_pupil.png and cat_lid.png over its face).
  r.Paint("cat.png", 70, 90, [](Picture& p) {
    constexpr uint32_t kCat = 0xFF3A3A44u;
    p.Ellipse(35.0f, 62.0f, 28.0f, 27.0f, kCat);
    p.Disc(35.0f, 30.0f, 21.0f, kCat);
    p.Triangle(16.0f, 22.0f, 20.0f, 2.0f, 30.0f, 14.0f, kCat);
    p.Triangle(54.0f, 22.0f, 50.0f, 2.0f, 40.0f, 14.0f, kCat);
    p.Triangle(31.0f, 36.0f, 39.0f, 36.0f, 35.0f, 41.0f, 0xFFD89090u);
  });
  r.Paint("cat_eye.png", 16, 16, [](Picture& p) { p.Disc(8.0f, 8.0f, 6.5f, 0xFF90D050u); });
  r.Paint("cat_pupil.png", 6, 10, [](Picture& p) { p.Ellipse(3.0f, 5.0f, 2.0f, 4.5f, 0xFF101010u); });
  r.Paint("cat_lid.png", 16, 16, [](Picture& p) {
    p.Disc(8.0f, 8.0f, 8.0f, 0xFF3A3A44u);
    p.Disc(8.0f, 8.0f, 6.5f, 0x00000000u);
  });
  r.AddPictureAt("shelf_cat", "cat.png", 40, 330, 9);
  r.AddKind("shelf_cat_eyes[eyes:cat_eyes]", 55, 348, 40, 24, 3);
  // The list icons of the objects put back or found from a list.
  for (const char* side : {"_a", "_b"}) {
    r.AddIcon(std::string("shelf_book_red") + side, "book_red.png");
    r.AddIcon(std::string("shelf_book_blue") + side, "book_blue.png");
    r.AddIcon(std::string("shelf_candle") + side, "candlestick.png");
    r.AddIcon(std::string("shelf_inkwell") + side, "inkwell.png");
    r.AddIcon(std::string("shelf_hourglass") + side, "hourglass.png");
  }
  r.AddIcon("shelf_globe", "globe.png");
  r.AddIcon("shelf_brass_pin", "brass_pin.png");
  return r;
}

// ---- the minigames' rooms

// A plate of the colour with a brass rim, the ground of a puzzle.
Painter PlatePainter(uint32_t fill) {
  return [fill](Picture& p) {
    p.Rect(0, 0, static_cast<int>(p.Width()), static_cast<int>(p.Height()), kBrass);
    p.Rect(8, 8, static_cast<int>(p.Width()) - 8, static_cast<int>(p.Height()) - 8, fill);
  };
}

// n marks in a row across a round stone: the stone's variation.
Painter MarkedStonePainter(int marks, uint32_t stone) {
  return [marks, stone](Picture& p) {
    p.Disc(40.0f, 40.0f, 38.0f, stone);
    p.Disc(40.0f, 40.0f, 31.0f, Picture::Mix(stone, kCream, 0.3f));
    for (int i = 0; i < marks; ++i) {
      const int x = 40 - (marks - 1) * 9 + i * 18;
      p.Rect(x - 3, 24, x + 3, 56, kDark);
    }
  };
}

// The close-up of the study's wall compartment: a dark niche with the
// keeper's rolled chart; it covers the middle of the screen only.
Room StudyCompartmentCloseUp() {
  Room r("cu_study_compartment", 1366, 768);
  // One frame round the niche: the wall's wood on all four sides, the
  // shadowed back inside it and the niche's floor running from side to side
  // (the back's shading is painted first, as it fills whole rows).
  r.Paint("niche.png", 640, 400, [](Picture& p) {
    p.Gradient(0, 300, 0xFF3A2818u, 0xFF1A100Au);
    p.Rect(0, 300, 640, 400, 0xFF4A3020u);
    p.Rect(0, 300, 640, 304, 0xFF5A3C28u);
    p.Frame(0, 0, 640, 400, 24, kWoodDark);
  });
  r.Paint("sea_chart.png", 220, 70, [](Picture& p) {
    p.Rect(10, 10, 210, 60, 0xFFE9DBB0u);
    p.Ellipse(10.0f, 35.0f, 10.0f, 25.0f, 0xFFD9C48Fu);
    p.Ellipse(210.0f, 35.0f, 10.0f, 25.0f, 0xFFD9C48Fu);
    p.Rect(100, 10, 110, 60, kRed);
  });
  r.Add("#cu_compartment_niche", "niche.png", 363, 184);
  r.Add("sea_chart", "sea_chart.png", 573, 420);
  // The magnifier of the zoomed close-up, hidden until it opens.
  r.AddKind("cu_compartment_lens[zoom:cu_study_compartment]", 608, 309, 150, 150, 5);
  return r;
}

// The hall window's panes: five white panes in a frame, each tinted by the
// paint it takes, and three pots of paint on the sill.
Room HallWindowPuzzle() {
  Room r("mg_hall_window", 1366, 768);
  r.Paint("frame.png", 760, 560, PlatePainter(0xFF3A2418u));
  r.Paint("pane.png", 110, 260, [](Picture& p) {
    p.Rect(0, 0, 110, 260, 0xFFF0F0F0u);
    p.Rect(6, 6, 104, 254, 0xFFFFFFFFu);
  });
  const auto pot = [](uint32_t paint) {
    return [paint](Picture& p) {
      p.Rect(10, 20, 90, 100, 0xFF6A6A70u);
      p.Ellipse(50.0f, 22.0f, 40.0f, 12.0f, paint);
    };
  };
  r.Paint("pot_red.png", 100, 100, pot(0xFFD03020u));
  r.Paint("pot_blue.png", 100, 100, pot(0xFF2040D0u));
  r.Paint("pot_yellow.png", 100, 100, pot(0xFFE8D020u));
  r.Add("#hall_window_frame", "frame.png", 303, 104);
  const char* panes[] = {"pane1_red", "pane2_blue", "pane3_yellow", "pane4_red", "pane5_blue"};
  for (int i = 0; i < 5; ++i) r.Add(panes[i], "pane.png", 353 + i * 136, 140);
  r.Add("pot_red", "pot_red.png", 453, 520);
  r.Add("pot_blue", "pot_blue.png", 633, 520);
  r.Add("pot_yellow", "pot_yellow.png", 813, 520);
  // The fanlight above the frame is out of reach until the stepladder from
  // the hall stands open by the window.
  r.Paint("fanlight.png", 246, 70, [](Picture& p) {
    p.Rect(0, 0, 246, 70, 0xFFF0F0F0u);
    p.Rect(6, 6, 240, 64, 0xFFFFFFFFu);
  });
  const auto ladder = [](int spread) {
    return [spread](Picture& p) {
      const uint32_t wood = 0xFF9A6A38u;
      p.Rect(0, 0, 14, 300, wood);
      p.Rect(spread, 0, spread + 14, 300, wood);
      for (int y = 30; y < 300; y += 54) p.Rect(0, y, spread + 14, y + 10, wood);
    };
  };
  r.Paint("stepladder_open.png", 140, 300, ladder(120));
  r.Add("pane_high_yellow", "fanlight.png", 560, 24);
  r.Add("window_stepladder_open", "stepladder_open.png", 1080, 330);
  return r;
}

// The sundial's four stones, each showing one to three marks; every stone
// shows one mark when the dial is set.
Room SundialStones(const char* name = "mg_sundial_stones") {
  Room r(name, 1366, 768);
  r.Paint("dial.png", 600, 600, [](Picture& p) {
    p.Disc(300.0f, 300.0f, 298.0f, kBrass);
    p.Disc(300.0f, 300.0f, 280.0f, 0xFFA8A8A0u);
    p.Rect(296, 60, 304, 300, kDark);
  });
  const char* stones[] = {"stone_a", "stone_b", "stone_c", "stone_d"};
  for (const char* stone : stones)
    for (int v = 1; v <= 3; ++v)
      r.Paint(std::string(stone) + "_00" + std::to_string(v) + ".png", 80, 80, MarkedStonePainter(v, kStone));
  r.Add("#sundial_face", "dial.png", 383, 84);
  r.Add("stone_a_001", "stone_a_001.png", 643, 124);
  r.Add("stone_b_001", "stone_b_001.png", 863, 344);
  r.Add("stone_c_001", "stone_c_001.png", 643, 564);
  r.Add("stone_d_001", "stone_d_001.png", 423, 344);
  return r;
}

// The sundial's stones as a riddle: a scene of its own, so that the stones'
// chain of puzzles keeps its scene to itself, with the riddle's line above
// the dial in front of every picture, where the riddle's hint UI writes its
// clues.
Room SundialRiddle() {
  Room r = SundialStones("mg_sundial_riddle");
  r.AddKind("riddle_text[text:smallfont]", 383, 20, 600, 60, 5);
  return r;
}

// The sundial's levers: two levers (three positions each) move the two
// gnomon marks, each showing one to three notches.
Room SundialLevers() {
  Room r("mg_sundial_levers", 1366, 768);
  r.Paint("plate.png", 700, 500, PlatePainter(0xFF6A6A64u));
  for (const char* lever : {"lever_a", "lever_b"})
    for (int v = 1; v <= 3; ++v)
      r.Paint(std::string(lever) + "_00" + std::to_string(v) + ".png", 60, 160, [v](Picture& p) {
        p.Rect(24, 80, 36, 160, kDark);
        const int top = 10 + (v - 1) * 30;
        p.Rect(16, top, 44, top + 24, kBrass);
        p.Rect(27, top + 24, 33, 80, kBrass);
      });
  for (const char* gnomon : {"gnomon_a", "gnomon_b"})
    for (int v = 1; v <= 3; ++v)
      r.Paint(std::string(gnomon) + "_00" + std::to_string(v) + ".png", 80, 80, MarkedStonePainter(v, 0xFF8A9AAAu));
  r.Add("#sundial_lever_plate", "plate.png", 333, 134);
  r.Add("gnomon_a_001", "gnomon_a_001.png", 483, 214);
  r.Add("gnomon_b_001", "gnomon_b_001.png", 803, 214);
  r.Add("lever_a_001", "lever_a_001.png", 493, 404);
  r.Add("lever_b_001", "lever_b_001.png", 813, 404);
  return r;
}

// The sundial's rings: two knobs turn an outer and an inner ring, each
// with a notch that points up when the dial is set.
Room SundialRings() {
  Room r("mg_sundial_rings", 1366, 768);
  r.Paint("plate.png", 700, 560, PlatePainter(0xFF5A5A54u));
  r.Paint("ring_outer_001.png", 300, 300, [](Picture& p) {
    p.Disc(150.0f, 150.0f, 148.0f, kBrass);
    p.Disc(150.0f, 150.0f, 110.0f, 0x00000000u);
    p.Rect(140, 0, 160, 40, kDark);
  });
  r.Paint("ring_inner_001.png", 200, 200, [](Picture& p) {
    p.Disc(100.0f, 100.0f, 98.0f, 0xFF8A9AAAu);
    p.Disc(100.0f, 100.0f, 60.0f, kCream);
    p.Rect(92, 0, 108, 36, kRed);
  });
  for (const char* knob : {"knob_a", "knob_b"})
    for (int v = 1; v <= 4; ++v)
      r.Paint(std::string(knob) + "_00" + std::to_string(v) + ".png", 80, 80, MarkedStonePainter(v, kWood));
  r.Add("#sundial_ring_plate", "plate.png", 333, 104);
  r.Add("ring_outer_001", "ring_outer_001.png", 533, 154);
  r.Add("ring_inner_001", "ring_inner_001.png", 583, 204);
  r.Add("knob_a_001", "knob_a_001.png", 403, 544);
  r.Add("knob_b_001", "knob_b_001.png", 883, 544);
  // A magnifier over the dial's marks that follows the pointer (the zoom
  // record "sundial_rings" gives its frame and mask).
  r.AddKind("rings_lens[zoom:sundial_rings]", 608, 229, 150, 150, 5);
  return r;
}

// The torn map on the hall table: six pieces of the keeper's map (three by
// two, each 120 pixels square), a scrap of some other paper among them, and
// a brass button that scatters the pieces again.
Room TornMap() {
  Room r("mg_torn_map", 1366, 768);
  r.Paint("table.png", 900, 600, [](Picture& p) {
    p.Rect(0, 0, 900, 600, kWoodDark);
    p.Rect(12, 12, 888, 588, kWood);
    p.Rect(266, 76, 634, 324, 0xFF7A5030u);
  });
  const uint32_t inks[6] = {0xFFE9DBB0u, 0xFFE2D2A4u, 0xFFE9DBB0u, 0xFFE2D2A4u, 0xFFE9DBB0u, 0xFFE2D2A4u};
  for (int i = 0; i < 6; ++i) {
    const uint32_t paper = inks[i];
    r.Paint("map_" + std::to_string(i + 1) + ".png", 120, 120, [paper, i](Picture& p) {
      p.Rect(0, 0, 120, 120, paper);
      p.Rect(0, 0, 120, 3, 0xFF9A8460u);
      p.Rect(0, 0, 3, 120, 0xFF9A8460u);
      // The coast runs across the pieces; the number in dots tells a
      // piece's turn.
      p.Rect(0, 60 + (i % 3) * 6, 120, 64 + (i % 3) * 6, kInk);
      for (int d = 0; d <= i; ++d) p.Disc(14.0f + static_cast<float>(d) * 12.0f, 20.0f, 4.0f, kRed);
      p.Rect(0, 90, 120, 120, kPaleSea);
    });
  }
  r.Paint("scrap.png", 100, 90, [](Picture& p) {
    p.Rect(0, 0, 100, 90, 0xFFC8C8B8u);
    for (int y = 15; y < 90; y += 15) p.Rect(8, y, 92, y + 2, 0xFF707070u);
  });
  r.Paint("reset.png", 80, 80, RoundPainter(kBrass, kWoodDark));
  r.Add("#torn_map_table", "table.png", 233, 84);
  for (int i = 0; i < 6; ++i)
    r.Add("map_" + std::to_string(i + 1), "map_" + std::to_string(i + 1) + ".png", 503 + (i % 3) * 120,
          164 + (i / 3) * 120);
  r.Add("map_decoy", "scrap.png", 300, 560);
  r.Add("torn_map_reset", "reset.png", 1023, 574);
  return r;
}

// The hall's sea painting cut into nine square pieces (three by three,
// each 128 pixels) in its frame: sky above, the horizon with the sun across
// the middle row, the sea below; dots in a corner number the pieces. Each
// piece has a second picture with a gilt rim, shown once the painting is
// whole.
Room SeaPainting() {
  Room r("mg_sea_painting", 1366, 768);
  r.Paint("frame.png", 444, 444, [](Picture& p) {
    p.Rect(0, 0, 444, 444, kWoodDark);
    p.Frame(0, 0, 444, 444, 14, kBrass);
    p.Rect(28, 28, 416, 416, 0xFF20242Cu);
  });
  for (int i = 0; i < 9; ++i) {
    const int column = i % 3, row = i / 3;
    const auto piece = [column, row, i](bool gilt) {
      return [column, row, i, gilt](Picture& p) {
        if (row == 0) p.Rect(0, 0, 128, 128, kSky);
        if (row == 1) {
          p.Rect(0, 0, 128, 64, kSky);
          p.Rect(0, 64, 128, 128, kSea);
          if (column == 1) p.Disc(64.0f, 62.0f, 24.0f, kLamp);
        }
        if (row == 2) p.Rect(0, 0, 128, 128, kSea);
        if (row == 2 && column == 0) p.Rect(50, 40, 110, 54, kCream);
        for (int d = 0; d <= i; ++d)
          p.Disc(12.0f + static_cast<float>(d % 5) * 10.0f, 12.0f + static_cast<float>(d / 5) * 10.0f, 3.5f, kRed);
        if (gilt) p.Frame(0, 0, 128, 128, 4, kBrass);
      };
    };
    char name[32];
    std::snprintf(name, sizeof name, "sea_piece_%03d", i + 1);
    r.Paint(std::string(name) + ".png", 128, 128, piece(false));
    r.Paint(std::string(name) + "_done.png", 128, 128, piece(true));
  }
  r.Add("#sea_frame", "frame.png", 461, 162);
  for (int i = 0; i < 9; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "sea_piece_%03d", i + 1);
    r.Add(name, std::string(name) + ".png", 491 + (i % 3) * 128, 192 + (i / 3) * 128);
  }
  return r;
}

// The pump house's machinery, four puzzles one after the other. Its pipes:
// tiles of 100 pixels (line, turn, block, the inlet and the outlet, a
// bolted turn) that the layout file lays on a 5 x 4 grid; the room is only
// the wall behind them.
Room PumpPipes() {
  Room r("mg_pump_pipes", 1366, 768);
  r.Paint("wall.png", 560, 460, [](Picture& p) {
    p.Rect(0, 0, 560, 460, kWoodDark);
    p.Frame(0, 0, 560, 460, 10, kBrass);
    p.Rect(30, 30, 530, 430, 0xFF303438u);
  });
  // Kinds as the link swap numbers them: 0 line, 1 turn, 2 T-cross, 3 cross,
  // 4 block, 5 inlet, 6 outlet, 7 and 8 the two custom tiles (a valve wheel
  // and a gauge); a locked tile carries four red bolts.
  const auto tile = [](int kind, bool lock) {
    return [kind, lock](Picture& p) {
      p.Rect(0, 0, 100, 100, 0xFF5A5E64u);
      p.Frame(0, 0, 100, 100, 2, 0xFF404448u);
      if (kind == 4) {
        p.Rect(10, 10, 90, 90, kStone);
        p.Rect(10, 48, 90, 52, 0xFF6A6A64u);
      } else if (kind == 7) {
        p.Disc(50.0f, 50.0f, 30.0f, kRed);
        p.Disc(50.0f, 50.0f, 20.0f, 0xFF5A5E64u);
        p.Rect(46, 20, 54, 80, kRed);
        p.Rect(20, 46, 80, 54, kRed);
      } else if (kind == 8) {
        p.Disc(50.0f, 50.0f, 30.0f, kCream);
        p.Rect(48, 26, 52, 52, kDark);
        p.Disc(50.0f, 50.0f, 5.0f, kDark);
      } else {
        // The arms: up but for the T-cross; down for the line and the
        // crosses, right for the turns and the crosses, left for the crosses.
        if (kind != 2) p.Rect(38, 0, 62, 62, kBrass);
        if (kind == 0) p.Rect(38, 38, 62, 100, kBrass);
        if (kind == 1 || kind == 2 || kind == 3) p.Rect(38, 38, 100, 62, kBrass);
        if (kind == 2 || kind == 3) p.Rect(38, 38, 62, 100, kBrass);
        if (kind == 2 || kind == 3) p.Rect(0, 38, 62, 62, kBrass);
        if (kind == 5) p.Disc(50.0f, 60.0f, 24.0f, kSea);
        if (kind == 6) p.Disc(50.0f, 60.0f, 24.0f, kDark);
      }
      if (lock)
        for (int b = 0; b < 4; ++b) p.Disc(12.0f + (b % 2) * 76.0f, 12.0f + (b / 2) * 76.0f, 6.0f, kRed);
    };
  };
  const char* const kinds[] = {"line", "turn", "tcross", "cross", "block", "start", "stop", "custom1", "custom2"};
  for (int kind = 0; kind < 9; ++kind) {
    const std::string name = std::string("pipe_") + kinds[kind];
    r.Paint(name + ".png", 100, 100, tile(kind, false));
    r.Paint(name + "_lock.png", 100, 100, tile(kind, true));
  }
  r.Add("#pump_pipes_wall", "wall.png", 403, 154);
  return r;
}

// The sluices: four gates along a channel, each with its number, and the
// wheel that works the middle pair's sluice.
Room PumpSluices() {
  Room r("mg_pump_sluices", 1366, 768);
  r.Paint("channel.png", 1000, 420, [](Picture& p) {
    p.Rect(0, 0, 1000, 420, kStone);
    p.Rect(20, 150, 980, 270, kSea);
    p.Rect(380, 270, 620, 380, kSea);
  });
  for (int i = 0; i < 4; ++i)
    r.Paint("sluice_" + std::to_string(i + 1) + ".png", 80, 120, [i](Picture& p) {
      p.Rect(0, 0, 80, 120, kWood);
      p.Frame(0, 0, 80, 120, 4, kWoodDark);
      for (int d = 0; d <= i; ++d)
        p.Disc(20.0f + static_cast<float>(d % 2) * 40.0f, 30.0f + (d / 2) * 40.0f, 9.0f, kCream);
    });
  r.Paint("wheel.png", 120, 120, [](Picture& p) {
    p.Disc(60.0f, 60.0f, 58.0f, kBrass);
    p.Disc(60.0f, 60.0f, 44.0f, kWoodDark);
    p.Rect(56, 4, 64, 116, kBrass);
    p.Rect(4, 56, 116, 64, kBrass);
    p.Disc(60.0f, 60.0f, 12.0f, kBrass);
  });
  r.Add("#pump_channel", "channel.png", 183, 150);
  const int xs[4] = {243, 523, 763, 1043};
  for (int i = 0; i < 4; ++i)
    r.Add("sluice_" + std::to_string(i + 1), "sluice_" + std::to_string(i + 1) + ".png", xs[i], 300);
  r.Add("pump_wheel", "wheel.png", 583, 590);
  // Two switch levers, each with its lamp: the outer one lets the end gates
  // trade with their neighbours, the middle one lets the wheel work.
  r.Paint("switch_lever.png", 70, 110, [](Picture& p) {
    p.Rect(0, 80, 70, 110, kWoodDark);
    p.Rect(30, 0, 40, 84, kBrass);
    p.Disc(35.0f, 10.0f, 12.0f, kRed);
  });
  r.Paint("switch_lamp.png", 44, 44, [](Picture& p) {
    p.Disc(22.0f, 22.0f, 21.0f, kBrass);
    p.Disc(22.0f, 22.0f, 15.0f, kLamp);
  });
  r.Add("sluice_switch_outer", "switch_lever.png", 300, 600);
  r.Add("sluice_lamp_outer", "switch_lamp.png", 384, 636);
  r.Add("sluice_switch_middle", "switch_lever.png", 760, 600);
  r.Add("sluice_lamp_middle", "switch_lamp.png", 844, 636);
  return r;
}

// The valves: four gauges whose needles the two levers move round, the
// last two a green pair that may stand either way.
Room PumpLevers() {
  Room r("mg_pump_levers", 1366, 768);
  r.Paint("board.png", 800, 460, BoxPainter(kWoodDark, kBrass, 10));
  const uint32_t needles[3] = {kRed, kBlue, kGreen};
  const char* labels[3] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i)
    r.Paint(std::string("valve_") + labels[i] + ".png", 140, 140, [i, needles](Picture& p) {
      p.Disc(70.0f, 70.0f, 68.0f, kBrass);
      p.Disc(70.0f, 70.0f, 58.0f, kCream);
      p.Rect(64, 16 + i * 10, 76, 70, needles[i]);
      p.Disc(70.0f, 70.0f, 10.0f, kDark);
    });
  r.Paint("lever.png", 60, 140, [](Picture& p) {
    p.Rect(24, 20, 36, 140, kStone);
    p.Disc(30.0f, 18.0f, 16.0f, kRed);
  });
  r.Add("#pump_levers_board", "board.png", 283, 154);
  for (int i = 0; i < 3; ++i)
    r.Add(std::string("valve_") + labels[i], std::string("valve_") + labels[i] + ".png", 313 + i * 190, 214);
  r.Add("valve_d", "valve_c.png", 883, 214);
  // The first lever between the first two gauges, the second under the
  // third, the middle of the three it turns.
  r.Add("lever_1", "lever.png", 448, 414);
  r.Add("lever_2", "lever.png", 733, 414);
  return r;
}

// The tiles: a 4 x 4 floor of coloured tiles where no colour may repeat
// along a row or a column; two tiles are set in the floor for good.
Room PumpTiles() {
  Room r("mg_pump_tiles", 1366, 768);
  // The colours of the cells as the floor is solved (a Latin square).
  static constexpr int kSquare[4][4] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {3, 4, 1, 2}, {4, 3, 2, 1}};
  const uint32_t colours[5] = {0, kRed, kBlue, kLamp, kGreen};
  r.Paint("floor.png", 460, 460, [&](Picture& p) {
    p.Rect(0, 0, 460, 460, kWoodDark);
    p.Frame(0, 0, 460, 460, 10, kBrass);
    // The set tiles: the first row's first cell and the third row's last.
    p.Rect(30, 30, 130, 130, colours[kSquare[0][0]]);
    p.Frame(30, 30, 130, 130, 8, kDark);
    p.Rect(330, 230, 430, 330, colours[kSquare[2][3]]);
    p.Frame(330, 230, 430, 330, 8, kDark);
  });
  r.Add("#pump_tiles_floor", "floor.png", 453, 154);
  for (int value = 1; value <= 4; ++value)
    r.Paint("tile_" + std::to_string(value) + ".png", 100, 100, [&, value](Picture& p) {
      p.Rect(0, 0, 100, 100, colours[value]);
      p.Frame(0, 0, 100, 100, 4, kCream);
    });
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      if ((row == 0 && column == 0) || (row == 2 && column == 3)) continue;
      r.Add("tile_" + std::to_string(row + 1) + "_" + std::to_string(column + 1),
            "tile_" + std::to_string(kSquare[row][column]) + ".png", 483 + column * 100, 184 + row * 100);
    }
  return r;
}

// The hall clock's face cut into a 4 x 4 sliding picture: fifteen pieces,
// the bottom right cell empty. Each piece shows its part of the face (the
// rim, the hour marks, the two hands) inside a thin edge.
Room ClockFace() {
  Room r("mg_clock_face", 1366, 768);
  constexpr int kPiece = 100;
  r.Paint("case.png", 440, 440, PlatePainter(kWoodDark));
  r.Add("#clock_face_case", "case.png", 463, 144);
  const auto face = [](Picture& p, float ox, float oy) {
    p.Rect(0, 0, kPiece, kPiece, kWoodDark);
    p.Disc(200.0f - ox, 200.0f - oy, 196.0f, kBrass);
    p.Disc(200.0f - ox, 200.0f - oy, 184.0f, kCream);
    for (int hour = 0; hour < 12; ++hour) {
      const float a = static_cast<float>(hour) * 3.14159265f / 6.0f;
      const float size = hour % 3 == 0 ? 14.0f : 8.0f;
      p.Disc(200.0f + std::sin(a) * 160.0f - ox, 200.0f - std::cos(a) * 160.0f - oy, size, kDark);
    }
    // The hour hand towards ten, the minute hand towards two.
    for (int step = 0; step <= 20; ++step) {
      const float t = static_cast<float>(step) / 20.0f;
      p.Disc(200.0f - 95.0f * t * 0.866f - ox, 200.0f - 95.0f * t * 0.5f - oy, 9.0f, kBeam);
      p.Disc(200.0f + 140.0f * t * 0.866f - ox, 200.0f - 140.0f * t * 0.5f - oy, 6.0f, kRed);
    }
    p.Disc(200.0f - ox, 200.0f - oy, 14.0f, kBrass);
    p.Frame(0, 0, kPiece, kPiece, 2, kWood);
  };
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      if (row == 3 && column == 3) continue;
      const std::string name = "clock_piece_" + std::to_string(row + 1) + "_" + std::to_string(column + 1);
      r.Paint(name + ".png", kPiece, kPiece, [&face, row, column](Picture& p) {
        face(p, static_cast<float>(column * kPiece), static_cast<float>(row * kPiece));
      });
      r.Add(name, name + ".png", 483 + column * kPiece, 164 + row * kPiece);
    }
  return r;
}

// The globe stand's rune rows: three rows of four rune tiles on a track six
// cells wide. Every row has the same four runes at the same four cells (the
// first, third, fourth and sixth), each rune its own number of strokes, so
// a column holds one rune when the rows are slid home.
Room GlobeRows() {
  Room r("mg_globe_rows", 1366, 768);
  constexpr int kCell = 90;
  r.Paint("track.png", 600, 330, [](Picture& p) {
    p.Rect(0, 0, 600, 330, kBrass);
    p.Rect(8, 8, 592, 322, kPanel);
    for (int row = 0; row < 3; ++row) p.Rect(20, 30 + row * kCell + 40, 580, 30 + row * kCell + 50, kWoodDark);
  });
  r.Add("#globe_rows_track", "track.png", 383, 194);
  const uint32_t tints[3] = {kSea, kGreen, kRed};
  const int homes[4] = {0, 2, 3, 5};
  for (int row = 0; row < 3; ++row)
    for (int rune = 1; rune <= 4; ++rune) {
      const std::string name = "globe_rune_" + std::to_string(row + 1) + "_" + std::to_string(rune);
      const uint32_t tint = tints[row];
      r.Paint(name + ".png", kCell, kCell, [tint, rune](Picture& p) {
        p.Rect(0, 0, kCell, kCell, kBrass);
        p.Rect(4, 4, kCell - 4, kCell - 4, tint);
        p.Disc(45.0f, 45.0f, 36.0f, Picture::Mix(tint, kCream, 0.6f));
        for (int i = 0; i < rune; ++i) {
          const int x = 45 - (rune - 1) * 9 + i * 18;
          p.Rect(x - 3, 25, x + 3, 65, kDark);
        }
      });
      r.Add(name, name + ".png", 413 + homes[rune - 1] * kCell, 224 + row * kCell);
    }
  // A lamp right of each row, in the row's tint; the minigame lights it.
  for (int row = 0; row < 3; ++row) {
    const std::string name = "globe_lamp_" + std::to_string(row + 1);
    const uint32_t tint = tints[row];
    r.Paint(name + ".png", 50, 50, [tint](Picture& p) {
      p.Disc(25.0f, 25.0f, 24.0f, kBrass);
      p.Disc(25.0f, 25.0f, 18.0f, Picture::Mix(tint, kCream, 0.7f));
      p.Disc(25.0f, 25.0f, 9.0f, kCream);
    });
    r.Add(name, name + ".png", 1000, 244 + row * kCell);
  }
  return r;
}

// The log pile by the garden's shed: a yard of six by four cells with the
// way out on the right of its top row (the first round) and of its bottom
// row (the second). Round one: the barrow (two cells across) behind a tall
// log, a square stack and a short log; round two: the sled behind the same
// kinds of logs.
Room LogPile() {
  Room r("mg_log_pile", 1366, 768);
  constexpr int kCell = 80;
  constexpr int kLeft = 363;
  constexpr int kTop = 224;
  r.Paint("yard.png", 600, 360, [](Picture& p) {
    p.Rect(0, 0, 600, 360, kWoodDark);
    p.Rect(10, 10, 500, 350, 0xFF6A5A3Au);
    p.Rect(500, 10, 590, 90, kLamp);
    p.Rect(500, 270, 590, 350, kLamp);
  });
  r.Add("#log_pile_yard", "yard.png", kLeft - 10, kTop - 10);
  const auto log = [](int w, int h, uint32_t bark) {
    return [w, h, bark](Picture& p) {
      p.Rect(0, 0, w, h, kBeam);
      p.Rect(4, 4, w - 4, h - 4, bark);
      for (int x = 12; x < w - 8; x += 24) p.Rect(x, 8, x + 4, h - 8, Picture::Mix(bark, kDark, 0.3f));
    };
  };
  r.Paint("barrow.png", 2 * kCell, kCell, [](Picture& p) {
    p.Rect(10, 10, 150, 50, kRed);
    p.Rect(0, 50, 160, 58, kWoodDark);
    p.Disc(120.0f, 64.0f, 14.0f, kDark);
  });
  r.Paint("sled.png", 2 * kCell, kCell, [](Picture& p) {
    p.Rect(10, 14, 150, 48, kBlue);
    p.Rect(0, 56, 160, 64, kBrass);
  });
  r.Paint("log_long.png", kCell, 3 * kCell, log(kCell, 3 * kCell, kWood));
  r.Paint("log_square.png", 2 * kCell, 2 * kCell, log(2 * kCell, 2 * kCell, 0xFF8A5A30u));
  r.Paint("log_short.png", 2 * kCell, kCell, log(2 * kCell, kCell, 0xFFAA7A4Au));
  const auto at = [](int column, int row) { return std::pair<int, int>{kLeft + column * kCell, kTop + row * kCell}; };
  const auto place = [&](const std::string& name, const std::string& file, int column, int row) {
    const auto [x, y] = at(column, row);
    r.Add(name, file, x, y);
  };
  place("barrow", "barrow.png", 0, 0);
  place("log_long", "log_long.png", 3, 0);
  place("log_square", "log_square.png", 4, 0);
  place("log_short", "log_short.png", 4, 3);
  place("sled", "sled.png", 0, 3);
  place("log_b_long", "log_long.png", 2, 1);
  place("log_b_square", "log_square.png", 4, 2);
  place("log_b_short", "log_short.png", 4, 0);
  return r;
}

// The shell box's halves: four shells on the left of the tray and four on
// the right, each side marked by its rim colour and each shell by its dots;
// pieces only trade places within their own side.
Room ShellHalves() {
  Room r("mg_shell_halves", 1366, 768);
  r.Paint("tray.png", 760, 200, [](Picture& p) {
    p.Rect(0, 0, 760, 200, kWoodDark);
    p.Frame(0, 0, 380, 200, 8, kBlue);
    p.Frame(380, 0, 760, 200, 8, kRed);
  });
  r.Add("#shell_halves_tray", "tray.png", 303, 284);
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 4; ++i) {
      const std::string name = std::string(side == 0 ? "half_l" : "half_r") + std::to_string(i + 1);
      r.Paint(name + ".png", 80, 80, [side, i](Picture& p) {
        p.Disc(40.0f, 40.0f, 36.0f, side == 0 ? kSkyLow : 0xFFF0C8B0u);
        p.Frame(0, 0, 80, 80, 3, side == 0 ? kBlue : kRed);
        for (int d = 0; d <= i; ++d) p.Disc(22.0f + static_cast<float>(d) * 12.0f, 40.0f, 4.0f, kDark);
      });
      r.Add(name, name + ".png", 323 + side * 380 + i * 88, 344);
    }
  return r;
}

// The sort: three shells and three stones, the shells in the blue tray on
// the left and the stones in the grey one on the right; a stone stands
// upright (its mark on top), a shell any way round.
Room ShellSorts() {
  Room r("mg_shell_sorts", 1366, 768);
  r.Paint("trays.png", 760, 200, [](Picture& p) {
    p.Rect(0, 0, 760, 200, kWoodDark);
    p.Rect(20, 20, 360, 180, kBlue);
    p.Rect(400, 20, 740, 180, kStone);
  });
  r.Add("#shell_sorts_trays", "trays.png", 303, 284);
  for (int i = 0; i < 6; ++i) {
    const bool shell = i < 3;
    const std::string name = "sort_" + std::to_string(i + 1);
    r.Paint(name + ".png", 90, 90, [shell, i](Picture& p) {
      if (shell) {
        p.Disc(45.0f, 45.0f, 40.0f, kCream);
        for (int d = 0; d <= i; ++d) p.Disc(30.0f + static_cast<float>(d) * 15.0f, 45.0f, 5.0f, kLamp);
      } else {
        p.Rect(8, 8, 82, 82, 0xFF5A5A56u);
        p.Rect(35, 8, 55, 30, kRed);
        for (int d = 0; d < i - 2; ++d) p.Disc(30.0f + static_cast<float>(d) * 15.0f, 60.0f, 5.0f, kCream);
      }
    });
    r.Add(name, name + ".png", 338 + (i % 3) * 110 + (shell ? 0 : 380), 339);
  }
  return r;
}

// The gems: two jewels and two coins, each showing its own stone in the
// colour of the place it holds: red and blue for the jewels, gold and
// silver for the coins.
Room ShellGems() {
  Room r("mg_shell_gems", 1366, 768);
  r.Paint("cloth.png", 600, 220, BoxPainter(0xFF3A2A4Au, kBrass, 6));
  r.Add("#shell_gems_cloth", "cloth.png", 383, 274);
  const struct {
    const char* name;
    bool coin;
  } kinds[4] = {{"gem", false}, {"ring", false}, {"coin", true}, {"medal", true}};
  const struct {
    const char* suffix;
    uint32_t colour;
  } variants[4] = {{"_red", kRed}, {"_blue", kBlue}, {"_gold", kLamp}, {"_silver", 0xFFD0D0D8u}};
  for (int k = 0; k < 4; ++k)
    for (int v = kinds[k].coin ? 2 : 0; v < (kinds[k].coin ? 4 : 2); ++v) {
      const uint32_t colour = variants[v].colour;
      const bool round = k % 2 == 1;
      r.Paint(std::string(kinds[k].name) + variants[v].suffix + ".png", 100, 100, [colour, round](Picture& p) {
        if (round) {
          p.Disc(50.0f, 50.0f, 44.0f, colour);
          p.Disc(50.0f, 50.0f, 20.0f, kDark);
        } else {
          p.Rect(14, 14, 86, 86, colour);
          p.Frame(14, 14, 86, 86, 6, kCream);
        }
      });
    }
  r.Add("gem_red", "gem_red.png", 413, 334);
  r.Add("ring_blue", "ring_blue.png", 553, 334);
  r.Add("coin_gold", "coin_gold.png", 713, 334);
  r.Add("medal_silver", "medal_silver.png", 853, 334);
  return r;
}

// The chart in the shell box: four squares of one coast, each with its own
// landmark, laid out in a square on the parchment.
Room ShellChart() {
  Room r("mg_shell_chart", 1366, 768);
  r.Paint("cloth.png", 420, 420, BoxPainter(0xFF3A2A4Au, kBrass, 6));
  r.Add("#shell_chart_cloth", "cloth.png", 473, 174);
  const uint32_t marks[4] = {kRed, kBlue, kGreen, kLamp};
  for (int i = 0; i < 4; ++i) {
    const std::string name = "shell_chart_" + std::to_string(i + 1);
    const int column = i % 2;
    const int row = i / 2;
    const uint32_t mark = marks[i];
    r.Paint(name + ".png", 180, 180, [column, row, mark, i](Picture& p) {
      p.Rect(0, 0, 180, 180, kParchment);
      // The coast runs across the whole chart: sea to the right and below.
      if (column == 1) p.Rect(60, 0, 180, 180, kPaleSea);
      if (row == 1) p.Rect(0, 90, 180, 180, kPaleSea);
      p.Disc(90.0f, 90.0f, 28.0f, mark);
      for (int d = 0; d <= i; ++d) p.Disc(40.0f + static_cast<float>(d) * 30.0f, 150.0f, 8.0f, kInk);
      p.Frame(0, 0, 180, 180, 4, kInk);
    });
    r.Add(name, name + ".png", 493 + column * 200, 194 + row * 200);
  }
  return r;
}

// The keeper's balance: a beam over pans, weights standing on them (the
// heavier the wider), each stage's pans told apart by their rims.
namespace {
void PaintWeight(Picture& p, int weight) {
  const float radius = 14.0f + static_cast<float>(weight) * 6.0f;
  p.Disc(40.0f, 40.0f, radius, kBrass);
  p.Disc(40.0f, 40.0f, radius - 4.0f, kWoodDark);
  for (int d = 0; d < weight; ++d) p.Disc(28.0f + static_cast<float>(d) * 8.0f, 40.0f, 3.0f, kCream);
}
// A stage's pans, each with its row of weights laid along it.
Room BalanceStage(const char* room, const char* stem, const std::vector<std::vector<int>>& pans) {
  Room r(room, 1366, 768);
  const int panWidth = 300;
  const int gap = 40;
  const int count = static_cast<int>(pans.size());
  const int width = count * panWidth + (count - 1) * gap;
  const int left = (1366 - width) / 2;
  const uint32_t rims[3] = {kBlue, kRed, kGreen};
  r.Paint("beam.png", width, 40, [](Picture& p) { p.Rect(0, 0, static_cast<int>(p.Width()), 40, kBrass); });
  r.Add(std::string("#") + stem + "_beam", "beam.png", left, 250);
  int n = 0;
  for (int pan = 0; pan < count; ++pan) {
    const std::string panFile = "pan_" + std::to_string(pan + 1) + ".png";
    const uint32_t rim = rims[pan % 3];
    r.Paint(panFile, panWidth, 60, [rim](Picture& p) {
      p.Rect(0, 20, static_cast<int>(p.Width()), 60, kWoodDark);
      p.Rect(0, 20, static_cast<int>(p.Width()), 28, rim);
    });
    r.Add(std::string("#") + stem + "_pan" + std::to_string(pan + 1), panFile, left + pan * (panWidth + gap), 420);
    for (size_t i = 0; i < pans[static_cast<size_t>(pan)].size(); ++i) {
      const int weight = pans[static_cast<size_t>(pan)][i];
      const std::string name = std::string(stem) + "_" + std::to_string(++n);
      r.Paint(name + ".png", 80, 80, [weight](Picture& p) { PaintWeight(p, weight); });
      r.Add(name, name + ".png", left + pan * (panWidth + gap) + 10 + static_cast<int>(i) * 96, 350);
    }
  }
  return r;
}
}  // namespace

Room BalanceWeights() { return BalanceStage("mg_balance_weights", "bw", {{3, 1, 1}, {2, 2, 1}}); }

Room BalanceNeedle() {
  Room r = BalanceStage("mg_balance_needle", "bn", {{4, 1, 1}, {3, 2, 1}});
  // The needle over the beam's middle, turned by the tilt.
  r.Paint("needle.png", 16, 160, [](Picture& p) {
    p.Rect(6, 0, 10, 150, kDark);
    p.Disc(8.0f, 150.0f, 8.0f, kBrass);
  });
  r.Add("bn_needle", "needle.png", 675, 100);
  return r;
}

Room BalancePans() {
  Room r = BalanceStage("mg_balance_pans", "bp", {{1, 1, 2}, {3, 1, 2}, {3, 3, 2}});
  // The pans' gauges below them (ui/bp_gauge.ui), one bar for each pan.
  r.AddRect("bp_gauge[widget]", 173, 560, 1020, 40);
  return r;
}

Room BalanceLift() {
  Room r = BalanceStage("mg_balance_lift", "bl", {{3, 2, 1}, {2, 2, 2}});
  // The platforms under the pans, lowered by what they carry.
  r.Paint("platform.png", 300, 24, [](Picture& p) { p.Rect(0, 0, static_cast<int>(p.Width()), 24, kStone); });
  r.Add("bl_plat_l", "platform.png", 363, 480);
  r.Add("bl_plat_r", "platform.png", 703, 480);
  return r;
}

// The album's photos: a harbour, the keeper, the garden and the sea, each
// with enough in it that every piece can be told apart; their sizes fill
// their images, so a photo cut into pieces has no empty edge.
namespace {
std::function<void(Picture&)> PhotoPainter(uint32_t sky, uint32_t ground, uint32_t thing, int seed) {
  return [=](Picture& p) {
    const int w = static_cast<int>(p.Width());
    const int h = static_cast<int>(p.Height());
    p.Rect(0, 0, w, h, sky);
    p.Rect(0, h * 2 / 3, w, h, ground);
    p.Disc(static_cast<float>(w) * 0.25f, static_cast<float>(h) * 0.3f, static_cast<float>(h) * 0.12f, kLamp);
    p.Rect(w / 2, h / 3, w / 2 + w / 8, h * 2 / 3, thing);
    for (int i = 0; i < 6; ++i)
      p.Disc(static_cast<float>((i * 97 + seed * 31) % w), static_cast<float>(h * 2 / 3 + (i * 23 + seed) % (h / 3)),
             6.0f, kCream);
    p.Frame(0, 0, w, h, 6, kDark);
  };
}
Room AlbumStage(const char* room, const char* stem, const std::vector<const char*>& photos, int photoWidth,
                int photoHeight, const std::vector<std::pair<int, int>>& bases) {
  Room r(room, 1366, 768);
  r.Paint("page.png", 1166, 520, BoxPainter(0xFFEDE3C8u, kWoodDark, 10));
  r.Add(std::string("#") + stem + "_page", "page.png", 100, 140);
  const uint32_t things[4] = {kRed, kBlue, kGreen, kBrass};
  const uint32_t skies[4] = {kSky, kSkyLow, 0xFF8AA0C0u, 0xFFB0C8D8u};
  for (size_t i = 0; i < photos.size(); ++i)
    r.Paint(std::string(photos[i]) + ".png", photoWidth, photoHeight,
            PhotoPainter(skies[i % 4], kSea, things[i % 4], static_cast<int>(i) + 1));
  // Each place a photo is laid shows its empty slot on the page, under the
  // pieces laid over it.
  r.Paint("slot.png", photoWidth, photoHeight, [](Picture& p) {
    const int w = static_cast<int>(p.Width());
    const int h = static_cast<int>(p.Height());
    p.Rect(0, 0, w, h, 0xFFC8B994u);
    p.Frame(0, 0, w, h, 4, kWoodDark);
  });
  int n = 0;
  for (const auto& base : bases)
    r.Add(std::string(stem) + "_base" + std::to_string(++n), "slot.png", base.first, base.second);
  return r;
}
}  // namespace

Room AlbumPhotos() {
  return AlbumStage("mg_album_photos", "ap", {"photo_harbour", "photo_keeper"}, 512, 256, {{427, 256}});
}

Room AlbumPages() {
  return AlbumStage("mg_album_pages", "apg", {"page_harbour", "page_keeper", "page_garden"}, 256, 256,
                    {{383, 256}, {727, 256}});
}

Room AlbumSpread() {
  return AlbumStage("mg_album_spread", "asp", {"spread_sea", "spread_sky"}, 256, 256, {{383, 256}, {727, 256}});
}

// The garden shed's shelf: a crate for the seed packets on the left and a
// rack for the tools on the right (the layout's volumes of types 0 and 1),
// the packets and tools lying scattered on the bench below.
Room ShedShelf() {
  Room r("mg_shed_shelf", 1366, 768);
  r.Paint("wall.png", 800, 520, [](Picture& p) {
    p.Rect(0, 0, 800, 520, kWoodDark);
    for (int x = 0; x < 800; x += 50) p.Rect(x, 0, x + 4, 520, kBeam);
    p.Rect(0, 390, 800, 470, kWood);
  });
  r.Add("#shed_shelf_wall", "wall.png", 283, 124);
  r.Paint("seed_crate.png", 320, 200, [](Picture& p) {
    p.Rect(0, 0, 320, 200, kBeam);
    p.Rect(8, 8, 312, 192, 0xFF7A6A3Au);
    p.Rect(120, 80, 200, 120, kLamp);
  });
  r.Add("#shed_shelf_seeds", "seed_crate.png", 323, 164);
  r.Paint("tool_rack.png", 320, 200, [](Picture& p) {
    p.Rect(0, 0, 320, 200, kBeam);
    p.Rect(8, 8, 312, 192, 0xFF5A6A6Au);
    for (int x = 40; x < 320; x += 80) p.Rect(x, 16, x + 8, 40, kStone);
  });
  r.Add("#shed_shelf_tools", "tool_rack.png", 723, 164);
  const uint32_t packets[3] = {kRed, kLamp, kGreen};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "seed_packet_" + std::to_string(i + 1);
    const uint32_t tint = packets[i];
    r.Paint(name + ".png", 64, 64, [tint](Picture& p) {
      p.Rect(10, 4, 54, 60, kCream);
      p.Rect(14, 20, 50, 56, tint);
      p.Disc(32.0f, 38.0f, 8.0f, kGreenDark);
    });
    r.Add(name, name + ".png", 353 + i * 90, 234);
  }
  r.Paint("garden_fork.png", 64, 64, [](Picture& p) {
    p.Rect(29, 4, 35, 40, kWood);
    for (int t = 0; t < 4; ++t) p.Rect(18 + t * 8, 40, 22 + t * 8, 62, kStone);
    p.Rect(18, 38, 48, 42, kStone);
  });
  r.Add("garden_fork", "garden_fork.png", 753, 234);
  r.Paint("hand_rake.png", 64, 64, [](Picture& p) {
    p.Rect(29, 4, 35, 44, kWood);
    p.Rect(8, 44, 56, 50, kStone);
    for (int t = 0; t < 6; ++t) p.Rect(9 + t * 8, 50, 12 + t * 8, 62, kStone);
  });
  r.Add("hand_rake", "hand_rake.png", 843, 234);
  r.Paint("shears.png", 64, 64, [](Picture& p) {
    p.Triangle(20.0f, 4.0f, 28.0f, 4.0f, 34.0f, 40.0f, kStone);
    p.Triangle(44.0f, 4.0f, 36.0f, 4.0f, 30.0f, 40.0f, kStone);
    p.Disc(24.0f, 52.0f, 9.0f, kRed);
    p.Disc(40.0f, 52.0f, 9.0f, kRed);
    p.Disc(32.0f, 34.0f, 7.0f, kBrass);
  });
  r.Add("shears", "shears.png", 933, 234);
  return r;
}

constexpr uint32_t kDarkInk = 0xFF3A2A1Au;

// The sea chest's lock seen close: a brass plate with three code windows
// above four symbol keys (star, wave, moon, anchor), an enter lever on the
// right and a back lever on the left.
Room ChestLock() {
  Room r("mg_chest_lock", 1366, 768);
  r.Paint("plate.png", 720, 440, [](Picture& p) {
    p.Rect(0, 0, 720, 440, kWoodDark);
    p.Frame(0, 0, 720, 440, 10, kBrass);
    p.Rect(180, 40, 540, 176, 0xFF3A2A1Au);
  });
  r.Add("#chest_lock_plate", "plate.png", 323, 140);
  r.Paint("code_empty.png", 96, 96, [](Picture& p) {
    p.Rect(0, 0, 96, 96, 0xFF201810u);
    p.Frame(0, 0, 96, 96, 4, kBrass);
  });
  for (int i = 0; i < 3; ++i)
    r.Add("chest_code_slot" + std::to_string(i + 1), "code_empty.png", 523 + i * 112, 200);
  const auto key = [](Picture& p) {
    p.Rect(0, 0, 96, 96, kCream);
    p.Frame(0, 0, 96, 96, 5, kBrass);
  };
  r.Paint("key_star.png", 96, 96, [key](Picture& p) {
    key(p);
    p.Triangle(48.0f, 14.0f, 22.0f, 66.0f, 74.0f, 66.0f, kLamp);
    p.Triangle(48.0f, 82.0f, 22.0f, 32.0f, 74.0f, 32.0f, kLamp);
  });
  r.Paint("key_wave.png", 96, 96, [key](Picture& p) {
    key(p);
    for (int x = 14; x < 82; x += 4) {
      const int y = 48 + static_cast<int>(14.0 * std::sin((x - 14) * 0.18));
      p.Rect(x, y - 5, x + 4, y + 5, kSea);
    }
  });
  r.Paint("key_moon.png", 96, 96, [key](Picture& p) {
    key(p);
    p.Disc(48.0f, 48.0f, 28.0f, kLamp);
    p.Disc(60.0f, 40.0f, 24.0f, kCream);
  });
  r.Paint("key_anchor.png", 96, 96, [key](Picture& p) {
    key(p);
    p.Rect(44, 20, 52, 76, kDarkInk);
    p.Rect(30, 30, 66, 36, kDarkInk);
    p.Rect(22, 70, 74, 78, kDarkInk);
    p.Disc(48.0f, 18.0f, 6.0f, kDarkInk);
  });
  const char* keys[] = {"star", "wave", "moon", "anchor"};
  for (int i = 0; i < 4; ++i)
    r.Add(std::string("chest_key_") + keys[i], std::string("key_") + keys[i] + ".png", 413 + i * 140, 380);
  r.Paint("lever_enter.png", 128, 64, [](Picture& p) {
    p.Rect(0, 0, 128, 64, kGreenDark);
    p.Frame(0, 0, 128, 64, 4, kBrass);
    p.Triangle(40.0f, 16.0f, 40.0f, 48.0f, 88.0f, 32.0f, kCream);
  });
  r.Add("chest_enter", "lever_enter.png", 783, 508);
  r.Paint("lever_back.png", 128, 64, [](Picture& p) {
    p.Rect(0, 0, 128, 64, kRed);
    p.Frame(0, 0, 128, 64, 4, kBrass);
    p.Triangle(88.0f, 16.0f, 88.0f, 48.0f, 40.0f, 32.0f, kCream);
  });
  r.Add("chest_back", "lever_back.png", 455, 508);
  // The instructions drawn over the lock while its button is held: arrows
  // from the keys to the code's places and from the code to the lever.
  r.Paint("instructions.png", 1366, 768, [](Picture& p) {
    p.Frame(323, 140, 1043, 580, 6, 0xC0F2C14Eu);
    for (int x = 420; x < 960; x += 135) p.Rect(x, 236, x + 6, 330, 0xC0F2C14Eu);
    p.Rect(560, 530, 806, 536, 0xC0F2C14Eu);
    p.Triangle(806.0f, 520.0f, 806.0f, 546.0f, 830.0f, 533.0f, 0xC0F2C14Eu);
  });
  return r;
}

// The garden's signal mast seen close: three flags on the halyard, each
// hoisted (upright) or lowered (upside down) by a click, and the bell that
// asks whether they fly as the keeper's signal says.
Room MastFlags() {
  Room r("mg_mast_flags", 1366, 768);
  r.Paint("sky.png", 640, 520, [](Picture& p) {
    p.Gradient(0, 520, 0xFF6A9AC8u, 0xFFB8D4E8u);
    p.Rect(300, 0, 316, 520, kWood);
  });
  r.Add("#mast_flags_sky", "sky.png", 363, 124);
  const uint32_t colours[3] = {kRed, kLamp, kSea};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "mast_flag" + std::to_string(i + 1);
    const uint32_t colour = colours[i];
    r.Paint(name + ".png", 128, 96, [colour](Picture& p) {
      p.Rect(0, 0, 8, 96, kDarkInk);
      p.Rect(8, 12, 92, 84, colour);
      p.Triangle(92.0f, 12.0f, 92.0f, 84.0f, 124.0f, 48.0f, colour);
      p.Rect(8, 40, 92, 56, kCream);
    });
    r.Add(name, name + ".png", 679, 160 + i * 130);
  }
  r.Paint("bell.png", 96, 96, [](Picture& p) {
    p.Disc(48.0f, 56.0f, 34.0f, kBrass);
    p.Rect(14, 56, 82, 90, kBrass);
    p.Disc(48.0f, 92.0f, 6.0f, kDarkInk);
    p.Rect(44, 4, 52, 24, kDarkInk);
  });
  r.Add("mast_bell", "bell.png", 473, 520);
  return r;
}

// The window seat's tangram: a board of sea to lay the ship on, and the two
// shapes of its grid (a square and a right triangle) that the pieces are
// made of, tinted by the game.
Room SeatTangram() {
  Room r("mg_seat_tangram", 1366, 768);
  r.Paint("board.png", 900, 560, [](Picture& p) {
    p.Rect(0, 0, 900, 560, kWoodDark);
    p.Rect(12, 12, 888, 548, 0xFF2A5A7Au);
    p.Frame(12, 12, 888, 548, 4, kBrass);
  });
  r.Add("#seat_tangram_board", "board.png", 233, 104);
  r.Paint("square.png", 64, 64, [](Picture& p) { p.Rect(1, 1, 63, 63, 0xFFFFFFFFu); });
  r.Paint("triangle.png", 64, 64, [](Picture& p) {
    p.Triangle(1.0f, 1.0f, 1.0f, 63.0f, 63.0f, 63.0f, 0xFFFFFFFFu);
  });
  return r;
}

// The study's music box seen close: five lines of its stave, c at the
// bottom to g at the top, four brass notes the player drags from line to
// line, and the crank that plays them in turn.
Room MusicBox() {
  Room r("mg_music_box", 1366, 768);
  r.Paint("case.png", 720, 480, [](Picture& p) {
    p.Rect(0, 0, 720, 480, kWoodDark);
    p.Rect(16, 16, 704, 464, kWood);
    p.Rect(48, 40, 672, 440, kParchment);
    // The comb's teeth along the left edge, one beside each line.
    for (int i = 0; i < 5; ++i) p.Rect(56, 74 + i * 60, 76, 90 + i * 60, kBrass);
  });
  r.Add("#music_box_case", "case.png", 323, 124);
  const char* lines[] = {"g", "f", "e", "d", "c"};
  for (int i = 0; i < 5; ++i) {
    const std::string name = std::string("music_box_line_") + lines[i];
    const std::string file = std::string("line_") + lines[i] + ".png";
    r.Paint(file, 560, 32, [](Picture& p) { p.Rect(0, 14, 560, 18, kDarkInk); });
    r.Add(name, file, 403, 190 + i * 60);
  }
  r.Paint("note.png", 48, 48, [](Picture& p) {
    p.Disc(24.0f, 24.0f, 20.0f, kDarkInk);
    p.Disc(24.0f, 24.0f, 16.0f, kBrass);
    p.Disc(19.0f, 19.0f, 5.0f, kLamp);
  });
  for (int i = 0; i < 4; ++i) r.Add("music_box_note" + std::to_string(i + 1), "note.png", 500 + i * 110, 300);
  r.Paint("crank.png", 96, 96, [](Picture& p) {
    p.Disc(48.0f, 48.0f, 20.0f, kBrass);
    p.Rect(44, 12, 52, 48, kBrass);
    p.Disc(48.0f, 14.0f, 10.0f, kWoodDark);
    p.Disc(48.0f, 48.0f, 6.0f, kDarkInk);
  });
  r.Add("music_box_crank", "crank.png", 930, 490);
  return r;
}

// The paving at the path's foot: a grid of four by four slabs, two of them
// set already (blocks). A slab picture for each state of a cell, and the
// arrow that shows where the laying may go on (drawn pointing up).
Room GardenPaving() {
  Room r("mg_garden_paving", 1366, 768);
  r.Paint("ground.png", 560, 560, [](Picture& p) {
    p.Rect(0, 0, 560, 560, 0xFF5A4A32u);
    p.Rect(16, 16, 544, 544, 0xFF6E5A3Au);
  });
  r.Add("#garden_paving_ground", "ground.png", 403, 104);
  r.Paint("free.png", 128, 128, [](Picture& p) {
    p.Rect(6, 6, 122, 122, 0xFF7A6446u);
    p.Frame(6, 6, 122, 122, 3, 0xFF5A4A32u);
  });
  r.Paint("fill.png", 128, 128, [](Picture& p) {
    p.Rect(6, 6, 122, 122, kStone);
    p.Frame(6, 6, 122, 122, 4, 0xFF6A6A64u);
    p.Disc(40.0f, 44.0f, 6.0f, 0xFF9A9A94u);
  });
  r.Paint("block.png", 128, 128, [](Picture& p) {
    p.Rect(6, 6, 122, 122, kGreenDark);
    p.Disc(64.0f, 64.0f, 40.0f, kGreen);
  });
  r.Paint("arrow.png", 64, 64, [](Picture& p) {
    p.Triangle(32.0f, 6.0f, 58.0f, 40.0f, 6.0f, 40.0f, kLamp);
    p.Rect(24, 40, 40, 58, kLamp);
  });
  return r;
}

// The fence panel: a nonogram of five by five boards to paint. The clues
// are painted on the panel's frame as rows of pegs: one peg per square of a
// run, runs apart.
Room FencePicross() {
  Room r("mg_fence_picross", 1366, 768);
  constexpr int kCell = 64;
  constexpr int kLeft = 603;
  constexpr int kTop = 264;
  // The solution, row by row: a lantern.
  static const char* const kRows[5] = {".###.", "#.#.#", "#####", "#.#.#", ".#.#."};
  const auto runs = [](const std::string& line) {
    std::vector<int> out;
    int run = 0;
    for (char c : line) {
      if (c == '#') {
        ++run;
      } else if (run > 0) {
        out.push_back(run);
        run = 0;
      }
    }
    if (run > 0) out.push_back(run);
    return out;
  };
  r.Paint("panel.png", 560, 480, [&](Picture& p) {
    p.Rect(0, 0, 560, 480, kWoodDark);
    p.Rect(200, 120, 540, 460, kBeam);
    for (int row = 0; row < 5; ++row) {
      int x = 190;
      const std::vector<int> line = runs(kRows[row]);
      for (auto it = line.rbegin(); it != line.rend(); ++it) {
        for (int k = 0; k < *it; ++k) {
          x -= 14;
          p.Disc(static_cast<float>(x), static_cast<float>(140 + row * kCell + 12), 5.0f, kCream);
        }
        x -= 14;
      }
    }
    for (int col = 0; col < 5; ++col) {
      std::string line;
      for (int row = 0; row < 5; ++row) line += kRows[row][col];
      int y = 110;
      const std::vector<int> clue = runs(line);
      for (auto it = clue.rbegin(); it != clue.rend(); ++it) {
        for (int k = 0; k < *it; ++k) {
          y -= 14;
          p.Disc(static_cast<float>(210 + col * kCell + 12), static_cast<float>(y), 5.0f, kCream);
        }
        y -= 14;
      }
    }
  });
  r.Add("#fence_picross_panel", "panel.png", kLeft - 210, kTop - 130);
  r.Paint("fill.png", kCell, kCell, [](Picture& p) {
    p.Rect(3, 3, kCell - 3, kCell - 3, kRed);
    p.Frame(3, 3, kCell - 3, kCell - 3, 3, 0xFF802A22u);
  });
  r.Paint("free.png", kCell, kCell, [](Picture& p) {
    p.Rect(3, 3, kCell - 3, kCell - 3, kWood);
    p.Rect(3, 30, kCell - 3, 33, kWoodDark);
  });
  r.Paint("block.png", kCell, kCell, [](Picture& p) { p.Rect(3, 3, kCell - 3, kCell - 3, kDark); });
  return r;
}

// The bench's dominoes: a felt board with two tiles laid by the design
// (6|1 and 1|3, flat, end to end) and the tray below it; the pictures of
// the tiles dealt from the templates (3|5 and 5|5) lie in the room's folder.
Room BenchDominoes() {
  Room r("mg_bench_dominoes", 1366, 768);
  r.Paint("board.png", 760, 480, [](Picture& p) {
    p.Rect(0, 0, 760, 480, kWoodDark);
    p.Rect(12, 12, 748, 300, kGreenDark);
    p.Rect(12, 320, 748, 468, kWood);
  });
  r.Add("#bench_dominoes_board", "board.png", 303, 120);
  // A flat tile's halves side by side, each with its pips.
  const auto pips = [](Picture& p, int x0, int y0, int n) {
    static const int kAt[7][6][2] = {{},
                                     {{32, 32}},
                                     {{18, 18}, {46, 46}},
                                     {{18, 18}, {32, 32}, {46, 46}},
                                     {{18, 18}, {46, 18}, {18, 46}, {46, 46}},
                                     {{18, 18}, {46, 18}, {32, 32}, {18, 46}, {46, 46}},
                                     {{18, 16}, {46, 16}, {18, 32}, {46, 32}, {18, 48}, {46, 48}}};
    for (int i = 0; i < n && i < 6; ++i)
      p.Disc(static_cast<float>(x0 + kAt[n][i][0]), static_cast<float>(y0 + kAt[n][i][1]), 5.0f, kDark);
  };
  const auto tile = [pips](int first, int second) {
    return [pips, first, second](Picture& p) {
      p.Rect(0, 0, 128, 64, kDark);
      p.Rect(2, 2, 126, 62, kCream);
      p.Rect(63, 6, 65, 58, kDark);
      pips(p, 0, 0, first);
      pips(p, 64, 0, second);
    };
  };
  r.Paint("domino_6_1.png", 128, 64, tile(6, 1));
  r.Paint("domino_1_3.png", 128, 64, tile(1, 3));
  r.Paint("domino_3_5.png", 128, 64, tile(3, 5));
  r.Paint("domino_5_5.png", 128, 64, tile(5, 5));
  r.Add("domino_fixed_a", "domino_6_1.png", 363, 300);
  r.Add("domino_fixed_b", "domino_1_3.png", 491, 300);
  return r;
}

// The keeper's locket seen close, opened: two golden halves on a dark
// cloth, the left one with a portrait, the right one with a lock of hair.
Room LocketCloseUp() {
  Room r("cu_locket", 1366, 768);
  r.Paint("locket.png", 560, 360, [](Picture& p) {
    p.Rect(0, 0, 560, 360, 0xFF241820u);
    for (const float cx : {140.0f, 420.0f}) {
      p.Ellipse(cx, 180.0f, 120.0f, 150.0f, kBrassKey);
      p.Ellipse(cx, 180.0f, 104.0f, 134.0f, kBrass);
    }
    p.Ellipse(140.0f, 180.0f, 90.0f, 118.0f, kCream);
    p.Disc(140.0f, 150.0f, 36.0f, 0xFFD8A080u);
    p.Ellipse(140.0f, 260.0f, 60.0f, 40.0f, kBlue);
    p.Ellipse(420.0f, 180.0f, 90.0f, 118.0f, 0xFF3A2A20u);
    p.Ellipse(420.0f, 180.0f, 24.0f, 60.0f, 0xFF8A5A30u);
    p.Rect(256, 170, 304, 190, kBrassKey);
  });
  r.Add("#cu_locket_case", "locket.png", 403, 204);
  return r;
}


// ---- the wells and the drop puzzles of the hall and the garden

// The pictures of the wells' blocks (a normal and a lit one per colour),
// their tiles of levels 1 and 2 and the sparks of the match path, in
// "wells/" at 64 x 64 (16 x 16 the spark), drawn at the cells' size.
bool WriteWellPictures(const std::filesystem::path& data) {
  const std::filesystem::path folder = data / "wells";
  struct Colour {
    const char* name;
    uint32_t fill;
  } colours[] = {{"red", kRed}, {"green", kGreen}, {"blue", kBlue}, {"yellow", kLamp}};
  for (const Colour& c : colours)
    for (const bool lit : {false, true}) {
      Picture p(64, 64);
      p.Disc(32.0f, 32.0f, 27.0f, lit ? kCream : kDark);
      p.Disc(32.0f, 32.0f, 23.0f, c.fill);
      p.Disc(24.0f, 22.0f, 6.0f, 0x80FFFFFFu);
      if (!p.Save(folder / (std::string("block_") + c.name + (lit ? "_on" : "") + ".png"))) return false;
      // The game's match-three well names a selected block so.
      if (lit && !p.Save(folder / (std::string("block_") + c.name + "_selected.png"))) return false;
    }
  for (int level = 1; level <= 2; ++level) {
    Picture p(64, 64);
    p.Rect(0, 0, 64, 64, level == 2 ? 0xFF7A4A9Au : 0xFFB08AC8u);
    p.Frame(0, 0, 64, 64, 3, kDark);
    if (!p.Save(folder / ("tile_" + std::to_string(level) + ".png"))) return false;
  }
  Picture spark(16, 16);
  spark.Disc(8.0f, 8.0f, 7.0f, 0x80FFFFFFu);
  spark.Disc(8.0f, 8.0f, 4.0f, 0xFFFFFFFFu);
  return spark.Save(folder / "spark.png");
}

// The garden's old well, "well/" at 64 x 64: stones of four colours with
// their selected looks and selection flashes, the wildcard bomb, a wall,
// moss of levels 1 and 2 with its burst, the editor's empty cell and the
// dim "fade_bg" the editor shows for a wall without a picture.
bool WriteStoneWellPictures(const std::filesystem::path& data) {
  const std::filesystem::path folder = data / "well";
  struct Colour {
    const char* name;
    uint32_t fill;
  } colours[] = {{"red", 0xFFB04030u}, {"green", 0xFF4C8A3Cu}, {"blue", 0xFF3C64B0u}, {"yellow", 0xFFD8B040u},
                 {"any", 0xFF303030u}};
  for (const Colour& c : colours) {
    for (const int look : {0, 1, 2}) {
      Picture p(64, 64);
      p.Disc(32.0f, 33.0f, 28.0f, look == 1 ? kCream : 0xFF4A4038u);
      p.Disc(32.0f, 32.0f, 24.0f, c.fill);
      p.Disc(23.0f, 22.0f, 7.0f, 0x60FFFFFFu);
      if (std::string(c.name) == "any") {
        p.Disc(32.0f, 32.0f, 10.0f, 0xFFE0C040u);
        p.Rect(30, 4, 34, 14, kCream);
      }
      if (look == 2) {
        // The flash over a selected stone: a bright ring only.
        Picture ring(64, 64);
        ring.Disc(32.0f, 32.0f, 31.0f, 0x90FFF0C0u);
        ring.Disc(32.0f, 32.0f, 25.0f, 0x00000000u);
        if (!ring.Save(folder / ("stone_" + std::string(c.name) + "_select_anim.png"))) return false;
        continue;
      }
      const std::string name = "stone_" + std::string(c.name) + (look == 1 ? "_selected" : "") + ".png";
      if (!p.Save(folder / name)) return false;
    }
  }
  Picture wall(64, 64);
  wall.Rect(0, 0, 64, 64, 0xFF6A625Au);
  wall.Frame(0, 0, 64, 64, 4, 0xFF3A342Eu);
  wall.Rect(0, 30, 64, 34, 0xFF3A342Eu);
  if (!wall.Save(folder / "stone_wall.png")) return false;
  for (int level = 1; level <= 2; ++level) {
    Picture p(64, 64);
    p.Rect(0, 0, 64, 64, level == 2 ? 0xFF2F5A28u : 0xFF5E8A40u);
    for (int i = 0; i < 6; ++i) p.Disc(8.0f + 10.0f * i, 12.0f + (i % 3) * 18.0f, 5.0f, level == 2 ? 0xFF1F4018u : 0xFF7AA850u);
    p.Frame(0, 0, 64, 64, 2, 0xFF24301Cu);
    if (!p.Save(folder / ("moss_" + std::to_string(level) + ".png"))) return false;
  }
  Picture burst(48, 48);
  burst.Disc(24.0f, 24.0f, 22.0f, 0x6090C060u);
  burst.Disc(24.0f, 24.0f, 12.0f, 0xA0D0F0A0u);
  if (!burst.Save(folder / "moss_destroy.png")) return false;
  Picture empty(64, 64);
  empty.Rect(0, 0, 64, 64, 0x40202020u);
  empty.Frame(0, 0, 64, 64, 1, 0x80FFFFFFu);
  if (!empty.Save(folder / "editor_tile.png")) return false;
  Picture dim(64, 64);
  dim.Rect(0, 0, 64, 64, 0x80000000u);
  return dim.Save(data / "fade_bg.png");
}

// The pebbles under the garden well's moss, "well/" at 64 x 64: flat
// pebbles of three colours with their selected looks and selection
// flashes, sand of levels 1 and 2 with its burst, and the spark the path
// line is drawn with.
bool WritePebbleWellPictures(const std::filesystem::path& data) {
  const std::filesystem::path folder = data / "well";
  struct Colour {
    const char* name;
    uint32_t fill;
  } colours[] = {{"red", 0xFFC05A48u}, {"blue", 0xFF5A7AB8u}, {"yellow", 0xFFE0C870u}, {"any", 0xFF484848u}};
  for (const Colour& c : colours) {
    for (const int look : {0, 1}) {
      Picture p(64, 64);
      p.Disc(32.0f, 34.0f, 26.0f, look == 1 ? kCream : 0xFF3E3830u);
      p.Disc(32.0f, 32.0f, 22.0f, c.fill);
      p.Disc(38.0f, 24.0f, 6.0f, 0x50FFFFFFu);
      const std::string name = "pebble_" + std::string(c.name) + (look == 1 ? "_selected" : "") + ".png";
      if (!p.Save(folder / name)) return false;
    }
    Picture ring(64, 64);
    ring.Disc(32.0f, 32.0f, 30.0f, 0x80FFFFE0u);
    ring.Disc(32.0f, 32.0f, 24.0f, 0x00000000u);
    if (!ring.Save(folder / ("pebble_" + std::string(c.name) + "_select_anim.png"))) return false;
  }
  for (int level = 1; level <= 2; ++level) {
    Picture p(64, 64);
    p.Rect(0, 0, 64, 64, level == 2 ? 0xFFA08850u : 0xFFC8B078u);
    for (int i = 0; i < 8; ++i) p.Disc(6.0f + 7.5f * i, 10.0f + (i % 4) * 14.0f, 2.5f, level == 2 ? 0xFF786438u : 0xFFA89058u);
    p.Frame(0, 0, 64, 64, 2, 0xFF5A4A2Cu);
    if (!p.Save(folder / ("sand_" + std::to_string(level) + ".png"))) return false;
  }
  Picture burst(48, 48);
  burst.Disc(24.0f, 24.0f, 22.0f, 0x60E0C890u);
  burst.Disc(24.0f, 24.0f, 12.0f, 0xA0F8E8C0u);
  if (!burst.Save(folder / "sand_destroy.png")) return false;
  Picture spark(16, 16);
  spark.Disc(8.0f, 8.0f, 7.0f, 0x80FFF0C0u);
  spark.Disc(8.0f, 8.0f, 4.0f, 0xFFFFFFFFu);
  return spark.Save(folder / "pebble_trail.png");
}

// A frame for a well of the cells given (48 pixels each), in the middle of
// the screen.
Room WellFrame(const std::string& name, int columns, int rows, uint32_t cloth) {
  Room r(name, 1366, 768);
  const int w = columns * 48 + 64, h = rows * 48 + 64;
  r.Paint("frame.png", static_cast<uint32_t>(w), static_cast<uint32_t>(h), [&](Picture& p) {
    p.Rect(0, 0, w, h, kWoodDark);
    p.Rect(12, 12, w - 12, h - 12, cloth);
    p.Rect(28, 28, w - 28, h - 28, kDark);
  });
  r.Add("#" + name.substr(3) + "_frame", "frame.png", (1366 - w) / 2, (768 - h) / 2);
  return r;
}

// The hall's flags from the crate: six in three colours, lying over one
// another in a pile.
Room FlagPile() {
  Room r("mg_flag_pile", 1366, 768);
  r.Paint("cloth.png", 760, 480, [](Picture& p) {
    p.Rect(0, 0, 760, 480, kWoodDark);
    p.Rect(10, 10, 750, 470, kFloorDark);
  });
  r.Add("#flag_pile_cloth", "cloth.png", 303, 140);
  const struct {
    const char* colour;
    uint32_t fill;
  } kFlags[] = {{"red", kRed}, {"blue", kBlue}, {"yellow", kLamp}};
  for (const auto& f : kFlags)
    r.Paint(std::string("flag_") + f.colour + ".png", 240, 160, [&](Picture& p) {
      p.Rect(0, 0, 240, 160, kDark);
      p.Rect(4, 4, 236, 156, f.fill);
      p.Rect(4, 70, 236, 90, kCream);
    });
  // Back to front, the colours mixed.
  const char* order[] = {"red", "blue", "yellow", "red", "yellow", "blue"};
  for (int i = 0; i < 6; ++i)
    r.Add(std::string("flag_") + order[i] + "_" + std::to_string(i / 3 + 1),
          std::string("flag_") + order[i] + ".png", 380 + i * 70, 220 + (i % 2) * 90);
  return r;
}

// The garden's flower boxes: three boxes of three pale flowers each, and
// the seed packets of four colours to colour them with.
Room FlowerBoxes() {
  Room r("mg_flower_boxes", 1366, 768);
  r.Paint("ground.png", 1100, 560, [](Picture& p) {
    p.Rect(0, 0, 1100, 560, kGreenDark);
    p.Rect(10, 10, 1090, 550, kGreen);
  });
  r.Add("#flower_boxes_ground", "ground.png", 133, 100);
  r.Paint("box.png", 300, 90, [](Picture& p) {
    p.Rect(0, 0, 300, 90, kWoodDark);
    p.Rect(6, 6, 294, 84, kWood);
  });
  r.Paint("flower.png", 64, 64, [](Picture& p) {
    p.Disc(32.0f, 32.0f, 28.0f, kCream);
    p.Disc(32.0f, 32.0f, 9.0f, kLamp);
  });
  const struct {
    const char* colour;
    uint32_t fill;
  } kPackets[] = {{"red", kRed}, {"white", kCream}, {"blue", kBlue}, {"yellow", kLamp}};
  for (const auto& k : kPackets)
    r.Paint(std::string("packet_") + k.colour + ".png", 64, 96, [&](Picture& p) {
      p.Rect(0, 0, 64, 96, kDark);
      p.Rect(4, 4, 60, 92, kParchment);
      p.Disc(32.0f, 40.0f, 18.0f, k.fill);
    });
  for (int b = 0; b < 3; ++b) {
    const int x = 200 + b * 340;
    r.Add(std::string("#flower_box_") + static_cast<char>('a' + b), "box.png", x, 330);
    for (int k = 0; k < 3; ++k)
      r.Add(std::string("box_") + static_cast<char>('a' + b) + "_" + std::to_string(k + 1), "flower.png",
            x + 30 + k * 90, 270);
  }
  for (int k = 0; k < 4; ++k)
    r.Add(std::string("packet_") + kPackets[k].colour, std::string("packet_") + kPackets[k].colour + ".png",
          480 + k * 110, 520);
  return r;
}

// The garden's potting bench: the bench top, a pot, a sack of soil, a seed
// and a watering can on the shelf, the same on the bench once put there,
// the pot filled with soil and then sown, and the seedling that grows once
// the sown pot is watered.
Room PottingBench() {
  Room r("mg_potting_bench", 1366, 768);
  r.Paint("wall.png", 1100, 600, [](Picture& p) {
    p.Rect(0, 0, 1100, 600, kWallDark);
    p.Rect(20, 60, 1080, 90, kWood);
  });
  r.Add("#potting_bench_wall", "wall.png", 133, 60);
  r.Paint("bench.png", 600, 120, [](Picture& p) {
    p.Rect(0, 0, 600, 120, kWoodDark);
    p.Rect(8, 8, 592, 40, kWood);
  });
  r.Add("bench_top", "bench.png", 383, 440);
  const struct {
    const char* name;
    uint32_t fill;
  } kThings[] = {{"pot", 0xFFB0603Au}, {"soil", 0xFF4A3220u}, {"seed", 0xFFD8C070u}, {"water", kSea}};
  for (const auto& t : kThings)
    r.Paint(std::string(t.name) + ".png", 64, 64, [&](Picture& p) {
      p.Rect(8, 8, 56, 56, kDark);
      p.Rect(12, 12, 52, 52, t.fill);
    });
  r.Paint("seedling.png", 128, 128, [](Picture& p) {
    p.Rect(34, 64, 94, 124, 0xFFB0603Au);
    p.Rect(60, 20, 68, 64, kGreenDark);
    p.Ellipse(46.0f, 30.0f, 18.0f, 10.0f, kGreen);
    p.Ellipse(82.0f, 30.0f, 18.0f, 10.0f, kGreen);
  });
  for (int k = 0; k < 4; ++k) {
    r.Add(std::string("shelf_") + kThings[k].name, std::string(kThings[k].name) + ".png", 300 + k * 120, 170);
    r.Add(std::string("bench_") + kThings[k].name, std::string(kThings[k].name) + ".png", 430 + k * 130, 370);
  }
  // The pot on the bench filled with soil, then with a seed in the soil.
  r.Paint("potted.png", 96, 96, [](Picture& p) {
    p.Rect(16, 32, 80, 92, 0xFFB0603Au);
    p.Rect(20, 28, 76, 44, 0xFF4A3220u);
  });
  r.Paint("seeded.png", 96, 96, [](Picture& p) {
    p.Rect(16, 32, 80, 92, 0xFFB0603Au);
    p.Rect(20, 28, 76, 44, 0xFF4A3220u);
    p.Disc(48.0f, 30.0f, 7.0f, 0xFFD8C070u);
  });
  r.Add("bench_potted", "potted.png", 635, 330);
  r.Add("bench_seeded", "seeded.png", 635, 330);
  r.Add("seedling", "seedling.png", 619, 300);
  return r;
}

// The garden canal's locks: four lock gates along its channel on the
// layout's waypoints 3, 4, 9 and 12 (layouts/mg_canal_locks.lua), and two
// switch levers, each with its lamp lit while it is the one chosen: the
// upper one works the first two locks, the lower one the last.
Room CanalLocks() {
  Room r("mg_canal_locks", 1366, 768);
  // The channel with the levers' ledge below it.
  r.Paint("channel.png", 1000, 520, [](Picture& p) {
    p.Rect(0, 0, 1000, 520, kStone);
    p.Rect(20, 100, 980, 240, kSea);
    for (int x = 40; x < 980; x += 120) p.Rect(x, 80, x + 60, 92, 0xFF6A625Au);
    p.Rect(0, 330, 1000, 520, 0xFF6A625Au);
  });
  for (int i = 0; i < 4; ++i)
    r.Paint("gate_" + std::to_string(i + 1) + ".png", 80, 120, [i](Picture& p) {
      p.Rect(0, 0, 80, 120, kWoodDark);
      p.Frame(0, 0, 80, 120, 5, kBrass);
      p.Rect(36, 8, 44, 112, kWood);
      for (int d = 0; d <= i; ++d) p.Disc(20.0f, 24.0f + static_cast<float>(d) * 22.0f, 7.0f, kCream);
    });
  r.Paint("lever.png", 70, 110, [](Picture& p) {
    p.Rect(0, 80, 70, 110, kWoodDark);
    p.Rect(30, 0, 40, 84, kBrass);
    p.Disc(35.0f, 10.0f, 12.0f, kBlue);
  });
  r.Paint("lamp.png", 44, 44, [](Picture& p) {
    p.Disc(22.0f, 22.0f, 21.0f, kBrass);
    p.Disc(22.0f, 22.0f, 15.0f, kLamp);
  });
  r.Add("#canal_channel", "channel.png", 183, 120);
  const int xs[4] = {263, 503, 743, 983};
  for (int i = 0; i < 4; ++i)
    r.Add("canal_gate_" + std::to_string(i + 1), "gate_" + std::to_string(i + 1) + ".png", xs[i], 200);
  r.Add("canal_switch_upper", "lever.png", 400, 490);
  r.Add("canal_lamp_upper", "lamp.png", 484, 526);
  r.Add("canal_switch_lower", "lever.png", 880, 490);
  r.Add("canal_lamp_lower", "lamp.png", 964, 526);
  return r;
}

// The canal's tiled bed: 3 x 3 tiles of three pictures (fish, reed, duck;
// each file named as its sprite, which a set tile's CustomData names),
// each row and each column to hold each picture once; the tiles of the
// diagonal from the top left are set for good. A tile's layer shows its
// place's picture, (row + column) mod 3. A green mark beside each row and
// below the middle column is shown while its line holds no picture twice.
Room CanalTiles() {
  Room r("mg_canal_tiles", 1366, 768);
  r.Paint("bed.png", 540, 540, [](Picture& p) {
    p.Rect(0, 0, 540, 540, kStone);
    p.Rect(12, 12, 478, 478, 0xFF6A625Au);
  });
  const char* pictures[3] = {"fish", "reed", "duck"};
  for (int k = 0; k < 3; ++k)
    r.Paint(std::string("canal_") + pictures[k] + ".png", 140, 140, [k](Picture& p) {
      p.Rect(0, 0, 140, 140, kPaleSea);
      p.Frame(0, 0, 140, 140, 4, kWoodDark);
      if (k == 0) {
        p.Ellipse(62.0f, 70.0f, 40.0f, 20.0f, kRed);
        p.Rect(100, 54, 124, 86, kRed);
      } else if (k == 1) {
        for (int s = 0; s < 3; ++s) p.Rect(40 + s * 24, 24, 50 + s * 24, 120, kGreenDark);
      } else {
        p.Ellipse(70.0f, 84.0f, 40.0f, 24.0f, kLamp);
        p.Disc(96.0f, 46.0f, 18.0f, kLamp);
        p.Rect(112, 44, 130, 52, kRed);
      }
    });
  r.Paint("mark.png", 40, 40, [](Picture& p) {
    p.Disc(20.0f, 20.0f, 19.0f, kWoodDark);
    p.Disc(20.0f, 20.0f, 14.0f, 0xFF40A040u);
  });
  r.Add("#canal_bed", "bed.png", 413, 100);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      r.Add("canal_tile_" + std::to_string(row) + std::to_string(col),
            std::string("canal_") + pictures[(row + col) % 3] + ".png", 433 + col * 150, 120 + row * 150);
  for (int n = 0; n < 3; ++n) r.Add("canal_row_mark_" + std::to_string(n), "mark.png", 898, 170 + n * 150);
  r.Add("canal_col_mark_1", "mark.png", 638, 585);
  return r;
}

// The canal's fountain: three valves (open, the right way, and shut), the
// starter wheel and three video layers whose scenes (cutscenes/fount_*.lua)
// show each basin filling or its spout choking.
Room CanalFountain() {
  Room r("mg_canal_fountain", 1366, 768);
  r.Paint("wall.png", 1000, 640, [](Picture& p) {
    p.Rect(0, 0, 1000, 640, kStone);
    p.Frame(0, 0, 1000, 640, 10, kDark);
  });
  r.Paint("valve_open.png", 80, 80, [](Picture& p) {
    p.Disc(40.0f, 40.0f, 38.0f, kBrass);
    p.Rect(34, 4, 46, 76, kGreen);
  });
  r.Paint("valve_shut.png", 80, 80, [](Picture& p) {
    p.Disc(40.0f, 40.0f, 38.0f, kBrass);
    p.Rect(4, 34, 76, 46, kRed);
  });
  r.Paint("wheel.png", 120, 120, [](Picture& p) {
    p.Disc(60.0f, 60.0f, 58.0f, kWoodDark);
    p.Disc(60.0f, 60.0f, 46.0f, kStone);
    p.Rect(56, 4, 64, 116, kWoodDark);
    p.Rect(4, 56, 116, 64, kWoodDark);
    p.Disc(60.0f, 60.0f, 12.0f, kBrass);
  });
  // What the fountain's scenes show: a basin brimming, or a dry one under a
  // choked spout.
  r.Paint("fount_ok.png", 240, 200, [](Picture& p) {
    p.Rect(0, 0, 240, 200, kDark);
    p.Ellipse(120.0f, 150.0f, 100.0f, 36.0f, kStone);
    p.Ellipse(120.0f, 146.0f, 88.0f, 26.0f, kSea);
    p.Rect(112, 20, 128, 140, 0xFF8FD0E0u);
  });
  r.Paint("fount_bad.png", 240, 200, [](Picture& p) {
    p.Rect(0, 0, 240, 200, kDark);
    p.Ellipse(120.0f, 150.0f, 100.0f, 36.0f, kStone);
    p.Ellipse(120.0f, 146.0f, 88.0f, 26.0f, 0xFF6A625Au);
    p.Disc(120.0f, 30.0f, 16.0f, kRed);
  });
  r.Add("#fount_wall", "wall.png", 183, 64);
  const char* labels[3] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) r.Add(std::string("valve_") + labels[i], "valve_open.png", 323 + i * 300, 484);
  r.Add("fount_wheel", "wheel.png", 1043, 484);
  for (int i = 0; i < 3; ++i)
    r.AddRect("fount_v" + std::to_string(i + 1) + "[video:fount_idle]", 243 + i * 300, 144, 240, 200);
  return r;
}

// The study's torn page, in four scraps of 160 x 120: the keeper's lines
// across them and, on the last, a sketch of the canal's fountain. The
// scraps' layers stand at their homes; layouts/mg_torn_page.lua scatters
// them over the desk's corners.
Room TornPage() {
  Room r("mg_torn_page", 1366, 768);
  r.Paint("desk.png", 900, 600, [](Picture& p) {
    p.Rect(0, 0, 900, 600, kWoodDark);
    p.Rect(12, 12, 888, 588, kWood);
    p.Rect(286, 156, 614, 404, 0xFF7A5030u);
  });
  for (int i = 0; i < 4; ++i)
    r.Paint("scrap_" + std::to_string(i + 1) + ".png", 160, 120, [i](Picture& p) {
      p.Rect(0, 0, 160, 120, i % 2 ? 0xFFE2D2A4u : 0xFFE9DBB0u);
      p.Rect(0, 0, 160, 3, 0xFF9A8460u);
      p.Rect(0, 0, 3, 120, 0xFF9A8460u);
      for (int y = 20; y < 120; y += 20) p.Rect(i % 2 ? 0 : 16, y, i % 2 ? 144 : 160, y + 3, 0xFF5A3E24u);
      if (i == 3) p.Ellipse(80.0f, 70.0f, 40.0f, 16.0f, kSea);
      for (int d = 0; d <= i; ++d) p.Disc(14.0f + static_cast<float>(d) * 12.0f, 10.0f, 4.0f, kRed);
    });
  r.Add("#torn_page_desk", "desk.png", 233, 84);
  for (int i = 0; i < 4; ++i)
    r.Add("page_scrap_" + std::to_string(i + 1), "scrap_" + std::to_string(i + 1) + ".png", 523 + (i % 2) * 160,
          264 + (i / 2) * 120);
  return r;
}

// The terrace paving: two rounds of sandstone flags laid in slides, four by
// four and then five by four, a few places taken by planted squares. One
// picture for each state of a cell and the arrow (drawn pointing up) that
// shows where the laying may go on.
Room PavingFill() {
  Room r("mg_paving_fill", 1366, 768);
  r.Paint("terrace.png", 720, 576, [](Picture& p) {
    p.Rect(0, 0, 720, 576, 0xFF4A3E2Au);
    p.Rect(14, 14, 706, 562, 0xFF7C6A4Cu);
    for (int y = 30; y < 560; y += 46) p.Rect(24, y, 696, y + 2, 0xFF6C5A3Eu);
  });
  r.Add("#paving_fill_terrace", "terrace.png", 323, 96);
  r.Paint("free.png", 128, 128, [](Picture& p) {
    p.Rect(8, 8, 120, 120, 0xFF8C7650u);
    p.Frame(8, 8, 120, 120, 3, 0xFF5C4C34u);
  });
  r.Paint("fill.png", 128, 128, [](Picture& p) {
    p.Rect(4, 4, 124, 124, 0xFFD8C49Au);
    p.Frame(4, 4, 124, 124, 5, 0xFFA89068u);
    p.Disc(44.0f, 40.0f, 7.0f, 0xFFE8D8B0u);
    p.Disc(86.0f, 84.0f, 5.0f, 0xFFB8A47Au);
  });
  r.Paint("block.png", 128, 128, [](Picture& p) {
    p.Rect(6, 6, 122, 122, 0xFF3E5A2Cu);
    p.Disc(64.0f, 64.0f, 34.0f, kGreen);
    p.Disc(52.0f, 54.0f, 12.0f, 0xFF6EAA4Cu);
  });
  r.Paint("arrow.png", 64, 64, [](Picture& p) {
    p.Triangle(32.0f, 4.0f, 60.0f, 38.0f, 4.0f, 38.0f, kCream);
    p.Rect(22, 38, 42, 60, kCream);
  });
  return r;
}

}  // namespace room_art

bool WriteRoomPictures(const std::filesystem::path& data) {
  using namespace room_art;
  return Hall().Write(data) && Study().Write(data) && Garden().Write(data) && StudyDesk().Write(data) &&
         StudyDrawer().Write(data) && StudyShelf().Write(data) && Map().Write(data) &&
         StudyCompartmentCloseUp().Write(data) && HallWindowPuzzle().Write(data) && SundialStones().Write(data) &&
         SundialLevers().Write(data) && SundialRings().Write(data) && TornMap().Write(data) &&
         SeaPainting().Write(data) && PumpPipes().Write(data) && PumpSluices().Write(data) &&
         PumpLevers().Write(data) && PumpTiles().Write(data) && ClockFace().Write(data) && GlobeRows().Write(data) &&
         LogPile().Write(data) && ShellHalves().Write(data) && ShellSorts().Write(data) && ShellGems().Write(data) &&
         ShellChart().Write(data) && BalanceWeights().Write(data) && BalanceNeedle().Write(data) &&
         BalancePans().Write(data) && BalanceLift().Write(data) && AlbumPhotos().Write(data) &&
         AlbumPages().Write(data) && AlbumSpread().Write(data) && ShedShelf().Write(data) &&
         GardenPaving().Write(data) && FencePicross().Write(data) && BenchDominoes().Write(data) &&
         LocketCloseUp().Write(data) && WriteWellPictures(data) && WriteStoneWellPictures(data) && WellFrame("mg_rug_match", 8, 8, kRed).Write(data) &&
         WellFrame("mg_well_match", 8, 8, 0xFF4C6A3Cu).Write(data) &&
         WellFrame("mg_rope_knots", 6, 6, kBlue).Write(data) && FlagPile().Write(data) && FlowerBoxes().Write(data) &&
         PottingBench().Write(data) && ChestLock().Write(data) && MastFlags().Write(data) &&
         SeatTangram().Write(data) && MusicBox().Write(data) && PantryOrders().Write(data) &&
         SundialRiddle().Write(data) &&
         CanalLocks().Write(data) && CanalTiles().Write(data) && CanalFountain().Write(data) && TornPage().Write(data) &&
         // The garden well's pebbles, after its stones.
         WritePebbleWellPictures(data) && WellFrame("mg_well_pebbles", 7, 7, 0xFFB09860u).Write(data) &&
         // The terrace paving's fill grid.
         PavingFill().Write(data);
}

}  // namespace imagegen
