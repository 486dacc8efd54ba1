#pragma once
// The pieces of the minigame holder's tests: a kind that writes down what
// the holder asks of it and answers as the test sets it, a room that shows
// its messages in the journal, an action that names its item, and a fixture
// with a record store, a parent room "study" from the room cache and the
// minigame rooms "desk" and "bench" the test's minigames can name.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "hom/data_fixture.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_save_level.h"
#include "hom/data/action_data.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_interaction_queue.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "minigame_base_fixture.h"

namespace minigame_holder_test {

using minigame_base_test::Take;
using room_test::Journal;

inline bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every wanted line is among the lines, in the wanted order.
inline void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  auto from = lines.begin();
  for (const std::string& want : wanted) {
    const auto found = std::find(from, lines.end(), want);
    EXPECT_NE(found, lines.end()) << want << " (in order)";
    if (found != lines.end()) from = found + 1;
  }
}

inline std::string NameOf(const hom::HOMGameItem* item) {
  return item && item->GetItem() ? item->GetItem()->Name : std::string("none");
}

// What the kind of the holder's tests answers.
struct KindAnswers {
  bool finished = false;
  bool roundAccepted = true;
  bool resetEnabled = false;
  bool clickThrough = false;
  bool toParent = false;
  bool toParentFirst = false;
  bool leaves = true;
  int32_t clickAnswer = 1;
  int32_t dropAnswer = 1;
  int32_t hintAnswer = 0;
  // The room item a hint asked as a query hands back; none when empty.
  std::string hintTarget;
  std::string forcedUI;
  bool wanted = true;
  bool keyTaken = false;
  bool interactive = true;
};

// The kind of the holder's tests.
class HolderKind : public hom::HOMMinigameBase {
 public:
  using Answers = KindAnswers;
  // What the next kind made answers.
  static inline Answers next;
  static inline HolderKind* last = nullptr;

  explicit HolderKind(hom::HOMRoom* owner) : HOMMinigameBase(owner), answers(next) { last = this; }
  ~HolderKind() override {
    if (last == this) last = nullptr;
    Journal().push_back("kind gone");
  }
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new HolderKind(room); }

  void Start() override {
    Journal().push_back("kind start");
    HOMMinigameBase::Start();
  }
  void Stop() override {
    Journal().push_back("kind stop");
    HOMMinigameBase::Stop();
  }
  void Tick(float dt) override {
    Journal().push_back("kind tick");
    HOMMinigameBase::Tick(dt);
  }
  void TickPaused(float) override { Journal().push_back("kind paused"); }
  bool CheckFinished() override { return answers.finished; }
  bool StartRound(int32_t round) override {
    Journal().push_back("start round " + std::to_string(round));
    answers.finished = false;
    return answers.roundAccepted;
  }
  void UpdateUI() override {}
  void Solve() override {
    Journal().push_back("solve");
    answers.finished = true;
    Win();
  }
  bool IsResetEnabled() override { return answers.resetEnabled; }
  bool IsClickThrough() override { return answers.clickThrough; }
  bool HintToParent() override { return answers.toParent; }
  bool HintToParentFirst() override { return answers.toParentFirst; }
  bool AllowsLeave() override { return answers.leaves; }
  std::string GetForcedUIType() override { return answers.forcedUI; }
  bool IsItemWanted(hom::HOMItem*) override { return answers.wanted; }
  void HideItems() override { Journal().push_back("hide items"); }
  void ShowItems() override { Journal().push_back("show items"); }
  int32_t OnItemClick(hom::HOMGameItem* item) override {
    Journal().push_back("click " + NameOf(item));
    return answers.clickAnswer;
  }
  int32_t OnItemAltClick(int32_t pointer, hom::HOMGameItem* item) override {
    Journal().push_back("pointer click " + std::to_string(pointer) + " " + NameOf(item));
    return answers.clickAnswer;
  }
  int32_t OnItemRelease(hom::HOMGameItem* item) override {
    Journal().push_back("release " + NameOf(item));
    return answers.clickAnswer;
  }
  int32_t OnItemDrop(hom::HOMGameItem* item, const hom::InventoryEntry*) override {
    Journal().push_back("drop on " + NameOf(item));
    return answers.dropAnswer;
  }
  int32_t OnItemHover(hom::HOMGameItem* item, const hom::InventoryEntry*) override {
    Journal().push_back("hover " + NameOf(item));
    return 0;
  }
  int32_t OnInvalidClick(hom::HOMItem* item, bool wrong) override {
    Journal().push_back("invalid " + (item ? item->Name : std::string("none")) + (wrong ? " wrong" : ""));
    return 1;
  }
  void OnEmptyClick() override { Journal().push_back("empty click"); }
  bool RequestLeave() override {
    Journal().push_back("leave asked");
    return HOMMinigameBase::RequestLeave();
  }
  void OnTriggerFailed(hom::HOMItem* item) override {
    Journal().push_back("trigger failed " + (item ? item->Name : std::string("none")));
  }
  int32_t GiveHint(int32_t) override {
    Journal().push_back("give hint");
    return answers.hintAnswer;
  }
  int32_t GiveHintTarget(int32_t kind, std::unique_ptr<hom::HOMGameItem>* target) override {
    if (answers.hintTarget.empty() || !target) return GiveHint(kind);
    Journal().push_back("give hint target");
    *target = std::make_unique<hom::HOMGameItem>(nullptr, room ? room->FindItem(answers.hintTarget) : nullptr);
    return answers.hintAnswer;
  }
  void Reset(bool) override { Journal().push_back("kind reset"); }
  void Validate() override { Journal().push_back("kind validated"); }
  bool SaveState(const hom::MinigameInfo* record) override {
    Journal().push_back("save state " + (record ? record->name : std::string("none")));
    return true;
  }
  bool OnKey(const input::KeyState& key) override {
    Journal().push_back("key " + std::to_string(key.code));
    return answers.keyTaken;
  }
  bool IsInteractive() override { return answers.interactive && HOMMinigameBase::IsInteractive(); }

  Answers answers;
};

// A room of the cache that shows its messages, its own clicks and hints in
// the journal, and whose hint search and held button the test sets.
class MessageRoom : public room_test::TestRoom {
 public:
  void ShowMessage(const std::string& key, float seconds, int32_t number) override {
    Journal().push_back("message '" + key + "' in " + GetName() + " for " + std::to_string(static_cast<int>(seconds)) +
                        " s, " + std::to_string(number));
  }
  void ClickPrimary(const math::Vec2& point, bool alternate) override {
    (void)point;
    Journal().push_back(std::string("room click in ") + GetName() + (alternate ? " alternate" : ""));
  }
  bool FindHint(int32_t) override {
    Journal().push_back("room hint search in " + GetName());
    return findsHint;
  }
  void HintItem(hom::HOMItem* item, int32_t) override {
    Journal().push_back("room hints " + (item ? item->Name : std::string("nothing")));
  }
  void HintItems(const std::vector<hom::HOMItem*>& items) override {
    for (hom::HOMItem* item : items) Journal().push_back("room marks " + (item ? item->Name : std::string("nothing")));
  }
  void SparkleRandomItem() override { Journal().push_back("sparkle in " + GetName()); }
  bool OnKeyDown(int32_t key) override {
    Journal().push_back("room key " + std::to_string(key) + " in " + GetName());
    return TestRoom::OnKeyDown(key);
  }
  void RenderRoomDebug(const math::Vec2&, float) override { Journal().push_back("debug drawing of " + GetName()); }
  void HoldButton(bool down) { dragging_[0] = down; }
  // The cache hands unloaded rooms out again: they start afresh.
  void Unload() override {
    findsHint = false;
    TestRoom::Unload();
  }

  bool findsHint = false;
};

// NAMED[text]: writes "<text> <item or room>" into the journal and ends.
class NamedNote : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  void Run() override {
    Journal().push_back(Var1() + " " + (item ? item->Name : room ? room->GetName() : std::string("nowhere")));
    done = true;
  }
  static hom::HOMAction* Create(hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) { return new NamedNote(t, r, m); }
};

// A record store whose saves the test counts.
class CountingStore : public data_test::KeywordStore {
 public:
  using KeywordStore::KeywordStore;
  bool SaveRecord(util::AbstractFile& file) override {
    ++saves;
    return KeywordStore::SaveRecord(file);
  }
  int saves = 0;
};

class HolderTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    hom::HOMSysOpt::Defaults().room = []() -> hom::HOMRoom* { return new MessageRoom; };
    hom::HOMMinigameFactory::Instance().Add("holder_kind", &HolderKind::Create, true);
    hom::HOMActionFactory::Instance().Register("NAMED", &NamedNote::Create, true);
    hom::HOMItemFactory::Instance().Register(
        "queue", [](hom::HOMRoom* owner) -> hom::HOMItem* { return new room_test::QueueItem(owner); });
    HolderKind::next = {};
    hom::SetSaveLevel(1);
    store_ = std::make_unique<CountingStore>(dir_.Path());
    Write("rooms/study.lua",
          "Info = { Width = 1366, Height = 768 }\nLayers = {"
          " { Name = 'study_desk[test]', X = 560, Y = 420, Width = 360, Height = 170, LayerID = 20 },"
          " { Name = 'wall[test]', X = 0, Y = 0, Width = 1366, Height = 768, LayerID = 90 } }");
    Write("rooms/desk.lua", "Info = { Width = 1366, Height = 768 }\nLayers = {" + DeskLayers() + "}");
    // The box: one panel over the middle of the screen, half its width and
    // height (to the pixel); the flat one: a line, no area at all.
    Write("rooms/box.lua",
          "Info = { Width = 1366, Height = 768 }\nLayers = {"
          " { Name = 'panel[test]', X = 341, Y = 192, Width = 683, Height = 384, LayerID = 10 } }");
    Write("rooms/flat.lua",
          "Info = { Width = 1366, Height = 768 }\nLayers = {"
          " { Name = 'line[test]', X = 100, Y = 100, Width = 600, Height = 0, LayerID = 10 } }");
    Rooms(
        "{ Name = 'study', File = 'rooms/study.lua' }, { Name = 'desk', File = 'rooms/desk.lua' },"
        " { Name = 'bench', File = 'rooms/desk.lua' }, { Name = 'box', File = 'rooms/box.lua' },"
        " { Name = 'flat', File = 'rooms/flat.lua' }");
    MoreData();
    Items(ItemRows());
    parent_ = Acquire("study");
    Take();
  }
  void TearDown() override {
    HOMPopupManager::Destroy();
    hom::HOMInteractionQueue::Instance().Clear();
    hom::HOMDragItem::Destroy();
    hom::HOMInventory::ResetDefault();
    hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
    while (!cache.GetEntries().empty()) {
      hom::HOMRoom* r = cache.GetEntries().back().room;
      while (cache.Contains(r)) cache.ReleaseRoom(r);
    }
    hom::HOMSysOpt::Defaults().room = nullptr;
    hom::SetSaveLevel(1);
    store_.reset();
    MinigameTest::TearDown();
  }
  // The item records, read before any room loads (their items keep them).
  virtual std::string ItemRows() {
    return "{ Name = 'quill', IsVisible = true, IsActive = true },"
           " { Name = 'shell', IsVisible = true, IsActive = true },"
           " { Name = 'lever', IsVisible = true, IsActive = true },"
           " { Name = 'door', IsVisible = true, IsActive = true },"
           " { Name = 'lamp', IsVisible = true, IsActive = true },"
           " { Name = 'coin', IsVisible = true, IsActive = true, MaxQuantity = 9 },"
           " { Name = 'key', IsVisible = true, IsActive = true },"
           " { Name = 'study_desk', IsVisible = true, IsActive = true },"
           " { Name = 'panel', IsVisible = true, IsActive = true }";
  }
  // Further data files, written before the item records are read.
  virtual void MoreData() {}
  // The items of the desk scene: a quill, a shell, a lever (trigger), a
  // door (exit), a lamp (status), three knobs (reset) and three rounds of
  // background items.
  static std::string DeskLayers() {
    std::string layers =
        " { Name = 'desk_bg[test]', X = 0, Y = 0, Width = 1366, Height = 768, LayerID = 90 },"
        " { Name = 'quill[test]', X = 100, Y = 100, Width = 100, Height = 100, LayerID = 10 },"
        " { Name = 'shell[queue]', X = 300, Y = 100, Width = 100, Height = 100, LayerID = 11 },"
        " { Name = 'lever[test]', X = 500, Y = 100, Width = 100, Height = 100, LayerID = 12 },"
        " { Name = 'door[test]', X = 700, Y = 100, Width = 100, Height = 100, LayerID = 13 },"
        " { Name = 'lamp[test]', X = 900, Y = 100, Width = 100, Height = 100, LayerID = 14 },"
        " { Name = 'knob_a[test]', X = 100, Y = 400, Width = 50, Height = 50, LayerID = 15 },"
        " { Name = 'knob_b[test]', X = 200, Y = 400, Width = 50, Height = 50, LayerID = 16 },"
        " { Name = 'knob_c[test]', X = 300, Y = 400, Width = 50, Height = 50, LayerID = 17 },";
    for (int round = 1; round <= 3; ++round)
      for (int index = 1; index <= 2; ++index)
        layers += " { Name = 'bg_00" + std::to_string(round) + "_00" + std::to_string(index) +
                  "[test]', X = 1000, Y = 600, Width = 20, Height = 20, LayerID = 30 },";
    return layers;
  }
  hom::HOMRoom* Acquire(const std::string& name) {
    hom::HOMRoom* r = hom::HOMRoomCache::Instance().AcquireRoom(nullptr, false);
    EXPECT_TRUE(r->Load(name)) << name;
    return r;
  }
  // A holder over the parent room.
  std::unique_ptr<hom::HOMMinigameHolder> Holder() { return std::make_unique<hom::HOMMinigameHolder>(parent_); }
  // A holder that opened the minigame and activated it.
  std::unique_ptr<hom::HOMMinigameHolder> Opened(const std::string& name) {
    auto holder = Holder();
    EXPECT_TRUE(holder->OpenMinigame(name)) << name;
    holder->Activate();
    Take();
    return holder;
  }
  void Actions(const std::string& rows) {
    Write("infos/actions.lua", "Actions = {" + rows + "}");
    hom::DestroyTable<hom::ActionData>();
  }
  HolderKind* Kind(hom::HOMMinigameHolder& holder) { return static_cast<HolderKind*>(holder.GetMinigame()); }
  // The screen point of the centre of an item of the minigame room.
  static math::Vec2 At(hom::HOMMinigameHolder& holder, const std::string& item) {
    hom::HOMItem* found = holder.GetRoom()->FindItem(item);
    EXPECT_NE(found, nullptr) << item;
    return found ? found->Position + found->Size * 0.5f : math::Vec2{0.0f, 0.0f};
  }
  int32_t Refs(hom::HOMRoom* r) { return hom::HOMRoomCache::Instance().GetRefCount(r); }

  testing_util::TempDir dir_;
  std::unique_ptr<CountingStore> store_;
  hom::HOMRoom* parent_ = nullptr;
};

}  // namespace minigame_holder_test
