#pragma once
// The subsystems above the shell, as the application drives them: an ordered
// list of AppSubsystem entries that the composition root fills at start-up.
// At each point of its life cycle where the application hands over to the
// subsystems (its start-up, each frame, a loading frame, the reload's
// teardown, the shut-down, a display reset, a language change) it walks the
// list front to back and makes the one call of that point; an entry answers
// the calls it has work for. The list's order is the order of the shut-down,
// which the other points follow.
//
// The shell's own parts that shut down between the subsystems (the console
// and the frame camera) are entries too (shell_subsystems.h), so the list
// holds the whole sequence in one place.

#include <cstddef>
#include <vector>

class AppSubsystem {
 public:
  virtual ~AppSubsystem() = default;

  // GameApp::OnStartUp, once the console has started.
  virtual void StartUp() {}
  // GameApp::Tick, once per frame while quitting has not been asked for: the
  // game flow's update, which drives the rest of the frame in its own order.
  virtual void Frame() {}
  // A loading step's frame drawn outside the frame loop, with its delta.
  virtual void LoadingFrame(float /*delta*/) {}
  // GameApp::Teardown: empties what the game filled in before a reload.
  virtual void Teardown() {}
  // GameApp::Shutdown, after the early shut-down callbacks, the cursor and
  // the window handler: shuts the subsystem down for good.
  virtual void Shutdown() {}
  // Around a reset of the display: the device objects go before the
  // renderer releases its own and come back after the device is reset.
  virtual void ReleaseDevice() {}
  virtual void RestoreDevice() {}
  // The text table changed: texts are laid out again, localised content and
  // sounds follow the new language.
  virtual void LanguageChanged() {}
};

class AppSubsystems {
 public:
  // Appends the entry; the caller keeps it alive while it is listed.
  void Add(AppSubsystem& subsystem) { list_.push_back(&subsystem); }
  void Clear() { list_.clear(); }
  size_t Count() const { return list_.size(); }
  // The entry at a place of the list, for whoever checks the order it was
  // filled in.
  AppSubsystem& At(size_t index) const { return *list_.at(index); }

  void StartUp() { Walk(&AppSubsystem::StartUp); }
  void Frame() { Walk(&AppSubsystem::Frame); }
  void LoadingFrame(float delta) {
    for (AppSubsystem* s : list_) s->LoadingFrame(delta);
  }
  void Teardown() { Walk(&AppSubsystem::Teardown); }
  void Shutdown() { Walk(&AppSubsystem::Shutdown); }
  void ReleaseDevice() { Walk(&AppSubsystem::ReleaseDevice); }
  void RestoreDevice() { Walk(&AppSubsystem::RestoreDevice); }
  void LanguageChanged() { Walk(&AppSubsystem::LanguageChanged); }

 private:
  void Walk(void (AppSubsystem::*call)()) {
    for (AppSubsystem* s : list_) (s->*call)();
  }

  std::vector<AppSubsystem*> list_;
};
