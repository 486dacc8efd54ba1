#pragma once
// hom::HOMRoomCache: the single owner of room objects. Whoever needs a room
// acquires one, loads it and releases it when done; the cache counts
// references per room and owning game state, recycles unloaded room objects
// from its free list, decides which room regains focus when the top room
// goes away, and publishes five room events. It also keeps the room-link
// sets: per sub-game, the room graphs read from the shipped room-link files,
// by which a room precaches its neighbours.

#include <cstdint>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/notify_event.h"
#include "hom/core/hom_types.h"

namespace hom {

struct RoomInfo;
class HOMRoomCrawler;

class HOMRoomCache {
 public:
  struct RoomRef {
    HOMRoom* room = nullptr;
    HOMGameState* owner = nullptr;
    int32_t count = 0;
  };
  // The room graphs of one sub-game, one per room-link file, owned.
  struct RoomLinkSet {
    RoomLinkSet() = default;
    ~RoomLinkSet();
    RoomLinkSet(const RoomLinkSet&) = delete;
    RoomLinkSet& operator=(const RoomLinkSet&) = delete;
    std::string name;
    std::vector<HOMRoomCrawler*> graphs;
  };

  static HOMRoomCache& Instance();
  HOMRoomCache() = default;
  ~HOMRoomCache();
  HOMRoomCache(const HOMRoomCache&) = delete;
  HOMRoomCache& operator=(const HOMRoomCache&) = delete;

  // A room object, reused or made by the policy object, not yet loaded.
  // A null owner stands for the current in-game state; an unmanaged room
  // gets no entry and is deleted when released.
  HOMRoom* AcquireRoom(HOMGameState* owner, bool unmanaged);
  void ReleaseRoom(HOMRoom* room);
  int32_t AddRef(HOMRoom* room);
  int32_t GetRefCount(HOMRoom* room) const;
  HOMGameState* GetOwner(HOMRoom* room) const;
  bool Contains(const HOMRoom* room) const;
  HOMRoom* GetTopRoom(HOMGameState* owner) const;
  HOMRoom* FindRoomByName(const std::string& name) const;
  bool IsCached(const std::string& name) const { return FindRoomByName(name) != nullptr; }
  // Whether upper was acquired after lower (and, asked so, by the same
  // owner).
  bool IsRoomBelow(const HOMRoom* lower, const HOMRoom* upper, bool sameOwner) const;
  void ClearTickedFlags(HOMGameState* owner);
  void TickUnticked(HOMGameState* owner);
  void RefreshLocalizedRooms(HOMGameState* owner);
  void CheckStateReleased(HOMGameState* owner, const std::string& stateName) const;
  void Subscribe(void* owner, num::NotifyEvent<HOMRoom>::Callback callback, intptr_t value);
  void Unsubscribe(void* owner);
  void FireLoaded(HOMRoom* room);
  void FireDeactivated(HOMRoom* room) { deactivated.Fire(room); }
  void FireActivated(HOMRoom* room) { activated.Fire(room); }
  void DeleteFreeRooms();
  // Reads every "precache/room_links*.luac" file (every ".lua" one when
  // there is none), loose or in a mounted archive, into a room graph of its
  // sub-game; nothing once link sets are present.
  void PrecacheRoomLinks();
  // Adds a graph to the link set of its sub-game (made when missing); takes
  // it over.
  void AddLinkGraph(HOMRoomCrawler* graph);
  const RoomLinkSet* FindLinkSet(const std::string& subgame) const { return linkSets_.Find(subgame); }
  // The graph of the room's sub-game that knows the room, the last file
  // read first; null when none does. The hint that shows the way can trace
  // its routes in it.
  HOMRoomCrawler* FindLinkGraph(const RoomInfo* info) const;
  void CollectLinkedRooms(const RoomInfo* info, std::vector<std::string>& out) const;
  // Drops every link set: the graphs point into the room table, so they go
  // before it does.
  void ClearLinkSets() { linkSets_.DeleteAll(); }

  void SetPerStateMode(bool on) { perState_ = on; }
  bool IsPerStateMode() const { return perState_; }
  const std::vector<RoomRef>& GetEntries() const { return entries_; }
  const std::vector<HOMRoom*>& GetFreeRooms() const { return free_; }

  num::NotifyEvent<HOMRoom> acquired;
  num::NotifyEvent<HOMRoom> loaded;
  num::NotifyEvent<HOMRoom> released;
  num::NotifyEvent<HOMRoom> activated;
  num::NotifyEvent<HOMRoom> deactivated;

 private:
  const RoomRef* FindEntry(const HOMRoom* room) const;
  HOMGameState* ResolveOwner(HOMGameState* owner) const;

  std::vector<HOMRoom*> free_;
  std::vector<RoomRef> entries_;
  bool perState_ = false;
  num::NamedSet<RoomLinkSet*> linkSets_{true, true, false};
};

}  // namespace hom
