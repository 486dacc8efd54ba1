/*
 * Joins the subsystems below the application to the application itself, the game flow, the UI and
 * the audio. Adapter classes answer the hooks of the window handler, the renderer, the cursors and
 * the scripts; GameApp::Services builds them in one Impl, hands out their addresses as it is
 * constructed and takes the global ones back in its destructor. In between, control comes from
 * below: a subsystem calls its hook, and the adapter looks up the renderer or the handler at that
 * moment, since either may be absent. The adapters hold references to the application, so it must
 * outlive them.
 */
#include "app/game_application_services.h"

#include "app/console.h"
#include "app/game_script_hooks.h"
#include "app/input_mouse.h"
#include "app/window_cursor.h"
#include "app/window_handler.h"
#include "app/window_handler_hooks.h"
#include "app/window_handler_native.h"
#include "app/window_resolution.h"
#include "audio/audio.h"
#include "core/data_files.h"
#include "core/file_io.h"
#include "core/lang_manager.h"
#include "core/line_rules.h"
#include "core/log.h"
#include "core/timer.h"
#include "core/service_hooks.h"
#include "core/strman.h"
#include "core/utf.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/screen_scale.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/dx9_graphics.h"
#include "gfx/graphics.h"
#include "gfx/graphics_host.h"
#include "platform/gfx/gl_system.h"
#include "platform/window/window.h"
#include "res/game_rms.h"
#include "ui/font_manager.h"
#include "ui/ui_manager.h"

namespace {

// Looked up anew on each call, so the plain callbacks further down need no captured application
// and can test for null instead.
GameApp* App() { return GameApp::Instance(); }

// The window handler asks the application, the renderer, the game flow and
// the audio through these.
class WindowHooks : public WindowHandlerHooks {
 public:
  explicit WindowHooks(GameApp& app) : app_(app) {}

  bool SleepWhenInactive() override { return app_.SleepWhenInactive(); }
  void ToggleFullscreen() override { app_.ToggleFullscreen(); }
  bool IsShuttingDown() override { return app_.IsShuttingDown(); }
  std::string DefaultLanguage() override { return app_.DefaultLanguage(); }
  bool LanguageFileExists(const std::string& language) override {
    return util::FileExists(app_.LanguageFilePath(language));
  }
  // With the application's own choice: the handler's flag is set only
  // after the offsets, when it switches to full screen.
  void ComputeScreenOffsets() override { app_.ComputeScreenOffsets(app_.IsFullscreen()); }
  bool ConfigBool(const std::string& key, bool defaultValue) override {
    return app_.ReadConfigBool(key, defaultValue);
  }
  std::u16string LocalizedText(const std::string& key, const std::u16string& fallback) override {
    // Only an empty text gives way to the fallback; anything else the table returns is shown as it
    // is.
    std::u16string text = lang::StrMan::Instance().GetText(key);
    return text.empty() ? fallback : text;
  }
  bool ShowQuitPrompt(const std::u16string& /*textKey*/) override { return false; }

  // The factory has to be installed before Graphics::Create and Init run, because it decides what
  // the renderer draws on. It captures the window by reference, so it must not be called once that
  // window is gone; the destructor of Services clears it.
  bool StartRenderer(platform::Window& window) override {
    // A window with a native one draws through OpenGL on it; without one
    // (scripted windows in tests) the factory installed stays in use.
    if (window.NativeHandle())
      Dx9Graphics::SetSystemFactory(
          [&window]() { return platform::gfx::CreateGlSystem(window.NativeHandle()); });
    Graphics* g = Graphics::Create();
    // The flag is tested besides the result of Init because a hard stop reaches the application
    // through Host::FatalStop, not through a return value. Any of the three failures deletes the
    // renderer, and the window handler gets false.
    if (!g || !g->Init() || app_.HadFatalStop()) {
      Graphics::DeleteInstance();
      return false;
    }
    return true;
  }
  void DisableRenderTargets() override {
    if (Graphics* g = Graphics::Instance()) g->renderTargetsDisabled = true;
  }
  // Without a renderer the screen metrics are updated directly, so code that lays itself out by
  // them still sees the new size.
  void SetVirtualScreenSize(int32_t width, int32_t height) override {
    if (Graphics* g = Graphics::Instance()) g->SetScreenSize(width, height);
    else UpdateScreenMetrics(width, height);
  }
  float PixelScale() override {
    const Graphics* g = Graphics::Instance();
    return g ? g->pixelScale : 1.0f;
  }
  // A missing renderer counts as usable here and as neither opening nor resetting below, so a
  // handler without one is not held up waiting for a device.
  bool IsDeviceUsable() override {
    Graphics* g = Graphics::Instance();
    return !g || g->IsDeviceUsable();
  }
  bool IsOpeningOrResetting() override {
    Graphics* g = Graphics::Instance();
    return g && (g->IsOpening() || g->IsResetting());
  }
  bool PickWideRes(int32_t& width, int32_t& height) override { return PickRendererResolution(true, width, height); }
  bool Pick43Res(int32_t& width, int32_t& height) override { return PickRendererResolution(false, width, height); }
  // Order matters: the fonts, the renderer and the screen scaler let go of their device objects
  // before the reset and get them back only after it succeeded. If the reset fails, none of the
  // restore steps below it runs and the caller gets false. A new owner of device objects needs a
  // place on both sides of ResetDevice.
  bool ResetDisplay(int32_t width, int32_t height, bool fullscreen) override {
    Graphics* g = Graphics::Instance();
    if (!g) return false;
    FontManager::Instance().ReleaseDeviceObjects();
    g->ReleaseDeviceObjects();
    gameflow::ScreenScale::Release();
    if (!g->ResetDevice(width, height, fullscreen)) return false;
    ui::UIManager::Instance().OnDeviceReset();
    FontManager::Instance().RestoreDeviceObjects();
    gameflow::ScreenScale::Restore();
    g->OnDeviceRestored();
    return true;
  }
  void OnFullscreenOrientationChanged() override {
    if (Graphics* g = Graphics::Instance()) g->orientationChanged = true;
  }

  // The resume time is stored before the state is told, so a state that reads it in its own
  // OnFocusGained finds the new value. With no current state the sound resumes; a state can keep
  // it paused by answering false to ResumesAudioOnFocus, and is still told of the focus.
  void OnFocusGained() override {
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    flow.SetResumeTime(util::Timer::Instance().GetTotalTime());
    gameflow::GameState* state = flow.GetCurrentState();
    if (!state || state->ResumesAudioOnFocus()) audio::Audio::Instance().ResumeAll();
    if (state) state->OnFocusGained();
  }
  void OnFocusLost() override {
    // Pausing asks nobody, unlike resuming: the sound stops even for a state that will not let it
    // resume by itself.
    audio::Audio::Instance().PauseAll();
    if (gameflow::GameState* state = gameflow::GameFlowManager::Instance().GetCurrentState()) state->OnFocusLost();
  }
  void OnSizeMoveStarted() override { audio::Audio::Instance().PauseAll(); }
  // Dragging or resizing the window follows the same rule for sound as the focus, but the state is
  // not told and the resume time stays as it was.
  void OnSizeMoveEnded() override {
    gameflow::GameState* state = gameflow::GameFlowManager::Instance().GetCurrentState();
    if (!state || state->ResumesAudioOnFocus()) audio::Audio::Instance().ResumeAll();
  }

 private:
  GameApp& app_;
};

// Full-screen resolution list of the renderer: scaled comparison, modes the
// renderer supports.
class RendererResolution : public WindowResolution {
 public:
  bool UsesScaledCompare() const override { return true; }
  bool IsModeSupported(uint32_t width, uint32_t height) const override {
    return gfx::IsDisplayModeSupported(width, height);
  }
};

// What the renderer reads of the window handler and asks of the application.
class Host : public gfx::GraphicsHost {
 public:
  explicit Host(GameApp& app) : app_(app) {}

  // With no handler the sizes come from the defaults of GraphicsHost, the window counts as active,
  // and the other yes-or-no questions are answered with false. The handler is fetched on each
  // call, so nothing here keeps a stale pointer to it.
  int32_t BaseWidth() override { return h() ? h()->GetBaseWidth() : GraphicsHost::BaseWidth(); }
  int32_t BaseHeight() override { return h() ? h()->GetBaseHeight() : GraphicsHost::BaseHeight(); }
  int32_t ClientWidth() override { return h() ? h()->GetClientWidth() : GraphicsHost::ClientWidth(); }
  int32_t ClientHeight() override { return h() ? h()->GetClientHeight() : GraphicsHost::ClientHeight(); }
  int32_t DesktopWidth() override { return h() ? h()->GetDesktopWidth() : GraphicsHost::DesktopWidth(); }
  int32_t DesktopHeight() override { return h() ? h()->GetDesktopHeight() : GraphicsHost::DesktopHeight(); }
  int32_t DesktopBits() override { return h() ? h()->GetDesktopBits() : GraphicsHost::DesktopBits(); }
  bool IsActive() override { return !h() || h()->IsActive(); }
  bool IsMinimised() override { return h() && h()->IsMinimised(); }
  bool IsSleeping() override { return h() && h()->IsSleeping(); }
  bool IsDesktopWide() override { return h() && h()->IsDesktopWide(); }
  bool IsWindowWide() override { return h() && h()->IsWindowWide(); }
  bool IsWidePicked() override { return h() && h()->IsWidePicked(); }
  void SetWidePicked(bool on) override {
    if (h()) h()->SetWidePicked(on);
  }
  bool IsPortrait() override { return h() && h()->IsPortrait(); }
  bool StartedPortrait() override { return h() && h()->StartedPortrait(); }
  void DestroyWindow() override {
    if (h()) h()->DestroyMainWindow();
  }
  // Returns to the renderer after setting the flag, so the renderer's code goes on running;
  // StartRenderer reads the flag afterwards and gives up the start.
  void FatalStop(const char* caption, const char* text) override {
    // The start fails and the program ends once it has shut down (with a
    // code that says it failed), instead of leaving without saving.
    LOG(MSG_FATAL) << caption << ": " << text;
    if (h()) h()->MessageBox(util::ToWide(caption), util::ToWide(text));
    app_.SetFatalStop();
  }
  void PlaceWindow(int32_t width, int32_t height, bool fullscreen, bool /*opening*/, int32_t& windowX,
                   int32_t& windowY) override {
    // The position is both input and output. A stored place of (-1, 40) centres the window because
    // one negative coordinate is enough, while (0, 0) is a real place and is kept.
    if (!h()) return;
    // The renderer forgets the window's place in full screen (-1): a window
    // it has no place for is centred, any other keeps where it is.
    h()->PlaceWindow(width, height, fullscreen, windowX < 0 || windowY < 0);
    // In full screen the caller's coordinates stay untouched, so the place of the window is
    // written back only while there is a window.
    if (fullscreen) return;
    windowX = h()->GetWindowX();
    windowY = h()->GetWindowY();
  }
  bool HasApplication() override { return true; }
  bool HasWindowHandler() override { return h() != nullptr; }
  void AddAppWarning(int32_t warning) override { app_.AddAppWarning(warning); }
  void ComputeScreenOffsets(bool fullscreen) override { app_.ComputeScreenOffsets(fullscreen); }
  int32_t ConfigInt(const char* key, int32_t defaultValue) override {
    // ReadConfigInt takes no default, so 0 stands for a missing value: with a default of 32, a
    // stored 16 gives 16, but a stored 0 gives 32. A setting for which 0 is meaningful cannot be
    // read through this call.
    const int32_t v = app_.ReadConfigInt(key);
    return v != 0 ? v : defaultValue;
  }
  // Starts both lists afresh from the base and desktop sizes of this moment. Modes are then
  // offered one by one, a size may be forced on both lists, and the pick comes last.
  void ResolutionListsBegin() override {
    for (RendererResolution& list : lists_)
      list.Begin(static_cast<uint32_t>(BaseWidth()), static_cast<uint32_t>(BaseHeight()),
                 static_cast<uint32_t>(DesktopWidth()), static_cast<uint32_t>(DesktopHeight()));
  }
  void ResolutionListOffer(int32_t list, uint32_t width, uint32_t height) override {
    // Only 0 and 1 index the array; an offer for any other list is dropped.
    if (list == 0 || list == 1) lists_[list].Consider(width, height);
  }
  void ResolutionListsForce(uint32_t width, uint32_t height) override {
    for (RendererResolution& list : lists_) list.SetForced(width, height);
  }
  bool ResolutionListPick(int32_t list, bool& desktopWide, uint32_t& width, uint32_t& height) override {
    if (list != 0 && list != 1) return false;
    // Filled in before the pick, so the caller learns the desktop's shape even when the list
    // yields no mode. With a wrong list number no output is written at all.
    desktopWide = IsWideDesktop(DesktopWidth(), DesktopHeight());
    return lists_[list].Pick(width, height);
  }

 private:
  WindowHandler* h() const { return app_.GetHandler(); }
  GameApp& app_;
  RendererResolution lists_[2];
};

// The cursors read their files through the file system.
class CursorFiles : public CursorHooks {
 public:
  bool ReadFile(const std::string& path, std::string& bytes) override {
    util::DataFile file;
    // On failure the caller's bytes are left as they were; on success the buffer is moved out of
    // the local file object rather than copied.
    if (!util::GetDataFiles().LoadFile(path, file)) return false;
    bytes = std::move(file.bytes);
    return true;
  }
};

// What the script services ask of the application, the UI and the game flow.
class ScriptHooks : public ScriptServiceHooks {
 public:
  explicit ScriptHooks(GameApp& app) : app_(app) {}
  std::string LanguageFilePath(const std::string& language) override { return app_.LanguageFilePath(language); }
  std::string DefaultLanguage() override { return app_.DefaultLanguage(); }
  std::string FontsFile() override { return app_.FontsFile(); }
  AppPlatform* GetPlatform() override { return app_.GetPlatform(); }
  lang::LangManager& Languages() override { return app_.Languages(); }
  void FindPlatformFile(std::string& fileName) override { ui::UIManager::Instance().FindPlatformFile(fileName); }
  void SetUILanguageName(const std::string& name) override { ui::UIManager::Instance().SetLanguage(name); }
  void OnUILanguageChanged() override { ui::UIManager::Instance().OnLanguageChanged(); }
  void RefreshAllText() override { ui::UIManager::Instance().RefreshAllText(); }
  void ReloadUIFonts() override { ui::UIManager::Instance().ReloadFonts(); }
  void SetEastAsianText(bool on) override { ui::UIManager::Instance().SetEastAsianText(on); }
  void StopBankLoops() override { audio::StopBankLoops(audio::Audio::Instance()); }
  void TellStatesLanguageChanged() override {
    // Goes through every state the flow manager holds, not just the current one, so a state
    // entered later does not show texts of the former language.
    for (gameflow::GameState* state : gameflow::GameFlowManager::Instance()) state->RefreshLocalizedContent();
  }
  void ShowPrompt(const std::string& titleKey, const std::string& textKey, const std::string& buttonKey) override {
    gameflow::UIPopupManager::Instance().ShowPrompt(titleKey, textKey, buttonKey, nullptr);
  }

 private:
  GameApp& app_;
};

// The record store's services: the text table, the handler's message box and
// the line-break rules of the language.
std::u16string StoreText(const char* key) { return lang::StrMan::Instance().GetText(key); }

// A message that arrives while there is no application or no handler is dropped without a trace.
void StoreMessageBox(const std::u16string& caption, const std::u16string& text) {
  if (GameApp* app = App(); app && app->GetHandler()) app->GetHandler()->MessageBox(caption, text);
}

}  // namespace

// Holds the adapters in one heap block whose address stays fixed, which the raw pointers given to
// the subsystems depend on.
struct GameApp::Services::Impl {
  explicit Impl(GameApp& app) : window(app), host(app), scripts(app) {
    // Both callbacks ask for the application when they run, not now. Without one, a shut-down
    // callback is ignored and the fonts file is the standard path.
    application.addShutdownCallback = [](void (*callback)(), bool early) {
      if (GameApp* a = App()) a->AddShutdownCallback(callback, early);
    };
    application.fontsFile = []() { return App() ? App()->FontsFile() : std::string("fonts/fonts.lua"); };
  }

  WindowHooks window;
  Host host;
  CursorFiles cursors;
  ScriptHooks scripts;
  hooks::Application application;
};

// Impl is complete before the first address is handed out. Only a native window handler takes the
// window hooks; any other kind fails the cast and goes without them.
GameApp::Services::Services(GameApp& app) : impl(std::make_unique<Impl>(app)) {
  if (auto* native = dynamic_cast<WindowHandlerNative*>(app.GetHandler())) native->SetHooks(&impl->window);
  Graphics::SetHost(&impl->host);
  // Mouse input is dropped while the renderer recovers its device.
  input::Mouse::SetCanRenderQuery([] {
    Graphics* g = Graphics::Instance();
    // No renderer means nothing to wait for, so the mouse input passes.
    return !g || g->CanRender();
  });
  WindowCursorManager::SetUseSystemCursorQuery([] {
    const GameRMS* store = GameRMS::Instance();
    // Before the record store exists the answer is no, and the game's own cursors are used.
    return store && store->UseSystemCursor();
  });
  WindowCursor::Instance().SetHooks(&impl->cursors);
  SetScriptServiceHooks(&impl->scripts);
  hooks::SetApplication(&impl->application);
  GameRMS::Hooks store;
  store.text = &StoreText;
  store.messageBox = &StoreMessageBox;
  // Keeps the line-break rules in step with the language the store reports.
  store.languageChanged = [](const std::string& name) { lang::Rules::Instance().SetLanguage(name); };
  GameRMS::SetHooks(store);
}

// This body runs before the impl member is destroyed, so the global hooks are withdrawn while the
// adapters behind them still exist. A hook added to the constructor needs its counterpart here, or
// a later call would reach a deleted object.
GameApp::Services::~Services() {
  WindowCursorManager::SetUseSystemCursorQuery(nullptr);
  input::Mouse::SetCanRenderQuery(nullptr);
  GameRMS::SetHooks(GameRMS::Hooks());
  hooks::SetApplication(nullptr);
  SetScriptServiceHooks(nullptr);
  WindowCursor::Instance().SetHooks(nullptr);
  Graphics::SetHost(nullptr);
  // Drops the factory StartRenderer may have installed, together with its reference to the window.
  Dx9Graphics::SetSystemFactory(nullptr);
}
