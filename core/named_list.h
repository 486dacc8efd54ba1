#pragma once
// num::NamedList: an ordered list of (name, pointer) entries with a 32-bit
// hash index over the names: the child list of every UI widget. Unlike a
// named set, entries can be put at the front or next to a named entry.

#include <iterator>
#include <string_view>

#include "core/named_set.h"

namespace num {

// A list of P (a pointer type, as in NamedList<ui::UIWidget*>).
template <class P>
class NamedList : public NamedSetBase {
  static_assert(detail::kIsObjectPointer<P>, "a named list holds object pointers: write NamedList<Foo*>");

 public:
  using value_type = P;
  using iterator = NamedSetIterator<P>;
  using const_iterator = NamedSetIterator<P>;
  using reverse_iterator = std::reverse_iterator<iterator>;

  explicit NamedList(bool ownsValues = true, bool ignoreCase = true, bool reportDuplicates = false)
      : NamedSetBase(ownsValues, ignoreCase, reportDuplicates, detail::DeleterFor<P>()) {}

  // Each refuses a name that is present (false, nothing changes, the value is
  // not taken).
  bool PushBack(std::string_view name, P value) { return InsertNamed(name, detail::ToRaw(value)); }
  bool PushFront(std::string_view name, P value) { return InsertNamed(name, detail::ToRaw(value), 0); }
  // Next to the entry named anchor; at the back when there is no such entry.
  bool InsertBefore(std::string_view anchor, std::string_view name, P value) {
    return InsertNamed(name, detail::ToRaw(value), PlaceOfName(anchor));
  }
  bool InsertAfter(std::string_view anchor, std::string_view name, P value) {
    const size_t place = PlaceOfName(anchor);
    return InsertNamed(name, detail::ToRaw(value), place == kAtEnd ? kAtEnd : place + 1);
  }

  // Takes the entry out, deleting the value when asked and the list owns it.
  bool Remove(std::string_view name, bool deleteValue = true) { return RemoveName(name, deleteValue); }
  // Empties the list, deleting the values when the list owns them.
  void Clear() { DeleteAll(); }

  P Find(std::string_view name) const { return static_cast<P>(FindByName(name)); }
  P FindValue(uint32_t key) const { return static_cast<P>(FindRaw(key)); }
  P GetAt(int index) const { return static_cast<P>(GetRaw(index)); }
  P Front() const { return GetAt(0); }
  P Back() const { return GetAt(Count() - 1); }

  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, PlaceCount()); }
  reverse_iterator rbegin() const { return reverse_iterator(end()); }
  reverse_iterator rend() const { return reverse_iterator(begin()); }
};

}  // namespace num
