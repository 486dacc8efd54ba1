// The item kinds that put a scene object in a room: the background scene
// (its file, the PreTick steps, clicks only with CanClick), the bone-sprite
// figure (its animation end drives the item's state machine), the vertex
// animation's anchors and the water surface switched with the item.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anim/bg_element.h"
#include "anim/bg_scene.h"
#include "anim/bg_scene_cache.h"
#include "anim/biped_data.h"
#include "app/input_mouse.h"
#include "common/ends_within.h"
#include "common/log_capture.h"
#include "cutscene/char_data.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/item/hom_item_scene.h"
#include "hom/play/item/hom_item_state.h"
#include "room_fixture.h"

namespace room_test {

namespace {

// Every step a scene hands its elements, in order.
std::vector<float>& Steps() {
  // Built on the first call and kept for the rest of the process, so steps would carry over from
  // one test to the next. SetUp empties the list.
  static std::vector<float> steps;
  return steps;
}

// Draws nothing. Each tick leaves its dt in Steps() and each click a line in the Journal, so a
// test can check both the length and the order of what the scene passes on.
class StepElement : public background::BGElement {
 public:
  explicit StepElement(background::BGScene* owner) : BGElement(owner) {}
  void Render(const math::Vec2&, float) override {}
  void Tick(float dt) override { Steps().push_back(dt); }
  void OnClick(const math::Vec2&) override { Journal().push_back("element click"); }
};

// The room as an item registers its resources with it.
class ResourceRooms : public hom::HOMItemRoomCalls {
 public:
  void AddResource(hom::HOMRoom*, const std::string& resource) override { resources.push_back(resource); }
  std::vector<std::string> resources;
};

background::BGElement* MakeStepElement(background::BGScene* scene) { return new StepElement(scene); }

class FakeWater : public hom::HOMWater {
 public:
  float GetInterval() const override { return interval; }
  void Disturb(bool down, const math::Vec2&, float strength) override {
    // The cast drops the fraction, so a strength of 1.0 is written as "disturb up 1".
    Journal().push_back(std::string("disturb ") + (down ? "down " : "up ") + std::to_string(static_cast<int>(strength)));
  }
  void Draw(const math::Vec2&, float) override { Journal().push_back("water draw"); }
  float interval = 0.5f;
};

// The water is a plain member, so the pointer from GetWater() is good for as long as the effect
// lives and no longer.
class WaterEffect : public hom::HOMRoomFX {
 public:
  explicit WaterEffect(hom::HOMRoom* room) : HOMRoomFX(room) {}
  hom::HOMWater* GetWater() override { return &water; }
  static hom::HOMRoomFX* Create(hom::HOMRoom* room) { return new WaterEffect(room); }
  FakeWater water;
};

class SceneItemTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    Steps().clear();
    // The name must match the Type in the scene files below; that is how a loaded scene comes to
    // hold a StepElement.
    CustomComponentFactory::Instance().Register("scene_item_steps", 0, &MakeStepElement, nullptr);
    // quiet_hearth has no Properties and serves as the counterpart to hearth: same scene content,
    // but neither wound forward nor clickable.
    Write("infos/items.lua", R"(Items = {
      { Name = "hearth", IsVisible = true, IsActive = true, Properties = "PreTick[0.25], CanClick",
        OnUse = "NOTE[hearth used]" },
      { Name = "quiet_hearth", IsVisible = true, IsActive = true },
      { Name = "ancient_hearth", IsVisible = true, IsActive = true, Properties = "PreTick[99999999]" },
      { Name = "cat", IsVisible = true, IsActive = true, State = "walking" },
      { Name = "flag", IsVisible = true, IsActive = true, Properties = "anchor['Center']" },
      { Name = "pond", IsVisible = true, IsActive = true },
    })");
    // "sitting" names no AnimationEnd, so the chain stops there.
    Write("infos/itemstates.lua", R"(ItemStates = {
      { Name = "walking", AnimationEnd = "sitting" },
      { Name = "sitting" },
    })");
    // One element per scene. The tests rely on the point (0.5, 0.5) lying on it and (0.1, 0.1)
    // lying outside it.
    const std::string scene =
        "BGScene = { Info = { Width = 1, Height = 1 }, Background = { { Type = 'scene_item_steps', "
        "Pos = { 0.4, 0.4 }, Size = { 0.2, 0.2 }, ID = 'steps' } } }";
    Write("backgrounds/hearth.lua", scene);
    Write("backgrounds/quiet_hearth.lua", scene);
    Write("backgrounds/ancient_hearth.lua", scene);
    // No item record is called fire; this file is reached through a layer's bgscene parameter.
    Write("backgrounds/fire.lua", scene);
  }
  void TearDown() override {
    // The room goes first: its items hold pointers to scenes, so they must be gone before the
    // scene cache is emptied and the base fixture is taken down.
    room_.reset();
    background::BGSceneCache::Instance().ReleaseAll();
    input::Mouse::Instance().ResetState();
    RoomTest::TearDown();
  }
  TestRoom& Room() {
    // Made on first use, after SetUp has written the data files. Later calls give the same room,
    // so the items of one test share it.
    if (!room_) room_ = std::make_unique<TestRoom>();
    return *room_;
  }
  // An item of the layer, initialised and in the room.
  template <class T>
  T* Make(const std::string& layerName, int32_t x = 100, int32_t y = 100, int32_t w = 200, int32_t h = 100) {
    // CreateItem splits the layer name into the three strings: "pond[waterfx:0.5]" leaves "0.5" in
    // param, which Init then receives.
    std::string name, kind, param;
    hom::HOMItem* item = hom::HOMItemFactory::Instance().CreateItem(layerName, &Room(), name, kind, param);
    auto* typed = dynamic_cast<T*>(item);
    EXPECT_NE(typed, nullptr) << layerName;
    // The item is not in the room yet, so a wrong kind has to be deleted here. EXPECT does not end
    // the test, and the caller gets null.
    if (!typed) {
      delete item;
      return nullptr;
    }
    // The 10 is the layer, which the water test reads back from its water. After Add the item
    // belongs to the room, so callers use the returned pointer without deleting it.
    item->Init(name, "", x, y, w, h, 10, param);
    Room().GetItems().Add(item);
    return typed;
  }

  std::unique_ptr<TestRoom> room_;
};

TEST_F(SceneItemTest, ABackgroundSceneLayerLoadsItsFileFromItsParameterOrItsName) {
  auto* named = Make<hom::HOMItemBGScene>("$hearth");
  ASSERT_NE(named, nullptr);
  ASSERT_NE(named->scene, nullptr);
  EXPECT_EQ(named->scene->GetName(), "backgrounds/hearth.lua");
  EXPECT_EQ(named->TypeCode, 2);
  EXPECT_EQ(named->GetTypeName(), "bgscene");
  // With a parameter the item's own name plays no part in the file: hearth2 loads
  // backgrounds/fire.lua.
  auto* param = Make<hom::HOMItemBGScene>("hearth2[bgscene:fire]");
  ASSERT_NE(param->scene, nullptr);
  EXPECT_EQ(param->scene->GetName(), "backgrounds/fire.lua");
  EXPECT_EQ(Room().GetBackgroundScenes().size(), 2u);

  // A missing file: no scene, nothing drawn, never hit.
  testing_util::LogCapture log;
  auto* missing = Make<hom::HOMItemBGScene>("$nowhere");
  EXPECT_EQ(missing->scene, nullptr);
  EXPECT_FALSE(missing->HitTest({0.5f, 0.5f}));
  missing->Tick(0.1f);
  EXPECT_EQ(Room().GetBackgroundScenes().size(), 2u);

  // Going, an item takes its scene out of the room.
  Room().GetItems().Remove(param, false);
  // Remove with false hands the item back instead of deleting it, so the test does that itself.
  // The room's list then falls from two scenes to one.
  delete param;
  EXPECT_EQ(Room().GetBackgroundScenes().size(), 1u);
}

TEST_F(SceneItemTest, PreTickWindsTheSceneInTenthsBeforeItsFirstUpdate) {
  auto* hearth = Make<hom::HOMItemBGScene>("$hearth");
  ASSERT_NE(hearth->scene, nullptr);
  // Making the item hands the scene no time; the winding waits for the first Tick.
  EXPECT_TRUE(Steps().empty());
  hearth->Tick(0.02f);
  // 0.25 s is rounded up to whole tenths: three steps of 0.1 s, then the frame's own 0.02 s, four
  // in all.
  ASSERT_EQ(Steps().size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Steps()[static_cast<size_t>(i)], 0.1f) << i;
  EXPECT_FLOAT_EQ(Steps()[3], 0.02f);
  hearth->Tick(0.02f);
  EXPECT_EQ(Steps().size(), 5u) << "once only";

  // Without PreTick the first tick is a plain update; paused, none.
  Steps().clear();
  auto* quiet = Make<hom::HOMItemBGScene>("$quiet_hearth");
  quiet->Tick(0.05f);
  EXPECT_EQ(Steps(), std::vector<float>{0.05f});
  quiet->Paused = true;
  quiet->Tick(0.05f);
  EXPECT_EQ(Steps().size(), 1u);
}

// A PreTick no start should wait for: the scene is wound a minute forward,
// in its tenths, and a line names the items file and the item.
TEST_F(SceneItemTest, APreTickOfAgesWindsTheSceneAMinute) {
  testing_util::LogCapture log;
  auto* hearth = Make<hom::HOMItemBGScene>("$ancient_hearth");
  ASSERT_NE(hearth->scene, nullptr);
  // Unlimited, 99999999 s would be about a billion steps of a tenth. EndsWithin turns such a run
  // into a failure instead of a test that hangs.
  ASSERT_TRUE(testing_util::EndsWithin([&] { hearth->Tick(0.02f); }));
  // This tick is the one measured. The 601 steps expected below are one winding (60 s / 0.1 s =
  // 600) plus one frame, so the tick inside EndsWithin must not count in this list.
  hearth->Tick(0.02f);
  ASSERT_EQ(Steps().size(), 601u) << "600 tenths, then the frame's own step";
  EXPECT_FLOAT_EQ(Steps()[599], 0.1f);
  EXPECT_FLOAT_EQ(Steps()[600], 0.02f);
  EXPECT_TRUE(
      log.Contains("infos/items.lua, item 'ancient_hearth': PreTick 1e+08 s is above 60 s; its scene is "
                   "wound that far",
                   MSG_BADDATA));
}

TEST_F(SceneItemTest, OnlyAClickableSceneIsHitAndOnlyOnAnElement) {
  auto* hearth = Make<hom::HOMItemBGScene>("$hearth");
  auto* quiet = Make<hom::HOMItemBGScene>("$quiet_hearth");
  EXPECT_TRUE(hearth->canClick);
  // The same point is tried on both items. Since their scenes are alike, the different answers
  // come from CanClick and not from where the element lies.
  EXPECT_TRUE(hearth->HitTest({0.5f, 0.5f}));
  EXPECT_FALSE(hearth->HitTest({0.1f, 0.1f}));
  EXPECT_FALSE(quiet->canClick);
  EXPECT_FALSE(quiet->HitTest({0.5f, 0.5f}));
}

// A background scene registers itself as its item's resource, and a click
// on a clickable scene reaches the element under the point before the
// item's own click.
TEST_F(SceneItemTest, ASceneIsItsItemsResourceAndHearsItsClicksFirst) {
  hom::HOMActionFactory::Instance().Register("NOTE", &NoteAction::Create, true);
  ResourceRooms rooms;
  // The hook has to be in place before Make, because the item registers its resource while it is
  // being set up. It is taken out right after, as it points at a local object.
  hom::HOMItemRoomCalls::Install(&rooms);
  auto* hearth = Make<hom::HOMItemBGScene>("$hearth");
  hom::HOMItemRoomCalls::Uninstall(&rooms);
  ASSERT_NE(hearth->scene, nullptr);
  EXPECT_EQ(rooms.resources, std::vector<std::string>{"backgrounds/hearth.lua[bgscene]"});
  std::vector<std::string> list;
  hearth->AddResources(list);
  EXPECT_EQ(list, std::vector<std::string>{"backgrounds/hearth.lua[bgscene]"});

  Journal().clear();
  hearth->Click({0.5f, 0.5f});
  EXPECT_EQ(Journal(), (std::vector<std::string>{"element click", "note hearth used"}));
  Journal().clear();
  // Click does no hit test of its own: away from the element the scene has nothing to report, yet
  // the item's OnUse still runs.
  hearth->Click({0.1f, 0.1f});
  EXPECT_EQ(Journal(), std::vector<std::string>{"note hearth used"}) << "no element there";
}

// A character layer runs the action text its character's animation gives
// for a click, on the item.
TEST_F(SceneItemTest, ACharactersClickRunsItsAnimationsActionOnTheItem) {
  hom::HOMActionFactory::Instance().Register("NOTE", &NoteAction::Create, true);
  cutscene::CharDataSet& characters = cutscene::CharDataSet::Instance();
  auto* data = new cutscene::CharData;
  data->name = "keeper";
  auto* wave = new cutscene::CharAnim;
  wave->name = "wave";
  wave->onClick = "NOTE[waved]";
  data->anims.Insert("wave", wave);
  auto* stand = new cutscene::CharAnim;
  stand->name = "stand";
  data->anims.Insert("stand", stand);
  characters.Insert("keeper", data);
  // Clears the shared character set on each way out, including an ASSERT that returns early, so
  // "keeper" does not reach later tests.
  struct Shutdown {
    ~Shutdown() { cutscene::CharDataSet::Shutdown(); }
  } shutdown;

  auto* keeper = Make<hom::HOMItemCharacter>("keeper[character:keeper]");
  ASSERT_NE(keeper, nullptr);
  ASSERT_EQ(keeper->character.charData, data);
  keeper->SetImage("wave");
  keeper->Click({0.2f, 0.2f});
  EXPECT_EQ(Lines("note "), std::vector<std::string>{"note waved"});
  keeper->SetImage("stand");
  keeper->Click({0.2f, 0.2f});
  EXPECT_EQ(Lines("note ").size(), 1u) << "an animation without an action text runs nothing";
}

TEST_F(SceneItemTest, AFiguresAnimationEndTakesItsStateToTheAnimationEndState) {
  // Three frames in 0.1 s, so a tick of 0.05 s moves the figure by 1.5 frames and two such ticks
  // reach the end.
  auto* animation = new bones::BipedAnimation();
  animation->name = "scene_item_cat_walk";
  animation->frameCount = 3;
  animation->length = 0.1f;
  ASSERT_TRUE(bones::BipedAnimSet::Instance().Add(animation->name, animation));
  auto* cat = Make<hom::HOMItemBiped>("cat[biped:scene_item_cat_walk]");
  ASSERT_NE(cat, nullptr);
  ASSERT_TRUE(cat->IsAnimated());
  ASSERT_NE(cat->State, nullptr);
  cat->Tick(0.0f);
  EXPECT_EQ(cat->State->GetStateName(), "walking");
  cat->Tick(0.05f);  // 1.5 of 3 frames
  // A tick of zero adds no animation time but gives the state machine its turn, which shows that
  // half way through no change is pending.
  cat->Tick(0.0f);
  EXPECT_EQ(cat->State->GetStateName(), "walking");
  cat->Tick(0.05f);  // the end: the state changes on the next tick
  cat->Tick(0.0f);
  EXPECT_EQ(cat->State->GetStateName(), "sitting");

  float length = 0.0f, time = 0.0f;
  ASSERT_TRUE(cat->GetAnimTime(&length, &time));
  EXPECT_NEAR(length, 0.1f, 1e-5f);
  EXPECT_NEAR(time, 0.1f, 1e-5f);

  // A hidden figure stands still.
  cat->Visible = false;
  cat->Tick(0.05f);
  ASSERT_TRUE(cat->GetAnimTime(&length, &time));
  EXPECT_NEAR(time, 0.1f, 1e-5f);
}

TEST_F(SceneItemTest, AVertexAnimationSitsAtItsAnchor) {
  struct Case {
    const char* text;
    int32_t anchor;
    math::Vec2 point;  // in fractions of the 200 x 100 px item at (100, 100)
  };
  // Pixels divided by the screen size give the expected fractions. The item spans x 100 to 300 and
  // y 100 to 200, so its centre is (200 / 1366, 150 / 768).
  const float W = 1366.0f, H = 768.0f;
  // Letter case does not matter in the anchor text, and an empty or unknown word such as "middle"
  // falls back to the bottom.
  const Case cases[] = {
      {"", hom::HOMItemVAnim::kBottom, {200.0f / W, 200.0f / H}},
      {"Top", hom::HOMItemVAnim::kTop, {200.0f / W, 100.0f / H}},
      {"LEFT", hom::HOMItemVAnim::kLeft, {100.0f / W, 150.0f / H}},
      {"right", hom::HOMItemVAnim::kRight, {300.0f / W, 150.0f / H}},
      {"Center", hom::HOMItemVAnim::kCenter, {200.0f / W, 150.0f / H}},
      {"middle", hom::HOMItemVAnim::kBottom, {200.0f / W, 200.0f / H}},
  };
  auto* flag = Make<hom::HOMItemVAnim>("flag[vanim]");
  ASSERT_NE(flag, nullptr);
  ASSERT_NE(flag->Info, nullptr);
  EXPECT_EQ(flag->anchor, hom::HOMItemVAnim::kCenter) << "read from the record's Properties";
  for (const Case& c : cases) {
    // Set after the item was made, so AnchorPoint has to work from the current anchor and not from
    // a point kept since Init.
    flag->anchor = hom::HOMItemVAnim::AnchorFromText(c.text);
    EXPECT_EQ(flag->anchor, c.anchor) << c.text;
    const math::Vec2 p = flag->AnchorPoint();
    EXPECT_NEAR(p.x, c.point.x, 1e-5f) << c.text;
    EXPECT_NEAR(p.y, c.point.y, 1e-5f) << c.text;
  }
}

TEST_F(SceneItemTest, AHiddenWaterItemSwitchesItsEffectOffUntilShownAgain) {
  // The test's water kind stands in for whatever kind the process holds,
  // which is given back at the end.
  const hom::HOMRoomFXRegistry::Maker real = hom::HOMRoomFXRegistry::Instance().Swap("water", &WaterEffect::Create);
  // Swap returned the maker it replaced. Putting it back in a destructor also covers an ASSERT
  // that leaves the test early.
  struct GiveBack {
    hom::HOMRoomFXRegistry::Maker maker;
    ~GiveBack() {
      if (maker) hom::HOMRoomFXRegistry::Instance().Swap("water", maker);
    }
  } giveBack{real};
  auto* pond = Make<hom::HOMItemWaterFX>("pond[waterfx:0.5]");
  ASSERT_NE(pond, nullptr);
  ASSERT_NE(pond->water, nullptr);
  EXPECT_EQ(pond->roomEffect->param, "0.5");
  EXPECT_EQ(pond->water->layer, 10);
  EXPECT_TRUE(pond->justCreated);
  // Make passed a 200 x 100 px box at (100, 100), but the water item replaces it with the full
  // screen in fractions.
  EXPECT_EQ(pond->Position.x, 0.0f);
  EXPECT_EQ(pond->Size.y, 1.0f);
  EXPECT_EQ(pond->GetTypeName(), "water");

  // The first tick disturbs once the first interval (0.25 s) has run out,
  // then every interval of the water (0.5 s).
  pond->Tick(0.1f);
  EXPECT_FALSE(pond->justCreated);
  EXPECT_TRUE(pond->roomEffect->enabled);
  EXPECT_TRUE(Lines("disturb").empty());
  // The tick that clears justCreated does not use up the 0.25 s. These three add up to 0.3 s, so
  // the disturbance falls on the last one, and the timer restarts at a full 0.5 s without carrying
  // the excess over.
  for (int i = 0; i < 3; ++i) pond->Tick(0.1f);
  EXPECT_EQ(Lines("disturb"), std::vector<std::string>{"disturb up 1"});
  EXPECT_FLOAT_EQ(pond->disturbTimer.remaining, 0.5f);

  pond->Visible = false;
  pond->Tick(0.1f);
  EXPECT_FALSE(pond->roomEffect->enabled);
  // The request is kept while the item is hidden. Once it is shown, a single 0.1 s tick is too
  // short for the 0.5 s interval, so the second line can come from nothing but this call.
  pond->ForceDisturb();
  pond->Tick(0.1f);
  EXPECT_EQ(Lines("disturb").size(), 1u) << "nothing while hidden";
  pond->Visible = true;
  pond->Tick(0.1f);
  EXPECT_TRUE(pond->roomEffect->enabled);
  EXPECT_EQ(Lines("disturb").size(), 2u) << "the forced disturbance comes once shown";

}

TEST_F(SceneItemTest, ACharacterWithoutDataIsInertAndSizedByItsCharacter) {
  auto* keeper = Make<hom::HOMItemCharacter>("keeper[character:nobody]");
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->character.charData, nullptr);
  EXPECT_EQ(keeper->GetTypeName(), "") << "the item's own";
  keeper->SetImage("wave");
  // The image name is stored even though there is no character to find an animation in, so anim
  // stays null.
  EXPECT_EQ(keeper->Image, "wave");
  EXPECT_EQ(keeper->character.anim, nullptr);
  keeper->Tick(0.1f);
  // The 200 px width given by Make is overwritten on the tick; a character without data has size
  // zero and so cannot be hit.
  EXPECT_EQ(keeper->Size.x, 0.0f) << "the character's size";
  EXPECT_FALSE(keeper->HitTest({0.2f, 0.2f}));
}

}  // namespace

}  // namespace room_test
