#pragma once
// Minimal stand-in of the sprite-set registry: it remembers which sprite
// files were asked for, so a second load of one is ignored with a log line,
// but reads no sprite entries yet. The UI toolkit replaces the bodies.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"

class Image;

namespace ui {

class SpriteInstance;

class SpriteSet {
 public:
  static SpriteSet& Instance();

  // Loads a sprite file (Lua table "Sprites"); a file already loaded is
  // ignored with a log line. True when the file is taken.
  bool Load(const std::string& fileName, bool flag);
  // Deletes every sprite instance and file entry.
  void Clear();
  // The entry of that name, without regard to case; the stand-in reads no
  // entries, so there is none.
  SpriteInstance* Find(const std::string& name) const;
  size_t GetFileCount() const { return files_.size(); }

 private:
  SpriteSet() = default;
  std::vector<std::string> files_;
};

}  // namespace ui

namespace ui {

// Minimal stand-in of one sprite-set entry: an image strip cut into a grid
// of frames played at a frame rate. The stand-in registry reads no entries,
// so only code that builds an entry itself shows one; the UI toolkit
// replaces it with the registry's real entries.
class SpriteInstance {
 public:
  std::string name;
  ::Image* image = nullptr;
  math::Vec2 uv1{0.0f, 0.0f};
  math::Vec2 uv2{1.0f, 1.0f};
  int32_t frameCount = 1;
  int32_t frameRate = 0;
  int32_t gridU = 1;
  int32_t gridV = 1;

  // The rectangle of frame n, row by row through the grid.
  void GetFrameUV(int32_t n, math::Vec2& corner1, math::Vec2& corner2) const;
  // GetFrameUV of frame trunc(frame rate x time) modulo the frame count.
  void GetFrameRectAt(float time, math::Vec2& corner1, math::Vec2& corner2) const;
  // Advances time by dt; with looping it starts again at 0 (counting one
  // more wrap) on reaching the length. Answers the frame at the new time.
  void GetFrameRect(float& time, int32_t& wraps, float dt, bool looping, math::Vec2& corner1,
                    math::Vec2& corner2) const;
  // Frame count / frame rate; the frame count itself without a rate.
  float GetLength() const;
};

}  // namespace ui
