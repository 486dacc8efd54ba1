/*
 * Plays a room change as ink blots, optional videos and a late fade, and separately pops a widget
 * out of an item's icon. For the transition, Setup looks up the table record and starts a timer
 * for each part; Tick then runs the timers down, acquires the videos, hands due blots to the
 * splash and sets the old picture's opacity. The mover prepares itself on its first Update, waits
 * for a running flight of its item, and draws both pictures in RenderAfter.
 */
#include "game/fx/pz2_room_transitions.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/log.h"
#include "cutscene/video.h"
#include "game/app/pz2_data.h"
#include "hom/data/room_dressing_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/fx/hom_item_transition.h"
#include "ui/ui_widget.h"
#include "vfx/vfx_splash.h"

namespace pz2 {

PZ2RoomTransitionInkblot::PZ2RoomTransitionInkblot(const hom::RoomTransitionInfo& record, const std::string& room,
                                                   hom::HOMRoomTransitionHost* host)
    : hom::HOMRoomTransitionInkblot(record, room, host) {}

PZ2RoomTransitionInkblot::~PZ2RoomTransitionInkblot() {
  if (video) cutscene::VideoProvider::Instance().Release(video);
  if (videoBg) cutscene::VideoProvider::Instance().Release(videoBg);
}

void PZ2RoomTransitionInkblot::Setup() {
  PZ2InkblotTransitionData* table = PZ2InkblotTransitionData::Instance();
  record = table ? table->Find(info.intermediateSprite) : nullptr;
  if (!record) {
    LOG(MSG_BADDATA) << "Error!! PZ2 inkblot transition '" << info.name << "' does not have valid inkblot data!!";
    return;
  }
  videoTimer.Start(record->videoDelay);
  videoBgTimer.Start(record->videoBgDelay);
  fadeTimer.Start(record->fadeDelay);
  pending.clear();
  // The list points into the record's own blots, so the record must stay loaded and unchanged
  // while entries are pending.
  for (const PZ2InkblotInfo& blot : record->inkblots) pending.emplace_back(&blot, math::Counter(blot.delay, blot.delay));
  length_ = record->GetLength();
  phase.Start(length_);
}

float PZ2RoomTransitionInkblot::Elapsed() const {
  if (phase.IsExpired()) return length_;
  return std::clamp(phase.start - phase.remaining, 0.0f, length_);
}

// With a fade from 1 to 3, elapsed 2 gives 1 - (2 - 1) / (3 - 1) = 0.5. Outside the span, or when
// it is empty, the result is a step: 1 up to the start, 0 after it. Testing a < b first also keeps
// the division from a zero width.
float PZ2RoomTransitionInkblot::FadeValue(float a, float b, float e) {
  if (a < b && a <= e && e <= b) return 1.0f - (e - a) / (b - a);
  return a < e ? 0.0f : 1.0f;
}

void PZ2RoomTransitionInkblot::Tick(float dt) {
  hom::HOMRoomTransitionInkblot::Tick(dt);
  if (!record || (phase.IsExpired() && hold.IsExpired())) return;
  if (!record->video.empty() && !video) {
    videoTimer.Tick(dt);
    if (videoTimer.IsExpired()) video = cutscene::VideoProvider::Instance().Acquire(record->video);
  }
  if (!record->videoBg.empty() && !videoBg) {
    videoBgTimer.Tick(dt);
    if (videoBgTimer.IsExpired()) videoBg = cutscene::VideoProvider::Instance().Acquire(record->videoBg);
  }
  if (splash) {
    hom::HOMRoom* room = host ? host->GetTransitionRoom() : nullptr;
    // Walking backwards lets an entry be erased without shifting those still to be visited. The
    // delays run only while there is a splash.
    for (size_t i = pending.size(); i-- > 0;) {
      math::Counter& delay = pending[i].second;
      delay.Tick(dt);
      if (!delay.IsExpired()) continue;
      const PZ2InkblotInfo& blot = *pending[i].first;
      hom::HOMItem* item = room ? room->FindItem(blot.item) : nullptr;
      if (item)
        if (vfx::VFXSplashPrimitive* primitive = splash->AddPrimitive(blot.type)) {
          // Without an image of its own the kind keeps its built-in blot.
          if (!blot.inkblot.empty()) primitive->SetImage(blot.inkblot);
          primitive->SetPosition(hom::ItemCentre(item));
          primitive->Setup(blot.scale.x, blot.scale.y, blot.time);
          ++blotsAdded;
        }
      // A due blot is dropped even if the room or its item was not found; it is not tried again.
      pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (video) video->Tick(dt, false);
  if (videoBg) videoBg->Tick(dt, false);
  if (!fadeTimer.IsExpired()) fadeTimer.Tick(dt);
  alpha = fadeTimer.IsExpired() ? FadeValue(record->fadeDelay, length_, Elapsed()) : 1.0f;
}

void PZ2RoomTransitionInkblot::RenderScene() {
  hom::HOMRoomTransitionInkblot::RenderScene();
  if (video) video->Render({0.0f, 0.0f}, 1.0f);
}

void PZ2RoomTransitionInkblot::OnToImageDrawn() {
  if (videoBg) videoBg->Render({0.0f, 0.0f}, 1.0f);
}

// ------------------------------------------------------------------ the from-item mover

PZ2UIFromItemMover::PZ2UIFromItemMover(ui::UIWidget* widget, const hom::ItemInfo* item, ui::UIWidget* targetW)
    : ui::UIMover(widget, kDelay, kDuration, true), targetWidget(targetW), record(item) {
  drawImages = false;
  drawTextAndChildren = false;
}

// At p = 0.45 the scale is 0.55 and at 0.95 it is 1.05; both branches give 1.1 at 0.9, so the
// growth has no jump.
float PZ2UIFromItemMover::WidgetScale(float p) {
  if (p <= 0.9f) return 1.1f * p / 0.9f;
  return 1.1f - 0.1f * (p - 0.9f) * 10.0f;
}

void PZ2UIFromItemMover::Update(float dt) {
  // Done on the first update, not in the constructor, so the flight looked for is one running by
  // then.
  if (!prepared) {
    std::vector<hom::HOMItemTransition*> running;
    if (record && hom::HOMItemTransitionManager::Instance().FindActive(nullptr, record, nullptr, &running) &&
        !running.empty())
      awaited = running.front();
    hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
    if (record && policy) iconSprite.Load(policy->GetItemIconSmall(record), {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    // The picture comes from the target widget if one was given, but the centre is that of the
    // moved widget, taken once and not followed later.
    ui::UIWidget* shown = targetWidget ? targetWidget : target;
    if (shown && !shown->GetSprite(0).name.empty())
      widgetSprite.Load(shown->GetSprite(0).name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    if (target) centre = target->GetPosition() + target->GetSize() * 0.5f;
    prepared = true;
  }
  if (awaited) {
    // The pop-in waits, its time held full, until the flight has landed.
    if (hom::HOMItemTransitionManager::Instance().IsActiveFor(awaited)) duration.remaining = duration.start;
    else awaited = nullptr;
  }
  ui::UIMover::Update(dt);
  // Refilled again after the base update, so that the pop-in starts from its full length once the
  // flight is over.
  if (awaited) duration.remaining = duration.start;
  if (duration.IsExpired()) {
    drawImages = true;
    drawTextAndChildren = true;
  }
}

void PZ2UIFromItemMover::RenderAfter() {
  if (!prepared || awaited) return;
  const float p = std::clamp(duration.GetProgress(), 0.0f, 1.0f);
  math::Vec2 size;
  if (iconSprite.HasImage()) {
    iconSprite.GetImageSize(size, 1.0f);
    iconSprite.pos = centre;
    // The size starts from the image's own in each frame, so the shrinking does not compound.
    iconSprite.size = size * (1.0f - p);
    iconSprite.angle = 0.0f;
    // At p = 0.25 the icon's alpha is 0.75 * 255 + 0.5, cut to 191, and the widget's is 64. The
    // clamp on p keeps both within the top byte.
    iconSprite.colour = (static_cast<uint32_t>((1.0f - p) * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
    iconSprite.DrawRotated();
  }
  if (widgetSprite.HasImage()) {
    widgetSprite.GetImageSize(size, 1.0f);
    widgetSprite.pos = centre;
    widgetSprite.size = size * WidgetScale(p);
    widgetSprite.angle = 0.0f;
    widgetSprite.colour = (static_cast<uint32_t>(p * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
    widgetSprite.DrawRotated();
  }
}

void RegisterRoomTransitions() {
  hom::HOMRoomTransitionFactory::Instance().Add(PZ2RoomTransitionInkblot::kName, &PZ2RoomTransitionInkblot::Create,
                                                nullptr, false);
}

}  // namespace pz2
