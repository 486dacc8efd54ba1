// Keyframe tracks: which keyframe applies and fires, the baked channels,
// splines, easings, and writing a track and reading it back.

#include <memory>

#include "core/write_lua.h"
#include "cutscene/cutscene_fixture.h"
#include "cutscene/vid_keyframe.h"

namespace cutscene_test {
namespace {

using cutscene::PositionMap;
using cutscene::VidKeyframe;
using cutscene::VidKeyframeSequence;

// Times below are written as frame numbers times this. A half frame such as 10.5f * kFrame lands
// in the middle of frame 10, so float rounding cannot tip it into a neighbour.
constexpr float kFrame = VidKeyframeSequence::kFrameTime;
const math::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Runs a script text and owns the state it ran in. What Get returns lives in that state, so the
// table has to outlive every object taken from it.
struct LuaTable {
  explicit LuaTable(const std::string& text) : state(script::CreateLuaState(false)) {
    // EXPECT and not ASSERT: a fatal assertion returns from its function, which a constructor does
    // not allow.
    EXPECT_TRUE(script::RunScriptBuffer(text, "test", state));
  }
  ~LuaTable() { script::CloseLuaState(state); }
  script::LuaObject Get(const char* name) const { return script::GetGlobal(state, name); }
  script::LuaState* state;
};

VidKeyframe At(int frame, float x, float y) {
  VidKeyframe k;
  k.frame = frame;
  k.pos = {x, y};
  return k;
}

TEST(KeyframeSequence, KeyframesApplyOnceAndFireWhenReached) {
  VidKeyframeSequence seq;
  for (int f : {0, 30, 60}) {
    VidKeyframe k = At(f, 0.0f, 0.0f);
    k.triggerEvent = "e" + std::to_string(f);
    seq.AddKeyframe(k);
  }
  VidKeyframeSequence::Pose pose;
  // Stepping frame by frame: frame 0 fires at frame 1, the others at their own.
  std::vector<std::pair<int, std::string>> fired;
  // Evaluate judges the step from the previous time to the current one, so each turn hands on the
  // time of the last.
  float previous = 0.0f;
  for (int f = 0; f <= 70; ++f) {
    const float t = (static_cast<float>(f) + 0.5f) * kFrame;
    const auto active = seq.Evaluate(previous, t, kWhite, pose);
    // A keyframe can be returned as newly applied without being reached, and its event counts only
    // when both hold. At f = 0 the frame-0 keyframe applies; at f = 1 it is returned again, now
    // reached.
    if (active.keyframe && active.reached) fired.push_back({f, active.keyframe->triggerEvent});
    previous = t;
  }
  // Three entries from 71 steps also show that a keyframe is not reported again while it stays
  // active.
  EXPECT_EQ(fired, (std::vector<std::pair<int, std::string>>{{1, "e0"}, {30, "e30"}, {60, "e60"}}));
  // Back to frame 10: the frame-0 keyframe again, reached, but no new change
  // of keyframe means nothing; before the first keyframe it applies without
  // firing.
  const auto back = seq.Evaluate(previous, 10.5f * kFrame, kWhite, pose);
  ASSERT_NE(back.keyframe, nullptr);
  EXPECT_EQ(back.keyframe->frame, 0);
  EXPECT_TRUE(back.reached);
  const auto before = seq.Evaluate(10.5f * kFrame, 0.0f, kWhite, pose);
  EXPECT_EQ(before.keyframe, nullptr) << "same keyframe, already reached";
  // The flag makes Evaluate report the active keyframe once more, though it has not changed, and
  // that call clears it.
  seq.dirty = true;
  const auto fresh = seq.Evaluate(0.0f, 0.0f, kWhite, pose);
  ASSERT_NE(fresh.keyframe, nullptr);
  EXPECT_FALSE(fresh.reached);
  EXPECT_FALSE(seq.dirty);
}

TEST(KeyframeSequence, ChannelsAreBakedAndEased) {
  VidKeyframeSequence seq;
  VidKeyframe a = At(0, 0.0f, 0.0f), b = At(30, 1.0f, 0.5f);
  a.rotation = 0.0f;
  b.rotation = 90.0f;
  a.colour = {1.0f, 1.0f, 1.0f, 0.0f};
  b.colour = {1.0f, 1.0f, 1.0f, 1.0f};
  // Added in reverse order: the values below hold only if the sequence sorts by frame.
  seq.AddKeyframe(b);
  seq.AddKeyframe(a);
  // Sampled at two points of the straight segment.
  vfx_test::ExpectVec(seq.GetPosition(7.5f * kFrame), 0.25f, 0.125f, 0.01f);
  vfx_test::ExpectVec(seq.GetPosition(22.5f * kFrame), 0.75f, 0.375f, 0.01f);
  EXPECT_NEAR(seq.GetRotation(15.0f * kFrame), 45.0f, 0.5f);
  EXPECT_EQ(seq.GetColour(30.0f * kFrame, kWhite), 0xFFFFFFFFu);
  EXPECT_EQ(seq.GetColour(0.0f, kWhite) >> 24, 0u);
  // Colours are packed as alpha, red, green, blue. Alpha 1.0 * 0.5 gives 127.5 of 255, cut to
  // 0x7F, and the scene's zero green clears that channel.
  EXPECT_EQ(seq.GetColour(30.0f * kFrame, {1.0f, 0.0f, 1.0f, 0.5f}), 0x7FFF00FFu) << "times the scene colour";

  // A quadratic-out easing on the first keyframe shapes only its segment.
  VidKeyframeSequence eased;
  VidKeyframe e0 = At(0, 0.0f, 0.0f), e1 = At(30, 1.0f, 0.0f), e2 = At(60, 0.0f, 0.0f);
  // An easing belongs to the keyframe that starts the segment, so this one shapes frames 0 to 30.
  e0.easings[VidKeyframe::kPosition].code = math::Easing::Parse("quad[out]");
  for (const auto& k : {e0, e1, e2}) eased.AddKeyframe(k);
  // A quarter into the segment the straight line gives 0.25, quadratic-out 1 - 0.75 * 0.75 =
  // 0.4375.
  EXPECT_GT(eased.GetPosition(7.5f * kFrame).x, 0.3f) << "out: ahead of the straight line";
  EXPECT_NEAR(eased.GetPosition(45.0f * kFrame).x, 0.5f, 0.01f) << "the next segment stays straight";
}

TEST(KeyframeSequence, OneKeyframeAndSharedFrames) {
  VidKeyframeSequence one;
  VidKeyframe k = At(12, 0.3f, 0.4f);
  k.scale = {2.0f, 3.0f};
  one.AddKeyframe(k);
  for (float t : {0.0f, 0.4f, 5.0f}) {
    vfx_test::ExpectVec(one.GetPosition(t), 0.3f, 0.4f);
    vfx_test::ExpectVec(one.GetScale(t), 2.0f, 3.0f);
  }
  VidKeyframeSequence::Pose pose;
  // These two calls depend on their order, as the sequence remembers what it has applied. The
  // first step passes frame 12 and applies the keyframe; only the next one reports it as reached.
  EXPECT_FALSE(one.Evaluate(0.0f, 12.5f * kFrame, kWhite, pose).reached);
  EXPECT_TRUE(one.Evaluate(12.5f * kFrame, 13.5f * kFrame, kWhite, pose).reached) << "fires after its frame";

  // Keyframes that share one frame: no division by a zero span; the last
  // one holds.
  VidKeyframeSequence shared;
  shared.AddKeyframe(At(5, 0.1f, 0.1f));
  shared.AddKeyframe(At(5, 0.7f, 0.2f));
  EXPECT_GT(shared.GetSpan(), 0.0f);
  for (float t : {0.0f, 5.0f * kFrame, 2.0f}) vfx_test::ExpectVec(shared.GetPosition(t), 0.7f, 0.2f);
  // Frame 9 lies past both keyframes, and of two on the same frame the one added later is active.
  EXPECT_EQ(shared.FindActive(9).keyframe, &shared.Keyframes()[1]);
}

TEST(KeyframeSequence, Splines) {
  VidKeyframeSequence open;
  open.useSpline = VidKeyframeSequence::kOpenSpline;
  for (const auto& k : {At(0, 0.0f, 0.0f), At(10, 1.0f, 0.0f), At(20, 1.0f, 1.0f)}) open.AddKeyframe(k);
  const float span = 20.0f * kFrame;
  vfx_test::ExpectVec(open.GetPosition(0.0f), 0.0f, 0.0f);
  // A spline spaces its points evenly over the span, whatever their frames: the second comes at a
  // third of the time, although frame 10 is half way.
  vfx_test::ExpectVec(open.GetPosition(span / 3.0f), 1.0f, 0.0f, 1e-4f);
  vfx_test::ExpectVec(open.GetPosition(span * 2.0f / 3.0f), 1.0f, 1.0f, 1e-4f);
  const math::Vec2 late = open.GetPosition(span * 0.83f);
  EXPECT_GT(late.y, 1.0f) << "leaves C away from B";
  vfx_test::ExpectVec(open.GetPosition(span * 0.9999f), 1.0f, 1.0f, 1e-3f);

  VidKeyframeSequence closed;
  closed.useSpline = VidKeyframeSequence::kClosedSpline;
  for (const auto& k : {At(0, 0.0f, 0.0f), At(10, 1.0f, 0.0f), At(20, 1.0f, 1.0f)}) closed.AddKeyframe(k);
  // The closed curve uses its last third to return to the first point, where the open one ends at
  // its last.
  vfx_test::ExpectVec(closed.GetPosition(span), 0.0f, 0.0f, 1e-4f);  // back at A
}

TEST(KeyframeSequence, ReadSortsMapsAndWritesBackEqual) {
  LuaTable lua(R"(Obj = { Timeline = {
      { Frame = 60, Pos = { 0.5, 0.5 }, Scale = 2, Easing1 = "quad[out]", Easing1_Param1 = 1.5 },
      { Frame = 0, Pos = { 0, 0 }, Scale = { 2, 3 }, IsVisible = false, TriggerSound = "s", Image = "img" },
      { Frame = 30, Color = { 1, 0, 0, 0.5 }, TriggerEvent = "ev", Sort = 4, IsFlipped = true },
      { Frame = 30, Rotation = 15, IsAdditive = true },
      "not a table",
  } })");
  VidKeyframeSequence seq;
  seq.Read(lua.Get("Obj"), PositionMap::FromNative(1024, 600, 1366, 600, false));
  // Fatal, because the checks below index up to k[4]. The string entry counts too, as a keyframe
  // of defaults at frame 0.
  ASSERT_EQ(seq.Keyframes().size(), 5u);
  const auto& k = seq.Keyframes();
  EXPECT_EQ(k[0].image, "img");
  EXPECT_EQ(k[1].frame, 0);
  EXPECT_EQ(k[3].frame, 30);
  EXPECT_EQ(k[2].triggerEvent, "ev") << "same frames keep file order";
  EXPECT_FLOAT_EQ(k[3].rotation, 15.0f);
  EXPECT_EQ(k[4].frame, 60);
  // A single number for Scale fills both axes.
  vfx_test::ExpectVec(k[4].scale, 2.0f, 2.0f);
  vfx_test::ExpectVec(k[0].scale, 2.0f, 3.0f);
  vfx_test::ExpectVec(k[1].scale, 1.0f, 1.0f);  // the entry that is not a table: defaults
  vfx_test::ExpectVec(k[4].pos, 0.5f, 0.5f);
  // 1024 / 1366 is about 0.75, so the centred picture starts about 0.125 from the left; the
  // centre, 0.5, stays where it was.
  EXPECT_NEAR(k[0].pos.x, (1.0f - 1024.0f / 1366.0f) * 0.5f, 1e-5f) << "x = 0 mapped to the centred screen";
  EXPECT_FALSE(k[0].isVisible);
  EXPECT_TRUE(k[1].isVisible);
  // The script counts easings from 1, the array from 0.
  EXPECT_EQ(k[4].easings[0].code, math::Easing::Parse("quad[out]"));
  EXPECT_FLOAT_EQ(k[4].easings[0].param1, 1.5f);

  WriteLua writer;
  ASSERT_TRUE(writer.OpenMemory());
  writer.BeginTable("Obj");
  seq.Write(writer);
  writer.EndTable(false);
  const std::string text(writer.GetMemoryText());
  EXPECT_EQ(text.find("Easing2"), std::string::npos) << "linear easings are not written";
  LuaTable back(text);
  VidKeyframeSequence again;
  // The written positions are already mapped, so they are read with a default map. The first one
  // would shift x = 0.125 again, to about 0.219.
  again.Read(back.Get("Obj"), PositionMap());
  ASSERT_EQ(again.Keyframes().size(), seq.Keyframes().size());
  for (size_t i = 0; i < seq.Keyframes().size(); ++i) EXPECT_TRUE(again.Keyframes()[i] == seq.Keyframes()[i]) << i;
}

}  // namespace
}  // namespace cutscene_test
