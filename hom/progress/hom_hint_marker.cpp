#include "hom/progress/hom_hint_marker.h"

#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_widget.h"

namespace hom {

void PlaceHintMarkerAtItem(HOMHintMarker* marker, HOMItem* item) {
  if (!marker || !item) return;
  // The item's own scale and rotation are left out: the marker points at
  // its unscaled rectangle.
  math::Vec2 position = item->GetWorldPosition(true);
  math::Vec2 size = item->Size;
  if (const HOMRoom* room = item->Room) {
    position = (position - room->position) * room->zoom;
    size = size * room->zoom;
  }
  const float extent = marker->Measure(size);
  marker->Place(position + size * 0.5f, extent, true);
}

void PlaceHintMarkerAtWidget(HOMHintMarker* marker, ui::UIWidget* widget) {
  if (!marker || !widget) return;
  const math::Vec2 size = widget->GetSize();
  const float extent = marker->Measure(size);
  marker->Place(widget->GetPosition() + size * 0.5f, extent, false);
}

}  // namespace hom
