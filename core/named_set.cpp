#include "core/named_set.h"

#include "core/log.h"

namespace num {

NamedSetBase::NamedSetBase(bool ownsValues, bool ignoreCase, bool reportDuplicates, Deleter deleter)
    : deleter_(deleter), owns_(ownsValues), ignoreCase_(ignoreCase), reports_(reportDuplicates) {}

NamedSetBase::~NamedSetBase() { DeleteAll(); }

const char* NamedSetBase::GetNameAt(int index) const {
  const size_t place = PlaceOfIndex(index);
  return place == kAtEnd ? nullptr : names_[place].c_str();
}

int NamedSetBase::IndexOf(std::string_view name) const {
  const size_t place = PlaceOf(KeyOf(name));
  if (place == kAtEnd) return -1;
  if (dead_ == 0) return static_cast<int>(place);
  int index = 0;
  for (size_t i = 0; i < place; ++i)
    if (!entries_[i].removed) ++index;
  return index;
}

void NamedSetBase::ReportDuplicateName(std::string_view name) const {
  LOG(MSG_BADDATA) << "Duplicate named set entry: " << name;
}

void NamedSetBase::ReportDuplicateKey(uint32_t key) const {
  LOG(MSG_BADDATA) << "Duplicate named set key: " << key;
}

void NamedSetBase::DeleteAll() {
  // The set is emptied before any value is deleted, so a value whose
  // destructor looks into the set finds it consistent.
  std::vector<Entry> old;
  old.swap(entries_);
  std::vector<std::string>().swap(names_);
  index_.Clear();
  dead_ = 0;
  ++clears_;
  if (!owns_ || deleter_ == nullptr) return;
  for (const Entry& e : old)
    if (!e.removed && e.value != nullptr) deleter_(e.value);
}

void* NamedSetBase::GetRaw(int index) const {
  const size_t place = PlaceOfIndex(index);
  return place == kAtEnd ? nullptr : entries_[place].value;
}

size_t NamedSetBase::PlaceOfIndex(int index) const {
  if (index < 0 || index >= Count()) return kAtEnd;
  if (dead_ == 0) return static_cast<size_t>(index);
  // Only while a walk runs do removed entries keep their places.
  int live = -1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].removed && ++live == index) return i;
  }
  return kAtEnd;
}

bool NamedSetBase::InsertNamed(std::string_view name, void* value, size_t place) {
  const uint32_t key = KeyOf(name);
  if (index_.Find(key) != detail::KeyIndex::kNone) {
    if (reports_) ReportDuplicateName(name);
    return false;
  }
  InsertAt(key, name, value, place);
  return true;
}

bool NamedSetBase::InsertKeyed(uint32_t key, void* value) {
  if (index_.Find(key) != detail::KeyIndex::kNone) {
    if (reports_) ReportDuplicateKey(key);
    return false;
  }
  InsertAt(key, std::string_view(), value, kAtEnd);
  return true;
}

bool NamedSetBase::AddOrReplaceRaw(std::string_view name, void* value, bool replace) {
  if (name.empty()) return false;
  const uint32_t key = KeyOf(name);
  const uint32_t pos = index_.Find(key);
  if (pos == detail::KeyIndex::kNone) {
    InsertAt(key, name, value, kAtEnd);
    return true;
  }
  if (!replace) return false;
  void* old = entries_[pos].value;
  entries_[pos].value = value;
  names_[pos].assign(name);
  if (owns_ && deleter_ != nullptr && old != nullptr && old != value) deleter_(old);
  return true;
}

bool NamedSetBase::RemoveKey(uint32_t key, bool deleteValue) {
  const uint32_t pos = index_.Find(key);
  if (pos == detail::KeyIndex::kNone) return false;
  EraseAt(pos, deleteValue);
  return true;
}

void NamedSetBase::InsertAt(uint32_t key, std::string_view name, void* value, size_t place) {
  if (place >= entries_.size()) {
    place = entries_.size();
    entries_.push_back({value, key, false});
    names_.emplace_back(name);
  } else {
    index_.ShiftPositions(static_cast<uint32_t>(place), 1);
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(place), Entry{value, key, false});
    names_.emplace(names_.begin() + static_cast<std::ptrdiff_t>(place), name);
  }
  index_.Insert(key, static_cast<uint32_t>(place));
}

void NamedSetBase::EraseAt(size_t place, bool deleteValue) {
  void* value = entries_[place].value;
  index_.Erase(entries_[place].key);
  if (walking_ > 0) {
    // A walk is visiting the entries by place: leave a marker so that no
    // place moves until the walk ends.
    entries_[place].removed = true;
    entries_[place].value = nullptr;
    ++dead_;
  } else {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(place));
    names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(place));
    if (place < entries_.size()) index_.ShiftPositions(static_cast<uint32_t>(place + 1), -1);
  }
  if (deleteValue && owns_ && deleter_ != nullptr && value != nullptr) deleter_(value);
}

void NamedSetBase::Purge() {
  size_t out = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].removed) continue;
    if (out != i) {
      entries_[out] = entries_[i];
      names_[out] = std::move(names_[i]);
      index_.SetPosition(entries_[out].key, static_cast<uint32_t>(out));
    }
    ++out;
  }
  entries_.resize(out);
  names_.resize(out);
  dead_ = 0;
}

}  // namespace num
