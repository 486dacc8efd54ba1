#pragma once
// num::NamedSet: the engine's container for everything that has a name. A set
// of pointers filed under the 32-bit hash of their name (util::HashString with
// the set's case rule). Two names of equal hash are one entry. The set keeps
// its entries, and their names, in insertion order; removing one costs about
// what a hash map's removal does: it leaves a gap that later work tidies up.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/hash.h"
#include "core/key_index.h"
#include "core/name_match.h"
#include "core/spare_blocks.h"

namespace num {

template <class P>
class NamedSetIterator;

// The untyped body shared by every named set and named list: the ordered
// entries, their names, and the key index over them.
class NamedSetBase {
 public:
  using Deleter = void (*)(void* value);

  virtual ~NamedSetBase();
  NamedSetBase(const NamedSetBase&) = delete;
  NamedSetBase& operator=(const NamedSetBase&) = delete;

  // The number of entries.
  int Count() const { return static_cast<int>(entries_.size()) - dead_; }
  bool IsEmpty() const { return Count() == 0; }

  bool OwnsValues() const { return owns_; }
  bool IgnoresCase() const { return ignoreCase_; }
  bool ReportsDuplicates() const { return reports_; }

  // The key a name is filed under in this set.
  uint32_t KeyOf(std::string_view name) const { return util::HashString(name, ignoreCase_); }
  bool Contains(std::string_view name) const { return PlaceOfName(name) != kAtEnd; }
  bool ContainsKey(uint32_t key) const { return index_.Find(key) != detail::KeyIndex::kNone; }

  // Makes room for so many entries in all, so that a bulk load grows
  // nothing on the way.
  void Reserve(int count);

  // The name of the entry at a 0-based position of the order; null out of
  // range. An entry filed by key alone has the empty name.
  const char* GetNameAt(int index) const;
  // The position of a name in the order, or -1.
  int IndexOf(std::string_view name) const;

  // The MSG_BADDATA line of a refused name.
  void ReportDuplicateName(std::string_view name) const;
  // The MSG_BADDATA line of a refused key.
  void ReportDuplicateKey(uint32_t key) const;

  // Deletes every value when the set owns its values, then empties the set.
  void DeleteAll();

  // Whether the indexes agree with the entries; for tests, since a stale
  // quick index only slows lookups down.
  bool IsConsistent() const;
  // Places held by removed entries not yet tidied away; for tests.
  int GapCount() const { return dead_; }

 protected:
  NamedSetBase(bool ownsValues, bool ignoreCase, bool reportDuplicates, Deleter deleter);

  struct Entry {
    void* value;
    uint32_t key;          // the engine's name hash, or the key given
    uint32_t matchHash;    // detail::MatchHash of the name, when matchable
    uint32_t matchOffset;  // the name's match form in matchChars_
    uint8_t matchLength;
    bool matchable;  // filed by a name of at most detail::kMatchNameMax characters
    bool removed;    // a gap: the entry is gone but keeps its place until the tidy-up
  };

  static constexpr size_t kAtEnd = static_cast<size_t>(-1);

  void* FindRaw(uint32_t key) const {
    const uint32_t pos = index_.Find(key);
    return pos == detail::KeyIndex::kNone ? nullptr : entries_[pos].value;
  }
  void* FindByName(std::string_view name) const {
    const size_t place = PlaceOfName(name);
    return place == kAtEnd ? nullptr : entries_[place].value;
  }
  // The place of the entry a name is filed under, or kAtEnd. A stored name
  // equal to it under the case rule is found by the word-at-a-time hash and
  // a comparison; any other (a different name of equal key, a long name, a
  // key filed alone) by the engine's hash.
  size_t PlaceOfName(std::string_view name) const {
    if (name.size() <= detail::kMatchNameMax && matchIndex_.Count() != 0) {
      char folded[detail::kMatchNameMax + sizeof(uint64_t)];
      const uint32_t hash = detail::MatchHash(name, ignoreCase_, folded);
      const char* form = ignoreCase_ ? folded : name.data();
      const uint32_t pos = matchIndex_.FindIf(hash, [&](uint32_t p) {
        const Entry& e = entries_[p];
        return e.matchLength == name.size() && detail::SameChars(matchChars_.data() + e.matchOffset, form, name.size());
      });
      if (pos != detail::KeyIndex::kNone) return pos;
      return PlaceOf(detail::HashOfName(name, ignoreCase_));
    }
    return PlaceOf(KeyOf(name));
  }
  void* GetRaw(int index) const;

  // Files a value at a place of the order (kAtEnd: last); refused when the key
  // is present, with the duplicate line when the set reports duplicates.
  bool InsertNamed(std::string_view name, void* value, size_t place = kAtEnd);
  bool InsertKeyed(uint32_t key, void* value);
  bool AddOrReplaceRaw(std::string_view name, void* value, bool replace);
  bool RemoveKey(uint32_t key, bool deleteValue);
  bool RemoveName(std::string_view name, bool deleteValue);
  // The place of a key in entries_, or kAtEnd.
  size_t PlaceOf(uint32_t key) const {
    const uint32_t pos = index_.Find(key);
    return pos == detail::KeyIndex::kNone ? kAtEnd : pos;
  }
  size_t PlaceCount() const { return entries_.size(); }

  // A walk that tolerates changes made by its callbacks: removed entries keep
  // their place until the last walk ends, entries added during the walk are
  // not visited, and emptying the set ends the walk.
  class WalkScope {
   public:
    explicit WalkScope(NamedSetBase& set) : set_(set), end_(set.entries_.size()), clears_(set.clears_) {
      ++set.walking_;
    }
    ~WalkScope() {
      --set_.walking_;
      set_.PurgeIfSparse();
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    // Moves place to the next live entry at or after it; false when done.
    bool Next(size_t& place) const {
      if (set_.clears_ != clears_) return false;
      while (place < end_ && place < set_.entries_.size() && set_.entries_[place].removed) ++place;
      return place < end_ && place < set_.entries_.size();
    }
    void* ValueAt(size_t place) const { return set_.entries_[place].value; }

   private:
    NamedSetBase& set_;
    size_t end_;
    uint32_t clears_;
  };

 private:
  template <class P>
  friend class NamedSetIterator;

  void InsertAt(uint32_t key, std::string_view name, bool named, void* value, size_t place);
  // Files the name's match form for the entry at place (nothing for a long
  // name), and takes it out again.
  void AddMatch(size_t place, std::string_view name);
  void DropMatch(size_t place);
  void CompactMatchChars();
  // Compacts the characters once three quarters of a large store are
  // unused: a copy of the rest, rarely enough that removals stay cheap.
  void CompactMatchCharsIfSparse() {
    if (matchGarbage_ > 4096 && matchGarbage_ * 4 > matchChars_.size() * 3) CompactMatchChars();
  }
  void EraseAt(size_t place, bool deleteValue);
  // Closes the gaps once they are most of the places, and never while a walk
  // runs; so every removal costs a constant amount on average.
  void PurgeIfSparse() {
    if (walking_ == 0 && dead_ > 0 && static_cast<size_t>(dead_) * 2 > entries_.size()) Purge();
  }
  void Purge();
  size_t PlaceOfIndex(int index) const;
  // The place of the first live entry, the set not empty.
  size_t FirstLivePlace() const;

  // Positions in the order skip the gaps: a tree of live counts over the
  // places (a Fenwick tree, 1-based) answers them in logarithmic time. It is
  // built on the first positional question asked while gaps exist and kept
  // up to date until the gaps close.
  void BuildLiveCounts() const;
  uint32_t LiveBefore(size_t place) const;
  size_t PlaceOfLive(uint32_t index) const;
  void AppendLiveCount() const;

  template <class T>
  using Array = std::vector<T, detail::SpareAllocator<T>>;

  Array<Entry> entries_;
  Array<std::string> names_;
  detail::KeyIndex index_;      // key -> place
  detail::KeyIndex matchIndex_;  // MatchHash of the name -> place, matchable entries only
  Array<char> matchChars_;  // the names as compared: upper-cased when the set ignores case
  size_t matchGarbage_ = 0;       // characters of matchChars_ no entry uses
  Deleter deleter_;
  mutable Array<uint32_t> liveCounts_;
  mutable bool liveCountsValid_ = false;
  // No live entry lies before this place: a queue takes its first entry
  // again and again, and walks the gaps before it once rather than asking
  // the live counts (which would then have to follow every removal).
  mutable size_t firstLive_ = 0;
  int dead_ = 0;
  int walking_ = 0;
  uint32_t clears_ = 0;
  bool owns_;
  bool ignoreCase_;
  bool reports_;
};

// Visits the values of a set or list in order, skipping entries removed
// during a walk.
template <class P>
class NamedSetIterator {
 public:
  using iterator_concept = std::bidirectional_iterator_tag;
  using iterator_category = std::input_iterator_tag;
  using value_type = P;
  using difference_type = std::ptrdiff_t;
  using reference = P;
  using pointer = void;

  NamedSetIterator() = default;
  NamedSetIterator(const NamedSetBase* set, size_t place) : set_(set), place_(place) { SkipForward(); }

  P operator*() const { return static_cast<P>(set_->entries_[place_].value); }
  // The name of the entry.
  const std::string& Name() const { return set_->names_[place_]; }
  NamedSetIterator& operator++() {
    ++place_;
    SkipForward();
    return *this;
  }
  NamedSetIterator operator++(int) {
    NamedSetIterator old = *this;
    ++*this;
    return old;
  }
  NamedSetIterator& operator--() {
    do --place_;
    while (place_ > 0 && set_->entries_[place_].removed);
    return *this;
  }
  NamedSetIterator operator--(int) {
    NamedSetIterator old = *this;
    --*this;
    return old;
  }
  bool operator==(const NamedSetIterator& other) const { return place_ == other.place_; }

 private:
  void SkipForward() {
    while (place_ < set_->entries_.size() && set_->entries_[place_].removed) ++place_;
  }
  const NamedSetBase* set_ = nullptr;
  size_t place_ = 0;
};

namespace detail {
template <class P>
constexpr bool kIsObjectPointer = std::is_pointer_v<P> && std::is_object_v<std::remove_pointer_t<P>>;

template <class P>
void DeletePointee(void* value) {
  using T = std::remove_cv_t<std::remove_pointer_t<P>>;
  static_assert(sizeof(T) > 0, "an owning set must see the complete type of its values");
  delete static_cast<T*>(value);
}

template <class P>
constexpr NamedSetBase::Deleter DeleterFor() {
  if constexpr (std::is_void_v<std::remove_cv_t<std::remove_pointer_t<P>>>) return nullptr;
  else return &DeletePointee<P>;
}

template <class P>
void* ToRaw(P value) {
  return const_cast<void*>(static_cast<const volatile void*>(value));
}
}  // namespace detail

// A set of P (a pointer type, as in NamedSet<Font*>) filed by name.
template <class P>
class NamedSet : public NamedSetBase {
  static_assert(detail::kIsObjectPointer<P>, "a named set holds object pointers: write NamedSet<Foo*>");

 public:
  using value_type = P;
  using iterator = NamedSetIterator<P>;
  using const_iterator = NamedSetIterator<P>;

  // The usual choice is owning, ignoring case, not reporting duplicates.
  explicit NamedSet(bool ownsValues = true, bool ignoreCase = true, bool reportDuplicates = false)
      : NamedSetBase(ownsValues, ignoreCase, reportDuplicates, detail::DeleterFor<P>()) {}

  // Files the value under the name; false (value not taken) when the name's
  // key is present.
  bool Insert(std::string_view name, P value) { return InsertNamed(name, detail::ToRaw(value)); }
  // The same with the key given directly (a precomputed hash or an integer id).
  bool InsertByKey(uint32_t key, P value) { return InsertKeyed(key, detail::ToRaw(value)); }
  // Nothing for an empty name; adds an absent name; replaces the value of a
  // present one only when replace is set (an owning set deletes the value it
  // replaced). False when the value was not taken.
  bool AddOrReplace(std::string_view name, P value, bool replace) {
    return AddOrReplaceRaw(name, detail::ToRaw(value), replace);
  }

  P Find(std::string_view name) const { return static_cast<P>(FindByName(name)); }
  P FindValue(uint32_t key) const { return static_cast<P>(FindRaw(key)); }

  // Takes the entry out; its value is deleted when deleteValue is set and the
  // set owns its values. False when the name is absent.
  bool Remove(std::string_view name, bool deleteValue = true) { return RemoveName(name, deleteValue); }
  bool RemoveByKey(uint32_t key, bool deleteValue = true) { return RemoveKey(key, deleteValue); }

  // The value at a 0-based position of the order; null out of range.
  P GetAt(int index) const { return static_cast<P>(GetRaw(index)); }

  // Calls fn(value, context) for each value in order. The callbacks may add
  // and remove entries: removed ones are not visited, added ones wait for the
  // next walk.
  template <class Fn>
  void ForEach(Fn&& fn, void* context) {
    WalkScope walk(*this);
    for (size_t place = 0; walk.Next(place); ++place) fn(static_cast<P>(walk.ValueAt(place)), context);
  }

  // Removing entries outside ForEach may close gaps and move the later
  // entries up: remove from inside a walk with ForEach.
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, PlaceCount()); }
};

}  // namespace num
