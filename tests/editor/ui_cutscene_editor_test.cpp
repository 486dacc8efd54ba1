// The UI cutscene's editor with a scripted Yes/No box: N names groups from
// one process-wide count, X locks and unlocks the element under the pointer
// (and zooms on empty space), the delete question both ways, rows and
// elements selecting each other, the scrub's frame reaching the brush at
// once and through the frame watch, the zoom switch's mapping for X only,
// the colour brush's key and the panel picker.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "anim/anim_fixture.h"
#include "app/input_keyboard.h"
#include "common/log_capture.h"
#include "cutscene/ui_cutscene.h"
#include "editor/editor_brush.h"
#include "editor/ui_cutscene_editor.h"
#include "editor/ui_selection.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_fixture.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_checkbox.h"
#include "ui/widgets/ui_slider.h"

namespace {

using cutscene::CutsceneTimelineEditor;
using cutscene::UICutscene;
using cutscene::UICutsceneEditor;
using cutscene::UICutsceneElement;
using math::Vec2;

// Keeps each frame number it is told, repeats included, so a test can count the calls and not just
// see the latest frame.
struct FrameBrush : editor::EditorBrush {
  explicit FrameBrush(editor::EditorMain* owner) : EditorBrush(owner) {}
  void Render(const Vec2&, float) override {}
  void OnFrameChanged(int32_t frame) override { frames.push_back(frame); }
  std::vector<int32_t> frames;
};

// Each test builds its editor as a local variable over effect_, so the editor is gone before the
// effect it points to. Popups, fonts, panels and the keyboard are shared by the whole process,
// which is why both SetUp and TearDown reset them.
class UICutsceneEditorTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    // Pixel sums in the tests divide by this 800 x 600, except where a test sets its own screen
    // size.
    SetScreen(800, 600);
    for (const char* file : {CutsceneTimelineEditor::kPanelFile, editor::TextSelect::kPanelFile,
                             editor::UISpriteSet::kPanelFile}) {
      const std::filesystem::path to(file);
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::copy_file(std::filesystem::path(PZ_SAMPLE_DATA) / to, to,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    // A minimal box for the delete question. Answer and Question depend on these child names, so a
    // renamed child would leave them without a widget.
    anim_test::WriteFile("ui/Yesno.ui",
                         "Panel = { Name = 'Yesno', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = {"
                         "{ Name = 'YesNoText', Size = { 0.3, 0.05 } }, { Name = 'YesWidget', Size = { 0.1, 0.05 } },"
                         "{ Name = 'NoWidget', Size = { 0.1, 0.05 } } } }\n");
    gameflow::UIPopupManager::Instance().Reset();
    editor::EditorMain::SetSnapshotFolderOverride("autosave");
    // The font manager keeps a bare pointer to this fixture's font. TearDown has to clear it
    // before the fixture, and font_ with it, is destroyed.
    FontManager::Instance().SetDefaultFont(&font_);
    input::Keyboard::Instance().ResetState();
  }
  void TearDown() override {
    input::Keyboard::Instance().ResetState();
    gameflow::UIPopupManager::Instance().Reset();
    FontManager::Instance().ClearDebugTexts();
    FontManager::Instance().SetDefaultFont(nullptr);
    ui::UIManager& ui = ui::UIManager::Instance();
    for (const char* name : {CutsceneTimelineEditor::kPanelName, "editor_selection", "editor_panel", "Yesno"})
      if (ui::UIWidget* panel = ui.FindPanel(name)) ui.RemovePanel(panel, true);
    editor::EditorMain::SetSnapshotFolderOverride("");
    AnimTest::TearDown();
  }
  // An element whose outline is a square around the centre.
  UICutsceneElement* Add(const std::string& name, Vec2 centre) {
    auto* e = new UICutsceneElement(&effect_);
    e->name = name;
    e->position = centre;
    e->size = {0.1f, 0.1f};
    // Works out the outline that the pointer tests use, without waiting for a first picture. A
    // centre of (0.5, 0.5) gives an element from 0.45 to 0.55 both ways.
    e->RenderDebug({0.0f, 0.0f}, 1.0f);
    // From here the effect has the element; tests do not delete it. Pushing it into the list tells
    // no editor, so elements are added before the editor is built, or onReloaded is called
    // afterwards.
    effect_.elements.push_back(e);
    return e;
  }
  // The first Update brings the waiting question up so that its buttons exist, and the second lets
  // the answer take effect. The ASSERT leaves just this helper, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  static void Answer(bool yes) {
    gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
    popups.Update();
    ui::UIWidget* w = yes ? popups.GetYesWidget() : popups.GetNoWidget();
    ASSERT_NE(w, nullptr);
    w->FireEvent(ui::UIWidget::kEventLmbRelease);
    popups.Update();
  }
  // Gives an empty string while no box is up. The popups need an Update after the question was
  // asked before there is a text to read.
  static std::string Question() {
    gameflow::UIPopup* box = gameflow::UIPopupManager::Instance().FindPopup("Yesno");
    ui::UIWidget* text = box ? box->FindWidget("YesNoText") : nullptr;
    return text ? text->GetTextString() : std::string();
  }

  // Declared before effect_, so it is destroyed after it.
  ui_test::TestFont font_{"test", 10};
  UICutscene effect_;
};

TEST_F(UICutsceneEditorTest, NMakesNumberedGroupsAndSelectsTheLastRow) {
  // The count runs on across tests in one process; starting it at 1 makes the names below
  // predictable.
  UICutsceneEditor::GroupCounter() = 1;
  Add("Plate", {0.5f, 0.5f});
  UICutsceneEditor ed(effect_);
  EXPECT_EQ(ed.GetHelpText(), UICutsceneEditor::kHelp);
  EXPECT_EQ(ed.GetSelected(), effect_.elements[0]) << "the first element is selected";
  ASSERT_EQ(ed.GetTimeline().GetRowCount(), 1);
  EXPECT_TRUE(ed.GetTimeline().GetPanel()->IsVisible());
  ed.OnKeyDown(UICutsceneEditor::kKeyN);
  ed.OnKeyDown(UICutsceneEditor::kKeyN);
  ASSERT_EQ(effect_.elements.size(), 3u);
  EXPECT_EQ(effect_.elements[1]->name, "GROUP_1");
  EXPECT_EQ(effect_.elements[2]->name, "GROUP_2");
  EXPECT_EQ(ed.GetSelected(), effect_.elements[2]);
  // Rows and elements share their order, so the third element is row 2. The row's owner pointer,
  // checked below, is the link back from a row to its element.
  EXPECT_EQ(ed.GetTimeline().selectedRow, 2);
  EXPECT_EQ(ed.GetTimeline().GetSelectedRow()->name, "GROUP_2");
  EXPECT_EQ(ed.GetTimeline().GetSelectedRow()->owner, effect_.elements[2]);

  // Up in the timeline selects the element of the row above; so does the
  // panel's arrow, by the next tick.
  ed.OnKeyDown(CutsceneTimelineEditor::kUp);
  EXPECT_EQ(ed.GetSelected(), effect_.elements[1]);
  ed.GetTimeline().GetPanel()->FindChild("ArrowUp")->FireEvent(ui::UIWidget::kEventLmbRelease);
  ed.Tick(0.016f);
  EXPECT_EQ(ed.GetSelected(), effect_.elements[0]);
  ed.GetTimeline().GetPanel()->FindChild("ArrowDown")->FireEvent(ui::UIWidget::kEventLmbRelease);
  ed.Tick(0.016f);
  EXPECT_EQ(ed.GetSelected(), effect_.elements[1]);
  // S and Z switch the panel and the zoom.
  ed.OnKeyDown(UICutsceneEditor::kKeyS);
  ed.OnKeyDown(UICutsceneEditor::kKeyZ);
  // The two switches start out opposite, the panel shown and the overview off, so one press turns
  // the first off and the second on.
  EXPECT_FALSE(effect_.showPanelInEditor);
  EXPECT_TRUE(effect_.editorOverview);
}

TEST_F(UICutsceneEditorTest, XLocksAndUnlocksTheElementUnderThePointerAndZoomsOnNothing) {
  UICutsceneElement* plate = Add("Plate", {0.5f, 0.4f});
  UICutsceneEditor ed(effect_);
  // X takes no position of its own; it works on the pointer position the editor last stored, so
  // the move has to come first.
  ed.OnMouseMove(ed.GetMousePosition(), {0.5f, 0.4f});
  ed.OnKeyDown(UICutsceneEditor::kKeyX);
  EXPECT_TRUE(plate->locked);
  EXPECT_EQ(ed.GetTimeline().viewSpan, 90) << "a lock is no zoom";
  // The key press sets the lock, and the selection is dropped by the tick that follows.
  ed.Tick(0.016f);
  EXPECT_EQ(ed.GetSelected(), nullptr) << "a locked element is deselected";
  // A row's greyed flag is brought up to date when the editor draws. Without this Render it would
  // still show the state before the lock.
  ed.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_TRUE(ed.GetTimeline().GetRow(0)->greyed);
  // The pointer test still finds a locked element; otherwise X could never unlock it.
  ed.OnKeyDown(UICutsceneEditor::kKeyX);
  EXPECT_FALSE(plate->locked);
  ed.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_FALSE(ed.GetTimeline().GetRow(0)->greyed);
  // This point lies outside the element, which spans 0.45 to 0.55 by 0.35 to 0.45, so X falls
  // through to the zoom.
  ed.OnMouseMove(ed.GetMousePosition(), {0.1f, 0.1f});
  ed.OnKeyDown(UICutsceneEditor::kKeyX);
  EXPECT_EQ(ed.GetTimeline().viewSpan, 95) << "X over nothing widens the span by 5";

  // The row's label stands for its element too.
  const CutsceneTimelineEditor::Row& row = *ed.GetTimeline().GetRow(0);
  // Aims at the middle of the row's label. The label's corners come from drawing, so they are
  // valid thanks to the Render calls above.
  ed.OnMouseMove(ed.GetMousePosition(), {0.5f * (row.labelMin[0] + row.labelMax[0]), 0.5f * (row.labelMin[1] + row.labelMax[1])});
  ed.OnKeyDown(UICutsceneEditor::kKeyX);
  EXPECT_TRUE(plate->locked);
}

TEST_F(UICutsceneEditorTest, TheZoomMappingServesXWhileAClickTestsThePointAsItIs) {
  UICutsceneElement* plate = Add("Plate", {0.3f, 0.3f});
  Add("Other", {0.8f, 0.2f});
  UICutsceneEditor ed(effect_);
  // With a scale of 2 and no offset, X looks at (0.6, 0.6) / 2 = (0.3, 0.3), the centre of Plate.
  effect_.viewScale = 2.0f;
  effect_.viewPos = {0.0f, 0.0f};
  ed.OnMouseMove(ed.GetMousePosition(), {0.6f, 0.6f});
  ed.OnKeyDown(UICutsceneEditor::kKeyX);
  EXPECT_TRUE(plate->locked) << "(0.6, 0.6) / 2 lies on the plate";
  // Unlocked by hand and deselected, so that the null selection after the next click shows a miss
  // and is no leftover of the lock.
  plate->locked = false;
  ed.SelectElement(nullptr);
  // Taken as it is, the point lies beyond Plate, which ends at 0.35, and left of Other, which
  // starts at 0.75.
  ed.OnMouseDown(0, {0.6f, 0.6f});
  EXPECT_EQ(ed.GetSelected(), nullptr) << "a click is not mapped";
  // Unmapped, this is the centre of Other. Halved it would be (0.4, 0.1), where no element lies,
  // so a mapped click would fail here.
  ed.OnMouseDown(0, {0.8f, 0.2f});
  EXPECT_EQ(ed.GetSelected(), effect_.elements[1]);
  EXPECT_EQ(ed.GetTimeline().selectedRow, 1) << "the row follows the element";
}

TEST_F(UICutsceneEditorTest, TheDeleteQuestionKeepsOnNoAndRemovesOnYes) {
  Add("Plate", {0.3f, 0.3f});
  UICutsceneElement* badge = Add("Badge", {0.6f, 0.3f});
  UICutsceneEditor ed(effect_);
  // Fills in the label rectangles; before a first draw there would be no place on the row to
  // click.
  ed.Render({0.0f, 0.0f}, 1.0f);
  const CutsceneTimelineEditor::Row& row = *ed.GetTimeline().GetRow(1);
  const Vec2 label{0.5f * (row.labelMin[0] + row.labelMax[0]), 0.5f * (row.labelMin[1] + row.labelMax[1])};
  // Button 1 on a label selects the row's element and asks whether to delete it, while button 0 in
  // the other tests just selects.
  ed.OnMouseDown(1, label);
  EXPECT_EQ(ed.GetSelected(), badge);
  ASSERT_NO_FATAL_FAILURE(Answer(false));
  EXPECT_EQ(effect_.elements.size(), 2u);
  EXPECT_EQ(ed.GetSelected(), badge) << "No leaves the element selected";

  ed.OnMouseDown(1, {0.6f, 0.3f});  // on the element itself
  // Brings the question up so that its text can be read before it is answered.
  gameflow::UIPopupManager::Instance().Update();
  EXPECT_EQ(Question(), UICutsceneEditor::kDeleteQuestion);
  // After Yes the element is gone and badge points at nothing valid, so the checks below go by the
  // names left in the effect.
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  ASSERT_EQ(effect_.elements.size(), 1u);
  EXPECT_EQ(effect_.elements[0]->name, "Plate");
  EXPECT_EQ(ed.GetSelected(), nullptr);
  EXPECT_EQ(ed.GetTimeline().GetRowCount(), 1);
  // -1 stands for no selected row, matching the null selection of the editor.
  EXPECT_EQ(ed.GetTimeline().selectedRow, -1);
}

TEST_F(UICutsceneEditorTest, TheScrubReachesTheBrushAtOnceAndTheFrameWatchOnceMore) {
  Add("Plate", {0.3f, 0.3f});
  UICutsceneEditor ed(effect_);
  ed.Tick(0.016f);  // the watch has seen the current frame
  auto* brush = new FrameBrush(&ed);
  ed.SetBrush(brush);
  ui::UISlider* scrub = ed.GetTimeline().GetSlider();
  ASSERT_NE(scrub, nullptr);
  // The slider covers the visible span of 90 frames, so 0.5 is frame 45. The change event passes
  // it on at once, and the effect's time becomes 45 * frameTime.
  scrub->SetValue(0.5f);
  scrub->FireEvent(ui::UIWidget::kEventSliderChange);
  EXPECT_NEAR(effect_.time, 45.0f * effect_.frameTime, 1e-5f);
  EXPECT_EQ(brush->frames, (std::vector<int32_t>{45}));
  // The frame watch compares with the frame it last saw, finds a change and reports 45 a second
  // time. A brush must therefore cope with being told the same frame twice.
  ed.Tick(0.016f);
  EXPECT_EQ(brush->frames, (std::vector<int32_t>{45, 45}));
  ed.Tick(0.016f);
  EXPECT_EQ(brush->frames.size(), 2u) << "the watch calls once a change";
}

TEST_F(UICutsceneEditorTest, TheColourBrushKeysTheSelectedElementsColourAtTheFrame) {
  UICutsceneElement* plate = Add("Plate", {0.3f, 0.3f});
  UICutsceneEditor ed(effect_);
  // The frame is set before the brush works, because the colour is keyed at the timeline's current
  // frame.
  ed.GetTimeline().SetFrame(12);
  ed.OnKeyDown(UICutsceneEditor::kColourKey);
  auto* brush = dynamic_cast<cutscene::UIColorBrush*>(ed.GetBrush());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->helpText, cutscene::UIColorBrush::kHelp);
  EXPECT_FALSE(brush->ShowsPickHint());
  brush->OnColorChanged(1.0f, 0.5f, 0.0f, 1.0f);
  brush->OnColorPicked(1.0f, 0.5f, 0.0f, 1.0f);
  EXPECT_EQ(plate->colour, math::PackColor(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_TRUE(ed.OnKeyDown(UICutsceneEditor::kWidgetKey));
  math::Vec4 got;
  // The element's colour is just its present value, so the key is looked up separately on the
  // track "Color" at frame 12.
  EXPECT_TRUE(plate->timelines.GetVec4(util::HashedName("Color"), 12, got));
  // Exactly 0.5 shows that the key holds the colour as floats; an 8-bit channel could give just
  // 127/255 or 128/255.
  EXPECT_FLOAT_EQ(got.y, 0.5f);

  // The panel picker lists the manager's panels by name.
  ed.SetBrush(nullptr);
  ed.OnKeyDown(UICutsceneEditor::kSetUIKey);
  auto* picker = dynamic_cast<editor::TextSelect*>(ed.GetPicker());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->GetTitle(), "UIs");
  const auto& names = picker->GetEntries();
  // Looks for one known name and not for a whole list, since the manager may hold other panels as
  // well.
  EXPECT_NE(std::find(names.begin(), names.end(), CutsceneTimelineEditor::kPanelName), names.end());
  // An empty name finishes the brush.
  ed.GetBrush()->OnPicked("");
  EXPECT_TRUE(ed.GetBrush()->IsFinished());
}

TEST_F(UICutsceneEditorTest, ClearingTheEffectEmptiesTheTimelineAndReadingItAgainRefillsIt) {
  Add("Plate", {0.3f, 0.3f});
  UICutsceneEditor ed(effect_);
  // A brush is put in place so that the test can see Clear take it away along with the rows and
  // the selection.
  ed.SetBrush(new FrameBrush(&ed));
  // The editor has to drop its pointers during this call, as the elements they lead to go away;
  // the checks follow without a Tick.
  effect_.Clear();
  EXPECT_EQ(ed.GetTimeline().GetRowCount(), 0);
  EXPECT_EQ(ed.GetSelected(), nullptr);
  EXPECT_EQ(ed.GetBrush(), nullptr);
  Add("Again", {0.3f, 0.3f});
  // This callback makes the editor rebuild its rows. Calling it by hand stands for reading the
  // effect again, and the first element is selected as it is for a new editor.
  effect_.onReloaded();
  EXPECT_EQ(ed.GetTimeline().GetRowCount(), 1);
  EXPECT_EQ(ed.GetSelected(), effect_.elements[0]);
}

TEST_F(UICutsceneEditorTest, TheWidgetBrushShowsPixelsAndKeysAtTheFrame) {
  // Replaces the fixture's 800 x 600. The fields show pixels: 0.5 * 1366 = 683 and 0.25 * 768 =
  // 192.
  SetScreen(1366, 768);
  UICutsceneElement* plate = Add("Plate", {0.5f, 0.25f});
  plate->size = {0.1f, 0.05f};
  UICutsceneEditor ed(effect_);
  ed.GetTimeline().SetFrame(30);
  ed.OnKeyDown(UICutsceneEditor::kWidgetKey);
  auto* brush = dynamic_cast<cutscene::UIEditWidgetBrush*>(ed.GetBrush());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->helpText, cutscene::UIEditWidgetBrush::kHelp);
  ASSERT_NE(brush->GetPanel(), nullptr);
  ASSERT_NE(brush->GetPanel()->GetPanel(), nullptr);
  EXPECT_EQ(brush->GetPanel()->GetPanel()->GetName(), cutscene::UIEditWidgetBrush::kPanelName);
  EXPECT_EQ(brush->Find("PosX")->GetTextString(), "683");
  EXPECT_EQ(brush->Find("PosY")->GetTextString(), "192");
  EXPECT_EQ(brush->Find("NameInput")->GetTextString(), "Plate");
  EXPECT_EQ(brush->Find("SetWidget")->GetTextString(), "Set Widget");
  EXPECT_EQ(brush->Find("PosEasingFunc")->GetTextString(), "") << "no key at the frame";

  // Key 2 writes the size at frame 30; typed pixels come back as fractions.
  EXPECT_TRUE(ed.OnKeyDown('2'));
  math::Vec2 got;
  ASSERT_TRUE(plate->timelines.GetVec2(util::HashedName("Size"), 30, got));
  anim_test::ExpectVec(got, 0.1f, 0.05f);
  ui::UIWidget* posX = brush->Find("PosX");
  // SetText changes the shown text; the value is taken over when the enter event is fired.
  posX->SetText("100");
  posX->FireEvent(ui::UIWidget::kEventTextEnter);
  EXPECT_FLOAT_EQ(plate->position.x, 100.0f / 1366.0f);
  // Entering X leaves Y as it was and does not round it through its pixel text.
  EXPECT_FLOAT_EQ(plate->position.y, 0.25f);
  ui::UIWidget* rot = brush->Find("Rotation");
  rot->SetText("abc");
  rot->FireEvent(ui::UIWidget::kEventTextEnter);
  EXPECT_EQ(plate->rotation, 0.0f) << "text that is no number gives 0";

  // The easing of the key at the frame: curve 10 steps to 0, the mode cycles.
  plate->timelines.SetVec2(30, util::HashedName("Pos"), {0.2f, 0.2f});
  // The easing code joins a curve and a mode in one number with a bitwise or. It belongs to a key,
  // so the position key at frame 30 has to be set first.
  plate->timelines.SetKeyEasing(util::HashedName("Pos"), 30, math::Easing::kSine | math::Easing::kIn, 0.0f, 0.0f);
  // The timeline was changed directly, without the brush knowing, so its fields have to be read in
  // again.
  brush->Refresh();
  EXPECT_EQ(brush->Find("PosEasingFunc")->GetTextString(), "sine");
  brush->Find("PosEasingFunc")->FireEvent(ui::UIWidget::kEventLmbRelease);
  int32_t code = -1;
  float p1 = 0.0f, p2 = 0.0f;
  ASSERT_TRUE(plate->timelines.GetKeyEasing(util::HashedName("Pos"), 30, code, p1, p2));
  // Stepping the curve from its last value round to linear must leave the mode bits at "in".
  EXPECT_EQ(code, math::Easing::kLinear | math::Easing::kIn);
  std::vector<std::string> modes;
  // Four clicks run once through the modes and end on "in", where they began.
  for (int i = 0; i < 4; ++i) {
    brush->Find("PosEasingMode")->FireEvent(ui::UIWidget::kEventLmbRelease);
    modes.push_back(brush->Find("PosEasingMode")->GetTextString());
  }
  EXPECT_EQ(modes, (std::vector<std::string>{"out", "inout", "outin", "in"}));
  ui::UIWidget* param = brush->Find("PosEasingParam1");
  param->SetText("1.5");
  param->FireEvent(ui::UIWidget::kEventTextEnter);
  ASSERT_TRUE(plate->timelines.GetKeyEasing(util::HashedName("Pos"), 30, code, p1, p2));
  EXPECT_FLOAT_EQ(p1, 1.5f);
  // The entered text is written back in the field's own form, with three decimals.
  EXPECT_EQ(param->GetTextString(), "1.500");

  // Typing holds the keys back until a click outside any widget.
  ui::UIManager::Instance().SetInputEnabled(true);
  ui::UIManager::Instance().SetTextFocus(posX);
  ASSERT_TRUE(ui::UIManager::Instance().HasTextFocus());
  // False means that the brush did not take the key, so a digit typed into a field sets no key on
  // the timeline.
  EXPECT_FALSE(brush->OnKey('1'));
  // The pointer has to be off the panel's widgets first, as it is a release outside them that
  // gives up the text focus.
  ed.SetMousePosition({0.99f, 0.5f});
  brush->OnRelease();
  EXPECT_FALSE(ui::UIManager::Instance().HasTextFocus());
  EXPECT_TRUE(brush->OnKey('1'));
  ASSERT_TRUE(plate->timelines.GetVec2(util::HashedName("Pos"), 30, got));
  // The key at frame 30 held 0.2 from the easing part above. It now holds the element's present
  // position, the one typed in as 100 pixels.
  EXPECT_FLOAT_EQ(got.x, 100.0f / 1366.0f);

  // Up and Down turn it a degree.
  brush->OnUpDown(1);
  // The rotation was 0 after the text that was no number, so one step up shows 1.
  EXPECT_EQ(brush->Find("Rotation")->GetTextString(), "1");
  ed.SetBrush(nullptr);
  EXPECT_EQ(ui::UIManager::Instance().FindPanel(cutscene::UIEditWidgetBrush::kPanelName), nullptr)
      << "the panel goes with the brush";
}

TEST_F(UICutsceneEditorTest, RebindingMovesPositionKeysByTheCentresAndScalesSizeKeys) {
  // Widgets of 100 x 50 px at (10, 10) and 200 x 100 px at (50, 20).
  anim_test::WriteFile("ui/bind.ui",
                       "Panel = { Name = 'bind', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {"
                       "{ Name = 'A', Pos = { 0.0125, 0.0166667 }, Size = { 0.125, 0.0833333 } },"
                       "{ Name = 'B', Pos = { 0.0625, 0.0333333 }, Size = { 0.25, 0.1666667 } } } }\n");
  effect_.SetUIFile("ui/bind.ui");
  ASSERT_NE(effect_.GetHolder()->GetPanel(), nullptr);
  UICutsceneElement* e = Add("e", {0.5f, 0.5f});
  e->SetWidgetName("A");
  ASSERT_NE(e->widget, nullptr) << "bound to A";
  // Both keys are written while the element is bound to A, so they are relative to A's place and
  // size when the binding changes.
  e->timelines.SetVec2(0, util::HashedName("Pos"), {0.2f, 0.3f});
  e->timelines.SetVec2(0, util::HashedName("Size"), {0.1f, 0.05f});
  UICutsceneEditor ed(effect_);
  ed.SelectElement(e);
  ed.OnKeyDown(UICutsceneEditor::kWidgetKey);
  auto* brush = dynamic_cast<cutscene::UIEditWidgetBrush*>(ed.GetBrush());
  ASSERT_NE(brush, nullptr);
  brush->OpenWidgetPicker();
  auto* picker = dynamic_cast<editor::TextSelect*>(ed.GetPicker());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->GetEntries(), (std::vector<std::string>{"A", "B"}));
  // Hands the name over directly, as the picker would after a click on its row.
  brush->OnPicked("B");
  ASSERT_NE(e->widget, nullptr);
  EXPECT_EQ(e->widgetName, "B");
  Vec2 pos, size;
  ASSERT_TRUE(e->timelines.GetVec2(util::HashedName("Pos"), 0, pos));
  ASSERT_TRUE(e->timelines.GetVec2(util::HashedName("Size"), 0, size));
  // The centres decide the shift, not the corners: A's is (60, 35) and B's (150, 70), which makes
  // 90 and 35 pixels. X becomes 0.2 + 0.1125 = 0.3125. The wider tolerance allows for the rounded
  // fractions in the panel file.
  anim_test::ExpectVec(pos, 0.2f + 90.0f / 800.0f, 0.3f + 35.0f / 600.0f, 1e-4f);
  // B is twice as wide and twice as high as A, so (0.1, 0.05) doubles to (0.2, 0.1).
  anim_test::ExpectVec(size, 0.2f, 0.1f, 1e-4f);
  EXPECT_EQ(brush->Find("SetWidget")->GetTextString(), "B");
  ed.SetBrush(nullptr);
}

TEST_F(UICutsceneEditorTest, WithoutAnElementTheWidgetBrushFinishesAtOnce) {
  UICutsceneEditor ed(effect_);
  // The effect has no elements, so nothing is selected. The brush is finished from the start, and
  // the tick clears it away.
  ed.OnKeyDown(UICutsceneEditor::kWidgetKey);
  ed.Tick(0.016f);
  EXPECT_EQ(ed.GetBrush(), nullptr);
}

// Widgets of known pixel rectangles at 800 x 600 for the clone brush.
class UICloneAnimTest : public UICutsceneEditorTest {
 protected:
  // Takes pixels and stores fractions of 800 x 600. The fixture owns the widgets and elements get
  // plain pointers; these stay valid when the vector grows, because it moves the unique_ptrs and
  // not the widgets.
  ui::UIWidget* Widget(const std::string& name, float x, float y, float w, float h) {
    widgets_.push_back(std::make_unique<ui::UIWidget>(name));
    widgets_.back()->Setup(name, {x / 800.0f, y / 600.0f}, {w / 800.0f, h / 600.0f});
    return widgets_.back().get();
  }
  static void Check(cutscene::UICutsceneCloneAnim& brush, const char* name, bool on) {
    auto* box = dynamic_cast<ui::UICheckBox*>(brush.Find(name));
    ASSERT_NE(box, nullptr) << name;
    box->SetChecked(on);
  }
  // For tracks of Vec2 keys such as "Pos" and "Size". The cast is unchecked and the result is used
  // straight away, so the track has to exist, and a float track such as "Rotation" must not be
  // passed.
  static std::vector<math::Vec2> Keys(UICutsceneElement* e, const char* track) {
    std::vector<math::Vec2> out;
    auto* t = static_cast<cutscene::TimelineKeyAbstract<math::Vec2>*>(e->timelines.FindTimeline(util::HashedName(track)));
    for (const auto& k : t->keys) out.push_back(k.value);
    return out;
  }
  // The selection comes first, because the brush works on the element that is selected when its
  // key is pressed. A null target is allowed and gives a brush that is already finished.
  cutscene::UICutsceneCloneAnim* Start(UICutsceneEditor& ed, UICutsceneElement* target) {
    ed.SelectElement(target);
    ed.OnKeyDown(UICutsceneEditor::kCloneKey);
    return dynamic_cast<cutscene::UICutsceneCloneAnim*>(ed.GetBrush());
  }

  std::vector<std::unique_ptr<ui::UIWidget>> widgets_;
};

TEST_F(UICloneAnimTest, RelativePositionAndSizeFollowTheTargetsWidget) {
  UICutsceneElement* source = Add("Source", {0.2f, 0.2f});
  UICutsceneElement* target = Add("Target", {0.6f, 0.2f});
  // The two widgets have the same size and differ by 100 pixels in X alone, so a relative clone
  // must move X by 100 / 800 = 0.125 and leave Y alone.
  source->widget = Widget("a", 80, 80, 100, 100);
  target->widget = Widget("b", 180, 80, 100, 100);
  source->timelines.SetVec2(0, util::HashedName("Pos"), {0.1f, 0.2f});
  source->timelines.SetVec2(10, util::HashedName("Pos"), {0.3f, 0.4f});
  source->timelines.SetVec2(0, util::HashedName("Size"), {0.2f, 0.1f});
  UICutsceneEditor ed(effect_);
  cutscene::UICutsceneCloneAnim* brush = Start(ed, target);
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->helpText, cutscene::UICutsceneCloneAnim::kHelp);
  brush->Find("FromElement")->FireEvent(ui::UIWidget::kEventLmbRelease);
  auto* picker = dynamic_cast<editor::TextSelect*>(ed.GetPicker());
  ASSERT_NE(picker, nullptr);
  // The target is left out of the list, as it cannot be its own source.
  EXPECT_EQ(picker->GetEntries(), (std::vector<std::string>{"Source"}));
  brush->OnPicked("SOURCE");  // any case
  EXPECT_EQ(brush->Find("FromElement")->GetTextString(), "SOURCE");
  Check(*brush, "RelativePos", true);
  brush->Find("CloneAnim")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_TRUE(brush->IsFinished());
  ASSERT_EQ(Keys(target, "Pos").size(), 2u);
  math::Vec2 at0, at10;
  ASSERT_TRUE(target->timelines.GetVec2(util::HashedName("Pos"), 0, at0));
  ASSERT_TRUE(target->timelines.GetVec2(util::HashedName("Pos"), 10, at10));
  // 0.1 + 0.125 = 0.225. The key at frame 10 moves by the same amount, from 0.3 to 0.425, so the
  // shape of the movement is kept.
  anim_test::ExpectVec(at0, 0.1f + 100.0f / 800.0f, 0.2f);
  anim_test::ExpectVec(at10, 0.3f + 100.0f / 800.0f, 0.4f);
  const auto size = Keys(target, "Size");
  ASSERT_EQ(size.size(), 1u);
  anim_test::ExpectVec(size[0], 0.2f, 0.1f);  // relative size is off

  // A second clone onto a widget of 50 x 200: sizes x (0.5, 2).
  ed.Tick(0.016f);
  // Half as wide and twice as high as the source's 100 x 100: the key (0.2, 0.1) becomes (0.1,
  // 0.2).
  target->widget = Widget("c", 180, 80, 50, 200);
  brush = Start(ed, target);
  ASSERT_NE(brush, nullptr);
  brush->OnPicked("Source");
  Check(*brush, "RelativeSize", true);
  Check(*brush, "ClonePos", false);
  ASSERT_TRUE(brush->Clone());
  anim_test::ExpectVec(Keys(target, "Size")[0], 0.1f, 0.2f);
}

TEST_F(UICloneAnimTest, AnOffsetMovesEveryTrackOfTheTargetAndAMissingSourceSaysSo) {
  UICutsceneElement* source = Add("Source", {0.2f, 0.2f});
  UICutsceneElement* target = Add("Target", {0.6f, 0.2f});
  source->timelines.SetVec2(0, util::HashedName("Pos"), {0.1f, 0.2f});
  source->timelines.SetVec2(10, util::HashedName("Pos"), {0.3f, 0.4f});
  source->timelines.SetFloat(3, util::HashedName("Rotation"), 45.0f);
  target->timelines.SetFloat(5, util::HashedName("Rotation"), 90.0f);
  UICutsceneEditor ed(effect_);
  cutscene::UICutsceneCloneAnim* brush = Start(ed, target);
  ASSERT_NE(brush, nullptr);
  {
    testing_util::LogCapture log;
    // With no source chosen, Clone returns false, writes a message and leaves the brush open.
    EXPECT_FALSE(brush->Clone());
    EXPECT_TRUE(log.Contains("You need to clone FROM something"));
    EXPECT_FALSE(brush->IsFinished()) << "the brush stays for another try";
  }
  brush->OnPicked("Source");
  // Leaves position as the one track to clone, so a rotation key found later must be the target's
  // own.
  for (const char* name : {"CloneSize", "CloneRotation", "CloneColor"}) Check(*brush, name, false);
  brush->Find("OffsetFrames")->SetText("10");
  ASSERT_TRUE(brush->Clone());
  std::vector<int32_t> frames;
  target->timelines.FindTimeline(util::HashedName("Pos"))->CollectFrames(-1, -1, frames);
  // The source's frames 0 and 10 arrive moved by 10. CollectFrames lists the later frame first.
  EXPECT_EQ(frames, (std::vector<int32_t>{20, 10}));
  frames.clear();
  target->timelines.FindTimeline(util::HashedName("Rotation"))->CollectFrames(-1, -1, frames);
  // 5 + 10 = 15. Had the source's rotation been cloned, its key from frame 3 would turn up at 13.
  EXPECT_EQ(frames, (std::vector<int32_t>{15})) << "its own rotation key moves too, none is cloned";
}

TEST_F(UICloneAnimTest, WithTheTargetAloneTheSourceButtonDoesNothingAndNoTargetFinishes) {
  UICutsceneElement* only = Add("Only", {0.2f, 0.2f});
  UICutsceneEditor ed(effect_);
  cutscene::UICutsceneCloneAnim* brush = Start(ed, only);
  ASSERT_NE(brush, nullptr);
  // With no other element in the effect there is nothing to offer, so no picker opens.
  brush->Find("FromElement")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(ed.GetPicker(), nullptr);
  ed.SetBrush(nullptr);
  brush = Start(ed, nullptr);
  ASSERT_NE(brush, nullptr);
  // Finished without a Tick: the brush finds out that it has no target while it is being set up.
  EXPECT_TRUE(brush->IsFinished());
}

}  // namespace
