// The minigame editor base over the real keyboard and mouse hubs: input off
// until it opens, the key press that opened it kept from the shell (also
// while held), the editor key closing it on the minigame's next tick, and
// nothing reaching it while the console is open.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "editor/editor_brush.h"
#include "hom/minigame/hom_minigame_editor.h"
#include "minigame_base_fixture.h"

namespace minigame_base_test {

namespace {

constexpr uint32_t kF1 = 0x70;
constexpr uint32_t kKeyA = 'A';

// A brush that writes down what the shell hands it.
class NoteBrush : public editor::EditorBrush {
 public:
  using EditorBrush::EditorBrush;
  void Render(const math::Vec2&, float) override {}
  bool OnKey(int32_t key) override {
    Journal().push_back("brush key " + std::to_string(key));
    return true;
  }
  void OnPress() override { Journal().push_back("brush press"); }
  void OnLeftRight(int32_t step) override { Journal().push_back("brush step " + std::to_string(step)); }
};

class TestEditor : public hom::HOMMinigameEditorBase {
 public:
  explicit TestEditor(hom::HOMMinigameBase* minigame) : HOMMinigameEditorBase(minigame) {
    SetBrush(new NoteBrush(this));
  }
  ~TestEditor() override { Journal().push_back("editor deleted"); }
  void OnClose() override {
    Journal().push_back("editor closes");
    HOMMinigameEditorBase::OnClose();
  }
};

class EditingKind : public TestKind {
 public:
  using TestKind::TestKind;
  bool HasEditor() override { return true; }
  void OpenEditor(bool) override {
    if (editor) return;
    editor = new TestEditor(this);
    editor->Open();
  }
  void OnEditorClosed() override { Journal().push_back("editor closed"); }
};

// What opens the editor in the game: a listener ahead of the editor that
// takes the developer's key.
class Opener : public input::KeyboardListener {
 public:
  explicit Opener(hom::HOMMinigameBase* minigame) : minigame_(minigame) {}
  void OnKeyDown(const input::KeyState& key) override {
    if (key.code == opensOn && !minigame_->IsEditing()) minigame_->OpenEditor(true);
  }
  uint32_t opensOn = kF1;

 private:
  hom::HOMMinigameBase* minigame_;
};

class MinigameEditorTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    input::Keyboard::Instance().ResetState();
    input::Mouse::Instance().ResetState();
    // The console listens to the keyboard from its first use on.
    console::Console::Instance().SetOpen(false);
    Journal().clear();
  }
  void TearDown() override {
    console::Console::Instance().SetOpen(false);
    game.reset();
    input::Keyboard::Instance().ResetState();
    input::Mouse::Instance().ResetState();
    MinigameTest::TearDown();
  }
  static void Press(uint32_t key) { input::Keyboard::Instance().OnKeyDown(key); }
  static void Release(uint32_t key) { input::Keyboard::Instance().OnKeyUp(key); }
  // A frame: the hub tells of held keys, the minigame ticks (and with it
  // its editor).
  void Frame() {
    input::Keyboard::Instance().Update(1.0f / 60.0f);
    game->Tick(1.0f / 60.0f);
  }
  TestEditor* Editor() { return static_cast<TestEditor*>(game->editor); }
  // The journal's brush and editor lines.
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    for (const std::string& line : Take())
      if (line.rfind("brush", 0) == 0 || line.rfind("editor", 0) == 0) out.push_back(line);
    return out;
  }

  std::unique_ptr<EditingKind> game = std::make_unique<EditingKind>(&room);
};

TEST_F(MinigameEditorTest, TheKeyThatOpenedTheEditorNeverReachesItEvenHeldButTheNextPressDoes) {
  Opener opener(game.get());
  Press(kF1);
  ASSERT_TRUE(game->IsEditing());
  EXPECT_TRUE(Editor()->IsJustOpened());
  EXPECT_FALSE(Editor()->IsCloseRequested()) << "the editor key that opened it does not close it";
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(Editor()->IsCloseRequested());
  EXPECT_TRUE(game->IsEditing());
  EXPECT_EQ(Heard(), std::vector<std::string>{}) << "held: nothing reaches the shell";
  Release(kF1);

  Press(kKeyA);
  EXPECT_EQ(Heard(), std::vector<std::string>{"brush key 65"}) << "the next press reaches the shell";
  Release(kKeyA);

  // Opened by another key (the minigame opening its editor as it starts
  // would be the same): pressed again before any tick, it is still kept
  // back until it is let go.
  game->editor->OnClose();
  delete game->editor;
  game->editor = nullptr;
  opener.opensOn = kKeyA;
  Take();
  Press(kKeyA);
  ASSERT_TRUE(game->IsEditing());
  EXPECT_EQ(Heard(), std::vector<std::string>{});
  Release(kKeyA);
  EXPECT_FALSE(Editor()->IsJustOpened()) << "letting go of the key clears it";
  Press(kKeyA);
  EXPECT_EQ(Heard(), std::vector<std::string>{"brush key 65"});
}

TEST_F(MinigameEditorTest, TheEditorKeyClosesItOnTheMinigamesNextTick) {
  const size_t keyboardListeners = input::Keyboard::Instance().ListenerCount();
  game->editorPending = true;
  game->Start();
  ASSERT_TRUE(game->IsEditing()) << "a pending editor opens as the minigame starts";
  EXPECT_FALSE(game->editorPending);
  EXPECT_EQ(input::Keyboard::Instance().ListenerCount(), keyboardListeners + 1);
  Frame();
  input::Mouse::Instance().OnMove({0.5f, 0.5f});
  input::Mouse::Instance().OnButtonDown(0);
  input::Mouse::Instance().OnButtonUp(0, 0);
  input::Mouse::Instance().OnWheel(1);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"brush press", "brush step 5"}));

  Press(kF1);
  EXPECT_TRUE(Editor()->IsCloseRequested());
  EXPECT_TRUE(game->IsEditing()) << "closed by the minigame's tick";
  Release(kF1);
  Press(kKeyA);
  input::Mouse::Instance().OnButtonDown(0);
  input::Mouse::Instance().OnWheel(1);
  EXPECT_FALSE(Editor()->OnMouseDown(editor::EditorMain::kLeftButton, {0.5f, 0.5f}));
  EXPECT_FALSE(Editor()->OnMouseWheel(1));
  EXPECT_EQ(Heard(), std::vector<std::string>{}) << "nothing reaches it once the close is asked";
  EXPECT_FALSE(Editor()->input::KeyboardListener::IsEnabled());
  EXPECT_FALSE(Editor()->input::MouseListener::IsEnabled());

  game->Tick(1.0f / 60.0f);
  EXPECT_FALSE(game->IsEditing());
  EXPECT_EQ(Heard(), (std::vector<std::string>{"editor closes", "editor deleted", "editor closed"}));
  EXPECT_EQ(input::Keyboard::Instance().ListenerCount(), keyboardListeners) << "it left the keyboard hub";
}

TEST_F(MinigameEditorTest, NoKeysReachTheEditorWhileTheConsoleIsOpen) {
  TestEditor unopened(game.get());
  EXPECT_FALSE(unopened.input::KeyboardListener::IsEnabled()) << "input is off until it opens";
  EXPECT_FALSE(unopened.input::MouseListener::IsEnabled());
  EXPECT_EQ(unopened.GetMinigame(), game.get());

  game->OpenEditor(true);
  Frame();
  console::Console::Instance().SetOpen(true);
  Press(kKeyA);
  Release(kKeyA);
  Press(kF1);
  Release(kF1);
  EXPECT_EQ(Heard(), std::vector<std::string>{});
  EXPECT_FALSE(Editor()->IsCloseRequested()) << "not even the editor key";
  console::Console::Instance().SetOpen(false);
  Press(kKeyA);
  EXPECT_EQ(Heard(), std::vector<std::string>{"brush key 65"});
}

}  // namespace

}  // namespace minigame_base_test
