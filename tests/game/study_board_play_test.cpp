// The study's close-up board as a player meets it, with window events: its
// plate shows the way out (a plaque at its left edge, the exit cursor and
// words on the message line), lights up with a chime and a line of its own
// once the board is solved, darkens again should a piece leave its place,
// and a click on its plaque puts the board away, its words with it.

#include <cstdint>

#include "app/window_cursor.h"
#include "game/played_room.h"
#include "game/play/pz2_room.h"
#include "hom/play/item/hom_item_puzzle.h"
#include "hom/play/item/hom_item_state.h"
#include "puzzle/puzzle.h"

namespace {

using played_game::PlayedRoom;

class StudyBoardPlay : public PlayedRoom {
 protected:
  static constexpr int kWidth = 683, kHeight = 384;
  // The pixel of the window at a fraction of it.
  static uint32_t At(const gfx_test::Picture& shot, float fx, float fy) {
    const auto x = static_cast<size_t>(fx * kWidth), y = static_cast<size_t>(fy * kHeight);
    return shot[y * kWidth + x];
  }
  static int Red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFFu); }
  static int Green(uint32_t p) { return static_cast<int>((p >> 8) & 0xFFu); }
  static int Blue(uint32_t p) { return static_cast<int>(p & 0xFFu); }
  // The lamp's light: much more red than blue.
  static bool Lit(uint32_t p) { return Red(p) > 200 && Green(p) > 150 && Blue(p) < 120; }
  // Pressed at one point, carried to another and let go there.
  void Drag(const math::Vec2& from, const math::Vec2& to) {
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
  }
  static std::string StateOf(hom::HOMItem* item) {
    return item && item->State ? item->State->GetStateName() : std::string("(no state)");
  }
};

TEST_F(StudyBoardPlay, ThePlateShowsTheWayOutAndLightsUpOnceTheBoardIsSolved) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(kWidth, kHeight));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    auto* study = dynamic_cast<pz2::PZ2Room*>(Room());
    ASSERT_NE(study, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(study); ++i) Frame();
    auto* board = dynamic_cast<hom::HOMItemPuzzle*>(study->FindItem("study_puzzle"));
    hom::HOMItem* plate = study->FindItem("study_puzzle_plate");
    hom::HOMItem* box = study->FindItem("study_puzzle_box");
    ASSERT_TRUE(board && board->GetBoard() && plate && box);

    // The box opens the board over the room.
    const math::Vec2 boxAt = box->GetCenter(true);
    Click(boxAt.x, boxAt.y);
    for (int i = 0; i < 120 && !board->IsVisible(); ++i) Frame();
    ASSERT_TRUE(board->IsVisible());
    EXPECT_EQ(StateOf(plate), "study_puzzle_unsolved");

    // The way out: the plaque's arrow in the lamp's light at the plate's
    // left edge, the cursor pointing out over the plate and what it says of
    // itself.
    const math::Vec2 plaque(0.05f, 0.5f);
    MoveTo(plaque.x, plaque.y);
    Frames(10);
    gfx_test::Picture shot = Shot();
    ASSERT_EQ(shot.size(), static_cast<size_t>(kWidth) * kHeight);
    EXPECT_TRUE(Lit(At(shot, 0.045f, 0.5f))) << std::hex << At(shot, 0.045f, 0.5f) << " the plaque's arrow";
    EXPECT_FALSE(Lit(At(shot, 0.002f, 0.25f))) << "the plate's frame is dark while unsolved";
    EXPECT_EQ(study->GetMessage(), "ITEM_STUDY_PUZZLE_PLATE");
    const WindowCursorMap* cursor = WindowCursorManager::Instance()->GetCurrent();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->name, "left") << "the cursor points the way out";

    // Solved, the plate lights up and says so on the line.
    // The knob is slid to the end of its groove with the mouse; the other
    // pieces are put in their places, one a frame, as the developer's solve
    // does, and the dial turns to its mark.
    puzzle::Puzzle* pieces = board->GetBoard();
    puzzle::PuzObjBase* knob = pieces->FindObject(1);
    ASSERT_NE(knob, nullptr);
    Drag(pieces->ToScreen(knob->Pos), pieces->ToScreen({0.45f, 0.72f}));
    ASSERT_TRUE(board->IsVisible()) << "the press took the knob, not the plate";
    EXPECT_TRUE(knob->IsCorrect()) << "the knob lies at the end of its groove";
    for (int i = 0; i < 300 && !board->IsPuzzleSolved(); ++i) {
      board->GetBoard()->SolveOne();
      Frame();
    }
    ASSERT_TRUE(board->IsPuzzleSolved());
    for (int i = 0; i < 60 && StateOf(plate) != "study_puzzle_solved"; ++i) Frame();
    EXPECT_EQ(StateOf(plate), "study_puzzle_solved");
    EXPECT_EQ(plate->Image, "study/puzzle_plate_solved.png");
    // With the pointer on the piece it let go of, the line says so.
    Frames(10);
    EXPECT_EQ(study->GetMessage(), "MSG_STUDY_PUZZLE_SOLVED");
    // On the plate, the plate says it too.
    MoveTo(0.5f, 0.5f);
    Frames(5);
    EXPECT_EQ(study->GetMessage(), "ITEM_STUDY_PUZZLE_PLATE_SOLVED");
    shot = Shot();
    EXPECT_TRUE(Lit(At(shot, 0.002f, 0.25f))) << std::hex << At(shot, 0.002f, 0.25f) << " the frame is lit";

    // A piece that leaves its place darkens the plate again.
    puzzle::PuzObjBase* gem = board->GetBoard()->FindObject(2);
    ASSERT_NE(gem, nullptr);
    gem->Pos = {0.5f, 0.5f};
    for (int i = 0; i < 60 && StateOf(plate) != "study_puzzle_unsolved"; ++i) Frame();
    EXPECT_FALSE(board->IsPuzzleSolved());
    EXPECT_EQ(StateOf(plate), "study_puzzle_unsolved");

    // A click on the plaque puts the board away.
    Click(plaque.x, plaque.y);
    for (int i = 0; i < 120 && board->IsVisible(); ++i) Frame();
    EXPECT_FALSE(board->IsVisible()) << "the plaque is the way out";
    EXPECT_FALSE(plate->IsVisible());
    EXPECT_EQ(study->GetMessage(), "") << "what the plate said went with it";
  });
}

}  // namespace
