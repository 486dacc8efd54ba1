// locwriter SOURCE.lua OUT.bin   writes the localisation table of a source file
//
// The source is a Lua file (UTF-8) that defines one table:
//   Strings = {
//     IDS_YES = "Yes",
//     ["IDS_WITH BLANKS"] = "Texts may hold \"quotes\", \n line breaks and %PARAM% placeholders",
//   }
// Keys and texts are strings, neither empty nor longer than 4095 UTF-16
// units. Records are written sorted by key, so one source always gives the
// same table. Keys that differ only in letter case are warned about: the
// game keeps the first of them.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/strman_writer.h"

namespace {

constexpr const char* kUsage =
    "usage: locwriter SOURCE.lua OUT.bin\n"
    "\n"
    "Writes the localisation table (\"localization/<language>.bin\") of a source file.\n"
    "The source is a UTF-8 Lua file defining one table of string keys and texts:\n"
    "\n"
    "  Strings = {\n"
    "    IDS_YES = \"Yes\",\n"
    "    IDS_LOADING = \"Loading...\",\n"
    "    [\"IDS_HELLO NAME\"] = \"Hello, %PARAM%!\",\n"
    "  }\n"
    "\n"
    "Keys and texts must be non-empty strings of at most 4095 UTF-16 units.\n"
    "Records are sorted by key; keys differing only in letter case are warned\n"
    "about, since the game keeps only the first of them.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string sourcePath = argv[1];
  const std::string outPath = argv[2];

  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "locwriter: cannot read %s\n", sourcePath.c_str());
    return 1;
  }
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  std::vector<lang::StringTableEntry> entries;
  std::vector<std::string> warnings;
  std::string error;
  if (!lang::ReadStringTableSource(source, sourcePath, entries, error, &warnings)) {
    std::fprintf(stderr, "locwriter: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& w : warnings) std::fprintf(stderr, "locwriter: warning: %s\n", w.c_str());
  if (!lang::WriteStringTableFile(entries, outPath, error)) {
    std::fprintf(stderr, "locwriter: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
