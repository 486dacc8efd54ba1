/*
 * Checks key bindings that, with Ctrl and Alt held, release the loaded resources or reload the
 * fonts. The modifiers are read from SDL's process-wide state, so a test sets them with
 * SDL_SetModState before it delivers a key, and the fixture clears them before and after. The
 * resource manager is shared by the process too and is emptied at both ends. Two tests call
 * OnKeyDown on their own object directly, while the last one sends keys through the keyboard hub,
 * where being enabled decides who is called.
 */
#include "app/auto_reload.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "common/fake_fonts.h"
#include "res/archive_fixture.h"
#include "res/resman.h"

namespace {

using res::ResMan;
using res::TZKResourceFile;

// A surface that counts its releases.
class CountingSurface : public TZKResourceFile {
 public:
  CountingSurface() { kind_ = kKindSurface; }
  // Becomes ready without looking at any data; the files the fixture writes hold a single letter,
  // not an image.
  void OnFileLoaded() override { state_ = kReady; }
  void Release() override {
    ++released;
    state_ = kReleased;
  }
  int released = 0;
};

TZKResourceFile* MakeSurface() { return new CountingSurface(); }

input::KeyState Key(uint32_t code) {
  input::KeyState k;
  k.code = code;
  k.down = true;
  return k;
}

class AutoReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetModState(KMOD_NONE);
    ResMan::Instance().Clear();
    folder_.Dir().Write("pictures/a.png", "a");
    folder_.Dir().Write("pictures/b.png", "b");
    ResMan::Instance().RegisterExtension("png", &MakeSurface);
  }
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    ResMan::Instance().Clear();
  }

  testing_util::InTempFolder folder_;
  testing_util::FakeFontService fonts_;
  AutoReload reload_;
};

TEST_F(AutoReloadTest, CtrlAltIReleasesEveryResourceAndNoOtherModifierMixDoes) {
  auto* a = static_cast<CountingSurface*>(ResMan::Instance().Get("pictures/a.png"));
  auto* b = static_cast<CountingSurface*>(ResMan::Instance().Get("pictures/b.png"));
  ASSERT_TRUE(a && b);
  b->AddUse();  // in use: released all the same

  // The counts add up over the table, since the same two surfaces serve every row: the four mixes
  // without both keys leave 0, Ctrl with Alt makes 1, and the right-hand keys with Shift added
  // make 2, so an extra Shift does not block the binding.
  const struct {
    uint16_t mods;
    int released;
  } cases[] = {
      {KMOD_NONE, 0}, {KMOD_LCTRL, 0}, {KMOD_RALT, 0}, {KMOD_LSHIFT, 0}, {KMOD_LCTRL | KMOD_LALT, 1},
      {KMOD_RCTRL | KMOD_RALT | KMOD_LSHIFT, 2},
  };
  for (const auto& c : cases) {
    SDL_SetModState(static_cast<SDL_Keymod>(c.mods));
    reload_.OnKeyDown(Key(AutoReload::kResourceKey));
    EXPECT_EQ(a->released, c.released) << "modifiers " << c.mods;
    EXPECT_EQ(b->released, c.released) << "modifiers " << c.mods;
  }
  EXPECT_EQ(fonts_.reloads, 0);
}

TEST_F(AutoReloadTest, CtrlAltFReloadsTheFontsAndKeepsThatBindingAgainstASecond) {
  int other = 0;
  // The font key is already taken in a fresh object, so this returns false and the callback never
  // runs; other stays 0.
  EXPECT_FALSE(reload_.AddBinding(AutoReload::kFontKey, [](void* n) { ++*static_cast<int*>(n); }, &other));
  SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LALT));
  reload_.OnKeyDown(Key(AutoReload::kFontKey));
  EXPECT_EQ(fonts_.reloads, 1);
  EXPECT_EQ(other, 0);

  // A key of its own takes a new binding; an empty callback does nothing.
  EXPECT_TRUE(reload_.AddBinding(82, [](void* n) { ++*static_cast<int*>(n); }, &other));
  EXPECT_TRUE(reload_.AddBinding(83, nullptr, nullptr));
  reload_.OnKeyDown(Key(82));
  reload_.OnKeyDown(Key(83));
  reload_.OnKeyDown(Key(84));
  EXPECT_EQ(other, 1);
  EXPECT_EQ(fonts_.reloads, 1);
  ASSERT_NE(reload_.FindBinding(82), nullptr);
  EXPECT_EQ(reload_.FindBinding(82)->key, 82u);
  EXPECT_EQ(reload_.FindBinding(84), nullptr);
}

TEST_F(AutoReloadTest, TheKeyboardHubDeliversToTheEnabledListener) {
  // The process's object listens too; it stays out of the count.
  AutoReload& process = AutoReload::Instance();
  EXPECT_TRUE(process.IsEnabled());
  EXPECT_NE(process.FindBinding(AutoReload::kResourceKey), nullptr);
  // Left enabled, it would answer the same key press as reload_ and raise the counts below.
  process.SetEnabled(false);
  SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_LALT));
  input::Keyboard& keys = input::Keyboard::Instance();
  keys.ResetState();
  reload_.SetEnabled(false);
  keys.OnKeyDown(AutoReload::kFontKey);
  keys.OnKeyUp(AutoReload::kFontKey);
  EXPECT_EQ(fonts_.reloads, 0);
  reload_.Enable();
  keys.OnKeyDown(AutoReload::kFontKey);
  keys.OnKeyUp(AutoReload::kFontKey);
  EXPECT_EQ(fonts_.reloads, 1);
  keys.ResetState();
  process.Enable();
}

}  // namespace
