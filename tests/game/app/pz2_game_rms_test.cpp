// The game's record store and settings: the volumes of a fresh store, the
// story scene kept per profile, and, in the game played in the test
// process, the settings popup's buttons by screen and by player, the
// profile list and the offered name, and a profile deleted while its room
// is loaded.

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "common/temp_dir.h"
#include "core/utf.h"
#include "game/played_room.h"
#include "game/app/pz2_game_rms.h"
#include "game/app/pz2_game_settings.h"
#include "game/app/pz2_profile.h"
#include "gameflow/game_settings.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_profile_data.h"
#include "hom/data/map_data.h"
#include "hom/root/hom_framework.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using played_game::PlayedRoom;

TEST(PZ2GameStore, AFreshStoreHasTheGamesVolumesAndKeepsAStorySceneAPlayer) {
  hom::HOMFramework framework;
  testing_util::TempDir saves;
  PZ2GameRMS store(saves.Path() + "/", "pz2.rms");
  store.Load();
  GameRMS::SetInstance(&store);
  EXPECT_FLOAT_EQ(store.GetMusicVolume(), 70.0f);
  EXPECT_FLOAT_EQ(store.GetSoundVolume(), 70.0f);
  EXPECT_FLOAT_EQ(store.GetVoiceVolume(), 75.0f);
  EXPECT_EQ(PZ2GameRMS::Instance(), &store);

  // No player: nothing is kept.
  store.SetStoryScene("beach");
  EXPECT_EQ(store.GetStoryScene(), "");
  ASSERT_TRUE(store.AddProfile("Ann", "english", ""));
  ASSERT_TRUE(store.AddProfile("Bob", "english", ""));
  store.SetStoryScene("beach");
  EXPECT_EQ(store.GetStoryScene(), "beach");
  EXPECT_EQ(store.GetStoryScene(), "beach") << "reading keeps it";
  store.SelectProfile(0);
  EXPECT_EQ(store.GetStoryScene(), "") << "each player has a scene of their own";
  store.SelectProfile(1);
  store.SetStoryScene("");
  EXPECT_EQ(store.GetStoryScene(), "");
  EXPECT_EQ(store.GetStringData().FindSet(PZ2GameRMS::kStorySceneSet)->entries.Count(), 0)
      << "an empty scene removes the entry";
  GameRMS::SetInstance(nullptr);
  // The map areas the new players looked up were read from no data here.
  hom::DestroyTable<hom::HOMMapAreaData>();
  // The players go with the framework that made their records.
  hom::HOMProfileData::Instance().DeleteAll();
}

class GameSettingsPlay : public PlayedRoom {
 protected:
  static gameflow::UIPopupManager& Popups() { return gameflow::UIPopupManager::Instance(); }
  static GameSettings* Settings() {
    return dynamic_cast<GameSettings*>(GameApp::Instance() ? GameApp::Instance()->GetSettings() : nullptr);
  }
  static ui::UIWidget* Widget(const char* popup, const char* name) {
    gameflow::UIPopup* p = Popups().FindPopup(popup);
    return p ? p->FindWidget(name) : nullptr;
  }
  static bool Visible(const char* popup, const char* name) {
    ui::UIWidget* w = Widget(popup, name);
    return w && w->IsVisible();
  }
  // Opens the settings popup as the menu's button does and waits until it
  // stands still.
  void OpenSettings() {
    Settings()->OpenSettings();
    for (int i = 0; i < 300 && (!Shown("Settings") || Popups().CountAnimating(true, nullptr) > 0); ++i) Frame();
    ASSERT_TRUE(Shown("Settings"));
  }
  void CloseSettings() {
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Settings", "Resume"));
    for (int i = 0; i < 300 && Shown("Settings"); ++i) Frame();
    ASSERT_FALSE(Shown("Settings"));
  }
};

TEST_F(GameSettingsPlay, CreditsAndTheDifficultyShowOnlyInTheMainMenu) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(dynamic_cast<PZ2GameSettings*>(Settings()), nullptr) << "the game's settings";
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    EXPECT_TRUE(Visible("Settings", "Credits"));
    EXPECT_FALSE(Visible("Settings", "change_difficulty")) << "no game started yet";
    EXPECT_TRUE(Visible("Settings", "Language")) << "two languages to choose from";
    ASSERT_NE(Widget("Settings", "version"), nullptr);
    EXPECT_EQ(util::ToUtf8(Widget("Settings", "version")->GetDisplayedText()), "Version 1.0");
    ASSERT_NO_FATAL_FAILURE(CloseSettings());

    // One game started: the main menu offers the change.
    PZ2SetProfileValue(kValueGamesStarted, 1);
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    EXPECT_TRUE(Visible("Settings", "change_difficulty"));
    EXPECT_TRUE(PZ2GameSettings::CanChangeDifficulty());
    ASSERT_NO_FATAL_FAILURE(CloseSettings());

    // In the game neither the credits nor the change.
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    EXPECT_FALSE(Visible("Settings", "Credits"));
    EXPECT_FALSE(Visible("Settings", "change_difficulty"));
    EXPECT_FALSE(PZ2GameSettings::CanChangeDifficulty());
  });
}

TEST_F(GameSettingsPlay, WithOneLanguageTheLanguageButtonHides) {
  Play([&] {
    UseSampleCopy();
    std::filesystem::remove("localization/deutsch.bin");
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_NE(Widget("Settings", "Language"), nullptr);
    EXPECT_FALSE(Visible("Settings", "Language")) << "nothing to change to";
    EXPECT_TRUE(Visible("Settings", "Credits"));
  });
}

TEST_F(GameSettingsPlay, TheProfileListMarksThePlayerAndANewPlayerIsOfferedAFreeName) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    GameRMS* store = app_->GetStore();
    ASSERT_EQ(store->GetProfileNameAt(0), "Keeper") << "the offered name (DEFAULT_NAME_GOLD)";
    ASSERT_TRUE(store->AddProfile("Ann", "english", ""));
    Settings()->OpenProfileSelection();
    for (int i = 0; i < 300 && (!Shown("Profile") || Popups().CountAnimating(true, nullptr) > 0); ++i) Frame();
    ASSERT_TRUE(Shown("Profile"));
    struct Row {
      const char* name;
      const char* text;
      uint32_t textColour;
      uint32_t colour;
    };
    const Row rows[] = {{"ProfileEntry1", "Keeper", 0xFF808080u, 0xFF808080u},
                        {"ProfileEntry2", "Ann", 0xFF000000u, 0xFFFFFFFFu},
                        {"ProfileEntry3", "", 0xFF808080u, 0xFF808080u}};
    for (const Row& r : rows) {
      SCOPED_TRACE(r.name);
      ui::UIWidget* row = Widget("Profile", r.name);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->GetText(), r.text);
      EXPECT_EQ(row->GetTextBlock().colour, r.textColour);
      EXPECT_EQ(row->GetColor(), r.colour);
    }
    // A new player is offered the default name made free.
    Settings()->NewProfile();
    for (int i = 0; i < 300 && (!Shown("CreateProfile") || Popups().CountAnimating(true, nullptr) > 0); ++i) Frame();
    ASSERT_TRUE(Shown("CreateProfile"));
    EXPECT_EQ(util::ToUtf8(Widget("CreateProfile", "NAME")->GetDisplayedText()), "Keeper1");
  });
}

// The profile's chunks as they would be saved.
std::string ProfileBytes(GameRMS& store, int profile) {
  util::MemoryFile file;
  EXPECT_TRUE(file.Open());
  EXPECT_TRUE(store.WriteChunkBlock(file, profile));
  return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
}

TEST_F(GameSettingsPlay, DeletingThePlayerInTheHallSavesNothingOfTheHallIntoAnother) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    GameRMS* store = app_->GetStore();
    ASSERT_TRUE(store->AddProfile("Ann", "english", ""));
    EXPECT_EQ(PZ2GetProfileValue(kValueMapAreaBase), kAreaVisited) << "the first area waits for the new player";
    const GameRMS::ProfileSlot annSlot = store->GetSlot(1);
    const std::string annChunks = ProfileBytes(*store, 1);
    // Keeper plays in the hall, then is deleted with the hall loaded.
    store->SelectProfile(0);
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->GetName(), "hall");
    store->DeleteProfile(0);
    EXPECT_EQ(Room(), nullptr) << "the hall was unloaded";
    ASSERT_EQ(store->GetProfileCount(), 1);
    EXPECT_EQ(store->GetProfileNameAt(0), "Ann");
    EXPECT_EQ(std::memcmp(&store->GetSlot(0), &annSlot, sizeof annSlot), 0) << "Ann's values moved unchanged";
    EXPECT_EQ(ProfileBytes(*store, 0), annChunks) << "nothing of Keeper's hall was saved into Ann";
  });
}

}  // namespace
