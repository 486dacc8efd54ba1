// The bonus popups over the real bonus screen: the soundtrack's start
// delay, muted music and pause; the purchase popup opened by name and its
// data errors; the wallpaper's shape; the concept art's two rules; the
// cutscene list's cheat; and the achievements' tutorial after the first
// toast in play.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio/audio.h"
#include "audio/audio_data.h"
#include "audio/audio_manager.h"
#include "common/temp_dir.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "game/played_game.h"
#include "game/app/pz2_achievements.h"
#include "game/states/pz2_extras_menu_state.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/room_data.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/state/hom_ce_cutscene_state.h"
#include "hom/ui/hom_ce_content.h"
#include "hom/ui/hom_ce_galleries.h"
#include "hom/ui/hom_ce_lists.h"
#include "hom/ui/hom_ce_purchase.h"
#include "hom/ui/hom_ce_soundtrack.h"
#include "res/game_rms.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_slider.h"

namespace {

using played_game::PlayedGame;

// A music back end that remembers where the music was sent.
class SeekingMusic : public audio::Audio {
 public:
  void Shutdown() override {}
  audio::ChannelHandle PlayMusic(const std::string&, float, bool) override { return 1; }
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
  float GetMusicPos() override { return position; }
  void SetMusicPos(float seconds) override { position = seconds; }
  float GetMusicLength() override { return 200.0f; }
  float position = 0.0f;
};

// A music back end that remembers what the music channel last played and
// whether it was stopped since.
class ListeningMusic : public SeekingMusic {
 public:
  static constexpr audio::ChannelHandle kMusicChannel = 7;
  audio::ChannelHandle PlayMusic(const std::string& path, float, bool) override {
    played = path;
    history += path + " ";
    stopped = false;
    return kMusicChannel;
  }
  bool IsChannelActive(audio::ChannelHandle channel) override { return channel != kMusicChannel || !stopped; }
  void StopChannel(audio::ChannelHandle channel) override { stopped = stopped || channel == kMusicChannel; }
  void StopMusicNow() override { stopped = true; }
  // True when the named music plays on the channel and the manager counts
  // it as its music.
  bool Plays(const std::string& name) const {
    audio::AudioManager& manager = audio::AudioManager::Instance();
    audio::AudioData* description = manager.GetDescription();
    return description && !stopped && played.find(name) != std::string::npos && manager.IsMusicPlaying() &&
           manager.GetCurrentMusic() == description->FindMusic(name);
  }
  // A device that always opens, so the game's audio manager starts up.
  bool Init(const std::string& bankPath, bool precache) override {
    initialised_ = true;
    return audio::Audio::Init(bankPath, precache);
  }
  // The back end in use while it lives, from before the game starts.
  struct Use {
    explicit Use(ListeningMusic& music) { audio::Audio::SetInstance(&music); }
    ~Use() { audio::Audio::SetInstance(nullptr); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
  };
  std::string played, history;
  bool stopped = true;
};

class BonusPopupsPlay : public PlayedGame {
 protected:
  template <class Popup>
  static Popup* Registered(const char* name) {
    hom::HOMPopupContainer::HOMPopupSet* set = hom::HOMPopupContainer::Instance().Find(name);
    return set ? dynamic_cast<Popup*>(set->popup) : nullptr;
  }
  void ToTheBonusScreen() {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    auto* menu = dynamic_cast<pz2::PZ2MainMenuState*>(gameflow::GameFlowManager::Instance().GetCurrentState());
    ASSERT_NE(menu, nullptr);
    menu->OnBonusButton();
    for (int i = 0; i < 900 && !Settled(pz2::PZ2ExtrasMenuState::kName); ++i) Frame();
    ASSERT_TRUE(InState(pz2::PZ2ExtrasMenuState::kName)) << Log();
    ASSERT_NO_FATAL_FAILURE(Open("bonus_ce", ""));
  }
  void Open(const char* popup, const std::string& text) {
    if (!Shown(popup)) hom::HOMPopupContainer::Instance().ShowPopup(popup, text);
    for (int i = 0; i < 600 && !(Shown(popup) && !gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr));
         ++i)
      Frame();
    ASSERT_TRUE(Shown(popup)) << popup << "\n" << Log();
  }
  void Close(const char* popup) {
    if (auto* set = hom::HOMPopupContainer::Instance().Find(popup)) set->popup->Hide();
    for (int i = 0; i < 300 && Shown(popup); ++i) Frame();
    ASSERT_FALSE(Shown(popup));
  }
  // A click on the middle of a widget, as the player's mouse gives it.
  void ClickWidgetOf(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->IsVisible());
    Click(widget->GetPosition().x + widget->GetSize().x * 0.5f, widget->GetPosition().y + widget->GetSize().y * 0.5f);
  }
  // Whether the widget's normal state shows the picture file.
  static bool ShowsPicture(const ui::UIWidget* widget, const std::string& file) {
    const std::string shown = util::ToLower(widget ? widget->GetStateImageName(0) : std::string());
    const std::string name = util::ToLower(std::filesystem::path(file).filename().string());
    return !name.empty() && shown.size() >= name.size() && shown.compare(shown.size() - name.size(), name.size(), name) == 0;
  }
  static void SetKeywords(const std::string& list) {
    HOMGameRMS::Instance()->SetKeywordList(list, false, nullptr, false);
    hom::HOMCECurrencyManager::Instance().ResetBalances();
  }
};

TEST_F(BonusPopupsPlay, TheSoundtrackSpacesItsStartsAsksWhenMutedAndSeeksOnResume) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheBonusScreen());
    SetKeywords("visited_garden, search_theme_bought");
    ASSERT_NO_FATAL_FAILURE(Open("soundtrack_ce", ""));
    auto* soundtrack = Registered<hom::HOMCESoundtrackUI>("soundtrack_ce");
    ASSERT_NE(soundtrack, nullptr);
    hom::HOMCESoundtrackUI::Row* cottage = soundtrack->FindRow("cottage_theme");
    hom::HOMCESoundtrackUI::Row* garden = soundtrack->FindRow("garden_theme");
    hom::HOMCESoundtrackUI::Row* search = soundtrack->FindRow("search_theme");
    ASSERT_TRUE(cottage && garden && search);
    SeekingMusic music;
    audio::Audio::SetInstance(&music);

    // Two presses within half a second: the second waits; a third before
    // the delay ends takes its place and starts the delay again.
    soundtrack->OnPlayButton(cottage);
    EXPECT_EQ(soundtrack->GetCurrentRow(), cottage);
    soundtrack->OnPlayButton(garden);
    EXPECT_EQ(soundtrack->GetPendingRow(), garden);
    Frames(15);
    soundtrack->OnPlayButton(search);
    EXPECT_EQ(soundtrack->GetPendingRow(), search);
    Frames(22);
    EXPECT_EQ(soundtrack->GetCurrentRow(), cottage) << "the delay began again at the third press";
    Frames(12);
    EXPECT_EQ(soundtrack->GetCurrentRow(), search);
    EXPECT_EQ(soundtrack->GetPendingRow(), nullptr);
    EXPECT_FALSE(garden->playing) << "the replaced row never played";
    EXPECT_FALSE(cottage->playing);
    soundtrack->OnPlayButton(search);
    EXPECT_EQ(soundtrack->GetPendingRow(), nullptr) << "the row that plays asks for nothing";

    // Paused, the slider moved, resumed: the music goes to the slider.
    Frames(40);
    soundtrack->OnStopButton(search);
    EXPECT_TRUE(search->paused);
    ASSERT_NE(search->slider, nullptr);
    search->slider->SetValue(0.25f);
    soundtrack->OnStopButton(search);
    EXPECT_FALSE(search->paused);
    EXPECT_NEAR(music.position, 50.0f, 0.01f) << "a quarter of the track's 200 s";
    EXPECT_EQ(soundtrack->GetCurrentRow(), search);

    // With the music muted, the player is asked first; yes brings the
    // music back at its default volume and starts the row at once.
    ASSERT_NO_FATAL_FAILURE(Close("soundtrack_ce"));
    hom::HOMAudioManager::Instance().MuteMusic(true);
    GameRMS::Instance()->SetMusicVolume(10.0f);
    ASSERT_NO_FATAL_FAILURE(Open("soundtrack_ce", ""));
    cottage = soundtrack->FindRow("cottage_theme");
    soundtrack->OnPlayButton(cottage);
    EXPECT_EQ(soundtrack->GetPendingRow(), cottage);
    EXPECT_EQ(soundtrack->GetCurrentRow(), nullptr) << "nothing starts before the answer";
    Frames(40);
    EXPECT_TRUE(Shown(gameflow::UIPopupManager::kYesNoLookup));
    EXPECT_EQ(soundtrack->GetCurrentRow(), nullptr) << "not even once the delay is over";
    soundtrack->OnMusicQuestionYes();
    EXPECT_EQ(soundtrack->GetCurrentRow(), cottage);
    EXPECT_FLOAT_EQ(GameRMS::Instance()->GetMusicVolume(), 70.0f);
    EXPECT_FALSE(hom::HOMAudioManager::Instance().IsMusicMuted());
    audio::Audio::SetInstance(nullptr);
  });
}

// Closing the soundtrack gives back the music it replaced: on the bonus
// screen the menu's theme, whether the track still played or was paused.
TEST_F(BonusPopupsPlay, ClosingTheSoundtrackBringsTheMenusMusicBack) {
  Play([&] {
    ListeningMusic music;
    ListeningMusic::Use use(music);
    ASSERT_NO_FATAL_FAILURE(ToTheBonusScreen());
    Frames(5);
    ASSERT_TRUE(music.Plays(pz2::PZ2MainMenuState::kMenuMusic)) << "the menu's theme plays: " << music.played;
    auto* soundtrack = Registered<hom::HOMCESoundtrackUI>("soundtrack_ce");
    ASSERT_NE(soundtrack, nullptr);
    for (const bool pause : {false, true}) {
      SCOPED_TRACE(pause ? "paused before closing" : "playing when closed");
      ASSERT_NO_FATAL_FAILURE(Open("soundtrack_ce", ""));
      hom::HOMCESoundtrackUI::Row* cottage = soundtrack->FindRow("cottage_theme");
      ASSERT_NE(cottage, nullptr);
      ASSERT_NO_FATAL_FAILURE(ClickWidgetOf(cottage->playButton));
      Frames(40);
      EXPECT_TRUE(music.Plays("cottage_theme")) << music.played;
      if (pause) {
        soundtrack->OnStopButton(cottage);
        EXPECT_TRUE(cottage->paused);
      }
      ASSERT_NO_FATAL_FAILURE(ClickWidget("soundtrack_ce", "exit_btn"));
      for (int i = 0; i < 300 && Shown("soundtrack_ce"); ++i) Frame();
      ASSERT_FALSE(Shown("soundtrack_ce"));
      Frames(5);
      EXPECT_TRUE(music.Plays(pz2::PZ2MainMenuState::kMenuMusic)) << "the menu's theme again: " << music.played;
    }
    // Opened and closed without a track: the theme goes on undisturbed.
    music.played.clear();
    ASSERT_NO_FATAL_FAILURE(Open("soundtrack_ce", ""));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("soundtrack_ce", "exit_btn"));
    for (int i = 0; i < 300 && Shown("soundtrack_ce"); ++i) Frame();
    EXPECT_TRUE(music.played.empty()) << "nothing restarted: " << music.played;
    EXPECT_FALSE(music.stopped);
  });
}

// Over the game itself the soundtrack gives back the room's music, which
// the in-game state does not name: the hall's cottage theme after the
// garden's theme played from the list.
TEST_F(BonusPopupsPlay, ClosingTheSoundtrackInPlayBringsTheRoomsMusicBack) {
  Play([&] {
    ListeningMusic music;
    ListeningMusic::Use use(music);
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* game = HOMGameState::Current();
    ASSERT_TRUE(game && game->GetRoom() && game->GetRoom()->GetRoomInfo());
    ASSERT_EQ(game->GetRoom()->GetRoomInfo()->music, "cottage_theme") << game->GetRoom()->GetName();
    ASSERT_EQ(gameflow::GameFlowManager::Instance().GetCurrentState(), game);
    EXPECT_TRUE(game->GetMusicName().empty()) << "the state leaves its music to its rooms";
    Frames(5);
    // The hall's sounds pick a track of the cottage's music set.
    ASSERT_TRUE(music.Plays("cottage_theme") || music.Plays("cottage_hearth"))
        << "the hall's music plays: " << music.history;

    HOMGameRMS::Instance()->SetKeywordList("visited_garden", false, nullptr, false);
    ASSERT_NO_FATAL_FAILURE(Open("soundtrack_ce", ""));
    auto* soundtrack = Registered<hom::HOMCESoundtrackUI>("soundtrack_ce");
    ASSERT_NE(soundtrack, nullptr);
    hom::HOMCESoundtrackUI::Row* garden = soundtrack->FindRow("garden_theme");
    ASSERT_NE(garden, nullptr);
    ASSERT_TRUE(soundtrack->IsUnlocked(garden->entry));
    ASSERT_NO_FATAL_FAILURE(ClickWidgetOf(garden->playButton));
    Frames(40);
    EXPECT_TRUE(music.Plays("garden_theme")) << music.played;
    ASSERT_NO_FATAL_FAILURE(ClickWidget("soundtrack_ce", "exit_btn"));
    for (int i = 0; i < 300 && Shown("soundtrack_ce"); ++i) Frame();
    ASSERT_FALSE(Shown("soundtrack_ce"));
    Frames(5);
    EXPECT_TRUE(music.Plays("cottage_theme")) << "the hall's music again: " << music.played;
  });
}

TEST_F(BonusPopupsPlay, ThePurchasePopupOpensByNameAndSaysWhatItCannotOffer) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheBonusScreen());
    SetKeywords("ceval_coins[1234]");
    ASSERT_NO_FATAL_FAILURE(Open("purchase_ce_popup", "search_theme[SOUNDTRACK]"));
    auto* purchase = Registered<hom::HOMCEPurchaseUI>("purchase_ce_popup");
    ASSERT_NE(purchase, nullptr);
    ASSERT_NE(purchase->GetEntry(), nullptr);
    EXPECT_EQ(purchase->GetEntry()->Name, "search_theme");
    gameflow::UIPopup* panel = gameflow::UIPopupManager::Instance().FindPopup("purchase_ce_popup");
    EXPECT_EQ(panel->FindWidget("currency_coins")->GetText(), "1,234");
    EXPECT_EQ(panel->FindWidget("purchase_title")->GetText(), "search_theme");
    EXPECT_EQ(panel->FindWidget("purchase_desc")->GetText(), "search_theme_desc");
    purchase->OnPurchaseButton();
    for (int i = 0; i < 300 && Shown("purchase_ce_popup"); ++i) Frame();
    EXPECT_FALSE(Shown("purchase_ce_popup"));
    EXPECT_EQ(HOMGameRMS::Instance()->GetKeywordLevel("ceval_coins"), 1229);

    // What the popup cannot offer keeps it closed, with a line that says why.
    for (const char* text : {"search_theme[soundtrack]", "search_theme[music]", "search_theme", "", "nothing[soundtrack]"}) {
      hom::HOMPopupContainer::Instance().ShowPopup("purchase_ce_popup", text);
      Frames(5);
      EXPECT_FALSE(Shown("purchase_ce_popup")) << text;
    }
    const std::string log = Log();
    EXPECT_NE(log.find("Unrecognized content type: music"), std::string::npos);
    EXPECT_NE(log.find("Incomplete data 'search_theme', unable to setup purchase UI"), std::string::npos);
    EXPECT_NE(log.find("No data was provided to setup purchase UI"), std::string::npos);
    EXPECT_NE(log.find("Could not find data for content: nothing[soundtrack]"), std::string::npos);
  });
}

TEST_F(BonusPopupsPlay, GalleriesFollowTheDesktopsShapeAndTheirOwnRules) {
  testing_util::TempDir pictures;
  setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheBonusScreen());
    hom::WallpaperInfo* hall = hom::WallpaperData::Instance()->Find("wall_hall");
    ASSERT_NE(hall, nullptr);
    const std::filesystem::path folder = std::filesystem::path(pictures.Path()) / "My games" / "Glimmerox";
    // A wide desktop (1920 x 1080) takes the wide picture, a square one
    // (1280 x 1024) the other.
    for (int32_t wide : {1, 0}) {
      SCOPED_TRACE(wide);
      hom::HOMCEWallpapersUI::WideOverride() = wide;
      hom::HOMCEPopupBase::ShowWithEntry("wallpaper_popup", "", hall);
      ASSERT_NO_FATAL_FAILURE(Open("wallpaper_popup", ""));
      auto* viewer = Registered<hom::HOMCEWallpaperPopupUI>("wallpaper_popup");
      EXPECT_EQ(viewer->GetAspectIndex(), wide);
      EXPECT_EQ(viewer->GetListed().Count(), 1) << "the garden's wallpaper is not bought";
      viewer->OnConfirm();
      EXPECT_TRUE(std::filesystem::exists(folder / (wide ? "wall_hall_16x9.png" : "wall_hall_4x3.png"))) << Log();
      Frames(30);
      if (Shown(gameflow::UIPopupManager::kPromptName)) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget(gameflow::UIPopupManager::kPromptName, "btn_ok"));
      }
      ASSERT_NO_FATAL_FAILURE(Close("wallpaper_popup"));
      // The viewer gives way to its gallery.
      ASSERT_NO_FATAL_FAILURE(Open("wallpaper_ce", ""));
      ASSERT_NO_FATAL_FAILURE(Close("wallpaper_ce"));
    }
    hom::HOMCEWallpapersUI::WideOverride() = -1;

    // The cottage's sketch asks for the unlocked door: locked in the
    // gallery, and, though not for sale, in the viewer too (its condition
    // is honoured there as well); the viewer opened twice shows each
    // sketch once.
    ASSERT_NO_FATAL_FAILURE(Open("concept_art_ce", ""));
    auto* gallery = Registered<hom::HOMCEConceptArtUI>("concept_art_ce");
    hom::ConceptArtInfo* cottage = hom::ConceptArtData::Instance()->Find("sketch_cottage");
    ASSERT_TRUE(gallery && cottage);
    EXPECT_EQ(gallery->GetList()->GetItemCount(), 2) << "a locked sketch with its locked icon is listed";
    EXPECT_FALSE(gallery->IsUnlocked(cottage));
    auto* viewer = Registered<hom::HOMCEConceptArtPopupUI>("concept_art_popup_ce");
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->IsUnlocked(cottage));
    for (int round = 0; round < 2; ++round) {
      hom::HOMCEPopupBase::ShowWithEntry("concept_art_popup_ce", "", hom::ConceptArtData::Instance()->GetAt(0));
      ASSERT_NO_FATAL_FAILURE(Open("concept_art_popup_ce", ""));
      EXPECT_EQ(viewer->GetList()->GetItemCount(), 1);
      ASSERT_NO_FATAL_FAILURE(Close("concept_art_popup_ce"));
    }

    // The cutscene list's cheat, written in capitals, opens every entry and
    // stays when the list comes back from a replay with no parameter.
    ASSERT_NO_FATAL_FAILURE(Close("concept_art_ce"));
    ASSERT_NO_FATAL_FAILURE(Open("cutscene_list", "CHEAT"));
    auto* list = Registered<hom::HOMCECutsceneListUI>("cutscene_list");
    EXPECT_TRUE(list->IsCheat());
    EXPECT_TRUE(list->IsUnlocked(hom::CutsceneData::Instance()->Find("keeper_youth")));
    ASSERT_NO_FATAL_FAILURE(Close("cutscene_list"));
    hom::GetCEReplayFlags().cutsceneListWaiting = true;
    ASSERT_NO_FATAL_FAILURE(Open("cutscene_list", ""));
    EXPECT_TRUE(list->IsCheat()) << "kept while the list waited for a replay";
    EXPECT_FALSE(hom::GetCEReplayFlags().cutsceneListWaiting) << "cleared once open";
    ASSERT_NO_FATAL_FAILURE(Close("cutscene_list"));
    ASSERT_NO_FATAL_FAILURE(Open("cutscene_list", ""));
    EXPECT_FALSE(list->IsCheat());
  });
  unsetenv("XDG_PICTURES_DIR");
}

// The first toast in play, once the tutorial has begun, is followed three
// quiet frames later by the achievements' tutorial, once per profile.
TEST_F(BonusPopupsPlay, TheFirstToastInPlayLeadsToTheAchievementsTutorialOnce) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    auto* achievements = dynamic_cast<PZ2Achievements*>(app_->GetAchievements());
    ASSERT_NE(achievements, nullptr);
    for (int i = 0; i < 600 && gameflow::UIPopupManager::Instance().CountVisible(false, nullptr) > 0; ++i) Frame();
    PZ2SetProfileValue(kValueTutorialStarted, 1);
    EXPECT_EQ(achievements->GetTutorialCountdown(), 0);
    achievements->SetKeyword("entered_cottage");
    achievements->SetKeyword("lamp_lit");
    bool armed = false;
    for (int i = 0; i < 120 && !armed; ++i) {
      Frame();
      armed = achievements->GetTutorialCountdown() > 0;
    }
    ASSERT_TRUE(armed) << "the toast armed the tutorial\n" << Log();
    HOMGameState* game = HOMGameState::Current();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 1200 && PZ2GetProfileValue(kValueAchievementsTutorial) == 0; ++i) Frame();
    EXPECT_EQ(PZ2GetProfileValue(kValueAchievementsTutorial), 1) << Log();
    ASSERT_NE(game->GetTutorial(), nullptr);
    // A later toast does not arm it again.
    achievements->SetKeyword("note_read");
    Frames(120);
    EXPECT_EQ(achievements->GetTutorialCountdown(), 0);
  });
}

// Escape leaves the bonus menu up; a gallery with nothing to list says so
// in its own words, else in the common ones, and stays closed.
TEST_F(BonusPopupsPlay, TheMenuStaysOnEscapeAndAnEmptyGallerySaysSo) {
  UseSampleCopy();
  std::filesystem::copy(std::filesystem::path(PZ_SOURCE_DATA).parent_path() / "data_ce", sampleCopy_.Path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  sampleCopy_.Write("infos/soundtrack.lua", "Soundtrack = {}\n");
  sampleCopy_.Write("infos/conceptart.lua", "ConceptArt = {}\n");
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheBonusScreen());
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Frames(60);
    EXPECT_TRUE(Shown("bonus_ce")) << "Escape does not close the bonus menu";
    EXPECT_TRUE(InState(pz2::PZ2ExtrasMenuState::kName));

    ASSERT_NO_FATAL_FAILURE(ClickWidget("bonus_ce", "soundtrack_btn"));
    Frames(30);
    EXPECT_FALSE(Shown("soundtrack_ce"));
    gameflow::UIPopup* box = gameflow::UIPopupManager::Instance().FindPopup(gameflow::UIPopupManager::kPromptName);
    ASSERT_TRUE(box && Shown(gameflow::UIPopupManager::kPromptName));
    EXPECT_EQ(util::ToUtf8(box->FindWidget("messagebox")->GetDisplayedText()), "No music to listen to yet.");
    ASSERT_NO_FATAL_FAILURE(ClickWidget(gameflow::UIPopupManager::kPromptName, "btn_ok"));
    for (int i = 0; i < 300 && Shown(gameflow::UIPopupManager::kPromptName); ++i) Frame();

    ASSERT_NO_FATAL_FAILURE(ClickWidget("bonus_ce", "conceptart_btn"));
    Frames(30);
    EXPECT_FALSE(Shown("concept_art_ce"));
    ASSERT_TRUE(Shown(gameflow::UIPopupManager::kPromptName));
    EXPECT_EQ(util::ToUtf8(box->FindWidget("messagebox")->GetDisplayedText()), "Nothing here yet: play on.");
  });
}

// The garden's wallpaper is on sale for four coins: the gallery lists it
// with its lock and price, a click on it opens its purchase with the price
// beside the balance, and the purchase button buys it; the gallery drops
// the lock at once, and the viewer then shows both wallpapers' pictures.
TEST_F(BonusPopupsPlay, ALockedWallpaperOnSaleIsListedWithItsPriceAndBoughtFromTheGallery) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheBonusScreen());
    SetKeywords("ceval_coins[10]");
    hom::HOMCEWallpapersUI::WideOverride() = 0;
    ASSERT_NO_FATAL_FAILURE(Open("wallpaper_ce", ""));
    auto* gallery = Registered<hom::HOMCEWallpapersUI>("wallpaper_ce");
    ASSERT_NE(gallery, nullptr);
    hom::WallpaperInfo* garden = hom::WallpaperData::Instance()->Find("wall_garden");
    ASSERT_NE(garden, nullptr);
    ASSERT_FALSE(gallery->IsUnlocked(garden));
    ASSERT_EQ(gallery->GetList()->GetItemCount(), 2) << "the locked wallpaper on sale is listed";
    ui::UIWidget* cell = gallery->GetList()->FindCellByData(garden);
    ASSERT_NE(cell, nullptr);
    ui::UIWidget* price = cell->FindChild("wallpaper_price");
    ASSERT_NE(price, nullptr);
    EXPECT_TRUE(price->IsVisible());
    EXPECT_EQ(price->GetText(), "4");
    EXPECT_TRUE(ShowsPicture(cell, garden->IconLocked[0])) << cell->GetStateImageName(0);

    ASSERT_NO_FATAL_FAILURE(ClickWidgetOf(cell));
    for (int i = 0; i < 120 && !Shown("purchase_ce_popup"); ++i) Frame();
    ASSERT_TRUE(Shown("purchase_ce_popup")) << "a pick of the locked wallpaper offers it\n" << Log();
    auto* purchase = Registered<hom::HOMCEPurchaseUI>("purchase_ce_popup");
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->GetEntry(), garden);
    gameflow::UIPopup* panel = gameflow::UIPopupManager::Instance().FindPopup("purchase_ce_popup");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->FindWidget("cost_coins"), nullptr);
    EXPECT_EQ(panel->FindWidget("cost_coins")->GetText(), "4") << "the price";
    EXPECT_EQ(panel->FindWidget("currency_coins")->GetText(), "10") << "beside the balance";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("purchase_ce_popup", "purchase_button"));
    for (int i = 0; i < 300 && Shown("purchase_ce_popup"); ++i) Frame();
    EXPECT_FALSE(Shown("purchase_ce_popup"));
    EXPECT_EQ(HOMGameRMS::Instance()->GetKeywordLevel("ceval_coins"), 6);
    EXPECT_TRUE(gallery->IsUnlocked(garden));
    ASSERT_TRUE(Shown("wallpaper_ce"));
    cell = gallery->GetList()->FindCellByData(garden);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(ShowsPicture(cell, garden->Icon[0])) << "the lock is gone at once: " << cell->GetStateImageName(0);
    EXPECT_FALSE(cell->FindChild("wallpaper_price")->IsVisible());

    // Bought, it opens in the viewer, which shows the wallpaper itself.
    ASSERT_NO_FATAL_FAILURE(ClickWidgetOf(cell));
    for (int i = 0; i < 120 && !Shown("wallpaper_popup"); ++i) Frame();
    ASSERT_TRUE(Shown("wallpaper_popup")) << Log();
    auto* viewer = Registered<hom::HOMCEWallpaperPopupUI>("wallpaper_popup");
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetListed().Count(), 2);
    ui::UIWidget* view = viewer->GetList()->FindCellByData(garden);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(ShowsPicture(view, garden->Image[0])) << view->GetStateImageName(0);
    hom::HOMCEWallpapersUI::WideOverride() = -1;
  });
}

// A purchase from the cutscene list or the soundtrack drops the bought
// row's lock while the list stays open.
TEST_F(BonusPopupsPlay, TheOpenListsDropABoughtRowsLockAtOnce) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheBonusScreen());
    SetKeywords("ceval_coins[10]");
    ASSERT_NO_FATAL_FAILURE(Open("cutscene_list", ""));
    auto* list = Registered<hom::HOMCECutsceneListUI>("cutscene_list");
    ASSERT_NE(list, nullptr);
    hom::CutsceneInfo* youth = hom::CutsceneData::Instance()->Find("keeper_youth");
    ASSERT_NE(youth, nullptr);
    ui::UIWidget* row = list->GetList()->FindCellByData(youth);
    ASSERT_NE(row, nullptr);
    ui::UIWidget* icon = row->FindChild("video_icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(ShowsPicture(icon, youth->ImageLocked)) << icon->GetStateImageName(0);
    ASSERT_NO_FATAL_FAILURE(ClickWidgetOf(icon));
    for (int i = 0; i < 120 && !Shown("purchase_ce_popup"); ++i) Frame();
    ASSERT_TRUE(Shown("purchase_ce_popup")) << Log();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("purchase_ce_popup", "purchase_button"));
    for (int i = 0; i < 300 && Shown("purchase_ce_popup"); ++i) Frame();
    ASSERT_TRUE(Shown("cutscene_list"));
    row = list->GetList()->FindCellByData(youth);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(ShowsPicture(row->FindChild("video_icon"), youth->Image)) << "the cutscene row's lock is gone";
    ASSERT_NO_FATAL_FAILURE(Close("cutscene_list"));

    ASSERT_NO_FATAL_FAILURE(Open("soundtrack_ce", ""));
    auto* soundtrack = Registered<hom::HOMCESoundtrackUI>("soundtrack_ce");
    ASSERT_NE(soundtrack, nullptr);
    hom::HOMCESoundtrackUI::Row* search = soundtrack->FindRow("search_theme");
    ASSERT_TRUE(search && search->playButton);
    EXPECT_TRUE(ShowsPicture(search->playButton, search->entry->ImageLocked)) << search->playButton->GetStateImageName(0);
    ASSERT_NO_FATAL_FAILURE(ClickWidgetOf(search->playButton));
    for (int i = 0; i < 120 && !Shown("purchase_ce_popup"); ++i) Frame();
    ASSERT_TRUE(Shown("purchase_ce_popup")) << Log();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("purchase_ce_popup", "purchase_button"));
    for (int i = 0; i < 300 && Shown("purchase_ce_popup"); ++i) Frame();
    EXPECT_EQ(HOMGameRMS::Instance()->GetKeywordLevel("ceval_coins"), 2);
    ASSERT_TRUE(Shown("soundtrack_ce"));
    search = soundtrack->FindRow("search_theme");
    ASSERT_TRUE(search && search->playButton);
    EXPECT_TRUE(ShowsPicture(search->playButton, search->entry->ImageOff)) << "the track's lock is gone";
    // The garden's track opens only once the garden is visited.
    hom::HOMCESoundtrackUI::Row* garden = soundtrack->FindRow("garden_theme");
    ASSERT_NE(garden, nullptr);
    EXPECT_FALSE(soundtrack->IsUnlocked(garden->entry));
    EXPECT_TRUE(ShowsPicture(garden->playButton, garden->entry->ImageLocked));
  });
}

// A replay whose row names a story that is not there says so, naming the
// row, and the player is not left on it.
TEST_F(BonusPopupsPlay, AReplayOfAMissingStoryLogsItsRow) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheBonusScreen());
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    hom::HOMCECutsceneState* viewer = hom::HOMCECutsceneState::Viewer();
    ASSERT_NE(viewer, nullptr);
    viewer->StartReplay("no_such_story");
    for (int i = 0; i < 1200 && flow.GetCurrentState() != viewer; ++i) Frame();
    for (int i = 0; i < 2400 && !Settled(pz2::PZ2ExtrasMenuState::kName); ++i) Frame();
    EXPECT_TRUE(Settled(pz2::PZ2ExtrasMenuState::kName)) << Log();
    EXPECT_NE(Log().find("Bonus replay: the row 'no_such_story' of infos/cutscene_list.lua names no story"),
              std::string::npos)
        << Log();
  });
}

// A replay entered with nothing to go back to (the viewer came from
// itself) does not leave the player on the finished story: the bonus
// screen takes them, with a line that says so.
TEST_F(BonusPopupsPlay, AReplayWithNoStateToReturnToEndsOnTheBonusScreen) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    hom::HOMCECutsceneState* viewer = hom::HOMCECutsceneState::Viewer();
    ASSERT_NE(viewer, nullptr);
    viewer->StartReplay("keeper_youth");
    for (int i = 0; i < 1200 && flow.GetCurrentState() != viewer; ++i) Frame();
    ASSERT_EQ(flow.GetCurrentState(), viewer) << Log();
    EXPECT_EQ(viewer->GetReturnName(), "main_menu");
    flow.EnterState(viewer);
    EXPECT_EQ(viewer->GetReturnName(), "") << "the viewer is no state to go back to";
    for (int i = 0; i < 2400 && !Settled(pz2::PZ2ExtrasMenuState::kName); ++i) Frame();
    EXPECT_TRUE(Settled(pz2::PZ2ExtrasMenuState::kName)) << Log();
    EXPECT_EQ(viewer->GetReturnName(), pz2::PZ2ExtrasMenuState::kName);
    EXPECT_NE(Log().find("Bonus replay: no state '' to return to; going to bonus"), std::string::npos);
  });
}

// A list scrolled down before a replay comes back scrolled as it was.
TEST_F(BonusPopupsPlay, TheCutsceneListKeepsItsScrollOverAReplay) {
  UseSampleCopy();
  std::filesystem::copy(std::filesystem::path(PZ_SOURCE_DATA).parent_path() / "data_ce", sampleCopy_.Path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  // Six rows where three show at once; the story played is the fourth.
  std::string rows = "CutsceneList = {\n";
  for (const char* name : {"arrival", "ending", "extra_a", "keeper_youth", "extra_b", "extra_c"})
    rows += std::string("  { Name = '") + name + "', Title = 'T', Image = 'ui_img/bonus_thumb_arrival.png', " +
            "ImageLocked = 'ui_img/bonus_thumb_arrival_locked.png' },\n";
  rows += "}\n";
  sampleCopy_.Write("infos/cutscene_list.lua", rows);
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheBonusScreen());
    ASSERT_NO_FATAL_FAILURE(Open("cutscene_list", "cheat"));
    auto* list = Registered<hom::HOMCECutsceneListUI>("cutscene_list");
    ASSERT_NE(list, nullptr);
    ui::UIScrollList* scroll = list->GetList();
    ASSERT_NE(scroll, nullptr);
    ASSERT_EQ(scroll->GetItemCount(), 6);
    ASSERT_GT(scroll->GetScrollRange().y, 0.0f) << "the rows do not fit";
    scroll->ScrollToY(scroll->GetScrollRange().y, true);
    Frames(2);
    const math::Vec2 scrolled = scroll->GetScrollPos();
    ASSERT_GT(scrolled.y, 0.0f);
    hom::CutsceneInfo* youth = hom::CutsceneData::Instance()->Find("keeper_youth");
    ASSERT_NE(youth, nullptr);
    ui::UIWidget* cell = scroll->FindCellByData(youth);
    ASSERT_NE(cell, nullptr) << "the last row shows once scrolled down";
    Click(cell->GetPosition().x + cell->GetSize().x * 0.5f, cell->GetPosition().y + cell->GetSize().y * 0.5f);

    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    bool viewed = false;
    for (int i = 0; i < 600 && !viewed; ++i) {
      Frame();
      viewed = flow.GetCurrentStateName() == hom::HOMCECutsceneState::kName;
    }
    ASSERT_TRUE(viewed) << Log();
    for (int i = 0; i < 2400 && !Settled(pz2::PZ2ExtrasMenuState::kName); ++i) Frame();
    ASSERT_TRUE(Settled(pz2::PZ2ExtrasMenuState::kName)) << Log();
    ASSERT_NO_FATAL_FAILURE(Open("cutscene_list", ""));
    EXPECT_TRUE(list->IsCheat()) << "the mode kept over the replay";
    EXPECT_FLOAT_EQ(scroll->GetScrollPos().y, scrolled.y);
    EXPECT_NE(scroll->FindCellByData(youth), nullptr);
  });
}

// While the achievements' list is open the tutorial waits; it follows once
// the list is closed.
TEST_F(BonusPopupsPlay, TheAchievementsTutorialWaitsWhileTheListIsOpen) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    auto* achievements = dynamic_cast<PZ2Achievements*>(app_->GetAchievements());
    ASSERT_NE(achievements, nullptr);
    for (int i = 0; i < 600 && gameflow::UIPopupManager::Instance().CountVisible(false, nullptr) > 0; ++i) Frame();
    PZ2SetProfileValue(kValueTutorialStarted, 1);
    achievements->SetKeyword("entered_cottage");
    achievements->SetKeyword("lamp_lit");
    bool armed = false;
    for (int i = 0; i < 120 && !armed; ++i) {
      Frame();
      armed = achievements->GetTutorialCountdown() > 0;
    }
    ASSERT_TRUE(armed) << Log();
    achievements->Open();
    ASSERT_NO_FATAL_FAILURE(Open("show_achievement", ""));
    Frames(600);
    EXPECT_EQ(PZ2GetProfileValue(kValueAchievementsTutorial), 0) << "not over the open list";
    EXPECT_GT(achievements->GetTutorialCountdown(), 0) << "still waiting";
    gameflow::UIPopupManager::Instance().HidePopup("show_achievement", false);
    for (int i = 0; i < 300 && Shown("show_achievement"); ++i) Frame();
    ASSERT_FALSE(Shown("show_achievement"));
    for (int i = 0; i < 1200 && PZ2GetProfileValue(kValueAchievementsTutorial) == 0; ++i) Frame();
    EXPECT_EQ(PZ2GetProfileValue(kValueAchievementsTutorial), 1) << Log();
  });
}

}  // namespace
