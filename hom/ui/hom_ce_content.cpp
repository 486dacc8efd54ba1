/*
 * Reads the bonus content catalogues and decides which entries are open, bought or affordable.
 * Each table turns script rows into records, and reading a cost registers the currencies it names.
 * The rules test an entry's keywords against the HOMGameRMS store, while the currency manager
 * caches balances and writes changes back to that same store. The enumerator maps a content type
 * to a lookup in its table, so callers can find an entry without knowing the table's class.
 */
#include "hom/ui/hom_ce_content.h"

#include <climits>
#include <cstdlib>

#include "core/string_util.h"
#include "hom/core/hom_game_rms.h"

namespace hom {

namespace {

// Put before a currency's name to form its keyword in the store: a balance of 120 "coins" is
// written as "ceval_coins[120]".
constexpr const char* kBalancePrefix = "ceval_";

// The currency name and amount text of every item of a cost list.
struct CostItem {
  std::string currency;
  std::string amount;
};
std::vector<CostItem> CostItems(std::string_view cost) {
  std::vector<CostItem> items;
  if (cost.empty()) return items;
  std::vector<std::string> tokens;
  // Commas, semicolons and bars all separate entries, so "coins[50],gems[2]" yields coins with
  // "50" and gems with "2". Amounts stay text here and are converted by the callers.
  util::Tokenize(tokens, cost, ",;|", true);
  for (const std::string& token : tokens) {
    CostItem item;
    util::SplitBracket(token, item.currency, item.amount, '[', ']');
    items.push_back(std::move(item));
  }
  return items;
}

HOMCECurrencyManager* gCurrencies = nullptr;
BonusContentEnumerator* gEnumerator = nullptr;

template <class Table>
CEContentInfo* LookupIn(Table* table, std::string_view entry) {
  // A table that is not there gives null, just like an entry that is not found.
  return table ? table->Find(entry) : nullptr;
}

}  // namespace

// These names are also parts of script keys in WallpaperData::Load, so changing one changes which
// fields are read.
const char* WallpaperAspectName(int32_t aspect) {
  switch (aspect) {
    case 0:
      return "4x3";
    case 1:
      return "16x9";
    default:
      return "unknown";
  }
}

void ReadCEContent(const script::LuaObject& entry, CEContentInfo& info) {
  info.Name = ReadText(entry, "Name");
  info.Unlock = ReadText(entry, "Unlock");
  info.Purchase = ReadText(entry, "Purchase");
  info.Cost = ReadText(entry, "Cost");
  info.IconPurchase = ReadText(entry, "IconPurchase");
  const std::string custom = ReadText(entry, "CustomInfo");
  // An absent CustomInfo is never parsed, so the record keeps its default value.
  if (!custom.empty()) info.CustomInfo.Parse(custom, false);
  // Every currency a catalogue names exists once the tables are read.
  if (!info.Cost.empty()) HOMCECurrencyManager::Instance().RegisterCostCurrencies(info.Cost);
}

// ---------------------------------------------------------------- tables

SoundtrackData::SoundtrackData() : CEOrderedTable("infos/soundtrack.lua", "Soundtrack") { Load(); }
SoundtrackData* SoundtrackData::Instance() { return InstanceOf<SoundtrackData>(); }
void SoundtrackData::Load() {
  // Records and their order are emptied together before the rows are read, so a reload starts from
  // nothing.
  GetRecords().DeleteAll();
  ClearOrdered();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* info = new SoundtrackInfo;
    ReadCEContent(e, *info);
    info->ImageOff = ReadText(e, "ImageOff");
    info->ImageOn = ReadText(e, "ImageOn");
    info->ImageLocked = ReadText(e, "ImageLocked");
    info->Title = ReadText(e, "Title");
    Keep(info);
  });
}

WallpaperData::WallpaperData() : CEOrderedTable("infos/wallpapers.lua", "Wallpapers") { Load(); }
WallpaperData* WallpaperData::Instance() { return InstanceOf<WallpaperData>(); }
void WallpaperData::Load() {
  GetRecords().DeleteAll();
  ClearOrdered();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* info = new WallpaperInfo;
    ReadCEContent(e, *info);
    for (int32_t aspect = 0; aspect < kWallpaperAspects; ++aspect) {
      // The suffix completes the field names: aspect 0 reads "Icon4x3", "IconLocked4x3" and
      // "Image4x3", aspect 1 the same with "16x9".
      const std::string suffix = WallpaperAspectName(aspect);
      info->Icon[aspect] = ReadText(e, "Icon" + suffix);
      info->IconLocked[aspect] = ReadText(e, "IconLocked" + suffix);
      info->Image[aspect] = ReadText(e, "Image" + suffix);
    }
    Keep(info);
  });
}

ConceptArtData::ConceptArtData() : CEOrderedTable("infos/conceptart.lua", "ConceptArt") { Load(); }
ConceptArtData* ConceptArtData::Instance() { return InstanceOf<ConceptArtData>(); }
void ConceptArtData::Load() {
  GetRecords().DeleteAll();
  ClearOrdered();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* info = new ConceptArtInfo;
    ReadCEContent(e, *info);
    info->IconOff = ReadText(e, "IconOff");
    info->IconOn = ReadText(e, "IconOn");
    info->IconLocked = ReadText(e, "IconLocked");
    info->ImageOff = ReadText(e, "ImageOff");
    info->ImageOn = ReadText(e, "ImageOn");
    Keep(info);
  });
}

CutsceneData::CutsceneData() : DesignTable("infos/cutscene_list.lua", "CutsceneList") {
  Load();
  CloseState();
}
CutsceneData* CutsceneData::Instance() { return InstanceOf<CutsceneData>(); }
void CutsceneData::Load() {
  GetRecords().DeleteAll();
  // The order counts every table row, a nameless one too, so the rows
  // after a dropped one keep their places in the file.
  int32_t counter = 0;
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* info = new CutsceneInfo;
    ReadCEContent(e, *info);
    info->Image = ReadText(e, "Image");
    info->ImageOn = ReadText(e, "ImageOn");
    info->ImageLocked = ReadText(e, "ImageLocked");
    info->Title = ReadText(e, "Title");
    info->ce = ReadFlag(e, "ce");
    info->order = counter++;
    Accept(info->Name, info);
  });
}

MinigameReplayData::MinigameReplayData() : DesignTable("infos/minigame_replay.lua", "MinigameReplay") {
  Load();
  CloseState();
}
MinigameReplayData* MinigameReplayData::Instance() { return InstanceOf<MinigameReplayData>(); }
void MinigameReplayData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* info = new MinigameReplayInfo;
    ReadCEContent(e, *info);
    info->Image = ReadText(e, "Image");
    info->ImageOn = ReadText(e, "ImageOn");
    info->ImageLocked = ReadText(e, "ImageLocked");
    info->Title = ReadText(e, "Title");
    info->Room = ReadText(e, "Room");
    // Taken before Accept, so the first record gets 0. A dropped row leaves no gap here: if the
    // second of three is dropped, the third gets 1, where the cutscene table would give it 2.
    info->order = GetRecords().Count();
    Accept(info->Name, info);
  });
}

void LoadBonusContentTables() {
  // The returned pointers are ignored on purpose: asking for an instance is what gets its table
  // built, and reading the rows registers the currencies.
  SoundtrackData::Instance();
  WallpaperData::Instance();
  ConceptArtData::Instance();
  CutsceneData::Instance();
  MinigameReplayData::Instance();
}

// ---------------------------------------------------------------- rules

bool IsCEContentPurchased(const CEContentInfo* info, bool strict) {
  if (!info) return false;
  // With no Purchase keywords there is nothing to buy. The lenient question then answers yes, the
  // strict one no, as it asks for an actual purchase.
  if (info->Purchase.empty()) return !strict;
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->TestKeywords(info->Purchase, false, nullptr);
}

bool IsCEContentUnlocked(const CEContentInfo* info) {
  if (!info) return false;
  // No condition means open from the start, whether or not a store exists.
  if (info->Unlock.empty()) return true;
  // A bought entry is open; one that is not for sale opens by its Unlock
  // alone (the garden's track once the garden is visited).
  if (IsCEContentPurchased(info, true)) return true;
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->TestKeywords(info->Unlock, false, nullptr);
}

bool CanPurchaseCEContent(const CEContentInfo* info) {
  if (!info) return false;
  // An entry that is not for sale needs no balance, whatever its Cost says.
  if (info->Purchase.empty()) return true;
  return HOMCECurrencyManager::Instance().CanAfford(info->Cost);
}

bool PurchaseCEContent(const CEContentInfo* info) {
  // Comes first so that an entry already bought, or not for sale, succeeds without being charged
  // again.
  if (IsCEContentPurchased(info, false)) return true;
  if (!CanPurchaseCEContent(info)) return false;
  HOMGameRMS* store = HOMGameRMS::Instance();
  // The store is checked before any balance is touched, since the purchase could not be recorded
  // without it.
  if (!store) return false;
  HOMCECurrencyManager::Instance().DeductCost(info->Cost);
  // The Purchase keywords set here are the ones IsCEContentPurchased tests, so this line is what
  // makes the entry count as bought.
  store->SetKeywordList(info->Purchase, false, nullptr, true);
  return true;
}

// ---------------------------------------------------------------- currencies

HOMCECurrencyManager& HOMCECurrencyManager::Instance() {
  if (!gCurrencies) {
    gCurrencies = new HOMCECurrencyManager;
    static bool atExit = false;
    // Destroy may be followed by a new Instance call; the static flag keeps the exit handler from
    // being registered a second time.
    if (!atExit) {
      atExit = true;
      std::atexit(&HOMCECurrencyManager::Destroy);
    }
  }
  return *gCurrencies;
}

void HOMCECurrencyManager::Destroy() {
  delete gCurrencies;
  // Reset to null so that a second Destroy does nothing and a later Instance call builds a new
  // manager.
  gCurrencies = nullptr;
}

void HOMCECurrencyManager::Read(CECurrencyInfo& currency) {
  // A negative balance means not read yet. Anything else is the cached value, so the store is
  // asked once until ResetBalances.
  if (currency.balance >= 0) return;
  HOMGameRMS* store = HOMGameRMS::Instance();
  currency.balance = store ? store->GetKeywordLevel(kBalancePrefix + currency.name) : 0;
  // A negative level from the store becomes 0, because a negative number would be taken for an
  // unread balance again.
  if (currency.balance < 0) currency.balance = 0;
}

HOMCECurrencyManager::CECurrencyInfo* HOMCECurrencyManager::FindCurrency(std::string_view name, bool create,
                                                                         bool read) {
  CECurrencyInfo* currency = set_.Find(name);
  // An empty name never creates a currency, so a stray entry in a cost list adds nothing.
  if (!currency && create && !name.empty()) {
    currency = new CECurrencyInfo;
    currency->name = std::string(name);
    // The same record goes into both: the set finds it by name, the list keeps the order of
    // registration for GetCurrencyAt.
    set_.Insert(name, currency);
    list_.push_back(currency);
  }
  if (currency && read) Read(*currency);
  return currency;
}

void HOMCECurrencyManager::AddToBalance(std::string_view name, int32_t delta) {
  // The stored balance is read before the change is applied, and a currency that was never
  // registered is left alone.
  CECurrencyInfo* currency = FindCurrency(name, false, true);
  if (!currency) return;
  // The sum is formed in 64 bits so that it cannot overflow, then clamped: 5 with -8 gives 0, and
  // 2147483000 with 1000 gives 2147483647.
  const int64_t sum = static_cast<int64_t>(currency->balance) + delta;
  currency->balance = sum < 0 ? 0 : sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
  // The whole new balance is written, not the change. Without a store only the cached value moves.
  if (HOMGameRMS* store = HOMGameRMS::Instance())
    store->SetKeywordList(kBalancePrefix + currency->name + "[" + std::to_string(currency->balance) + "]", false,
                          nullptr, false);
}

bool HOMCECurrencyManager::HasBalance(std::string_view name, int32_t amount) {
  CECurrencyInfo* currency = FindCurrency(name, false, true);
  // An unregistered currency fails even for an amount of 0, so CanAfford asks only about amounts
  // above it.
  return currency && currency->balance >= amount;
}

void HOMCECurrencyManager::RegisterCostCurrencies(std::string_view cost) {
  // Balances are not read here, so reading a catalogue does not touch the store.
  for (const CostItem& item : CostItems(cost)) FindCurrency(item.currency, true, false);
}

bool HOMCECurrencyManager::CanAfford(std::string_view cost) {
  for (const CostItem& item : CostItems(cost)) {
    // atoi stops at the first character that is not a digit, so "12x" counts as 12 and plain text
    // as 0.
    const int32_t amount = item.amount.empty() ? 0 : std::atoi(item.amount.c_str());
    // Amounts of zero or less ask for nothing, and an empty cost list is therefore affordable.
    if (amount > 0 && !HasBalance(item.currency, amount)) return false;
  }
  return true;
}

int32_t HOMCECurrencyManager::CostIn(std::string_view cost, std::string_view currency) {
  int32_t total = 0;
  for (const CostItem& item : CostItems(cost)) {
    const int32_t amount = item.amount.empty() ? 0 : std::atoi(item.amount.c_str());
    // Repeated entries add up and case is ignored: "coins[30],gems[2],Coins[5]" asked for "coins"
    // gives 35.
    if (amount > 0 && util::EqualsNoCase(item.currency, currency)) total += amount;
  }
  return total;
}

void HOMCECurrencyManager::DeductCost(std::string_view cost) {
  for (const CostItem& item : CostItems(cost)) {
    const int32_t amount = item.amount.empty() ? 0 : std::atoi(item.amount.c_str());
    // Each entry goes through AddToBalance with its sign turned, so it is clamped at 0 and stored
    // by itself. Affordability is not tested here; PurchaseCEContent does that beforehand.
    if (amount > 0) AddToBalance(item.currency, -amount);
  }
}

void HOMCECurrencyManager::ResetBalances() {
  // Marks the balances as unread, so the next Read fetches them from the store again. The
  // currencies stay registered and nothing is written.
  for (CECurrencyInfo* currency : list_) currency->balance = -1;
}

HOMCECurrencyManager::CECurrencyInfo* HOMCECurrencyManager::GetCurrencyAt(int index, int32_t* balance) {
  if (index < 0 || index >= GetCurrencyCount()) return nullptr;
  CECurrencyInfo* currency = list_[static_cast<size_t>(index)];
  // The balance is read only when the caller asks for it; otherwise the record's own balance may
  // still be the unread mark.
  if (balance) {
    Read(*currency);
    *balance = currency->balance;
  }
  return currency;
}

// ---------------------------------------------------------------- content types

BonusContentEnumerator& BonusContentEnumerator::Instance() {
  if (!gEnumerator) {
    gEnumerator = new BonusContentEnumerator;
    static bool atExit = false;
    // The same scheme as the currency manager: the exit handler is registered once, even if the
    // enumerator is destroyed and made again.
    if (!atExit) {
      atExit = true;
      std::atexit(&BonusContentEnumerator::Destroy);
    }
  }
  return *gEnumerator;
}

void BonusContentEnumerator::Destroy() {
  delete gEnumerator;
  gEnumerator = nullptr;
}

BonusContentEnumerator::BonusContentEnumerator() {
  // This type and the purchase type have no table behind them, so FindContentEntry returns null
  // for both.
  AddContentType(kStrategyGuide, "strategy_guide", nullptr);
  AddContentType(kWallpapers, "wallpapers",
                 [](std::string_view e) { return LookupIn(BuiltInstanceOf<WallpaperData>(), e); });
  AddContentType(kConceptArt, "concept_art",
                 [](std::string_view e) { return LookupIn(BuiltInstanceOf<ConceptArtData>(), e); });
  AddContentType(kSoundtrack, "soundtrack",
                 [](std::string_view e) { return LookupIn(BuiltInstanceOf<SoundtrackData>(), e); });
  AddContentType(kCutscenes, "cutscenes",
                 [](std::string_view e) { return LookupIn(BuiltInstanceOf<CutsceneData>(), e); });
  AddContentType(kMinigames, "minigames",
                 [](std::string_view e) { return LookupIn(BuiltInstanceOf<MinigameReplayData>(), e); });
  AddContentType(kPurchase, "purchase", nullptr);
}

void BonusContentEnumerator::AddContentType(int32_t type, const std::string& name, Lookup lookup) {
  // The first registration of a type stands; a repeated one is ignored, which keeps the set and
  // the list in step.
  if (Find(type)) return;
  auto* info = new BonusContentEnumInfo;
  info->name = name;
  info->type = type;
  info->lookup = std::move(lookup);
  set_.InsertByKey(static_cast<uint32_t>(type), info);
  list_.push_back(info);
}

BonusContentEnumerator::BonusContentEnumInfo* BonusContentEnumerator::Find(int32_t type) const {
  return set_.FindValue(static_cast<uint32_t>(type));
}

std::string BonusContentEnumerator::GetContentName(int32_t type) const {
  BonusContentEnumInfo* info = Find(type);
  return info ? info->name : "unknown";
}

int32_t BonusContentEnumerator::FindContentType(std::string_view name) const {
  // An empty name gives -1, the same answer as an unknown one. Disabled types are still found by
  // name.
  if (name.empty()) return -1;
  for (BonusContentEnumInfo* info : list_)
    if (util::EqualsNoCase(info->name, name)) return info->type;
  return -1;
}

bool BonusContentEnumerator::IsEnabled(int32_t type) const {
  BonusContentEnumInfo* info = Find(type);
  // An unknown type counts as disabled.
  return info && info->enabled;
}

void BonusContentEnumerator::SetEnabled(int32_t type, bool on) {
  if (BonusContentEnumInfo* info = Find(type)) info->enabled = on;
}

CEContentInfo* BonusContentEnumerator::FindContentEntry(std::string_view entry, int32_t type) const {
  if (entry.empty()) return nullptr;
  BonusContentEnumInfo* info = Find(type);
  // A disabled type hides its entries even though its table still holds them, and a type without a
  // lookup stops here before the call below.
  if (!info || !info->enabled || !info->lookup) return nullptr;
  return info->lookup(entry);
}

}  // namespace hom
