// The game's held item draws a failed use on its way back into the bar
// rocking: 15 degrees times the sine of its progress through its swings, two
// swings for a flagged return, and upright (no turn at all) without swings,
// where the framework would spin it. A readable note is used where it is
// only while a room is in play; without one, or without its "note"
// property, the framework goes on with the item as with any other.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/vec.h"
#include "game/play/pz2_intercept.h"
#include "hom/data/item_data.h"
#include "hom/state/hom_game_state.h"

namespace {

struct DrawnReturn : hom::HOMDragItem::RETURN_ITEM {
  void Render(const math::Vec2&, float, const math::Vec2&, float rotation, float, uint32_t) override {
    rotations.push_back(rotation);
  }
  std::vector<float> rotations;
};

TEST(PZ2HeldItem, AFailedUseRocksBackTwiceAndAnUnflaggedOneStaysUpright) {
  pz2::PZ2DragItem held;
  struct Case {
    bool flagged;
    float progress;
    float degrees;
  };
  const std::vector<Case> cases = {
      {true, 0.0f, 0.0f},     // leaves upright
      {true, 0.125f, 15.0f},  // the first swing's top
      {true, 0.375f, -15.0f}, // and the other way
      {true, 0.5f, 0.0f},     // upright between the two swings
      {true, 1.0f, 0.0f},     // lands upright
      {false, 0.125f, 0.0f},  // no swings: no turn
      {false, 0.5f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.flagged ? "flagged" : "unflagged") << " at " << c.progress);
    DrawnReturn record;
    held.OnReturnStarted(&record, c.flagged);
    EXPECT_EQ(record.spinFactor, c.flagged ? 2.0f : 0.0f);
    record.counter = math::Counter(1.0f, 1.0f - c.progress);
    held.DrawReturn(&record, math::Vec2(0.0f, 0.0f), 1.0f);
    ASSERT_EQ(record.rotations.size(), 1u);
    EXPECT_NEAR(record.rotations[0], c.degrees, 0.01f);
  }
  EXPECT_EQ(pz2::PZ2DragItem::RockAngle(0.25f, 0.5f), 0.0f) << "less than one swing does not rock";
  EXPECT_NEAR(pz2::PZ2DragItem::RockAngle(0.25f, 1.0f), 15.0f, 0.01f);
}

TEST(PZ2NoteIntercept, ANoteWithoutARoomOrAnItemWithoutTheNoteIsLeftToTheFramework) {
  ASSERT_EQ(HOMGameState::Current(), nullptr) << "no game state, so no room";
  pz2::PZ2Intercept hook;
  for (const char* properties : {"note[1]", "note[0]", "tool[1]", ""}) {
    hom::ItemInfo record;
    record.name = "recipe_card";
    record.onUse = "SET_KEYWORD[note_read]";
    record.properties = num::ParamSet(properties);
    if (std::string(properties) == "note[1]") {
      ASSERT_EQ(record.properties.GetInt("note", 0), 1) << "a note";
    }
    EXPECT_FALSE(hook.OnUseInventoryItem(&record, nullptr)) << properties;
  }
  EXPECT_FALSE(hook.OnUseInventoryItem(nullptr, nullptr));
}

}  // namespace
