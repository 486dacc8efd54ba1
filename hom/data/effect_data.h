#pragma once
// Visual effects and video use. The effect table ("infos/effects.lua",
// "Effects") gives the named effects rooms, items and minigames create;
// further entries of a name are variants, one picked at random each time.
// The eye table ("infos/eyes.lua", "Eyes") gives the animated eyes; the
// soft-body table ("infos/softbodies.lua", "Softbodies") the soft bodies
// and ropes of rooms; the video-animation table ("infos/videoanim.lua", "VideoAnim") the video item
// animations of minigames; the video-overlay table ("infos/video_overlay.lua",
// "VideoOverlay") the videos shown over a room; the video-sync table
// ("infos/video_sync.lua", "VideoSync") the rules by which room items follow
// the objects of a keyframed video.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/param_set.h"
#include "core/vec.h"
#include "hom/data/design_table.h"

namespace num {
class Random;
}

namespace hom {

// ---- effects

struct EffectInfo {
  std::string name;
  std::string type;
  std::string file;
  std::vector<std::string> items;
  // Seconds; negative keeps the kind's own.
  float duration = -1.0f;
  // In virtual-screen pixels.
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  std::string defaultParams;
  // The later entries of the name, in file order; only the first entry of a
  // name (the one the table files) has any.
  std::vector<std::unique_ptr<EffectInfo>> variants;
};

class EffectData : public DesignTable<EffectInfo> {
 public:
  static EffectData* Instance();
  void Load() override;

  // The effect of that name or one of its variants, each as likely; null
  // for an unknown name. Draws from the process's generator, which the
  // application seeds from the clock at start-up, or from the one given.
  const EffectInfo* PickVariant(std::string_view name) const;
  const EffectInfo* PickVariant(std::string_view name, num::Random& random) const;

 private:
  template <class T>
  friend T* InstanceOf();
  EffectData();
};

// ---- eyes

struct EyesFXInfo {
  std::string name;
  std::string background;
  std::string pupil;
  std::string foreground;
  std::string behavior;
  math::Vec2 maxRangeH{-1.0f, 1.0f};
  math::Vec2 maxRangeV{-1.0f, 1.0f};
  float duration = 1.0f;
  bool useMask = false;
  bool isAdditive = false;
  std::vector<math::Vec2> offsets;
};

class EyesFXData : public DesignTable<EyesFXInfo> {
 public:
  static EyesFXData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  EyesFXData();
};

// ---- soft bodies

struct SoftbodyInfo {
  std::string name;
  // The soft-body definition the item loads.
  std::string softbody;
  // Kept with the record; the items do not read it.
  std::string type;
  // A rope fitted every frame rather than once its ends have come to rest.
  bool alwaysUpdate = false;
  // A rope's ends: "item1" and "item2" name the two room items.
  num::ParamSet params;
};

// A second record of a name is dropped without a word: the first one read
// is the one used.
class SoftbodyData : public DesignTable<SoftbodyInfo> {
 public:
  static SoftbodyData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  SoftbodyData();
};

// ---- video animations

struct VideoAnimInfo {
  std::string name;
  std::string video;
  // Ascending.
  std::vector<int32_t> frames;
  bool start = false;
  bool isBlocking = false;
};

class VideoAnimData : public DesignTable<VideoAnimInfo> {
 public:
  static VideoAnimData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  VideoAnimData();
};

// ---- video overlays

struct VideoOverlayInfo {
  std::string name;
  // "video" or "stream".
  std::string type;
  std::string uiPanel;
  std::string text;
  std::string embedItem;
  int32_t embedLayer = -1;
  bool disableSkip = false;
  bool renderOverUI = false;
};

class VideoOverlayData : public DesignTable<VideoOverlayInfo> {
 public:
  static VideoOverlayData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  VideoOverlayData();
};

// ---- video sync

struct VideoSyncInfo {
  std::string videoObj;
  std::string target;
  // Anchors as fractions of the video object's and the target's size.
  math::Vec2 alignSrc{0.5f, 0.5f};
  math::Vec2 alignTarget{0.5f, 0.5f};
  int32_t frameFrom = -1;
  int32_t frameTo = -1;
  bool syncPos = false;
  bool syncRot = false;
  bool syncScale = false;
  bool syncAlpha = false;
  num::ParamSet parameters;

  // Whether the rule applies at the video's frame: from FrameFrom (any
  // frame when negative) up to before FrameTo (no end when negative or
  // before FrameFrom).
  bool IsActive(int32_t frame) const;
  // The target's position that puts its anchor on the object's anchor.
  math::Vec2 SyncedPosition(const math::Vec2& objectPos, const math::Vec2& objectSize,
                            const math::Vec2& targetSize) const;
};

struct VideoSyncSet {
  std::string name;
  std::vector<std::unique_ptr<VideoSyncInfo>> rules;
};

class VideoSyncData : public DesignTable<VideoSyncSet> {
 public:
  static VideoSyncData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  VideoSyncData();
};

}  // namespace hom
