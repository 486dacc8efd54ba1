#pragma once
// hom::HOMActionBuffer: action lists kept for rooms that are not open. A
// ROOM_ACTION aimed at a room that is not loaded appends its list here under
// the room's name; the room takes the lists as deferred actions when it next
// loads. Buffers live in memory only: they are not saved, and the record
// store drops them whenever the profile changes or is reset.

#include <string>
#include <vector>

#include "core/named_set.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMActionBuffer {
 public:
  struct BufferedAction {
    std::string actions;
    // Empty: the room itself.
    std::string item;
  };
  struct ActionBufferSet {
    std::vector<BufferedAction> entries;
  };

  static HOMActionBuffer& Instance();

  // Nothing for an empty room name or list; without append the room's
  // buffer is emptied first.
  void Add(const std::string& roomName, const std::string& actions, const std::string& item, bool append);
  // Hands the buffer's entries, in order, to the room as deferred lists;
  // false when there is none. With remove the buffer goes.
  bool Flush(const std::string& roomName, HOMRoom* room, bool remove);
  void ClearAll() { buffers_.DeleteAll(); }
  const ActionBufferSet* Find(const std::string& roomName) const { return buffers_.Find(roomName); }

 private:
  HOMActionBuffer() = default;
  num::NamedSet<ActionBufferSet*> buffers_{true, true, false};
};

}  // namespace hom
