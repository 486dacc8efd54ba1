/*
 * Compares the simple sound map with the sounds that items name, and writes the result as rows of
 * text. The constructor collects and flags the records and sorts them; WriteCsv only reads them,
 * so it can run repeatedly with different options. The records belong to banks_, keyed by
 * lower-case name, while order_ points to the same records in output order.
 */
#include "hom/tools/hom_soundmap_crawler.h"

#include <algorithm>
#include <cstdio>

#include "base/log.h"
#include "hom/data/sound_data.h"

namespace hom {

namespace {

std::string Folded(const std::string& name) {
  std::string out = name;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Returns null if the name is already taken, regardless of case, so the first record wins. The
// plain pointer in order_ stays good when the map grows, since the record itself doesn't move.
HOMSoundMapCrawler::SoundMapBank* HOMSoundMapCrawler::Add(const std::string& name, const std::string& mapTo) {
  auto bank = std::make_unique<SoundMapBank>();
  bank->name = name;
  bank->mapTo = mapTo;
  SoundMapBank* made = bank.get();
  if (!banks_.emplace(Folded(name), std::move(bank)).second) return nullptr;
  order_.push_back(made);
  return made;
}

HOMSoundMapCrawler::HOMSoundMapCrawler() {
  // The map has to be read before the item sounds: a name met there first would be entered as new,
  // and the map's own record, with its target, would then be refused.
  if (SimpleSoundMapData* map = SimpleSoundMapData::Instance()) {
    for (const SimpleSoundMapInfo* record : map->GetRecords())
      if (record) Add(record->name, record->mapTo);
  }
  if (ItemSoundData* sounds = ItemSoundData::Instance()) {
    for (const ItemSoundInfo* record : sounds->GetRecords()) {
      if (!record) continue;
      for (const ItemSoundEvent& event : record->events) {
        for (const ItemSoundEntry& entry : event.entries) {
          if (entry.sound.empty()) continue;
          const auto found = banks_.find(Folded(entry.sound));
          if (found != banks_.end()) {
            found->second->used = true;
          } else if (SoundMapBank* bank = Add(entry.sound, "")) {
            bank->used = bank->owned = bank->isNew = true;
          }
        }
      }
    }
  }
  std::sort(order_.begin(), order_.end(),
            [](const SoundMapBank* a, const SoundMapBank* b) { return Folded(a->name) < Folded(b->name); });
}

bool HOMSoundMapCrawler::WriteCsv(const std::string& path, uint32_t options) const {
  if (path.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  if (std::fprintf(file, "Name,MapTo,,Comments%s", "\n") < 0) {
    std::fclose(file);
    return false;
  }
  for (const SoundMapBank* bank : order_) {
    std::string comment;
    // An unused record is either left out or written with the comment "removed", depending on
    // kDropUnused.
    if (!bank->used) {
      if (options & kDropUnused) {
        LOG(MSG_COMMENT) << bank->name << " :: deleted";
        continue;
      }
      comment = "removed";
    }
    // New records have no target, so they reach the file only with kKeepUnmapped.
    if (bank->mapTo.empty() && !(options & kKeepUnmapped)) {
      LOG(MSG_COMMENT) << bank->name << " :: ignored";
      continue;
    }
    // Can't overwrite "removed", because each new record is also flagged as used.
    if (bank->isNew) comment = "new";
    // The rows stay unquoted for the designers' tools; a comma inside a
    // name shifts its columns, so it is pointed out.
    if (bank->name.find(',') != std::string::npos || bank->mapTo.find(',') != std::string::npos)
      LOG(MSG_BADDATA) << "Sound name holds a comma, its CSV row is broken: " << bank->name;
    if (std::fprintf(file, "%s,%s,,%s%s", bank->name.c_str(), bank->mapTo.c_str(), comment.c_str(), "\n") < 0) {
      std::fclose(file);
      return false;
    }
    LOG(MSG_COMMENT) << bank->name << " :: mapped to --> " << bank->mapTo;
  }
  // Buffered rows may reach the disk only on closing, so a failure here also counts as an
  // incomplete file.
  if (std::fclose(file) != 0) return false;
  LOG(MSG_COMMENT) << "Successfully written CSV file: " << path;
  return true;
}

}  // namespace hom
