#pragma once
// The hidden-object framework's policy object: the game supplies its
// subclass, the program entry runs its start-up stage right after making it
// and its shut-down stage after the application is gone. Minimal stand-in:
// the five stages with the work the application shell relies on (the script
// cache, the cursor choice, the developer script reload, the background
// loader thread started at registration and stopped by the early shut-down
// callback), the framework audio's start, deferred precaching and end, the
// switches they ask and the sound description's factory; the framework adds its names, values,
// factories and the rest of its switches.

#include <cstdint>
#include <string>
#include <string_view>

namespace hom {

class HOMAudio;

class HOMSysOpt {
 public:
  // The stage reached: 0 made, 1 initialised, 2 post-initialised, 3 content
  // registered, 4 pre-shut-down, 5 shut down.
  enum Stage : int32_t {
    kMade = 0,
    kInitialised = 1,
    kPostInitialised = 2,
    kContentRegistered = 3,
    kPreShutdown = 4,
    kShutdown = 5,
  };
  static constexpr int32_t kReloadScriptsOrder = 9995;

  HOMSysOpt();
  virtual ~HOMSysOpt();
  HOMSysOpt(const HOMSysOpt&) = delete;
  HOMSysOpt& operator=(const HOMSysOpt&) = delete;

  // The policy object, or null.
  static HOMSysOpt* Instance();

  // The program entry, before the application exists: turns the script
  // state cache on when the policy asks for it.
  virtual void Init();
  // The application's post-initialisation: registers the pre-shut-down as
  // an early shut-down callback of the application, chooses between the
  // custom and the system cursor by the stored setting and forces one cursor
  // update.
  virtual void PostInit();
  // When the game registers its states, before the first one is entered:
  // the developer script reload (a debug-menu entry and a Ctrl+Alt key) and
  // the background loader thread, each when the policy asks for it.
  virtual void RegisterContent();
  // Stops the background loader thread.
  virtual void PreShutdown();
  // The program entry, after the application is gone; runs the pre-shut-down
  // first when it has not run.
  virtual void Shutdown();
  void ResetStage() { stage_ = kInitialised; }

  // Switches and values the stages ask.
  virtual bool UseScriptCache() { return false; }
  virtual bool PreloadRoomLinks() { return false; }
  virtual bool ShowsDevMenu() { return false; }
  virtual bool AllowsDevReload() { return true; }
  virtual int32_t GetReloadScriptsKey() { return 0x52; }  // R

  // The framework's sound description made from the sound map's path
  // (owned by the caller); a game makes its own subclass here.
  virtual HOMAudio* NewAudio(const std::string& soundMapPath);
  // Whether the audio plays its start music as soon as it starts.
  virtual bool StartMusicOnInit() { return true; }

  // Names and values the design tables ask.
  // The name of a numbered piece: the base alone when both numbers are
  // negative, base + "_" + b, base + a, or base + a + "_" + b, each number
  // written with three digits.
  virtual std::string FormatIndexedName(std::string_view base, int32_t a, int32_t b);
  // The sub-game of a room, an inventory or a goal set whose data names none.
  virtual std::string GetDefaultSubgame() { return "main"; }

  // The developer reload: the cached Lua states nobody holds are dropped, so
  // scripts are read again on their next use.
  static void ReloadScripts();

  int32_t GetStage() const { return stage_; }

 private:
  static void PreShutdownCallback();
  int32_t stage_ = kMade;
};

}  // namespace hom
