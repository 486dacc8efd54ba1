#pragma once
// The sprite sets: names given to images and to rectangles and animation
// strips inside images. Sprite files (Lua table "Sprites") list entries such
// as "frames 0 to 11 of a 4 by 3 grid in this image, at 12 frames a second";
// every UI sprite looks a name up here before it treats the name as an image
// file. ui::SpriteSet is the one registry of the loaded entries,
// ui::SpriteInstance one entry. The registry loads images lazily when asked,
// checks the clip values against the image, computes the texture rectangle
// of each frame and advances the animation clocks of the sprites that show
// the entries. It also reads the precompiled binary form of the table.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"

class Image;

namespace ui {

// One named entry: an image (or a strip of frames in it) with its clip,
// grid and frame rate.
class SpriteInstance {
 public:
  // Flags.
  static constexpr uint32_t kForce = 1;
  static constexpr uint32_t kFlipU = 2;
  static constexpr uint32_t kFlipV = 4;
  static constexpr uint32_t kColumnOrder = 8;
  static constexpr uint32_t kLoadFailed = 16;
  static constexpr uint32_t kLocalized = 32;
  static constexpr uint32_t kNoClip = 64;
  static constexpr uint32_t kReverseAnim = 128;
  // Names and file names keep at most their last 63 characters.
  static constexpr size_t kNameMax = 63;

  SpriteInstance() = default;
  ~SpriteInstance();
  SpriteInstance(const SpriteInstance&) = delete;
  SpriteInstance& operator=(const SpriteInstance&) = delete;

  // Loads the image (once: a failed load is not tried again) and checks the
  // clip and grid values against it; true.
  bool LoadImage();
  // Asks the resource manager to release the image's data (unless Force);
  // the image object stays and loads again on its next use.
  void ReleaseImage();
  // Deletes the image (a new language loads another one).
  void DeleteImage();
  // Advances an animation clock; false on the tick that wraps (looping).
  bool AdvanceTime(float& time, uint32_t& loops, float dt, bool loop) const;
  // The rectangle of frame n; unchanged without image.
  void GetFrameUV(int32_t n, math::Vec2& corner1, math::Vec2& corner2) const;
  // GetFrameUV of frame trunc(frame rate x time).
  void GetFrameRectAt(float time, math::Vec2& corner1, math::Vec2& corner2) const;
  // Advances time by dt (wrapping to 0 when looping) and answers the frame at
  // the new time; the particle groups step their particles' clocks with it.
  void GetFrameRect(float& time, int32_t& wraps, float dt, bool looping, math::Vec2& corner1,
                    math::Vec2& corner2) const;
  // The size of one frame in screen fractions; unchanged without image.
  void GetFrameSize(math::Vec2& out) const;
  // Frame count / frame rate; the frame count itself without a rate.
  float GetLength() const;

  bool Has(uint32_t flag) const { return (flags & flag) != 0; }

  std::string name;
  std::string imageFile;
  Image* image = nullptr;
  math::Vec2 uv1{0.0f, 0.0f};
  math::Vec2 uv2{1.0f, 1.0f};
  math::Vec2 texelInset{0.0f, 0.0f};
  int32_t frameCount = 1;
  int32_t frameRate = 0;
  int32_t gridU = 1;
  int32_t gridV = 1;
  int32_t clipX = 0;
  int32_t clipY = 0;
  uint32_t flags = 0;
  int32_t fileIndex = 0;
  int32_t useCount = 0;
  // Taken out of the registry while sprites still showed it; deleted when
  // the last of them lets go.
  bool retired = false;
};

// The registry of every loaded entry, by name without regard to case.
class SpriteSet {
 public:
  // The binary table: header and record sizes, magic and version.
  static constexpr uint32_t kBinaryMagic = 0x24505448u;  // "HTP$" on disk
  static constexpr uint32_t kBinaryVersion = 1;
  static constexpr size_t kBinaryHeaderSize = 12;
  static constexpr size_t kBinaryRecordSize = 192;

  static SpriteSet& Instance();
  // False from the start of the registry's destruction: sprites that let go
  // of entries at exit leave the entries alone.
  static bool IsAlive();

  // Reads a sprite file (Lua table "Sprites"); with the check flag a file
  // already read is ignored with a log line. True when the file was read.
  bool Load(const std::string& fileName, bool check);
  // Creates and files one entry; null when the name exists or the image
  // failed to load.
  SpriteInstance* AddSprite(const std::string& name, const std::string& imageFile, int32_t spriteC,
                            int32_t frameTime, bool flipU, bool flipV, int32_t clipX, int32_t clipY, bool force,
                            int32_t fileIndex, bool localized, bool reverseAnim, int32_t gridU, int32_t gridV);
  // The entry of that name, without regard to case; with lazy loading on,
  // an entry without image loads its image first.
  SpriteInstance* Find(std::string_view name) const;
  // Replaces every entry by the records of a binary table read from disk;
  // false (and the registry empty) for a file that is missing or damaged.
  bool LoadBinary(const std::string& fileName);
  // The same from bytes in memory.
  bool LoadBinaryBytes(std::string_view bytes, const std::string& fileName);
  // Entries no sprite shows (every entry when forced) release their image
  // data.
  void ReleaseUnused(bool force);
  // Localised entries delete their image and forget a failed load, so the
  // next use loads the image of the new language.
  void ReleaseLocalized();
  // Deletes every entry with its image and forgets the files read. Entries
  // that sprites still show leave the registry at once but live on until
  // the last sprite lets go.
  void Clear();

  int Count() const { return entries_.Count(); }
  SpriteInstance* GetAt(int index) const { return entries_.GetAt(index); }
  size_t GetFileCount() const { return files_.size(); }
  const std::vector<std::string>& GetFiles() const { return files_; }

  // A sprite let go of a retired entry; the entry goes with its last use.
  void OnRetiredEntryReleased(SpriteInstance* entry);

  // While on, entries load their image on first use instead of when read.
  bool lazyLoading = false;
  // Half a texel, in pixels.
  float texelInset = 0.5f;

 private:
  SpriteSet();
  ~SpriteSet();
  void DeleteEntries();

  // Not owning: the registry decides itself which entries go and which wait
  // for their last sprite.
  num::NamedSet<SpriteInstance*> entries_{false, true, false};
  std::vector<std::string> files_;
  std::vector<SpriteInstance*> retired_;
};

// The tail rule of the entry names: at most the last 63 characters.
std::string SpriteNameTail(std::string_view name);

}  // namespace ui
