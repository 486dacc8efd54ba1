// The bonus edition's bonus menu as a player meets it, with window events:
// coins earned at the study's desk, the main menu's BONUS, the keeper's
// youth bought in the cutscene list and replayed back to the list, a free
// track played with its slider moving, a wallpaper confirmed (the copy in a
// test pictures folder), the study's desk replayed back to its list, the
// achievement grid hovered, and the exit to the main menu.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio/audio.h"
#include "common/temp_dir.h"
#include "game/played_game.h"
#include "game/app/pz2_achievements.h"
#include "game/states/pz2_ce_minigame_state.h"
#include "game/states/pz2_extras_menu_state.h"
#include "hom/core/hom_game_rms.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/state/hom_ce_cutscene_state.h"
#include "hom/ui/hom_ce_content.h"
#include "hom/ui/hom_ce_galleries.h"
#include "hom/ui/hom_ce_lists.h"
#include "hom/ui/hom_ce_purchase.h"
#include "hom/ui/hom_ce_soundtrack.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_slider.h"

namespace {

using played_game::PlayedGame;

// The music back end of a machine with a sound device, for the seek
// slider: the music plays on the fake clock from its start, a hundred
// seconds long. The test's own audio has no device.
class ClockMusic : public audio::Audio {
 public:
  explicit ClockMusic(platform::FakeClock& clock) : clock_(clock), started_(clock.Now()) {}
  void Shutdown() override {}
  audio::ChannelHandle PlayMusic(const std::string&, float, bool) override {
    started_ = clock_.Now();
    return 1;
  }
  audio::ChannelHandle PlaySound(const std::string&, float) override { return 0; }
  uint32_t LoadSample(const vfs::FileBuffer&, bool) override { return 0; }
  audio::ChannelHandle PlaySample(uint32_t, float) override { return 0; }
  void SetPitch(audio::ChannelHandle, float) override {}
  void SetChannelVolume(audio::ChannelHandle, float) override {}
  bool IsChannelActive(audio::ChannelHandle) override { return true; }
  void StopChannel(audio::ChannelHandle) override {}
  void StopMusicNow() override {}
  void PauseAll() override {}
  void ResumeAll() override {}
  uint32_t GetSampleLength(uint32_t) override { return 0; }
  float GetMusicPos() override { return static_cast<float>(clock_.Now() - started_); }
  float GetMusicLength() override { return 100.0f; }

 private:
  platform::FakeClock& clock_;
  double started_;
};

class BonusContentProgram : public PlayedGame {
 protected:
  template <class Popup>
  static Popup* Registered(const char* name) {
    hom::HOMPopupContainer::HOMPopupSet* set = hom::HOMPopupContainer::Instance().Find(name);
    return set ? dynamic_cast<Popup*>(set->popup) : nullptr;
  }
  void UntilShown(const char* popup) {
    for (int i = 0; i < 600 && !(Shown(popup) && !gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr));
         ++i)
      Frame();
    ASSERT_TRUE(Shown(popup)) << popup << "\n" << Log();
  }
  // A click on the middle of a list's cell of that item.
  void ClickCell(ui::UIScrollList* list, void* data) {
    ASSERT_NE(list, nullptr);
    ui::UIWidget* cell = list->FindCellByData(data);
    ASSERT_NE(cell, nullptr) << "the item shows in the list";
    Click(cell->GetPosition().x + cell->GetSize().x * 0.5f, cell->GetPosition().y + cell->GetSize().y * 0.5f);
  }
  void ClickChild(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    Click(widget->GetPosition().x + widget->GetSize().x * 0.5f, widget->GetPosition().y + widget->GetSize().y * 0.5f);
  }
  static int32_t Coins() {
    HOMGameRMS* store = HOMGameRMS::Instance();
    return store ? store->GetKeywordLevel("ceval_coins") : -1;
  }
  static bool Holds(const char* keyword) {
    HOMGameRMS* store = HOMGameRMS::Instance();
    return store && store->TestKeywords(keyword, false, nullptr);
  }
  testing_util::TempDir pictures_;
};

TEST_F(BonusContentProgram, APlayerBuysReplaysListensAndLeavesTheBonusMenu) {
  setenv("XDG_PICTURES_DIR", pictures_.Path().c_str(), 1);
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    ASSERT_NE(flow.Find(hom::HOMCECutsceneState::kName), nullptr) << "the bonus edition has its viewer";

    // Into the cottage, where the desk's puzzle is won: three coins.
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    EXPECT_EQ(Coins(), 0);
    HOMGameState* game = HOMGameState::Current();
    ASSERT_TRUE(game && game->GetRoom());
    game->GetRoom()->RunActions("study_ho_won", "", false);
    Frames(10);
    EXPECT_EQ(Coins(), 3) << Log();
    flow.TransitionTo("fade_state", "main_menu", "", nullptr);
    for (int i = 0; i < 900 && !Settled("main_menu"); ++i) Frame();
    ASSERT_TRUE(Settled("main_menu"));

    // BONUS on the main menu: the bonus screen with its menu.
    ui::UIWidget* menu = ui::UIManager::Instance().FindPanel("main_menu");
    ASSERT_NO_FATAL_FAILURE(ClickChild(menu ? menu->FindChild("BONUS") : nullptr));
    for (int i = 0; i < 900 && !Settled(pz2::PZ2ExtrasMenuState::kName); ++i) Frame();
    ASSERT_TRUE(InState(pz2::PZ2ExtrasMenuState::kName)) << Log();
    ASSERT_NO_FATAL_FAILURE(UntilShown("bonus_ce"));

    // The cutscene list: the keeper's youth is locked; a click offers it
    // for three coins, and the purchase takes them.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("bonus_ce", "cutscene_btn"));
    ASSERT_NO_FATAL_FAILURE(UntilShown("cutscene_list"));
    auto* list = Registered<hom::HOMCECutsceneListUI>("cutscene_list");
    ASSERT_NE(list, nullptr);
    hom::CutsceneInfo* youth = hom::CutsceneData::Instance()->Find("keeper_youth");
    ASSERT_NE(youth, nullptr);
    EXPECT_FALSE(list->IsUnlocked(youth));
    ASSERT_NO_FATAL_FAILURE(ClickCell(list->GetList(), youth));
    ASSERT_NO_FATAL_FAILURE(UntilShown("purchase_ce_popup"));
    gameflow::UIPopup* purchase = gameflow::UIPopupManager::Instance().FindPopup("purchase_ce_popup");
    EXPECT_EQ(purchase->FindWidget("currency_coins")->GetText(), "3");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("purchase_ce_popup", "purchase_button"));
    for (int i = 0; i < 300 && Shown("purchase_ce_popup"); ++i) Frame();
    EXPECT_FALSE(Shown("purchase_ce_popup")) << "the popup closes once bought";
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Holds("keeper_youth_bought"));
    EXPECT_TRUE(list->IsUnlocked(youth));

    // Played again: the viewer plays the story, then the bonus screen comes
    // back with the menu and the cutscene list.
    ASSERT_NO_FATAL_FAILURE(ClickCell(list->GetList(), youth));
    bool viewed = false;
    for (int i = 0; i < 600 && !viewed; ++i) {
      Frame();
      viewed = flow.GetCurrentStateName() == hom::HOMCECutsceneState::kName;
    }
    ASSERT_TRUE(viewed) << Log();
    for (int i = 0; i < 2400 && !Settled(pz2::PZ2ExtrasMenuState::kName); ++i) Frame();
    ASSERT_TRUE(Settled(pz2::PZ2ExtrasMenuState::kName)) << Log();
    ASSERT_NO_FATAL_FAILURE(UntilShown("cutscene_list"));
    EXPECT_TRUE(Shown("bonus_ce"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("cutscene_list", "cancel_btn"));
    for (int i = 0; i < 300 && Shown("cutscene_list"); ++i) Frame();
    EXPECT_FALSE(Shown("cutscene_list"));

    // The soundtrack: the cottage's theme plays, and its slider moves on.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("bonus_ce", "soundtrack_btn"));
    ASSERT_NO_FATAL_FAILURE(UntilShown("soundtrack_ce"));
    auto* soundtrack = Registered<hom::HOMCESoundtrackUI>("soundtrack_ce");
    ASSERT_NE(soundtrack, nullptr);
    hom::HOMCESoundtrackUI::Row* cottage = soundtrack->FindRow("cottage_theme");
    ASSERT_NE(cottage, nullptr);
    ClockMusic music(clock_);
    audio::Audio::SetInstance(&music);
    ASSERT_NO_FATAL_FAILURE(ClickChild(cottage->playButton));
    Frames(60);
    EXPECT_EQ(soundtrack->GetCurrentRow(), cottage) << Log();
    ASSERT_NE(cottage->slider, nullptr);
    const float early = cottage->slider->GetValue();
    Frames(180);
    EXPECT_GT(cottage->slider->GetValue(), early) << "the slider follows the music";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("soundtrack_ce", "exit_btn"));
    for (int i = 0; i < 300 && Shown("soundtrack_ce"); ++i) Frame();
    audio::Audio::SetInstance(nullptr);

    // A wallpaper: the hall's picture is copied into the pictures folder.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("bonus_ce", "wallpaper_btn"));
    ASSERT_NO_FATAL_FAILURE(UntilShown("wallpaper_ce"));
    auto* gallery = Registered<hom::HOMCEWallpapersUI>("wallpaper_ce");
    hom::WallpaperInfo* hall = hom::WallpaperData::Instance()->Find("wall_hall");
    ASSERT_NO_FATAL_FAILURE(ClickCell(gallery->GetList(), hall));
    ASSERT_NO_FATAL_FAILURE(UntilShown("wallpaper_popup"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("wallpaper_popup", "wallpaper_confirm"));
    Frames(30);
    const std::string copied = hall->Image[gallery->GetAspectIndex()];
    const std::filesystem::path copy =
        std::filesystem::path(pictures_.Path()) / "My games" / "Glimmerox" / std::filesystem::path(copied).filename();
    EXPECT_TRUE(std::filesystem::exists(copy)) << copy << "\n" << Log();
    EXPECT_TRUE(Shown(gameflow::UIPopupManager::kPromptName)) << "the copy is confirmed";
    ASSERT_NO_FATAL_FAILURE(ClickWidget(gameflow::UIPopupManager::kPromptName, "btn_ok"));
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("wallpaper_popup", "exit_btn"));
    ASSERT_NO_FATAL_FAILURE(UntilShown("wallpaper_ce"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("wallpaper_ce", "exit_btn"));
    for (int i = 0; i < 300 && Shown("wallpaper_ce"); ++i) Frame();

    // The study's desk, won before, played again: it opens over its room,
    // the player leaves it, and the minigame list is back.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("bonus_ce", "minigame_btn"));
    ASSERT_NO_FATAL_FAILURE(UntilShown("minigame_list"));
    auto* minigames = Registered<hom::HOMCEMinigameListUI>("minigame_list");
    hom::MinigameReplayInfo* desk = hom::MinigameReplayData::Instance()->Find("study_ho");
    ASSERT_TRUE(minigames && desk);
    EXPECT_TRUE(minigames->IsUnlocked(desk)) << "won, so open";
    ASSERT_NO_FATAL_FAILURE(ClickCell(minigames->GetList(), desk));
    for (int i = 0; i < 900 && !Settled(pz2::PZ2CEMinigameState::kName); ++i) Frame();
    ASSERT_TRUE(InState(pz2::PZ2CEMinigameState::kName)) << Log();
    auto* replay = dynamic_cast<pz2::PZ2CEMinigameState*>(flow.GetCurrentState());
    ASSERT_NE(replay, nullptr);
    for (int i = 0; i < 300 && !replay->IsMinigameOpen(); ++i) Frame();
    ASSERT_TRUE(replay->IsMinigameOpen()) << Log();
    Frames(120);
    // The scene fills the screen over its own room: the player leaves it
    // as the scene's way back does.
    hom::HOMOverlay* scene = HOMPopupManager::Instance().FindOverlay("", hom::HOMOverlay::kTypeMinigame);
    ASSERT_NE(scene, nullptr);
    scene->closeRequested = true;
    for (int i = 0; i < 2400 && !Settled(pz2::PZ2ExtrasMenuState::kName); ++i) Frame();
    ASSERT_TRUE(Settled(pz2::PZ2ExtrasMenuState::kName)) << Log();
    ASSERT_NO_FATAL_FAILURE(UntilShown("minigame_list"));
    EXPECT_FALSE(Shown("cutscene_list")) << "the list the player came from, not the other";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("minigame_list", "cancel_btn"));
    for (int i = 0; i < 300 && Shown("minigame_list"); ++i) Frame();

    // The achievements from the bonus menu: a grid of badges whose panel
    // tells of the badge under the mouse, once per badge.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("bonus_ce", "achievements_btn"));
    ASSERT_NO_FATAL_FAILURE(UntilShown("show_achievement"));
    auto* achievements = dynamic_cast<PZ2Achievements*>(app_->GetAchievements());
    ASSERT_NE(achievements, nullptr);
    gameflow::UIPopup* grid = achievements->GetListPopup();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->FindWidget("desc_text")->GetText(), "SELECT_ACHIEVEMENT_TXT");
    ui::UIWidget* first = grid->FindWidget("achievement_icon01");
    ui::UIWidget* second = grid->FindWidget("achievement_icon02");
    ASSERT_TRUE(first && second);
    const int32_t before = achievements->GetHoverChanges();
    MoveTo(first->GetPosition().x + first->GetSize().x * 0.3f, first->GetPosition().y + first->GetSize().y * 0.5f);
    Frames(5);
    MoveTo(first->GetPosition().x + first->GetSize().x * 0.7f, first->GetPosition().y + first->GetSize().y * 0.5f);
    Frames(5);
    EXPECT_EQ(achievements->GetHoverChanges(), before + 1) << "moving within a badge changes nothing";
    EXPECT_EQ(grid->FindWidget("title_text")->GetText(), "ACH_FIRST_STEPS");
    MoveTo(second->GetPosition().x + second->GetSize().x * 0.5f, second->GetPosition().y + second->GetSize().y * 0.5f);
    Frames(5);
    EXPECT_EQ(achievements->GetHoverChanges(), before + 2);
    EXPECT_EQ(grid->FindWidget("title_text")->GetText(), "ACH_COLLECTOR");
    EXPECT_TRUE(grid->FindWidget("progress_bar")->IsVisible()) << "the collector counts what was found";
    MoveTo(first->GetPosition().x + first->GetSize().x * 0.5f, first->GetPosition().y + first->GetSize().y * 0.5f);
    Frames(5);
    EXPECT_FALSE(grid->FindWidget("progress_bar")->IsVisible()) << "no counters, no bar";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("show_achievement", "achievement_close"));
    for (int i = 0; i < 300 && Shown("show_achievement"); ++i) Frame();

    // Back to the main menu by the menu's exit, through the menus' fade.
    EXPECT_TRUE(Shown("bonus_ce"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("bonus_ce", "exit_btn"));
    for (int i = 0; i < 900 && !Settled("main_menu"); ++i) Frame();
    EXPECT_TRUE(Settled("main_menu")) << Log();
  });
  unsetenv("XDG_PICTURES_DIR");
}

}  // namespace
