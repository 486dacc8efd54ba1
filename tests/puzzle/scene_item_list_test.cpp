// The scene item list: changes made while a pass runs wait for its end, name
// lookups ignore case and find the last of a name, and the passes walk in
// their stated orders.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "puzzle/scene_item_list.h"

namespace {

struct Element {
  explicit Element(std::string n, std::vector<std::string>* log = nullptr) : name(std::move(n)), visits(log) {}
  ~Element() {
    if (deleted) ++*deleted;
  }
  std::string GetName() const { return name; }
  bool HitTest(const math::Vec2& p) const { return p.x >= lo && p.x <= hi; }
  void Tick(float) {
    if (visits) visits->push_back(name);
    if (onTick) onTick(this);
  }
  bool IsDead() const { return dead; }
  bool CanRemove() const { return true; }
  bool IsOnScreen(const math::Vec2&, float, float) const { return onScreen; }
  void Draw(const math::Vec2&, float) {
    if (visits) visits->push_back(name);
  }
  void DrawDebug(const math::Vec2&, float) {
    if (visits) visits->push_back(name);
  }

  std::string name;
  std::vector<std::string>* visits;
  int* deleted = nullptr;
  float lo = 0.0f, hi = 1.0f;
  bool dead = false;
  bool onScreen = true;
  std::function<void(Element*)> onTick;
};

using List = SceneItemList<Element>;

std::vector<std::string> Names(const List& list) {
  std::vector<std::string> out;
  for (Element* e : list.items) out.push_back(e->name);
  return out;
}

TEST(SceneItemList, ChangesDuringAPassWaitForItsEnd) {
  std::vector<std::string> visits;
  int deleted = 0;
  List list;
  EXPECT_GE(list.items.capacity(), 100u);
  Element* a = list.Add(new Element("a", &visits));
  Element* b = list.Add(new Element("b", &visits));
  Element* c = list.Add(new Element("c", &visits));
  a->deleted = &deleted;
  Element* added = nullptr;
  bool removedPending = true;
  // The last element is visited first: it adds one, removes the first with
  // deletion and tries to remove what it just added.
  c->onTick = [&](Element*) {
    added = list.Add(new Element("d", &visits));
    EXPECT_TRUE(list.Remove(a, true));
    removedPending = list.Remove(added, true);
    EXPECT_TRUE(list.IsLocked());
  };
  list.TickAll(0.1f);
  EXPECT_EQ(visits, (std::vector<std::string>{"c", "b", "a"}));  // a is still visited, d is not
  EXPECT_FALSE(removedPending);                                   // still waiting to be added
  EXPECT_EQ(deleted, 1);                                          // a went right after the pass
  EXPECT_EQ(Names(list), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_FALSE(list.IsLocked());
  size_t where = 99;
  EXPECT_TRUE(list.IndexOf(added, &where));
  EXPECT_EQ(where, 2u);
  EXPECT_TRUE(list.IndexOf(b));  // no place for the index
  EXPECT_FALSE(list.Remove(nullptr, true));
}

TEST(SceneItemList, APassInsideAPassKeepsTheListLockedUntilTheOuterEnds) {
  std::vector<std::string> visits;
  List list;
  Element* a = list.Add(new Element("a", &visits));
  Element* b = list.Add(new Element("b", &visits));
  int deleted = 0;
  a->deleted = &deleted;
  // b runs a whole pass of its own and then removes a, which the outer pass
  // has still to visit.
  b->onTick = [&](Element*) {
    list.DrawAll({0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(list.IsLocked());
    list.Remove(a, true);
  };
  list.TickAll(0.0f);
  EXPECT_EQ(visits, (std::vector<std::string>{"b", "a", "b", "a"}));  // the inner pass draws both
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"b"}));
}

TEST(SceneItemList, FindByNameIgnoresCaseAndFindsTheLast) {
  List list;
  list.Add(new Element("Lamp"));
  Element* second = list.Add(new Element("lamp"));
  list.Add(new Element("door"));
  EXPECT_EQ(list.FindByName("LAMP"), second);
  EXPECT_EQ(list.FindByName("window"), nullptr);
}

TEST(SceneItemList, HitTestSearchesEitherWayAndNotWhenDisabled) {
  List list;
  Element* bottom = list.Add(new Element("bottom"));
  Element* top = list.Add(new Element("top"));
  top->lo = 0.5f;
  EXPECT_EQ(list.HitTest({0.6f, 0.0f}, -1), top);
  EXPECT_EQ(list.HitTest({0.6f, 0.0f}, 1), bottom);
  EXPECT_EQ(list.HitTest({0.2f, 0.0f}, -1), bottom);
  list.enabled = false;
  EXPECT_EQ(list.HitTest({0.6f, 0.0f}, -1), nullptr);
}

TEST(SceneItemList, PassesDrawInOrderAndRemoveTheDead) {
  std::vector<std::string> visits;
  int deleted = 0;
  List list;
  list.Add(new Element("a", &visits))->onScreen = false;
  Element* b = list.Add(new Element("b", &visits));
  list.Add(new Element("c", &visits));
  list.enabled = false;  // only the debug pass and hit tests look at it
  list.DrawVisible({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(visits, (std::vector<std::string>{"b", "c"}));
  visits.clear();
  list.DrawDebugAll({0.0f, 0.0f}, 1.0f);
  EXPECT_TRUE(visits.empty());
  b->dead = true;
  b->deleted = &deleted;
  list.RemoveDead();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "c"}));
}

TEST(SceneItemList, RemovingWithoutOwnershipKeepsTheElement) {
  int deleted = 0;
  Element kept("kept");
  kept.deleted = &deleted;
  {
    List list;
    list.ownsObjects = false;
    list.Add(&kept);
    EXPECT_TRUE(list.Remove(&kept, true));
    list.Add(&kept);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    // A dead element leaves a list that does not own it and lives on.
    list.Add(&kept);
    kept.dead = true;
    list.RemoveDead();
    EXPECT_TRUE(list.IsEmpty());
  }
  EXPECT_EQ(deleted, 0);
  kept.deleted = nullptr;
}

}  // namespace
