#pragma once
// The keyframe track of one object of a keyframed scene: keyframes at frame
// numbers (30 per second) with a position, scale, rotation, colour,
// visibility, mirroring, blending, image, sound and event, each numeric
// channel shaped by its own easing towards the next keyframe. The numeric
// channels are baked into sampled curves whenever the keyframes change;
// positions may instead follow a Catmull-Rom spline, open or closed.

#include <cstdint>
#include <string>
#include <vector>

#include "core/easing.h"
#include "core/scripthelper.h"
#include "core/vec.h"

class WriteLua;

namespace cutscene {

// How positions read from a file land on the current virtual screen: the
// content keeps its pixel size and stays centred. Identity when the file was
// written on a screen of the current size, or for absolute positions.
struct PositionMap {
  float kx = 1.0f;
  float ky = 1.0f;

  static PositionMap FromNative(int32_t nativeWidth, int32_t nativeHeight, int32_t width, int32_t height,
                                bool absolute);
  math::Vec2 Apply(const math::Vec2& p) const {
    return {p.x * kx + (1.0f - kx) * 0.5f, p.y * ky + (1.0f - ky) * 0.5f};
  }
};

struct VidKeyframe {
  enum Channel { kPosition = 0, kRotation = 1, kScale = 2, kColour = 3, kChannelCount = 4 };

  int32_t frame = 0;
  math::Vec2 pos;
  float rotation = 0.0f;
  math::Vec2 scale{1.0f, 1.0f};
  math::Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  bool isVisible = true;
  bool isFlipped = false;
  bool isAdditive = false;
  std::string triggerEvent;
  std::string triggerSound;
  std::string image;
  int32_t sort = 0;
  // From this keyframe to the next, per channel.
  math::Easing easings[kChannelCount];

  // The latest frame a keyframe may name: an hour at 30 frames a second.
  // The scene plays to its last keyframe's frame + 1, which must stay a
  // number of frames an integer holds.
  static constexpr int32_t kMaxFrame = 108000;

  // A "Frame" outside 0..kMaxFrame is read as the nearer end of that range,
  // with a log line naming where (the file and object) when given.
  void Read(const script::LuaObject& table, const PositionMap& map, const std::string& where = std::string());
  void Write(WriteLua& writer) const;
  bool operator==(const VidKeyframe& o) const;
};

class VidKeyframeSequence {
 public:
  static constexpr float kFrameTime = 0.033333335f;

  enum SplineMode { kCurves = 0, kOpenSpline = 1, kClosedSpline = 2 };

  // The keyframe an evaluation asks the object to apply; reached tells that
  // the play position lies past it, so its sound and event may fire.
  struct Active {
    const VidKeyframe* keyframe = nullptr;
    bool reached = false;
  };

  // What an evaluation writes into the object.
  struct Pose {
    uint32_t colour = 0xFFFFFFFFu;
    math::Vec2 pos;
    float rotation = 0.0f;
    math::Vec2 scale{1.0f, 1.0f};
  };

  VidKeyframeSequence() = default;
  virtual ~VidKeyframeSequence() = default;
  VidKeyframeSequence(const VidKeyframeSequence&) = delete;
  VidKeyframeSequence& operator=(const VidKeyframeSequence&) = delete;

  // The array "Timeline" (the path mode is the object's key).
  virtual void Write(WriteLua& writer) const;
  // where names the file and object in the log lines of bounded frames.
  virtual void Read(const script::LuaObject& objectTable, const PositionMap& map,
                    const std::string& where = std::string());

  // Writes the pose at time and answers the keyframe to apply, going from
  // previousTime to time; none without keyframes.
  Active Evaluate(float previousTime, float time, const math::Vec4& sceneColour, Pose& pose);
  void Rebuild();
  void AddKeyframe(const VidKeyframe& keyframe);
  bool RemoveKeyframe(const VidKeyframe* keyframe);
  Active FindActive(int32_t frame) const;
  const VidKeyframe* GetAtOrBefore(int32_t frame) const;
  const VidKeyframe* GetNext(int32_t frame) const;
  VidKeyframe* FindAtFrame(int32_t frame);

  math::Vec2 GetPosition(float time) const;
  math::Vec2 GetScale(float time) const;
  float GetRotation(float time) const;
  // ARGB after multiplying by the scene's colour.
  uint32_t GetColour(float time, const math::Vec4& sceneColour) const;
  void CopyFrom(const VidKeyframeSequence& other);

  const std::vector<VidKeyframe>& Keyframes() const { return keyframes; }
  bool Empty() const { return keyframes.empty(); }
  float GetSpan() const { return span; }

  std::vector<VidKeyframe> keyframes;
  int32_t useSpline = kCurves;
  // The next evaluation reports its keyframe even when it did not change.
  bool dirty = false;

 private:
  float Normalised(float time) const { return (time - startTime) / span; }
  static float Sample(const math::ValueCurve& curve, float u);

  math::ValueCurve posCurves[2];
  math::ValueCurve scaleCurves[2];
  math::ValueCurve colourCurves[4];
  math::ValueCurve rotationCurve;
  float startTime = 0.0f;
  float endTime = 0.0f;
  float span = 1.0f;
};

// A boolean field as Lua writes it.
void WriteBool(WriteLua& writer, const char* name, bool value);

// ARGB of a colour with channels in 0..1 (each x 255, truncated).
uint32_t PackColour(const math::Vec4& c);

}  // namespace cutscene
