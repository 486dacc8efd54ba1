/*
 * Connects the layers below to the application through small adapter objects. The ShellServices
 * constructor builds them around one GameApp and hands them, with a few plain functions, to
 * process-wide setters; the destructor clears those setters before the adapters die, so the
 * GameApp must outlive the ShellServices. The window handler and the renderer are looked up at
 * each call instead of being stored. Either may be missing, and the code tests for that before
 * using them. The hook classes in the second half forward to the application or to the current
 * renderer in the same way.
 */
#include "app/shell_services.h"

#include "app/game_application.h"
#include "app/input_mouse.h"
#include "app/window_handler.h"
#include "app/window_resolution.h"
#include "base/file_io.h"
#include "base/log.h"
#include "core/data_files.h"
#include "core/lang_manager.h"
#include "core/line_rules.h"
#include "core/service_hooks.h"
#include "core/strman.h"
#include "core/utf.h"
#include "gfx/dx9_graphics.h"
#include "gfx/graphics.h"
#include "gfx/graphics_host.h"
#include "platform/gfx/gl_system.h"
#include "platform/window/window.h"
#include "res/game_rms.h"

namespace {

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

  // While there is no window handler, the base class's own answer stands in for this size and the
  // six after it.
  int32_t BaseWidth() override { return h() ? h()->GetBaseWidth() : GraphicsHost::BaseWidth(); }
  int32_t BaseHeight() override { return h() ? h()->GetBaseHeight() : GraphicsHost::BaseHeight(); }
  int32_t ClientWidth() override { return h() ? h()->GetClientWidth() : GraphicsHost::ClientWidth(); }
  int32_t ClientHeight() override { return h() ? h()->GetClientHeight() : GraphicsHost::ClientHeight(); }
  int32_t DesktopWidth() override { return h() ? h()->GetDesktopWidth() : GraphicsHost::DesktopWidth(); }
  int32_t DesktopHeight() override { return h() ? h()->GetDesktopHeight() : GraphicsHost::DesktopHeight(); }
  int32_t DesktopBits() override { return h() ? h()->GetDesktopBits() : GraphicsHost::DesktopBits(); }
  // With no handler the window counts as active, while the state tests that follow, down to
  // StartedPortrait, answer false. The renderer is thus never told that a missing window is asleep
  // or minimised.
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
  void FatalStop(const char* caption, const char* text) override {
    // The start fails and the program ends once it has shut down (with a
    // code that says it failed), instead of leaving without saving.
    LOG(MSG_FATAL) << caption << ": " << text;
    if (h()) h()->SystemMessageBox(util::ToWide(caption), util::ToWide(text));
    // StartRenderer reads this flag after Init, so a fatal stop raised while the renderer starts
    // makes the start fail even if Init itself returned true.
    app_.SetFatalStop();
  }
  void PlaceWindow(int32_t width, int32_t height, bool fullscreen, bool /*opening*/, int32_t& windowX,
                   int32_t& windowY) override {
    // Without a handler windowX and windowY keep the values the caller passed in.
    if (!h()) return;
    // The renderer forgets the window's place in full screen (-1): a window
    // it has no place for is centred, any other keeps where it is.
    h()->PlaceWindow(width, height, fullscreen, windowX < 0 || windowY < 0);
    // Full screen leaves the two coordinates untouched. In a window they receive the place the
    // handler reports after the move, which may differ from what came in, for instance when the
    // window was centred.
    if (fullscreen) return;
    windowX = h()->GetWindowX();
    windowY = h()->GetWindowY();
  }
  bool HasApplication() override { return true; }
  bool HasWindowHandler() override { return h() != nullptr; }
  void AddAppWarning(int32_t warning) override { app_.AddAppWarning(warning); }
  void ComputeScreenOffsets(bool fullscreen) override { app_.ComputeScreenOffsets(fullscreen); }
  int32_t ConfigInt(const char* key, int32_t defaultValue) override {
    const int32_t v = app_.ReadConfigInt(key);
    // A 0 counts as not set: with a default of 32, a 0 read from the configuration comes back as
    // 32, and a 16 stays 16.
    return v != 0 ? v : defaultValue;
  }
  void ResolutionListsBegin() override {
    // Both lists start from the same base and desktop sizes; what sets them apart afterwards is
    // the modes offered to each.
    for (RendererResolution& list : lists_)
      list.Begin(static_cast<uint32_t>(BaseWidth()), static_cast<uint32_t>(BaseHeight()),
                 static_cast<uint32_t>(DesktopWidth()), static_cast<uint32_t>(DesktopHeight()));
  }
  void ResolutionListOffer(int32_t list, uint32_t width, uint32_t height) override {
    // Offers for a list other than 0 or 1 are ignored, which keeps the index inside the array of
    // two.
    if (list == 0 || list == 1) lists_[list].Consider(width, height);
  }
  void ResolutionListsForce(uint32_t width, uint32_t height) override {
    // The forced size goes to both lists, so it applies whichever of them is picked from later.
    for (RendererResolution& list : lists_) list.SetForced(width, height);
  }
  bool ResolutionListPick(int32_t list, bool& desktopWide, uint32_t& width, uint32_t& height) override {
    // A wrong list number returns before any out parameter is written. With a valid one,
    // desktopWide is set before Pick runs, so it holds the desktop's shape even when Pick returns
    // false.
    if (list != 0 && list != 1) return false;
    desktopWide = IsWideDesktop(DesktopWidth(), DesktopHeight());
    return lists_[list].Pick(width, height);
  }

 private:
  // Asks the application each time, so a handler that is created or removed after this host was
  // built is noticed. The result may be null and has to be tested by the caller.
  WindowHandler* h() const { return app_.GetHandler(); }
  GameApp& app_;
  RendererResolution lists_[2];
};

// The record store's services: the text table, the handler's message box and
// the line-break rules of the language.
class StoreHooks : public GameRMS::Hooks {
 public:
  explicit StoreHooks(GameApp& app) : app_(app) {}
  std::u16string Text(const char* key) override { return lang::StrMan::Instance().GetText(key); }
  void MessageBox(const std::u16string& caption, const std::u16string& text) override {
    // Without a window handler no box appears and the call simply returns.
    if (WindowHandler* handler = app_.GetHandler()) handler->MessageBox(caption, text);
  }
  void LanguageChanged(const std::string& name) override { lang::Rules::Instance().SetLanguage(name); }

 private:
  GameApp& app_;
};

// The core's view of the application.
class ApplicationHooks : public hooks::Application {
 public:
  explicit ApplicationHooks(GameApp& app) : app_(app) {}
  void AddShutdownCallback(void (*callback)(), bool early) override { app_.AddShutdownCallback(callback, early); }
  std::string FontsFile() override { return app_.FontsFile(); }

 private:
  GameApp& app_;
};

}  // namespace

// Holds the adapters in one heap object, so the addresses given to the setters stay fixed as long
// as ShellServices lives, and the header needs to know none of these types.
struct ShellServices::Impl {
  explicit Impl(GameApp& app) : host(app), store(app), application(app) {}

  Host host;
  StoreHooks store;
  ApplicationHooks application;
};

// The setters hold one value each for the whole process, so only one ShellServices may live at a
// time: destroying a second one would also clear the hooks of the first.
ShellServices::ShellServices(GameApp& app) : impl_(std::make_unique<Impl>(app)) {
  Graphics::SetHost(&impl_->host);
  // Mouse input is dropped while the renderer recovers its device.
  input::Mouse::SetCanRenderQuery([] {
    // Having no renderer counts as being able to draw, so input is not dropped merely because none
    // has been created. The lambda captures nothing, which lets it convert to the plain function
    // pointer the hub stores.
    Graphics* g = Graphics::Instance();
    return !g || g->CanRender();
  });
  WindowCursorManager::SetUseSystemCursorQuery([] {
    // The record store is looked up at each question; until it exists the answer is false.
    const GameRMS* store = GameRMS::Instance();
    return store && store->UseSystemCursor();
  });
  hooks::SetApplication(&impl_->application);
  GameRMS::SetHooks(&impl_->store);
}

// Members are destroyed after this body has run, so the adapters are still alive while the setters
// are cleared and no hook is left pointing at a dead object.
ShellServices::~ShellServices() {
  WindowCursorManager::SetUseSystemCursorQuery(nullptr);
  input::Mouse::SetCanRenderQuery(nullptr);
  GameRMS::SetHooks(nullptr);
  hooks::SetApplication(nullptr);
  Graphics::SetHost(nullptr);
  // This factory comes from StartRenderer, not from the constructor. Its lambda refers to the
  // window passed there, so it must not stay installed once that window is gone.
  Dx9Graphics::SetSystemFactory(nullptr);
}

// ---- Window handler ----

bool ShellWindowHooks::SleepWhenInactive() { return app_.SleepWhenInactive(); }
void ShellWindowHooks::ToggleFullscreen() { app_.ToggleFullscreen(); }
bool ShellWindowHooks::IsShuttingDown() { return app_.IsShuttingDown(); }
std::string ShellWindowHooks::DefaultLanguage() { return app_.DefaultLanguage(); }

bool ShellWindowHooks::LanguageFileExists(const std::string& language) {
  return util::FileExists(app_.LanguageFilePath(language));
}

// With the application's own choice: the handler's flag is set only after
// the offsets, when it switches to full screen.
void ShellWindowHooks::ComputeScreenOffsets() { app_.ComputeScreenOffsets(app_.IsFullscreen()); }

bool ShellWindowHooks::ConfigBool(const std::string& key, bool defaultValue) {
  return app_.ReadConfigBool(key, defaultValue);
}

std::u16string ShellWindowHooks::LocalizedText(const std::string& key, const std::u16string& fallback) {
  // An empty result is treated as a missing text, so the player sees the caller's fallback instead
  // of a blank.
  std::u16string text = lang::StrMan::Instance().GetText(key);
  return text.empty() ? fallback : text;
}

bool ShellWindowHooks::StartRenderer(platform::Window& window) {
  // A window with a native one draws through OpenGL on it; without one
  // (scripted windows in tests) the factory installed stays in use.
  if (window.NativeHandle())
    Dx9Graphics::SetSystemFactory([&window]() { return platform::gfx::CreateGlSystem(window.NativeHandle()); });
  // The factory above is installed before Create and Init, so it is in place whichever of them
  // needs it. It holds the window by reference, not by copy, and asks for the native handle only
  // when it is called.
  Graphics* g = Graphics::Create();
  // The start fails when no renderer was created, when Init returns false, or when a fatal stop
  // has been recorded by now. In each case the instance is deleted, so a half-started renderer is
  // not left for later Instance calls to find.
  if (!g || !g->Init() || app_.HadFatalStop()) {
    Graphics::DeleteInstance();
    return false;
  }
  return true;
}

void ShellWindowHooks::DisableRenderTargets() {
  if (Graphics* g = Graphics::Instance()) g->renderTargetsDisabled = true;
}

void ShellWindowHooks::SetVirtualScreenSize(int32_t width, int32_t height) {
  // With a renderer the size goes through it; without one the screen metrics are updated directly,
  // so the call has an effect in both cases.
  if (Graphics* g = Graphics::Instance()) g->SetScreenSize(width, height);
  else UpdateScreenMetrics(width, height);
}

float ShellWindowHooks::PixelScale() {
  const Graphics* g = Graphics::Instance();
  // A scale of 1.0 is neutral, so sizes stay as they are while there is no renderer.
  return g ? g->pixelScale : 1.0f;
}

bool ShellWindowHooks::IsDeviceUsable() {
  Graphics* g = Graphics::Instance();
  // A missing renderer counts as usable here and as neither opening nor resetting in the next
  // method, so its absence alone does not hold the window handler up.
  return !g || g->IsDeviceUsable();
}

bool ShellWindowHooks::IsOpeningOrResetting() {
  Graphics* g = Graphics::Instance();
  return g && (g->IsOpening() || g->IsResetting());
}

bool ShellWindowHooks::PickWideRes(int32_t& width, int32_t& height) {
  return PickRendererResolution(true, width, height);
}

bool ShellWindowHooks::Pick43Res(int32_t& width, int32_t& height) {
  return PickRendererResolution(false, width, height);
}

bool ShellWindowHooks::ResetDisplay(int32_t width, int32_t height, bool fullscreen) {
  Graphics* g = Graphics::Instance();
  // Nothing has been released yet, so leaving here changes nothing.
  if (!g) return false;
  // The subsystems' device objects (fonts, the screen-scaling target) go
  // before the renderer's own and come back before it hears of the reset.
  app_.Subsystems().ReleaseDevice();
  g->ReleaseDeviceObjects();
  // On this path both sets of device objects stay released, because the restoring calls below are
  // skipped. False can therefore mean two things to the caller: no renderer and nothing touched,
  // or a failed reset with the objects gone.
  if (!g->ResetDevice(width, height, fullscreen)) return false;
  app_.Subsystems().RestoreDevice();
  g->OnDeviceRestored();
  return true;
}

void ShellWindowHooks::OnFullscreenOrientationChanged() {
  if (Graphics* g = Graphics::Instance()) g->orientationChanged = true;
}

// ---- Script services ----

std::string ShellScriptHooks::LanguageFilePath(const std::string& language) {
  return app_.LanguageFilePath(language);
}
std::string ShellScriptHooks::DefaultLanguage() { return app_.DefaultLanguage(); }
std::string ShellScriptHooks::FontsFile() { return app_.FontsFile(); }
AppPlatform* ShellScriptHooks::GetPlatform() { return app_.GetPlatform(); }
lang::LangManager& ShellScriptHooks::Languages() { return app_.Languages(); }
void ShellScriptHooks::LanguageChanged() { app_.Subsystems().LanguageChanged(); }

// ---- Cursors ----

bool ShellCursorHooks::ReadFile(const std::string& path, std::string& bytes) {
  util::DataFile file;
  // On failure the caller's bytes keep their old content.
  if (!util::GetDataFiles().LoadFile(path, file)) return false;
  // The file object ends with this function, so its buffer is moved out instead of copied.
  bytes = std::move(file.bytes);
  return true;
}
