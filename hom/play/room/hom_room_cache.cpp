/*
 * Hands out room objects and takes them back, holding the acquired ones in entries_, whose order
 * of acquisition serves as the stacking order, and the recycled ones in free_. AcquireRoom appends
 * to that order, the queries about top and lower rooms read it, and ReleaseRoom passes focus on,
 * unloads the room and moves it to free_. Apart from this, PrecacheRoomLinks fills linkSets_,
 * which FindLinkGraph searches. HOMRoomTest runs the same acquire, load and release cycle over the
 * room table and writes a report, changing global switches, the log and item recording for the run
 * and putting them back at its end.
 */
#include "hom/play/room/hom_room_cache.h"

#include <algorithm>

#include "base/log.h"
#include "core/data_files.h"
#include "core/file_list.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/room_data.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/hom_tools_services.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_save_data.h"
#include "hom/play/room/hom_room_crawler.h"
#include "hom/play/room/hom_room_loader.h"

namespace hom {

HOMRoomCache& HOMRoomCache::Instance() {
  static HOMRoomCache cache;
  return cache;
}

HOMRoomCache::~HOMRoomCache() { DeleteFreeRooms(); }

HOMGameState* HOMRoomCache::ResolveOwner(HOMGameState* owner) const {
  return owner ? owner : HOMStateServices::Get().CurrentState();
}

HOMRoom* HOMRoomCache::AcquireRoom(HOMGameState* owner, bool unmanaged) {
  HOMRoom* room = nullptr;
  // Reuse takes the front while ReleaseRoom pushes to the back, so the room that has been idle
  // longest goes out first.
  if (!free_.empty()) {
    room = free_.front();
    free_.erase(free_.begin());
  } else {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    room = policy ? policy->NewRoom() : nullptr;
    // The game supplies its room class; a framework without one plays in
    // the framework's own.
    if (!room) room = new HOMRoom;
  }
  room->SetUnmanaged(unmanaged);
  // Listeners run before the entry exists: during this event Contains is false for the room and
  // GetRefCount gives 0.
  acquired.Fire(room);
  if (!unmanaged) entries_.push_back({room, ResolveOwner(owner), 1});
  room->SetTicked(false);
  return room;
}

// Each call drops one reference and only the last one unloads. Acquired once and given one AddRef,
// a room has count 2: the first release leaves 1 and returns, the second reaches 0 and goes on.
void HOMRoomCache::ReleaseRoom(HOMRoom* room) {
  if (!room) return;
  // A room already recycled is never released into the free list twice,
  // nor deleted while listed there.
  if (std::find(free_.begin(), free_.end(), room) != free_.end()) {
    LOG(MSG_WARNING) << "Room released again after it went back to the room cache: " << room->GetName();
    return;
  }
  // This comes before the count is looked at, so items are captured even by a release that leaves
  // other references standing.
  if (HOMRoomSaveData* save = HOMRoomSaveData::Instance()) save->CaptureRoomItems(room);
  auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const RoomRef& r) { return r.room == room; });
  if (entry != entries_.end() && --entry->count > 0) return;
  released.Fire(room);
  // No entry means the room was acquired unmanaged. It ends here, without a focus change and
  // without reaching the free list.
  if (entry == entries_.end()) {
    delete room;
    return;
  }
  HOMAudioManager::Instance().PlayRoomEvent(room, 10);
  // Focus moves only when the top room goes and another entry remains. The leaving room still has
  // its entry here, with count 0, so the handlers can find it.
  if (entries_.size() > 1 && GetTopRoom(nullptr) == room) {
    if (HOMRoom* above = room->GetLinkedRoomAbove()) {
      above->OnFocusRegained(room);
    } else {
      HOMGameState* topOwner = entries_.back().owner;
      // The walk starts at the second entry from the top. With A of state 1, B of state 2 and C of
      // state 1 on top, releasing C skips B and gives focus to A.
      for (size_t i = entries_.size() - 1; i-- > 0;) {
        if (entries_[i].owner != topOwner) continue;
        entries_[i].room->OnFocusRegained(room);
        break;
      }
    }
  }
  room->Unload();
  // The entry is searched for afresh, since a room acquired or released during the focus handlers
  // or Unload would change entries_ and invalidate the earlier iterator.
  entry = std::find_if(entries_.begin(), entries_.end(), [&](const RoomRef& r) { return r.room == room; });
  if (entry != entries_.end()) entries_.erase(entry);
  free_.push_back(room);
}

// The pointer leads into entries_, so it holds only until a room is next acquired or released.
const HOMRoomCache::RoomRef* HOMRoomCache::FindEntry(const HOMRoom* room) const {
  for (size_t i = entries_.size(); i-- > 0;)
    if (entries_[i].room == room) return &entries_[i];
  return nullptr;
}

// Returns the new count. For a room without an entry it returns 0 and no reference has been taken.
int32_t HOMRoomCache::AddRef(HOMRoom* room) {
  const RoomRef* entry = FindEntry(room);
  if (!entry) return 0;
  return ++const_cast<RoomRef*>(entry)->count;
}

int32_t HOMRoomCache::GetRefCount(HOMRoom* room) const {
  const RoomRef* entry = FindEntry(room);
  return entry ? entry->count : 0;
}

HOMGameState* HOMRoomCache::GetOwner(HOMRoom* room) const {
  const RoomRef* entry = FindEntry(room);
  return entry ? entry->owner : nullptr;
}

bool HOMRoomCache::Contains(const HOMRoom* room) const { return FindEntry(room) != nullptr; }

// Outside per-state mode the owner is ignored and the last entry wins, whoever owns it. In
// per-state mode a null owner means the current state, and a state without rooms gives null.
HOMRoom* HOMRoomCache::GetTopRoom(HOMGameState* owner) const {
  if (entries_.empty()) return nullptr;
  if (!perState_) return entries_.back().room;
  HOMGameState* wanted = ResolveOwner(owner);
  for (size_t i = entries_.size(); i-- > 0;)
    if (entries_[i].owner == wanted) return entries_[i].room;
  return nullptr;
}

// Rooms acquired but without room info yet are passed over. When a name is held twice, the room
// acquired earlier is returned.
HOMRoom* HOMRoomCache::FindRoomByName(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const RoomRef& entry : entries_) {
    const RoomInfo* info = entry.room->GetRoomInfo();
    if (info && util::EqualsNoCase(info->name, name)) return entry.room;
  }
  return nullptr;
}

bool HOMRoomCache::IsRoomBelow(const HOMRoom* lower, const HOMRoom* upper, bool sameOwner) const {
  // A room counts as below itself, even when it has no entry.
  if (lower && lower == upper) return true;
  if (!lower || !upper || entries_.empty()) return false;
  // An explicit link decides at once, whatever the acquisition order and whatever sameOwner asks.
  if (lower->GetLinkedRoomAbove() == upper) return true;
  const RoomRef* lowerEntry = nullptr;
  for (const RoomRef& entry : entries_) {
    if (entry.room == lower && !lowerEntry) lowerEntry = &entry;
    if (entry.room == upper) {
      // Meeting upper first means lower came later or has no entry. With A, B, C acquired in that
      // order, A is below C, but asking whether C is below A stops at the first entry with false.
      if (!lowerEntry) return false;
      return !sameOwner || lowerEntry->owner == entry.owner;
    }
  }
  return false;
}

// A null owner clears the flags of every entry; it does not stand for the current state here.
void HOMRoomCache::ClearTickedFlags(HOMGameState* owner) {
  for (const RoomRef& entry : entries_)
    if (!owner || entry.owner == owner) entry.room->SetTicked(false);
}

void HOMRoomCache::TickUnticked(HOMGameState* owner) {
  // A tick may acquire or release rooms: walk a copy.
  const std::vector<RoomRef> entries = entries_;
  // Contains is asked anew before each tick, because an earlier tick in this loop may have
  // released the room, and the copy would still list it. The tick passes zero time.
  for (const RoomRef& entry : entries)
    if ((!owner || entry.owner == owner) && Contains(entry.room) && !entry.room->IsTicked()) entry.room->Tick(0.0f);
}

// Here a null owner matches only entries whose owner is null. The image cache is emptied first so
// that the refresh cannot take up images cached before it.
void HOMRoomCache::RefreshLocalizedRooms(HOMGameState* owner) {
  ClearRoomImageCache();
  for (const RoomRef& entry : entries_)
    if (entry.owner == owner) entry.room->RefreshLocalizedLayers();
}

// This only logs, one warning per leftover entry; the rooms stay acquired. Outside per-state mode
// nothing is checked.
void HOMRoomCache::CheckStateReleased(HOMGameState* owner, const std::string& stateName) const {
  if (!perState_) return;
  for (const RoomRef& entry : entries_)
    if (entry.owner == owner)
      LOG(MSG_WARNING) << "Found allocated room not deallocated before destroying state " << stateName << " !!!";
}

void HOMRoomCache::Subscribe(void* owner, num::NotifyEvent<HOMRoom>::Callback callback, intptr_t value) {
  released.Subscribe(owner, callback, value);
}

void HOMRoomCache::Unsubscribe(void* owner) { released.Unsubscribe(owner); }

// After the event, the nearest room below with the same owner is told. The walk goes down from the
// top, first to the room itself and then on to that owner's next entry. A room without an entry
// notifies no one.
void HOMRoomCache::FireLoaded(HOMRoom* room) {
  loaded.Fire(room);
  if (entries_.size() < 2) return;
  bool found = false;
  HOMGameState* owner = nullptr;
  for (size_t i = entries_.size(); i-- > 0;) {
    if (!found) {
      if (entries_[i].room == room) {
        found = true;
        owner = entries_[i].owner;
      }
      continue;
    }
    if (entries_[i].owner == owner) {
      entries_[i].room->OnRoomLoadedAbove(room);
      // Only one room is told, and returning at once means entries_ is not walked further after a
      // handler that may have changed it.
      return;
    }
  }
}

void HOMRoomCache::DeleteFreeRooms() {
  std::vector<HOMRoom*> rooms;
  // The list is emptied before the first delete, so free_ never holds a pointer to a deleted room
  // while destructors run.
  rooms.swap(free_);
  for (HOMRoom* room : rooms) delete room;
}

HOMRoomCache::RoomLinkSet::~RoomLinkSet() {
  for (HOMRoomCrawler* graph : graphs) delete graph;
}

namespace {

// The room-link files of one extension: the mounted archives' entries and
// the loose files on disk, each name once, in alphabetical order.
std::vector<std::string> ListRoomLinkFiles(const std::string& extension) {
  constexpr std::string_view kPrefix = "room_links";
  std::vector<std::string> names;
  std::vector<std::string> archived;
  util::GetDataFiles().FindFiles(archived, "precache", extension);
  for (const std::string& name : archived) {
    const std::string file = util::GetFileNameOfPath(name, true);
    // The archive search filters by extension only, so the name prefix is tested here, ignoring
    // case; the loose scan has it in its pattern.
    if (file.size() >= kPrefix.size() && util::EqualsNoCase(std::string_view(file).substr(0, kPrefix.size()), kPrefix))
      names.push_back(name);
  }
  util::FileList loose;
  loose.Scan("precache/room_links*." + extension);
  for (int32_t i = 0; i < loose.GetCount(); ++i)
    if (!loose.IsFolder(i)) names.push_back(loose.GetPath(i));
  // The comparison key evens out slashes and case: precache\Room_Links.lua and
  // precache/room_links.lua give the same key and count as one file.
  auto lower = [](std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return util::ToLower(name);
  };
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
  // unique drops only neighbours, so it relies on the sort above using the same key.
  names.erase(std::unique(names.begin(), names.end(),
                          [&](const std::string& a, const std::string& b) { return lower(a) == lower(b); }),
              names.end());
  return names;
}

}  // namespace

void HOMRoomCache::PrecacheRoomLinks() {
  if (!linkSets_.IsEmpty()) return;
  std::vector<std::string> files = ListRoomLinkFiles("luac");
  // The fallback is all or nothing: a single .luac file is enough for the .lua files to be
  // ignored.
  if (files.empty()) files = ListRoomLinkFiles("lua");
  for (const std::string& file : files) {
    auto* graph = new HOMRoomCrawler;
    // The reader logs a file that does not load; such a file is dropped.
    if (!graph->LoadLinks(file) || graph->GetSubgameId().empty()) {
      // A file without a RoomLinks table does load, but leaves the sub-game id empty, and is
      // dropped here too.
      delete graph;
      continue;
    }
    AddLinkGraph(graph);
  }
}

void HOMRoomCache::AddLinkGraph(HOMRoomCrawler* graph) {
  if (!graph) return;
  RoomLinkSet* set = linkSets_.Find(graph->GetSubgameId());
  if (!set) {
    set = new RoomLinkSet;
    set->name = graph->GetSubgameId();
    linkSets_.Insert(set->name, set);
  }
  // Order matters: FindLinkGraph searches from the back, so a graph added later takes precedence
  // for a room that both know.
  set->graphs.push_back(graph);
}

HOMRoomCrawler* HOMRoomCache::FindLinkGraph(const RoomInfo* info) const {
  if (!info) return nullptr;
  std::string subgame = info->subgame;
  // A room without a sub-game is looked up under the default one, the name LoadLinks gives to
  // files that state none.
  if (subgame.empty()) {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    subgame = policy ? policy->GetDefaultSubgame() : "main";
  }
  const RoomLinkSet* set = linkSets_.Find(subgame);
  if (!set) return nullptr;
  for (size_t i = set->graphs.size(); i-- > 0;)
    if (set->graphs[i]->HasRoom(info, false)) return set->graphs[i];
  return nullptr;
}

// Names are appended to out, and exits that SubgameMatches rejects are left out.
void HOMRoomCache::CollectLinkedRooms(const RoomInfo* info, std::vector<std::string>& out) const {
  if (const HOMRoomCrawler* graph = FindLinkGraph(info)) graph->GetLinkedRoomNames(info, out, false);
}

// ---------------------------------------------------------------- room test

HOMRoomTest& HOMRoomTest::Instance() {
  // The policy object is asked only on the first call; the object made then serves until the
  // program ends.
  static HOMRoomTest* test = [] {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    HOMRoomTest* made = policy ? policy->NewRoomTest() : nullptr;
    return made ? made : new HOMRoomTest;
  }();
  return *test;
}

void HOMRoomTest::Run() {
  // The switches are global, so their values are kept here and restored as the last step.
  const bool imageData = RoomTestSwitches::imageData;
  const bool itemResources = RoomTestSwitches::itemResources;
  const bool roomTest = RoomTestSwitches::roomTest;
  RoomTestSwitches::imageData = RoomTestSwitches::itemResources = RoomTestSwitches::roomTest = true;
  util::Log& log = util::Log::Instance();
  log.SetSuppressHooks(true);
  // The rooms and minigames are checked as their data has them, and what
  // the checks do to their items (a reverse hidden-object game deleting its
  // objects, say) is neither kept in the player's save nor seen by the next
  // check of the same room.
  HOMItemSaveData* itemSaves = HOMItemSaveData::Instance();
  const int32_t recording = itemSaves ? itemSaves->RecordingMode : 0;
  if (itemSaves) itemSaves->RecordingMode = 2;
  HOMToolsServices& tools = HOMToolsServices::Get();
  tools.SetVerifierPrefix(" * ");
  HOMRoomCache& cache = HOMRoomCache::Instance();
  if (RoomData* rooms = RoomData::Instance()) {
    for (RoomInfo* info : rooms->GetRecords()) {
      if (!info) continue;
      // Acquiring and releasing around every load lets one recycled object serve room after room.
      // The release happens after a failed load as well, or the entry would remain.
      HOMRoom* room = cache.AcquireRoom(nullptr, false);
      if (!room->Load(info->name)) tools.ReportUnloadableRoom(info);
      cache.ReleaseRoom(room);
    }
  }
  tools.CheckLocalisation();
  {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    // This room is made outside the cache, so it has no entry and is deleted here directly, never
    // released.
    HOMRoom* scratch = policy ? policy->NewRoom() : nullptr;
    if (!scratch) scratch = new HOMRoom;
    tools.ValidateMinigames(scratch);
    delete scratch;
  }
  tools.CheckUnusedItems();
  tools.CheckLayouts();
  const std::string previous = log.GetPath();
  log.Close();
  // The report lies beside the game's log, in the save folder.
  const size_t folderEnd = previous.find_last_of("/\\");
  // For save/game.log the last separator is at 4, so the first 5 characters, save/, are kept and
  // the report is save/test_room.log. A path without a separator gives the bare file name.
  log.Open(folderEnd == std::string::npos ? std::string("test_room.log")
                                          : previous.substr(0, folderEnd + 1) + "test_room.log",
           false);
  const bool decorate = log.GetDecorate();
  log.SetDecorate(false);
  tools.WriteReport();
  RunExtraTests();
  log.Close();
  // The decoration setting was changed for the report alone and must be back before the game's own
  // log is opened again.
  log.SetDecorate(decorate);
  if (!previous.empty()) log.Open(previous, true);
  log.SetSuppressHooks(false);
  if (itemSaves) itemSaves->RecordingMode = recording;
  RoomTestSwitches::imageData = imageData;
  RoomTestSwitches::itemResources = itemResources;
  RoomTestSwitches::roomTest = roomTest;
}

}  // namespace hom
