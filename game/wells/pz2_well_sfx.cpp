/*
 * Builds and drives the visual effects of one match-three board. Load must run first: it fills two
 * owning lists and keeps plain pointers into them, and the play calls do nothing while the pointer
 * they need is null. StartSelection and StopSelection hand blocks to the pool of their colour,
 * which lets them go by itself once the animation ends. Update advances both lists, while
 * RenderTop draws the second one alone. The shatter stands apart: it goes to the effect factory
 * and needs the well, but no loaded set.
 */
#include "game/wells/pz2_well_sfx.h"

#include "anim/part2d_system.h"
#include "base/log.h"
#include "game/app/pz2_data.h"
#include "hom/data/effect_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "puzzle/base_well.h"

namespace pz2 {

// ---- selection animations

PZ2WellSelectionSFX::PZ2WellSelectionSFX(int32_t newId, PZ2WellSFX* list, const std::string& image,
                                         int32_t slotCount)
    : id(newId), owner(list), slots(static_cast<size_t>(slotCount > 0 ? slotCount : 0)) {
  for (Slot& slot : slots) slot.sprite.Load(image, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
}

// Offset and scale are ignored: the block reports its own place in pixels, and reading it at each
// draw keeps the animation on a block that moves.
void PZ2WellSelectionSFX::Render(const math::Vec2&, float) {
  for (Slot& slot : slots) {
    if (!slot.active || !slot.block) continue;
    slot.sprite.SetRect(slot.block->GetPixelPos(), slot.block->GetPixelSize(), 0.0f, 0xFFFFFFFFu);
    slot.sprite.Draw();
  }
}

void PZ2WellSelectionSFX::Update(float dt) {
  for (Slot& slot : slots) {
    if (!slot.active) continue;
    // Once round, even while the block stays selected.
    if (!slot.sprite.Tick(dt)) {
      // The flag and activeCount must change together, as Add relies on the count to tell whether
      // a slot is free.
      slot.active = false;
      slot.block = nullptr;
      --activeCount;
    }
  }
}

void PZ2WellSelectionSFX::Add(well::BaseBlock* block, int32_t value) {
  if (activeCount >= GetSlotCount()) return;
  for (Slot& slot : slots) {
    if (slot.active) continue;
    slot.active = true;
    slot.block = block;
    slot.value = value;
    // A reused sprite stands where its last run stopped, so it is rewound; otherwise it could end
    // at once on the next Tick.
    slot.sprite.SetTime(0.0f);
    ++activeCount;
    return;
  }
}

// Blocks are matched by address, and a block whose animation has already ended is simply not
// found. This has to run before a selected block is destroyed, since Render reads through the
// stored pointer.
void PZ2WellSelectionSFX::Remove(const well::BaseBlock* block) {
  for (Slot& slot : slots) {
    if (!slot.active || slot.block != block) continue;
    slot.active = false;
    slot.block = nullptr;
    --activeCount;
    return;
  }
}

// ---- glint lines

LineSFXSet::LineSFXSet() = default;
// Defined here because the header only declares Part2DSystem, and the unique_ptr needs the full
// type to delete it.
LineSFXSet::~LineSFXSet() = default;

void LineSFXSet::Render(const math::Vec2& position, float scale) {
  if (system) system->Render(position, scale);
}

void LineSFXSet::Update(float dt) {
  if (system) system->Update(dt);
}

void LineSFXSet::Load(const std::string& path) {
  system = std::make_unique<part2d::Part2DSystem>();
  system->Load(path);
}

void LineSFXSet::Emit(int32_t count, const math::Vec2& from, const math::Vec2& to) {
  if (!system) return;
  for (int32_t i = 0; i < count; ++i) system->SpawnAlongLine(from, to);
}

// ---- the well's effects

PZ2WellSFX::~PZ2WellSFX() = default;

void PZ2WellSFX::Update(float dt) {
  WellSFX::Update(dt);
  for (auto& set : topSets) set->Update(dt);
}

void PZ2WellSFX::RenderTop() {
  for (auto& set : topSets) set->Render({0.0f, 0.0f}, 1.0f);
}

void PZ2WellSFX::Load() {
  const std::string blockImg = info ? info->blockImg : std::string();
  const std::string tileImg = info ? info->tileImg : std::string();
  // A match-path well loads once a round: the earlier round's sets go, so
  // that nothing is kept for a board that no longer shows them.
  sets.clear();
  topSets.clear();
  // Clearing the lists freed the objects behind these pointers. Nulling them also leaves a colour
  // that this record does not draw without a set, which StartSelection and StopSelection test for.
  selection.fill(nullptr);
  lines.fill(nullptr);
  destroy = nullptr;
  if (!tileImg.empty()) {
    auto burst = std::make_unique<well::SimpleSFX>(0, this, tileImg + "_destroy", kSlotCount, false, false);
    destroy = burst.get();
    topSets.push_back(std::move(burst));
  }
  for (int32_t c = 0; c < PZ2Match3Info::kColorCount; ++c) {
    if (!info || info->weights[static_cast<size_t>(c)] <= 0) continue;
    auto set = std::make_unique<PZ2WellSelectionSFX>(
        c, this, blockImg + "_" + well::BlockColorName(c) + "_select_anim", kSlotCount);
    selection[static_cast<size_t>(c)] = set.get();
    sets.push_back(std::move(set));
  }
  auto any = std::make_unique<PZ2WellSelectionSFX>(well::kColorAny, this, blockImg + "_any_select_anim", kSlotCount);
  selection[well::kColorAny] = any.get();
  sets.push_back(std::move(any));
  for (int32_t i = 0; i < kLineSetCount; ++i) {
    auto line = std::make_unique<LineSFXSet>();
    line->Load(kGlintFile);
    lines[static_cast<size_t>(i)] = line.get();
    sets.push_back(std::move(line));
  }
}

void PZ2WellSFX::StartSelection(int32_t colour, well::BaseBlock* block) {
  if (colour >= well::kColorCount) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! --- selection of colour " << colour;
    return;
  }
  if (PZ2WellSelectionSFX* set = GetSelectionSet(colour)) set->Add(block, -1);
}

void PZ2WellSFX::StopSelection(int32_t colour, well::BaseBlock* block) {
  if (colour >= well::kColorCount) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! --- selection of colour " << colour;
    return;
  }
  if (PZ2WellSelectionSFX* set = GetSelectionSet(colour)) set->Remove(block);
}

void PZ2WellSFX::PlayAtCell(int32_t index, int32_t column, int32_t row) {
  if (index > 0) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! --- no well effect " << index;
    return;
  }
  if (!destroy || !well) return;
  math::Vec2 size;
  destroy->GetImageSize(size);
  const math::Vec2 cellPos = well->origin + math::Vec2(well->cellSize.x * static_cast<float>(column),
                                                       well->cellSize.y * static_cast<float>(row));
  // Half the difference centres the image: a 96 pixel burst on a 64 pixel cell is shifted by (64 -
  // 96) * 0.5 = -16, so it reaches 16 pixels past the cell on each side.
  destroy->Spawn(cellPos + (well->cellSize - size) * 0.5f, size, 0xFFFFFFFFu);
}

void PZ2WellSFX::PlayShatter(const std::string& image, int32_t column, int32_t row) {
  if (!well) return;
  auto* record = new hom::EffectInfo;
  record->name = "match3_shatter";
  record->type = "shatter";
  record->file = image;
  record->duration = 5.0f;
  hom::HOMEffect* effect = hom::HOMEffectFactory::Instance().CreateFromInfo(
      record, well->CellToPixel(column, row), well->CellSize(1, 1), std::string(), true, -1, nullptr, true);
  // The record is freed here only when no effect was made from it; otherwise it must be left
  // alone.
  if (!effect) delete record;
}

}  // namespace pz2
