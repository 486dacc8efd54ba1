/*
 * Two pieces of shared state carry the work here: a list of destroy functions for the built
 * tables, and a per-thread pointer to the walk whose row is being read. InstanceOf appends to the
 * list once a table's constructor has returned, and teardown takes entries from the back. During a
 * load, Begin makes a walk current, the table's checks add notes through the free functions, and
 * End logs those notes together and makes the outer walk current again.
 */
#include "hom/data/design_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_sys_opt.h"

namespace hom {

namespace {

// The tables built so far, in order of construction. Function-local, so it
// is made when the first table is complete and goes (destroying what is
// left) before the Lua bridge's own registry of live tables.
struct BuiltTables {
  std::vector<detail::TableDestroyer> order;
  ~BuiltTables() { DestroyAll(); }
  void DestroyAll() {
    // The entry leaves the list before its function runs, so a nested call cannot run it again,
    // and the back is looked up anew each time, so a table built during teardown is destroyed too.
    while (!order.empty()) {
      const detail::TableDestroyer destroy = order.back();
      order.pop_back();
      destroy();
    }
  }
};

BuiltTables& Built() {
  static BuiltTables built;
  return built;
}

// The row being read on this thread (walks nest when a row builds another
// table), or null.
thread_local DesignTableBase::RowWalk* gRow = nullptr;

}  // namespace

// ---- helpers

std::vector<std::string> SplitList(std::string_view text, std::string_view delimiters) {
  std::vector<std::string> items;
  if (!text.empty()) util::Tokenize(items, text, delimiters);
  return items;
}

int32_t ToIntOr(std::string_view text, int32_t defaultValue) {
  return text.empty() ? defaultValue : util::ReadInt(text);
}

float ToFloatOr(std::string_view text, float defaultValue) {
  return text.empty() ? defaultValue : static_cast<float>(util::ReadDouble(text));
}

std::string JoinedKeyLabel(std::string_view firstField, std::string_view first, std::string_view secondField,
                           std::string_view second) {
  std::string label;
  // Each part appears twice, and the literal pieces add 11 characters, so the 12 covers them
  // without a second allocation.
  label.reserve(first.size() * 2 + second.size() * 2 + firstField.size() + secondField.size() + 12);
  label.append(first).append(second).append(" (").append(firstField).append(" '").append(first);
  label.append("', ").append(secondField).append(" '").append(second).append("')");
  return label;
}

int32_t DifficultyLevelIndex(std::string_view name) {
  static constexpr std::string_view kLevels[] = {"easy", "medium", "hard", "insane"};
  for (int32_t i = 0; i < 4; ++i)
    if (EqualsNoCase(name, kLevels[i])) return i;
  return 0;
}

std::string DefaultSubgame() {
  if (HOMSysOpt* policy = HOMSysOpt::Instance()) return policy->GetDefaultSubgame();
  return "main";
}

std::string IndexedName(std::string_view base, int32_t a, int32_t b) {
  if (HOMSysOpt* policy = HOMSysOpt::Instance()) return policy->FormatIndexedName(std::string(base), a, b);
  return HOMSysOpt::FrameworkIndexedName(base, a, b);
}

// ---- instances

namespace detail {

void RegisterBuiltTable(TableDestroyer destroy) { Built().order.push_back(destroy); }

void ForgetBuiltTable(TableDestroyer destroy) {
  std::vector<TableDestroyer>& order = Built().order;
  // A stale entry would inflate BuiltDesignTableCount and, after a rebuild, leave the table listed
  // twice.
  order.erase(std::remove(order.begin(), order.end(), destroy), order.end());
}

}  // namespace detail

void DestroyDesignTables() { Built().DestroyAll(); }

int BuiltDesignTableCount() { return static_cast<int>(Built().order.size()); }

// ---- the table base

void DesignTableBase::ReportDuplicate(std::string_view refused, std::string_view kept) const {
  // This line is logged at once, so it comes before the notes of the same row, which wait for End.
  const std::string place = RowPlace();
  LOG(MSG_BADDATA) << "Duplicate named set entry: " << refused << " (" << (place.empty() ? fileName_ : place)
                   << ": refused, '" << kept << "' holds the same key and stays)";
}

const DesignTableBase* FindLiveTable(std::string_view tableName) {
  for (script::StateHolder* holder : script::StateHolder::GetAll())
    if (const auto* table = dynamic_cast<const DesignTableBase*>(holder))
      if (table->GetTableName() == tableName) return table;
  return nullptr;
}

std::string RowPlace() { return gRow ? gRow->Place() : std::string(); }

std::string AtRow() { return gRow ? " (" + gRow->Place() + ")" : std::string(); }

void NoteRow(std::string note) {
  if (gRow) gRow->Note(std::move(note));
  else LOG(MSG_BADDATA) << note;
}

float BoundedField(float value, float low, float high, float fallback, std::string_view field) {
  // NaN fails both comparisons and so falls through to its own branch, while infinities are held
  // like other values: with bounds 0 and 1, 1.5 and +infinity both give 1.
  if (value >= low && value <= high) return value;
  std::ostringstream note;
  if (std::isnan(value)) {
    note << field << " is not a number; it keeps " << fallback;
    NoteRow(note.str());
    return fallback;
  }
  const bool above = value > high;
  note << field << " " << value << " is " << (above ? "above " : "below ") << (above ? high : low) << "; it is held at "
       << (above ? high : low);
  NoteRow(note.str());
  return above ? high : low;
}

void DesignTableBase::NameRow(std::string_view name) {
  if (gRow) gRow->Name(name);
}

DesignTableBase::RowWalk::RowWalk(const DesignTableBase& table) : table_(table), previous_(gRow) {}

DesignTableBase::RowWalk::~RowWalk() {
  // Matters when a row is left without End, as by an exception: the thread's pointer would
  // otherwise outlive this walk. Notes still pending are dropped unlogged.
  if (gRow == this) gRow = previous_;
}

void DesignTableBase::RowWalk::Begin(int row) {
  row_ = row;
  // One walk serves all rows of a file, so an unnamed row would otherwise be logged under its
  // predecessor's name.
  name_.clear();
  notes_.clear();
  gRow = this;
}

void DesignTableBase::RowWalk::End() {
  const std::string named = name_.empty() ? Place() : Place() + " '" + name_ + "'";
  for (const std::string& note : notes_) LOG(MSG_BADDATA) << named << ": " << note;
  notes_.clear();
  // Between rows the outer walk is current again, or none.
  gRow = previous_;
}

std::string DesignTableBase::RowWalk::Place() const { return table_.GetFileName() + ", row " + std::to_string(row_); }

void DesignTableBase::RowWalk::OnMistypedField(std::string_view key, std::string_view wanted,
                                               const script::LuaObject& value, std::string_view defaultText) {
  // A field read between rows, or while a nested walk is current, does not belong to this walk's
  // row.
  if (gRow != this) return;
  std::string note(key);
  note.append(" is ").append(script::ValueText(value)).append(", not ").append(wanted);
  note.append("; it keeps its default ").append(defaultText);
  notes_.push_back(std::move(note));
}

void DesignTableBase::ReportMissingTable(script::StateHolder& holder) const {
  // Without a Lua state there is no global to look up, so that case stays silent here.
  if (holder.HasState() && !script::GetGlobal(holder.GetState(), tableName_).IsTable())
    LOG(MSG_BADDATA) << fileName_ << " defines no table " << tableName_ << ": no records read";
}

}  // namespace hom
