#include "hom/core/hom_sys_opt.h"

#include "app/game_application.h"
#include "res/background_loader.h"

namespace hom {

namespace {
HOMSysOpt* gInstance = nullptr;
}

HOMSysOpt::HOMSysOpt() { gInstance = this; }

HOMSysOpt::~HOMSysOpt() {
  if (gInstance == this) gInstance = nullptr;
}

HOMSysOpt* HOMSysOpt::Instance() { return gInstance; }

void HOMSysOpt::Init() { stage_ = kInitialised; }

void HOMSysOpt::PostInit() {
  stage_ = kPostInitialised;
  if (GameApp* app = GameApp::Instance()) app->AddShutdownCallback(&HOMSysOpt::PreShutdownCallback, true);
}

void HOMSysOpt::RegisterContent() { stage_ = kContentRegistered; }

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
}

}  // namespace hom
