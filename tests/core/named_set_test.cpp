#include "core/named_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/hash.h"
#include "core/hashed_name.h"
#include "core/log.h"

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

// Collects the log lines written while it lives.
class LogCapture {
 public:
  LogCapture() {
    util::Log::Instance().SetHoldUntilOpen(false);
    util::Log::Instance().AddListener(&LogCapture::OnLine, this);
  }
  ~LogCapture() { util::Log::Instance().RemoveListener(&LogCapture::OnLine); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    uint32_t level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines_; }

 private:
  static void OnLine(uint32_t level, const char* text, void* context) {
    static_cast<LogCapture*>(context)->lines_.push_back({level, text});
  }
  std::vector<Line> lines_;
};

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
// move the tail and keys that crowd the same buckets.
TEST(NamedSet, MatchesAListThroughRandomChanges) {
  struct Model {
    std::string name;
    int* value;
  };
  std::vector<int> storage(4000);
  num::NamedSet<int*> set(false, true, false);
  std::vector<Model> model;
  uint32_t rng = 12345;
  auto next = [&rng] {
    rng = rng * 1103515245u + 12345u;
    return rng >> 8;
  };
  for (int step = 0; step < 20000; ++step) {
    const uint32_t op = next() % 10;
    if (op < 6 || model.empty()) {
      const std::string name = "infos/rooms/room_" + std::to_string(next() % 3000);
      int* value = &storage[next() % storage.size()];
      const bool present = std::any_of(model.begin(), model.end(), [&](const Model& m) { return m.name == name; });
      ASSERT_EQ(set.Insert(name, value), !present);
      if (!present) model.push_back({name, value});
    } else if (op < 9) {
      const size_t at = next() % model.size();
      ASSERT_TRUE(set.Remove(model[at].name, false));
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      const size_t at = next() % model.size();
      ASSERT_EQ(set.Find(model[at].name), model[at].value);
      ASSERT_EQ(set.IndexOf(model[at].name), static_cast<int>(at));
    }
    if (step % 500 == 0 || step == 19999) {
      ASSERT_EQ(set.Count(), static_cast<int>(model.size()));
      for (size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(set.GetAt(static_cast<int>(i)), model[i].value);
        ASSERT_EQ(set.GetNameAt(static_cast<int>(i)), model[i].name);
        ASSERT_EQ(set.Find(model[i].name), model[i].value);
      }
      size_t i = 0;
      for (auto it = set.begin(); it != set.end(); ++it, ++i) ASSERT_EQ(it.Name(), model[i].name);
      ASSERT_EQ(i, model.size());
    }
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
        }
      },
      &walk);
  EXPECT_EQ(walk.seen, (std::vector<int>{0, 1, 2, 4, 5}));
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
