/*
 * Fits a picture into a window in its own shape by comparing the two aspect ratios as 64-bit cross
 * products, without floating point.
 */
#include "platform/gfx/picture_fit.h"

#include <algorithm>

namespace platform::gfx {

PictureRect FitPicture(int32_t pictureWidth, int32_t pictureHeight, int32_t windowWidth, int32_t windowHeight) {
  PictureRect r{0, 0, windowWidth, windowHeight};
  if (pictureWidth <= 0 || pictureHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return r;
  // An 800x600 picture in a 1920x1080 window gives wide 1152000 and tall 864000: the width becomes
  // 1440 and x 240.
  const int64_t wide = static_cast<int64_t>(windowWidth) * pictureHeight;
  const int64_t tall = static_cast<int64_t>(windowHeight) * pictureWidth;
  if (wide > tall) {
    // A window wider than the picture: bars left and right.
    r.width = std::max<int32_t>(1, static_cast<int32_t>((tall + pictureHeight / 2) / pictureHeight));
    r.x = (windowWidth - r.width) / 2;
  } else if (tall > wide) {
    r.height = std::max<int32_t>(1, static_cast<int32_t>((wide + pictureWidth / 2) / pictureWidth));
    r.y = (windowHeight - r.height) / 2;
  }
  return r;
}

}  // namespace platform::gfx
