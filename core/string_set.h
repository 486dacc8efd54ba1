#pragma once
// A short list such as ⟨base, %BASE%_over[over], pressed[down]⟩ turned into the
// text for a given type: items of the form text[type], where the text may
// hold the placeholder "%BASE%" that stands for the default text (the item
// without a type).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"

namespace num {

class StringSet {
 public:
  struct StringSetNode {
    std::string text;
    // Around "%BASE%" when the item held it; the text is empty then.
    std::string prefix;
    std::string suffix;
    bool usesBase = false;
    std::string type;
  };

  StringSet() = default;
  // Parses the text when it is not empty.
  explicit StringSet(std::string_view text);
  StringSet(const StringSet& other);
  StringSet& operator=(const StringSet& other);

  // With clear, forgets every item and the default first. Then adds each item
  // of the comma-separated text; a type or a default already present is kept
  // and the new one ignored with a warning.
  void Parse(std::string_view text, bool clear);

  // The text of a type: the default placed between the prefix and suffix of a
  // "%BASE%" item, or the item's text. For an empty or unknown type, the
  // default when useDefault is set, otherwise "".
  std::string Get(std::string_view type, bool useDefault) const;

  const std::string& GetDefault() const { return default_; }
  bool IsEmpty() const { return empty_; }
  // The items with a type, in the order they were added.
  int32_t GetCount() const { return static_cast<int32_t>(order_.size()); }
  const StringSetNode* GetNode(int32_t i) const;

 private:
  void Clear();
  void AddItem(const std::string& item);
  void AddNode(const StringSetNode& node);

  NamedSet<StringSetNode*> nodes_{true, true, false};
  std::vector<StringSetNode*> order_;
  std::string default_;
  bool empty_ = true;
};

}  // namespace num
