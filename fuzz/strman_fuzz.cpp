// Feeds arbitrary bytes to the localised text table as a language file: the
// magic, every length field, keys and texts cut by NUL units, duplicate keys
// and the overlay folder; then the placeholder fillers on what was read.
// Nothing may crash, leak or read out of bounds.
//
// Random bytes rarely start with the magic, so an input whose first byte is
// odd gets the magic put in front of the rest.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/log.h"
#include "core/data_files.h"
#include "core/strman.h"

namespace {

void SilenceLog() {
  util::Log& log = util::Log::Instance();
  // The log would keep every line until a file opens; send lines nowhere.
  log.SetHoldUntilOpen(false);
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
}

// Serves the input as the language file and as its overlay.
class InputFiles : public util::DataFiles {
 public:
  std::string bytes;
  bool LoadFile(const std::string& name, util::DataFile& out) override {
    out.name = name;
    out.bytes = bytes;
    return true;
  }
  bool Exists(const std::string&) override { return true; }
  int FindFiles(std::vector<std::string>&, const std::string&, const std::string&) override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silenced = (SilenceLog(), true);
  (void)silenced;
  static InputFiles files;
  util::SetDataFiles(&files);

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  files.bytes.clear();
  if (size > 0 && (data[0] & 1)) {
    files.bytes = std::string("\x62\x63\x6F\x6C", 4);
    files.bytes.append(input.substr(1));
  } else {
    files.bytes.assign(input);
  }

  lang::StrMan& table = lang::StrMan::Instance();
  table.Load("localization/fuzz.bin");
  table.SetOverlayFolder("overlay/");
  int filled = 0;
  for (const lang::StrEntry* entry : table) {
    if (entry->key.empty() || entry->text.empty()) __builtin_trap();
    if (table.GetText(entry->key) != entry->text) __builtin_trap();
    // Texts of the input as placeholders and as parameters.
    if (filled++ < 8) {
      lang::LocalizeParam(entry->key, entry->key);
      lang::LocalizeParams(entry->key, {entry->key, "x"});
      lang::LocalizeNumberedParams(entry->key, {entry->key, entry->key, "y"});
    }
  }
  table.Unload();
  util::SetDataFiles(nullptr);
  return 0;
}
