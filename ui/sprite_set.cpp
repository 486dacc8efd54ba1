#include "ui/sprite_set.h"

#include "base/log.h"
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
