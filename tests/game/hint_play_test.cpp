// The hint button of the game screen as a player uses it in the hall: each
// click points at one of the hall's items, says what it is good for on the
// message line, and the next click points at another one. Once the hall has
// nothing left to hint, the button says so on the line, every time.

#include <set>
#include <string>

#include "core/strman.h"
#include "core/utf.h"
#include "game/played_game.h"
#include "game/pz2_game_state.h"
#include "game/pz2_room.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace {

using played_game::PlayedGame;

class HintPlay : public PlayedGame {
 protected:
  void ClickWidget(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const math::Vec2 at = widget->GetPosition() + widget->GetSize() * 0.5f;
    Click(at.x, at.y);
  }
};

TEST_F(HintPlay, TheHintButtonNamesAnItemOfTheHallAndTheNextClickAnother) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    auto* hall = dynamic_cast<pz2::PZ2Room*>(state->GetRoom());
    ASSERT_NE(hall, nullptr) << "the game plays its own rooms";
    // The greeting cutscene of the first visit plays out first.
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("GameScreen");
    ASSERT_NE(panel, nullptr);
    ui::UIWidget* line = panel->FindChild(pz2::PZ2Room::kMessageWidget);
    ASSERT_NE(line, nullptr);
    // Out of the way of the items, so that no tooltip takes the line.
    MoveTo(0.02f, 0.02f);
    Frames(60);

    std::set<std::string> hinted;
    for (int click = 0; click < 2; ++click) {
      SCOPED_TRACE(click);
      ASSERT_NO_FATAL_FAILURE(ClickWidget(panel->FindChild("hintbtn")));
      const std::string name = hall->GetHintMemory()["hall"];
      ASSERT_FALSE(name.empty()) << "the hall remembers the item it hinted";
      hom::HOMItem* item = hall->FindItem(name);
      ASSERT_NE(item, nullptr);
      ASSERT_NE(item->Info, nullptr);
      EXPECT_EQ(hall->GetMessage(), item->Info->hintID) << "its hint text is on the message line";
      EXPECT_TRUE(line->IsVisible());
      EXPECT_EQ(line->GetText(), util::ToUtf8(lang::StrMan::Instance().GetText(item->Info->hintID, u"")));
      EXPECT_FALSE(line->GetText().empty());
      hinted.insert(name);
    }
    EXPECT_EQ(hinted, (std::set<std::string>{"key", "lantern"})) << "the second click points at the other item";

    // The text goes after its time.
    Frames(60 * 5);
    EXPECT_EQ(hall->GetMessage(), "");
    EXPECT_FALSE(line->IsVisible());
  });
}

TEST_F(HintPlay, WithNothingLeftToHintTheButtonSaysSo) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    auto* hall = dynamic_cast<pz2::PZ2Room*>(state->GetRoom());
    ASSERT_NE(hall, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("GameScreen");
    ASSERT_NE(panel, nullptr);
    ui::UIWidget* line = panel->FindChild(pz2::PZ2Room::kMessageWidget);
    ASSERT_NE(line, nullptr);

    // The two things the hall hints at are taken: the key from the rug with
    // a click, the lantern as its keyword says (its flight into the
    // inventory is still to come).
    hom::HOMItem* key = hall->FindItem("key");
    hom::HOMItem* lantern = hall->FindItem("lantern");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(lantern, nullptr);
    const math::Vec2 at = key->GetCenter(true);
    Click(at.x, at.y);
    for (int i = 0; i < 300 && key->IsVisible(); ++i) Frame();
    ASSERT_FALSE(key->IsVisible()) << "the key was taken";
    hall->RunActions("SET_KEYWORD[got_lantern]", "", false);
    for (int i = 0; i < 60 && !lantern->Deleted; ++i) Frame();
    ASSERT_TRUE(lantern->Deleted) << "the lantern was taken";
    MoveTo(0.02f, 0.02f);
    Frames(60 * 5);
    ASSERT_EQ(hall->GetMessage(), "");

    // Nothing is left to hint, and no hint of the story points elsewhere
    // yet: each click says so.
    for (int click = 0; click < 2; ++click) {
      SCOPED_TRACE(click);
      ASSERT_NO_FATAL_FAILURE(ClickWidget(panel->FindChild("hintbtn")));
      EXPECT_EQ(hall->GetMessage(), "NO_HINTS_HERE");
      EXPECT_TRUE(line->IsVisible());
      EXPECT_EQ(line->GetText(), "There is nothing to hint at here for now.");
      Frames(60 * 5);
      EXPECT_EQ(hall->GetMessage(), "") << "the answer goes after its time";
    }
  });
}

}  // namespace
