#pragma once
// The dial of a combination lock: a number of positions, a current position
// and a target sequence that is dialled by turning and reversing at each
// digit; and the set of the dials of one minigame.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"

namespace num {

class Combination {
 public:
  // What a turn did.
  enum Status : int32_t {
    kMoved = 0,     // nothing else
    kOnDigit = 1,   // the dial rests on the digit being dialled
    kAccepted = 2,  // a reversal on the digit accepted it
    kSolved = 3,
    kWrong = 4,     // a reversal off the digit: the dial was reset
  };

  // An empty name becomes "combination_item_" followed by a process-wide count.
  Combination(int32_t positions, const std::string& name);

  // Sets the target sequence, once; index := 0.
  void Init(const std::vector<int32_t>& sequence);
  // Forgets the progress; position := start when it is a position of the dial,
  // otherwise a random one. Without a sequence the position is 0.
  void Reset(int32_t start);
  // Turns by steps (positive up, negative down), wrapping around.
  Status Turn(int32_t steps);

  // Ignored below 2; clamps the position and every digit into the new range.
  void SetPositions(int32_t n);
  // Clamped into [0, positions - 1].
  void SetPosition(int32_t p);

  // The digit being dialled, -1 without a sequence.
  int32_t GetTarget() const;
  // The digit to dial next: the following one when the dial already rests on
  // the current one and a following one exists; 0 when the index is outside
  // the sequence.
  int32_t GetNextTarget() const;
  // Digit i of the sequence, 0 outside it.
  int32_t GetDigit(int32_t i) const;

  const std::string& GetName() const { return name_; }
  int32_t GetPositions() const { return positions_; }
  int32_t GetPosition() const { return position_; }
  // 1 or -1 for the last turn's direction, 0 when forgotten.
  int32_t GetDirection() const { return direction_; }
  bool IsSolved() const { return solved_; }
  void SetSolved(bool solved) { solved_ = solved; }
  bool HasSequence() const { return !sequence_.empty(); }
  int32_t GetLength() const { return static_cast<int32_t>(sequence_.size()); }
  // The digit being dialled: -1 before the sequence is set.
  int32_t GetIndex() const { return index_; }

 private:
  std::string name_;
  int32_t positions_;
  int32_t position_ = 0;
  int32_t direction_ = 0;
  bool solved_ = false;
  std::vector<int32_t> sequence_;
  int32_t index_ = -1;
};

// The dials of a minigame by name (ignoring case), and in the order they were
// added, made by hand or read from a Lua file.
class CombinationSet {
 public:
  CombinationSet() = default;
  CombinationSet(const CombinationSet&) = delete;
  CombinationSet& operator=(const CombinationSet&) = delete;

  // A new dial, or null when positions <= 1 or a dial of that name exists.
  Combination* Add(int32_t positions, const std::string& name);
  Combination* Find(std::string_view name) const { return set_.Find(name); }

  // Adds the dials of a Lua file (held through the script state cache): the
  // global "Combinations", an array of {Name, Positions, StartIdx (-1),
  // Combination = {digits}}. False when the file does not load, has no such
  // table, or gave no dial.
  bool Load(const std::string& file);

  // For every dial: progress and solved flag cleared; a dial with a sequence
  // keeps its position when keepStart is set and the position is valid,
  // otherwise draws a random one; a dial without one goes to 0.
  void ResetAll(bool keepStart);
  void SetAllSolved();

  int32_t GetCount() const { return static_cast<int32_t>(order_.size()); }
  // The dial at a place of the adding order; null out of range.
  Combination* GetAt(int32_t i) const;

 private:
  NamedSet<Combination*> set_{true, true, false};
  std::vector<Combination*> order_;
};

}  // namespace num
