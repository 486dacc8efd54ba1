#pragma once
// The bonus area's catalogue: the records of the five kinds of gallery
// content (soundtrack, wallpapers, concept art, cutscene and minigame
// replays) read from their tables under "infos/", the rules that say
// whether an entry is unlocked or bought, the in-game currencies that pay
// for entries, and the content types through which the bonus popups find
// each other's entries.
//
// A balance is not stored here: it is the level of the keyword "ceval_" +
// currency name in the current profile, so anything that raises that
// keyword earns currency; a purchase lowers it and sets the entry's
// Purchase keywords.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"
#include "core/param_set.h"
#include "hom/data/design_table.h"

namespace hom {

// What every bonus record shares.
struct CEContentInfo {
  virtual ~CEContentInfo() = default;
  std::string Name;
  std::string Unlock;
  std::string Purchase;
  std::string Cost;
  std::string IconPurchase;
  num::ParamSet CustomInfo;
};

struct SoundtrackInfo : CEContentInfo {
  std::string ImageOff;
  std::string ImageOn;
  std::string ImageLocked;
  std::string Title;
};

// The wallpaper aspects: 0 "4x3", 1 "16x9".
inline constexpr int32_t kWallpaperAspects = 2;
// "4x3", "16x9", or "unknown" for any other index.
const char* WallpaperAspectName(int32_t aspect);

struct WallpaperInfo : CEContentInfo {
  std::string Icon[kWallpaperAspects];
  std::string IconLocked[kWallpaperAspects];
  std::string Image[kWallpaperAspects];
};

struct ConceptArtInfo : CEContentInfo {
  std::string IconOff;
  std::string IconOn;
  std::string IconLocked;
  std::string ImageOff;
  std::string ImageOn;
};

struct CutsceneInfo : CEContentInfo {
  std::string Image;
  std::string ImageOn;
  std::string ImageLocked;
  std::string Title;
  int32_t order = 0;
  bool ce = false;
};

struct MinigameReplayInfo : CEContentInfo {
  std::string Image;
  std::string ImageOn;
  std::string ImageLocked;
  std::string Title;
  std::string Room;
  int32_t order = 0;
};

// Reads the common fields of one row (and registers the currencies of its
// Cost).
void ReadCEContent(const script::LuaObject& entry, CEContentInfo& info);

// A bonus table whose records also stand in a list in file order.
template <class Info>
class CEOrderedTable : public DesignTable<Info> {
 public:
  // The record at a 0-based place of the file order, or null.
  Info* GetAt(int index) const {
    return index >= 0 && index < static_cast<int>(ordered_.size()) ? ordered_[static_cast<size_t>(index)] : nullptr;
  }
  int Count() const { return this->GetRecords().Count(); }

 protected:
  using DesignTable<Info>::DesignTable;
  void Keep(Info* info) {
    if (this->Accept(info->Name, info)) ordered_.push_back(info);
  }
  void ClearOrdered() { ordered_.clear(); }

 private:
  std::vector<Info*> ordered_;
};

class SoundtrackData : public CEOrderedTable<SoundtrackInfo> {
 public:
  static SoundtrackData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  SoundtrackData();
};

class WallpaperData : public CEOrderedTable<WallpaperInfo> {
 public:
  static WallpaperData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  WallpaperData();
};

class ConceptArtData : public CEOrderedTable<ConceptArtInfo> {
 public:
  static ConceptArtData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  ConceptArtData();
};

class CutsceneData : public DesignTable<CutsceneInfo> {
 public:
  static CutsceneData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  CutsceneData();
};

class MinigameReplayData : public DesignTable<MinigameReplayInfo> {
 public:
  static MinigameReplayData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  MinigameReplayData();
};

// Builds the five tables: soundtrack, wallpapers, concept art, cutscenes,
// minigame replays.
void LoadBonusContentTables();

// ---- entry rules (null allowed) --------------------------------------------

// An empty Purchase counts as bought unless strict.
bool IsCEContentPurchased(const CEContentInfo* info, bool strict);
// The common rule: no Unlock, or bought, or the Unlock condition holds; an
// entry without a Purchase opens by its Unlock alone.
bool IsCEContentUnlocked(const CEContentInfo* info);
bool CanPurchaseCEContent(const CEContentInfo* info);
// Pays the Cost and sets the Purchase keywords; true when bought after the call.
bool PurchaseCEContent(const CEContentInfo* info);

// ---- currencies -------------------------------------------------------------

class HOMCECurrencyManager {
 public:
  struct CECurrencyInfo {
    std::string name;
    // -1: not read yet.
    int32_t balance = -1;
  };

  static HOMCECurrencyManager& Instance();
  // Deletes the manager (tests, process exit).
  static void Destroy();

  CECurrencyInfo* FindCurrency(std::string_view name, bool create, bool read);
  void AddToBalance(std::string_view name, int32_t delta);
  bool HasBalance(std::string_view name, int32_t amount);
  void RegisterCostCurrencies(std::string_view cost);
  bool CanAfford(std::string_view cost);
  // What the cost asks of the currency (0 when it names it not).
  static int32_t CostIn(std::string_view cost, std::string_view currency);
  void DeductCost(std::string_view cost);
  void ResetBalances();
  int GetCurrencyCount() const { return static_cast<int>(list_.size()); }
  CECurrencyInfo* GetCurrencyAt(int index, int32_t* balance = nullptr);

 private:
  HOMCECurrencyManager() = default;
  void Read(CECurrencyInfo& currency);
  num::NamedSet<CECurrencyInfo*> set_{true, true, false};
  std::vector<CECurrencyInfo*> list_;
};

// ---- content types -------------------------------------------------------------

class BonusContentEnumerator {
 public:
  enum Type : int32_t {
    kStrategyGuide = 0,
    kWallpapers = 1,
    kConceptArt = 2,
    kSoundtrack = 3,
    kCutscenes = 4,
    kMinigames = 5,
    kPurchase = 6,
  };
  using Lookup = std::function<CEContentInfo*(std::string_view entry)>;
  struct BonusContentEnumInfo {
    std::string name;
    int32_t type = 0;
    bool enabled = false;
    Lookup lookup;
  };

  static BonusContentEnumerator& Instance();
  static void Destroy();

  std::string GetContentName(int32_t type) const;
  int32_t FindContentType(std::string_view name) const;
  bool IsEnabled(int32_t type) const;
  void SetEnabled(int32_t type, bool on);
  CEContentInfo* FindContentEntry(std::string_view entry, int32_t type) const;
  void AddContentType(int32_t type, const std::string& name, Lookup lookup);

 private:
  BonusContentEnumerator();
  BonusContentEnumInfo* Find(int32_t type) const;
  num::NamedSet<BonusContentEnumInfo*> set_{true, false, false};
  std::vector<BonusContentEnumInfo*> list_;
};

}  // namespace hom
