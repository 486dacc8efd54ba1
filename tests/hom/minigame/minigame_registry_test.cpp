// The registry of open minigames with its events, the minigame factory with
// the kinds' table the framework registers by, and the UI factory with the
// current-UI registry.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "minigame_base_fixture.h"

namespace minigame_base_test {

namespace {

// What the registry's events told, one line each: the event, the sender and
// the second object.
struct Heard {
  std::vector<std::string> lines;

  // One callback serves both events: the value given at Subscribe comes back as the last argument
  // and tells them apart, 0 for Closed and 1 for Resumed. The owner is the Heard to write to.
  static void Minigame(hom::HOMMinigameBase* sender, hom::HOMMinigameBase* data, void* owner, intptr_t value) {
    // The second object may be null and then adds nothing: a plain close gives "closed b", a
    // resume gives "resumed a after c".
    static_cast<Heard*>(owner)->lines.push_back(std::string(value == 0 ? "closed " : "resumed ") + sender->GetName() +
                                                (data ? " after " + data->GetName() : std::string()));
  }
};

// Adds four minigame records and a listener on the registry's Closed and Resumed events to the
// base fixture. The record 'd' is never opened, so lookups can be tried on a name that is in the
// data only.
class RegistryTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    Minigames(
        "{ Name = 'a', Type = 'test_kind' }, { Name = 'b', Type = 'test_kind' },"
        " { Name = 'c', Type = 'test_kind' }, { Name = 'd', Type = 'test_kind' }");
    hom::MinigameRegistry& registry = hom::MinigameRegistry::Instance();
    registry.Closed.Subscribe(&heard, &Heard::Minigame, 0);
    registry.Resumed.Subscribe(&heard, &Heard::Minigame, 1);
  }
  // The registry is a single instance that outlives the test while heard dies with the fixture, so
  // both subscriptions must be taken back here, before the base class tears down the rest.
  void TearDown() override {
    hom::MinigameRegistry& registry = hom::MinigameRegistry::Instance();
    registry.Closed.Unsubscribe(&heard);
    registry.Resumed.Unsubscribe(&heard);
    MinigameTest::TearDown();
  }
  hom::MinigameRegistry& registry() { return hom::MinigameRegistry::Instance(); }
  Heard heard;
};

TEST_F(RegistryTest, MinigamesStackInOrderOfConstruction) {
  EXPECT_EQ(registry().GetTop(), nullptr);
  auto a = Make("a");
  auto b = Make("b");
  auto c = Make("c");
  // The last one made is on top; above means made later and below made earlier, with null at
  // either end of the stack.
  EXPECT_EQ(registry().GetTop(), c.get());
  EXPECT_EQ(registry().FindAbove(a.get()), b.get());
  EXPECT_EQ(registry().FindAbove(c.get()), nullptr);
  EXPECT_EQ(registry().FindBelow(b.get()), a.get());
  EXPECT_EQ(registry().FindBelow(a.get()), nullptr);
  TestKind stranger(nullptr);
  // Once removed, the stranger has no place in the stack, and asking for its neighbours has to
  // give null rather than those of some other minigame.
  registry().Remove(&stranger);
  EXPECT_EQ(registry().FindAbove(&stranger), nullptr);
  EXPECT_EQ(registry().FindBelow(&stranger), nullptr);
  // Open minigames are looked up by their data record here, not by the object.
  EXPECT_TRUE(registry().IsOpen(Record("b")));
  EXPECT_EQ(registry().FindByInfo(Record("d")), nullptr);
}

TEST_F(RegistryTest, LeavingTheTopResumesTheOneBelowButNotTheLastOrAnotherOne) {
  auto a = Make("a");
  auto b = Make("b");
  auto c = Make("c");
  TestUI ui(&room);
  // Only the bottom minigame gets a UI, so the UI calls checked further down can come from no
  // other one.
  a->SetUI(&ui);
  // Take hands over the calls noted so far and empties the list, so the next check sees only what
  // follows.
  Take();

  b.reset();
  EXPECT_EQ(heard.lines, std::vector<std::string>{"closed b"}) << "not the top: Closed only";
  heard.lines.clear();
  // With b already gone, the next one below c is a, and that is the one resumed.
  c.reset();
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"closed c", "resumed a after c"}));
  EXPECT_EQ(Take(), (std::vector<std::string>{"ui activate", "update ui"})) << "its UI became current again";
  EXPECT_TRUE(hom::MinigameUIRegistry::Instance().IsCurrent(&ui));
  heard.lines.clear();
  // The UI is detached before the minigame closes, so no UI calls mix into the last check and no
  // pointer to the local ui is kept.
  a->SetUI(nullptr);
  a.reset();
  EXPECT_EQ(heard.lines, std::vector<std::string>{"closed a"}) << "the last one resumes nothing";
}

TEST_F(RegistryTest, ResumingAMinigameWhoseUIIsCurrentOnlyRefreshesIt) {
  auto a = Make("a");
  auto b = Make("b");
  TestUI ui(&room);
  a->SetUI(&ui);
  // Makes the UI current beforehand. The resume then finds nothing to activate, and "ui activate",
  // seen in the test above, does not appear.
  hom::MinigameUIRegistry::Instance().SetCurrent(&ui, false);
  Take();
  b.reset();
  EXPECT_EQ(Take(), std::vector<std::string>{"update ui"});
  // ui is declared after a and so is destroyed before it; without this call a would be left
  // holding a dangling pointer.
  a->SetUI(nullptr);
}

TEST_F(RegistryTest, LookupsByFamilyRoomNameAndTag) {
  // Declared before the minigames, so the room outlives b, which keeps a pointer to it.
  AreaRoom other;
  auto a = Make("a");
  auto b = Make("b");
  auto c = Make("c");
  // a and c share a family while b differs in both family and room, so every lookup has one
  // minigame it must pass over.
  a->familyCode = hom::HOMMinigameBase::kFamilyHO;
  c->familyCode = hom::HOMMinigameBase::kFamilyHO;
  b->room = &other;
  auto& r = registry();
  // The arguments are the family, with -1 for any, the direction, -1 from the top down and 1 from
  // the bottom up, and one minigame to leave out.
  EXPECT_EQ(r.FindByFamily(-1, -1, nullptr), c.get());
  EXPECT_EQ(r.FindByFamily(-1, -1, c.get()), b.get()) << "any family, from the top, passing over skip";
  EXPECT_EQ(r.FindByFamily(-1, 1, nullptr), a.get());
  EXPECT_EQ(r.FindByFamily(1, -1, nullptr), c.get());
  // From the bottom a is left out and b is of another family, which leaves c.
  EXPECT_EQ(r.FindByFamily(1, 1, a.get()), c.get());
  EXPECT_EQ(r.FindByFamily(5, -1, nullptr), nullptr);
  EXPECT_EQ(r.FindByRoom(&room, -1, nullptr), c.get());
  EXPECT_EQ(r.FindByRoom(&room, 1, nullptr), a.get());
  EXPECT_EQ(r.FindByRoom(&other, 1, nullptr), b.get());
  // b is the only one in that room, so leaving it out gives null.
  EXPECT_EQ(r.FindByRoom(&other, 1, b.get()), nullptr);

  EXPECT_EQ(r.FindByName("b"), b.get());
  EXPECT_EQ(r.FindByName("B"), b.get());
  EXPECT_EQ(r.FindByName("d"), nullptr) << "in the data, not open";
  EXPECT_EQ(r.FindByName("zz"), nullptr) << "not in the data, while minigames are open";
  EXPECT_EQ(r.FindByName(""), nullptr);

  a->groupTag = "Shelf";
  c->groupTag = "shelf";
  b->groupTag = "drawer";
  // The list starts with c already in it: the call appends to what is there, adds nothing twice
  // and returns the number added, not the number that match.
  std::vector<hom::HOMMinigameBase*> out{c.get()};
  EXPECT_EQ(r.CollectByTag("SHELF", out), 1) << "c was there already";
  EXPECT_EQ(out, (std::vector<hom::HOMMinigameBase*>{c.get(), a.get()}));
  out.clear();
  EXPECT_EQ(r.CollectByTag("shelf", out), 2);
  // On an empty list the matches come from the bottom of the stack up, a before c.
  EXPECT_EQ(out, (std::vector<hom::HOMMinigameBase*>{a.get(), c.get()}));
  EXPECT_EQ(r.CollectByTag("", out), 0);
  a->groupTag.clear();
  // An empty tag finds nothing, not even a minigame whose own tag is empty; otherwise all untagged
  // ones would count as one group.
  EXPECT_EQ(r.CollectByTag("", out), 0);
}

// A subscription made while an event fires hears the next firing, not this
// one; one dropped while it fires is still called this time.
TEST_F(RegistryTest, SubscribingWhileAnEventFiresTakesEffectAfterIt) {
  auto a = Make("a");
  // A listener notes its name in the shared list when called. If it has an other, it also
  // subscribes that one from inside the event.
  struct Listener {
    std::vector<std::string>* lines;
    const char* name;
    Listener* other = nullptr;
  };
  std::vector<std::string> lines;
  // The event calls its owners by ascending address: the two listeners lie
  // in one array so that first comes before second whatever the stack's
  // layout (the sanitizers lay locals out in their own order).
  Listener listeners[2] = {{&lines, "first", &listeners[1]}, {&lines, "second"}};
  Listener& first = listeners[0];
  Listener& second = listeners[1];
  // Captures nothing, so it converts to the plain function pointer that Subscribe takes;
  // everything it needs comes through owner, and the registry is fetched anew.
  auto hear = [](hom::HOMMinigameBase*, void* owner, intptr_t) {
    auto* self = static_cast<Listener*>(owner);
    self->lines->push_back(self->name);
    if (!self->other) return;
    hom::MinigameRegistry& r = hom::MinigameRegistry::Instance();
    // The first listener hears both firings, so without this check it would subscribe the other
    // one a second time.
    if (r.Activated.IsSubscribed(self->other)) return;
    r.Activated.Subscribe(
        self->other, +[](hom::HOMMinigameBase*, void* o, intptr_t) {
          static_cast<Listener*>(o)->lines->push_back(static_cast<Listener*>(o)->name);
        });
  };
  registry().Activated.Subscribe(&first, hear);
  registry().Activated.Fire(a.get(), nullptr);
  // The second listener lies at the higher address, so its turn would still have come in this
  // firing; that it is not in the list shows that new subscriptions wait.
  EXPECT_EQ(lines, std::vector<std::string>{"first"});
  registry().Activated.Fire(a.get(), nullptr);
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "first", "second"}));
  // The listeners are locals and the registry is not, so they have to be taken off before the
  // function returns.
  registry().Activated.Unsubscribe(&first);
  registry().Activated.Unsubscribe(&second);
}

// ================================================================ factory

class OtherKind : public TestKind {
 public:
  using TestKind::TestKind;
};

// A creator whose product can be told from TestKind by dynamic_cast, which shows which creator the
// factory used.
hom::HOMMinigameBase* MakeOther(hom::HOMRoom* room) { return new OtherKind(room); }
// A creator that refuses, for checking that Create passes a null result on.
hom::HOMMinigameBase* MakeNothing(hom::HOMRoom*) { return nullptr; }

TEST_F(MinigameTest, TheFactoryMatchesNamesInAnyCaseAndReplacesOnlyWhenAsked) {
  hom::HOMMinigameFactory& factory = hom::HOMMinigameFactory::Instance();
  Minigames("{ Name = 'm', Type = 'Test_Lock' }");
  // Takes the kind's name, the type name used for saves, the creator and whether an existing entry
  // may be replaced.
  factory.Add("test_lock", "lock_state", &TestKind::Create, false);
  hom::HOMMinigameHolder holder(&room);
  std::unique_ptr<hom::HOMMinigameBase> made(factory.Create("TEST_LOCK", Record("m"), &room, &holder));
  ASSERT_NE(made, nullptr);
  // The creator is handed only the room; the record is attached by the factory's Create.
  EXPECT_EQ(made->GetRecord(), Record("m"));
  EXPECT_EQ(made->GetRoom(), &room);

  factory.Add("Test_Lock", "", &MakeOther, false);
  // The new minigame is made before reset deletes the earlier one, so for a moment both exist.
  made.reset(factory.Create("test_lock", Record("m"), &room, &holder));
  EXPECT_EQ(dynamic_cast<OtherKind*>(made.get()), nullptr) << "without replace the first creator stays";
  factory.Add("Test_Lock", "", &MakeOther, true);
  made.reset(factory.Create("test_lock", Record("m"), &room, &holder));
  EXPECT_NE(dynamic_cast<OtherKind*>(made.get()), nullptr);
  // Replacing swaps the creator, but the empty save-type name in that call does not wipe
  // "lock_state".
  EXPECT_EQ(factory.GetSaveTypeName("test_lock"), "lock_state") << "an empty save-type name keeps the earlier one";
  factory.Add("test_lock", "lock_v2", &MakeOther, true);
  EXPECT_EQ(factory.GetSaveTypeName("TEST_LOCK"), "lock_v2");
  factory.Add("test_lock", "lock_v3", &MakeOther, false);
  // Without replace the whole entry is left alone, the save-type name as well as the creator.
  EXPECT_EQ(factory.GetSaveTypeName("test_lock"), "lock_v2");

  EXPECT_EQ(factory.GetSaveTypeName("test_kind"), "test_kind") << "registered without one: its own name";
  // A kind that is not registered gets its name back as it was written, capitals included.
  EXPECT_EQ(factory.GetSaveTypeName("Unknown_Kind"), "Unknown_Kind");
  EXPECT_EQ(factory.Create("unknown_kind", Record("m"), &room, &holder), nullptr);
  factory.Add("test_nothing", &MakeNothing, true);
  EXPECT_EQ(factory.Create("test_nothing", Record("m"), &room, &holder), nullptr);
  const int before = factory.GetKinds().Count();
  factory.Add("", &MakeOther, true);
  // The count must not grow even though replace was asked for.
  EXPECT_EQ(factory.GetKinds().Count(), before) << "an empty name is ignored";
}

// The framework's kinds join the factory in the order of the kinds' table,
// family by family, as the families are built.
TEST_F(MinigameTest, TheFrameworkRegistersItsKindsInTheTablesOrder) {
  // clang-format off
  static const char* const kTable[] = {
      "ho_normal", "ho_slave", "ho_extgroups", "ho_pair", "ho_multipair", "ho_reverse",
      "ho_reverse_uiset", "ho_sequence", "ho_tabbed", "ho_inv", "closeup", "note",
      "combi", "combi_rot", "combi_switch", "combi_switchrot", "combi_switchmove", "combi_dragrot",
      "combi_variswitch", "combi_xtrig", "combi_xtrigrot", "combi_unique", "combi_flip", "combi_video",
      "col_allpair", "col_oddone", "col_onlypair", "col_memory", "col_memoryswap", "col_grouppair",
      "partswap", "pictureswap", "groupswap", "scaleswap", "scaleindswap", "multiscaleswap",
      "spriteswap", "triggerswap", "initswap", "uniqueswap", "movescaleswap", "linkswap",
      "autopicswap", "multipicswap", "multipicgroupswap", "pathswap", "jigsaw", "ordered_jigsaw",
      "multiround_jigsaw", "jigsaw_sort", "tabbed_jigsaw", "scroll_jigsaw", "cube_jigsaw", "colordrop",
      "colordropgroup", "drop_combi", "selection", "simonsays", "simonsays_toggle", "codesequence",
      "pictureslide", "vertmatchslide", "layergroup", "tripeaks", "tangram", "untangle",
      "linkmatch", "linkmaze", "linkpuzzle", "puzzle", "traceline", "inkblot",
      "inkblot_h", "inkblot_v", "colorblot", "linktrace", "timer", "musicnotes",
      "password", "itemstates", "unblock", "nodepath", "connect_dots", "node_infect",
      "fillgrid", "picross", "dominoes"};
  // clang-format on
  ASSERT_EQ(std::size(kTable), 87u);
  // Copied into strings so that std::find compares text and not pointers.
  const std::vector<std::string> table(std::begin(kTable), std::end(kTable));
  const std::vector<std::string> registered = hom::HOMMinigameFactory::FrameworkKindNames();
  size_t at = 0;
  for (const std::string& name : registered) {
    // Each search starts just after the previous hit, so kinds in the table that are not
    // registered are passed over, but a name out of order or given twice fails. After "ho_pair" at
    // index 3 the search starts at 4, and "ho_slave" at index 1 would no longer be found.
    const auto found = std::find(table.begin() + static_cast<std::ptrdiff_t>(at), table.end(), name);
    // Stops the test here, because the index worked out below would make no sense from the end
    // iterator.
    ASSERT_NE(found, table.end()) << name << " is not in the table, or comes out of its order";
    at = static_cast<size_t>(found - table.begin()) + 1;
    // Being in the list of names is not enough; the factory itself must know the kind.
    EXPECT_NE(hom::HOMMinigameFactory::Instance().Find(name), nullptr) << name;
  }
}

// ============================================================= UI factory

class KindUI : public TestUI {
 public:
  using TestUI::TestUI;
  // Has the signature the UI factory calls: room and parent widget, of which the widget is not
  // used. The caller owns the result.
  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget*) { return new KindUI(room); }
};
// Differs from KindUI in type alone, so a cast shows whether an entry was replaced.
class OtherUI : public TestUI {
 public:
  using TestUI::TestUI;
  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget*) { return new OtherUI(room); }
};

TEST_F(MinigameTest, UIKindsAreMadeByNameWithTheirBracketedParameters) {
  hom::HOMMinigameUIFactory& factory = hom::HOMMinigameUIFactory::Instance();
  ASSERT_TRUE(factory.Add("test_ui", &KindUI::Create, true));
  // What is asked for, whether a UI should come of it, and the name and parameters it should then
  // carry.
  struct Case {
    const char* kind;
    bool made;
    const char* name;
    const char* params;
  } cases[] = {{"test_ui", true, "test_ui", ""},
               {"TEST_UI[abc]", true, "TEST_UI", "abc"},
               {"test_ui[", false, "", ""},
               {"test_ui[a[b]]", true, "test_ui", "a[b]"},
               {"", false, "", ""},
               {"unknown[x]", false, "", ""}};
  // The parameters run from the first bracket to the closing one at the end, so "test_ui[a[b]]"
  // gives "a[b]". An opening bracket without its closing one makes no UI at all, and the name
  // keeps the spelling of the request, as in "TEST_UI".
  for (const Case& c : cases) {
    std::unique_ptr<hom::HOMMinigameUIBase> ui(factory.Create(c.kind, &room, nullptr, false));
    ASSERT_EQ(ui != nullptr, c.made) << c.kind;
    // Nothing further to check where no UI was expected; the assertion before has already settled
    // that.
    if (!ui) continue;
    EXPECT_EQ(ui->kindName, c.name) << c.kind;
    EXPECT_EQ(ui->kindParams, c.params) << c.kind;
    EXPECT_EQ(ui->room, &room);
  }
  // All the calls above passed false as the last argument and none started its UI; the next call
  // passes true and "ui init" is noted.
  EXPECT_EQ(Take(), std::vector<std::string>{});
  std::unique_ptr<hom::HOMMinigameUIBase> now(factory.Create("test_ui", &room, nullptr, true));
  EXPECT_EQ(Take(), std::vector<std::string>{"ui init"});

  // Add reports whether the entry was taken: false for a known name without replace, true with it.
  EXPECT_FALSE(factory.Add("Test_UI", &OtherUI::Create, false));
  std::unique_ptr<hom::HOMMinigameUIBase> kept(factory.Create("test_ui", &room, nullptr, false));
  EXPECT_NE(dynamic_cast<KindUI*>(kept.get()), nullptr) << "without replace the first creator stays";
  EXPECT_TRUE(factory.Add("Test_UI", &OtherUI::Create, true));
  std::unique_ptr<hom::HOMMinigameUIBase> replaced(factory.Create("test_ui", &room, nullptr, false));
  EXPECT_NE(dynamic_cast<OtherUI*>(replaced.get()), nullptr);
  // An empty name is turned down even when replacing is allowed.
  EXPECT_FALSE(factory.Add("", &OtherUI::Create, true));
}

TEST_F(MinigameTest, TheCurrentUIGoesWithItAndComesBackWithItsMinigame) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  hom::MinigameUIRegistry& uis = hom::MinigameUIRegistry::Instance();
  auto game = Make("m");
  auto ui = std::make_unique<TestUI>(&room);
  math::Vec2 min, max;
  // A UI given no area of its own covers the whole screen, from 0 to 1 each way.
  ui->GetArea(min, max);
  EXPECT_EQ(min, (math::Vec2{0.0f, 0.0f}));
  EXPECT_EQ(max, (math::Vec2{1.0f, 1.0f}));
  game->SetUI(ui.get());
  // SetUI only ties the UI to the minigame; it is checked as current after the start.
  game->Start();
  EXPECT_TRUE(uis.IsCurrent(ui.get()));
  // Exactly one entry: being constructed and then made current must not list the UI twice.
  EXPECT_EQ(std::count(uis.GetAll().begin(), uis.GetAll().end(), ui.get()), 1);
  // Detached first, so that the minigame holds no pointer to the UI deleted on the next line.
  game->SetUI(nullptr);
  ui.reset();
  // Deleting the UI takes it out of the registry by itself, both as the current one and from the
  // list.
  EXPECT_EQ(uis.GetCurrent(), nullptr);
  EXPECT_TRUE(uis.GetAll().empty());

  ui = std::make_unique<TestUI>(&room);
  game->SetUI(ui.get());
  Take();
  // The new UI is attached to a minigame that is already running, and the reset is what makes it
  // current.
  game->Reset(false);
  EXPECT_TRUE(uis.IsCurrent(ui.get()));
  EXPECT_EQ(Take(), std::vector<std::string>{"ui activate"});
  game->SetUI(nullptr);
}

TEST_F(MinigameTest, TheMinigamesAreaIsCutToTheUIsArea) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  // The room allows 0.1 to 0.9 while the board covers the whole screen, so the area without a UI
  // comes out as the room's.
  room.areaMin = {0.1f, 0.1f};
  room.areaMax = {0.9f, 0.9f};
  Item("board", 5, {0.0f, 0.0f}, {1.0f, 1.0f});
  auto game = Make("m");
  math::Vec2 min, max;
  game->GetArea(min, max);
  EXPECT_EQ(min, (math::Vec2{0.1f, 0.1f}));
  EXPECT_EQ(max, (math::Vec2{0.9f, 0.9f}));
  TestUI ui(&room);
  ui.areaMin = {0.0f, 0.2f};
  ui.areaMax = {0.5f, 1.0f};
  game->SetUI(&ui);
  game->GetArea(min, max);
  // The two areas are intersected: the larger of the minimums, (0.1, 0.2), and the smaller of the
  // maximums, (0.5, 0.9).
  EXPECT_EQ(min, (math::Vec2{0.1f, 0.2f}));
  EXPECT_EQ(max, (math::Vec2{0.5f, 0.9f}));
  // The raw area leaves the UI out and still reaches to 0.9.
  game->GetRawArea(min, max);
  EXPECT_EQ(max, (math::Vec2{0.9f, 0.9f}));

  // An item sticking out of the area is pushed back into it.
  hom::HOMItem* piece = Item("piece", 1, {0.45f, 0.5f}, {0.1f, 0.1f});
  // The piece spans 0.45 to 0.55 in x and the area ends at 0.5, so it moves left by 0.05 to 0.4.
  EXPECT_TRUE(game->ClampItemToArea(piece));
  EXPECT_NEAR(piece->Position.x, 0.4f, 1e-5f);
  // The result tells whether anything was moved: the piece now fits, so a second call gives false,
  // as does a null item.
  EXPECT_FALSE(game->ClampItemToArea(piece));
  EXPECT_FALSE(game->ClampItemToArea(nullptr));
  math::Vec2 push;
  // push is the offset to add, not the new position: a box starting at 0.05 has to go 0.05 to the
  // right to reach the area's left edge at 0.1.
  EXPECT_TRUE(game->ClampToArea({0.05f, 0.5f}, {0.1f, 0.1f}, push));
  EXPECT_NEAR(push.x, 0.05f, 1e-5f);
  // ui was declared after game and is destroyed first, so the minigame must let go of it before
  // the test ends.
  game->SetUI(nullptr);
}

}  // namespace

}  // namespace minigame_base_test
