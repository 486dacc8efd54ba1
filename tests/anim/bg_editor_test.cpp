// The background-scene editor over a scene: its brush table, its right-click
// rule, the waypoint, prefab and tile brushes, and the element brushes that
// stamp decals with their layers, turns and motion vectors.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "anim_fixture.h"
#include "anim/bg_decal.h"
#include "anim/bg_element.h"
#include "anim/bg_scene.h"
#include "app/game_script.h"
#include "app/game_script_hooks.h"
#include "app/input_keyboard.h"
#include "app/scripted_platform.h"
#include "core/screen_metrics.h"
#include "core/spline.h"
#include "editor/bg_editor.h"
#include "editor/bg_element_brushes.h"
#include "gfx/dd_man.h"

namespace {

using anim_test::ExpectVec;
using anim_test::PngBytes;
using anim_test::WriteFile;
using background::BGEditor;
using background::BGScene;
namespace keys = editor::keys;
using math::Vec2;

// Plays mouse and key input into an editor built over an empty scene, then checks the scene's
// element lists, paths, waypoints and tile grid, or the file a brush saved. Brushes and elements
// are made with new and handed to the editor or the scene; the tests never delete them. Modifier
// keys travel separately through the global keyboard, which the fixture resets before and after
// each test. The hooks struct lets a scripted platform answer file dialogs, and only the prefab
// test installs it.
struct BGPlatformHooks : ScriptServiceHooks {
  AppPlatform* GetPlatform() override { return platform; }
  AppPlatform* platform = nullptr;
};

// Changes only the global keyboard state that brushes consult for Shift and Ctrl; the editor gets
// no key event from it. The key stays down until it is released here or ResetState runs.
void HoldKey(int32_t key, bool down) {
  if (down) input::Keyboard::Instance().OnKeyDown(static_cast<uint32_t>(key));
  else input::Keyboard::Instance().OnKeyUp(static_cast<uint32_t>(key));
}

// Counts both lists, because an element's layer decides which one holds it. A decal still attached
// to a brush is counted too.
size_t SceneElements(const BGScene& scene) { return scene.GetBackList().size() + scene.GetFrontList().size(); }

class BGEditorTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    input::Keyboard::Instance().ResetState();
    editor::EditorMain::SetSnapshotFolderOverride("autosave");
    WriteFile("tile.png", PngBytes(64, 32, 0xFF3080F0u));
    WriteFile("leaf.png", PngBytes(16, 16, 0xFF30F080u));
    hooks_.platform = &platform_;
    editor_ = std::make_unique<BGEditor>(scene_);
    // With no offset and a scale of 1, the pointer positions in the tests are scene positions as
    // well.
    editor_->SetView({0.0f, 0.0f}, 1.0f);
  }
  void TearDown() override {
    input::Keyboard::Instance().ResetState();
    // The editor works on scene_, so it goes first, while the scene still has its contents; a
    // current brush may have an attached element in there.
    editor_.reset();
    scene_.ClearContents();
    // The hooks object is a member of this fixture, so the global pointer must be cleared before
    // the fixture dies.
    SetScriptServiceHooks(nullptr);
    editor::EditorMain::SetSnapshotFolderOverride("");
    AnimTest::TearDown();
  }
  // Passes the editor's last position as the start of the move, so successive calls form one
  // continuous pointer path.
  void Move(float x, float y) { editor_->OnMouseMove(editor_->GetMousePosition(), {x, y}); }
  // Moves before pressing, since brushes act on the editor's tracked pointer position and not just
  // on the point in the event.
  void Click(float x, float y, int32_t button = editor::EditorMain::kLeftButton) {
    Move(x, y);
    editor_->OnMouseDown(button, {x, y});
    editor_->OnMouseUp(button, {x, y});
  }
  // Makes a decal brush current and picks its image, which attaches a first decal at once. Element
  // counts therefore start at 1 before anything is placed. The editor holds the brush, so the
  // pointer is good only while that brush stays current.
  background::DecalBrush* StartDecals() {
    auto* brush = new background::DecalBrush(editor_.get());
    editor_->SetBrush(brush);
    brush->OnPicked("leaf.png");
    return brush;
  }

  BGScene scene_;
  ScriptedPlatform platform_;
  BGPlatformHooks hooks_;
  std::unique_ptr<BGEditor> editor_;
};

TEST_F(BGEditorTest, TheEditorKeyNeedsCheatModeAndTheEditorSnapsToTheScenesGrid) {
  // The maker is installed first, so that the refusal below comes from the missing cheat mode and
  // not from a missing maker.
  BGEditor::Install();
  {
    BGScene other;
    EXPECT_FALSE(other.OnKeyDown(BGScene::kEditorKey) && other.GetEditor());
    EXPECT_EQ(other.GetEditor(), nullptr) << "without cheat mode F2 opens nothing";
  }
  // The maker is static and would outlast this test, so it is taken out again.
  background::BGScene::SetEditorMaker(nullptr);
  EXPECT_EQ(BGEditor::Current(), editor_.get());
  EXPECT_EQ(editor_->GetLevelName(), "background");
  EXPECT_EQ(editor_->GetHelpText().find("(F8)"), std::string::npos);
  EXPECT_NE(editor_->GetHelpText().find("(F7) : Store prefab"), std::string::npos);
  for (const char* name : {"Spline", "Waypoint", "Prefab", "Decal", "Background", "Part2D", "Biped", "Softbody", "Drops", "VAnim"})
    EXPECT_TRUE(editor_->HasBrush(name)) << name;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // The grid step is 32 pixels on both axes, given as fractions of the screen: at 800 by 600 that
  // is 0.04 by about 0.053.
  ExpectVec(editor_->GetPixelStep(), 32.0f / static_cast<float>(m.width), 32.0f / static_cast<float>(m.height));
  editor_->OnKeyDown(keys::kG);
  ASSERT_TRUE(editor_->IsSnapping());
  Move(70.0f / static_cast<float>(m.width), 40.0f / static_cast<float>(m.height));
  ExpectVec(editor_->GetMousePosition(), 64.0f / static_cast<float>(m.width), 32.0f / static_cast<float>(m.height));
  editor_.reset();
  EXPECT_EQ(BGEditor::Current(), nullptr);
}

TEST_F(BGEditorTest, ARightClickRemovesAnElementThenAWaypointOnAPathThenThePath) {
  auto* decal = new background::BGDecal(&scene_);
  decal->position = {0.4f, 0.4f};
  decal->size = {0.1f, 0.1f};
  scene_.AddElement(decal);
  // A level path at y = 0.5 from x = 0.2 to 0.8, handed over as a finished spline. The waypoint
  // clicked at 0.45, 0.5 lies exactly on it, so one right click there could mean either.
  math::Spline2D spline(10);
  spline.AddNode({0.2f, 0.5f});
  spline.AddNode({0.8f, 0.5f});
  editor_->OnSplineFinished(spline);
  ASSERT_EQ(scene_.GetPaths().size(), 1u);
  EXPECT_EQ(scene_.GetPaths()[0]->id, 1);
  // The waypoint brush numbers from 1 and puts the point under the pointer.
  editor_->SetBrush(new background::WayPointBrush(editor_.get()));
  Click(0.45f, 0.5f);
  ASSERT_EQ(scene_.GetWaypoints().size(), 1u);
  EXPECT_EQ(scene_.GetWaypoints()[0]->id, 1);
  EXPECT_FALSE(editor_->OnRightClick({0.45f, 0.5f})) << "a brush is current";
  // The editor's own removal rule applies only with no brush current, so the brush has to go
  // before the next right clicks.
  editor_->SetBrush(nullptr);

  // The middle of the decal, 0.4 + 0.1 / 2 on both axes.
  EXPECT_TRUE(editor_->OnRightClick({0.45f, 0.45f}));
  EXPECT_EQ(SceneElements(scene_), 0u) << "the element first";
  EXPECT_EQ(scene_.GetWaypoints().size(), 1u);
  EXPECT_TRUE(editor_->OnRightClick({0.45f, 0.5f}));
  EXPECT_TRUE(scene_.GetWaypoints().empty()) << "then the waypoint lying on the path";
  EXPECT_EQ(scene_.GetPaths().size(), 1u);
  // 0.005 below the path, which is 3 pixels at a height of 600: a path is picked within a small
  // distance and needs no exact hit.
  EXPECT_TRUE(editor_->OnRightClick({0.45f, 0.505f}));
  EXPECT_TRUE(scene_.GetPaths().empty()) << "then the path";
  EXPECT_FALSE(editor_->OnRightClick({0.45f, 0.5f})) << "nothing left";
}

TEST_F(BGEditorTest, ThePrefabBrushKeepsItsFirstCornerWhenTheDialogIsCancelled) {
  auto* decal = new background::BGDecal(&scene_);
  decal->position = {0.3f, 0.3f};
  decal->size = {0.05f, 0.05f};
  decal->SetImage("leaf.png");
  scene_.AddElement(decal);
  // The dialogs answer from the script; the scene's file is written before.
  SetScriptServiceHooks(&hooks_);
  auto* brush = new background::PrefabSaveBrush(editor_.get());
  editor_->SetBrush(brush);
  Click(0.2f, 0.2f);
  ASSERT_TRUE(brush->firstPlaced);
  EXPECT_TRUE(platform_.requests.empty());
  // The answer has to be queued before the click, because the second corner opens the dialog
  // within that click.
  platform_.Queue("");
  Click(0.6f, 0.6f);
  ASSERT_EQ(platform_.requests.size(), 1u);
  EXPECT_EQ(platform_.requests[0].title, "Save Prefab File");
  EXPECT_EQ(platform_.requests[0].defaultExtension, "lua");
  EXPECT_TRUE(brush->firstPlaced) << "a cancelled dialog keeps the first corner";
  EXPECT_FALSE(brush->finished);
  ExpectVec(brush->firstCorner, 0.2f, 0.2f);
  platform_.Queue("prefab.lua");
  // Only the second corner is clicked again; the first is still held from before. The request
  // count runs on from the earlier dialog, hence 2.
  Click(0.6f, 0.6f);
  EXPECT_EQ(platform_.requests.size(), 2u);
  EXPECT_TRUE(brush->finished);
  ASSERT_TRUE(std::filesystem::exists("prefab.lua"));
  // Loading the file back shows that the decal at 0.3, 0.3, which lies inside the 0.2 to 0.6
  // rectangle, was saved.
  BGScene loaded;
  ASSERT_TRUE(loaded.Load("prefab.lua"));
  EXPECT_EQ(SceneElements(loaded), 1u);
}

TEST_F(BGEditorTest, TheTileBrushMakesAFirstBackgroundPaintsAndNeverShrinksBelowOneColumn) {
  scene_.ClearTiles();
  auto* brush = new background::BackgroundBrush(editor_.get());
  editor_->SetBrush(brush);
  EXPECT_EQ(brush->mode, background::BackgroundBrush::kColumn) << "a new brush starts on whole columns";
  brush->SetImage("tile.png");
  // With no grid to paint on, the first click makes one of a single tile, sized from the 64 by 32
  // pixel image.
  Click(0.1f, 0.1f);
  ASSERT_TRUE(scene_.HasTiles());
  EXPECT_EQ(scene_.GetGridWidth(), 1);
  EXPECT_EQ(scene_.GetGridHeight(), 1);
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  ExpectVec(scene_.GetTileSize(), 64.0f / static_cast<float>(m.width), 32.0f / static_cast<float>(m.height));

  // Off painting, the arrows resize; a one-column grid keeps its column.
  EXPECT_TRUE(editor_->OnKeyDown('M'));
  EXPECT_FALSE(brush->painting);
  HoldKey(keys::kShift, true);
  // The key counts as handled although nothing shrinks: the width must stay 1, both here and when
  // the key comes through the editor.
  EXPECT_TRUE(brush->OnKey(keys::kLeft)) << "handled";
  EXPECT_TRUE(editor_->OnKeyDown(keys::kLeft));
  EXPECT_EQ(scene_.GetGridWidth(), 1);
  EXPECT_FALSE(brush->OnKey(keys::kRight)) << "Shift+Right is not a shrink";
  HoldKey(keys::kShift, false);
  HoldKey(keys::kCtrl, true);
  // Ctrl with an arrow grows the grid by one column or one row, from 1 by 1 to 2 by 2.
  EXPECT_TRUE(brush->OnKey(keys::kRight));
  EXPECT_TRUE(brush->OnKey(keys::kDown));
  HoldKey(keys::kCtrl, false);
  EXPECT_EQ(scene_.GetGridWidth(), 2);
  EXPECT_EQ(scene_.GetGridHeight(), 2);
  EXPECT_EQ(scene_.GetTile(0, 0)->imageName, "tile.png") << "old tiles keep their place";
  EXPECT_FALSE(brush->OnKey(keys::kRight)) << "a bare arrow is not handled";

  // Painting again (M advances the mode to rows); a column click paints the row.
  editor_->OnKeyDown('M');
  ASSERT_EQ(brush->mode, background::BackgroundBrush::kRow);
  // Five steps back must end on 3 and not on a negative number. The remainder of a negative value
  // is not positive in C++, so the wrap has to correct for that.
  brush->OnWheel(-5);
  EXPECT_EQ(brush->rotation, 3);
  const Vec2 tile = scene_.GetTileSize();
  // The centre of column 0, row 1. Row mode must fill both tiles of row 1, with the brush's
  // rotation, and leave row 0 alone.
  Click(tile.x * 0.5f, tile.y * 1.5f);
  EXPECT_EQ(scene_.GetTile(0, 1)->imageName, "tile.png");
  EXPECT_EQ(scene_.GetTile(1, 1)->imageName, "tile.png");
  EXPECT_EQ(scene_.GetTile(1, 1)->rotation, 3);
  EXPECT_TRUE(scene_.GetTile(1, 0)->imageName.empty());
  // A right click empties the tile and leaves the click to the editor.
  Move(tile.x * 1.5f, tile.y * 1.5f);
  // The point passed is empty: the brush takes the tile from the pointer position that Move set,
  // the centre of tile 1, 1.
  EXPECT_FALSE(brush->OnRightClick({}));
  EXPECT_TRUE(scene_.GetTile(1, 1)->imageName.empty());
}

TEST_F(BGEditorTest, APlainDecalTakesOneClickARotatingOneASecondWithItsLine) {
  background::DecalBrush* brush = StartDecals();
  ASSERT_NE(brush->element, nullptr);
  EXPECT_EQ(SceneElements(scene_), 1u) << "the attached decal is in the scene";
  Click(0.3f, 0.3f);
  EXPECT_EQ(SceneElements(scene_), 2u) << "placed, and the next one attached at once";
  ASSERT_NE(brush->element, nullptr);
  EXPECT_EQ(dynamic_cast<background::BGDecal*>(brush->element)->imageName, "leaf.png");

  // Two presses step the decal kind from 0 to 2. Each swaps the attached decal for one of the new
  // kind, so the element count must not grow.
  brush->OnCtrl();
  brush->OnCtrl();
  EXPECT_EQ(brush->decalKind, 2);
  EXPECT_NE(brush->helpText.find("Rotating"), std::string::npos);
  ASSERT_NE(dynamic_cast<background::BGRotDecal*>(brush->element), nullptr);
  EXPECT_EQ(SceneElements(scene_), 2u) << "Ctrl replaced the attached decal";
  Click(0.5f, 0.5f);
  EXPECT_TRUE(brush->enteringMotion);
  EXPECT_EQ(SceneElements(scene_), 2u);
  // The line queue is global; emptying it first means that a queued line can only come from the
  // Render below.
  dd::DdMan::Instance().Clear();
  Move(0.6f, 0.55f);
  brush->Render({0.0f, 0.0f}, 1.0f);
  EXPECT_GE(dd::DdMan::Instance().Queued(dd::DdMan::kLine), 1) << "the white motion line";
  // Kept because Enter gives the brush a new element. The direction is the pointer minus the
  // placed point: 0.6 - 0.5 and 0.55 - 0.5.
  background::BGElement* placed = brush->element;
  ExpectVec(placed->direction, 0.1f, 0.05f);
  editor_->OnKeyDown(keys::kEnter);
  EXPECT_FALSE(brush->enteringMotion);
  EXPECT_NE(brush->element, placed);
  ExpectVec(placed->position, 0.5f, 0.5f);
  ExpectVec(placed->direction, 0.1f, 0.05f);
  EXPECT_EQ(SceneElements(scene_), 3u);
  dd::DdMan::Instance().Clear();
}

TEST_F(BGEditorTest, LayersMoveBetweenListsAndTurnsWrapAsTheArrowsAndTheWheelGiveThem) {
  background::DecalBrush* brush = StartDecals();
  ASSERT_EQ(scene_.GetFrontList().size(), 1u);
  // The layer starts at 1 and each Up takes off 1, so two of them reach -1 and cross into the back
  // list. Two Downs bring it back to 1.
  editor_->OnKeyRepeat(keys::kUp);
  editor_->OnKeyRepeat(keys::kUp);
  EXPECT_FLOAT_EQ(brush->layer, -1.0f);
  EXPECT_EQ(scene_.GetBackList().size(), 1u) << "a layer below 0 lies behind the board";
  EXPECT_TRUE(scene_.GetFrontList().empty());
  editor_->OnKeyRepeat(keys::kDown);
  editor_->OnKeyRepeat(keys::kDown);
  EXPECT_EQ(scene_.GetFrontList().size(), 1u);
  // Page Up and Page Down step by 10, as the layer hint says.
  editor_->OnKeyRepeat(keys::kPageDown);
  EXPECT_FLOAT_EQ(brush->element->sort, 11.0f);
  editor_->OnKeyRepeat(keys::kPageUp);
  EXPECT_FLOAT_EQ(brush->layer, 1.0f);

  struct Step {
    int32_t key;
    float expected;
  };
  // A turn wraps only when it leaves 0 to 360, and 360 itself is kept: 0 - 90 gives 270, 270 + 90
  // stays 360, 360 + 90 gives 90, and 90 - 90 gives 0.
  const Step steps[] = {{keys::kLeft, 270.0f}, {keys::kRight, 360.0f}, {keys::kRight, 90.0f}, {keys::kLeft, 0.0f}};
  for (const Step& s : steps) {
    editor_->OnKeyDown(s.key);
    EXPECT_FLOAT_EQ(brush->rotation, s.expected);
    EXPECT_FLOAT_EQ(brush->element->rotation, s.expected);
  }
  // Held arrows repeat single steps, which never turn by degrees; the wheel does.
  editor_->OnKeyRepeat(keys::kRight);
  editor_->OnKeyRepeat(keys::kLeft);
  EXPECT_FLOAT_EQ(brush->rotation, 0.0f);
  editor_->OnMouseWheel(1);
  EXPECT_FLOAT_EQ(brush->rotation, 1.0f);
  // One degree a notch: 1 goes to 0, and the next step wraps to 359.
  editor_->OnMouseWheel(-1);
  editor_->OnMouseWheel(-1);
  EXPECT_FLOAT_EQ(brush->rotation, 359.0f);
  // Off a quarter, Right rounds half up to the next one.
  brush->rotation = 45.0f;
  // 45 / 90 is 0.5, which rounds up to the quarter at 90; the turn of 90 is then added, giving
  // 180.
  brush->OnRotateKey(90);
  EXPECT_FLOAT_EQ(brush->rotation, 180.0f);

  // The next element keeps the layer and the turn.
  Click(0.3f, 0.3f);
  EXPECT_FLOAT_EQ(brush->element->rotation, 180.0f);
  EXPECT_FLOAT_EQ(brush->element->sort, 1.0f);
}

TEST_F(BGEditorTest, ARightClickWithADecalAttachedRemovesThePlacedOneNeverTheAttached) {
  background::DecalBrush* brush = StartDecals();
  // Fixed sizes on both decals make the pick certain: at 0.32, 0.32 the pointer is over the placed
  // decal and the attached one that follows it.
  brush->element->size = {0.1f, 0.1f};
  Click(0.3f, 0.3f);
  ASSERT_EQ(SceneElements(scene_), 2u);
  background::BGElement* attached = brush->element;
  attached->size = {0.1f, 0.1f};
  Move(0.32f, 0.32f);
  // The release alone carries out the right click; no press is sent.
  editor_->OnMouseUp(editor::EditorMain::kRightButton, {0.32f, 0.32f});
  EXPECT_EQ(SceneElements(scene_), 1u);
  EXPECT_EQ(brush->element, attached);
  // Passing over the attached decal must leave no lasting mark on it, or it could not be picked
  // once placed.
  EXPECT_TRUE(attached->pickable);
  EXPECT_FALSE(brush->OnRightClick({})) << "nothing but the attached decal under the pointer";
  EXPECT_EQ(SceneElements(scene_), 1u);
  // Dropping the brush takes its unplaced decal away.
  editor_->SetBrush(nullptr);
  EXPECT_EQ(SceneElements(scene_), 0u);
}

}  // namespace
