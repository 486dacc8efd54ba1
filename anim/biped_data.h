#pragma once
// Biped (bone-sprite) animations: bones drawn as one image each, rotated
// about a pivot, with one key per frame giving the bone's rotation, pivot
// and visibility. Authored as binary files (".bpp") and Lua files (".sbp",
// table "AnimationData") in the folders "anim" and "bganim"; start-up reads
// them all from the package "anim/mega.pak" (in the user's cache folder for
// the game), built from the loose files when missing or older than they are.
//
// Units: pixels of the authored screen, degrees 0..360, 30 frames a second.

#include <cstdint>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"

namespace util {
class AbstractFile;
}

namespace bones {

struct BipedKey {
  static constexpr uint8_t kVisible = 1;
  float rotation = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  uint8_t flags = 0;
  uint8_t pad[3] = {0, 0, 0};
};
static_assert(sizeof(BipedKey) == 16);

struct BipedBone {
  uint32_t nameHash = 0;
  std::string name;
  std::string defaultImage;
  float height = 0.0f;
  int16_t sortLeft = 0;
  int16_t sortRight = 0;
  std::vector<BipedKey> keys;
  int32_t keyCount = 0;

  // The key's pivot in screen fractions (x also scaled by H/W, so both axes
  // share the height's unit) and its angle. A key past the end wraps when
  // looping, else holds the last one. A bone without keys has no pose.
  bool GetKeyPose(int32_t key, bool loop, math::Vec2& position, float& angle) const;
  bool GetKeyDirection(int32_t key, bool loop, math::Vec2& position, math::Vec2& direction) const;
  // Blends keys trunc(t) and trunc(t) + 1; the turn goes the short way.
  bool Sample(float frames, bool loop, math::Vec2& position, math::Vec2& direction) const;
};

struct BipedAnimation {
  std::string name;
  std::string sourcePath;
  std::vector<BipedBone> bones;
  int32_t boneCount = 0;
  float length = 0.0f;  // seconds
  int32_t frameCount = 0;
  float bounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // pixels: minimum x, y, maximum x, y
};

// Every biped animation of the process by name, without regard to case;
// built once on first use and read-only afterwards.
class BipedAnimSet : public num::NamedSet<BipedAnimation*> {
 public:
  static constexpr const char* kPackPath = "anim/mega.pak";
  static constexpr uint32_t kMagic = 0x62697062u;     // 'bipb'
  static constexpr uint32_t kPackMagic = 0x42494742u;  // 'BIGB'
  static constexpr int32_t kPackVersion = 2;
  static constexpr uint32_t kHeaderSize = 40;
  static constexpr uint32_t kBoneSize = 136;
  static constexpr uint32_t kEntryHeaderSize = 68;
  static constexpr uint32_t kNameField = 64;

  static BipedAnimSet& Instance();

  BipedAnimSet();

  // The package (in the pack folder, see pack_cache.h) when it reads and
  // its sources are unchanged; else the loose files, then the package
  // written from them, with the stamp of its sources, when every one of
  // them read.
  void Build();
  // The binary files, then the Lua files, in the order they are read.
  static void ListSources(std::vector<std::string>& binaries, std::vector<std::string>& scripts);
  bool LoadPak(const std::string& path);
  // Nothing for an empty set; false when the file cannot be written.
  bool SavePak(const std::string& path);
  // True when every listed file was read.
  bool LoadAll();
  // False when the file cannot be run.
  bool ReadScript(const std::string& path);
  // One binary animation from bytes; false when it is damaged.
  bool ReadBinary(const std::string& path, const uint8_t* data, uint32_t size);
  static bool WriteBinary(util::AbstractFile& file, const BipedAnimation& animation);
  bool Add(const std::string& name, BipedAnimation* animation);
};

}  // namespace bones
