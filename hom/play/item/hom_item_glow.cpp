#include "hom/play/item/hom_item_glow.h"

#include "core/string_util.h"

namespace hom {

HOMItemGlowFactory& HOMItemGlowFactory::Instance() {
  static HOMItemGlowFactory factory;
  return factory;
}

HOMItemGlow* HOMItemGlowFactory::Create(const std::string& spec, HOMItem* item) const {
  std::string name, param;
  util::SplitBracket(spec, name, param, '[', ']');
  HOMItemGlow* glow = nullptr;
  if (!name.empty()) glow = num::MetaFactory1<HOMItemGlow, HOMItem*>::Create(name, item);
  if (glow) {
    if (const MetaData* record = Find(name)) glow->name = record->name;
    glow->param = param;
  } else {
    glow = num::MetaFactory1<HOMItemGlow, HOMItem*>::Create("default", item);
    if (!glow) return nullptr;
    glow->name = "default";
  }
  glow->Init();
  return glow;
}

}  // namespace hom
