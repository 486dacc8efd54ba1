// The teleport hint: the room a hint list offers (a single entry as it is,
// several by their items still there, a minigame's name passed over), the
// refusals (the room the player stands in, a room change under way, no
// state), the popup filled with the room's name and pictures, and "go"
// changing the room only when the minigames open over it let the player go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log_capture.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/fx/hom_fx_answers.h"
#include "hom/fx/hom_teleport_hint.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/hom_state_services.h"
#include "room_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace teleport_hint_test {

namespace {

using hom::HOMTeleportHintUI;

class FakeStates : public hom::HOMStateServices {
 public:
  HOMGameState* CurrentState() override { return hasState ? reinterpret_cast<HOMGameState*>(this) : nullptr; }
  hom::HOMRoom* CurrentRoomOf(HOMGameState*) override { return room; }
  bool IsSwitchingRooms(HOMGameState*) override { return switching; }
  void SetEntryRoom(HOMGameState*, const std::string& name, float delay, bool closePopups) override {
    entries.push_back(name + (delay < 0.0f ? " at once" : " later") + (closePopups ? " closing popups" : ""));
  }
  hom::HOMRoom* room = nullptr;
  bool hasState = true;
  bool switching = false;
  std::vector<std::string> entries;
};

class FakeMinigames : public hom::HOMMinigameServices {
 public:
  bool LeaveMinigamesFrom(hom::HOMRoom*, bool commit) override {
    asked.push_back(commit ? "leave" : "may leave");
    return leaves;
  }
  bool leaves = true;
  std::vector<std::string> asked;
};

class TeleportHintTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    ResetScreens();
    hom::HOMStateServices::Install(&states_);
    hom::HOMMinigameServices::Install(&minigames_);
    hom::HOMFxServices::Install(&fx_);
    Rooms(
        "{ Name = 'hall', File = 'rooms/hall.lua' }, { Name = 'garden', File = 'rooms/garden.lua' },"
        " { Name = 'study', File = 'rooms/study.lua' }");
    for (const char* room : {"hall", "garden", "study"}) Write(std::string("rooms/") + room + ".lua", "Layers = {}");
    // The flower bed is dug over (hidden for good); the desk is there.
    Write("infos/items.lua",
          "Items = { { Name = 'flower_bed', IsVisible = false, IsActive = true },"
          " { Name = 'desk', IsVisible = true, IsActive = true } }");
    hom::ItemData::Instance()->Load();
    Write("infos/minigames.lua", "Minigames = { { Name = 'sundial', Type = 'combi', Room = 'mg_sundial' } }");
    hom::MinigameData::Instance()->Load();
    Write("ui/hint_teleport.ui",
          "Panel = { Name = 'hint_teleport', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = {"
          " { Name = 'hint_preview', Pos = { 0.01, 0.01 }, Size = { 0.2, 0.1 } },"
          " { Name = 'hint_icon', Pos = { 0.01, 0.12 }, Size = { 0.05, 0.05 } },"
          " { Name = 'hint_thumbnail', Pos = { 0.1, 0.12 }, Size = { 0.1, 0.05 } },"
          " { Name = 'hint_title', Pos = { 0.01, 0.2 }, Size = { 0.3, 0.05 } },"
          " { Name = 'go_btn', Pos = { 0.01, 0.3 }, Size = { 0.1, 0.05 } },"
          " { Name = 'close_btn', Pos = { 0.2, 0.3 }, Size = { 0.1, 0.05 } } } }");
    hall_.Load("hall");
    states_.room = &hall_;
    HOMTeleportHintUI::Events().shown.Subscribe(this, [](hom::TeleportHintInfo* hint, void* self, intptr_t) {
      static_cast<TeleportHintTest*>(self)->shown.push_back(hint->room ? hint->room->name + "[" + hint->items + "]"
                                                                       : std::string("none"));
    });
    HOMTeleportHintUI::Events().go.Subscribe(this, [](hom::TeleportHintInfo* hint, void* self, intptr_t) {
      static_cast<TeleportHintTest*>(self)->went.push_back(hint->room ? hint->room->name : std::string("none"));
    });
  }
  void TearDown() override {
    HOMTeleportHintUI::Events().shown.Unsubscribe(this);
    HOMTeleportHintUI::Events().go.Unsubscribe(this);
    ResetScreens();
    hom::HOMFxServices::Uninstall(&fx_);
    hom::HOMMinigameServices::Uninstall(&minigames_);
    hom::HOMStateServices::Uninstall(&states_);
    RoomTest::TearDown();
  }
  static void ResetScreens() {
    hom::HOMPopupContainer::Destroy();
    HOMPopupManager::Destroy();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
  }
  static bool PopupShown() {
    gameflow::UIPopup* box = gameflow::UIPopupManager::Instance().FindPopup(HOMTeleportHintUI::kName);
    return box && box->IsShown();
  }
  // The popup closed and the offers forgotten.
  void Dismiss() {
    if (HOMTeleportHintUI* popup = HOMTeleportHintUI::Find()) popup->Hide();
    gameflow::UIPopupManager::Instance().Update();
    shown.clear();
  }

  FakeStates states_;
  FakeMinigames minigames_;
  hom::HOMFxAnswers fx_;
  room_test::TestRoom hall_;
  std::vector<std::string> shown;
  std::vector<std::string> went;
};

}  // namespace

TEST_F(TeleportHintTest, TheListOffersTheFirstRoomThatStillQualifies) {
  struct Case {
    const char* list;
    const char* offered;  // empty: none
  };
  const Case cases[] = {
      // A single entry is taken as it is, its items unlooked at.
      {"garden[flower_bed]", "garden[flower_bed]"},
      // With two, a room whose items are all used up is passed over.
      {"garden[flower_bed]; study[desk]", "study[desk]"},
      {"garden[flower_bed] | study[ghost, flower_bed]", ""},
      // An entry without items qualifies; a minigame's name is no room.
      {"sundial, garden", "garden[]"},
      {"sundial", ""},
      // The room the player stands in is no offer, whatever its case.
      {"HALL[desk]", ""},
      {"", ""},
      {"  ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    const bool asked = HOMTeleportHintUI::RequestFromList(c.list, nullptr);
    EXPECT_EQ(asked, *c.offered != '\0');
    gameflow::UIPopupManager::Instance().Update();
    if (*c.offered) {
      EXPECT_EQ(shown, (std::vector<std::string>{c.offered}));
      EXPECT_TRUE(PopupShown());
    } else {
      EXPECT_TRUE(shown.empty());
    }
    Dismiss();
  }
}

TEST_F(TeleportHintTest, NoOfferWithoutAStateARoomOrWhileTheRoomChanges) {
  states_.switching = true;
  EXPECT_FALSE(HOMTeleportHintUI::RequestFromList("garden", nullptr)) << "a room change is under way";
  states_.switching = false;
  states_.room = nullptr;
  EXPECT_FALSE(HOMTeleportHintUI::RequestFromList("garden", nullptr)) << "no current room";
  states_.room = &hall_;
  states_.hasState = false;
  EXPECT_FALSE(HOMTeleportHintUI::RequestFromList("garden", nullptr)) << "no in-game state";
  states_.hasState = true;
  EXPECT_FALSE(HOMTeleportHintUI::RequestFromList("cellar", nullptr)) << "no such room";
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(PopupShown());
  // Made once, on the first request, and kept.
  HOMTeleportHintUI* popup = HOMTeleportHintUI::Find();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(HOMTeleportHintUI::RequestFromList("garden", nullptr));
  EXPECT_EQ(HOMTeleportHintUI::Find(), popup);
}

TEST_F(TeleportHintTest, ThePopupShowsTheRoomAndGoChangesTheRoom) {
  // The TELEPORT_HINT action's way in.
  ASSERT_TRUE(fx_.RequestTeleportHint("study[desk]"));
  gameflow::UIPopupManager::Instance().Update();
  HOMTeleportHintUI* popup = HOMTeleportHintUI::Find();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->title, nullptr);
  ASSERT_NE(popup->preview, nullptr);
  ASSERT_NE(popup->goButton, nullptr);
  EXPECT_EQ(popup->title->GetTextString(), "study");
  ASSERT_NE(popup->GetHint().room, nullptr);
  EXPECT_EQ(popup->GetHint().items, "desk");
  popup->goButton->FireEvent(ui::UIWidget::kEventLmbRelease);
  gameflow::UIPopupManager::Instance().Update();
  EXPECT_EQ(states_.entries, (std::vector<std::string>{"study at once"}));
  EXPECT_EQ(went, (std::vector<std::string>{"study"}));
  EXPECT_EQ(minigames_.asked, (std::vector<std::string>{"leave"})) << "the minigames over the room are closed";
  EXPECT_FALSE(PopupShown());

  // A minigame that refuses to be left: the popup goes, the room stays.
  minigames_.leaves = false;
  minigames_.asked.clear();
  went.clear();
  states_.entries.clear();
  ASSERT_TRUE(HOMTeleportHintUI::RequestFromList("garden", nullptr));
  gameflow::UIPopupManager::Instance().Update();
  ASSERT_TRUE(PopupShown());
  popup->goButton->FireEvent(ui::UIWidget::kEventLmbRelease);
  gameflow::UIPopupManager::Instance().Update();
  EXPECT_TRUE(states_.entries.empty());
  EXPECT_TRUE(went.empty());
  EXPECT_FALSE(PopupShown());
}

TEST_F(TeleportHintTest, ShownByNameTheArgumentNamesTheRoomAndAnUnknownRoomShowsNothing) {
  HOMTeleportHintUI popup;
  EXPECT_TRUE(popup.OnShow("garden[flower_bed]", 0));
  ASSERT_NE(popup.GetHint().room, nullptr);
  EXPECT_EQ(popup.GetHint().room->name, "garden");
  EXPECT_EQ(popup.GetHint().items, "flower_bed");
  EXPECT_FALSE(popup.OnShow("cellar", 0));
  EXPECT_EQ(popup.GetHint().room, nullptr);
  EXPECT_FALSE(popup.OnShow("", 0));
}

}  // namespace teleport_hint_test
