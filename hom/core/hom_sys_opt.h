#pragma once
// The hidden-object framework's policy object: the game supplies its
// subclass, the program entry runs its start-up stage right after making it
// and its shut-down stage after the application is gone. Minimal stand-in:
// the five stages with the work Parts of the application shell rely on (the
// early shut-down callback that stops the background loader); the framework
// adds its names, values, switches and factories.

#include <cstdint>

namespace hom {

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

  HOMSysOpt();
  virtual ~HOMSysOpt();
  HOMSysOpt(const HOMSysOpt&) = delete;
  HOMSysOpt& operator=(const HOMSysOpt&) = delete;

  // The policy object, or null.
  static HOMSysOpt* Instance();

  // The program entry, before the application exists.
  virtual void Init();
  // The application's post-initialisation: registers the pre-shut-down as
  // an early shut-down callback of the application.
  virtual void PostInit();
  // When the game registers its states, before the first one is entered.
  virtual void RegisterContent();
  // Stops the background loader thread.
  virtual void PreShutdown();
  // The program entry, after the application is gone; runs the pre-shut-down
  // first when it has not run.
  virtual void Shutdown();
  void ResetStage() { stage_ = kInitialised; }

  int32_t GetStage() const { return stage_; }

 private:
  static void PreShutdownCallback();
  int32_t stage_ = kMade;
};

}  // namespace hom
