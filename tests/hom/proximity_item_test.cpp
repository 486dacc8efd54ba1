// The proximity indicator: the picture it shows for the nearest tracked
// item's distance (five pictures over a range of 0.4), the cross-fade
// between neighbouring pictures, the scale that grows as the pointer
// nears, a tracked item that is destroyed, a missing record, and the
// gauge frozen by Disable.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/ends_within.h"
#include "common/log_capture.h"
#include "hom/data/minigame_transition_data.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_proximity_indicator.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

class ProximityItemTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    input::Mouse::Instance().ResetState();
    Write("infos/minigame_indicators.lua", R"(MinigameIndicators = {
      { Name = "warmth", SpriteSet = "p0.png, p1.png | p2.png, p3.png, p4.png", ItemSet = "shell, nowhere",
        MaxDistance = 0.4, UsePointDistance = true, FadeIn = true, ScaleIn = "min[0.5], max[1.5]" },
      { Name = "pair", SpriteSet = "near.png, far.png", ItemSet = "shell", MaxDistance = 0.4,
        UsePointDistance = true, FadeIn = true },
      { Name = "frantic", SpriteSet = "near.png, far.png", ItemSet = "shell", MaxDistance = 0.4,
        NearPulseRate = 1e10, FarPulseRate = 0/0 },
    })");
    // Its centre is at (0.5, 0.5).
    shell_ = AddItem(room_, "shell", 5, {0.45f, 0.45f}, {0.1f, 0.1f});
  }
  void TearDown() override {
    items_.clear();
    input::Mouse::Instance().ResetState();
    RoomTest::TearDown();
  }
  hom::HOMItemProximityIndicator* Make(const std::string& layer) {
    std::string name, kind, param;
    hom::HOMItem* item = hom::HOMItemFactory::Instance().CreateItem(layer, &room_, name, kind, param);
    auto* made = dynamic_cast<hom::HOMItemProximityIndicator*>(item);
    EXPECT_NE(made, nullptr) << layer;
    if (!made) {
      delete item;
      return nullptr;
    }
    made->InitFromFractions(name, "", {0.05f, 0.05f}, {0.1f, 0.1f}, 1, param);
    items_.emplace_back(made);
    return made;
  }
  // The pointer at a distance right of the shell's centre, and one tick.
  static void TickAt(hom::HOMItemProximityIndicator* item, float distance) {
    input::Mouse::Instance().OnMove({0.5f + distance, 0.5f});
    item->Tick(0.1f);
  }

  TestRoom room_;
  TestItem* shell_ = nullptr;
  std::vector<std::unique_ptr<hom::HOMItem>> items_;
};

TEST_F(ProximityItemTest, FivePicturesOverARangeOfPointFourStepFromNearToFar) {
  LogCapture log;
  hom::HOMItemProximityIndicator* gauge = Make("warmth[indicatordist]");
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->GetTypeName(), "indicatordist");
  ASSERT_NE(gauge->record, nullptr);
  struct Row {
    float distance;
    const char* shown;
    const char* next;
  };
  // Half-way into each step, and beyond the range: the last picture.
  const Row rows[] = {{0.0f, "p0.png", "p1.png"},  {0.05f, "p0.png", "p1.png"}, {0.15f, "p1.png", "p2.png"},
                      {0.25f, "p2.png", "p3.png"}, {0.35f, "p3.png", "p4.png"}, {0.45f, "p4.png", nullptr},
                      {0.9f, "p4.png", nullptr}};
  for (const Row& row : rows) {
    const std::string before = gauge->nextSprite.name;
    TickAt(gauge, row.distance);
    EXPECT_EQ(gauge->sprite.name, row.shown) << "at " << row.distance;
    if (row.next)
      EXPECT_EQ(gauge->nextSprite.name, row.next) << "at " << row.distance;
    else
      EXPECT_EQ(gauge->nextSprite.name, before) << "the farthest picture has no next one";
  }
  EXPECT_EQ(gauge->tracked.size(), 1u);
  EXPECT_TRUE(log.Contains("Could not find item 'nowhere' in room!!", MSG_BADDATA));
  EXPECT_EQ(gauge->nearest, -1) << "out of range";
  TickAt(gauge, 0.1f);
  EXPECT_EQ(gauge->nearest, 0);
}

// A pulse rate no frame can show: the table holds it with a line naming the
// file, the row and the field (and one that is no number pulses not at
// all); a gauge given one all the same takes whole half turns off its phase
// at once, so that a tick ends with the phase in (0, pi], whatever the
// rate.
TEST_F(ProximityItemTest, AnyPulseRateEndsEachTickWithThePhaseInItsHalfTurn) {
  LogCapture log;
  const hom::MinigameIndicatorInfo* frantic = hom::MinigameIndicatorData::Instance()->Find("frantic");
  ASSERT_NE(frantic, nullptr);
  EXPECT_FLOAT_EQ(frantic->nearPulseRate, hom::MinigameIndicatorInfo::kMaxPulseRate);
  EXPECT_FLOAT_EQ(frantic->farPulseRate, -1.0f);
  EXPECT_TRUE(log.Contains(
      "infos/minigame_indicators.lua, row 3 'frantic': NearPulseRate 1e+10 is above 1000; it is held at 1000",
      MSG_BADDATA));
  EXPECT_TRUE(log.Contains("infos/minigame_indicators.lua, row 3 'frantic': FarPulseRate is not a number; it keeps -1",
                           MSG_BADDATA));

  hom::HOMItemProximityIndicator* gauge = Make("pair[indicatordist]");
  ASSERT_NE(gauge, nullptr);
  hom::MinigameIndicatorInfo record = *gauge->record;
  gauge->record = &record;
  const float rates[] = {1e10f, 3e38f, 2.0f * 3.14159f * 60.0f, 1.0f};
  for (const float rate : rates) {
    record.nearPulseRate = record.farPulseRate = rate;
    ASSERT_TRUE(testing_util::EndsWithin([&] {
      for (int i = 0; i < 10; ++i) TickAt(gauge, 0.1f);
    })) << "rate "
        << rate;
    for (int i = 0; i < 10; ++i) TickAt(gauge, 0.1f);
    EXPECT_GT(gauge->pulsePhase, 0.0f) << rate;
    EXPECT_LE(gauge->pulsePhase, 3.14159f) << rate;
    EXPECT_TRUE(std::isfinite(gauge->pulse)) << rate;
  }
  // A slow pulse goes its way: a tenth of a second at one radian a second.
  gauge->pulsePhase = 0.5f;
  TickAt(gauge, 0.1f);
  EXPECT_NEAR(gauge->pulsePhase, 0.6f, 1e-5f);
  // Past pi, once round: pi taken off once.
  gauge->pulsePhase = 3.1f;
  record.nearPulseRate = record.farPulseRate = 1.0f;
  TickAt(gauge, 0.1f);
  EXPECT_NEAR(gauge->pulsePhase, 3.2f - 3.14159f, 1e-5f);
}

TEST_F(ProximityItemTest, TheFadeSplitsTheTwoPicturesAndTheScaleGrowsNear) {
  hom::HOMItemProximityIndicator* gauge = Make("warmth[indicatordist]");
  ASSERT_NE(gauge, nullptr);
  TickAt(gauge, 0.15f);
  EXPECT_NEAR(gauge->SpriteOpacity(), 0.5f, 1e-4f) << "half-way between two steps: half each";
  EXPECT_NEAR(gauge->NextSpriteOpacity(), 0.5f, 1e-4f);
  TickAt(gauge, 0.125f);
  EXPECT_NEAR(gauge->SpriteOpacity(), 0.75f, 1e-4f) << "a quarter into the step: mostly the nearer picture";
  EXPECT_NEAR(gauge->NextSpriteOpacity(), 0.25f, 1e-4f);
  gauge->Color.w = 0.8f;
  EXPECT_NEAR(gauge->SpriteOpacity(), 0.6f, 1e-4f) << "times the colour's alpha";

  // Scale from max (near) to min (at the range).
  TickAt(gauge, 0.0f);
  EXPECT_NEAR(gauge->Scale, 1.5f, 1e-4f);
  TickAt(gauge, 0.1f);
  EXPECT_NEAR(gauge->Scale, 1.25f, 1e-4f);
  TickAt(gauge, 0.6f);
  EXPECT_NEAR(gauge->Scale, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(gauge->pulse, 1.0f) << "no pulse rates, no pulse";

  // Two pictures never switch, but the fade still follows the distance.
  hom::HOMItemProximityIndicator* pair = Make("pair[indicatordist]");
  ASSERT_NE(pair, nullptr);
  TickAt(pair, 0.3f);
  EXPECT_TRUE(pair->sprite.name.empty()) << "no picture is loaded";
  EXPECT_NEAR(pair->Alpha, 0.25f, 1e-4f);
}

TEST_F(ProximityItemTest, ADestroyedTrackedItemStopsCountingAtOnce) {
  hom::HOMItemProximityIndicator* gauge = Make("warmth[indicatordist]");
  ASSERT_NE(gauge, nullptr);
  TickAt(gauge, 0.3f);
  auto coin = std::make_unique<TestItem>(&room_);
  coin->Position = {0.75f, 0.45f};
  coin->Size = {0.1f, 0.1f};
  ASSERT_TRUE(gauge->SetTrackedItems({nullptr, shell_, coin.get()}));
  EXPECT_EQ(gauge->tracked.size(), 2u) << "null items are left out";
  TickAt(gauge, 0.3f);
  EXPECT_EQ(gauge->nearest, 1) << "the coin, under the pointer";
  EXPECT_EQ(gauge->sprite.name, "p0.png");
  coin.reset();
  EXPECT_EQ(gauge->tracked, std::vector<hom::HOMItem*>{shell_});
  EXPECT_EQ(gauge->nearest, -1);
  TickAt(gauge, 0.3f);
  EXPECT_EQ(gauge->sprite.name, "p3.png") << "the shell again";

  gauge->Disable();
  EXPECT_EQ(gauge->sprite.name, "p0.png") << "frozen on the first picture";
  TickAt(gauge, 0.1f);
  EXPECT_EQ(gauge->sprite.name, "p0.png");
  EXPECT_EQ(gauge->nearest, -1);
  gauge->Enable();
  TickAt(gauge, 0.15f);
  EXPECT_EQ(gauge->sprite.name, "p1.png");
}

TEST_F(ProximityItemTest, WithoutARecordTheItemOnlyShowsItsOwnPicture) {
  LogCapture log;
  hom::HOMItemProximityIndicator* gauge = Make("lost[indicatordist]");
  ASSERT_NE(gauge, nullptr);
  EXPECT_TRUE(log.Contains("Cannot find data for proximity indicator lost", MSG_BADDATA));
  EXPECT_EQ(gauge->record, nullptr);
  TickAt(gauge, 0.0f);
  EXPECT_TRUE(gauge->sprite.name.empty());
  EXPECT_TRUE(gauge->tracked.empty());
}

}  // namespace

}  // namespace room_test
