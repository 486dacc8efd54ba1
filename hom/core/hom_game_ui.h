#pragma once
// The base of the game's in-game interface: the panels shown over the rooms
// while the game is played. The framework only knows this base; it reaches
// the one interface through a process-wide pointer and shows, ticks and
// hides it from the in-game state. The game derives its interface and
// builds its panels in Setup, which its constructor calls.

#include <cstdint>

namespace hom {

class HOMGameUI {
 public:
  // The newest interface made becomes the current one.
  HOMGameUI();

  // When an in-game state that has a game interface is entered.
  virtual void Show() = 0;
  // Every in-game tick.
  virtual void Tick(float dt) = 0;
  // When such a state is left; nothing here.
  virtual void Hide() {}
  // Destroying any interface leaves no current one.
  virtual ~HOMGameUI();
  // Builds the interface; only the game calls it.
  virtual void Setup() = 0;

  HOMGameUI(const HOMGameUI&) = delete;
  HOMGameUI& operator=(const HOMGameUI&) = delete;

  // The current interface, or null.
  static HOMGameUI* Instance();

 protected:
  int32_t value_ = 0;
};

}  // namespace hom
