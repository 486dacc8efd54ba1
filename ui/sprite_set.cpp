#include "ui/sprite_set.h"

#include "core/log.h"
#include "core/string_util.h"

namespace ui {

SpriteSet& SpriteSet::Instance() {
  static SpriteSet set;
  return set;
}

bool SpriteSet::Load(const std::string& fileName, bool /*flag*/) {
  const std::string key = util::ToLower(fileName);
  for (const std::string& f : files_)
    if (f == key) {
      LOG(MSG_WARNING) << "Sprite file already loaded: " << fileName;
      return false;
    }
  files_.push_back(key);
  return true;
}

void SpriteSet::Clear() { files_.clear(); }

}  // namespace ui

namespace ui {

void SpriteInstance::GetFrameUV(int32_t n, math::Vec2& corner1, math::Vec2& corner2) const {
  const int32_t columns = gridU > 0 ? gridU : 1;
  const int32_t rows = gridV > 0 ? gridV : 1;
  const int32_t frames = frameCount > 0 ? frameCount : 1;
  n %= frames;
  if (n < 0) n += frames;
  const float w = (uv2.x - uv1.x) / static_cast<float>(columns);
  const float h = (uv2.y - uv1.y) / static_cast<float>(rows);
  const int32_t column = n % columns;
  const int32_t row = (n / columns) % rows;
  corner1 = {uv1.x + w * static_cast<float>(column), uv1.y + h * static_cast<float>(row)};
  corner2 = {corner1.x + w, corner1.y + h};
}

void SpriteInstance::GetFrameRectAt(float time, math::Vec2& corner1, math::Vec2& corner2) const {
  if (frameCount <= 1) {
    corner1 = uv1;
    corner2 = uv2;
    return;
  }
  GetFrameUV(static_cast<int32_t>(static_cast<float>(frameRate) * time), corner1, corner2);
}

float SpriteInstance::GetLength() const {
  return frameRate > 0 ? static_cast<float>(frameCount) / static_cast<float>(frameRate)
                       : static_cast<float>(frameCount);
}

void SpriteInstance::GetFrameRect(float& time, int32_t& wraps, float dt, bool looping, math::Vec2& corner1,
                                  math::Vec2& corner2) const {
  time += dt;
  if (looping && time >= GetLength()) {
    time = 0.0f;
    ++wraps;
  }
  GetFrameRectAt(time, corner1, corner2);
}

SpriteInstance* SpriteSet::Find(const std::string& /*name*/) const { return nullptr; }

}  // namespace ui
