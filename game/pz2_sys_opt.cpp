#include "game/pz2_sys_opt.h"

#include "app/game_application.h"
#include "dialog/dialog_data.h"
#include "game/pz2_audio.h"
#include "game/pz2_indicator_action.h"
#include "game/pz2_minigame_saves.h"
#include "game/pz2_room.h"
#include "gfx/dx9_graphics.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/progress/hom_journal.h"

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
  // Last: the game keeps a journal, so every sub-game made from now on has one.
  hom::HOMJournal::SetFeatureOn(true);
}

void PZ2SysOpt::RegisterContent() {
  if (GameApp* app = GameApp::Instance()) devMenuSetting_ = app->ReadConfigBool("DeveloperMenu", false);
  hom::HOMSysOpt::RegisterContent();
  // After the framework's own keywords.
  pz2::RegisterIndicatorAction(hom::HOMActionFactory::Instance());
  HOMInteractionManager::Instance().LoadCursorTable(kCursorTable);
  hom::HOMConsole::Init();
  // The dialogs' tables are read now rather than when the first dialog opens.
  cutscene::DialogSceneData::Instance();
  cutscene::DialogCharAnimData::Instance();
}

void PZ2SysOpt::Shutdown() {
  hom::HOMSysOpt::Shutdown();
  hom::HOMConsole::Shutdown();
}

bool PZ2SysOpt::ShowsDevMenu() { return devMenuSetting_ || AreCheatsAllowed(); }

hom::HOMAudio* PZ2SysOpt::NewAudio(const std::string& soundMapPath) { return new PZ2Audio(soundMapPath); }

hom::HOMRoom* PZ2SysOpt::NewRoom() { return new pz2::PZ2Room; }
