// The cutscene editors' key-frame timeline on the sample game's timeline
// panel: the frame label, the zoom and window bounds, frame steps clamped to
// the visible range, key jumps decided by the first row with a key, right
// clicks that delete keys only, the row window around the selection, the
// key-track filter, row swaps, key drags and the brushes' key writers.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "anim/anim_fixture.h"
#include "app/input_keyboard.h"
#include "cutscene/cutscene_timeline.h"
#include "editor/cutscene_timeline_editor.h"
#include "editor/editor_main.h"
#include "gfx/dd_man.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_fixture.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_slider.h"

namespace {

using cutscene::CutsceneTimeline;
using cutscene::CutsceneTimelineEditor;
using cutscene::TimelineAbstractBase;
using math::Vec2;

// Builds a fresh stage for each test: the panel file in place, a default font set and no keys
// held. The tests make the editor as a local, so it is destroyed before TearDown runs, while the
// timelines its rows point at live on in timelines_ until then. Pointer tests need a Render first,
// because key boxes and label rectangles come from the layout of the last drawing.
class CutsceneTimelineEditorTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    SetScreen(800, 600);
    const std::filesystem::path to(CutsceneTimelineEditor::kPanelFile);
    std::filesystem::create_directories(to.parent_path());
    // The panel file is copied to the same relative path under the current directory, before a
    // test constructs its editor. Without overwrite_existing, a copy left by an earlier test would
    // make copy_file throw.
    std::filesystem::copy_file(std::filesystem::path(PZ_SAMPLE_DATA) / to, to,
                               std::filesystem::copy_options::overwrite_existing);
    FontManager::Instance().SetDefaultFont(&font_);
    input::Keyboard::Instance().ResetState();
  }
  void TearDown() override {
    input::Keyboard::Instance().ResetState();
    FontManager::Instance().ClearDebugTexts();
    // font_ is a member of the fixture, so the manager has to drop its pointer before the fixture
    // is destroyed.
    FontManager::Instance().SetDefaultFont(nullptr);
    ui::UIManager& ui = ui::UIManager::Instance();
    if (ui::UIWidget* panel = ui.FindPanel(CutsceneTimelineEditor::kPanelName)) ui.RemovePanel(panel, true);
    // Deletes each timeline Part made, including those whose row was removed, so a row only
    // borrows its timeline.
    for (CutsceneTimeline* t : timelines_) delete t;
    AnimTest::TearDown();
  }
  // A part with "Pos", "Size" and "Color" tracks keyed at the frames.
  CutsceneTimeline* Part(const std::vector<int32_t>& posFrames, const std::vector<int32_t>& sizeFrames = {}) {
    auto* t = new CutsceneTimeline();
    t->AddTimeline("Pos", new cutscene::TimelineVec2Key(), 0xFFFF0000u);
    t->AddTimeline("Size", new cutscene::TimelineVec2Key(), 0xFF00FF00u);
    t->AddTimeline("Color", new cutscene::TimelineVec4Key(), 0xFF0000FFu);
    for (int32_t f : posFrames) t->SetVec2(f, util::HashedName("Pos"), {0.1f * static_cast<float>(f), 0.0f});
    for (int32_t f : sizeFrames) t->SetVec2(f, util::HashedName("Size"), {0.1f, 0.1f});
    // Each part has this Color key at frame 0, even Part({}). The Page Up test lands on it, and
    // the key writer test counts on it being the track's single key.
    t->SetVec4(0, util::HashedName("Color"), {1.0f, 1.0f, 1.0f, 1.0f});
    timelines_.push_back(t);
    return t;
  }
  static void Press(CutsceneTimelineEditor& ed, int32_t key, int times = 1, bool ctrl = false) {
    // Ctrl is held in the keyboard hub while the key itself goes straight to the editor.
    // ResetState afterwards releases all held keys, not only Ctrl.
    if (ctrl) input::Keyboard::Instance().OnKeyDown(editor::keys::kCtrl);
    for (int i = 0; i < times; ++i) ed.OnKeyDown(key);
    if (ctrl) input::Keyboard::Instance().ResetState();
  }
  // The centre of the key box of a track's key, as the row was last drawn.
  static Vec2 KeyPoint(const CutsceneTimelineEditor::Row& row, const char* track, int32_t frame) {
    // Uses the row's stored layout, so the row must have been drawn. The frame needs no key: the
    // drag test asks for 14 and 15 to get the points where a key would lie.
    Vec2 a, b;
    row.timeline->KeyBoxOf(frame, row.timeline->FindTimeline(util::HashedName(track)), a, b, row.layout);
    return (a + b) * 0.5f;
  }
  static std::string Label(CutsceneTimelineEditor& ed) {
    // The text is read after a Tick, so that it reflects changes made since the last one.
    ed.Tick();
    return ed.GetScrubText()->GetTextString();
  }

  ui_test::TestFont font_{"test", 10};
  std::vector<CutsceneTimeline*> timelines_;
};

TEST_F(CutsceneTimelineEditorTest, TheLabelZoomAndWindowKeepTheirBounds) {
  CutsceneTimelineEditor ed;
  ASSERT_NE(ed.GetPanel(), nullptr);
  ASSERT_NE(ed.GetSlider(), nullptr);
  ASSERT_NE(ed.GetScrubText(), nullptr);
  EXPECT_TRUE(ed.GetPanel()->IsVisible());
  EXPECT_EQ(Label(ed), "0..90 : 1");
  ed.Clear();
  EXPECT_EQ(Label(ed), "0..90 : 0");
  EXPECT_TRUE(ed.orderChanged);

  // Ctrl+X narrows the span: 16 presses take it from 90 to 10, and three more leave it at that
  // lower bound.
  Press(ed, CutsceneTimelineEditor::kKeyX, 16, true);
  EXPECT_EQ(ed.viewSpan, 10);
  Press(ed, CutsceneTimelineEditor::kKeyX, 3, true);
  EXPECT_EQ(ed.viewSpan, 10);
  ed.viewSpan = 90;
  // X alone widens the span. Covering the 210 frames from 90 to 300 in 42 presses takes steps of
  // at least 5, and two more presses show that 300 is the upper bound.
  Press(ed, CutsceneTimelineEditor::kKeyX, 42);
  EXPECT_EQ(ed.viewSpan, 300);
  Press(ed, CutsceneTimelineEditor::kKeyX, 2);
  EXPECT_EQ(ed.viewSpan, 300);

  ed.viewSpan = 90;
  // P moves the window later until its start reaches 300. The window is then 300..390, so frame 0
  // lies before it and is raised to 300.
  Press(ed, CutsceneTimelineEditor::kKeyP, 11);
  EXPECT_EQ(ed.viewStart, 300);
  Press(ed, CutsceneTimelineEditor::kKeyP);
  EXPECT_EQ(ed.viewStart, 300);
  EXPECT_EQ(ed.currentFrame, 300) << "the frame is clamped into the window that moved";
  // A start of 20 is less than one step of O, so the result must stop at 0 and not turn negative.
  ed.viewStart = 20;
  Press(ed, CutsceneTimelineEditor::kKeyO);
  EXPECT_EQ(ed.viewStart, 0);

  ed.currentFrame = 0;
  Press(ed, CutsceneTimelineEditor::kLeft);
  EXPECT_EQ(ed.currentFrame, 0);
  ed.currentFrame = 90;
  Press(ed, CutsceneTimelineEditor::kRight);
  EXPECT_EQ(ed.currentFrame, 90) << "Right at the end of the range is clamped back";
  // The slider shows the place within the window: (90 - 0) / 90 = 1.
  EXPECT_FLOAT_EQ(ed.GetSlider()->GetValue(), 1.0f);
  // Zoom keys are held back while a brush is active; frame keys are not.
  ed.inactive = true;
  Press(ed, CutsceneTimelineEditor::kKeyX);
  Press(ed, CutsceneTimelineEditor::kLeft);
  EXPECT_EQ(ed.viewSpan, 90);
  EXPECT_EQ(ed.currentFrame, 89);
}

TEST_F(CutsceneTimelineEditorTest, FrameChangesReachTheOwnerAndTheScrubIsNotClamped) {
  CutsceneTimelineEditor ed;
  std::vector<int32_t> reported;
  ed.SetFrameChanged([](int32_t f, void* user) { static_cast<std::vector<int32_t>*>(user)->push_back(f); },
                     &reported);
  // The window is 0..90, so 500 becomes 90, and the owner is told the clamped frame, not the
  // requested one.
  ed.SetFrame(500);
  EXPECT_EQ(ed.currentFrame, 90);
  ed.viewStart = 30;
  // The slider value is a fraction of the window: 30 + 0.5 * 90 = 75. The event is fired by hand,
  // as a user's drag would do.
  ed.GetSlider()->SetValue(0.5f);
  ed.GetSlider()->FireEvent(ui::UIWidget::kEventSliderChange);
  EXPECT_EQ(ed.currentFrame, 75);
  EXPECT_EQ(reported, (std::vector<int32_t>{90, 75}));
}

TEST_F(CutsceneTimelineEditorTest, PageDownIsDecidedByTheFirstRowWithALaterKey) {
  CutsceneTimelineEditor ed;
  // This row has just its Color key at 0, so from frame 5 it has nothing later and the search goes
  // on to the second row.
  CutsceneTimeline* first = Part({});
  CutsceneTimeline* second = Part({12, 40});
  ed.AddRow(first, "first", nullptr);
  ed.AddRow(second, "second", nullptr);
  ed.AddRow(nullptr, "none", nullptr);
  EXPECT_EQ(ed.GetRowCount(), 2) << "a row needs a timeline";
  ed.currentFrame = 5;
  Press(ed, CutsceneTimelineEditor::kPageDown);
  EXPECT_EQ(ed.currentFrame, 12) << "only the second row has a later key";
  // From frame 12 the second row offers 40 and the first now offers 60. Row order decides, not
  // distance.
  first->SetVec2(60, util::HashedName("Pos"), {0.0f, 0.0f});
  Press(ed, CutsceneTimelineEditor::kPageDown);
  EXPECT_EQ(ed.currentFrame, 60) << "the first row's key wins though the second's is nearer";
  Press(ed, CutsceneTimelineEditor::kPageUp);
  EXPECT_EQ(ed.currentFrame, 0) << "the first row's Color key at 0";
  Press(ed, CutsceneTimelineEditor::kPageUp);
  EXPECT_EQ(ed.currentFrame, 0);
}

TEST_F(CutsceneTimelineEditorTest, ARightClickDeletesAKeyOnlyAndALeftClickOnALabelSelects) {
  CutsceneTimelineEditor ed;
  ed.AddRow(Part({10, 20}), "a", nullptr);
  ed.AddRow(Part({30}), "b", nullptr);
  ed.selectedRow = 1;
  // Drawing fills the layouts and label rectangles that the clicks below are tested against.
  ed.Render();
  ASSERT_EQ(ed.GetDrawnRows(), (std::vector<int32_t>{0, 1}));
  CutsceneTimelineEditor::Row& a = *ed.GetRow(0);
  CutsceneTimelineEditor::Row& b = *ed.GetRow(1);
  EXPECT_TRUE(a.layout.singleRow);
  EXPECT_FALSE(b.layout.singleRow) << "the selected row is drawn expanded";

  // Button 1 is the right button. The key at 20 goes and the one at 10 stays, hence a count of 1.
  ed.OnMouseDown(1, KeyPoint(a, "Pos", 20));
  EXPECT_EQ(a.timeline->FindTimeline(util::HashedName("Pos"))->GetKeyCount(), 1u);
  EXPECT_EQ(ed.selectedRow, 1) << "deleting a key leaves the selection";
  ed.selectedRow = 0;
  // Changing the selection changes which row is expanded, so the rows are drawn again before the
  // label's centre is taken.
  ed.Render();
  EXPECT_EQ(ed.GetDraggingRow(), nullptr);
  const Vec2 labelB{0.5f * (b.labelMin[0] + b.labelMax[0]), 0.5f * (b.labelMin[1] + b.labelMax[1])};
  EXPECT_EQ(ed.FindRowAt(labelB), &b);
  ed.OnMouseDown(1, labelB);
  EXPECT_EQ(ed.selectedRow, 0) << "a right click on a label does nothing";
  EXPECT_EQ(b.timeline->FindTimeline(util::HashedName("Pos"))->GetKeyCount(), 1u);
  ed.OnMouseDown(0, labelB);
  EXPECT_EQ(ed.selectedRow, 1);
}

TEST_F(CutsceneTimelineEditorTest, AKeyDraggedMovesAndWithCtrlTheWholeTrackMoves) {
  CutsceneTimelineEditor ed;
  ed.AddRow(Part({10, 20}), "a", nullptr);
  ed.Render();
  CutsceneTimelineEditor::Row& a = *ed.GetRow(0);
  TimelineAbstractBase* pos = a.timeline->FindTimeline(util::HashedName("Pos"));
  ed.OnMouseDown(0, KeyPoint(a, "Pos", 10));
  ASSERT_EQ(ed.GetDraggingRow(), &a);
  // The repeat passes through 14, but the release point decides: the key ends at 15.
  ed.OnMouseRepeat(0, KeyPoint(a, "Pos", 14));
  ed.OnMouseUp(0, KeyPoint(a, "Pos", 15));
  std::vector<int32_t> frames;
  pos->CollectFrames(-1, -1, frames);
  // The frames come back in the track's own order, not sorted: the moved key now follows the one
  // at 20.
  EXPECT_EQ(frames, (std::vector<int32_t>{20, 15}));
  EXPECT_EQ(ed.GetDraggingRow(), nullptr);

  // The key now sits at 15, so the row is drawn again before it is grabbed there.
  ed.Render();
  ed.OnMouseDown(0, KeyPoint(a, "Pos", 15));
  // The key tracks read Ctrl from the platform's modifier state.
  SDL_SetModState(KMOD_LCTRL);
  // Ctrl is set only after the press, so it is the release that reads it. Dragging from 15 to 18
  // shifts both keys by 3: 20 becomes 23 and 15 becomes 18.
  ed.OnMouseUp(0, KeyPoint(a, "Pos", 18));
  // SDL's modifier state is global to the process and would otherwise leak into later tests.
  SDL_SetModState(KMOD_NONE);
  frames.clear();
  pos->CollectFrames(-1, -1, frames);
  EXPECT_EQ(frames, (std::vector<int32_t>{23, 18}));
}

TEST_F(CutsceneTimelineEditorTest, RowsAroundTheSelectionAreDrawnAndCtrlArrowsSwapRows) {
  CutsceneTimelineEditor ed;
  for (int i = 0; i < 10; ++i) ed.AddRow(Part({i}), "row" + std::to_string(i), nullptr);
  ed.selectedRow = 4;
  // Single lines of a screen tall enough that six rows fit the panel.
  ed.expandSelected = false;
  SetScreen(1600, 1200);
  ed.Render();
  SetScreen(800, 600);
  // Six rows fit, and the window starts one row above the selection: 4 - 1 = 3, giving 3 to 8.
  EXPECT_EQ(ed.GetDrawnRows(), (std::vector<int32_t>{3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(ed.firstVisibleRow, 3);
  EXPECT_EQ(ed.FindRowAt({0.01f, 0.01f}), nullptr);
  EXPECT_EQ(ed.GetRow(0)->labelMax[1], 0.0f) << "a row not drawn has no clickable label";

  ed.selectedRow = 0;
  // Cleared so that only a real swap can set it again; Ctrl+Up on the top row must not.
  ed.orderChanged = false;
  CutsceneTimelineEditor::Row* top = ed.GetRow(0);
  Press(ed, CutsceneTimelineEditor::kUp, 1, true);
  EXPECT_EQ(ed.GetRow(0), top);
  EXPECT_EQ(ed.selectedRow, 0);
  EXPECT_FALSE(ed.orderChanged);
  Press(ed, CutsceneTimelineEditor::kDown, 1, true);
  // The same Row object is found at the new index, so a pointer to a row survives a swap.
  EXPECT_EQ(ed.GetRow(1), top);
  EXPECT_EQ(ed.selectedRow, 1) << "the selection moves with the row";
  EXPECT_TRUE(ed.orderChanged);
  Press(ed, CutsceneTimelineEditor::kDown);
  EXPECT_EQ(ed.GetRow(1), top) << "without Ctrl only the selection moves";
  EXPECT_EQ(ed.selectedRow, 2);

  // The panel's arrows move the selection; the row window follows it.
  ed.GetPanel()->FindChild("ArrowDown")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(ed.selectedRow, 3);
  ed.GetPanel()->FindChild("ArrowUp")->FireEvent(ui::UIWidget::kEventLmbRelease);
  ed.GetPanel()->FindChild("ArrowUp")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(ed.selectedRow, 1);
  ed.selectedRow = 9;
  ed.GetPanel()->FindChild("ArrowDown")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(ed.selectedRow, 9) << "the last row stays";

  // Names match without regard to case. A name that is not found clears the selection to -1
  // instead of keeping the old one.
  ed.SelectRowByName("ROW7");
  EXPECT_EQ(ed.selectedRow, 7);
  ed.SelectRowByName("missing");
  EXPECT_EQ(ed.selectedRow, -1);
  EXPECT_EQ(ed.GetSelectedRow(), nullptr);
  ed.RemoveRow(ed.GetRow(9)->timeline);
  EXPECT_EQ(ed.GetRowCount(), 9);
}

TEST_F(CutsceneTimelineEditorTest, TheFilterShowsOnlyTheNamedTracksAndSaysSo) {
  CutsceneTimelineEditor ed;
  CutsceneTimeline* t = Part({5}, {8});
  ed.AddRow(t, "a", nullptr);
  ed.filter = "Pos, Size";
  // Drops earlier texts, so a match below can come only from this Render.
  FontManager::Instance().ClearDebugTexts();
  ed.Render();
  const CutsceneTimelineEditor::Row& row = *ed.GetRow(0);
  ASSERT_EQ(row.layout.nameFilter.size(), 2u);
  EXPECT_TRUE(t->IsShown(t->FindTimeline(util::HashedName("Pos")), row.layout));
  EXPECT_TRUE(t->IsShown(t->FindTimeline(util::HashedName("Size")), row.layout));
  EXPECT_FALSE(t->IsShown(t->FindTimeline(util::HashedName("Color")), row.layout));
  bool said = false;
  for (const auto& text : FontManager::Instance().GetDebugTexts())
    said = said || (text.text == "Editing property Pos, Size" && text.position.x == 0.0f && text.position.y == 0.0f);
  EXPECT_TRUE(said);
  // Names may be split by a comma or a bar, and the spaces and tab around them are ignored: this
  // gives two names, Color and Pos.
  ed.filter = " Color |Pos\t";
  ed.Render();
  EXPECT_EQ(ed.GetRow(0)->layout.nameFilter.size(), 2u);
  EXPECT_TRUE(t->IsShown(t->FindTimeline(util::HashedName("color")), ed.GetRow(0)->layout));
}

TEST_F(CutsceneTimelineEditorTest, TheKeyWritersKeyOnlyTracksOfTheirKind) {
  CutsceneTimeline* t = Part({});
  // The lower-case name finds the Pos track. The next two calls must change nothing: one names a
  // track of another kind, the other passes no timeline.
  cutscene::SetVec2KeyByName("pos", {0.25f, 0.5f}, t, 7);
  cutscene::SetVec2KeyByName("Color", {0.25f, 0.5f}, t, 7);
  cutscene::SetVec2KeyByName("Pos", {0.25f, 0.5f}, nullptr, 7);
  Vec2 got;
  EXPECT_TRUE(t->GetVec2(util::HashedName("Pos"), 7, got));
  anim_test::ExpectVec(got, 0.25f, 0.5f);
  EXPECT_EQ(t->FindTimeline(util::HashedName("Color"))->GetKeyCount(), 1u) << "a colour track takes no 2D key";
  EXPECT_NE(cutscene::FindVec2Track("Size", t), nullptr);
  // The finders return null both for a track of the wrong kind and for an unknown name, so a
  // caller can't tell the two apart.
  EXPECT_EQ(cutscene::FindVec2Track("Color", t), nullptr);
  EXPECT_EQ(cutscene::FindVec2Track("Nothing", t), nullptr);
  EXPECT_EQ(cutscene::FindKind4Track("Pos", t), nullptr);
  t->AddTimeline("Rate", new cutscene::TimelineFloatKey(), 0xFFFFFFFFu);
  cutscene::SetFloatKeyByName("Rate", 3.0f, t, 2);
  float rate = 0.0f;
  EXPECT_TRUE(t->GetFloat(util::HashedName("Rate"), 2, rate));
  EXPECT_FLOAT_EQ(rate, 3.0f);
}

}  // namespace
