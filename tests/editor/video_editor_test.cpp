// The keyframed scene's editor with scripted dialogs: a room imported twice
// doubles its layers and keeps what was there, bracket names give the type
// and default image, a new object left unkeyed still gets one keyframe,
// Ctrl+A moves every keyframe by the pointer's travel since A, Shift+T
// clones keys at the target's own position, new objects are named after
// their visual and ID, and a visual default is chosen once a run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "anim/anim_fixture.h"
#include "app/game_script_hooks.h"
#include "app/input_keyboard.h"
#include "app/scripted_platform.h"
#include "cutscene/video.h"
#include "cutscene/video_vis.h"
#include "cutscene/vidobj_base.h"
#include "editor/ui_selection.h"
#include "editor/video_editor.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace {

using cutscene::VideoEditor;
using cutscene::VidObjBase;
using math::Vec2;

// The editor reaches the platform through the script service's hooks.
struct VideoEditorHooks : ScriptServiceHooks {
  AppPlatform* GetPlatform() override { return platform; }
  // Borrowed from the fixture and null until SetUp points it at platform_, so a test that opens a
  // dialog needs that assignment first.
  AppPlatform* platform = nullptr;
};

// Much of what the editor uses is process-wide: the keyboard, the UI manager, the sprite set, the
// hooks and the static defaults. SetUp therefore puts them in a known state and TearDown clears
// them again, so tests don't depend on the order they run in. An editor declared inside a test
// body is destroyed before TearDown runs.
class VideoEditorTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    SetScreen(800, 600);
    // The pickers' panels: a panel file that fails to load is never tried
    // again in the process, which would leave later tests without pickers.
    for (const char* file : {editor::UISpriteSet::kPanelFile, editor::TextSelect::kPanelFile,
                             cutscene::VideoTimeline::kTimelineFile, cutscene::VideoTimeline::kObjectFile}) {
      const std::filesystem::path to(file);
      // The same relative path serves as the source under the sample data and as the target in the
      // working folder. The folder has to be made first because copy_file does not create parents.
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::copy_file(std::filesystem::path(PZ_SAMPLE_DATA) / to, to,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    editor::EditorMain::SetSnapshotFolderOverride("autosave");
    // Visual defaults stay once chosen, even when the files on disk change, so a choice from an
    // earlier test would leak into this one without the reset.
    VideoEditor::ResetDefaults();
    // Static as well, and flipped by the Shift+T test, so it is set here rather than assumed.
    VideoEditor::clonePositions = true;
    hooks_.platform = &platform_;
    // The service gets the address of a fixture member, which is why TearDown replaces it with
    // null before the fixture is destroyed.
    SetScriptServiceHooks(&hooks_);
    input::Keyboard::Instance().ResetState();
  }
  void TearDown() override {
    input::Keyboard::Instance().ResetState();
    SetScriptServiceHooks(nullptr);
    // Panels belong to the UI manager and outlast the editor that opened them. A test may have
    // opened none of these, hence the check on what FindPanel returns.
    ui::UIManager& ui = ui::UIManager::Instance();
    for (const char* name : {"editor_panel", "editor_selection", cutscene::VideoTimeline::kTimelinePanel,
                             cutscene::VideoTimeline::kObjectPanel})
      if (ui::UIWidget* panel = ui.FindPanel(name)) ui.RemovePanel(panel, true);
    ui::SpriteSet::Instance().Clear();
    editor::EditorMain::SetSnapshotFolderOverride("");
    VideoEditor::ResetDefaults();
    AnimTest::TearDown();
  }
  // Makes a sprite object the way the tests need it and hands it to the scene; the returned
  // pointer is borrowed and is never deleted by a test.
  VidObjBase* Add(const std::string& name, Vec2 pos) {
    VidObjBase* o = cutscene::VidObjFactory::Instance().Create("sprite", &scene_);
    o->name = name;
    o->pos = pos;
    o->AssignFreeID();
    // Read before AddObject, so the index equals the object's place in the list: the first gets 0,
    // the eighth gets 7.
    o->index = static_cast<int32_t>(scene_.objects.size());
    scene_.AddObject(o);
    return o;
  }
  // Sends a move from the editor's last pointer position to p and then draws one frame. Tests read
  // keyframes and positions straight after it, so whatever the brush does with the pointer must be
  // finished by then, without a Tick.
  void PointAt(VideoEditor& ed, Vec2 p) {
    ed.OnMouseMove(ed.GetMousePosition(), p);
    ed.Render({0.0f, 0.0f}, 1.0f);
  }
  // Returns copies in keyframe order. They do not follow later edits, so a test must call this
  // again after each move it wants to check.
  static std::vector<Vec2> KeyPositions(const VidObjBase* o) {
    std::vector<Vec2> out;
    for (const auto& k : o->sequence.keyframes) out.push_back(k.pos);
    return out;
  }

  // Declared before hooks_, which points at it, so it is also destroyed after it.
  ScriptedPlatform platform_;
  VideoEditorHooks hooks_;
  cutscene::Video scene_;
};

// The room mixes layers that become objects with entries that do not: of the six, door, back and
// clip are added, while mist, the unnamed entry and the bare number leave nothing behind.
TEST_F(VideoEditorTest, ARoomImportedTwiceDoublesItsSpriteLayersAndReadsBracketNames) {
  // Positions are layer centres as fractions of the room. For door that is (100 + 200/2) / 1000 =
  // 0.2 across and (50 + 100/2) / 500 = 0.2 down. The back layer gives no X or Y and lands at 0.5,
  // 0.5, just as zeros would.
  anim_test::WriteFile("rooms/test_room.lua",
                       "Info = { Width = 1000, Height = 500 }\n"
                       "Layers = {\n"
                       "  { Name = 'door[sprite:door_open]', X = 100, Y = 50, Width = 200, Height = 100 },\n"
                       "  { Name = 'mist[p2d]', Image = 'effects/mist.p2d' },\n"
                       "  { Name = 'back', Image = 'rooms/back.png', Width = 1000, Height = 500 },\n"
                       "  { Name = 'clip[VIDEO]', Image = 'video/clip.ogv' },\n"
                       "  { Name = '' }, 7,\n"
                       "}\n");
  // The table is never closed, so Lua cannot parse the file.
  anim_test::WriteFile("rooms/broken.lua", "Layers = {");
  Add("kept", {0.5f, 0.5f});
  VideoEditor ed(nullptr, scene_);
  // The answer must be queued before the key press, because the dialog is opened and answered
  // inside OnKeyDown.
  platform_.Queue("rooms/test_room.lua");
  EXPECT_TRUE(ed.OnKeyDown(VideoEditor::kImportKey));
  // Fatal on a wrong count, since the next lines index into the list.
  ASSERT_EQ(platform_.requests.size(), 1u);
  EXPECT_EQ(platform_.requests[0].title, "Load room file");
  EXPECT_EQ(platform_.requests[0].initialFolder, "rooms");
  EXPECT_FALSE(platform_.requests[0].save);
  platform_.Queue("rooms/test_room.lua");
  ed.OnKeyDown(VideoEditor::kImportKey);
  platform_.Queue("rooms/broken.lua");  // logged, nothing added
  ed.OnKeyDown(VideoEditor::kImportKey);
  platform_.Queue("a.b");  // too short: not even tried
  ed.OnKeyDown(VideoEditor::kImportKey);

  std::vector<std::string> names;
  for (const VidObjBase* o : scene_.objects) names.push_back(o->name);
  // One object from before plus three from each good import makes seven. The exact list also
  // proves that the broken file and the short path added nothing, and that the bracket part, in
  // either case of letters, is cut from the name.
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "door", "back", "clip", "door", "back", "clip"}));
  const VidObjBase* door = scene_.objects[1];
  ASSERT_NE(door->visual, nullptr);
  // The text after the colon in the bracket becomes the image; this layer has no Image entry to
  // take it from.
  EXPECT_EQ(door->visual->imageName, "door_open");
  anim_test::ExpectVec(door->pos, 0.2f, 0.2f);
  EXPECT_TRUE(door->visible);
  EXPECT_EQ(door->index, 1);
  EXPECT_EQ(scene_.objects[2]->visual->imageName, "rooms/back") << "cut at the first dot";
  anim_test::ExpectVec(scene_.objects[2]->pos, 0.5f, 0.5f);
  // Entry 5 is the second back, so indexes run on through the whole scene and do not start again
  // with each import.
  EXPECT_EQ(scene_.objects[5]->index, 5);
  // Every import gives new IDs.
  EXPECT_NE(scene_.objects[1]->id, scene_.objects[4]->id);
}

TEST_F(VideoEditorTest, ANewObjectIsNamedByVisualAndIdAndKeepsOneKeyframeWhenItsBrushGoes) {
  // Seven fillers make the new object the eighth, which gives index 7 and the 007 in its name,
  // padded to three digits. They sit in a corner, away from where the pointer will be.
  for (int i = 0; i < 7; ++i) Add("o" + std::to_string(i), {0.05f, 0.05f});
  VideoEditor ed(nullptr, scene_);
  // Moves the scene to frame 10, so the keyframe checked at the end cannot be mistaken for one
  // made at the default frame 0.
  scene_.time = 10 * scene_.frameTime;
  // The pointer has to be in place before the create key, as the new object appears under it.
  PointAt(ed, {0.6f, 0.4f});
  ASSERT_TRUE(ed.OnKeyDown(VideoEditor::kCreateKey));
  auto* picker = dynamic_cast<editor::TextSelect*>(ed.GetPicker());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->GetTitle(), "Objects");
  EXPECT_EQ(picker->GetEntries(),
            (std::vector<std::string>{"biped", "sprite", "partsys", "alpha_biped", "softbody", "vanim", "ogv"}));
  // Calls the brush directly, in place of a click on the picker's entry.
  ed.GetBrush()->OnPicked("sprite");
  ASSERT_EQ(scene_.objects.size(), 8u);
  VidObjBase* made = scene_.objects.back();
  EXPECT_EQ(made->name, "sprite_007");
  EXPECT_EQ(made->index, 7);
  EXPECT_TRUE(made->visible);
  anim_test::ExpectVec(made->pos, 0.6f, 0.4f);
  // Picking records a request for the next brush; the Tick below carries it out, so the keyframe
  // brush is looked for after that Tick.
  EXPECT_EQ(ed.GetPendingRequest(), VideoEditor::kKeyframeBrush);
  ed.Tick(0.016f);
  // The cast gives null both for no brush and for a brush of another type, so one check covers the
  // two.
  ASSERT_NE(dynamic_cast<cutscene::VidSetKeyframeBrush*>(ed.GetBrush()), nullptr);
  EXPECT_EQ(ed.GetBrush()->helpText, cutscene::VidSetKeyframeBrush::kObjectHelp);
  EXPECT_FALSE(made->HasKeyframes());
  // Space ends the brush. The object had no key just before this, so the single key found
  // afterwards was made by the brush going away, at the scene's current frame.
  ed.OnKeyDown(editor::keys::kSpace);
  EXPECT_EQ(ed.GetBrush(), nullptr);
  ASSERT_EQ(made->sequence.keyframes.size(), 1u) << "an unkeyed object gets one key as its brush goes";
  EXPECT_EQ(made->sequence.keyframes[0].frame, 10);

  // A picked kind the factory does not know makes nothing.
  ed.OnKeyDown(VideoEditor::kCreateKey);
  ed.GetBrush()->OnPicked("no such kind");
  EXPECT_EQ(scene_.objects.size(), 8u);
  // The brush stays open after the unknown kind, so another pick is still possible.
  EXPECT_FALSE(ed.GetBrush()->IsFinished());
}

TEST_F(VideoEditorTest, CtrlAMovesEveryKeyframeByThePointersTravelSinceA) {
  VidObjBase* o = Add("lamp", {0.2f, 0.2f});
  // A capture stores the object's position at that moment, which is why pos is changed between the
  // two calls: the keys hold 0.2, 0.2 and 0.4, 0.4.
  o->CaptureKeyframe(0);
  o->pos = {0.4f, 0.4f};
  o->CaptureKeyframe(30);
  VideoEditor ed(nullptr, scene_);
  ed.StartKeyframeBrush(o);
  auto& keyboard = input::Keyboard::Instance();
  // Goes to the shared keyboard state and not to the editor. Moving the keys depends on Ctrl and A
  // being held, not on a key event reaching the brush.
  keyboard.OnKeyDown(editor::keys::kCtrl);
  keyboard.OnKeyDown('A');
  // The first move with A held only fixes the starting point. The second travels 0.1 across and
  // 0.05 down, which takes the keys from 0.2, 0.2 to 0.3, 0.25 and from 0.4, 0.4 to 0.5, 0.45.
  PointAt(ed, {0.5f, 0.5f});
  PointAt(ed, {0.6f, 0.55f});
  auto keys = KeyPositions(o);
  ASSERT_EQ(keys.size(), 2u);
  anim_test::ExpectVec(keys[0], 0.3f, 0.25f);
  anim_test::ExpectVec(keys[1], 0.5f, 0.45f);
  // The object itself goes to the pointer; the offset applies to its keyframes.
  anim_test::ExpectVec(o->pos, 0.6f, 0.55f);
  // A released and pressed again: a new delta from where the pointer is.
  keyboard.OnKeyUp('A');
  PointAt(ed, {0.7f, 0.55f});
  keys = KeyPositions(o);
  // With A up, 0.1 of travel moved the object but left the keys alone.
  anim_test::ExpectVec(keys[0], 0.3f, 0.25f);
  keyboard.OnKeyDown('A');
  PointAt(ed, {0.7f, 0.55f});
  PointAt(ed, {0.7f, 0.65f});
  keys = KeyPositions(o);
  // The move to the unchanged point set a new start, so just the last 0.1 downwards counts: 0.25
  // becomes 0.35 and 0.45 becomes 0.55. Had the old start been kept, the travel made while A was
  // up would show here too.
  anim_test::ExpectVec(keys[0], 0.3f, 0.35f);
  anim_test::ExpectVec(keys[1], 0.5f, 0.55f);
  // A with Ctrl toggles nothing.
  EXPECT_TRUE(ed.OnKeyDown('A'));
  EXPECT_FALSE(o->additive);
  // Ctrl must be up before the next event. The key is taken in both cases, so the additive flag is
  // what tells the two apart.
  keyboard.OnKeyUp(editor::keys::kCtrl);
  keyboard.OnKeyUp('A');
  EXPECT_TRUE(ed.OnKeyDown('A'));
  EXPECT_TRUE(o->additive);
}

TEST_F(VideoEditorTest, ShiftTClonesKeysAtTheTargetsPositionAndTAlone) {
  VidObjBase* src = Add("src", {0.1f, 0.1f});
  src->CaptureKeyframe(0);
  src->pos = {0.2f, 0.2f};
  src->CaptureKeyframe(15);
  Add("SRC", {0.9f, 0.9f});  // another object of the same name, any case
  VidObjBase* dst = Add("dst", {0.7f, 0.7f});
  VideoEditor ed(nullptr, scene_);
  ed.StartKeyframeBrush(dst);
  // Shift is read from the keyboard state while T is handled. It can be let go at once because the
  // choice is kept in clonePositions.
  input::Keyboard::Instance().OnKeyDown(editor::keys::kShift);
  EXPECT_TRUE(ed.OnKeyDown('T'));
  input::Keyboard::Instance().OnKeyUp(editor::keys::kShift);
  EXPECT_FALSE(VideoEditor::clonePositions);
  ed.Tick(0.016f);
  ASSERT_NE(dynamic_cast<cutscene::VidCloneTimelineBrush*>(ed.GetBrush()), nullptr);
  // The shell's tick drops a picker without a panel (no UI here): look at
  // the list as the brush opens it.
  auto* clone = new cutscene::VidCloneTimelineBrush(ed, dst);
  // The test never deletes the brush it made; the editor takes it over.
  ed.SetBrush(clone);
  auto* picker = dynamic_cast<editor::TextSelect*>(ed.GetPicker());
  ASSERT_NE(picker, nullptr);
  // The target is missing from its own list, and names that differ in case are listed separately.
  EXPECT_EQ(picker->GetEntries(), (std::vector<std::string>{"src", "SRC"}));
  // Matching ignores case, so this pick fits both sources, and the later one has no keys to give.
  clone->OnPicked("src");
  auto keys = KeyPositions(dst);
  ASSERT_EQ(keys.size(), 0u) << "the last object of the name (no keys) decides";

  // Only the keyed source this time.
  scene_.objects[1]->name = "other";
  ed.StartKeyframeBrush(dst);
  input::Keyboard::Instance().OnKeyDown(editor::keys::kShift);
  ed.OnKeyDown('T');
  input::Keyboard::Instance().OnKeyUp(editor::keys::kShift);
  ed.Tick(0.016f);
  ed.GetBrush()->OnPicked("SRC");
  keys = KeyPositions(dst);
  ASSERT_EQ(keys.size(), 2u);
  // The source keys were at 0.1 and 0.2, yet both clones sit at the target's 0.7, 0.7 because
  // positions were not to be cloned.
  anim_test::ExpectVec(keys[0], 0.7f, 0.7f);
  anim_test::ExpectVec(keys[1], 0.7f, 0.7f);

  ed.StartKeyframeBrush(dst);
  // Without Shift the same key turns position cloning back on.
  ed.OnKeyDown('T');
  EXPECT_TRUE(VideoEditor::clonePositions);
  ed.Tick(0.016f);
  ed.GetBrush()->OnPicked("src");
  keys = KeyPositions(dst);
  // Still two and not four: cloning replaces the keys from the previous round.
  ASSERT_EQ(keys.size(), 2u);
  anim_test::ExpectVec(keys[0], 0.1f, 0.1f);
  anim_test::ExpectVec(keys[1], 0.2f, 0.2f);
}

TEST_F(VideoEditorTest, ClicksKeyAnObjectAndARightClickFlagsItForRemoval) {
  VidObjBase* o = Add("box", {0.5f, 0.5f});
  VideoEditor ed(nullptr, scene_);
  PointAt(ed, {0.5f, 0.5f});
  ed.OnMouseDown(editor::EditorMain::kLeftButton, {0.5f, 0.5f});
  // Press and release at one point make a click, and the brush is there at once, with no Tick
  // between.
  ed.OnMouseUp(editor::EditorMain::kLeftButton, {0.5f, 0.5f});
  auto* brush = dynamic_cast<cutscene::VidSetKeyframeBrush*>(ed.GetBrush());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->GetObject(), o);
  // Ends the brush, so the right clicks below are handled by the editor without one.
  ed.OnKeyDown(editor::keys::kSpace);
  // Off every object a right click is not taken.
  PointAt(ed, {0.9f, 0.1f});
  EXPECT_FALSE(ed.OnMouseUp(editor::EditorMain::kRightButton, {0.9f, 0.1f}));
  PointAt(ed, {0.5f, 0.5f});
  // Set by hand to show that removal also clears a selection that points at the object.
  scene_.selectedObject = o;
  EXPECT_TRUE(ed.OnMouseUp(editor::EditorMain::kRightButton, {0.5f, 0.5f}));
  // The object is flagged, not deleted on the spot, so o may still be read here.
  EXPECT_TRUE(o->removeFlag);
  EXPECT_EQ(scene_.selectedObject, nullptr);
}

TEST_F(VideoEditorTest, AVisualDefaultIsChosenOnceARun) {
  anim_test::WriteFile("effects/b.sbd", "x");
  EXPECT_EQ(VideoEditor::DefaultSource("softbody"), "effects/b.sbd");
  anim_test::WriteFile("effects/a.sbd", "x");
  // Now a.sbd is the one file a new search could find, so getting b.sbd again proves that the
  // first answer was kept and the disk not read again.
  std::filesystem::remove("effects/b.sbd");
  EXPECT_EQ(VideoEditor::DefaultSource("softbody"), "effects/b.sbd");
  EXPECT_EQ(VideoEditor::DefaultSource("p2d"), "") << "no particle files: empty, and kept";
  anim_test::WriteFile("effects/x.p2d", "x");
  EXPECT_EQ(VideoEditor::DefaultSource("p2d"), "");
}

}  // namespace

namespace {

TEST_F(VideoEditorTest, TheScenesEditorSwitchOpensTheInstalledEditorAndHandsItTheInput) {
  // The maker is static and may be set by whatever ran before, so it is cleared to reach the case
  // without one.
  cutscene::Video::SetEditorMaker(nullptr);
  scene_.ToggleEditor();
  EXPECT_FALSE(scene_.IsEditing()) << "no maker, no editor";
  VideoEditor::Install();
  VidObjBase* o = Add("box", {0.5f, 0.5f});
  scene_.ToggleEditor();
  ASSERT_TRUE(scene_.IsEditing());
  // Borrowed from the scene, which made it; not used after the second ToggleEditor.
  auto* ed = dynamic_cast<VideoEditor*>(scene_.GetEditor());
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->GetLevelName(), VideoEditor::kLevelName);
  // From here input goes through the scene, not the editor, to test the forwarding.
  scene_.OnMouseMove(ed->GetMousePosition(), {0.5f, 0.5f});
  scene_.RenderDebug({0.0f, 0.0f}, 1.0f);
  // The scene takes the point first and the button second, the reverse of the editor's own mouse
  // calls.
  scene_.OnMouseDown({0.5f, 0.5f}, editor::EditorMain::kLeftButton);
  scene_.OnMouseUp({0.5f, 0.5f}, editor::EditorMain::kLeftButton);
  ASSERT_NE(dynamic_cast<cutscene::VidSetKeyframeBrush*>(ed->GetBrush()), nullptr);
  // The scene's key handler takes the address of the key code, so it needs a variable of exactly
  // this type.
  const int32_t f = 'F';
  scene_.OnKeyDown(&f);
  EXPECT_EQ(o->sequence.keyframes.size(), 1u);
  // Closing drops the brush while the object is still there.
  scene_.ToggleEditor();
  EXPECT_FALSE(scene_.IsEditing());
  // Put back to null because the maker would otherwise outlive this test.
  cutscene::Video::SetEditorMaker(nullptr);
}

}  // namespace

namespace {

TEST_F(VideoEditorTest, TheKeyframeBrushsKeysDressTheObjectAndPassItToTheColourBrushAndBack) {
  VidObjBase* o = Add("lamp", {0.4f, 0.4f});
  // Packed as alpha, red, green, blue from the top byte down, so 0x80 is the alpha, 128 of 255.
  o->colour = 0x80FF0000u;  // half-transparent red
  VideoEditor ed(nullptr, scene_);
  ed.StartKeyframeBrush(o);
  // L cycles the path mode through 0, 1, 2.
  for (int expected : {1, 2, 0}) {
    EXPECT_TRUE(ed.OnKeyDown('L'));
    EXPECT_EQ(o->sequence.useSpline, expected);
  }
  EXPECT_TRUE(ed.OnKeyDown('M'));
  EXPECT_TRUE(o->visual->isMask);
  // Q without a keyframe here asks nothing; with one, the sound is the
  // chosen file's last folder and name.
  ed.OnKeyDown('Q');
  EXPECT_TRUE(platform_.requests.empty());
  // Makes a keyframe at the current frame for the sound to be stored on.
  ed.OnKeyDown('F');
  platform_.Queue("/somewhere/sounds/bell.ogg");
  ed.OnKeyDown('Q');
  // One request after two presses shows that the first Q opened no dialog.
  ASSERT_EQ(platform_.requests.size(), 1u);
  EXPECT_EQ(platform_.requests[0].title, "Sound File");
  ASSERT_EQ(o->sequence.keyframes.size(), 1u);
  EXPECT_EQ(o->sequence.keyframes[0].triggerSound, "sounds/bell.ogg");
  // I on a sprite opens the sprite picker.
  ed.OnKeyDown('I');
  ASSERT_NE(ed.GetPicker(), nullptr);
  EXPECT_EQ(ed.GetPicker()->GetTitle(), "Sprite");
  // Picking a sprite leaves the keyframe brush in place, so the keys below still reach it without
  // a Tick.
  ed.GetBrush()->OnPicked("lamp_lit");
  EXPECT_EQ(o->visual->imageName, "lamp_lit");
  EXPECT_FALSE(ed.OnKeyDown('K')) << "other keys are not the brush's";

  // C: the colour brush starts from the object's colour; a pick applies it
  // and hands the object back to a keyframe brush.
  EXPECT_TRUE(ed.OnKeyDown('C'));
  // C only asks for the colour brush; the Tick makes the change.
  ed.Tick(0.016f);
  auto* colour = dynamic_cast<cutscene::VidSetColorBrush*>(ed.GetBrush());
  ASSERT_NE(colour, nullptr);
  EXPECT_NEAR(colour->r, 1.0f, 1e-6f);
  EXPECT_NEAR(colour->g, 0.0f, 1e-6f);
  EXPECT_NEAR(colour->a, 128.0f / 255.0f, 1e-6f);
  // A change is written to the object at once while the brush stays open. Opaque blue packs to
  // 0xFF0000FF.
  colour->OnColorChanged(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_EQ(o->colour, 0xFF0000FFu);
  // A pick writes the colour too, but also asks for the keyframe brush, which the next Tick puts
  // in place.
  colour->OnColorPicked(0.0f, 1.0f, 0.0f, 1.0f);
  EXPECT_EQ(o->colour, 0xFF00FF00u);
  ed.Tick(0.016f);
  EXPECT_NE(dynamic_cast<cutscene::VidSetKeyframeBrush*>(ed.GetBrush()), nullptr);
}

}  // namespace
