// The sound tables: an event's text in its plain and its list form, the
// sound chosen by keyword with the default and the sound map, numbered
// record copies, keys per target kind, the plain sound map and the ambient
// sets with their numbered effects.

#include <gtest/gtest.h>

#include <string>

#include "data_fixture.h"
#include "hom/data/sound_data.h"

namespace {

using data_test::KeywordStore;
using hom::ItemSoundData;
using hom::ItemSoundEvent;
using testing_util::LogCapture;

// Tests write their table file before the first Instance() call, because the table is read from
// disk then. Writing again later changes nothing that is loaded until Reload() is called.
class SoundTables : public data_test::TableTest {
 protected:
  // Takes the records without the enclosing braces and replaces the whole file, so records from an
  // earlier call are gone after the next load.
  void WriteSounds(const std::string& entries) { Write("infos/sounds.lua", "Sounds = {\n" + entries + "\n}\n"); }
  const hom::ItemSoundInfo* Item(const std::string& name) { return ItemSoundData::Instance()->Find(name, hom::kTargetItem); }
  // The event is used as an index without a range check, so pass one of the event constants. A
  // missing record fails the test but still yields an empty slot, which lets the remaining checks
  // run. That slot is static because the method returns a reference.
  const ItemSoundEvent& Slot(const std::string& name, int32_t event) {
    const hom::ItemSoundInfo* record = Item(name);
    EXPECT_NE(record, nullptr) << name;
    static const ItemSoundEvent kNone;
    return record ? record->events[static_cast<size_t>(event)] : kNone;
  }
  // The sound an event of an item record chooses now, with its kind.
  std::string Pick(const std::string& name, int32_t event, int32_t* kind = nullptr) {
    // Starts at -1, which is none of the kinds tested here, so a kind that ChooseSound left unset
    // could not pass for kSoundInstant, which is 0.
    int32_t k = -1;
    const std::string sound = ItemSoundData::ChooseSound(Slot(name, event), k);
    if (kind) *kind = k;
    return sound;
  }
};

struct ParseCase {
  const char* text;
  // The kind handed to Parse. It counts for a lone plain name and is ignored as soon as the text
  // is a list.
  int32_t simpleKind;
  // "sound/keyword/kind" per entry, then the default index.
  std::vector<std::string> entries;
  // Index of the first entry without a keyword, or -1 when every entry has one.
  int32_t defaultIndex;
};

// The kinds appear as numbers in the expected text: 0 instant, 1 loop, 2 sting. In "k1: a, k2: b,
// plain, late" entries 2 and 3 both lack a keyword, and the earlier one becomes the default, hence
// 2. The stray comma in "  bell ," adds no empty entry, so that text is still a lone name and
// takes the simple kind.
TEST(SoundEventText, APlainNameTakesTheSimpleKindAndAListTakesItsBrackets) {
  const ParseCase cases[] = {
      {"bell", hom::kSoundLoop, {"bell//1"}, 0},
      {"  bell ,", hom::kSoundSting, {"bell//2"}, 0},
      // Two names: no simple kind, each its own (instant unless bracketed).
      {"a, b", hom::kSoundLoop, {"a//0", "b//0"}, 0},
      {"a[loop], b [ MUSIC ]", hom::kSoundInstant, {"a//1", "b//3"}, 0},
      // One name with a bracket or a colon is a list of one.
      {"tune[set]", hom::kSoundLoop, {"tune//4"}, 0},
      {"open: creak", hom::kSoundLoop, {"creak/open/0"}, -1},
      {"locked, open: creak[sting]", hom::kSoundInstant, {"locked//0", "creak/open/2"}, 0},
      {"k1: a, k2: b, plain, late", hom::kSoundInstant, {"a/k1/0", "b/k2/0", "plain//0", "late//0"}, 2},
      // Parts past the second are ignored; a colon with one part names a sound.
      {"k: a: extra, : lone[bogus]", hom::kSoundInstant, {"a/k/0", "lone//0"}, 1},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    ItemSoundEvent slot;
    slot.Parse(c.text, c.simpleKind);
    // Must be an ASSERT: the loop below indexes the parsed entries by the expected count and would
    // read past the end if fewer were parsed.
    ASSERT_EQ(slot.entries.size(), c.entries.size());
    for (size_t i = 0; i < c.entries.size(); ++i) {
      const hom::ItemSoundEntry& e = slot.entries[i];
      EXPECT_EQ(e.sound + "/" + e.keyword + "/" + std::to_string(e.kind), c.entries[i]);
    }
    EXPECT_EQ(slot.defaultIndex, c.defaultIndex);
  }
}

// Names are matched in any case. An unknown kind falls back to instant and an unknown target to
// item, so neither lookup reports an error.
TEST(SoundEventText, NamesOfKindsTargetsAndEvents) {
  EXPECT_EQ(hom::SoundKindFromName("Sting"), hom::kSoundSting);
  EXPECT_EQ(hom::SoundKindFromName("loud"), hom::kSoundInstant);
  EXPECT_EQ(hom::SoundTargetFromName("GAMETYPE"), hom::kTargetGameType);
  EXPECT_EQ(hom::SoundTargetFromName("thing"), hom::kTargetItem);
  EXPECT_STREQ(hom::SoundEventName(0), "OnPickup");
  EXPECT_STREQ(hom::SoundEventName(18), "ActiveLoop");
  // Valid events run from 0 to 18; a number on either side gives the text "invalid", which can be
  // printed as it is.
  EXPECT_STREQ(hom::SoundEventName(19), "invalid");
  EXPECT_STREQ(hom::SoundEventName(-1), "invalid");
  // Unlike the event names, an unknown target gives a null pointer, so a caller has to test the
  // result before using it as text.
  EXPECT_EQ(hom::SoundTargetName(7), nullptr);
}

TEST_F(SoundTables, RecordsAreKeyedByNameAndKindAndReadTheirEventsWithTheirTypes) {
  WriteSounds(R"(
    { Name = "lamp", OnUse = "click", OnUse_Type = "sting", OnHover = "a, b", OnHover_Type = "loop" },
    { Name = "lamp", Type = "room", OnEnter = "calm[set]" },
    { Name = "lamp", Type = "weird", OnPickup = "x" },
    { Name = "tools", Type = "Group", OnUse = "clank" },
  )");
  // The capture has to exist before Instance(), since the duplicate is logged while the table
  // loads.
  LogCapture log;
  ItemSoundData& table = *ItemSoundData::Instance();
  // Four entries make three records: lamp as item, lamp as room, tools as group. The "weird" one
  // becomes lamp_item again and is refused.
  EXPECT_EQ(table.Count(), 3);
  ASSERT_NE(table.Find("lamp_item"), nullptr);
  // The key is the name plus the kind, so Find with one argument needs the full "lamp_item", while
  // Find with two builds it from "lamp" and the kind.
  EXPECT_EQ(table.Find("lamp", hom::kTargetItem), table.Find("LAMP_ITEM"));
  ASSERT_NE(table.Find("lamp", hom::kTargetRoom), nullptr);
  // A lookup does not fall back to another kind of the same name, and a kind number out of range
  // gives null.
  EXPECT_EQ(table.Find("lamp", hom::kTargetGroup), nullptr);
  EXPECT_EQ(table.Find("lamp", 9), nullptr);
  // A kind the table does not know makes an item record: a second one.
  EXPECT_TRUE(log.Contains("Duplicate named set entry: lamp_item", MSG_BADDATA));
  int32_t kind = -1;
  EXPECT_EQ(Pick("lamp", hom::kOnUse, &kind), "click");
  EXPECT_EQ(kind, hom::kSoundSting);
  // Two names: the "_Type" key does not count.
  EXPECT_EQ(Pick("lamp", hom::kOnHover, &kind), "a");
  EXPECT_EQ(kind, hom::kSoundInstant);
  // The refused duplicate is not merged into the first record: its OnPickup = "x" leaves no trace.
  EXPECT_EQ(Pick("lamp", hom::kOnPickup, &kind), "");
  EXPECT_TRUE(Slot("lamp", hom::kOnPickup).entries.empty());
  EXPECT_TRUE(table.HasGroupSounds());
}

TEST_F(SoundTables, TheGroupFlagFollowsTheRecordsOfTheLastLoad) {
  WriteSounds(R"({ Name = "lamp", OnUse = "click" })");
  EXPECT_FALSE(ItemSoundData::Instance()->HasGroupSounds());
  WriteSounds(R"({ Name = "tools", Type = "group", OnUse = "clank" })");
  ItemSoundData::Instance()->Reload();
  EXPECT_TRUE(ItemSoundData::Instance()->HasGroupSounds());
  // The flag has to be able to go back to false, so a load must not keep the value of the load
  // before.
  WriteSounds(R"({ Name = "lamp", OnUse = "click" })");
  ItemSoundData::Instance()->Reload();
  EXPECT_FALSE(ItemSoundData::Instance()->HasGroupSounds());
}

TEST_F(SoundTables, NumberedRecordsAreCopiesUnderEachName) {
  WriteSounds(R"(
    { Name = "dial", FromIdx = 1, ToIdx = 3, OnUse = "click" },
    { Name = "shell_", FromIdx = 1, ToIdx = 3, Variation = 2, OnPickup = "chime" },
    { Name = "backwards", FromIdx = 3, ToIdx = 1, OnUse = "x" },
    { Name = "plain", FromIdx = -1, ToIdx = 4, OnUse = "y" },
  )");
  ItemSoundData& table = *ItemSoundData::Instance();
  // dial gives 3 records, shell_ gives 3 numbers times 2 variations, and the last two give one
  // each, 11 in all. A range that runs backwards or starts below zero makes no copies and leaves
  // the record under its plain name.
  EXPECT_EQ(table.Count(), 3 + 6 + 2);
  for (const char* name : {"dial001", "dial002", "dial003"}) EXPECT_EQ(Pick(name, hom::kOnUse), "click") << name;
  // Numbers are padded to three digits, and a numbered record does not exist under its bare name.
  EXPECT_EQ(Item("dial"), nullptr);
  EXPECT_EQ(Item("dial004"), nullptr);
  for (const char* name : {"shell_001_001", "shell_001_002", "shell_002_001", "shell_002_002", "shell_003_001",
                           "shell_003_002"})
    EXPECT_EQ(Pick(name, hom::kOnPickup), "chime") << name;
  EXPECT_EQ(Item("shell_001"), nullptr);
  EXPECT_NE(Item("backwards"), nullptr);
  EXPECT_NE(Item("plain"), nullptr);
  EXPECT_EQ(table.GetAt(0)->name, "dial001") << "the record read comes first";
}

TEST_F(SoundTables, TheLastAlternativeWhoseKeywordHoldsIsChosenElseTheDefault) {
  WriteSounds(R"(
    { Name = "door", OnUse = "plain, a: sound_a, b: sound_b[sting]" },
    { Name = "lamp", OnUse = "lit: hum, night: buzz" },
  )");
  // No record store: the default.
  EXPECT_EQ(Pick("door", hom::kOnUse), "plain");
  // Both alternatives need a keyword, so the default index is -1 and the result is an empty sound,
  // not the first alternative.
  EXPECT_EQ(Pick("lamp", hom::kOnUse), "");

  KeywordStore store(root_.Dir().Path());
  EXPECT_EQ(Pick("door", hom::kOnUse), "plain");
  EXPECT_EQ(Pick("lamp", hom::kOnUse), "") << "every alternative needs a keyword: no default";
  store.Set("a");
  EXPECT_EQ(Pick("door", hom::kOnUse), "sound_a");
  int32_t kind = -1;
  // Set adds to the keywords already held, so "a" still holds here. Order in the text decides
  // between them, not the order in which they were set.
  store.Set("b");
  EXPECT_EQ(Pick("door", hom::kOnUse, &kind), "sound_b") << "both hold: the last one";
  EXPECT_EQ(kind, hom::kSoundSting);
  store.Set("night");
  EXPECT_EQ(Pick("lamp", hom::kOnUse), "buzz");
}

TEST_F(SoundTables, ChosenNamesGoThroughTheSoundMapWhileItIsOn) {
  WriteSounds(R"({ Name = "bed", OnUse = "dig", OnHint = "shovel", OnDrop = "thud" })");
  Write("infos/simple_soundmap.lua", R"(SimpleSoundmap = {
    { Name = "dig", MapTo = "gravel" },
    { Name = "Shovel", MapTo = "" },
    { Name = "DIG", MapTo = "sand" },
    { MapTo = "nothing" },
  })");
  LogCapture log;
  EXPECT_EQ(Pick("bed", hom::kOnUse), "gravel");
  EXPECT_EQ(Pick("bed", hom::kOnHint), "shovel") << "an empty MapTo keeps the name";
  EXPECT_EQ(Pick("bed", hom::kOnDrop), "thud");
  // Four entries leave two: DIG repeats dig in another case and is refused, so "gravel" stands,
  // and the entry without a Name is dropped.
  EXPECT_EQ(hom::SimpleSoundMapData::Instance()->Count(), 2);
  EXPECT_TRUE(log.Contains("Duplicate named set entry: DIG", MSG_BADDATA));
  EXPECT_EQ(hom::SimpleSoundMapData::Instance()->Map(""), "");
  // The switch is static and works on the lookup, not on the loaded data: turning it back on
  // restores "gravel" without a reload. It is left on at the end.
  hom::SimpleSoundMapData::SetMappingEnabled(false);
  EXPECT_EQ(Pick("bed", hom::kOnUse), "dig");
  hom::SimpleSoundMapData::SetMappingEnabled(true);
  EXPECT_EQ(Pick("bed", hom::kOnUse), "gravel");
}

TEST_F(SoundTables, AmbientSetsGatherTheirEffectsUpToTheFirstGap) {
  Write("infos/ambientsfx.lua", R"(AmbientSFX = {
    { Name = "garden", AmbientLoop = "wind", Footstep = "gravel", FootstepC = 2, FootstepInterval = 0.4,
      IntervalMin = 3, IntervalMax = 4, UpdateParent = true,
      SFXSet = "bird; owl[night, !rain] | ", SFX_1 = "frog", SFX_3 = "never" },
    { Name = "hall" },
    { Name = "HALL", AmbientLoop = "again" },
  })");
  LogCapture log;
  const hom::AmbientData& table = *hom::AmbientData::Instance();
  EXPECT_EQ(table.Count(), 2);
  const hom::AmbientInfo* garden = table.Find("garden");
  ASSERT_NE(garden, nullptr);
  EXPECT_EQ(garden->ambientLoop, "wind");
  EXPECT_EQ(garden->footstep, "gravel");
  EXPECT_EQ(garden->footstepC, 2);
  EXPECT_FLOAT_EQ(garden->footstepInterval, 0.4f);
  EXPECT_FLOAT_EQ(garden->intervalMin, 3.0f);
  EXPECT_FLOAT_EQ(garden->intervalMax, 4.0f);
  EXPECT_TRUE(garden->updateParent);
  // SFXSet is split at ";" and "|" but not at the comma inside the brackets, and its blank last
  // part is dropped. The numbered effects follow: SFX_1 is added, SFX_2 is missing, so SFX_3 is
  // not reached.
  EXPECT_EQ(garden->sfx, (std::vector<std::string>{"bird", "owl[night, !rain]", "frog"}));
  EXPECT_EQ(garden->sfxCount, 3);
  const hom::AmbientInfo* hall = table.Find("Hall");
  ASSERT_NE(hall, nullptr);
  EXPECT_TRUE(hall->ambientLoop.empty());
  // A set that names no interval gets 5 to 10.
  EXPECT_FLOAT_EQ(hall->intervalMin, 5.0f);
  EXPECT_FLOAT_EQ(hall->intervalMax, 10.0f);
  EXPECT_EQ(hall->sfxCount, 0);
  EXPECT_TRUE(log.Contains("Duplicate named set entry: HALL", MSG_BADDATA));
}

TEST_F(SoundTables, TheFootstepSkipIsTakenOnce) {
  Write("infos/ambientsfx.lua", "AmbientSFX = {}");
  hom::AmbientData& table = *hom::AmbientData::Instance();
  // The result says whether to play: true means play, false means skip this once. Asking also
  // clears the mark, so a second call after one SetFootstepSkip() gives true again.
  EXPECT_TRUE(table.TakeFootstepSkip()) << "nothing marked: the footsteps play";
  table.SetFootstepSkip();
  EXPECT_FALSE(table.TakeFootstepSkip());
  EXPECT_TRUE(table.TakeFootstepSkip());
  table.SetFootstepSkip();
  table.Reload();
  EXPECT_TRUE(table.TakeFootstepSkip()) << "a load clears the mark";
}

}  // namespace
