#include "core/named_set.h"
#include "core/spare_blocks.h"
#include "core/named_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "base/hash.h"
#include "base/log.h"
#include "common/log_capture.h"
#include "core/hashed_name.h"

namespace {

// Counts the live instances, so that tests see who deleted what.
struct Counted {
  static int alive;
  explicit Counted(int v = 0) : value(v) { ++alive; }
  ~Counted() { --alive; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  int value;
};
int Counted::alive = 0;

using testing_util::LogCapture;

// --- Hashes -----------------------------------------------------------------

TEST(NameHash, KnownValues) {
  const uint32_t seedStep = 17u * 65599u;  // 1115183
  struct Case {
    const char* text;
    bool ignoreCase;
    uint32_t expected;
  } cases[] = {
      {"", false, 17},
      {"", true, 17},
      {"a", false, 1115214},
      {"a", true, 1115246},
      {"A", true, 1115246},
      {"A", false, 1115246},
      {"\xE9", false, seedStep ^ static_cast<uint32_t>(-23)},
      {"\xE9", true, seedStep ^ static_cast<uint32_t>(-23)},
      {"z", true, seedStep ^ 'Z'},
      {"{", true, seedStep ^ '{'},  // only a..z change case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(util::HashString(c.text, c.ignoreCase), c.expected);
  }
  EXPECT_EQ(util::HashNoCase("Infos/Rooms"), util::HashString("INFOS/ROOMS"));
  const unsigned char byte = 0xE9;
  EXPECT_EQ(util::HashBytes(&byte, 1), seedStep ^ 233u);
}

// The quick comparison folds a word at a time; it must fold exactly the bytes
// the name hash folds, in every lane.
TEST(NameHash, WordFoldMatchesTheHashRule) {
  for (int lane = 0; lane < 8; ++lane) {
    for (int b = 0; b < 256; ++b) {
      // Neighbours on both sides of the letter ranges, and the lane under test.
      unsigned char bytes[8] = {'a', 'z', '`', '{', '@', '[', 'A', 0xE1};
      bytes[lane] = static_cast<unsigned char>(b);
      uint64_t word;
      std::memcpy(&word, bytes, sizeof(word));
      const uint64_t folded = num::detail::FoldWord(word);
      unsigned char out[8];
      std::memcpy(out, &folded, sizeof(out));
      for (int l = 0; l < 8; ++l) {
        const unsigned char expected = (bytes[l] >= 'a' && bytes[l] <= 'z') ? bytes[l] - 32 : bytes[l];
        ASSERT_EQ(out[l], expected) << "lane " << lane << " byte " << b;
      }
    }
  }
}

// A missing name's hash starts from the remembered hash of its first
// characters: the answer is the engine's hash of the whole name, whether the
// prefix was seen before, seen under another slot's prefix, or never.
TEST(NameHash, RememberedPrefixesGiveTheEngineHash) {
  std::vector<std::string> names;
  for (const char* prefix : {"infos/items/item_", "INFOS/ITEMS/ITEM_", "infos/items/iten_", "ui/panels/panel_x",
                             "0123456789abcdef", "0123456789ABCDEF!", "\xE9t\xE9/caf\xE9/entr\xE9" "e_"})
    for (const char* rest : {"", "1", "key_0042", "a much longer tail than the prefix itself"})
      names.push_back(std::string(prefix) + rest);
  for (int round = 0; round < 2; ++round)
    for (const std::string& n : names) {
      EXPECT_EQ(num::detail::HashOfForm(n.data(), n.size()), util::HashString(n)) << n;
      std::string upper = n;
      for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      EXPECT_EQ(num::detail::HashOfForm(upper.data(), upper.size()), util::HashNoCase(n)) << n;
      // Folded on the way, from the name as written, under either rule.
      EXPECT_EQ(num::detail::HashOfName(n, true), util::HashNoCase(n)) << n;
      EXPECT_EQ(num::detail::HashOfName(n, false), util::HashString(n)) << n;
      EXPECT_EQ(num::detail::HashOfName(upper, false), util::HashNoCase(n)) << n;
    }
}

// Large blocks a set lets go of serve the next set of the thread; small
// ones and ones far too large for a request do not.
TEST(SpareBlocks, ALargeBlockServesTheNextRequestOfItsSize) {
  void* big = num::detail::TakeBlock(200 * 1024);
  num::detail::GiveBlock(big, 200 * 1024);
  EXPECT_EQ(num::detail::TakeBlock(150 * 1024), big);
  num::detail::GiveBlock(big, 150 * 1024);
  void* other = num::detail::TakeBlock(40 * 1024);  // the kept one would waste more than it holds
  EXPECT_NE(other, big);
  void* larger = num::detail::TakeBlock(300 * 1024);
  EXPECT_NE(larger, big) << "too small for it";
  num::detail::GiveBlock(larger, 300 * 1024);
  num::detail::GiveBlock(other, 40 * 1024);
  void* small = num::detail::TakeBlock(1024);
  num::detail::GiveBlock(small, 1024);
  // Sets made, filled and freed in turn keep working on recycled memory.
  for (int round = 0; round < 3; ++round) {
    num::NamedSet<int*> set(false);
    std::vector<int> values(5000);
    set.Reserve(5000);
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(set.Insert("entry_" + std::to_string(i), &values[i]));
    for (int i = 0; i < 5000; i += 2) ASSERT_TRUE(set.Remove("ENTRY_" + std::to_string(i)));
    EXPECT_EQ(set.Count(), 2500);
    EXPECT_EQ(set.Find("entry_4999"), &values[4999]);
    EXPECT_TRUE(set.IsConsistent());
  }
}

TEST(HashedName, HashAndMatching) {
  util::HashedName empty;
  EXPECT_EQ(empty.GetHash(), -1);
  EXPECT_FALSE(empty.Matches(""));
  EXPECT_FALSE(empty.Matches("a"));

  util::HashedName name("Kitchen");
  EXPECT_EQ(name.GetName(), "Kitchen");
  EXPECT_EQ(name.GetHash(), static_cast<int32_t>(util::HashNoCase("KITCHEN")));
  EXPECT_TRUE(name.Matches("kitchen"));
  EXPECT_FALSE(name.Matches("kitchen2"));
  EXPECT_FALSE(name.Matches(""));

  name.Assign("");
  EXPECT_EQ(name.GetHash(), -1);
  EXPECT_TRUE(name.GetName().empty());
  EXPECT_EQ(name, empty);
  EXPECT_EQ(util::HashedName("a"), util::HashedName("A"));
}

// --- NamedSet ---------------------------------------------------------------

TEST(NamedSet, CaseRuleAndDuplicateReport) {
  struct Case {
    bool ignoreCase;
    bool report;
    bool secondAdded;
    size_t lines;
  } cases[] = {
      {true, true, false, 1},
      {true, false, false, 0},
      {false, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ignoreCase " << c.ignoreCase << " report " << c.report);
    LogCapture log;
    num::NamedSet<Counted*> set(true, c.ignoreCase, c.report);
    Counted* first = new Counted(1);
    Counted* second = new Counted(2);
    EXPECT_TRUE(set.Insert("room_kitchen", first));
    EXPECT_EQ(set.Insert("ROOM_KITCHEN", second), c.secondAdded);
    if (!c.secondAdded) delete second;  // a refused value is not taken
    EXPECT_EQ(set.Count(), c.secondAdded ? 2 : 1);
    EXPECT_EQ(set.Find("room_kitchen"), first);
    ASSERT_EQ(log.Lines().size(), c.lines);
    if (c.lines) {
      EXPECT_EQ(log.Lines()[0].level, static_cast<uint32_t>(MSG_BADDATA));
      EXPECT_NE(log.Lines()[0].text.find("Duplicate named set entry: ROOM_KITCHEN"), std::string::npos)
          << log.Lines()[0].text;
    }
  }
  EXPECT_EQ(Counted::alive, 0);
}

TEST(NamedSet, KeysAndKeyDuplicates) {
  LogCapture log;
  int a = 1, b = 2;
  num::NamedSet<int*> set(false, true, true);
  EXPECT_TRUE(set.InsertByKey(42, &a));
  EXPECT_FALSE(set.InsertByKey(42, &b));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("Duplicate named set key: 42"), std::string::npos) << log.Lines()[0].text;
  EXPECT_EQ(set.FindValue(42), &a);
  EXPECT_STREQ(set.GetNameAt(0), "");

  // A name and a key meet when the key is the name's hash under the set's rule.
  EXPECT_TRUE(set.Insert("Door", &b));
  EXPECT_EQ(set.FindValue(util::HashNoCase("DOOR")), &b);
  EXPECT_EQ(set.FindValue(util::HashedName("door").GetKey()), &b);
  EXPECT_EQ(set.Find("missing"), nullptr);
  EXPECT_EQ(set.FindValue(7), nullptr);
}

// "room_awa9" and "room_qx1v" have the same case-sensitive hash: to the set
// they are one name, whichever spelling is stored.
TEST(NamedSet, NamesOfEqualHashAreOneEntry) {
  ASSERT_EQ(util::HashString("room_awa9"), util::HashString("room_qx1v"));
  int a = 1, b = 2, c = 3;
  num::NamedSet<int*> set(false, false, false);
  EXPECT_TRUE(set.Insert("room_awa9", &a));
  EXPECT_FALSE(set.Insert("room_qx1v", &b));
  EXPECT_EQ(set.Find("room_qx1v"), &a);
  EXPECT_TRUE(set.Contains("room_qx1v"));
  EXPECT_EQ(set.IndexOf("room_qx1v"), 0);

  EXPECT_TRUE(set.AddOrReplace("room_qx1v", &c, true));
  EXPECT_STREQ(set.GetNameAt(0), "room_qx1v");
  EXPECT_EQ(set.Find("room_awa9"), &c);
  EXPECT_EQ(set.Find("room_qx1v"), &c);

  EXPECT_TRUE(set.Remove("room_awa9", false));
  EXPECT_EQ(set.Count(), 0);
  EXPECT_EQ(set.Find("room_qx1v"), nullptr);
}

TEST(KeyIndex, KeysFiledMoreThanOnce) {
  num::detail::KeyIndex index;
  for (uint32_t pos = 0; pos < 40; ++pos) index.Insert(pos % 4 == 0 ? 7 : 1000 + pos, pos);
  auto find7 = [&](uint32_t wanted) { return index.FindIf(7, [wanted](uint32_t p) { return p == wanted; }); };
  EXPECT_EQ(find7(12), 12u);
  index.Erase(7, 12);
  EXPECT_EQ(find7(12), num::detail::KeyIndex::kNone);
  EXPECT_EQ(find7(16), 16u);
  index.MovePosition(7, 16, 99);
  EXPECT_EQ(find7(99), 99u);
  EXPECT_EQ(index.Count(), 39u);
  for (uint32_t pos = 1; pos < 40; ++pos) {
    if (pos % 4 != 0) {
      EXPECT_EQ(index.Find(1000 + pos), pos);
    }
  }
}

TEST(KeyIndex, ResetShrinksATableLeftLargeAndFitsTheRefill) {
  num::detail::KeyIndex index;
  for (uint32_t pos = 0; pos < 2000; ++pos) index.Insert(pos * 2654435761u, pos);
  const uint32_t large = index.Capacity();
  index.ResetFor(30);
  EXPECT_EQ(index.Count(), 0u);
  EXPECT_LT(index.Capacity(), large / 8);
  EXPECT_EQ(index.Find(0), num::detail::KeyIndex::kNone);
  const uint32_t fitted = index.Capacity();
  for (uint32_t pos = 0; pos < 30; ++pos) index.Insert(pos * 2654435761u, pos);
  EXPECT_EQ(index.Capacity(), fitted);
  for (uint32_t pos = 0; pos < 30; ++pos) EXPECT_EQ(index.Find(pos * 2654435761u), pos);
}

// Emptied in several orders, with names too long for the quick match among
// them, twice over: after every removal the set agrees with itself and finds
// exactly the names left, and once empty it fills again as new.
TEST(NamedSet, EmptiedInAnyOrderFindsWhatIsLeft) {
  constexpr int kCount = 600;
  std::vector<std::string> names;
  for (int i = 0; i < kCount; ++i)
    names.push_back(i % 50 == 0 ? std::string(130, 'x') + std::to_string(i) : "infos/rooms/room_" + std::to_string(i));
  std::vector<int> values(kCount);
  struct Order {
    const char* what;
    std::vector<int> indices;
  };
  std::vector<Order> orders(3);
  orders[0].what = "shuffled";
  orders[1].what = "from the front";
  orders[2].what = "every other, then the rest";
  for (int i = 0; i < kCount; ++i) {
    orders[0].indices.push_back((i * 389) % kCount);
    orders[1].indices.push_back(i);
  }
  for (int i = 0; i < kCount; i += 2) orders[2].indices.push_back(i);
  for (int i = kCount - 1; i > 0; i -= 2) orders[2].indices.push_back(i);
  for (const Order& order : orders) {
    SCOPED_TRACE(order.what);
    num::NamedSet<int*> set(false, true, false);
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < kCount; ++i) ASSERT_TRUE(set.Insert(names[static_cast<size_t>(i)], &values[i]));
      std::vector<bool> gone(kCount, false);
      for (size_t step = 0; step < order.indices.size(); ++step) {
        const int k = order.indices[step];
        ASSERT_TRUE(set.Remove(names[static_cast<size_t>(k)], false)) << step;
        gone[static_cast<size_t>(k)] = true;
        ASSERT_LE(set.GapCount(), set.Count() + 1);
        if (step % 37 != 0 && step + 1 != order.indices.size()) continue;
        ASSERT_TRUE(set.IsConsistent()) << step;
        for (int i = 0; i < kCount; ++i)
          ASSERT_EQ(set.Find(names[static_cast<size_t>(i)]), gone[static_cast<size_t>(i)] ? nullptr : &values[i])
              << step << " " << i;
      }
      ASSERT_EQ(set.Count(), 0);
      ASSERT_EQ(set.GapCount(), 0);
    }
  }
}

TEST(NamedSet, OwnershipOnRemoveDeleteAllAndDestruction) {
  {
    num::NamedSet<Counted*> owning;  // owning, ignoring case
    for (int i = 0; i < 5; ++i) owning.Insert("n" + std::to_string(i), new Counted(i));
    EXPECT_EQ(Counted::alive, 5);
    EXPECT_TRUE(owning.Remove("N0", true));
    EXPECT_EQ(Counted::alive, 4);
    Counted* kept = owning.Find("n1");
    EXPECT_TRUE(owning.Remove("n1", false));
    EXPECT_EQ(Counted::alive, 4);
    delete kept;
    EXPECT_FALSE(owning.Remove("n1", true));  // absent: nothing happens
    EXPECT_EQ(owning.Count(), 3);
    owning.DeleteAll();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(owning.Count(), 0);
    EXPECT_EQ(owning.Find("n2"), nullptr);
    owning.Insert("again", new Counted);  // usable after DeleteAll; deleted with the set
  }
  EXPECT_EQ(Counted::alive, 0);

  Counted outside[3];
  {
    num::NamedSet<Counted*> borrowing(false);
    for (int i = 0; i < 3; ++i) borrowing.Insert("b" + std::to_string(i), &outside[i]);
    borrowing.Remove("b0", true);  // a set that does not own leaves the value alive
    borrowing.DeleteAll();
    borrowing.Insert("b1", &outside[1]);
  }
  EXPECT_EQ(Counted::alive, 3);
}

TEST(NamedSet, AddOrReplace) {
  num::NamedSet<Counted*> set;
  Counted* first = new Counted(1);
  Counted* refused = new Counted(2);
  Counted* empty = new Counted(3);
  EXPECT_FALSE(set.AddOrReplace("", empty, true));  // empty names are ignored
  EXPECT_TRUE(set.AddOrReplace("Item", first, false));
  EXPECT_FALSE(set.AddOrReplace("ITEM", refused, false));
  EXPECT_EQ(set.Find("item"), first);
  EXPECT_TRUE(set.AddOrReplace("ITEM", refused, true));  // the replaced value is deleted
  EXPECT_EQ(set.Find("item"), refused);
  EXPECT_STREQ(set.GetNameAt(0), "ITEM");
  EXPECT_EQ(Counted::alive, 2);
  delete empty;
  set.DeleteAll();
  EXPECT_EQ(Counted::alive, 0);
}

TEST(NamedSet, PositionsOutOfRange) {
  num::NamedSet<Counted*> set;
  EXPECT_EQ(set.GetAt(0), nullptr);
  EXPECT_EQ(set.GetNameAt(0), nullptr);
  set.Insert("only", new Counted);
  EXPECT_NE(set.GetAt(0), nullptr);
  EXPECT_STREQ(set.GetNameAt(0), "only");
  EXPECT_EQ(set.GetAt(-1), nullptr);
  EXPECT_EQ(set.GetAt(set.Count()), nullptr);
  EXPECT_EQ(set.GetNameAt(-1), nullptr);
  EXPECT_EQ(set.GetNameAt(set.Count()), nullptr);
}

// A long random run against a plain list: insertion order, names, lookups and
// positions must agree after every kind of change, including removals that
// move the tail, names spelt in another case, names too long for the quick
// comparison, and replaced spellings.
class NamedSetRandomRun : public testing::TestWithParam<bool> {};

TEST_P(NamedSetRandomRun, MatchesAList) {
  const bool ignoreCase = GetParam();
  struct Model {
    std::string name;
    int* value;
    std::string canonical;  // the name as the case rule compares it
  };
  std::vector<int> storage(4000);
  num::NamedSet<int*> set(false, ignoreCase, false);
  std::vector<Model> model;
  uint32_t rng = 12345;
  auto next = [&rng] {
    rng = rng * 1103515245u + 12345u;
    return rng >> 8;
  };
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  // Another spelling of the same name under the set's case rule.
  auto respell = [&](const std::string& name) {
    std::string s = name;
    if (ignoreCase)
      for (char& c : s) c = static_cast<char>(next() % 2 ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  auto canonical = [&](const std::string& name) { return ignoreCase ? lower(name) : name; };
  auto find = [&](const std::string& name) {
    const std::string c = canonical(name);
    return std::find_if(model.begin(), model.end(), [&](const Model& m) { return m.canonical == c; });
  };
  for (int step = 0; step < 20000; ++step) {
    const uint32_t op = next() % 20;
    if (op < 11 || model.empty()) {
      const uint32_t n = next() % 3000;
      std::string name = "infos/rooms/room_" + std::to_string(n);
      if (n % 16 == 0) name += "/" + std::string(110 + n % 20, 'q');  // beyond the quick comparison
      name = respell(name);
      int* value = &storage[next() % storage.size()];
      const bool present = find(name) != model.end();
      ASSERT_EQ(set.Insert(name, value), !present);
      if (!present) model.push_back({name, value, canonical(name)});
    } else if (op < 17) {
      const size_t at = next() % model.size();
      ASSERT_TRUE(set.Remove(respell(model[at].name), false));
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (op < 18) {
      const size_t at = next() % model.size();
      Model& m = model[at];
      m.name = respell(m.name);
      m.value = &storage[next() % storage.size()];
      ASSERT_TRUE(set.AddOrReplace(m.name, m.value, true));
    } else {
      const size_t at = next() % model.size();
      const std::string spelling = respell(model[at].name);
      ASSERT_EQ(set.Find(spelling), model[at].value) << spelling;
      ASSERT_EQ(set.IndexOf(spelling), static_cast<int>(at));
      ASSERT_EQ(set.Find(spelling + "x"), nullptr);
    }
    if (step % 500 == 0 || step == 19999) {
      ASSERT_TRUE(set.IsConsistent());
      ASSERT_EQ(set.Count(), static_cast<int>(model.size()));
      for (size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(set.GetAt(static_cast<int>(i)), model[i].value);
        ASSERT_EQ(set.GetNameAt(static_cast<int>(i)), model[i].name);
        ASSERT_EQ(set.Find(model[i].name), model[i].value);
        ASSERT_EQ(set.FindValue(set.KeyOf(model[i].name)), model[i].value);
      }
      size_t i = 0;
      for (auto it = set.begin(); it != set.end(); ++it, ++i) ASSERT_EQ(it.Name(), model[i].name);
      ASSERT_EQ(i, model.size());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CaseRules, NamedSetRandomRun, testing::Bool());

// A removed name is missing afterwards under any spelling, while its
// neighbours stay; and a name whose quick comparison finds nothing is still
// found through the engine's hash of it as written (a key filed alone),
// under the set's case rule, whether its first characters were seen before.
TEST(NamedSet, MissingNamesAfterRemovalsAndKeysFoundByTheirName) {
  for (const bool ignoreCase : {false, true}) {
    SCOPED_TRACE(ignoreCase ? "ignoring case" : "case sensitive");
    num::NamedSet<int*> set(false, ignoreCase, false);
    std::vector<int> values(200);
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) names.push_back("infos/rooms/room_" + std::to_string(i) + "_Lamp");
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(set.Insert(names[i], &values[i]));
    for (int i = 0; i < 200; i += 2) ASSERT_TRUE(set.Remove(names[i], false));
    for (int i = 0; i < 200; ++i) {
      std::string upper = names[i];
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      const bool kept = i % 2 == 1;
      EXPECT_EQ(set.Find(names[i]), kept ? &values[i] : nullptr) << names[i];
      EXPECT_EQ(set.Find(upper), kept && ignoreCase ? &values[i] : nullptr) << upper;
      EXPECT_EQ(set.Contains(names[i] + "_"), false);
    }

    int lamp = 0;
    ASSERT_TRUE(set.InsertByKey(set.KeyOf("infos/items/Oil_Lamp"), &lamp));
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(set.Find("infos/items/Oil_Lamp"), &lamp);
      EXPECT_EQ(set.Find("INFOS/ITEMS/OIL_LAMP"), ignoreCase ? &lamp : nullptr);
      EXPECT_EQ(set.Find("infos/items/oil_lamp"), ignoreCase ? &lamp : nullptr);
      EXPECT_EQ(set.Find("infos/items/Oil_Lam"), nullptr);
    }
    EXPECT_TRUE(set.IsConsistent());
  }
}

TEST(NamedSet, KeysThatDifferOnlyInHighBits) {
  num::NamedSet<int*> set(false);
  std::vector<int> values(512);
  for (uint32_t i = 0; i < 512; ++i) ASSERT_TRUE(set.InsertByKey(i << 23, &values[i]));
  for (uint32_t i = 0; i < 512; i += 2) ASSERT_TRUE(set.RemoveByKey(i << 23, false));
  for (uint32_t i = 0; i < 512; ++i) ASSERT_EQ(set.FindValue(i << 23), (i % 2) ? &values[i] : nullptr);
  for (int i = 0; i < set.Count(); ++i) ASSERT_EQ(set.GetAt(i), &values[2 * i + 1]);
}

TEST(NamedSet, ForEachToleratesChangesFromItsCallbacks) {
  num::NamedSet<Counted*> set;
  for (int i = 0; i < 6; ++i) set.Insert("e" + std::to_string(i), new Counted(i));

  struct Walk {
    num::NamedSet<Counted*>* set;
    std::vector<int> seen;
  } walk{&set, {}};
  set.ForEach(
      [](Counted* c, void* context) {
        Walk& w = *static_cast<Walk*>(context);
        w.seen.push_back(c->value);
        if (c->value == 1) {
          w.set->Remove("e1", true);  // itself
          w.set->Remove("e3", true);  // one not reached yet
          w.set->Insert("late", new Counted(99));
          // Positions stay meaningful while the walk runs.
          EXPECT_EQ(w.set->GetAt(1)->value, 2);
          EXPECT_STREQ(w.set->GetNameAt(4), "late");
          EXPECT_TRUE(w.set->IsConsistent());
        }
      },
      &walk);
  EXPECT_EQ(walk.seen, (std::vector<int>{0, 1, 2, 4, 5}));
  EXPECT_TRUE(set.IsConsistent());
  const char* expected[] = {"e0", "e2", "e4", "e5", "late"};
  ASSERT_EQ(set.Count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(set.GetNameAt(i), expected[i]);
    EXPECT_EQ(set.Find(expected[i]), set.GetAt(i));
  }
  EXPECT_EQ(Counted::alive, 5);

  // Emptying the set from a callback ends the walk.
  int calls = 0;
  set.ForEach(
      [&calls, &set](Counted*, void*) {
        ++calls;
        set.DeleteAll();
      },
      nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Counted::alive, 0);
}

// Bulk removals (a keyword clear, a loader's queue taken from the front) keep
// the order of what is left, positions included, and the places that the
// removed entries leave behind never outnumber the live ones for long.
TEST(NamedSet, BulkRemovalsKeepTheOrder) {
  constexpr int kCount = 5000;
  std::vector<int> values(kCount);
  num::NamedSet<int*> set(false);
  for (int i = 0; i < kCount; ++i) ASSERT_TRUE(set.Insert("k" + std::to_string(i), &values[i]));

  // A queue: the first entry is taken, and now and then one joins at the back.
  std::vector<int*> expected;
  for (int i = 0; i < kCount; ++i) expected.push_back(&values[i]);
  std::vector<int> late(kCount / 10);
  size_t head = 0;
  for (int round = 0; round < kCount / 2; ++round) {
    ASSERT_EQ(set.GetAt(0), expected[head]) << round;
    ASSERT_TRUE(set.Remove(set.GetNameAt(0), false));
    ++head;
    if (round % 10 == 0) {
      int* v = &late[static_cast<size_t>(round / 10)];
      ASSERT_TRUE(set.Insert("late" + std::to_string(round), v));
      expected.push_back(v);
    }
    ASSERT_LE(set.GapCount(), set.Count() + 1);
  }
  ASSERT_TRUE(set.IsConsistent());
  ASSERT_EQ(set.Count(), static_cast<int>(expected.size() - head));
  for (int i = 0; i < set.Count(); i += 97) {
    ASSERT_EQ(set.GetAt(i), expected[head + static_cast<size_t>(i)]);
    ASSERT_EQ(set.IndexOf(set.GetNameAt(i)), i);
  }

  // Every other entry goes: the rest keep their order and their names.
  std::vector<std::string> kept;
  for (auto it = set.begin(); it != set.end(); ++it) kept.push_back(it.Name());
  for (size_t i = 0; i < kept.size(); i += 2) ASSERT_TRUE(set.Remove(kept[i], false));
  ASSERT_TRUE(set.IsConsistent());
  int i = 0;
  for (size_t k = 1; k < kept.size(); k += 2, ++i) {
    ASSERT_STREQ(set.GetNameAt(i), kept[k].c_str());
    ASSERT_EQ(set.IndexOf(kept[k]), i);
  }
  ASSERT_EQ(set.Count(), i);

  // Emptied from the back and then the front, the set is as new.
  while (set.Count() > 1) ASSERT_TRUE(set.Remove(set.GetNameAt(set.Count() - 1), false));
  ASSERT_TRUE(set.Remove(set.GetNameAt(0), false));
  EXPECT_EQ(set.Count(), 0);
  EXPECT_EQ(set.GapCount(), 0);
  EXPECT_EQ(set.GetAt(0), nullptr);
  EXPECT_TRUE(set.IsConsistent());
}

// A list put together at both ends and in the middle while removed entries
// still hold their places.
TEST(NamedList, InsertionsBetweenRemovedEntries) {
  num::NamedList<int*> list(false);
  int v[8];
  for (int i = 0; i < 6; ++i) list.PushBack("e" + std::to_string(i), &v[i]);
  list.Remove("e1", false);
  list.Remove("e3", false);
  ASSERT_EQ(list.GetAt(1), &v[2]);  // positions are asked while the gaps exist
  list.InsertBefore("e4", "x", &v[6]);
  list.PushFront("y", &v[7]);
  list.Remove("e2", false);
  const std::vector<int*> expected = {&v[7], &v[0], &v[6], &v[4], &v[5]};
  ASSERT_EQ(list.Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.GetAt(i), expected[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(list.IndexOf("e4"), 3);
  EXPECT_EQ(std::vector<int*>(list.begin(), list.end()), expected);
  EXPECT_TRUE(list.IsConsistent());
}

// The first entry of a list used as a queue, through gaps before it, a
// list emptied from its back and filled again, and entries put in front.
TEST(NamedList, TheFirstEntryFollowsAQueueThroughGapsAndRefills) {
  num::NamedList<int*> list(false);
  int v[20];
  for (int i = 0; i < 10; ++i) list.PushBack("e" + std::to_string(i), &v[i]);
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(list.GetAt(0), &v[i]);
    ASSERT_TRUE(list.Remove("e" + std::to_string(i), false));
  }
  ASSERT_EQ(list.GetAt(0), &v[4]);
  ASSERT_TRUE(list.IsConsistent());
  // Emptied from the back, gaps and all, then filled again.
  for (int i = 9; i >= 4; --i) ASSERT_TRUE(list.Remove("e" + std::to_string(i), false));
  ASSERT_EQ(list.GetAt(0), nullptr);
  for (int i = 10; i < 16; ++i) list.PushBack("n" + std::to_string(i), &v[i]);
  ASSERT_EQ(list.GetAt(0), &v[10]);
  ASSERT_TRUE(list.Remove("n10", false));
  ASSERT_TRUE(list.Remove("n11", false));
  ASSERT_EQ(list.GetAt(0), &v[12]);
  // Put in front of the gaps, and between them and the first entry.
  list.PushFront("f", &v[16]);
  EXPECT_EQ(list.GetAt(0), &v[16]);
  ASSERT_TRUE(list.Remove("f", false));
  list.InsertBefore("n12", "g", &v[17]);
  EXPECT_EQ(list.GetAt(0), &v[17]);
  EXPECT_EQ(list.GetAt(1), &v[12]);
  EXPECT_TRUE(list.IsConsistent());
}

// Removals leave the compared forms of names unused in their store until it
// is tidied: the names left are found under any spelling afterwards, whether
// the store held them in the order of the entries or a replaced name had
// moved to its end.
TEST(NamedSet, NamesStayFoundWhenTheirStoreIsTidied) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "a replaced name out of order" : "names in order");
    constexpr int kCount = 600;
    num::NamedSet<int*> set(false, true, false);
    std::vector<int> values(kCount);
    auto name = [](int i) { return "infos/items/item_" + std::to_string(1000 + i); };
    auto upper = [](std::string s) {
      for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return s;
    };
    for (int i = 0; i < kCount; ++i) ASSERT_TRUE(set.Insert(name(i), &values[i]));
    if (replaced) {
      ASSERT_TRUE(set.AddOrReplace(upper(name(8)), &values[8], true));
    }
    for (int i = 0; i < kCount; ++i) {
      if (i % 8 == 0) continue;
      ASSERT_TRUE(set.Remove(name(i), false)) << i;
      if (i % 50 != 0 && i != kCount - 1) continue;
      ASSERT_TRUE(set.IsConsistent()) << i;
      for (int k = 0; k < kCount; k += 4)
        ASSERT_EQ(set.Find(upper(name(k))), k % 8 == 0 || k > i ? &values[k] : nullptr) << i << " " << k;
    }
    EXPECT_EQ(set.Count(), kCount / 8);
  }
}

static_assert(std::bidirectional_iterator<num::NamedSet<int*>::iterator>);

TEST(NamedSet, IteratesBothWays) {
  num::NamedSet<int*> set(false);
  int v[3];
  set.Insert("c", &v[0]);
  set.Insert("a", &v[1]);
  set.Insert("b", &v[2]);
  std::vector<int*> forward(set.begin(), set.end());
  EXPECT_EQ(forward, (std::vector<int*>{&v[0], &v[1], &v[2]}));
  std::vector<int*> backward(std::make_reverse_iterator(set.end()), std::make_reverse_iterator(set.begin()));
  EXPECT_EQ(backward, (std::vector<int*>{&v[2], &v[1], &v[0]}));
}

}  // namespace
