/*
 * Runs a scene once per click, tracked by two flags that are both off when idle.
 * CanQueueInteraction sets playing, OnFinished turns it into finished, and IsInteractionReady
 * reports finished once and clears it. Hiding the item or loading another scene takes it out of
 * the queue and returns it to idle.
 */
#include "hom/play/item/hom_item_video_switch.h"

#include "cutscene/vfx_entry.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_interaction_queue.h"

namespace hom {

bool HOMItemVideoSwitch::CanQueueInteraction() {
  if (playing || finished) return false;
  if (entry) {
    entry->Restart();
    playing = true;
  } else {
    // Nothing to play: the click goes through on the queue's next poll.
    finished = true;
  }
  return true;
}

bool HOMItemVideoSwitch::IsInteractionReady() {
  if (!finished) return false;
  finished = false;
  return true;
}

// Zero time holds the scene still, while loads and jumps waiting in the base update still go
// through.
void HOMItemVideoSwitch::Update(float dt, bool force) { HOMItemVideo::Update(playing ? dt : 0.0f, force); }

void HOMItemVideoSwitch::OnFinished() {
  if (playing) {
    playing = false;
    finished = true;
    // Applied by the next update, which jumps even with zero time.
    if (entry && returnOnEnd) seekFrame = 0;
  }
  HOMItemVideo::OnFinished();
}

void HOMItemVideoSwitch::ApplyParams() {
  returnOnEnd = Info && Info->properties.HasFlag("ReturnOnEnd");
  if (entry) {
    entry->canSkip = false;
    entry->looping = false;
  }
  HOMInteractionQueue::Instance().RemoveItem(this);
  ResetSwitch(false);
}

void HOMItemVideoSwitch::OnShow() {
  HOMItemVideo::OnShow();
  if (TempInvisible || !Visible) {
    HOMInteractionQueue::Instance().RemoveItem(this);
    ResetSwitch(false);
  }
}

void HOMItemVideoSwitch::ResetSwitch(bool restart) {
  finished = playing = false;
  if (restart && entry) entry->Restart();
}

}  // namespace hom
