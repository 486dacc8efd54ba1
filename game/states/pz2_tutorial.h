#pragma once
// The game's tutorial runner of the in-game state: the framework's, which
// stands still while the letterbox bars of a watched scene are queued or
// the story plays, and which keeps the player's answers in the profile
// values: a yes to its starter question (value 10), a no (37), and the
// chain played to its end (36), which also keeps the collectibles' word
// from starting.

#include <string>

#include "hom/progress/hom_tutorial.h"

namespace pz2 {

class PZ2Tutorial : public hom::HOMTutorial {
 public:
  using hom::HOMTutorial::HOMTutorial;

  void Tick(float dt) override;
  // The starter's yes.
  void OnStarterAccepted() override;
  // The starter's no.
  void Abort() override;
  void Start(const std::string& name) override;
  // The main chain (started without a name) that ran out of steps without
  // being refused is complete; the named side tutorials are not the
  // tutorial.
  void Stop() override;

  // Bars queued or the story playing.
  static bool IsFrozen();
  // While the starter asks its question, the Yes/No box on top does not
  // hold the game's input: the player may answer, or play on beneath it.
  void ReleaseStarterBox();

 private:
  bool mainChain_ = false;
};

}  // namespace pz2
