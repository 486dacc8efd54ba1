#pragma once
// Where the game's picture shows in its window. The back buffer keeps its
// size when the window is given another one (a window manager's choice, the
// player's resize, a full-screen desktop of another shape): the picture is
// shown at the largest size of its own shape, centred, with black bars on
// the two other sides, and the pointer is read back through the same place.

#include <cstdint>

namespace platform::gfx {

struct PictureRect {
  int32_t x = 0;
  int32_t y = 0;  // from the window's top
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const PictureRect&) const = default;
};

// The place of a picture of pictureWidth x pictureHeight in a window of
// windowWidth x windowHeight; the whole window when a size is not above 0.
PictureRect FitPicture(int32_t pictureWidth, int32_t pictureHeight, int32_t windowWidth, int32_t windowHeight);

}  // namespace platform::gfx
