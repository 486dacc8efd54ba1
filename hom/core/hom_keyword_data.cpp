/*
 * Reads the keyword table into owned records, looked up by name, and tracks the highest level
 * among them.
 */
#include "hom/core/hom_keyword_data.h"

#include "base/log.h"
#include "core/scripthelper.h"

HOMKeywordData& HOMKeywordData::Instance() {
  static HOMKeywordData table;
  // A second static makes the read happen once, after the table is built; the comma expression
  // only turns the void call into an initial value.
  static const bool loaded = (table.Load(), true);
  (void)loaded;
  return table;
}

HOMKeywordData::~HOMKeywordData() { keywords_.DeleteAll(); }

void HOMKeywordData::Load() {
  LoadScript(kFileName);
  if (!HasState()) return;
  const script::LuaObject table = script::GetGlobal(GetState(), "Keywords");
  if (table.IsTable()) {
    // Frees the old records, so pointers got from Find do not outlive a reload.
    keywords_.DeleteAll();
    maxLevel_ = 0;
    for (int i = 1; i <= table.GetLength(); ++i) {
      const script::LuaObject entry = table.GetByIndex(i);
      if (!entry.IsTable()) continue;
      auto* record = new KEYWORD_DATA;
      record->Name = script::ReadString(entry, "Name", "");
      record->Level = script::ReadInt(entry, "Level", -1);
      record->Global = script::ReadBool(entry, "Global", false);
      if (record->Name.empty()) {
        delete record;
        continue;
      }
      // An ignored second entry of a name still raises the highest level.
      if (record->Level > maxLevel_) maxLevel_ = record->Level;
      // The set refuses a name it already holds, so the first entry wins and the refused record is
      // still ours to delete.
      if (!keywords_.Insert(record->Name, record)) delete record;
    }
    if (maxLevel_ > 0) LOG(MSG_COMMENT) << "Keyword level usage detected!!";
  }
  CloseState();
}
