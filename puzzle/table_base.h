#pragma once
// A table-top board: stacked layers of tiles in the manner of a card or
// tile solitaire. Tiles sit on a grid of half-tile steps, so neighbours may
// overlap by half; each higher layer is drawn shifted right and up by the
// tiles' side edges, and a tile is free when no tile of a higher layer
// overlaps it. The board also holds image decorations (below layer 5 under
// the tiles, from 5 up over them), a full-screen background, transient
// background decals, an optional deal animation and an optional editor,
// and reads and writes its file (the global table "TableTop"). The card
// table derives from it and gives the tile kinds (CreateTile) and the play;
// it also sets the tile and edge sizes and the origin, which the file does
// not carry.
//
// Board files are data: they run without the standard libraries and under
// the instruction budget of data scripts.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/game_base.h"
#include "anim/transient_decals.h"
#include "core/scripthelper.h"
#include "core/vec.h"
#include "puzzle/table_shuffle.h"
#include "puzzle/table_tile.h"
#include "ui/ui_sprite.h"
#include "ui/widgets/ui_objedge_queue.h"

class WriteLua;

namespace editor {
class EditorMain;
}
namespace ui {
class UIObjEdgeQueue;
}

namespace tabletop {

// An overlay a derived board lays over itself, ticked and drawn with it.
class TableAttachment {
 public:
  virtual ~TableAttachment() = default;
  virtual void Tick(float /*dt*/) {}
  virtual void Render() {}
};

class TableBase : public backdrop::TransientAddon, public editor::GameBase {
 public:
  // What LoadFile and SaveFile read and write.
  static constexpr uint32_t kPartHeader = 1;
  static constexpr uint32_t kPartLayers = 2;
  static constexpr uint32_t kPartDecos = 4;
  static constexpr uint32_t kPartExtra = 8;
  static constexpr uint32_t kPartAll = 15;
  // Decorations of this layer and up lie over the tiles.
  static constexpr int32_t kFrontDecoLayer = 5;
  // ForEachTile's order bit: the layers from the top down.
  static constexpr int32_t kTopDown = 1;
  // A grid read from a file is at most this many steps a side.
  static constexpr int32_t kMaxGridSteps = 128;

  TableBase() = default;
  // Deletes the layers with their tiles, the decorations, the deal and the
  // draw queue.
  ~TableBase() override;

  virtual void Tick(float dt);
  virtual void Render(int32_t order);
  virtual void RefreshTiles();
  // The file runs before anything is touched: a file that does not run
  // leaves the board as it was (false, logged).
  virtual bool LoadFile(const std::string& path, uint32_t parts);
  // False when the file cannot be written.
  virtual bool SaveFile(const std::string& path, uint32_t parts);
  // The tiles cut off are deleted, and a running deal ends.
  virtual void Resize(int32_t newColumns, int32_t newRows);
  // Deletes the deal, and with the parts' bits the layers and the
  // decorations; the background stays.
  virtual void Clear(uint32_t parts);
  // Into the layer (a new one when asked beyond the top, unless the top is
  // empty); false when the spot is taken.
  virtual bool AddTile(TableTile* tile, int32_t layerIndex, int32_t atColumn, int32_t atRow);
  // The tile kinds' factory.
  virtual TableTile* CreateTile(const std::string& kindName, int32_t tileValue) = 0;
  // Takes the tile off the board from the top down; it is not deleted.
  virtual bool RemoveTile(TableTile* tile);
  virtual void OnMouseDown(int32_t button, const math::Vec2& point);
  virtual void OnMouseMove(const math::Vec2& point);
  virtual void OnMouseWheel(int32_t delta);
  virtual void OnKeyDown(int32_t key);
  // The tile's layer when no tile of a higher layer overlaps it, else null.
  virtual TableLayer* GetFreeTileLayer(const TableTile* tile) const;
  virtual void OnLoaded(script::LuaState* /*state*/) {}
  virtual void OnSaving(WriteLua& /*writer*/) {}
  virtual void ReadHeader(const script::LuaObject& table);
  virtual void WriteHeader(WriteLua& writer);
  virtual void ReadLayers(const script::LuaObject& table);
  virtual void WriteLayers(WriteLua& writer);
  virtual void ReadDecos(const script::LuaObject& table);
  virtual void WriteDecos(WriteLua& writer);
  virtual void ReadExtra(script::LuaState* /*state*/) {}
  virtual void WriteExtra(WriteLua& /*writer*/) {}

  // The editors' face: each reports its real result.
  bool Save(const std::string& path) override { return SaveFile(path, kPartAll); }
  bool Load(const std::string& path) override { return LoadFile(path, kPartAll); }
  bool Clear() override {
    Clear(kPartAll);
    return true;
  }

  // Covers the whole screen.
  void SetBackground(const std::string& image);
  TableLayer* GetLayer(int32_t listIndex) const;
  int32_t GetLayerCount() const { return static_cast<int32_t>(layers.size()); }
  math::Vec2 GridToPos(int32_t atColumn, int32_t atRow) const;
  math::Vec2 GridToSize(int32_t columnCount, int32_t rowCount) const;
  // Truncated toward zero.
  void PosToGrid(const math::Vec2& position, int32_t& atColumn, int32_t& atRow) const;
  // The tile anchored at the step in the highest layer that has one.
  TableTile* TileAt(int32_t atColumn, int32_t atRow) const;
  // The topmost tile whose face covers the point, in board space (the
  // screen point plus the board's offset).
  TableTile* TileAtPos(const math::Vec2& position) const;
  // fn(TableTile*& cell) for every tile, the layers bottom up (top down
  // with kTopDown), each layer in its own order.
  template <class Fn>
  void ForEachTile(Fn&& fn, int32_t order);
  TableDeco* FindDecoAt(const math::Vec2& position) const;
  // Appended, then ordered by layer, equal layers kept in order; owned.
  void AddDeco(TableDeco* deco);
  // Taken out, not deleted.
  bool RemoveDeco(TableDeco* deco);
  const std::vector<TableDeco*>& GetDecos() const { return decorations; }
  const std::vector<TableLayer*>& GetLayers() const { return layers; }
  TableShuffle* GetShuffle() const { return shuffle.get(); }
  // The board owns the deal while it runs.
  void SetShuffle(std::unique_ptr<TableShuffle> deal) { shuffle = std::move(deal); }

  std::string name;
  int32_t columns = 10;
  int32_t rows = 10;
  math::Vec2 tileSize;
  // Its width is also each layer's shift to the right.
  math::Vec2 leftEdgeSize;
  // Its height is also each layer's shift upwards.
  math::Vec2 bottomEdgeSize;
  math::Vec2 origin;
  // The view offset every layer is drawn less.
  math::Vec2 offset;
  // Not owned.
  TableAttachment* attachment = nullptr;
  // The open editor, or null; not owned.
  editor::EditorMain* editor = nullptr;
  ui::UISprite background;
  // The background's image name, as written to the file.
  std::string backgroundImage;
  // Tiles added through AddTile draw through it; derived boards make it.
  std::unique_ptr<ui::UIObjEdgeQueue> drawQueue;

 protected:
  // Bottom layer first; owned.
  std::vector<TableLayer*> layers;
  std::vector<TableDeco*> decorations;
  std::unique_ptr<TableShuffle> shuffle;

 private:
  void DeleteLayers();
  void DeleteDecos();
};

template <class Fn>
void TableBase::ForEachTile(Fn&& fn, int32_t order) {
  const int32_t count = GetLayerCount();
  for (int32_t i = 0; i < count; ++i) layers[static_cast<size_t>(order & kTopDown ? count - 1 - i : i)]->ForEachTile(fn, order);
}

}  // namespace tabletop
