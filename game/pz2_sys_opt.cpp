#include "game/pz2_sys_opt.h"

#include "app/game_application.h"
#include "core/script_constants.h"
#include "game/pz2_audio.h"
#include "game/pz2_indicator_action.h"
#include "game/pz2_minigame_saves.h"
#include "game/pz2_room.h"
#include "gfx/dx9_graphics.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/play/action/hom_action_factory.h"

PZ2SysOpt::PZ2SysOpt() {
  // Before any device exists: every device of the game is made multithreaded.
  Dx9Graphics::SetMultithreadedDevice(true);
  // Room pictures that also exist as localised sprite-set entries show the
  // entry.
  PreferSpriteSetEntries = true;
  PreferLocalizedSpriteEntriesOnly = true;
}

PZ2SysOpt::~PZ2SysOpt() = default;

void PZ2SysOpt::Init() {
  hom::HOMSysOpt::Init();
  PZ2SubsetSaveData::RegisterType();
}

void PZ2SysOpt::RegisterContent() {
  if (GameApp* app = GameApp::Instance()) devMenuSetting_ = app->ReadConfigBool("DeveloperMenu", false);
  hom::HOMSysOpt::RegisterContent();
  // After the framework's own keywords.
  pz2::RegisterIndicatorAction(hom::HOMActionFactory::Instance());
  HOMInteractionManager::Instance().LoadCursorTable(kCursorTable);
  hom::HOMConsole::Init();
}

void PZ2SysOpt::Shutdown() {
  hom::HOMSysOpt::Shutdown();
  hom::HOMConsole::Shutdown();
}

bool PZ2SysOpt::ShowsDevMenu() { return devMenuSetting_ || AreCheatsAllowed(); }

// As long as a global hint shows.
float PZ2SysOpt::GetNoHintSeconds() { return script::GetConstantFloat("GLOBAL_HINT_TIME", 4.0f); }

hom::HOMAudio* PZ2SysOpt::NewAudio(const std::string& soundMapPath) { return new PZ2Audio(soundMapPath); }

hom::HOMRoom* PZ2SysOpt::NewRoom() { return new pz2::PZ2Room; }
