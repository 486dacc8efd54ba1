/*
 * Reads and writes the description of a tangram grid and grows its lattice of cells from it. The
 * grid owns three layers that point downwards: cells refer to seeds and bases, and seeds refer to
 * bases, so they are deleted in that order. BuildCells copies each seed into a first cell and
 * repeats the seed's displacements from cell to cell until the bounds or the cell limit stop it.
 * The editing methods change seeds and bases and mark the grid dirty, and Tick then rebuilds the
 * cells while an editor is attached.
 */
#include "hom/minigame/tangram/hom_tanagram_grid.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/state_cache.h"
#include "core/write_lua.h"
#include "editor/editor_main.h"
#include "hom/minigame/hom_minigame_editor_makers.h"

namespace hom {

// Keeps the last folder and the file name, joined by a forward slash: a/b/c.lua gives b/c.lua, and
// a bare c.lua comes back unchanged.
std::string ShortGridPath(const std::string& path) {
  const size_t file = path.find_last_of("/\\");
  if (file == std::string::npos) return path;
  // With the separator at 0, file - 1 would wrap round to the largest size_t and search the whole
  // string again.
  const size_t folder = file == 0 ? std::string::npos : path.find_last_of("/\\", file - 1);
  const std::string last = path.substr(folder == std::string::npos ? 0 : folder + 1, file - (folder == std::string::npos ? 0 : folder + 1));
  return last + "/" + path.substr(file + 1);
}

TngGrid::~TngGrid() { Clear(); }

bool TngGrid::OpenEditor(editor::EditorMain* parent) {
  if (!parent) return false;
  editor::EditorPlugin* made = HOMMinigameEditorMakers::Get().MakeTangramGridEditor(parent, this);
  if (!made) return false;
  editor = made;
  parent->SetPlugin(made);
  // Load and Tick build cells only with an editor attached, so a grid loaded earlier gets its
  // cells here.
  BuildCells();
  return true;
}

// Ends the life of all cells, including those handed out by CollectSelectedCells, so pointers to
// them must not be kept across a rebuild.
void TngGrid::ClearCells() {
  for (TNG_CELL_REF* ref : cellRefs) delete ref;
  cellRefs.clear();
  for (TNG_ELEMENT* cell : cells) delete cell;
  cells.clear();
}

// Bases go last because cells and seeds point at them. Elements of sets and pieces hold such
// pointers too and must not use them after this call.
bool TngGrid::Clear() {
  ClearCells();
  for (TNG_GRID_ELEMENT* seed : elements) delete seed;
  elements.clear();
  for (TngElementBase* base : elementBases) delete base;
  elementBases.clear();
  return true;
}

bool TngGrid::Load(const std::string& file) {
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = cache.Acquire(file);
  // Up to here the old grid is untouched; a failure further down leaves the grid without its old
  // contents.
  if (!state) return false;
  Clear();
  averageSize = 0.0f;
  const script::LuaObject table = state->GetGlobal("TangramGrid");
  rotationCount = script::ReadInt(table, "RotationCount", 0);
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
  // A bad count is only noted here and acted on below, so that the state is released on the way
  // out.
  bool badCount = rotationCount < 1 || rotationCount > TngElementBase::kMaxRotations;
  const script::LuaObject bases = table.GetByName("ElementBases");
  const int baseCount = bases.IsTable() ? bases.CountEntries() : 0;
  for (int i = 1; i <= baseCount; ++i) {
    const script::LuaObject entry = bases.GetByIndex(i);
    if (!entry.IsTable()) continue;
    auto* base = new TngElementBase(this);
    base->Read(entry);
    if (base->rotationCount < 1 || base->rotationCount > TngElementBase::kMaxRotations) badCount = true;
    // The index is the place in elementBases, not in the file's table: entries that are not tables
    // are skipped and take no number.
    base->index = static_cast<int32_t>(elementBases.size());
    elementBases.push_back(base);
    const math::Vec2 size = base->GetSize();
    averageSize += size.x + size.y * aspect;
  }
  // Two lengths were added for each base, hence the factor 2.
  if (!elementBases.empty()) averageSize /= 2.0f * static_cast<float>(elementBases.size());
  const script::LuaObject seeds = table.GetByName("Elements");
  const int seedCount = seeds.IsTable() ? seeds.CountEntries() : 0;
  for (int i = 1; i <= seedCount; ++i) {
    const script::LuaObject entry = seeds.GetByIndex(i);
    if (!entry.IsTable()) continue;
    TngElementBase* base = GetBase(script::ReadInt(entry, "ElementBase", -1));
    const script::LuaObject steps = entry.GetByName("Displacements");
    // A seed needs a base and a Displacements table. An empty table will do and gives a seed that
    // stays a single cell.
    if (!base || !steps.IsTable()) continue;
    auto* seed = new TNG_GRID_ELEMENT;
    seed->base = base;
    seed->pos = script::ReadVec2(entry, "Pos", math::Vec2(0.0f, 0.0f));
    seed->rotation = script::ReadInt(entry, "Rotation", 0);
    const int stepCount = steps.CountEntries();
    for (int k = 1; k <= stepCount; ++k) {
      const script::LuaObject step = steps.GetByIndex(k);
      if (!step.IsTable()) continue;
      seed->displacements.emplace_back(script::ReadFloat(step, "x", 0.0f), script::ReadFloat(step, "y", 0.0f));
    }
    elements.push_back(seed);
  }
  cache.Release(state);
  if (elementBases.empty()) return false;
  if (badCount) {
    // Every turn divides by these counts.
    LOG(MSG_BADDATA) << "Tangram grid " << file << ": a RotationCount lies outside 1 to 12; the grid is not used";
    Clear();
    // The count is put back to 1 so that later divisions by it have a valid divisor.
    rotationCount = 1;
    return false;
  }
  path = ShortGridPath(file);
  if (editor) BuildCells();
  return true;
}

bool TngGrid::Save(const std::string& file) {
  ::WriteLua writer;
  if (!writer.Open(file)) {
    LOG(MSG_ERROR) << "Unable to open file!";
    return false;
  }
  writer.BeginTable("TangramGrid");
  writer.WriteInt("RotationCount", rotationCount);
  writer.BeginTable("ElementBases");
  for (TngElementBase* base : elementBases) {
    writer.BeginTable("");
    base->Write(writer);
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.BeginTable("Elements");
  for (TNG_GRID_ELEMENT* seed : elements) {
    writer.BeginTable("");
    // Bases were written above in list order, so this index finds the same base when the file is
    // loaded again.
    writer.WriteInt("ElementBase", seed->base ? seed->base->index : -1);
    writer.WriteInt("Rotation", seed->rotation);
    writer.WriteVec2("Pos", seed->pos);
    writer.BeginTable("Displacements");
    for (const math::Vec2& d : seed->displacements) {
      writer.BeginTable("");
      writer.WriteFloat("x", d.x);
      writer.WriteFloat("y", d.y);
      writer.EndTable(true);
    }
    writer.EndTable(true);
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(false);
  writer.Close();
  // Load takes its state from this cache, so the cache has to be told that the file has changed.
  script::StateCache::Instance().Reload(file);
  path = ShortGridPath(file);
  return true;
}

// The tolerance of a tenth of the shape's size absorbs the rounding that builds up when the same
// place is reached by different chains of steps. Each call walks all cells, so the cost of a build
// grows with the square of their number.
bool TngGrid::IsCellTaken(const TNG_ELEMENT& candidate) const {
  for (const TNG_CELL_REF* ref : cellRefs)
    if (ref->cell && ref->cell->Matches(candidate, 0, 0.1f)) return true;
  return false;
}

void TngGrid::BuildCells() {
  ClearCells();
  // Seeds enter without a check for bounds or duplicates; those apply to the cells grown from
  // them.
  for (TNG_GRID_ELEMENT* seed : elements) {
    auto* cell = new TNG_ELEMENT;
    cell->base = seed->base;
    cell->pos = seed->pos;
    cell->rotation = seed->rotation;
    cells.push_back(cell);
    cellRefs.push_back(new TNG_CELL_REF{cell, seed, false});
  }
  // The list serves as its own queue: cells appended below are visited in a later pass, so the
  // size is read anew each time. The loop ends when no cell adds another, or at kMaxCells.
  for (size_t r = 0; r < cellRefs.size() && r < kMaxCells; ++r) {
    TNG_CELL_REF* ref = cellRefs[r];
    if (!ref || !ref->cell || !ref->source) {
      LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
      continue;
    }
    // Copied: the list may grow (and move) while the seed's steps are walked.
    const TNG_GRID_ELEMENT* seed = ref->source;
    const math::Vec2 from = ref->cell->pos;
    for (const math::Vec2& d : seed->displacements) {
      if (cellRefs.size() >= kMaxCells) break;
      const math::Vec2 p = from + d;
      if (p.x < boundsMin.x || p.x > boundsMax.x || p.y < boundsMin.y || p.y > boundsMax.y) continue;
      TNG_ELEMENT candidate;
      candidate.base = seed->base;
      candidate.rotation = seed->rotation;
      candidate.pos = p;
      if (IsCellTaken(candidate)) continue;
      auto* cell = new TNG_ELEMENT(candidate);
      cells.push_back(cell);
      // The new cell keeps the seed as its source, so the same displacements are applied again
      // from its position.
      cellRefs.push_back(new TNG_CELL_REF{cell, const_cast<TNG_GRID_ELEMENT*>(seed), false});
    }
  }
  dirty = false;
}

void TngGrid::DrawCells(const math::Vec2& offset, float dt) {
  (void)dt;
  // The grey and white slots need no pictures of their own, as the base then tints its main
  // picture.
  for (TNG_CELL_REF* ref : cellRefs)
    if (ref->cell && ref->cell->base)
      ref->cell->base->Draw(ref->cell->pos - offset,
                            ref->selected ? TngElementBase::kGreySprite : TngElementBase::kWhiteSprite,
                            ref->cell->rotation, 0.0f);
}

void TngGrid::Tick(float dt) {
  (void)dt;
  // However many edits fall between two ticks, they cost one rebuild. Without an editor the flag
  // stays set.
  if (dirty && editor) BuildCells();
}

// ---------------------------------------------------------------- editing

TNG_GRID_ELEMENT* TngGrid::AddGridElement(const ui::UISprite& picture, int32_t rotation) {
  // Seeds with the same picture name share one base, so a new base is made only for a picture the
  // grid does not have yet.
  const std::string& image = picture.name;
  TngElementBase* base = nullptr;
  for (TngElementBase* candidate : elementBases)
    if (candidate && candidate->sprites[TngElementBase::kMainSprite].name == image) base = candidate;
  if (!base) {
    base = new TngElementBase(this);
    if (!base->LoadImage(TngElementBase::kMainSprite, image)) LOG(MSG_ERROR) << "Tangram cannot load image" << image;
    // The full grid count means no symmetry: each step of the new shape counts as a different
    // rotation.
    base->SetRotationCount(rotationCount);
    base->index = static_cast<int32_t>(elementBases.size());
    elementBases.push_back(base);
  }
  auto* seed = new TNG_GRID_ELEMENT();
  seed->base = base;
  seed->pos = boundsMin + picture.size;
  seed->rotation = rotation;
  elements.push_back(seed);
  dirty = true;
  return seed;
}

// Removes the seed, and its base as well if no other seed uses it. A base that baseInUse reports
// as used by the figure or a piece blocks the removal, and nothing changes.
bool TngGrid::RemoveGridElement(TNG_GRID_ELEMENT* seed) {
  const auto found = std::find(elements.begin(), elements.end(), seed);
  if (!seed || found == elements.end()) return false;
  TngElementBase* base = seed->base;
  const bool shared = std::any_of(elements.begin(), elements.end(),
                                  [seed, base](const TNG_GRID_ELEMENT* other) { return other != seed && other->base == base; });
  if (!shared && base && baseInUse && baseInUse(base)) {
    LOG(MSG_WARNING) << "Tangram grid element " << base->index << " is still used by the figure or a piece; it stays";
    return false;
  }
  elements.erase(found);
  delete seed;
  dirty = true;
  if (shared || !base) return true;
  // The lattice's cells of the base go with it; the next build makes the rest anew.
  ClearCells();
  elementBases.erase(std::remove(elementBases.begin(), elementBases.end(), base), elementBases.end());
  delete base;
  // Indexes must match the list places again: with base 1 of three removed, base 2 becomes 1.
  // Pieces write the index of their base, so their files carry the new number after the next
  // Write.
  for (size_t i = 0; i < elementBases.size(); ++i)
    if (elementBases[i]) elementBases[i]->index = static_cast<int32_t>(i);
  return true;
}

void TngGrid::RotateGridElement(TNG_GRID_ELEMENT* seed, int32_t delta) {
  dirty = true;
  if (!seed || rotationCount < 1) return;
  // The count is added before the second % because the first keeps the sign: with 12 steps,
  // rotation 0 and delta -1 give -1, then 11.
  seed->rotation = (((seed->rotation + delta) % rotationCount) + rotationCount) % rotationCount;
}

void TngGrid::SetGridElementPosition(TNG_GRID_ELEMENT* seed, const math::Vec2& position) {
  if (!seed) return;
  seed->pos = position;
  dirty = true;
}

void TngGrid::SetRotationCount(int32_t n) {
  // A count outside the range is ignored, so the turns that divide by it keep their valid divisor.
  if (n < 1 || n > TngElementBase::kMaxRotations) return;
  for (TNG_GRID_ELEMENT* seed : elements)
    if (seed->rotation >= n) seed->rotation = n;
  rotationCount = n;
  dirty = true;
}

// A bad index gives the zero vector, which a caller cannot tell from a stored displacement of
// zero.
math::Vec2 TngGrid::GetDisplacement(const TNG_GRID_ELEMENT* seed, int32_t index) const {
  if (!seed || index < 0 || index >= static_cast<int32_t>(seed->displacements.size())) return {0.0f, 0.0f};
  return seed->displacements[static_cast<size_t>(index)];
}

// A negative index appends and returns the new place: with two displacements stored, -1 adds a
// third and returns 2. An index past the end does not append but returns -1 and leaves the grid
// unmarked.
int32_t TngGrid::SetDisplacement(TNG_GRID_ELEMENT* seed, float x, float y, int32_t index) {
  if (!seed) return -1;
  if (index < 0) {
    seed->displacements.emplace_back(x, y);
    dirty = true;
    return static_cast<int32_t>(seed->displacements.size()) - 1;
  }
  if (index >= static_cast<int32_t>(seed->displacements.size())) return -1;
  seed->displacements[static_cast<size_t>(index)] = math::Vec2(x, y);
  dirty = true;
  return index;
}

void TngGrid::ClearDisplacements(TNG_GRID_ELEMENT* seed) {
  dirty = true;
  if (seed) seed->displacements.clear();
}

void TngGrid::ToggleCellAt(const math::Vec2& point, bool exclusive) {
  for (TNG_CELL_REF* ref : cellRefs) {
    TNG_ELEMENT* cell = ref ? ref->cell : nullptr;
    if (!cell) continue;
    const bool hit = cell->base && cell->base->HitTest(point - cell->pos, cell->rotation, 0.0f);
    if (hit) {
      cell->selected = !cell->selected;
      // The flag is kept in both places and must stay in step: drawing and CollectSelectedCells
      // read the one in the ref, while the cell carries its own for whoever receives it.
      ref->selected = cell->selected;
      if (!exclusive) return;
    } else if (exclusive) {
      cell->selected = false;
      ref->selected = false;
    }
  }
}

// Appends to out without clearing it. The cells still belong to the grid and last until the next
// rebuild, which after an edit may come with the next Tick.
void TngGrid::CollectSelectedCells(std::vector<TNG_ELEMENT*>& out) const {
  for (const TNG_CELL_REF* ref : cellRefs)
    if (ref && ref->selected && ref->cell) out.push_back(ref->cell);
}

}  // namespace hom
