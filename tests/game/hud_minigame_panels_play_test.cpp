// The minigame interfaces on the in-game interface's own panels, played
// with window events: each list kind's game opened by the console's
// ":game" over the study's scenes shows in its panel of the HUD and is
// left by its leave button, the bar coming back; the study's desk list
// slides up with the instructions button; and the sundial stones show
// their progress bar and the garden note shaking in the panel's slot.

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "app/console.h"
#include "app/debug_menu.h"
#include "game/played_minigame.h"
#include "game/ui/pz2_game_ui.h"
#include "game/minigames/pz2_minigame_ui.h"
#include "game/app/pz2_profile.h"
#include "gameflow/achievements.h"
#include "hom/core/hom_profile_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/ho/hom_minigame_ho.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item_text.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"

namespace {

using pz2::PZ2GameUI;

class HUDMinigamePanels : public played_game::PlayedMinigame {
 protected:
  // A developer's profile (the console's games need one) walked into the
  // garden, or on into the study.
  void ToRoom(const char* room) {
    Start(683, 384);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    UntilRoomTakesInput();
    Through("exit_to_garden", "garden");
    if (std::string(room) == "study") Through("exit_to_study", "study");
    UntilRoomTakesInput();
    ASSERT_TRUE(Room() && Room()->GetName() == room);
    Frames(30);
  }
  static math::Vec2 CentreOfWidget(const ui::UIWidget* widget) {
    return widget->GetPosition() + widget->GetSize() * 0.5f;
  }
  static bool Up(int index) {
    const int state = PZ2GameUI::Instance().GetPanel(index).state;
    return state == PZ2GameUI::kSlidingIn || state == PZ2GameUI::kShown;
  }
  // Opens the row over the study and waits for its panel to stand still.
  hom::HOMMinigameUIBase* Open(const char* name, int panel) {
    console::Console::Instance().Execute(std::string(":game ") + name);
    std::string done = std::string(name) + "_done";
    hom::HOMMinigameBase* game = UntilOpen<hom::HOMMinigameBase>(name, done.c_str());
    if (!game) return nullptr;
    for (int i = 0; i < 120 && PZ2GameUI::Instance().GetPanel(panel).state != PZ2GameUI::kShown; ++i) Frame();
    EXPECT_EQ(PZ2GameUI::Instance().GetPanel(panel).state, PZ2GameUI::kShown) << name;
    return game->GetHolder() ? game->GetHolder()->GetUI() : nullptr;
  }
  // Leaves by the widget (a close-up by a click beside it) and waits for
  // the bar to come back.
  void LeaveBy(const char* name, ui::UIWidget* leave, bool beside = false) {
    if (beside) {
      Click({0.03f, 0.05f}, played_game::kBriefClick);
    } else if (leave && leave->IsVisible()) {
      Click(CentreOfWidget(leave), played_game::kBriefClick);
    } else if (hom::HOMMinigameOverlay* overlay = Shown()) {
      ADD_FAILURE() << name << " shows no leave button";
      overlay->GetHolder()->GetMinigame()->closing = true;
    }
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << name << " left\n" << Log();
    for (int i = 0; i < 60 && !Up(3); ++i) Frame();
    EXPECT_TRUE(Up(3)) << name << ": the bar comes back";
  }
};

TEST_F(HUDMinigamePanels, EachListKindShowsInItsPanelAndIsLeftByItsButton) {
  ASSERT_NO_FATAL_FAILURE(ToRoom("study"));

  struct Row {
    const char* name;
    int panel;
    const char* leave;
    const std::type_info& kind;
  };
  const Row rows[] = {
      {"desk_zoom", 8, "ho_leave", typeid(pz2::PZ2ZoomHOUI)},
      {"map_zoom", 8, "ho_leave", typeid(pz2::PZ2ZoomHOSpriteUI)},
      {"shell_count", 9, "ho_leave2", typeid(pz2::PZ2HOCompositeUI)},
      {"shells_zoom", 9, "ho_leave2", typeid(pz2::PZ2ZoomHOCompositeUI)},
      {"shelf_frog", 8, "ho_leave", typeid(pz2::PZ2HOFrogUI)},
      {"shelf_pairs_hud", 10, "ho_leave_4", typeid(pz2::PZ2HOPairUI)},
  };
  for (const Row& row : rows) {
    hom::HOMMinigameUIBase* ui = Open(row.name, row.panel);
    ASSERT_NE(ui, nullptr) << row.name;
    EXPECT_EQ(typeid(*ui), row.kind) << row.name;
    EXPECT_EQ(ui->panel, PZ2GameUI::Instance().GetPanel(row.panel).widget) << row.name;
    EXPECT_FALSE(Up(3)) << row.name << ": the bar gave way";
    if (auto* frog = dynamic_cast<pz2::PZ2HOFrogUI*>(ui)) {
      ASSERT_NE(frog->widgetPanel, nullptr) << "the pictures' own panel\n" << Log();
      EXPECT_EQ(frog->widgetPanel->GetParent(), ui->panel);
      EXPECT_EQ(frog->groups.size(), 3u);
    }
    LeaveBy(row.name, ui->panel->FindChild(row.leave));
  }
  // The close-up's magnifier keeps the bar.
  hom::HOMMinigameUIBase* closeUp = Open("compartment_zoom", 3);
  ASSERT_NE(closeUp, nullptr);
  EXPECT_NE(dynamic_cast<pz2::PZ2CloseUpZoomUI*>(closeUp), nullptr);
  EXPECT_TRUE(Up(3));
  LeaveBy("compartment_zoom", nullptr, true);
}

TEST_F(HUDMinigamePanels, TheSundialStonesShowTheirProgressAndTheNoteShakingInItsSlotUntilRead) {
  ASSERT_NO_FATAL_FAILURE(ToRoom("garden"));
  console::Console::Instance().Execute(":action ADD_INVENTORY_INSTANT[garden_note]");
  console::Console::Instance().Execute(":action SET_KEYWORD[has_magnifier]");
  Frames(30);
  auto* ui = dynamic_cast<pz2::PZ2GenUI*>(Open("sundial_stones", 7));
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->progressOn);
  ASSERT_NE(ui->progressBar, nullptr);
  EXPECT_TRUE(ui->progressBar->IsVisible());
  ASSERT_NE(ui->noSkip, nullptr);
  EXPECT_FALSE(ui->noSkip->IsVisible()) << "easy: the skip recharges";
  ASSERT_NE(ui->noteSlot, nullptr);
  ASSERT_NE(ui->noteEntry, nullptr) << "the note is in the inventory\n" << Log();
  Keep("stones_hud_panel");
  // Still for a while, then a second's shake, within its reach.
  const math::Vec2 home = ui->slotPos;
  auto away = [&] {
    const math::Vec2 at = ui->noteSlot->GetRelativePos();
    return std::max(std::fabs(at.x - home.x), std::fabs(at.y - home.y));
  };
  int still = 0;
  while (still < 2000 && ui->shakeDelay.remaining >= 0.0f) {
    EXPECT_EQ(away(), 0.0f);
    Frame();
    ++still;
  }
  EXPECT_GT(still, 700) << "about fifteen seconds first";
  float most = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Frame();
    most = std::max(most, away());
  }
  EXPECT_GT(most, 0.0f) << "it shakes";
  EXPECT_LE(most, pz2::PZ2GenUI::kShakeReach + 1e-5f);
  // A click reads it.
  for (int i = 0; i < 120 && away() > 0.0f; ++i) Frame();
  Click(CentreOfWidget(ui->noteSlot), played_game::kBriefClick);
  for (int i = 0; i < 120 && !Holds("note_read"); ++i) Frame();
  EXPECT_TRUE(Holds("note_read")) << Log();
}

TEST_F(HUDMinigamePanels, OnHardThePlainMinigamesShowTheNoSkipSign) {
  ASSERT_NO_FATAL_FAILURE(ToRoom("garden"));
  PZ2SetProfileValue(kValueDifficulty, 2);
  auto* ui = dynamic_cast<pz2::PZ2GenUI*>(Open("sundial_stones", 7));
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->noSkip, nullptr);
  EXPECT_TRUE(ui->noSkip->IsVisible());
  Frames(120);
  ASSERT_NE(ui->skipButton, nullptr);
  EXPECT_FALSE(ui->skipButton->IsActive()) << "no recharge on hard";
  EXPECT_FLOAT_EQ(ui->skipTimer.remaining, ui->skipTimer.start);
  // A player who keeps clicking the sign earns the silly gamer's counts,
  // one a click, except in the bonus chapter.
  auto* achievements = dynamic_cast<Achievements*>(app_->GetAchievements());
  ASSERT_NE(achievements, nullptr);
  const int32_t before = achievements->GetCounter("egg_sillygamer");
  Click(CentreOfWidget(ui->noSkip), played_game::kBriefClick);
  Click(CentreOfWidget(ui->noSkip), played_game::kBriefClick);
  EXPECT_EQ(achievements->GetCounter("egg_sillygamer"), before + 2) << Log();
  hom::ProfileInfo* profile = hom::HOMProfileData::Instance().GetCurrent();
  ASSERT_NE(profile, nullptr);
  hom::SubGameInfo* played = profile->GetActive();
  {
    hom::SubGameInfo bonus("ce");
    profile->SetActive(&bonus);
    ASSERT_TRUE(PZ2IsInBonusChapter());
    Click(CentreOfWidget(ui->noSkip), played_game::kBriefClick);
    profile->SetActive(played);
  }
  EXPECT_EQ(achievements->GetCounter("egg_sillygamer"), before + 2) << "not in the bonus chapter";
  ASSERT_NE(ui->closeButton, nullptr);
  Click(CentreOfWidget(ui->closeButton), played_game::kBriefClick);
  for (int i = 0; i < 600 && Shown(); ++i) Frame();
  EXPECT_EQ(Shown(), nullptr) << "closed by its button";
}

// The study's desk list slides up in its panel with the instructions
// button and the list's names; found by clicks and won, the bar comes back.
TEST_F(HUDMinigamePanels, TheDeskListSlidesUpWithTheInstructionsAndTheBarComesBackAfterTheWin) {
  ASSERT_NO_FATAL_FAILURE(ToRoom("study"));
  console::Console::Instance().Execute(":game study_ho");
  auto* list = UntilOpen<hom::HOMMinigameHO>("study_ho", "study_ho_done");
  ASSERT_NE(list, nullptr) << Log();
  for (int i = 0; i < 120 && PZ2GameUI::Instance().GetPanel(8).state != PZ2GameUI::kShown; ++i) Frame();
  ASSERT_EQ(PZ2GameUI::Instance().GetPanel(8).state, PZ2GameUI::kShown);
  EXPECT_FALSE(Up(3)) << "the bar gave way";
  ui::UIWidget* hudPanel = PZ2GameUI::Instance().GetPanelWidget();
  ASSERT_NE(hudPanel, nullptr);
  ui::UIWidget* instructions = hudPanel->FindChild("InstructionsBtn");
  ASSERT_NE(instructions, nullptr);
  EXPECT_TRUE(instructions->IsVisible()) << "the instructions button comes with the list";
  auto* ui = dynamic_cast<pz2::PZ2HOUI*>(list->GetHolder()->GetUI());
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->panel, PZ2GameUI::Instance().GetPanel(8).widget);
  Keep("study_ho_hud_list");
  // The desk's objects fade in before they can be found.
  Frames(120);
  // The objects lying on the desk found by clicks.
  hom::HOMMinigameOverlay* overlay = Shown();
  int clicked = 0;
  for (const auto& entry : list->items) {
    if (!entry->item || !entry->item->IsVisible() || Shown() != overlay) continue;
    const math::Vec2 at = entry->item->Position + entry->item->Size * 0.5f;
    Click(at, played_game::kBriefClick);
    Frames(30);
    EXPECT_FALSE(entry->item->IsVisible()) << entry->item->Name << " found";
    ++clicked;
  }
  EXPECT_GT(clicked, 0);
  // The drawer's watch and the shells won at once.
  if (Shown() == overlay && !list->IsSolved()) {
    dd::DebugMenu::Entry* win = dd::DebugMenu::Instance().FindEntry("Win Game", "study_ho");
    if (win) win->action(win->userData, win->argument);
    else list->Solve();
  }
  for (int i = 0; i < 900 && !Holds("study_ho_done"); ++i) Frame();
  EXPECT_TRUE(Holds("study_ho_done")) << Log();
  for (int i = 0; i < 600 && Shown(); ++i) Frame();
  EXPECT_EQ(Shown(), nullptr);
  for (int i = 0; i < 120 && !Up(3); ++i) Frame();
  EXPECT_TRUE(Up(3)) << "the bar is back after the win";
  EXPECT_FALSE(Up(8)) << "the list's panel went down";
}

// A page over the minigame that lets the pages below it go on ticking, as
// a hint's or a message's page does.
class SidePage : public hom::HOMOverlay {
 public:
  SidePage() : hom::HOMOverlay("side_page", nullptr) {}
  bool IsModal() override { return false; }
};

// The stones' skip recharges only while their own page is on top: another
// page over them holds it until it is closed, whether that page stops the
// pages below from ticking or, like a side page, lets them tick on (then
// only the stones' own interface can hold it).
TEST_F(HUDMinigamePanels, TheSkipRechargeWaitsUnderAnotherPage) {
  ASSERT_NO_FATAL_FAILURE(ToRoom("garden"));
  auto* ui = dynamic_cast<pz2::PZ2GenUI*>(Open("sundial_stones", 7));
  ASSERT_NE(ui, nullptr);
  hom::HOMMinigameOverlay* stones = Shown();
  ASSERT_NE(stones, nullptr);
  for (const bool modal : {true, false}) {
    SCOPED_TRACE(modal ? "a page that stops the ones below" : "a side page");
    const float before = ui->skipTimer.remaining;
    Frames(30);
    EXPECT_LT(ui->skipTimer.remaining, before) << "recharging on top";
    EXPECT_GT(ui->skipTimer.remaining, 0.0f) << "still recharging";
    HOMPopupManager& popups = HOMPopupManager::Instance();
    hom::HOMOverlay* page = modal ? new hom::HOMOverlay("other_page", nullptr) : new SidePage();
    popups.AddOverlay(page, true, std::string(), std::string(), std::string());
    for (int i = 0; i < 240 && (!popups.TopOpenOverlay() || popups.TopOpenOverlay() == stones); ++i) Frame();
    hom::HOMOverlay* over = popups.TopOpenOverlay();
    ASSERT_EQ(over, page) << "the other page on top\n" << Log();
    hom::HOMMinigameBase* game = stones->GetHolder()->GetMinigame();
    const float played = game->playTime;
    const float held = ui->skipTimer.remaining;
    Frames(60);
    EXPECT_EQ(game->playTime > played, !modal) << "only a side page lets the stones play on";
    EXPECT_FLOAT_EQ(ui->skipTimer.remaining, held) << "held under the other page";
    popups.CloseOverlay(over);
    for (int i = 0; i < 600 && popups.TopOpenOverlay() != stones; ++i) Frame();
    ASSERT_EQ(popups.TopOpenOverlay(), stones) << Log();
    Frames(30);
    EXPECT_LT(ui->skipTimer.remaining, held) << "recharging again";
  }
}

// The sundial's riddle writes its clues on its scene's line above the
// dial: a first clue at once, the next one only after the line hid and came
// back, a repeated clue or one sent while another waits ignored; its
// panel's close button leaves it and the bar comes back. Its scene is its
// own: the stones' scene keeps its one puzzle.
TEST_F(HUDMinigamePanels, TheSundialRiddleWritesItsCluesOnTheScenesLineOneAtATime) {
  ASSERT_NO_FATAL_FAILURE(ToRoom("garden"));
  const hom::MinigameRoomInfo* stones = hom::MinigameData::Instance()->FindRoom("mg_sundial_stones");
  ASSERT_NE(stones, nullptr);
  EXPECT_EQ(stones->minigames.size(), 1u) << "the stones' scene is theirs alone";
  auto* ui = dynamic_cast<pz2::PZ2GenHintUI*>(Open("sundial_riddle", 7));
  ASSERT_NE(ui, nullptr) << Log();
  EXPECT_EQ(ui->panel, PZ2GameUI::Instance().GetPanel(7).widget);
  ASSERT_NE(ui->textItem, nullptr) << "the scene's text line\n" << Log();
  EXPECT_EQ(ui->textItem->Name, "riddle_text");
  EXPECT_EQ(ui->effectName, "sparkle");
  EXPECT_EQ(Log().find("no text item found for pz2_hint ui."), std::string::npos);
  ASSERT_NE(dynamic_cast<hom::HOMItemText*>(ui->textItem), nullptr);

  ui->ShowMessage(u"first clue", u"");
  EXPECT_EQ(ui->shown, u"first clue") << "the first clue at once";
  EXPECT_TRUE(ui->pending.empty());
  ui->ShowMessage(u"first clue", u"");
  EXPECT_TRUE(ui->pending.empty()) << "a repeated clue is ignored";
  ui->ShowMessage(u"second clue", u"");
  EXPECT_EQ(ui->pending, u"second clue");
  EXPECT_EQ(ui->shown, u"first clue") << "the old clue stays while the line hides";
  ui->ShowMessage(u"third clue", u"");
  EXPECT_EQ(ui->pending, u"second clue") << "a clue while one waits is ignored";
  for (int i = 0; i < 600 && !ui->pending.empty(); ++i) Frame();
  EXPECT_TRUE(ui->pending.empty());
  EXPECT_EQ(ui->shown, u"second clue");
  Frames(30);
  Keep("sundial_riddle_clue");

  ASSERT_NE(ui->closeButton, nullptr);
  Click(CentreOfWidget(ui->closeButton), played_game::kBriefClick);
  for (int i = 0; i < 600 && Shown(); ++i) Frame();
  EXPECT_EQ(Shown(), nullptr) << "closed by its button";
  for (int i = 0; i < 60 && !Up(3); ++i) Frame();
  EXPECT_TRUE(Up(3)) << "the bar comes back";
}

}  // namespace
