// Smoke items: the states of a smoke file and the ones it drops, a
// cross-fade that keeps only the last of the switches asked for meanwhile,
// a switch to no state fading the smoke out, a click-through smoke never
// hit, and the smoke run ahead before it is first seen.

#include <gtest/gtest.h>

#include <string>

#include "common/log_capture.h"
#include "core/random.h"
#include "core/state_cache.h"
#include "hom/data/item_data.h"
#include "hom/fx/hom_smoke.h"
#include "hom/play/item/hom_item_factory.h"
#include "room_fixture.h"

namespace smoke_test {
namespace {

using testing_util::LogCapture;

constexpr const char* kFile = R"(Smoke = {
  DefaultState = "calm", StartTime = 0.55,
  States = {
    { Name = "calm", TextureSet = "mist", SetC = 4, GenTime = 0.2, FadeMin = 0.5, FadeMax = 0.5,
      XFadeBirthC = 2, Color = { 1, 1, 1, 0.5 } },
    { Name = "billow", TextureSet = "mist", SetC = 4, GenTime = 0.1, FadeMin = 0.4, FadeMax = 0.4,
      Color = { 0.2, 0.2, 0.2, 1 } },
    { Name = "drift", TextureSet = "mist", SetC = 4, FadeMin = 0.3, FadeMax = 0.3 },
    { Name = "broken", TextureSet = "mist", FadeMin = 0 },
    { Name = "upside", TextureSet = "mist", FadeMin = 5, FadeMax = 4 },
    { Name = "bare", FadeMin = 1 },
  },
})";

class SmokeTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    num::Random::Global().Seed(11);
    Write("effects/chimney.lua", kFile);
    hom::HOMItemFactory::Instance().Register("smoke", &hom::HOMItemSmoke::Create);
  }
  // Runs the smoke until its cross-fade is over (bounded).
  static void EndCrossFade(hom::HOMSmoke& smoke) {
    for (int i = 0; i < 2000 && smoke.GetNext(); ++i) smoke.Tick(0.05f);
  }
};

TEST_F(SmokeTest, AFileKeepsItsValidStatesAndShowsItsDefault) {
  LogCapture log;
  hom::HOMSmoke smoke;
  ASSERT_TRUE(smoke.Load("effects/chimney.lua"));
  EXPECT_EQ(smoke.GetStates().size(), 3u);
  for (const char* dropped : {"broken", "upside", "bare"})
    EXPECT_TRUE(log.Contains(std::string("State info ") + dropped + " contains invalid data!!!")) << dropped;
  EXPECT_FLOAT_EQ(smoke.GetStartTime(), 0.55f);
  ASSERT_NE(smoke.GetCurrent(), nullptr);
  EXPECT_EQ(smoke.GetCurrent()->GetState()->name, "calm");
  EXPECT_TRUE(smoke.IsVisible());

  hom::HOMSmoke missing;
  EXPECT_FALSE(missing.Load("effects/nothing.lua"));
  EXPECT_TRUE(log.Contains("Smoke file effects/nothing.lua does not exist!"));
  EXPECT_FALSE(missing.IsVisible());
}

// The pre-run is a count of 0.1 s steps; a start time past the step bound
// is held at the bound (it used to wrap into a negative count and run
// nothing) and says so, one within it runs as it asks.
TEST_F(SmokeTest, AStartTimePastTheStepBoundHoldsThePreRunAtTheBound) {
  struct Case {
    const char* startTime;
    int32_t steps;
    bool logged;
  };
  const Case cases[] = {
      {"0.55", 5, false}, {"0", 0, false},         {"-4", 0, false},       {"10000", 100000, false},
      {"3e8", 100000, true}, {"1e30", 100000, true}, {"0/0", 0, true},
  };
  for (const Case& c : cases) {
    Write("effects/long.lua", std::string("Smoke = { DefaultState = 'calm', StartTime = ") + c.startTime +
                                  ", States = { { Name = 'calm', TextureSet = 'mist', SetC = 4, FadeMin = 0.5, "
                                  "FadeMax = 0.5 } } }");
    script::StateCache::Instance().Clear(true);
    LogCapture log;
    hom::HOMSmoke smoke;
    ASSERT_TRUE(smoke.Load("effects/long.lua")) << c.startTime;
    EXPECT_EQ(smoke.GetStartSteps(), c.steps) << c.startTime;
    EXPECT_EQ(log.Contains("Smoke file effects/long.lua: StartTime", MSG_BADDATA), c.logged) << c.startTime;
  }
}

TEST_F(SmokeTest, OnlyTheLastSwitchDuringACrossFadeIsAppliedAndAnUnknownStateFadesOut) {
  hom::HOMSmoke smoke;
  ASSERT_TRUE(smoke.Load("effects/chimney.lua"));
  for (int i = 0; i < 20; ++i) smoke.Tick(0.05f);
  smoke.SetState("billow");
  ASSERT_NE(smoke.GetNext(), nullptr);
  EXPECT_EQ(smoke.GetCurrent()->GetPhase(), hom::HOMSmokeGenerator::kFadingOut);
  EXPECT_EQ(smoke.GetNext()->GetPhase(), hom::HOMSmokeGenerator::kFadingIn);
  // Two switches while the old puffs fade: the second wins.
  smoke.SetState("calm");
  smoke.SetState("drift");
  EXPECT_EQ(smoke.GetPending(), "drift");
  for (int i = 0; i < 2000 && smoke.GetCurrent()->GetState()->name == "calm"; ++i) smoke.Tick(0.05f);
  // The first cross-fade over, the pending switch starts the next one, from
  // "billow"; "calm" was never shown again.
  EXPECT_EQ(smoke.GetCurrent()->GetState()->name, "billow");
  ASSERT_NE(smoke.GetNext(), nullptr);
  EXPECT_EQ(smoke.GetNext()->GetState()->name, "drift");
  EndCrossFade(smoke);
  EXPECT_EQ(smoke.GetCurrent()->GetState()->name, "drift");

  // A name that is no state: the smoke fades out to nothing.
  smoke.SetState("storm");
  EXPECT_EQ(smoke.GetNext(), nullptr);
  EXPECT_EQ(smoke.GetCurrent()->GetPhase(), hom::HOMSmokeGenerator::kFadingOut);
  EXPECT_FALSE(smoke.IsActive());
  bool gone = false;
  for (int i = 0; i < 4000 && !gone; ++i) {
    smoke.Tick(0.05f);
    gone = !smoke.IsVisible();
  }
  EXPECT_TRUE(gone) << "the last puff went";
}

TEST_F(SmokeTest, TheItemRunsAheadAtItsFirstSightAndAClickThroughSmokeIsNeverHit) {
  Write("infos/items.lua", R"(Items = {
    { Name = "chimney", IsVisible = true, IsActive = true, Properties = "PreTick[0.35]" },
    { Name = "mist", IsVisible = true, IsActive = true, Properties = "ClickThru,PreTick[0.05]" },
  })");
  hom::ItemData::Instance()->Load();
  room_test::TestRoom room;
  auto* chimney = static_cast<hom::HOMItemSmoke*>(hom::HOMItemSmoke::Create(&room));
  chimney->Info = hom::ItemData::Instance()->Find("chimney");
  chimney->Init("chimney", "chimney", 100, 100, 200, 200, 10, "");
  room.GetItems().Add(chimney);
  ASSERT_NE(chimney->GetSmoke(), nullptr);
  EXPECT_EQ(chimney->GetSmoke()->GetCurrent()->GetState()->name, "calm");
  chimney->Tick(0.01f);
  EXPECT_EQ(chimney->GetPreTickSteps(), 4) << "0.35 s run ahead in tenths";
  chimney->Tick(0.01f);
  EXPECT_EQ(chimney->GetPreTickSteps(), 4) << "once only";
  // Its image picks the state.
  chimney->SetImage("billow");
  ASSERT_NE(chimney->GetSmoke()->GetNext(), nullptr);
  EXPECT_EQ(chimney->GetSmoke()->GetNext()->GetState()->name, "billow");
  for (int i = 0; i < 20; ++i) chimney->Tick(0.05f);
  const math::Vec2 inside = chimney->Position + chimney->Size * 0.5f;
  EXPECT_TRUE(chimney->HitTest(inside));

  auto* mist = static_cast<hom::HOMItemSmoke*>(hom::HOMItemSmoke::Create(&room));
  mist->Info = hom::ItemData::Instance()->Find("mist");
  mist->Init("mist", "chimney", 100, 100, 200, 200, 12, "");
  room.GetItems().Add(mist);
  for (int i = 0; i < 20; ++i) mist->Tick(0.05f);
  EXPECT_TRUE(mist->GetSmoke()->IsVisible());
  EXPECT_FALSE(mist->HitTest(inside));
}

TEST_F(SmokeTest, AResetItemStartsItsSmokeOverFromItsFirstImage) {
  Write("infos/items.lua", R"(Items = {
    { Name = "chimney", IsVisible = true, IsActive = true, Properties = "ClickThru,PreTick[0.35]" },
  })");
  hom::ItemData::Instance()->Load();
  room_test::TestRoom room;
  auto* chimney = static_cast<hom::HOMItemSmoke*>(hom::HOMItemSmoke::Create(&room));
  chimney->Info = hom::ItemData::Instance()->Find("chimney");
  chimney->Init("chimney", "chimney", 100, 100, 200, 200, 10, "");
  room.GetItems().Add(chimney);
  chimney->Tick(0.01f);
  // Faded out to no state, the item has hidden itself.
  chimney->SetImage("storm");
  for (int i = 0; i < 4000 && chimney->Visible; ++i) chimney->Tick(0.05f);
  ASSERT_FALSE(chimney->Visible);

  chimney->Reset();
  EXPECT_TRUE(chimney->Visible) << "shown again as its record says";
  ASSERT_NE(chimney->GetSmoke(), nullptr);
  ASSERT_NE(chimney->GetSmoke()->GetCurrent(), nullptr);
  EXPECT_EQ(chimney->GetSmoke()->GetCurrent()->GetState()->name, "calm") << "its file's default state";
  EXPECT_EQ(chimney->GetSmoke()->GetNext(), nullptr) << "a new smoke, no cross-fade";
  EXPECT_EQ(chimney->GetPreTickSteps(), 0);
  chimney->Tick(0.01f);
  EXPECT_EQ(chimney->GetPreTickSteps(), 4) << "it runs ahead again at its first sight";
  EXPECT_TRUE(chimney->GetSmoke()->IsVisible());
  EXPECT_FALSE(chimney->HitTest(chimney->Position + chimney->Size * 0.5f)) << "still passes clicks through";

  chimney->ResetSmoke();
  EXPECT_EQ(chimney->GetSmoke(), nullptr);
  chimney->Tick(0.05f);
  chimney->Draw({0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f);
  EXPECT_FALSE(chimney->HitTest(chimney->Position + chimney->Size * 0.5f)) << "no smoke, nothing to hit";
}

}  // namespace
}  // namespace smoke_test
