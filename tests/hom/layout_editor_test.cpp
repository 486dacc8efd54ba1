// The in-game layout editor on a layout of its own: the grid and its sizes,
// snapping, renumbering, the waypoint brush's values, rotation and axis
// lock, radius editing, the tag editor's checks, the throttled key repeat,
// the level list and its filter, the preview images, and the link, path
// and volume brushes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/game_script_hooks.h"
#include "app/input_keyboard.h"
#include "app/scripted_platform.h"
#include "common/log_capture.h"
#include "core/screen_metrics.h"
#include "core/utf.h"
#include "editor/editor_main.h"
#include "gfx/dd_man.h"
#include "hom/play/hom_tools_services.h"
#include "hom/play/room/hom_layout.h"
#include "hom/tools/hom_layout_brushes.h"
#include "hom/tools/hom_layout_editor.h"
#include "hom/tools/hom_tools_answers.h"
#include "room_fixture.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"
#include "ui/widgets/ui_list_widget.h"

namespace room_test {

namespace {

using hom::HOMLayout;
using hom::HOMLayoutBrushLink;
using hom::HOMLayoutBrushPath;
using hom::HOMLayoutBrushVolume;
using hom::HOMLayoutBrushWP;
using hom::HOMLayoutEditor;
using hom::WaypointInfo;

// Changes only the shared keyboard state, which is where a held modifier is looked up. The editor
// is not told of the key; tests call its handlers themselves.
void Hold(int32_t key, bool down) {
  if (down) input::Keyboard::Instance().OnKeyDown(static_cast<uint32_t>(key));
  else input::Keyboard::Instance().OnKeyUp(static_cast<uint32_t>(key));
}

// Works on a layout without a room and calls the editor's mouse and key handlers directly, with no
// window or event loop. Much of what the editor touches is shared by the process (keyboard, screen
// size, UI manager, preview name), so SetUp and TearDown put it into a known state.
class LayoutEditorTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The width is twice the height on purpose. Positions are fractions of the screen, so a mix-up
    // of the axes shows in the numbers expected for the grid, the axis lock and the radius.
    util::ScreenMetrics::Instance().Update(1000, 500);
    input::Keyboard::Instance().ResetState();
    // Edits write snapshots, and this sends them into the test's own folder.
    editor::EditorMain::SetSnapshotFolderOverride(root_ / "autosave");
    // The game's UI manager exists before any editor opens.
    ui::UIManager::Instance().SetInputEnabled(true);
    layout_ = std::make_unique<HOMLayout>(nullptr, false);
    editor_ = std::make_unique<HOMLayoutEditor>(layout_.get());
    // Lets the first key repeat of a test through the throttle.
    editor_->ResetKeyRepeat();
  }
  void TearDown() override {
    // The hooks are local objects of the test that installed them, so the pointer must not outlive
    // it.
    SetScriptServiceHooks(nullptr);
    // The editor holds a pointer to the layout and therefore goes first.
    editor_.reset();
    layout_.reset();
    // The list's panel outlives its editors; the next test builds its own.
    ui::UIManager& ui = ui::UIManager::Instance();
    while (ui::UIWidget* panel = ui.FindPanel(HOMLayoutEditor::kLevelListName)) ui.RemovePanel(panel, true);
    // An open editor switches UI input off, so it is switched on again for whatever runs next.
    ui.SetInputEnabled(true);
    HOMLayoutEditor::SetPreviewImageName("");
    input::Keyboard::Instance().ResetState();
    editor::EditorMain::SetSnapshotFolderOverride("");
    dd::DdMan::Instance().Clear();
    FontManager::Instance().ClearDebugTexts();
    util::ScreenMetrics::Instance().Update(800, 600);
    RoomTest::TearDown();
  }
  // The modifier is down only during the one call. Keys that need it for longer, such as Shift in
  // a drag, use Hold directly.
  void Key(int32_t key, int32_t modifier = 0) {
    if (modifier) Hold(modifier, true);
    editor_->OnKeyDown(key);
    if (modifier) Hold(modifier, false);
  }
  // The tick is what lets a brush follow the mouse, and its zero time does not advance the key
  // repeat throttle.
  void Move(const math::Vec2& p) {
    editor_->MouseMove(p);
    editor_->Tick(0.0f);
  }
  // Press and release at one point, without a tick. A test that depends on work done in the tick
  // has to call it afterwards.
  void Click(const math::Vec2& p, int32_t button = editor::EditorMain::kLeftButton) {
    editor_->MouseMove(p);
    editor_->MouseDown(button, p);
    editor_->MouseUp(button, p);
  }
  // Goes straight to the layout, so no brush is created and nothing is held. Rotation is 0, and
  // the last two values are the same -1 a fresh brush starts with.
  WaypointInfo* Add(const math::Vec2& p, int32_t type = 0) { return layout_->CreateWaypoint(p, type, 0.0f, -1, -1); }
  template <class T>
  T* Brush() const {
    // Null both when there is no brush and when it is of another kind, so a plain null check also
    // tests the kind.
    return dynamic_cast<T*>(editor_->GetBrush());
  }
  // The names of the level list's rows, and whether each row points at its
  // own name.
  static std::vector<std::string> Rows(ui::UIListWidget* list) {
    std::vector<std::string> out;
    for (const auto& row : list->GetRows()) {
      const std::string text = util::ToUtf8(row->text);
      // A row's data is expected to point at a string equal to its text. A missing or different
      // one gets a suffix, which makes the comparison with the expected names fail.
      const auto* attached = static_cast<const std::string*>(row->data);
      out.push_back(attached && *attached == text ? text : text + " (unattached)");
    }
    // Sorted, so the order in the list does not matter. Capitals come before small letters, which
    // puts "Room_02" ahead of "hall".
    std::sort(out.begin(), out.end());
    return out;
  }
  static bool UIInputOn() {
    // The cast picks the keyboard listener's own enabled state.
    return static_cast<input::KeyboardListener&>(ui::UIManager::Instance()).IsEnabled();
  }
  std::unique_ptr<HOMLayout> layout_;
  std::unique_ptr<HOMLayoutEditor> editor_;
};

struct DialogHooks : ScriptServiceHooks {
  // Gives the editor the scripted platform, whose queued answers replace a real file dialog.
  AppPlatform* GetPlatform() override { return platform; }
  AppPlatform* platform = nullptr;
};

// The size doubles with Ctrl+G and halves with Shift+G, between 4 and 256 pixels. Changing it
// shows the grid, and plain G toggles it.
TEST_F(LayoutEditorTest, GridSizesStopAtTheirLimitsAndSnapToWaypointsHidesTheGrid) {
  EXPECT_EQ(editor_->GetGridSize(), 32);
  EXPECT_FALSE(editor_->IsGridShown());
  // A cell is the size divided by the screen: 32 / 1000 = 0.032 across and 32 / 500 = 0.064 down.
  EXPECT_NEAR(editor_->GetGridCell().x, 0.032f, 1e-6f);
  EXPECT_NEAR(editor_->GetGridCell().y, 0.064f, 1e-6f);
  for (int expected : {64, 128, 256, 256}) {
    Key('G', editor::keys::kCtrl);
    EXPECT_EQ(editor_->GetGridSize(), expected);
    EXPECT_TRUE(editor_->IsGridShown()) << "a size change at the limit still shows the grid";
  }
  // From 256 six halvings reach 4; the two further presses show that it goes no lower.
  for (int i = 0; i < 8; ++i) Key('G', editor::keys::kShift);
  EXPECT_EQ(editor_->GetGridSize(), 4);
  Key('G');
  EXPECT_FALSE(editor_->IsGridShown());
  Key('G');
  EXPECT_TRUE(editor_->IsGridShown());
  // W on: the grid goes; G only clears the snap and then toggles.
  Key('W');
  EXPECT_TRUE(editor_->IsSnapToWaypoints());
  EXPECT_FALSE(editor_->IsGridShown());
  Key('W');
  EXPECT_FALSE(editor_->IsSnapToWaypoints());
  EXPECT_FALSE(editor_->IsGridShown()) << "turning the snap off leaves the grid hidden";
  // Grid snap rounds to the nearest cell.
  Key('G');
  // At size 4 a cell is 0.004 by 0.008. 0.0061 is 1.525 cells and rounds to 2, 0.0079 is 0.99
  // cells and rounds to 1, so both axes give 0.008.
  const math::Vec2 snapped = editor_->SnapToGrid({0.0061f, 0.0079f});
  EXPECT_NEAR(snapped.x, 0.008f, 1e-6f);
  EXPECT_NEAR(snapped.y, 0.008f, 1e-6f);
}

TEST_F(LayoutEditorTest, WaypointSnapTakesTheNearestPartnerPerAxis) {
  Add({0.5f, 0.2f});
  WaypointInfo* b = Add({0.503f, 0.7f});
  Add({0.9f, 0.305f});
  WaypointInfo* x = nullptr;
  WaypointInfo* y = nullptr;
  EXPECT_EQ(editor_->SnapToWaypoints({0.504f, 0.3f}, nullptr, &x, &y).x, 0.504f) << "snap off";
  Key('W');
  const math::Vec2 p = editor_->SnapToWaypoints({0.504f, 0.3f}, nullptr, &x, &y);
  EXPECT_EQ(x, b);
  EXPECT_FLOAT_EQ(p.x, 0.503f);
  ASSERT_NE(y, nullptr);
  EXPECT_FLOAT_EQ(p.y, 0.305f);
  // The held waypoint is left out.
  editor_->SnapToWaypoints({0.504f, 0.3f}, b, &x, &y);
  // Without the second waypoint, x falls back to the first one at 0.5. Leaving out the held
  // waypoint keeps it from snapping to itself.
  ASSERT_NE(x, nullptr);
  EXPECT_FLOAT_EQ(x->Pos.x, 0.5f);
}

// Numbers are given in list order, not in the order of the old ones: 7, 3, 9 become 1, 2, 3.
TEST_F(LayoutEditorTest, RenumberingAndThePositionSnapshot) {
  WaypointInfo* a = Add({0.1f, 0.1f});
  WaypointInfo* b = Add({0.2f, 0.2f});
  WaypointInfo* c = Add({0.3f, 0.3f});
  a->UID = 7;
  b->UID = 3;
  c->UID = 9;
  Key('I');
  EXPECT_EQ(a->UID, 1u);
  EXPECT_EQ(b->UID, 2u);
  EXPECT_EQ(c->UID, 3u);
  EXPECT_GE(editor_->GetSnapshotCount(), 1) << "an edit snapshot is taken first";
  EXPECT_EQ(layout_->GetPath(), "") << "the snapshot does not become the layout's file";
  // A new waypoint continues after the highest number, here 4.
  EXPECT_EQ(Add({0.4f, 0.4f})->UID, 4u);
  // Z remembers the positions, and Ctrl+Z below puts them back.
  Key('Z');
  ASSERT_EQ(editor_->GetPositionSnapshot().size(), 4u);
  a->Pos = {0.9f, 0.9f};
  // One remembered waypoint no longer exists when the positions are restored. The restore has to
  // pass over it and still move the others.
  layout_->RemoveWaypoint(b, true);
  Key('Z', editor::keys::kCtrl);
  EXPECT_FLOAT_EQ(a->Pos.x, 0.1f);
  // Loading discards the remembered positions, which belong to the previous contents.
  editor_->OnLoaded();
  EXPECT_TRUE(editor_->GetPositionSnapshot().empty());
}

TEST_F(LayoutEditorTest, NumberKeyPlacesWaypointsWithTheBrushsLastValues) {
  Move({0.2f, 0.2f});
  // The key's number is one above the type: "3" makes type 2. The waypoint exists in the layout at
  // once and hangs on the mouse until it is clicked down.
  Key('3');
  auto* brush = Brush<HOMLayoutBrushWP>();
  ASSERT_NE(brush, nullptr);
  WaypointInfo* first = brush->GetHeld();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Type, 2);
  EXPECT_EQ(first->Layer, -1);
  EXPECT_EQ(first->CustomType, -1);
  EXPECT_EQ(first->Alignment, 0);
  Move({0.4f, 0.3f});
  EXPECT_FLOAT_EQ(first->Pos.x, 0.4f) << "the held waypoint follows the mouse";
  // Down raises the layer from -1 to 0. The Ctrl+Up right after it comes with no time passed and
  // must do nothing.
  editor_->OnKeyRepeat(editor::keys::kDown);
  Hold(editor::keys::kCtrl, true);
  editor_->OnKeyRepeat(editor::keys::kUp);
  Hold(editor::keys::kCtrl, false);
  EXPECT_EQ(first->Layer, 0);
  EXPECT_EQ(first->CustomType, -1) << "a repeat within 0.1 s is throttled";
  // 0.2 s is past the throttle's 0.1 s, so the same repeat now lowers the custom type from -1 to
  // -2.
  editor_->Tick(0.2f);
  Hold(editor::keys::kCtrl, true);
  editor_->OnKeyRepeat(editor::keys::kUp);
  Hold(editor::keys::kCtrl, false);
  EXPECT_EQ(first->CustomType, -2);
  // The click drops the held waypoint, and the brush at once creates the next one with the layer
  // and custom type last chosen. Both are in the layout, hence two records.
  Click({0.4f, 0.3f});
  WaypointInfo* second = brush->GetHeld();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(second->Layer, 0);
  EXPECT_EQ(second->CustomType, -2);
  EXPECT_EQ(layout_->GetWaypointRecords().size(), 2u);
  // Dropping the brush removes the waypoint following the mouse.
  Key(editor::keys::kSpace);
  EXPECT_EQ(layout_->GetWaypointRecords().size(), 1u);
}

// With Shift the angle is first rounded to a multiple of 45 and then moved by 45 in the step's
// direction: 100 becomes 90, then 135 or 45. A step of 0 only rounds, so -100 becomes -90 and
// wraps to 270. Without Shift the step is added as it is: 2 - 5 = -3 wraps to 357, while 355 + 5
// stays 360.
TEST_F(LayoutEditorTest, WheelRotationRoundsWrapsAndKeeps360) {
  WaypointInfo* w = Add({0.5f, 0.5f});
  struct Case {
    int start;
    int step;
    bool shift;
    int expected;
  };
  for (const Case& c : {Case{100, 5, true, 135}, Case{100, -5, true, 45}, Case{2, -5, false, 357},
                        Case{355, 5, false, 360}, Case{0, -5, true, 315}, Case{-100, 0, true, 270}}) {
    // Built directly on an existing waypoint, which brings no new one into the layout. A fresh
    // brush per case keeps the cases independent.
    HOMLayoutBrushWP brush(editor_.get(), 0, w);
    brush.rotation = c.start;
    if (c.shift) Hold(editor::keys::kShift, true);
    brush.OnLeftRight(c.step);
    if (c.shift) Hold(editor::keys::kShift, false);
    EXPECT_EQ(brush.rotation, c.expected) << c.start << " by " << c.step;
    EXPECT_FLOAT_EQ(w->Rot, static_cast<float>(c.expected));
    brush.OnRelease();
  }
}

TEST_F(LayoutEditorTest, ShiftDragLocksTheAxisUntilShiftIsReleased) {
  WaypointInfo* w = Add({0.5f, 0.5f});
  // Clicking an existing waypoint with no brush active picks it up.
  Click({0.5f, 0.5f});
  auto* brush = Brush<HOMLayoutBrushWP>();
  ASSERT_NE(brush, nullptr);
  ASSERT_EQ(brush->GetHeld(), w);
  Hold(editor::keys::kShift, true);
  // dx 0.1 > dy 0.04 x (1000 / 500): mostly sideways, y is kept.
  Move({0.6f, 0.54f});
  EXPECT_FLOAT_EQ(w->Pos.x, 0.6f);
  EXPECT_FLOAT_EQ(w->Pos.y, 0.5f);
  // This move goes far more downwards than sideways. The axis is chosen once per Shift press, so y
  // is still kept.
  Move({0.61f, 0.9f});
  EXPECT_FLOAT_EQ(w->Pos.y, 0.5f) << "the lock stays";
  // Releasing Shift ends the lock, and the next move takes both coordinates from the mouse again.
  Hold(editor::keys::kShift, false);
  Move({0.61f, 0.9f});
  EXPECT_FLOAT_EQ(w->Pos.y, 0.9f);
  // A mostly vertical drag (dx 0.1 < dy 0.06 x 2) keeps x.
  Hold(editor::keys::kShift, true);
  Move({0.71f, 0.96f});
  EXPECT_FLOAT_EQ(w->Pos.x, 0.61f);
  Hold(editor::keys::kShift, false);
  Click({0.61f, 0.96f});
  // Click does not tick, so this gives the editor the chance to let go of the finished brush.
  editor_->Tick(0.0f);
  EXPECT_EQ(editor_->GetBrush(), nullptr) << "an existing waypoint's brush finishes on the dropping click";
}

TEST_F(LayoutEditorTest, RadiusIsScaledByHeightOverWidth) {
  WaypointInfo* w = Add({0.5f, 0.5f});
  Click({0.5f, 0.5f});
  auto* brush = Brush<HOMLayoutBrushWP>();
  ASSERT_NE(brush, nullptr);
  // While radius editing is on, moving the mouse sets the radius to its distance from the
  // waypoint, with the vertical part scaled by height over width.
  Key('R');
  EXPECT_TRUE(brush->IsRadiusEditing());
  Move({0.53f, 0.58f});
  // sqrt(0.03^2 + (0.08 x 500 / 1000)^2) = 0.05
  EXPECT_NEAR(w->Radius, 0.05f, 1e-5f);
  EXPECT_FLOAT_EQ(w->Pos.x, 0.5f) << "radius editing does not move the waypoint";
  // The second R ends the editing. The brush goes back to -1, its value for no radius, without
  // touching what the waypoint has.
  Key('R');
  EXPECT_FLOAT_EQ(brush->radius, -1.0f);
  EXPECT_NEAR(w->Radius, 0.05f, 1e-5f) << "the waypoint keeps its radius";
}

TEST_F(LayoutEditorTest, ClicksWithoutABrushPickUpAndDelete) {
  WaypointInfo* a = Add({0.2f, 0.2f});
  WaypointInfo* b = Add({0.6f, 0.2f});
  // The link runs level from 0.2 to 0.6, so its middle at (0.4, 0.2) is clear of both waypoints
  // and a click there meets the link.
  layout_->AddLink(a, b, false);
  Click({0.4f, 0.2f});
  EXPECT_NE(Brush<HOMLayoutBrushLink>(), nullptr) << "a click on a link makes a link brush";
  // The link brush has to go first, so that the right click below is handled by the editor without
  // a brush.
  Key(editor::keys::kSpace);
  Click({0.4f, 0.2f}, editor::EditorMain::kRightButton);
  EXPECT_TRUE(layout_->GetLinkRecords().empty());
  Click({0.2f, 0.2f}, editor::EditorMain::kRightButton);
  EXPECT_EQ(layout_->GetWaypointRecords().size(), 1u);
  // Comma and period shift every layer.
  Key(HOMLayoutEditor::kComma);
  EXPECT_EQ(b->Layer, 0);
  Key(HOMLayoutEditor::kPeriod);
  Key(HOMLayoutEditor::kPeriod);
  EXPECT_EQ(b->Layer, -2);
  Key('D');
  EXPECT_TRUE(editor_->AreLinkArrowsShown());
}

// A refused tag leaves the editor open for another try, and an accepted one closes it. The editor
// therefore has to be opened again before the later entries.
TEST_F(LayoutEditorTest, TagEditorClearsOnEmptyAndRefusesATakenTag) {
  WaypointInfo* a = Add({0.2f, 0.2f});
  WaypointInfo* b = Add({0.6f, 0.2f});
  b->SetTag("door");
  // T works on the waypoint under the mouse, so the mouse is put on the first one.
  Move({0.2f, 0.2f});
  Key('T');
  ASSERT_TRUE(editor_->IsTagEditorShown());
  EXPECT_EQ(editor_->GetTagTarget(), a->UID);
  editor_->OnTagEntered("door");
  EXPECT_TRUE(a->Tag.empty()) << "a taken tag is refused";
  EXPECT_TRUE(editor_->IsTagEditorShown());
  editor_->OnTagEntered("window");
  EXPECT_EQ(a->Tag, "window");
  EXPECT_FALSE(editor_->IsTagEditorShown());
  // Re-entering its own tag is accepted; an empty text clears it.
  ASSERT_TRUE(editor_->OpenTagEditor(a));
  editor_->OnTagEntered("window");
  EXPECT_EQ(a->Tag, "window");
  ASSERT_TRUE(editor_->OpenTagEditor(a));
  editor_->OnTagEntered("");
  EXPECT_TRUE(a->Tag.empty());
}

// Each click links the previous waypoint to the clicked one, which then becomes the start of the
// next link.
TEST_F(LayoutEditorTest, LinkBrushChainsAndNeverDoublesALink) {
  WaypointInfo* a = Add({0.2f, 0.2f});
  WaypointInfo* b = Add({0.6f, 0.2f});
  WaypointInfo* c = Add({0.6f, 0.6f});
  // Points from b to a, against the direction clicked below, to show that a link counts as
  // existing in either direction.
  layout_->AddLink(b, a, false);
  Key('L');
  ASSERT_NE(Brush<HOMLayoutBrushLink>(), nullptr);
  Click({0.2f, 0.2f});
  Click({0.2f, 0.2f});
  EXPECT_EQ(layout_->GetLinkRecords().size(), 1u) << "the same waypoint twice adds nothing";
  Click({0.6f, 0.2f});
  EXPECT_EQ(layout_->GetLinkRecords().size(), 1u) << "already linked the other way";
  // Although no link was added, the chain moved on to b. The next click therefore links b to c and
  // not a to c.
  EXPECT_EQ(Brush<HOMLayoutBrushLink>()->GetFirst(), b);
  Click({0.6f, 0.6f});
  ASSERT_EQ(layout_->GetLinkRecords().size(), 2u);
  EXPECT_EQ(layout_->GetLinkRecords()[1]->from, b);
  EXPECT_EQ(layout_->GetLinkRecords()[1]->to, c);
  Hold(editor::keys::kCtrl, true);
  // The middle of the link from b to c. With Ctrl a click there makes the link one-way, and a
  // right click at the same place removes it.
  Click({0.6f, 0.4f});
  Hold(editor::keys::kCtrl, false);
  EXPECT_TRUE(layout_->GetLinkRecords()[1]->oneWay);
  Click({0.6f, 0.4f}, editor::EditorMain::kRightButton);
  EXPECT_EQ(layout_->GetLinkRecords().size(), 1u);
}

TEST_F(LayoutEditorTest, PathBrushDrawsToTheMouseAndDeletesAPathWaypoint) {
  Key('S');
  ASSERT_NE(Brush<HOMLayoutBrushPath>(), nullptr);
  Click({0.2f, 0.2f});
  HOMLayout::Path* path = Brush<HOMLayoutBrushPath>()->GetPath();
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->curve, nullptr) << "a one-click path has no spline";
  // Empties the drawing queue, so that the first line found below comes from this Render call.
  dd::DdMan::Instance().Clear();
  Move({0.5f, 0.5f});
  editor_->GetBrush()->Render({0.0f, 0.0f}, 1.0f);
  ASSERT_GE(dd::DdMan::Instance().Queued(dd::DdMan::kLine), 1);
  EXPECT_EQ(dd::DdMan::Instance().LineAt(0).colour, 0xFFFFFFFFu);
  // Dropping the brush deletes the single-point path.
  Key(editor::keys::kSpace);
  EXPECT_TRUE(layout_->GetPathRecords().empty());
  Key('S');
  Click({0.2f, 0.2f});
  Click({0.5f, 0.2f});
  Click({0.8f, 0.2f});
  // Fetched again, because the first path was deleted with its brush and the old pointer must not
  // be used.
  path = Brush<HOMLayoutBrushPath>()->GetPath();
  ASSERT_EQ(path->waypoints.size(), 3u);
  EXPECT_NE(path->curve, nullptr);
  // Removes the middle point. The two that remain are enough for the path to be kept when the
  // brush is dropped.
  Click({0.5f, 0.2f}, editor::EditorMain::kRightButton);
  EXPECT_EQ(path->waypoints.size(), 2u);
  EXPECT_EQ(layout_->GetWaypointRecords().size(), 2u) << "the waypoint goes from the layout too";
  Key(editor::keys::kSpace);
  ASSERT_EQ(layout_->GetPathRecords().size(), 1u);
}

TEST_F(LayoutEditorTest, VolumeBrushMakesZeroSizeVolumesAndMovesBySubPixels) {
  Key('V');
  auto* brush = Brush<HOMLayoutBrushVolume>();
  ASSERT_NE(brush, nullptr);
  // The first click fixes one corner and the second completes the volume. Using the same point
  // twice gives it no extent, and it is still kept.
  Click({0.3f, 0.3f});
  EXPECT_TRUE(brush->IsCreating());
  Click({0.3f, 0.3f});
  ASSERT_EQ(layout_->GetVolumeRecords().size(), 1u) << "a zero-size volume is added";
  Click({0.2f, 0.2f});
  Click({0.4f, 0.5f});
  ASSERT_EQ(layout_->GetVolumeRecords().size(), 2u);
  // Valid until the right click at the end, which deletes this volume.
  HOMLayout::Volume* v = layout_->GetVolumeRecords()[1];
  // Without a selection Left and Right change the type, never below 0.
  Key(editor::keys::kLeft);
  EXPECT_EQ(brush->volumeType, 0);
  Key(editor::keys::kRight);
  EXPECT_EQ(brush->volumeType, 1);
  Hold(editor::keys::kCtrl, true);
  // Ctrl+click selects instead of starting a corner. The point lies inside the second volume and
  // away from the first, which has no extent.
  Click({0.3f, 0.4f});
  Hold(editor::keys::kCtrl, false);
  ASSERT_EQ(brush->GetSelected(), v);
  // With a volume selected the arrow keys move it, so the type must stay at 1.
  editor_->OnKeyDown(editor::keys::kLeft);
  EXPECT_EQ(brush->volumeType, 1) << "with a selection Left is not the brush's";
  // Lets the throttle's interval pass, so that the repeat below is carried out.
  editor_->Tick(0.2f);
  editor_->OnKeyRepeat(editor::keys::kRight);
  // One repeat moves by half a pixel, 0.5 / 1000 = 0.0005. Both corners move alike, so the size is
  // unchanged.
  EXPECT_NEAR(v->From.x, 0.2005f, 1e-6f);
  EXPECT_NEAR(v->To.x, 0.4005f, 1e-6f);
  Click({0.3f, 0.4f}, editor::EditorMain::kRightButton);
  EXPECT_EQ(brush->GetSelected(), nullptr);
  EXPECT_EQ(layout_->GetVolumeRecords().size(), 1u);
}

// An empty filter lets every name through; otherwise the name must contain the text in the same
// case.
TEST_F(LayoutEditorTest, LevelFilterIsCaseSensitive) {
  EXPECT_TRUE(HOMLayoutEditor::MatchesLevelFilter("room_01", ""));
  EXPECT_TRUE(HOMLayoutEditor::MatchesLevelFilter("room_01", "room"));
  EXPECT_FALSE(HOMLayoutEditor::MatchesLevelFilter("room_01", "Room"));
}

TEST_F(LayoutEditorTest, RShowsTheRoomsTheCaseSensitiveFilterLetsThroughAndEscHidesThem) {
  using V = std::vector<std::string>;
  Rooms("{ Name = 'room_01', File = 'rooms/a.lua' }, { Name = 'Room_02', File = 'rooms/a.lua' },"
        " { Name = 'hall', File = 'rooms/a.lua' }");
  // The return value says whether the editor used the key. With no list shown Esc must be passed
  // on to others.
  EXPECT_FALSE(editor_->OnKey(editor::keys::kEscape)) << "no list yet: Esc is not the editor's";
  EXPECT_FALSE(UIInputOn()) << "the editor opens with UI input off";
  Key('R');
  ASSERT_TRUE(editor_->IsLevelListShown());
  EXPECT_TRUE(UIInputOn());
  ui::UIWidget* panel = editor_->GetLevelListPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsBlockAll()) << "built in code: no panel file in the data";
  EXPECT_EQ(ui::UIManager::Instance().GetTopPanel(true), panel);
  ui::UIListWidget* list = editor_->GetLevelList();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(editor_->GetLevelFilter(), nullptr);
  EXPECT_TRUE(editor_->GetLevelFilter()->IsEditable());
  EXPECT_EQ(Rows(list), (V{"Room_02", "hall", "room_01"}));
  // The list is ticked once before its scroll bar is asked for.
  list->Tick(0.0f);
  ASSERT_NE(list->GetVertBar(), nullptr) << "the slider is the list's scroll bar";
  EXPECT_EQ(list->GetVertBar()->GetName(), "vslider");

  // Enter in the filter refreshes the list; "Room" is not "room".
  struct Case {
    const char* filter;
    V rows;
  };
  // The cases run on the same list, so the last one also shows that an empty filter brings back
  // rows hidden before.
  for (const Case& c : {Case{"Room", V{"Room_02"}}, Case{"room", V{"room_01"}}, Case{"_0", V{"Room_02", "room_01"}},
                        Case{"ROOM", V{}}, Case{"", V{"Room_02", "hall", "room_01"}}}) {
    editor_->GetLevelFilter()->SetText(c.filter);
    // The filter takes effect with the text-enter event, so it is fired by hand after the text is
    // set.
    editor_->GetLevelFilter()->FireEvent(ui::UIWidget::kEventTextEnter);
    EXPECT_EQ(Rows(list), c.rows) << "filter '" << c.filter << "'";
  }

  Key(editor::keys::kEscape);
  EXPECT_FALSE(editor_->IsLevelListShown());
  EXPECT_FALSE(UIInputOn());
  EXPECT_FALSE(editor_->OnKey(editor::keys::kEscape)) << "a hidden list leaves Esc alone";

  // The panel stays with the UI manager and the next editor finds it again.
  const size_t panels = ui::UIManager::Instance().GetPanelCount();
  // The old editor must be gone before the next is built. Assigning the new one directly would
  // construct it while the old one still existed, and the old one's destructor would then run
  // last.
  editor_.reset();
  EXPECT_FALSE(panel->IsVisible());
  editor_ = std::make_unique<HOMLayoutEditor>(layout_.get());
  Key('R');
  // The same panel is found and the panel count stays as it was, so reopening adds no second list.
  EXPECT_EQ(editor_->GetLevelListPanel(), panel);
  EXPECT_EQ(ui::UIManager::Instance().GetPanelCount(), panels);
  editor_->GetLevelFilter()->SetText("hall");
  editor_->GetLevelFilter()->FireEvent(ui::UIWidget::kEventTextEnter);
  EXPECT_EQ(Rows(editor_->GetLevelList()), (V{"hall"})) << "the filter is bound to the new editor";
}

// Choosing a room loads it into the layout's room; the room's layout goes
// with the editor on it, and an editor opens on the chosen room's layout.
TEST_F(LayoutEditorTest, ChoosingARoomLoadsItAndEditsItsLayout) {
  hom::HOMToolsAnswers tools;
  hom::HOMToolsServices::Install(&tools);
  // Both rooms use the same room file but layouts of one and two waypoints, so the number of
  // waypoints tells which layout was loaded.
  Rooms("{ Name = 'room_01', File = 'rooms/a.lua', Layout = 'one' },"
        " { Name = 'room_02', File = 'rooms/a.lua', Layout = 'two' }");
  Write("rooms/a.lua", "Layers = {}");
  Write("layouts/one.lua", "Waypoints = { { UID = 1, Pos = { 0.1, 0.1 }, Type = 0 } }");
  Write("layouts/two.lua",
        "Waypoints = { { UID = 1, Pos = { 0.2, 0.2 }, Type = 0 }, { UID = 2, Pos = { 0.3, 0.3 }, Type = 0 } }");
  {
    TestRoom room;
    ASSERT_TRUE(room.Load("room_01"));
    ASSERT_NE(room.GetLayout(), nullptr);
    room.GetLayout()->OpenEditor();
    // Belongs to the first room's layout and goes away with it when another level is chosen. It
    // must not be used after SelectLevel; the panel, which the UI manager keeps, is fetched
    // beforehand for that reason.
    auto* first = dynamic_cast<HOMLayoutEditor*>(room.GetLayout()->GetEditor());
    ASSERT_NE(first, nullptr);
    first->OnKeyDown('R');
    ASSERT_TRUE(first->IsLevelListShown());
    ui::UIWidget* panel = first->GetLevelListPanel();
    first->SelectLevel("room_02");
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(room.GetName(), "room_02");
    ASSERT_NE(room.GetLayout(), nullptr);
    EXPECT_EQ(room.GetLayout()->GetWaypointRecords().size(), 2u);
    // Asked from the room anew, since both the layout and its editor have been replaced.
    auto* next = dynamic_cast<HOMLayoutEditor*>(room.GetLayout()->GetEditor());
    ASSERT_NE(next, nullptr) << "the editor goes on with the chosen room's layout";
    EXPECT_FALSE(UIInputOn()) << "an opened editor leaves UI input off";
    room.GetLayout()->CloseEditor();
    EXPECT_TRUE(UIInputOn());
  }
  // The block above ends the room's life first, so the services are still installed while it is
  // torn down.
  hom::HOMToolsServices::Uninstall(&tools);
}

TEST_F(LayoutEditorTest, PBeforeAChoiceAsksAsCtrlPAndThenFillsOnlyEmptyWaypoints) {
  // Lets sprites be created without their image files; it is a global switch and is set back at
  // the end.
  ui::UISprite::SkipImageLoading = true;
  // Registered under the title of the file chosen later, so that "img/chair.png" leads to this
  // sprite.
  ui::SpriteSet::Instance().AddSprite("chair", "img/chair.png", 1, 0, false, false, 0, 0, false, 0, false, false, 0,
                                      0);
  ScriptedPlatform platform;
  DialogHooks hooks;
  hooks.platform = &platform;
  SetScriptServiceHooks(&hooks);
  {
    TestRoom room;
    HOMLayout layout(&room, false);
    // A variable of this name does not hide the namespace in "editor::keys", because lookup before
    // "::" considers only namespaces, types and templates.
    HOMLayoutEditor editor(&layout);
    WaypointInfo* a = layout.CreateWaypoint({0.2f, 0.2f}, 0, 0.0f, -1, -1);
    WaypointInfo* b = layout.CreateWaypoint({0.4f, 0.2f}, 1, 0.0f, -1, -1);
    // Gives "none" for a waypoint without an item, which keeps null checks out of the
    // expectations.
    auto itemName = [&](WaypointInfo* w) {
      hom::HOMItem* item = layout.GetItemAt(w);
      return item ? item->Name : std::string("none");
    };

    // Nothing chosen yet: P asks for an image, as Ctrl+P does.
    editor.OnKeyDown('1');
    ASSERT_NE(editor.GetBrush(), nullptr);
    // An empty answer stands for a cancelled dialog. Answers are queued before the key, since the
    // dialog is asked during the call.
    platform.Queue("");
    EXPECT_TRUE(editor.OnKey('P'));
    EXPECT_EQ(editor.GetBrush(), nullptr) << "P drops the brush";
    ASSERT_EQ(platform.requests.size(), 1u);
    EXPECT_FALSE(platform.requests[0].save);
    EXPECT_EQ(platform.requests[0].title, "Load image");
    EXPECT_EQ(platform.requests[0].defaultExtension, "png");
    EXPECT_EQ(platform.requests[0].initialFolder, "img");
    EXPECT_EQ(HOMLayoutEditor::GetPreviewImageName(), "") << "a cancelled dialog changes nothing";
    EXPECT_EQ(itemName(a), "none");
    platform.Queue("img");
    editor.OnKey('P');
    EXPECT_EQ(HOMLayoutEditor::GetPreviewImageName(), "") << "three characters are too few";

    platform.Queue("img/chair.png");
    editor.OnKey('P');
    ASSERT_EQ(platform.requests.size(), 3u);
    EXPECT_EQ(HOMLayoutEditor::GetPreviewImageName(), "chair") << "the file's title names a sprite";
    // The item's name is the image's name followed by the waypoint's place in the list, counted
    // from 1.
    EXPECT_EQ(itemName(a), "chair1");
    EXPECT_EQ(itemName(b), "chair2");

    // Chosen: P asks nothing and fills only the waypoints without an item,
    // each named after its place in the list.
    layout.RemoveLayeredItem(a, true);
    // Third in the list, so its item becomes "chair3" although only two waypoints are empty at
    // this point.
    WaypointInfo* c = layout.CreateWaypoint({0.6f, 0.2f}, 0, 0.0f, -1, -1);
    editor.OnKey('P');
    EXPECT_EQ(platform.requests.size(), 3u);
    EXPECT_EQ(itemName(a), "chair1");
    EXPECT_EQ(itemName(b), "chair2");
    EXPECT_EQ(itemName(c), "chair3");

    // Ctrl+P asks again; a path without a sprite of its name is the image,
    // here one that cannot be shown, so the waypoints stay empty.
    platform.Queue("img/table.png");
    Hold(editor::keys::kCtrl, true);
    editor.OnKey('P');
    Hold(editor::keys::kCtrl, false);
    ASSERT_EQ(platform.requests.size(), 4u);
    // No sprite is called "table", so the whole path is kept as the name instead of the title.
    EXPECT_EQ(HOMLayoutEditor::GetPreviewImageName(), "img/table.png");
    // The earlier chairs are gone: a newly chosen image replaces the items of filled waypoints as
    // well, unlike plain P.
    EXPECT_EQ(itemName(a), "none");
    EXPECT_EQ(itemName(b), "none");
  }
  // Comes after the block, so the layout and its items are gone before the sprites they came from
  // are cleared.
  ui::SpriteSet::Instance().Clear();
  ui::UISprite::SkipImageLoading = false;
}

// An editor may be built without a layout. Releasing a link brush on it must log the assert and
// return, and the text is compared including its source name and number.
TEST_F(LayoutEditorTest, TheLinkBrushWithoutALayoutLogsTheAssertWithItsSource) {
  HOMLayoutEditor bare(nullptr);
  HOMLayoutBrushLink brush(&bare);
  testing_util::LogCapture log;
  brush.OnRelease();
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! --- hom_layout_editor:357", MSG_FATAL));
}

}  // namespace

}  // namespace room_test
