#pragma once
// What a room keeps beyond its room object and a restart of the game, per
// profile slot and per room the player has been in: how often the room was
// entered and whether it still counts as new, ambient and environment
// overrides, named strings and numbers of the room, the items made in the
// room during play and the action-script functions still running when the
// room was left. Items of the scene file keep their state elsewhere.
//
// Saved as one Lua table named "RoomSaveData" per profile slot, a chunk of
// the record store. The room operations work on the store's current profile
// slot; without a store, or with its current index outside 0 to 6, they find
// no record and answer their defaults.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"
#include "res/lua_save.h"

namespace hom {

class HOMRoom;
struct RoomSceneLayer;

// An item made in a room during play, as it is saved and made again.
struct RoomLoadItem {
  std::string Name;
  std::string ClassID;  // the item kind's name
  std::string Param;    // a kind-specific parameter text; empty for most kinds
  std::string Image;
  math::Vec2 Pos;
  math::Vec2 Size;
  int32_t LayerID = 0;
};

// A running action-script function, as it is saved and started again.
struct ActionScriptSaveInfo {
  // What one room keeps at most: data that starts functions without end
  // must never grow the record store with them.
  static constexpr size_t kMaxRecords = 64;
  static constexpr size_t kMaxFieldLength = 1024;

  std::string Name;
  std::string Target;   // the target item's name; may be empty
  std::string Params;   // the parameters joined with ","
  std::string PosData;  // one "%d[%i]" (or "eol") per nested call frame, joined with ","

  // Every field within kMaxFieldLength.
  bool Fits() const {
    return Name.size() <= kMaxFieldLength && Target.size() <= kMaxFieldLength && Params.size() <= kMaxFieldLength &&
           PosData.size() <= kMaxFieldLength;
  }
};

class HOMRoomSaveData : public GameRMSLuaChunk {
 public:
  static constexpr int kSlotCount = 7;
  static constexpr const char* kChunkName = "RoomSaveData";

  // ResetRoom flags. Ambient, environment and saved action scripts are
  // dropped by every reset.
  static constexpr uint32_t kResetVisits = 1;  // new again, enter count 0
  static constexpr uint32_t kResetValues = 2;  // all strings and numbers
  static constexpr uint32_t kResetItems = 4;   // all run-time items

  struct RoomStrInfo {
    std::string Name;
    std::string Data;
  };

  struct RoomValInfo {
    std::string Name;
    float Value = 0.0f;
  };

  // One room of one profile slot.
  class RoomSaveInfo {
   public:
    explicit RoomSaveInfo(std::string_view roomName) : name(roomName) {}
    RoomSaveInfo(const RoomSaveInfo&) = delete;
    RoomSaveInfo& operator=(const RoomSaveInfo&) = delete;

    // Run-time items: the set finds them by name (any case), the list keeps
    // the order in which they are written and made again.
    RoomLoadItem* FindItem(std::string_view itemName) const { return items.Find(itemName); }
    const std::vector<RoomLoadItem*>& ItemList() const { return itemList; }
    // Takes the item; refused (and deleted) for an empty or present name.
    bool AddItem(std::unique_ptr<RoomLoadItem> item);
    bool RemoveItem(std::string_view itemName);
    void ClearItems();

    std::string name;  // the room's name, as the rooms table writes it
    std::string ambient;
    std::string environment;
    int32_t enterCount = 0;
    bool isNew = true;
    num::NamedSet<RoomStrInfo*> strings;
    num::NamedSet<RoomValInfo*> values;
    std::vector<ActionScriptSaveInfo> actionScripts;

   private:
    num::NamedSet<RoomLoadItem*> items;
    std::vector<RoomLoadItem*> itemList;
  };

  using RoomSet = num::NamedSet<RoomSaveInfo*>;

  // Whether the rooms table holds a room of that name (any case). Stored
  // rooms that it does not know are dropped on reading; without a lookup
  // every stored room is kept.
  using RoomLookup = bool (*)(std::string_view roomName);
  static void SetRoomLookup(RoomLookup lookup);

  static HOMRoomSaveData* Instance();

  HOMRoomSaveData();
  ~HOMRoomSaveData() override;
  HOMRoomSaveData(const HOMRoomSaveData&) = delete;
  HOMRoomSaveData& operator=(const HOMRoomSaveData&) = delete;

  // ---- chunk operations (the record store calls them)

  bool ReadProfile(vfs::FileBuffer& buffer, int profile, uint32_t version) override;
  bool HasGlobalData() override { return false; }
  uint32_t GetVersion() override { return 0; }
  // The one instance outlives every store that lists it.
  bool Persists() override { return true; }
  void OnReset() override { ClearAll(); }
  void ClearProfile(int profile) override;
  void OnProfileDeleted(int profile) override { DeleteProfile(profile); }

  std::string GetChunkName() override { return kChunkName; }
  bool ReadProfileTable(const platform::lua::Object& table, int profile) override;
  bool WriteProfileTable(WriteLua& writer, int profile) override;
  bool ReadGlobalTable(const platform::lua::Object&) override { return true; }
  bool WriteGlobalTable(WriteLua&) override { return true; }

  // Empties every slot's set; the sets stay.
  void ClearAll();
  // Drops the slot's set, moves the later slots down by one and leaves
  // slot 6 without a set.
  void DeleteProfile(int profile);
  // The slot's set, made on first use; null for a slot outside 0 to 6.
  RoomSet* GetProfileSet(int profile);

  // ---- room operations (on the store's current profile slot)

  // The room's record; with create, a missing one is made new with enter
  // count 0. Null for an empty name and without a current slot.
  RoomSaveInfo* GetRoomInfo(std::string_view room, bool create);
  // True without a record (count untouched); else count gets the enter
  // count and the answer is: new, or never entered.
  bool IsFirstVisit(std::string_view room, int32_t* count = nullptr);
  // Counts a completed entry: one more visit, no longer new.
  void OnRoomEntered(std::string_view room);
  // Only on an existing record; see the kReset flags.
  void ResetRoom(std::string_view room, uint32_t flags);

  // The stored override when the room has a record (even when empty), else
  // the default. Setting stores only into an existing record.
  std::string GetAmbient(std::string_view room, std::string_view fallback);
  void SetAmbient(std::string_view room, std::string_view text);
  std::string GetEnvironment(std::string_view room, std::string_view fallback);
  void SetEnvironment(std::string_view room, std::string_view text);

  // Named strings and numbers of a room. Setting makes the room's record
  // when it has none (the room stays new); an empty text removes the
  // string, as an empty text is never saved. Reading answers the default
  // when the room or the name has no entry.
  std::string GetRoomString(std::string_view room, std::string_view name, std::string_view fallback);
  void SetRoomString(std::string_view room, std::string_view name, std::string_view data);
  float GetRoomValue(std::string_view room, std::string_view name, float fallback);
  void SetRoomValue(std::string_view room, std::string_view name, float value);

  // The room's running functions replace its saved ones (a room that is
  // silent or has no record keeps nothing); resuming starts the saved ones
  // again on the room and drops the records.
  void CaptureActionScripts(HOMRoom* room);
  void ResumeActionScripts(HOMRoom* room);

  // ---- run-time items

  // Appends one layer per saved run-time item of the room, in list order,
  // named in the bracket form the item factory reads ("gate[door:open]").
  void AddRunTimeItemLayers(std::string_view room, std::vector<RoomSceneLayer>& layers);
  // On every release of a room reference: drops saved items that are gone
  // and records the room's run-time items; a room still new counts as
  // entered once. Nothing for a silent room.
  void CaptureRoomItems(HOMRoom* room);

 private:
  // The current slot of the store, or -1.
  static int CurrentSlot();

  std::unique_ptr<RoomSet> sets_[kSlotCount];
};

}  // namespace hom
