#pragma once
// The game's policy object over the framework's, with the framework's
// console commands as its second base. Its registrations of the game's kinds
// come with the game's content; for now it turns the renderer's
// multithreaded device creation on, asks for the background loader, makes
// the game's sound description, runs the framework's stages and registers
// the console commands with the content.

#include <string>

#include "hom/state/hom_console.h"
#include "hom/core/hom_sys_opt.h"

class PZ2SysOpt : public hom::HOMSysOpt, public hom::HOMConsole {
 public:
  // The game's cursors beside the framework's, read at the registration.
  static constexpr const char* kCursorTable = "infos/cursors.lua";

  PZ2SysOpt();
  ~PZ2SysOpt() override;

  void Init() override;
  void RegisterContent() override;
  void Shutdown() override;

  // Rooms are read ahead by the background loader thread.
  bool PreloadRoomLinks() override { return true; }
  // The game keeps the state of every minigame family it plays.
  bool UseSwapSave() override { return true; }
  // The game's sound description; its music starts with the screens that
  // play it, not with the audio.
  hom::HOMAudio* NewAudio(const std::string& soundMapPath) override;
  bool StartMusicOnInit() override { return false; }
  // The game's room, whose messages show on the game screen.
  hom::HOMRoom* NewRoom() override;
  // The developer menu (Ctrl+D in the game screen): for cheat profiles, or
  // for every profile with "DeveloperMenu = true" in config.ini.
  bool ShowsDevMenu() override;
  // What the message line says when the hint button finds nothing to hint
  // in the room (a text key), and for how long.
  virtual std::string GetNoHintText() { return "NO_HINTS_HERE"; }
  virtual float GetNoHintSeconds();

 private:
  bool devMenuSetting_ = false;
};
