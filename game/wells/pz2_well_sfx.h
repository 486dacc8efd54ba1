#pragma once
// The effects of the game's wells, built from the well's match-three
// record: a selection animation over each selected block (one pool of 20
// per colour the record draws, and one for the wildcard), a destroy burst
// centred on a cleared cell (drawn in a pass of its own over the board), a
// tile shatter as a room effect, and ten glint particle sets.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/well_block.h"
#include "puzzle/well_sfx.h"
#include "ui/ui_sprite.h"

namespace part2d {
class Part2DSystem;
}

namespace well {
class BaseBlock;
}

struct PZ2Match3Info;

namespace pz2 {
class PZ2WellSFX;

class PZ2WellSelectionSFX : public well::SFXSet {
 public:
  struct Slot {
    ui::UISprite sprite;
    well::BaseBlock* block = nullptr;
    int32_t value = -1;
    bool active = false;
  };

  PZ2WellSelectionSFX(int32_t id, PZ2WellSFX* owner, const std::string& image, int32_t slotCount);

  // Each active slot over its block, at the block's place and size.
  void Render(const math::Vec2& offset, float scale) override;
  // A slot whose animation has played through once is freed.
  void Update(float dt) override;
  // Nothing when every slot plays.
  void Add(well::BaseBlock* block, int32_t value);
  void Remove(const well::BaseBlock* block);
  int32_t GetActiveCount() const { return activeCount; }
  int32_t GetSlotCount() const { return static_cast<int32_t>(slots.size()); }
  const Slot& GetSlot(int32_t i) const { return slots[static_cast<size_t>(i)]; }

  int32_t id;
  PZ2WellSFX* owner;

 private:
  std::vector<Slot> slots;
  int32_t activeCount = 0;
};

class LineSFXSet : public well::SFXSet {
 public:
  LineSFXSet();
  ~LineSFXSet() override;
  void Render(const math::Vec2& position, float scale) override;
  void Update(float dt) override;
  void Load(const std::string& path);
  void Emit(int32_t count, const math::Vec2& from, const math::Vec2& to);
  part2d::Part2DSystem* GetSystem() const { return system.get(); }

 private:
  std::unique_ptr<part2d::Part2DSystem> system;
};

class PZ2WellSFX : public well::WellSFX {
 public:
  static constexpr int32_t kSlotCount = 20;
  static constexpr int32_t kLineSetCount = 10;
  static constexpr const char* kGlintFile = "effects/ufx_glint_001.p2d";

  PZ2WellSFX(int32_t id, well::BaseWell* owner) : WellSFX(id, owner) {}
  ~PZ2WellSFX() override;

  void Update(float dt) override;
  // The second list: the destroy bursts.
  void RenderTop();
  void SetInfo(PZ2Match3Info* record) { info = record; }
  // Builds every set from the record; the sets of an earlier load are freed.
  void Load();

  void StartSelection(int32_t colour, well::BaseBlock* block);
  void StopSelection(int32_t colour, well::BaseBlock* block);
  // Effect 0, the destroy burst, centred on the cell.
  void PlayAtCell(int32_t index, int32_t column, int32_t row);
  void PlayShatter(const std::string& image, int32_t column, int32_t row);

  PZ2WellSelectionSFX* GetSelectionSet(int32_t colour) const {
    return colour >= 0 && colour < well::kColorCount ? selection[static_cast<size_t>(colour)] : nullptr;
  }
  well::SimpleSFX* GetDestroySet() const { return destroy; }
  LineSFXSet* GetLineSet(int32_t i) const { return lines[static_cast<size_t>(i)]; }
  const std::vector<std::unique_ptr<well::SFXSet>>& GetTopSets() const { return topSets; }

 private:
  PZ2Match3Info* info = nullptr;
  // Owned by the top list.
  well::SimpleSFX* destroy = nullptr;
  // Owned by the main list.
  std::array<PZ2WellSelectionSFX*, well::kColorCount> selection{};
  std::array<LineSFXSet*, kLineSetCount> lines{};
  std::vector<std::unique_ptr<well::SFXSet>> topSets;
};

}  // namespace pz2
