#include "hom/play/item/hom_hotspot.h"

#include "core/string_util.h"

namespace hom {

HOMHotspotFactory& HOMHotspotFactory::Instance() {
  static HOMHotspotFactory factory;
  return factory;
}

HOMHotspot* HOMHotspotFactory::Create(const std::string& spec, HOMItem* item) const {
  if (spec.empty() || !item) return nullptr;
  std::string name, param;
  util::SplitBracket(spec, name, param, '[', ']');
  HOMHotspot* shape = num::MetaFactory1<HOMHotspot, HOMItem*>::Create(name, item);
  if (shape && !shape->Init(param)) {
    delete shape;
    return nullptr;
  }
  return shape;
}

}  // namespace hom
