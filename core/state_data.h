#pragma once
// script::StateDataAbstract: the common shape of the design tables. One Lua
// file defines one global table whose array entries are records; the table
// turns entries 1..n into records through its per-entry reader and keeps
// them by name.
//
//   struct SoundInfo { std::string name; float volume; };
//   class SoundTable : public script::StateDataAbstract<SoundInfo> {
//    public:
//     SoundTable() { LoadFile("infos/sounds.lua", "Sounds", true); CloseState(); }
//     void ReadEntry(const script::LuaObject& e) override {
//       auto* info = new SoundInfo{script::ReadString(e, "Name", ""), script::ReadFloat(e, "Volume", 1)};
//       AddRecord(info->name, info);
//     }
//   };

#include <string>
#include <string_view>

#include "core/named_set.h"
#include "core/state_holder.h"

namespace script {

// The part of every data table that does not depend on its record type.
class StateDataBase : public StateHolder {
 public:
  // Reads one entry table into a record; every table overrides it. An entry
  // it cannot use is skipped.
  virtual void ReadEntry(const LuaObject& entry);
  ~StateDataBase() override;

 protected:
  StateDataBase();
  // Runs the file and passes every table among entries 1..n of the global
  // table to ReadEntry (n counted once over every key), then pumps the
  // loading screen. False when the file did not load (after pumping once)
  // or the global is not a table (without pumping).
  bool LoadEntries(const std::string& fileName, std::string_view tableName);
};

template <class Info>
class StateDataAbstract : public StateDataBase {
 public:
  StateDataAbstract() = default;
  // The records go first, then the holder closes its state.
  ~StateDataAbstract() override { records_.DeleteAll(); }

  // The common loading loop; true when at least one record was added. A
  // table that needs nothing more from its script closes the state after.
  bool LoadFile(const std::string& fileName, std::string_view tableName, bool clearFirst) {
    if (clearFirst) records_.DeleteAll();
    const int before = records_.Count();
    LoadEntries(fileName, tableName);
    return records_.Count() > before;
  }

  Info* Find(std::string_view name) const { return records_.Find(name); }
  int Count() const { return records_.Count(); }
  Info* GetAt(int index) const { return records_.GetAt(index); }
  const num::NamedSet<Info*>& GetRecords() const { return records_; }
  num::NamedSet<Info*>& GetRecords() { return records_; }

 protected:
  // Files a record under its name; a duplicate name is reported by the set,
  // the first record stays and this one is deleted. False when refused.
  bool AddRecord(std::string_view name, Info* record) {
    if (records_.Insert(name, record)) return true;
    delete record;
    return false;
  }

 private:
  // Owning, ignoring case, reporting duplicate names.
  num::NamedSet<Info*> records_{true, true, true};
};

}  // namespace script
