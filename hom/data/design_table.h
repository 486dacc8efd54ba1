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
//
// Every line about a bad row names the file and the row (its position in
// the file's table, counted from 1, and its name once known), so that a
// designer finds it: a field of the wrong type keeps its default and says
// so in one line, a repeated name is refused with its row, and the checks
// a table makes while it reads a row end their lines with RowPlace().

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

// Where the row being read on this thread lies, as "infos/items.lua, row 3";
// empty while no table reads a row.
std::string RowPlace();
// " (" RowPlace() ")" while a row is read, else empty: the end of a line
// about the row.
std::string AtRow();
// A line about the row being read, logged with the row's place and name
// when the row ends (at once, with MSG_BADDATA, outside a row).
void NoteRow(std::string note);
// A number of the row being read held inside [low, high]: one outside, or
// none at all (NaN, infinite), is noted for the row under the field's name
// and gives the bound it passed (fallback when it is not a number).
float BoundedField(float value, float low, float high, float fallback, std::string_view field);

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

  // The walk over a file's rows, on the thread that reads them: while a row
  // is read, RowPlace() names it and a field its reader cannot take is
  // noted; when the row ends, each noted field is logged in one line with
  // the row's name (the name the row was filed under, when it was).
  class RowWalk : public script::FieldTypeWatch {
   public:
    explicit RowWalk(const DesignTableBase& table);
    ~RowWalk() override;
    void Begin(int row);
    void End();
    void OnMistypedField(std::string_view key, std::string_view wanted, const script::LuaObject& value,
                         std::string_view defaultText) override;
    // The row's name, once the table knows it.
    void Name(std::string_view name) { name_ = name; }
    // A line about the row, logged when it ends.
    void Note(std::string note) { notes_.push_back(std::move(note)); }
    std::string Place() const;

   private:
    const DesignTableBase& table_;
    RowWalk* previous_;
    int row_ = 0;
    std::string name_;
    std::vector<std::string> notes_;
  };

 protected:
  DesignTableBase(std::string fileName, std::string tableName)
      : fileName_(std::move(fileName)), tableName_(std::move(tableName)) {}
  virtual ~DesignTableBase() = default;
  // The refused record's line: both names, the kept one first in the set.
  void ReportDuplicate(std::string_view refused, std::string_view kept) const;
  // After a load: a file that ran but defines no table of the name.
  void ReportMissingTable(script::StateHolder& holder) const;

  // Names the row being read on this thread (nothing outside a walk).
  static void NameRow(std::string_view name);

 private:
  std::string fileName_;
  std::string tableName_;
};

// The live table whose file defines the global table of that name, or null.
const DesignTableBase* FindLiveTable(std::string_view tableName);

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

  // Entry-reader style: every table entry goes to ReadEntry. True when the
  // table holds records it did not hold before (the old ones go first).
  bool LoadByEntries() {
    this->GetRecords().DeleteAll();
    ForEachEntry([&](const script::LuaObject& entry, int) { this->ReadEntry(entry); });
    return this->GetRecords().Count() > 0;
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
    RowWalk rows(*this);
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = table.GetByIndex(i);
      if (!entry.IsTable()) continue;
      rows.Begin(i);
      fn(entry, i - 1);
      rows.End();
    }
    script::PumpLoadingScreen();
    return true;
  }

  // Files the record under its name. A record with an empty name is deleted
  // silently; one whose name hash is present already is deleted and
  // reported with both names. True when the table keeps it.
  bool Accept(std::string_view name, Info* record) {
    num::NamedSet<Info*>& records = this->GetRecords();
    NameRow(name);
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
