// The keyframed scene, its objects and their visuals, read from scene files
// and drawn through the recording device.

#include <algorithm>
#include <cmath>

#include "cutscene/cutscene_fixture.h"
#include "audio/vo_helper.h"
#include "cutscene/video.h"
#include "cutscene/video_vis.h"
#include "cutscene/vidobj_base.h"

namespace cutscene_test {
namespace {

using cutscene::Video;
using cutscene::VideoProvider;
using cutscene::VidObjBase;

// The tests turn frame numbers into seconds with this factor, and divide a scene's time by it to
// get back to a frame.
constexpr float kSceneFrame = cutscene::VFXEntry::kFrameTime;
namespace pg = platform::gfx;

// Each test writes its scene as Lua text, acquires it by name, ticks it and then checks either the
// objects themselves or the draws the device recorded. DrawScene and QuadBox turn those draws back
// into screen fractions, the unit in which the scene files give positions.
class SceneTest : public CutsceneTest {
 protected:
  void SetUp() override {
    CutsceneTest::SetUp();
    // 256 x 128 pixels on the 800 x 600 screen: (0.32, 0.2133).
    WriteFile("img/box.png", vfx_test::PngBytes(256, 128, 0xFFFFFFFFu));
    WriteFile("img/head.png", vfx_test::PngBytes(32, 32, 0xFFFF0000u));
    
  }
  void TearDown() override {
    // The lip-sync test installs a function in this static member. Without the reset it would stay
    // in force for the tests that run after it.
    cutscene::VideoVisSprite::levelSource = nullptr;
    CutsceneTest::TearDown();
  }
  // The file has to be written before Acquire, which finds it by its bare name without folder or
  // ending. The tests hand each scene back with Release once they are done with it.
  Video* Load(const std::string& name, const std::string& text) {
    WriteFile("cutscenes/" + name + ".lua", text);
    return VideoProvider::Instance().Acquire(name);
  }
  // Clearing the record first makes the indices count from this render alone: with kThreeKeys,
  // draw 0 is the head and draw 1 the box.
  std::vector<pg::RecordedDraw> DrawScene(Video* v, const math::Vec2& viewPos = {}, float viewScale = 1.0f) {
    Device().ClearRecord();
    v->Render(viewPos, viewScale);
    return Draws();
  }
  // Centre and size in screen fractions of a recorded quad.
  static void QuadBox(const pg::RecordedDraw& d, math::Vec2& centre, math::Vec2& size) {
    // The bounds start inside out, so the first vertex replaces all four. A quad from x 72 to 328
    // pixels gives centre 200 / 800 = 0.25 and width 256 / 800 = 0.32. For a rotated quad the
    // result is the upright box around it.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (uint32_t i = 0; i < d.vertexCount; ++i) {
      const pg::RecordedVertex v = d.Vertex(i);
      x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    centre = {(x0 + x1) * 0.5f / 800.0f, (y0 + y1) * 0.5f / 600.0f};
    size = {(x1 - x0) / 800.0f, (y1 - y0) / 600.0f};
  }
};

// The box comes first in the text but has the higher ID, so drawing in ID order differs from file
// order. The last key at frame 60 makes the scene 61 frames long. The last two entries are no
// valid objects and must be left out without losing the two before them.
const char* kThreeKeys = R"(
VideoSettings = { NativeWidth = 800, NativeHeight = 600 }
VideoObjects = {
  { Type = "sprite", Name = "box", ID = 5, Pos = { 0.5, 0.5 }, Vis = "sprite", VisImage = "img/box.png",
    Timeline = {
      { Frame = 0, Pos = { 0.25, 0.5 }, Image = "img/box.png", TriggerEvent = "start" },
      { Frame = 30, Pos = { 0.5, 0.5 }, Image = "img/box.png", TriggerEvent = "middle", IsFlipped = true,
        Rotation = 30 },
      { Frame = 60, Pos = { 0.75, 0.5 }, Image = "img/box.png", TriggerEvent = "end" },
    } },
  { Type = "sprite", Name = "Head", ID = 2, Vis = "sprite", VisImage = "img/head.png",
    Timeline = { { Frame = 0, Pos = { 0.1, 0.1 }, Image = "img/head.png" } } },
  { Type = "nonsense", Name = "skipped" },
  "not a table",
}
)";

// Collect ignores its user pointer and writes here instead, so a test must point this at its own
// list before it sets the callback, and clear it before that list is gone.
std::vector<std::string>* gEvents = nullptr;
void Collect(VidObjBase* object, const cutscene::VidKeyframe* k, void*) {
  gEvents->push_back(object->name + ":" + k->triggerEvent);
}

// Whatever case the type is asked for in, the entry reports its lower-case name. For entries just
// the first listed name is pinned, while for scene objects the whole list and its order are.
TEST_F(SceneTest, RegistryMakesTheTypesInAnyCase) {
  for (const char* type : {"video", "Video", "VIDEO"}) {
    std::unique_ptr<cutscene::VFXEntry> e(cutscene::VFXEntry::Create(type));
    ASSERT_NE(e, nullptr) << type;
    EXPECT_EQ(e->GetEntryType(), "video");
  }
  std::vector<std::string> names;
  cutscene::VFXEntry::ListTypeNames(names);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "video");
  std::vector<std::string> objects;
  cutscene::VidObjFactory::Instance().ListTypeNames(objects);
  EXPECT_EQ(objects, (std::vector<std::string>{"biped", "sprite", "partsys", "alpha_biped", "softbody", "vanim",
                                               "ogv"}));
}

TEST_F(SceneTest, ObjectsReadDrawnInIdOrderWithTheirSizes) {
  testing_util::LogCapture log;
  Video* v = Load("three", kThreeKeys);
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(log.Contains("unable to create physics object nonsense", MSG_ERROR));
  ASSERT_EQ(v->Objects().size(), 2u);
  // A tick of zero seconds leaves the scene at its first keyframe. That is why the box is expected
  // at x 0.25 below, the position of key 0, and not at the 0.5 of its own Pos.
  v->Tick(0.0f, true);
  EXPECT_EQ(v->Objects()[0]->name, "Head") << "ID 2 before ID 5";
  EXPECT_EQ(v->frameCount, 61);
  VidObjBase* box = v->FindObject("box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(v->FindObject("head"), nullptr) << "names match exactly";
  vfx_test::ExpectVec(box->size, 0.32f, 128.0f / 600.0f);

  const auto draws = DrawScene(v);
  ASSERT_EQ(draws.size(), 2u);
  math::Vec2 c, s;
  QuadBox(draws[1], c, s);
  vfx_test::ExpectVec(c, 0.25f, 0.5f, 0.002f);
  vfx_test::ExpectVec(s, 0.32f, 128.0f / 600.0f, 0.002f);
  // Through a view: moved and scaled.
  const auto viewed = DrawScene(v, {0.1f, 0.0f}, 2.0f);
  // The view position is subtracted before scaling: x = (0.25 - 0.1) * 2 = 0.3 and y = 0.5 * 2 =
  // 1.0. The size is doubled as well.
  QuadBox(viewed[1], c, s);
  vfx_test::ExpectVec(c, 0.3f, 1.0f, 0.002f);
  vfx_test::ExpectVec(s, 0.64f, 256.0f / 600.0f, 0.003f);
  VideoProvider::Instance().Release(v);
}

TEST_F(SceneTest, PlayFiresEventsEndsAndSkips) {
  Video* v = Load("three", kThreeKeys);
  ASSERT_NE(v, nullptr);
  std::vector<std::string> events;
  gEvents = &events;
  v->triggerCallback = &Collect;
  int finished = 0;
  // The counter's address serves as the subscriber and comes back as the owner argument, so the
  // lambda can count without capturing anything.
  v->finished.Subscribe(&finished, [](Video*, void* owner, intptr_t) { ++*static_cast<int*>(owner); });
  v->Tick(0.0f, true);
  // The 61 frames last about two seconds, some 122 of these ticks. The limit of 200 turns a scene
  // that does not end into a failed check instead of a hang.
  for (int i = 0; i < 200 && finished == 0; ++i) v->Tick(1.0f / 60.0f, false);
  EXPECT_EQ(events, (std::vector<std::string>{"box:start", "box:middle", "box:end"}));
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(v->time, 61.0f * kSceneFrame, 1e-4f) << "held at the end";
  EXPECT_TRUE(v->IsAtEnd());
  v->Tick(1.0f / 60.0f, false);
  EXPECT_EQ(finished, 2) << "fires at every advancing tick after the end";

  // Short ticks add up to the minimum step.
  v->SetTime(0.5f);
  // 0.005 s is below the minimum step, so the time stays put but the amount is kept. The second
  // tick brings the sum to 0.01 s, and the time moves by all of it.
  v->Tick(0.005f, false);
  EXPECT_FLOAT_EQ(v->time, 0.5f);
  v->Tick(0.005f, false);
  EXPECT_NEAR(v->time, 0.51f, 1e-5f);

  // A skip runs to the next keyframe change within one tick.
  events.clear();
  // Frame 10 lies between the keys at 0 and 30, so the skip must stop at 30 and fire \"middle\"
  // alone. The request stays set across ticks: the next one reaches frame 60, and the one after
  // that reaches the end and clears it.
  v->SetTime(10.0f * kSceneFrame);
  v->skipRequested = true;
  v->Tick(1.0f / 60.0f, false);
  EXPECT_EQ(events, (std::vector<std::string>{"box:middle"}));
  EXPECT_EQ(static_cast<int>(v->time / kSceneFrame), 30);
  v->Tick(1.0f / 60.0f, false);
  EXPECT_EQ(static_cast<int>(v->time / kSceneFrame), 60);
  v->Tick(1.0f / 60.0f, false);
  EXPECT_FALSE(v->skipRequested);
  EXPECT_TRUE(v->IsAtEnd());

  // Setting 45 first moves the time away from zero, so the 0 checked afterwards must come from
  // cutting -1 and cannot be left over. The upper bound of 30 s lies well past this scene's own
  // end, so SetTime does not stop at the scene's length.
  for (float t : {45.0f, -1.0f}) v->SetTime(t);
  EXPECT_FLOAT_EQ(v->time, 0.0f);
  v->SetTime(45.0f);
  EXPECT_FLOAT_EQ(v->time, 30.0f);
  VideoProvider::Instance().Release(v);
  gEvents = nullptr;
}

// A keyframe at frame 2147483647 wrapped the scene's length (last frame +
// 1) to nothing: the scene ended at once, without a word. Frames are read
// within 0 to an hour at 30 frames a second, each cut named.
TEST_F(SceneTest, KeyframeFramesOutsideAnHourAreBoundedAndNamed) {
  testing_util::LogCapture log;
  Video* v = Load("far", R"(
VideoSettings = { NativeWidth = 800, NativeHeight = 600 }
VideoObjects = {
  { Type = "sprite", Name = "box", ID = 1, Pos = { 0.5, 0.5 }, Vis = "sprite", VisImage = "img/box.png",
    Timeline = { { Frame = -5, TriggerEvent = "start" }, { Frame = 30 }, { Frame = 2147483647 } } },
})");
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(
      log.Contains("Scene cutscenes/far.lua, object 'box': keyframe \"Frame\" 2147483647 is outside 0 to "
                   "108000 (an hour at 30 frames a second); it is read as 108000",
                   MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Scene cutscenes/far.lua, object 'box': keyframe \"Frame\" -5 is outside 0 to 108000"));
  v->Tick(0.0f, true);
  // The length is the last frame plus one, here 108000 + 1 = 108001, so the bound on the frame
  // number also keeps this sum from overflowing.
  EXPECT_EQ(v->frameCount, cutscene::VidKeyframe::kMaxFrame + 1);
  for (int i = 0; i < 60; ++i) v->Tick(1.0f / 60.0f, false);
  EXPECT_FALSE(v->IsAtEnd()) << "the scene plays on";
  EXPECT_NEAR(v->time, 1.0f, 0.02f);
  VideoProvider::Instance().Release(v);
}

TEST_F(SceneTest, MirroredSpriteAndLipSync) {
  Video* v = Load("three", kThreeKeys);
  ASSERT_NE(v, nullptr);
  v->Tick(0.0f, true);
  // Frame 31 lies just past the key at 30, the one key with IsFlipped, and the flip holds until
  // the next key. Frame 61 below is past the key at 60, which has no flip.
  v->SetTime(31.0f * kSceneFrame);
  VidObjBase* box = v->FindObject("box");
  ASSERT_TRUE(box->flipped);
  auto draws = DrawScene(v);
  const auto mirrored = draws[1];
  EXPECT_GT(mirrored.Vertex(0).u, mirrored.Vertex(1).u + 0.5f) << "left and right texture swapped";
  v->SetTime(61.0f * kSceneFrame);
  draws = DrawScene(v);
  EXPECT_LT(draws[1].Vertex(0).u, draws[1].Vertex(1).u) << "the next plain draw is back to normal";

  // The head's mouth follows the voice-over's level.
  static int level = 2;
  // The lambda has no captures and reads the level from a static variable, which remains valid for
  // as long as the function stays installed. Any voice but \"vo_line\" counts as silent.
  cutscene::VideoVisSprite::levelSource = [](const std::string& voice, audio::LipSyncLevels&, float) {
    return voice == "vo_line" ? level : 0;
  };
  audio::LipSyncLevels tracker;
  // The part before the bracket names the object, and the part inside becomes the visual's
  // lipSyncInner. A level of 2 then adds \"_vo2\" to the shown picture's name, and a level of 0
  // shows the plain picture.
  v->SetLipSync("Head[talk]", &tracker, "vo_line");
  auto* head = static_cast<cutscene::VideoVisSprite*>(v->FindObject("Head")->visual);
  EXPECT_EQ(head->lipSyncInner, "talk");
  v->Tick(1.0f / 30.0f, false);
  EXPECT_EQ(head->GetShownName(), "img/head.png_vo2");
  level = 0;
  v->Tick(1.0f / 30.0f, false);
  EXPECT_EQ(head->GetShownName(), "img/head.png");
  // The level goes back up before unbinding. With it still at 0 the plain picture would show
  // anyway and prove nothing about the unbinding.
  level = 2;
  v->SetLipSync("", nullptr, "");
  v->Tick(1.0f / 30.0f, false);
  EXPECT_EQ(head->GetShownName(), "img/head.png") << "unbound";
  VideoProvider::Instance().Release(v);
}

TEST_F(SceneTest, NativeSizeMappingRegionsAndIds) {
  // The screen is set before loading because the positions are checked straight after it, with no
  // tick between. A native width of 1024 centred on 1366 leaves (1 - 1024 / 1366) / 2 = 0.125 on
  // each side, so a Pos of x 0 lands there while 0.5 stays in the middle.
  util::ScreenMetrics::Instance().Update(1366, 600);
  Video* v = Load("native", R"(
VideoSettings = { NativeWidth = 1024, NativeHeight = 600, Looping = true }
VideoObjects = {
  { Type = "sprite", Pos = { 0.5, 0.5 } },
  { Type = "sprite", Pos = { 0, 0.5 }, ID = 0 },
  { Type = "sprite", Name = "auto" },
})");
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->Objects().size(), 3u);
  vfx_test::ExpectVec(v->Objects()[0]->pos, 0.5f, 0.5f);
  EXPECT_NEAR(v->Objects()[1]->pos.x, (1.0f - 1024.0f / 1366.0f) * 0.5f, 1e-5f);
  // Two objects may share an ID: the first gets 0 without asking, the second asks for 0, and the
  // third, again without an ID, gets 1.
  EXPECT_EQ(v->Objects()[0]->id, 0);
  EXPECT_EQ(v->Objects()[1]->id, 0);
  EXPECT_EQ(v->Objects()[2]->id, 1);
  vfx_test::ExpectVec(v->totalMin, 0.0f, 0.0f);
  vfx_test::ExpectVec(v->totalMax, 1.0f, 1.0f);
  EXPECT_TRUE(v->looping);
  // The metrics are shared by all tests, and QuadBox divides by 800 and 600, so the size is put
  // back here.
  util::ScreenMetrics::Instance().Update(800, 600);
  VideoProvider::Instance().Release(v);

  // Hit tests of an object without a visual use its rectangle.
  Video scene;
  // The object keeps to a scene on the stack, declared before it and so destroyed after it. Its
  // rectangle is centred on pos and spans x 0.4 to 0.6 and y 0.45 to 0.55.
  VidObjBase bare(&scene, "sprite");
  bare.pos = {0.5f, 0.5f};
  bare.size = {0.2f, 0.1f};
  EXPECT_TRUE(bare.HitTest({0.55f, 0.52f}));
  EXPECT_FALSE(bare.HitTest({0.65f, 0.5f}));
  EXPECT_FALSE(bare.HitTest({0.5f, 0.6f}));
}

TEST_F(SceneTest, SevenKindsFromAFixtureAndWriteBack) {
  testing_util::LogCapture log;
  Video* v = Load("kinds", R"(
VideoObjects = {
  { Type = "biped", Vis = "biped" }, { Type = "sprite", Vis = "sprite", VisImage = "img/box.png", Mask = true },
  { Type = "partsys", Vis = "sprite" }, { Type = "alpha_biped", Vis = "alpha_biped" },
  { Type = "softbody", Vis = "softbody" }, { Type = "vanim", Vis = "vanim" }, { Type = "ogv", Vis = "ogv" },
  { Type = "sprite", Vis = "nothing" },
})");
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->Objects().size(), 8u);
  // The visual follows Vis and not Type: the third object is a \"partsys\" with a sprite visual,
  // so \"sprite\" stands here twice.
  const char* kinds[] = {"biped", "sprite", "sprite", "alpha_biped", "softbody", "vanim", "ogv"};
  for (int i = 0; i < 7; ++i) {
    ASSERT_NE(v->Objects()[i]->visual, nullptr) << i;
    EXPECT_EQ(v->Objects()[i]->visual->GetKindName(), kinds[i]) << i;
  }
  // An unknown Vis leaves the object in the scene without a visual, whereas an unknown Type drops
  // the whole object.
  EXPECT_EQ(v->Objects()[7]->visual, nullptr);
  EXPECT_TRUE(log.Contains("unable to create visual object nothing", MSG_ERROR));
  EXPECT_TRUE(v->Objects()[1]->visual->isMask);
  // Drawing a scene whose visuals hold nothing draws nothing and crashes nothing.
  v->Tick(0.1f, true);
  DrawScene(v);

  // Saving into the scenes folder under a second name lets Acquire read the written file back
  // while the first scene is still held.
  ASSERT_TRUE(v->Save("cutscenes/kinds_out.lua"));
  Video* back = VideoProvider::Instance().Acquire("kinds_out");
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Objects().size(), 8u);
  EXPECT_EQ(back->Objects()[7]->visual, nullptr) << "the object without a visual writes no Vis";
  EXPECT_EQ(back->Objects()[1]->visual->imageName, "img/box.png");
  EXPECT_TRUE(back->Objects()[1]->visual->isMask);
  VideoProvider::Instance().Release(v);
  VideoProvider::Instance().Release(back);
}

}  // namespace
}  // namespace cutscene_test
