// The containers built beside the named set: keyed sets, factories, named
// lists and object trackers.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "core/named_list.h"
#include "core/named_tset.h"
#include "core/object_tracker.h"

namespace {

// Counts its living instances, so a test can tell whether a container deleted an object or left it
// alone. Copying is disabled because an implicit copy would not raise the counter while its
// destructor would still lower it.
struct Counted {
  static int alive;
  explicit Counted(int v = 0) : value(v) { ++alive; }
  ~Counted() { --alive; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  int value;
};
// The tests share this counter and compare it with exact numbers, so each one has to free what it
// creates.
int Counted::alive = 0;

// --- NamedTSet --------------------------------------------------------------

TEST(NamedTSet, AscendingKeysOwnershipAndStopFlag) {
  {
    num::NamedTSet<int64_t, Counted*> set;  // owning
    // The largest key doesn't fit in 32 bits, so a narrowed key would lose it. Values are key %
    // 1000, which makes that object's value 0; it is the last 0 in the expected walk, while the
    // first belongs to key 0.
    for (int64_t key : {int64_t{40}, int64_t{-5}, int64_t{7}, int64_t{1000000000000}, int64_t{0}}) EXPECT_TRUE(set.Insert(key, new Counted(static_cast<int>(key % 1000))));
    Counted* refused = new Counted;
    // A duplicate key is refused and the object stays with the caller, who has to delete it.
    EXPECT_FALSE(set.Insert(7, refused));
    delete refused;
    EXPECT_EQ(set.Count(), 5);
    EXPECT_EQ(set.Find(-5)->value, -5);
    EXPECT_EQ(set.Find(8), nullptr);

    std::vector<int> seen;
    // The callback is a lambda without captures, so its state travels through the context pointer.
    set.ForEach([](Counted* c, void* ctx) { static_cast<std::vector<int>*>(ctx)->push_back(c->value); }, &seen);
    EXPECT_EQ(seen, (std::vector<int>{-5, 0, 7, 40, 0}));

    // The loop ends after the callback that changed the flag, whatever value
    // the flag had before.
    struct Walk {
      int calls = 0;
      uint8_t flag = 3;
    } walk;
    set.ForEach(
        [](Counted*, void* ctx) {
          auto* w = static_cast<Walk*>(ctx);
          if (++w->calls == 2) w->flag = 0;
        },
        &walk, &walk.flag);
    EXPECT_EQ(walk.calls, 2);

    Counted* kept = set.Find(40);
    // With false the set gives up the object without deleting it. The pointer has to be fetched
    // beforehand, as Remove returns only whether the key was found.
    EXPECT_TRUE(set.Remove(40, false));
    delete kept;
    EXPECT_TRUE(set.Remove(0, true));
    EXPECT_FALSE(set.Remove(0, true));
    // Five objects went in; 40 was deleted by hand and 0 by the set, which leaves -5, 7 and
    // 1000000000000. The set's destructor deletes those at the end of the block.
    EXPECT_EQ(Counted::alive, 3);
  }
  EXPECT_EQ(Counted::alive, 0);

  Counted outside;
  // A set built with false never deletes its elements, even when Remove is asked to or DeleteAll
  // runs. Here that matters, because outside lives on the stack.
  num::NamedTSet<const void*, Counted*> borrowing(false);
  borrowing.Insert(&outside, &outside);
  EXPECT_EQ(borrowing.Find(&outside), &outside);
  borrowing.Remove(&outside, true);
  borrowing.DeleteAll();
  EXPECT_EQ(Counted::alive, 1);
}

TEST(NamedTSet, WalkSurvivesChangesFromItsCallbacks) {
  num::NamedTSet<int64_t, Counted*> set;
  for (int k = 1; k <= 5; ++k) set.Insert(k * 10, new Counted(k * 10));
  struct Walk {
    num::NamedTSet<int64_t, Counted*>* set;
    std::vector<int> seen;
  } walk{&set, {}};
  set.ForEach(
      [](Counted* c, void* ctx) {
        auto& w = *static_cast<Walk*>(ctx);
        // The value is recorded first because the removal of key 20 below deletes c while its own
        // callback is still running.
        w.seen.push_back(c->value);
        if (c->value == 20) {
          w.set->Remove(20, true);  // itself
          w.set->Remove(30, true);  // a later one
          w.set->Insert(5, new Counted(5));    // below: not reached
          w.set->Insert(45, new Counted(45));  // above: reached
        }
      },
      &walk);
  // After 20 the walk goes on with the next higher key present at that moment: 30 is gone, 45 was
  // added in time, and 5 lies behind the walk.
  EXPECT_EQ(walk.seen, (std::vector<int>{10, 20, 40, 45, 50}));
  set.DeleteAll();
  EXPECT_EQ(Counted::alive, 0);
}

// --- MetaFactory ------------------------------------------------------------

struct Shape {
  // Virtual because the tests delete circles and squares through a Shape pointer.
  virtual ~Shape() = default;
  virtual std::string Kind() const = 0;
  int size = 0;
};
struct Circle : Shape {
  std::string Kind() const override { return "circle"; }
};
struct Square : Shape {
  std::string Kind() const override { return "square"; }
};
// Each instantiation is a plain function with the factory's argument types, so its address can be
// registered as a creator.
template <class S>
Shape* MakeSized(int size, const std::string&) {
  auto* s = new S;
  s->size = size;
  return s;
}
Shape* MakeNothing(int, const std::string&) { return nullptr; }

TEST(MetaFactory, RegisterReplaceSetAndCreate) {
  num::MetaFactory2<Shape, int, const std::string&> factory;
  EXPECT_TRUE(factory.Register("Circle", &MakeSized<Circle>));
  // Names are matched without regard to case, so this is a duplicate.
  EXPECT_FALSE(factory.Register("CIRCLE", &MakeSized<Square>));  // the first creator stays
  std::unique_ptr<Shape> s(factory.Create("circle", 3, "x"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Kind(), "circle");
  EXPECT_EQ(s->size, 3);
  EXPECT_EQ(factory.Create("triangle", 1, "x"), nullptr);

  // The game registers after the framework, with replace set.
  EXPECT_FALSE(factory.AddOrReplace("", &MakeSized<Square>, true));
  EXPECT_FALSE(factory.AddOrReplace("circle", &MakeSized<Square>, false));
  EXPECT_TRUE(factory.AddOrReplace("circle", &MakeSized<Square>, true));
  s.reset(factory.Create("Circle", 1, "x"));
  EXPECT_EQ(s->Kind(), "square");
  EXPECT_TRUE(factory.AddOrReplace("square", &MakeSized<Square>, false));

  factory.Set("void", &MakeNothing);
  EXPECT_EQ(factory.Count(), 3);
  // A null result may come from the creator itself or from an unknown name; GetCreator tells the
  // two apart.
  EXPECT_EQ(factory.Create("void", 1, "x"), nullptr);
  factory.Set("void", nullptr);  // removes
  factory.Set("", &MakeNothing);  // ignored
  EXPECT_EQ(factory.Count(), 2);
  EXPECT_EQ(factory.GetCreator("void"), nullptr);

  // Records in registration order, keeping the registered spelling.
  ASSERT_NE(factory.GetAt(0), nullptr);
  // Replacing the creator under "circle" kept both the position and the first spelling, "Circle".
  EXPECT_EQ(factory.GetAt(0)->name, "Circle");
  EXPECT_EQ(factory.GetAt(1)->name, "square");
}

TEST(MetaFactory, NoArgumentKinds) {
  num::MetaFactory0<Shape> factory;
  // The unary plus turns the lambda into a function pointer. The return type is spelled out
  // because a function returning Circle* doesn't convert to one returning Shape*.
  factory.Register("circle", +[]() -> Shape* { return new Circle; });
  std::unique_ptr<Shape> s(factory.Create("CIRCLE"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Kind(), "circle");
}

// --- NamedList --------------------------------------------------------------

std::vector<std::string> Names(const num::NamedList<Counted*>& list) {
  std::vector<std::string> names;
  // Written with explicit iterators because the name is read from the iterator, not from the
  // element.
  for (auto it = list.begin(); it != list.end(); ++it) names.push_back(it.Name());
  return names;
}

TEST(NamedList, OrderingOperations) {
  num::NamedList<Counted*> list;  // owning, ignoring case
  EXPECT_TRUE(list.PushBack("b", new Counted(2)));
  EXPECT_TRUE(list.PushFront("a", new Counted(1)));
  EXPECT_TRUE(list.PushBack("d", new Counted(4)));
  EXPECT_TRUE(list.InsertBefore("D", "c", new Counted(3)));
  EXPECT_TRUE(list.InsertAfter("d", "e", new Counted(5)));
  EXPECT_TRUE(list.InsertAfter("missing", "z", new Counted(26)));  // anchor missing: at the back
  EXPECT_TRUE(list.InsertBefore("a", "first", new Counted(0)));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"first", "a", "b", "c", "d", "e", "z"}));

  // A present name is refused wherever it would go, and nothing moves.
  Counted dup;
  // A refused object is not taken over. That is essential here, as dup is on the stack and an
  // owning list would delete it in Clear.
  EXPECT_FALSE(list.PushFront("B", &dup));
  EXPECT_FALSE(list.PushBack("b", &dup));
  EXPECT_FALSE(list.InsertAfter("a", "C", &dup));
  EXPECT_EQ(list.Count(), 7);

  // Positions and lookups stay right after changes in the middle.
  EXPECT_TRUE(list.Remove("c", true));
  // Moving an element means taking it out without deletion and adding it again; deleting it in
  // Remove would leave b dangling.
  Counted* b = list.Find("B");
  EXPECT_TRUE(list.Remove("b", false));
  EXPECT_TRUE(list.PushFront("b", b));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"b", "first", "a", "d", "e", "z"}));
  // Looks up each position's name again, so a name index left stale by the removals and the
  // insertion at the front would show up.
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Find(list.GetNameAt(i)), list.GetAt(i));
  EXPECT_EQ(list.Front()->value, 2);
  EXPECT_EQ(list.Back()->value, 26);

  std::vector<int> backward;
  for (auto it = list.rbegin(); it != list.rend(); ++it) backward.push_back((*it)->value);
  EXPECT_EQ(backward, (std::vector<int>{26, 5, 4, 1, 0, 2}));

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(Counted::alive, 1);  // only dup
}

TEST(NamedList, CaseSensitiveListKeepsBothSpellings) {
  Counted x, y;
  // Both flags are off: the list neither deletes x and y, which are on the stack, nor ignores
  // case.
  num::NamedList<Counted*> list(false, false);
  EXPECT_TRUE(list.PushBack("Item", &x));
  EXPECT_TRUE(list.PushBack("ITEM", &y));
  EXPECT_EQ(list.Find("ITEM"), &y);
  EXPECT_EQ(list.Find("item"), nullptr);
}

// --- ObjectTracker ----------------------------------------------------------

struct Blur : num::TrackedObject<Blur> {
  explicit Blur(int i) : id(i) {}
  virtual ~Blur() = default;
  int id;
};

TEST(ObjectTracker, LocalListWithContains) {
  int a, b, c;
  num::ObjectTracker<int*> list;
  list.Add(&a);
  list.Add(&b);
  // Asking Contains before Add keeps the list free of duplicates, so the count stays at 2.
  if (!list.Contains(&a)) list.Add(&a);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_FALSE(list.Contains(&c));
  EXPECT_FALSE(list.Remove(&c));
  EXPECT_TRUE(list.Remove(&a));
  // Removal closes the gap, so b moves to index 0. Index 1 is then past the end and yields null,
  // as Last does on an empty list.
  EXPECT_EQ(list.GetAt(0), &b);
  EXPECT_EQ(list.Last(), &b);
  EXPECT_EQ(list.GetAt(1), nullptr);
  list.Clear();
  EXPECT_EQ(list.Last(), nullptr);
}

TEST(ObjectTracker, LiveObjectsInCreationOrder) {
  EXPECT_EQ(Blur::LiveCount(), 0);
  {
    Blur first(1);
    auto* second = new Blur(2);
    Blur third(3);
    EXPECT_EQ(Blur::LiveCount(), 3);
    EXPECT_EQ(Blur::Newest(), &third);
    // Deleting from the middle keeps the creation order of the rest: third moves from index 2 to
    // index 1.
    delete second;
    EXPECT_EQ(Blur::LiveCount(), 2);
    EXPECT_EQ(Blur::LiveAt(0), &first);
    EXPECT_EQ(Blur::LiveAt(1)->id, 3);
    EXPECT_TRUE(Blur::IsLive(&first));
    // A copy is an object of its own and must be entered too, since its destructor will take it
    // off the list like the others.
    Blur copy(first);
    EXPECT_EQ(Blur::Newest(), &copy);
  }
  EXPECT_EQ(Blur::LiveCount(), 0);
  EXPECT_EQ(Blur::Newest(), nullptr);
}

}  // namespace
