// The reward popup: rewards shown one after another on OK with one popup,
// the item's flight named by its record or the policy's "go_inv", the item
// in the inventory with its found text until a flight carries it, the
// waiting rewards settled at once, and the panel's own title kept for an
// empty text.

#include <string>
#include <vector>

#include "common/log_capture.h"
#include "hom/core/hom_save_level.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/state/hom_game_state.h"
#include "ui/sprite_set.h"
#include "ui_screens_fixture.h"

namespace ui_screens_test {
namespace {

using hom::HOMRewardPopup;
using Strings = std::vector<std::string>;

// The reward panel with a title of its own, REWARD_TITLE, which lets the tests tell a title left
// alone from one set by the reward's text.
const char* kRewardPanel =
    "Panel = { Name = 'gain_item', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = {\n"
    "  { Name = 'Prompt2', Pos = { 0.01, 0.01 }, Size = { 0.38, 0.05 }, Text = 'REWARD_TITLE' },\n"
    "  { Name = 'PromptText', Pos = { 0.01, 0.07 }, Size = { 0.38, 0.08 } },\n"
    "  { Name = 'PromptIcon', Pos = { 0.15, 0.16 }, Size = { 0.1, 0.1 } },\n"
    "  { Name = 'PromptOK', Pos = { 0.14, 0.3 }, Size = { 0.12, 0.05 } },\n"
    "} }\n";

// A policy whose rooms write down what they are asked to show.
class Policy : public hom::HOMSysOpt {
 public:
  // Rooms made through the policy are ShowRooms, which is what the cast in SetUp() of the room
  // taken from the cache relies on.
  hom::HOMRoom* NewRoom() override { return new ShowRoom; }
};

// Items, icons and one room out of the room cache for the popup. The three items differ on
// purpose: the coin has a description but no flight, the key a flight but no description, the
// letter a description only.
class RewardPopup : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Write("ui/gain_item.ui", kRewardPanel);
    Write("infos/items.lua",
          "Items = {\n"
          "  { Name = 'coin', Description = 'COIN_DESC', MaxQuantity = 9 },\n"
          "  { Name = 'key', FlyInFX = 'sparkle_fly' },\n"
          "  { Name = 'old_letter', Description = 'LETTER_DESC' },\n"
          "}\n");
    // The large icons, as a sprite file names them (no renderer: no images).
    skipImages_ = ui::UISprite::SkipImageLoading;
    ui::UISprite::SkipImageLoading = true;
    // Only the key gets a second icon ending in _on, so the lit state can be checked both present
    // and missing.
    for (const char* icon : {"icon_coin_lg", "icon_key_lg", "icon_key_lg_on", "icon_old_letter_lg"})
      ui::SpriteSet::Instance().AddSprite(icon, std::string("ui_img/") + icon + ".png", 1, 0, false, false, 0, 0, false,
                                          0, false, false, 1, 1);
    // The rooms of the rewards are the room cache's.
    room_ = dynamic_cast<ShowRoom*>(hom::HOMRoomCache::Instance().AcquireRoom(nullptr, false));
    ASSERT_NE(room_, nullptr);
  }
  void TearDown() override {
    // The room was borrowed from the cache and is given back, not deleted, before the base fixture
    // is torn down.
    hom::HOMRoomCache::Instance().ReleaseRoom(room_);
    ScreensTest::TearDown();
    ui::UISprite::SkipImageLoading = skipImages_;
  }
  static HOMRewardPopup& Popup() { return HOMRewardPopup::Instance(); }
  static bool Up() {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("gain_item");
    return panel && panel->IsVisible();
  }
  // An item without an inventory entry counts as zero, so a test can ask before anything was
  // found.
  static int32_t Count(const char* item) {
    hom::InventoryEntry* e = hom::HOMInventory::Instance()->FindEntry(item);
    return e ? e->count : 0;
  }
  static std::string Icon(int32_t slot = ui::UIWidget::kSlotNormal) {
    return Widget("gain_item", "PromptIcon")->GetSprite(slot).name;
  }

  Policy policy_;
  ShowRoom* room_ = nullptr;
  bool skipImages_ = false;
};

// The room lives on the stack and was never in the cache. The first reward is shown at once and
// needs no waiting, while the second is looked at again after the OK and is then dropped.
TEST_F(RewardPopup, ARewardShowsItsItemAndWaitingRewardsOfARoomGoneAreDropped) {
  ShowRoom room;  // not the room cache's
  ASSERT_TRUE(Popup().Show("coin", "", 3, &room));
  ASSERT_TRUE(Popup().Show("key", "A KEY", 1, &room));
  Frames(0.5f);
  ASSERT_TRUE(Up());
  // The reward on show is no longer in the queue; only the key is waiting.
  EXPECT_EQ(Popup().GetQueue().size(), 1u);
  EXPECT_EQ(TextOf("gain_item", "Prompt2"), "REWARD_TITLE") << "an empty text keeps the panel's title";
  EXPECT_EQ(TextOf("gain_item", "PromptText"), "COIN_DESC");
  EXPECT_EQ(Icon(), "icon_coin_lg");
  EXPECT_EQ(Icon(ui::UIWidget::kSlotOver), "") << "no lit icon for the coin";
  // The room was asked for a flight but has no transitions here, so the popup puts all three coins
  // into the inventory itself.
  EXPECT_EQ(Count("coin"), 3) << "no flight carries it: it is in the inventory already";
  EXPECT_EQ(room.shown, (Strings{"fly go_inv coin x3", "found coin"})) << "no FlyInFX: the policy's go_inv";
  Release("gain_item", "PromptOK");
  Frames(0.5f);
  EXPECT_FALSE(Up()) << "the key's room has left the room cache: its reward is dropped";
  // Dropped means gone: the key is not put into the inventory either, unlike a waiting reward
  // settled by Flush().
  EXPECT_EQ(Count("key"), 0);
  EXPECT_FALSE(Popup().IsShowing());
}

// Walks three rewards through one panel. The texts change from reward to reward, so a title or
// description left over from the one before would show: the letter has to bring REWARD_TITLE back
// after A KEY.
TEST_F(RewardPopup, EachOKShowsTheNextAndTheLastClosesThePopup) {
  ASSERT_TRUE(Popup().Show("coin", "", 3, room_));
  ASSERT_TRUE(Popup().Show("key", "A KEY", 1, room_));
  ASSERT_TRUE(Popup().Show("old_letter", "", 1, room_));
  Frames(0.5f);
  ASSERT_TRUE(Up());
  EXPECT_EQ(TextOf("gain_item", "PromptText"), "COIN_DESC");
  Release("gain_item", "PromptOK");
  Frames(0.5f);
  ASSERT_TRUE(Up()) << "the panel stays open with the next reward";
  EXPECT_EQ(TextOf("gain_item", "Prompt2"), "A KEY");
  EXPECT_EQ(TextOf("gain_item", "PromptText"), "key") << "without a description, the name";
  // The key is already in the inventory while its reward is still on show.
  EXPECT_EQ(Count("key"), 1);
  Release("gain_item", "PromptIcon");  // the icon closes too
  Frames(0.5f);
  ASSERT_TRUE(Up());
  EXPECT_EQ(TextOf("gain_item", "Prompt2"), "REWARD_TITLE");
  EXPECT_EQ(TextOf("gain_item", "PromptText"), "LETTER_DESC");
  EXPECT_TRUE(Popup().GetQueue().empty());
  Release("gain_item", "PromptOK");
  Frames(0.5f);
  EXPECT_FALSE(Up());
  EXPECT_FALSE(Popup().IsShowing());
  EXPECT_EQ(Count("coin"), 3);
  EXPECT_EQ(Count("old_letter"), 1);
}

TEST_F(RewardPopup, AFlightCarriesTheItemAndLetsGoOfTheIconAtTheOK) {
  ShowRoom room;
  // With transitions on, the room takes the flight over and the item is its to deliver, which is
  // why the count stays at zero below.
  room.transitions = true;
  ASSERT_TRUE(Popup().ShowNow("key", "", 1, &room, false));
  EXPECT_EQ(room.shown, Strings{"fly sparkle_fly key x1"}) << "the record's own flight";
  EXPECT_EQ(Count("key"), 0) << "the flight puts it into the inventory";
  Frames(0.5f);
  EXPECT_EQ(Icon(), "icon_key_lg");
  EXPECT_EQ(Icon(ui::UIWidget::kSlotOver), "icon_key_lg_on") << "the clickable icon lights up";
  Release("gain_item", "PromptOK");
  // Checked right after the press, without any frames between: the icon is emptied at the OK
  // itself, so the flying item and the panel do not both show it.
  EXPECT_EQ(Icon(), "");
}

TEST_F(RewardPopup, LeavingTheGameSettlesTheWaitingRewardsAtOnce) {
  ASSERT_TRUE(Popup().Show("coin", "", 2, room_));
  ASSERT_TRUE(Popup().Show("key", "", 1, room_));
  ASSERT_TRUE(Popup().Show("old_letter", "", 1, room_));
  Frames(0.5f);
  ASSERT_TRUE(Up());
  // The coin is on show while the key and the letter wait. Flush() puts the waiting two into the
  // inventory without showing them and closes the panel.
  Popup().Flush();
  Frames(0.5f);
  EXPECT_FALSE(Up());
  EXPECT_FALSE(Popup().IsShowing());
  EXPECT_TRUE(Popup().GetQueue().empty());
  EXPECT_EQ(Count("coin"), 2);
  EXPECT_EQ(Count("key"), 1);
  EXPECT_EQ(Count("old_letter"), 1);
  // The next reward shows at once again.
  ASSERT_TRUE(Popup().Show("coin", "", 1, room_));
  Frames(0.5f);
  EXPECT_TRUE(Up());
}

// An in-game state over the room table's one room.
class HallState : public HOMGameState {
 public:
  HallState() : HOMGameState(nullptr, "") {}
  // Gives the room back when a test ends early without reaching Exit().
  ~HallState() override { UnloadRoom(); }
  // The old room is given up before the new one is taken. A room that fails to load goes straight
  // back to the cache and is not stored, so the state never holds a half-loaded one.
  bool ChangeRoom(const std::string& name) override {
    UnloadRoom();
    hom::HOMRoom* room = hom::HOMRoomCache::Instance().AcquireRoom(this, false);
    if (!room->Load(name)) {
      hom::HOMRoomCache::Instance().ReleaseRoom(room);
      return false;
    }
    room_ = room;
    return true;
  }
  void TickContent(float, bool) override {}
};

// The same settling as with Flush(), but set off by leaving the state. The rewards belong to the
// fixture's room and not to the state's hall, so it is the exit itself and not the loss of their
// room that settles them.
TEST_F(RewardPopup, LeavingTheInGameStateSettlesTheWaitingRewards) {
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
  Write("rooms/hall.lua", "Layers = { }");
  // The save level is global; it is lowered for the state's entry and exit and set to 1 again at
  // the end of the test.
  hom::SetSaveLevel(0);
  HallState state;
  state.SetEntryRoom("hall");
  ASSERT_TRUE(state.Enter());
  ASSERT_TRUE(Popup().Show("coin", "", 2, room_));
  ASSERT_TRUE(Popup().Show("key", "", 1, room_));
  ASSERT_TRUE(Popup().Show("old_letter", "", 1, room_));
  Frames(0.5f);
  ASSERT_TRUE(Up());
  ASSERT_TRUE(state.Exit());
  Frames(0.5f);
  EXPECT_FALSE(Popup().IsShowing());
  EXPECT_EQ(Count("key"), 1);
  EXPECT_EQ(Count("old_letter"), 1);
  hom::SetSaveLevel(1);
}

TEST_F(RewardPopup, AnUnknownItemIsToldAndARewardWithoutARoomRefused) {
  testing_util::LogCapture log;
  // Refused before anything is shown or queued, with the item's name in the log line.
  EXPECT_FALSE(Popup().Show("nothing", "", 1, room_));
  EXPECT_TRUE(log.Contains("RewardPopup could not find item nothing !!!", 0));
  EXPECT_FALSE(Popup().Show("coin", "", 1, nullptr));
  EXPECT_FALSE(Popup().IsShowing());
}

TEST_F(RewardPopup, APopupHiddenFromOutsideLetsTheNextRewardShow) {
  ASSERT_TRUE(Popup().Show("coin", "", 1, room_));
  ASSERT_TRUE(Popup().Show("key", "", 1, room_));
  Frames(0.5f);
  ASSERT_TRUE(Up());
  // The panel disappears without an OK, so the popup gets no press to go on from and the key is
  // left waiting.
  HOMPopupManager::Instance().CloseAll(false);  // every popup hidden at once
  Frames(0.5f);
  ASSERT_FALSE(Up());
  // This call finds a popup that was hidden from outside: the waiting key goes into the inventory,
  // and the letter is shown at once instead of queuing behind it.
  ASSERT_TRUE(Popup().Show("old_letter", "", 1, room_));
  Frames(0.5f);
  EXPECT_TRUE(Up());
  EXPECT_EQ(TextOf("gain_item", "PromptText"), "LETTER_DESC");
  EXPECT_EQ(Count("key"), 1) << "the waiting one was settled";
}

}  // namespace
}  // namespace ui_screens_test
