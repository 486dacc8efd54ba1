#pragma once
// hom::HOMMinigameCombi: the combination minigames ("combi" and the kinds
// built on it). Switch items of the minigame's room each show one of a few
// variations; a click steps the clicked switch to its next variation and the
// minigame is solved when every switch shows variation 0. A switch's
// variations are the pictures <name>_001, <name>_002, ... or the sprite
// names its entry's CustomData lists (the item's own picture first). With
// "IsCombinationLock" each switch turns a dial of a combination lock read
// from the file the minigame's CustomData names, and the dials, not the
// variations, say whether a switch is right.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_base.h"

namespace num {
class Combination;
}

namespace hom {

class HOMCombinationSet;

class HOMMinigameCombi : public HOMMinigameBase {
 public:
  struct COMBI_ITEM {
    HOMItem* item = nullptr;
    const ItemListEntry* entry = nullptr;
    std::string name;
    int32_t variations = 0;
    int32_t target = 0;
    int32_t current = 0;
    int32_t initial = 0;
    std::vector<std::string> sprites;
  };

  explicit HOMMinigameCombi(HOMRoom* owner);
  ~HOMMinigameCombi() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameCombi(room); }

  void SetInfo(const MinigameInfo* record) override;
  void ReadOptions() override;
  void Start() override;
  void Stop() override;
  void Tick(float dt) override { HOMMinigameBase::Tick(dt); }
  bool CheckFinished() override;
  void UpdateUI() override;
  void Solve() override;
  void Reset(bool flag) override;
  void RenderMain(const math::Vec2& origin, float value) override;
  int32_t OnItemClick(HOMGameItem* item) override;
  int32_t OnItemRelease(HOMGameItem* item) override;
  int32_t GiveHint(int32_t kind) override;
  void OnTriggerFailed(HOMItem* item) override;
  bool GetItemState(HOMItem* item, int32_t& flags) override;

  // ---- the family's own operations
  // 0 not handled, 1 handled, 3 blocked; alternate for the secondary button.
  virtual int32_t OnPieceClick(HOMGameItem* click, bool alternate);
  virtual void SetupPieces();
  virtual void SetupCombinationLock();
  virtual void CollectPieceEntries(std::vector<const ItemListEntry*>& out);
  virtual bool IsEntryExcluded(const ItemListEntry* entry) {
    (void)entry;
    return false;
  }
  virtual void ScramblePieces();
  virtual bool AreAllCorrect();
  virtual bool IsNoneCorrect();
  virtual void StepPiece(COMBI_ITEM& piece, bool oddIndex, bool alternate);
  virtual bool IsPieceCorrect(const COMBI_ITEM& piece);
  virtual void ApplyVariation(HOMItem* item, const std::string& name, int32_t index);
  virtual bool UsesSpriteLists() { return true; }

  // The sprite of variation index of the item's switch, empty when the
  // switch has no sprite list or the index is outside it.
  std::string GetSpriteName(HOMItem* item, int32_t index) const;
  // Turns the switch's dial by direction from previous (when >= 0).
  void TurnCombination(COMBI_ITEM& piece, int32_t direction, int32_t previous);
  // Single steps from current to target in the direction a plain click
  // takes (a full turn when they are equal).
  int32_t StepsToTarget(const COMBI_ITEM& piece, bool oddIndex) const;
  // +1 or -1: the step direction of a piece at an odd or even place.
  int32_t StepDirection(bool oddIndex, bool alternate) const;
  // The piece's item and its lock's dial show its current state.
  void ShowPieceState(COMBI_ITEM& piece);
  // The piece of the item (first in list order), null when none.
  COMBI_ITEM* FindPiece(const HOMItem* item, int32_t* index = nullptr);
  // The dial of the piece's item, null without a lock.
  num::Combination* DialOf(const COMBI_ITEM& piece) const;
  // The debug text drawn over a switch of a combination lock.
  static std::string LockDebugText(const num::Combination& dial);

  // Whether an image name shows (a picture or an animation); the tests
  // replace it.
  using ImageTest = bool (*)(const std::string& name);
  static ImageTest& SpriteLoads();

  std::vector<std::unique_ptr<COMBI_ITEM>> pieces;
  int32_t initialVariation = -1;
  bool reverseDirection = false;
  bool alternateDirection = false;
  bool lockCorrect = false;
  bool altClick = false;
  bool usesSprites = false;
  bool scrambling = false;
  bool resetting = false;
  bool hintByClicks = true;
  HOMCombinationSet* combinationSet = nullptr;
  bool isCombinationLock = false;
};

}  // namespace hom
