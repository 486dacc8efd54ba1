#include "core/named_set.h"

#include <algorithm>
#include <cstring>

#include "base/log.h"

namespace num {

NamedSetBase::NamedSetBase(bool ownsValues, bool ignoreCase, bool reportDuplicates, Deleter deleter)
    : deleter_(deleter), owns_(ownsValues), ignoreCase_(ignoreCase), reports_(reportDuplicates) {}

NamedSetBase::~NamedSetBase() { DeleteAll(); }

const char* NamedSetBase::GetNameAt(int index) const {
  const size_t place = PlaceOfIndex(index);
  return place == kAtEnd ? nullptr : names_[place].c_str();
}

int NamedSetBase::IndexOf(std::string_view name) const {
  const size_t place = PlaceOfName(name);
  if (place == kAtEnd) return -1;
  if (dead_ == 0) return static_cast<int>(place);
  return static_cast<int>(LiveBefore(place));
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
  Array<Entry> old;
  old.swap(entries_);
  Array<std::string>().swap(names_);
  index_.Clear();
  matchIndex_.Clear();
  Array<char>().swap(matchChars_);
  matchGarbage_ = 0;
  Array<uint32_t>().swap(liveCounts_);
  liveCountsValid_ = false;
  firstLive_ = 0;
  dead_ = 0;
  ++clears_;
  if (!owns_ || deleter_ == nullptr) return;
  for (const Entry& e : old)
    if (!e.removed && e.value != nullptr) deleter_(e.value);
}

bool NamedSetBase::IsConsistent() const {
  if (entries_.size() != names_.size()) return false;
  uint32_t live = 0;
  uint32_t matchable = 0;
  int gaps = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.removed && i < firstLive_) return false;
    if (e.removed) {
      if (e.matchable || e.value != nullptr) return false;
      ++gaps;
      continue;
    }
    if (dead_ > 0 && (LiveBefore(i) != live || PlaceOfLive(live) != i)) return false;
    ++live;
    const uint32_t pos = static_cast<uint32_t>(i);
    if (index_.Find(e.key) != pos) return false;
    if (!e.matchable) continue;
    ++matchable;
    const std::string& name = names_[i];
    char folded[detail::kMatchNameMax + sizeof(uint64_t)];
    if (name.size() > detail::kMatchNameMax || e.matchLength != name.size()) return false;
    if (detail::MatchHash(name, ignoreCase_, folded) != e.matchHash) return false;
    const char* form = ignoreCase_ ? folded : name.data();
    if (e.matchOffset + e.matchLength > matchChars_.size()) return false;
    if (!name.empty() && std::memcmp(matchChars_.data() + e.matchOffset, form, name.size()) != 0) return false;
    if (matchIndex_.FindIf(e.matchHash, [pos](uint32_t p) { return p == pos; }) != pos) return false;
  }
  return gaps == dead_ && index_.Count() == live && matchIndex_.Count() == matchable &&
         static_cast<int>(live) == Count();
}

void* NamedSetBase::GetRaw(int index) const {
  const size_t place = PlaceOfIndex(index);
  return place == kAtEnd ? nullptr : entries_[place].value;
}

size_t NamedSetBase::PlaceOfIndex(int index) const {
  if (index < 0 || index >= Count()) return kAtEnd;
  if (dead_ == 0) return static_cast<size_t>(index);
  if (index == 0) return FirstLivePlace();
  return PlaceOfLive(static_cast<uint32_t>(index));
}

size_t NamedSetBase::FirstLivePlace() const {
  size_t place = firstLive_ < entries_.size() ? firstLive_ : 0;
  while (entries_[place].removed) ++place;
  firstLive_ = place;
  return place;
}

void NamedSetBase::BuildLiveCounts() const {
  const size_t n = entries_.size();
  liveCounts_.assign(n + 1, 0);
  for (size_t i = 1; i <= n; ++i) {
    liveCounts_[i] += entries_[i - 1].removed ? 0 : 1;
    const size_t parent = i + (i & (~i + 1));
    if (parent <= n) liveCounts_[parent] += liveCounts_[i];
  }
  liveCountsValid_ = true;
}

uint32_t NamedSetBase::LiveBefore(size_t place) const {
  if (!liveCountsValid_) BuildLiveCounts();
  uint32_t sum = 0;
  for (size_t i = place; i > 0; i &= i - 1) sum += liveCounts_[i];
  return sum;
}

size_t NamedSetBase::PlaceOfLive(uint32_t index) const {
  if (!liveCountsValid_) BuildLiveCounts();
  const size_t n = liveCounts_.size() - 1;
  size_t step = 1;
  while (step * 2 <= n) step *= 2;
  // Descend to the last place whose live count before it is at most index.
  size_t pos = 0;
  uint32_t rest = index + 1;
  for (; step > 0; step /= 2) {
    if (pos + step <= n && liveCounts_[pos + step] < rest) {
      pos += step;
      rest -= liveCounts_[pos];
    }
  }
  return pos < entries_.size() ? pos : kAtEnd;
}

void NamedSetBase::AppendLiveCount() const {
  // The new node i covers the places (i - lowbit(i), i]: its own entry (live)
  // and the nodes that together cover the ones before it.
  const size_t i = liveCounts_.size();
  uint32_t sum = 1;
  const size_t low = i - (i & (~i + 1));
  for (size_t j = i - 1; j > low; j &= j - 1) sum += liveCounts_[j];
  liveCounts_.push_back(sum);
}

void NamedSetBase::Reserve(int count) {
  if (count <= 0) return;
  const size_t places = static_cast<size_t>(count) + static_cast<size_t>(dead_);
  entries_.reserve(places);
  names_.reserve(places);
  index_.Reserve(static_cast<uint32_t>(count));
  matchIndex_.Reserve(static_cast<uint32_t>(count));
  // Room for names of a typical length (a data path, an item name).
  matchChars_.reserve(matchChars_.size() + static_cast<size_t>(count) * 24);
}

bool NamedSetBase::InsertNamed(std::string_view name, void* value, size_t place) {
  const uint32_t key = KeyOf(name);
  if (index_.Find(key) != detail::KeyIndex::kNone) {
    if (reports_) ReportDuplicateName(name);
    return false;
  }
  InsertAt(key, name, true, value, place);
  return true;
}

bool NamedSetBase::InsertKeyed(uint32_t key, void* value) {
  if (index_.Find(key) != detail::KeyIndex::kNone) {
    if (reports_) ReportDuplicateKey(key);
    return false;
  }
  InsertAt(key, std::string_view(), false, value, kAtEnd);
  return true;
}

bool NamedSetBase::AddOrReplaceRaw(std::string_view name, void* value, bool replace) {
  if (name.empty()) return false;
  const uint32_t key = KeyOf(name);
  const uint32_t pos = index_.Find(key);
  if (pos == detail::KeyIndex::kNone) {
    InsertAt(key, name, true, value, kAtEnd);
    return true;
  }
  if (!replace) return false;
  Entry& e = entries_[pos];
  void* old = e.value;
  e.value = value;
  // The new name has the same key but may be spelt differently.
  DropMatch(pos);
  AddMatch(pos, name);
  CompactMatchCharsIfSparse();
  names_[pos].assign(name);
  if (owns_ && deleter_ != nullptr && old != nullptr && old != value) deleter_(old);
  return true;
}

bool NamedSetBase::RemoveName(std::string_view name, bool deleteValue) {
  const size_t place = PlaceOfName(name);
  if (place == kAtEnd) return false;
  EraseAt(place, deleteValue);
  return true;
}

bool NamedSetBase::RemoveKey(uint32_t key, bool deleteValue) {
  const uint32_t pos = index_.Find(key);
  if (pos == detail::KeyIndex::kNone) return false;
  EraseAt(pos, deleteValue);
  return true;
}

void NamedSetBase::InsertAt(uint32_t key, std::string_view name, bool named, void* value, size_t place) {
  const Entry entry{value, key, 0, 0, 0, false, false};
  if (place >= entries_.size()) {
    place = entries_.size();
    entries_.push_back(entry);
    names_.emplace_back(name);
    if (liveCountsValid_) AppendLiveCount();
  } else {
    liveCountsValid_ = false;
    index_.ShiftPositions(static_cast<uint32_t>(place), 1);
    matchIndex_.ShiftPositions(static_cast<uint32_t>(place), 1);
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(place), entry);
    names_.emplace(names_.begin() + static_cast<std::ptrdiff_t>(place), name);
  }
  if (place < firstLive_) firstLive_ = place;
  index_.Insert(key, static_cast<uint32_t>(place));
  if (named) AddMatch(place, name);
}

void NamedSetBase::AddMatch(size_t place, std::string_view name) {
  Entry& e = entries_[place];
  e.matchable = false;
  if (name.size() > detail::kMatchNameMax) return;
  char folded[detail::kMatchNameMax + sizeof(uint64_t)];
  e.matchHash = detail::MatchHash(name, ignoreCase_, folded);
  e.matchOffset = static_cast<uint32_t>(matchChars_.size());
  e.matchLength = static_cast<uint8_t>(name.size());
  e.matchable = true;
  const char* form = ignoreCase_ ? folded : name.data();
  matchChars_.insert(matchChars_.end(), form, form + name.size());
  matchIndex_.Insert(e.matchHash, static_cast<uint32_t>(place));
}

void NamedSetBase::DropMatch(size_t place) {
  Entry& e = entries_[place];
  if (!e.matchable) return;
  matchIndex_.Erase(e.matchHash, static_cast<uint32_t>(place));
  e.matchable = false;
  // The last name's characters go at once, as a queue or a stack leaves
  // them; any others stay where they are until most of them are unused.
  if (e.matchOffset + e.matchLength == matchChars_.size()) matchChars_.resize(e.matchOffset);
  else matchGarbage_ += e.matchLength;
}

void NamedSetBase::CompactMatchChars() {
  // Names filed in order of place lie in that order in the store (a
  // replaced name moves to its end): then the live ones slide down in place,
  // for a new store taken now, while removals have just freed many small
  // blocks, would make the C library tidy all of them up first.
  bool inOrder = true;
  uint32_t end = 0;
  for (const Entry& e : entries_) {
    if (!e.matchable) continue;
    if (e.matchOffset < end) {
      inOrder = false;
      break;
    }
    end = e.matchOffset + e.matchLength;
  }
  if (inOrder) {
    size_t out = 0;
    for (Entry& e : entries_) {
      if (!e.matchable) continue;
      if (e.matchOffset != out) std::memmove(matchChars_.data() + out, matchChars_.data() + e.matchOffset, e.matchLength);
      e.matchOffset = static_cast<uint32_t>(out);
      out += e.matchLength;
    }
    matchChars_.resize(out);
    matchGarbage_ = 0;
    return;
  }
  Array<char> chars;
  chars.reserve(matchChars_.size() - matchGarbage_);
  for (Entry& e : entries_) {
    if (!e.matchable) continue;
    const uint32_t offset = static_cast<uint32_t>(chars.size());
    chars.insert(chars.end(), matchChars_.begin() + e.matchOffset, matchChars_.begin() + e.matchOffset + e.matchLength);
    e.matchOffset = offset;
  }
  matchChars_.swap(chars);
  matchGarbage_ = 0;
}

void NamedSetBase::EraseAt(size_t place, bool deleteValue) {
  void* value = entries_[place].value;
  index_.Erase(entries_[place].key);
  DropMatch(place);
  if (walking_ == 0 && place + 1 == entries_.size()) {
    // The last place goes at once, with the gaps before it.
    entries_.pop_back();
    names_.pop_back();
    if (liveCountsValid_) liveCounts_.pop_back();
    while (!entries_.empty() && entries_.back().removed) {
      entries_.pop_back();
      names_.pop_back();
      if (liveCountsValid_) liveCounts_.pop_back();
      --dead_;
    }
  } else {
    // Every other entry keeps its place, so that nothing moves and a walk
    // can go on: the entry becomes a gap.
    Entry& e = entries_[place];
    e.removed = true;
    e.value = nullptr;
    std::string().swap(names_[place]);
    ++dead_;
    if (liveCountsValid_)
      for (size_t i = place + 1; i < liveCounts_.size(); i += i & (~i + 1)) --liveCounts_[i];
    PurgeIfSparse();
  }
  CompactMatchCharsIfSparse();
  if (deleteValue && owns_ && deleter_ != nullptr && value != nullptr) deleter_(value);
}

void NamedSetBase::Purge() {
  size_t first = 0;
  while (first < entries_.size() && !entries_[first].removed) ++first;
  const size_t live = static_cast<size_t>(Count());
  const size_t moving = live - first;
  // Moving one filing costs a probe; refilling an index costs a probe for
  // every live entry but no pass over the old table, which stays as large
  // as the set once was. Few entries moving in a table of a fitting size
  // are moved one by one; otherwise the indexes are refilled, and shrink.
  const size_t fit = std::max<size_t>(16, live * 8);
  const bool refill = moving * 2 > live || static_cast<size_t>(index_.Capacity()) > fit;
  if (refill) {
    index_.ResetFor(static_cast<uint32_t>(live));
    matchIndex_.ResetFor(matchIndex_.Count());
    for (size_t i = 0; i < first; ++i) {
      const Entry& e = entries_[i];
      index_.Insert(e.key, static_cast<uint32_t>(i));
      if (e.matchable) matchIndex_.Insert(e.matchHash, static_cast<uint32_t>(i));
    }
  }
  size_t out = first;
  for (size_t i = first; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.removed) continue;
    const uint32_t from = static_cast<uint32_t>(i), to = static_cast<uint32_t>(out);
    if (refill) {
      index_.Insert(e.key, to);
      if (e.matchable) matchIndex_.Insert(e.matchHash, to);
    } else {
      // No filing points at place out: it held a gap or an entry already
      // moved further up.
      index_.MovePosition(e.key, from, to);
      if (e.matchable) matchIndex_.MovePosition(e.matchHash, from, to);
    }
    entries_[out] = e;
    names_[out] = std::move(names_[i]);
    ++out;
  }
  entries_.resize(out);
  names_.resize(out);
  dead_ = 0;
  liveCountsValid_ = false;
  firstLive_ = 0;
}

}  // namespace num
