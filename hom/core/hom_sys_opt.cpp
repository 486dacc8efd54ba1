#include "hom/core/hom_sys_opt.h"

#include <cstdio>

#include "app/auto_reload.h"
#include "app/debug_menu.h"
#include "app/game_application.h"
#include "app/window_cursor.h"
#include "core/state_cache.h"
#include "hom/audio/hom_audio.h"
#include "hom/audio/hom_audio_manager.h"
#include "res/background_loader.h"
#include "res/game_rms.h"

namespace hom {

namespace {

HOMSysOpt* gInstance = nullptr;

bool StoreAsksForSystemCursor() {
  const GameRMS* store = GameRMS::Instance();
  return store && store->UseSystemCursor();
}

uint8_t ReloadScriptsEntry(void* /*userData*/, int32_t /*argument*/) {
  HOMSysOpt::ReloadScripts();
  return 0;
}

void ReloadScriptsKey(void* /*userData*/) { HOMSysOpt::ReloadScripts(); }

}  // namespace

HOMSysOpt::HOMSysOpt() { gInstance = this; }

HOMSysOpt::~HOMSysOpt() {
  if (gInstance == this) gInstance = nullptr;
}

HOMSysOpt* HOMSysOpt::Instance() { return gInstance; }

void HOMSysOpt::Init() {
  stage_ = kInitialised;
  if (UseScriptCache()) script::StateCache::Instance().Enable();
}

void HOMSysOpt::PostInit() {
  stage_ = kPostInitialised;
  if (GameApp* app = GameApp::Instance()) app->AddShutdownCallback(&HOMSysOpt::PreShutdownCallback, true);
  HOMAudioManager::Instance().Init("infos/soundmap.lua", true);
  WindowCursorManager::SetUseSystemCursorQuery(&StoreAsksForSystemCursor);
  WindowCursor::Instance().SetCustomEnabled(!StoreAsksForSystemCursor());
  if (WindowCursorManager* cursors = WindowCursorManager::Instance()) cursors->Update(true);
}

void HOMSysOpt::RegisterContent() {
  stage_ = kContentRegistered;
  HOMAudioManager::Instance().PrecacheDeferred();
  if (AllowsDevReload()) {
    if (ShowsDevMenu())
      dd::DebugMenu::Instance().AddEntry("Reload scripts", "System", kReloadScriptsOrder, false, &ReloadScriptsEntry);
    AutoReload::Instance().AddBinding(static_cast<uint32_t>(GetReloadScriptsKey()), &ReloadScriptsKey, nullptr);
  }
  if (PreloadRoomLinks()) {
    vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
    if (!loader.IsStarted()) loader.Start();
  }
}

std::string HOMSysOpt::FormatIndexedName(std::string_view base, int32_t a, int32_t b) {
  std::string name(base);
  char digits[32];
  if (a >= 0) {
    std::snprintf(digits, sizeof digits, "%.3i", a);
    name += digits;
  }
  if (b >= 0) {
    std::snprintf(digits, sizeof digits, "_%.3i", b);
    name += digits;
  }
  return name;
}

void HOMSysOpt::ReloadScripts() { script::StateCache::Instance().Clear(false); }

void HOMSysOpt::PreShutdownCallback() {
  if (gInstance) gInstance->PreShutdown();
}

void HOMSysOpt::PreShutdown() {
  stage_ = kPreShutdown;
  vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
  if (loader.IsStarted()) loader.Stop();
}

void HOMSysOpt::Shutdown() {
  if (stage_ < kPreShutdown) PreShutdown();
  stage_ = kShutdown;
  HOMAudioManager::Instance().Shutdown();
}

HOMAudio* HOMSysOpt::NewAudio(const std::string& soundMapPath) { return new HOMAudio(soundMapPath); }

}  // namespace hom
