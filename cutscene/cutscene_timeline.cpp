/*
 * Stores named tracks of values keyed by frame, samples them at a frame, and lets an editor draw,
 * pick, move and copy their keys. Edits change the key list and raise dirty; the next read that
 * needs order or curves calls Rebuild, which sorts the keys, refreshes the first and last frame
 * and, for the numeric kinds, bakes one curve per component. CutsceneTimeline finds tracks by
 * hashed name and checks their type tag before casting to the concrete kind. Reading from Lua
 * fills tracks that were added beforehand, and UpdateBounds must follow edits for the set's own
 * frame range to be current.
 */
#include "cutscene/cutscene_timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/input_keyboard.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "ui/fonts/font_manager.h"

namespace cutscene {

// ---- Authoring size ----

namespace {

math::Vec2 ScreenSize() {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  return {static_cast<float>(m.width), static_cast<float>(m.height)};
}

}  // namespace

// The size is captured on the first call and then stays fixed, even if the screen changes, until
// Reset writes a new one through the returned reference.
math::Vec2& NativeScreenSize::Get() {
  static math::Vec2 size = ScreenSize();
  return size;
}

void NativeScreenSize::Reset() { Get() = ScreenSize(); }

// Multiplies each axis by captured size over current size. With 1920 captured and a current width
// of 960, x = 100 becomes 200; while both sizes agree the value is unchanged. An axis whose screen
// size is 0 is passed through to avoid dividing by it.
math::Vec2 NativeToScreen(const math::Vec2& value) {
  const math::Vec2 screen = ScreenSize();
  const math::Vec2& native = NativeScreenSize::Get();
  return {screen.x > 0.0f ? value.x * native.x / screen.x : value.x,
          screen.y > 0.0f ? value.y * native.y / screen.y : value.y};
}

void InitHitPolygon(HitPolygon& polygon) { polygon = HitPolygon(); }

// ---- Every timeline ----

void TimelineAbstractBase::ShiftKeys(int32_t delta) {
  // The frames are copied out first because MoveKey edits the keys. They come highest first, so
  // with a positive delta of 1 the key at 6 moves to 7 before the key at 5 needs frame 6.
  std::vector<int32_t> frames;
  CollectFrames(-1, -1, frames);
  for (int32_t f : frames) MoveKey(f, std::max(0, f + delta));
  dirty = true;
}

// Adds to the keys already present instead of clearing them: the ReadKey versions go through
// SetKey, so a frame that exists gets the new value.
void TimelineAbstractBase::Read(const script::LuaObject& table) {
  name.Assign(script::ReadString(table, "Name", ""));
  const script::LuaObject values = script::GetField(table, "Values");
  if (!values.IsTable()) return;
  const int32_t count = values.GetLength();
  // Lua arrays count from 1, hence the inclusive upper bound.
  for (int32_t i = 1; i <= count; ++i) {
    const script::LuaObject key = values[i];
    if (key.IsTable()) ReadKey(key);
  }
}

// ---- Keys of one value type ----

template <class T>
int32_t TimelineKeyAbstract<T>::FindKey(int32_t frame) const {
  // A linear scan, because the keys may be out of order between an edit and the next Rebuild.
  // SetKey and MoveKey keep frames unique, so at most one key matches.
  for (int32_t i = static_cast<int32_t>(keys.size()) - 1; i >= 0; --i)
    if (keys[static_cast<size_t>(i)].frame == frame) return i;
  return -1;
}

// Replacing a value keeps the key's easing, while a new key starts with easing code 0. New keys
// are appended without regard to order, and dirty makes the next Rebuild sort them.
template <class T>
bool TimelineKeyAbstract<T>::SetKey(int32_t frame, const T& value) {
  const int32_t i = FindKey(frame);
  if (i >= 0) keys[static_cast<size_t>(i)].value = value;
  else keys.push_back(KEY_DATA{frame, value, 0, 0.0f, 0.0f});
  dirty = true;
  return true;
}

template <class T>
void TimelineKeyAbstract<T>::SetKeyWithEasing(int32_t frame, const T& value, int32_t easing, float p1, float p2) {
  SetKey(frame, value);
  // The key has to be looked up again since SetKey may have appended it; after SetKey the search
  // cannot fail.
  KEY_DATA& key = keys[static_cast<size_t>(FindKey(frame))];
  key.easing = easing;
  key.easingParam1 = p1;
  key.easingParam2 = p2;
}

// Leaves the three outputs untouched when no key sits exactly on the frame.
template <class T>
bool TimelineKeyAbstract<T>::GetKeyEasing(int32_t frame, int32_t& code, float& p1, float& p2) const {
  const int32_t i = FindKey(frame);
  if (i < 0) return false;
  const KEY_DATA& key = keys[static_cast<size_t>(i)];
  code = key.easing;
  p1 = key.easingParam1;
  p2 = key.easingParam2;
  return true;
}

template <class T>
bool TimelineKeyAbstract<T>::SetKeyEasing(int32_t frame, int32_t code, float p1, float p2) {
  const int32_t i = FindKey(frame);
  if (i < 0) return false;
  KEY_DATA& key = keys[static_cast<size_t>(i)];
  key.easing = code;
  key.easingParam1 = p1;
  key.easingParam2 = p2;
  // Easing is baked into the curves, so a change to it needs a rebuild even though no frame or
  // value moved.
  dirty = true;
  return true;
}

// Appends the frames in [first, last], highest first, without clearing out; a negative bound means
// no limit on that side. Keys at 5, 10, 20 and 25 with the range 10 to 20 give 20, then 10.
// Callers that move keys depend on this descending order.
template <class T>
void TimelineKeyAbstract<T>::CollectFrames(int32_t first, int32_t last, std::vector<int32_t>& out) {
  // Sorting must come first, or the reverse walk would not be descending. This is also why the
  // method cannot be const.
  if (dirty) Rebuild();
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    if (first >= 0 && it->frame < first) continue;
    if (last >= 0 && it->frame > last) continue;
    out.push_back(it->frame);
  }
}

// Refuses a target frame that is taken, the source's own frame included, so frames stay unique. A
// result of true says the target was free; it does not prove that a key stood at the source frame.
template <class T>
bool TimelineKeyAbstract<T>::MoveKey(int32_t from, int32_t to) {
  if (from == to || FindKey(to) >= 0) return false;
  const int32_t i = FindKey(from);
  if (i >= 0) keys[static_cast<size_t>(i)].frame = to;
  dirty = true;
  return true;
}

template <class T>
int32_t TimelineKeyAbstract<T>::RemoveKeyAt(int32_t position) {
  dirty = true;
  const auto count = static_cast<int32_t>(keys.size());
  if (position >= 1 && position < count) {
    keys.erase(keys.begin() + position);
    return 0;
  }
  if (!keys.empty()) keys.pop_back();
  return count;
}

// Returns 0 when a key was removed and -1 when the frame had none.
template <class T>
int32_t TimelineKeyAbstract<T>::RemoveKey(int32_t frame) {
  dirty = true;
  const int32_t i = FindKey(frame);
  if (i < 0) return -1;
  keys.erase(keys.begin() + i);
  return 0;
}

// Leaves dirty as it is, since the curves still have to be baked; clearing the flag is left to
// Rebuild.
template <class T>
void TimelineKeyAbstract<T>::SortKeys() {
  std::stable_sort(keys.begin(), keys.end(), [](const KEY_DATA& a, const KEY_DATA& b) { return a.frame < b.frame; });
  if (keys.empty()) {
    // These are the values UpdateBounds starts from, so a track without keys cannot alter the
    // range of the set.
    firstFrame = kNoKeysFirstFrame;
    lastFrame = 0;
  } else {
    firstFrame = keys.front().frame;
    lastFrame = keys.back().frame;
  }
}

// The branch is chosen at compile time, so each value type compiles just the writer call that
// accepts it. Strings take the last branch, and so would a newly added type without a branch of
// its own.
template <class T>
void TimelineKeyAbstract<T>::WriteValue(WriteLua& writer, std::string_view key, const T& value) {
  if constexpr (std::is_same_v<T, float>) writer.WriteFloat(key, value);
  else if constexpr (std::is_same_v<T, math::Vec2>) writer.WriteVec2(key, value);
  else if constexpr (std::is_same_v<T, math::Vec4>) writer.WriteVec4(key, value);
  else writer.WriteString(key, value);
}

template <class T>
void TimelineKeyAbstract<T>::Write(WriteLua& writer) {
  // Rebuilding first puts the keys into the file in frame order.
  if (dirty) Rebuild();
  writer.BeginTable("");
  writer.WriteString("Name", name.GetName());
  writer.WriteInt("Type", type);
  WriteValue(writer, "Default", defaultValue);
  writer.BeginTable("Values");
  for (const KEY_DATA& key : keys) {
    writer.BeginTable("");
    writer.WriteInt("Frame", key.frame);
    WriteValue(writer, "Value", key.value);
    // A key with easing code 0 is written without its easing fields, parameters included.
    if (key.easing > 0) {
      writer.WriteString("Easing", math::Easing::GetName(key.easing, "[", "]"));
      writer.WriteFloat("EasingParam1", key.easingParam1);
      writer.WriteFloat("EasingParam2", key.easingParam2);
    }
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(true);
}

template <class T>
void TimelineKeyAbstract<T>::ReadEasedKey(const script::LuaObject& table, const T& value) {
  const int32_t easing = math::Easing::Parse(script::ReadString(table, "Easing", ""));
  const float p1 = script::ReadFloat(table, "EasingParam1", 0.0f);
  const float p2 = script::ReadFloat(table, "EasingParam2", 0.0f);
  // A key without a Frame field lands on frame 0, and when two entries name the same frame the
  // later one wins.
  SetKeyWithEasing(script::ReadInt(table, "Frame", 0), value, easing, p1, p2);
}

// ---- Interpolating kinds ----

namespace {

// These overloads let one loop over N components serve every numeric kind. An index past the end
// falls through to the last component, so callers must keep it below the component count.
float Component(float v, int) { return v; }
float Component(const math::Vec2& v, int i) { return i == 0 ? v.x : v.y; }
float Component(const math::Vec4& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }

void SetComponent(float& v, int, float c) { v = c; }
void SetComponent(math::Vec2& v, int i, float c) { (i == 0 ? v.x : v.y) = c; }
void SetComponent(math::Vec4& v, int i, float c) { (i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w) = c; }

}  // namespace

template <class T, int N>
void TimelineCurveKey<T, N>::Rebuild() {
  // Sorting comes first because the key times below are divided by lastFrame, which SortKeys sets.
  // Members are reached through this-> since the base class depends on T.
  this->SortKeys();
  for (math::ValueCurve& c : curves) c.Clear();
  // With a last frame of 0 every key time would be 0 / 0: the curve then
  // holds the first key's value alone instead of times that are not numbers.
  const float last = static_cast<float>(this->lastFrame);
  for (const auto& key : this->keys) {
    const math::Easing easing{key.easing, key.easingParam1, key.easingParam2};
    // Times are relative to the last frame and not to the first key: keys at 30 and 60 lie at 0.5
    // and 1.
    const float t = this->lastFrame != 0 ? static_cast<float>(key.frame) / last : 0.0f;
    for (int i = 0; i < N; ++i) curves[i].AddKey(&easing, Component(key.value, i), t);
    if (this->lastFrame == 0) break;
  }
  // Baking has to wait until all keys are in, as GetValue reads the baked samples.
  for (math::ValueCurve& c : curves) c.Bake();
  this->dirty = false;
}

// Returns a baked sample, not the stored value of a key. Without keys the result is a zero value
// rather than defaultValue; GetTyped turns empty tracks away before they get here.
template <class T, int N>
T TimelineCurveKey<T, N>::GetValue(int32_t frame) {
  if (this->dirty) Rebuild();
  T out{};
  if (this->keys.empty()) return out;
  // With a last frame of 0 the curve holds one value: read the first sample
  // rather than divide by 0.
  int32_t index = 0;
  if (this->lastFrame != 0) {
    const float t = static_cast<float>(frame) / static_cast<float>(this->lastFrame);
    const float scaled = t * static_cast<float>(math::ValueCurve::kSampleCount);
    // The clamp comes before the cast because converting a float that does not fit into an int is
    // undefined. The cast then drops the fraction.
    index = std::isfinite(scaled) ? static_cast<int32_t>(std::clamp(scaled, -1.0f, 256.0f)) : 0;
  }
  for (int i = 0; i < N; ++i) SetComponent(out, i, curves[i].GetSample(index));
  return out;
}

void TimelineFloatKey::ReadKey(const script::LuaObject& table) {
  ReadEasedKey(table, script::ReadFloat(table, "Value", defaultValue));
}

void TimelineVec2Key::ReadKey(const script::LuaObject& table) {
  math::Vec2 value = script::ReadVec2(table, "Value", defaultValue);
  // Scaling happens once, at reading, and the stored key is not adjusted when the screen changes
  // later. A missing Value takes the default, which is scaled as well.
  if (scalesWithScreen) value = NativeToScreen(value);
  ReadEasedKey(table, value);
}

void TimelineVec4Key::ClearColorCurves() {
  for (math::ValueCurve& c : curves) c.Clear();
}

// Only adds to the curves; they must be baked before SampleColor can read the new key.
void TimelineVec4Key::AddColorKey(const math::Vec4& colour, float t, const math::Easing* easing) {
  for (int i = 0; i < 4; ++i) curves[i].AddKey(easing, Component(colour, i), t);
}

// Reads the curves as they stand, since a const method cannot rebuild them. GetValue handles dirty
// before calling it.
math::Vec4 TimelineVec4Key::SampleColor(float t) const {
  const float scaled = std::floor(t * static_cast<float>(math::ValueCurve::kSampleCount));
  // A time of 1 would give index kSampleCount, one past the last sample, so the clamp brings it
  // back to kSampleCount - 1. Negative times read sample 0, and so do times that are not finite.
  const int32_t index =
      std::isfinite(scaled)
          ? static_cast<int32_t>(std::clamp(scaled, 0.0f, static_cast<float>(math::ValueCurve::kSampleCount - 1)))
          : 0;
  return {curves[0].GetSample(index), curves[1].GetSample(index), curves[2].GetSample(index),
          curves[3].GetSample(index)};
}

// Does the work of the general curve rebuild through the colour helpers, so that adding and
// sampling colours share one component order.
void TimelineVec4Key::Rebuild() {
  SortKeys();
  ClearColorCurves();
  // As the other curve tracks: a last frame of 0 keeps the first key alone.
  const float last = static_cast<float>(lastFrame);
  for (const auto& key : keys) {
    const math::Easing easing{key.easing, key.easingParam1, key.easingParam2};
    AddColorKey(key.value, lastFrame != 0 ? static_cast<float>(key.frame) / last : 0.0f, &easing);
    if (lastFrame == 0) break;
  }
  for (math::ValueCurve& c : curves) c.Bake();
  dirty = false;
}

math::Vec4 TimelineVec4Key::GetValue(int32_t frame) {
  if (dirty) Rebuild();
  if (keys.empty()) return {};
  return SampleColor(lastFrame != 0 ? static_cast<float>(frame) / static_cast<float>(lastFrame) : 0.0f);
}

void TimelineVec4Key::ReadKey(const script::LuaObject& table) {
  ReadEasedKey(table, script::ReadVec4(table, "Value", defaultValue));
}

// ---- Strings ----

void TimelineStringKey::Rebuild() {
  SortKeys();
  dirty = false;
}

// Strings are not blended. Before the first key the default applies; otherwise the first key at or
// after the frame decides. With "a" at 10 and "b" at 20, frame 5 gives the default, 10 gives "a",
// 15 gives "b", and 25 still gives "b" because the last key holds.
std::string TimelineStringKey::GetValue(int32_t frame) {
  if (dirty) Rebuild();
  if (keys.empty() || frame < keys.front().frame) return defaultValue;
  for (const KEY_DATA& key : keys)
    if (key.frame >= frame) return key.value;
  return keys.back().value;
}

// Strings carry no easing, so only the frame and value are read.
void TimelineStringKey::ReadKey(const script::LuaObject& table) {
  SetKey(script::ReadInt(table, "Frame", 0), script::ReadString(table, "Value", defaultValue));
}

// The template members are defined in this source file, so other files can link only against the
// types instantiated here. A new value type needs its own line.
template class TimelineKeyAbstract<float>;
template class TimelineKeyAbstract<math::Vec2>;
template class TimelineKeyAbstract<math::Vec4>;
template class TimelineKeyAbstract<std::string>;
template class TimelineCurveKey<float, 1>;
template class TimelineCurveKey<math::Vec2, 2>;
template class TimelineCurveKey<math::Vec4, 4>;

// ---- The set ----

TimelineAbstractBase* CutsceneTimeline::AddTimeline(std::string_view timelineName, TimelineAbstractBase* timeline,
                                                    uint32_t colour) {
  // Takes ownership of the timeline in every case: a duplicate name deletes it and returns null,
  // so the caller must go on with the returned pointer and not the one passed in.
  if (!timeline) return nullptr;
  if (timelines_.Contains(timelineName)) {
    LOG(MSG_ERROR) << "Timeline " << timelineName << " already exists!";
    delete timeline;
    return nullptr;
  }
  timeline->name.Assign(timelineName);
  timeline->colour = colour;
  timelines_.Insert(timelineName, timeline);
  return timeline;
}

TimelineAbstractBase* CutsceneTimeline::FindTimeline(const util::HashedName& n) const {
  return timelines_.FindValue(n.GetKey());
}

namespace {

// The result tells whether a key sits exactly on the frame, not whether out was filled. Between
// keys out receives the sampled value and the result is false; out stays untouched when the track
// is missing, empty or of another type.
template <class K, class T>
bool GetTyped(const CutsceneTimeline& set, const util::HashedName& n, int32_t type, int32_t frame, T& out) {
  TimelineAbstractBase* t = set.FindTimeline(n);
  if (!t || t->type != type || t->IsEmpty()) return false;
  // The type tag is what makes this cast valid, so K and the type passed in must name the same
  // kind.
  auto* typed = static_cast<K*>(t);
  out = typed->GetValue(frame);
  return typed->FindKey(frame) >= 0;
}

// Unlike GetTyped this accepts an empty track, as its first key has to get in somehow.
template <class K, class T>
bool SetTyped(CutsceneTimeline& set, const util::HashedName& n, int32_t type, int32_t frame, const T& value) {
  TimelineAbstractBase* t = set.FindTimeline(n);
  if (!t || t->type != type) return false;
  return static_cast<K*>(t)->SetKey(frame, value);
}

// The easing accessors reach the interpolating kinds only.
template <class Fn>
bool WithEasedTimeline(const CutsceneTimeline& set, const util::HashedName& n, Fn&& fn) {
  TimelineAbstractBase* t = set.FindTimeline(n);
  if (!t || t->IsEmpty()) return false;
  switch (t->type) {
    case TimelineAbstractBase::kFloat:
      return fn(*static_cast<TimelineFloatKey*>(t));
    case TimelineAbstractBase::kVec2:
      return fn(*static_cast<TimelineVec2Key*>(t));
    case TimelineAbstractBase::kVec4:
      return fn(*static_cast<TimelineVec4Key*>(t));
    // String tracks end here and report false. The callback is a generic lambda, compiled once for
    // each kind above.
    default:
      return false;
  }
}

}  // namespace

bool CutsceneTimeline::GetFloat(const util::HashedName& n, int32_t frame, float& out) const {
  return GetTyped<TimelineFloatKey>(*this, n, TimelineAbstractBase::kFloat, frame, out);
}
bool CutsceneTimeline::GetVec2(const util::HashedName& n, int32_t frame, math::Vec2& out) const {
  return GetTyped<TimelineVec2Key>(*this, n, TimelineAbstractBase::kVec2, frame, out);
}
bool CutsceneTimeline::GetVec4(const util::HashedName& n, int32_t frame, math::Vec4& out) const {
  return GetTyped<TimelineVec4Key>(*this, n, TimelineAbstractBase::kVec4, frame, out);
}
bool CutsceneTimeline::GetString(const util::HashedName& n, int32_t frame, std::string& out) const {
  return GetTyped<TimelineStringKey>(*this, n, TimelineAbstractBase::kString, frame, out);
}
bool CutsceneTimeline::SetFloat(int32_t frame, const util::HashedName& n, float value) {
  return SetTyped<TimelineFloatKey>(*this, n, TimelineAbstractBase::kFloat, frame, value);
}
bool CutsceneTimeline::SetVec2(int32_t frame, const util::HashedName& n, const math::Vec2& value) {
  return SetTyped<TimelineVec2Key>(*this, n, TimelineAbstractBase::kVec2, frame, value);
}
bool CutsceneTimeline::SetVec4(int32_t frame, const util::HashedName& n, const math::Vec4& value) {
  return SetTyped<TimelineVec4Key>(*this, n, TimelineAbstractBase::kVec4, frame, value);
}
bool CutsceneTimeline::SetString(int32_t frame, const util::HashedName& n, const std::string& value) {
  return SetTyped<TimelineStringKey>(*this, n, TimelineAbstractBase::kString, frame, value);
}

bool CutsceneTimeline::GetKeyEasing(const util::HashedName& n, int32_t frame, int32_t& code, float& p1,
                                    float& p2) const {
  return WithEasedTimeline(*this, n, [&](auto& t) { return t.GetKeyEasing(frame, code, p1, p2); });
}

bool CutsceneTimeline::SetKeyEasing(const util::HashedName& n, int32_t frame, int32_t code, float p1, float p2) {
  return WithEasedTimeline(*this, n, [&](auto& t) { return t.SetKeyEasing(frame, code, p1, p2); });
}

// Dirty tracks are rebuilt first because their own bounds are refreshed only by sorting. Tracks
// covering 5 to 40 and 10 to 90 give 5 and 90. The setters do not call this, so the stored range
// is as old as the last call.
void CutsceneTimeline::UpdateBounds() {
  firstFrame = TimelineAbstractBase::kNoKeysFirstFrame;
  lastFrame = 0;
  for (TimelineAbstractBase* t : timelines_) {
    if (t->dirty) t->Rebuild();
    firstFrame = std::min(firstFrame, t->firstFrame);
    lastFrame = std::max(lastFrame, t->lastFrame);
  }
}

void CutsceneTimeline::Write(WriteLua& writer) {
  for (TimelineAbstractBase* t : timelines_)
    if (!t->IsEmpty()) t->Write(writer);
}

void CutsceneTimeline::Read(const script::LuaObject& table) {
  if (!table.IsTable()) return;
  const int32_t count = table.GetLength();
  for (int32_t i = 1; i <= count; ++i) {
    const script::LuaObject entry = table[i];
    if (!entry.IsTable()) continue;
    // An entry fills a track that was added under the same name before; unknown names are skipped,
    // and no track is created here.
    TimelineAbstractBase* t = timelines_.Find(script::ReadString(entry, "Name", ""));
    if (!t) continue;
    t->Read(entry);
    t->SortKeys();
  }
  UpdateBounds();
}

// ---- Editing helpers ----

bool CutsceneTimeline::IsShown(const TimelineAbstractBase* timeline, const TimelineView& view) const {
  // Names are compared by hash, and an empty filter lets every name through.
  if (!timeline) return false;
  if (hideEmptyTimelines && timeline->IsEmpty()) return false;
  if (view.nameFilter.empty()) return true;
  return std::any_of(view.nameFilter.begin(), view.nameFilter.end(),
                     [&](const util::HashedName& n) { return n.GetHash() == timeline->name.GetHash(); });
}

// Rows count from 1 over the shown tracks, so 0 can stand for a track that is hidden or absent.
// The count must follow the same IsShown test as Draw and FindKeyAt, or boxes and rows drift
// apart.
int32_t CutsceneTimeline::RowOf(const TimelineAbstractBase* timeline, const TimelineView& view) const {
  int32_t row = 0;
  for (TimelineAbstractBase* t : timelines_) {
    if (!IsShown(t, view)) continue;
    ++row;
    if (t == timeline) return row;
  }
  return 0;
}

// Centres a box one column wide on its frame. With origin 0, width 100, 50 frames and first frame
// 10, a column is 2 wide and frame 15 spans 9 to 11. The row height divides by all tracks, hidden
// ones included. The frame count must not be 0, nor the number of tracks unless singleRow is set.
void CutsceneTimeline::KeyBox(const TimelineView& view, int32_t frame, int32_t row, math::Vec2& boxMin,
                              math::Vec2& boxMax) const {
  const float column = view.width / static_cast<float>(view.frameCount);
  const float h = view.singleRow ? view.height : view.height / static_cast<float>(timelines_.Count());
  const float left = view.origin.x + static_cast<float>(frame - view.firstFrame) * column - column / 2.0f;
  const float top = view.singleRow ? view.origin.y : view.origin.y + h * static_cast<float>(row);
  boxMin = {left, top};
  boxMax = {left + column, top + h};
}

void CutsceneTimeline::KeyBoxOf(int32_t frame, const TimelineAbstractBase* timeline, math::Vec2& boxMin,
                                math::Vec2& boxMax, const TimelineView& view) const {
  KeyBox(view, frame, RowOf(timeline, view), boxMin, boxMax);
}

void CutsceneTimeline::Draw(TimelineView& view) {
  Font* font = FontManager::Instance().GetDefault();
  if (!font) return;
  dd::DdMan& dd = dd::DdMan::Instance();
  // The lower limit of 1 avoids a division by 0 for a set without tracks, where the loop below
  // does not run.
  const float h = view.singleRow ? view.height : view.height / static_cast<float>(std::max(1, timelines_.Count()));
  int32_t row = 0;
  for (TimelineAbstractBase* t : timelines_) {
    if (!IsShown(t, view)) continue;
    ++row;
    std::vector<int32_t> frames;
    // Both ends are inclusive, so a key at firstFrame + frameCount is drawn too.
    t->CollectFrames(view.firstFrame, view.firstFrame + view.frameCount, frames);
    for (int32_t f : frames) {
      math::Vec2 a, b;
      KeyBox(view, f, row, a, b);
      dd.AddBox2D(a, b, t->colour, true);
      // The bounds only grow here, so the caller must set their starting values. Rows without a
      // key in range leave them as they came in.
      if (view.boundsMin.x > a.x) view.boundsMin.x = a.x;
      if (view.boundsMin.y > a.y) view.boundsMin.y = a.y;
      if (view.boundsMax.x < b.x) view.boundsMax.x = b.x;
      if (view.boundsMax.y < b.y) view.boundsMax.y = b.y;
    }
    if (!view.singleRow)
      font->Draw(t->name.GetName(), {view.label.x, view.label.y + (static_cast<float>(row) - 0.5f) * h}, 1.0f,
                 0xFFFFFFFFu, 0);
  }
  if (row == 0) {
    view.boundsMin = view.origin;
    view.boundsMax = {view.width, view.origin.y + view.emptyHeight};
  }
}

// Walks rows and frames exactly as Draw does, so what is hit is what was drawn. Neighbouring boxes
// share an edge and frames come highest first, so a point on that edge picks the later key. With
// singleRow the boxes of different tracks can overlap, and the first track in the set wins.
bool CutsceneTimeline::FindKeyAt(const math::Vec2& point, TimelineAbstractBase*& timeline, int32_t& frame,
                                 const TimelineView& view) const {
  int32_t row = 0;
  for (TimelineAbstractBase* t : timelines_) {
    if (!IsShown(t, view)) continue;
    ++row;
    std::vector<int32_t> frames;
    t->CollectFrames(view.firstFrame, view.firstFrame + view.frameCount, frames);
    for (int32_t f : frames) {
      math::Vec2 a, b;
      KeyBox(view, f, row, a, b);
      if (point.x >= a.x && point.x <= b.x && point.y >= a.y && point.y <= b.y) {
        timeline = t;
        frame = f;
        return true;
      }
    }
  }
  return false;
}

bool CutsceneTimeline::PickKey(const TimelineView& view, TimelineKeySelection& selection,
                               const math::Vec2& point) const {
  TimelineAbstractBase* t = nullptr;
  int32_t f = 0;
  if (FindKeyAt(point, t, f, view)) {
    selection = {f, f, true, t};
    return true;
  }
  // A miss also drops the earlier selection, which makes DrawDrag and DropKey return false.
  selection = {};
  return false;
}

namespace {

// A key box outlined in white, grown by 2 pixels on every side.
void OutlineBox(math::Vec2 a, math::Vec2 b) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 grow(2.0f * m.inverseWidth, 2.0f * m.inverseHeight);
  dd::DdMan::Instance().AddBox2D(a - grow, b + grow, 0xFFFFFFFFu, false);
}

}  // namespace

bool CutsceneTimeline::DrawDrag(TimelineKeySelection& selection, const TimelineView& view,
                                const math::Vec2& point) const {
  if (!selection.active || !selection.timeline) return false;
  // The reverse of KeyBox's mapping: with origin 0, width 100, 50 frames and first frame 10, x =
  // 11 gives 15.5 and thus frame 15. The width must not be 0.
  const float raw = static_cast<float>(view.frameCount) * (point.x - view.origin.x) / view.width +
                    static_cast<float>(view.firstFrame);
  selection.toFrame = std::clamp(static_cast<int32_t>(raw), view.firstFrame, view.firstFrame + view.frameCount);
  math::Vec2 a, b;
  KeyBoxOf(selection.toFrame, selection.timeline, a, b, view);
  OutlineBox(a, b);
  // With Ctrl held the whole track is previewed at its offset and no key moves until DropKey.
  // Otherwise the picked key follows the pointer at once.
  if (input::IsCtrlDown()) {
    std::vector<int32_t> frames;
    selection.timeline->CollectFrames(-1, -1, frames);
    for (int32_t k : frames) {
      KeyBoxOf(k + selection.toFrame - selection.fromFrame, selection.timeline, a, b, view);
      OutlineBox(a, b);
    }
  } else if (selection.timeline->MoveKey(selection.fromFrame, selection.toFrame)) {
    // The start frame advances only after a successful move, so a key blocked by an occupied frame
    // is still found at its old place on the next call.
    selection.fromFrame = selection.toFrame;
  }
  return true;
}

bool CutsceneTimeline::DropKey(TimelineKeySelection& selection, const math::Vec2& point,
                               const TimelineView& view) const {
  if (!selection.active || !selection.timeline) return false;
  // Brings toFrame up to the drop point before the offset is taken from it. Without Ctrl it
  // normally moves the key already, and the MoveKey below then finds nothing left to do.
  DrawDrag(selection, view, point);
  TimelineAbstractBase* t = selection.timeline;
  if (input::IsCtrlDown()) {
    const int32_t delta = selection.toFrame - selection.fromFrame;
    std::vector<int32_t> frames;
    t->CollectFrames(-1, -1, frames);
    // Highest first as collected; a move down starts from the lowest so no
    // key lands on one that has not moved yet.
    if (delta < 1) std::reverse(frames.begin(), frames.end());
    for (int32_t k : frames) t->MoveKey(k, k + delta);
  } else {
    t->MoveKey(selection.fromFrame, selection.toFrame);
  }
  selection = {};
  return true;
}

// Searches strictly to one side of the frame, so repeated steps do not stick on the current key.
// With keys at 10, 20 and 40, frame 20 gives 40 for a positive direction and 10 for any other.
// Returns -1 when that side holds no key; an empty filter searches all tracks.
int32_t CutsceneTimeline::FindNearestKeyFrame(int32_t frame, int32_t direction,
                                              const std::vector<util::HashedName>& filter) const {
  const int32_t lo = direction > 0 ? frame + 1 : 0;
  const int32_t hi = direction > 0 ? TimelineAbstractBase::kNoKeysFirstFrame : frame - 1;
  int32_t best = -1;
  for (TimelineAbstractBase* t : timelines_) {
    if (!filter.empty() && std::none_of(filter.begin(), filter.end(), [&](const util::HashedName& n) {
          return n.GetHash() == t->name.GetHash();
        }))
      continue;
    std::vector<int32_t> frames;
    t->CollectFrames(-1, -1, frames);
    for (int32_t f : frames) {
      if (f < lo || f > hi) continue;
      if (best < 0 || std::abs(f - frame) < std::abs(best - frame)) best = f;
    }
  }
  return best;
}

namespace {

template <class K>
void CopyKeys(K& target, K& source) {
  std::vector<int32_t> frames;
  source.CollectFrames(-1, -1, frames);
  // CopyTimeline has ruled out that both are the same track; otherwise this would empty the source
  // before its values are read.
  target.ClearKeys();
  for (int32_t f : frames) target.SetKey(f, source.GetValue(f));
}

}  // namespace

// Replaces the keys of this set's track of the same name and does not merge them. A name this set
// lacks is ignored without a message.
void CutsceneTimeline::CopyTimeline(TimelineAbstractBase* source) {
  if (!source) return;
  TimelineAbstractBase* target = timelines_.Find(source->name.GetName());
  if (!target || target == source) return;
  // Equal types are required because the switch casts both tracks to the target's kind.
  if (target->name.GetHash() != source->name.GetHash() || target->type != source->type) {
    LOG(MSG_ERROR) << "Can only clone timelines that are identical";
    return;
  }
  switch (target->type) {
    case TimelineAbstractBase::kFloat:
      CopyKeys(*static_cast<TimelineFloatKey*>(target), *static_cast<TimelineFloatKey*>(source));
      break;
    case TimelineAbstractBase::kVec2:
      CopyKeys(*static_cast<TimelineVec2Key*>(target), *static_cast<TimelineVec2Key*>(source));
      break;
    case TimelineAbstractBase::kVec4:
      CopyKeys(*static_cast<TimelineVec4Key*>(target), *static_cast<TimelineVec4Key*>(source));
      break;
    case TimelineAbstractBase::kString:
      CopyKeys(*static_cast<TimelineStringKey*>(target), *static_cast<TimelineStringKey*>(source));
      break;
    default:
      break;
  }
}

}  // namespace cutscene
