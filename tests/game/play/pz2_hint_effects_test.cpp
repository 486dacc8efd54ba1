// The hint effect groups as a table of events: groups opened and closed,
// effect items and other items initialised, effect items destroyed or
// removed; each row says which effects are told to end and what the
// tracker keeps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/play/pz2_hint_effects.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_sprite.h"
#include "hom/root/hom_framework.h"

namespace {

using pz2::PZ2HintEffectTracker;

// An effect item whose effect runs for good until it is told to end.
struct Effect {
  Effect() : item(std::make_unique<hom::HOMItemEffect>(nullptr, nullptr)) {
    item->Effect = new hom::HOMEffect;
    item->Effect->counter = math::Counter(1000.0f, 1000.0f);
  }
  void Initialise() { hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kInitialised, item.get()); }
  bool Ended() const { return item->Effect->counter.remaining < 0.0f; }
  std::unique_ptr<hom::HOMItemEffect> item;
};

class HintEffectGroups : public ::testing::Test {
 protected:
  void SetUp() override { Tracker().Reset(); }
  void TearDown() override { Tracker().Reset(); }
  static PZ2HintEffectTracker& Tracker() { return PZ2HintEffectTracker::Instance(); }

  hom::HOMFramework framework_;
};

TEST_F(HintEffectGroups, ANewHintsFirstEffectEndsTheLastHintsEffectsEvenLoopingOnes) {
  Effect a, b, c;
  Tracker().BeginGroup();
  a.Initialise();
  // Nested: the room's item-and-place hint calls the item hint inside.
  Tracker().BeginGroup();
  b.Initialise();
  Tracker().EndGroup();
  EXPECT_EQ(Tracker().GetGroup(), 0) << "the id changes only when the outermost group closes";
  Tracker().EndGroup();
  EXPECT_EQ(Tracker().GetGroup(), 1);
  EXPECT_FALSE(a.Ended());
  EXPECT_FALSE(b.Ended());
  ASSERT_EQ(Tracker().GetTracked().size(), 2u);

  Tracker().BeginGroup();
  c.Initialise();
  Tracker().EndGroup();
  EXPECT_TRUE(a.Ended()) << "the next hint ends the last one's effects";
  EXPECT_TRUE(b.Ended());
  EXPECT_FALSE(c.Ended());
  ASSERT_EQ(Tracker().GetTracked().size(), 1u);
  EXPECT_EQ(Tracker().GetTracked()[0].first, c.item.get());
}

TEST_F(HintEffectGroups, OutsideAGroupAndForOtherItemsNothingIsTracked) {
  Effect outside;
  outside.Initialise();
  EXPECT_TRUE(Tracker().GetTracked().empty()) << "depth 0 tracks nothing";
  auto plain = std::make_unique<hom::HOMItemSprite>(nullptr);
  Tracker().BeginGroup();
  hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kInitialised, plain.get());
  EXPECT_TRUE(Tracker().GetTracked().empty()) << "an item that is no effect never enters";
  Effect inside;
  inside.Initialise();
  Tracker().EndGroup();
  EXPECT_FALSE(outside.Ended()) << "an effect of no group is never ended";
  // A close without an open changes nothing.
  Tracker().EndGroup();
  Tracker().EndGroup();
  EXPECT_EQ(Tracker().GetDepth(), 0);
  EXPECT_EQ(Tracker().GetGroup(), 1);
}

TEST_F(HintEffectGroups, OneEffectGoneEndsTheRestOfItsGroupAndNoOther) {
  Effect a, b;
  Tracker().BeginGroup();
  a.Initialise();
  b.Initialise();
  Tracker().EndGroup();
  Effect later;
  {
    // A removed effect (taken out of its room) ends its companions.
    hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kRemoved, a.item.get());
    EXPECT_TRUE(b.Ended());
    EXPECT_TRUE(Tracker().GetTracked().empty());
  }
  Tracker().BeginGroup();
  later.Initialise();
  Tracker().EndGroup();
  Effect other;
  Tracker().BeginGroup();
  Tracker().EndGroup();
  // A destroyed item that was never tracked ends nothing.
  {
    Effect stranger;
  }
  EXPECT_FALSE(later.Ended());
  // Destroying the tracked one leaves the list empty.
  later.item.reset();
  EXPECT_TRUE(Tracker().GetTracked().empty());
}

}  // namespace
