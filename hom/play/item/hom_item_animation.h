#pragma once
// What the animation commands need of an item that plays something with an
// end: a skeletal animation, a video or a character's talk. The item kinds
// that play such things implement it; an item without it just shows the
// image it is switched to.

#include "core/notify_event.h"

namespace hom {

class HOMAction;
class HOMItem;

class HOMAnimatedItem {
 public:
  virtual ~HOMAnimatedItem() = default;
  // The item's player (its animated instance or video object) exists.
  virtual bool HasAnimationPlayer() const = 0;
  // Once the playing animation ends, the item calls SetDone on the action,
  // once; null takes the call-back off.
  virtual void NotifyAnimationEnd(HOMAction* action) = 0;
  virtual void SetAnimationLooping(bool on) = 0;
  // Seconds the playing video lasts; below 0 when unknown.
  virtual float GetAnimationLength() const { return -1.0f; }
};

}  // namespace hom

namespace hom {

// An item that plays a clip and tells when it has played to the end (the
// video item); effects that switch its clip listen.
class HOMClipItem {
 public:
  virtual ~HOMClipItem() = default;
  virtual num::NotifyEvent<HOMItem>& OnFinishedEvent() = 0;
};

// An item that shows a level from 0 to 1 (a progress indicator).
class HOMLevelItem {
 public:
  virtual ~HOMLevelItem() = default;
  // silent: set without the change's animation or sound.
  virtual void SetLevel(float level, bool silent) = 0;
};

}  // namespace hom
