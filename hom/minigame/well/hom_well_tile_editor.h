#pragma once
// The tile editors of the match wells: developer tools for a board's tile
// layer (the cells' tile values, the "Tiles" section of the well file). They
// sit on the engine's well editor, which keeps its keys, log and pointer
// routing, and put tile editing in place of its block and decoration
// editing: the tile brush raises the value of the cell it is placed on, a
// right press lowers it, F7 and F8 read and write the whole well file. D
// takes the engine's decoration brush for the images the well's own
// decorations show, the next one each press; decorations placed, copied or
// erased are saved with the file.
// hom::HOMMatch3Editor edits match-three wells and hom::HOMMatchPathEditor
// match-path wells; they differ only in the brush each makes.
//
// hom::HOMWellEditablePart is the well's editable part the editors open on:
// opening deletes every block, so that the bare tile layer shows, and
// closing deals the board afresh from its tiles.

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
  // The blocks are the board's own deal: the editor stamps none.
  well::BaseBlock* CreateBrushBlock(const std::string& /*kind*/) override { return nullptr; }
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
      "F7  - Load\nF8  - Save\nF1  - Shutdown\nK   - Edit Tiles\nD   - Decorations\nX   - Clear Brush\n.,  - Layer "
      "Up/Down";
  // The decoration picture offered when the well shows none of its own.
  static constexpr const char* kDefaultDecal = "wells/spark.png";
  static constexpr const char* kDialogFolder = "well";

  explicit HOMWellTileEditor(HOMWellEditablePart* part);

  void EditBackground() override {}
  // The next image of DecalImages, after the one the brush holds.
  void EditDecals() override;
  void EditBlocks() override;
  // Quick (Ctrl held): the file last loaded, without a dialog.
  void Save(bool quick) override;
  // The blocks go only once the file has loaded: a file that does not load
  // leaves the board as it was.
  void LoadLevel() override;
  void Exit() override {}
  void ClearAll() override;
  void LoadNeighbour(bool /*next*/) override {}
  // A left press without a brush does what the base does.
  bool OnPlaceMiss(const math::Vec2& /*position*/, bool /*final*/) override { return false; }
  // A right press on a cell lowers its tile, and the base deletes nothing.
  bool OnEraseMiss(const math::Vec2& position, bool final) override;

  HOMWell* GetBoard() const;
  // The images the board's decorations show, each once, in their order;
  // kDefaultDecal for a board without decorations.
  std::vector<std::string> DecalImages() const;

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
