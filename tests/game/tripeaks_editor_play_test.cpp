// The tri-peaks editor in the running game, as a developer with a cheat
// profile and "DeveloperEditing" uses it on the hall's harbour cards: the
// editor key opens the wrapper over the table's own editor once the deal
// has played, a right click takes a card away and C with a click lays it
// elsewhere, F9 and a typed name save the board into "levels", and F1
// closes the editor.

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "game/played_minigame.h"
#include "game/ui/pz2_file_dialog.h"
#include "game/app/pz2_sys_opt.h"
#include "hom/minigame/tabletop/hom_minigame_tripeaks.h"
#include "hom/minigame/tabletop/hom_tripeaks.h"
#include "hom/play/room/hom_room.h"
#include "hom/tools/hom_tripeaks_editor.h"
#include "puzzle/table_editor.h"
#include "res/game_rms.h"

namespace tripeaks_editor_play {

class TripeaksEditorPlay : public played_game::PlayedMinigame {
 protected:
  // The board's cards, the card brush's red preview not counted.
  static int32_t Cards(hom::HOMTripeaksTable& table) {
    const tabletop::TableTile* preview = nullptr;
    if (table.editor)
      if (auto* brush = dynamic_cast<tabletop::TileBrush*>(table.editor->GetBrush())) preview = brush->preview;
    int32_t n = 0;
    table.ForEachTile(
        [&n, preview](tabletop::TableTile*& tile) { n += tile && tile != preview && tile->name == "card" ? 1 : 0; }, 0);
    return n;
  }

};

TEST_F(TripeaksEditorPlay, ACardIsMovedAndTheBoardSavedIntoLevels) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(PlayAsDeveloper());
    if (Room()->GetName() != "hall") {
      const std::string door = Room()->GetName() == "garden" ? "garden_door" : "exit_to_hall";
      ASSERT_NO_FATAL_FAILURE(Through(door.c_str(), "hall"));
    }
    UntilRoomTakesInput();
    Frames(30);
    hom::HOMItem* trigger = Room()->FindItem("hall_cards");
    ASSERT_NE(trigger, nullptr);
    ClickItem(trigger);
    auto* cards = UntilOpen<hom::HOMMinigameTripeaks>("harbour_cards", "cards_cleared");
    ASSERT_NE(cards, nullptr) << Log();
    hom::HOMTripeaksTable* table = cards->Table();
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < 600 && (!table->IsIdle() || table->recountPending); ++i) Frame();

    Key(SDLK_F1, SDL_SCANCODE_F1);
    auto* wrapper = dynamic_cast<hom::HOMTripeaksEditWrapper*>(cards->editor);
    ASSERT_NE(wrapper, nullptr) << "the editor key opens the tri-peaks editor\n" << Log();
    EXPECT_FALSE(wrapper->IsCloseRequested());
    ASSERT_NE(wrapper->GetInner(), nullptr) << "the table's own editor";
    EXPECT_EQ(wrapper->GetInner(), table->editor);
    Frames(5);

    // A free board card: taken away with the card brush's right click, laid
    // again two half-card steps lower with a left click.
    hom::HOMTripeaksTile* card = table->playable.empty() ? nullptr : table->playable.front();
    if (!card)
      table->ForEachTile([&](tabletop::TableTile*& tile) {
        auto* c = dynamic_cast<hom::HOMTripeaksTile*>(tile);
        if (!card && c && c->IsCard() && table->PileIndex(c) < 0 && c != table->stockTile) card = c;
      }, 0);
    ASSERT_NE(card, nullptr);
    const math::Vec2 from = card->ScreenPos() + table->tileSize * 0.5f;
    const int32_t before = Cards(*table);
    Key(SDLK_c, SDL_SCANCODE_C);
    ASSERT_NE(wrapper->GetInner()->GetBrush(), nullptr) << "C takes the card brush";
    Click(from, {.after = 5}, SDL_BUTTON_RIGHT);
    EXPECT_EQ(Cards(*table), before - 1) << "the right click takes the card away\n" << Log();
    const math::Vec2 to = from + math::Vec2(0.0f, table->tileSize.y);
    Click(to, {.after = 5}, SDL_BUTTON_LEFT);
    EXPECT_EQ(Cards(*table), before) << "the click lays it lower";

    // F9: a name typed into the dialog, in the levels folder.
    const std::string name = "t5w_cards_" + std::to_string(getpid());
    const std::string file = "levels/" + name + ".lua";
    DriveDialog([&](int frame) {
      if (frame == 3) PushText(name);
      if (frame == 6) PushEnter();
    });
    Key(SDLK_F9, SDL_SCANCODE_F9);
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    std::ifstream in(file);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(file);
    EXPECT_NE(saved.find("TableTop"), std::string::npos) << "the board went into " << file << "\n" << Log();

    Key(SDLK_F1, SDL_SCANCODE_F1);
    Frames(3);
    EXPECT_EQ(cards->editor, nullptr) << "F1 closes the editor";
    EXPECT_EQ(table->editor, nullptr);
  });
}

}  // namespace tripeaks_editor_play
