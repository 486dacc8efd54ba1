/*
 * Turns a Lua array of keyframes into poses over time. Reading fills a vector, Rebuild sorts it by
 * frame and bakes one curve per numeric component over a range of 0 to 1 between the first and
 * last keyframe, and the getters map a time into that range and sample there. Evaluate joins these
 * into one pose and reports a keyframe when the active one changes. Curves, span and frame
 * searches all rest on the sorted vector, so code that edits the public keyframes directly must
 * call Rebuild afterwards.
 */
#include "cutscene/vid_keyframe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/log.h"
#include "core/write_lua.h"

namespace cutscene {

// ---- Mapping and colours ----

PositionMap PositionMap::FromNative(int32_t nativeWidth, int32_t nativeHeight, int32_t width, int32_t height,
                                    bool absolute) {
  PositionMap map;
  if (absolute) return map;
  // A file made 800 wide and shown at 1600 gives kx 0.5, so Apply turns x 0 into 0.25 and x 1 into
  // 0.75. A size of zero or less leaves the factor at 1 and avoids dividing by zero.
  if (width > 0 && nativeWidth > 0) map.kx = static_cast<float>(nativeWidth) / static_cast<float>(width);
  if (height > 0 && nativeHeight > 0) map.ky = static_cast<float>(nativeHeight) / static_cast<float>(height);
  return map;
}

void WriteBool(WriteLua& writer, const char* name, bool value) {
  writer.PrintLine("%s = %s,", name, value ? "true" : "false");
}

uint32_t PackColour(const math::Vec4& c) {
  auto byte = [](float v) -> uint32_t {
    // The clamp must come before the cast, since converting a negative float to an unsigned
    // integer is undefined. 0.5 becomes 127.5 and is cut to 127.
    const float scaled = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    return static_cast<uint32_t>(scaled);
  };
  // Alpha (w) takes the top byte: {1, 0, 0, 0.5} packs to 0x7FFF0000.
  return (byte(c.w) << 24) | (byte(c.x) << 16) | (byte(c.y) << 8) | byte(c.z);
}

// ---- Keyframe ----

namespace {

const char* EasingKey(int channel) {
  // The order follows the Channel enum, so Easing1 is the position and Easing4 the colour.
  // Reordering the enum would change what existing files mean. The index is not checked; callers
  // loop below kChannelCount.
  static const char* const kKeys[] = {"Easing1", "Easing2", "Easing3", "Easing4"};
  return kKeys[channel];
}

}  // namespace

void VidKeyframe::Read(const script::LuaObject& table, const PositionMap& map, const std::string& where) {
  *this = VidKeyframe();
  // The reset has already happened, so an element that is no table becomes a keyframe of defaults
  // at frame 0, and the sequence still appends it.
  if (!table.IsTable()) return;
  const int32_t asked = script::ReadInt(table, "Frame", 0);
  frame = std::clamp(asked, 0, kMaxFrame);
  if (frame != asked)
    LOG(MSG_BADDATA) << (where.empty() ? std::string("Scene") : where) << ": keyframe \"Frame\" " << asked
                     << " is outside 0 to " << kMaxFrame << " (an hour at 30 frames a second); it is read as " << frame;
  // A missing "Pos" is mapped as well: with kx 0.5 the default x of 0 lands at 0.25.
  pos = map.Apply(script::ReadVec2(table, "Pos", {0.0f, 0.0f}));
  const script::LuaObject scaleValue = table["Scale"];
  // A single number scales both axes, so 2 reads as {2, 2}. Write puts out the pair in either
  // case.
  if (scaleValue.IsNumber()) {
    const float s = script::LuaObjectToFloat(scaleValue, 1.0f);
    scale = {s, s};
  } else {
    scale = script::LuaObjectToVec2(scaleValue, {1.0f, 1.0f});
  }
  rotation = script::ReadFloat(table, "Rotation", 0.0f);
  colour = script::ReadVec4(table, "Color", {1.0f, 1.0f, 1.0f, 1.0f});
  isVisible = script::ReadBool(table, "IsVisible", true);
  isAdditive = script::ReadBool(table, "IsAdditive", false);
  isFlipped = script::ReadBool(table, "IsFlipped", false);
  triggerEvent = script::ReadString(table, "TriggerEvent", "");
  triggerSound = script::ReadString(table, "TriggerSound", "");
  image = script::ReadString(table, "Image", "");
  sort = script::ReadInt(table, "Sort", 0);
  for (int n = 0; n < kChannelCount; ++n) {
    const std::string key = EasingKey(n);
    const std::string name = script::ReadString(table, key, "");
    // Code 0 means no easing; an absent name gets it without asking the parser.
    easings[n].code = name.empty() ? 0 : math::Easing::Parse(name);
    easings[n].param1 = script::ReadFloat(table, key + "_Param1", 0.0f);
    easings[n].param2 = script::ReadFloat(table, key + "_Param2", 0.0f);
  }
}

void VidKeyframe::Write(WriteLua& writer) const {
  writer.BeginTable("");
  writer.WriteInt("Frame", frame);
  // This is the position after mapping. Video::WriteData therefore stores the current screen size
  // as the native one; with the old size a reload would map the position twice.
  writer.WriteVec2("Pos", pos);
  writer.WriteVec2("Scale", scale);
  writer.WriteFloat("Rotation", rotation);
  writer.WriteVec4("Color", colour);
  WriteBool(writer, "IsVisible", isVisible);
  WriteBool(writer, "IsAdditive", isAdditive);
  WriteBool(writer, "IsFlipped", isFlipped);
  writer.WriteString("TriggerEvent", triggerEvent);
  writer.WriteString("TriggerSound", triggerSound);
  writer.WriteString("Image", image);
  writer.WriteInt("Sort", sort);
  for (int n = 0; n < kChannelCount; ++n) {
    // A channel without easing, or whose code has no name, leaves out all three keys and reads
    // back as code 0 with zero parameters.
    if (easings[n].code == 0) continue;
    const std::string name = math::Easing::GetName(easings[n].code, "[", "]");
    if (name.empty()) continue;
    const std::string key = EasingKey(n);
    writer.WriteString(key, name);
    writer.WriteFloat(key + "_Param1", easings[n].param1);
    writer.WriteFloat(key + "_Param2", easings[n].param2);
  }
  writer.EndTable(true);
}

bool VidKeyframe::operator==(const VidKeyframe& o) const {
  // The tolerance is absolute: 0.5 equals 0.500001 but not 0.50002. A NaN is unequal even to
  // itself.
  auto near = [](float a, float b) { return std::fabs(a - b) < 1e-5f; };
  for (int n = 0; n < kChannelCount; ++n)
    if (easings[n].code != o.easings[n].code || !near(easings[n].param1, o.easings[n].param1) ||
        !near(easings[n].param2, o.easings[n].param2))
      return false;
  return frame == o.frame && near(pos.x, o.pos.x) && near(pos.y, o.pos.y) && near(rotation, o.rotation) &&
         near(scale.x, o.scale.x) && near(scale.y, o.scale.y) && near(colour.x, o.colour.x) &&
         near(colour.y, o.colour.y) && near(colour.z, o.colour.z) && near(colour.w, o.colour.w) &&
         isVisible == o.isVisible && isFlipped == o.isFlipped && isAdditive == o.isAdditive &&
         triggerEvent == o.triggerEvent && triggerSound == o.triggerSound && image == o.image && sort == o.sort;
}

// ---- Sequence ----

void VidKeyframeSequence::Write(WriteLua& writer) const {
  writer.BeginTable("Timeline");
  for (const VidKeyframe& k : keyframes) k.Write(writer);
  writer.EndTable(true);
}

void VidKeyframeSequence::Read(const script::LuaObject& objectTable, const PositionMap& map, const std::string& where) {
  keyframes.clear();
  // At the start the active keyframe is the same before and after a step, so without this flag a
  // freshly read track would report nothing to apply.
  dirty = true;
  const script::LuaObject timeline = objectTable.IsTable() ? objectTable["Timeline"] : script::LuaObject();
  if (timeline.IsTable()) {
    // Lua arrays count from 1, hence the inclusive upper end.
    const int32_t count = timeline.GetLength();
    for (int32_t i = 1; i <= count; ++i) {
      VidKeyframe k;
      k.Read(timeline[i], map, where);
      keyframes.push_back(std::move(k));
    }
  }
  Rebuild();
}

void VidKeyframeSequence::Rebuild() {
  // Stability matters for keyframes on one frame: they keep their order, GetAtOrBefore answers the
  // last of them and FindAtFrame the first.
  std::stable_sort(keyframes.begin(), keyframes.end(),
                   [](const VidKeyframe& a, const VidKeyframe& b) { return a.frame < b.frame; });
  if (keyframes.empty()) {
    span = 1.0f;
    return;
  }
  for (auto& c : posCurves) c.Clear();
  for (auto& c : scaleCurves) c.Clear();
  for (auto& c : colourCurves) c.Clear();
  rotationCurve.Clear();

  auto addKey = [this](const VidKeyframe& k, float u) {
    const math::Easing* e = k.easings;
    posCurves[0].AddKey(&e[VidKeyframe::kPosition], k.pos.x, u);
    posCurves[1].AddKey(&e[VidKeyframe::kPosition], k.pos.y, u);
    scaleCurves[0].AddKey(&e[VidKeyframe::kScale], k.scale.x, u);
    scaleCurves[1].AddKey(&e[VidKeyframe::kScale], k.scale.y, u);
    rotationCurve.AddKey(&e[VidKeyframe::kRotation], k.rotation, u);
    const float channels[4] = {k.colour.x, k.colour.y, k.colour.z, k.colour.w};
    for (int i = 0; i < 4; ++i) colourCurves[i].AddKey(&e[VidKeyframe::kColour], channels[i], u);
  };
  // These three must be set before any addKey below, because Normalised reads them. Frames 30, 60
  // and 90 give a start of 1 second, a span of 2 and u values of 0, 0.5 and 1.
  startTime = static_cast<float>(keyframes.front().frame) * kFrameTime;
  endTime = static_cast<float>(keyframes.back().frame) * kFrameTime;
  span = endTime - startTime;
  if (keyframes.size() == 1 || !(span > 0.0f)) {
    // Keyframes that all share one frame have no length to spread over:
    // the last of them holds, as it is the one that becomes active.
    span = 1.0f;
    addKey(keyframes.back(), 0.0f);
  } else {
    for (const VidKeyframe& k : keyframes) addKey(k, Normalised(static_cast<float>(k.frame) * kFrameTime));
  }
  for (auto& c : posCurves) c.Bake();
  for (auto& c : scaleCurves) c.Bake();
  for (auto& c : colourCurves) c.Bake();
  rotationCurve.Bake();
}

void VidKeyframeSequence::AddKeyframe(const VidKeyframe& keyframe) {
  // The push may reallocate and the sort may move entries, so keyframe pointers obtained earlier
  // must not be used after this.
  keyframes.push_back(keyframe);
  Rebuild();
}

bool VidKeyframeSequence::RemoveKeyframe(const VidKeyframe* keyframe) {
  for (auto it = keyframes.begin(); it != keyframes.end(); ++it) {
    // Compares addresses and not values: an equal copy held elsewhere removes nothing and the
    // answer is false.
    if (&*it != keyframe) continue;
    keyframes.erase(it);
    Rebuild();
    return true;
  }
  return false;
}

float VidKeyframeSequence::Sample(const math::ValueCurve& curve, float u) {
  int32_t index = 0;
  // Picks one of 256 samples without blending: u 0.5 gives 128 and u 1 gives 255. A negative or
  // NaN u fails the test and stays at 0, and the limit is applied before the cast so that a huge u
  // cannot overflow.
  if (u > 0.0f) index = static_cast<int32_t>(std::min(u * 256.0f, 255.0f));
  return curve.GetSample(std::clamp(index, 0, 255));
}

math::Vec2 VidKeyframeSequence::GetPosition(float time) const {
  const float u = Normalised(time);
  const int32_t n = static_cast<int32_t>(keyframes.size());
  if (useSpline == kCurves || n < 3) return {Sample(posCurves[0], u), Sample(posCurves[1], u)};
  // The spline spaces keyframes evenly and ignores their frame numbers. With four of them, u 0.6
  // gives a of 2.4, which is segment 2 at c 0.4. At u 1, b is 4, past the vector, and a closed
  // path is back at keyframe 0.
  const float a = u * static_cast<float>(n);
  const int32_t b = static_cast<int32_t>(a);
  float c = a - static_cast<float>(b);
  if (b >= 0 && b < n && keyframes[b].easings[VidKeyframe::kPosition].code != 0)
    c = keyframes[b].easings[VidKeyframe::kPosition].Evaluate(c);
  auto at = [&](int32_t i) -> const math::Vec2& {
    // Left of the start an open path repeats its first position, while a closed one wraps, so
    // index -1 is the last keyframe.
    if (i < 0) return (useSpline == kClosedSpline && i + n >= 0) ? keyframes[i + n].pos : keyframes.front().pos;
    if (i >= n) return useSpline == kClosedSpline ? keyframes[i % n].pos : keyframes.back().pos;
    return keyframes[i].pos;
  };
  // The weights add up to 1. At c 0 only at(b) counts and at c 1 only at(b + 1), so the path
  // passes through the keyframes. At c 0.5 they are -0.0625, 0.5625, 0.5625 and -0.0625; the
  // negative ones let it swing beyond its neighbours.
  const float c2 = c * c, c3 = c2 * c;
  const float w0 = -0.5f * c3 + c2 - 0.5f * c;
  const float w1 = 1.5f * c3 - 2.5f * c2 + 1.0f;
  const float w2 = -1.5f * c3 + 2.0f * c2 + 0.5f * c;
  const float w3 = 0.5f * c3 - 0.5f * c2;
  return at(b - 1) * w0 + at(b) * w1 + at(b + 1) * w2 + at(b + 2) * w3;
}

math::Vec2 VidKeyframeSequence::GetScale(float time) const {
  const float u = Normalised(time);
  return {Sample(scaleCurves[0], u), Sample(scaleCurves[1], u)};
}

float VidKeyframeSequence::GetRotation(float time) const { return Sample(rotationCurve, Normalised(time)); }

uint32_t VidKeyframeSequence::GetColour(float time, const math::Vec4& sceneColour) const {
  const float u = Normalised(time);
  return PackColour({Sample(colourCurves[0], u) * sceneColour.x, Sample(colourCurves[1], u) * sceneColour.y,
                     Sample(colourCurves[2], u) * sceneColour.z, Sample(colourCurves[3], u) * sceneColour.w});
}

VidKeyframeSequence::Active VidKeyframeSequence::FindActive(int32_t frame) const {
  if (keyframes.empty()) return {};
  // Up to and including its own frame the first keyframe is active but not reached, so its look
  // applies early while its sound and event wait.
  if (frame <= keyframes.front().frame) return {&keyframes.front(), false};
  return {GetAtOrBefore(frame), true};
}

const VidKeyframe* VidKeyframeSequence::GetAtOrBefore(int32_t frame) const {
  const VidKeyframe* found = nullptr;
  for (const VidKeyframe& k : keyframes) {
    // Stopping here relies on the sorted order.
    if (k.frame > frame) break;
    found = &k;
  }
  return found;
}

const VidKeyframe* VidKeyframeSequence::GetNext(int32_t frame) const {
  for (const VidKeyframe& k : keyframes)
    if (k.frame > frame) return &k;
  return nullptr;
}

VidKeyframe* VidKeyframeSequence::FindAtFrame(int32_t frame) {
  for (VidKeyframe& k : keyframes)
    if (k.frame == frame) return &k;
  return nullptr;
}

VidKeyframeSequence::Active VidKeyframeSequence::Evaluate(float previousTime, float time,
                                                          const math::Vec4& sceneColour, Pose& pose) {
  if (keyframes.empty()) return {};
  pose.colour = GetColour(time, sceneColour);
  pose.pos = GetPosition(time);
  pose.rotation = GetRotation(time);
  pose.scale = GetScale(time);
  const Active before = FindActive(static_cast<int32_t>(previousTime / kFrameTime));
  const Active now = FindActive(static_cast<int32_t>(time / kFrameTime));
  if (dirty) {
    dirty = false;
    return now;
  }
  // The same keyframe is reported again in one case: when play moves past the first one, and
  // reached turns from false to true. If a step crosses several keyframes, only the latest is
  // reported.
  if (now.keyframe == before.keyframe && (before.reached || !now.reached)) return {};
  return now;
}

void VidKeyframeSequence::CopyFrom(const VidKeyframeSequence& other) {
  keyframes = other.keyframes;
  useSpline = other.useSpline;
}

}  // namespace cutscene
