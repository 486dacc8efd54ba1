#pragma once
// Writes localisation tables (the ".bin" files lang::StrMan reads) from a
// readable source: a Lua file defining
//   Strings = { IDS_YES = "Yes", IDS_NO = "No", ["KEY WITH BLANKS"] = "..." }
// with UTF-8 texts. Records are written in byte order of their keys, so the
// same source always gives the same file.

#include <string>
#include <string_view>
#include <vector>

namespace lang {

struct StringTableEntry {
  std::u16string key;
  std::u16string text;
};

// The file image: the magic, then one record per entry as given, with no
// check at all (tests build damaged tables with it).
std::string EncodeStringTable(const std::vector<StringTableEntry>& entries);

// Reads a source text into entries sorted by key. Fails, with a message in
// error, on text that does not run, a missing "Strings" table, a key or
// value that is not a string, an empty key or text, or a key or text longer than
// 4095 UTF-16 units. Keys that differ only in letter case are reported in
// warnings: the reader keeps the first of them.
bool ReadStringTableSource(std::string_view source, const std::string& sourceName,
                           std::vector<StringTableEntry>& out, std::string& error,
                           std::vector<std::string>* warnings = nullptr);

// Writes the table image to a disk file.
bool WriteStringTableFile(const std::vector<StringTableEntry>& entries, const std::string& path,
                          std::string& error);

}  // namespace lang
