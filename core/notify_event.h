#pragma once
// num::NotifyEvent: the event a class exposes so that other objects are told
// when something happens to one of its objects. A subscriber registers itself
// as the owner of one subscription, with a callback and a value of its own;
// firing calls every subscription in ascending order of the owner's address.
// Subscriptions changed from inside a callback are queued and applied when
// the delivery ends.
//
// num::NotifyEventEx: the same event when the publisher also hands over a
// record of a second type.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace num {

class NotifyEventBase {
 public:
  // Any callback, stored untyped; the typed events cast it back.
  using AnyCallback = void (*)();

  // One subscription: the owner's full address is its key.
  struct NOTIFY_DATA {
    int64_t key;
    void* owner;
    intptr_t value;
    AnyCallback plain;
    AnyCallback detailed;
  };

  virtual ~NotifyEventBase();
  NotifyEventBase(const NotifyEventBase&) = delete;
  NotifyEventBase& operator=(const NotifyEventBase&) = delete;

  // Removes the owner's subscription (queued while firing).
  void Unsubscribe(const void* owner);
  // Removes every subscription; while firing, after the delivery, dropping
  // what was queued during it as well.
  void Clear();

  bool IsSubscribed(const void* owner) const;
  int Count() const { return static_cast<int>(records_.size()); }
  bool IsFiring() const { return depth_ > 0; }

  static int64_t KeyOf(const void* owner) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(owner)); }

 protected:
  NotifyEventBase() = default;

  enum class Slot : uint8_t { kPlain, kDetailed };

  // Sets one callback and the value of the owner's subscription (made when
  // absent, with the other callback unset); a null callback unsubscribes.
  void SubscribeRaw(void* owner, AnyCallback callback, intptr_t value, Slot slot);

  // One delivery. Deliveries may nest; queued changes wait for the outermost
  // one to end. When a callback destroys the event, the scope notices and the
  // delivery stops without touching it again.
  class FireScope {
   public:
    explicit FireScope(NotifyEventBase& event);
    ~FireScope();
    FireScope(const FireScope&) = delete;
    FireScope& operator=(const FireScope&) = delete;
    bool EventDestroyed() const { return frame_.destroyed; }

   private:
    friend class NotifyEventBase;
    struct Frame {
      Frame* outer = nullptr;
      bool destroyed = false;
    };
    NotifyEventBase* event_;
    Frame frame_;
  };

  // The records stay unchanged while a delivery runs.
  size_t RecordCount() const { return records_.size(); }
  const NOTIFY_DATA& RecordAt(size_t i) const { return records_[i]; }

 private:
  struct Queued {
    void* owner;
    intptr_t value;
    AnyCallback callback;
    Slot slot;
  };

  void Apply(const Queued& q);
  void Remove(int64_t key);
  void EndFire(FireScope::Frame& frame);
  size_t LowerBound(int64_t key) const;

  std::vector<NOTIFY_DATA> records_;  // ascending by key
  std::vector<Queued> queuedSubscriptions_;
  std::vector<int64_t> queuedRemovals_;
  FireScope::Frame* frames_ = nullptr;
  int depth_ = 0;
  bool clearPending_ = false;
};

// An event whose sender is a T.
template <class T>
class NotifyEvent : public NotifyEventBase {
 public:
  using Callback = void (*)(T* sender, void* owner, intptr_t value);

  NotifyEvent() = default;

  // Adds or replaces the owner's subscription; a null callback unsubscribes.
  void Subscribe(void* owner, Callback callback, intptr_t value = 0) {
    SubscribeRaw(owner, reinterpret_cast<AnyCallback>(callback), value, Slot::kPlain);
  }

  void Fire(T* sender) {
    FireScope scope(*this);
    for (size_t i = 0, n = RecordCount(); i < n; ++i) {
      const NOTIFY_DATA& r = RecordAt(i);
      if (r.plain == nullptr) continue;
      reinterpret_cast<Callback>(r.plain)(sender, r.owner, r.value);
      if (scope.EventDestroyed()) return;
    }
  }
};

// An event whose sender is an O and which also hands over an I record.
template <class O, class I>
class NotifyEventEx : public NotifyEventBase {
 public:
  using PlainCallback = void (*)(O* sender, void* owner, intptr_t value);
  using DetailedCallback = void (*)(O* sender, I* info, void* owner, intptr_t value);

  NotifyEventEx() = default;

  // Each sets its own kind of callback and the value; neither removes the
  // other kind, and delivery prefers the detailed one. A null callback
  // unsubscribes.
  void Subscribe(void* owner, DetailedCallback callback, intptr_t value = 0) {
    SubscribeRaw(owner, reinterpret_cast<AnyCallback>(callback), value, Slot::kDetailed);
  }
  void Subscribe(void* owner, PlainCallback callback, intptr_t value = 0) {
    SubscribeRaw(owner, reinterpret_cast<AnyCallback>(callback), value, Slot::kPlain);
  }
  void Subscribe(void* owner, std::nullptr_t, intptr_t = 0) { Unsubscribe(owner); }

  void Fire(O* sender, I* info) {
    FireScope scope(*this);
    for (size_t i = 0, n = RecordCount(); i < n; ++i) {
      const NOTIFY_DATA& r = RecordAt(i);
      if (r.detailed != nullptr)
        reinterpret_cast<DetailedCallback>(r.detailed)(sender, info, r.owner, r.value);
      else if (r.plain != nullptr)
        reinterpret_cast<PlainCallback>(r.plain)(sender, r.owner, r.value);
      else
        continue;
      if (scope.EventDestroyed()) return;
    }
  }
};

}  // namespace num
