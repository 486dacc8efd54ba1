// The base item's drawing and hit testing: the alpha and scale limits, the
// rectangle's edges, the click tolerance, rotation, the hit-inactive switch,
// the raw test, the missing room, the sample grid and the rectangle
// constraint of dragging.

#include "common/ends_within.h"
#include "gfx/dd_man.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/item/hom_item_glow.h"
#include "item_fixture.h"
#include "ui/fonts/font_manager.h"

namespace {

using item_test::CountingItem;
using item_test::ItemTest;
using testing_util::LogCapture;

class ItemHitTest : public ItemTest {
 protected:
  // The base SetUp leaves an empty item table, so the items made by Box have no record of their
  // own. The policy flag lets them take part in hit tests all the same.
  void SetUp() override {
    ItemTest::SetUp();
    policy_.DatalessItemsActive = true;
  }
  // An item at (0.1, 0.1) of size 0.1 x 0.1 (80 x 60 pixels).
  CountingItem& Box(const std::string& name = "box") { return Make(name, 80, 60, 80, 60); }
};

TEST_F(ItemHitTest, AlphaBelowAThousandthIsNeitherDrawnNorHit) {
  struct Case {
    float alpha;
    float scale;
    bool shown;
  };
  // The limit of 0.001 itself still counts as shown, for alpha and scale alike; only values below
  // it hide the item.
  const Case cases[] = {{0.0005f, 1.0f, false}, {0.001f, 1.0f, true}, {1.0f, 0.0005f, false}, {1.0f, 0.001f, true}};
  for (const Case& c : cases) {
    CountingItem& it = Box();
    it.Alpha = c.alpha;
    it.Scale = c.scale;
    it.Render({0.0f, 0.0f}, 1.0f);
    EXPECT_EQ(it.draws, c.shown ? 1 : 0) << "alpha " << c.alpha << " scale " << c.scale;
    // Hits are checked for the alpha rows only. At a scale of 0.001 the box is 0.0001 wide, so the
    // point 0.15 lies outside it whether or not the limit applies.
    if (c.scale == 1.0f) {
      EXPECT_EQ(it.HitTest({0.15f, 0.15f}), c.shown) << "alpha " << c.alpha;
    }
  }
}

TEST_F(ItemHitTest, HiddenOrExternallyDrawnItemsDrawNoBody) {
  CountingItem& it = Box();
  it.Visible = false;
  it.Render({0.0f, 0.0f}, 1.0f);
  it.Visible = true;
  it.TempInvisible = true;
  it.Render({0.0f, 0.0f}, 1.0f);
  // The counters add up over the whole test, so this one check covers both the hidden and the
  // temporarily invisible render.
  EXPECT_EQ(it.draws, 0);
  it.TempInvisible = false;
  it.ExternallyDrawn = true;
  // The forced glow is set while the item is drawn elsewhere, to show that this suppresses the
  // highlight pass as well as the body. The same flag takes effect once ExternallyDrawn is
  // cleared.
  it.ForcedGlow = true;
  it.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(it.draws, 0);
  EXPECT_EQ(it.highlights, 0);
  it.ExternallyDrawn = false;
  it.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(it.draws, 1);
  EXPECT_EQ(it.highlights, 1) << "a forced glow draws the highlight pass";
  // The forced glow has to go first, or it would draw the highlight whatever the hover state is
  // and the next two renders would prove nothing.
  it.ForcedGlow = false;
  it.Glowing = true;
  room_.hovered = &it;
  it.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(it.highlights, 2) << "a glowing item highlights while hovered";
  room_.hovered = nullptr;
  it.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(it.highlights, 2);
}

TEST_F(ItemHitTest, TheRectangleTable) {
  Write("infos/items.lua", R"(Items = {
    { Name = "wide", IsVisible = true, IsActive = true, ClickTolerance = 0.2 },
    { Name = "plain", IsVisible = true, IsActive = true },
  })");
  struct Case {
    const char* item;
    float rotation;
    math::Vec2 point;
    bool hit;
    const char* why;
  };
  // The box spans 0.1 .. 0.2 on both axes.
  const Case cases[] = {
      {"plain", 0.0f, {0.15f, 0.15f}, true, "inside"},
      {"plain", 0.0f, {0.1f, 0.1f}, true, "the top-left corner"},
      {"plain", 0.0f, {0.2001f, 0.15f}, false, "just right of the edge"},
      {"plain", 0.0f, {0.15f, 0.0999f}, false, "just above"},
      {"wide", 0.0f, {0.2099f, 0.15f}, true, "a tolerance of 0.2 grows a width of 0.1 by 0.01 a side"},
      {"wide", 0.0f, {0.0901f, 0.15f}, true, "on the left too"},
      {"wide", 0.0f, {0.2101f, 0.15f}, false, "not further"},
      {"wide", 0.0f, {0.15f, 0.2099f}, true, "and down"},
      {"plain", 45.0f, {0.15f, 0.15f}, true, "the centre of a turned item"},
      {"plain", 45.0f, {0.101f, 0.101f}, false, "a turned-away corner"},
      {"plain", 45.0f, {0.15f, 0.22f}, true, "a corner turned into view"},
      {"plain", 45.0f, {0.3f, 0.3f}, false, "outside the enclosing circle"},
      {"plain", 90.0f, {0.1001f, 0.1001f}, true, "a square a quarter turned covers itself"},
  };
  for (const Case& c : cases) {
    CountingItem& it = Make(c.item, 80, 60, 80, 60);
    it.SetRotation(c.rotation, false);
    EXPECT_EQ(it.HitTest(c.point), c.hit) << c.item << " " << c.why;
  }
  // The far edges, exactly where the item's rectangle ends.
  CountingItem& it = Make("plain", 80, 60, 80, 60);
  // The end is computed from the item's own floats. A literal 0.2 might differ from the sum in the
  // last bit and test a point just beside the edge.
  const math::Vec2 end = it.Position + it.Size;
  EXPECT_TRUE(it.HitTest({end.x, 0.15f})) << "the right edge belongs to the item";
  EXPECT_TRUE(it.HitTest(end)) << "the bottom-right corner";
}

TEST_F(ItemHitTest, ActivityVisibilityAndTheRawTest) {
  Write("infos/items.lua", R"(Items = {
    { Name = "idle", IsVisible = true, IsActive = false },
    { Name = "off", IsVisible = true, IsActive = true, DisableInteraction = true },
  })");
  CountingItem& idle = Make("idle", 80, 60, 80, 60);
  EXPECT_FALSE(idle.HitTest({0.15f, 0.15f}));
  // The switch is static and so shared by all items. It has to be cleared again here, or later
  // tests in the process would hit inactive items.
  hom::HOMItem::HitInactive = true;
  EXPECT_TRUE(idle.HitTest({0.15f, 0.15f})) << "inactive items are hit while the switch is held";
  hom::HOMItem::HitInactive = false;

  CountingItem& off = Make("off", 80, 60, 80, 60);
  EXPECT_FALSE(off.HitTest({0.15f, 0.15f}));
  // The raw test ignores the record's disabled interaction as well as visibility. It still checks
  // the shape: 0.25 lies right of the box's end at 0.2 and misses below.
  EXPECT_TRUE(off.HitTestRaw({0.15f, 0.15f}));

  CountingItem& hidden = Box("hidden");
  hidden.SetVisible(false);
  EXPECT_FALSE(hidden.HitTest({0.15f, 0.15f}));
  EXPECT_TRUE(hidden.HitTestRaw({0.15f, 0.15f})) << "the raw test skips visibility";
  EXPECT_FALSE(hidden.HitMode) << "and puts the mode back";
  EXPECT_FALSE(hidden.HitTestRaw({0.25f, 0.15f}));
}

TEST_F(ItemHitTest, PointsAreTakenIntoTheRoomsView) {
  CountingItem& it = Box();
  // The fake room maps a point as point / zoom + scroll, and the item compares the result with its
  // place in the room.
  room_.scroll = {0.1f, 0.0f};
  EXPECT_TRUE(it.HitTest({0.05f, 0.15f})) << "scrolled by 0.1, the screen's 0.05 is the room's 0.15";
  room_.zoom = 2.0f;
  // The scroll is reset so that only the zoom acts: 0.3 / 2 = 0.15 is inside the box, while 0.15 /
  // 2 = 0.075 lies left of its start at 0.1.
  room_.scroll = {0.0f, 0.0f};
  EXPECT_TRUE(it.HitTest({0.3f, 0.3f}));
  EXPECT_FALSE(it.HitTest({0.15f, 0.15f}));
}

TEST_F(ItemHitTest, AnItemWithoutRoomIsNeverHit) {
  // Built directly, because Make gives its items the fake room.
  CountingItem loose(nullptr);
  policy_.DatalessItemsActive = true;
  loose.Init("loose", "", 80, 60, 80, 60, 0, "");
  // The capture starts after Init, so the single assert message counted below comes from the hit
  // test alone.
  LogCapture log;
  EXPECT_FALSE(loose.HitTest({0.15f, 0.15f}));
  EXPECT_EQ(log.Count("--- PROGRAMMER ASSERT!!! ---"), 1u);
}

TEST_F(ItemHitTest, TheSampleGridCountsTheHits) {
  CountingItem& it = Make("grid", 0, 0, 90, 70);
  std::vector<math::Vec2> points;
  // A step or a minimum of 0 gives an empty grid, so no division or loop can run on it.
  EXPECT_EQ(it.BuildHitMask(&points, 0, 4, 8), 0) << "no step";
  EXPECT_EQ(it.BuildHitMask(&points, 10, 0, 8), 0) << "no minimum";
  // 90 x 70 pixels in steps of 20: 5 columns and 4 rows.
  EXPECT_EQ(it.BuildHitMask(&points, 20, 2, 0), 20);
  EXPECT_EQ(points.size(), 20u);
  it.SetVisible(false);
  // The point list is optional; with null the grid is only counted. The count stays 20 although
  // the item is hidden.
  EXPECT_EQ(it.BuildHitMask(nullptr, 20, 2, 0), 20) << "the grid tests raw";
  // A step of 40 pixels would give 3 columns and 2 rows; at least 4 steps
  // are asked on each axis: 5 samples each way.
  EXPECT_EQ(it.BuildHitMask(nullptr, 40, 4, 0), 25);
  // At most 2 steps: 3 samples each way.
  EXPECT_EQ(it.BuildHitMask(nullptr, 5, 1, 2), 9);
  // An item as large as a scene may make it, sampled pixel by pixel: the
  // grid stops at 1024 samples a side, where more would say nothing more
  // (and where a float step no longer adds to a float position).
  CountingItem& huge = Make("huge", 0, 0, 2000000000, 2000000000);
  // Runs the grid under a time limit first and stops the test if it does not finish, because the
  // plain call below would then hang the whole run.
  ASSERT_TRUE(testing_util::EndsWithin([&] { huge.BuildHitMask(nullptr, 1, 1, 0); }));
  EXPECT_EQ(huge.BuildHitMask(nullptr, 1, 1, 0), 1024 * 1024);
}

TEST_F(ItemHitTest, ConstrainRectPushesBackIntoTheArea) {
  const math::Vec2 areaMin(0.0f, 0.0f), areaMax(1.0f, 1.0f);
  math::Vec2 push;
  // True means the rectangle has to move, and push is the offset to add to it. Here it starts at
  // -0.05, so it is moved right by 0.05.
  EXPECT_TRUE(hom::HOMItem::ConstrainRect({-0.05f, 0.5f}, {0.15f, 0.6f}, areaMin, areaMax, &push, 1.0f));
  EXPECT_FLOAT_EQ(push.x, 0.05f);
  EXPECT_FLOAT_EQ(push.y, 0.0f);
  EXPECT_FALSE(hom::HOMItem::ConstrainRect({-0.05f, 0.5f}, {0.15f, 0.6f}, areaMin, areaMax, &push, 0.5f))
      << "with tolerance 0.5 a width of 0.2 may overhang by 0.05";
  // The permitted overhang is half of (1 - tolerance) of the width: 0.2 x 0.5 / 2 = 0.05. Starting
  // at -0.06 exceeds it by 0.01, and only that excess is pushed back.
  EXPECT_TRUE(hom::HOMItem::ConstrainRect({-0.06f, 0.5f}, {0.14f, 0.6f}, areaMin, areaMax, &push, 0.5f));
  EXPECT_NEAR(push.x, 0.01f, 1e-6f);
  EXPECT_TRUE(hom::HOMItem::ConstrainRect({0.9f, 0.95f}, {1.1f, 1.05f}, areaMin, areaMax, &push, 1.0f));
  EXPECT_FLOAT_EQ(push.x, -0.1f);
  EXPECT_NEAR(push.y, -0.05f, 1e-6f) << "both axes with a push asked for";
  // Without a push vector only the answer is wanted, so null must be accepted.
  EXPECT_TRUE(hom::HOMItem::ConstrainRect({0.9f, 0.95f}, {1.1f, 1.05f}, areaMin, areaMax, nullptr, 1.0f));
  EXPECT_FALSE(hom::HOMItem::ConstrainRect({-5.0f, 0.5f}, {5.0f, 0.6f}, {1.0f, 0.0f}, {0.0f, 1.0f}, &push, 1.0f))
      << "an axis whose area is upside down is not examined";

  CountingItem& it = Make("it", 80, 60, 80, 60);
  it.SetRotation(90.0f, false);
  // Turned, 0.1 wide and 0.1 high stays 0.1 x 0.1: centred where it was.
  EXPECT_FALSE(hom::HOMItem::ConstrainToArea(&it, areaMin, areaMax, &push));
  // The item spans 0.1 to 0.2 and the area now starts at 0.15, so it has to move right by 0.05. A
  // null item, tested below, needs no push and gives false.
  EXPECT_TRUE(hom::HOMItem::ConstrainToArea(&it, {0.15f, 0.0f}, areaMax, &push));
  EXPECT_NEAR(push.x, 0.05f, 1e-6f);
  EXPECT_FALSE(hom::HOMItem::ConstrainToArea(nullptr, areaMin, areaMax, &push));
}

}  // namespace

namespace {

// A glow effect that records what the item asks of it.
class RecordingGlow : public hom::HOMItemGlow {
 public:
  using hom::HOMItemGlow::HOMItemGlow;
  // False leaves the body to the item, while true says the effect has drawn it. DrawHighlight
  // answers the same way for the highlight pass.
  bool DrawItem(const math::Vec2&, const math::Vec2&, float) override {
    log.push_back("item");
    return drawsItem;
  }
  bool DrawHighlight(const math::Vec2&, const math::Vec2&, float) override {
    log.push_back("highlight");
    return drawsHighlight;
  }
  void OnHighlightedFrame() override { log.push_back("frame"); }
  void PreDraw(const math::Vec2&, const math::Vec2&, float) override { log.push_back("pre"); }
  void Update(float dt) override { updated += dt; }
  // One log serves all instances, so it must be cleared before a sequence is compared. The flags
  // and the updated time belong to each object.
  static std::vector<std::string> log;
  bool drawsItem = false;
  bool drawsHighlight = false;
  float updated = 0.0f;
};
std::vector<std::string> RecordingGlow::log;

TEST_F(ItemHitTest, AGlowEffectDrawsAroundTheItemWhileWanted) {
  // Registration has to come before Make: Init looks the effect up by the name in the record, and
  // an unknown name would become "default", failing the cast below. The name stays registered in
  // the process-wide factory.
  hom::HOMItemGlowFactory::Instance().Register(
      "test_recording_glow", [](hom::HOMItem* item) -> hom::HOMItemGlow* { return new RecordingGlow(item); });
  Write("infos/items.lua", R"(Items = {
    { Name = "lamp", IsVisible = true, IsActive = true, IsGlowing = true, GlowFX = "test_recording_glow[3]" },
  })");
  CountingItem& lamp = Make("lamp", 80, 60, 80, 60);
  auto* glow = dynamic_cast<RecordingGlow*>(lamp.Glow);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(lamp.CurrentGlow, glow);
  EXPECT_EQ(glow->param, "3");
  RecordingGlow::log.clear();

  lamp.Tick(0.1f);
  EXPECT_FALSE(glow->IsActive()) << "not hovered: not wanted";
  room_.hovered = &lamp;
  lamp.Tick(0.1f);
  ASSERT_TRUE(glow->IsActive());
  EXPECT_FLOAT_EQ(glow->updated, 0.1f) << "updated while active";
  lamp.Render({0.0f, 0.0f}, 1.0f);
  // PreDraw comes before the body, and the frame notice falls between body and highlight. Both
  // drawing calls returned false here, so the item also drew each pass itself once.
  EXPECT_EQ(RecordingGlow::log, (std::vector<std::string>{"pre", "item", "frame", "highlight"}));
  EXPECT_EQ(lamp.draws, 1);
  EXPECT_EQ(lamp.highlights, 1);

  glow->drawsItem = glow->drawsHighlight = true;
  lamp.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(lamp.draws, 1) << "the effect drew the body itself";
  EXPECT_EQ(lamp.highlights, 1) << "and the highlight";

  room_.hovered = nullptr;
  // With the hover gone the effect ends within this tick. The render after it must not consult the
  // effect at all, and the item draws its plain body.
  lamp.Tick(0.1f);
  EXPECT_FALSE(glow->IsActive()) << "switched off when no longer wanted";
  RecordingGlow::log.clear();
  lamp.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(RecordingGlow::log, std::vector<std::string>{});
  EXPECT_EQ(lamp.draws, 2);
}

TEST_F(ItemHitTest, ClickableAndHintableItems) {
  // Each record isolates one reason. The door has OnUse and an explicit hint but no ShowHint, so
  // it answers WantsHint(1) and not IsHintable(0). The idle item has both an action and a hint
  // flag, so only its inactivity can refuse them.
  Write("infos/items.lua", R"(Items = {
    { Name = "key", IsVisible = true, IsActive = true, IsInventory = true, ShowHint = true, HintID = "h_key" },
    { Name = "door", IsVisible = true, IsActive = true, OnUse = "OPEN_DOOR", ShowExplicitHint = true },
    { Name = "wall", IsVisible = true, IsActive = true },
    { Name = "idle", IsVisible = true, IsActive = false, OnUse = "X", ShowHint = true },
  })");
  CountingItem& key = Make("key");
  CountingItem& door = Make("door");
  CountingItem& wall = Make("wall");
  CountingItem& idle = Make("idle");
  EXPECT_TRUE(key.IsClickable(0)) << "an inventory item";
  EXPECT_TRUE(door.IsClickable(0)) << "an item with OnUse";
  EXPECT_FALSE(wall.IsClickable(0));
  EXPECT_FALSE(idle.IsClickable(0)) << "inactive";
  EXPECT_TRUE(key.IsHintable(0));
  EXPECT_EQ(key.GetHintPriority(), 3) << "inventory items take priority 3";
  EXPECT_FALSE(door.IsHintable(0)) << "no hint flag";
  EXPECT_TRUE(door.WantsHint(1)) << "an explicit hint";
  EXPECT_FALSE(idle.IsHintable(0));
  // Visibility alone changes here, on an item that was clickable and hintable a moment ago.
  key.SetVisible(false);
  EXPECT_FALSE(key.IsClickable(0));
  EXPECT_FALSE(key.CanHint());
}

// The state machine takes part: a state that allows hints makes an item
// hintable without its own hint flag, a state that disables them overrides
// the flag, a state that is not passive decides the click alone; and an
// item held by a blocking action takes neither clicks nor hints.
TEST_F(ItemHitTest, TheStateMachineAndBlockingActionsDecideClicksAndHints) {
  Write("infos/itemstates.lua", R"(ItemStates = {
    { Name = "dark", CanHint = true },
    { Name = "lit", DisableHint = true, OnLeftClick = "X" },
    { Name = "knob", OnLeftClick = "X" },
    { Name = "pushed", RightClick = "knob" },
    { Name = "still" },
    { Name = "loose", PassiveState = true },
  })");
  Write("infos/items.lua", R"(Items = {
    { Name = "lamp", IsVisible = true, IsActive = true, State = "dark" },
    { Name = "torch", IsVisible = true, IsActive = true, ShowHint = true, ShowExplicitHint = true, State = "lit" },
    { Name = "knob", IsVisible = true, IsActive = true, State = "knob" },
    { Name = "button", IsVisible = true, IsActive = true, State = "pushed" },
    { Name = "statue", IsVisible = true, IsActive = true, OnUse = "X", State = "still" },
    { Name = "plate", IsVisible = true, IsActive = true, OnUse = "X", State = "loose" },
    { Name = "key", IsVisible = true, IsActive = true, IsInventory = true, ShowHint = true, HintID = "h_key" },
  })");
  struct Case {
    const char* name;
    bool primary;
    bool secondary;
    bool hintable;
    bool wantsExplicit;
  };
  // Columns two and three are the answers for buttons 0 and 1. The button's state names only a
  // right click, so just the second is true. The passive state of the plate steps aside, and its
  // OnUse answers both.
  const Case cases[] = {
      {"lamp", false, false, true, false},    // its state allows hints, and offers no click
      {"torch", true, false, false, false},   // its state disables even an explicit hint
      {"knob", true, false, false, false},    // its state's left click
      {"button", false, true, false, false},  // its state's right click only
      {"statue", false, false, false, false}, // a state that is not passive keeps the OnUse from the click
      {"plate", true, true, false, false},    // a passive one leaves it to the OnUse
  };
  for (const Case& c : cases) {
    CountingItem& it = Make(c.name);
    // A tick of zero length runs the item once without moving time on, before its state and the
    // answers that depend on it are read.
    it.Tick(0.0f);
    ASSERT_NE(it.State, nullptr) << c.name;
    EXPECT_EQ(it.IsClickable(0), c.primary) << c.name;
    EXPECT_EQ(it.IsClickable(1), c.secondary) << c.name;
    EXPECT_EQ(it.IsHintable(0), c.hintable) << c.name;
    EXPECT_EQ(it.WantsHint(1), c.wantsExplicit) << c.name;
  }

  CountingItem& key = Make("key");
  // Both answers must be true before the action is queued; otherwise the refusals below could have
  // another cause.
  ASSERT_TRUE(key.IsClickable(0));
  ASSERT_TRUE(key.IsHintable(0));
  key.ActionQueue.push_back(new hom::HOMAction(&key, nullptr, nullptr));
  ASSERT_TRUE(key.HasBlockingAction());
  EXPECT_FALSE(key.IsClickable(0)) << "an item under a blocking action takes no click";
  EXPECT_FALSE(key.CanHint()) << "nor a hint";
}

}  // namespace

namespace {

// The developer overlay: the hint text, the picked item's block and outline,
// and the items the picked one covers.
TEST_F(ItemHitTest, TheDeveloperOverlay) {
  Write("infos/items.lua", R"(Items = {
    { Name = "key", Description = "A key", IsVisible = true, IsActive = true, IsInventory = true, ShowHint = true,
      HintID = "h" },
  })");
  FontManager& fonts = FontManager::Instance();
  dd::DdMan& dd = dd::DdMan::Instance();
  // Debug texts and boxes collect in process-wide objects, so leftovers from other tests would
  // spoil the counts below. The end of this test clears them again for the same reason.
  fonts.ClearDebugTexts();
  dd.Clear();
  CountingItem& key = Make("key", 80, 60, 80, 60, 5);
  key.DrawDebug({0.0f, 0.0f}, 1.0f, true);
  EXPECT_TRUE(fonts.GetDebugTexts().empty()) << "no display asked for";
  EXPECT_EQ(dd.Queued(dd::DdMan::kBox), 0);

  room_.debugDisplay = 4;
  // This display value gives the short text even for an item that is not the picked one. The 3
  // after "Hint" is the priority of an inventory item with a hint.
  key.DrawDebug({0.0f, 0.0f}, 1.0f, false);
  ASSERT_EQ(fonts.GetDebugTexts().size(), 1u);
  EXPECT_EQ(fonts.GetDebugTexts()[0].text, "Name : key\nHint : 3");
  fonts.ClearDebugTexts();

  room_.debugDisplay = 1;
  key.DrawDebug({0.0f, 0.0f}, 1.0f, true);
  ASSERT_EQ(fonts.GetDebugTexts().size(), 1u);
  // The type line is blank because Make builds the item directly and no factory sets its kind. The
  // scale is shown in percent, so 1.0 reads as 100, and the layer is the 5 passed to Make.
  EXPECT_EQ(fonts.GetDebugTexts()[0].text,
            "Name : key\nA key\nType : \nImage : key.png\nRotation : 0\nScale : 100\nActive : 1\nLayer : 5\n"
            "Render : yes\nParent : none");
  ASSERT_EQ(dd.Queued(dd::DdMan::kBox), 1);
  EXPECT_EQ(dd.BoxAt(0).colour, 0xff0000ffu);
  // The outline starts at the item's own position, which is its top-left corner at 0.1, with
  // neither scroll nor zoom to shift it.
  EXPECT_FLOAT_EQ(dd.BoxAt(0).corner1.x, key.Position.x);
  fonts.ClearDebugTexts();
  dd.Clear();
}

}  // namespace
