// The bonus catalogue: cost lists and currencies kept in keywords, buying,
// the unlock rules of the popups, the content types, and the tables' order.

#include <gtest/gtest.h>

#include <string>

#include "common/temp_dir.h"
#include "hom/data/minigame_data.h"
#include "hom/data_fixture.h"
#include "hom/ui/hom_ce_content.h"
#include "hom/ui/hom_ce_galleries.h"
#include "hom/ui/hom_ce_lists.h"

namespace {

// Drives the bonus catalogue through Lua tables written to disk and a keyword store, then reads
// prices, purchases and unlocks back as keyword levels. The currency manager and the content
// enumerator are singletons that outlive a test, so the fixture destroys both on the way in and on
// the way out; otherwise registered currencies, cached balances and enabled types would leak into
// the next test. A test writes its data files before it first asks for the table that reads them.
// A test that needs keywords makes its own store in folder_, since the balances live there and the
// manager just caches them.
class BonusCatalogue : public data_test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    hom::HOMCECurrencyManager::Destroy();
    hom::BonusContentEnumerator::Destroy();
  }
  // The catalogue's singletons go before the base class's teardown, the reverse of the order in
  // SetUp.
  void TearDown() override {
    hom::HOMCECurrencyManager::Destroy();
    hom::BonusContentEnumerator::Destroy();
    TableTest::TearDown();
  }
  static hom::HOMCECurrencyManager& Currencies() { return hom::HOMCECurrencyManager::Instance(); }
  testing_util::TempDir folder_;
};

// The lists' unlock rules with the developer's cheat switch reachable.
class CutsceneList : public hom::HOMCECutsceneListUI {
 public:
  // Writes the inherited flag directly. Nothing is overridden, so IsUnlocked runs exactly the rule
  // of the list class.
  void SetCheat(bool on) { cheat_ = on; }
};
class MinigameList : public hom::HOMCEMinigameListUI {
 public:
  void SetCheat(bool on) { cheat_ = on; }
};

// A cost entry is a name with an amount in brackets. Here gold[5] charges 5, while silver[0] and
// the bare gems charge nothing, yet all three are registered, in list order.
TEST_F(BonusCatalogue, ACostListRegistersEveryCurrencyAndChargesOnlyPositiveAmounts) {
  data_test::KeywordStore store(folder_.Path());
  store.Set("ceval_gold[9], ceval_silver[4], ceval_gems[2]");
  Currencies().RegisterCostCurrencies("gold[5],silver[0],gems");
  ASSERT_EQ(Currencies().GetCurrencyCount(), 3);
  EXPECT_EQ(Currencies().GetCurrencyAt(0)->name, "gold");
  EXPECT_EQ(Currencies().GetCurrencyAt(2)->name, "gems");
  // A balance of -1 means the keyword has not been read yet. That is why the level set on the next
  // line is the one the manager sees.
  EXPECT_EQ(Currencies().GetCurrencyAt(0)->balance, -1) << "registering reads nothing";
  // Set lowers gold from 9 to 5 and leaves the other two levels alone. The charge of 5 then lands
  // on exactly 0; had the 9 stayed, 4 would be left.
  store.Set("ceval_gold[5]");
  EXPECT_TRUE(Currencies().CanAfford("gold[5],silver[0],gems"));
  Currencies().DeductCost("gold[5],silver[0],gems");
  EXPECT_EQ(store.GetKeywordLevel("ceval_gold"), 0);
  EXPECT_EQ(store.GetKeywordLevel("ceval_silver"), 4);
  EXPECT_EQ(store.GetKeywordLevel("ceval_gems"), 2);
  // Another letter case names the same currency, whose keyword keeps the
  // name as first registered.
  Currencies().RegisterCostCurrencies("GOLD[1]; Gold[2] | gold[-4], gold[x]");
  EXPECT_EQ(Currencies().GetCurrencyCount(), 3);
  // The balance goes from 0 to 6 and is written to ceval_gold, so a price of 7 fails two lines
  // further on.
  Currencies().AddToBalance("GOLD", 6);
  EXPECT_EQ(store.GetKeywordLevel("ceval_gold"), 6);
  EXPECT_FALSE(Currencies().CanAfford("Gold[7]"));
  EXPECT_TRUE(Currencies().CanAfford("gold[-4], gold[x], gold[0]")) << "what costs nothing is always affordable";
  // 6 - 100 would be -94; the balance is clamped to 0 before it reaches the keyword.
  Currencies().AddToBalance("gold", -100);
  EXPECT_EQ(store.GetKeywordLevel("ceval_gold"), 0) << "a balance never goes below nothing";
  Currencies().AddToBalance("copper", 5);
  EXPECT_EQ(Currencies().FindCurrency("copper", false, false), nullptr) << "an unknown currency is not made by paying";
}

TEST_F(BonusCatalogue, BuyingPaysTheCostAndSetsThePurchaseKeywordsOrChangesNothing) {
  data_test::KeywordStore store(folder_.Path());
  // Name identifies the entry, Cost is its price, and Purchase is the keyword that records the
  // sale.
  hom::CutsceneInfo entry;
  entry.Name = "keeper_youth";
  entry.Purchase = "keeper_youth_bought";
  entry.Cost = "coins[5]";
  Currencies().RegisterCostCurrencies(entry.Cost);
  // 3 held against a price of 5, so both the check and the purchase itself must refuse.
  store.Set("ceval_coins[3]");
  EXPECT_FALSE(hom::CanPurchaseCEContent(&entry));
  EXPECT_FALSE(hom::PurchaseCEContent(&entry));
  EXPECT_EQ(store.GetKeywordLevel("ceval_coins"), 3) << "a refused purchase takes nothing";
  EXPECT_FALSE(store.TestKeywords("keeper_youth_bought", false, nullptr));

  store.Set("ceval_coins[7]");
  // The refused attempt may have cached the 3. The store was changed without going through the
  // manager, so the cache is dropped to have the new 7 read; 7 - 5 then leaves 2.
  Currencies().ResetBalances();
  EXPECT_TRUE(hom::PurchaseCEContent(&entry));
  EXPECT_EQ(store.GetKeywordLevel("ceval_coins"), 2);
  // Starts at a value the call must overwrite, so an out parameter left untouched would fail the
  // check.
  int32_t balance = -1;
  Currencies().GetCurrencyAt(0, &balance);
  EXPECT_EQ(balance, 2) << "the cached balance follows the keyword";
  EXPECT_TRUE(store.TestKeywords("keeper_youth_bought", false, nullptr));
  EXPECT_TRUE(hom::IsCEContentPurchased(&entry, true));
  // With 2 coins left the price of 5 could not be met, so success here shows that the purchase
  // keyword is looked at before the balance.
  EXPECT_TRUE(hom::PurchaseCEContent(&entry)) << "bought already";
  EXPECT_EQ(store.GetKeywordLevel("ceval_coins"), 2) << "and not paid twice";

  // Without a record store nothing is bought or paid.
  store.SetInstance(nullptr);
  // The copy gets a purchase keyword of its own; with the old one it could pass as bought already.
  hom::CutsceneInfo other = entry;
  other.Purchase = "other_bought";
  EXPECT_FALSE(hom::PurchaseCEContent(&other));
  EXPECT_FALSE(hom::PurchaseCEContent(nullptr));
  // The store is put back before it leaves scope, so it is the current instance again when it is
  // destroyed.
  store.SetInstance(&store);
}

TEST_F(BonusCatalogue, EachPopupHasItsUnlockRule) {
  // desk has a completion keyword and chest has none, which is what separates the two minigame
  // cases at the end of this test.
  Write("infos/minigames.lua",
        "Minigames = { { Name = 'desk', Type = 'ho', CompletedKeyword = 'desk_done' },"
        " { Name = 'chest', Type = 'password' } }\n");
  data_test::KeywordStore store(folder_.Path());
  // These two are set; door_shut, b_bought and d_bought stay unset, so conditions and purchases in
  // the rows below can fail.
  store.Set("door_open, youth_bought");
  // One entry with the answers expected from the common rule, the concept art popup and the
  // cutscene popup. The rules differ in two rows: a free entry is shut as a cutscene, because
  // a_unlocked is not set, and a purchase does not stand in for a failed condition in concept art.
  struct Row {
    const char* what;
    const char* name;
    const char* unlock;
    const char* purchase;
    bool common;
    bool conceptArt;
    bool cutscene;
  };
  const Row rows[] = {
      {"free", "a", "", "", true, true, false},
      {"its condition holds", "b", "door_open", "b_bought", true, true, true},
      {"its condition fails, not for sale: stays shut", "c", "door_shut", "", false, false, false},
      {"its condition holds, not for sale", "f", "door_open", "", true, true, true},
      {"its condition fails, not bought", "d", "door_shut", "d_bought", false, false, false},
      {"its condition fails, bought", "e", "door_shut", "youth_bought", true, false, true},
  };
  CutsceneList cutscenes;
  hom::HOMCEConceptArtUI conceptArt;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    hom::CutsceneInfo info;
    info.Name = row.name;
    info.Unlock = row.unlock;
    info.Purchase = row.purchase;
    EXPECT_EQ(hom::IsCEContentUnlocked(&info), row.common);
    EXPECT_EQ(conceptArt.IsUnlocked(&info), row.conceptArt);
    EXPECT_EQ(cutscenes.IsUnlocked(&info), row.cutscene);
  }
  EXPECT_FALSE(hom::IsCEContentUnlocked(nullptr));

  // A cutscene without a condition opens with its story's "_unlocked"
  // keyword, the bracketed parameters left out; cheat opens all.
  hom::CutsceneInfo story;
  story.Name = "arrival[fast]";
  EXPECT_FALSE(cutscenes.IsUnlocked(&story));
  store.Set("arrival_unlocked");
  EXPECT_TRUE(cutscenes.IsUnlocked(&story));
  // No secret_unlocked keyword is set, so cheat alone can open this one.
  hom::CutsceneInfo locked;
  locked.Name = "secret";
  cutscenes.SetCheat(true);
  EXPECT_TRUE(cutscenes.IsUnlocked(&locked));

  // A minigame opens once done (whatever its purchase), is free with
  // neither a purchase nor a completion keyword, and needs its minigame.
  MinigameList minigames;
  // Neither desk_done nor desk_bought is set yet, so it starts closed. Setting desk_done opens it
  // although desk_bought is still missing.
  hom::MinigameReplayInfo desk;
  desk.Name = "desk";
  desk.Purchase = "desk_bought";
  EXPECT_FALSE(minigames.IsUnlocked(&desk));
  store.Set("desk_done");
  EXPECT_TRUE(minigames.IsUnlocked(&desk));
  hom::MinigameReplayInfo chest;
  chest.Name = "chest";
  EXPECT_TRUE(minigames.IsUnlocked(&chest));
  chest.Unlock = "door_shut";
  EXPECT_FALSE(minigames.IsUnlocked(&chest)) << "a failing condition closes it";
  hom::MinigameReplayInfo missing;
  missing.Name = "no_such_minigame";
  // Existence is tested ahead of the cheat flag: chest opens despite its failing condition, the
  // unknown name does not.
  minigames.SetCheat(true);
  EXPECT_TRUE(minigames.IsUnlocked(&chest)) << "cheat opens it";
  EXPECT_FALSE(minigames.IsUnlocked(&missing)) << "not even cheat opens a minigame that does not exist";
}

// A type is an index, found by name without regard to case. An unknown or empty name gives -1, and
// an index past the end is named "unknown" and counts as disabled.
TEST_F(BonusCatalogue, ContentTypesAreFoundByNameAndLookUpOnlyOnceEnabled) {
  hom::BonusContentEnumerator& types = hom::BonusContentEnumerator::Instance();
  EXPECT_EQ(types.FindContentType("SOUNDTRACK"), 3);
  EXPECT_EQ(types.FindContentType("concept_art"), 2);
  EXPECT_EQ(types.FindContentType(""), -1);
  EXPECT_EQ(types.FindContentType("music"), -1);
  EXPECT_EQ(types.GetContentName(6), "purchase");
  EXPECT_EQ(types.GetContentName(9), "unknown");
  EXPECT_FALSE(types.IsEnabled(9));

  Write("infos/soundtrack.lua",
        "Soundtrack = { { Name = 'theme', Title = 'one' }, { Name = 'THEME', Title = 'two' }, { Title = 'nameless' },"
        " { Name = 'waltz' } }\n");
  // The table is loaded here already, so the failed lookup that follows comes from the type being
  // disabled and not from missing data.
  hom::SoundtrackData* table = hom::SoundtrackData::Instance();
  EXPECT_EQ(types.FindContentEntry("theme", 3), nullptr) << "not before the soundtrack popup is set up";
  types.SetEnabled(3, true);
  hom::CEContentInfo* theme = types.FindContentEntry("Theme", 3);
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(static_cast<hom::SoundtrackInfo*>(theme)->Title, "one") << "the first of two equal names";
  EXPECT_EQ(types.FindContentEntry("", 3), nullptr);
  EXPECT_EQ(types.FindContentEntry("theme", 0), nullptr) << "the guide has no entries";
  // Four rows leave two entries: the repeated THEME and the nameless row are dropped. Positions
  // count kept entries, so waltz, the fourth row, sits at index 1, and an index outside 0 to 1
  // gives null.
  ASSERT_EQ(table->Count(), 2);
  EXPECT_EQ(table->GetAt(0)->Title, "one");
  EXPECT_EQ(table->GetAt(1)->Name, "waltz");
  EXPECT_EQ(table->GetAt(2), nullptr);
  EXPECT_EQ(table->GetAt(-1), nullptr);
}

TEST_F(BonusCatalogue, ReplayTablesKeepTheirFileOrderOverANamelessRow) {
  Write("infos/cutscene_list.lua",
        "CutsceneList = { { Name = 'first' }, { Title = 'nameless' }, { Name = 'third', Cost = 'coins[3]' } }\n");
  Write("infos/minigame_replay.lua", "MinigameReplay = { { Name = 'a' }, { Title = 'x' }, { Name = 'b', Room = 'r' } }\n");
  Write("infos/wallpapers.lua",
        "Wallpapers = { { Name = 'w', Icon4x3 = 'small', Icon16x9 = 'wide', Image16x9 = 'big' } }\n");
  hom::LoadBonusContentTables();
  hom::CutsceneData* cutscenes = hom::CutsceneData::Instance();
  ASSERT_EQ(cutscenes->Count(), 2);
  EXPECT_EQ(cutscenes->Find("first")->order, 0);
  // Rows are numbered before the nameless one is dropped, giving 0 and 2. The replay table below
  // numbers kept rows instead, so its third row gets order 1.
  EXPECT_EQ(cutscenes->Find("third")->order, 2) << "the nameless row is counted";
  EXPECT_NE(Currencies().FindCurrency("coins", false, false), nullptr) << "loading registers the currencies";
  hom::MinigameReplayData* minigames = hom::MinigameReplayData::Instance();
  ASSERT_EQ(minigames->Count(), 2);
  EXPECT_EQ(minigames->Find("b")->order, 1);
  EXPECT_EQ(minigames->Find("b")->Room, "r");
  hom::WallpaperInfo* wall = hom::WallpaperData::Instance()->Find("w");
  ASSERT_NE(wall, nullptr);
  // Index 0 holds the 4x3 picture and index 1 the 16x9 one; index 2 has no aspect and is named
  // "unknown".
  EXPECT_EQ(wall->Icon[0], "small");
  EXPECT_EQ(wall->Icon[1], "wide");
  EXPECT_EQ(wall->Image[1], "big");
  EXPECT_STREQ(hom::WallpaperAspectName(2), "unknown");
}

}  // namespace
