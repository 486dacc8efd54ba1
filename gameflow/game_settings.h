#pragma once
// Minimal stand-ins of the front end's settings object and achievements
// object, which the application makes through its factories. Neither shows
// anything yet; the game flow fills them in.

class GameSettings {
 public:
  virtual ~GameSettings() = default;
  // Once, when the application builds the main menu.
  virtual void Init() { initialised_ = true; }
  bool IsInitialised() const { return initialised_; }

 private:
  bool initialised_ = false;
};

class Achievements {
 public:
  virtual ~Achievements() = default;
};
