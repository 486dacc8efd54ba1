// The puzzle board's editor driven as a designer would: keys choose the
// brushes, the pointer presses and releases in screen fractions (view
// (0, 0), scale 1, so screen and puzzle space are one), Ctrl and Shift are
// held on the keyboard hub, and the save and load dialogs answer from a
// scripted platform.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/game_script_hooks.h"
#include "app/input_keyboard.h"
#include "app/scripted_platform.h"
#include "core/timer.h"
#include "editor/ui_selection.h"
#include "puzzle/puzzle_editor.h"
#include "puzzle_fixture.h"

namespace {

using puzzle::Puzzle;
using puzzle::PuzzleEditor;
using puzzle_test::kFrame;

// Sets the key on the keyboard hub without sending it to editor_. Use it where a brush asks
// whether Ctrl is down during a drag or an arrow step; keys that act as commands go to
// editor_->OnKeyDown instead. A key held here stays down until the matching call with false or a
// ResetState.
void Hold(int32_t key, bool down) {
  if (down) input::Keyboard::Instance().OnKeyDown(static_cast<uint32_t>(key));
  else input::Keyboard::Instance().OnKeyUp(static_cast<uint32_t>(key));
}

// The platform is borrowed, not owned, and is null until a test sets it.
struct PlatformHooks : ScriptServiceHooks {
  AppPlatform* GetPlatform() override { return platform; }
  AppPlatform* platform = nullptr;
};

// Each test starts with an editor open on board_ and no brush in hand. Input is passed straight to
// editor_, while Draw and Tick go through the board, which runs its editor from them.
class PuzzleEditorTest : public puzzle_test::PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    input::Keyboard::Instance().ResetState();
    editor::EditorMain::SetSnapshotFolderOverride("autosave");
    // The edited state is shared by all image brushes and outlives them, so a value left by an
    // earlier test would shift the state names and the count in the image brush test.
    puzzle::PuzSetImageBrush::EditedState() = 0;
    board_.OpenEditor();
    editor_ = board_.editor;
    ASSERT_NE(editor_, nullptr);
  }
  // The board must forget the editor before it is deleted, or it would keep a pointer to freed
  // memory. The fixture does the deleting because it opened the editor through OpenEditor and not
  // with the key.
  void TearDown() override {
    board_.ForgetEditor();
    delete editor_;
    input::Keyboard::Instance().ResetState();
    editor::EditorMain::SetSnapshotFolderOverride("");
    SetScriptServiceHooks(nullptr);
    PuzzleTest::TearDown();
  }

  // One frame's drawing, as the board's owner draws it with its editor.
  void Frame() { board_.Draw({0.0f, 0.0f}, 1.0f); }
  // A press and release at one point, with a frame drawn after the move so that whatever follows
  // the pointer while drawing is already at p. No Tick is run: a brush that finishes here stays
  // current until the test ticks the board.
  void Click(const math::Vec2& p) {
    editor_->OnMouseMove(editor_->GetMousePosition(), p);
    Frame();
    editor_->OnMouseDown(editor::EditorMain::kLeftButton, p);
    editor_->OnMouseUp(editor::EditorMain::kLeftButton, p);
  }
  // The pointer goes from one end to the other in a single move, with no frame or Tick between, so
  // a brush sees just the start and the end.
  void Drag(const math::Vec2& from, const math::Vec2& to) {
    editor_->OnMouseMove(editor_->GetMousePosition(), from);
    editor_->OnMouseDown(editor::EditorMain::kLeftButton, from);
    editor_->OnMouseMove(editor_->GetMousePosition(), to);
    editor_->OnMouseUp(editor::EditorMain::kLeftButton, to);
  }
  // Sends only the release, which is what the editor acts on for the right button. The result
  // tells whether the editor or its brush took the click.
  bool RightClick(const math::Vec2& p) {
    editor_->OnMouseMove(editor_->GetMousePosition(), p);
    return editor_->OnMouseUp(editor::EditorMain::kRightButton, p);
  }
  // Adds a piece without going through the create brush. Only state 0 is given a picture, yet the
  // image brush test finds a.png listed for the other states as well.
  puzzle::PuzObjBase* AddPiece(const std::string& kind, const math::Vec2& at) {
    puzzle::PuzObjBase* object = puzzle::PuzzleObjFactory::Instance().Create(kind, &board_);
    object->SetPosition(at);
    object->SetVisual("sprite");
    object->SetVisualImage(0, "a.png");
    object->AssignNewId();
    board_.objects.Add(object);
    return object;
  }
  // Null both when no brush is current and when it is of another kind, so tests check it before
  // use. Read the brush before the Space or Tick that takes it away.
  template <class T>
  T* BrushAs() {
    return dynamic_cast<T*>(editor_->GetBrush());
  }

  // The same object as board_.editor, owned by the fixture and deleted in TearDown.
  PuzzleEditor* editor_ = nullptr;
};

TEST_F(PuzzleEditorTest, TheHelpAndTheSevenBrushKeys) {
  EXPECT_EQ(editor_->GetHelpText(),
            "Editor Help [H]:\t\t\t\t\t\t\n(1) : Create object\t\t\t\t\t\n(2) : Create paths\t\t\t\t\t\t\n(3) : "
            "Create and edit volumes\t\t\t\n\t\t\t\t\t\t\t\t\t\t\n(4) : assign volumes\t\t\t\t\t\n(5) : Set pivot "
            "point on object\t\t\n(6) : Set initial rotation of object\t\n(7) : Set Animations\t\t\t\t\t\n\t\t\t\t\t"
            "\t\t\t\t\t\n(F4) : Shutdown                        \n(F9) : Save\t\t\t\t\t\t\t\n(F10) : Load\t\t\t\t"
            "\t\t\t\n");
  EXPECT_EQ(editor_->GetBrushCount(), 7u);
  EXPECT_EQ(editor_->GetParent(), nullptr);
  EXPECT_EQ(editor_->GetBoard(), &board_);
  // The name a brush carries need not match its class: key 2 gives "CreatePath" from PuzPathBrush,
  // and key 5 gives "PuzObjectPivot" from PuzSetPivotBrush.
  const struct {
    int32_t key;
    const char* name;
    // A reference, because type_info cannot be copied; what typeid refers to lives until the
    // program ends.
    const std::type_info& type;
  } table[] = {
      {'1', "PuzCreateObjectBrush", typeid(puzzle::PuzCreateObjectBrush)},
      {'2', "CreatePath", typeid(puzzle::PuzPathBrush)},
      {'3', "PuzzleVolumeBrush", typeid(puzzle::PuzzleVolumeBrush)},
      {'4', "PuzAssignVolumesBrush", typeid(puzzle::PuzAssignVolumesBrush)},
      {'5', "PuzObjectPivot", typeid(puzzle::PuzSetPivotBrush)},
      {'6', "PuzSetRotationBrush", typeid(puzzle::PuzSetRotationBrush)},
      {'7', "PuzSetImageBrush", typeid(puzzle::PuzSetImageBrush)},
  };
  for (const auto& row : table) {
    EXPECT_TRUE(editor_->OnKeyDown(row.key)) << row.name;
    ASSERT_NE(editor_->GetBrush(), nullptr) << row.name;
    const auto* brush = editor_->GetBrush();
    // typeid compares the exact class of the object, so a brush derived from the expected one
    // would fail here, where a dynamic_cast would let it through.
    EXPECT_EQ(typeid(*brush), row.type) << row.name;
    EXPECT_EQ(editor_->GetBrush()->name, row.name);
    // Space drops the brush at once, without a Tick, so the next row starts empty-handed.
    editor_->OnKeyDown(editor::keys::kSpace);
    EXPECT_EQ(editor_->GetBrush(), nullptr);
  }
}

TEST_F(PuzzleEditorTest, CreatingAnObjectPicksAKindAndDropsItAtThePointer) {
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.3f, 0.4f});
  editor_->OnKeyDown('1');
  auto* picker = dynamic_cast<editor::TextSelect*>(editor_->GetPicker());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->GetTitle(), "Bipeds");
  // Sorted because the test fixes which kinds are offered, not the order they are listed in.
  std::vector<std::string> kinds = picker->GetEntries();
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<std::string>{"pickup", "pivot", "slider", "spin", "swap"}));

  // A release before any kind is picked places nothing.
  auto* brush = BrushAs<puzzle::PuzCreateObjectBrush>();
  ASSERT_NE(brush, nullptr);
  brush->OnRelease();
  EXPECT_FALSE(brush->finished);
  // An unknown kind adds nothing and leaves the brush usable for the valid pick that follows.
  brush->OnPicked("no such kind");
  EXPECT_EQ(board_.objects.Size(), 0u);

  // The object joins the board as soon as its kind is picked. The release later on only ends the
  // placing.
  brush->OnPicked("pickup");
  ASSERT_EQ(board_.objects.Size(), 1u);
  puzzle::PuzObjBase* made = board_.objects.items[0];
  EXPECT_EQ(made->GetTypeName(), "pickup");
  EXPECT_EQ(made->ID, 0);
  ASSERT_NE(made->GetVisual(), nullptr);
  EXPECT_EQ(made->GetVisual()->GetKindName(), "sprite");
  EXPECT_EQ(made->GetVisual()->GetImageName(0), "default_puzzle_image");
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.6f, 0.5f});
  // The new piece is brought to the pointer by the drawing, so its position is checked after a
  // draw and no Tick is needed.
  board_.Draw({0.0f, 0.0f}, 1.0f);
  puzzle_test::ExpectVec(made->Pos, 0.6f, 0.5f);
  editor_->OnMouseUp(editor::EditorMain::kLeftButton, {0.6f, 0.5f});
  EXPECT_TRUE(brush->finished);
  // The release only marks the brush finished; the Tick is what takes it out of the editor.
  board_.Tick(kFrame);
  EXPECT_EQ(editor_->GetBrush(), nullptr);
}

TEST_F(PuzzleEditorTest, CtrlAndADragMakeAOneBoxVolumeAndNoDragAnEmptyOne) {
  editor_->OnKeyDown('3');
  auto* brush = BrushAs<puzzle::PuzzleVolumeBrush>();
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->helpText, puzzle::PuzzleVolumeBrush::kHelp);
  // No volume selected: a right click clears nothing and is still taken.
  EXPECT_TRUE(RightClick({0.5f, 0.5f}));

  Hold(editor::keys::kCtrl, true);
  Drag({0.1f, 0.1f}, {0.3f, 0.3f});
  Hold(editor::keys::kCtrl, false);
  ASSERT_EQ(board_.volumes.Size(), 1u);
  puzzle::PuzzleVolume* first = board_.volumes.items[0];
  EXPECT_EQ(first->GetBoxes().size(), 1u);
  EXPECT_EQ(brush->selected, first);
  EXPECT_TRUE(first->ContainsPoint({0.2f, 0.2f}));

  // Ctrl and a click far from it: a second volume with no box, selected.
  Hold(editor::keys::kCtrl, true);
  Click({0.7f, 0.7f});
  // A drag of at most 0.01 on one axis adds no box either.
  Drag({0.7f, 0.7f}, {0.9f, 0.705f});
  Hold(editor::keys::kCtrl, false);
  // One volume came from the first drag, one from the click and one from the last drag. That drag
  // is 0.2 wide but only 0.705 - 0.7 = 0.005 high, so it made a volume without a box.
  ASSERT_EQ(board_.volumes.Size(), 3u);
  puzzle::PuzzleVolume* empty = board_.volumes.items[2];
  EXPECT_TRUE(empty->GetBoxes().empty());
  // Having no box does not kill a volume. Taking away its last box does, as the end of this test
  // shows.
  EXPECT_FALSE(empty->IsDead());
  EXPECT_EQ(brush->selected, empty);
  EXPECT_EQ(board_.volumes.items[1]->ID, 1);
  EXPECT_EQ(empty->ID, 2);

  // Ctrl and a click inside the first volume makes a fourth, empty one,
  // but the first, under the pointer, is selected again.
  Hold(editor::keys::kCtrl, true);
  Click({0.2f, 0.2f});
  Hold(editor::keys::kCtrl, false);
  EXPECT_EQ(board_.volumes.Size(), 4u);
  EXPECT_EQ(brush->selected, first);

  // The empty volumes are not written.
  ASSERT_TRUE(board_.Save("volumes.lua"));
  Puzzle reread;
  ASSERT_TRUE(reread.Load("volumes.lua"));
  // Of the four volumes on the board only the first has a box, so a single one comes back.
  EXPECT_EQ(reread.volumes.Size(), 1u);

  // The last box removed: the volume dies and its objects let go at once.
  puzzle::PuzObjBase* piece = AddPiece("pickup", {0.8f, 0.2f});
  piece->AssignVolume(first, true);
  ASSERT_EQ(piece->GetAssignedVolumes().size(), 1u);
  brush->selected = first;
  // The point lies in the volume's only box. The links are cleared within this call, before the
  // Tick removes the volume, so the piece is never left pointing at one that is gone.
  EXPECT_TRUE(RightClick({0.2f, 0.2f}));
  EXPECT_EQ(brush->selected, nullptr);
  EXPECT_TRUE(first->IsDead());
  EXPECT_TRUE(piece->GetAssignedVolumes().empty());
  editor_->OnKeyDown(editor::keys::kSpace);
  board_.Tick(kFrame);
  // The dead volume stayed in the list until the Tick; four less one leaves the three empty ones.
  EXPECT_EQ(board_.volumes.Size(), 3u);
}

// The volume brush's arrows resize the selected volume about its centre and
// with Ctrl move it, a ten-thousandth a press, as its help text says.
TEST_F(PuzzleEditorTest, TheVolumeBrushsArrowsResizeTheSelectedVolumeAndWithCtrlMoveIt) {
  editor_->OnKeyDown('3');
  auto* brush = BrushAs<puzzle::PuzzleVolumeBrush>();
  ASSERT_NE(brush, nullptr);
  Hold(editor::keys::kCtrl, true);
  Drag({0.2f, 0.2f}, {0.4f, 0.5f});
  Hold(editor::keys::kCtrl, false);
  ASSERT_EQ(board_.volumes.Size(), 1u);
  puzzle::PuzzleVolume* volume = board_.volumes.items[0];
  ASSERT_EQ(brush->selected, volume);
  // The last four fields are the expected changes of the box's corners, not their positions.
  struct Case {
    const char* what;
    bool ctrl;
    int32_t key;
    float dMinX, dMinY, dMaxX, dMaxY;
  };
  // Resizing by s is shared between two opposite sides, which keeps the centre still: right takes
  // 0.00005 off Min.x and adds 0.00005 to Max.x, so the width grows by 0.0001. A move shifts both
  // sides by the whole s.
  constexpr float h = 0.00005f, s = 0.0001f;
  const Case cases[] = {
      {"right widens", false, editor::keys::kRight, -h, 0.0f, h, 0.0f},
      {"left narrows", false, editor::keys::kLeft, h, 0.0f, -h, 0.0f},
      {"down heightens", false, editor::keys::kDown, 0.0f, -h, 0.0f, h},
      {"up lowers", false, editor::keys::kUp, 0.0f, h, 0.0f, -h},
      {"Ctrl and right moves right", true, editor::keys::kRight, s, 0.0f, s, 0.0f},
      {"Ctrl and left moves left", true, editor::keys::kLeft, -s, 0.0f, -s, 0.0f},
      {"Ctrl and down moves down", true, editor::keys::kDown, 0.0f, s, 0.0f, s},
      {"Ctrl and up moves up", true, editor::keys::kUp, 0.0f, -s, 0.0f, -s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy, since the arrows change the box in place. The cases run on the same volume one after
    // another, so each is measured from where the last one left it.
    const puzzle::PuzzleBox before = volume->GetBoxes().at(0);
    Hold(editor::keys::kCtrl, c.ctrl);
    if (c.key == editor::keys::kLeft || c.key == editor::keys::kRight)
      brush->OnLeftRight(c.key == editor::keys::kRight ? 1 : -1);
    else
      brush->OnUpDown(c.key == editor::keys::kDown ? 1 : -1);
    Hold(editor::keys::kCtrl, false);
    const puzzle::PuzzleBox& after = volume->GetBoxes().at(0);
    // Floats of this size are stored only to about 3e-8, so the difference of two is too coarse
    // for EXPECT_FLOAT_EQ on a step of 0.00005. A tolerance of 1e-6 is still fifty times finer
    // than that step.
    EXPECT_NEAR(after.Min.x - before.Min.x, c.dMinX, 1e-6f);
    EXPECT_NEAR(after.Min.y - before.Min.y, c.dMinY, 1e-6f);
    EXPECT_NEAR(after.Max.x - before.Max.x, c.dMaxX, 1e-6f);
    EXPECT_NEAR(after.Max.y - before.Max.y, c.dMaxY, 1e-6f);
    EXPECT_FLOAT_EQ(volume->bounds[0], after.Min.x) << "the bounds follow";
    EXPECT_FLOAT_EQ(volume->bounds[3], after.Max.y);
  }
  // Without a selected volume the arrows change nothing.
  brush->selected = nullptr;
  const puzzle::PuzzleBox kept = volume->GetBoxes().at(0);
  brush->OnLeftRight(1);
  // Resizing was tried without Ctrl just above; this tries the move as well.
  Hold(editor::keys::kCtrl, true);
  brush->OnUpDown(1);
  Hold(editor::keys::kCtrl, false);
  EXPECT_FLOAT_EQ(volume->GetBoxes().at(0).Min.x, kept.Min.x);
  EXPECT_FLOAT_EQ(volume->GetBoxes().at(0).Max.y, kept.Max.y);
}

TEST_F(PuzzleEditorTest, ClicksWithoutABrushMoveObjectsOpenVolumesAndRightClicksDelete) {
  puzzle::PuzObjBase* piece = AddPiece("pickup", {0.5f, 0.5f});
  board_.volumes.Add(new puzzle::PuzzleVolume(&board_));
  // This box holds the later click at (0.1, 0.9) and stays clear of the piece, so the two clicks
  // cannot be confused.
  board_.volumes.items[0]->AddBox({0.0f, 0.8f}, {0.2f, 1.0f});

  // Nothing under the pointer: nothing happens.
  Click({0.9f, 0.1f});
  EXPECT_EQ(editor_->GetBrush(), nullptr);
  EXPECT_FALSE(RightClick({0.9f, 0.1f}));

  Click({0.5f, 0.5f});
  auto* mover = BrushAs<puzzle::PuzSetPosBrush>();
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->selected, piece);
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.4f, 0.3f});
  // The piece follows the pointer in the Tick here, while a newly created one is checked after a
  // draw.
  board_.Tick(kFrame);
  puzzle_test::ExpectVec(piece->Pos, 0.4f, 0.3f);
  editor_->OnMouseUp(editor::EditorMain::kLeftButton, {0.4f, 0.3f});
  board_.Tick(kFrame);
  EXPECT_EQ(editor_->GetBrush(), nullptr);

  Click({0.1f, 0.9f});
  auto* volumes = BrushAs<puzzle::PuzzleVolumeBrush>();
  ASSERT_NE(volumes, nullptr);
  EXPECT_EQ(volumes->selected, board_.volumes.items[0]);
  // With a brush current the editor's own right click does nothing.
  EXPECT_FALSE(editor_->OnRightClick({0.4f, 0.3f}));
  // With the brush gone, the same right click reaches the editor itself and kills the piece that
  // was moved to this point.
  editor_->OnKeyDown(editor::keys::kSpace);

  EXPECT_TRUE(RightClick({0.4f, 0.3f}));
  EXPECT_TRUE(piece->dead);
  // Until this Tick the piece is only marked dead and is still in the board's list.
  board_.Tick(kFrame);
  EXPECT_EQ(board_.objects.Size(), 0u);
}

TEST_F(PuzzleEditorTest, TheRotationBrushTurnsPivotsAndRefusesBipeds) {
  puzzle::PuzObjBase* biped = AddPiece("pickup", {0.2f, 0.2f});
  biped->SetVisual("biped");
  auto* pivot = static_cast<puzzle::PuzObjPivot*>(AddPiece("pivot", {0.7f, 0.7f}));
  // Three different values, set before the pivot is selected, because the brush copies them into
  // its own fields on selection and a mix-up would show.
  pivot->InitialRotation = 30.0f;
  pivot->TargetRotation = 120.0f;
  pivot->SnapAngle = 45.0f;

  editor_->OnKeyDown('6');
  auto* brush = BrushAs<puzzle::PuzSetRotationBrush>();
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->helpText, puzzle::PuzSetRotationBrush::kSelectHelp);
  // A piece shown as a biped is refused: nothing is selected and the help still asks for a
  // selection.
  Click({0.2f, 0.2f});
  EXPECT_EQ(brush->selected, nullptr);
  EXPECT_EQ(brush->helpText, puzzle::PuzSetRotationBrush::kSelectHelp);

  // Selecting the pivot loads its initial rotation into angleValue and turns the pivot to it at
  // once.
  Click({0.7f, 0.7f});
  ASSERT_EQ(brush->selected, pivot);
  EXPECT_TRUE(brush->isPivot);
  EXPECT_FLOAT_EQ(brush->angleValue, 30.0f);
  EXPECT_FLOAT_EQ(pivot->rotation.current, 30.0f);
  EXPECT_EQ(brush->helpText,
            "Position/Rotation\nNote that bipeds can't be rotated, and that only pivot joints have a target "
            "rotation\nLeft/Right to change rotation : 30\nCTRL : Toggle between Initial and Target rotation :  "
            "initial\nUP/DOWN: Setup snap to nearest degree : 45\n");
  // This is a key press given to the editor, so it toggles which rotation is edited; Ctrl is not
  // held on the hub.
  editor_->OnKeyDown(editor::keys::kCtrl);
  EXPECT_FALSE(brush->editingInitial);
  EXPECT_FLOAT_EQ(brush->angleValue, 120.0f);
  EXPECT_FLOAT_EQ(pivot->rotation.target, 120.0f);
  // The edited rotation takes the whole degrees; the other one stays.
  const float dt = util::Timer::Instance().GetFrameDelta();
  // The fraction makes the cut to whole degrees visible. With a delta of 1/60 the value becomes
  // about 200.67: the pivot is shown at that angle, but TargetRotation is stored as 200.
  brush->angleValue = 200.5f;
  brush->OnLeftRight(1);
  EXPECT_FLOAT_EQ(brush->angleValue, 200.5f + dt * 10.0f);
  EXPECT_FLOAT_EQ(pivot->TargetRotation, std::trunc(brush->angleValue));
  EXPECT_FLOAT_EQ(pivot->rotation.current, brush->angleValue);
  EXPECT_FLOAT_EQ(pivot->InitialRotation, 30.0f);
  // Up arrives as -1 and raises the snap angle.
  brush->OnUpDown(-1);
  EXPECT_FLOAT_EQ(brush->snapValue, 45.0f + dt * 10.0f);
  EXPECT_FLOAT_EQ(pivot->SnapAngle, std::trunc(brush->snapValue));
  // Back to the initial rotation.
  editor_->OnKeyDown(editor::keys::kCtrl);
  EXPECT_TRUE(brush->editingInitial);
  // The toggle reads the stored initial rotation again, so the edited target angle does not leak
  // into it.
  EXPECT_FLOAT_EQ(brush->angleValue, 30.0f);
}

TEST_F(PuzzleEditorTest, TheImageBrushCyclesStatesAndVisualKinds) {
  puzzle::PuzObjBase* piece = AddPiece("pickup", {0.5f, 0.5f});
  editor_->OnKeyDown('7');
  auto* brush = BrushAs<puzzle::PuzSetImageBrush>();
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->helpText, "Select an Object using the LMB. \n");
  Click({0.5f, 0.5f});
  ASSERT_EQ(brush->selected, piece);
  EXPECT_EQ(brush->helpText,
            "Updating image:\nCTRL : Toggle between Biped Animation and Sprite  : sprite\nSHIFT : Toggle which "
            "animation you're currently setting: idle\nEnter to set Image/Animation\n\nidle : a.png\nidle : "
            "a.png\nstart : a.png\nmoving : a.png\ncorrect : a.png\naction : a.png\n");

  // Five presses lead from state 0 to 5 and the sixth wraps round to 0. The piece is put in the
  // edited state too, so the board shows the picture being set.
  const int32_t start = puzzle::PuzSetImageBrush::EditedState();
  for (int i = 0; i < 5; ++i) editor_->OnKeyDown(editor::keys::kShift);
  EXPECT_EQ(puzzle::PuzSetImageBrush::EditedState(), 5);
  EXPECT_EQ(piece->GetState(), 5);
  editor_->OnKeyDown(editor::keys::kShift);
  EXPECT_EQ(puzzle::PuzSetImageBrush::EditedState(), start);

  const char* kinds[] = {"biped", "item", "sprite"};
  for (const char* kind : kinds) {
    editor_->OnKeyDown(editor::keys::kCtrl);
    // The visual is fetched afresh after each press, since changing its kind may replace the
    // object.
    ASSERT_NE(piece->GetVisual(), nullptr);
    EXPECT_EQ(piece->GetVisual()->GetKindName(), kind);
    if (std::string(kind) == "item") {
      EXPECT_EQ(piece->GetVisual()->GetImageName(0), "default_item");
    }
  }
  // Coming full circle to a sprite does not bring back a.png; the new visual starts with the
  // default picture.
  EXPECT_EQ(piece->GetVisual()->GetImageName(0), "default_puzzle_image");

  // Enter on a sprite opens the sprite picker; a pick names state's picture.
  editor_->OnKeyDown(editor::keys::kEnter);
  ASSERT_NE(editor_->GetPicker(), nullptr);
  EXPECT_EQ(editor_->GetPicker()->GetTitle(), "Sprite");
  // The edited state wrapped back to 0 above, so the pick lands in state 0.
  brush->OnPicked("b.png");
  EXPECT_EQ(piece->GetVisual()->GetImageName(0), "b.png");
}

TEST_F(PuzzleEditorTest, ANewPathTakesTheSmallestFreeIdAndARightClickKillsIt) {
  // IDs 0 and 2 are taken, which leaves a gap at 1. Taking the highest plus one would give 3 and
  // fail the check below.
  for (int32_t id : {0, 2}) {
    auto* path = new puzzle::PuzzlePath(&board_);
    path->ID = id;
    board_.paths.Add(path);
  }
  editor_->OnKeyDown('2');
  ASSERT_NE(BrushAs<puzzle::PuzPathBrush>(), nullptr);
  // Each click adds a point to the same path, and Space ends it.
  Click({0.1f, 0.5f});
  Click({0.5f, 0.5f});
  Click({0.9f, 0.5f});
  editor_->OnKeyDown(editor::keys::kSpace);
  ASSERT_EQ(board_.paths.Size(), 3u);
  puzzle::PuzzlePath* made = board_.paths.items[2];
  EXPECT_EQ(made->ID, 1);
  // The three points share y = 0.5, so (0.3, 0.5) lies on the path between the first two without
  // being one of them.
  EXPECT_TRUE(made->IsNear({0.3f, 0.5f}));

  editor_->OnKeyDown('2');
  EXPECT_TRUE(RightClick({0.3f, 0.5f}));
  // No Tick has run, so the path is marked dead but not yet removed.
  EXPECT_TRUE(made->IsDead());
}

TEST_F(PuzzleEditorTest, F9AndF10RoundTripTheDemoBoard) {
  namespace fs = std::filesystem;
  fs::create_directories("puzzle");
  fs::copy_file(fs::path(PZ_SAMPLE_DATA) / "puzzle" / "demo.lua", "puzzle/demo.lua");
  ScriptedPlatform platform;
  PlatformHooks hooks;
  hooks.platform = &platform;
  SetScriptServiceHooks(&hooks);

  // The answer is queued before the key because the dialog is asked and answered within OnKeyDown.
  platform.Queue("puzzle/demo.lua");
  EXPECT_TRUE(editor_->OnKeyDown(editor::keys::kF10));
  ASSERT_EQ(platform.requests.size(), 1u);
  EXPECT_EQ(platform.requests[0].defaultExtension, "lua");
  EXPECT_EQ(board_.objects.Size(), 5u);
  EXPECT_EQ(board_.volumes.Size(), 4u);
  const size_t paths = board_.paths.Size();

  platform.Queue("saved.lua");
  EXPECT_TRUE(editor_->OnKeyDown(editor::keys::kF9));
  Puzzle copy;
  ASSERT_TRUE(copy.Load("saved.lua"));
  EXPECT_EQ(copy.objects.Size(), 5u);
  EXPECT_EQ(copy.volumes.Size(), 4u);
  EXPECT_EQ(copy.paths.Size(), paths);
  // Equal counts would not show a changed field. Saving the reread board and comparing the whole
  // text also catches values that do not survive a load and save.
  ASSERT_TRUE(copy.Save("again.lua"));
  EXPECT_EQ(puzzle_test::ReadFile("again.lua"), puzzle_test::ReadFile("saved.lua"));

  // A cancelled load leaves the board as it is.
  EXPECT_TRUE(editor_->OnKeyDown(editor::keys::kF10));
  EXPECT_EQ(board_.objects.Size(), 5u);
}

TEST_F(PuzzleEditorTest, AsAChildItTakesOverItsParentAndF4AsksToClose) {
  editor::EditorMain parent;
  auto* child = new PuzzleEditor(&parent, &board_);
  // From here the child belongs to the parent, so the test does not delete it.
  parent.SetPlugin(child);
  EXPECT_EQ(child->GetParent(), &parent);
  EXPECT_TRUE(child->PausesParent());
  EXPECT_TRUE(child->HidesParentRender());
  // The key is given to the parent but the brush opens in the child, and the parent stays without
  // one.
  EXPECT_TRUE(parent.OnKeyDown('3'));
  EXPECT_NE(dynamic_cast<puzzle::PuzzleVolumeBrush*>(child->GetBrush()), nullptr);
  EXPECT_EQ(parent.GetBrush(), nullptr);
  parent.OnKeyDown(editor::keys::kSpace);
  parent.OnKeyDown(PuzzleEditor::kCloseKey);
  // F4 only leaves a request. The child can still be read here; the parent drops it in its next
  // Tick.
  EXPECT_TRUE(child->IsCloseRequested());
  parent.Tick(kFrame);
  EXPECT_EQ(parent.GetPlugin(), nullptr);
}

TEST_F(PuzzleEditorTest, AnEditorTheBoardOpenedOnF4ClosesOnF4) {
  // A board of its own, since the fixture's editor was opened by OpenEditor and is the fixture's
  // to delete. An editor opened with the key is the board's, so nothing is deleted by hand here.
  Puzzle board;
  board.OnKey(Puzzle::kEditorKey);
  ASSERT_NE(board.editor, nullptr);
  board.editor->OnKeyDown(PuzzleEditor::kCloseKey);
  // The board closes its editor in the Tick after the request, not inside the editor's own key
  // handler.
  board.Tick(kFrame);
  EXPECT_EQ(board.editor, nullptr);
  // And one still open goes with the board.
  board.OnKey(Puzzle::kEditorKey);
  EXPECT_NE(board.editor, nullptr);
}

}  // namespace
