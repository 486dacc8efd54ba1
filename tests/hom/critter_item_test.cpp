// The critter item: its table (nameless rows dropped, a repeated name
// refused), its look from the record, and its move from one point to the
// other over MoveTime, started or idle, turning along its path; a critter
// whose points nobody set stays where the scene put it.

#include <gtest/gtest.h>

#include <memory>

#include "anim/biped_data.h"
#include "common/log_capture.h"
#include "core/math_util.h"
#include "hom/play/item/hom_item_critter.h"
#include "hom/play/item/hom_item_factory.h"
#include "room_fixture.h"
#include "ui/ui_sprite.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

// Each test gets its own critter table from SetUp. The rows are not parsed there but at the first
// use of the table, so a test can still set up a log capture in time to hear what the parsing
// reports.
class CritterTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // This flag is static and would leak into other suites, so TearDown switches it back. With it
    // on, the sprites only need names, not picture files.
    ui::UISprite::SkipImageLoading = true;
    // Six rows, of which four survive: mouse, cat, ant and moth.png. The counts and defaults
    // checked below depend on this text, so a row added here changes the first test too.
    Write("infos/critter.lua", R"(Critter = {
      { Name = "mouse", MoveTime = 2 },
      { Name = "cat", IsBiped = true, IdleAnim = "critter_cat_sit", MoveTime = 4, AlignPath = true,
        Movement = "prowl", StartPoint = 3, OnClick = "NOTE[cat]", MoveAnim = "critter_cat_walk" },
      { Name = "ant", MoveIdle = true, MoveTime = 1 },
      { IsBiped = true },
      { Name = "MOUSE", MoveTime = 9 },
      { Name = "moth.png" },
    })");
    bones::BipedAnimSet& set = bones::BipedAnimSet::Instance();
    // The animation set is a single shared instance that outlives a test, so an earlier case may
    // already have added the sitting pose. Looking first keeps it from being added again.
    if (!set.Find("critter_cat_sit")) {
      auto* sit = new bones::BipedAnimation;
      sit->name = "critter_cat_sit";
      sit->frameCount = 1;
      set.Add(sit->name, sit);
    }
  }
  void TearDown() override {
    ui::UISprite::SkipImageLoading = false;
    RoomTest::TearDown();
  }
  // Takes a layer name such as "mouse[critter:mouse]" through the factory, which splits it into
  // name, kind and parameter, and then initialises the item with the parts. The caller owns the
  // result, or gets null if the factory made no critter.
  std::unique_ptr<hom::HOMItemCritter> Make(const std::string& layer) {
    std::string name, kind, param;
    hom::HOMItem* item = hom::HOMItemFactory::Instance().CreateItem(layer, &room_, name, kind, param);
    auto* critter = dynamic_cast<hom::HOMItemCritter*>(item);
    EXPECT_NE(critter, nullptr) << layer;
    // EXPECT_NE does not leave the function, so the failed cast is handled here. An item of
    // another kind is still ours to delete, and deleting null does nothing.
    if (!critter) {
      delete item;
      return nullptr;
    }
    critter->InitFromFractions(name, "", {0.2f, 0.3f}, {0.1f, 0.1f}, 4, param);
    return std::unique_ptr<hom::HOMItemCritter>(critter);
  }
  static void Run(hom::HOMItem& item, float seconds) {
    // The step count is rounded, not cut off: 0.25 / 0.05f may come out just below 5, and
    // truncation would then lose a tick. Pass multiples of 0.05 to get the exact time.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.05f)); i < n; ++i) item.Tick(0.05f);
  }

  // The critters are made with a pointer to this room. They are locals of the test bodies, so they
  // are gone before the fixture and its room are destroyed.
  TestRoom room_;
};

TEST_F(CritterTest, TheTableDropsNamelessRowsAndKeepsTheFirstOfARepeatedName) {
  // The capture has to exist before Instance() is called, because the duplicate is reported while
  // the table is being read.
  LogCapture log;
  hom::HOMCritterData* table = hom::HOMCritterData::Instance();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Count(), 4);
  // Names match whatever their case: "Mouse" finds "mouse", and for the same reason the later
  // "MOUSE" row counts as a repeat.
  const hom::CritterData* mouse = table->Find("Mouse");
  ASSERT_NE(mouse, nullptr);
  EXPECT_FLOAT_EQ(mouse->MoveTime, 2.0f) << "the first of the two";
  EXPECT_TRUE(log.Contains("Duplicate named set entry: MOUSE", MSG_BADDATA));
  const hom::CritterData* cat = table->Find("cat");
  ASSERT_NE(cat, nullptr);
  EXPECT_TRUE(cat->IsBiped);
  EXPECT_EQ(cat->Movement, "prowl");
  EXPECT_EQ(cat->StartPoint, 3);
  EXPECT_EQ(cat->OnClick, "NOTE[cat]");
  EXPECT_EQ(cat->MoveAnim, "critter_cat_walk");
  const hom::CritterData* ant = table->Find("ant");
  ASSERT_NE(ant, nullptr);
  // The ant's row gives no StartPoint, and -1 stands for that, so it stays distinct from a given
  // point number.
  EXPECT_EQ(ant->StartPoint, -1);
  EXPECT_FALSE(ant->AlignPath);
  // Load reads the file anew.
  Write("infos/critter.lua", "Critter = { { Name = 'moth' } }");
  // The new rows replace the old ones instead of joining them, so the count drops from 4 to 1. The
  // record pointers found above are not used after this call.
  table->Load();
  EXPECT_EQ(table->Count(), 1);
  EXPECT_FLOAT_EQ(table->Find("moth")->MoveTime, 1.0f);
}

TEST_F(CritterTest, AStartedMoveIsHalfwayAfterHalfItsTimeAndEndsAtItsPoint) {
  auto mouse = Make("mouse[critter:mouse]");
  ASSERT_NE(mouse, nullptr);
  ASSERT_NE(mouse->critterData, nullptr);
  EXPECT_EQ(mouse->GetTypeName(), "");
  EXPECT_FLOAT_EQ(mouse->moveCounter.start, 2.0f);
  const math::Vec2 home = mouse->Position;
  mouse->fromPoint = {0.1f, 0.1f};
  mouse->toPoint = {0.5f, 0.3f};
  Run(*mouse, 1.0f);
  // The mouse's row has no MoveIdle, so having two points is not enough to set it going.
  EXPECT_EQ(mouse->Position, home) << "not told to move: still where the scene put it";
  mouse->StartMove();
  EXPECT_TRUE(mouse->moving);
  // Ten ticks make 0.5 s of the 2 s move, a quarter: x = 0.1 + 0.25 * 0.4 = 0.2 and y = 0.1 + 0.25
  // * 0.2 = 0.15.
  Run(*mouse, 0.5f);
  EXPECT_NEAR(mouse->Position.x, 0.2f, 1e-4f) << "a quarter of the way";
  EXPECT_NEAR(mouse->Position.y, 0.15f, 1e-4f);
  Run(*mouse, 0.5f);
  EXPECT_NEAR(mouse->Position.x, 0.3f, 1e-4f) << "halfway after 1 s of 2";
  EXPECT_NEAR(mouse->Position.y, 0.2f, 1e-4f);
  // Only 1 s of the move is left, so this runs well past its end. The position must stop exactly
  // on toPoint, which is why it is compared without a tolerance.
  Run(*mouse, 2.0f);
  EXPECT_EQ(mouse->Position, mouse->toPoint);
  Run(*mouse, 1.0f);
  EXPECT_EQ(mouse->Position, mouse->toPoint) << "a move is never restarted";
  EXPECT_FLOAT_EQ(mouse->Rotation, 0.0f) << "no AlignPath: no turn";
}

TEST_F(CritterTest, AnIdleMoverRunsWithoutBeingStartedButNotWithItsPointsUnset) {
  auto ant = Make("ant[critter:ant]");
  ASSERT_NE(ant, nullptr);
  const math::Vec2 home = ant->Position;
  // The time spent without points must not use up the move. Had these 0.5 s counted, the next 0.25
  // s would bring the ant to three quarters, x = 0.3, instead of one quarter, x = 0.6 - 0.25 * 0.4
  // = 0.5.
  Run(*ant, 0.5f);
  EXPECT_EQ(ant->Position, home) << "no points: not dragged into the corner";
  EXPECT_FALSE(ant->moving);
  ant->fromPoint = {0.6f, 0.6f};
  ant->toPoint = {0.2f, 0.6f};
  Run(*ant, 0.25f);
  EXPECT_NEAR(ant->Position.x, 0.5f, 1e-4f);
  Run(*ant, 0.5f);
  EXPECT_NEAR(ant->Position.x, 0.3f, 1e-4f);
  EXPECT_FALSE(ant->moving) << "it ran without StartMove";
}

TEST_F(CritterTest, ABipedCritterTurnsAlongItsPathAtItsTurningSpeed) {
  auto cat = Make("cat[critter:cat]");
  ASSERT_NE(cat, nullptr);
  ASSERT_NE(cat->biped, nullptr);
  EXPECT_EQ(cat->biped->GetAnimationName(), "critter_cat_sit");
  cat->fromPoint = {0.5f, 0.5f};
  cat->toPoint = {0.1f, 0.5f};  // due left
  cat->StartMove();
  const float wanted = math::DirectionAngle(cat->fromPoint, cat->toPoint);
  // Two ticks of 0.05 s turn 9 degrees each, 18 in all. The absolute value accepts a turn either
  // way round, since only the speed matters here.
  Run(*cat, 0.1f);
  EXPECT_NEAR(std::fabs(math::AngleDiff(cat->Rotation, 0.0f)), 18.0f, 0.01f) << "180 degrees a second";
  Run(*cat, 0.2f);
  EXPECT_NEAR(std::fabs(math::AngleDiff(cat->Rotation, 0.0f)), 54.0f, 0.01f);
  // 1.3 s at this speed would cover 234 degrees, more than any shortest turn needs, so ending on
  // the wanted angle shows that the turn stops there. The move lasts 4 s, so the cat is still on
  // its way.
  Run(*cat, 1.0f);
  EXPECT_NEAR(math::AngleDiff(cat->Rotation, wanted), 0.0f, 0.01f);
}

TEST_F(CritterTest, WithoutARecordTheCritterDrawsNothingAndHitsAsAPlainItem) {
  // The first layer names a critter the table lacks, the second gives no parameter at all. Both
  // must end up without a record.
  for (const char* layer : {"stray[critter:nobody]", "stray[critter]"}) {
    auto stray = Make(layer);
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(stray->critterData, nullptr) << layer;
    EXPECT_EQ(stray->biped, nullptr);
    stray->StartMove();
    EXPECT_FALSE(stray->moving) << "nothing to move";
    Run(*stray, 0.5f);
    // Nothing is checked on the drawing itself; the call only has to get through with neither a
    // record nor a biped.
    stray->Draw(stray->Position, {0.0f, 0.0f}, 1.0f);
    stray->Active = true;
    EXPECT_TRUE(stray->HitTest({0.25f, 0.35f})) << "the item's own rectangle";
    EXPECT_FALSE(stray->HitTest({0.05f, 0.05f}));
  }
  // An image critter loads the picture its record names.
  auto moth = Make("m[critter:moth.png]");
  // The row has no IsBiped, so its Name serves as the picture's name. Image loading is off, and
  // the name is all that can be checked.
  EXPECT_EQ(moth->sprite.name, "moth.png");
  EXPECT_EQ(moth->biped, nullptr);
}

}  // namespace

}  // namespace room_test
