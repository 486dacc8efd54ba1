// The inventory's items: adding, using and replacing them, sets and stacks,
// temporary removals, containers, families of inventories and the two
// saved forms (the byte records and the Lua table), read back as written
// and read safely when damaged.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/core/hom_save_level.h"
#include "core/state_holder.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/play/hom_progress_services.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_progress_answers.h"
#include "res/vfs.h"
#include "room_fixture.h"

namespace inventory_test {

using testing_util::LogCapture;

// Checks how an inventory's entries change under adding, replacing, using, nesting and saving.
// This table sets the numbers: a plain key, a stack of coins, a set of three beads, oil with three
// uses a unit, shells that are both stack and reusable, and two containers. Tests act on a local
// Inventory or on the one Instance() gives, while Hooks records what is posted and saved. For the
// saved forms, Written turns an inventory into bytes, PutRecord and ByteForm build such bytes by
// hand, and ReadInto feeds them to another inventory.
constexpr const char* kItems = R"(Items = {
  { Name = "key", IsInventory = true },
  { Name = "coin", IsInventory = true, IsMultiItem = true, MaxQuantity = 9 },
  { Name = "bead", IsInventory = true, MaxQuantity = 3 },
  { Name = "oil", IsInventory = true, ReuseQuantity = 3 },
  { Name = "shells", IsInventory = true, IsMultiItem = true, MaxQuantity = 9, ReuseQuantity = 3 },
  { Name = "box", IsInventory = true, ContainerSize = 2 },
  { Name = "bag", IsInventory = true, ContainerSize = 3 },
})";

// The checkpoint events the inventory posts, and the coins each written
// inventory held as the record store wrote it.
class Hooks : public hom::HOMProgressHooks {
 public:
  std::vector<std::string> posted;
  std::vector<int32_t> coinsWritten;
  void PostCheckpointEvent(const std::string& kind, const std::string& name) override {
    posted.push_back(kind + " " + name);
  }
  bool Write(hom::HOMInventory* inventory, util::AbstractFile& file) override {
    if (!inventory) return true;
    const bool written = inventory->Write(file);
    // Counted after Write, because writing puts a temporary removal back and so can change the
    // count.
    coinsWritten.push_back(inventory->GetCount("coin", false));
    return written;
  }
};

// The inventory with its entry list open to the test.
class Inventory : public hom::HOMInventory {
 public:
  // By default a root inventory that saves in the byte form; the tests of the Lua form and of
  // child inventories pass the arguments.
  explicit Inventory(bool writeAsLua = false, hom::HOMInventory* parent = nullptr) : HOMInventory(writeAsLua, parent) {}
  using HOMInventory::entries_;
};

// The test that uses this only constructs it and hands it to nobody, yet the inventory asks it. It
// must therefore live as long as the moves it is to decide.
class Policy : public hom::HOMSysOpt {
 public:
  bool nest = false;
  bool AllowsContainersInContainers() override { return nest; }
};

std::vector<uint8_t> Bytes(util::MemoryFile& file) {
  std::vector<uint8_t> bytes(file.GetSize());
  // Writing leaves the position at the end, so without going back to the start the read would find
  // nothing.
  file.SetPos(0);
  // The read is skipped for an empty file, whose vector has no bytes to point at.
  if (!bytes.empty()) file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return bytes;
}

// More than a plain read-out: Write puts temporary removals back first, and one test calls this
// for that effect alone and drops the bytes.
std::vector<uint8_t> Written(hom::HOMInventory& inventory) {
  util::MemoryFile file;
  file.Open();
  EXPECT_TRUE(inventory.Write(file));
  return Bytes(file);
}

void Put32(std::vector<uint8_t>& out, int32_t v) {
  // Unsigned, so the shifts are well defined for negative values too. The lowest byte goes first:
  // 0x494E5601 becomes 01 56 4E 49.
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// One byte-form record: the name in its 250-byte field, the counts, the
// static flag.
void PutRecord(std::vector<uint8_t>& out, const std::string& name, int32_t count, int32_t uses, int32_t isStatic) {
  // The zero fill ends any name shorter than the field. With three numbers of 4 bytes after it, a
  // record is 250 + 12 = 262 bytes long.
  std::vector<uint8_t> field(250, 0);
  std::memcpy(field.data(), name.data(), std::min<size_t>(name.size(), 250));
  out.insert(out.end(), field.begin(), field.end());
  Put32(out, count);
  Put32(out, uses);
  Put32(out, isStatic);
}

// Writes the 8-byte header only. The count is whatever the caller claims and need not match the
// records appended later, which the damaged cases make use of.
std::vector<uint8_t> ByteForm(uint32_t tag, int32_t count) {
  std::vector<uint8_t> out;
  Put32(out, static_cast<int32_t>(tag));
  Put32(out, count);
  return out;
}

// The optional position tells where the reader stopped, which matters after a failed read.
bool ReadInto(hom::HOMInventory& inventory, const std::vector<uint8_t>& bytes, uint32_t* position = nullptr) {
  vfs::FileBuffer buffer;
  buffer.AssignCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
  const bool read = inventory.Read(buffer);
  if (position) *position = buffer.GetPosition();
  return read;
}

// Keeps the order of the entries, so a comparison with this list checks order and counts as well
// as names. Entries used up to 0 are listed too.
std::vector<std::string> EntryNames(const hom::HOMInventory& inventory) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < inventory.GetEntryCount(); ++i) {
    const hom::InventoryEntry* e = inventory.GetEntry(i);
    out.push_back(e->GetName() + " " + std::to_string(e->count));
  }
  return out;
}

class InventoryTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    Write("infos/items.lua", kItems);
    // The hooks object is a member of the fixture, so it has to be uninstalled in TearDown, before
    // the fixture and the hooks with it are destroyed.
    hom::HOMProgressHooks::Install(&hooks_);
  }
  void TearDown() override {
    hom::HOMProgressHooks::Uninstall(&hooks_);
    // Tests that go through Instance() may fill the shared default inventory, and this keeps their
    // items out of the next test.
    hom::HOMInventory::ResetDefault();
    RoomTest::TearDown();
  }
  hom::InventoryEntry& Entry(hom::HOMInventory& inventory, const char* name) {
    hom::InventoryEntry* entry = inventory.FindEntry(name);
    EXPECT_NE(entry, nullptr) << name;
    // A missing entry fails the expectation above and then yields this blank one, so the test goes
    // on instead of following a null pointer. It is shared between calls and meant for reading
    // only.
    static hom::InventoryEntry none;
    return entry ? *entry : none;
  }

  Hooks hooks_;
};

// ---------------------------------------------------------------- adding

TEST_F(InventoryTest, AddingCountsUpToTheMaximumAndPostsTheCompleteSetOnce) {
  Inventory inventory;
  LogCapture log;
  // An item without a record is refused before any entry is made, as the count of 0 below shows.
  EXPECT_FALSE(inventory.AddItem("ghost", true, 1));
  EXPECT_TRUE(log.Contains("Unable to add new Item ghost. Does not exist in data!", MSG_ERROR));
  EXPECT_EQ(inventory.GetEntryCount(), 0);

  ASSERT_TRUE(inventory.AddItem("bead", true, 1));
  EXPECT_TRUE(inventory.AddItem("BEAD", true, 1)) << "names in any case";
  EXPECT_TRUE(hooks_.posted.empty()) << "2 of 3: not yet";
  EXPECT_FALSE(inventory.HasItem("bead", true, true)) << "an incomplete set";
  EXPECT_TRUE(inventory.HasItem("bead", true, false));
  EXPECT_TRUE(inventory.CanAdd("bead"));
  ASSERT_TRUE(inventory.AddItem("bead", true, 1));
  EXPECT_EQ(hooks_.posted, std::vector<std::string>{"invitem bead"}) << "only the add that completes it";
  EXPECT_FALSE(inventory.CanAdd("bead"));
  // At 3 of 3 the add is refused and posts no second event, so the set counts as completed once.
  EXPECT_FALSE(inventory.AddItem("bead", true, 1));
  EXPECT_TRUE(log.Contains("Unable to add new Item bead. Already full!", MSG_ERROR));
  EXPECT_EQ(hooks_.posted.size(), 1u);

  // 1 + 5 of a maximum of 3: the add is not cut to the maximum.
  Inventory other;
  ASSERT_TRUE(other.AddItem("bead", true, 1));
  // Only the count before the add decides: 1 is below 3, so all 5 go in and the entry stands at 6.
  // ReplaceItem, by contrast, cuts to the maximum.
  ASSERT_TRUE(other.AddItem("bead", true, 5));
  EXPECT_EQ(Entry(other, "bead").count, 6);

  // An add that is not immediate leaves a unit flying: not yet shown, not
  // spare.
  Inventory flying;
  ASSERT_TRUE(flying.AddItem("coin", false, 2));
  // Two coins were added but one unit is marked as arriving. The plain count includes it; the
  // spare count is 2 less one kept back less one arriving, so 0. After the arrival it is 1.
  EXPECT_EQ(Entry(flying, "coin").arriving, 1);
  EXPECT_EQ(flying.GetCount("coin", false), 2);
  EXPECT_EQ(flying.GetCount("coin", true), 0) << "one kept back, one still arriving";
  flying.SetArrival("coin", true, false);
  EXPECT_EQ(Entry(flying, "coin").arriving, 0);
  EXPECT_EQ(flying.GetCount("coin", true), 1);
}

TEST_F(InventoryTest, ReplacingAnItemClampsToItsMaximumAndFiresTheAddedEvents) {
  Inventory inventory;
  std::vector<std::string> seen;
  // An empty type whose only use is its address, which identifies the subscriber.
  struct Owner {
  } owner;
  inventory.events[hom::HOMInventory::kAdded].Subscribe(
      &owner,
      [](const hom::ItemInfo* item, void*, intptr_t user) {
        // The callback captures nothing, so the list to fill travels through the integer user
        // value and is cast back here. It must outlive the subscription's last event.
        reinterpret_cast<std::vector<std::string>*>(user)->push_back(item->name);
      },
      reinterpret_cast<intptr_t>(&seen));
  ASSERT_TRUE(inventory.AddItem("key", true, 1));
  // The new item is looked up before the old one is given up: this failure leaves the key in place
  // for the next call and adds no event to the list.
  EXPECT_FALSE(inventory.ReplaceItem("key", "ghost", 1));
  ASSERT_TRUE(inventory.ReplaceItem("key", "bead", 7));
  // A replaced item's entry is gone altogether, unlike a used-up one, which stays with a count of
  // 0.
  EXPECT_EQ(inventory.FindEntry("key"), nullptr);
  // Seven were asked for, and the bead's maximum of 3 is what is stored.
  EXPECT_EQ(Entry(inventory, "bead").count, 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"key", "bead"}));
}

// ---------------------------------------------------------------- using

TEST_F(InventoryTest, UsingTakesUnitsByStackReuseConsumeAllAndUseUp) {
  // The count fields describe the entry after the last use in answers. An answer is true when that
  // use leaves none of the item, so a stack that still has units answers false.
  struct Case {
    const char* item;
    int32_t count;
    bool consumeAll;
    bool useUp;
    std::vector<bool> answers;  // one use each
    int32_t countAfter;
    int32_t usesAfter;
  } cases[] = {
      {"key", 1, false, false, {true}, 0, 0},
      {"bead", 3, false, false, {true}, 0, 0},                   // a set goes whole
      {"coin", 4, false, false, {false}, 3, 0},                  // a stack gives one
      {"coin", 4, true, false, {true}, 0, 0},                    // or all
      {"oil", 1, false, false, {false, false, true}, 0, 0},      // three uses of one unit
      {"oil", 1, false, true, {true}, 0, 0},                     // used up at once
      {"shells", 4, false, false, {false, false, false}, 3, 0},  // the third use takes a shell
      {"shells", 4, false, true, {false}, 3, 0},                 // at once
      {"shells", 4, true, false, {false, false, true}, 0, 0},    // the third use takes them all
  };
  // Trace of the first shells row: uses one and two raise the use count to 2, the third reaches 3,
  // takes one shell from the 4 and sets the use count back to 0. With consumeAll the same third
  // use takes all 4 and answers true.
  for (const Case& c : cases) {
    Inventory inventory;
    ASSERT_TRUE(inventory.AddItem(c.item, true, c.count));
    std::vector<bool> answers;
    for (size_t i = 0; i < c.answers.size(); ++i) answers.push_back(inventory.UseItem(c.item, c.consumeAll, c.useUp));
    const std::string label = std::string(c.item) + (c.consumeAll ? " consumeAll" : "") + (c.useUp ? " useUp" : "");
    EXPECT_EQ(answers, c.answers) << label;
    EXPECT_EQ(Entry(inventory, c.item).count, c.countAfter) << label << ": the entry stays";
    EXPECT_EQ(Entry(inventory, c.item).useCount, c.usesAfter) << label;
  }
  Inventory inventory;
  // False therefore has two meanings, units left or nothing there to use, and a caller who must
  // tell them apart has to ask for the count.
  EXPECT_FALSE(inventory.UseItem("key", false, false)) << "nothing to use";
}

TEST_F(InventoryTest, ATemporaryRemovalComesBackOnSavingAndOnLeavingTheRoomUnlessReallyUsed) {
  // Uses the shared instance rather than a local inventory, because the room's deactivation
  // further down can reach only that one.
  hom::HOMInventory& inventory = *hom::HOMInventory::Instance();
  ASSERT_TRUE(inventory.AddItem("coin", true, 4));
  ASSERT_TRUE(inventory.AddItem("oil", true, 1));
  EXPECT_FALSE(inventory.RemoveTemporarily("coin", false));
  // Oil has three uses a unit, so its temporary removal counts one use and leaves the unit in
  // place. Both kinds have to be undone: the coin's count and the oil's use count.
  EXPECT_FALSE(inventory.RemoveTemporarily("oil", false));
  EXPECT_EQ(inventory.GetCount("coin", false), 3);
  EXPECT_EQ(Entry(inventory, "oil").useCount, 1);
  // The bytes are not needed; the call is made because writing undoes the removals in the
  // inventory itself.
  Written(inventory);
  EXPECT_EQ(inventory.GetCount("coin", false), 4) << "a save never keeps a temporary removal";
  EXPECT_EQ(Entry(inventory, "oil").useCount, 0);

  // Leaving the room undoes it too: the room's deactivation asks the
  // inventory to.
  hom::HOMProgressAnswers progress;
  // The room asks for progress through these services, so they must be in place before Deactivate
  // is called. The inner block ends the room before they are taken out again.
  hom::HOMProgressServices::Install(&progress);
  {
    room_test::TestRoom room;
    inventory.RemoveTemporarily("coin", false);
    EXPECT_EQ(inventory.GetCount("coin", false), 3);
    room.Deactivate();
    EXPECT_EQ(inventory.GetCount("coin", false), 4);

    // A real use of a removed unit makes the removal final and takes no
    // second unit.
    inventory.RemoveTemporarily("coin", false);
    // True although 3 coins are left: this use settles the pending removal instead of taking a
    // unit. Without that pending removal, a stack with units left would answer false.
    EXPECT_TRUE(inventory.UseItem("coin", false, false));
    EXPECT_EQ(inventory.GetCount("coin", false), 3);
    room.Deactivate();
    EXPECT_EQ(inventory.GetCount("coin", false), 3) << "nothing comes back";
  }
  hom::HOMProgressServices::Uninstall(&progress);
}

// At the save level that saves on every use, the use a temporary removal
// makes saves nothing: the unit would be written as gone.
TEST_F(InventoryTest, ATemporaryRemovalIsNeverSavedByTheUseItMakes) {
  testing_util::TempDir folder;
  data_test::KeywordStore store(folder.Path());
  hom::ProfileInfo* profile = hom::HOMProfileData::Instance().GetCurrent();
  ASSERT_TRUE(profile && profile->GetActive());
  // A reference to the profile's own pointer, so assigning to it changes which inventory the game
  // regards as current. The old value is kept to be put back.
  hom::HOMInventory*& owned = profile->GetActive()->inventory;
  hom::HOMInventory* before = owned;
  Inventory inventory;
  owned = &inventory;
  const int32_t level = hom::GetSaveLevel();
  // The level is global, so the old one is read first and set again at the end.
  hom::SetSaveLevel(4);
  ASSERT_TRUE(inventory.AddItem("coin", true, 4));
  EXPECT_FALSE(inventory.RemoveTemporarily("coin", false));
  EXPECT_EQ(inventory.GetCount("coin", false), 3) << "the removal holds while the player stays";
  // The message, with its front() on the list, is evaluated only when the expectation fails, that
  // is, when the list has an element.
  EXPECT_TRUE(hooks_.coinsWritten.empty()) << "no save wrote " << hooks_.coinsWritten.front() << " coins";
  EXPECT_TRUE(inventory.UseItem("coin", false, false)) << "the real use makes it final";
  EXPECT_FALSE(inventory.UseItem("coin", false, false));
  // From 4 coins the removal leaves 3, the confirming use keeps 3, and the next use leaves 2. The
  // single 2 in the list shows that the confirming use wrote nothing either.
  EXPECT_EQ(hooks_.coinsWritten, std::vector<int32_t>{2}) << "a later use saves what is left";
  hom::SetSaveLevel(level);
  // The profile gets its former inventory back before the local one goes out of scope, since it
  // would otherwise hold a pointer to a destroyed object.
  owned = before;
}

// ---------------------------------------------------------------- containers

TEST_F(InventoryTest, ContainersHoldUpToTheirCapacityAndADropOnTheOwnContainerMovesUp) {
  Policy policy;
  Inventory inventory;
  for (const char* name : {"box", "bag", "key", "coin", "oil"}) ASSERT_TRUE(inventory.AddItem(name, true, 1));
  hom::InventoryEntry* box = inventory.FindEntry("box");
  hom::InventoryEntry* bag = inventory.FindEntry("bag");
  // 0 means an empty container and -1 an item that is none, so a caller must not treat the two
  // alike.
  EXPECT_EQ(inventory.GetContentCount(box), 0);
  EXPECT_EQ(inventory.GetContentCount(inventory.FindEntry("key")), -1) << "no container";
  EXPECT_FALSE(inventory.MoveToContainer(bag, box, true)) << "no container in a container";
  EXPECT_FALSE(inventory.MoveNamedToContainer("key", inventory.FindEntry("coin"), true)) << "the coin holds nothing";
  EXPECT_TRUE(inventory.MoveNamedToContainer("key", box, true));
  EXPECT_TRUE(inventory.MoveNamedToContainer("coin", box, true));
  EXPECT_FALSE(inventory.MoveNamedToContainer("oil", box, true)) << "the box holds two";
  EXPECT_EQ(inventory.GetContentCount(box), 2);
  // The same call that put the key in takes it out. The box itself lies at the top level, so one
  // level up means no container at all, and one place in the box is free again.
  EXPECT_TRUE(inventory.MoveNamedToContainer("key", box, true)) << "a drop on its own container";
  EXPECT_EQ(Entry(inventory, "key").container, nullptr) << "moves it one level up";

  // With the policy's leave a container goes in (it needs room for itself
  // and what it holds), but never into what it holds.
  policy.nest = true;
  EXPECT_FALSE(inventory.MoveToContainer(bag, box, true)) << "the box has room for one, the bag needs two";
  // The bag holds three and the box with its coin takes up two of them. From here on the bag in
  // turn cannot go into the box, as each would then hold the other.
  EXPECT_TRUE(inventory.MoveToContainer(box, bag, true));
  EXPECT_FALSE(inventory.MoveToContainer(bag, box, true));
  // The count goes through nested containers, so the coin inside the box takes up room in the bag
  // as well.
  EXPECT_EQ(inventory.GetContentCount(bag), 2) << "the box and its coin";

  // An open container takes what is added while there is room; used up,
  // a container lets its contents out.
  policy.nest = false;
  // Nesting is switched off again, yet this succeeds: the bag is already the box's container, so
  // the move lifts the box out rather than putting it in.
  ASSERT_TRUE(inventory.MoveToContainer(box, bag, true));
  EXPECT_EQ(box->container, nullptr);
  ASSERT_EQ(inventory.OpenContainer(bag, true), 1);
  // The bead is put in the bag by AddItem itself, only because the bag is open.
  ASSERT_TRUE(inventory.AddItem("bead", true, 1));
  EXPECT_EQ(Entry(inventory, "bead").container, bag);
  EXPECT_EQ(inventory.OpenContainer(bag, true), -1) << "a click on the open container closes it";
  // Using up the container must clear the links of what it held, or the bead would still point to
  // a container that is used up.
  EXPECT_TRUE(inventory.UseItem("bag", false, false));
  EXPECT_EQ(Entry(inventory, "bead").container, nullptr);
}

// ---------------------------------------------------------------- families

TEST_F(InventoryTest, TheCurrentInventoryIsTheSubgamesRootOrTheChildItRedirectsTo) {
  hom::ProfileInfo* profile = hom::HOMProfileData::Instance().GetCurrent();
  ASSERT_NE(profile, nullptr);
  ASSERT_NE(profile->GetActive(), nullptr);
  // Again the profile's own pointer by reference, so root becomes the current inventory as soon as
  // it is assigned.
  hom::HOMInventory*& owned = profile->GetActive()->inventory;
  hom::HOMInventory* before = owned;
  auto* root = new Inventory;
  owned = root;
  EXPECT_EQ(hom::HOMInventory::Instance(), root);
  {
    Inventory strip(false, root);
    EXPECT_EQ(strip.GetParent(), root);
    // The parent link given to the constructor is not what makes Instance() return the strip; the
    // root has to be told to redirect.
    root->SetRedirect(&strip);
    EXPECT_EQ(hom::HOMInventory::Instance(), &strip) << "a minigame's strip while it shows";
    EXPECT_TRUE(strip.AddItem("key", true, 1)) << "adds go to the root";
    EXPECT_NE(root->FindEntry("key"), nullptr);
    strip.SyncRedirect();
    EXPECT_TRUE(strip.IsMirroring());
    // The pointers themselves are equal: the strip holds no copies, so a change to an entry
    // through either inventory shows in both.
    EXPECT_EQ(strip.FindEntry("key"), root->FindEntry("key")) << "the strip shows the root's own entries";
    EXPECT_TRUE(strip.HasItem("key", true, true));
    util::MemoryFile file;
    file.Open();
    // Writing a child reports success with nothing written, so a caller cannot take true to mean
    // that there are bytes.
    EXPECT_TRUE(strip.Write(file));
    EXPECT_EQ(file.GetSize(), 0u) << "a child writes nothing";
  }
  // Nobody cleared the redirect: the strip's destruction did, and otherwise Instance() would
  // return a destroyed inventory.
  EXPECT_EQ(hom::HOMInventory::Instance(), root) << "the strip gone, the root again";
  // The pointer is put back before root is deleted, so the profile does not refer to freed memory
  // in between.
  owned = before;
  delete root;
  EXPECT_EQ(hom::HOMInventory::Instance(), &hom::HOMInventory::GetDefault()) << "without one, the default";
}

// ---------------------------------------------------------------- the byte form

TEST_F(InventoryTest, TheByteFormIsATagACountAndFixedRecordsOfEveryEntry) {
  Inventory inventory;
  ASSERT_TRUE(inventory.AddItem("key", true, 1));
  ASSERT_TRUE(inventory.AddItem("oil", true, 1));
  inventory.UseItem("oil", false, false);
  ASSERT_TRUE(inventory.AddItem("coin", true, 1));
  inventory.UseItem("coin", false, false);
  inventory.FindEntry("key")->isStatic = true;
  auto* nameless = new hom::InventoryEntry;
  nameless->count = 2;
  inventory.entries_.push_back(nameless);

  // The first four bytes are the tag 0x494E5601 with its lowest byte first, and the next four are
  // the record count, 4.
  std::vector<uint8_t> expected = {0x01, 0x56, 0x4E, 0x49, 4, 0, 0, 0};
  PutRecord(expected, "key", 1, 0, 1);
  PutRecord(expected, "oil", 1, 1, 0);
  PutRecord(expected, "coin", 0, 0, 0);
  PutRecord(expected, "_UNKNOWN_ITEM", 2, 0, 0);
  const std::vector<uint8_t> bytes = Written(inventory);
  // 8 bytes of header and 4 records of 262 make 1056. Comparing the size first gives a short
  // failure before the long comparison of contents.
  ASSERT_EQ(bytes.size(), 8u + 4u * 262u);
  EXPECT_EQ(bytes, expected) << "the used-up coin is kept with a count of 0";

  // Read back: the record without a known item is left out.
  Inventory read;
  ASSERT_TRUE(ReadInto(read, bytes));
  // The nameless entry is dropped on reading because its written name matches no item, while the
  // coin with a count of 0 does match and stays.
  EXPECT_EQ(EntryNames(read), (std::vector<std::string>{"key 1", "oil 1", "coin 0"}));
  EXPECT_TRUE(read.FindEntry("key")->isStatic);
  EXPECT_EQ(read.FindEntry("oil")->useCount, 1);
}

TEST_F(InventoryTest, DamagedByteFormsFailSafelyAndKeepWhatWasRead) {
  LogCapture log;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool read;
    std::vector<std::string> kept;
  };
  std::vector<Case> cases;
  {
    // The tag differs from the usual one in its lowest byte only, and such a form is still
    // accepted.
    std::vector<uint8_t> b = ByteForm(0x494E5607, 3);
    PutRecord(b, "key", 1, 0, 0);
    // An unknown name is skipped but its full 262 bytes are consumed; otherwise the coin after it
    // would be read from the wrong place.
    PutRecord(b, "ghost", 5, 0, 0);
    PutRecord(b, "coin", 2, 0, 0);
    cases.push_back({"version byte 7, an unknown name between known ones", b, true, {"key 1", "coin 2"}});
  }
  {
    // There are enough bytes for three records, so the length is not what fails here. The first
    // two are read and kept before the third is refused.
    std::vector<uint8_t> b = ByteForm(0x494E5601, 3);
    PutRecord(b, "key", 1, 0, 0);
    PutRecord(b, "coin", 3, 0, 0);
    b.insert(b.end(), 262, 'x');  // a name without its zero, and more after it
    b.insert(b.end(), 100, 0);
    cases.push_back({"a record whose name has no end", b, false, {"key 1", "coin 3"}});
  }
  {
    std::vector<uint8_t> b = ByteForm(0x494E5601, 2);
    PutRecord(b, "key", 1, 0, 0);
    // Two records need 524 bytes and 362 are there. Nothing is kept, not even the whole key
    // record, so the size is checked against the count before any record is read.
    b.resize(b.size() + 100, 0);
    cases.push_back({"records cut short", b, false, {}});
  }
  cases.push_back({"a negative count", ByteForm(0x494E5601, -1), false, {}});
  // This count times 262 does not fit in 32 bits, so a size check must not let the product wrap
  // round to a small number.
  cases.push_back({"a huge count", ByteForm(0x494E5601, 0x7FFFFFFF), false, {}});
  cases.push_back({"another tag", ByteForm(0x12345678, 0), false, {}});
  for (const Case& c : cases) {
    Inventory inventory;
    EXPECT_EQ(ReadInto(inventory, c.bytes), c.read) << c.what;
    EXPECT_EQ(EntryNames(inventory), c.kept) << c.what;
  }
  Inventory inventory;
  uint32_t position = 0;
  // Two bytes cannot hold the tag. The read fails and still moves to the end, so the position is 2
  // and not 0.
  EXPECT_FALSE(ReadInto(inventory, {0x01, 0x56}, &position)) << "fewer than 4 bytes";
  EXPECT_EQ(position, 2u) << "the reader stands at the end";
}

// ---------------------------------------------------------------- the Lua form

TEST_F(InventoryTest, TheLuaFormKeepsContainersStaticEntriesAndUsesAndIsReadBackAsWritten) {
  Inventory inventory(true);
  for (const char* name : {"box", "key", "oil"}) ASSERT_TRUE(inventory.AddItem(name, true, 1));
  ASSERT_TRUE(inventory.AddItem("bead", true, 2));
  inventory.UseItem("oil", false, false);
  ASSERT_TRUE(inventory.MoveNamedToContainer("key", inventory.FindEntry("box"), true));
  inventory.FindEntry("bead")->isStatic = true;
  ASSERT_TRUE(inventory.AddItem("coin", true, 1));
  inventory.UseItem("coin", false, false);

  const std::vector<uint8_t> bytes = Written(inventory);
  // The text starts after 12 bytes of header, so this guards the iterator arithmetic below.
  ASSERT_GT(bytes.size(), 12u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0x00, 0x4C, 0x56, 0x49}));
  const std::string text(bytes.begin() + 12, bytes.end());
  EXPECT_NE(text.find("Inventory"), std::string::npos) << text;
  // The coin's row has no count, and a missing count reads as 0, which is why the list read back
  // still has "coin 0".
  EXPECT_EQ(text.find("Count = 0"), std::string::npos) << "no count for the used-up coin";

  // Made without the Lua flag on purpose: reading recognises the form from the data and keeps to
  // it for the next write, as the byte comparison at the end shows.
  Inventory read;  // written in bytes by itself
  ASSERT_TRUE(ReadInto(read, bytes));
  EXPECT_EQ(EntryNames(read), (std::vector<std::string>{"box 1", "key 1", "oil 1", "bead 2", "coin 0"}));
  // Both pointers belong to the new inventory, so the container was saved by name and linked again
  // to the entry just read.
  EXPECT_EQ(read.FindEntry("key")->container, read.FindEntry("box"));
  EXPECT_TRUE(read.FindEntry("bead")->isStatic);
  EXPECT_FALSE(read.FindEntry("box")->isStatic);
  EXPECT_EQ(read.FindEntry("oil")->useCount, 1);
  EXPECT_EQ(Written(read), bytes) << "read in the Lua form, written in it again, unchanged";

  // A changed byte of the text fails its hash.
  std::vector<uint8_t> damaged = bytes;
  // Flips one bit of the last byte and leaves the length as it was, so only a check of the
  // contents can notice it.
  damaged.back() ^= 0x20;
  Inventory refused;
  EXPECT_FALSE(ReadInto(refused, damaged));
}

TEST_F(InventoryTest, TheLuaTableDropsUnknownItemsAndContainersThatAreNone) {
  // Containers are named before their own rows appear, coin for the key and bag for the box, so
  // links can be set only once the entries exist. The box goes into the bag first; the bag's wish
  // to go into the box would close a circle and is dropped.
  Write("save.lua", R"(Inventory = {
    { Name = "key", Container = "coin" },
    { Name = "box", Container = "bag" },
    { Name = "bag", Container = "box", Count = 2 },
    { Name = "ghost", Count = 3 },
    { Name = "", Count = 1 },
    { Name = "coin", Count = 5, UseCount = 1, IsStatic = 1 },
  })");
  script::StateHolder holder;
  holder.LoadScript("save.lua");
  ASSERT_TRUE(holder.HasState());
  Inventory inventory;
  // Reads the table directly, without the saved form's header and hash, so the rows can be written
  // by hand.
  ASSERT_TRUE(inventory.ReadTable(holder.GetObject("Inventory")));
  // Rows without Count come in as 0 rather than 1, and the unknown and the empty name leave no
  // entry.
  EXPECT_EQ(EntryNames(inventory), (std::vector<std::string>{"key 0", "box 0", "bag 2", "coin 5"}));
  EXPECT_EQ(inventory.FindEntry("key")->container, nullptr) << "the coin is no container";
  EXPECT_EQ(inventory.FindEntry("box")->container, inventory.FindEntry("bag"));
  EXPECT_EQ(inventory.FindEntry("bag")->container, nullptr) << "no container ends up inside what it holds";
  EXPECT_TRUE(inventory.FindEntry("coin")->isStatic);
  EXPECT_EQ(inventory.FindEntry("coin")->useCount, 1);
}

}  // namespace inventory_test
