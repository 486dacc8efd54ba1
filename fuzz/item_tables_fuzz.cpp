// Feeds arbitrary text to the item tables whose numbers drive loops, and a
// selection-effect text to the effect registry, then runs what they drive
// as the items do. The input's first line is an effect text as an item's
// record names one ("bobbing[8,1e10]"); the rest is served as the scroll
// table, the indicator table and the items table (one Lua text may define
// "ScrollLayers", "MinigameIndicators" and "Items"). Every scroll runs its
// layer, every indicator pulses its gauge, and the first line and every
// item's GlowFX and SelectedFX make an effect that is switched on, updated,
// clicked and switched off. Nothing may crash or hang, and what each loop
// leaves must lie where it belongs: a scroll's grid within a tile of its
// corner, a pulse's phase within its half turn, a bob's within its cycle.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/screen_metrics.h"
#include "fuzz/script_input.h"
#include "hom/data/design_table.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_transition_data.h"
#include "hom/data/room_dressing_data.h"
#include "hom/play/item/hom_item_glow.h"
#include "hom/play/item/hom_item_proximity_indicator.h"
#include "hom/play/item/hom_item_scroll.h"
#include "hom/play/item/hom_item_selection_fx.h"
#include "ui/ui_sprite.h"

namespace {

// The input's tables under each table file's name.
class TableFiles : public util::DataFiles {
 public:
  bool LoadFile(const std::string& name, util::DataFile& out) override {
    if (!Serves(name)) return false;
    out = {name, text};
    return true;
  }
  bool Exists(const std::string& name) override { return Serves(name); }
  int FindFiles(std::vector<std::string>&, const std::string&, const std::string&) override { return 0; }

  std::string text;

 private:
  static bool Serves(const std::string& name) {
    return name == "infos/scroll.lua" || name == "infos/minigame_indicators.lua" || name == "infos/items.lua";
  }
};

// A dataless item that draws nothing, for effects and gauges to work on.
class PlainItem : public hom::HOMItem {
 public:
  PlainItem() : HOMItem(nullptr) {
    Name = "fuzz";
    Position = HomePosition = {0.4f, 0.4f};
    Size = HomeSize = {0.1f, 0.1f};
  }
  void Draw(const math::Vec2&, const math::Vec2&, float) override {}
};

constexpr float kSteps[] = {0.0f, 1.0f / 60.0f, 0.1f, 1.0f, 30.0f};

void RunScrolls() {
  hom::ScrollData* table = hom::ScrollData::Instance();
  if (!table) return;
  for (const hom::ScrollInfo* info : table->GetRecords()) {
    if (!info) continue;
    hom::ScrollLayer layer(nullptr);
    if (!layer.Load(info->name)) continue;
    layer.sprite.size = {0.25f, 0.125f};
    layer.SetOrigin({0.1f, 0.2f});
    layer.Start();
    for (const float dt : kSteps) {
      layer.Update(dt);
      const math::Vec2 d = layer.scrollOffset - layer.origin;
      if (!(d.x <= 0.0f && d.x >= -0.25f && d.y <= 0.0f && d.y >= -0.125f)) __builtin_trap();
    }
    layer.Reset();
    layer.Finish();
  }
}

void RunIndicators() {
  hom::MinigameIndicatorData* table = hom::MinigameIndicatorData::Instance();
  if (!table) return;
  PlainItem near;
  for (const hom::MinigameIndicatorInfo* info : table->GetRecords()) {
    if (!info) continue;
    if (info->nearPulseRate > hom::MinigameIndicatorInfo::kMaxPulseRate ||
        info->farPulseRate > hom::MinigameIndicatorInfo::kMaxPulseRate)
      __builtin_trap();
    if (info->spriteSet.size() > 64) continue;
    hom::HOMItemProximityIndicator gauge(nullptr);
    gauge.record = info;
    gauge.SetTrackedItems({&near});
    for (const float dt : kSteps) {
      gauge.Tick(dt);
      if (std::isnan(gauge.pulsePhase) || gauge.pulsePhase < 0.0f || gauge.pulsePhase > 3.14159f) __builtin_trap();
    }
  }
}

void RunEffect(const std::string& spec) {
  PlainItem item;
  std::unique_ptr<hom::HOMItemGlow> glow(hom::HOMItemGlowFactory::Instance().Create(spec, &item));
  if (!glow) return;
  glow->SwitchOn();
  for (const float dt : kSteps) {
    glow->Update(dt);
    if (const auto* bob = dynamic_cast<const hom::HOMItemBobbing*>(glow.get())) {
      if (std::isnan(bob->phase) || bob->phase > 1.0f) __builtin_trap();
      if (!std::isfinite(bob->BobOffset())) __builtin_trap();
    }
  }
  glow->OnClick();
  glow->Update(0.5f);
  glow->SwitchOff();
  glow->Update(1.0f);
}

void RunItemEffects() {
  hom::ItemData* table = hom::ItemData::Instance();
  if (!table) return;
  int made = 0;
  for (const hom::ItemInfo* info : table->GetRecords()) {
    if (!info || made >= 32) break;
    RunEffect(info->glowFX);
    if (!info->selectedFX.empty()) RunEffect(info->selectedFX);
    ++made;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TableFiles files;
  static const bool ready = [] {
    fuzz_script::SilenceLog();
    util::ScreenMetrics::Instance().Update(1366, 768);
    ui::UISprite::SkipImageLoading = true;
    util::SetDataFiles(&files);
    return true;
  }();
  (void)ready;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  const std::string spec = input.substr(0, std::min<size_t>(newline, 512));
  files.text = newline == std::string::npos ? std::string() : input.substr(newline + 1);
  if (fuzz_script::HasLoops(files.text)) return 0;
  hom::DestroyDesignTables();
  RunEffect(spec);
  RunScrolls();
  RunIndicators();
  RunItemEffects();
  hom::DestroyDesignTables();
  return 0;
}
