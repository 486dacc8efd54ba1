/*
 * Collects action lists under a room's name and later replays them in the order added, through one
 * shared instance.
 */
#include "hom/play/action/hom_action_buffer.h"

#include "hom/play/room/hom_room.h"

namespace hom {

HOMActionBuffer& HOMActionBuffer::Instance() {
  static HOMActionBuffer buffer;
  return buffer;
}

void HOMActionBuffer::Add(const std::string& roomName, const std::string& actions, const std::string& item,
                          bool append) {
  if (roomName.empty() || actions.empty()) return;
  ActionBufferSet* set = buffers_.Find(roomName);
  if (!set) {
    set = new ActionBufferSet;
    buffers_.Insert(roomName, set);
  }
  // The set itself stays in the table; its old entries go, so the push below leaves exactly one.
  if (!append) set->entries.clear();
  set->entries.push_back({actions, item});
}

bool HOMActionBuffer::Flush(const std::string& roomName, HOMRoom* room, bool remove) {
  ActionBufferSet* set = buffers_.Find(roomName);
  if (!set) return false;
  // A null room runs nothing, yet the buffer still counts as found and can still be removed.
  if (room) {
    // The room may buffer again while it takes these.
    const std::vector<BufferedAction> entries = set->entries;
    for (const BufferedAction& entry : entries) room->RunActions(entry.actions, entry.item, true);
  }
  if (remove) buffers_.Remove(roomName, true);
  return true;
}

}  // namespace hom
