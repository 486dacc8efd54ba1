// The study's sea chest, played as a player plays it with window events:
// its lock of symbol keys takes a wrong code and clears it, a hint sends the
// entry back to its first wrong symbol and points at the key that follows,
// round 1's code opens the second lock, which the game keeps over a restart,
// and round 2's code opens the chest with the oil flask and the wick inside.
// The garden's signal mast: the bell rung on lowered flags gives a dull
// note, a flag hoisted out of turn spoils the signal until the flags are
// reset, and the three hoisted in their order with the bell win. The hall's
// window seat: each ship's pieces turned home by clicks and dragged onto the
// figure, two ships one after the other. The study's music box: its notes
// dragged onto lines the keeper's tune lacks play through with the input
// held and the music hushed, and the box waits; dragged onto the tune's
// lines, the crank plays the tune and the box is done.

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/played_minigame.h"
#include "game/ui/pz2_game_ui.h"
#include "game/play/pz2_hint.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "gfx/screen_vertex.h"
#include "hom/play/room/hom_layout.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/minigame/selection/hom_minigame_itemstates.h"
#include "hom/minigame/selection/hom_minigame_musicnotes.h"
#include "hom/minigame/selection/hom_minigame_password.h"
#include "hom/minigame/tangram/hom_minigame_tanagram.h"
#include "hom/minigame/tangram/hom_tanagram_element_set.h"
#include "hom/minigame/tangram/hom_tanagram_layout.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_inventory.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_manager.h"

namespace {

using hom::HOMMinigamePassword;

class SequencePuzzlesPlay : public played_game::PlayedMinigame {
 protected:
  HOMMinigamePassword* OpenChest() {
    hom::HOMItem* chest = Room()->FindItem("sea_chest");
    EXPECT_NE(chest, nullptr);
    if (!chest) return nullptr;
    Click(CentreOf(chest), played_game::kBriefClick);
    Frames(20);
    return UntilOpen<HOMMinigamePassword>("chest_lock", "chest_lock_done");
  }
  // The keys' clicks, each given time for the lock to take it.
  void Press(HOMMinigamePassword* lock, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      hom::HOMItem* item = lock->GetRoom()->FindItem(key);
      ASSERT_NE(item, nullptr) << key;
      Click(CentreOf(item), played_game::kBriefClick);
      Frames(4);
    }
  }
  static std::vector<std::string> Entered(HOMMinigamePassword* lock) {
    std::vector<std::string> ids;
    for (auto* node : lock->played) ids.push_back(node->param);
    return ids;
  }
  static std::string Slot(HOMMinigamePassword* lock, int n) {
    return lock->GetRoom()->FindItem("chest_code_slot" + std::to_string(n))->Image;
  }
  void ClickHint() {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    ASSERT_NE(panel, nullptr);
    ui::UIWidget* button = panel->FindChild("hintbtn");
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < 60 * 40 && !pz2::PZ2GameUI::Instance().GetHint().IsCharged(); ++i) Frame();
    ASSERT_TRUE(pz2::PZ2GameUI::Instance().GetHint().IsCharged());
    const math::Vec2 at = button->GetPosition() + button->GetSize() * 0.5f;
    Click(at.x, at.y);
    Frames(10);
  }
  static int32_t Held(const char* item) {
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    const hom::InventoryEntry* entry = inventory ? inventory->FindEntry(item) : nullptr;
    return entry ? entry->count : 0;
  }
};

TEST_F(SequencePuzzlesPlay, TheSeaChestsTwoCodesOpenItOverARestart) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    // The chest's note read: the lock takes codes.
    Room()->RunActions("SET_KEYWORD[note_read]", "", false);
    Frames(5);
    for (int i = 0; i < 600 && HOMGameState::Current()->GetInputBlock() != 0; ++i) Frame();
    ASSERT_TRUE(Holds("note_read"));
    HOMMinigamePassword* lock = OpenChest();
    ASSERT_NE(lock, nullptr) << Log();
    ASSERT_EQ(lock->GetRound(), 1);
    ASSERT_EQ(lock->passwords.size(), 2u);
    ASSERT_EQ(lock->nodes.size(), 9u) << "four keys, three windows, two levers";
    Keep("chest_lock_open");

    // A wrong code fills the windows, and the enter lever clears them.
    ASSERT_NO_FATAL_FAILURE(Press(lock, {"chest_key_star", "chest_key_moon", "chest_key_wave"}));
    EXPECT_EQ(Entered(lock), (std::vector<std::string>{"star", "moon", "wave"}));
    EXPECT_EQ(Slot(lock, 2), "mg_chest_lock/key_moon.png");
    Keep("chest_lock_wrong");
    ASSERT_NO_FATAL_FAILURE(Press(lock, {"chest_enter"}));
    Frames(5);
    EXPECT_TRUE(lock->played.empty()) << "the wrong code is cleared\n" << Log();
    EXPECT_EQ(Slot(lock, 1), "mg_chest_lock/code_empty.png");

    // A hint after a wrong symbol takes the entry back to it.
    ASSERT_NO_FATAL_FAILURE(Press(lock, {"chest_key_star", "chest_key_moon"}));
    ASSERT_NO_FATAL_FAILURE(ClickHint());
    EXPECT_EQ(Entered(lock), std::vector<std::string>{"star"}) << "the moon was wrong\n" << Log();
    EXPECT_EQ(Slot(lock, 2), "mg_chest_lock/code_empty.png");

    // Round 1's code: the second lock follows.
    ASSERT_NO_FATAL_FAILURE(Press(lock, {"chest_key_wave", "chest_key_moon", "chest_enter"}));
    for (int i = 0; i < 60 && lock->GetRound() == 1; ++i) Frame();
    ASSERT_EQ(lock->GetRound(), 2) << Log();
    EXPECT_TRUE(lock->played.empty());
    EXPECT_FALSE(Holds("chest_lock_done"));

    // Closed and started again: the chest opens at its second lock.
    ASSERT_NO_FATAL_FAILURE(CloseWindow());
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    lock = OpenChest();
    ASSERT_NE(lock, nullptr) << Log();
    EXPECT_EQ(lock->GetRound(), 2) << "the lock reached is kept";
    ASSERT_NE(lock->Current(), nullptr);
    EXPECT_EQ(lock->Current()->tokens, (std::vector<std::string>{"moon", "moon", "anchor"}));

    ASSERT_NO_FATAL_FAILURE(Press(lock, {"chest_key_moon", "chest_key_moon", "chest_key_anchor", "chest_enter"}));
    for (int i = 0; i < 900 && !Holds("chest_lock_done"); ++i) {
      // The end's "click to continue".
      if (lock == Live<HOMMinigamePassword>("chest_lock") && lock->over) Click({0.5f, 0.5f}, played_game::kBriefClick);
      Frame();
    }
    EXPECT_TRUE(Holds("chest_lock_done")) << Log();
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the lock closes once opened";
    for (int i = 0; i < 300 && !(Held("oil_flask") && Held("wick")); ++i) Frame();
    EXPECT_EQ(Held("oil_flask"), 1) << Log();
    EXPECT_EQ(Held("wick"), 1);
    Keep("chest_opened");
  });
}

TEST_F(SequencePuzzlesPlay, TheMastsFlagsHoistedInTheirOrderAnswerTheBell) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("garden"));
    hom::HOMItem* mast = Room()->FindItem("garden_mast");
    ASSERT_NE(mast, nullptr);
    Click(CentreOf(mast) - math::Vec2(0.0f, mast->Size.y * 0.3f), played_game::kBriefClick);
    Frames(20);
    auto* flags = UntilOpen<hom::HOMMinigameItemStates>("mast_flags", "mast_signalled");
    ASSERT_NE(flags, nullptr) << Log();
    ASSERT_EQ(flags->nodes.size(), 4u);
    ASSERT_TRUE(flags->isOrdered);
    Keep("mast_flags_open");
    hom::HOMRoom* puzzle = flags->GetRoom();
    const auto hoist = [&](const char* name) {
      hom::HOMItem* flag = puzzle->FindItem(name);
      ASSERT_NE(flag, nullptr) << name;
      Click(CentreOf(flag), played_game::kBriefClick);
      Frames(40);
    };
    const auto state = [&](const char* name) { return puzzle->FindItem(name)->State->GetStateName(); };

    // The bell on lowered flags: a dull note, and the mast waits.
    ASSERT_NO_FATAL_FAILURE(hoist("mast_bell"));
    EXPECT_FALSE(flags->roundChecked);
    EXPECT_FALSE(Holds("mast_signalled"));

    // The second flag first spoils the order: hoisting the rest does not help.
    ASSERT_NO_FATAL_FAILURE(hoist("mast_flag2"));
    EXPECT_EQ(state("mast_flag2"), "mast_flag_up") << Log();
    ASSERT_NO_FATAL_FAILURE(hoist("mast_flag1"));
    EXPECT_TRUE(flags->orderBroken);
    ASSERT_NO_FATAL_FAILURE(hoist("mast_flag3"));
    ASSERT_NO_FATAL_FAILURE(hoist("mast_bell"));
    EXPECT_FALSE(Holds("mast_signalled")) << "out of order";

    // The flags lowered again (the reset), then hoisted one, two, three.
    flags->Reset(false);
    Frames(40);
    EXPECT_FALSE(flags->orderBroken);
    for (const char* name : {"mast_flag1", "mast_flag2", "mast_flag3"}) {
      if (state(name) == "mast_flag_up") {
        ASSERT_NO_FATAL_FAILURE(hoist(name));
      }
      EXPECT_EQ(state(name), "mast_flag_down") << name;
    }
    flags->Reset(false);
    Frames(5);
    for (const char* name : {"mast_flag1", "mast_flag2", "mast_flag3"}) ASSERT_NO_FATAL_FAILURE(hoist(name));
    EXPECT_FALSE(flags->orderBroken);
    Keep("mast_flags_hoisted");
    ASSERT_NO_FATAL_FAILURE(hoist("mast_bell"));
    for (int i = 0; i < 900 && !Holds("mast_signalled"); ++i) Frame();
    EXPECT_TRUE(Holds("mast_signalled")) << Log();
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the mast closes once signalled";
  });
}

class MusicBoxPlay : public SequencePuzzlesPlay {
 protected:
  using Node = hom::HOMMinigameSequencerBase::SEQUENCER_NODE;
  // The note pressed at its middle, pulled in steps to the height of the
  // line and let go there.
  void DragOnto(hom::HOMMinigameMusicNotes* box, Node* note, const char* line) {
    hom::HOMItem* guide = box->GetRoom()->FindItem(line);
    ASSERT_NE(guide, nullptr) << line;
    const math::Vec2 from = CentreOf(note->item);
    const math::Vec2 to(from.x, CentreOf(guide).y);
    MoveTo(from.x, from.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    for (int step = 1; step <= 8; ++step) {
      const float t = static_cast<float>(step) / 8.0f;
      MoveTo(from.x, from.y + (to.y - from.y) * t);
    }
    Frames(3);
    Button(SDL_MOUSEBUTTONUP);
    Frames(30);
    EXPECT_EQ(LineOf(box, note), line) << "snapped onto the line\n" << Log();
  }
  static std::string LineOf(hom::HOMMinigameMusicNotes* box, const Node* note) {
    if (note->value < 0 || note->value >= static_cast<int32_t>(box->nodes.size())) return std::string();
    const Node* guide = box->nodes[static_cast<size_t>(note->value)];
    return guide->item ? guide->item->Name : std::string();
  }
  void Crank(hom::HOMMinigameMusicNotes* box) {
    Click(CentreOf(box->GetRoom()->FindItem("music_box_crank")), played_game::kBriefClick);
  }
};

TEST_F(MusicBoxPlay, TheMusicBoxPlaysTheKeepersTuneOnceItsNotesSitOnItsLines) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    hom::HOMItem* musicBox = Room()->FindItem("study_music_box");
    ASSERT_NE(musicBox, nullptr);
    Click(CentreOf(musicBox), played_game::kBriefClick);
    Frames(20);
    auto* box = UntilOpen<hom::HOMMinigameMusicNotes>("music_box", "keeper_tune_played");
    ASSERT_NE(box, nullptr) << Log();
    ASSERT_NE(box->melody, nullptr) << Log();
    EXPECT_EQ(box->melody->Name, "keeper_tune");
    ASSERT_EQ(box->melody->Sequence.size(), 4u);
    ASSERT_EQ(box->played.size(), 4u) << "four notes";
    ASSERT_EQ(box->nodes.size(), 4u + 5u + 1u) << "four notes, five lines, the crank";
    // The lines go down the stave from g to c.
    EXPECT_EQ(box->FindNodeByItemName("music_box_line_g")->value, 0);
    EXPECT_EQ(box->FindNodeByItemName("music_box_line_c")->value, 4);
    for (const Node* note : box->played)
      EXPECT_EQ(LineOf(box, note).rfind("music_box_line_", 0), 0u) << "each note starts on a line";
    Keep("music_box_open");
    // Each line sounds its own tooth of the comb.
    for (const char* line : {"c", "d", "e", "f", "g"}) {
      const Node* guide = box->FindNodeByItemName(std::string("music_box_line_") + line);
      ASSERT_NE(guide, nullptr) << line;
      EXPECT_EQ(guide->param, std::string("note_") + line);
    }

    // Every note on f, a line the tune never asks: the crank still plays
    // the four of them, holding the input and hushing the music meanwhile.
    for (Node* note : box->played) ASSERT_NO_FATAL_FAILURE(DragOnto(box, note, "music_box_line_f"));
    for (int i = 0; i < 120 && box->playIndex >= 0; ++i) Frame();
    const bool mutedBefore = hom::HOMAudioManager::Instance().IsMusicMuted();
    Crank(box);
    EXPECT_FALSE(box->roundChecked);
    std::vector<int32_t> steps;
    for (int i = 0; i < 600 && (steps.empty() || box->playIndex >= 0); ++i) {
      if (box->playIndex >= 0 && (steps.empty() || steps.back() != box->playIndex)) {
        steps.push_back(box->playIndex);
        EXPECT_TRUE(box->playbackLock);
        EXPECT_TRUE(HOMInteractionManager::Instance().IsLocked(3));
        EXPECT_TRUE(HOMInteractionManager::Instance().IsLocked(6));
        EXPECT_TRUE(hom::HOMAudioManager::Instance().IsMusicMuted());
      }
      Frame();
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{0, 1, 2, 3})) << "the wrong tune is heard through\n" << Log();
    Frames(3);
    EXPECT_FALSE(box->playbackLock);
    EXPECT_FALSE(HOMInteractionManager::Instance().IsLocked(6));
    EXPECT_EQ(hom::HOMAudioManager::Instance().IsMusicMuted(), mutedBefore);
    EXPECT_FALSE(Holds("keeper_tune_played")) << "the box waits";
    EXPECT_FALSE(box->won);

    // The notes dragged onto the tune's lines, e, d, c, g, and the crank.
    const char* tune[] = {"music_box_line_e", "music_box_line_d", "music_box_line_c", "music_box_line_g"};
    for (size_t i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(DragOnto(box, box->played[i], tune[i]));
    for (int i = 0; i < 120 && box->playIndex >= 0; ++i) Frame();
    Keep("music_box_tune_set");
    Crank(box);
    for (int i = 0; i < 60 && box->playIndex < 0; ++i) Frame();
    EXPECT_TRUE(box->roundChecked) << Log();
    for (int i = 0; i < 900 && !Holds("keeper_tune_played"); ++i) {
      if (box == Live<hom::HOMMinigameMusicNotes>("music_box") && box->over) Click({0.5f, 0.5f}, played_game::kBriefClick);
      Frame();
    }
    EXPECT_TRUE(Holds("keeper_tune_played")) << Log();
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the music box closes once its tune is played";
  });
}

class TangramPlay : public SequencePuzzlesPlay {
 protected:
  // A point well inside the piece's first element, where the player takes
  // hold of it: a square's middle, or inside a triangle's right angle.
  static math::Vec2 Grip(const hom::TngPiece* piece) {
    const hom::TNG_ELEMENT* e = piece->elements[0];
    const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
    math::Vec2 o(-12.0f * screen.inverseWidth, 12.0f * screen.inverseHeight);
    if (e->base && e->base->index == 0) o = math::Vec2(0.0f, 0.0f);
    RotateScreenVector(o, -piece->Rotation * 0.017453292f);
    return e->pos + o;
  }
  void Press(const math::Vec2& at) {
    MoveTo(at.x, at.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
  }
  void Release() {
    Button(SDL_MOUSEBUTTONUP);
    Frames(4);
  }
  // Until the piece's animation has turned or moved it where it goes.
  void UntilStill(hom::HOMMinigameTangram* game, hom::TngPiece* piece) {
    for (int i = 0; i < 600 && game->IsItemBusy(piece, 3); ++i) Frame();
    ASSERT_FALSE(game->IsItemBusy(piece, 3)) << piece->Name << " never comes to rest";
  }
  // Every piece turned to its first step by clicks and dragged home.
  void LayShip(hom::HOMMinigameTangram* game) {
    for (hom::TngPiece* piece : game->pieces) {
      SCOPED_TRACE(piece->Name);
      for (int turn = 0; turn < 8 && piece->rotationStep != 0; ++turn) {
        Press(Grip(piece));
        Release();
        UntilStill(game, piece);
      }
      ASSERT_EQ(piece->rotationStep, 0) << "turned home by clicks\n" << Log();
      const math::Vec2 from = Grip(piece);
      const math::Vec2 to = from + (piece->home - piece->pos);
      Press(from);
      for (int step = 1; step <= 8; ++step) {
        const float t = static_cast<float>(step) / 8.0f;
        MoveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
      }
      Frames(3);
      Release();
      EXPECT_TRUE(piece->placed) << "snapped onto the figure\n" << Log();
    }
  }
};

TEST_F(TangramPlay, TheWindowSeatsTwoShipsAreLaidPieceByPiece) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    hom::HOMItem* seat = Room()->FindItem("hall_window_seat");
    ASSERT_NE(seat, nullptr);
    Click(CentreOf(seat), played_game::kBriefClick);
    Frames(20);
    auto* game = UntilOpen<hom::HOMMinigameTangram>("seat_tangram", "ship_laid");
    ASSERT_NE(game, nullptr) << Log();
    ASSERT_EQ(game->loadedFile, "tangram/ship.lua");
    ASSERT_EQ(game->pieces.size(), 5u) << Log();
    ASSERT_NE(game->layoutSet, nullptr);
    EXPECT_EQ(game->layoutSet->elements.size(), 9u);
    EXPECT_FALSE(game->IsFigureFilled()) << "scrambled over the waypoints";
    Keep("seat_tangram_scrambled");
    ASSERT_NO_FATAL_FAILURE(LayShip(game));
    Keep("seat_tangram_laid");
    // The second ship follows.
    hom::HOMMinigameTangram* second = nullptr;
    for (int i = 0; i < 900 && !second; ++i) {
      auto* live = Live<hom::HOMMinigameTangram>("seat_tangram");
      if (live && live->loadedFile == "tangram/ship_002.lua" && !live->over && !live->IsEndEffectRunning(false))
        second = live;
      else
        Frame();
    }
    ASSERT_NE(second, nullptr) << "the second round\n" << Log();
    ASSERT_NE(second->layout, nullptr);
    EXPECT_EQ(second->layout->GetPath(), "layouts/mg_seat_tangram_002.lua");
    Frames(10);
    ASSERT_NO_FATAL_FAILURE(LayShip(second));
    for (int i = 0; i < 900 && !Holds("ship_laid"); ++i) Frame();
    EXPECT_TRUE(Holds("ship_laid")) << Log();
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    EXPECT_EQ(Shown(), nullptr) << "the seat closes once both ships are laid";
  });
}

// A click turns a piece through its animation, a step at a time rather
// than at once, and the hint glides a piece home, where it lies placed.
TEST_F(TangramPlay, APieceTurnsAndAHintedPieceGlidesHomeThroughTheirAnimations) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    hom::HOMItem* seat = Room()->FindItem("hall_window_seat");
    ASSERT_NE(seat, nullptr);
    num::Random::Global().Seed(20261230);
    Click(CentreOf(seat), played_game::kBriefClick);
    Frames(20);
    auto* game = UntilOpen<hom::HOMMinigameTangram>("seat_tangram", "ship_laid");
    ASSERT_NE(game, nullptr) << Log();
    ASSERT_NE(game->GetItemAnim(), nullptr) << "the seat's pieces have their animation";
    ASSERT_FALSE(game->pieces.empty());
    hom::TngPiece* piece = game->pieces.back();
    const float step = 360.0f / static_cast<float>(piece->GetRotationCount());
    const int32_t next = (piece->rotationStep + 1) % piece->GetRotationCount();
    const float from = step * static_cast<float>(next - 1);
    const float to = step * static_cast<float>(next);
    Press(Grip(piece));
    Button(SDL_MOUSEBUTTONUP);
    Frame();
    std::vector<float> angles;
    for (int i = 0; i < 600 && game->IsItemBusy(piece, 3); ++i) {
      angles.push_back(piece->Rotation);
      Frame();
    }
    ASSERT_GE(angles.size(), 2u) << "the turn takes frames";
    EXPECT_GT(angles.front(), from - 0.01f);
    EXPECT_LT(angles.front(), to - 1.0f) << "early in the turn the piece is short of its step";
    EXPECT_GT(angles[angles.size() / 2], angles.front()) << "and it goes on turning";
    EXPECT_NEAR(piece->Rotation, to, 0.01f) << "at rest on the step";
    EXPECT_EQ(piece->rotationStep, next);

    // The hint button, as a player presses it once the hint is charged.
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    ASSERT_NE(panel, nullptr);
    ui::UIWidget* button = panel->FindChild("hintbtn");
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < 60 * 40 && !Hint().IsCharged(); ++i) Frame();
    ASSERT_TRUE(Hint().IsCharged());
    const math::Vec2 at = button->GetPosition() + button->GetSize() * 0.5f;
    Click(at, {.after = 0});
    hom::TngPiece* hinted = nullptr;
    for (int i = 0; i < 60 && !hinted; ++i) {
      Frame();
      for (hom::TngPiece* p : game->pieces)
        if (game->IsItemBusy(p, 3)) hinted = p;
    }
    ASSERT_NE(hinted, nullptr) << "a hinted piece is on its way\n" << Log();
    const auto away = [&] { return (hinted->pos - hinted->home).Length(); };
    const float early = away();
    EXPECT_GT(early, 0.001f) << "it does not jump home";
    EXPECT_FALSE(hinted->placed) << "not placed while it travels";
    Frames(3);
    const float later = away();
    if (game->IsItemBusy(hinted, 3)) {
      EXPECT_LT(later, early) << "it comes nearer";
    }
    ASSERT_NO_FATAL_FAILURE(UntilStill(game, hinted));
    EXPECT_LT(away(), 0.001f) << "home at last";
    EXPECT_EQ(hinted->rotationStep, 0);
    EXPECT_TRUE(hinted->placed) << "and placed on the figure";
  });
}

}  // namespace
