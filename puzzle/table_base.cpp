/*
 * Runs a tile board through its whole life: loading from a script file, ticking and drawing,
 * picking by grid step or by point, and saving back. Layers are kept bottom first and decorations
 * sorted by layer, and drawing and hit tests rely on both orders. The board deletes the tiles and
 * decorations still in its lists, so a caller that takes one out becomes responsible for it. While
 * a deal runs it is drawn in place of the layers, and it has to end before tiles are deleted.
 */
#include "puzzle/table_base.h"

#include <algorithm>

#include "base/log.h"
#include "core/state_holder.h"
#include "core/write_lua.h"
#include "editor/editor_main.h"
#include "puzzle/board_math.h"
#include "puzzle/lua_records.h"
#include "ui/widgets/ui_objedge_queue.h"

namespace tabletop {

TableBase::~TableBase() {
  // The deal goes first because it may still refer to tiles that DeleteLayers frees.
  shuffle.reset();
  DeleteLayers();
  DeleteDecos();
}

void TableBase::DeleteLayers() {
  for (TableLayer* layer : layers) delete layer;
  layers.clear();
}

void TableBase::DeleteDecos() {
  for (TableDeco* deco : decorations) delete deco;
  decorations.clear();
}

void TableBase::Tick(float dt) {
  // The second argument is true only while no editor is open.
  if (transients) transients->Tick(dt, editor == nullptr);
  for (TableLayer* layer : layers) layer->Tick(dt);
  if (editor) editor->Tick(dt);
  for (TableDeco* deco : decorations) deco->Update(dt);
  if (shuffle) {
    shuffle->Tick(dt);
    // Dropping the finished deal is what makes Render go back to drawing the layers.
    if (shuffle->IsDone()) shuffle.reset();
  }
  if (attachment) attachment->Tick(dt);
}

void TableBase::Render(int32_t order) {
  background.Draw();
  if (transients) transients->Render();
  if (editor) editor->Render({0.0f, 0.0f}, 1.0f);
  for (TableDeco* deco : decorations)
    if (deco->layer < kFrontDecoLayer) deco->RenderAt(deco->position);
  // Either the deal or the layers draw the tiles, not both, so a tile in flight does not also
  // appear at its resting place.
  if (shuffle) {
    shuffle->Render();
  } else {
    for (TableLayer* layer : layers) layer->Render(order);
  }
  // Flushed after the tiles and before the front decorations, so that whatever the tiles queued
  // still lies under decorations of layer 5 and up.
  if (drawQueue) drawQueue->Flush({0.0f, 0.0f}, 1.0f, false);
  for (TableDeco* deco : decorations)
    if (deco->layer >= kFrontDecoLayer) deco->RenderAt(deco->position);
  if (attachment) attachment->Render();
}

void TableBase::RefreshTiles() {
  for (TableLayer* layer : layers) layer->RefreshTiles();
}

bool TableBase::LoadFile(const std::string& path, uint32_t parts) {
  // The file runs first: one that does not run leaves the board untouched.
  script::StateHolder file;
  if (!file.LoadScript(path)) {
    LOG(MSG_BADDATA) << "Unable to load board from " << path << "!";
    return false;
  }
  // Only the parts asked for are deleted: with kPartHeader | kPartLayers, which is 3, the
  // decorations stay.
  Clear(parts);
  script::LuaState* state = file.GetState();
  const script::LuaObject table = script::GetGlobal(state, "TableTop");
  if (table.IsTable()) {
    // The header comes before the layers, so columns and rows already hold the file's size when
    // ReadLayers builds layers on this board.
    if (parts & kPartHeader) ReadHeader(table);
    if (parts & kPartLayers) ReadLayers(table);
    if (parts & kPartDecos) ReadDecos(table);
    OnLoaded(state);
  }
  // The extra part and the decals are read from the script state, not from the table, so they are
  // read even when the file sets no TableTop table.
  if (parts & kPartExtra) ReadExtra(state);
  if ((parts & kPartHeader) && transients) {
    // The file's decals replace the board's, as its layers do.
    while (!transients->GetDecals().empty()) transients->Remove(transients->GetDecals().front().get());
    transients->Read(state);
  }
  return true;
}

void TableBase::ReadHeader(const script::LuaObject& table) {
  const int32_t width = script::ReadInt(table, "Width", 10);
  const int32_t height = script::ReadInt(table, "Height", 10);
  if (width < 0 || width > kMaxGridSteps || height < 0 || height > kMaxGridSteps)
    LOG(MSG_BADDATA) << "TableTop: a grid of " << width << " x " << height << " steps is cut to 0 to "
                     << kMaxGridSteps << " a side";
  // Width 300 becomes 128 and height -4 becomes 0; the file is still accepted, with the message
  // above in the log.
  columns = std::clamp(width, 0, kMaxGridSteps);
  rows = std::clamp(height, 0, kMaxGridSteps);
  SetBackground(script::ReadString(table, "Background", ""));
}

void TableBase::ReadLayers(const script::LuaObject& table) {
  boards::ForEachRecord(script::GetField(table, "Layers"), [this](const script::LuaObject& entry, int32_t position) {
    auto* layer = new TableLayer(this);
    // The index is the layer's height in the stack: TileAtPos multiplies the edge shift by it. It
    // is set before the entry is read.
    layer->index = position;
    layer->ReadLayer(entry);
    layers.push_back(layer);
  });
}

void TableBase::ReadDecos(const script::LuaObject& table) {
  boards::ForEachRecord(script::GetField(table, "Decos"), [this](const script::LuaObject& entry, int32_t) {
    auto* deco = new TableDeco();
    deco->LoadImage(script::ReadString(entry, "Image", ""));
    deco->position = script::ReadVec2(entry, "Pos", {0.0f, 0.0f});
    // An entry without a layer lands in layer 5, the lowest one drawn over the tiles.
    deco->layer = script::ReadInt(entry, "Layer", kFrontDecoLayer);
    deco->SetRotation(script::ReadInt(entry, "Rotation", 0));
    AddDeco(deco);
  });
}

bool TableBase::SaveFile(const std::string& path, uint32_t parts) {
  // The brushes take their previews off the board when they go.
  if (editor) editor->SetBrush(nullptr);
  WriteLua writer;
  // The brush is already gone at this point, so a failed open still leaves the editor without one.
  if (!writer.Open(path)) return false;
  writer.BeginTable("TableTop");
  if (parts & kPartHeader) WriteHeader(writer);
  if (parts & kPartLayers) WriteLayers(writer);
  if ((parts & kPartDecos) && !decorations.empty()) WriteDecos(writer);
  writer.EndTable(false);
  if (parts & kPartExtra) WriteExtra(writer);
  // TableTop is closed by now, so what this hook writes stands beside the table and not inside it.
  OnSaving(writer);
  if (transients) transients->Write(writer);
  writer.Close();
  return true;
}

void TableBase::WriteHeader(WriteLua& writer) {
  writer.WriteInt("Width", columns);
  writer.WriteInt("Height", rows);
  writer.WriteString("Background", backgroundImage);
}

void TableBase::WriteLayers(WriteLua& writer) {
  writer.BeginTable("Layers");
  for (TableLayer* layer : layers) layer->WriteLayer(writer);
  writer.EndTable(true);
}

void TableBase::WriteDecos(WriteLua& writer) {
  writer.BeginTable("Decos");
  for (const TableDeco* deco : decorations) {
    writer.BeginTable("");
    writer.WriteVec2("Pos", deco->position);
    writer.WriteString("Image", deco->imageName);
    writer.WriteInt("Layer", deco->layer);
    writer.WriteInt("Rotation", deco->rotation);
    writer.EndTable(true);
  }
  writer.EndTable(true);
}

void TableBase::Resize(int32_t newColumns, int32_t newRows) {
  if (newColumns == columns && newRows == rows) return;
  // The tiles cut off go, and a running deal may be flying one of them.
  shuffle.reset();
  // Each layer needs the old size along with the new, so columns and rows may change only after
  // this loop.
  for (TableLayer* layer : layers) layer->Resize(columns, rows, newColumns, newRows);
  columns = std::max(newColumns, 0);
  rows = std::max(newRows, 0);
}

void TableBase::Clear(uint32_t parts) {
  // The deal ends whichever parts are cleared, even when the layers stay.
  shuffle.reset();
  if (parts & kPartLayers) DeleteLayers();
  if (parts & kPartDecos) DeleteDecos();
}

bool TableBase::AddTile(TableTile* tile, int32_t layerIndex, int32_t atColumn, int32_t atRow) {
  // A negative index means the bottom layer.
  int32_t i = std::max(layerIndex, 0);
  // With three layers and a filled top, index 7 adds layer 3 and uses it; with an empty top, the
  // tile goes into layer 2.
  if (i >= GetLayerCount()) {
    // At most one new layer, and none while the top one is empty.
    if (layers.empty() || layers.back()->CountTiles() > 0) {
      auto* layer = new TableLayer(this);
      layer->index = GetLayerCount();
      layers.push_back(layer);
    }
    i = GetLayerCount() - 1;
  }
  if (drawQueue && tile) tile->drawQueue = drawQueue.get();
  return layers[static_cast<size_t>(i)]->PlaceTile(tile, atColumn, atRow);
}

bool TableBase::RemoveTile(TableTile* tile) {
  // An emptied layer stays in the list, so the indexes of the layers above it do not shift.
  for (auto it = layers.rbegin(); it != layers.rend(); ++it)
    if ((*it)->RemoveTile(tile)) return true;
  return false;
}

void TableBase::OnMouseDown(int32_t button, const math::Vec2& point) {
  if (editor) editor->OnMouseDown(button, point);
}

void TableBase::OnMouseMove(const math::Vec2& point) {
  // The board is told only where the pointer is: the move starts where the
  // editor last saw it.
  if (editor) editor->OnMouseMove(editor->GetMousePosition(), point);
}

void TableBase::OnMouseWheel(int32_t delta) {
  if (editor) editor->OnMouseWheel(delta);
}

void TableBase::OnKeyDown(int32_t key) {
  if (editor) editor->OnKeyDown(key);
}

TableLayer* TableBase::GetFreeTileLayer(const TableTile* tile) const {
  if (!tile || !tile->GetLayer()) return nullptr;
  const int32_t i = tile->GetLayerIndex();
  // A tile whose layer number lies past the list is answered with the bottom layer, without an
  // overlap test.
  if (i >= GetLayerCount()) return layers.empty() ? nullptr : layers.front();
  // Tiles are two steps wide and high, so one at (4, 6) is overlapped by anchors from 3 to 5
  // across and 5 to 7 down. TileAt returns the highest tile at each step, so one look per step is
  // enough.
  for (int32_t c = tile->column - 1; c <= tile->column + 1; ++c)
    for (int32_t r = tile->row - 1; r <= tile->row + 1; ++r)
      if (const TableTile* above = TileAt(c, r); above && above->GetLayerIndex() > i) return nullptr;
  return tile->GetLayer();
}

void TableBase::SetBackground(const std::string& image) {
  // Kept because WriteHeader saves the name, not the loaded picture.
  backgroundImage = image;
  background.Load(image, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  background.SetRect({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, 0xFFFFFFFFu);
}

TableLayer* TableBase::GetLayer(int32_t listIndex) const {
  return listIndex >= 0 && listIndex < GetLayerCount() ? layers[static_cast<size_t>(listIndex)] : nullptr;
}

math::Vec2 TableBase::GridToPos(int32_t atColumn, int32_t atRow) const {
  // Steps are half tiles: column 3 lies one and a half tile widths from the origin.
  return {tileSize.x * static_cast<float>(atColumn) * 0.5f + origin.x,
          tileSize.y * static_cast<float>(atRow) * 0.5f + origin.y};
}

math::Vec2 TableBase::GridToSize(int32_t columnCount, int32_t rowCount) const {
  // Counts whole tiles here, unlike GridToPos: 3 columns give three full tile widths.
  return {tileSize.x * static_cast<float>(columnCount), tileSize.y * static_cast<float>(rowCount)};
}

void TableBase::PosToGrid(const math::Vec2& position, int32_t& atColumn, int32_t& atRow) const {
  // With tiles 0.1 wide and the origin at 0.2, x = 0.37 gives 0.17 / 0.05 = 3.4, so column 3.
  // Truncation also maps points less than one step before the origin to 0.
  atColumn = boards::TruncToInt32((static_cast<double>(position.x) - origin.x) / (tileSize.x * 0.5));
  atRow = boards::TruncToInt32((static_cast<double>(position.y) - origin.y) / (tileSize.y * 0.5));
}

TableTile* TableBase::TileAt(int32_t atColumn, int32_t atRow) const {
  for (auto it = layers.rbegin(); it != layers.rend(); ++it)
    if (TableTile* tile = (*it)->GetTile(atColumn, atRow)) return tile;
  return nullptr;
}

TableTile* TableBase::TileAtPos(const math::Vec2& position) const {
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    const TableLayer* layer = *it;
    const float i = static_cast<float>(layer->index);
    int32_t c, r;
    // Undoes the layer's shift to the right and upwards, so the point can be compared with the
    // layer's unshifted grid.
    PosToGrid(position - math::Vec2(leftEdgeSize.x * i, -bottomEdgeSize.y * i), c, r);
    // A tile covers two by two steps from its anchor.
    const int64_t candidates[4][2] = {{c, r}, {int64_t{c} - 1, r}, {c, int64_t{r} - 1}, {int64_t{c} - 1, int64_t{r} - 1}};
    // A point in step (5, 7) finds a tile anchored at (4, 6) on the fourth try. The candidates are
    // 64-bit so that subtracting 1 from the smallest int32_t cannot overflow, and negative steps
    // are skipped.
    for (const auto& at : candidates)
      if (at[0] >= 0 && at[1] >= 0)
        if (TableTile* tile = layer->GetTile(static_cast<int32_t>(at[0]), static_cast<int32_t>(at[1]))) return tile;
  }
  return nullptr;
}

TableDeco* TableBase::FindDecoAt(const math::Vec2& position) const {
  for (TableDeco* deco : decorations)
    if (deco->Contains(position)) return deco;
  return nullptr;
}

void TableBase::AddDeco(TableDeco* deco) {
  if (!deco) return;
  // Adding a decoration twice keeps one entry, so the destructor deletes it once and a brush may
  // show its preview repeatedly.
  std::erase(decorations, deco);
  decorations.push_back(deco);
  // A new decoration of layer 5 joining layers 2, 5 and 7 goes after the old 5 and is drawn over
  // it. The order is set only here, so after changing a listed decoration's layer, add it again.
  std::stable_sort(decorations.begin(), decorations.end(),
                   [](const TableDeco* a, const TableDeco* b) { return a->layer < b->layer; });
}

bool TableBase::RemoveDeco(TableDeco* deco) { return std::erase(decorations, deco) > 0; }

}  // namespace tabletop
