#pragma once
// The framework's design tables: each Lua file under "infos/" defines one
// global table whose array entries become the records of one table object,
// kept by name (the case-insensitive 32-bit name hash). This header holds
// what every table shares: the table base with its two ways of reading a
// file, the acceptance of records, list splitting, the one-instance accessor
// with destruction in reverse order of construction, and small helpers the
// tables and the action classes use.
//
// A table reads its whole file in its constructor (Load) and closes the Lua
// state afterwards; Load can run again to read the file anew, dropping every
// record read before.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/scripthelper.h"
#include "core/state_data.h"
#include "core/string_util.h"

namespace hom {

// ---- helpers ------------------------------------------------------------

// The items of a data string split at any of the delimiter characters, each
// trimmed of blanks and tabs, empty items dropped.
std::vector<std::string> SplitList(std::string_view text, std::string_view delimiters);

// The decimal value of the text, or the default for an empty text; a text
// that is not a number gives 0.
int32_t ToIntOr(std::string_view text, int32_t defaultValue);
float ToFloatOr(std::string_view text, float defaultValue);

// The difficulty level of a name: "easy" 0, "medium" 1, "hard" 2, "insane" 3,
// any case; any other name 0. The hidden-object difficulty table keys its
// rows by the same names.
int32_t DifficultyLevelIndex(std::string_view name);

// The policy object's answers, or the framework's defaults while the game
// has made no policy object.
std::string DefaultSubgame();
std::string IndexedName(std::string_view base, int32_t a, int32_t b);

// Equal without regard to ASCII case.
using util::EqualsNoCase;

// A record filed under two fields joined without separator, as its
// duplicate line names it: ⟨ABC (RoomFrom 'A', RoomTo 'BC')⟩. Joined keys
// of different parts can be equal, so the line shows both parts.
std::string JoinedKeyLabel(std::string_view firstField, std::string_view first, std::string_view secondField,
                           std::string_view second);

// The typed readers of one entry field, defaults as the tables give them.
inline std::string ReadText(const script::LuaObject& entry, std::string_view key) {
  return script::ReadString(entry, key, {});
}
inline bool ReadFlag(const script::LuaObject& entry, std::string_view key) {
  return script::ReadBool(entry, key, false);
}

// ---- one instance per table -----------------------------------------------

namespace detail {
using TableDestroyer = void (*)();
// Remembers a table just built, so that it goes in reverse order.
void RegisterBuiltTable(TableDestroyer destroy);
void ForgetBuiltTable(TableDestroyer destroy);

template <class T>
struct TableSlot {
  static inline T* instance = nullptr;
  static void Destroy() {
    T* table = instance;
    instance = nullptr;
    delete table;
  }
};
}  // namespace detail

// The one table of its class, built (and its file read) on first use.
template <class T>
T* InstanceOf() {
  using Slot = detail::TableSlot<T>;
  if (!Slot::instance) {
    T* table = new T;
    Slot::instance = table;
    detail::RegisterBuiltTable(&Slot::Destroy);
  }
  return Slot::instance;
}

// The table when it was built, else null; reads no file.
template <class T>
T* BuiltInstanceOf() {
  return detail::TableSlot<T>::instance;
}

// Destroys one table when it was built; its next use builds it again.
template <class T>
void DestroyTable() {
  if (!detail::TableSlot<T>::instance) return;
  detail::ForgetBuiltTable(&detail::TableSlot<T>::Destroy);
  detail::TableSlot<T>::Destroy();
}

// Destroys every built table, the latest first; the next use of each reads
// its file again. Runs by itself at process exit.
void DestroyDesignTables();
// The number of tables built and not destroyed.
int BuiltDesignTableCount();

// ---- the table base ---------------------------------------------------------

// What the table base does not need its record type for.
class DesignTableBase {
 public:
  const std::string& GetFileName() const { return fileName_; }
  const std::string& GetTableName() const { return tableName_; }

 protected:
  DesignTableBase(std::string fileName, std::string tableName)
      : fileName_(std::move(fileName)), tableName_(std::move(tableName)) {}
  // The refused record's line: both names, the kept one first in the set.
  void ReportDuplicate(std::string_view refused, std::string_view kept) const;
  // After a load: a file that ran but defines no table of the name.
  void ReportMissingTable(script::StateHolder& holder) const;

 private:
  std::string fileName_;
  std::string tableName_;
};

template <class Info>
class DesignTable : public script::StateDataAbstract<Info>, public DesignTableBase {
 public:
  // Reads the file again in place; the records read before are deleted.
  void Reload() {
    this->Load();
    this->CloseState();
  }

 protected:
  DesignTable(std::string fileName, std::string tableName)
      : DesignTableBase(std::move(fileName), std::move(tableName)) {}

  // Entry-reader style: every table entry goes to ReadEntry.
  bool LoadByEntries() {
    const bool grew = this->LoadFile(GetFileName(), GetTableName(), true);
    ReportMissingTable(*this);
    return grew;
  }

  // Whole-file style: runs the file and calls fn(entry, position) for every
  // table among entries 1..n of the global table, position counting every
  // entry from 0. False when the file or the table is missing.
  template <class Fn>
  bool ForEachEntry(Fn&& fn) {
    this->LoadScript(GetFileName());
    if (!this->HasState()) {
      script::PumpLoadingScreen();
      return false;
    }
    const script::LuaObject table = this->GetObject(GetTableName());
    if (!table.IsTable()) {
      ReportMissingTable(*this);
      return false;
    }
    const int count = table.CountEntries();
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = table.GetByIndex(i);
      if (entry.IsTable()) fn(entry, i - 1);
    }
    script::PumpLoadingScreen();
    return true;
  }

  // Files the record under its name. A record with an empty name is deleted
  // silently; one whose name hash is present already is deleted and
  // reported with both names. True when the table keeps it.
  bool Accept(std::string_view name, Info* record) {
    num::NamedSet<Info*>& records = this->GetRecords();
    if (name.empty()) {
      delete record;
      return false;
    }
    const int kept = records.IndexOf(name);
    if (kept >= 0) {
      ReportDuplicate(name, records.GetNameAt(kept));
      delete record;
      return false;
    }
    return records.Insert(name, record);
  }
};

}  // namespace hom
