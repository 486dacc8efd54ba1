/*
 * Records what a minigame asks of its parts as lines of text in one shared journal, so that a test
 * can compare the order of the calls with an expected list. The doubles for the UI, the item
 * animation, the automator and the end effects push their lines there, and Take hands the lines
 * over and empties the journal, so a comparison sees just the calls made since the last one. SetUp
 * registers the doubles under names such as test_kind and test_end; a test then writes and loads a
 * table row that uses them and calls Make, which goes through the real factory. The row has to be
 * loaded before Make, because the record is looked up at that moment.
 */
#pragma once
// The pieces of the minigame base's tests: a kind of the tests made through
// the minigame factory, a UI, an item animation, an automator and end
// effects that write down what the minigame asks of them, a room whose area
// and messages the test sees, a holder, and a fixture over the room tests'
// data folder with the minigames table the test writes.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/vec.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/room_fixture.h"

namespace minigame_base_test {

using room_test::Journal;

// A null item reads as "none", so a report without an item still gives a full line, such as "ui
// trigger failed none".
inline std::string NameOf(const hom::HOMItem* item) { return item ? item->Name : std::string("none"); }

// The journal's lines so far, and a fresh journal.
inline std::vector<std::string> Take() {
  // A copy, not a reference: the clear on the next line would empty the lines about to be
  // returned.
  std::vector<std::string> lines = Journal();
  Journal().clear();
  return lines;
}

class TestUI : public hom::HOMMinigameUIBase {
 public:
  explicit TestUI(hom::HOMRoom* owner) : HOMMinigameUIBase(owner, nullptr) {}
  void Init() override { Journal().push_back("ui init"); }
  void Activate() override { Journal().push_back("ui activate"); }
  void Deactivate() override {
    Journal().push_back("ui deactivate");
    HOMMinigameUIBase::Deactivate();
  }
  void Tick(float) override { Journal().push_back("ui tick"); }
  void Render(const math::Vec2&, float) override { Journal().push_back("ui render"); }
  void RenderTop(const math::Vec2&, float) override { Journal().push_back("ui top"); }
  bool HasItemList() override { return hasList; }
  bool IsItemListed(const std::string& name) override { return listed.count(name) != 0; }
  void OnWon() override { Journal().push_back("ui won"); }
  void OnItemCorrect(hom::HOMItem* item) override { Journal().push_back("ui correct " + NameOf(item)); }
  void OnItemWrong(hom::HOMItem* item) override { Journal().push_back("ui wrong " + NameOf(item)); }
  void OnItemSelected(hom::HOMItem* item) override { Journal().push_back("ui selected " + NameOf(item)); }
  void OnTriggerFailed(hom::HOMItem* item) override { Journal().push_back("ui trigger failed " + NameOf(item)); }

  // HasItemList and IsItemListed answer from these two fields, so a test can change what is wanted
  // between two questions without making a new UI.
  bool hasList = false;
  std::set<std::string> listed;
};

class TestAnim : public hom::HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  // Static, because the animation is made inside the minigame from its registered name and a test
  // can set the answer before one exists. All instances share the value, which is why SetUp puts
  // it back to false.
  static inline bool busy = false;
  static inline bool wantsAll = false;

  void Init() override { Journal().push_back("anim init"); }
  void Stop() override { Journal().push_back("anim stop"); }
  bool IsBusy() override { return busy; }
  void Flush() override { Journal().push_back("anim flush"); }
  void Tick(float) override { Journal().push_back("anim tick"); }
  void RenderBack(const math::Vec2&, float) override { Journal().push_back("anim back"); }
  void Render(const math::Vec2&, float) override { Journal().push_back("anim main"); }
  void RenderOverlay(const math::Vec2&, float) override { Journal().push_back("anim overlay"); }
  bool OnItemCorrect(hom::HOMItem* item, int32_t flag) override {
    Journal().push_back("anim correct " + NameOf(item) + " " + std::to_string(flag));
    return true;
  }
  bool OnItemWrong(hom::HOMItem* item, int32_t) override {
    Journal().push_back("anim wrong " + NameOf(item));
    return true;
  }
  void SetStarted(bool on) override {
    HOMMinigameItemAnim::SetStarted(on);
    Journal().push_back(on ? "anim started" : "anim halted");
  }
  bool WantsAllItems() override { return wantsAll; }
  void SetItems(const std::vector<hom::HOMItem*>& items) override {
    std::string names;
    // The comma goes in front of each name but the first, so two items give "anim items a,b" and
    // none gives "anim items " with its trailing space.
    for (hom::HOMItem* item : items) names += (names.empty() ? "" : ",") + item->Name;
    Journal().push_back("anim items " + names);
  }
  static hom::HOMMinigameItemAnim* Create(hom::HOMMinigameBase* minigame) { return new TestAnim(minigame); }
};

class TestAutomator : public hom::HOMMinigameAutomator {
 public:
  using HOMMinigameAutomator::HOMMinigameAutomator;
  void Start() override {
    HOMMinigameAutomator::Start();
    Journal().push_back("auto start");
  }
  void Stop() override { Journal().push_back("auto stop"); }
  // Ticking leaves the done flag alone, so this automator holds its place in the queue until a
  // test sets done by hand.
  void Tick(float) override { Journal().push_back("auto tick"); }
  // The line names the minigame's pass, not this method: RenderBack of the minigame calls Render
  // here, and RenderMain calls RenderTop, which writes "auto main".
  void Render(const math::Vec2&, float) override { Journal().push_back("auto back"); }
  void RenderTop(const math::Vec2&, float) override { Journal().push_back("auto main"); }
  bool IsInterruptible() override { return true; }
};

// "test_end" and "test_round": their name in every line.
class TestEnd : public hom::HOMMinigameEndDelay {
 public:
  TestEnd(hom::HOMMinigameBase* minigame, std::string kind) : HOMMinigameEndDelay(minigame), kind_(std::move(kind)) {}
  void Start() override {
    Journal().push_back("start " + kind_);
    HOMMinigameEndDelay::Start();
  }
  void Reset() override {
    Journal().push_back("restart " + kind_);
    HOMMinigameEndDelay::Reset();
  }
  bool TrySkip(bool force) override {
    // A forced finish ends in " now", so "finish test_end now" and "finish test_end" tell the two
    // kinds of request apart.
    Journal().push_back(std::string("finish ") + kind_ + (force ? " now" : ""));
    return HOMMinigameEndDelay::TrySkip(force);
  }
  void RenderBack(const math::Vec2&, float) override { Journal().push_back("back " + kind_); }
  void RenderMain(const math::Vec2&, float) override { Journal().push_back("main " + kind_); }
  static hom::HOMMinigameEndDelay* MakeEnd(hom::HOMMinigameBase* m) { return new TestEnd(m, "test_end"); }
  static hom::HOMMinigameEndDelay* MakeRound(hom::HOMMinigameBase* m) { return new TestEnd(m, "test_round"); }

 private:
  std::string kind_;
};

// The kind of the tests: it makes its end effect as the families do.
class TestKind : public hom::HOMMinigameBase {
 public:
  explicit TestKind(hom::HOMRoom* owner) : HOMMinigameBase(owner) {}
  void SetInfo(const hom::MinigameInfo* record) override {
    HOMMinigameBase::SetInfo(record);
    // Runs after the base has taken the record, since the effect's name comes from it. With false
    // an effect is made even for an empty name, namely a default one without a visual; without a
    // record none is made.
    if (record) CreateEndEffect(false);
  }
  // The line shows whether the holder was already set when the options were read, which is how the
  // factory's order of steps becomes visible.
  void ReadOptions() override { Journal().push_back(holder ? "read options with holder" : "read options"); }
  // The kind does not report itself finished, so the tests bring about a win by a call such as Win
  // or Skip.
  bool CheckFinished() override { return false; }
  void UpdateUI() override { Journal().push_back("update ui"); }
  void Solve() override { Journal().push_back("solve"); }
  bool IsIrregularShape() override { return irregular; }
  bool AllowsLeave() override { return allowsLeave; }
  bool IsResetEnabled() override { return resetEnabled; }
  bool OnUIButton(const std::string& command, const std::string& parameter) override {
    // Refusing other commands lets an unknown one such as "wave" come back as not handled.
    if (command != "hint") return false;
    Journal().push_back("button hint " + parameter);
    return true;
  }
  void OnRoundEffectDone() override { Journal().push_back("round effect done"); }
  void OnEndEffectStarted() override { Journal().push_back("end effect started"); }
  void OnAutomatorDone() override { Journal().push_back("automator done"); }

  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new TestKind(room); }

  bool irregular = false;
  bool allowsLeave = true;
  bool resetEnabled = false;
};

// A room whose area the test sets and whose messages it sees.
class AreaRoom : public room_test::TestRoom {
 public:
  void GetScrollBounds(math::Vec2& min, math::Vec2& max) override {
    min = areaMin;
    max = areaMax;
  }
  void ShowMessageCopy(const std::string& text, float seconds, int32_t) override {
    // The cast drops the fraction: 4.0 and 4.9 seconds both read "for 4 s".
    Journal().push_back("message " + text + " for " + std::to_string(static_cast<int>(seconds)) + " s");
  }
  // The places a hint lit (corner and size).
  void HintAt(const math::Vec2& position, const math::Vec2& size, int32_t) override {
    hintedAt.emplace_back(position, size);
  }
  const hom::HOMClipShape* GetClipShape() const override { return clip; }
  // Not owned. Null means the room is not clipped; a test that sets a shape must keep it alive
  // until it clears the pointer.
  const hom::HOMClipShape* clip = nullptr;
  math::Vec2 areaMin{0.0f, 0.0f};
  math::Vec2 areaMax{1.0f, 1.0f};
  std::vector<std::pair<math::Vec2, math::Vec2>> hintedAt;
};

// The policy: cheats, the developer menu and the minigames' instruction.
class TestPolicy : public hom::HOMSysOpt {
 public:
  bool AreCheatsAllowed() override { return cheats; }
  bool ShowsDevMenu() override { return devMenu; }
  void ShowMinigameInstruction(hom::HOMMinigameBase*, bool starting) override {
    Journal().push_back(starting ? "instruction shown" : "instruction kept");
  }
  int32_t GetMinigameEditorKey() override { return editorKey; }
  bool HeldItemHitTestFlag() override { return dragOffset; }
  bool InventoryUsesSecondAdd() override { return secondAdd; }
  bool UsesListOwnerRoom() override { return ownerRoom; }
  bool cheats = false;
  bool secondAdd = false;
  bool ownerRoom = false;
  bool dragOffset = false;
  bool devMenu = false;
  int32_t editorKey = 0x70;  // F1
};

class MinigameTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    hom::HOMMinigameFactory::Instance().Add("test_kind", &TestKind::Create, true);
    hom::HOMMinigameItemAnim::Factory().Set("test_anim", &TestAnim::Create);
    hom::HOMMinigameEndDelay::Factory().Set("test_end", &TestEnd::MakeEnd);
    hom::HOMMinigameEndDelay::Factory().Set("test_round", &TestEnd::MakeRound);
    hom::HOMActionFactory::Instance().Register("NOTE", &room_test::NoteAction::Create, true);
    // Static values outlive a test, so one that left busy at true would hold up the next test's
    // minigames.
    TestAnim::busy = false;
    TestAnim::wantsAll = false;
  }
  void TearDown() override {
    // The factories outlive the fixture, so the names are set back to null before the room's own
    // teardown.
    hom::HOMMinigameItemAnim::Factory().Set("test_anim", nullptr);
    hom::HOMMinigameEndDelay::Factory().Set("test_end", nullptr);
    hom::HOMMinigameEndDelay::Factory().Set("test_round", nullptr);
    RoomTest::TearDown();
  }
  // The minigames table: rows of Lua fields.
  void Minigames(const std::string& rows) {
    // The whole file is written anew, so a second call replaces the rows of the first.
    Write("infos/minigames.lua", "Minigames = { " + rows + " }");
    hom::MinigameData::Instance()->Load();
  }
  void Items(const std::string& rows) {
    Write("infos/items.lua", "Items = { " + rows + " }");
    hom::ItemData::Instance()->Load();
  }
  const hom::MinigameInfo* Record(const std::string& name) { return hom::MinigameData::Instance()->Find(name); }
  // The test kind of the row, made through the factory for the room.
  std::unique_ptr<TestKind> Make(const std::string& name, hom::HOMMinigameHolder* holder = nullptr) {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("test_kind", Record(name), &room, holder);
    // The cast holds because the kind is asked for as "test_kind", which SetUp ties to
    // TestKind::Create. The row's own Type plays no part in this choice.
    return std::unique_ptr<TestKind>(static_cast<TestKind*>(made));
  }
  // An item of the room with its record of the items table, if any.
  room_test::TestItem* Item(const std::string& name, int32_t layer = 1, math::Vec2 pos = {0.1f, 0.1f},
                            math::Vec2 size = {0.2f, 0.2f}) {
    room_test::TestItem* item = AddItem(room, name, layer, pos, size);
    // Looked up once, here: a test has to load its Items rows before it adds the item. Info stays
    // null for a name without a row.
    item->Info = hom::ItemData::Instance()->Find(name);
    return item;
  }

  TestPolicy policy;
  // A game kept in a local of a test body is destroyed before the fixture's members, so the room
  // outlives the games that point to it.
  AreaRoom room;
};

}  // namespace minigame_base_test
