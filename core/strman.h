#pragma once
// lang::StrMan: the table of localised texts of the current language, read
// from "localization/" + language + ".bin": UTF-8 keys to UTF-16 texts. A key
// the table does not hold shows the key itself in the Localize operations,
// which also fill "%PARAM%" placeholders, plain or numbered.
//
// The file: the magic 0x6C6F6362 (bytes 62 63 6F 6C), then records up to the
// end of the file, each a little-endian 32-bit key length k (UTF-16 units,
// at most 4095), k units of UTF-16LE key, a 32-bit text length t (at most
// 4095) and t units of text. No header beyond the magic, no count, no padding.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/named_set.h"

namespace lang {

struct StrEntry {
  std::u16string text;  // never empty
  std::string key;      // UTF-8
};

class StrMan : public num::NamedSet<StrEntry*> {
 public:
  static constexpr uint32_t kMagic = 0x6C6F6362;
  // Key and text lengths must stay below this many UTF-16 units.
  static constexpr uint32_t kMaxLength = 4096;

  static StrMan& Instance();

  StrMan();
  ~StrMan() override;

  // Makes the file the current table: nothing when it is the current file
  // already (compared without regard to case) unless forceReload; otherwise
  // the table is emptied (unless merge), the file read, then its overlay.
  bool Load(const std::string& fileName, bool forceReload = false, bool merge = false);
  // Reads one file into the table without emptying it; the first text of a
  // key stays. True once the magic matched, even when the records stop early.
  bool LoadTable(const std::string& fileName);
  // A folder (ending in "/") whose copy of the current file is laid over the
  // table, now and at every later Load.
  void SetOverlayFolder(const std::string& folder);
  const std::string& GetOverlayFolder() const { return overlayFolder_; }
  const std::string& GetCurrentFile() const { return currentFile_; }
  // Empties the table and forgets the current file and the overlay folder.
  void Unload();
  // Deletes every entry.
  void Clear();

  // The text of a key, or the default when the key is empty or missing.
  std::u16string GetText(std::string_view key, std::u16string_view defaultValue = {}) const;
  std::u16string GetText(std::u16string_view key, std::u16string_view defaultValue = {}) const;
  bool HasText(std::string_view key) const { return !key.empty() && Find(key) != nullptr; }

 private:
  std::string overlayFolder_;
  std::string currentFile_;
};

// The key's text, else the second key's, else the key itself.
std::u16string Localize(std::string_view key, std::string_view secondKey = {});
// The key's text in UTF-8, else the fallback when not empty, else the key.
std::string LocalizeUtf8(std::string_view key, std::string_view fallback = {});
// The key's text (or the key) with its first "%PARAM%" replaced by the
// parameter as it stands.
std::u16string LocalizeParam(std::string_view key, std::string_view parameter);
// The key's text with successive "%PARAM%" replaced by the parameters, each
// localised first when it is a key; an empty parameter stops the filling.
// A missing key gives the key itself, unfilled.
std::u16string LocalizeParams(std::string_view key, std::span<const std::string_view> parameters);
std::u16string LocalizeParams(std::string_view key, std::initializer_list<std::string_view> parameters);
// The key's text with "%PARAM1%", "%PARAM2%", ... each replaced (first
// occurrence) by the parameter of that number, localised when it is a key.
std::u16string LocalizeNumberedParams(std::string_view key, std::span<const std::string_view> parameters);
std::u16string LocalizeNumberedParams(std::string_view key, std::initializer_list<std::string_view> parameters);

}  // namespace lang
