/*
 * Turns a Lua source into the binary string table in three separate steps: the source is run and
 * its pairs are sorted, checked and converted to UTF-16 entries, the entries are laid out as one
 * byte image, and the image goes to disk. The vector of entries is all that passes from step to
 * step. Field limits are enforced only while reading the source, so entries made by hand reach the
 * file unchecked.
 */
#include "core/strman_writer.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "base/file_io.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "core/strman.h"
#include "core/utf.h"
#include "platform/lua/table_iterator.h"

namespace lang {

namespace {

// Shifting fixes the order as low byte first whatever the host's own order: 3 becomes 03 00 00 00.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The prefix counts UTF-16 units, not bytes: "No" gives 02 00 00 00, then 4E 00 6F 00.
void PutUnits(std::string& out, std::u16string_view units) {
  PutU32(out, static_cast<uint32_t>(units.size()));
  for (char16_t c : units) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
}

// UTF-16 units of well-formed UTF-8 (one per character, two above U+FFFF),
// or -1 when the bytes are not well-formed UTF-8: the conversion would turn
// them into replacement characters and the tool would not notice.
int64_t Utf16Length(std::string_view utf8) {
  int64_t units = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<uint8_t>(utf8[i++]);
    int needed = 0;
    // Only some lead bytes narrow this range: E0 80 80 fails because 80 lies below A0, while E1 80
    // 80 passes.
    uint8_t lower = 0x80, upper = 0xBF;  // bounds of the second byte
    if (lead < 0x80) {
      needed = 0;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      needed = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      needed = 2;
      if (lead == 0xE0) lower = 0xA0;       // overlong
      else if (lead == 0xED) upper = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      needed = 3;
      if (lead == 0xF0) lower = 0x90;       // overlong
      else if (lead == 0xF4) upper = 0x8F;  // above U+10FFFF
    } else {
      return -1;  // continuation byte, C0, C1 or F5..FF
    }
    for (int k = 0; k < needed; ++k, ++i) {
      if (i >= utf8.size()) return -1;
      const auto b = static_cast<uint8_t>(utf8[i]);
      if (b < (k == 0 ? lower : 0x80) || b > (k == 0 ? upper : 0xBF)) return -1;
    }
    // Three continuation bytes mean a character above U+FFFF, which takes a surrogate pair: C3 A9
    // counts one unit, F0 9F 98 80 counts two.
    units += needed == 3 ? 2 : 1;
  }
  return units;
}

// The text as UTF-16, or an error when it cannot be a record field.
bool ToField(std::string_view utf8, const std::string& what, std::u16string& out, std::string& error) {
  if (utf8.empty()) {
    error = what + " is empty";
    return false;
  }
  if (utf8.find('\0') != std::string_view::npos) {
    error = what + " holds a NUL character";
    return false;
  }
  const int64_t units = Utf16Length(utf8);
  if (units < 0) {
    error = what + " is not valid UTF-8";
    return false;
  }
  // kMaxLength itself is already too long: 4095 units pass, 4096 fail.
  if (units > static_cast<int64_t>(StrMan::kMaxLength) - 1) {
    error = what + " is too long (at most 4095 UTF-16 units)";
    return false;
  }
  out = util::ToWide(utf8);
  return true;
}

}  // namespace

std::string EncodeStringTable(const std::vector<StringTableEntry>& entries) {
  std::string out;
  PutU32(out, StrMan::kMagic);
  for (const StringTableEntry& e : entries) {
    PutUnits(out, e.key);
    PutUnits(out, e.text);
  }
  return out;
}

bool ReadStringTableSource(std::string_view source, const std::string& sourceName,
                           std::vector<StringTableEntry>& out, std::string& error,
                           std::vector<std::string>* warnings) {
  // After a failure on a bad field, out still holds the entries converted before it, so the result
  // must be tested before out is used.
  out.clear();
  const script::OwnedLuaState state(script::CreateLuaState(false));
  if (!state) {
    error = "cannot make a Lua state";
    return false;
  }
  platform::lua::LoadOptions options;
  // Lua takes a chunk name starting with "@" as a file name and puts it before the line number in
  // its messages.
  options.chunkName = "@" + sourceName;
  const platform::lua::Result run = state->DoBuffer(source.data(), source.size(), options);
  if (!run) {
    error = run.Message();
    return false;
  }
  const script::LuaObject strings = script::GetGlobal(state.get(), "Strings");
  if (!strings.IsTable()) {
    error = sourceName + ": no table \"Strings\"";
    return false;
  }

  // Lua walks a table in no defined order, so the pairs are copied out and sorted before anything
  // is made from them.
  std::vector<std::pair<std::string, std::string>> pairs;
  for (platform::lua::TableIterator it(strings); it; it.Next()) {
    if (!it.GetKey().IsString() || !it.GetValue().IsString()) {
      error = sourceName + ": every key and text of \"Strings\" must be a string (key " +
              (it.GetKey().ToText().empty() ? std::string("?") : it.GetKey().ToText()) + ")";
      return false;
    }
    pairs.emplace_back(it.GetKey().ToString(), it.GetValue().ToString());
  }
  // Compares bytes, so capitals come before small letters: "IDS_A" precedes "IDS_a" and is the one
  // the reader keeps.
  std::sort(pairs.begin(), pairs.end());

  for (const auto& [key, text] : pairs) {
    StringTableEntry entry;
    if (!ToField(key, sourceName + ": key \"" + key + "\"", entry.key, error)) return false;
    if (!ToField(text, sourceName + ": text of \"" + key + "\"", entry.text, error)) return false;
    out.push_back(std::move(entry));
  }
  if (warnings) {
    // Each key is held against the earlier ones and the search stops at the first match, giving at
    // most one warning per key. For "AB", "Ab", "ab" both later keys name "AB", the record that
    // comes first in the file. Warnings are appended to what the vector already holds.
    for (size_t i = 1; i < pairs.size(); ++i) {
      for (size_t j = 0; j < i; ++j) {
        if (util::ToLower(pairs[i].first) == util::ToLower(pairs[j].first)) {
          warnings->push_back(sourceName + ": key \"" + pairs[i].first + "\" differs from \"" + pairs[j].first +
                              "\" only in letter case; the reader keeps \"" + pairs[j].first + "\"");
          break;
        }
      }
    }
  }
  return true;
}

bool WriteStringTableFile(const std::vector<StringTableEntry>& entries, const std::string& path,
                          std::string& error) {
  const std::string image = EncodeStringTable(entries);
  util::FileIO file;
  if (!file.Open(path, util::AbstractFile::kWrite | util::AbstractFile::kBinary)) {
    error = "cannot open " + path + " for writing";
    return false;
  }
  // A failed Sync counts as a failed write; it is tried only once Write has succeeded.
  if (!file.Write(image.data(), static_cast<uint32_t>(image.size())) || !file.Sync()) {
    error = "cannot write " + path;
    return false;
  }
  file.Close();
  return true;
}

}  // namespace lang
