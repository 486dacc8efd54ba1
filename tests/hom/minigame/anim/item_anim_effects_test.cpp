// The effect item animations: effects named per item event started on the
// pieces (or spawned where they are), and one effect drawn through the
// centres of linked pieces, remade as the chain grows and stopped when a
// link that held it goes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/data/effect_data.h"
#include "hom/data/item_anim_tables.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/minigame/anim/hom_item_anim_effects.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_effects_test {

using room_test::Journal;

// Every effect of the effects table can be made; each is written down.
class NotedFx : public hom::HOMFxServices {
 public:
  // Writes " for " and the piece's name when an owner is given. That ending tells an effect that
  // follows a piece from one merely placed in the room.
  hom::HOMEffect* CreateItemEffect(const std::string& name, const math::Vec2&, const math::Vec2&, int32_t,
                                   hom::HOMItem* owner) override {
    Journal().push_back("effect " + name + (owner ? " for " + owner->Name : ""));
    return new hom::HOMEffect;
  }
};

// The start line carries the final parameters and the destructor writes "path gone", so the
// journal shows both when an effect is made and when it is really deleted.
class PathProbe : public hom::HOMEffect {
 public:
  ~PathProbe() override { Journal().push_back("path gone"); }
  void Start() override { Journal().push_back("path " + parameters); }
};
hom::HOMEffect* MakePathProbe(const hom::EffectInfo*) { return new PathProbe; }

class EffectAnimTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // Installed before any animation is made, because effects started on pieces are created
    // through these services.
    hom::HOMFxServices::Install(&fx);
    hom::HOMEffectFactory::GetRegistry().Register("x8_path_probe", &MakePathProbe);
    // The names decide what can play: there is no "mg_OnWrong" and no "b_OnMove", and the tests
    // use those gaps. The row "mg" is of the probe's type, so the path effects can be watched.
    Write("infos/effects.lua", R"(Effects = {
      { Name = "mg_OnCorrect", Type = "part", File = "a.p2d" },
      { Name = "mg_OnStart", Type = "part", File = "a.p2d" },
      { Name = "mg_OnRotate", Type = "part", File = "a.p2d" },
      { Name = "stone_OnMove", Type = "part", File = "a.p2d" },
      { Name = "step", Type = "part", File = "a.p2d" },
      { Name = "home", Type = "part", File = "a.p2d" },
      { Name = "mg", Type = "x8_path_probe", File = "", DefaultParams = "speed[1]" },
    })");
    // The second row has no name. It is dropped when the table loads, which is why Count is 1
    // later on.
    Write("infos/itemanim_effects.lua", R"(ItemAnimEffects = {
      { Name = "maze", OnMove = "step[fast]", OnCorrect = "home" },
      { OnMove = "nameless" },
    })");
    // The variable is a, but the piece is called "stone", so a per-piece effect name begins with
    // "stone_". All four pieces are 0.1 wide and high, which puts each centre 0.05 right of and
    // below its position.
    a = AddItem(room, "stone", 1, {0.1f, 0.1f}, {0.1f, 0.1f});
    b = AddItem(room, "b", 1, {0.3f, 0.1f}, {0.1f, 0.1f});
    c = AddItem(room, "c", 1, {0.5f, 0.3f}, {0.1f, 0.1f});
    d = AddItem(room, "d", 1, {0.7f, 0.5f}, {0.1f, 0.1f});
    game.info = &info;
    info.name = "mg";
  }
  void TearDown() override {
    // The remaining effects are removed first, while the services are still installed and the room
    // still stands.
    hom::HOMEffectFactory::Instance().Clear();
    hom::HOMFxServices::Uninstall(&fx);
    RoomTest::TearDown();
  }
  // With start set to false the animation is initialised but not started, the state in which the
  // pieces are first laid out.
  template <class Kind>
  std::unique_ptr<Kind> Made(const std::string& spec, bool start = true) {
    std::unique_ptr<Kind> anim(dynamic_cast<Kind*>(hom::HOMMinigameItemAnim::Create(spec, &game)));
    if (!anim) return anim;
    anim->Init();
    if (start) anim->SetStarted(true);
    return anim;
  }
  NotedFx fx;
  room_test::TestRoom room;
  hom::MinigameInfo info;
  minigame_testing::FakeMinigame game{&room};
  room_test::TestItem *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

TEST_F(EffectAnimTest, WithoutARecordTheEffectIsNamedByTheGameOrThePieceAndTheEvent) {
  auto perGame = Made<hom::HOMMinigameItemAnimEffects>("effects_game");
  ASSERT_NE(perGame, nullptr);
  EXPECT_EQ(perGame->info, nullptr);
  EXPECT_FALSE(perGame->OnItemCorrect(a, 0)) << "the minigame still makes the change";
  // The name is put together as "mg_OnWrong", which the effects table doesn't have, so nothing is
  // created. The null piece in the next call is passed over in the same way.
  EXPECT_FALSE(perGame->OnItemWrong(a, 0));  // "mg_OnWrong" is no effect
  EXPECT_FALSE(perGame->OnItemCorrect(nullptr, 0));
  EXPECT_EQ(Journal(), std::vector<std::string>{"effect mg_OnCorrect for stone"});

  Journal().clear();
  auto perItem = Made<hom::HOMMinigameItemAnimEffects>("effects_item");
  // Both the moved piece and the slot piece are tried under their own names. "stone_OnMove" exists
  // and "b_OnMove" doesn't, so one effect is made.
  perItem->MoveItem(a, 0.5f, 0.5f, b, nullptr);
  EXPECT_EQ(Journal(), std::vector<std::string>{"effect stone_OnMove for stone"}) << "b_OnMove is none";
}

TEST_F(EffectAnimTest, BeforeTheStartOnlyTheStartEffectsPlay) {
  auto anim = Made<hom::HOMMinigameItemAnimEffects>("effects_game", false);
  anim->AddItem(a, 0, nullptr);
  // The table has "mg_OnCorrect" and "mg_OnRotate", so it isn't a missing name that keeps these
  // two calls silent but the fact that the animation hasn't been started.
  anim->OnItemCorrect(a, 0);
  anim->RotateItem(a, 0.0f, 90.0f, {}, 0, nullptr);
  EXPECT_EQ(Journal(), std::vector<std::string>{"effect mg_OnStart for stone"});
  anim->SetStarted(true);
  anim->RotateItem(a, 0.0f, 90.0f, {}, 0, nullptr);
  EXPECT_EQ(Journal().back(), "effect mg_OnRotate for stone");
}

TEST_F(EffectAnimTest, ARecordNamesTheEffectsWithTheirParametersAndStaticOnesStandApart) {
  auto anim = Made<hom::HOMMinigameItemAnimEffects>("effects_item[maze]");
  ASSERT_NE(anim->info, nullptr);
  // Index 4 is the OnMove column. The bracketed parameters stay part of the text and are handed on
  // unchanged when the effect is created.
  EXPECT_EQ(anim->info->effects[4], "step[fast]");
  anim->MoveItem(a, 0.5f, 0.5f, nullptr, nullptr);
  anim->OnItemCorrect(b, 0);
  anim->OnItemWrong(b, 0);  // the record names none
  EXPECT_EQ(Journal(), (std::vector<std::string>{"effect step[fast] for stone", "effect home for b"}));
  EXPECT_EQ(hom::EffectAnimData::Instance()->Count(), 1) << "a record without a name is dropped";

  Journal().clear();
  // Counted beforehand, because the static kind adds a piece of its own to the room: one more
  // item, at the end of the list.
  const int before = room.GetItems().Size();
  auto still = Made<hom::HOMMinigameItemAnimEffects>("effects_game_static");
  still->OnItemCorrect(a, 0);
  ASSERT_EQ(Journal().size(), 1u);
  EXPECT_EQ(Journal()[0], "effect mg_OnCorrect") << "spawned at the piece, not following it";
  ASSERT_EQ(room.GetItems().Size(), before + 1);
  auto* spawned = dynamic_cast<hom::HOMItemEffect*>(room.GetItems().items.back());
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->Position, a->Position);
}

TEST_F(EffectAnimTest, AChainOfLinksGrowsOneEffectThroughEveryCentre) {
  // There are no brackets in the spec, so the effect is looked up under the minigame's name, "mg".
  auto path = Made<hom::HOMMinigameItemAnimEffectPath>("effect_pathmove");
  ASSERT_NE(path, nullptr);
  ASSERT_NE(path->effectInfo, nullptr) << "named like the minigame";
  // Each link begins where the last one ended, so one record grows from a, b to a, b, c to a, b,
  // c, d. Its effect is made anew each time: three are started and two are stopped.
  EXPECT_FALSE(path->LinkItems(a, b));
  EXPECT_FALSE(path->LinkItems(b, c));
  EXPECT_FALSE(path->LinkItems(c, d));
  ASSERT_EQ(path->records.size(), 1u);
  EXPECT_EQ(path->records[0]->items, (std::vector<hom::HOMItem*>{a, b, c, d}));
  // The points are the pieces' centres in chain order, added after the default parameters. For the
  // first, 0.1 + 0.1 / 2 = 0.15 in both directions. For the last, 0.7 + 0.05 = 0.75 and 0.5 + 0.05
  // = 0.55.
  ASSERT_NE(path->records[0]->effect, nullptr);
  EXPECT_EQ(path->records[0]->effect->parameters,
            "speed[1]|x0[0.15000]|y0[0.15000]|x1[0.35000]|y1[0.15000]|x2[0.55000]|y2[0.35000]|x3[0.75000]|y3[0.55000]");
  EXPECT_EQ(Lines("path gone").size(), 2u) << "the shorter chains' effects were stopped";
}

TEST_F(EffectAnimTest, SeparateLinksHaveAnEffectEachAndAnUnlinkStopsATwoPieceOne) {
  auto lines = Made<hom::HOMMinigameItemAnimEffectPath>("effect_linesmove[mg]");
  lines->LinkItems(a, b);
  // This link shares no piece with the first one, so it opens a second record, whose points are
  // numbered from 0 again.
  lines->LinkItems(c, d);
  ASSERT_EQ(lines->records.size(), 2u);
  EXPECT_EQ(lines->records[1]->effect->parameters, "speed[1]|x0[0.55000]|y0[0.35000]|x1[0.75000]|y1[0.55000]");
  // Kept to ask the factory about it later. The unlink deletes the effect, so after that the
  // pointer may be compared but not followed.
  hom::HOMEffect* gone = lines->records[0]->effect;
  Journal().clear();
  // A record of two pieces has no chain left once its link goes, so the whole record is removed
  // and its effect with it.
  lines->UnlinkItems(a, b);
  ASSERT_EQ(lines->records.size(), 1u);
  EXPECT_EQ(Journal(), std::vector<std::string>{"path gone"});
  EXPECT_FALSE(hom::HOMEffectFactory::Instance().Contains(gone));
  lines->Stop();
  EXPECT_TRUE(lines->records.empty());
  // A link needs two pieces. With one missing, no record is opened, and the minigame is left to
  // act.
  EXPECT_FALSE(lines->LinkItems(a, nullptr));
  EXPECT_TRUE(lines->records.empty());
}

}  // namespace item_anim_effects_test
