/*
 * Gives the wells their blocks and the tiles under them. Create turns a kind name into a block
 * through one registry; the block then builds its picture's name from record, colour and state,
 * and reports its selection to the board's effects. Clearing works in two halves: the block leaves
 * a hit on its cell, and WearWellTile later turns hits into a lost level. The cell's type and hits
 * are the state the two halves share.
 */
#include "game/wells/pz2_well_blocks.h"

#include <cstdio>
#include <memory>

#include "base/log.h"
#include "game/app/pz2_data.h"
#include "game/wells/pz2_well_sfx.h"
#include "hom/audio/hom_audio_manager.h"

namespace pz2 {

namespace {

// Null for a missing board or for effects of another class, in which case the callers skip the
// effect.
PZ2WellSFX* EffectsOf(const well::BaseWell* board) {
  return board ? dynamic_cast<PZ2WellSFX*>(board->GetEffects()) : nullptr;
}

}  // namespace

PZ2WellBlock::Registry& PZ2WellBlock::GetRegistry() {
  // A static inside the function is built on the first call, so registering works whatever order
  // the program's files are initialised in.
  static const std::unique_ptr<Registry> registry = [] {
    auto made = std::make_unique<Registry>();
    made->Register("wall", &PZ2WellBlockWall::Make);
    return made;
  }();
  return *registry;
}

PZ2WellBlock* PZ2WellBlock::Create(std::string_view kind, well::BaseWell* owner, PZ2Match3Info* record) {
  // A suffix is cut off: "wall[2]" is looked up as "wall".
  const size_t bracket = kind.find('[');
  const std::string_view name = bracket == std::string_view::npos ? kind : kind.substr(0, bracket);
  if (PZ2WellBlock* block = GetRegistry().Create(name, owner, record)) return block;
  return MakePlain(owner, record);
}

std::string PZ2WellBlock::VisualName() const {
  std::string name = (info ? info->blockImg : std::string()) + "_" + well::BlockColorName(colour);
  if (state == kStateSelected) name += "_selected";
  return name;
}

bool LoadWellPicture(ui::UISprite& sprite, const std::string& name) {
  sprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  // The dot is sought after the last slash, so one in a folder name does not count. With no slash,
  // npos + 1 wraps to 0 and the whole name is searched.
  if (!sprite.HasImage() && !name.empty() && name.find('.', name.find_last_of('/') + 1) == std::string::npos)
    sprite.Load(name + ".png", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  return sprite.HasImage();
}

void PZ2WellBlock::LoadVisual() {
  shownImage = VisualName();
  LoadWellPicture(sprite, shownImage);
}

void PZ2WellBlock::StartSelectionEffect() {
  if (PZ2WellSFX* effects = EffectsOf(well)) effects->StartSelection(colour, this);
}

void PZ2WellBlock::StopSelectionEffect() {
  if (PZ2WellSFX* effects = EffectsOf(well)) effects->StopSelection(colour, this);
}

void PZ2WellBlock::Select() {
  // The base class goes first because VisualName reads the selected state.
  HOMMinigameWellBlock::Select();
  LoadVisual();
  StartSelectionEffect();
}

void PZ2WellBlock::Deselect() {
  HOMMinigameWellBlock::Deselect();
  LoadVisual();
  StopSelectionEffect();
}

void PZ2WellBlock::SetHighlighted() {
  HOMMinigameWellBlock::SetHighlighted();
  StartSelectionEffect();
}

void PZ2WellBlock::SetNormal() {
  HOMMinigameWellBlock::SetNormal();
  StopSelectionEffect();
}

void PZ2WellBlock::ClearOverTile() {
  int32_t column = 0, row = 0;
  GetCell(column, row);
  auto* board = dynamic_cast<hom::HOMWell*>(well);
  if (board) {
    // The strength is not lowered here; WearWellTile does that, by one level however many hits
    // have gathered.
    if (hom::HOMWell::WELL_CELL* cell = board->GetCell(column, row); cell && cell->type > 0) ++cell->hits;
  }
  if (info) {
    if (board && !info->clearBlockFX.empty()) board->PlayEffectAtBlock(info->clearBlockFX, this);
    if (!info->clearBlockSX.empty()) hom::HOMAudioManager::Instance().PlaySound(info->clearBlockSX, 1.0f);
  }
  if (PZ2WellSFX* effects = EffectsOf(well)) effects->PlayAtCell(0, column, row);
}

void PZ2WellBlockWall::LoadVisual() {
  shownImage = (info ? info->blockImg : std::string()) + "_wall";
  LoadWellPicture(sprite, shownImage);
  auto* board = dynamic_cast<hom::HOMWell*>(well);
  if (sprite.HasImage() || !board || !board->IsEdited()) return;
  shownImage = "fade_bg";
  LoadWellPicture(sprite, shownImage);
}

bool PZ2Match3Block::CanFall() const {
  auto* board = dynamic_cast<hom::HOMWell*>(well);
  if (!board) return false;
  int32_t column = 0, row = 0;
  GetCell(column, row);
  if (row + 1 >= board->rows) return false;
  const hom::HOMWell::WELL_CELL* below = board->GetCell(column, row + 1);
  // Whether another block already lies below is not checked here.
  return below && below->type >= 0;
}

void RegisterWellBlocks() {
  // Until this has run, Create answers "matchpath" with a plain block, which does not hit tiles
  // through ClearOverTile.
  PZ2WellBlock::GetRegistry().Register("match3", &PZ2Match3Block::Make);
  PZ2WellBlock::GetRegistry().Register("matchpath", &PZ2MatchPathBlock::Make);
}

namespace {

void TileAssert(const char* what) { LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! --- pz2_well_tiles: " << what; }

}  // namespace

void ShowWellTile(hom::HOMWell& well, hom::HOMWell::WELL_CELL& cell, const PZ2Match3Info* info) {
  if (cell.type < 0) {
    cell.sprite.Release();
    return;
  }
  if (cell.type == 0) {
    cell.sprite.Load("well/editor_tile.png", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    cell.sprite.size = well.cellSize;
    return;
  }
  if (!info) {
    TileAssert("a tile needs the level's record");
    return;
  }
  char name[512];
  std::snprintf(name, sizeof name, "%s_%i", info->tileImg.c_str(), cell.type);
  LoadWellPicture(cell.sprite, name);
  cell.sprite.size = well.cellSize;
}

void WearWellTile(hom::HOMWell& well, hom::HOMWell::WELL_CELL& cell, const PZ2Match3Info* info, PZ2WellSFX* sfx) {
  if (cell.type <= 0 || cell.hits <= 0) return;
  if (!info) {
    TileAssert("a tile needs the level's record");
  } else {
    // The shatter takes its name from the picture still shown, so it has to come before the change
    // of type and picture.
    if (info->useShatterFX && sfx && !cell.sprite.name.empty()) sfx->PlayShatter(cell.sprite.name, cell.col, cell.row);
    if (!info->clearTileFX.empty())
      well.PlayEffect(info->clearTileFX, well.CellToPixel(cell.col, cell.row), well.CellSize(1, 1));
    if (!info->clearTileSX.empty()) hom::HOMAudioManager::Instance().PlaySound(info->clearTileSX, 1.0f);
  }
  --cell.type;
  // Hits are dropped, not carried over: strength 3 with 2 hits becomes strength 2 with none.
  cell.hits = 0;
  if (cell.type > 0) ShowWellTile(well, cell, info);
  else cell.sprite.Release();
}

void RenderWellTile(hom::HOMWell& well, hom::HOMWell::WELL_CELL& cell) {
  if (cell.type < 0 || (cell.type == 0 && !well.IsEdited()) || !cell.sprite.HasImage()) return;
  // Worked out at every draw, since the board moves while it slides.
  cell.sprite.pos = well.CellToPixel(cell.col, cell.row);
  cell.sprite.Draw();
}

}  // namespace pz2
