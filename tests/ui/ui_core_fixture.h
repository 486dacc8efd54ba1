#pragma once
// What the UI toolkit tests share: a renderer on the recording device
// (800 x 600), the test font as the UI's default font, a fresh working
// folder for the panel, sprite and image files a test writes, the UI
// manager, the sprite sets and the mouse hub put back to their start before
// and after, services that record the sounds and the panels loaded, and a
// console handler that records every script line run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/console.h"
#include "app/game_application.h"
#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "common/bare_app.h"
#include "common/log_capture.h"
#include "common/stub_window_handler.h"
#include "core/write_lua.h"
#include "platform/gfx/image/image_file.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_services.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"
#include "ui_fixture.h"

namespace ui_test {

// Sounds played and panels loaded, in order.
class RecordingServices : public ui::UIServices {
 public:
  RecordingServices() { ui::SetUIServices(this); }
  ~RecordingServices() override { ui::SetUIServices(nullptr); }
  RecordingServices(const RecordingServices&) = delete;
  RecordingServices& operator=(const RecordingServices&) = delete;
  void PlaySound(const std::string& name) override { sounds.push_back(name); }
  void OnPanelLoaded(ui::UIWidget* panel) override { panels.push_back(panel->GetName()); }
  std::vector<std::string> sounds;
  std::vector<std::string> panels;
};

// Every line the console is given, consumed before Lua sees it.
class ScriptRecorder {
 public:
  ScriptRecorder() { console::Console::Instance().AddCommandHandler(this, &Take, this); }
  ~ScriptRecorder() { console::Console::Instance().RemoveCommandHandler(this); }
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;
  std::vector<std::string> lines;

 private:
  static bool Take(const std::string& line, void* self) {
    static_cast<ScriptRecorder*>(self)->lines.push_back(line);
    return true;
  }
};

// An application over a window handler whose viewport the test sets; only
// what the UI reads of them (the layout's screen rectangle, version tags).
class LayoutApp : public testing_util::BareApp {
 public:
  explicit LayoutApp(testing_util::StubWindowHandler* handler, const std::string& log)
      : BareApp(handler, "", log) {}
  bool UseVersionTags() override { return versionTags; }
  bool versionTags = true;
};

class UICoreTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    Open(800, 600);
    font_ = &RegisterTestFont("SmallFont");
    ResetUI();
  }
  void TearDown() override {
    ResetUI();
    app_.reset();
    FontTest::TearDown();
  }
  static void ResetUI() {
    ui::UIManager::Instance().Reset();
    ui::SpriteSet::Instance().Clear();
    ui::SpriteSet::Instance().lazyLoading = false;
    ui::UISprite::SkipImageLoading = false;
    input::Mouse::Instance().ResetState();
    input::Keyboard::Instance().ResetState();
  }

  ui::UIManager& UI() { return ui::UIManager::Instance(); }

  // A file of the working folder.
  void WriteFile(const std::string& name, const std::string& text) {
    const std::filesystem::path path(name);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // A PNG of the pixels (0xAARRGGBB, rows from the top).
  void WritePng(const std::string& name, uint32_t w, uint32_t h, const std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(platform::gfx::EncodePng(pixels.data(), w, h, w * 4, true, &png));
    const std::filesystem::path path(name);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
  }
  void WritePng(const std::string& name, uint32_t w, uint32_t h, uint32_t argb) {
    WritePng(name, w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb));
  }

  // The panel file's text written under the name and loaded.
  ui::UIWidget* LoadPanelText(const std::string& name, const std::string& text) {
    WriteFile(name, text);
    return UI().LoadPanel(name);
  }

  // An application whose window shows the whole virtual screen.
  LayoutApp& MakeApp() {
    handler_ = new testing_util::StubWindowHandler();
    app_ = std::make_unique<LayoutApp>(handler_, folder_.Path() + "/test.log");
    return *app_;
  }

  // The player's pointer and keys as the window feeds them: through the
  // mouse and keyboard hubs, whose listener the UI manager is.
  static void HubMove(const math::Vec2& p) { input::Mouse::Instance().OnMove(p); }
  static void HubPress(const math::Vec2& p, int32_t button = 0) {
    HubMove(p);
    input::Mouse::Instance().OnButtonDown(button);
  }
  static void HubRelease(const math::Vec2& p, int32_t button = 0) {
    HubMove(p);
    input::Mouse::Instance().OnButtonUp(button, 0);
  }
  static void HubClick(const math::Vec2& p, int32_t button = 0) {
    HubPress(p, button);
    HubRelease(p, button);
  }
  static void HubWheel(const math::Vec2& p, int32_t step) {
    HubMove(p);
    input::Mouse::Instance().OnWheel(step);
  }
  // Each character typed, as the window's text input delivers it.
  static void HubType(std::u16string_view text) {
    for (char16_t c : text) input::Keyboard::Instance().OnChar(c);
  }
  static void HubKey(uint32_t code) {
    input::Keyboard::Instance().OnKeyDown(code);
    input::Keyboard::Instance().OnKeyUp(code);
  }

  // A plain widget at a place, added to a parent (or made a panel).
  ui::UIWidget* Add(ui::UIWidget* parent, const std::string& name, math::Vec2 pos, math::Vec2 size) {
    auto* w = new ui::UIWidget(parent, name);
    if (parent) {
      EXPECT_TRUE(parent->AddChild(w));
    }
    w->SetPos(pos);
    w->SetSize(size);
    if (!parent) UI().AddPanel(w);
    return w;
  }

  gfx_test::WorkingFolder folder_;
  RecordingServices services_;
  ScriptRecorder scripts_;
  TestFont* font_ = nullptr;
  testing_util::StubWindowHandler* handler_ = nullptr;
  std::unique_ptr<LayoutApp> app_;
};

}  // namespace ui_test
