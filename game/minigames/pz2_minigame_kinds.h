#pragma once
// The game's forms of framework minigame kinds, registered over the
// framework's names: the colour dropper sounds the picked colour's item on a
// right drop and hints only targets whose prerequisites hold; the close-up
// gives a held item back to the inventory when the player clicks beside
// everything in it; the combination switch keeps its pieces' states in the
// game's own save record; the game's jigsaw is the framework's.

#include <cstdint>

#include "hom/minigame/combi/hom_minigame_combi_switch.h"
#include "hom/minigame/closeup/hom_minigame_cu.h"
#include "hom/minigame/drop/hom_minigame_drop.h"
#include "hom/minigame/jigsaw/hom_minigame_jigsaw.h"

class PZ2MinigameColorDropper : public hom::HOMMinigameColorDropper {
 public:
  explicit PZ2MinigameColorDropper(hom::HOMRoom* owner) : HOMMinigameColorDropper(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameColorDropper(room); }

  void SignalCorrect(hom::HOMItem* item, bool sound) override;
  bool CanHint(const DROP_ITEMSET& set) override;

 protected:
  // The picked colour's own correct sound; a test listens here.
  virtual void PlayPickedCorrect(hom::HOMItem* source);
};

class PZ2MinigameCU : public hom::HOMMinigameCU {
 public:
  explicit PZ2MinigameCU(hom::HOMRoom* owner) : HOMMinigameCU(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameCU(room); }

  void OnEmptyClick() override;

  // How long the combine-failed words stay.
  static constexpr float kMessageSeconds = 4.0f;
};

class PZ2MinigameCombiSwitch : public hom::HOMMinigameCombiSwitch {
 public:
  explicit PZ2MinigameCombiSwitch(hom::HOMRoom* owner) : HOMMinigameCombiSwitch(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameCombiSwitch(room); }
};

class PZ2MinigameJigsaw : public hom::HOMMinigameJigsaw {
 public:
  explicit PZ2MinigameJigsaw(hom::HOMRoom* owner) : HOMMinigameJigsaw(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameJigsaw(room); }
};

namespace pz2 {

// The game's minigame kinds in the minigame factory, the three framework
// names taken over; after the framework's own kinds.
void RegisterMinigameKinds();

}  // namespace pz2
