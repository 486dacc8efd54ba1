// The garden's air, played with window events: its two layers share one
// environment, leaves falling on the pond splash in it, fireflies flee the
// pointer and moths are drawn to it.

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "app/console.h"
#include "game/played_game.h"
#include "game/played_room.h"
#include "gfx/golden_picture.h"
#include "hom/fx/hom_env_critter.h"
#include "hom/fx/hom_environment.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace {

class GardenAirPlay : public played_game::PlayedRoom {
 protected:
  void ToTheGarden() {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    // The greeting's scene is not waited for: the night's room replaces
    // the room it plays in.
    Frames(5);
    console::Console::Instance().Execute(":chapter night");
    for (int i = 0; i < 600 && (!Room() || Room()->GetName() != "garden" || Room()->IsLoading()); ++i) Frame();
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->GetName(), "garden");
    ASSERT_NO_FATAL_FAILURE(ClickChapterCardAway());
    Frames(10);
  }
  static hom::HOMEnvCritter* First(hom::HOMEnvCritterItem* layer, const std::string& kind) {
    for (hom::HOMEnvCritter* c : layer->GetCritters())
      if (c->record && c->record->name == kind && c->position.x > 0.1f && c->position.x < 0.9f &&
          c->position.y > 0.1f && c->position.y < 0.9f)
        return c;
    return nullptr;
  }
  static bool Alive(hom::HOMEnvironment* env, const hom::HOMEnvCritter* critter) {
    for (const auto& slot : env->GetSlots())
      if (slot.critter == critter) return true;
    return false;
  }
};

TEST_F(GardenAirPlay, LeavesSplashInThePondFirefliesFleeThePointerAndMothsAreDrawnToIt) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheGarden());
    auto* back = dynamic_cast<hom::HOMEnvCritterItem*>(Room()->FindItem("garden_air_back"));
    auto* front = dynamic_cast<hom::HOMEnvCritterItem*>(Room()->FindItem("garden_air_front"));
    ASSERT_NE(back, nullptr) << Log();
    ASSERT_NE(front, nullptr);
    hom::HOMEnvironment* env = back->GetEnvironment();
    ASSERT_NE(env, nullptr) << "the garden's air runs\n" << Log();
    EXPECT_EQ(front->GetEnvironment(), env) << "one environment for both layers";
    ASSERT_NE(env->GetInfo(), nullptr);
    EXPECT_EQ(env->GetInfo()->name, "garden_air");
    EXPECT_EQ(env->GetForces().size(), 1u);
    MoveTo(0.99f, 0.02f);
    Frames(30);
    for (hom::HOMEnvCritter* c : back->GetCritters()) EXPECT_EQ(c->record->name, "leaf") << "the back layer's";
    for (hom::HOMEnvCritter* c : front->GetCritters()) EXPECT_NE(c->record->name, "leaf") << "the front layer's";

    // Leaves let go over the pond: about half of them splash in it on the
    // first check, the rest soon after, each leaving the pond's spray.
    hom::HOMItem* pond = Room()->FindItem("garden_pond");
    ASSERT_NE(pond, nullptr);
    const hom::EnvCritterInfo* leaf = hom::EnvCritterData::Instance().Find("leaf");
    ASSERT_NE(leaf, nullptr);
    std::map<hom::HOMEnvCritter*, bool> dropped;
    const math::Vec2 over = pond->GetCenter(true);
    for (int i = 0; i < 6; ++i)
      if (hom::HOMEnvCritter* c = env->SpawnCritter(leaf, {over.x - 0.04f + 0.016f * i, over.y}, back))
        dropped[c] = true;
    ASSERT_EQ(dropped.size(), 6u);
    if (const char* dump = std::getenv("PZ_DUMP_SHOTS")) {
      MoveTo(over.x, over.y - 0.1f);
      Frames(2);
      gfx_test::WritePicture(std::string(dump) + "/garden_air.png", 1366, 768, Shot());
    }
    int splashed = 0;
    for (int frame = 0; frame < 120 && splashed < 6; ++frame) {
      Frame();
      splashed = 0;
      for (const auto& [c, _] : dropped) splashed += Alive(env, c) ? 0 : 1;
    }
    EXPECT_EQ(splashed, 6) << "every leaf on the pond splashed in it";
    int sprays = 0;
    for (hom::HOMItem* item : Room()->GetItems().items)
      if (item && item->GetTypeName() == "effect") ++sprays;
    EXPECT_GE(sprays, 1) << "the pond's spray";

    // A firefly flees the pointer put just to its right.
    hom::HOMEnvCritter* firefly = nullptr;
    for (int i = 0; i < 60 && !(firefly = First(front, "firefly")); ++i) Frame();
    ASSERT_NE(firefly, nullptr) << "the seeded fireflies";
    const float reach = 2.0f * firefly->radius;
    ASSERT_GT(reach, 0.01f);
    MoveTo(firefly->position.x + reach * 0.5f, firefly->position.y);
    const float from = firefly->position.x;
    Frames(3);
    ASSERT_TRUE(Alive(env, firefly));
    EXPECT_LT(firefly->velocity.x, 0.0f) << "away from the pointer";
    EXPECT_LT(firefly->position.x, from);

    // A moth is drawn down toward the pointer put just below it.
    MoveTo(0.99f, 0.02f);
    hom::HOMEnvCritter* moth = nullptr;
    for (int i = 0; i < 900 && !(moth = First(front, "moth")); ++i) Frame();
    ASSERT_NE(moth, nullptr) << "a burst of moths";
    const float mothReach = 2.0f * moth->radius;
    MoveTo(moth->position.x, moth->position.y + mothReach * 0.6f);
    const float above = moth->position.y;
    Frames(3);
    ASSERT_TRUE(Alive(env, moth));
    EXPECT_GT(moth->velocity.y, 0.0f) << "toward the pointer below";
    EXPECT_GT(moth->position.y, above);
  });
}

}  // namespace
