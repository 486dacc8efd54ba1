#include "hom/item/hom_item.h"

namespace hom {

HOMItem::~HOMItem() = default;

}  // namespace hom
