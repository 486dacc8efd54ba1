// Feeds arbitrary bytes to the readers of a sub-game's records in the
// profile: the inventory (its byte form and its Lua form, whose text runs in
// a state without libraries and under a budget) and the journal, as a
// damaged or hostile store file would hand them over. Nothing may crash,
// hang, leak or read out of bounds; what was read (all of it, or what came
// before a failure) must write back, and read and write again to the same
// bytes.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "base/file_io.h"
#include "base/log.h"
#include "core/data_files.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_journal.h"
#include "res/vfs.h"
#include "scratch_folder.h"

namespace {

// The items and journal entries the records may name: a single item, a
// stack, a set, two containers; a journal entry of three pages and one of one.
constexpr const char* kItems = R"(Items = {
  { Name = "key", IsInventory = true },
  { Name = "coin", IsInventory = true, IsMultiItem = true, MaxQuantity = 9 },
  { Name = "bead", IsInventory = true, MaxQuantity = 3 },
  { Name = "box", IsInventory = true, ContainerSize = 2 },
  { Name = "bag", IsInventory = true, ContainerSize = 3 },
})";
constexpr const char* kJournal = R"(Journal = {
  { ID = "diary", Title = "a" }, { ID = "diary", Title = "b" }, { ID = "diary", Title = "c" },
  { ID = "note", Title = "n" },
})";

void WriteTable(const std::string& folder, const char* name, const char* text) { std::ofstream(folder + name) << text; }

template <class Write>
std::string Bytes(Write write) {
  util::MemoryFile file;
  file.Open();
  if (!write(file)) __builtin_trap();
  return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
}

vfs::FileBuffer View(const uint8_t* data, size_t size) {
  vfs::FileBuffer buffer;
  buffer.SetBorrowed(data, static_cast<uint32_t>(size));
  return buffer;
}

vfs::FileBuffer View(const std::string& bytes) {
  return View(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void CheckInventory(const uint8_t* data, size_t size) {
  vfs::FileBuffer input = View(data, size);
  hom::HOMInventory first(false, nullptr);
  first.Read(input);
  const std::string written = Bytes([&](util::AbstractFile& f) { return first.Write(f); });
  hom::HOMInventory second(false, nullptr);
  vfs::FileBuffer again = View(written);
  if (!second.Read(again)) __builtin_trap();
  if (Bytes([&](util::AbstractFile& f) { return second.Write(f); }) != written) __builtin_trap();
}

void CheckJournal(const uint8_t* data, size_t size) {
  vfs::FileBuffer input = View(data, size);
  hom::HOMJournal first;
  first.Read(input);
  const std::string written = Bytes([&](util::AbstractFile& f) { return first.Write(f); });
  hom::HOMJournal second;
  vfs::FileBuffer again = View(written);
  if (!second.Read(again)) __builtin_trap();
  if (Bytes([&](util::AbstractFile& f) { return second.Write(f); }) != written) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    util::Log& log = util::Log::Instance();
    log.SetHoldUntilOpen(false);
    for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
    const std::string& folder = fuzz_scratch::Folder("progress-records");
    std::error_code ignored;
    std::filesystem::create_directories(folder + "infos", ignored);
    WriteTable(folder, "infos/items.lua", kItems);
    WriteTable(folder, "infos/journal.lua", kJournal);
    static util::DiskDataFiles files(folder);
    util::SetDataFiles(&files);
    return true;
  }();
  (void)ready;
  // The first byte picks the record: an inventory in either form (its tag
  // says which), or a journal.
  if (size == 0) return 0;
  if (data[0] & 1) CheckJournal(data + 1, size - 1);
  else CheckInventory(data + 1, size - 1);
  return 0;
}
