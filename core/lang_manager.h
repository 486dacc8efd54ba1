#pragma once
// lang::LangManager: every language whose table lies on disk as
// "localization/" + name + ".bin", each with the font settings of the fonts
// file (table "FONTS", keyed by the lower-case language name): a base
// language, a Windows character-set number, a line spacing and whether the
// language is East Asian. A language without an entry of its own inherits
// from a listed language whose name it contains ("english_uk" from "english").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"

namespace lang {

class LangManager {
 public:
  struct LangInfo {
    std::string name;          // lower-cased once the fonts settings are read
    std::string baseLanguage;  // the name itself unless "BaseLanguage" says otherwise
    std::string path;          // the ".bin" file as listed
    int32_t charSet = 1;
    int32_t lineSpace = 0;
    bool eastAsian = false;
  };

  static constexpr const char* kDefaultPattern = "localization/*.bin";

  // Built on first use from the working directory's "localization" folder.
  static LangManager& Instance();

  // Lists the disk for the pattern (loose files only) and reads each
  // language's fonts settings. Once: languages added later are not seen.
  explicit LangManager(const std::string& pattern = kDefaultPattern);
  ~LangManager() = default;
  LangManager(const LangManager&) = delete;
  LangManager& operator=(const LangManager&) = delete;

  // Without regard to case; null when unknown.
  LangInfo* Find(std::string_view name) const { return languages_.Find(name); }
  // In the order the disk listing gave them; the first is the last fallback.
  const std::vector<LangInfo*>& GetList() const { return list_; }
  int GetCount() const { return static_cast<int>(list_.size()); }

  // The language's base language, or the name itself when unknown.
  std::string GetBaseLanguage(std::string_view name) const;
  // The current language's character set when known and not negative, else 1.
  int32_t GetCharSet() const;
  // The current language's line spacing, else 0.
  int32_t GetLineSpace() const;
  // False when unknown.
  bool IsEastAsian(std::string_view name) const;

  // The current language: set by the language switch to the base language
  // of the chosen language; empty at start. One for the process.
  static void SetCurrentLanguage(const std::string& name);
  static std::string GetCurrentLanguage();

 private:
  enum class FontEntry { kFound, kMissing, kNoTable };
  // kMissing when the fonts file has a "FONTS" table without an entry for
  // the language, which then inherits from one that was kFound.
  FontEntry ReadFontSettings(LangInfo& info);

  // Owning, ignoring case, duplicates not reported.
  num::NamedSet<LangInfo*> languages_{true, true, false};
  std::vector<LangInfo*> list_;
};

}  // namespace lang
