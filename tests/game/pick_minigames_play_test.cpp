// The picking, card and board minigames as a player meets them, with window
// events. In the hall: the bottle shelf (a cracked bottle that only rings,
// the red one, then the red and the green), the keeper's letter (its three
// lines, left with a click beside it), the drawer's old letter (read from
// its slot, closed by the magnifier used on it) and the cards on the barrel (free
// cards clicked onto the pile until the board is cleared). In the garden:
// the wind chimes' tune watched and played back over three rounds (a wrong
// chime in the second sending the player back to the first), played
// again with picks that can be taken back, and typed on their keypad, then
// the weather vane's two boards. In the study: the clock case's hand
// caught at its mark, the game closed and started again, the clock's
// second round found again and won. In the garden once the keeper's tonics
// are mixed: the toll box, whose counter shows its coins by metal, its
// button picked and taken back and its three coins paid.

#include <SDL2/SDL.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "game/played_minigame.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/minigame/selection/hom_minigame_note.h"
#include "hom/minigame/tabletop/hom_minigame_puzzle.h"
#include "hom/minigame/selection/hom_minigame_selection.h"
#include "hom/minigame/selection/hom_minigame_simonsays.h"
#include "hom/minigame/selection/hom_minigame_timer.h"
#include "hom/minigame/tabletop/hom_minigame_tripeaks.h"
#include "hom/minigame/tabletop/hom_tripeaks.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_puzzle.h"
#include "hom/play/item/hom_item_widget.h"
#include "hom/core/hom_game_rms.h"
#include "game/minigames/pz2_minigame_selection.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "hom/data/item_data.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "puzzle/puzzle.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMMinigameSelection;
using hom::HOMMinigameSimonSays;

class PickMinigamesPlay : public played_game::PlayedMinigame {
 protected:
  template <class Kind>
  Kind* Open(const char* trigger, const char* name, const char* done) {
    hom::HOMItem* item = Room()->FindItem(trigger);
    EXPECT_NE(item, nullptr) << trigger;
    if (!item) return nullptr;
    ClickItem(item);
    return UntilOpen<Kind>(name, done);
  }
  static hom::HOMItem* Piece(hom::HOMMinigameBase* game, const char* name) {
    return game && game->GetRoom() ? game->GetRoom()->FindItem(name) : nullptr;
  }
  static hom::HOMInventory& Bag() { return *hom::HOMInventory::Instance(); }
  static bool InBag(const char* item) {
    const hom::InventoryEntry* entry = Bag().FindEntry(item);
    return entry && entry->count > 0;
  }
  void ClickSlotOf(const char* item) {
    hom::InventoryEntry* entry = Bag().FindEntry(item);
    ASSERT_NE(entry, nullptr) << item;
    ASSERT_TRUE(RunUntil([&] { return Bag().IsEntryShown(entry); }, 300)) << item << " in a slot";
    ASSERT_NO_FATAL_FAILURE(ClickWidget(Bag().GetSlotWidget(entry)));
  }
  void ReadTheOldLetterAndUseTheMagnifierOnIt() {
    ASSERT_TRUE(Bag().AddItem("old_letter", true, 1));
    ASSERT_TRUE(Bag().AddItem("magnifier", true, 1));
    Frames(30);
    hom::MinigameRegistry& minigames = hom::MinigameRegistry::Instance();
    ASSERT_NO_FATAL_FAILURE(ClickSlotOf("old_letter"));
    auto* note = UntilOpen<hom::HOMMinigameNote>("drawer_letter", "never_set_keyword");
    ASSERT_NE(note, nullptr) << "a click on the letter's slot reads it\n" << Log();
    EXPECT_EQ(hom::HOMDragItem::Instance()->GetHeld(), nullptr) << "the letter is read, not taken";
    for (int i = 1; i <= 3; ++i) {
      hom::HOMItem* line = Piece(note, ("letter_line_" + std::to_string(i)).c_str());
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->Image, "drawer_letter_note" + std::to_string(i));
    }
    ASSERT_NO_FATAL_FAILURE(ClickSlotOf("magnifier"));
    const hom::ItemInfo* held = hom::HOMDragItem::Instance()->GetHeld();
    ASSERT_TRUE(held && held->name == "magnifier") << "the magnifier taken with the letter open\n" << Log();
    EXPECT_EQ(minigames.FindByName("drawer_letter"), note) << "taking another item leaves the letter open";
    ASSERT_NO_FATAL_FAILURE(ClickSlotOf("old_letter"));
    ASSERT_TRUE(RunUntil([&] { return minigames.FindByName("drawer_letter") == nullptr && !Shown(); }, 600))
        << "the letter used closes its note\n" << Log();
    EXPECT_FALSE(InBag("old_letter"));
    EXPECT_TRUE(InBag("letter_postscript")) << "the postscript found under the glass";
    EXPECT_TRUE(InBag("magnifier"));
    // A tool stays on the cursor after its use; a click on its slot puts
    // it back.
    held = hom::HOMDragItem::Instance()->GetHeld();
    EXPECT_TRUE(held && held->name == "magnifier");
    ASSERT_NO_FATAL_FAILURE(ClickSlotOf("magnifier"));
    ASSERT_TRUE(RunUntil([] { return hom::HOMDragItem::Instance()->GetHeld() == nullptr; }, 240)) << "put back";
  }
  void UntilClosed(const char* keyword) {
    for (int i = 0; i < 1200 && !Holds(keyword); ++i) Frame();
    EXPECT_TRUE(Holds(keyword)) << keyword << "\n" << Log();
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the minigame closes once won";
  }
  static bool PromptUp() {
    return played_game::PlayedGame::Shown(gameflow::UIPopupManager::kPromptName) &&
           gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr) == 0;
  }
  // Plays a simon-says round after round: a message box is closed, the demo
  // is watched, and then the tune is clicked back; true once the named
  // minigame is gone. With wrongAt, the first pick of that round is a wrong
  // chime, once, and the round the game goes on with is noted.
  template <class Kind>
  bool PlayTune(const char* name, bool messages, int* demos, int wrongAt = -1, int* roundAfterWrong = nullptr) {
    Kind* last = nullptr;
    bool redrawing = false;
    for (int i = 0; i < 4000; ++i) {
      if (messages && PromptUp()) {
        ClickWidget(gameflow::UIPopupManager::kPromptName, "btn_ok");
        Frames(5);
        continue;
      }
      Kind* game = Live<Kind>(name);
      if (!game) return true;
      last = game;
      if (redrawing && !game->roundOver) {
        redrawing = false;
        if (roundAfterWrong) *roundAfterWrong = game->round;
      }
      if (game->IsDemoPlaying()) {
        if (demos) ++*demos;
        for (int k = 0; k < 900 && Live<Kind>(name) && Live<Kind>(name)->IsDemoPlaying(); ++k) Frame();
        continue;
      }
      const bool ready = !game->roundOver && !game->demoPending && game->pendingMessage.empty() &&
                         (game->glows.empty() || !game->FadesPickGlows()) && !game->won && game->selected.size() < game->correctSet.size();
      if (!ready) {
        Frame();
        continue;
      }
      hom::SELECTION_ENTRY* next = game->correctSet[game->selected.size()];
      EXPECT_TRUE(next->item->Active) << next->item->Name << " takes clicks after the demo";
      if (game->round == wrongAt && game->selected.empty()) {
        hom::HOMItem* wrong = nullptr;
        for (hom::SELECTION_ENTRY* entry : game->entries)
          if (entry->item && entry->item != next->item && entry->item->Active) wrong = entry->item;
        EXPECT_NE(wrong, nullptr) << "a chime other than the tune's first";
        if (!wrong) return false;
        ClickItem(wrong);
        Frames(2);
        EXPECT_TRUE(game->roundOver) << "the wrong chime fails the round";
        wrongAt = -1;
        redrawing = true;
        continue;
      }
      ClickItem(next->item);
      Frames(2);
    }
    if (Kind* game = Live<Kind>(name))
      ADD_FAILURE() << name << " round " << game->round << " demo " << game->demoIndex << " pending "
                    << game->demoPending << " message '" << game->pendingMessage << "' glows " << game->glows.size()
                    << " picks " << game->selected.size() << "/" << game->correctSet.size() << " over "
                    << game->roundOver << " won " << game->won << " prompt " << PromptUp();
    (void)last;
    return false;
  }
  // Presses the left button while the pointer rests on the item, once the
  // clock's hand stands at its mark.
  void CatchAtMark(hom::HOMMinigameTimer* game, const char* piece) {
    hom::HOMItem* item = Piece(game, piece);
    ASSERT_NE(item, nullptr) << piece;
    // The pieces' flights may still be coming in: the pointer follows the
    // piece until it rests under it.
    bool under = false;
    for (int i = 0; i < 300 && !under; ++i) {
      const math::Vec2 at = CentreOf(item);
      MoveTo(at.x, at.y);
      Frames(2);
      const math::Vec2 now = CentreOf(item);
      under = game->GetRoom()->GetHoveredItemAt(0) == item && now.x == at.x && now.y == at.y;
    }
    ASSERT_TRUE(under) << piece << " rests under the pointer at " << CentreOf(item).x << ", " << CentreOf(item).y;
    ASSERT_FALSE(game->timers.empty());
    HOMMinigameTimerHand hand{game->timers[0]};
    // Away from the mark first, so the press comes as the hand arrives.
    for (int i = 0; i < 600 && hand.timer->running && hand.At(); ++i) Frame();
    for (int i = 0; i < 600 && !hand.At(); ++i) Frame();
    ASSERT_TRUE(hand.At()) << "the hand reaches its mark";
    Button(SDL_MOUSEBUTTONDOWN);
    Frame();
    Button(SDL_MOUSEBUTTONUP);
    Frames(3);
  }
  struct HOMMinigameTimerHand {
    hom::HOMMinigameTimer::TIMER_ITEM_BASE* timer;
    bool At() const { return timer->IsAtTarget(); }
  };
  void ClickPanelWidget(const char* panel, const char* widget) {
    ui::UIWidget* host = ui::UIManager::Instance().FindPanel(panel);
    ui::UIWidget* button = host ? host->FindChild(widget) : nullptr;
    ASSERT_NE(button, nullptr) << panel << " has no " << widget;
    Click(button->GetPosition().x + button->GetSize().x * 0.5f, button->GetPosition().y + button->GetSize().y * 0.5f);
  }
};

TEST_F(PickMinigamesPlay, TheHallsBottlesLetterAndCards) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));

    // The bottle shelf.
    auto* bottles = Open<HOMMinigameSelection>("hall_bottles", "bottle_pick", "bottles_picked");
    ASSERT_NE(bottles, nullptr);
    Keep("bottle_pick_open");
    ASSERT_EQ(bottles->correctSet.size(), 1u);
    EXPECT_EQ(bottles->correctSet[0]->item->Name, "bottle_red");
    ClickItem(Piece(bottles, "bottle_cracked"));
    EXPECT_TRUE(bottles->selected.empty()) << "with EnableWrong a wrong bottle only rings";
    ClickItem(Piece(bottles, "bottle_red"));
    for (int i = 0; i < 300 && (bottles->roundOver || bottles->round != 1); ++i) Frame();
    ASSERT_EQ(bottles->GetRound(), 2) << Log();
    ASSERT_EQ(bottles->correctSet.size(), 2u) << "the second round wants one more";
    ClickItem(Piece(bottles, "bottle_green"));
    ClickItem(Piece(bottles, "bottle_red"));
    ASSERT_NO_FATAL_FAILURE(UntilClosed("bottles_picked"));

    // The letter, left with a click beside it.
    auto* letter = Open<hom::HOMMinigameNote>("hall_letter", "keeper_letter", "never_set_keyword");
    ASSERT_NE(letter, nullptr);
    Keep("keeper_letter_open");
    for (int i = 1; i <= 3; ++i) {
      hom::HOMItem* line = Piece(letter, ("letter_line_" + std::to_string(i)).c_str());
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->Image, "keeper_letter_note" + std::to_string(i));
    }
    Click(0.05f, 0.1f);
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "a click beside the letter puts it away";

    // The drawer's old letter, read again from its slot: the note stays
    // open over the hall until the magnifier, taken from its own slot, is
    // used on the letter, which gives the postscript and closes the note.
    ASSERT_NO_FATAL_FAILURE(ReadTheOldLetterAndUseTheMagnifierOnIt());

    // The cards: free cards onto the pile until the board is clear.
    auto* cards = Open<hom::HOMMinigameTripeaks>("hall_cards", "harbour_cards", "cards_cleared");
    ASSERT_NE(cards, nullptr);
    hom::HOMTripeaksTable* table = cards->Table();
    ASSERT_NE(table, nullptr);
    EXPECT_NEAR(table->tileSize.x, 64.0f / 1366.0f, 0.002f) << "the card back's size";
    EXPECT_NEAR(table->tileSize.y, 96.0f / 768.0f, 0.002f);
    for (int i = 0; i < 600 && (!table->IsIdle() || table->recountPending); ++i) Frame();
    Keep("harbour_cards_dealt");
    EXPECT_EQ(table->cardsLeft, 9);
    int clicks = 0;
    for (int i = 0; i < 4000 && !Holds("cards_cleared"); ++i) {
      hom::HOMMinigameTripeaks* live = Live<hom::HOMMinigameTripeaks>("harbour_cards");
      if (!live) break;
      if (!table->IsIdle() || table->recountPending || table->playable.empty()) {
        Frame();
        continue;
      }
      hom::HOMTripeaksTile* card = table->playable.front();
      const math::Vec2 at = card->ScreenPos() + table->tileSize * 0.5f;
      Click(at.x, at.y);
      ++clicks;
      Frames(3);
    }
    EXPECT_GE(clicks, 9) << "every card clicked onto the pile";
    ASSERT_NO_FATAL_FAILURE(UntilClosed("cards_cleared"));
  });
}

TEST_F(PickMinigamesPlay, TheGardensChimesAndWeatherVane) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    Frames(30);

    Keep("garden_chimes_tree");
    auto* simon = Open<HOMMinigameSimonSays>("garden_chimes", "chimes_simon", "chimes_tune_played");
    ASSERT_NE(simon, nullptr);
    Keep("chimes_simon_open");
    int demos = 0;
    int roundAfterWrong = -1;
    ASSERT_TRUE(PlayTune<HOMMinigameSimonSays>("chimes_simon", true, &demos, 1, &roundAfterWrong)) << Log();
    EXPECT_EQ(roundAfterWrong, 0) << "a wrong chime in the second round starts the tune over from the first";
    EXPECT_EQ(demos, 5) << "each round's tune is shown before it is played back, the first two again";
    EXPECT_TRUE(Holds("chimes_tune_played"));

    auto* echo = UntilOpen<hom::HOMMinigameSimonSaysToggle>("chimes_echo", "chimes_echo_played");
    ASSERT_NE(echo, nullptr) << "the next game follows";
    for (int i = 0; i < 600 && (echo->IsDemoPlaying() || echo->demoPending); ++i) Frame();
    // A pick taken back, then the tune.
    for (int i = 0; i < 120 && echo->roundOver; ++i) Frame();
    hom::HOMItem* first = echo->correctSet[0]->item;
    ClickItem(first);
    ASSERT_EQ(echo->selected.size(), 1u);
    ClickItem(first);
    EXPECT_TRUE(echo->selected.empty()) << "a second click takes the pick back";
    ASSERT_TRUE(PlayTune<hom::HOMMinigameSimonSaysToggle>("chimes_echo", false, nullptr)) << Log();

    auto* code = UntilOpen<hom::HOMMinigameCodeSequence>("chimes_code", "chimes_played");
    ASSERT_NE(code, nullptr);
    ASSERT_EQ(code->displays.size(), 4u);
    for (int i = 0; i < 900 && (code->IsDemoPlaying() || code->demoPending || !code->glows.empty()); ++i) Frame();
    Keep("chimes_code_shown");
    std::vector<std::string> keys;
    for (hom::SELECTION_ENTRY* entry : code->correctSet) keys.push_back(entry->item->Name);
    ASSERT_EQ(keys.size(), 4u);
    for (size_t k = 0; k < keys.size(); ++k) {
      ClickItem(Piece(code, keys[k].c_str()));
      if (Live<hom::HOMMinigameCodeSequence>("chimes_code")) {
        EXPECT_EQ(code->displays[k]->item->Image, "sym_" + keys[k].substr(keys[k].size() - 1)) << "slot " << k + 1;
      }
    }
    Keep("chimes_code_entered");
    ASSERT_NO_FATAL_FAILURE(UntilClosed("chimes_played"));

    // The weather vane: the demo board's knob slid along its groove, the
    // other pieces set as the developer's solve does.
    auto* vane = Open<hom::HOMMinigamePuzzleBase>("garden_vane", "vane_boards", "vane_set");
    ASSERT_NE(vane, nullptr);
    ASSERT_EQ(vane->pieces.size(), 2u) << "two puzzle boards";
    hom::HOMItemPuzzle* demo = nullptr;
    for (const auto& piece : vane->pieces)
      if (piece->item && piece->item->Name == "vane_demo") demo = dynamic_cast<hom::HOMItemPuzzle*>(piece->item);
    ASSERT_TRUE(demo && demo->GetBoard());
    puzzle::PuzObjBase* knob = demo->GetBoard()->FindObject(1);
    ASSERT_NE(knob, nullptr);
    const math::Vec2 from = demo->GetBoard()->ToScreen(knob->Pos);
    const math::Vec2 to = demo->GetBoard()->ToScreen({0.45f, 0.72f});
    MoveTo(from.x, from.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    for (int i = 1; i <= 20; ++i) {
      const float t = static_cast<float>(i) / 20.0f;
      MoveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
      Frame();
    }
    Button(SDL_MOUSEBUTTONUP);
    Frames(20);
    EXPECT_TRUE(knob->IsCorrect());
    for (int i = 0; i < 300 && Live<hom::HOMMinigamePuzzleBase>("vane_boards") && !Holds("vane_set"); ++i) {
      for (const auto& piece : vane->pieces)
        if (auto* board = dynamic_cast<hom::HOMItemPuzzle*>(piece->item))
          if (!board->IsPuzzleSolved()) {
            board->GetBoard()->SolveOne();
            break;
          }
      Frame();
    }
    ASSERT_NO_FATAL_FAILURE(UntilClosed("vane_set"));
  });
}

TEST_F(PickMinigamesPlay, TheClockCaseKeepsItsRoundThroughARestart) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    auto* clock = Open<hom::HOMMinigameTimer>("study_clock_case", "clock_timer", "clock_wound");
    ASSERT_NE(clock, nullptr);
    Keep("clock_timer_open");
    ASSERT_EQ(clock->GetRound(), 1);
    // The case's pieces fly in from all sides before the knob can be caught;
    // the key, of the second round, stays away as it does after a restart.
    bool keyShown = false;
    for (int i = 0; i < 300 && clock->IsBusy(); ++i) {
      keyShown = keyShown || Piece(clock, "clock_key")->IsVisible();
      Frame();
    }
    EXPECT_FALSE(keyShown || Piece(clock, "clock_key")->IsVisible()) << "the key is not of the first round";
    ASSERT_NO_FATAL_FAILURE(CatchAtMark(clock, "clock_knob"));
    for (int i = 0; i < 300 && clock->roundOver; ++i) Frame();
    ASSERT_EQ(clock->GetRound(), 2) << "the knob caught at the mark\n" << Log();
    for (int i = 0; i < 300 && clock->IsBusy(); ++i) Frame();
    EXPECT_TRUE(Piece(clock, "clock_key")->IsVisible()) << "the key comes in the second round";
    Frames(10);
    Keep("clock_timer_round_two");
    ASSERT_NO_FATAL_FAILURE(ClickPanelWidget("minigame_panel", "minigame_close"));
    Frames(10);
    Keep("clock_timer_closing");
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    ASSERT_EQ(Shown(), nullptr);
    ASSERT_NO_FATAL_FAILURE(CloseWindow());

    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    clock = Open<hom::HOMMinigameTimer>("study_clock_case", "clock_timer", "clock_wound");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->GetRound(), 2) << "the saved round again";
    ASSERT_EQ(clock->correctSet.size(), 2u);
    for (int i = 0; i < 300 && clock->IsBusy(); ++i) Frame();
    ASSERT_NO_FATAL_FAILURE(CatchAtMark(clock, "clock_knob"));
    ASSERT_NO_FATAL_FAILURE(CatchAtMark(clock, "clock_key"));
    ASSERT_NO_FATAL_FAILURE(UntilClosed("clock_wound"));
  });
}

TEST_F(PickMinigamesPlay, TheGardensTollBoxCountsItsCoinsByMetal) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("garden"));
    hom::HOMItem* box = Room()->FindItem("garden_toll_box");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsVisible()) << "hung on the fence only once the tonics are mixed";
    ASSERT_NE(HOMGameRMS::Instance(), nullptr);
    HOMGameRMS::Instance()->SetKeywordList("tonic_mixed", false, nullptr, true);
    for (int i = 0; i < 120 && !box->IsVisible(); ++i) Frame();
    ASSERT_TRUE(box->IsVisible());
    auto* coins = Open<PZ2MinigameSelection>("garden_toll_box", "toll_coins", "toll_paid");
    ASSERT_NE(coins, nullptr) << "the game's own selection";
    auto* counter = dynamic_cast<hom::HOMItemWidget*>(Piece(coins, "toll_counter"));
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(counter->widget, nullptr);
    const auto shown = [&](const char* metal) {
      ui::UIWidget* child = counter->widget->FindChild(metal);
      return child ? child->GetText() : std::string("none");
    };
    EXPECT_EQ(shown("gold") + shown("silver") + shown("copper"), "000") << "nothing counted before play";
    ASSERT_EQ(coins->correctSet.size(), 3u);
    // The button is picked and counts nothing.
    ClickItem(Piece(coins, "toll_button"));
    Frames(3);
    EXPECT_EQ(shown("gold"), "3");
    EXPECT_EQ(shown("silver"), "1");
    EXPECT_EQ(shown("copper"), "1");
    Keep("toll_coins_counted");
    for (const char* coin : {"toll_gold_large", "toll_gold", "toll_copper"}) ClickItem(Piece(coins, coin));
    EXPECT_FALSE(Holds("toll_paid")) << "the button still lies among the picks";
    ClickItem(Piece(coins, "toll_button"));
    ASSERT_NO_FATAL_FAILURE(UntilClosed("toll_paid"));
  });
}

}  // namespace
