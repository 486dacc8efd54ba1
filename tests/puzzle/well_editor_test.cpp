// The well editor on a test well that mixes in EditableWell: F1 opens it,
// keys and mouse events go through the mix-in as the playable well forwards
// them, and the abstract actions of the framework's editors are noted.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/input_keyboard.h"
#include "puzzle/well_editor.h"
#include "well_fixture.h"

namespace {

using well::WellEditor;

// Every abstract action of WellEditor only adds its name to a list that belongs to the well, not
// to the editor. The record therefore outlives an editor that is closed and deleted, and a test
// can compare the whole list to see exactly which actions ran.
class NotingEditor : public WellEditor {
 public:
  NotingEditor(well::EditableWell* well, std::vector<std::string>* calls) : WellEditor(well), calls_(calls) {}
  void EditBackground() override { calls_->push_back("background"); }
  void EditDecals() override { calls_->push_back("decals"); }
  void EditBlocks() override { calls_->push_back("blocks"); }
  void Save(bool ctrl) override { calls_->push_back(ctrl ? "save ctrl" : "save"); }
  void LoadLevel() override { calls_->push_back("load"); }
  void Exit() override { calls_->push_back("exit"); }
  void ClearAll() override { calls_->push_back("clear all"); }
  void LoadNeighbour(bool next) override { calls_->push_back(next ? "next" : "prev"); }

 private:
  std::vector<std::string>* calls_;
};

class EditedWell : public well_test::TestWell, public well::EditableWell {
 public:
  // Deletes the present editor first, so opening twice replaces it and closing twice does nothing
  // more. A pointer to the editor kept elsewhere is dangling after each call and has to be fetched
  // again.
  void SetEditing(bool open) override {
    delete editor;
    editor = open ? new NotingEditor(this, &calls) : nullptr;
  }
  well::BaseWell* GetWell() override { return this; }
  well::BaseDecoration* CreateDecoration(const std::string& image) override {
    return AddDecoration(image, 0, 0, 1, 1, {0.0f, 0.0f}, 3, 0);
  }
  // The box is half open: its left and top edges count as inside, its right and bottom edges do
  // not. Where decorations overlap, the first in the list is returned.
  well::BaseDecoration* FindDecorationAt(const math::Vec2& p) override {
    for (well::BaseDecoration* d : decorations) {
      const math::Vec2 at = d->GetPixelPos();
      if (p.x >= at.x && p.y >= at.y && p.x < at.x + d->size.x && p.y < at.y + d->size.y) return d;
    }
    return nullptr;
  }
  // A pointer that is not in the list is left alone, so a decoration the well does not hold is
  // never deleted here. Erasing before the delete keeps the list free of a dead pointer.
  void RemoveDecoration(well::BaseDecoration* decoration) override {
    auto it = std::find(decorations.begin(), decorations.end(), decoration);
    if (it == decorations.end()) return;
    decorations.erase(it);
    delete decoration;
  }
  // The block is made but not put on the board. For the kind "nothing" the result is null, as
  // TestWell::CreateBlock gives it.
  well::BaseBlock* CreateBrushBlock(const std::string& kind) override {
    return CreateBlock(kind, "red", 0, 0, 1, 1);
  }
  std::string GetFileName() override { return fileName; }
  size_t DecorationCount() const { return decorations.size(); }

  std::vector<std::string> calls;
  std::string fileName;
};

class WellEditorTest : public well_test::WellTest {
 protected:
  void SetUp() override {
    WellTest::SetUp();
    // The keyboard is one shared instance, so a Ctrl left down by an earlier test would change
    // what the keys do in this one.
    input::Keyboard::Instance().ResetState();
    well_test::WriteFile("decal.png", well_test::PngBytes(40, 30, 0xFF00FF00u));
    // 10 x 8 cells of 0.05 from (0.1, 0.1).
    well_.SetGeometry(10, 8, {0.1f, 0.1f}, {0.5f, 0.4f}, {0.05f, 0.05f});
    // Opens the editor by its key, as a player would, so the fixture runs through the mix-in's own
    // path to SetEditing(true).
    well_.OnKey(well::EditableWell::kToggleKey);
    editor_ = well_.editor;
    ASSERT_NE(editor_, nullptr);
  }
  void TearDown() override {
    input::Keyboard::Instance().ResetState();
    // The editor goes before the board is cleared, because a brush still in hand can have its
    // preview among the well's decorations.
    well_.SetEditing(false);
    // The pictures belong to the renderer that goes next.
    well_.Clear();
    WellTest::TearDown();
  }
  // The centre of a cell.
  math::Vec2 At(int32_t column, int32_t row) const {
    // The half cell of 0.025 keeps the point off the cell borders, where float rounding could pick
    // a neighbour. At(1, 1) gives 0.1 + 0.05 + 0.025 = 0.175 on both axes.
    return {0.1f + 0.05f * static_cast<float>(column) + 0.025f, 0.1f + 0.05f * static_cast<float>(row) + 0.025f};
  }
  // The newest line lies one slot before nextMessage in the ring. Adding kLogSize - 1 instead of
  // subtracting 1 avoids a negative index: with ten slots and nextMessage 0, (0 + 9) % 10 gives
  // slot 9.
  std::string Last() const {
    const auto& m = editor_->messages;
    return m[static_cast<size_t>((editor_->nextMessage + WellEditor::kLogSize - 1) % WellEditor::kLogSize)];
  }

  // Hides the fixture's plain well.
  EditedWell well_;
  // Not owned: it points at the well's editor and is valid only until the next toggle.
  WellEditor* editor_ = nullptr;
};

TEST_F(WellEditorTest, F1TogglesAndTheKeyTableRunsTheActions) {
  const struct {
    int32_t key;
    bool ctrl;
    const char* call;
    const char* logged;
  } table[] = {
      {66, false, "background", "Edit background"}, {68, false, "decals", "Edit decals"},
      {75, false, "blocks", "Edit blocks"},         {118, false, "load", "Load level"},
      {119, false, "save", "Save level"},           {119, true, "save ctrl", "Save level"},
      {120, false, "exit", "Exit Editor"},          {88, true, "clear all", "Clear all"},
      {33, true, "prev", "Load Prev level"},        {34, true, "next", "Load Next level"},
  };
  for (const auto& row : table) {
    well_.calls.clear();
    // OnKey gets the key alone, so Ctrl has to be down in the keyboard's state. It is released
    // after the call, or the next row would run with Ctrl as well.
    if (row.ctrl) input::Keyboard::Instance().OnKeyDown(17);
    well_.OnKey(row.key);
    if (row.ctrl) input::Keyboard::Instance().OnKeyUp(17);
    // Comparing the whole list shows that the key ran this one action and no other.
    EXPECT_EQ(well_.calls, std::vector<std::string>{row.call}) << row.key;
    EXPECT_EQ(Last(), row.logged) << row.key;
  }
  // Page keys without Ctrl do nothing.
  well_.calls.clear();
  const int32_t before = editor_->nextMessage;
  well_.OnKey(33);
  well_.OnKey(34);
  EXPECT_TRUE(well_.calls.empty());
  EXPECT_EQ(editor_->nextMessage, before);

  // Layers: never below 0.
  for (int i = 0; i < 5; ++i) well_.OnKey(188);
  // The layer starts at 3, so five steps down would reach -2 without the lower bound.
  EXPECT_EQ(editor_->brushLayer, 0);
  well_.OnKey(190);
  EXPECT_EQ(editor_->brushLayer, 1);
  // "/" as the key layer reports it, and as the help numbers it.
  well_.OnKey(191);
  // Painting is the starting mode. The first key code turns it off and the second turns it on
  // again, which shows that both reach the same toggle.
  EXPECT_FALSE(editor_->paintMode);
  well_.OnKey(47);
  EXPECT_TRUE(editor_->paintMode);

  well_.OnKey(well::EditableWell::kToggleKey);
  EXPECT_EQ(well_.editor, nullptr);
  well_.OnKey(66);  // no editor: nothing
  well_.OnKey(well::EditableWell::kToggleKey);
  EXPECT_NE(well_.editor, nullptr);
  // The reopened editor is a new object and the old one was deleted, so the fixture's pointer is
  // fetched again.
  editor_ = well_.editor;
}

TEST_F(WellEditorTest, PaintModeRepeatsOverNewCellsAndSingleModeDoesNot) {
  editor_->OnMouseMove(At(1, 1));
  editor_->SelectBlockBrush("plain", "rock");
  EXPECT_EQ(editor_->lastBlockKind, "rock");
  EXPECT_EQ(editor_->brush->kind, "rock");
  EXPECT_EQ(Last(), "Add block to type: [rock]");
  well_.OnMouseDown(0, At(1, 1));
  EXPECT_EQ(Last(), "Place brush");
  well_.OnMouseHeld(0, At(1, 1));  // the same cell: nothing more
  well_.OnMouseHeld(0, At(2, 1));
  well_.OnMouseHeld(0, At(3, 1));
  well_.OnMouseUp(0, At(3, 1));
  for (int32_t c : {1, 2, 3}) EXPECT_NE(well_.GetBlock(c, 1), nullptr) << c;
  // A release sets the remembered column to -1, so the next stroke starts with no cell counted as
  // done.
  EXPECT_EQ(editor_->lastColumn, -1);

  // Stamping over a block replaces it.
  well::BaseBlock* old = well_.GetBlock(2, 1);
  // Only the address of the old block is compared below. The block may be deleted by this press,
  // so it must not be read through the pointer.
  well_.OnMouseDown(0, At(2, 1));
  EXPECT_NE(well_.GetBlock(2, 1), old);
  well_.OnMouseUp(0, At(2, 1));

  // Held right button erases cell by cell, without log lines.
  const int32_t logged = editor_->nextMessage;
  // No press comes first: held events alone are enough to erase.
  well_.OnMouseHeld(1, At(1, 1));
  well_.OnMouseHeld(1, At(2, 1));
  well_.OnMouseUp(1, At(2, 1));
  EXPECT_EQ(well_.GetBlock(1, 1), nullptr);
  EXPECT_EQ(well_.GetBlock(2, 1), nullptr);
  EXPECT_EQ(editor_->nextMessage, logged);

  well_.OnKey(191);  // single
  // In single mode the press still places one block, but dragging on to column 6 places nothing.
  well_.OnMouseDown(0, At(5, 5));
  well_.OnMouseHeld(0, At(6, 5));
  well_.OnMouseUp(0, At(6, 5));
  EXPECT_NE(well_.GetBlock(5, 5), nullptr);
  EXPECT_EQ(well_.GetBlock(6, 5), nullptr);
  // Selecting again without a kind keeps the last one.
  editor_->SelectBlockBrush("plain", "");
  EXPECT_EQ(editor_->brush->kind, "rock");
  // X drops the brush.
  well_.OnKey(88);
  EXPECT_EQ(editor_->brush, nullptr);
  EXPECT_EQ(Last(), "Clear brush");
}

TEST_F(WellEditorTest, ClicksWithoutABrushCopyABlockOrADecorationAndRightClicksDelete) {
  well_.Add(4, 4, 1, 1, "red", "plain");
  well::BaseDecoration* decal = well_.CreateDecoration("decal.png");
  decal->size = {0.04f, 0.04f};
  // The corner lies 0.01 up and left of the cell's centre (0.475, 0.225), at (0.465, 0.215). With
  // a size of 0.04 the decal reaches to (0.505, 0.255), so a click on the centre hits it.
  decal->SetPixelPos(At(7, 2) - math::Vec2(0.01f, 0.01f));

  well_.OnMouseDown(0, At(4, 4));
  ASSERT_NE(dynamic_cast<well::BlockBrush*>(editor_->brush), nullptr);
  EXPECT_EQ(editor_->brush->name, "plain");
  EXPECT_EQ(editor_->copyMode, 3);
  EXPECT_EQ(Last(), "Copy block");
  // The brush has to go before the next click, since a click with a brush places it instead of
  // copying what lies there.
  well_.OnKey(88);
  well_.OnMouseUp(0, At(4, 4));

  well_.OnMouseDown(0, At(7, 2));
  ASSERT_NE(dynamic_cast<well::DecalBrush*>(editor_->brush), nullptr);
  EXPECT_EQ(editor_->brush->name, "decal.png");
  EXPECT_EQ(editor_->copyMode, 2);
  EXPECT_EQ(Last(), "Copy brush");
  EXPECT_EQ(well_.DecorationCount(), 2u);  // the copy's preview too
  // The wheel turns the preview, 3 wrapping to 0 and back.
  auto* brush = static_cast<well::DecalBrush*>(editor_->brush);
  well_.OnMouseWheel(-1, At(7, 2));
  EXPECT_EQ(brush->rotation, 3);
  EXPECT_EQ(brush->preview->rotation, 3);
  well_.OnMouseWheel(1, At(7, 2));
  EXPECT_EQ(brush->rotation, 0);
  well_.OnKey(88);
  // Dropping the brush takes its preview off the board too, leaving only the decal that was
  // copied.
  EXPECT_EQ(well_.DecorationCount(), 1u);
  well_.OnMouseUp(0, At(7, 2));

  // A right press deletes and logs, unlike the held erasing, which is silent.
  well_.OnMouseDown(1, At(4, 4));
  EXPECT_EQ(well_.GetBlock(4, 4), nullptr);
  EXPECT_EQ(Last(), "Delete block");
  well_.OnMouseUp(1, At(4, 4));
  well_.OnMouseDown(1, At(7, 2));
  EXPECT_EQ(well_.DecorationCount(), 0u);
  EXPECT_EQ(Last(), "Delete decal");
}

TEST_F(WellEditorTest, TheLogKeepsTheLastTenAndTheTextsAreExact) {
  EXPECT_EQ(editor_->LogText(), ".\n.\n.\n.\n.\n.\n.\n.\n.\n> \n[ Brush Layer: 3 ] [ Brush Mode: paint ]");
  // Twelve lines go into ten slots: m10 and m11 overwrite slots 0 and 1, and nextMessage ends at
  // 2. Slot 2 still holds m2, but the text starts one slot later, with m3.
  for (int i = 0; i < 12; ++i) editor_->Log("m" + std::to_string(i));
  // Ten kept (m2 to m11); the nine after the next index are shown.
  EXPECT_EQ(editor_->messages[2], "m2");
  EXPECT_EQ(editor_->LogText(),
            "m3\nm4\nm5\nm6\nm7\nm8\nm9\nm10\nm11\n> \n[ Brush Layer: 3 ] [ Brush Mode: paint ]");
  well_.OnKey(191);
  well_.OnKey(188);
  EXPECT_NE(editor_->LogText().find("[ Brush Layer: 2 ] [ Brush Mode: single ]"), std::string::npos);

  EXPECT_EQ(editor_->FileNameText(), "CURRENT FILE: none");
  well_.fileName = "wells/level1.lua";
  EXPECT_EQ(editor_->FileNameText(), "CURRENT FILE: wells/level1.lua");
  EXPECT_EQ(std::string(WellEditor::kDefaultHelp),
            "F7  - Load\nF8  - Save\nF9  - Exit\nB   - Background\nD   - Decorations\nK   - Blocks\nX   - Clear "
            "Brush\n.,  - Layer Up/Down\n/   - Toggle Brush Mode");
  well_.RenderEditor();  // draws without a default font
}

}  // namespace
