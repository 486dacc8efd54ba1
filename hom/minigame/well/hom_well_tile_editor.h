#pragma once
// The tile editors of the match wells: developer tools for a board's tile
// layer (the cells' tile values, the "Tiles" section of the well file). They
// sit on the engine's well editor, which keeps its keys, log and pointer
// routing, and put tile editing in place of its block and decoration
// editing: the tile brush raises the value of the cell it is placed on, a
// right press lowers it, F7 and F8 read and write the whole well file. D
// takes the engine's decoration brush for the images the well's own
// decorations show, the next one each press; L takes its block brush for
// the colours the well's blocks have, the next one each press, and a right
// press with it erases the block under the pointer. Decorations and blocks
// placed, copied or erased are saved with the file.
// hom::HOMMatch3Editor edits match-three wells and hom::HOMMatchPathEditor
// match-path wells; they differ only in the brush each makes.
//
// hom::HOMWellEditablePart is the well's editable part the editors open on:
// opening puts back the blocks the well's file places (none for a board
// dealt from its tiles, which then shows its bare tile layer), so that a
// save keeps them rather than the played board; closing deals the board
// afresh from its tiles.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "puzzle/well_editor.h"

namespace hom {

class HOMWell;

class HOMWellEditablePart : public well::EditableWell {
 public:
  explicit HOMWellEditablePart(HOMWell* well) : well_(well) {}
  ~HOMWellEditablePart() override;

  // Opens the editor of the well's kind (a match-three or a match-path
  // well; none for another), or closes the open one.
  void SetEditing(bool open) override;
  well::BaseWell* GetWell() override;
  well::BaseDecoration* CreateDecoration(const std::string& image) override;
  well::BaseDecoration* FindDecorationAt(const math::Vec2& position) override;
  void RemoveDecoration(well::BaseDecoration* decoration) override;
  // A block of the board's own kind in the named colour, on no cell; none
  // for a name that is no colour or a board that makes no blocks.
  well::BaseBlock* CreateBrushBlock(const std::string& colour) override;
  // The file the well was last loaded from.
  std::string GetFileName() override;

  HOMWell* GetBoard() const { return well_; }

 private:
  HOMWell* well_;
};

// The editor of both tile layers; Brush is its tile brush.
class HOMWellTileEditor : public well::WellEditor {
 public:
  static constexpr const char* kHelp =
      "F7  - Load\nF8  - Save\nF1  - Shutdown\nK   - Edit Tiles\nD   - Decorations\nL   - Blocks\nX   - Clear "
      "Brush\n.,  - Layer Up/Down";
  // The decoration picture offered when the well shows none of its own.
  static constexpr const char* kDefaultDecal = "wells/spark.png";
  static constexpr const char* kDialogFolder = "well";
  // K already edits the tiles: the block brush has a key of its own.
  static constexpr int32_t kBlockKey = 76;  // L
  // The colour offered when the board holds no block.
  static constexpr const char* kDefaultBlockColour = "red";

  explicit HOMWellTileEditor(HOMWellEditablePart* part);

  void EditBackground() override {}
  // The next image of DecalImages, after the one the brush holds.
  void EditDecals() override;
  void EditBlocks() override;
  // The next colour of BlockColours, after the one the block brush holds.
  void EditBlockColours();
  void OnKey(int32_t key) override;
  // Quick (Ctrl held): the file last loaded, without a dialog.
  void Save(bool quick) override;
  // The blocks go only once the file has loaded: a file that does not load
  // leaves the board as it was.
  void LoadLevel() override;
  void Exit() override {}
  void ClearAll() override;
  void LoadNeighbour(bool /*next*/) override {}
  // A left press without a brush copies the block there in its colour;
  // otherwise it does what the base does.
  bool OnPlaceMiss(const math::Vec2& position, bool final) override;
  // A right press on a cell lowers its tile, and the base deletes nothing;
  // with the block brush the base erases the block there instead.
  bool OnEraseMiss(const math::Vec2& position, bool final) override;

  HOMWell* GetBoard() const;
  // The images the board's decorations show, each once, in their order;
  // kDefaultDecal for a board without decorations.
  std::vector<std::string> DecalImages() const;
  // The colours of the board's blocks, each once, row by row;
  // kDefaultBlockColour for a board without blocks.
  std::vector<std::string> BlockColours() const;

 protected:
  virtual well::WellBrush* NewTileBrush() = 0;
};

// The brush of both: a half-yellow box over the cell under it; placed, it
// raises that cell's tile.
class HOMWellTileBrush : public well::WellBrush {
 public:
  static constexpr const char* kName = "tilebrush";
  static constexpr uint32_t kColour = 0x80FFFF00u;

  explicit HOMWellTileBrush(HOMWellTileEditor* owner);

  void Render() override;
  void Discard() override {}
  void Move(const math::Vec2& at) override { position = at; }
  void Place() override;
  void Rotate(int32_t /*delta*/) override {}
  void SetLayer(int32_t /*layer*/) override {}
};

class HOMMatch3TileBrush : public HOMWellTileBrush {
 public:
  using HOMWellTileBrush::HOMWellTileBrush;
};

class HOMMatchPathTileBrush : public HOMWellTileBrush {
 public:
  using HOMWellTileBrush::HOMWellTileBrush;
};

class HOMMatch3Editor : public HOMWellTileEditor {
 public:
  explicit HOMMatch3Editor(HOMWellEditablePart* part) : HOMWellTileEditor(part) { EditBlocks(); }

 protected:
  well::WellBrush* NewTileBrush() override { return new HOMMatch3TileBrush(this); }
};

class HOMMatchPathEditor : public HOMWellTileEditor {
 public:
  explicit HOMMatchPathEditor(HOMWellEditablePart* part) : HOMWellTileEditor(part) { EditBlocks(); }

 protected:
  well::WellBrush* NewTileBrush() override { return new HOMMatchPathTileBrush(this); }
};

// The well's tile of the cell raised or lowered a step, as the concrete
// board steps it; false for a board of neither match kind.
bool RaiseWellTile(HOMWell* well, const math::Vec2& position);
bool LowerWellTile(HOMWell* well, const math::Vec2& position);

}  // namespace hom
