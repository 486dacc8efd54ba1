#include "core/notify_event.h"

#include <algorithm>

namespace num {

NotifyEventBase::~NotifyEventBase() {
  // A callback may destroy the object that exposes the event; every delivery
  // still on the stack must then stop without touching the event.
  for (FireScope::Frame* f = frames_; f != nullptr; f = f->outer) f->destroyed = true;
}

NotifyEventBase::FireScope::FireScope(NotifyEventBase& event) : event_(&event) {
  frame_.outer = event.frames_;
  event.frames_ = &frame_;
  ++event.depth_;
}

NotifyEventBase::FireScope::~FireScope() {
  if (!frame_.destroyed) event_->EndFire(frame_);
}

size_t NotifyEventBase::LowerBound(int64_t key) const {
  return static_cast<size_t>(std::lower_bound(records_.begin(), records_.end(), key,
                                              [](const NOTIFY_DATA& r, int64_t k) { return r.key < k; }) -
                             records_.begin());
}

bool NotifyEventBase::IsSubscribed(const void* owner) const {
  const int64_t key = KeyOf(owner);
  const size_t place = LowerBound(key);
  return place < records_.size() && records_[place].key == key;
}

void NotifyEventBase::SubscribeRaw(void* owner, AnyCallback callback, intptr_t value, Slot slot) {
  if (callback == nullptr) {
    Unsubscribe(owner);
    return;
  }
  const Queued q{owner, value, callback, slot};
  if (depth_ > 0) {
    queuedSubscriptions_.push_back(q);
    return;
  }
  Apply(q);
}

void NotifyEventBase::Unsubscribe(const void* owner) {
  if (depth_ > 0) {
    queuedRemovals_.push_back(KeyOf(owner));
    return;
  }
  Remove(KeyOf(owner));
}

void NotifyEventBase::Clear() {
  if (depth_ > 0) {
    clearPending_ = true;
    return;
  }
  records_.clear();
}

void NotifyEventBase::Apply(const Queued& q) {
  const int64_t key = KeyOf(q.owner);
  const size_t place = LowerBound(key);
  NOTIFY_DATA* r;
  if (place < records_.size() && records_[place].key == key) {
    r = &records_[place];
  } else {
    r = &*records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(place),
                          NOTIFY_DATA{key, q.owner, 0, nullptr, nullptr});
  }
  r->owner = q.owner;
  r->value = q.value;
  if (q.slot == Slot::kPlain)
    r->plain = q.callback;
  else
    r->detailed = q.callback;
}

void NotifyEventBase::Remove(int64_t key) {
  const size_t place = LowerBound(key);
  if (place < records_.size() && records_[place].key == key)
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(place));
}

void NotifyEventBase::EndFire(FireScope::Frame& frame) {
  frames_ = frame.outer;
  if (--depth_ > 0) return;  // an outer delivery still visits the records
  if (clearPending_) {
    clearPending_ = false;
    queuedSubscriptions_.clear();
    queuedRemovals_.clear();
    records_.clear();
    return;
  }
  // Subscriptions first, then removals, each in the order they were made:
  // an owner that subscribed and unsubscribed during one delivery ends up
  // without a subscription.
  for (const Queued& q : queuedSubscriptions_) Apply(q);
  for (int64_t key : queuedRemovals_) Remove(key);
  queuedSubscriptions_.clear();
  queuedRemovals_.clear();
}

}  // namespace num
