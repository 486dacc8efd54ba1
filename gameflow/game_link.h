#pragma once
// Minimal stand-in of the links panel (the player's tree of outside links):
// no link data is read yet, so its start-up and finishing steps only note
// that they ran. The game flow fills it in.

#include <string>

namespace gameflow {

class UIGameLink {
 public:
  static UIGameLink& Instance() {
    static UIGameLink links;
    return links;
  }
  virtual ~UIGameLink() = default;
  // Application start-up, with the application's links option.
  virtual void Init(bool option) {
    option_ = option;
    initialised_ = true;
  }
  // Runs after the default main menu.
  virtual void Finish() {}
  // Opens the links panel with a name.
  virtual void Open(const std::string& /*name*/) {}
  bool IsInitialised() const { return initialised_; }

 private:
  bool option_ = false;
  bool initialised_ = false;
};

}  // namespace gameflow
