#pragma once
// hom::HOMHintMarker: the tutorial's companion that points at what a
// tutorial hint names. The framework's tutorial makes none (a tutorial kind
// may, through HOMTutorial::CreateCompanion); the tutorial owns it. The two
// placements move it to the centre of a room item or of a UI widget.

#include <cstdint>

#include "core/vec.h"

namespace ui {
class UIWidget;
}  // namespace ui

namespace hom {

class HOMItem;

class HOMHintMarker {
 public:
  HOMHintMarker() = default;
  virtual ~HOMHintMarker() = default;
  HOMHintMarker(const HOMHintMarker&) = delete;
  HOMHintMarker& operator=(const HOMHintMarker&) = delete;

  // Once, right after the tutorial made it.
  virtual void Start() {}
  virtual void Reserved() {}
  virtual void Tick(float dt) { (void)dt; }
  virtual void Draw(const math::Vec2& offset, float scale) {
    (void)offset;
    (void)scale;
  }
  virtual void OnInput(int32_t kind, float value) {
    (void)kind;
    (void)value;
  }
  virtual bool WantsStepDone() const { return false; }
  virtual bool TicksDuringOverlayAnims() const { return false; }
  virtual bool PausesGame() const { return false; }
  // The centre in the coordinates its target is drawn in: the room's view
  // for an item (inRoom), the UI's for a widget.
  virtual void Place(const math::Vec2& centre, float extent, bool inRoom) = 0;
  virtual void OnStepDone() {}
  // The extent the marker wants for a target of that size.
  virtual float Measure(const math::Vec2& size) = 0;
};

void PlaceHintMarkerAtItem(HOMHintMarker* marker, HOMItem* item);
void PlaceHintMarkerAtWidget(HOMHintMarker* marker, ui::UIWidget* widget);

}  // namespace hom
