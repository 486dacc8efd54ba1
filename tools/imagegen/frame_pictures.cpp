// The desk scene's frame: brass corners, dark wood edges with a brass line
// on their inner side, small brass ornaments in the middle of each side and
// the way back, a plate with an arrow pointing left (lit under the pointer).

#include <filesystem>
#include <string>

#include "picture.h"

namespace imagegen {

namespace {

constexpr uint32_t kFrameWood = 0xFF4A2E1Cu;
constexpr uint32_t kFrameWoodDark = 0xFF2E1C10u;
constexpr uint32_t kFrameBrass = 0xFFC89B4Au;
constexpr uint32_t kFrameBrassLit = 0xFFF2D27Au;
constexpr uint32_t kFramePale = 0xFFF4F1E8u;

Picture FrameCorner() {
  Picture p(32, 32);
  p.Rect(0, 0, 32, 32, kFrameBrass);
  p.Frame(0, 0, 32, 32, 2, kFrameWoodDark);
  p.Disc(16.0f, 16.0f, 7.0f, kFrameBrassLit);
  p.Disc(16.0f, 16.0f, 3.0f, kFrameWoodDark);
  return p;
}

// An edge tile: the wood across, the brass line on the side facing the view.
Picture FrameEdge(bool vertical, bool innerAtHigh) {
  const int w = vertical ? 16 : 64, h = vertical ? 64 : 16;
  Picture p(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
  p.Rect(0, 0, w, h, kFrameWood);
  if (vertical) {
    p.Rect(0, 30, w, 34, kFrameWoodDark);
    if (innerAtHigh) p.Rect(w - 3, 0, w, h, kFrameBrass);
    else p.Rect(0, 0, 3, h, kFrameBrass);
  } else {
    p.Rect(30, 0, 34, h, kFrameWoodDark);
    if (innerAtHigh) p.Rect(0, h - 3, w, h, kFrameBrass);
    else p.Rect(0, 0, w, 3, kFrameBrass);
  }
  return p;
}

Picture FrameOrnament(bool vertical) {
  const int w = vertical ? 16 : 64, h = vertical ? 64 : 16;
  Picture p(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
  p.Ellipse(w * 0.5f, h * 0.5f, w * 0.5f - 1.0f, h * 0.5f - 1.0f, kFrameBrass);
  p.Ellipse(w * 0.5f, h * 0.5f, w * 0.25f, h * 0.25f, kFrameBrassLit);
  return p;
}

// Every picture fills its power-of-two image: the frame places the pieces
// by their images' sizes.
Picture FrameExit(bool lit) {
  Picture p(128, 32);
  p.Rect(0, 0, 128, 32, lit ? kFrameBrassLit : kFrameBrass);
  p.Frame(0, 0, 128, 32, 2, kFrameWoodDark);
  p.Triangle(18.0f, 16.0f, 42.0f, 6.0f, 42.0f, 26.0f, lit ? kFramePale : kFrameWoodDark);
  p.Rect(42, 12, 100, 20, lit ? kFramePale : kFrameWoodDark);
  return p;
}

}  // namespace

bool WriteFramePictures(const std::filesystem::path& data) {
  const std::filesystem::path ui = data / "ui_img";
  std::filesystem::create_directories(ui);
  bool ok = true;
  for (const char* corner : {"tl", "tr", "bl", "br"})
    ok = ok && FrameCorner().Save(ui / (std::string("frame_corner_") + corner + ".png"));
  return ok && FrameEdge(true, true).Save(ui / "frame_left.png") && FrameEdge(true, false).Save(ui / "frame_right.png") &&
         FrameEdge(false, true).Save(ui / "frame_top.png") && FrameEdge(false, false).Save(ui / "frame_bottom.png") &&
         FrameOrnament(false).Save(ui / "frame_mid_top.png") && FrameOrnament(false).Save(ui / "frame_mid_bottom.png") &&
         FrameOrnament(true).Save(ui / "frame_mid_left.png") && FrameOrnament(true).Save(ui / "frame_mid_right.png") &&
         FrameExit(false).Save(ui / "frame_exit.png") && FrameExit(true).Save(ui / "frame_exit_over.png");
}

}  // namespace imagegen
