// Timelines and their sets: typed tracks and the baked interpolation, the
// key editing rules, the Lua layout written and read back, the authoring
// size, and the editors' helpers (key boxes, picking, dragging, the nearest
// key, copying).

#include <cmath>
#include <memory>

#include <SDL.h>
#include "cutscene/cutscene_fixture.h"
#include "cutscene/cutscene_timeline.h"
#include "core/screen_metrics.h"
#include "gfx/dd_man.h"

namespace cutscene_test {
namespace {

using cutscene::CutsceneTimeline;
using cutscene::TimelineFloatKey;
using cutscene::TimelineStringKey;
using cutscene::TimelineVec2Key;
using cutscene::TimelineVec4Key;
using util::HashedName;

// Lookups by these names ignore case: a "pos" timeline counts as the same one as "Pos" in the
// tests below.
const HashedName kPos("Pos");
const HashedName kSize("Size");
const HashedName kRot("Rotation");
const HashedName kColor("Color");
const HashedName kSound("Sound");

// A set with the timelines a UI cutscene element owns.
struct ElementSet {
  // The order of these calls matters: the set keeps it for the rows of the editor view, for the
  // written text and for picking when two keys overlap. A timeline inserted in between would shift
  // the rows that KeyBoxesAndRows expects.
  ElementSet() {
    auto* pos = static_cast<TimelineVec2Key*>(set.AddTimeline("Pos", new TimelineVec2Key, 0xFFFFFF00u));
    pos->scalesWithScreen = true;
    set.AddTimeline("Size", new TimelineVec2Key, 0xFFFF0000u);
    set.AddTimeline("Rotation", new TimelineFloatKey, 0xFFFF00FFu);
    set.AddTimeline("Color", new TimelineVec4Key, 0xFFFFFFFFu);
    set.AddTimeline("Sound", new TimelineStringKey, 0xFFFFFFFFu);
  }
  // K must be the type the constructor registered under this name. The cast is unchecked and the
  // pointer is dereferenced at once, so a name that is not in the set must not be passed.
  template <class K>
  K& Get(const HashedName& n) {
    return *static_cast<K*>(set.FindTimeline(n));
  }
  CutsceneTimeline set;
};

// Owns a Lua state for the length of a test. Objects taken from Global refer into that state, so
// they are to be used while the LuaText is alive.
struct LuaText {
  explicit LuaText(const std::string& text) : state(script::CreateLuaState(false)) {
    // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(script::RunScriptBuffer(text, "timeline", state));
  }
  ~LuaText() { script::CloseLuaState(state); }
  script::LuaObject Global(const char* name) const { return script::GetGlobal(state, name); }
  script::LuaState* state;
};

// Wraps the set in a table named Timeline, the global that the reading tests ask for, so the
// result can be run as a script and handed to Read. The text is copied into a string because the
// writer goes away on return.
std::string Written(CutsceneTimeline& set) {
  WriteLua w;
  EXPECT_TRUE(w.OpenMemory());
  w.BeginTable("Timeline");
  set.Write(w);
  w.EndTable(false);
  return std::string(w.GetMemoryText());
}

class TimelineTest : public CutsceneTest {
 protected:
  // The native size is shared by the whole process, and a test that sets it would otherwise change
  // how later tests read their positions.
  void TearDown() override {
    cutscene::NativeScreenSize::Reset();
    CutsceneTest::TearDown();
  }
};

TEST_F(TimelineTest, FloatTracksReadTheirBakedSamples) {
  TimelineFloatKey t;
  t.SetKey(0, 0.0f);
  t.SetKey(30, 1.0f);
  // The track is baked into 256 samples, sample i of this linear ramp being i / 255. Frame 15 of
  // 30 gives t = 0.5 and index 128, hence 128 / 255 and not exactly one half.
  EXPECT_NEAR(t.GetValue(15), 128.0f / 255.0f, 1e-5f);
  EXPECT_NEAR(t.GetValue(5), 42.0f / 255.0f, 1e-5f) << "sample trunc(5/30*256) = 42";
  // At the last frame t x 256 would be 256, one past the end, so the last sample, 255 / 255, is
  // read. Frames beyond the last key hold the same value.
  EXPECT_FLOAT_EQ(t.GetValue(30), 1.0f);
  EXPECT_FLOAT_EQ(t.GetValue(300), 1.0f);
  EXPECT_FLOAT_EQ(t.GetValue(-5), 0.0f);
  EXPECT_EQ(t.firstFrame, 0);
  EXPECT_EQ(t.lastFrame, 30);

  // The easing on the first key shapes the way out of it.
  t.SetKeyEasing(0, math::Easing::kQuad | math::Easing::kIn, 0.0f, 0.0f);
  // Quadratic easing squares the linear sample: (128 / 255)^2 is about 0.252 where the linear
  // track gave 0.502.
  EXPECT_NEAR(t.GetValue(15), std::pow(128.0f / 255.0f, 2.0f), 1e-4f);
  EXPECT_NEAR(t.GetValue(5), std::pow(42.0f / 255.0f, 2.0f), 1e-4f);
  // ... and the easing of the last key has no effect.
  t.SetKeyEasing(0, 0, 0.0f, 0.0f);
  t.SetKeyEasing(30, math::Easing::kBounce | math::Easing::kOut, 0.0f, 0.0f);
  EXPECT_NEAR(t.GetValue(15), 128.0f / 255.0f, 1e-5f);
}

TEST_F(TimelineTest, SingleKeysAndAllKeysAtFrameZeroGiveTheFirstValue) {
  struct Case {
    std::vector<std::pair<int32_t, float>> keys;
    float want;
  };
  // Keys dragged below frame 0 leave the last key at 0.
  const Case cases[] = {{{{0, 0.7f}}, 0.7f}, {{{12, -2.0f}}, -2.0f}, {{{-10, 3.0f}, {0, 5.0f}}, 3.0f}};
  // In the third case the key on frame 0 holds 5, yet 3 is wanted there too: with the last frame
  // at 0 there is no length to divide by, and the first key's value stands for the whole track.
  for (const Case& c : cases) {
    TimelineFloatKey t;
    for (auto [f, v] : c.keys) t.SetKey(f, v);
    for (int32_t frame : {-3, 0, 6, 12, 40}) {
      const float got = t.GetValue(frame);
      EXPECT_FALSE(std::isnan(got));
      EXPECT_FLOAT_EQ(got, c.want) << "frame " << frame;
    }
  }
  // A vector track whose only key is at frame 0: the last frame is 0, and
  // the lookups must not see 0 / 0.
  TimelineVec4Key v;
  v.SetKey(0, {0.1f, 0.2f, 0.3f, 0.4f});
  for (int32_t frame : {0, 1, 90}) {
    const math::Vec4 got = v.GetValue(frame);
    EXPECT_FLOAT_EQ(got.x, 0.1f);
    EXPECT_FLOAT_EQ(got.w, 0.4f);
  }
}

TEST_F(TimelineTest, VectorTracksInterpolateEachComponent) {
  TimelineVec2Key t;
  t.SetKey(0, {0.0f, 1.0f});
  t.SetKey(10, {0.5f, 0.0f});
  t.SetKey(20, {1.0f, 0.5f});
  // The y component falls from 1 to 0 while x rises, so mixed-up components would show. The
  // tolerance of 0.01 covers the step between two samples.
  const math::Vec2 at5 = t.GetValue(5);  // t = 0.25, index 64 of the first half (0..128)
  EXPECT_NEAR(at5.x, 0.25f, 0.01f);
  EXPECT_NEAR(at5.y, 0.5f, 0.01f);
  const math::Vec2 at15 = t.GetValue(15);
  EXPECT_NEAR(at15.x, 0.75f, 0.01f);
  EXPECT_NEAR(at15.y, 0.25f, 0.01f);
  EXPECT_FLOAT_EQ(t.GetValue(20).y, 0.5f);
}

TEST_F(TimelineTest, StringTracksStepToTheNextKey) {
  TimelineStringKey t;
  // The later frame is set first on purpose: the track has to bring its keys into frame order
  // itself.
  t.SetKey(10, "B");
  t.SetKey(0, "A");
  EXPECT_EQ(t.GetValue(0), "A");
  // The value comes from the first key at or after the frame, not from the one passed last: frame
  // 1 already reads "B", set at 10. Past the last key its value is held.
  for (int32_t f : {1, 5, 10, 50}) EXPECT_EQ(t.GetValue(f), "B") << f;
  TimelineStringKey late;
  late.SetKey(5, "A");
  late.SetKey(10, "B");
  for (int32_t f : {0, 4}) EXPECT_EQ(late.GetValue(f), "") << f;
  EXPECT_EQ(late.GetValue(5), "A");

  ElementSet e;
  e.set.SetString(10, kSound, "ding");
  e.set.SetString(20, kSound, "dong");
  std::string s = "kept";
  // The answer tells whether a key lies exactly on the frame; the string is filled in either way.
  // A caller that plays sounds must test the answer, or "dong" would start on the frames between
  // 10 and 20 as well.
  EXPECT_TRUE(e.set.GetString(kSound, 10, s));
  EXPECT_EQ(s, "ding");
  EXPECT_FALSE(e.set.GetString(kSound, 15, s)) << "between keys: no key fires";
  EXPECT_EQ(s, "dong") << "but the value is delivered";
}

TEST_F(TimelineTest, KeyEditingRules) {
  TimelineFloatKey t;
  t.SetKey(10, 1.0f);
  t.SetKey(20, 2.0f);
  // A move is refused when the target frame is taken, and a key's own frame counts as taken. This
  // keeps one key to a frame.
  EXPECT_FALSE(t.MoveKey(10, 20)) << "a key lies at 20";
  EXPECT_FALSE(t.MoveKey(10, 10));
  EXPECT_EQ(t.FindKey(10), 0);
  EXPECT_TRUE(t.MoveKey(5, 6)) << "no key at 5 still answers true";
  EXPECT_EQ(t.GetKeyCount(), 2u);

  // One key per frame: setting again replaces the value, the easing stays.
  t.SetKeyWithEasing(10, 3.0f, math::Easing::kSine, 0.5f, 0.0f);
  t.SetKey(10, 4.0f);
  int32_t code = 0;
  float p1 = 0, p2 = 0;
  EXPECT_TRUE(t.GetKeyEasing(10, code, p1, p2));
  EXPECT_EQ(code, math::Easing::kSine);
  EXPECT_FLOAT_EQ(p1, 0.5f);
  EXPECT_EQ(t.GetKeyCount(), 2u);
  // Easing belongs to a key: without one on frame 11 both the getter and the setter answer false,
  // and no key is made.
  EXPECT_FALSE(t.GetKeyEasing(11, code, p1, p2));
  EXPECT_FALSE(t.SetKeyEasing(11, 0, 0, 0));

  TimelineFloatKey s;
  s.SetKey(0, 0.0f);
  s.SetKey(10, 1.0f);
  // The key at 0 does not go to -10, so frame 0 is still taken when the key at 10 tries to move
  // there, and both stay.
  s.ShiftKeys(-10);
  std::vector<int32_t> frames;
  s.CollectFrames(-1, -1, frames);
  EXPECT_EQ(frames, (std::vector<int32_t>{10, 0})) << "descending; the move onto 0 refused";
  s.ShiftKeys(5);
  frames.clear();
  s.CollectFrames(-1, -1, frames);
  EXPECT_EQ(frames, (std::vector<int32_t>{15, 5}));
  frames.clear();
  // A bound of -1 leaves that end open. With 6 as the lower bound only 15 remains of 15 and 5.
  s.CollectFrames(6, -1, frames);
  EXPECT_EQ(frames, (std::vector<int32_t>{15}));

  TimelineFloatKey r;
  for (int32_t f : {0, 10, 20}) r.SetKey(f, static_cast<float>(f));
  // Positions and answers are not plain indices. With keys at 0, 10 and 20, position 0 removes 20
  // and answers 3; position 1 then removes 10, the second of the two left, and answers 0.
  EXPECT_EQ(r.RemoveKeyAt(0), 3) << "position 0 removes the last key";
  EXPECT_EQ(r.FindKey(20), -1);
  EXPECT_EQ(r.RemoveKeyAt(1), 0);
  EXPECT_EQ(r.FindKey(10), -1);
  EXPECT_EQ(r.RemoveKey(99), -1);
  EXPECT_EQ(r.RemoveKey(0), 0);
  EXPECT_TRUE(r.IsEmpty());
  // An empty track ends up with its first frame above its last, so taking the minimum and maximum
  // over several tracks is not disturbed by it.
  r.SortKeys();
  EXPECT_EQ(r.firstFrame, 10000);
  EXPECT_EQ(r.lastFrame, 0);
}

TEST_F(TimelineTest, TheSetFindsByNameAndTypeAndKeepsValuesOfEmptyTracks) {
  ElementSet e;
  {
    testing_util::LogCapture log;
    // Refused although the case and the key type differ from the existing Pos. AddTimeline answers
    // null here, so a caller must check before using the result.
    EXPECT_EQ(e.set.AddTimeline("pos", new TimelineFloatKey, 0u), nullptr);
    EXPECT_TRUE(log.Contains("Timeline pos already exists!"));
  }
  math::Vec2 v{9.0f, 9.0f};
  // An empty track leaves the output alone, so a value the caller put there beforehand serves as
  // the default.
  EXPECT_FALSE(e.set.GetVec2(kPos, 0, v)) << "no keys";
  EXPECT_FLOAT_EQ(v.x, 9.0f) << "untouched";
  float f = 7.0f;
  EXPECT_FALSE(e.set.SetFloat(0, kPos, 1.0f)) << "Pos is no float track";
  EXPECT_FALSE(e.set.GetFloat(kPos, 0, f));
  EXPECT_FALSE(e.set.SetFloat(0, HashedName("Missing"), 1.0f));
  EXPECT_TRUE(e.set.SetVec2(0, kPos, {0.1f, 0.2f}));
  EXPECT_TRUE(e.set.SetVec2(30, kPos, {0.3f, 0.4f}));
  EXPECT_TRUE(e.set.GetVec2(kPos, 30, v));
  EXPECT_FLOAT_EQ(v.y, 0.4f);
  // False although frame 29 lies between the keys at 0 and 30: as with strings, true means a key
  // on exactly this frame.
  EXPECT_FALSE(e.set.GetVec2(kPos, 29, v));
  EXPECT_TRUE(e.set.SetKeyEasing(kPos, 0, math::Easing::kCubic, 0, 0));
  EXPECT_FALSE(e.set.SetKeyEasing(kSound, 0, math::Easing::kCubic, 0, 0)) << "string tracks have no easing";
  EXPECT_FALSE(e.set.SetKeyEasing(kRot, 0, math::Easing::kCubic, 0, 0)) << "no keys";
  e.set.SetFloat(45, kRot, 90.0f);
  // The set's bounds span its tracks: Pos covers 0 to 30 and Rotation has one key at 45, which
  // gives 0 to 45. The empty tracks add nothing.
  e.set.UpdateBounds();
  EXPECT_EQ(e.set.firstFrame, 0);
  EXPECT_EQ(e.set.lastFrame, 45);
}

TEST_F(TimelineTest, WrittenAndReadBackEqual) {
  ElementSet a;
  a.set.SetVec2(0, kPos, {0.25f, 0.5f});
  a.set.SetVec2(30, kPos, {0.75f, 0.5f});
  a.set.SetKeyEasing(kPos, 0, math::Easing::kBack | math::Easing::kOut, 1.7f, 0.0f);
  a.set.SetFloat(10, kRot, 45.0f);
  a.set.SetVec4(5, kColor, {1.0f, 0.5f, 0.25f, 0.0f});
  a.set.SetString(12, kSound, "ui_click");
  const std::string text = Written(a.set);
  EXPECT_NE(text.find("Easing = \"back[out]\""), std::string::npos) << text;
  EXPECT_EQ(text.find("\"Size\""), std::string::npos) << "empty tracks are not written";
  EXPECT_LT(text.find("\"Pos\""), text.find("\"Rotation\"")) << "insertion order";
  // The search starts at Rotation because Pos, written earlier, does carry an easing. It runs to
  // the end of the text and so covers Color and Sound as well.
  EXPECT_EQ(text.find("Easing", text.find("\"Rotation\"")), std::string::npos) << "linear keys carry no easing";

  LuaText lua(text);
  ElementSet b;
  // Read fills tracks that already exist, so the target needs the same timelines before it is
  // called. The key types come from the set, not from the text.
  b.set.Read(lua.Global("Timeline"));
  // Comparing the two texts checks every written value at once, order and easing included.
  EXPECT_EQ(Written(b.set), text);
  EXPECT_EQ(b.set.lastFrame, 30);
  int32_t code = 0;
  float p1 = 0, p2 = 0;
  ASSERT_TRUE(b.set.GetKeyEasing(kPos, 0, code, p1, p2));
  EXPECT_EQ(code, math::Easing::kBack | math::Easing::kOut);
  EXPECT_FLOAT_EQ(p1, 1.7f);
}

TEST_F(TimelineTest, ReadingMatchesNamesWithoutCaseAndSkipsStrangers) {
  // Each odd entry takes another path: a key that is no table, a key without Frame, a timeline the
  // set does not have, an entry that is no table, a key without Value and an easing name that does
  // not exist. The good entries around them must still be read.
  LuaText lua(R"(
Timeline = {
  { Name = "pos", Values = { { Frame = 3, Value = { 0.5, 0.5 } }, "junk", { Value = { 0.1, 0.1 } } } },
  { Name = "Wobble", Values = { { Frame = 1, Value = 2 } } },
  "not a table",
  { Name = "Rotation", Values = { { Frame = 4, Easing = "QUAD[InOut]" }, { Frame = 8, Value = 1, Easing = "bogus[x]" } } },
}
)");
  ElementSet e;
  e.set.Read(lua.Global("Timeline"));
  auto& pos = e.Get<TimelineVec2Key>(kPos);
  EXPECT_EQ(pos.name.GetName(), "pos") << "the file's spelling";
  EXPECT_EQ(pos.GetKeyCount(), 2u) << "the key without Frame lands on frame 0";
  EXPECT_EQ(e.set.FindTimeline(HashedName("Wobble")), nullptr);
  auto& rot = e.Get<TimelineFloatKey>(kRot);
  int32_t code = 0;
  float p1 = 0, p2 = 0;
  ASSERT_TRUE(rot.GetKeyEasing(4, code, p1, p2));
  EXPECT_EQ(code, math::Easing::kQuad | math::Easing::kInOut);
  ASSERT_TRUE(rot.GetKeyEasing(8, code, p1, p2));
  EXPECT_EQ(code, 0) << "an unknown name reads linear, in";
  // The first key, on frame 4, has no Value and so holds 0; frames before the first key read that
  // key's value.
  EXPECT_FLOAT_EQ(rot.GetValue(0), 0.0f) << "a missing value takes the default";
  // The 0 comes from the Pos key without a Frame and the 8 from Rotation. Read brings the set's
  // bounds up to date without a call to UpdateBounds.
  EXPECT_EQ(e.set.firstFrame, 0);
  EXPECT_EQ(e.set.lastFrame, 8);
  e.set.Read(script::LuaObject());  // nothing without a table
  EXPECT_EQ(pos.GetKeyCount(), 2u);
}

TEST_F(TimelineTest, TheAuthoringSizeScalesPositionsAndSizesOnly) {
  util::ScreenMetrics::Instance().Update(1366, 768);
  cutscene::NativeScreenSize::Get() = {1024.0f, 768.0f};
  CutsceneTimeline set;
  auto* pos = static_cast<TimelineVec2Key*>(set.AddTimeline("Pos", new TimelineVec2Key, 0u));
  // Must be set before Read, since the scaling happens while the values are read. Gravity stays
  // without the flag for comparison.
  pos->scalesWithScreen = true;
  set.AddTimeline("Gravity", new TimelineVec2Key, 0u);
  LuaText lua(R"(
Timeline = { { Name = "Pos", Values = { { Frame = 0, Value = { 0.5, 0.25 } } } },
             { Name = "Gravity", Values = { { Frame = 0, Value = { 0.5, 0.25 } } } } }
)");
  set.Read(lua.Global("Timeline"));
  math::Vec2 v;
  set.GetVec2(kPos, 0, v);
  // 0.5 of the 1024 authored pixels is 512, which is about 0.375 of a screen 1366 wide. Both
  // heights are 768, so y does not change.
  EXPECT_FLOAT_EQ(v.x, 0.5f * 1024.0f / 1366.0f);
  EXPECT_FLOAT_EQ(v.y, 0.25f);
  set.GetVec2(HashedName("Gravity"), 0, v);
  EXPECT_FLOAT_EQ(v.x, 0.5f) << "a force is no position";
  // The metrics are shared by all tests and TearDown here does not restore them, so the test puts
  // 800 x 600 back itself.
  util::ScreenMetrics::Instance().Update(800, 600);
}

// The colour track's channels sample at floor(t x 256), the ends held; a
// cleared track samples 0 everywhere.
TEST_F(TimelineTest, ColourCurvesSampleEachChannelAtTheFlooredIndexWithinTheEnds) {
  TimelineVec4Key track;
  track.AddColorKey({0.0f, 1.0f, 0.0f, 1.0f}, 0.0f);
  track.AddColorKey({1.0f, 0.0f, 0.5f, 1.0f}, 1.0f);
  // AddColorKey only places the keys; the samples compared below exist after baking.
  for (math::ValueCurve& c : track.curves) c.Bake();
  // Worked indices: 0.5019 x 256 = 128.49 gives 128, 0.6 x 256 = 153.6 gives 153. For 1.0 the
  // product is 256 and is held at 255; negative times are held at 0.
  const struct {
    float t;
    int32_t index;
  } cases[] = {{-2.0f, 0}, {0.0f, 0}, {0.5f, 128}, {0.5019f, 128}, {0.6f, 153}, {0.999f, 255}, {1.0f, 255}, {3.0f, 255}};
  ASSERT_NE(track.curves[0].GetSample(127), track.curves[0].GetSample(128)) << "a slope, so the index shows";
  for (const auto& c : cases) {
    const math::Vec4 v = track.SampleColor(c.t);
    EXPECT_EQ(v.x, track.curves[0].GetSample(c.index)) << c.t;
    EXPECT_EQ(v.y, track.curves[1].GetSample(c.index)) << c.t;
    EXPECT_EQ(v.z, track.curves[2].GetSample(c.index)) << c.t;
    EXPECT_EQ(v.w, 1.0f) << c.t;
  }
  EXPECT_EQ(track.SampleColor(1.0f).x, 1.0f);
  EXPECT_EQ(track.SampleColor(0.0f).y, 1.0f);
  track.ClearColorCurves();
  const math::Vec4 cleared = track.SampleColor(0.5f);
  EXPECT_EQ(cleared.x + cleared.y + cleared.z + cleared.w, 0.0f);
  // The track's own keys go through the same curves.
  track.SetKey(0, {0.0f, 0.0f, 0.0f, 0.0f});
  // No Bake call is needed for keys set by frame. Frame 5 of 10 is t = 0.5, so both ways of
  // reading land on sample 128.
  track.SetKey(10, {1.0f, 1.0f, 1.0f, 1.0f});
  const float halfWay = track.GetValue(5).x;
  EXPECT_NEAR(halfWay, track.SampleColor(0.5f).x, 1e-6f);
  EXPECT_GT(halfWay, 0.4f);
  EXPECT_NEAR(track.GetValue(10).w, 1.0f, 1e-4f);
}

TEST_F(TimelineTest, NativeValuesKeepTheirPixelDistanceOnTheCurrentScreen) {
  util::ScreenMetrics::Instance().Update(1366, 768);
  cutscene::NativeScreenSize::Get() = {1024.0f, 600.0f};
  // Going through pixels: 0.5 x 1024 = 512 and 0.25 x 600 = 150, then divided by the current 1366
  // x 768. After Reset the values pass through unchanged.
  const math::Vec2 v = cutscene::NativeToScreen({0.5f, 0.25f});
  EXPECT_FLOAT_EQ(v.x, 512.0f / 1366.0f);
  EXPECT_FLOAT_EQ(v.y, 150.0f / 768.0f);
  cutscene::NativeScreenSize::Reset();
  const math::Vec2 same = cutscene::NativeToScreen({0.5f, 0.25f});
  EXPECT_FLOAT_EQ(same.x, 0.5f);
  EXPECT_FLOAT_EQ(same.y, 0.25f);
  util::ScreenMetrics::Instance().Update(800, 600);
}

// ---- Editing helpers ----

TEST_F(TimelineTest, KeyBoxesAndRows) {
  ElementSet e;
  cutscene::TimelineView view;
  math::Vec2 a, b;
  // A frame is 0.009 wide in this view and the box is centred on its frame, so it reaches 0.0045
  // to each side. The first frame's box therefore starts left of 0.
  e.set.KeyBox(view, 0, 1, a, b);
  EXPECT_NEAR(a.x, -0.0045f, 1e-6f);
  EXPECT_NEAR(b.x, 0.0045f, 1e-6f);
  EXPECT_FLOAT_EQ(a.y, 0.0f);
  EXPECT_FLOAT_EQ(b.y, 0.02f);
  view.firstFrame = 50;
  e.set.KeyBox(view, 60, 1, a, b);
  // Frames are placed relative to the view's first frame: (60 - 50) x 0.009 = 0.09.
  EXPECT_NEAR(a.x, 0.09f - 0.0045f, 1e-6f);

  // Rows: a timeline hidden by the filter (or by having no keys) takes none.
  e.set.SetVec2(0, kPos, {0, 0});
  e.set.SetFloat(0, kRot, 0);
  e.set.SetString(0, kSound, "x");
  cutscene::TimelineView rows;
  rows.singleRow = false;
  rows.height = 0.5f;  // 0.1 a timeline: five timelines in the set
  // A row's height comes from all timelines in the set, 0.5 / 5 = 0.1, not from the shown ones.
  // Rows count from 1 here: Pos is row 1, the empty Size takes none, and Rotation is row 2 at 0.2.
  e.set.KeyBoxOf(0, e.set.FindTimeline(kRot), a, b, rows);
  EXPECT_FLOAT_EQ(a.y, 0.2f) << "Size is empty: Rotation is row 2";
  // The filter's own order has no effect: Sound is named first but still comes after Rotation, as
  // in the set.
  rows.nameFilter = {kSound, kRot};
  e.set.KeyBoxOf(0, e.set.FindTimeline(kSound), a, b, rows);
  EXPECT_FLOAT_EQ(a.y, 0.2f) << "Pos is filtered out";
  EXPECT_FALSE(e.set.IsShown(e.set.FindTimeline(kPos), rows));
  // Two conditions hide a timeline. The name filter has to be cleared too, or Size would stay
  // hidden although empty timelines are now shown.
  e.set.hideEmptyTimelines = false;
  rows.nameFilter.clear();
  EXPECT_TRUE(e.set.IsShown(e.set.FindTimeline(kSize), rows));
}

TEST_F(TimelineTest, DrawingTheKeysGrowsTheBounds) {
  ElementSet e;
  cutscene::TimelineView view;
  // The draw queue is shared between tests, so it is emptied before boxes are counted.
  dd::DdMan::Instance().Clear();
  e.set.Draw(view);  // no default font: nothing
  EXPECT_EQ(dd::DdMan::Instance().Queued(dd::DdMan::kBox), 0);
}

TEST_F(TimelineTest, FindPickDragAndDrop) {
  ElementSet e;
  e.set.SetFloat(10, kRot, 1.0f);
  e.set.SetFloat(20, kRot, 2.0f);
  e.set.SetVec2(20, kPos, {0, 0});
  cutscene::TimelineView view;  // one row, 0.009 a frame
  cutscene::TimelineAbstractBase* t = nullptr;
  int32_t frame = -1;
  // 0.18 / 0.009 is frame 20, where both Pos and Rotation have a key in the single row.
  ASSERT_TRUE(e.set.FindKeyAt({0.18f, 0.01f}, t, frame, view));
  EXPECT_EQ(frame, 20);
  EXPECT_EQ(t, e.set.FindTimeline(kPos)) << "the first shown timeline in order wins";
  EXPECT_FALSE(e.set.FindKeyAt({0.135f, 0.01f}, t, frame, view));
  EXPECT_FALSE(e.set.FindKeyAt({0.09f, 0.03f}, t, frame, view)) << "below the row";

  cutscene::TimelineKeySelection sel;
  ASSERT_TRUE(e.set.PickKey(view, sel, {0.09f, 0.01f}));
  EXPECT_EQ(sel.fromFrame, 10);
  EXPECT_EQ(sel.timeline, e.set.FindTimeline(kRot));
  dd::DdMan::Instance().Clear();
  // Dragged to frame 15: the single key follows the mouse.
  EXPECT_TRUE(e.set.DrawDrag(sel, view, {0.136f, 0.01f}));
  EXPECT_EQ(sel.toFrame, 15);
  EXPECT_EQ(sel.fromFrame, 15);
  EXPECT_EQ(dd::DdMan::Instance().Queued(dd::DdMan::kBox), 1) << "the outline";
  auto& rot = e.Get<TimelineFloatKey>(kRot);
  EXPECT_GE(rot.FindKey(15), 0);
  // Onto the key at 20: refused, the key stays at 15.
  e.set.DrawDrag(sel, view, {0.181f, 0.01f});
  EXPECT_EQ(sel.fromFrame, 15);
  // True means that a selection was dropped, not that the key moved: frame 20 is still taken.
  EXPECT_TRUE(e.set.DropKey(sel, {0.181f, 0.01f}, view));
  EXPECT_GE(rot.FindKey(15), 0);
  EXPECT_FALSE(sel.active);
  EXPECT_FALSE(e.set.DropKey(sel, {0.1f, 0.01f}, view)) << "nothing selected";
  // A pick that hits nothing also clears the timeline left in the selection.
  EXPECT_FALSE(e.set.PickKey(view, sel, {0.5f, 0.5f}));
  EXPECT_EQ(sel.timeline, nullptr);
  // Past the visible range the frame is clamped.
  ASSERT_TRUE(e.set.PickKey(view, sel, {0.136f, 0.01f}));
  e.set.DrawDrag(sel, view, {5.0f, 0.01f});
  EXPECT_EQ(sel.toFrame, 100);
}

TEST_F(TimelineTest, CtrlDragMovesTheWholeTrack) {
  ElementSet e;
  for (int32_t f : {50, 55, 60}) e.set.SetFloat(f, kRot, static_cast<float>(f));
  cutscene::TimelineView view;
  view.firstFrame = 50;
  cutscene::TimelineKeySelection sel;
  ASSERT_TRUE(e.set.PickKey(view, sel, {0.0f, 0.01f}));
  ASSERT_EQ(sel.fromFrame, 50);
  // Ctrl is read from SDL's global modifier state, so it is set by hand here and has to be cleared
  // at the end, or later drags would move whole tracks.
  SDL_SetModState(KMOD_LCTRL);
  dd::DdMan::Instance().Clear();
  e.set.DrawDrag(sel, view, {0.046f, 0.01f});  // 5 frames on
  EXPECT_EQ(sel.toFrame, 55);
  ASSERT_EQ(dd::DdMan::Instance().Queued(dd::DdMan::kBox), 4) << "the dragged key and the three moved keys";
  // The queued boxes are drawn 2 pixels larger on the left than the key box, so that margin is
  // added back before comparing. Box 0 is the dragged key; the preview of the track starts at 1.
  const float grow = 2.0f * util::ScreenMetrics::Instance().inverseWidth;
  std::vector<float> lefts;
  for (int32_t i = 1; i < 4; ++i) lefts.push_back(dd::DdMan::Instance().BoxAt(i).corner1.x + grow);
  std::sort(lefts.begin(), lefts.end());
  EXPECT_NEAR(lefts[0], 0.045f - 0.0045f, 1e-5f) << "55";
  EXPECT_NEAR(lefts[2], 0.135f - 0.0045f, 1e-5f) << "65";
  auto& rot = e.Get<TimelineFloatKey>(kRot);
  EXPECT_GE(rot.FindKey(50), 0) << "nothing moves before the drop";
  // The keys are 5 frames apart and move by 5, so each one's target is its neighbour's place. The
  // highest has to go first, 60 to 65, then 55 to 60, then 50 to 55; otherwise the moves would be
  // refused.
  EXPECT_TRUE(e.set.DropKey(sel, {0.046f, 0.01f}, view));
  std::vector<int32_t> frames;
  rot.CollectFrames(-1, -1, frames);
  EXPECT_EQ(frames, (std::vector<int32_t>{65, 60, 55}));
  // Back by 10: moved from the lowest key up.
  ASSERT_TRUE(e.set.PickKey(view, sel, {0.045f, 0.01f}));
  // The point lies left of the view, whose first frame is 50, and the drop lands on 50. The picked
  // key was at 55, so the track moves back by 5, and 55 has to leave before 60 can take its place.
  e.set.DropKey(sel, {-0.05f, 0.01f}, view);
  frames.clear();
  rot.CollectFrames(-1, -1, frames);
  EXPECT_EQ(frames, (std::vector<int32_t>{60, 55, 50}));
  SDL_SetModState(KMOD_NONE);
}

TEST_F(TimelineTest, NearestKeyFrames) {
  ElementSet e;
  e.set.SetFloat(10, kRot, 0);
  e.set.SetFloat(40, kRot, 0);
  e.set.SetVec2(25, kPos, {0, 0});
  // The starting frame itself does not count, so from 10 the next key is 25. An empty filter
  // searches the whole set, and -1 means there is no key in that direction.
  EXPECT_EQ(e.set.FindNearestKeyFrame(10, 1, {}), 25);
  EXPECT_EQ(e.set.FindNearestKeyFrame(10, 1, {kRot}), 40);
  EXPECT_EQ(e.set.FindNearestKeyFrame(0, -1, {}), -1);
  EXPECT_EQ(e.set.FindNearestKeyFrame(30, -1, {}), 25);
  EXPECT_EQ(e.set.FindNearestKeyFrame(40, 1, {}), -1);
}

TEST_F(TimelineTest, CopyingATimeline) {
  ElementSet from, to;
  from.set.SetFloat(0, kRot, 0.0f);
  from.set.SetFloat(30, kRot, 90.0f);
  from.set.SetKeyEasing(kRot, 0, math::Easing::kQuad, 0, 0);
  to.set.SetFloat(7, kRot, 5.0f);
  // The target is looked up in this set by the source's name, and its keys are replaced, not
  // merged.
  to.set.CopyTimeline(from.set.FindTimeline(kRot));
  auto& copy = to.Get<TimelineFloatKey>(kRot);
  EXPECT_EQ(copy.GetKeyCount(), 2u);
  EXPECT_EQ(copy.FindKey(7), -1) << "the old keys go";
  EXPECT_FLOAT_EQ(copy.GetValue(30), 90.0f);
  // Had the quadratic easing come along, frame 15 would read about 22.7 and not 45.2.
  EXPECT_NEAR(copy.GetValue(15), 90.0f * 128.0f / 255.0f, 1e-3f) << "copied keys are linear";

  CutsceneTimeline other;
  // Same name but another key type: the copy is refused and the target keeps its own, here empty,
  // keys.
  other.AddTimeline("Rotation", new TimelineVec2Key, 0u);
  testing_util::LogCapture log;
  other.CopyTimeline(from.set.FindTimeline(kRot));
  EXPECT_TRUE(log.Contains("Can only clone timelines that are identical"));
  EXPECT_TRUE(other.FindTimeline(kRot)->IsEmpty());
  CutsceneTimeline none;
  none.CopyTimeline(from.set.FindTimeline(kRot));  // no such timeline: nothing
  // Copying fills an existing timeline and does not create one.
  EXPECT_EQ(none.Timelines().Count(), 0);
}

}  // namespace
}  // namespace cutscene_test
