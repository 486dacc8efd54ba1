/*
 * Loads binary string tables into a set keyed by UTF-8 and looks up UTF-16 text in it for the
 * Localize functions. Load reads the language file through LoadTable and then the file of the same
 * name in the overlay folder; a key already held is kept, so the order of loading decides which
 * text wins. The Localize functions share the single StrMan instance, fall back to a key's own
 * text when it has no entry, and some fill placeholders in the result.
 */
#include "core/strman.h"

#include <array>
#include <vector>

#include "base/log.h"
#include "core/data_files.h"
#include "core/path_util.h"
#include "core/service_hooks.h"
#include "core/string_util.h"
#include "core/utf.h"

namespace lang {

namespace {

// Reads the bytes of a table file; every read checks what remains first.
class Reader {
 public:
  // Keeps only a view, so the file's bytes must outlive the reader.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  // Builds the value from little-endian bytes: 01 02 00 00 gives 513. The caller must first make
  // sure that four bytes remain. The cast to uint8_t keeps bytes from 0x80 up from being
  // sign-extended into the higher bits.
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return v;
  }
  // n UTF-16LE units into out (which holds at least n), cut at the first NUL.
  std::u16string_view Units(uint32_t n, char16_t* out) {
    uint32_t used = n;
    for (uint32_t i = 0; i < n; ++i) {
      const auto lo = static_cast<uint8_t>(bytes_[pos_ + 2 * i]);
      const auto hi = static_cast<uint8_t>(bytes_[pos_ + 2 * i + 1]);
      out[i] = static_cast<char16_t>(lo | (hi << 8));
      if (out[i] == 0 && used == n) used = i;
    }
    // Moves past all n units even when a NUL cut the result short, so the next field is read from
    // its proper place.
    pos_ += 2 * static_cast<size_t>(n);
    return std::u16string_view(out, used);
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

void ReplaceFirst(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  const size_t at = text.find(from);
  if (at != std::u16string::npos) text.replace(at, from.size(), to);
}

}  // namespace

StrMan& StrMan::Instance() {
  static StrMan instance;
  return instance;
}

StrMan::StrMan() : num::NamedSet<StrEntry*>(true, true, false) {}

StrMan::~StrMan() {
  DeleteAll();
  overlayFolder_.clear();
  currentFile_.clear();
}

// Unlike Unload this keeps the file name and overlay folder, so a Load of the same name still
// returns early unless forceReload is set.
void StrMan::Clear() { DeleteAll(); }

void StrMan::Unload() {
  DeleteAll();
  currentFile_.clear();
  overlayFolder_.clear();
}

// With merge the held entries stay and win over the new file's texts for the same keys; without it
// the table is emptied first. The result speaks for the language file alone, not for the overlay.
bool StrMan::Load(const std::string& fileName, bool forceReload, bool merge) {
  if (!forceReload && util::EqualsNoCase(fileName, currentFile_)) return true;
  if (!merge) DeleteAll();
  currentFile_ = fileName;
  const bool result = LoadTable(fileName);
  // The table refuses keys it holds, so the overlay only adds what the
  // language file lacks.
  if (!overlayFolder_.empty()) LoadTable(overlayFolder_ + util::GetFileName(fileName));
  return result;
}

// Adds the overlay to the table already loaded, or just remembers the folder when no file is
// current. Entries from an earlier overlay stay until the table is emptied. Folder and file name
// are joined without adding a separator.
void StrMan::SetOverlayFolder(const std::string& folder) {
  if (!overlayFolder_.empty() && util::EqualsNoCase(overlayFolder_, folder)) return;
  overlayFolder_ = folder;
  if (!currentFile_.empty() && !folder.empty()) LoadTable(folder + util::GetFileName(currentFile_));
}

// After the magic value, the file is a run of records: a 32-bit key length, the key's UTF-16LE
// units, a 32-bit text length, the text's units. False means that the file could not be loaded or
// its magic value was wrong. A damaged record ends the reading with a logged error, but the
// entries before it stay and the result is true.
bool StrMan::LoadTable(const std::string& fileName) {
  util::DataFile file;
  if (!util::GetDataFiles().LoadFile(fileName, file)) {
    LOG(MSG_ERROR) << "Unable to load Language file " << fileName << "!";
    return false;
  }
  Reader in(file.bytes);
  if (in.Remaining() < 4 || in.U32() != kMagic) {
    LOG(MSG_ERROR) << "Unable to load Language file " << fileName << "!";
    return false;
  }

  std::array<char16_t, kMaxLength> keyUnits;
  std::array<char16_t, kMaxLength> textUnits;
  uint32_t longest = 0;
  bool failed = false;
  for (;;) {
    if (in.Remaining() < 4) {
      failed = true;
      break;
    }
    // A key length with nothing after it ends the file quietly.
    if (in.Remaining() == 4) break;
    const uint32_t keyLength = in.U32();
    // The first test keeps the key within keyUnits, the second within the file; Units relies on
    // both. Lengths count units of two bytes, hence the doubling.
    if (keyLength >= kMaxLength || in.Remaining() < 2 * static_cast<size_t>(keyLength)) {
      failed = true;
      break;
    }
    const std::u16string_view key = in.Units(keyLength, keyUnits.data());
    if (in.Remaining() < 4) {
      failed = true;
      break;
    }
    const uint32_t textLength = in.U32();
    if (textLength >= kMaxLength) {
      failed = true;
      break;
    }
    // Taken from the stored length, before a NUL can shorten the text, so it is never less than
    // the length of a text added from this file.
    if (textLength > longest) longest = textLength;
    if (in.Remaining() < 2 * static_cast<size_t>(textLength)) {
      failed = true;
      break;
    }
    const std::u16string_view text = in.Units(textLength, textUnits.data());
    // Empty keys and texts (also those a NUL cuts to nothing) are skipped.
    if (!key.empty() && !text.empty()) {
      const std::string keyUtf8 = util::ToUtf8(key);
      if (!keyUtf8.empty() && !Contains(keyUtf8)) {
        // Copies the text, because the view points into textUnits, which the next record
        // overwrites.
        auto* entry = new StrEntry{std::u16string(text), keyUtf8};
        if (!Insert(keyUtf8, entry)) delete entry;
      }
    }
    if (in.AtEnd()) break;
  }
  if (failed) LOG(MSG_ERROR) << "Error in reading Loc file!";
  if (longest > 0) hooks::ReserveGlyphBuffer(longest + 1);
  return true;
}

// LoadTable stores no empty text, so with an empty default the callers below take an empty result
// to mean that the key is missing.
std::u16string StrMan::GetText(std::string_view key, std::u16string_view defaultValue) const {
  if (key.empty()) return std::u16string(defaultValue);
  const StrEntry* entry = Find(key);
  return entry ? entry->text : std::u16string(defaultValue);
}

std::u16string StrMan::GetText(std::u16string_view key, std::u16string_view defaultValue) const {
  if (key.empty()) return std::u16string(defaultValue);
  return GetText(std::string_view(util::ToUtf8(key)), defaultValue);
}

// ------------------------------------------------------------ placeholders

std::u16string Localize(std::string_view key, std::string_view secondKey) {
  if (key.empty()) return std::u16string();
  const StrMan& table = StrMan::Instance();
  std::u16string text = table.GetText(key);
  // The second key is looked up only when the first has no text; if both fail, the first key
  // itself is shown.
  if (text.empty() && !secondKey.empty()) text = table.GetText(secondKey);
  if (text.empty()) text = util::ToWide(key);
  return text;
}

std::string LocalizeUtf8(std::string_view key, std::string_view fallback) {
  if (key.empty()) return std::string(key);
  const std::u16string text = StrMan::Instance().GetText(key);
  if (!text.empty()) return util::ToUtf8(text);
  // The fallback is returned as written and not looked up, unlike the second key of Localize.
  return std::string(fallback.empty() ? key : fallback);
}

std::u16string LocalizeParam(std::string_view key, std::string_view parameter) {
  std::u16string text = StrMan::Instance().GetText(key);
  if (text.empty()) text = util::ToWide(key);
  // The parameter goes in literally, without a lookup, and also when the text is just the key
  // itself.
  ReplaceFirst(text, u"%PARAM%", util::ToWide(parameter));
  return text;
}

std::u16string LocalizeParams(std::string_view key, std::span<const std::string_view> parameters) {
  std::u16string text = StrMan::Instance().GetText(key);
  if (text.empty()) return util::ToWide(key);
  // Each parameter is localized and fills the first placeholder still left: "%PARAM% of %PARAM%"
  // with "A" and "B", neither in the table, gives "A of B". An empty parameter ends the filling
  // and leaves later placeholders standing.
  for (const std::string_view parameter : parameters) {
    const std::u16string value = Localize(parameter);
    if (value.empty()) break;
    const size_t at = text.find(u"%PARAM%");
    if (at == std::u16string::npos) return text;
    // 7 is the length of "%PARAM%".
    text.replace(at, 7, value);
  }
  return text;
}

std::u16string LocalizeParams(std::string_view key, std::initializer_list<std::string_view> parameters) {
  return LocalizeParams(key, std::span<const std::string_view>(parameters.begin(), parameters.size()));
}

std::u16string LocalizeNumberedParams(std::string_view key, std::span<const std::string_view> parameters) {
  const StrMan& table = StrMan::Instance();
  std::u16string text = table.GetText(key);
  if (text.empty()) return util::ToWide(key);
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::string_view parameter = parameters[i];
    if (parameter.empty()) break;
    std::u16string value = table.GetText(parameter);
    if (value.empty()) value = util::ToWide(parameter);
    // Numbers start at 1, so a translation may reorder its parameters: "%PARAM2% (%PARAM1%)" with
    // "A" and "B" gives "B (A)" when neither has an entry. The closing "%" keeps %PARAM1% from
    // matching within %PARAM10%. Only the first occurrence of each number is replaced.
    ReplaceFirst(text, util::ToWide("%PARAM" + std::to_string(i + 1) + "%"), value);
  }
  return text;
}

std::u16string LocalizeNumberedParams(std::string_view key, std::initializer_list<std::string_view> parameters) {
  return LocalizeNumberedParams(key, std::span<const std::string_view>(parameters.begin(), parameters.size()));
}

}  // namespace lang
