#pragma once
// The list that rooms, puzzle boards and minigames keep their scene elements
// in, held by pointer. Its point is that an element may add or remove
// elements of the same list while a pass over the list runs: such changes
// wait in two queues while the list is locked and are applied when the pass
// ends, so a pass never sees its list change under it.
//
// The elements are owned by the list while ownsObjects is set (the default):
// removing with deletion and Clear delete them. A pass that runs inside
// another pass on the same list keeps the list locked until the outer pass
// ends (a depth, not a flag), so the outer pass never walks a list that
// changed under it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/hash.h"
#include "core/vec.h"

template <class T>
class SceneItemList {
 public:
  static constexpr size_t kReserved = 100;

  SceneItemList() { items.reserve(kReserved); }
  ~SceneItemList() { Clear(); }
  SceneItemList(const SceneItemList&) = delete;
  SceneItemList& operator=(const SceneItemList&) = delete;

  // Room for 100 entries, so that a typical room or board never re-allocates
  // while it is filled.
  void Reserve() {
    if (items.capacity() < kReserved) items.reserve(kReserved);
  }

  // Queued while a pass runs; no duplicate check.
  T* Add(T* element) {
    if (locked > 0) pendingAdds.push_back(element);
    else items.push_back(element);
    return element;
  }

  // Takes the element out, deleting it when asked and the list owns it.
  // While a pass runs the removal waits for its end (true when the element
  // is in the list; one still waiting to be added is not found).
  bool Remove(T* element, bool deleteIt) {
    if (!element) return false;
    if (locked > 0) {
      if (!Contains(element)) return false;
      pendingRemoves.emplace_back(element, deleteIt);
      return true;
    }
    for (size_t i = items.size(); i-- > 0;) {
      if (items[i] != element) continue;
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
      if (ownsObjects && deleteIt) delete element;
      return true;
    }
    return false;
  }

  bool Contains(const T* element) const { return IndexOf(element, nullptr); }

  // Searched from the last; the index goes to where when given.
  bool IndexOf(const T* element, size_t* where = nullptr) const {
    for (size_t i = items.size(); i-- > 0;) {
      if (items[i] != element) continue;
      if (where) *where = i;
      return true;
    }
    return false;
  }

  // The last element whose name has the same case-blind hash as the name.
  // Only hashes are compared: that is the rule every name lookup of rooms,
  // items and actions follows.
  T* FindByName(const std::string& name) const {
    const uint32_t wanted = util::HashNoCase(name);
    for (size_t i = items.size(); i-- > 0;)
      if (items[i] && NameHash(*items[i]) == wanted) return items[i];
    return nullptr;
  }

  // Deletes the elements when the list owns them and empties the list; the
  // queues stay as they are.
  void Clear() {
    if (ownsObjects)
      for (T* element : items) delete element;
    items.clear();
  }

  // The first element hit from the last (direction < 0) or from the first;
  // nothing while the list is disabled.
  T* HitTest(const math::Vec2& point, int32_t direction) const {
    if (!enabled) return nullptr;
    if (direction < 0) {
      for (size_t i = items.size(); i-- > 0;)
        if (items[i] && items[i]->HitTest(point)) return items[i];
    } else {
      for (T* element : items)
        if (element && element->HitTest(point)) return element;
    }
    return nullptr;
  }

  void BeginIteration() { ++locked; }

  // Ends one pass; the outermost applies the queued additions, then the
  // queued removals, in the order they were asked for.
  void EndIteration() {
    if (locked == 0) return;
    if (--locked > 0) return;
    std::vector<T*> adds;
    adds.swap(pendingAdds);
    for (T* element : adds) Add(element);
    std::vector<std::pair<T*, bool>> removes;
    removes.swap(pendingRemoves);
    for (const auto& [element, deleteIt] : removes) Remove(element, deleteIt);
  }

  // The passes. Each visits by index, reading the size at every step.

  void TickAll(float dt) {
    BeginIteration();
    for (size_t i = items.size(); i-- > 0;)
      if (i < items.size() && items[i]) items[i]->Tick(dt);
    EndIteration();
  }

  // Takes dead elements out at once, from the last so the indexes left stay
  // valid. Only a list that owns its elements deletes them: an element of a
  // list that merely points at it belongs to someone else.
  void RemoveDead() {
    BeginIteration();
    for (size_t i = items.size(); i-- > 0;) {
      T* element = items[i];
      if (!element || !element->IsDead() || !element->CanRemove()) continue;
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
      if (ownsObjects) delete element;
    }
    EndIteration();
  }

  void DrawVisible(const math::Vec2& viewOffset, float viewScale) {
    BeginIteration();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] && items[i]->IsOnScreen(viewOffset, viewScale, 1.0f)) items[i]->Draw(viewOffset, viewScale);
    EndIteration();
  }

  void DrawAll(const math::Vec2& viewOffset, float viewScale) {
    BeginIteration();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]) items[i]->Draw(viewOffset, viewScale);
    EndIteration();
  }

  void DrawDebugAll(const math::Vec2& viewOffset, float viewScale) {
    if (!enabled) return;
    BeginIteration();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]) items[i]->DrawDebug(viewOffset, viewScale);
    EndIteration();
  }

  // The case-blind hash of an element's name: its GetName(), or its public
  // Name field.
  static uint32_t NameHash(const T& element) {
    if constexpr (requires { element.GetName(); }) return util::HashNoCase(element.GetName());
    else return util::HashNoCase(element.Name);
  }

  size_t Size() const { return items.size(); }
  bool IsEmpty() const { return items.empty(); }
  T* At(size_t i) const { return i < items.size() ? items[i] : nullptr; }
  T* Last() const { return items.empty() ? nullptr : items.back(); }
  bool IsLocked() const { return locked > 0; }

  std::vector<T*> items;
  std::vector<T*> pendingAdds;
  std::vector<std::pair<T*, bool>> pendingRemoves;
  bool ownsObjects = true;
  // When cleared, HitTest finds nothing and the debug pass skips the list.
  bool enabled = true;
  // The depth of the passes running.
  int32_t locked = 0;
};
