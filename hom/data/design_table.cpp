#include "hom/data/design_table.h"

#include <algorithm>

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
  order.erase(std::remove(order.begin(), order.end(), destroy), order.end());
}

}  // namespace detail

void DestroyDesignTables() { Built().DestroyAll(); }

int BuiltDesignTableCount() { return static_cast<int>(Built().order.size()); }

// ---- the table base

void DesignTableBase::ReportDuplicate(std::string_view refused, std::string_view kept) const {
  LOG(MSG_BADDATA) << "Duplicate named set entry: " << refused << " (" << fileName_ << ": refused, '" << kept
                   << "' holds the same key and stays)";
}

void DesignTableBase::ReportMissingTable(script::StateHolder& holder) const {
  if (holder.HasState() && !script::GetGlobal(holder.GetState(), tableName_).IsTable())
    LOG(MSG_BADDATA) << fileName_ << " defines no table " << tableName_ << ": no records read";
}

}  // namespace hom
