/*
 * Parses a comma-separated list into one default text and a set of typed texts, then answers
 * lookups by type. nodes_ serves the lookup and order_ keeps the sequence; both hold the same
 * pointers and must be filled and emptied together. The placeholder is filled in by Get and not
 * while parsing, so the default may stand after the items that use it.
 */
#include "core/string_set.h"

#include "base/log.h"
#include "core/string_util.h"

namespace num {

namespace {
constexpr std::string_view kBase = "%BASE%";
}  // namespace

StringSet::StringSet(std::string_view text) {
  if (!text.empty()) Parse(text, false);
}

StringSet::StringSet(const StringSet& other) { *this = other; }

StringSet& StringSet::operator=(const StringSet& other) {
  // Without this test Clear would empty the source before it is copied.
  if (this == &other) return *this;
  Clear();
  for (const StringSetNode* node : other.order_) AddNode(*node);
  default_ = other.default_;
  empty_ = other.empty_;
  return *this;
}

void StringSet::Clear() {
  nodes_.DeleteAll();
  order_.clear();
  default_.clear();
  empty_ = true;
}

void StringSet::Parse(std::string_view text, bool clear) {
  if (clear) Clear();
  std::vector<std::string> items;
  util::Tokenize(items, text, ",", true);
  for (const std::string& item : items) AddItem(item);
}

void StringSet::AddItem(const std::string& item) {
  std::string outer;
  std::string type;
  // "pressed[down]" gives the text "pressed" and the type "down"; "base" has no bracket and leaves
  // the type empty, which makes it the default.
  util::SplitBracket(item, outer, type, '[', ']');

  if (type.empty()) {
    if (!default_.empty()) {
      LOG(MSG_WARNING) << "Warning!! String set already has default '" << default_
                       << "', ignoring new default '" << outer << "' !!";
      return;
    }
    default_ = outer;
    empty_ = false;
    return;
  }

  if (nodes_.Contains(type)) {
    LOG(MSG_WARNING) << "Warning!! String set already has type for '" << item << "', ignoring!!";
    return;
  }
  StringSetNode node;
  node.type = type;
  // Only the first placeholder is cut out. "%BASE%_over" leaves an empty prefix and the suffix
  // "_over", so a default of "base" yields "base_over".
  const size_t base = outer.find(kBase);
  if (base != std::string::npos) {
    node.prefix = outer.substr(0, base);
    node.suffix = outer.substr(base + kBase.size());
    node.usesBase = true;
  } else {
    node.text = outer;
  }
  AddNode(node);
  empty_ = false;
}

void StringSet::AddNode(const StringSetNode& node) {
  auto* copy = new StringSetNode(node);
  // A refused copy is freed here and kept out of order_, so order_ lists no node that nodes_
  // turned down.
  if (!nodes_.Insert(copy->type, copy)) {
    delete copy;
    return;
  }
  order_.push_back(copy);
}

std::string StringSet::Get(std::string_view type, bool useDefault) const {
  const StringSetNode* node = type.empty() ? nullptr : nodes_.Find(type);
  if (!node) return useDefault ? default_ : std::string();
  // A bare "%BASE%" item stands for the default itself.
  if (node->usesBase) return node->prefix + default_ + node->suffix;
  return node->text;
}

const StringSet::StringSetNode* StringSet::GetNode(int32_t i) const {
  if (i < 0 || i >= GetCount()) return nullptr;
  return order_[static_cast<size_t>(i)];
}

}  // namespace num
