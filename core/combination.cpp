/*
 * Models dials that are solved by turning to each digit in order and reversing on it. Init
 * supplies the digits, then Turn moves the position and advances the index; a reversal off the
 * digit sends it through Reset back to the first one. The last digit needs no reversal, as landing
 * on it solves the dial. CombinationSet keeps dials both by name and in adding order.
 */
#include "core/combination.h"

#include <algorithm>
#include <atomic>

#include "base/log.h"
#include "core/random.h"

namespace num {

namespace {

std::atomic<int32_t> g_unnamed{0};

std::string NameOrGenerated(const std::string& name) {
  if (!name.empty()) return name;
  // The count rises before use, so the first unnamed dial is combination_item_1; being atomic, it
  // gives concurrent constructions distinct numbers.
  return "combination_item_" + std::to_string(++g_unnamed);
}

int32_t ClampTo(int32_t value, int32_t positions) {
  return std::max(0, std::min(value, positions - 1));
}

}  // namespace

Combination::Combination(int32_t positions, const std::string& name)
    : name_(NameOrGenerated(name)), positions_(positions) {}

void Combination::Init(const std::vector<int32_t>& sequence) {
  if (!sequence_.empty()) {
    LOG(MSG_WARNING) << "Combination already init!!";
    return;
  }
  if (sequence.empty()) {
    LOG(MSG_WARNING) << "Empty combination set!!";
    return;
  }
  sequence_ = sequence;
  index_ = 0;
}

void Combination::Reset(int32_t start) {
  direction_ = 0;
  solved_ = false;
  index_ = 0;
  position_ = 0;
  if (sequence_.empty()) return;
  if (start >= 0 && start < positions_) {
    position_ = start;
  } else if (positions_ > 0) {
    position_ = CRandom::Next() % positions_;
  }
}

Combination::Status Combination::Turn(int32_t steps) {
  if (sequence_.empty() || steps == 0 || positions_ <= 0) return kMoved;
  const int32_t last = GetLength() - 1;

  // At index 0 the direction survives only a turn that ended on the digit, because other unsolved
  // turns clear it below.
  const bool reversal = (direction_ == 1 && steps < 0) || (last >= 1 && direction_ == -1 && steps > 0);
  bool accepted = false;
  bool wrong = false;
  if (reversal) {
    // Tested before the move: a reversal counts by where the dial rested. With 10 positions and
    // digits 3, 7, turning +3 from 0 gives kOnDigit; turning -6 then accepts 3, wraps -3 to 7 and
    // returns kSolved.
    if (position_ == sequence_[index_] && index_ < last) {
      ++index_;
      accepted = true;
    } else {
      wrong = true;
    }
  }

  // 64-bit, so no count of steps can overflow on the way round.
  const int64_t moved = (static_cast<int64_t>(position_) + steps) % positions_;
  position_ = static_cast<int32_t>(moved < 0 ? moved + positions_ : moved);
  direction_ = steps > 0 ? 1 : -1;

  if (wrong) {
    // The new position is in range, so Reset keeps it and clears only progress, direction and the
    // solved flag.
    Reset(position_);
    return kWrong;
  }
  if (index_ == last) {
    solved_ = position_ == sequence_[index_];
    if (solved_) return kSolved;
  }
  if (accepted) return kAccepted;
  if (position_ == sequence_[index_]) return kOnDigit;
  // Before the first digit is accepted, turns never count as reversals.
  if (index_ == 0) direction_ = 0;
  return kMoved;
}

void Combination::SetPositions(int32_t n) {
  if (n < 2) return;
  positions_ = n;
  position_ = ClampTo(position_, n);
  // With n = 5, a digit 7 becomes 4; index and solved flag stay as they were.
  for (int32_t& digit : sequence_) digit = ClampTo(digit, n);
}

void Combination::SetPosition(int32_t p) { position_ = ClampTo(p, positions_); }

int32_t Combination::GetTarget() const {
  if (index_ < 0 || index_ >= GetLength()) return -1;
  return sequence_[index_];
}

int32_t Combination::GetNextTarget() const {
  if (index_ < 0 || index_ >= GetLength()) return 0;
  if (position_ == sequence_[index_] && index_ + 1 < GetLength()) return sequence_[index_ + 1];
  return sequence_[index_];
}

int32_t Combination::GetDigit(int32_t i) const {
  if (i < 0 || i >= GetLength()) return 0;
  return sequence_[i];
}

Combination* CombinationSet::Add(int32_t positions, const std::string& name) {
  if (positions <= 1) return nullptr;
  auto* dial = new Combination(positions, name);
  // A second dial of the same name would be reachable by neither name nor
  // owner; it is refused instead.
  if (!set_.Insert(dial->GetName(), dial)) {
    delete dial;
    return nullptr;
  }
  // Appended only after the insert succeeded, so order_ never holds a deleted dial.
  order_.push_back(dial);
  return dial;
}

void CombinationSet::ResetAll(bool keepStart) {
  // -1 is no position, so Reset draws a random one.
  for (Combination* dial : order_) dial->Reset(keepStart ? dial->GetPosition() : -1);
}

void CombinationSet::SetAllSolved() {
  for (Combination* dial : order_) dial->SetSolved(true);
}

Combination* CombinationSet::GetAt(int32_t i) const {
  if (i < 0 || i >= GetCount()) return nullptr;
  return order_[static_cast<size_t>(i)];
}

}  // namespace num
