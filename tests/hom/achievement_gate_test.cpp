// The framework's achievements hold a reached achievement's notification
// back while the in-game state has a dialog, a story, the tutorial, a
// chapter screen or an interaction in front, and show it at once where no
// in-game state runs (the main menu).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gameflow/achievement_data.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/action/hom_achievements.h"
#include "hom/root/hom_root_rooms.h"
#include "hom/state/hom_game_state.h"
#include "overlay_fakes.h"
#include "room_fixture.h"
#include "ui/ui_manager.h"

namespace {

using overlay_test::TestOverlay;

class PlainState : public HOMGameState {
 public:
  PlainState() : HOMGameState(nullptr, "") {}
  bool ChangeRoom(const std::string&) override { return false; }
  void TickContent(float, bool) override {}
};

class AchievementGateTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    Reset();
    hom::HOMStateServices::Install(&states_);
    Write("ui/achievement.ui",
          "Panel = { Name = 'Toast', Pos = { 0.3, 0.0 }, Size = { 0.4, 0.1 }, Children = { { Name = "
          "'achievement_header', Pos = { 0.01, 0.01 }, Size = { 0.3, 0.04 } } } }\n");
    reached_.name = util::HashedName("explorer");
    reached_.header = "ACH_EXPLORER";
    achievements_.OnToastShown.Subscribe(
        this, [](AchievementInfo*, void* owner, intptr_t) { ++static_cast<AchievementGateTest*>(owner)->shown_; });
    achievements_.Tick(0.0f);
    ASSERT_NE(achievements_.GetToastPopup(), nullptr);
  }
  void TearDown() override {
    if (state_) state_->Exit();
    state_.reset();
    hom::HOMStateServices::Uninstall(&states_);
    Reset();
    RoomTest::TearDown();
  }
  static void Reset() {
    HOMPopupManager::Destroy();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
    overlay_test::Journal().clear();
  }
  // The achievement is reached and the system ticks; whether its
  // notification came up.
  bool Reach() {
    shown_ = 0;
    achievements_.Unlock(&reached_, 1);
    achievements_.Tick(0.0f);
    return shown_ == 1;
  }
  // The notification that waited comes up on a later tick.
  bool ShowsLater() {
    achievements_.Tick(0.0f);
    return shown_ == 1;
  }
  void Enter() {
    state_ = std::make_unique<PlainState>();
    ASSERT_TRUE(state_->Enter());
    ASSERT_EQ(HOMGameState::Current(), state_.get());
  }

  hom::FrameworkStateServices states_;
  hom::HOMAchievements achievements_;
  AchievementInfo reached_;
  std::unique_ptr<PlainState> state_;
  int shown_ = 0;
};

TEST_F(AchievementGateTest, OnTheMainMenuANotificationShowsAtOnce) {
  ASSERT_EQ(HOMGameState::Current(), nullptr);
  EXPECT_TRUE(achievements_.CanShowToast());
  EXPECT_TRUE(Reach());
}

TEST_F(AchievementGateTest, ADialogInFrontHoldsItUntilTheDialogCloses) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  EXPECT_TRUE(achievements_.CanShowToast()) << "nothing in front of the room";
  auto* dialog = new TestOverlay("keeper", hom::HOMOverlay::kTypeDialog);
  HOMPopupManager::Instance().AddOverlay(dialog, true, "", "", "");
  HOMPopupManager::Instance().Tick(0.01f);
  EXPECT_FALSE(Reach()) << "not in the middle of the dialog";
  EXPECT_EQ(achievements_.GetToastQueue().size(), 1u) << "it waits in the queue";
  EXPECT_FALSE(ShowsLater());
  HOMPopupManager::Instance().CloseOverlay(dialog);
  for (int i = 0; i < 5 && HOMPopupManager::Instance().FindOverlay("keeper"); ++i)
    HOMPopupManager::Instance().Tick(0.1f);
  ASSERT_EQ(HOMPopupManager::Instance().FindOverlay("keeper"), nullptr);
  EXPECT_TRUE(ShowsLater()) << "the dialog closed";
}

// Which overlays in front hold a notification back; one that is not modal
// does not, but for the tutorial's box.
TEST_F(AchievementGateTest, TheOverlaysThatHoldANotificationBack) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  struct Case {
    int32_t type;
    bool modal;
    bool shows;
  };
  const Case cases[] = {
      {hom::HOMOverlay::kTypeMinigame, true, true},     {hom::HOMOverlay::kTypeDialog, true, false},
      {hom::HOMOverlay::kTypeStory, true, false},       {hom::HOMOverlay::kTypeTutorial, true, false},
      {hom::HOMOverlay::kTypeChapter, true, false},     {hom::HOMOverlay::kTypeVideo, true, true},
      {hom::HOMOverlay::kTypeInteraction, true, false}, {hom::HOMOverlay::kTypeDialog, false, true},
      // The tutorial's box is modeless, and holds a notice back all the same.
      {hom::HOMOverlay::kTypeTutorial, false, false},
  };
  for (const Case& c : cases) {
    auto* overlay = new TestOverlay(hom::HOMOverlay::OverlayTypeName(c.type), c.type);
    overlay->modal = c.modal;
    HOMPopupManager::Instance().AddOverlay(overlay, true, "", "", "");
    HOMPopupManager::Instance().Tick(0.01f);
    EXPECT_EQ(achievements_.CanShowToast(), c.shows) << "type " << c.type << (c.modal ? "" : " not modal");
    HOMPopupManager::Instance().CloseAll(false);
    HOMPopupManager::Instance().Tick(0.01f);
  }
  // Nor while the state is left.
  state_->Exit();
  EXPECT_FALSE(state_->CanShowAchievement());
  state_.reset();
  EXPECT_TRUE(achievements_.CanShowToast()) << "no state is current any more";
}

}  // namespace
