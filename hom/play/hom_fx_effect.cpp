/*
 * An effect's life runs from Start through repeated Tick calls, which move it and count down, to
 * OnStop and the finished flag its holder watches. Expire and Kill merely set the counter; the
 * following Tick does the ending.
 */
#include <string>

#include "app/input_mouse.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/effect_data.h"
#include "hom/data/sound_data.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item.h"
#include "ui/ui_widget.h"

namespace hom {

HOMEffect::~HOMEffect() {
  // The sound manager must not keep a loop for an owner that is gone.
  if (holdsLoop_) HOMAudioManager::Instance().ReleaseOwner(this, true);
  if (ownsRecord) delete record;
}

void HOMEffect::Start() {
  if (!record) return;
  HOMAudioManager& audio = HOMAudioManager::Instance();
  audio.PlayEffectEvent(record->name, this, kOnActivate);
  if (HasActiveLoop()) {
    audio.PlayEffectEvent(record->name, this, kActiveLoop);
    // Remembered so that the destructor releases the loop's owner.
    holdsLoop_ = true;
  }
}

void HOMEffect::OnStop() {
  if (record) HOMAudioManager::Instance().PlayEffectEvent(record->name, this, kOnDeactivate);
}

void HOMEffect::Restart() { counter.remaining = counter.start; }

// Below zero, not zero, because Tick ends the effect on remaining < 0.
void HOMEffect::Expire() { counter.remaining = -1.0f; }

void HOMEffect::Kill() { Expire(); }

void HOMEffect::Tick(float dt) {
  // A widget takes precedence over an item, and the pointer counts only when neither is followed.
  if (followOwner && targetWidget) {
    position = targetWidget->GetPosition();
    target = targetWidget->GetSize();
  } else if (followOwner && ownerItem) {
    ownerItem->GetPosition(&position, &target);
  } else if (followMouse) {
    position = input::Mouse::Instance().GetPosition(0);
  }
  // Untimed effects leave here, so Expire alone does not finish them in this base Tick.
  if (IsUntimed()) return;
  counter.Tick(dt);
  if (counter.remaining < 0.0f) {
    OnStop();
    finished = true;
  }
}

void HOMEffect::AttachWidget(ui::UIWidget* widget) {
  targetWidget = widget;
  ownerItem = nullptr;
  followOwner = widget != nullptr;
}

void HOMEffect::Stop(bool now) {
  if (now) Kill();
  else Expire();
}

}  // namespace hom
