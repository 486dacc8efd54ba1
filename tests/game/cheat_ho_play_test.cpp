// The developer's hidden-object cheat in the running game: at the study's
// desk a cheat profile's developer menu offers "Start cheat ho", which puts
// a copy of the desk's list in its place with every object to find; the
// copy's "Stop cheat ho" or Ctrl+A brings the desk's own list back, and a
// copy left by play brings nothing back.

#include <string>

#include "app/console.h"
#include "app/debug_menu.h"
#include "game/played_minigame.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/ho/hom_minigame_ho.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"

namespace {

class CheatHOPlay : public played_game::PlayedMinigame {
 protected:
  void CtrlKey(SDL_Keycode key, SDL_Scancode scancode) {
    SDL_SetModState(KMOD_LCTRL);
    Key(key, scancode);
    SDL_SetModState(KMOD_NONE);
  }
  void ToStudy() {
    Start(683, 384);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    UntilRoomTakesInput();
    Through("exit_to_garden", "garden");
    Through("exit_to_study", "study");
    UntilRoomTakesInput();
    ASSERT_TRUE(Room() && Room()->GetName() == "study");
  }
  // Runs a developer-menu entry of the group as the menu's click does.
  void RunEntry(const char* name, const std::string& group) {
    dd::DebugMenu& menu = dd::DebugMenu::Instance();
    CtrlKey(SDLK_d, SDL_SCANCODE_D);
    ASSERT_TRUE(menu.IsOpen());
    dd::DebugMenu::Entry* entry = menu.FindEntry(name, group);
    ASSERT_NE(entry, nullptr) << name << " in " << group;
    entry->action(entry->userData, entry->argument);
    CtrlKey(SDLK_d, SDL_SCANCODE_D);
  }
  hom::HOMMinigameHO* Until(const char* name) {
    for (int i = 0; i < 1800; ++i) {
      hom::HOMMinigameOverlay* overlay = Shown();
      if (overlay && overlay->opened && !overlay->IsAnimating() && overlay->GetHolder()->GetData() &&
          overlay->GetHolder()->GetData()->name == name && overlay->GetHolder()->GetMinigame())
        return dynamic_cast<hom::HOMMinigameHO*>(overlay->GetHolder()->GetMinigame());
      Frame();
    }
    ADD_FAILURE() << name << " did not open\n" << Log();
    return nullptr;
  }
};

TEST_F(CheatHOPlay, StartCheatHoListsEveryObjectAndStopCheatHoReturns) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToStudy());
    console::Console::Instance().Execute(":game study_ho");
    hom::HOMMinigameHO* desk = Until("study_ho");
    ASSERT_NE(desk, nullptr);
    ASSERT_NO_FATAL_FAILURE(RunEntry("Start cheat ho", "study_ho"));
    hom::HOMMinigameHO* copy = Until("CHEAT_study_ho");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->info, nullptr);
    EXPECT_EQ(copy->info->itemC, 999);
    EXPECT_EQ(copy->info->uiType, "ui_ho") << "the desk's own interface";
    const hom::ItemListInfo* list = hom::ItemListData::Instance()->Find("study_ho_list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(copy->chosenRows.size(), list->entries.size()) << "every object is to find";
    EXPECT_EQ(dd::DebugMenu::Instance().FindEntry("Start cheat ho", "CHEAT_study_ho"), nullptr);

    ASSERT_NO_FATAL_FAILURE(RunEntry("Stop cheat ho", "CHEAT_study_ho"));
    desk = Until("study_ho");
    ASSERT_NE(desk, nullptr) << "the desk's own list is back";
    EXPECT_EQ(desk->info->name, "study_ho");

    // Ctrl+A in the copy stops it as the menu's entry does.
    ASSERT_NO_FATAL_FAILURE(RunEntry("Start cheat ho", "study_ho"));
    ASSERT_NE(Until("CHEAT_study_ho"), nullptr);
    CtrlKey(SDLK_a, SDL_SCANCODE_A);
    desk = Until("study_ho");
    ASSERT_NE(desk, nullptr) << "Ctrl+A brings the desk's list back";

    // Started again, the copy is the same record; left by play, it brings
    // nothing back.
    ASSERT_NO_FATAL_FAILURE(RunEntry("Start cheat ho", "study_ho"));
    copy = Until("CHEAT_study_ho");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(hom::MinigameData::Instance()->Find("CHEAT_study_ho"), copy->info);
    copy->closing = true;
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr);
    Frames(30);
    EXPECT_EQ(Shown(), nullptr) << "no list reopens";
  });
}

}  // namespace
