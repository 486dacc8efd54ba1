#pragma once
// Rebuilds the simple sound map for the designers: every entry of the map,
// flagged by whether the item sounds still name it, plus the sound names the
// map lacks, written as a comma-separated file they edit and turn back into
// the table.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace hom {

class HOMSoundMapCrawler {
 public:
  // Options of WriteCsv.
  static constexpr uint32_t kKeepUnmapped = 1;  // entries without a MapTo are written
  static constexpr uint32_t kDropUnused = 2;    // entries no item sound names are left out
  static constexpr uint32_t kAllOptions = kKeepUnmapped | kDropUnused;

  struct SoundMapBank {
    std::string name;
    std::string mapTo;
    bool used = false;
    // The crawler made the record: the map did not hold the name.
    bool owned = false;
    bool isNew = false;
  };

  // Collects the map and the item sounds.
  HOMSoundMapCrawler();

  // True when the file was written completely.
  bool WriteCsv(const std::string& path, uint32_t options) const;

  // In output order: by name, without regard to case.
  const std::vector<SoundMapBank*>& GetBanks() const { return order_; }

 private:
  SoundMapBank* Add(const std::string& name, const std::string& mapTo);

  std::unordered_map<std::string, std::unique_ptr<SoundMapBank>> banks_;
  std::vector<SoundMapBank*> order_;
};

}  // namespace hom
