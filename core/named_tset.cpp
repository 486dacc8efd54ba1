#include "core/named_tset.h"

#include <algorithm>

namespace num {

NamedTSetBase::~NamedTSetBase() { DeleteAll(); }

void NamedTSetBase::DeleteAll() {
  // Emptied before any value is deleted, so a value's destructor finds the
  // set consistent.
  std::vector<Entry> old;
  old.swap(entries_);
  ++changes_;
  if (!owns_ || deleter_ == nullptr) return;
  for (const Entry& e : old)
    if (e.value != nullptr) deleter_(e.value);
}

size_t NamedTSetBase::LowerBound(int64_t key) const {
  return static_cast<size_t>(
      std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& e, int64_t k) { return e.key < k; }) -
      entries_.begin());
}

bool NamedTSetBase::InsertRaw(int64_t key, void* value) {
  const size_t place = LowerBound(key);
  if (place < entries_.size() && entries_[place].key == key) return false;
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(place), Entry{key, value});
  ++changes_;
  return true;
}

void* NamedTSetBase::FindRaw(int64_t key) const {
  const size_t place = LowerBound(key);
  return (place < entries_.size() && entries_[place].key == key) ? entries_[place].value : nullptr;
}

bool NamedTSetBase::ContainsRaw(int64_t key) const {
  const size_t place = LowerBound(key);
  return place < entries_.size() && entries_[place].key == key;
}

bool NamedTSetBase::RemoveRaw(int64_t key, bool deleteValue) {
  const size_t place = LowerBound(key);
  if (place >= entries_.size() || entries_[place].key != key) return false;
  void* value = entries_[place].value;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(place));
  ++changes_;
  if (deleteValue && owns_ && deleter_ != nullptr && value != nullptr) deleter_(value);
  return true;
}

const NamedTSetBase::Entry* NamedTSetBase::Walk::Next() {
  if (!started_) {
    started_ = true;
    place_ = 0;
  } else if (changes_ != set_.changes_) {
    changes_ = set_.changes_;
    place_ = set_.LowerBound(lastKey_);
    if (place_ < set_.entries_.size() && set_.entries_[place_].key == lastKey_) ++place_;
  } else {
    ++place_;
  }
  if (place_ >= set_.entries_.size()) return nullptr;
  lastKey_ = set_.entries_[place_].key;
  return &set_.entries_[place_];
}

}  // namespace num
