// What a designer's rows and scripts can do to the running sample game, each
// written into a copy of the sample's tables: a delayed click on an item
// happens and leaves the hall free, a delayed gift survives leaving the room
// before it came, and a script function that starts itself without end is
// refused by name instead of holding the game in its frame.

#include <chrono>
#include <filesystem>
#include <string>

#include "game/played_room.h"
#include "game/pz2_game_state.h"
#include "hom/core/hom_game_rms.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/script/hom_action_script.h"
#include "hom/progress/hom_inventory.h"

namespace {

using played_game::PlayedRoom;

class DesignerRowsPlay : public PlayedRoom {
 protected:
  // A row appended to the sample's action lists.
  void AddActionRow(const std::string& row) {
    ASSERT_NO_FATAL_FAILURE(EditSample("infos/actions.lua", "Actions = {\n", "Actions = {\n  " + row + ",\n"));
  }
  // Into the hall, past the keeper's greeting, with the game answering.
  void IntoTheHall() {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->GetName(), "hall");
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
  }
  static bool HasKeyword(const char* name) {
    return HOMGameRMS::Instance() && HOMGameRMS::Instance()->TestKeywords(name, false, nullptr);
  }
  static int32_t Held(const char* item) {
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    const hom::HOMInventory::Entry* entry = inventory ? inventory->FindEntry(item) : nullptr;
    return entry ? entry->count : 0;
  }
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  static size_t Running(const char* function) {
    size_t n = 0;
    if (Room())
      for (const hom::HOMActionScriptObj* script : Room()->GetActionScripts()) n += script->GetName() == function;
    return n;
  }
};

// A function that starts itself twice in each of its runs, started by the
// hall's OnEnter: its copies would double every frame and hold the game in
// one. Each run may start one fresh copy; the second start is refused with a
// line naming the script file and the function, and the game goes on: the
// hall is left and entered again, and the store keeps the hall's functions
// small.
TEST_F(DesignerRowsPlay, AFunctionThatStartsItselfWithoutEndIsRefusedByName) {
  UseSampleCopy();
  ASSERT_NO_FATAL_FAILURE(EditSample("actions/hall.txt", ":function hall_door_hint",
                                     ":function runaway\nSET_KEYWORD[runaway_ran]\nSTART_FUNCTION[runaway]\n"
                                     "START_FUNCTION[runaway]\n:end\n\n:function hall_door_hint"));
  ASSERT_NO_FATAL_FAILURE(AddActionRow(R"({ Name = "hall_enter", Action = "START_FUNCTION", Var1 = "runaway" })"));
  Play(
      [&] {
        ASSERT_NO_FATAL_FAILURE(IntoTheHall());
        Frames(120);
        EXPECT_TRUE(HasKeyword("runaway_ran"));
        EXPECT_LE(Running("runaway"), 2u) << "one fresh copy a frame";
        const std::string line =
            "actions/hall.txt: function 'runaway' starts itself more than once in one frame; the further starts are "
            "refused";
        EXPECT_EQ(Count(Log(), line), 1u) << "said once\n" << Log();
        ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
        ASSERT_NO_FATAL_FAILURE(Through("garden_door", "hall"));
        Frames(60);
        EXPECT_LE(Running("runaway"), 2u);
      },
      std::chrono::seconds(120));
  // The game closed in the hall: its store holds the hall's few functions.
  const std::string store = home_ / "Quarrow/GlimmeroxCE/pz2_quarrow.rms";
  ASSERT_TRUE(std::filesystem::exists(store));
  EXPECT_LT(std::filesystem::file_size(store), 256u * 1024u);
}

}  // namespace
