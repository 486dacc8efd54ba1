// The editor shell as its openers drive it, with a recording edited object
// and a recording brush: the order in which a key reaches the text focus,
// the brush, a plug-in and the shell's own keys; hot keys; snapping in a
// scrolled view; snapshots with undo and redo; the key-repeat throttle on a
// fake clock; plug-ins; and F9 and F10 through a scripted platform.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "anim/anim_fixture.h"
#include "app/game_script.h"
#include "app/game_script_hooks.h"
#include "app/input_keyboard.h"
#include "app/scripted_platform.h"
#include "common/bare_app.h"
#include "common/stub_window_handler.h"
#include "editor/editor_main.h"
#include "gfx/dd_man.h"
#include "ui/ui_manager.h"

namespace {

using editor::EditorMain;
using editor::EditorPlugin;
namespace keys = editor::keys;
using math::Vec2;

// An edited object holding one number; its file is that number as text.
struct RecordingTarget : editor::GameBase {
  bool Save(const std::string& path) override {
    calls.push_back("save " + path);
    std::ofstream(path) << value;
    return true;
  }
  bool Load(const std::string& path) override {
    calls.push_back("load " + path);
    std::ifstream in(path);
    int read = 0;
    if (!(in >> read)) return false;
    // Appends, as the loaders of grids do: only a Clear first keeps it right.
    value += read;
    return true;
  }
  bool Clear() override {
    calls.push_back("clear");
    value = 0;
    return true;
  }
  int value = 0;
  std::vector<std::string> calls;
};

struct RecordingBrush : editor::EditorBrush {
  RecordingBrush(EditorMain* owner, std::vector<std::string>* log) : EditorBrush(owner), calls(log) {}
  void Render(const Vec2&, float) override {}
  bool OnKey(int32_t key) override {
    calls->push_back("brush key " + std::to_string(key));
    return key == consumed;
  }
  void OnEnter() override { calls->push_back("enter"); }
  void OnShift() override { calls->push_back("shift"); }
  void OnCtrl() override { calls->push_back("ctrl"); }
  void OnUpDown(int32_t step) override { calls->push_back("updown " + std::to_string(step)); }
  void OnLeftRight(int32_t step) override { calls->push_back("leftright " + std::to_string(step)); }
  void OnRelease() override { calls->push_back("release"); }
  void OnDrag(const Vec2& delta) override { drags.push_back(delta); }
  std::vector<std::string>* calls;
  std::vector<Vec2> drags;
  int32_t consumed = -1;
};

std::vector<std::string>* gLog = nullptr;

editor::EditorBrush* MakeA(EditorMain& shell) { return new RecordingBrush(&shell, gLog); }
editor::EditorBrush* MakeNone(EditorMain&) { return nullptr; }

struct RecordingShell : EditorMain {
  explicit RecordingShell(editor::GameBase* target, std::vector<std::string>* log) : EditorMain(target), calls(log) {}
  bool OnKey(int32_t key) override {
    calls->push_back("shell key " + std::to_string(key));
    return key == consumed;
  }
  void OnBrushFinished() override { calls->push_back("finished"); }
  void OnSaved() override { calls->push_back("saved"); }
  void OnLoaded() override { calls->push_back("loaded"); }
  float KeyRepeatInterval() override { return interval; }
  std::vector<std::string>* calls;
  int32_t consumed = -1;
  float interval = -1.0f;
};

struct TestPlugin : EditorPlugin {
  TestPlugin(EditorMain* parent, editor::GameBase* target, std::vector<std::string>* log)
      : EditorPlugin(parent, target), calls(log) {}
  bool OnKeyDown(int32_t key) override {
    calls->push_back("plugin key " + std::to_string(key));
    return true;
  }
  bool OnMouseUp(int32_t, const Vec2&) override {
    calls->push_back("plugin up");
    return true;
  }
  void Tick(float) override { calls->push_back("plugin tick"); }
  void Render(const Vec2&, float) override { calls->push_back("plugin render"); }
  void OnOpen() override { calls->push_back("plugin open"); }
  void OnClose() override { calls->push_back("plugin close"); }
  void SaveDialog() override { calls->push_back("plugin save dialog"); }
  bool PausesParent() override { return pauses; }
  bool HidesParentRender() override { return hides; }
  bool ConsumesInput() override { return consumes; }
  bool HandlesSaveLoad() override { return handlesSaveLoad; }
  bool IgnoresKeys() override { return ignoresKeys; }
  std::vector<std::string>* calls;
  bool pauses = false, hides = false, consumes = true, handlesSaveLoad = false, ignoresKeys = false;
};

// Keys held as the hub knows them.
void Hold(int32_t key, bool down) {
  if (down) input::Keyboard::Instance().OnKeyDown(static_cast<uint32_t>(key));
  else input::Keyboard::Instance().OnKeyUp(static_cast<uint32_t>(key));
}

struct PlatformHooks : ScriptServiceHooks {
  AppPlatform* GetPlatform() override { return platform; }
  AppPlatform* platform = nullptr;
};

class EditorShellTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    gLog = &calls_;
    input::Keyboard::Instance().ResetState();
    ui::UIManager::Instance().SetTextFocus(nullptr);
    EditorMain::SetSnapshotFolderOverride("autosave");
  }
  void TearDown() override {
    input::Keyboard::Instance().ResetState();
    EditorMain::SetSnapshotFolderOverride("");
    SetScriptServiceHooks(nullptr);
    gLog = nullptr;
    AnimTest::TearDown();
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(calls_);
    return out;
  }
  std::vector<std::string> calls_;
  RecordingTarget target_;
};

TEST_F(EditorShellTest, AKeyGoesToTheBrushThenThePluginThenTheShellThenTheShellsOwnKeys) {
  RecordingShell shell(&target_, &calls_);
  shell.RegisterBrush("A", 'A', &MakeA);
  Take();

  // Without a brush the shell's hook sees a key first, then its own keys.
  EXPECT_TRUE(shell.OnKeyDown(keys::kD));
  EXPECT_EQ(Take(), std::vector<std::string>{"shell key 68"});
  EXPECT_FALSE(shell.IsOverlayShown());
  shell.OnKeyDown(keys::kD);
  EXPECT_TRUE(shell.IsOverlayShown());
  shell.OnKeyDown(keys::kH);
  EXPECT_FALSE(shell.IsHelpShown());
  shell.OnKeyDown(keys::kG);
  EXPECT_TRUE(shell.IsSnapping());
  const bool frame = shell.IsFrameShown();
  Hold(keys::kCtrl, true);
  shell.OnKeyDown(keys::kG);
  Hold(keys::kCtrl, false);
  EXPECT_EQ(shell.IsFrameShown(), !frame) << "Ctrl+G is the visible-area frame";
  EXPECT_TRUE(shell.IsSnapping());
  ui::UIManager& ui = ui::UIManager::Instance();
  const bool uiInput = ui.input::KeyboardListener::IsEnabled();
  shell.OnKeyDown(keys::kU);
  EXPECT_EQ(ui.input::KeyboardListener::IsEnabled(), !uiInput);
  shell.OnKeyDown(keys::kU);
  EXPECT_EQ(ui.input::KeyboardListener::IsEnabled(), uiInput);
  Take();

  // The hook can take a key away from the shell.
  shell.consumed = keys::kH;
  shell.OnKeyDown(keys::kH);
  EXPECT_FALSE(shell.IsHelpShown());
  shell.consumed = -1;

  // A hot key makes its brush.
  shell.OnKeyDown('A');
  auto* brush = dynamic_cast<RecordingBrush*>(shell.GetBrush());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->name, "A");
  EXPECT_FALSE(shell.GetRepeatPresses()) << "SetBrush clears repeat presses";
  Take();

  // With a brush: the brush's OnKey comes first and can consume.
  brush->consumed = keys::kH;
  shell.OnKeyDown(keys::kH);
  EXPECT_EQ(Take(), std::vector<std::string>{"brush key 72"});
  EXPECT_FALSE(shell.IsHelpShown());
  brush->consumed = -1;
  shell.OnKeyDown(keys::kEnter);
  shell.OnKeyDown(keys::kShift);
  shell.OnKeyDown(keys::kCtrl);
  EXPECT_EQ(Take(), (std::vector<std::string>{"brush key 13", "shell key 13", "enter", "brush key 16", "shell key 16",
                                              "shift", "brush key 17", "shell key 17", "ctrl"}));
  // An unknown key reaches the brush a second time.
  shell.OnKeyDown('Q');
  EXPECT_EQ(Take(), (std::vector<std::string>{"brush key 81", "shell key 81", "brush key 81"}));
  // Ctrl+Z with a brush is no undo: it goes on to the hot keys and the brush.
  Hold(keys::kCtrl, true);
  target_.calls.clear();
  shell.OnKeyDown(keys::kZ);
  Hold(keys::kCtrl, false);
  EXPECT_TRUE(target_.calls.empty());
  EXPECT_EQ(Take(), (std::vector<std::string>{"brush key 90", "shell key 90", "brush key 90"}));
  // Space drops the brush.
  shell.OnKeyDown(keys::kSpace);
  EXPECT_EQ(shell.GetBrush(), nullptr);
  Take();

  // A plug-in that consumes takes every key before the shell's hook; one
  // that ignores keys does not see them but still stops them.
  auto* plugin = new TestPlugin(&shell, &target_, &calls_);
  shell.SetPlugin(plugin);
  Take();
  shell.OnKeyDown(keys::kH);
  EXPECT_EQ(Take(), std::vector<std::string>{"plugin key 72"});
  plugin->ignoresKeys = true;
  shell.OnKeyDown(keys::kH);
  EXPECT_TRUE(Take().empty());
  plugin->consumes = false;
  shell.OnKeyDown(keys::kH);
  EXPECT_EQ(Take(), std::vector<std::string>{"shell key 72"});
  shell.SetPlugin(nullptr);
  Take();

  // Nothing reaches the shell while a text box has the focus.
  ui::UIWidget* box = ui.CreatePanel("shell_test_box");
  ASSERT_NE(box, nullptr);
  box->SetEditable(true);
  ui.SetTextFocus(box);
  if (ui.HasTextFocus()) {
    EXPECT_FALSE(shell.OnKeyDown(keys::kH));
    EXPECT_TRUE(Take().empty());
    ui.SetTextFocus(nullptr);
  } else {
    ADD_FAILURE() << "the text box took no focus";
  }
  ui.RemovePanel(box, true);
}

TEST_F(EditorShellTest, TheFirstRegistrationOfANameAndTheFirstRecordOfAHotKeyWin) {
  EditorMain shell(&target_);
  EXPECT_TRUE(shell.RegisterBrush("None", 'B', &MakeNone));
  EXPECT_FALSE(shell.RegisterBrush("none", 'C', &MakeA)) << "the name is taken";
  EXPECT_TRUE(shell.RegisterBrush("A", 'B', &MakeA));
  EXPECT_EQ(shell.GetBrushCount(), 2u);
  // The earlier record of B makes nothing, and still wins.
  EXPECT_EQ(shell.CreateBrushForKey('B'), nullptr);
  EXPECT_EQ(shell.CreateBrushForKey('C'), nullptr);
  shell.OnKeyDown('B');
  EXPECT_EQ(shell.GetBrush(), nullptr);
}

TEST_F(EditorShellTest, SnappingKeepsTheGridInSceneSpaceInAScrolledView) {
  SetScreen(800, 600);
  EditorMain shell;
  EXPECT_NEAR(shell.GetPixelStep().x, 10.0f / 800.0f, 1e-7f);
  EXPECT_NEAR(shell.GetPixelStep().y, 10.0f / 600.0f, 1e-7f);
  shell.Render({0.0f, 0.0f}, 1.0f);
  shell.OnMouseMove(shell.GetMousePosition(), {0.1234f, 0.0567f});
  anim_test::ExpectVec(shell.GetMousePosition(), 0.1234f, 0.0567f);  // off until G
  shell.SetSnapping(true);
  // A view scrolled by 0.003: the grid lines lie at scene multiples of the
  // step, so the screen position lands 0.003 short of a step.
  shell.Render({0.003f, 0.0f}, 1.0f);
  shell.OnMouseMove(shell.GetMousePosition(), {0.1234f, 0.0567f});
  anim_test::ExpectVec(shell.GetMousePosition(), 0.125f - 0.003f, 0.05f);
  shell.SetSnapOrigin({0.005f, 0.0f});
  shell.OnMouseUp(EditorMain::kLeftButton, {0.1234f, 0.0567f});
  anim_test::ExpectVec(shell.GetMousePosition(), 0.1175f - 0.003f, 0.05f);
  // Toward zero, also left of the origin.
  shell.SetSnapOrigin({0.0f, 0.0f});
  shell.Render({0.0f, 0.0f}, 1.0f);
  shell.OnMouseDown(EditorMain::kRightButton, {-0.0137f, 0.0f});
  anim_test::ExpectVec(shell.GetMousePosition(), -0.0125f, 0.0f);
}

// A move tells the shell where the pointer came from as well as where it
// went: a Shift drag moves the brush by the opener's own step, not by the
// distance from the snapped point the shell kept.
TEST_F(EditorShellTest, AShiftDragMovesTheBrushFromTheOpenersPreviousPosition) {
  SetScreen(800, 600);
  RecordingShell shell(&target_, &calls_);
  shell.RegisterBrush("A", 'A', &MakeA);
  shell.OnKeyDown('A');
  auto* brush = dynamic_cast<RecordingBrush*>(shell.GetBrush());
  ASSERT_NE(brush, nullptr);
  shell.SetSnapping(true);
  shell.Render({0.0f, 0.0f}, 1.0f);
  shell.OnMouseMove({0.0f, 0.0f}, {0.1234f, 0.0567f});
  anim_test::ExpectVec(shell.GetMousePosition(), 0.1125f, 0.05f);
  EXPECT_TRUE(brush->drags.empty()) << "no drag without Shift";
  Hold(keys::kShift, true);
  shell.OnMouseMove({0.1234f, 0.0567f}, {0.1634f, 0.0467f});
  shell.OnMouseMove({0.1634f, 0.0467f}, {0.1634f, 0.0767f});
  Hold(keys::kShift, false);
  ASSERT_EQ(brush->drags.size(), 2u);
  anim_test::ExpectVec(brush->drags[0], 0.04f, -0.01f);
  anim_test::ExpectVec(brush->drags[1], 0.0f, 0.03f);
  anim_test::ExpectVec(shell.GetMousePosition(), 0.1625f, 0.2f / 3.0f);
}

TEST_F(EditorShellTest, SnapshotsUndoAndRedoReloadTheTargetClearedFirst) {
  target_.value = 5;
  auto shell = std::make_unique<RecordingShell>(&target_, &calls_);
  EXPECT_EQ(shell->GetSnapshotIndex(), 1);
  EXPECT_EQ(shell->GetSnapshotCount(), 1);
  EXPECT_EQ(shell->SnapshotPath(), "autosave/auto_001");
  EXPECT_TRUE(std::filesystem::exists("autosave/auto_000")) << "slot 0 at construction";
  // A derived editor names its level after construction: the snapshots
  // start again under the name, so that undo finds slot 0.
  shell->SetLevelName("lvl");
  EXPECT_EQ(shell->GetSnapshotIndex(), 1);
  EXPECT_TRUE(std::filesystem::exists("autosave/lvl_000"));

  // Undo right after a snapshot reloads that snapshot; a second goes no
  // further than slot 0.
  target_.value = 7;
  shell->SaveSnapshot();  // lvl_001 = 7
  target_.value = 9;      // unsaved edit
  target_.calls.clear();
  shell->Undo();
  EXPECT_EQ(shell->GetSnapshotIndex(), 1);
  EXPECT_EQ(target_.value, 7) << "Clear before Load: an appending loader would give 16";
  EXPECT_EQ(target_.calls, (std::vector<std::string>{"clear", "load autosave/lvl_001"}));
  shell->Undo();
  EXPECT_EQ(shell->GetSnapshotIndex(), 0);
  EXPECT_EQ(target_.value, 5);
  target_.calls.clear();
  Hold(keys::kCtrl, true);
  shell->OnKeyDown(keys::kZ);  // Ctrl+Z at 0: nothing
  EXPECT_TRUE(target_.calls.empty());
  shell->OnKeyDown(keys::kX);  // Ctrl+X: Redo to 1
  Hold(keys::kCtrl, false);
  EXPECT_EQ(shell->GetSnapshotIndex(), 1);
  EXPECT_EQ(target_.value, 7);
  target_.calls.clear();
  shell->Redo();  // at count - 1
  EXPECT_EQ(shell->GetSnapshotIndex(), 1);
  EXPECT_TRUE(target_.calls.empty());

  // After a finished brush, only when asked.
  shell->RegisterBrush("A", 'A', &MakeA);
  shell->OnKeyDown('A');
  shell->GetBrush()->finished = true;
  shell->Tick(0.016f);
  EXPECT_EQ(shell->GetBrush(), nullptr);
  EXPECT_EQ(shell->GetSnapshotIndex(), 1);
  shell->SetSnapshotAfterBrush(true);
  shell->OnKeyDown('A');
  shell->GetBrush()->finished = true;
  Take();
  shell->Tick(0.016f);
  EXPECT_EQ(Take(), std::vector<std::string>{"finished"});
  EXPECT_EQ(shell->GetSnapshotIndex(), 2);
  EXPECT_EQ(shell->GetSnapshotCount(), 2);
  shell->OnKeyDown(keys::kSpace);  // Space takes one as well
  EXPECT_EQ(shell->GetSnapshotIndex(), 3);

  // A plug-in keeps its own counters: the parent's undo stays in the
  // parent's slots.
  RecordingTarget other;
  other.value = 100;
  auto* plugin = new TestPlugin(shell.get(), &other, &calls_);
  shell->SetPlugin(plugin);
  EXPECT_EQ(plugin->GetSnapshotIndex(), 1);
  EXPECT_EQ(plugin->GetLevelName(), "auto");
  EXPECT_EQ(shell->GetSnapshotIndex(), 3);
  EXPECT_EQ(shell->GetLevelName(), "lvl");
  shell->SetPlugin(nullptr);
  target_.value = 1;
  shell->Undo();
  EXPECT_EQ(target_.value, 7) << "slot 2 of the parent, not the plug-in's file";
}

// The frame Ctrl+G shows is the part of the virtual screen the window
// shows: a tall window crops the sides, a wide one the top and bottom.
TEST_F(EditorShellTest, TheVisibleAreaFrameOutlinesWhatTheWindowShows) {
  // The application owns its handler.
  auto* handler = new testing_util::StubWindowHandler;
  testing_util::BareApp app(handler, "", "frame_test.log");
  RecordingShell shell(&target_, &calls_);
  if (!shell.IsFrameShown()) {
    Hold(keys::kCtrl, true);
    shell.OnKeyDown(keys::kG);
    Hold(keys::kCtrl, false);
  }
  ASSERT_TRUE(shell.IsFrameShown());
  struct Case {
    float area[4];
  };
  for (const Case c : {Case{{0.125f, 0.0f, 0.875f, 1.0f}}, Case{{0.0f, 0.2f, 1.0f, 0.8f}}}) {
    for (int i = 0; i < 4; ++i) handler->viewport[i] = c.area[i];
    dd::DdMan& dd = dd::DdMan::Instance();
    dd.Clear();
    shell.Render({0.0f, 0.0f}, 1.0f);
    int frames = 0;
    for (int32_t i = 0; i < dd.Queued(dd::DdMan::kBox); ++i) {
      const dd::Box2D& box = dd.BoxAt(i);
      if (box.colour != EditorMain::kFrameColour) continue;
      ++frames;
      EXPECT_FLOAT_EQ(box.corner1.x, c.area[0]);
      EXPECT_FLOAT_EQ(box.corner1.y, c.area[1]);
      EXPECT_FLOAT_EQ(box.corner2.x, c.area[2]);
      EXPECT_FLOAT_EQ(box.corner2.y, c.area[3]);
    }
    EXPECT_EQ(frames, 1);
    dd.Clear();
  }
}

TEST_F(EditorShellTest, AThrottledRepeatActsAtOnceThenOnceAnInterval) {
  RecordingShell shell(&target_, &calls_);
  shell.interval = 0.1f;
  shell.RegisterBrush("A", 'A', &MakeA);
  shell.ResetKeyRepeat();
  shell.OnKeyDown('A');
  Take();
  shell.OnKeyRepeat(keys::kRight);  // at once after SetBrush
  shell.OnKeyRepeat(keys::kRight);  // within the interval: dropped
  EXPECT_EQ(Take(), std::vector<std::string>{"leftright 1"});
  for (int i = 0; i < 5; ++i) shell.Tick(0.016f);  // 0.08 s
  shell.OnKeyRepeat(keys::kUp);
  EXPECT_TRUE(Take().empty());
  for (int i = 0; i < 2; ++i) shell.Tick(0.016f);  // 0.112 s
  shell.OnKeyRepeat(keys::kUp);
  shell.OnKeyRepeat(keys::kDown);
  EXPECT_EQ(Take(), std::vector<std::string>{"updown -1"});
  // An unthrottled shell acts on every repeat; Page Down gives 10.
  shell.interval = -1.0f;
  shell.OnKeyRepeat(keys::kDown);
  shell.OnKeyRepeat(keys::kPageDown);
  EXPECT_EQ(Take(), (std::vector<std::string>{"updown 1", "updown 10"}));
}

TEST_F(EditorShellTest, PluginsPauseHideTakeTheDialogsAndCloseOnTheNextTick) {
  RecordingShell shell(&target_, &calls_);
  shell.RegisterBrush("A", 'A', &MakeA);
  auto* plugin = new TestPlugin(&shell, &target_, &calls_);
  shell.SetPlugin(plugin);
  EXPECT_EQ(Take(), std::vector<std::string>{"plugin open"});

  shell.OnMouseUp(EditorMain::kLeftButton, {0.5f, 0.5f});
  EXPECT_EQ(Take(), std::vector<std::string>{"plugin up"});

  // Pausing: the parent's brush does not tick.
  plugin->consumes = false;
  shell.OnKeyDown('A');
  ASSERT_NE(shell.GetBrush(), nullptr);
  shell.GetBrush()->finished = true;
  plugin->pauses = true;
  Take();
  shell.Tick(0.016f);
  EXPECT_EQ(Take(), std::vector<std::string>{"plugin tick"});
  EXPECT_NE(shell.GetBrush(), nullptr);
  plugin->pauses = false;
  shell.Tick(0.016f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"plugin tick", "finished"}));

  plugin->hides = true;
  EXPECT_FALSE(shell.IsOverlayShown());
  shell.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Take(), std::vector<std::string>{"plugin render"});

  plugin->handlesSaveLoad = true;
  shell.SaveDialog();
  EXPECT_EQ(Take(), std::vector<std::string>{"plugin save dialog"});

  // A requested close waits for the next tick, which ends there.
  shell.ClosePlugin(false);
  EXPECT_EQ(shell.GetPlugin(), plugin);
  shell.Tick(0.016f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"plugin tick", "plugin close"}));
  EXPECT_EQ(shell.GetPlugin(), nullptr);

  // An unknown name installs nothing and closes the current one.
  shell.SetPlugin(new TestPlugin(&shell, &target_, &calls_));
  Take();
  EXPECT_EQ(shell.OpenPlugin("no such plug-in"), nullptr);
  EXPECT_EQ(Take(), std::vector<std::string>{"plugin close"});
}

TEST_F(EditorShellTest, F9AndF10GoThroughThePlatformsDialogsAndAShortAnswerDoesNothing) {
  ScriptedPlatform platform;
  PlatformHooks hooks;
  hooks.platform = &platform;
  SetScriptServiceHooks(&hooks);

  RecordingShell shell(&target_, &calls_);
  shell.SetInitialFolder("layouts");
  shell.RegisterBrush("A", 'A', &MakeA);
  shell.OnKeyDown('A');
  target_.value = 4;
  target_.calls.clear();
  Take();
  platform.Queue("a.b");  // three characters: ignored
  shell.OnKeyDown(keys::kF9);
  EXPECT_EQ(shell.GetBrush(), nullptr) << "F9 drops the brush";
  ASSERT_EQ(platform.requests.size(), 1u);
  EXPECT_TRUE(platform.requests[0].save);
  EXPECT_EQ(platform.requests[0].title, "Save level File");
  EXPECT_EQ(platform.requests[0].defaultExtension, "lua");
  EXPECT_EQ(platform.requests[0].initialFolder, "layouts");
  EXPECT_TRUE(platform.requests[0].overwritePrompt);
  EXPECT_TRUE(target_.calls.empty());

  platform.Queue("level.lua");
  shell.OnKeyDown(keys::kF9);
  EXPECT_EQ(target_.calls, std::vector<std::string>{"save level.lua"});
  EXPECT_EQ(Take(), (std::vector<std::string>{"brush key 120", "shell key 120", "shell key 120", "saved"}));

  // A cancelled load changes nothing; a load clears first and zeroes the
  // counters, so the next snapshot overwrites slot 0.
  shell.SaveSnapshot();
  ASSERT_EQ(shell.GetSnapshotIndex(), 2);
  shell.OnKeyDown(keys::kF10);
  EXPECT_EQ(platform.requests.back().title, "Load level File");
  EXPECT_FALSE(platform.requests.back().save);
  EXPECT_EQ(shell.GetSnapshotIndex(), 2);
  target_.value = 1;
  target_.calls.clear();
  platform.Queue("level.lua");
  shell.OnKeyDown(keys::kF10);
  EXPECT_EQ(target_.calls, (std::vector<std::string>{"clear", "load level.lua"}));
  EXPECT_EQ(target_.value, 4);
  EXPECT_EQ(shell.GetSnapshotIndex(), 0);
  EXPECT_EQ(shell.GetSnapshotCount(), 0);
  EXPECT_EQ(shell.SnapshotPath(), "autosave/auto_000");
}

}  // namespace

namespace {

TEST_F(EditorShellTest, AnUnsavedRunsAutosaveIsWrittenOnItsCountdownAndOfferedBackOnTheNextOpen) {
  std::filesystem::remove_all("autosave");
  {
    RecordingShell shell(&target_, &calls_);
    shell.SetLevelName("lvl");
    shell.Open();
    EXPECT_FALSE(std::filesystem::exists("autosave/lvl")) << "no interval, no autosave";
    shell.SetAutosaveInterval(10.0f);
    target_.value = 3;
    shell.Tick(9.9f);
    EXPECT_FALSE(std::filesystem::exists("autosave/lvl"));
    // A new brush starts the countdown again.
    shell.RegisterBrush("A", 'A', &MakeA);
    shell.OnKeyDown('A');
    EXPECT_FLOAT_EQ(shell.GetAutosaveRemaining(), 10.0f);
    shell.Tick(9.9f);
    EXPECT_FALSE(std::filesystem::exists("autosave/lvl"));
    shell.Tick(0.2f);
    ASSERT_TRUE(std::filesystem::exists("autosave/lvl"));
    target_.value = 8;
    shell.Tick(10.0f);  // the next one overwrites it
  }
  // The next run opens on what the file holds: redo brings the work back,
  // undo leaves it again.
  target_.value = 1;
  RecordingShell shell(&target_, &calls_);
  shell.SetLevelName("lvl");
  shell.Open();
  shell.Redo();
  EXPECT_EQ(target_.value, 8);
  shell.Undo();
  EXPECT_EQ(target_.value, 1);

  // A save through F9 leaves nothing to offer.
  ScriptedPlatform platform;
  PlatformHooks hooks;
  hooks.platform = &platform;
  SetScriptServiceHooks(&hooks);
  platform.Queue("autosave/saved.lua");
  shell.SaveDialog();
  EXPECT_FALSE(std::filesystem::exists("autosave/lvl"));
  RecordingShell again(&target_, &calls_);
  again.SetLevelName("lvl");
  again.Open();
  const int32_t before = again.GetSnapshotCount();
  again.Redo();
  EXPECT_EQ(again.GetSnapshotCount(), before);
  EXPECT_EQ(target_.value, 1) << "nothing to redo";
}

}  // namespace
