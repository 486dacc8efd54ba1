// The developer tools in the running game: a cheat profile's Ctrl+D opens
// the developer menu in the game screen, its screenshot entry writes a JPEG
// into the save folder's "screenshots", the console's ":room" command walks
// to another room and its ":item" command gives the player an item, and the
// rooms' resources are tracked as they load.

#include <filesystem>

#include "app/console.h"
#include "app/debug_menu.h"
#include "game/played_game.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_res_man.h"
#include "hom/progress/hom_inventory.h"
#include "hom/state/hom_game_state.h"
#include "res/game_rms.h"

namespace {

using played_game::PlayedGame;

class DevToolsPlay : public PlayedGame {
 protected:
  // Ctrl held while the key is pressed and let go. Pushed events leave
  // SDL's own modifier state alone, so it is set as a held key sets it.
  void CtrlKey(SDL_Keycode key, SDL_Scancode scancode) {
    SDL_SetModState(KMOD_LCTRL);
    Key(key, scancode);
    SDL_SetModState(KMOD_NONE);
  }
};

TEST_F(DevToolsPlay, ACheatProfileGetsTheDeveloperMenuScreenshotsAndConsoleCommands) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    GameRMS* store = app_->GetStore();
    ASSERT_NE(store, nullptr);
    // A profile named with the access code of config.ini is a cheat profile.
    ASSERT_TRUE(store->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_TRUE(store->IsCheatProfile());
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    UntilRoomTakesInput();
    ASSERT_EQ(state->GetRoom()->GetName(), "hall");

    // The hall's pictures were recorded as its resources while it loaded.
    const hom::HOMRoomResMan::ROOM_DATA* hall = hom::HOMRoomResMan::Instance().FindRoom("hall");
    ASSERT_NE(hall, nullptr);
    EXPECT_GT(hall->resources.Count(), 10);

    dd::DebugMenu& menu = dd::DebugMenu::Instance();
    EXPECT_FALSE(menu.IsOpen());
    CtrlKey(SDLK_d, SDL_SCANCODE_D);
    EXPECT_TRUE(menu.IsOpen()) << "Ctrl+D opens the developer menu";
    ASSERT_NE(menu.FindEntry("Reset Room", "Room Debugging"), nullptr) << "with the cheat entries";
    CtrlKey(SDLK_d, SDL_SCANCODE_D);
    EXPECT_FALSE(menu.IsOpen());

    // The screenshot entry: the next frame goes to the save folder.
    dd::DebugMenu::Entry* shot = menu.FindEntry("Take Screenshot (No UI)", "System");
    ASSERT_NE(shot, nullptr);
    shot->action(shot->userData, shot->argument);
    Frames(3);
    const std::filesystem::path file = std::filesystem::path(store->GetSaveFolder()) / "screenshots/screenshot_0.jpg";
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_GT(std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0u, 1000u);
    EXPECT_EQ(state->GetScreenshotState(), HOMGameState::kScreenshotNone);
    EXPECT_TRUE(ui::UIManager::Instance().uiEnabled);

    // A console line walks to the study.
    console::Console::Instance().Execute(":room study");
    for (int i = 0; i < 600 && (!state->GetRoom() || state->GetRoom()->GetName() != "study"); ++i) Frame();
    ASSERT_NE(state->GetRoom(), nullptr);
    EXPECT_EQ(state->GetRoom()->GetName(), "study");
    EXPECT_NE(hom::HOMRoomResMan::Instance().FindRoom("study"), nullptr);
    // The game keeps no left room's pictures past the next room's load.
    EXPECT_EQ(hom::HOMRoomResMan::Instance().FindRoom("hall"), nullptr) << "the hall gave its pictures back";
  });
}

// ":item NAME[COUNT]" gives a cheat profile the item: it flies into the
// inventory and lands with its count (one without a count); an item the
// table does not know gives nothing.
TEST_F(DevToolsPlay, TheConsolesItemCommandGivesTheItemWithItsCount) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    GameRMS* store = app_->GetStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    UntilRoomTakesInput();
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    ASSERT_NE(inventory, nullptr);
    const auto count = [&](const char* name) {
      const hom::InventoryEntry* entry = inventory->FindEntry(name);
      return entry ? entry->count : 0;
    };
    const auto landed = [&](const char* name) {
      const hom::InventoryEntry* entry = inventory->FindEntry(name);
      return entry && entry->arriving == 0 ? entry->count : 0;
    };
    ASSERT_EQ(count("wick"), 0);
    ASSERT_EQ(count("lens_shard"), 0);
    console::Console::Instance().Execute(":item wick");
    console::Console::Instance().Execute(":item lens_shard[2]");
    console::Console::Instance().Execute(":item no_such_thing[4]");
    for (int i = 0; i < 600 && (landed("wick") < 1 || landed("lens_shard") < 2); ++i) Frame();
    EXPECT_EQ(landed("wick"), 1) << Log();
    EXPECT_EQ(landed("lens_shard"), 2);
    EXPECT_EQ(inventory->FindEntry("no_such_thing"), nullptr);
  });
}

}  // namespace
