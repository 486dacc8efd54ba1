// Eyes: where the pupils go for a target, their move over time, the ranges,
// the behaviour factory and the cursor-following behaviour, and what is
// drawn and hit.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "vfx/vfx_eyes.h"
#include "vfx_fixture.h"

namespace {

namespace pg = platform::gfx;
using math::Vec2;
using vfx_test::ExpectVec;

// The fixture owns the three small images and the mouse reset. Each test builds its own VFXEyes
// and hands it to Make.
class EyesTest : public vfx_test::VfxTest {
 protected:
  void SetUp() override {
    VfxTest::SetUp();
    // The eye 32 x 64 pixels: 0.04 x 0.107 of the 800 x 600 screen, so the
    // pupil's reach is 0.04 a unit of distance.
    vfx_test::WriteFile("eye.png", vfx_test::PngBytes(32, 64, 0xFFFFFFFFu));
    // The pupil is 8 pixels wide, so half of it drawn at scale 2 is the 8 pixels added in the
    // drawing test.
    vfx_test::WriteFile("pupil.png", vfx_test::PngBytes(8, 8, 0xFF000000u));
    vfx_test::WriteFile("lid.png", vfx_test::PngBytes(32, 64, 0x80808080u));
    // The mouse is a singleton that outlives each test, so a cursor position set by OnMove in one
    // test would still steer the eyes of the next.
    input::Mouse::Instance().ResetState();
  }
  void TearDown() override {
    input::Mouse::Instance().ResetState();
    VfxTest::TearDown();
  }
  // Centres the eyes on (0.5, 0.5); the expected offsets and hit boxes in the tests are worked out
  // from that point.
  void Make(vfx::VFXEyes& eyes) { eyes.Setup("eye.png", "pupil.png", "lid.png", {0.5f, 0.5f}, false, false); }
};

TEST_F(EyesTest, ThePupilsReachGrowsWithTheDistanceAndTheScreensAspect) {
  vfx::VFXEyes eyes;
  Make(eyes);
  ASSERT_TRUE(eyes.eyeImage.HasImage());
  struct Case {
    Vec2 target;
    Vec2 offset;
  };
  // x: distance x 0.04 x 0.75 (H/W); y: distance x 0.04.
  const Case cases[] = {
      {{0.6f, 0.5f}, {0.003f, 0.0f}}, {{0.7f, 0.5f}, {0.006f, 0.0f}}, {{0.4f, 0.5f}, {-0.003f, 0.0f}},
      {{0.5f, 0.3f}, {0.0f, -0.008f}}, {{0.5f, 0.5f}, {0.0f, 0.0f}},
  };
  // With true as second argument LookAt moves the pupils at once, so the offset can be read
  // without an Update. For the target x of 0.6 the distance is 0.1, and 0.1 x 0.04 x 0.75 = 0.003.
  for (const Case& c : cases) {
    eyes.LookAt(c.target, true);
    ExpectVec(eyes.pupilOffset, c.offset.x, c.offset.y, 1e-6f);
  }
  // Leftward moves halved, downward ones doubled.
  eyes.SetRangeX({1.0f, -0.5f});
  eyes.SetRangeY({2.0f, -1.0f});
  EXPECT_FLOAT_EQ(eyes.rangeXNeg, -0.5f);
  EXPECT_FLOAT_EQ(eyes.rangeXPos, 1.0f);
  // The distance is -0.1 in x and +0.1 in y. The plain offsets (-0.003, 0.004) are scaled by the
  // range of their own side, 0.5 and 2, which gives (-0.0015, 0.008).
  eyes.LookAt({0.4f, 0.6f}, true);
  ExpectVec(eyes.pupilOffset, -0.0015f, 0.008f, 1e-6f);
  // Bounds on one side of 0 lose the other side.
  eyes.SetRangeX({0.5f, 2.0f});
  EXPECT_FLOAT_EQ(eyes.rangeXNeg, 0.0f);
  EXPECT_FLOAT_EQ(eyes.rangeXPos, 2.0f);
  eyes.SetRangeY({-2.0f, -1.0f});
  EXPECT_FLOAT_EQ(eyes.rangeYNeg, -2.0f);
  EXPECT_FLOAT_EQ(eyes.rangeYPos, 0.0f);
  // The target lies to the left and the left range is now 0, so the pupil stays centred in x; in y
  // there is no distance to scale.
  eyes.LookAt({0.4f, 0.5f}, true);
  ExpectVec(eyes.pupilOffset, 0.0f, 0.0f, 1e-7f);
}

TEST_F(EyesTest, ThePupilsGlideOverTheMoveTimeAndANewTargetOnlyStartsAMove) {
  vfx::VFXEyes eyes;
  Make(eyes);
  eyes.SetMoveTime(2.0f);
  EXPECT_FLOAT_EQ(eyes.moveTimer.start, 2.0f);
  // A negative remaining time marks a stopped timer; setting the duration must not by itself set
  // the pupils moving.
  EXPECT_LT(eyes.moveTimer.remaining, 0.0f) << "idle eyes start no move";
  // A move time of 0 is ignored and the earlier 2 seconds stay.
  eyes.SetMoveTime(0.0f);
  EXPECT_FLOAT_EQ(eyes.moveTimer.start, 2.0f);
  eyes.LookAt({0.7f, 0.5f}, false);  // to 0.006
  // A quarter of the 2 seconds has passed, so the pupil has gone a quarter of the way.
  eyes.Update(0.5f);
  EXPECT_NEAR(eyes.pupilOffset.x, 0.006f * 0.25f, 1e-6f);
  // A caller may repeat the same target every frame. If that restarted the timer, the pupils would
  // keep slowing down and never arrive.
  eyes.LookAt({0.7f, 0.5f}, false);
  EXPECT_NEAR(eyes.moveTimer.remaining, 1.5f, 1e-6f) << "the same target restarts nothing";
  eyes.Update(1.0f);
  EXPECT_NEAR(eyes.pupilOffset.x, 0.006f * 0.75f, 1e-6f);
  // This makes 2.1 seconds in all, past the end of the move; the pupil must stop on the target
  // offset and not overshoot it.
  eyes.Update(0.6f);
  EXPECT_FLOAT_EQ(eyes.pupilOffset.x, 0.006f) << "ends exactly there";
  // A new target moves from where the pupils are.
  eyes.LookAt({0.3f, 0.5f}, false);
  eyes.Update(1.0f);
  EXPECT_NEAR(eyes.pupilOffset.x, 0.0f, 1e-6f) << "half way from +0.006 to -0.006";
  // The target is unchanged but a move is still running, so the check for an equal target must not
  // swallow an immediate request. It also stops the timer.
  eyes.LookAt({0.3f, 0.5f}, true);
  EXPECT_FLOAT_EQ(eyes.pupilOffset.x, -0.006f) << "the same target, immediately: the pupils jump";
  EXPECT_LT(eyes.moveTimer.remaining, 0.0f);
  // Moving the eyes carries what they look at along.
  eyes.SetPosition({0.6f, 0.4f});
  ExpectVec(eyes.target, 0.4f, 0.4f);
}

// A behaviour that counts what it is told.
struct Counts {
  int attached = 0, detached = 0, updates = 0;
};
// Kept outside the behaviour because the eyes drop their behaviours during the test, and the last
// detach is read after the eyes themselves are gone.
Counts g_counts;

class CountingBehaviour : public vfx::VFXEyeBehavior {
 public:
  // Runs the base's Attach as well as counting; the test expects the behaviour's eyes pointer to
  // name the eyes it steers.
  void Attach(vfx::VFXEyes* steered) override {
    VFXEyeBehavior::Attach(steered);
    ++g_counts.attached;
  }
  void Detach() override { ++g_counts.detached; }
  void Update(float) override { ++g_counts.updates; }
};

TEST_F(EyesTest, BehavioursAreMadeByNameWithTheirParameters) {
  vfx::VFXEyeBehaviorFactory& factory = vfx::VFXEyeBehaviorFactory::Instance();
  // The name is matched without regard to case, and the text between the brackets is passed on
  // with its spaces.
  std::unique_ptr<vfx::VFXEyeBehavior> follow(factory.Create("Follow_Cursor[ fast ]"));
  ASSERT_NE(dynamic_cast<vfx::VFXEyeFollowCursor*>(follow.get()), nullptr);
  EXPECT_EQ(follow->params, " fast ");
  EXPECT_FLOAT_EQ(follow->timer.start, 0.5f);
  EXPECT_EQ(factory.Create(""), nullptr);
  EXPECT_EQ(factory.Create("wander"), nullptr);
  // An empty name is refused, so the count stays at the one behaviour already there.
  factory.Register("", [] { return static_cast<vfx::VFXEyeBehavior*>(new CountingBehaviour()); });
  EXPECT_EQ(factory.Count(), 1);
  factory.Register("count", [] { return static_cast<vfx::VFXEyeBehavior*>(new CountingBehaviour()); });
  g_counts = {};
  {
    vfx::VFXEyes eyes;
    Make(eyes);
    eyes.SetBehavior("count[3]");
    ASSERT_NE(eyes.GetBehavior(), nullptr);
    EXPECT_EQ(eyes.GetBehavior()->eyes, &eyes);
    EXPECT_EQ(eyes.GetBehavior()->params, "3");
    eyes.Update(0.1f);
    EXPECT_EQ(g_counts.updates, 1);
    // Setting the same name again still builds a new behaviour: the old one is detached and the
    // new one attached.
    eyes.SetBehavior("count");
    EXPECT_EQ(g_counts.attached, 2);
    EXPECT_EQ(g_counts.detached, 1);
    eyes.SetBehavior("no such thing");
    EXPECT_EQ(eyes.GetBehavior(), nullptr) << "an unknown name leaves none";
    EXPECT_EQ(g_counts.detached, 2);
    // Leaves a behaviour attached at the end of the scope, so that the third detach can only come
    // from the destruction of the eyes.
    eyes.SetBehavior("count");
  }
  EXPECT_EQ(g_counts.detached, 3) << "detached when the eyes go";
  // The factory is shared by the whole process. A null creator removes the entry, which puts the
  // count back to 1 for whatever runs next.
  factory.Register("count", nullptr);
  EXPECT_EQ(factory.Create("count"), nullptr);
  EXPECT_EQ(factory.Count(), 1);
}

TEST_F(EyesTest, FollowingTheCursorGlancesAtMostEveryHalfSecondAndNeverMidMove) {
  vfx::VFXEyes eyes;
  Make(eyes);
  eyes.SetMoveTime(0.2f);
  eyes.SetBehavior("follow_cursor");
  // The cursor moves before the first Update, but the half-second timer has 0.2 seconds left after
  // 0.3, so the eyes look at it only in the second Update.
  input::Mouse::Instance().OnMove({0.9f, 0.5f});
  eyes.Update(0.3f);
  ExpectVec(eyes.target, 0.5f, 0.5f);  // not yet
  eyes.Update(0.3f);
  ExpectVec(eyes.target, 0.9f, 0.5f);
  EXPECT_GE(eyes.moveTimer.remaining, 0.0f) << "a move began";
  input::Mouse::Instance().OnMove({0.1f, 0.5f});
  eyes.moveTimer.Start(5.0f);  // a long move
  // The half second is over again, but 4.4 seconds of the move remain, so the glance is held back.
  eyes.Update(0.6f);
  ExpectVec(eyes.target, 0.9f, 0.5f);  // never in the middle of a move
  eyes.moveTimer.Stop();
  // A hundredth of a second is enough: the glance was already due and did not have to wait another
  // half second after the move ended.
  eyes.Update(0.01f);
  ExpectVec(eyes.target, 0.1f, 0.5f);
}

TEST_F(EyesTest, EachOffsetDrawsAnEyeAndTheCentreThenDrawsNone) {
  vfx::VFXEyes eyes;
  Make(eyes);
  eyes.LookAt({0.7f, 0.5f}, true);
  Device().ClearRecord();
  eyes.Render({0, 0}, 1.0f);
  EXPECT_EQ(Draws().size(), 3u) << "eye, pupil, lid";
  eyes.AddEye({-0.1f, 0.0f});
  eyes.AddEye({0.1f, 0.0f});
  Device().ClearRecord();
  // The view origin is subtracted before scaling. For the first eye, 0.5 - 0.1 = 0.4, then (0.4 -
  // 0.1) x 2 = 0.6, or 480 of 800 pixels.
  eyes.Render({0.1f, 0.0f}, 2.0f);
  ASSERT_EQ(Draws().size(), 6u);
  // The first eye centred on ((0.4 - 0.1) x 2, 1.0): its quad 64 x 128 pixels.
  float minX = 1e9f, maxX = -1e9f;
  const pg::RecordedDraw& eye = Draws()[0];
  for (uint32_t i = 0; i < eye.vertexCount; ++i) {
    minX = std::min(minX, eye.Vertex(i).x);
    maxX = std::max(maxX, eye.Vertex(i).x);
  }
  // Recorded vertices sit half a pixel up and to the left of the pixel edges, so 0.5 is added
  // before comparing with screen positions.
  EXPECT_NEAR((minX + maxX) / 2.0f + 0.5f, 0.6f * 800.0f, 0.01f);
  EXPECT_NEAR(maxX - minX, 64.0f, 0.01f);
  // The pupil is moved by the offset (scaled).
  const pg::RecordedDraw& pupil = Draws()[1];
  float pupilMin = 1e9f;
  for (uint32_t i = 0; i < pupil.vertexCount; ++i) pupilMin = std::min(pupilMin, pupil.Vertex(i).x);
  // The left edge plus half the scaled pupil is its centre: (0.6 + 0.012) x 800 = 489.6 pixels.
  EXPECT_NEAR(pupilMin + 0.5f + 8.0f, (0.6f + 2.0f * 0.006f) * 800.0f, 0.05f);
}

TEST_F(EyesTest, OnlyTheDrawnEyesAreHit) {
  vfx::VFXEyes eyes;
  EXPECT_FALSE(eyes.HitTest({0.5f, 0.5f})) << "no eye image";
  Make(eyes);
  EXPECT_TRUE(eyes.HitTest({0.51f, 0.52f}));
  eyes.AddEye({-0.1f, 0.0f});
  eyes.AddEye({0.1f, 0.0f});
  // The two eyes cover x from 0.38 to 0.42 and from 0.58 to 0.62, which leaves 0.5 between them
  // unhit.
  EXPECT_FALSE(eyes.HitTest({0.5f, 0.5f})) << "no eye at the centre now";
  // The eye at (0.6, 0.5) reaches 0.02 to each side and about 0.053 up and down, so this point
  // lies inside it.
  EXPECT_TRUE(eyes.HitTest({0.61f, 0.46f}));
  EXPECT_TRUE(eyes.HitTest({0.39f, 0.54f}));
  EXPECT_FALSE(eyes.HitTest({0.7f, 0.5f}));
}

}  // namespace
