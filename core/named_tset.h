#pragma once
// num::NamedTSet: pointers filed under a 64-bit number (an owner's address,
// an id), visited in ascending key order. It holds watcher and subscriber
// lists, whose callbacks may change the set while it is being walked.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/named_set.h"

namespace num {

class NamedTSetBase {
 public:
  using Deleter = NamedSetBase::Deleter;

  virtual ~NamedTSetBase();
  NamedTSetBase(const NamedTSetBase&) = delete;
  NamedTSetBase& operator=(const NamedTSetBase&) = delete;

  int Count() const { return static_cast<int>(entries_.size()); }
  bool IsEmpty() const { return entries_.empty(); }
  bool OwnsValues() const { return owns_; }

  // Deletes the values when the set owns them and empties the set.
  void DeleteAll();

 protected:
  NamedTSetBase(bool ownsValues, Deleter deleter) : deleter_(deleter), owns_(ownsValues) {}

  struct Entry {
    int64_t key;
    void* value;
  };

  bool InsertRaw(int64_t key, void* value);
  void* FindRaw(int64_t key) const;
  bool ContainsRaw(int64_t key) const;
  bool RemoveRaw(int64_t key, bool deleteValue);
  const Entry* EntryAt(int index) const {
    return (index >= 0 && index < Count()) ? &entries_[static_cast<size_t>(index)] : nullptr;
  }

  // Walks the entries in ascending key order while callbacks change the set:
  // after a change the walk resumes at the first key above the one visited
  // last, so removed entries are skipped and added ones above it are visited.
  class Walk {
   public:
    explicit Walk(const NamedTSetBase& set) : set_(set), changes_(set.changes_) {}
    // The next entry, or null at the end.
    const Entry* Next();

   private:
    const NamedTSetBase& set_;
    uint32_t changes_;
    size_t place_ = 0;
    int64_t lastKey_ = 0;
    bool started_ = false;
  };

 private:
  size_t LowerBound(int64_t key) const;

  std::vector<Entry> entries_;
  Deleter deleter_;
  uint32_t changes_ = 0;
  bool owns_;
};

// A set of P (a pointer type) keyed by K (a 64-bit integer or a pointer, as
// in NamedTSet<int64_t, Watcher*>).
template <class K, class P>
class NamedTSet : public NamedTSetBase {
  static_assert(detail::kIsObjectPointer<P>, "a named set holds object pointers: write NamedTSet<int64_t, Foo*>");
  static_assert((std::is_integral_v<K> && sizeof(K) <= sizeof(int64_t)) || std::is_pointer_v<K>,
                "the key is an integer of at most 64 bits or an address");

 public:
  using key_type = K;
  using value_type = P;

  explicit NamedTSet(bool ownsValues = true) : NamedTSetBase(ownsValues, detail::DeleterFor<P>()) {}

  // Files the value unless the key is present (then false, value not taken).
  bool Insert(K key, P value) { return InsertRaw(ToKey(key), detail::ToRaw(value)); }
  P Find(K key) const { return static_cast<P>(FindRaw(ToKey(key))); }
  bool Contains(K key) const { return ContainsRaw(ToKey(key)); }
  // Removes the entry, deleting the value when asked and the set owns it.
  bool Remove(K key, bool deleteValue = true) { return RemoveRaw(ToKey(key), deleteValue); }

  // The value at a 0-based position of the key order; null out of range.
  P GetAt(int index) const {
    const Entry* e = EntryAt(index);
    return e ? static_cast<P>(e->value) : nullptr;
  }

  // Calls fn(value, context) in ascending key order. With a stop flag, its
  // value is read first and the walk ends as soon as a callback changed it.
  template <class Fn, class Flag = bool>
  void ForEach(Fn&& fn, void* context, const Flag* stop = nullptr) const {
    const Flag start = stop ? *stop : Flag();
    Walk walk(*this);
    while (const Entry* e = walk.Next()) {
      fn(static_cast<P>(e->value), context);
      if (stop && *stop != start) return;
    }
  }

  static int64_t ToKey(K key) {
    if constexpr (std::is_pointer_v<K>)
      return static_cast<int64_t>(reinterpret_cast<intptr_t>(key));
    else
      return static_cast<int64_t>(key);
  }
};

}  // namespace num
