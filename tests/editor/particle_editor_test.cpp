// The particle cutscene's editor with a scripted Yes/No box: its own
// "GROUP_%i" count, a pool and the first "effects/*.png" for new groups,
// the timeline's row put back on the selected group at the next tick, a
// click through the shell's view mapping, the delete question, the colour
// brush's three tracks and the visibility brush's filter.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "anim/anim_fixture.h"
#include "app/input_keyboard.h"
#include "cutscene/particle_cutscene.h"
#include "core/math_util.h"
#include "editor/particle_editor.h"
#include "editor/ui_selection.h"
#include "editor/ui_cutscene_editor.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_fixture.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_checkbox.h"

namespace {

using cutscene::CutsceneTimelineEditor;
using cutscene::ParticleCutsceneGroup;
using cutscene::ParticleEditor;
using cutscene::ParticleSystem;
using math::Vec2;

// The tests drive the particle editor through keys, clicks, ticks and renders, and read the
// results from the effect's groups, their timelines and the widgets of the open brush. The effect
// belongs to the fixture, while each test creates its editor as a local, so the editor is gone
// before TearDown runs. Panels, popups, keyboard, fonts and the default texture are shared by the
// whole process, so the fixture clears them to keep one test from leaking into the next. Text
// boxes and check boxes are changed first and then sent an event, because the event is what makes
// the brush act.
class ParticleEditorTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    SetScreen(800, 600);
    // The pickers' panel too: a panel file that fails to load is never
    // tried again in the process.
    for (const char* file : {CutsceneTimelineEditor::kPanelFile, editor::TextSelect::kPanelFile,
                             editor::UISpriteSet::kPanelFile}) {
      const std::filesystem::path to(file);
      // copy_file does not create folders, so the parent has to exist first. The same relative
      // path is used below the sample data and below the current directory.
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::copy_file(std::filesystem::path(PZ_SAMPLE_DATA) / to, to,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    // The delete test needs these names: it reads the question from YesNoText and answers through
    // the Yes widget.
    anim_test::WriteFile("ui/Yesno.ui",
                         "Panel = { Name = 'Yesno', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = {"
                         "{ Name = 'YesNoText', Size = { 0.3, 0.05 } }, { Name = 'YesWidget', Size = { 0.1, 0.05 } },"
                         "{ Name = 'NoWidget', Size = { 0.1, 0.05 } } } }\n");
    gameflow::UIPopupManager::Instance().Reset();
    editor::EditorMain::SetSnapshotFolderOverride("autosave");
    FontManager::Instance().SetDefaultFont(&font_);
    // The texture is chosen once and then kept, so a choice left by an earlier test would name a
    // file this test may not have.
    ParticleEditor::DefaultTexture().clear();
    input::Keyboard::Instance().ResetState();
  }
  void TearDown() override {
    input::Keyboard::Instance().ResetState();
    gameflow::UIPopupManager::Instance().Reset();
    FontManager::Instance().ClearDebugTexts();
    // The default font is a member of the fixture, so the manager must let go of it before the
    // fixture is destroyed.
    FontManager::Instance().SetDefaultFont(nullptr);
    ui::UIManager& ui = ui::UIManager::Instance();
    // No single test opens all four panels, so each is looked up and removed only if it is there.
    for (const char* name : {CutsceneTimelineEditor::kPanelName, "editor_selection", "editor_panel", "Yesno"})
      if (ui::UIWidget* panel = ui.FindPanel(name)) ui.RemovePanel(panel, true);
    ParticleEditor::DefaultTexture().clear();
    editor::EditorMain::SetSnapshotFolderOverride("");
    AnimTest::TearDown();
  }
  // The group is appended to the effect, and its place in that list is the timeline row the tests
  // expect: the first one added is row 0. No pool size is set here; a test that needs one calls
  // ResizePool itself.
  ParticleCutsceneGroup* Add(const std::string& name, Vec2 pos) {
    auto* g = new ParticleCutsceneGroup(&effect_);
    g->name = name;
    g->position = pos;
    g->areaSize = {0.05f, 0.05f};
    effect_.groups.push_back(g);
    return g;
  }

  ui_test::TestFont font_{"test", 10};
  ParticleSystem effect_;
};

TEST_F(ParticleEditorTest, NewGroupsCountOnTheirOwnWithAPoolAndTheFirstTexture) {
  // Both counters are static and keep their values between tests. Starting them at 1 and 7 makes a
  // mix-up visible: a shared counter would change the 7 or give the wrong group name.
  ParticleEditor::GroupCounter() = 1;
  cutscene::UICutsceneEditor::GroupCounter() = 7;
  anim_test::WriteFile("effects/b_spark.png", anim_test::PngBytes(4, 4, 0xFFFFFFFFu));
  anim_test::WriteFile("effects/a_glow.png", anim_test::PngBytes(4, 4, 0xFFFFFFFFu));
  ParticleEditor ed(effect_);
  EXPECT_EQ(ed.GetHelpText(), ParticleEditor::kHelp);
  ed.OnKeyDown(ParticleEditor::kKeyN);
  ed.OnKeyDown(ParticleEditor::kKeyN);
  ASSERT_EQ(effect_.groups.size(), 2u);
  EXPECT_EQ(effect_.groups[0]->name, "GROUP_1");
  EXPECT_EQ(effect_.groups[1]->name, "GROUP_2");
  EXPECT_EQ(cutscene::UICutsceneEditor::GroupCounter(), 7) << "the UI cutscene editor counts apart";
  EXPECT_EQ(effect_.groups[1]->GetCount(), 100);
  // Which of the two files is picked is left open here; the checks ask only that there is a
  // texture and that both groups share it.
  EXPECT_FALSE(ParticleEditor::DefaultTexture().empty());
  EXPECT_EQ(effect_.groups[0]->textureName, ParticleEditor::DefaultTexture());
  EXPECT_EQ(effect_.groups[1]->textureName, effect_.groups[0]->textureName) << "chosen once";
  EXPECT_EQ(ed.GetSelected(), effect_.groups[1]);
  EXPECT_EQ(ed.GetTimeline().selectedRow, 1);

  // Up in the timeline is undone at the next tick: the group decides.
  ed.OnKeyDown(CutsceneTimelineEditor::kUp);
  EXPECT_EQ(ed.GetTimeline().selectedRow, 0);
  ed.Tick(0.016f);
  EXPECT_EQ(ed.GetTimeline().selectedRow, 1);
  // With no group selected, the tick has no row to restore and sets -1.
  ed.SelectGroup(nullptr);
  ed.Tick(0.016f);
  EXPECT_EQ(ed.GetTimeline().selectedRow, -1);
}

TEST_F(ParticleEditorTest, AClickGoesThroughTheShellsMappingAndTheDeleteQuestionRemovesTheGroup) {
  Add("near", {0.1f, 0.1f});
  ParticleCutsceneGroup* far = Add("far", {0.3f, 0.3f});
  ParticleEditor ed(effect_);
  // Rendering is what gives the editor the view, so it has to come before the click.
  ed.Render({0.0f, 0.0f}, 2.0f);  // the shell's view: scale 2
  // The click is given in screen terms: the group's point, origin plus (0.3, 0.3), is doubled, and
  // the editor has to halve it again to hit the group.
  const Vec2 at = (effect_.origin + far->position) * 2.0f;
  ed.OnMouseDown(0, at);
  EXPECT_EQ(ed.GetSelected(), far) << "position / scale + offset";
  ed.Tick(0.016f);
  EXPECT_EQ(ed.GetTimeline().selectedRow, 1) << "the row follows the group clicked";

  ed.OnMouseDown(1, at);
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  // The manager gets its update before the box is looked up, as it would in a running frame.
  popups.Update();
  gameflow::UIPopup* box = popups.FindPopup("Yesno");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->FindWidget("YesNoText")->GetTextString(), ParticleEditor::kDeleteQuestion);
  ASSERT_NE(popups.GetYesWidget(), nullptr);
  popups.GetYesWidget()->FireEvent(ui::UIWidget::kEventLmbRelease);
  // From here on the pointer to the removed group must not be used, so the check goes by the name
  // of the one that is left. The cleared selection shows that the editor does not keep the old
  // pointer either.
  ASSERT_EQ(effect_.groups.size(), 1u);
  EXPECT_EQ(effect_.groups[0]->name, "near");
  EXPECT_EQ(ed.GetSelected(), nullptr);
  EXPECT_EQ(ed.GetTimeline().GetRowCount(), 1);
}

TEST_F(ParticleEditorTest, TheColourBrushKeysStartMiddleAndEnd) {
  ParticleCutsceneGroup* g = Add("g", {0.5f, 0.5f});
  ParticleEditor ed(effect_);
  // The brush writes its keys at the timeline's current frame, so the frame is set first and the
  // lookups below ask for 10.
  ed.GetTimeline().SetFrame(10);
  ed.OnKeyDown(ParticleEditor::kColourKey);
  auto* brush = dynamic_cast<cutscene::ParticleColorBrush*>(ed.GetBrush());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->helpText, cutscene::ParticleColorBrush::kHelp);
  // The two colour calls stand for a change and a final pick, and either one sets the colour that
  // the next key stores. Red goes to the start track with '1', half-transparent blue to the end
  // track with '3'.
  brush->OnColorChanged(1.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_TRUE(ed.OnKeyDown('1'));
  brush->OnColorPicked(0.0f, 0.0f, 1.0f, 0.5f);
  EXPECT_TRUE(ed.OnKeyDown('3'));
  math::Vec4 got;
  ASSERT_TRUE(g->timelines.GetVec4(util::HashedName("ColorStart"), 10, got));
  EXPECT_FLOAT_EQ(got.x, 1.0f);
  ASSERT_TRUE(g->timelines.GetVec4(util::HashedName("ColorEnd"), 10, got));
  EXPECT_FLOAT_EQ(got.z, 1.0f);
  // '2' was never pressed, so the middle track has no value to give at this frame.
  EXPECT_FALSE(g->timelines.GetVec4(util::HashedName("ColorMid"), 10, got));
  EXPECT_FALSE(brush->OnKey('4'));
}

TEST_F(ParticleEditorTest, TheVisibilityBrushHasARowPerTrackAndSetsTheFilterInTrackOrder) {
  ParticleCutsceneGroup* g = Add("g", {0.5f, 0.5f});
  ParticleEditor ed(effect_);
  // The filter has to be set before the brush opens, because the boxes take their first state from
  // it.
  ed.GetTimeline().filter = "Gravity";
  ed.OnKeyDown(ParticleEditor::kFilterKey);
  auto* brush = dynamic_cast<cutscene::ParticleVisSettingBrush*>(ed.GetBrush());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->helpText, cutscene::ParticleVisSettingBrush::kHelp);
  ASSERT_NE(brush->GetPanel()->GetPanel(), nullptr);
  EXPECT_EQ(brush->GetPanel()->GetPanel()->GetName(), cutscene::ParticleVisSettingBrush::kPanelName);
  std::vector<std::string> tracks;
  for (cutscene::TimelineAbstractBase* t : g->timelines.Timelines()) tracks.push_back(t->name.GetName());
  // Without a minimum, an empty track list would let the loop below pass without checking
  // anything.
  ASSERT_GE(tracks.size(), 7u);
  // Starting below zero lets a first row at y = 0 pass the strict comparison.
  float lastY = -1.0f;
  for (const std::string& name : tracks) {
    ui::UIWidget* label = brush->Find(name + "LBL");
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->GetTextString(), name);
    EXPECT_GT(label->GetPosition().y, lastY) << "a row each, in track order";
    lastY = label->GetPosition().y;
  }
  // The result is null both when there is no such widget and when it is not a check box, so the
  // ASSERTs below cover both cases.
  auto box = [&](const char* name) { return dynamic_cast<ui::UICheckBox*>(brush->Find(name)); };
  ASSERT_NE(box("Pos"), nullptr);
  ASSERT_NE(box("Gravity"), nullptr);
  EXPECT_TRUE(box("Gravity")->IsChecked()) << "the filter's tracks start checked";
  EXPECT_FALSE(box("Pos")->IsChecked());
  box("Pos")->SetChecked(true);
  // SetChecked alone does not update the filter; the release event does. Gravity was checked
  // first, yet Pos comes first in the result because the names follow track order, each with ", "
  // after it.
  box("Pos")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(ed.GetTimeline().filter, "Pos, Gravity, ");
  // Two boxes are cleared but only one sends an event. The empty result shows that the filter is
  // rebuilt from all boxes and not just edited for the one that fired.
  box("Pos")->SetChecked(false);
  box("Gravity")->SetChecked(false);
  box("Gravity")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(ed.GetTimeline().filter, "");
  // Dropping the brush must also take its panel out of the UI manager.
  ed.SetBrush(nullptr);
  EXPECT_EQ(ui::UIManager::Instance().FindWidget(cutscene::ParticleVisSettingBrush::kPanelName), nullptr);
}

// The brushes still open without a group, so callers have to expect a visibility brush whose panel
// is null and a colour brush that refuses its keys.
TEST_F(ParticleEditorTest, WithoutAGroupTheBrushesDoNothing) {
  ParticleEditor ed(effect_);
  ed.OnKeyDown(ParticleEditor::kFilterKey);
  auto* vis = dynamic_cast<cutscene::ParticleVisSettingBrush*>(ed.GetBrush());
  ASSERT_NE(vis, nullptr);
  EXPECT_EQ(vis->GetPanel(), nullptr);
  ed.SetBrush(nullptr);
  ed.OnKeyDown(ParticleEditor::kColourKey);
  ASSERT_NE(ed.GetBrush(), nullptr);
  EXPECT_FALSE(ed.GetBrush()->OnKey('1'));
}

TEST_F(ParticleEditorTest, TheEmitterBrushShowsAndSetsRateLifeAndSizes) {
  ParticleCutsceneGroup* g = Add("g", {0.5f, 0.5f});
  // The rate shown is the pool divided by the life: 100 / 2 s = 50 a second. Sizes are shown times
  // 100, so 0.25 appears as 25.
  g->ResizePool(100);
  g->particleLife = 2.0f;
  g->lifespan = {1.0f, 2.0f};
  g->particleSize = {0.25f, 1.0f};
  ParticleEditor ed(effect_);
  ed.OnKeyDown(ParticleEditor::kSourceKey);
  auto* brush = dynamic_cast<cutscene::ParticleSourceBrush*>(ed.GetBrush());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->helpText, cutscene::ParticleSourceBrush::kHelp);
  ASSERT_NE(brush->Find("PartSec"), nullptr);
  EXPECT_EQ(brush->Find("PartSec")->GetTextString(), "50");
  EXPECT_EQ(brush->Find("PartLifeMin")->GetTextString(), "1.00");
  EXPECT_EQ(brush->Find("PartMax")->GetTextString(), "100");
  EXPECT_EQ(brush->Find("PartSizeFrom")->GetTextString(), "25");
  // This does what a user does in a text box: it replaces the text and confirms it. A failed
  // ASSERT in here leaves only the lambda, and the test goes on.
  auto enter = [&](const char* name, const char* text) {
    ui::UIWidget* w = brush->Find(name);
    ASSERT_NE(w, nullptr) << name;
    w->SetText(text);
    w->FireEvent(ui::UIWidget::kEventTextEnter);
  };
  enter("PartSec", "60");
  EXPECT_EQ(g->GetCount(), 120) << "life 2 s at 60 a second";
  EXPECT_EQ(brush->Find("PartMax")->GetTextString(), "120");
  // The new minimum 3 is above the maximum 2, so the pair is put in order as (2, 3). The rate of
  // 60 is kept and the pool follows the longer life: 60 * 3 = 180.
  enter("PartLifeMin", "3");
  anim_test::ExpectVec(g->lifespan, 2.0f, 3.0f);
  EXPECT_EQ(g->GetCount(), 180);
  enter("PartSizeFrom", "40");
  EXPECT_FLOAT_EQ(g->particleSize.x, 0.4f);
  enter("TextureEntry", "effects/spark.png");
  EXPECT_EQ(g->textureName, "effects/spark.png");
  // Text that is not a number counts as a rate of 0, and 0 * 3 leaves a pool of 0.
  enter("PartSec", "x");
  EXPECT_EQ(g->GetCount(), 0) << "no number: no pool";

  ed.GetTimeline().SetFrame(20);
  // These keys store the size and the lifespan at frame 20. The values stored are the ones the
  // group holds now, so the lifespan is the ordered pair and not the order typed.
  EXPECT_TRUE(brush->OnKey('3'));
  EXPECT_TRUE(brush->OnKey('4'));
  Vec2 got;
  ASSERT_TRUE(g->timelines.GetVec2(util::HashedName("PartSize"), 20, got));
  EXPECT_FLOAT_EQ(got.x, 0.4f);
  ASSERT_TRUE(g->timelines.GetVec2(util::HashedName("Lifespan"), 20, got));
  anim_test::ExpectVec(got, 2.0f, 3.0f);
  // The key is given to the brush, but the picker it opens belongs to the editor.
  EXPECT_TRUE(brush->OnKey(13));
  auto* picker = dynamic_cast<editor::TextSelect*>(ed.GetPicker());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->GetTitle(), "Emitter type");
  EXPECT_FALSE(picker->GetEntries().empty());
}

TEST_F(ParticleEditorTest, TheVelocityBrushAimsAtThePointerAndCtrlSpreadsAndGravityPointsToIt) {
  ParticleCutsceneGroup* g = Add("g", {0.2f, 0.2f});
  ParticleEditor ed(effect_);
  // A group's position is relative to the effect's origin, while the pointer is not, so the origin
  // is added before the two are compared.
  const Vec2 p = effect_.origin + g->position;
  ed.OnKeyDown(ParticleEditor::kVelocityKey);
  ASSERT_NE(dynamic_cast<cutscene::ParticleVelocityLife*>(ed.GetBrush()), nullptr);
  std::vector<float> turns;
  for (const Vec2 d : {Vec2{0.1f, 0.0f}, Vec2{0.0f, 0.1f}, Vec2{-0.1f, 0.0f}}) {
    ed.SetMousePosition(p + d);
    // The brush takes up the pointer during Render, so each new position needs one before the
    // direction is read.
    ed.Render({0.0f, 0.0f}, 1.0f);
    turns.push_back(g->direction);
    EXPECT_NEAR(g->direction, math::DirectionAngle(p, p + d), 1e-3f);
  }
  // Three different offsets must give changing directions; a brush that never moved the angle
  // would fail here.
  EXPECT_NE(turns[0], turns[1]);
  EXPECT_NE(turns[1], turns[2]);
  const float fixed = g->direction;
  // The loop left the direction pointing along (-0.1, 0). With Ctrl held, moving the pointer to
  // (0, 0.1) leaves that direction alone and sets the spread to the angle between the two.
  input::Keyboard::Instance().OnKeyDown(editor::keys::kCtrl);
  ed.SetMousePosition(p + Vec2{0.0f, 0.1f});
  ed.Render({0.0f, 0.0f}, 1.0f);
  // Ctrl must be released here, or it would still count as held while the gravity brush renders.
  input::Keyboard::Instance().ResetState();
  EXPECT_EQ(g->direction, fixed) << "Ctrl keeps the direction";
  EXPECT_NEAR(g->directionRandomness, math::AngleDiff(fixed, math::DirectionAngle(p, p + Vec2{0.0f, 0.1f})), 1e-3f);
  ed.GetTimeline().SetFrame(4);
  EXPECT_TRUE(ed.OnKeyDown('2'));
  float spread = 0.0f;
  EXPECT_TRUE(g->timelines.GetFloat(util::HashedName("DirRandom"), 4, spread));
  EXPECT_FLOAT_EQ(spread, g->directionRandomness);

  ed.SetBrush(nullptr);
  ed.OnKeyDown(ParticleEditor::kGravityKey);
  ASSERT_NE(dynamic_cast<cutscene::ParticleGravityBrush*>(ed.GetBrush()), nullptr);
  ed.SetMousePosition(p + Vec2{0.0f, 0.3f});
  ed.Render({0.0f, 0.0f}, 1.0f);
  // Gravity is the offset from the group to the pointer, here (0, 0.3), so its length is 0.3.
  EXPECT_NEAR(g->gravity.Length(), 0.3f, 1e-4f);
  EXPECT_TRUE(ed.OnKeyDown('1'));
  Vec2 gravity;
  // The timeline still stands at frame 4 from the step above; only the presence of a key is
  // checked.
  EXPECT_TRUE(g->timelines.GetVec2(util::HashedName("Gravity"), 4, gravity));
}

TEST_F(ParticleEditorTest, WithoutAGroupTheParticleToolsFinishAtOnce) {
  ParticleEditor ed(effect_);
  // Each key does open its brush, but with no group to work on the brush is finished and the next
  // tick removes it.
  for (int32_t key : {ParticleEditor::kSourceKey, ParticleEditor::kVelocityKey, ParticleEditor::kGravityKey}) {
    ed.OnKeyDown(key);
    ed.Tick(0.016f);
    EXPECT_EQ(ed.GetBrush(), nullptr) << key;
  }
  ed.OnKeyDown(ParticleEditor::kAutoKey);
  auto* autoBrush = dynamic_cast<cutscene::ParticleAutoBrush*>(ed.GetBrush());
  ASSERT_NE(autoBrush, nullptr) << "the recording brush stays";
  // The brush stays open without a group, so a press can still reach it; it must not start a
  // recording then.
  autoBrush->OnPress();
  EXPECT_FALSE(autoBrush->IsRecording());
}

}  // namespace
