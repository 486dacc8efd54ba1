#pragma once
// The game's room transition "inkblot": ink blots spread over chosen items
// of the new room one after another, up to two keyframed scenes play (one
// over the scene, one inside the picture the splash draws), and the old
// picture fades out from a set time. Everything comes from the record of
// "infos/inkblot_transition.lua" that the room transition record's
// IntermediateSprite names.

#include <string>
#include <utility>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/fx/hom_room_transition_inkblot.h"
#include "ui/ui_mover.h"
#include "ui/ui_sprite.h"

namespace cutscene {
class Video;
}
namespace hom {
class HOMItemTransition;
struct ItemInfo;
}  // namespace hom
namespace ui {
class UIWidget;
}

struct PZ2InkblotInfo;
struct PZ2InkblotTransitionInfo;

namespace pz2 {

class PZ2RoomTransitionInkblot : public hom::HOMRoomTransitionInkblot {
 public:
  static constexpr const char* kName = "inkblot";

  PZ2RoomTransitionInkblot(const hom::RoomTransitionInfo& record, const std::string& room,
                           hom::HOMRoomTransitionHost* host);
  ~PZ2RoomTransitionInkblot() override;
  static hom::HOMRoomTransition* Create(const hom::RoomTransitionInfo& record, const std::string& room,
                                        hom::HOMRoomTransitionHost* host) {
    return new PZ2RoomTransitionInkblot(record, room, host);
  }

  void Tick(float dt) override;
  void RenderScene() override;
  // The blots come from the table, not the framework's random ones.
  void AddBlots() override { Setup(); }
  void GetBlotParams(std::string& params) override { params.clear(); }
  // The background scene becomes part of the splash's picture of the room.
  void OnToImageDrawn() override;

  // Finds the record and starts its timers; logs a name that has none.
  void Setup();
  // The old picture's opacity at the time elapsed, with the fade starting at
  // fadeDelay and ending at length.
  static float FadeValue(float fadeDelay, float length, float elapsed);
  float Length() const { return length_; }
  float Elapsed() const;

  const PZ2InkblotTransitionInfo* record = nullptr;
  cutscene::Video* video = nullptr;
  cutscene::Video* videoBg = nullptr;
  math::Counter videoTimer{0.0f, 0.0f};
  math::Counter videoBgTimer{0.0f, 0.0f};
  math::Counter fadeTimer{0.0f, 0.0f};
  std::vector<std::pair<const PZ2InkblotInfo*, math::Counter>> pending;
  int32_t blotsAdded = 0;

 private:
  float length_ = 0.0f;
};

// Makes a widget pop out of an item: once the item's found flight is over,
// the item's small icon shrinks and fades at the widget's centre while the
// widget's own picture grows to 110 % and settles back to 100 %. The widget
// draws none of its own while this runs.
class PZ2UIFromItemMover : public ui::UIMover {
 public:
  static constexpr float kDelay = 0.1f;
  static constexpr float kDuration = 1.0f;

  PZ2UIFromItemMover(ui::UIWidget* widget, const hom::ItemInfo* record, ui::UIWidget* targetWidget);
  void RenderAfter() override;
  void Update(float dt) override;
  void Apply(float dt) override { (void)dt; }

  // The widget picture's scale at progress p: 0 to 1.1 by 0.9, then back
  // to 1.
  static float WidgetScale(float p);
  bool Awaiting() const { return awaited != nullptr; }

  ui::UIWidget* targetWidget = nullptr;
  const hom::ItemInfo* record = nullptr;
  const hom::HOMItemTransition* awaited = nullptr;
  ui::UISprite iconSprite;
  ui::UISprite widgetSprite;
  math::Vec2 centre{0.0f, 0.0f};
  bool prepared = false;
};

void RegisterRoomTransitions();

}  // namespace pz2
