#pragma once
// The game's well blocks: their pictures are named after the well's
// match-three record and the block's colour, a selected block shows its
// colour's selection effect, and a cleared block hits the tile under it and
// plays the record's clear effect and sound. Which blocks fall, hop and
// wobble is each kind's. The wells make blocks by kind name through one
// registry ("wall" always, "match3" and "matchpath" once the game
// registers them); an unknown name makes a plain block.

#include <string>
#include <string_view>

#include "core/meta_factory.h"
#include "hom/minigame/well/hom_minigame_well.h"
#include "ui/ui_sprite.h"

struct PZ2Match3Info;

namespace pz2 {

class PZ2WellBlock : public hom::HOMMinigameWellBlock {
 public:
  using Registry = num::MetaFactory2<PZ2WellBlock, well::BaseWell*, PZ2Match3Info*>;

  PZ2WellBlock(well::BaseWell* owner, PZ2Match3Info* record) : HOMMinigameWellBlock(owner), info(record) {}

  // Built on first use; "wall" is in it from the start.
  static Registry& GetRegistry();
  // The registry's kind named before any "[...]"; a plain block for a name
  // it does not know.
  static PZ2WellBlock* Create(std::string_view kind, well::BaseWell* owner, PZ2Match3Info* record);
  static PZ2WellBlock* MakePlain(well::BaseWell* owner, PZ2Match3Info* record) {
    return new PZ2WellBlock(owner, record);
  }

  void LoadVisual() override;
  std::string GetKindName() const override { return "normal"; }
  void Select() override;
  void Deselect() override;
  void SetHighlighted() override;
  void SetNormal() override;
  float GetWobbleFrequency() const override { return 7.5f; }
  float GetWobbleAmplitude() const override { return 1.0f; }
  // May start to fall.
  bool CanFall() const override { return true; }
  // Hops when it lands.
  bool CanBounce() const override { return true; }
  bool CanWobble() const override { return true; }
  bool IsHeld() const override { return false; }

  // The image name the block shows: BlockImg, "_", the colour, and
  // "_selected" while selected.
  std::string VisualName() const;

  PZ2Match3Info* info;
  bool wall = false;
  // The image the last LoadVisual asked for, found or not.
  std::string shownImage;

 protected:
  void StartSelectionEffect();
  void StopSelectionEffect();
  // Hits the tile under the block, then the record's clear effect and
  // sound and the destroy burst.
  void ClearOverTile();
};

class PZ2WellBlockWall : public PZ2WellBlock {
 public:
  PZ2WellBlockWall(well::BaseWell* owner, PZ2Match3Info* record) : PZ2WellBlock(owner, record) { wall = true; }
  static PZ2WellBlock* Make(well::BaseWell* owner, PZ2Match3Info* record) {
    return new PZ2WellBlockWall(owner, record);
  }
  // BlockImg + "_wall"; in an edited well "fade_bg" stands in for a
  // missing one, so the walls stay visible.
  void LoadVisual() override;
  std::string GetKindName() const override { return "wall"; }
  bool CanFall() const override { return false; }
  bool CanBounce() const override { return false; }
  bool CanWobble() const override { return false; }
};

class PZ2Match3Block : public PZ2WellBlock {
 public:
  PZ2Match3Block(well::BaseWell* owner, PZ2Match3Info* record) : PZ2WellBlock(owner, record) {}
  static PZ2WellBlock* Make(well::BaseWell* owner, PZ2Match3Info* record) { return new PZ2Match3Block(owner, record); }
  std::string GetKindName() const override { return "match3"; }
  // Only onto a playable cell below: never from the bottom row or above a
  // cell the board does not have.
  bool CanFall() const override;
  void OnCleared() override { ClearOverTile(); }
};

class PZ2MatchPathBlock : public PZ2WellBlock {
 public:
  PZ2MatchPathBlock(well::BaseWell* owner, PZ2Match3Info* record) : PZ2WellBlock(owner, record) {}
  static PZ2WellBlock* Make(well::BaseWell* owner, PZ2Match3Info* record) {
    return new PZ2MatchPathBlock(owner, record);
  }
  // The well files know both boards' blocks by one name.
  std::string GetKindName() const override { return "match3"; }
  bool CanFall() const override { return false; }
  bool CanBounce() const override { return false; }
  void OnCleared() override { ClearOverTile(); }

  // The path the block was last found on by the path search; -1 for none.
  int32_t pathIndex = -1;
};

// "match3" and "matchpath" in the block registry.
void RegisterWellBlocks();

// The records name the wells' pictures without an extension ("well/stone"
// + "_red"): a sprite-set entry of the name, else its ".png" file. False
// when neither loads.
bool LoadWellPicture(ui::UISprite& sprite, const std::string& name);

class PZ2WellSFX;

// The tile layer both match wells keep under their blocks: a cell's value
// is its tile's strength (below 0 no cell, 0 a cell without a tile).
// The cell's picture for its value: none below 0, the editor's plain tile
// at 0, the record's numbered tile picture above.
void ShowWellTile(hom::HOMWell& well, hom::HOMWell::WELL_CELL& cell, const PZ2Match3Info* info);
// A tile hit since the last tick wears down by one, with the record's
// shatter, effect and sound.
void WearWellTile(hom::HOMWell& well, hom::HOMWell::WELL_CELL& cell, const PZ2Match3Info* info, PZ2WellSFX* sfx);
// A cell's tile, and while the board is edited a cell without one.
void RenderWellTile(hom::HOMWell& well, hom::HOMWell::WELL_CELL& cell);

}  // namespace pz2
