#pragma once
// Minimal stand-in of the sprite-set registry: it remembers which sprite
// files were asked for, so a second load of one is ignored with a log line,
// but reads no sprite entries yet. The UI toolkit replaces the bodies.

#include <string>
#include <vector>

namespace ui {

class SpriteSet {
 public:
  static SpriteSet& Instance();

  // Loads a sprite file (Lua table "Sprites"); a file already loaded is
  // ignored with a log line. True when the file is taken.
  bool Load(const std::string& fileName, bool flag);
  // Deletes every sprite instance and file entry.
  void Clear();
  size_t GetFileCount() const { return files_.size(); }

 private:
  SpriteSet() = default;
  std::vector<std::string> files_;
};

}  // namespace ui
