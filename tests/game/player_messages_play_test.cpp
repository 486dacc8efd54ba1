// What the player must know reaches the screen: a record store restored
// from its backup, a store started afresh because both its copies were
// damaged, a save that failed and a web page no browser could open each
// show the engine's stock message box in the game's own window, once; and
// the log says at its right level what happened.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/player_messages.h"
#include "core/utf.h"
#include "game/played_room.h"
#include "gameflow/ui_popup_manager.h"
#include "platform/system/url.h"
#include "ui/ui_manager.h"

namespace player_messages_play_test {

namespace fs = std::filesystem;
using played_game::PlayedRoom;

constexpr const char* kStoreFile = "pz2_quarrow.rms";

class PlayerMessagesPlay : public PlayedRoom {
 protected:
  fs::path SaveFolder() const { return fs::path(home_.Path()) / "Quarrow/GlimmeroxCE"; }

  // A store with one player, saved twice so that its backup holds the
  // player too.
  void WriteStoreWithBackup() {
    fs::create_directories(SaveFolder());
    PZ2GameRMS store(SaveFolder().string() + "/", kStoreFile);
    store.Load();
    ASSERT_TRUE(store.AddProfile("Keeper", "english", ""));
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(fs::exists(SaveFolder() / (std::string(kStoreFile) + "_")));
  }
  static void Damage(const fs::path& file) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(400);
    f.put('\x5A');
  }

  static std::string Displayed(const char* widget) {
    gameflow::UIPopup* p = gameflow::UIPopupManager::Instance().FindPopup("Prompt");
    ui::UIWidget* w = p ? p->FindWidget(widget) : nullptr;
    return w ? util::ToUtf8(w->GetDisplayedText()) : std::string("(no widget)");
  }
  // Runs until the message box is up and still, at most ten seconds.
  bool WaitForMessageBox() {
    for (int i = 0; i < 600; ++i) {
      if (Shown("Prompt") && gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr) == 0) return true;
      Frame();
    }
    return false;
  }
  // The box is closed with its button, and no other box follows it in the
  // next two seconds of play.
  void CloseAndExpectNoOther() {
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Prompt", "btn_ok"));
    for (int i = 0; i < 120; ++i) {
      Frame();
      ASSERT_FALSE(Shown("Prompt")) << "the message box came again";
    }
    EXPECT_EQ(PlayerMessages::Instance().Count(), 0u);
  }
  // The log's lines that hold the text.
  std::vector<std::string> LogLines(const std::string& text) const {
    std::vector<std::string> lines;
    std::istringstream in(Log());
    for (std::string line; std::getline(in, line);)
      if (line.find(text) != std::string::npos) lines.push_back(line);
    return lines;
  }
};

// The main file is damaged and its backup good: the game starts on the
// backup, says so in its message box over the main menu, once, and logs the
// restore as the warning it is (the damage itself is the error).
TEST_F(PlayerMessagesPlay, AStoreRestoredFromItsBackupIsToldOnceInTheGamesMessageBox) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WriteStoreWithBackup());
    Damage(SaveFolder() / kStoreFile);
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_EQ(app_->GetStore()->GetProfileCount(), 1) << "the player came back from the backup";
    ASSERT_TRUE(WaitForMessageBox()) << Log();
    EXPECT_EQ(Displayed("namebox"), "Saved Game Corrupted");
    EXPECT_EQ(Displayed("messagebox"), "Your profile has been corrupted and successfully restored from backup.");
    const std::vector<std::string> restored = LogLines("Savegame successfully restored from backup");
    ASSERT_EQ(restored.size(), 1u) << Log();
    EXPECT_NE(restored[0].find("[MSG_WARNING]"), std::string::npos) << restored[0];
    EXPECT_FALSE(LogLines("Invalid CRC32!").empty()) << "the damage is logged";
    EXPECT_TRUE(LogLines("Cannot find backup file").empty());
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectNoOther());
  });
}

// Both the main file and its backup are damaged: the game starts afresh,
// says so once over the new player's name dialog, and does not claim that
// it found no backup (it read one).
TEST_F(PlayerMessagesPlay, AStoreResetAfterBothCopiesWereDamagedIsToldOnce) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WriteStoreWithBackup());
    Damage(SaveFolder() / kStoreFile);
    Damage(SaveFolder() / (std::string(kStoreFile) + "_"));
    keepNameDialog_ = true;
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    EXPECT_EQ(app_->GetStore()->GetProfileCount(), 0);
    ASSERT_TRUE(WaitForMessageBox()) << Log();
    EXPECT_EQ(Displayed("namebox"), "Saved Game Corrupted");
    EXPECT_EQ(Displayed("messagebox"), "Your profile has been corrupted, and is being reset.");
    EXPECT_TRUE(Shown("CreateProfile")) << "the name dialog waits beneath it";
    // Beneath it indeed: the message, then the dimmer, then the name dialog,
    // whichever of the two came up first.
    gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
    ui::UIManager& ui = ui::UIManager::Instance();
    const auto index = [&](const char* name) {
      gameflow::UIPopup* p = popups.FindPopup(name);
      return p && p->panel ? ui.GetPanelIndex(p->panel) : -1;
    };
    ASSERT_NE(popups.GetDimmer(), nullptr);
    EXPECT_GT(index("Prompt"), ui.GetPanelIndex(popups.GetDimmer()));
    EXPECT_GT(ui.GetPanelIndex(popups.GetDimmer()), index("CreateProfile"));
    EXPECT_FALSE(LogLines("Restoring savegame from backup failed").empty()) << Log();
    EXPECT_TRUE(LogLines("Cannot find backup file").empty()) << "the backup was there and was read";
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectNoOther());
    EXPECT_TRUE(Shown("CreateProfile"));
    EXPECT_GT(index("CreateProfile"), ui.GetPanelIndex(popups.GetDimmer())) << "the name dialog is no more dimmed";
  });
}

// A save that fails (the file cannot be written where the store keeps it)
// is told in the game's message box, with the file and the system's reason,
// once for a run of failures: walking on saves again and fails again
// without a second box. Once a save has worked, a later failure is told
// again.
TEST_F(PlayerMessagesPlay, AFailedSaveIsToldOnceForARunOfFailures) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    // The store's temporary file cannot be made: a folder stands in its way.
    const fs::path blocker = SaveFolder() / "pz2_quarrow.tmp";
    fs::create_directories(blocker);
    // The box comes over the arrival pages, which the player skips after.
    ASSERT_NO_FATAL_FAILURE(ClickPlay(true));
    ASSERT_TRUE(WaitForMessageBox()) << Log();
    EXPECT_EQ(Displayed("namebox"), "Saving Failed");
    const std::string text = Displayed("messagebox");
    EXPECT_NE(text.find("The game could not be saved."), std::string::npos) << text;
    EXPECT_NE(text.find("pz2_quarrow.tmp: Is a directory"), std::string::npos) << text;
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectNoOther());
    ASSERT_NO_FATAL_FAILURE(SkipStory());
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    // The garden is a main room: entering it saves, and fails again.
    const size_t failures = LogLines("Unable to create the save file").size();
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    EXPECT_GT(LogLines("Unable to create the save file").size(), failures) << "the save was tried";
    for (int i = 0; i < 120; ++i) {
      Frame();
      ASSERT_FALSE(Shown("Prompt")) << "a second box for the same run of failures";
    }
    // The way is clear again: the next save works, and a failure after it
    // is a new one.
    fs::remove(blocker);
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    EXPECT_FALSE(Shown("Prompt"));
    fs::create_directories(blocker);
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_hall", "hall"));
    EXPECT_TRUE(WaitForMessageBox()) << "a failure after a good save is told again";
  });
}

// "More Games" on a machine where no browser starts: the click on a link is
// answered on screen, in the game's message box naming the page.
TEST_F(PlayerMessagesPlay, ALinkNoBrowserCanOpenIsToldInTheGamesMessageBox) {
  Play([&] {
    platform::SetUrlLauncherForTest([](const std::vector<std::string>&) { return false; });
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    for (int i = 0; i < 600 && !Settled("main_menu"); ++i) Frame();
    ui::UIWidget* menu = ui::UIManager::Instance().FindPanel("main_menu");
    ui::UIWidget* more = menu ? menu->FindChild("MORE_GAMES") : nullptr;
    ASSERT_NE(more, nullptr);
    Click(more->GetPosition().x + more->GetSize().x * 0.5f, more->GetPosition().y + more->GetSize().y * 0.5f);
    ASSERT_TRUE(Shown("more_games"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("more_games", "link1"));
    ASSERT_TRUE(WaitForMessageBox()) << Log();
    EXPECT_EQ(Displayed("namebox"), "No Web Browser");
    EXPECT_NE(Displayed("messagebox").find("https://"), std::string::npos) << Displayed("messagebox");
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectNoOther());
    platform::SetUrlLauncherForTest(nullptr);
  });
}

}  // namespace player_messages_play_test
