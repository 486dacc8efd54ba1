#include "hom/data/item_anim_tables.h"

namespace hom {

namespace {

constexpr const char* kEventKeys[EffectAnimInfo::kEventCount] = {
    "OnStart", "OnEnd",  "OnReveal", "OnRemove", "OnMove",  "OnCorrect",
    "OnWrong", "OnSwap", "OnChange", "OnToggle", "OnRotate"};

}  // namespace

const char* EffectAnimInfo::EventKey(int index) {
  return index >= 0 && index < kEventCount ? kEventKeys[index] : "unknown";
}

EffectAnimData::EffectAnimData() : DesignTable("infos/itemanim_effects.lua", "ItemAnimEffects") {
  Load();
  CloseState();
}

EffectAnimData* EffectAnimData::Instance() { return InstanceOf<EffectAnimData>(); }

void EffectAnimData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* info = new EffectAnimInfo;
    info->name = ReadText(e, "Name");
    for (int i = 0; i < EffectAnimInfo::kEventCount; ++i) info->effects[static_cast<size_t>(i)] = ReadText(e, kEventKeys[i]);
    const std::string name = info->name;
    Accept(name, info);
  });
}

}  // namespace hom
