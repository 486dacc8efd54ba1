// The console's ":edit TYPE NAME": for a cheat profile it opens the effect
// of that type from "cutscenes/NAME.lua" in the developer overlay, turns
// its editor on, ticks and draws it and hands it the keys and the mouse; a
// second ":edit" turns the editor off and closes it. Without cheats, or for
// an unknown type or a missing file, nothing opens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/anim_fixture.h"
#include "app/console.h"
#include "app/input_keyboard.h"
#include "common/bare_app.h"
#include "core/scripthelper.h"
#include "core/write_lua.h"
#include "cutscene/vfx_entry.h"
#include "editor/effect_edit_overlay.h"
#include "gameflow/game_state.h"

namespace {

// The test registers a recording effect type, drives the console and the overlay, and compares
// what the effect wrote down with an exact, ordered list. The factory creates the effects, so the
// test cannot hand them a log of their own; they write through one static pointer to the fixture's
// vector. That pointer has to be set before an effect is created and has to stay set until the
// overlay is gone. The app object supplies the cheat flag that decides whether the command may
// open anything.
struct EditedFX : cutscene::VFXEntry {
  // The logging methods use this pointer without a null check, so an effect may only be called
  // between SetUp and TearDown.
  static inline std::vector<std::string>* log = nullptr;
  bool Clear() override { return true; }
  void Tick(float, bool) override { log->push_back("tick"); }
  void Render(const math::Vec2&, float) override { log->push_back("render"); }
  void RenderDebug(const math::Vec2&, float) override {}
  bool WriteData(WriteLua&) override { return true; }
  bool ReadData(script::LuaState*) override {
    log->push_back("read");
    return true;
  }
  void OnKeyDown(const int32_t* key) override { log->push_back("key " + std::to_string(*key)); }
  void OnMouseDown(const math::Vec2&, int32_t button) override { log->push_back("down " + std::to_string(button)); }
  void SetTime(float) override {}
  bool IsEditing() const override { return editing; }
  // The flag flips before the entry is written, so the log names the new state: the first call
  // gives "editor on", the second "editor off".
  void ToggleEditor() override {
    editing = !editing;
    log->push_back(editing ? "editor on" : "editor off");
  }
  void Restart() override {}
  void Stop() override {}
  void ResetState() override {}
  void ReleaseImages() override {}
  void Rewind() override {}
  std::string GetEntryType() const override { return "EditedFX"; }
  bool editing = false;
};

class CheatsApp : public testing_util::BareApp {
 public:
  // The flag is fixed here, so going from a plain to a cheat profile takes a new app object.
  explicit CheatsApp(bool cheat) : BareApp(nullptr, "", "edit_test.log"), cheat_(cheat) {}
  bool IsCheatMode() override { return cheat_; }

 private:
  bool cheat_;
};

class EffectEditTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    EditedFX::log = &calls_;
    // The name has to match the TYPE word of the commands below exactly.
    cutscene::VFXEntryFactory::Instance().Register("EditedFX", []() -> cutscene::VFXEntry* { return new EditedFX; });
    // ReadData above never looks at the Lua state, so the file needs no data; it only has to exist
    // and load.
    anim_test::WriteFile("cutscenes/test_edit.lua", "-- an effect file\n");
    editor::EffectEditOverlay::Install();
  }
  void TearDown() override {
    // A failed ASSERT can leave the overlay open. Uninstalling it while the log still points to
    // calls_ means that a last call to the effect is recorded and does not go through a null
    // pointer.
    editor::EffectEditOverlay::Uninstall();
    app_.reset();
    EditedFX::log = nullptr;
    AnimTest::TearDown();
  }
  std::vector<std::string> calls_;
  std::unique_ptr<CheatsApp> app_;
};

TEST_F(EffectEditTest, EditOpensTheEffectsEditorOverEveryScreenAndASecondEditClosesIt) {
  console::Console& console = console::Console::Instance();
  app_ = std::make_unique<CheatsApp>(false);
  console.Execute(":edit EditedFX test_edit");
  EXPECT_EQ(editor::EffectEditOverlay::Current(), nullptr) << "cheat profiles only";
  app_ = std::make_unique<CheatsApp>(true);
  console.Execute(":edit NoSuchType test_edit");
  EXPECT_EQ(editor::EffectEditOverlay::Current(), nullptr);
  console.Execute(":edit EditedFX no_such_file");
  EXPECT_EQ(editor::EffectEditOverlay::Current(), nullptr);
  // The list compared below must start with the command that succeeds.
  calls_.clear();

  console.Execute(":edit EditedFX test_edit");
  editor::EffectEditOverlay* overlay = editor::EffectEditOverlay::Current();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(gameflow::DeveloperOverlay::Get(), overlay);
  ASSERT_NE(overlay->GetEffect(), nullptr);
  EXPECT_TRUE(overlay->GetEffect()->IsEditing());
  overlay->Tick(0.016f);
  overlay->Render();
  // The key goes in through the keyboard singleton and not through the overlay, so this also
  // checks that the two are connected. The release adds no entry.
  input::Keyboard::Instance().OnKeyDown('H');
  input::Keyboard::Instance().OnKeyUp('H');
  input::ButtonState left;
  input::PointerState pointer;
  overlay->OnMouseDown(left, pointer);
  // The order matters as much as the entries: the data is read before the editor is turned on. 'H'
  // has the character code 72, hence "key 72", and the default button state arrives as button 0.
  EXPECT_EQ(calls_, (std::vector<std::string>{"read", "editor on", "tick", "render", "key 72", "down 0"}));

  calls_.clear();
  console.Execute(":edit");
  EXPECT_EQ(editor::EffectEditOverlay::Current(), nullptr);
  EXPECT_EQ(gameflow::DeveloperOverlay::Get(), nullptr);
  EXPECT_EQ(calls_, std::vector<std::string>{"editor off"});
}

}  // namespace
