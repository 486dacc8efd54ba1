// What a designer's rows and scripts can do to the running sample game, each
// written into a copy of the sample's tables: a delayed click on an item
// happens and leaves the hall free, a delayed gift survives leaving the room
// before it came, and a script function that starts itself without end is
// refused by name instead of holding the game in its frame.

#include <chrono>
#include <filesystem>
#include <string>

#include "game/played_room.h"
#include "game/states/pz2_game_state.h"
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
    const hom::InventoryEntry* entry = inventory ? inventory->FindEntry(item) : nullptr;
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

// A click on the hall's key, asked for by a row of the hall's OnEnter one
// second after the player comes in: it waits out its delay, the key is
// clicked as if by the player (picked up, the row's list runs), and the
// hall is free again, so hints and clicks answer.
TEST_F(DesignerRowsPlay, ADelayedClickOnAnItemHappensAndLeavesTheRoomFree) {
  UseSampleCopy();
  ASSERT_NO_FATAL_FAILURE(AddActionRow(
      R"({ Name = "hall_enter", Action = "TRIGGER_ITEM", Var1 = "key", Var2 = "SET_KEYWORD[key_clicked_for_me]", )"
      R"(Delay = 1 })"));
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    for (int i = 0; i < 1800 && !HasKeyword("key_clicked_for_me"); ++i) Frame();
    EXPECT_TRUE(HasKeyword("key_clicked_for_me")) << "the click happened and its list ran";
    Frames(60);
    EXPECT_EQ(Held("key"), 1) << "the key was picked up by the click";
    EXPECT_FALSE(Room()->IsBusy(true)) << "nothing holds the hall";
  });
}

// The garden gives a trowel and a keyword three seconds after the player
// comes in; the player walks back into the hall before that. Nothing is
// given while the garden is left, and both are given as soon as the player
// is back in the garden, once.
TEST_F(DesignerRowsPlay, ADelayedGiftOfARoomLeftTooEarlyComesWhenTheRoomIsEnteredAgain) {
  UseSampleCopy();
  ASSERT_NO_FATAL_FAILURE(
      AddActionRow(R"({ Name = "garden_enter", Action = "ADD_INVENTORY_INSTANT", Var1 = "trowel", Delay = 3 })"));
  ASSERT_NO_FATAL_FAILURE(
      AddActionRow(R"({ Name = "garden_enter", Action = "SET_KEYWORD", Var1 = "trowel_came", Delay = 3 })"));
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("garden_door", "hall"));
    ASSERT_EQ(Held("trowel"), 0) << "the way back took less than the delay";
    Frames(300);
    EXPECT_EQ(Held("trowel"), 0) << "not given while the garden is left";
    EXPECT_FALSE(HasKeyword("trowel_came"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    EXPECT_EQ(Held("trowel"), 1) << "given on the way back in";
    EXPECT_TRUE(HasKeyword("trowel_came"));
  });
}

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
      });
  // The game closed in the hall: its store holds the hall's few functions.
  const std::string store = home_ / "Quarrow/GlimmeroxCE/pz2_quarrow.rms";
  ASSERT_TRUE(std::filesystem::exists(store));
  EXPECT_LT(std::filesystem::file_size(store), 256u * 1024u);
}

}  // namespace
