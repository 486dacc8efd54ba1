// Feeds arbitrary text to the well board's and the table-top board's
// readers, as a well file and as a table-top file, then plays each board a
// few frames, takes and restores a snapshot, swaps blocks, draws (without a
// renderer) and writes them out. Nothing may crash, leak, hang or read
// freed memory; what a board writes must load again, and a well's second
// writing must give the text of its first.
//
// Texts with loops or functions are passed over (script_input.h says why).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "puzzle/game_scroll_well.h"
#include "puzzle/table_base.h"
#include "puzzle/well_block.h"
#include "scratch_folder.h"
#include "script_input.h"
#include "ui/sprite_set.h"
#include "ui/ui_sprite.h"

namespace {

// Every kind but "none" is made; a block shows the one sprite entry, so it
// counts as having a picture and is written.
class Block : public well::BaseBlock {
 public:
  Block(well::BaseWell* owner, std::string kindName) : BaseBlock(owner), kind(std::move(kindName)) {}
  void LoadVisual() override { sprite.Load("fuzzblock", {0.0f, 0.0f}, {1.0f, 1.0f}, false); }
  std::string GetKindName() const override { return kind; }
  std::string kind;
};

class Well : public well::GameScrollWell {
 public:
  Well() : GameScrollWell(0) { SetGeometry(8, 10, {0.1f, 0.1f}, {0.4f, 0.5f}, {0.05f, 0.05f}); }
  well::BaseBlock* CreateBlock(const std::string& kind, const std::string& colour, int32_t, int32_t,
                               int32_t columnCount, int32_t rowCount) override {
    if (kind == "none") return nullptr;
    auto* block = new Block(this, kind);
    block->SetColor(well::BlockColorFromName(colour));
    block->SetSize(columnCount, rowCount);
    block->LoadVisual();
    return block;
  }
  void RemoveBlock(well::BaseBlock* block, bool destroy) override {
    int32_t column, row;
    block->GetCell(column, row);
    if (GetBlock(column, row) == block) CellAt(column, row) = nullptr;
    if (destroy) DeleteBlock(block);
  }
};

class Table : public tabletop::TableBase {
 public:
  Table() {
    tileSize = {0.1f, 0.14f};
    leftEdgeSize = {0.01f, 0.14f};
    bottomEdgeSize = {0.1f, 0.02f};
    transients = std::make_unique<backdrop::TransientSet>();
  }
  tabletop::TableTile* CreateTile(const std::string& kind, int32_t value) override {
    if (kind == "none") return nullptr;
    return new tabletop::TableTile(kind, value);
  }
};

std::string ReadAll(const std::string& path) {
  util::DataFile file;
  util::DiskDataFiles disk;
  return disk.LoadFile(path, file) ? std::string(file.bytes) : std::string();
}

void PlayWell(const std::string& folder) {
  Well well;
  if (!well.Load("fuzz.lua", 0.0f)) return;
  for (int i = 0; i < 4; ++i) well.Tick(0.03f);
  well.Snapshot();
  std::vector<well::BaseBlock*> blocks;
  well.CollectAllBlocks(blocks);
  if (blocks.size() >= 2) well.SwapBlocks(blocks.front(), blocks.back());
  if (!blocks.empty()) blocks.front()->FlagRemoved();
  well.Tick(0.06f);
  well.Restore();
  well.SetScroll({0.1f, 0.2f});
  well.Render();
  well.RenderQueued();
  const std::string first = folder + "well.lua";
  if (!well.Save(first)) return;
  Well again;
  if (!again.Load(first, 0.0f)) __builtin_trap();
  const std::string second = folder + "well2.lua";
  if (!again.Save(second) || ReadAll(first) != ReadAll(second)) __builtin_trap();
}

void PlayTable(const std::string& folder) {
  Table table;
  if (!table.Load("fuzz.lua")) return;
  table.offset = {0.05f, 0.0f};
  for (int i = 0; i < 3; ++i) table.Tick(1.0f / 60.0f);
  auto deal = std::make_unique<tabletop::TableShuffle>();
  bool animate = false;
  table.ForEachTile(
      [&](tabletop::TableTile*& cell) {
        deal->AddLast(cell, animate);
        animate = !animate;
        (void)table.GetFreeTileLayer(cell);
      },
      tabletop::TableBase::kTopDown);
  deal->Start(0.5f, 1.0f, 4.0f);
  table.SetShuffle(std::move(deal));
  table.Render(1);
  for (int i = 0; i < 3; ++i) table.Tick(0.1f);
  table.Render(0);
  (void)table.TileAtPos({0.5f, 0.5f});
  table.Resize(table.columns - 1, table.rows + 1);
  table.Tick(0.1f);
  table.Render(1);
  const std::string path = folder + "table.lua";
  if (!table.Save(path)) return;
  Table again;
  if (!again.Load(path)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz_script::InputFiles files;
  static const bool ready = [] {
    fuzz_script::SilenceLog();
    // No renderer: pictures are named but never read.
    ui::UISprite::SkipImageLoading = true;
    util::SetDataFiles(&files);
    ui::SpriteSet::Instance().AddSprite("fuzzblock", "fuzzblock.png", 1, 0, false, false, 0, 0, false, 0, false,
                                        false, 0, 0);
    return true;
  }();
  (void)ready;
  files.input.assign(reinterpret_cast<const char*>(data), size);
  if (fuzz_script::HasLoops(files.input)) return 0;
  fuzz_scratch::Empty();
  const std::string& folder = fuzz_scratch::Folder("pz2-board-fuzz");
  PlayWell(folder);
  PlayTable(folder);
  return 0;
}
