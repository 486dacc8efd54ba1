#pragma once
// num::ObjectTracker: a list of pointers in the order they were added, with a
// linear "contains" test. Used as a local list (the owners of a loop, the
// links already matched) and, through num::TrackedObject, as the
// process-wide list of the live objects of one class.

#include <cstddef>
#include <vector>

#include "core/named_set.h"

namespace num {

class ObjectTrackerBase {
 public:
  virtual ~ObjectTrackerBase() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }

 protected:
  ObjectTrackerBase() = default;

  void AddRaw(void* item) { items_.push_back(item); }
  bool RemoveRaw(const void* item);
  bool ContainsRaw(const void* item) const;
  void* GetRaw(int index) const {
    return (index >= 0 && index < Count()) ? items_[static_cast<size_t>(index)] : nullptr;
  }
  void ClearRaw() { items_.clear(); }

 private:
  std::vector<void*> items_;
};

// A list of P (a pointer type, as in ObjectTracker<LINK_PAIR*>). It does not
// own what it lists.
template <class P>
class ObjectTracker : public ObjectTrackerBase {
  static_assert(std::is_pointer_v<P>, "an object tracker lists pointers: write ObjectTracker<Foo*>");

 public:
  using value_type = P;

  ObjectTracker() = default;
  ObjectTracker(const ObjectTracker&) = delete;
  ObjectTracker& operator=(const ObjectTracker&) = delete;

  // The process-wide list of this pointer type, built on first use and never
  // destroyed, so objects that outlive the statics can still leave it.
  static ObjectTracker& Instance() {
    static ObjectTracker* tracker = new ObjectTracker;
    return *tracker;
  }

  // Appends the item (the caller tests Contains when it wants each once).
  void Add(P item) {
    AddRaw(detail::ToRaw(item));
    OnAdded(item);
  }
  // Takes the first occurrence out; false when it is not listed.
  bool Remove(P item) {
    if (!RemoveRaw(detail::ToRaw(item))) return false;
    OnRemoved(item);
    return true;
  }
  bool Contains(P item) const { return ContainsRaw(detail::ToRaw(item)); }
  void Clear() { ClearRaw(); }

  // The item at a 0-based position, oldest first; null out of range.
  P GetAt(int index) const { return static_cast<P>(GetRaw(index)); }
  // The newest item, or null.
  P Last() const { return GetAt(Count() - 1); }

 protected:
  // Hooks for lists that keep something in step; empty here.
  virtual void OnAdded(P) {}
  virtual void OnRemoved(P) {}
};

// Keeps every object of T on a process-wide list for as long as it lives, in
// creation order: class Foo : public num::TrackedObject<Foo>.
template <class T>
class TrackedObject {
 public:
  static int LiveCount() { return List().Count(); }
  // The live object at a 0-based position, oldest first; null out of range.
  static T* LiveAt(int index) { return Downcast(List().GetAt(index)); }
  // The newest live object, or null.
  static T* Newest() { return Downcast(List().Last()); }
  static bool IsLive(const T* object) {
    return object != nullptr && List().Contains(const_cast<TrackedObject*>(static_cast<const TrackedObject*>(object)));
  }

 protected:
  // The list holds the base address: the object is converted to T only once
  // it is fully built.
  TrackedObject() { List().Add(this); }
  TrackedObject(const TrackedObject&) { List().Add(this); }
  TrackedObject& operator=(const TrackedObject&) { return *this; }
  ~TrackedObject() { List().Remove(this); }

 private:
  static ObjectTracker<TrackedObject*>& List() { return ObjectTracker<TrackedObject*>::Instance(); }
  static T* Downcast(TrackedObject* base) { return base ? static_cast<T*>(base) : nullptr; }
};

}  // namespace num
