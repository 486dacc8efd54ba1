/*
 * Applies layers that are instructions rather than pictures: each changes another item or the room
 * and then marks itself deleted. Init stores the texts that say what to change, and ResolveLinks
 * finds the target by name and applies the change, so it must run once the targets exist. The
 * waypoint layer needs no other item and finishes within Init. State saving and restoring are
 * switched off for all of them, and a target that cannot be found is logged while loading goes on.
 */
#include "hom/play/item/hom_item_instruction.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "hom/play/room/hom_room.h"
#include "ui/sprite_set.h"

namespace hom {

namespace {

// Every step of a grid from 0 to the length, both ends included; counted
// rather than summed, so that rounding never drops the far edge.
template <class Fn>
void ForEachStep(float length, float step, Fn&& fn) {
  // Guards the division below; with no usable step the function is not called at all.
  if (step <= 0.0f) return;
  // The small addition keeps a quotient such as 9.99999 from being cut to 9; a count of 10 makes
  // 11 calls. If the step does not divide the length, the last call falls short of it: 0.05 in
  // steps of 0.02 gives 0, 0.02 and 0.04.
  const auto count = static_cast<int32_t>(length / step + 1e-4f);
  for (int32_t i = 0; i <= count; ++i) fn(static_cast<float>(i) * step);
}

}  // namespace

HOMItem* HOMItemInstruction::FindTarget(const std::string& name) const {
  return Room ? Room->GetItems().FindByName(name) : nullptr;
}

// ---------------------------------------------------------------- axis

void HOMItemAxis::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                       int32_t height, int32_t layer, const std::string& param) {
  SavesState = RestoresState = false;
  targets = FirstText(param, image, name);
  HOMItem::Init(name, image, x, y, width, height, layer, param);
}

void HOMItemAxis::ResolveLinks() {
  if (Room && !targets.empty()) {
    // The middle of this layer's rectangle: home (0.2, 0.4) with size (0.1, 0.2) gives (0.25,
    // 0.5).
    const math::Vec2 centre = HomePosition + HomeSize * 0.5f;
    std::vector<std::string> names;
    // Several items can share one axis: "door+handle" gives both the same centre. A name that is
    // not found is logged and the rest are still handled.
    util::Tokenize(names, targets, "+");
    for (const std::string& name : names) {
      HOMItem* item = FindTarget(name);
      if (!item) {
        LOG(MSG_BADDATA) << "Could not apply axis to nonexistant item '" << name << "' !!";
        continue;
      }
      // The bracket is how far the target is displaced from its home position. For a target
      // displaced by (0.1, 0), the centre (0.25, 0.5) is passed as (0.15, 0.5).
      item->SetPivot(true, centre - (item->GetWorldPosition(true) - item->HomePosition));
    }
  }
  SetDeleted(true);
}

// ---------------------------------------------------------------- hit position and area

void HOMItemHitPos::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                         int32_t height, int32_t layer, const std::string& param) {
  SavesState = RestoresState = false;
  target = FirstText(param, image, name);
  HOMItem::Init(name, image, x, y, width, height, layer, param);
}

void HOMItemHitPos::ResolveLinks() {
  if (Room && !target.empty()) {
    if (HOMItem* item = FindTarget(target)) {
      const math::Vec2 base = HomePosition + (item->GetWorldPosition(true) - item->HomePosition);
      // An area without width or height is treated like a plain hit position and adds a single
      // point.
      if (area && HomeSize.x > 0.0f && HomeSize.y > 0.0f) {
        const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
        // A tenth of the size gives 11 points along a side, at most 121 in all. In small areas the
        // pixel minimum, turned into a fraction of the screen, takes over and thins the grid out.
        const float stepX = std::max(kMinStepPixels / static_cast<float>(m.width), HomeSize.x / 10.0f);
        const float stepY = std::max(kMinStepPixels / static_cast<float>(m.height), HomeSize.y / 10.0f);
        ForEachStep(HomeSize.y, stepY, [&](float y) {
          ForEachStep(HomeSize.x, stepX, [&](float x) { item->AddAttachedPoint(base + math::Vec2(x, y), false, true); });
        });
      } else {
        item->AddAttachedPoint(base, false, false);
      }
    } else {
      LOG(MSG_BADDATA) << "Could not apply hitpos to nonexistant item '" << target << "' !!";
    }
  }
  SetDeleted(true);
}

// ---------------------------------------------------------------- waypoint layer

void HOMItemWaypointLayer::Init(const std::string& name, const std::string& image, int32_t x, int32_t y,
                                int32_t width, int32_t height, int32_t layer, const std::string& param) {
  (void)x;
  (void)y;
  (void)width;
  (void)height;
  SavesState = RestoresState = false;
  // The base Init is not called here, so name and layer are set by hand; position and size play no
  // part.
  Name = name;
  Layer = BaseLayer = layer;
  const std::string text = FirstText(param, image, name);
  if (!text.empty() && Room) {
    if (util::EqualsNoCase(text, "all")) {
      Room->SetWaypointValue(-1, layer);
    } else {
      // The text counts from 1, so "3" sets index 2. Text that is no number reads as 0 and gives
      // -1, which the check below must stop because -1 stands for all waypoints.
      const int32_t index = std::atoi(text.c_str()) - 1;
      if (index >= 0) Room->SetWaypointValue(index, layer);
    }
  }
  SetDeleted(true);
}

// ---------------------------------------------------------------- hotspot mask

void HOMItemHotspotMask::Init(const std::string& name, const std::string& image, int32_t x, int32_t y,
                              int32_t width, int32_t height, int32_t layer, const std::string& param) {
  SavesState = RestoresState = false;
  // Only the parameter names the target; image and name are needed for the mask sprite, so there
  // is no fallback.
  target = param;
  maskSprite = !image.empty() ? image : name;
  HOMItem::Init(name, image, x, y, width, height, layer, param);
}

void HOMItemHotspotMask::ResolveLinks() {
  if (Room) {
    if (target.empty()) {
      LOG(MSG_BADDATA) << Name << ": hotspot layer did not specify target item name!!";
    } else if (HOMItem* item = FindTarget(target); !item) {
      // The checks run in order and the first failure is logged. The sprite set is asked whether
      // it is alive before its instance is used.
      LOG(MSG_BADDATA) << Name << ": hotspot layer could not find target item '" << target << "' !!";
    } else if (ui::SpriteSet::IsAlive() && ui::SpriteSet::Instance().Find(maskSprite)) {
      // A sprite named "stone" sets the hotspot text "mask[stone]".
      item->SetHotspot("mask[" + maskSprite + "]");
    } else {
      LOG(MSG_BADDATA) << Name << ": hotspot mask's sprite does not exist: " << maskSprite;
    }
  }
  // Reached on failure too, so an instruction that could not be applied does not stay in the room.
  SetDeleted(true);
}

}  // namespace hom
