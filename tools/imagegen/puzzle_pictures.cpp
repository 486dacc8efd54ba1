// The demo puzzle boards' pictures (puzzle/demo.lua and puzzle/spinner.lua):
//   images/puzzle/backdrop.png  512 x 512: the board's plate, meant to be
//                         stretched over the whole screen: a slate ground in
//                         a brass frame with the slider's groove and its end
//                         mark, the gem's socket, the two swap slots (each
//                         framed in the colour of the tile that belongs
//                         there) and the notch the dial's arrow must meet
//   images/puzzle/dial.png  128 x 128: a brass disc with a light arrow
//                         pointing up
//   images/puzzle/knob.png  32 x 32: a lamp-coloured knob with a brass rim
//   images/puzzle/gem.png   64 x 64: a green cut gem
//   images/puzzle/tile_red.png, tile_blue.png  64 x 64: the swap tiles
//   images/puzzle/pinwheel.png  128 x 128: the spinner's four blades on a
//                         brass hub
//   images/study_box/*.png  the study's puzzle box's pieces (puzzle/study_box.lua):
//                         the compass needle, the bolt, the lamp's green lens
//                         and the lighthouse and ship tiles
// The demo board's positions in its file match the backdrop's marks, in
// fractions of the screen.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "picture_file.h"

namespace imagegen {

namespace {

constexpr uint32_t kSlate = 0xFF243240u;
constexpr uint32_t kBrass = 0xFFB08850u;
constexpr uint32_t kBrassDark = 0xFF7A5A30u;
constexpr uint32_t kLamp = 0xFFF2C14Eu;
constexpr uint32_t kLight = 0xFFF4F1E8u;
constexpr uint32_t kGroove = 0xFF101820u;
constexpr uint32_t kGemGreen = 0xFF3CC878u;
constexpr uint32_t kGemLight = 0xFF9CF0B8u;
constexpr uint32_t kTileRed = 0xFFC83C3Cu;
constexpr uint32_t kTileBlue = 0xFF3C64C8u;
constexpr uint32_t kRim = 0xFFE0B070u;

class Canvas {
 public:
  Canvas(uint32_t w, uint32_t h, uint32_t ground) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * h, ground) {}

  // A rectangle given in fractions of the canvas.
  void Fill(float x0, float y0, float x1, float y1, uint32_t colour) {
    for (uint32_t y = Px(y0, h_); y < Px(y1, h_); ++y)
      for (uint32_t x = Px(x0, w_); x < Px(x1, w_); ++x) At(x, y) = colour;
  }
  void Frame(float x0, float y0, float x1, float y1, uint32_t colour, uint32_t width) {
    for (uint32_t y = Px(y0, h_); y < Px(y1, h_); ++y)
      for (uint32_t x = Px(x0, w_); x < Px(x1, w_); ++x)
        if (x < Px(x0, w_) + width || x + width >= Px(x1, w_) || y < Px(y0, h_) + width || y + width >= Px(y1, h_))
          At(x, y) = colour;
  }
  // Every pixel for which the shape (coordinates from the centre, in
  // pixels) gives a colour other than 0 takes it.
  template <class Shape>
  void Paint(Shape&& shape) {
    for (uint32_t y = 0; y < h_; ++y)
      for (uint32_t x = 0; x < w_; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(w_) * 0.5f;
        const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(h_) * 0.5f;
        if (const uint32_t c = shape(dx, dy)) At(x, y) = c;
      }
  }
  bool Save(const std::filesystem::path& path) const { return Write(path, pixels_, w_, h_); }

 private:
  static uint32_t Px(float f, uint32_t size) {
    const float p = std::round(f * static_cast<float>(size));
    return p <= 0.0f ? 0u : (p >= static_cast<float>(size) ? size : static_cast<uint32_t>(p));
  }
  uint32_t& At(uint32_t x, uint32_t y) { return pixels_[static_cast<size_t>(y) * w_ + x]; }

  uint32_t w_;
  uint32_t h_;
  std::vector<uint32_t> pixels_;
};

Canvas Backdrop() {
  Canvas c(512, 512, kSlate);
  c.Frame(0.0f, 0.0f, 1.0f, 1.0f, kBrass, 6);
  // The slider's groove and the mark at its end (its target volume).
  c.Fill(0.08f, 0.70f, 0.47f, 0.74f, kGroove);
  c.Frame(0.41f, 0.67f, 0.49f, 0.77f, kLamp, 2);
  // The gem's socket.
  c.Fill(0.79f, 0.22f, 0.91f, 0.38f, kGroove);
  c.Frame(0.79f, 0.22f, 0.91f, 0.38f, kGemGreen, 3);
  // The swap slots: the blue tile belongs left, the red one right.
  c.Fill(0.60f, 0.65f, 0.70f, 0.79f, kGroove);
  c.Frame(0.60f, 0.65f, 0.70f, 0.79f, kTileBlue, 3);
  c.Fill(0.80f, 0.65f, 0.90f, 0.79f, kGroove);
  c.Frame(0.80f, 0.65f, 0.90f, 0.79f, kTileRed, 3);
  // The notch above the dial, where its arrow must point.
  c.Fill(0.24f, 0.11f, 0.26f, 0.15f, kLamp);
  return c;
}

Canvas Dial() {
  Canvas c(128, 128, 0);
  c.Paint([](float x, float y) -> uint32_t {
    const float r = std::sqrt(x * x + y * y);
    const bool shaft = std::fabs(x) < 4.0f && y > -30.0f && y < 20.0f;
    const bool head = y >= -52.0f && y <= -30.0f && std::fabs(x) <= (y + 52.0f) * 0.6f;
    if (r < 8.0f) return kBrassDark;
    if (shaft || head) return kLight;
    if (r < 56.0f) return kBrass;
    if (r < 60.0f) return kBrassDark;
    return 0;
  });
  return c;
}

Canvas Knob() {
  Canvas c(32, 32, 0);
  c.Paint([](float x, float y) -> uint32_t {
    const float r = std::sqrt(x * x + y * y);
    return r < 11.0f ? kLamp : (r < 14.0f ? kBrass : 0u);
  });
  return c;
}

Canvas Gem() {
  Canvas c(64, 64, 0);
  c.Paint([](float x, float y) -> uint32_t {
    if (std::fabs(x) + std::fabs(y) >= 28.0f) return 0;
    return (x < 0.0f && y < 0.0f) ? kGemLight : kGemGreen;
  });
  return c;
}

// A tile of the colour with a light rim.
Canvas Tile(uint32_t colour) {
  Canvas c(64, 64, 0);
  c.Fill(0.0f, 0.0f, 1.0f, 1.0f, kRim);
  c.Fill(3.0f / 64.0f, 3.0f / 64.0f, 61.0f / 64.0f, 61.0f / 64.0f, colour);
  return c;
}

Canvas Pinwheel() {
  Canvas c(128, 128, 0);
  c.Paint([](float x, float y) -> uint32_t {
    const float r = std::sqrt(x * x + y * y);
    if (r < 10.0f) return kBrass;
    if (r >= 60.0f) return 0;
    // Four blades that sweep as they widen.
    const float a = std::atan2(y, x) * 57.29578f + 180.0f + r * 0.6f;
    return std::fmod(a, 90.0f) < 40.0f ? kLamp : 0u;
  });
  return c;
}

}  // namespace

namespace study_box_art {

// The study's puzzle box, its pieces in the story's own things: the
// compass needle on its rose (the needle up), the box's brass bolt, the
// green lens of the lighthouse's lamp, and the two picture tiles, the
// lighthouse and the keeper's ship.
constexpr uint32_t kWoodDark = 0xFF6A4426u;
constexpr uint32_t kInk = 0xFF3A2A1Au;
constexpr uint32_t kPaper = 0xFFE9DBB0u;
constexpr uint32_t kSea = 0xFF2A7F8Cu;
constexpr uint32_t kRed = 0xFFB03A2Eu;

Canvas Needle() {
  Canvas c(128, 128, 0);
  c.Paint([](float x, float y) -> uint32_t {
    const float r = std::sqrt(x * x + y * y);
    if (r < 6.0f) return kBrassDark;
    // The needle: red to the north (up), dark to the south.
    const float half = 9.0f * (1.0f - std::fabs(y) / 50.0f);
    if (std::fabs(y) < 50.0f && std::fabs(x) < half) return y < 0.0f ? kRed : kInk;
    // The rose's four points behind it.
    if (r < 52.0f && (std::fabs(x) < 4.0f || std::fabs(y) < 4.0f)) return kBrassDark;
    if (r < 54.0f) return kPaper;
    if (r < 60.0f) return kBrass;
    return 0;
  });
  return c;
}

Canvas Bolt() {
  Canvas c(32, 32, 0);
  c.Paint([](float x, float y) -> uint32_t {
    const float r = std::sqrt(x * x + y * y);
    if (r < 4.0f) return kBrassDark;
    return r < 12.0f ? kBrass : (r < 14.0f ? kBrassDark : 0u);
  });
  return c;
}

Canvas Lens() {
  Canvas c(64, 64, 0);
  c.Paint([](float x, float y) -> uint32_t {
    const float r = std::sqrt(x * x + y * y);
    if (r >= 28.0f) return 0;
    if (r >= 23.0f) return kBrass;
    return (x + y < -12.0f) ? kGemLight : kGemGreen;
  });
  return c;
}

// The lighthouse on its rock under a night sky.
Canvas LighthouseTile() {
  Canvas c(64, 64, 0);
  c.Fill(0.0f, 0.0f, 1.0f, 1.0f, kBrass);
  c.Fill(3.0f / 64, 3.0f / 64, 61.0f / 64, 61.0f / 64, 0xFF1C2A4Au);
  c.Fill(3.0f / 64, 50.0f / 64, 61.0f / 64, 61.0f / 64, kSea);
  c.Fill(26.0f / 64, 20.0f / 64, 38.0f / 64, 52.0f / 64, kLight);
  c.Fill(26.0f / 64, 32.0f / 64, 38.0f / 64, 38.0f / 64, kRed);
  c.Fill(24.0f / 64, 10.0f / 64, 40.0f / 64, 20.0f / 64, kLamp);
  return c;
}

// The ship under sail on a day sea.
Canvas ShipTile() {
  Canvas c(64, 64, 0);
  c.Fill(0.0f, 0.0f, 1.0f, 1.0f, kBrass);
  c.Fill(3.0f / 64, 3.0f / 64, 61.0f / 64, 61.0f / 64, 0xFF8CC0E8u);
  c.Fill(3.0f / 64, 46.0f / 64, 61.0f / 64, 61.0f / 64, kSea);
  c.Fill(12.0f / 64, 40.0f / 64, 52.0f / 64, 48.0f / 64, kWoodDark);
  c.Fill(31.0f / 64, 10.0f / 64, 33.0f / 64, 40.0f / 64, kInk);
  c.Fill(34.0f / 64, 14.0f / 64, 48.0f / 64, 36.0f / 64, kLight);
  c.Fill(18.0f / 64, 18.0f / 64, 30.0f / 64, 36.0f / 64, kLight);
  return c;
}

}  // namespace study_box_art

bool WritePuzzlePictures(const std::filesystem::path& data) {
  const std::filesystem::path folder = data / "images" / "puzzle";
  const std::filesystem::path box = data / "images" / "study_box";
  std::filesystem::create_directories(box);
  return Backdrop().Save(folder / "backdrop.png") && Dial().Save(folder / "dial.png") &&
         Knob().Save(folder / "knob.png") && Gem().Save(folder / "gem.png") &&
         Tile(kTileRed).Save(folder / "tile_red.png") && Tile(kTileBlue).Save(folder / "tile_blue.png") &&
         Pinwheel().Save(folder / "pinwheel.png") && study_box_art::Needle().Save(box / "needle.png") &&
         study_box_art::Bolt().Save(box / "bolt.png") && study_box_art::Lens().Save(box / "lens.png") &&
         study_box_art::LighthouseTile().Save(box / "tile_lighthouse.png") &&
         study_box_art::ShipTile().Save(box / "tile_ship.png");
}

}  // namespace imagegen
