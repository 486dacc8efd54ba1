// The keyframed scene editor's timeline panel on the sample game's panel
// files: rows that scroll only over more than four objects, keyframe jumps
// that stop at the ends, the scale entries' lower bound, a dragged key that
// keeps off taken frames, the time window clamped to the scene's 30 s, keys
// typed into a text box kept from the timeline, the object panel's fields
// and check boxes, X and the row clicks.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "anim/anim_fixture.h"
#include "app/input_keyboard.h"
#include "cutscene/video.h"
#include "cutscene/video_vis.h"
#include "cutscene/vidobj_base.h"
#include "editor/editor_brush.h"
#include "editor/video_editor.h"
#include "editor/ui_selection.h"
#include "editor/video_timeline.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_checkbox.h"
#include "ui/widgets/ui_slider.h"

namespace {

using cutscene::TimelineObjectWidget;
using cutscene::VideoEditor;
using cutscene::VideoTimeline;
using cutscene::VidObjBase;
using math::Vec2;

void CopyPanelFile(const std::string& path) {
  const std::filesystem::path to(path);
  // A bare file name has an empty parent path, and then there is no folder to make.
  if (to.has_parent_path()) std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(std::filesystem::path(PZ_SAMPLE_DATA) / path, to,
                             std::filesystem::copy_options::overwrite_existing);
}

// These tests open no file dialogs, so no platform or script hooks are set up here. The panels,
// keyboard and text focus are shared by the whole process and are reset around each test.
class VideoTimelineTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    // The object panel shows positions in pixels of this size, so the expected texts depend on it:
    // 0.25 across is 200 and 0.5 down is 300.
    SetScreen(800, 600);
    // Every editor panel: a panel file that fails to load is never tried
    // again in the process.
    for (const char* file : {VideoTimeline::kTimelineFile, VideoTimeline::kObjectFile, editor::UISpriteSet::kPanelFile,
                             editor::TextSelect::kPanelFile})
      CopyPanelFile(file);
    editor::EditorMain::SetSnapshotFolderOverride("autosave");
    VideoEditor::ResetDefaults();
    input::Keyboard::Instance().ResetState();
    // Another switch on the shared UI manager, set here so that a test does not inherit it turned
    // off.
    ui::UIManager::Instance().SetInputEnabled(true);
  }
  void TearDown() override {
    input::Keyboard::Instance().ResetState();
    ui::UIManager& ui = ui::UIManager::Instance();
    // Focus is dropped before the panels go, since the focused text box may be inside one of them.
    ui.SetTextFocus(nullptr);
    for (const char* name : {VideoTimeline::kTimelinePanel, VideoTimeline::kObjectPanel, "editor_panel", "editor_selection"})
      if (ui::UIWidget* panel = ui.FindPanel(name)) ui.RemovePanel(panel, true);
    ui::SpriteSet::Instance().Clear();
    editor::EditorMain::SetSnapshotFolderOverride("");
    VideoEditor::ResetDefaults();
    AnimTest::TearDown();
  }
  VidObjBase* Add(const std::string& name, Vec2 pos) {
    VidObjBase* o = cutscene::VidObjFactory::Instance().Create("sprite", &scene_);
    o->name = name;
    o->pos = pos;
    // Adds a visual just when the factory left the object without one; the mask check later reads
    // through this pointer.
    if (!o->visual) o->SetVisual(cutscene::VideoVisFactory::Instance().Create("sprite", o));
    o->AssignFreeID();
    // Taken before the object joins the list, so index and list place agree.
    o->index = static_cast<int32_t>(scene_.objects.size());
    scene_.AddObject(o);
    return o;
  }
  void Key(VidObjBase* o, int32_t frame) {
    // Stores the object's present state under the given frame; the scene's time plays no part.
    o->CaptureKeyframe(frame);
  }
  // A point on a row at a frame of the default 3 s window from 0.
  static Vec2 AtFrame(const TimelineObjectWidget* row, int32_t frame) {
    // Aims at the middle of the frame, so a small rounding error cannot land on its neighbour. The
    // 3 s window holds 90 frames, so frame 10 is at 10.5 / 90, about 0.117 of the row's width.
    const float u = (static_cast<float>(frame) + 0.5f) * cutscene::VidKeyframeSequence::kFrameTime / 3.0f;
    return {row->GetPosition().x + u * row->GetSize().x, row->GetPosition().y + row->GetSize().y * 0.5f};
  }
  // Follows the widget pointer without a check, so the name must exist in the object panel.
  static std::string Text(VideoTimeline& t, const char* name) { return t.GetObjectWidget(name)->GetTextString(); }
  static void Enter(VideoTimeline& t, const char* name, const std::string& text) {
    ui::UIWidget* w = t.GetObjectWidget(name);
    // A fatal check needs a function that returns void, and it leaves just this helper, not the
    // calling test.
    ASSERT_NE(w, nullptr) << name;
    w->SetText(text);
    // Setting the text is not enough; the event is what makes the panel apply it to the object.
    w->FireEvent(ui::UIWidget::kEventTextEnter);
  }

  cutscene::Video scene_;
};

TEST_F(VideoTimelineTest, FindsItsPanelsMakesFourRowsAndScrollsOnlyOverMoreThanFourObjects) {
  Add("a", {0.1f, 0.1f});
  Add("b", {0.2f, 0.2f});
  VideoEditor ed(nullptr, scene_);
  VideoTimeline* t = ed.GetTimeline();
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->GetTimelinePanel(), nullptr);
  ASSERT_NE(t->GetObjectPanel(), nullptr);
  ASSERT_NE(t->GetScrub(), nullptr);
  EXPECT_TRUE(t->GetTimelinePanel()->IsVisible());
  EXPECT_EQ(t->GetHelp(), VideoTimeline::kHelp);
  for (int i = 0; i < VideoTimeline::kRows; ++i) {
    TimelineObjectWidget* row = t->GetRow(i);
    ASSERT_NE(row, nullptr) << i;
    // Row numbers start at 1 in the widget names but at 0 in GetRow.
    EXPECT_EQ(t->GetTimelinePanel()->FindChild("TIMELINE_" + std::to_string(i + 1)), row);
    // Rows are 0.04 apart and 0.03 high, which leaves a gap of 0.01; the first is at 0.04 and the
    // fourth at 0.16.
    EXPECT_NEAR(row->GetRelativePos().y, 0.04f * static_cast<float>(i + 1), 1e-5f);
    EXPECT_NEAR(row->GetSize().x, t->GetScrub()->GetSize().x, 1e-5f);
    EXPECT_NEAR(row->GetSize().y, 0.03f, 1e-5f);
  }
  EXPECT_EQ(t->GetRow(0)->GetObject(), scene_.objects[0]);
  EXPECT_EQ(t->GetRow(1)->GetObject(), scene_.objects[1]);
  // The four rows exist however few objects there are; a spare one simply has no object.
  EXPECT_EQ(t->GetRow(2)->GetObject(), nullptr);
  // Under four objects the row window never moves.
  ed.OnKeyDown(VideoTimeline::kHome);
  t->GetTimelinePanel()->FindChild("ArrowDown")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(t->GetFirstRow(), 0);
  EXPECT_EQ(t->GetRow(3)->GetObject(), nullptr);

  // Added after the editor was built, so a Tick has to run before the rows are checked again.
  for (const char* n : {"c", "d", "e", "f"}) Add(n, {0.3f, 0.3f});
  ed.Tick(0.016f);
  // Five presses where two are enough, to show that the row window stops at 6 - 4 = 2.
  for (int i = 0; i < 5; ++i) ed.OnKeyDown(VideoTimeline::kHome);
  EXPECT_EQ(t->GetFirstRow(), 2) << "six objects leave two rows to scroll";
  EXPECT_EQ(t->GetRow(0)->GetObject()->name, "c");
  EXPECT_EQ(t->GetRow(3)->GetObject()->name, "f");
  // The arrow buttons do the same as the keys: ArrowUp goes back one row like End, ArrowDown goes
  // on one like Home.
  t->GetTimelinePanel()->FindChild("ArrowUp")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(t->GetFirstRow(), 1);
  ed.OnKeyDown(VideoTimeline::kEnd);
  // The first End reaches row 0 and the second has nowhere to go.
  ed.OnKeyDown(VideoTimeline::kEnd);
  EXPECT_EQ(t->GetFirstRow(), 0);
}

TEST_F(VideoTimelineTest, FrameStepsAndKeyframeJumpsStopAtTheEnds) {
  VidObjBase* a = Add("a", {0.5f, 0.5f});
  Key(a, 5);
  Key(a, 20);
  VideoEditor ed(nullptr, scene_);
  VideoTimeline* t = ed.GetTimeline();
  // Tried at frame 0, where a step back would make the time negative.
  ed.OnKeyDown(VideoTimeline::kLeft);
  EXPECT_EQ(scene_.GetCurrentFrame(), 0) << "the scene keeps its time at 0 or more";
  ed.OnKeyDown(VideoTimeline::kRight);
  ed.OnKeyDown(VideoTimeline::kRight);
  EXPECT_EQ(scene_.GetCurrentFrame(), 2);
  EXPECT_EQ(t->GetTimelinePanel()->FindChild("ScrubTxt")->GetTextString(), "Frame: 2");
  // The scrub's value is a fraction of the visible window, not of the whole scene: frame 2 of the
  // window's 90.
  EXPECT_NEAR(t->GetScrub()->GetValue(), 2.0f / 90.0f, 1e-4f);

  ed.OnKeyDown(VideoTimeline::kPageDown);
  EXPECT_EQ(scene_.GetCurrentFrame(), 2) << "no selection: no jump";
  // Jumps follow the keys of the selected object, so the selection is set by hand here.
  scene_.selectedObject = a;
  ed.OnKeyDown(VideoTimeline::kPageDown);
  // From frame 2 the next key is at 5, though the current frame has no key of its own.
  EXPECT_EQ(scene_.GetCurrentFrame(), 5);
  ed.OnKeyDown(VideoTimeline::kPageDown);
  EXPECT_EQ(scene_.GetCurrentFrame(), 20);
  ed.OnKeyDown(VideoTimeline::kPageDown);
  EXPECT_EQ(scene_.GetCurrentFrame(), 20) << "past the last key";
  ed.OnKeyDown(VideoTimeline::kPageUp);
  EXPECT_EQ(scene_.GetCurrentFrame(), 5);
  ed.OnKeyDown(VideoTimeline::kPageUp);
  // It does not fall back to frame 0, nor does it wrap round to the last key.
  EXPECT_EQ(scene_.GetCurrentFrame(), 5) << "Page Up at the first key stays";
}

TEST_F(VideoTimelineTest, TheWindowStaysWithinThirtySecondsAndTheScrubSetsTheTime) {
  Add("a", {0.5f, 0.5f});
  VideoEditor ed(nullptr, scene_);
  VideoTimeline* t = ed.GetTimeline();
  ed.OnKeyDown(VideoTimeline::kKeyO);
  // The window already starts at 0, so O has no effect.
  EXPECT_EQ(t->GetWindowStart(), 0.0f);
  // More presses than it takes to reach the end, so the value below shows the stop and not a step
  // count.
  for (int i = 0; i < 40; ++i) ed.OnKeyDown(VideoTimeline::kKeyP);
  EXPECT_EQ(t->GetWindowStart(), 27.0f) << "30 s less the 3 s window";
  ed.OnKeyDown(VideoTimeline::kKeyO);
  EXPECT_EQ(t->GetWindowStart(), 26.0f);

  t->GetScrub()->SetValue(0.5f);
  // SetValue changes the slider alone; this event passes the value on to the scene.
  t->GetScrub()->FireEvent(ui::UIWidget::kEventSliderChange);
  // The window start plus the fraction of its length: 26 + 0.5 * 3 = 27.5 s.
  EXPECT_NEAR(scene_.time, 27.5f, 1e-4f);
  // Compared with the scene's own frame because 27.5 s lies exactly on the edge of frame 825,
  // where float rounding could give either side. What matters is that label and scene agree.
  EXPECT_EQ(t->GetTimelinePanel()->FindChild("ScrubTxt")->GetTextString(),
            "Frame: " + std::to_string(scene_.GetCurrentFrame()));
}

TEST_F(VideoTimelineTest, KeysTypedIntoATextBoxNeverReachTheTimeline) {
  VidObjBase* a = Add("a", {0.5f, 0.5f});
  VideoEditor ed(nullptr, scene_);
  VideoTimeline* t = ed.GetTimeline();
  // Both the selection and the drawing below are needed before the object panel, with its text
  // boxes, is expected to be visible.
  scene_.selectedObject = a;
  ed.Tick(0.016f);
  ed.Render({0.0f, 0.0f}, 1.0f);
  ui::UIWidget* name = t->GetObjectWidget("NameEntry");
  ASSERT_TRUE(t->GetObjectPanel()->IsVisible());
  ui::UIManager::Instance().SetTextFocus(name);
  ASSERT_TRUE(ui::UIManager::Instance().HasTextFocus());
  // Several of these would leave a trace if they got through: P the window start, Right the frame,
  // F a keyframe, X the enabled flag. The checks after the loop look at each of them.
  for (int32_t key : {VideoTimeline::kKeyP, VideoTimeline::kRight, VideoTimeline::kKeyF, VideoTimeline::kKeyX,
                      VideoTimeline::kNumPlus, VideoTimeline::kKeyS})
    ed.OnKeyDown(key);
  EXPECT_EQ(t->GetWindowStart(), 0.0f);
  EXPECT_EQ(scene_.GetCurrentFrame(), 0);
  EXPECT_FALSE(a->HasKeyframes());
  EXPECT_TRUE(a->enabled);
  EXPECT_EQ(ed.GetBrush(), nullptr);
  ui::UIManager::Instance().SetTextFocus(nullptr);
  // The same key works once the focus is gone, so it was the text box that held it back before.
  ed.OnKeyDown(VideoTimeline::kKeyF);
  EXPECT_EQ(a->sequence.keyframes.size(), 1u) << "F keys the selection once the box lets go";
}

TEST_F(VideoTimelineTest, TheObjectPanelShowsAndEditsTheSelectionInScreenPixels) {
  VidObjBase* a = Add("door", {0.25f, 0.5f});
  a->scale = {0.5f, 2.0f};
  // A fraction that would round up to 31, chosen to show that the panel cuts it off and shows 30.
  a->rotation = 30.7f;
  a->visible = true;
  VideoEditor ed(nullptr, scene_);
  VideoTimeline* t = ed.GetTimeline();
  scene_.selectedObject = a;
  ed.Tick(0.016f);
  EXPECT_EQ(Text(*t, "NameEntry"), "door");
  EXPECT_EQ(Text(*t, "XEntry"), "200");
  EXPECT_EQ(Text(*t, "YEntry"), "300");
  EXPECT_EQ(Text(*t, "RotEntry"), "30");
  // Scales are shown as percentages, so 0.5 reads 50 and 2.0 reads 200.
  EXPECT_EQ(Text(*t, "ScaleXEntry"), "50");
  EXPECT_EQ(Text(*t, "ScaleYEntry"), "200");
  EXPECT_FALSE(t->GetObjectWidget("SFXEntry")->IsVisible()) << "no keyframe at this frame";
  EXPECT_FALSE(t->GetObjectWidget("VisibleEntry")->IsVisible());

  // An entry of 1 percent is refused and the scale stays as it was, whereas 40 and 150 are taken.
  Enter(*t, "ScaleXEntry", "1");
  anim_test::ExpectVec(a->scale, 0.5f, 2.0f);
  Enter(*t, "ScaleXEntry", "150");
  // Each box changes its own axis and leaves the other alone.
  anim_test::ExpectVec(a->scale, 1.5f, 2.0f);
  Enter(*t, "ScaleYEntry", "40");
  anim_test::ExpectVec(a->scale, 1.5f, 0.4f);
  // Pixels go back to fractions of the screen: 400 / 800 = 0.5 and 150 / 600 = 0.25.
  Enter(*t, "XEntry", "400");
  Enter(*t, "YEntry", "150");
  anim_test::ExpectVec(a->pos, 0.5f, 0.25f);
  // Negative angles are kept as typed, not turned into 315.
  Enter(*t, "RotEntry", "-45");
  EXPECT_EQ(a->rotation, -45.0f);
  Enter(*t, "NameEntry", "gate");
  EXPECT_EQ(a->name, "gate");

  // The scene is still at frame 0, so a key there, once a Tick has run, brings up the boxes that
  // were hidden above.
  a->CaptureKeyframe(0);
  ed.Tick(0.016f);
  ASSERT_TRUE(t->GetObjectWidget("SFXEntry")->IsVisible());
  // The prefix names the track being edited, and a new key has easing code 0 with a parameter of
  // 0.
  EXPECT_EQ(Text(*t, "EasingEntry"), "pos: " + math::Easing::GetName(0, " (", ")"));
  EXPECT_EQ(Text(*t, "EasingParamEntry"), "0.000");
  Enter(*t, "SFXEntry", "sfx/door.ogg");
  Enter(*t, "EventEntry", "opened");
  Enter(*t, "EasingParamEntry", "1.25");
  EXPECT_EQ(a->sequence.keyframes[0].triggerSound, "sfx/door.ogg");
  EXPECT_EQ(a->sequence.keyframes[0].triggerEvent, "opened");
  // The parameter goes to the easing of the track shown, which is track 0 at this point.
  EXPECT_FLOAT_EQ(a->sequence.keyframes[0].easings[0].param1, 1.25f);

  // E steps the curve, Shift+E the mode, Ctrl+E the track shown.
  ed.OnKeyDown(VideoTimeline::kKeyE);
  EXPECT_EQ(a->sequence.keyframes[0].easings[0].code, math::Easing::NextCurve(0));
  input::Keyboard::Instance().OnKeyDown(editor::keys::kShift);
  ed.OnKeyDown(VideoTimeline::kKeyE);
  input::Keyboard::Instance().ResetState();
  // The steps add up: the mode is advanced from the curve that the plain E has just set.
  EXPECT_EQ(a->sequence.keyframes[0].easings[0].code, math::Easing::NextMode(math::Easing::NextCurve(0)));
  input::Keyboard::Instance().OnKeyDown(editor::keys::kCtrl);
  ed.OnKeyDown(VideoTimeline::kKeyE);
  input::Keyboard::Instance().ResetState();
  EXPECT_EQ(t->GetTrack(), 1);
  // Finding the prefix at position 0 is a test for how the text starts; the easing's own name
  // after it is left open.
  EXPECT_EQ(Text(*t, "EasingEntry").rfind("rot: ", 0), 0u);

  auto* flipped = dynamic_cast<ui::UICheckBox*>(t->GetObjectWidget("FlippedEntry"));
  auto* mask = dynamic_cast<ui::UICheckBox*>(t->GetObjectWidget("IsMaskEntry"));
  ASSERT_NE(flipped, nullptr);
  ASSERT_NE(mask, nullptr);
  flipped->SetChecked(true);
  // The box is first given the state a click would leave, and the release event then makes the
  // panel copy it to the object.
  flipped->FireEvent(ui::UIWidget::kEventLmbRelease);
  mask->SetChecked(true);
  mask->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_TRUE(a->flipped);
  EXPECT_TRUE(a->visual->isMask);
}

TEST_F(VideoTimelineTest, ADraggedKeyKeepsOffTakenFramesAndRowClicksKeyAndDelete) {
  VidObjBase* a = Add("a", {0.5f, 0.5f});
  Key(a, 3);
  Key(a, 10);
  VideoEditor ed(nullptr, scene_);
  VideoTimeline* t = ed.GetTimeline();
  TimelineObjectWidget* row = t->GetRow(0);
  ASSERT_EQ(row->GetObject(), a);
  // Checks that the helper and the row agree on the mapping from point to frame, which the mouse
  // steps below rely on.
  EXPECT_EQ(row->FrameAt(AtFrame(row, 10)), 10);

  // Without Shift a press starts no drag.
  row->OnMouseDown(AtFrame(row, 3), 0);
  EXPECT_FALSE(t->IsDragging());
  input::Keyboard::Instance().OnKeyDown(editor::keys::kShift);
  // With Shift held, the press on a key starts the drag, selects the object and moves the scene to
  // the key's frame.
  row->OnMouseDown(AtFrame(row, 3), 0);
  EXPECT_TRUE(t->IsDragging());
  EXPECT_EQ(scene_.selectedObject, a);
  EXPECT_EQ(scene_.GetCurrentFrame(), 3);
  // Released on the other key's frame, so the move is refused and both keys survive.
  row->OnMouseUp(AtFrame(row, 10), 0);
  EXPECT_FALSE(t->IsDragging());
  ASSERT_EQ(a->sequence.keyframes.size(), 2u);
  EXPECT_EQ(a->sequence.keyframes[0].frame, 3) << "frame 10 is taken: the key stays";
  EXPECT_EQ(a->sequence.keyframes[1].frame, 10);
  row->OnMouseDown(AtFrame(row, 3), 0);
  // The row reads the pointer from the editor when it ticks; no mouse move event is sent to it.
  ed.SetMousePosition(AtFrame(row, 7));
  row->Tick(0.016f);
  EXPECT_EQ(a->sequence.keyframes[0].frame, 7) << "the key follows the pointer while held";
  row->OnMouseUp(AtFrame(row, 15), 0);
  input::Keyboard::Instance().ResetState();
  // The dragged key went from 3 through 7 to 15 and so passed the one at 10. The list is kept in
  // frame order, which makes the untouched key entry 0 now.
  EXPECT_EQ(a->sequence.keyframes[0].frame, 10);
  EXPECT_EQ(a->sequence.keyframes[1].frame, 15);

  // A right click deletes the key under it; a left click keys the object.
  EXPECT_TRUE(row->OnMouseUp(AtFrame(row, 15), 1));
  // Button 1 is the right one and button 0 the left. The key at 15 is gone, while the object is
  // neither removed nor flagged.
  ASSERT_EQ(a->sequence.keyframes.size(), 1u);
  EXPECT_FALSE(a->removeFlag);
  row->OnMouseUp(AtFrame(row, 10), 0);
  EXPECT_EQ(scene_.GetCurrentFrame(), 10);
  // The brush is there straight after the click, and the request checked next is still pending as
  // well.
  EXPECT_NE(dynamic_cast<cutscene::VidSetKeyframeBrush*>(ed.GetBrush()), nullptr);
  EXPECT_EQ(ed.GetPendingRequest(), VideoEditor::kKeyframeBrush);

  // X over the row switches the object off and drops the selection.
  ed.SetBrush(nullptr);
  // Frame 1 has no key, which shows that X goes by the row under the pointer and not by a key
  // there.
  ed.SetMousePosition(AtFrame(row, 1));
  ed.OnKeyDown(VideoTimeline::kKeyX);
  EXPECT_FALSE(a->enabled);
  EXPECT_EQ(scene_.selectedObject, nullptr);
  EXPECT_FALSE(row->OnMouseUp(AtFrame(row, 10), 1)) << "a disabled row takes no clicks";
  // The selection is empty by now, so it is again the pointer that tells the timeline which object
  // to switch.
  ed.OnKeyDown(VideoTimeline::kKeyX);
  EXPECT_TRUE(a->enabled);

  // Ctrl and a right click flag the object itself.
  input::Keyboard::Instance().OnKeyDown(editor::keys::kCtrl);
  EXPECT_TRUE(row->OnMouseUp(AtFrame(row, 10), 1));
  input::Keyboard::Instance().ResetState();
  EXPECT_TRUE(a->removeFlag);
  // The row lets go of the flagged object at once, before any Tick.
  EXPECT_EQ(row->GetObject(), nullptr);
}

TEST_F(VideoTimelineTest, ClosingTheEditorHidesThePanelsAndTakesItsRowsAway) {
  Add("a", {0.5f, 0.5f});
  {
    // Lives in an inner block so that its destructor runs before the checks below, which look at
    // what it leaves behind.
    VideoEditor ed(nullptr, scene_);
    scene_.selectedObject = scene_.objects[0];
    ed.Render({0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(ed.GetTimeline()->GetObjectPanel()->IsVisible());
  }
  ui::UIManager& ui = ui::UIManager::Instance();
  ui::UIWidget* timeline = ui.FindPanel(VideoTimeline::kTimelinePanel);
  // The panel is still registered after the editor is gone: it is hidden, not removed, while the
  // rows are taken out of it.
  ASSERT_NE(timeline, nullptr);
  EXPECT_FALSE(timeline->IsVisible());
  EXPECT_FALSE(ui.FindPanel(VideoTimeline::kObjectPanel)->IsVisible());
  EXPECT_EQ(timeline->FindChild("TIMELINE_1"), nullptr);
  // Nothing left in the panels calls back into the closed editor.
  timeline->FindChild("scrub")->FireEvent(ui::UIWidget::kEventSliderChange);
  // The scrub and the arrow belong to the panel and outlive the editor, so any handler it had left
  // on them would be called here on a destroyed object.
  timeline->FindChild("ArrowUp")->FireEvent(ui::UIWidget::kEventLmbRelease);
  // A second editor finds the panels already loaded and makes its rows again.
  VideoEditor again(nullptr, scene_);
  // The panel pointer from before is still good because the second editor reuses that panel; the
  // fourth row stands for the set made anew.
  EXPECT_NE(dynamic_cast<TimelineObjectWidget*>(timeline->FindChild("TIMELINE_4")), nullptr);
}

}  // namespace
