#pragma once
// Timelines: named tracks of keys, each key a value of one type at a whole
// frame. A timeline set (CutsceneTimeline) is the collection one animated
// object owns; every frame the object asks it for the values of its
// properties by the hash of their names. Float and vector tracks interpolate
// through 256-sample baked curves, each key's easing shaping the way out of
// it; string tracks step from key to key. A set writes itself as Lua tables
// inside its owner's cutscene file and reads itself back.
//
// Frames run at 30 a second; this file only maps a frame to a value. The
// editing helpers (key boxes, picking, dragging, copying) live with the set
// so both editors share them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/easing.h"
#include "core/hashed_name.h"
#include "core/named_set.h"
#include "core/scripthelper.h"
#include "core/vec.h"

class WriteLua;

namespace cutscene {

// The screen size in pixels the file being read was authored for; two-vector
// keys of positions and sizes are scaled by it to the virtual screen.
// Each cutscene file sets it before reading its timelines.
struct NativeScreenSize {
  static math::Vec2& Get();
  // Back to the current virtual screen size (no scaling).
  static void Reset();
};

// A value stored as a fraction of the authoring screen, as a fraction of the
// current one at the same pixel distance: x x authoring width x the pixel
// width, y likewise.
math::Vec2 NativeToScreen(const math::Vec2& value);

// The outline a point is tested against: up to kMaxPoints points as given
// and as drawn (transformed); pointIndex is the point being edited (-1:
// none).
struct HitPolygon {
  static constexpr int32_t kMaxPoints = 16;
  int32_t pointIndex = -1;
  int32_t count = 0;
  int32_t transformedCount = 0;
  math::Vec2 scale{1.0f, 1.0f};
  math::Vec2 points[kMaxPoints];
  math::Vec2 transformed[kMaxPoints];
};
// Back to no points, no point edited, scale 1.
void InitHitPolygon(HitPolygon& polygon);

// Reads each table of the root's list into a new member of the owner, with
// the file's authoring size (width x height) in force for their keys; a
// member whose table does not read is dropped.
template <class Member, class Owner>
void ReadMembersAtNativeSize(const script::LuaObject& root, const char* listName, int32_t width, int32_t height,
                             Owner* owner, std::vector<Member*>& out) {
  NativeScreenSize::Get() = {static_cast<float>(width), static_cast<float>(height)};
  const script::LuaObject list = script::GetField(root, listName);
  if (list.IsTable()) {
    const int32_t n = list.GetLength();
    for (int32_t i = 1; i <= n; ++i) {
      const script::LuaObject entry = list[i];
      if (!entry.IsTable()) continue;
      auto* member = new Member(owner);
      if (member->Read(entry)) out.push_back(member);
      else delete member;
    }
  }
  NativeScreenSize::Reset();
}

class TimelineAbstractBase {
 public:
  enum Type : int32_t { kFloat = 0, kVec2 = 1, kVec4 = 3, kString = 6 };
  static constexpr int32_t kNoKeysFirstFrame = 10000;

  TimelineAbstractBase() = default;
  virtual ~TimelineAbstractBase() = default;
  TimelineAbstractBase(const TimelineAbstractBase&) = delete;
  TimelineAbstractBase& operator=(const TimelineAbstractBase&) = delete;

  // The frames of the keys in [first, last] (a negative bound is open), in
  // descending order, appended.
  virtual void CollectFrames(int32_t first, int32_t last, std::vector<int32_t>& out) = 0;
  // False when from equals to or a key lies at to; otherwise the key at from
  // (if any) moves to to.
  virtual bool MoveKey(int32_t from, int32_t to) = 0;
  // Every key by delta frames, never below frame 0; a move onto a key that
  // has not moved is refused.
  virtual void ShiftKeys(int32_t delta);
  // Positions 1..count-1 remove that key and answer 0; any other removes the
  // last key and answers the former count.
  virtual int32_t RemoveKeyAt(int32_t position) = 0;
  // 0, or -1 when no key lies at the frame.
  virtual int32_t RemoveKey(int32_t frame) = 0;
  virtual void Write(WriteLua& writer) = 0;
  virtual void Read(const script::LuaObject& table);
  // Sorts; the interpolating kinds bake their curves.
  virtual void Rebuild() = 0;
  virtual uint32_t GetKeyCount() const = 0;
  virtual bool IsEmpty() const { return GetKeyCount() == 0; }
  virtual void ClearKeys() = 0;
  virtual void ReadKey(const script::LuaObject& table) = 0;
  virtual void SortKeys() = 0;

  util::HashedName name;
  bool dirty = false;
  uint32_t colour = 0xFFFFFFFFu;
  int32_t firstFrame = 100000;
  int32_t lastFrame = 0;
  int32_t type = kFloat;
  // Whether two-vector keys read from files follow the authoring size
  // (positions and sizes do; durations, scales and forces do not).
  bool scalesWithScreen = false;
};

template <class T>
class TimelineKeyAbstract : public TimelineAbstractBase {
 public:
  struct KEY_DATA {
    int32_t frame = 0;
    T value{};
    int32_t easing = 0;
    float easingParam1 = 0.0f;
    float easingParam2 = 0.0f;
  };

  void CollectFrames(int32_t first, int32_t last, std::vector<int32_t>& out) override;
  bool MoveKey(int32_t from, int32_t to) override;
  int32_t RemoveKeyAt(int32_t position) override;
  int32_t RemoveKey(int32_t frame) override;
  void Write(WriteLua& writer) override;
  uint32_t GetKeyCount() const override { return static_cast<uint32_t>(keys.size()); }
  void ClearKeys() override {
    keys.clear();
    dirty = true;
  }
  void SortKeys() override;

  virtual T GetValue(int32_t frame) = 0;

  int32_t FindKey(int32_t frame) const;
  bool SetKey(int32_t frame, const T& value);
  void SetKeyWithEasing(int32_t frame, const T& value, int32_t easing, float param1, float param2);
  bool GetKeyEasing(int32_t frame, int32_t& code, float& param1, float& param2) const;
  bool SetKeyEasing(int32_t frame, int32_t code, float param1, float param2);

  std::vector<KEY_DATA> keys;
  T defaultValue{};

 protected:
  // The easing fields and frame of a key table, then the key stored.
  void ReadEasedKey(const script::LuaObject& table, const T& value);
  void WriteValue(WriteLua& writer, std::string_view key, const T& value);
};

// The interpolating kinds: N baked curves, one per component.
template <class T, int N>
class TimelineCurveKey : public TimelineKeyAbstract<T> {
 public:
  void Rebuild() override;
  T GetValue(int32_t frame) override;

  math::ValueCurve curves[N];
};

class TimelineFloatKey : public TimelineCurveKey<float, 1> {
 public:
  TimelineFloatKey() { type = kFloat; }
  void ReadKey(const script::LuaObject& table) override;
};

class TimelineVec2Key : public TimelineCurveKey<math::Vec2, 2> {
 public:
  TimelineVec2Key() { type = kVec2; }
  void ReadKey(const script::LuaObject& table) override;
};

// The colour track: its four curves are the r, g, b and a channels.
class TimelineVec4Key : public TimelineCurveKey<math::Vec4, 4> {
 public:
  TimelineVec4Key() { type = kVec4; }
  void ReadKey(const script::LuaObject& table) override;
  void Rebuild() override;
  math::Vec4 GetValue(int32_t frame) override;

  // Every channel's keys gone and its samples 0.
  void ClearColorCurves();
  // A key of each channel at t (0 to 1), shaped by the easing (none: a
  // straight line); in the samples from the next bake.
  void AddColorKey(const math::Vec4& colour, float t, const math::Easing* easing = nullptr);
  // The channels' samples at floor(t x 256), kept to the 256 there are.
  math::Vec4 SampleColor(float t) const;
};

class TimelineStringKey : public TimelineKeyAbstract<std::string> {
 public:
  TimelineStringKey() { type = kString; }
  void Rebuild() override;
  std::string GetValue(int32_t frame) override;
  void ReadKey(const script::LuaObject& table) override;
};

// How an editor shows a set's keys: rows of boxes along a frame axis, in
// screen fractions.
struct TimelineView {
  math::Vec2 origin{0.0f, 0.0f};
  float width = 0.9f;
  float height = 0.02f;
  float emptyHeight = 0.0f;
  math::Vec2 boundsMin{0.0f, 0.0f};
  math::Vec2 boundsMax{0.0f, 0.0f};
  math::Vec2 label{0.0f, 0.0f};
  int32_t firstFrame = 0;
  int32_t frameCount = 100;
  bool singleRow = true;
  std::vector<util::HashedName> nameFilter;
};

// The key an editor drags, from PickKey to DropKey.
struct TimelineKeySelection {
  int32_t fromFrame = 0;
  int32_t toFrame = 0;
  bool active = false;
  TimelineAbstractBase* timeline = nullptr;
};

class CutsceneTimeline {
 public:
  CutsceneTimeline() = default;
  virtual ~CutsceneTimeline() = default;
  CutsceneTimeline(const CutsceneTimeline&) = delete;
  CutsceneTimeline& operator=(const CutsceneTimeline&) = delete;

  // One unnamed table per timeline with keys; the owner wraps them.
  virtual void Write(WriteLua& writer);
  // Reads the entries naming timelines of the set (keys are added), then
  // UpdateBounds; nothing unless given a table.
  virtual void Read(const script::LuaObject& table);
  // The editor view of the keys.
  virtual void Draw(TimelineView& view);

  // The timeline under the name with the colour (the set owns it), or null
  // (logged, and the timeline deleted) when the name is taken.
  TimelineAbstractBase* AddTimeline(std::string_view timelineName, TimelineAbstractBase* timeline, uint32_t colour);
  TimelineAbstractBase* FindTimeline(const util::HashedName& timelineName) const;

  // The value at a frame when the timeline exists, has the type and has
  // keys; true exactly when a key lies at that frame. Otherwise false and
  // the value untouched.
  bool GetFloat(const util::HashedName& n, int32_t frame, float& out) const;
  bool GetVec2(const util::HashedName& n, int32_t frame, math::Vec2& out) const;
  bool GetVec4(const util::HashedName& n, int32_t frame, math::Vec4& out) const;
  bool GetString(const util::HashedName& n, int32_t frame, std::string& out) const;
  bool SetFloat(int32_t frame, const util::HashedName& n, float value);
  bool SetVec2(int32_t frame, const util::HashedName& n, const math::Vec2& value);
  bool SetVec4(int32_t frame, const util::HashedName& n, const math::Vec4& value);
  bool SetString(int32_t frame, const util::HashedName& n, const std::string& value);
  bool GetKeyEasing(const util::HashedName& n, int32_t frame, int32_t& code, float& param1, float& param2) const;
  bool SetKeyEasing(const util::HashedName& n, int32_t frame, int32_t code, float param1, float param2);
  void UpdateBounds();

  // Editing helpers.
  bool IsShown(const TimelineAbstractBase* timeline, const TimelineView& view) const;
  void KeyBox(const TimelineView& view, int32_t frame, int32_t row, math::Vec2& boxMin, math::Vec2& boxMax) const;
  void KeyBoxOf(int32_t frame, const TimelineAbstractBase* timeline, math::Vec2& boxMin, math::Vec2& boxMax,
                const TimelineView& view) const;
  bool FindKeyAt(const math::Vec2& point, TimelineAbstractBase*& timeline, int32_t& frame,
                 const TimelineView& view) const;
  bool PickKey(const TimelineView& view, TimelineKeySelection& selection, const math::Vec2& point) const;
  bool DrawDrag(TimelineKeySelection& selection, const TimelineView& view, const math::Vec2& point) const;
  bool DropKey(TimelineKeySelection& selection, const math::Vec2& point, const TimelineView& view) const;
  int32_t FindNearestKeyFrame(int32_t frame, int32_t direction, const std::vector<util::HashedName>& filter) const;
  void CopyTimeline(TimelineAbstractBase* source);

  num::NamedSet<TimelineAbstractBase*>& Timelines() { return timelines_; }
  const num::NamedSet<TimelineAbstractBase*>& Timelines() const { return timelines_; }

  int32_t firstFrame = 0;
  int32_t lastFrame = 0;
  bool hideEmptyTimelines = true;

 private:
  // The row of a shown timeline (1-based), 0 when it is not shown.
  int32_t RowOf(const TimelineAbstractBase* timeline, const TimelineView& view) const;

  num::NamedSet<TimelineAbstractBase*> timelines_{true, true, false};
};

}  // namespace cutscene
