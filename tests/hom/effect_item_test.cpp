// The effect item: its effect made from the layer's parameter, image or
// name, placed and drawn at the item; watching another item until that item
// is hidden, deleted, taken out or touched by the player; deleted on the
// tick its effect finishes, with its finish callback run once. Also the
// room's effect spawning and room effects named with their parameters.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_registry.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

// Stands in for a real effect and notes its calls in the room tests' journal. It calls nothing of
// the base class, so a stop is recorded but does not finish it.
class HostedEffect : public hom::HOMEffect {
 public:
  explicit HostedEffect(std::string n) : name(std::move(n)) {}
  ~HostedEffect() override { Journal().push_back("effect gone " + name); }
  void Start() override { Journal().push_back("effect start " + name); }
  // The step is ignored: the effect lasts until a test sets finishOnTick, which puts the end on a
  // tick of the test's choosing.
  void Tick(float) override {
    if (finishOnTick) finished = true;
  }
  void Render(const math::Vec2&, float) override {
    // The x position is noted in hundredths as a whole number, so 0.5 reads "at 50".
    Journal().push_back("effect draw " + name + " at " + std::to_string(static_cast<int>(position.x * 100.0f)));
  }
  // A holder's stop at once kills the effect, a stop letting it fade out
  // expires it.
  void Kill() override { Journal().push_back("effect stop now " + name); }
  void Expire() override { Journal().push_back("effect stop fade " + name); }

  std::string name;
  bool finishOnTick = false;
};

// The effects subsystem as far as the effect items need it: only "glint"
// and "burst" exist.
class FakeFx : public hom::HOMFxServices {
 public:
  // The size arrives as the effect's target. The layer is written to the journal but not to the
  // effect, so a test that finds it there knows the item set it. The caller owns the result.
  hom::HOMEffect* CreateItemEffect(const std::string& name, const math::Vec2& position, const math::Vec2& size,
                                   int32_t layer, hom::HOMItem* owner) override {
    if (name != "glint" && name != "burst") return nullptr;
    auto* effect = new HostedEffect(name);
    effect->position = position;
    effect->target = size;
    Journal().push_back("made " + name + " layer " + std::to_string(layer) + (owner ? " for " + owner->Name : ""));
    // A borrowed pointer to the newest effect, good until the item that holds the effect deletes
    // it.
    last = effect;
    return effect;
  }
  HostedEffect* last = nullptr;
};

class EffectItemTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The services are in place before a room exists, so the items find them when they ask for
    // their effects.
    hom::HOMFxServices::Install(&fx_);
    Write("infos/items.lua", R"(Items = {
      { Name = "key", IsVisible = true, IsActive = true },
      { Name = "door", IsVisible = true, IsActive = true } })");
  }
  void TearDown() override {
    // The room goes first, while the services its effect items used are still installed; fx_ is a
    // member and outlives both steps.
    room_.reset();
    hom::HOMFxServices::Uninstall(&fx_);
    RoomTest::TearDown();
  }
  // The room is made on first use, so a test can drop it with room_.reset() and get an empty one
  // at the next call.
  TestRoom& Room() {
    if (!room_) room_ = std::make_unique<TestRoom>();
    return *room_;
  }
  // A room item with its record, in play.
  TestItem* Item(const std::string& name) {
    // Items stand on layer 10, the number from which the expected effect layers below are
    // reckoned.
    TestItem* item = AddItem(Room(), name, 10, {0.4f, 0.4f}, {0.1f, 0.1f});
    // The record is looked up by name, so the item table has to be written before this is called.
    item->Info = hom::ItemData::Instance()->Find(name);
    item->Visible = item->Active = true;
    return item;
  }

  FakeFx fx_;
  std::unique_ptr<TestRoom> room_;
};

TEST_F(EffectItemTest, AnEffectLayerMakesItsEffectFromItsParameterThenImageThenName) {
  struct Case {
    const char* layer;
    const char* image;
    const char* made;  // empty: none made
  };
  const Case cases[] = {
      {"sparkles[effect:glint]", "burst", "glint"},
      {"sparkles[effect]", "burst", "burst"},
      {"glint[effect]", "", "glint"},
      {"sparkles[effect:fog]", "", ""},
  };
  for (const Case& c : cases) {
    // The item of the case before wrote its effect's deletion when it went, so the journal is
    // emptied for each case.
    Journal().clear();
    std::string name, kind, param;
    // The factory splits the layer name into name, kind and parameter, which Init then needs. The
    // item belongs to this pointer and goes at the end of the case.
    std::unique_ptr<hom::HOMItem> item(
        hom::HOMItemFactory::Instance().CreateItem(c.layer, &Room(), name, kind, param));
    auto* effect = dynamic_cast<hom::HOMItemEffect*>(item.get());
    ASSERT_NE(effect, nullptr) << c.layer;
    // The capture has to be open before Init, which is where the warning is written.
    LogCapture log;
    effect->Init(name, c.image, 100, 100, 50, 50, 7, param);
    if (*c.made) {
      ASSERT_NE(effect->Effect, nullptr) << c.layer;
      EXPECT_EQ(effect->Effect->layer, 7);
      EXPECT_EQ(Lines("effect start"), std::vector<std::string>{std::string("effect start ") + c.made});
      // An effect item is told apart by the effect it holds, so its kind id is that pointer.
      EXPECT_EQ(effect->GetKindId(), effect->Effect);
    } else {
      EXPECT_EQ(effect->Effect, nullptr);
      EXPECT_TRUE(log.Contains("Unable to create item effect fog !!!", MSG_WARNING));
    }
  }
}

TEST_F(EffectItemTest, AFinishedEffectDeletesItsItemOnTheSameTickAndCallsBackOnce) {
  auto* item = static_cast<hom::HOMItemEffect*>(Room().SpawnItemEffect("burst", {0.2f, 0.3f}, {0.1f, 0.1f}, 4, nullptr));
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->SavesState);
  EXPECT_FALSE(item->RestoresState);
  EXPECT_FLOAT_EQ(item->Position.x, 0.2f);
  int calls = 0;
  // The callback is a plain function and cannot capture, so the counter travels through
  // OnFinishedUser.
  item->OnFinished = [](hom::HOMItemEffect* self, void* user) {
    ++*static_cast<int*>(user);
    EXPECT_FALSE(self->Deleted) << "called before the item goes";
  };
  item->OnFinishedUser = &calls;
  item->Tick(0.1f);
  EXPECT_FALSE(item->Deleted);
  // Set before the tick, because the tick that sees the effect finished also deletes it and leaves
  // this pointer dangling.
  fx_.last->finishOnTick = true;
  item->Tick(0.1f);
  EXPECT_TRUE(item->Deleted);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(item->Effect, nullptr);
  EXPECT_EQ(Lines("effect gone"), std::vector<std::string>{"effect gone burst"});
  // The item is merely marked as deleted and can still be ticked. With its effect gone, a further
  // tick must not run the callback again.
  item->Tick(0.1f);
  EXPECT_EQ(calls, 1);
  // The room drops marked items in its own tick, even with a step of zero.
  Room().Tick(0.0f);
  EXPECT_EQ(Room().FindItem("burst"), nullptr);
}

TEST_F(EffectItemTest, WatchingEndsWhenTheItemIsHiddenDeletedTakenOutOrTouched) {
  enum Ending { kHidden, kDeleted, kTakenOut, kClicked, kDragged, kCombined, kOtherClicked };
  for (Ending ending : {kHidden, kDeleted, kTakenOut, kClicked, kDragged, kCombined, kOtherClicked}) {
    // Each ending starts from a fresh room, since the one before has changed the key and ended its
    // effect.
    room_.reset();
    Journal().clear();
    TestItem* key = Item("key");
    TestItem* door = Item("door");
    auto* effect = static_cast<hom::HOMItemEffect*>(Room().CreateItemEffect("glint", key, door, 2));
    ASSERT_NE(effect, nullptr);
    // The key is on layer 10 and the effect asks for two in front, which gives 8: lower layers are
    // nearer the viewer. The door is passed as owner and is not watched.
    EXPECT_EQ(Lines("made"), std::vector<std::string>{"made glint layer 8 for door"});
    EXPECT_EQ(effect->Layer, 8) << "two layers in front of the key";
    EXPECT_TRUE(effect->FollowWatched);
    EXPECT_TRUE(effect->Subscribed);
    key->Position = {0.5f, 0.45f};
    effect->Tick(0.1f);
    EXPECT_FLOAT_EQ(effect->Position.x, 0.5f) << "follows the key";
    hom::HOMItemRegistry& registry = hom::HOMItemRegistry::Instance();
    switch (ending) {
      case kHidden: key->Visible = false; break;
      case kDeleted: key->Deleted = true; break;
      // Taken out without being deleted, so the key still exists and looks visible. The effect has
      // to notice that the room no longer lists it.
      case kTakenOut: Room().GetItems().Remove(key, false); break;
      case kClicked: registry.Fire(hom::HOMItemRegistry::kClicked, key); break;
      case kDragged: registry.Fire(hom::HOMItemRegistry::kDragStart, key); break;
      case kCombined: registry.Fire(hom::HOMItemRegistry::kCombined, key); break;
      // The door is the effect's owner, but a click on it is no touch of the watched key, so the
      // effect plays on.
      case kOtherClicked: registry.Fire(hom::HOMItemRegistry::kClicked, door); break;
    }
    // The endings are looked at after this tick, on which the effect lets go of its item.
    effect->Tick(0.1f);
    if (ending == kOtherClicked) {
      EXPECT_EQ(effect->WatchedItem, key);
      EXPECT_TRUE(Lines("effect stop").empty());
    } else {
      EXPECT_EQ(effect->WatchedItem, nullptr) << ending;
      EXPECT_FALSE(effect->Subscribed) << ending;
      // These endings let the effect fade out through Expire; Kill would have noted "stop now".
      EXPECT_EQ(Lines("effect stop"), std::vector<std::string>{"effect stop fade glint"}) << ending;
    }
    // Removing the key handed it back to the test, which deletes it once the effect has stopped
    // watching it.
    if (ending == kTakenOut) delete key;
  }
}

TEST_F(EffectItemTest, AnOverlayOpeningOrClosingOverATouchedItemEndsTheEffectAtOnce) {
  TestItem* key = Item("key");
  auto* effect = static_cast<hom::HOMItemEffect*>(Room().CreateItemEffect("glint", key, nullptr, 1));
  ASSERT_NE(effect, nullptr);
  HOMPopupManager& popups = HOMPopupManager::Instance();
  // An overlay by itself ends nothing; the watched item has to have been touched before.
  popups.OnOverlayOpened.Fire(nullptr);
  EXPECT_TRUE(Lines("effect stop").empty()) << "the key was not touched";
  hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kClicked, key);
  // No tick comes between the click and the overlay, so the effect has not begun to fade and is
  // cut off with Kill.
  popups.OnOverlayClosed.Fire(nullptr);
  EXPECT_EQ(Lines("effect stop"), std::vector<std::string>{"effect stop now glint"});
  // The listeners are dropped by the item's next tick, not by the overlay event itself.
  effect->Tick(0.1f);
  EXPECT_FALSE(effect->Subscribed);
  Journal().clear();
  popups.OnOverlayOpened.Fire(nullptr);
  EXPECT_TRUE(Lines("effect stop").empty()) << "no longer listening";
}

TEST_F(EffectItemTest, AnItemHiddenForAMomentWhenWatchingBeganKeepsItsEffect) {
  TestItem* key = Item("key");
  key->TempInvisible = true;
  auto* effect = static_cast<hom::HOMItemEffect*>(Room().SpawnItemEffect("glint", {0.1f, 0.1f}, {0.1f, 0.1f}, 3, key));
  ASSERT_NE(effect, nullptr);
  // The item remembers that the key was already hidden for a moment when watching began, so that
  // state does not count as an ending on the next tick. Clearing Visible still does.
  EXPECT_TRUE(effect->WatchedTempHidden);
  effect->Tick(0.1f);
  EXPECT_EQ(effect->WatchedItem, key);
  key->Visible = false;
  effect->Tick(0.1f);
  EXPECT_EQ(effect->WatchedItem, nullptr);
}

TEST_F(EffectItemTest, TheEffectIsDrawnAtTheDrawPositionAndKeepsItsOwn) {
  auto* effect = static_cast<hom::HOMItemEffect*>(Room().SpawnItemEffect("glint", {0.2f, 0.3f}, {0.1f, 0.1f}, 3, nullptr));
  effect->PreDraw({0.0f, 0.0f}, 1.0f);
  // The item is drawn at 0.5 while it stands at 0.2. The effect is moved for the drawing and put
  // back afterwards, so the position it keeps is not disturbed.
  effect->Draw({0.5f, 0.3f}, {0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Lines("effect draw"), std::vector<std::string>{"effect draw glint at 50"});
  EXPECT_FLOAT_EQ(effect->Effect->position.x, 0.2f);
  // An effect that cannot be made spawns nothing.
  LogCapture log;
  // The item count shows that a failed spawn leaves no empty item behind in the room.
  const size_t before = Room().GetItems().Size();
  EXPECT_EQ(Room().SpawnItemEffect("fog", {0.2f, 0.3f}, {0.1f, 0.1f}, 3, nullptr), nullptr);
  EXPECT_EQ(Room().GetItems().Size(), before);
  EXPECT_TRUE(log.Contains("Unable to create item effect fog !!!", MSG_WARNING));
}

TEST_F(EffectItemTest, RoomEffectsStartFromANameWithParametersAndStopByName) {
  // The registry is shared beyond this test and the entry is not taken out here, so the name is
  // one that other tests are unlikely to use.
  hom::HOMRoomFXFactory::Instance().Register("effect_item_rain", [](hom::HOMRoom* room) -> hom::HOMRoomFX* {
    return new TestEffect(room, "rain");
  });
  hom::HOMRoomFX* rain = Room().StartRoomFX("effect_item_rain[0.5]");
  ASSERT_NE(rain, nullptr);
  EXPECT_EQ(rain->name, "effect_item_rain");
  EXPECT_EQ(rain->param, "0.5");
  EXPECT_EQ(Room().FindRoomFX("EFFECT_ITEM_RAIN"), rain);
  EXPECT_EQ(Room().StartRoomFX("effect_item_snow"), nullptr);
  Room().StopRoomFX("effect_item_rain", false);
  // Stopping marks the effect as finished at once, but the room lets go of it in its next tick.
  EXPECT_TRUE(rain->finished);
  Room().Tick(0.0f);
  EXPECT_EQ(Room().FindRoomFX("effect_item_rain"), nullptr);
}

// An item that stops sparkling loses the sparkle playing over it, whether an
// action or a keyword clears the flag; an action that sets it sparkles the
// item at once only while the policy's sparkle switch is on.
TEST_F(EffectItemTest, AnItemThatStopsSparklingLosesItsSparkleAndTheSwitchStartsOne) {
  // Replaces the fixture's table before the first item is made, because Item() takes the record
  // with its SparkleFX and keyword from it.
  Write("infos/items.lua", R"(Items = {
      { Name = "key", IsVisible = true, IsActive = true, SparkleFX = "glint", Keyword_Unsparkle = "key_dull" },
      { Name = "door", IsVisible = true, IsActive = true, SparkleFX = "burst" } })");
  hom::HOMSysOpt policy;
  TestItem* key = Item("key");
  TestItem* door = Item("door");
  ASSERT_NE(key->Info, nullptr);
  ASSERT_EQ(key->Info->sparkleFX, "glint");
  struct Case {
    const char* list;
    bool sparkling;  // before the action
    bool switchOn;
    const char* made;     // empty: no sparkle made
    const char* stopped;  // empty: none ended
  };
  const Case cases[] = {
      {"ENABLE_SPARKLING[$key|1]", false, false, "", ""},
      {"ENABLE_SPARKLING[$key|0]", true, false, "", "effect stop now glint"},
      {"ENABLE_SPARKLING[$key|1]", false, true, "made glint layer 9", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    key->Sparkle = c.sparkling;
    // The door's burst is there as a check: if ending the key's sparkle reached other items, a
    // stop of the burst would show in the list.
    Room().SparkleItem(door);
    // The flag was set by hand and starts nothing itself, so the sparkle that the clearing action
    // has to end is made here.
    if (key->Sparkle) Room().SparkleItem(key);
    // Emptied after the sparkles are set up, so that what follows comes from the action alone.
    Journal().clear();
    policy.SetOption(hom::HOMSysOpt::kOptionSparkleOnSwitch, c.switchOn);
    key->RunActions(c.list);
    std::vector<std::string> made = Lines("made");
    EXPECT_EQ(made, c.made[0] ? std::vector<std::string>{c.made} : std::vector<std::string>{});
    std::vector<std::string> stopped = Lines("effect stop");
    EXPECT_EQ(stopped, c.stopped[0] ? std::vector<std::string>{c.stopped} : std::vector<std::string>{})
        << "the door's burst plays on";
    Room().Tick(0.0f);
  }
  // The keyword that clears it ends the sparkle the switch started.
  testing_util::TempDir folder;
  data_test::KeywordStore store(folder.Path());
  // This part builds on the last case, which left the key sparkling with a glint the switch had
  // started.
  ASSERT_TRUE(key->Sparkle);
  Journal().clear();
  // The key's record names this word as Keyword_Unsparkle. Setting it is not enough by itself
  // here: the test has the item read its keywords with ApplyKeywords.
  store.Set("key_dull");
  key->ApplyKeywords();
  EXPECT_FALSE(key->Sparkle);
  EXPECT_EQ(Lines("effect stop"), std::vector<std::string>{"effect stop now glint"});
}

}  // namespace

}  // namespace room_test
