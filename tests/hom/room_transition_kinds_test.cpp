// The picture kinds of room transitions without a renderer: the registry's
// names, the crossfade's fixed times and its picture's rise and fall, the
// pan's strip (sampled at a quarter and three quarters, with and without a
// picture between the rooms, in both directions), the eased pan's curve, the
// sweep's direction, and a picture that cannot be had ending the half while
// the pair still hands over.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gfx/graphics.h"
#include "hom/data/room_dressing_data.h"
#include "hom/fx/hom_room_transition.h"
#include "hom/fx/hom_room_transition_inkblot.h"
#include "hom/fx/hom_room_transition_kinds.h"

namespace room_transition_kinds_test {

namespace {

using hom::HOMGameTransitionCrossfade;
using hom::HOMGameTransitionFadeScale;
using hom::HOMGameTransitionNaturalPan;
using hom::HOMGameTransitionPan;
using hom::HOMGameTransitionSweep;
using hom::HOMRoomTransition;
using hom::HOMRoomTransitionFactory;
using hom::RoomTransitionInfo;

RoomTransitionInfo Record(const std::string& kind, float duration = -1.0f) {
  RoomTransitionInfo r;
  r.roomFrom = "hall";
  r.roomTo = "study";
  r.name = "hallstudy";
  r.customTransitionName = kind;
  r.duration = duration;
  return r;
}

class Host : public hom::HOMRoomTransitionHost {
 public:
  hom::HOMRoom* GetTransitionRoom() override { return nullptr; }
};

class KindsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Graphics::Instance(), nullptr) << "these cases run without a renderer"; }
  // The halves keep a reference to their record, so the fixture keeps it
  // as long as them.
  bool Pair(const RoomTransitionInfo& r) {
    record = r;
    return HOMRoomTransitionFactory::Instance().CreatePair(record, "hall", "study", &host, out, in);
  }
  Host host;
  RoomTransitionInfo record;
  std::unique_ptr<HOMRoomTransition> out, in;
};

void ExpectNear(const math::Vec2& got, const math::Vec2& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
}

}  // namespace

TEST_F(KindsTest, TheRegistryKnowsThePictureKinds) {
  for (const char* name :
       {"crossfade", "pan_left", "pan_right", "pan_up", "pan_down", "natural_panl", "natural_panr", "natural_panu",
        "natural_pand", "sweep_left", "sweep_right", "swirl", "vortex", "fadescale", "fadescalein", "fadescaleout"}) {
    ASSERT_TRUE(Pair(Record(name))) << name;
    EXPECT_EQ(out->kindName, name);
    out.reset();
    in.reset();
  }
}

TEST_F(KindsTest, TheCrossfadeIgnoresDurationAndItsPictureRisesThenFalls) {
  ASSERT_TRUE(Pair(Record("crossfade", 2.5f)));
  EXPECT_FLOAT_EQ(out->phase.start, 0.1f);
  EXPECT_FLOAT_EQ(in->phase.start, 0.1f);
  EXPECT_FALSE(out->KeepsStateRunning());
  struct Sample {
    float progress;
    float alpha;
  };
  for (const Sample& s : {Sample{0.1f, 0.1f}, Sample{0.25f, 0.25f}, Sample{0.75f, 0.25f}, Sample{0.9f, 0.1f}})
    EXPECT_NEAR(HOMGameTransitionCrossfade::PictureAlpha(s.progress), s.alpha, 1e-5f) << s.progress;
}

TEST_F(KindsTest, APanSlidesTheRoomsAsOneStripWithThePictureBetweenThem) {
  struct Case {
    const char* kind;
    math::Vec2 gap;
    float progress;
    math::Vec2 oldRoom, picture, newRoom;
  };
  // In the in half progress falls from 1 to 0: a quarter through is 0.75.
  const Case cases[] = {
      {"pan_left", {0.0f, 0.0f}, 0.75f, {-0.25f, 0.0f}, {0.75f, 0.0f}, {0.75f, 0.0f}},
      {"pan_left", {0.0f, 0.0f}, 0.25f, {-0.75f, 0.0f}, {0.25f, 0.0f}, {0.25f, 0.0f}},
      // A picture 1.0 wide: the strip moves one screen plus the picture.
      {"pan_left", {1.0f, 0.0f}, 0.75f, {-0.5f, 0.0f}, {0.5f, 0.0f}, {1.5f, 0.0f}},
      {"pan_left", {1.0f, 0.0f}, 0.25f, {-1.5f, 0.0f}, {-0.5f, 0.0f}, {0.5f, 0.0f}},
      {"pan_right", {0.5f, 0.0f}, 0.75f, {0.375f, 0.0f}, {-0.125f, 0.0f}, {-1.125f, 0.0f}},
      {"pan_right", {0.5f, 0.0f}, 0.25f, {1.125f, 0.0f}, {0.625f, 0.0f}, {-0.375f, 0.0f}},
      {"pan_down", {0.0f, 0.5f}, 0.25f, {0.0f, 1.125f}, {0.0f, 0.625f}, {0.0f, -0.375f}},
      {"pan_up", {0.0f, 0.5f}, 0.75f, {0.0f, -0.375f}, {0.0f, 0.625f}, {0.0f, 1.125f}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Pair(Record(c.kind)));
    auto* pan = dynamic_cast<HOMGameTransitionPan*>(in.get());
    ASSERT_NE(pan, nullptr);
    EXPECT_FALSE(pan->DrawsScene());
    pan->gap = c.gap;
    const HOMGameTransitionPan::Strip s = pan->Layout(c.progress);
    const std::string what = std::string(c.kind) + " at " + std::to_string(c.progress);
    ExpectNear(s.oldRoom, c.oldRoom, what + " old");
    ExpectNear(s.picture, c.picture, what + " picture");
    ExpectNear(s.newRoom, c.newRoom, what + " new");
    // At the end the new room is exactly in place.
    ExpectNear(pan->Layout(0.0f).newRoom, {0.0f, 0.0f}, what + " end");
    out.reset();
    in.reset();
  }
}

TEST_F(KindsTest, TheEasedPanFollowsASineOfTheSquaredTimeLeft) {
  ASSERT_TRUE(Pair(Record("natural_panl", 2.0f)));
  for (HOMRoomTransition* t : {out.get(), in.get()}) {
    ASSERT_NE(dynamic_cast<HOMGameTransitionNaturalPan*>(t), nullptr);
    t->phase.remaining = 1.5f;  // a quarter through
    const float a1 = 0.75f, b1 = std::sin(a1 * a1 * 1.570795f);
    EXPECT_NEAR(t->GetProgress(), t->reversed ? b1 : 1.0f - b1, 1e-5f);
    t->phase.remaining = 0.5f;  // three quarters through
    const float a3 = 0.25f, b3 = std::sin(a3 * a3 * 1.570795f);
    EXPECT_NEAR(t->GetProgress(), t->reversed ? b3 : 1.0f - b3, 1e-5f);
  }
}

TEST_F(KindsTest, TheSweepsWipeInOppositeDirections) {
  ASSERT_TRUE(Pair(Record("sweep_left")));
  EXPECT_EQ(dynamic_cast<HOMGameTransitionSweep*>(in.get())->WipeDirection(), 0);
  ASSERT_TRUE(Pair(Record("sweep_right")));
  EXPECT_EQ(dynamic_cast<HOMGameTransitionSweep*>(in.get())->WipeDirection(), 1);
}

TEST_F(KindsTest, TheGridsAreMadeOnTheFirstTickWithTheirShapes) {
  ASSERT_TRUE(Pair(Record("swirl", 2.0f)));
  auto* swirl = dynamic_cast<hom::HOMGameTransitionSwirl*>(out.get());
  ASSERT_NE(swirl, nullptr);
  EXPECT_FALSE(swirl->DrawsScene());
  EXPECT_EQ(swirl->GetGrid(), nullptr);
  swirl->Tick(0.05f);
  auto* grid = dynamic_cast<const vfx::VFXSwirlGrid*>(swirl->GetGrid());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetVertsAcross(), 31);
  EXPECT_EQ(grid->GetVertsDown(), 31);
  EXPECT_FLOAT_EQ(grid->maxAngle, 540.0f);
  EXPECT_FLOAT_EQ(grid->timer.start, 2.0f);
  EXPECT_FALSE(grid->reverse);
  in->Tick(0.05f);
  auto* inGrid =
      dynamic_cast<const vfx::VFXSwirlGrid*>(dynamic_cast<hom::HOMGameTransitionSwirl*>(in.get())->GetGrid());
  ASSERT_NE(inGrid, nullptr);
  EXPECT_TRUE(inGrid->reverse);

  ASSERT_TRUE(Pair(Record("vortex", 2.0f)));
  out->Tick(0.05f);
  EXPECT_NE(dynamic_cast<const vfx::VFXVortexGrid*>(dynamic_cast<hom::HOMGameTransitionVortex*>(out.get())->GetGrid()),
            nullptr);
}

TEST_F(KindsTest, FadeScaleReadsItsScaleOnTheOutHalfOnly) {
  RoomTransitionInfo r = Record("fadescale", 2.0f);
  r.params.Parse("scale[1.3]");
  ASSERT_TRUE(Pair(r));
  auto* o = dynamic_cast<HOMGameTransitionFadeScale*>(out.get());
  auto* i = dynamic_cast<HOMGameTransitionFadeScale*>(in.get());
  ASSERT_TRUE(o && i);
  EXPECT_FLOAT_EQ(o->scale, 1.3f);
  EXPECT_FLOAT_EQ(i->scale, 1.15f);
  // The old room grows while the out half runs, the new one shrinks back.
  EXPECT_NEAR(o->SizeAt(0.25f), 1.075f, 1e-5f);
  EXPECT_NEAR(o->SizeAt(0.75f), 1.225f, 1e-5f);
  EXPECT_NEAR(i->SizeAt(0.75f), 1.1125f, 1e-5f);
  EXPECT_NEAR(i->SizeAt(0.25f), 1.0375f, 1e-5f);
  // The one-sided pairs: the grid on one half, the fade on the other.
  ASSERT_TRUE(Pair(Record("fadescalein")));
  EXPECT_NE(dynamic_cast<HOMGameTransitionFadeScale*>(out.get()), nullptr);
  EXPECT_NE(dynamic_cast<hom::HOMGameTransitionFade*>(in.get()), nullptr);
  ASSERT_TRUE(Pair(Record("fadescaleout")));
  EXPECT_NE(dynamic_cast<hom::HOMGameTransitionFade*>(out.get()), nullptr);
  EXPECT_NE(dynamic_cast<HOMGameTransitionFadeScale*>(in.get()), nullptr);
}

TEST_F(KindsTest, ThePageTurnTakesOneSecondSkipsItsOutHalfAndCannotBeHurried) {
  RoomTransitionInfo r = Record("book_forward", 2.5f);
  r.speedUp = 3.0f;
  ASSERT_TRUE(Pair(r));
  for (HOMRoomTransition* t : {out.get(), in.get()}) {
    auto* book = dynamic_cast<hom::HOMGameTransitionBook*>(t);
    ASSERT_NE(book, nullptr);
    EXPECT_FLOAT_EQ(book->phase.start, 1.0f);
    EXPECT_FLOAT_EQ(book->GetValue(), -1.0f);
    EXPECT_FALSE(book->KeepsStateRunning());
    EXPECT_TRUE(book->IsForward());
    EXPECT_TRUE(book->DrawsScene());
  }
  // No click listener: a click only blocks the room.
  EXPECT_FALSE(out->IsEnabled());
  out->Tick(0.05f);
  EXPECT_TRUE(out->IsFinished());
  out.reset();
  EXPECT_FALSE(in->IsEnabled());
  in->SpeedUp();
  EXPECT_FLOAT_EQ(in->speed, 1.0f);
  ASSERT_TRUE(Pair(Record("book_reverse")));
  EXPECT_FALSE(dynamic_cast<hom::HOMGameTransitionBook*>(in.get())->IsForward());
}

TEST_F(KindsTest, APictureThatCannotBeHadEndsTheHalfAndThePairStillHandsOver) {
  for (const char* kind :
       {"crossfade", "pan_left", "natural_panr", "sweep_left", "swirl", "fadescale", "book_forward"}) {
    ASSERT_TRUE(Pair(Record(kind, 2.0f)));
    HOMRoomTransition* half = in.get();
    // The picture kinds end their out half at once
    int ticks = 0;
    while (!out->IsFinished() && ticks < 100) {
      out->Tick(0.05f);
      ++ticks;
    }
    // (the crossfade after its 0.1 s pause and hold).
    EXPECT_LE(ticks, 5) << kind;
    out.reset();
    EXPECT_EQ(half->fromHalf, nullptr) << kind;
    // The grids take their picture on their first tick, the others at the
    // hand-over.
    half->Tick(0.05f);
    EXPECT_TRUE(half->IsFinished()) << kind;
    in.reset();
  }
}

}  // namespace room_transition_kinds_test

namespace room_transition_kinds_test {

namespace {

// A game's ink-blot kind as the framework expects one: it says its blots'
// parameters and may change their count, size and duration.
class TestBlot : public hom::HOMRoomTransitionInkblot {
 public:
  using HOMRoomTransitionInkblot::HOMRoomTransitionInkblot;
  void GetBlotParams(std::string& params) override {
    params = "img/blot.png";
    ++paramsAsked;
  }
  int32_t GetBlotCount() override { return 4; }
  void GetBlotSize(math::Vec2& range) override { range = {0.5f, 2.0f}; }
  void GetBlotDuration(math::Vec2& range) override { range = {1.5f, 2.5f}; }
  int32_t paramsAsked = 0;
};

HOMRoomTransition* MakeTestBlot(const RoomTransitionInfo& r, const std::string& room, hom::HOMRoomTransitionHost* h) {
  return new TestBlot(r, room, h);
}

}  // namespace

TEST_F(KindsTest, AnInkBlotKindTakesItsSplashAtTheHandOverWithItsBlots) {
  // The framework names no ink-blot kind of its own.
  EXPECT_EQ(HOMRoomTransitionFactory::Instance().Find("inkblot"), nullptr);
  HOMRoomTransitionFactory::Instance().Add("test_blot", &MakeTestBlot, nullptr, true);
  RoomTransitionInfo r = Record("test_blot", 2.0f);
  r.speedUp = 3.0f;
  ASSERT_TRUE(Pair(r));
  auto* blot = dynamic_cast<TestBlot*>(in.get());
  ASSERT_NE(blot, nullptr);
  EXPECT_FALSE(blot->DrawsScene()) << "the old scene is opaque";
  blot->alpha = 0.5f;
  EXPECT_TRUE(blot->DrawsScene()) << "a lowered alpha shows the room beneath";
  blot->alpha = 1.0f;
  EXPECT_FALSE(blot->KeepsStateRunning());
  EXPECT_FLOAT_EQ(blot->GetValue(), -1.0f);
  EXPECT_FALSE(out->IsEnabled());
  // The out half ends on its first tick; the splash comes at the hand-over.
  out->Tick(0.05f);
  EXPECT_TRUE(out->IsFinished());
  EXPECT_EQ(blot->GetSplash(), nullptr);
  out.reset();
  hom::HOMRoomTransitionSplash* splash = blot->GetSplash();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->owner, blot);
  ASSERT_EQ(splash->Primitives().size(), 4u);
  EXPECT_EQ(blot->paramsAsked, 4);
  for (const auto& p : splash->Primitives()) {
    const math::Vec2 at = p->GetPosition();
    EXPECT_GE(at.x, 0.2f);
    EXPECT_LE(at.x, 0.8f);
    EXPECT_GE(at.y, 0.2f);
    EXPECT_LE(at.y, 0.8f);
    EXPECT_FLOAT_EQ(p->startScale, 0.5f);
    EXPECT_FLOAT_EQ(p->endScale, 2.0f);
    EXPECT_GE(p->timer.start, 1.5f);
    EXPECT_LE(p->timer.start, 2.5f);
  }
  // Taken once: later ticks keep the same splash.
  blot->Tick(0.05f);
  EXPECT_EQ(blot->GetSplash(), splash);
  EXPECT_FALSE(blot->IsFinished());
}

}  // namespace room_transition_kinds_test
