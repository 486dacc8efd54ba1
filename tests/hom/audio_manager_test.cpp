// The framework audio manager over the loopback device: its start through
// the policy object and its end, event sounds of items, groups, rooms,
// minigames and effects with their generic fallbacks and results, the hover
// guard, the play modes, loops held by several owners, and ambient loops
// fading in and out with the fade edge cases kept as the designers use them.

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/data/sound_data.h"
#include "platform/audio/null_sound_system.h"

namespace {

using hom::HOMAudioManager;

// Every sound of the tests, each a constant level in the sound folder.
const char* const kSounds[] = {"own_use", "b_use", "generic_use", "generic_pickup", "generic_enter", "generic_win",
                               "hover",   "drop",  "room_enter",  "kind_wrong",     "effect_on",     "mg_own",
                               "click",   "hum",   "ratchet",     "wind",           "rain",          "crows"};
// Each name here has to stand in kSounds too, since that list alone gives a sound its wave file
// and bank entry. SetUp adds a map line of type loop for these five names only; the other sounds
// are in the bank without a map line and are found as events.
const char* const kLoops[] = {"hum", "ratchet", "wind", "rain", "crows"};

// Lays out one small game on disk that the tests share. No test finds the framework started: each
// calls Start itself, after it has set policy_ or rewritten a table, because such a change has to
// be in place before the start reads it.
class Manager : public hom_audio_test::FrameworkAudioTest {
 protected:
  void SetUp() override {
    FrameworkAudioTest::SetUp();
    std::string bank, map;
    // Every sound gets its own level: own_use 1000, b_use 1500, and so on up to crows at 9500. The
    // sum is made as an int and cast back, so the list can grow to 64 names before a level passes
    // the 32767 an int16_t holds.
    int16_t level = 1000;
    for (const char* name : kSounds) {
      WriteLevel(std::string("sounds/") + name + ".wav", level, 2.0f);
      bank += std::string("{ Name = \"") + name + "\", Filename = \"sounds/" + name + ".wav\" },\n";
      level = static_cast<int16_t>(level + 500);
    }
    for (const char* name : kLoops) map += std::string("{ Name = \"") + name + "\", Type = \"loop\" },\n";
    WriteLevel("music/calm_a.ogg", 1000, 20.0f);
    WriteLevel("music/calm_b.ogg", 2000, 20.0f);
    WriteLevel("music/theme_loading.ogg", 3000, 20.0f);
    // Both calm pieces name the set "calm", which makes them its two tracks. The file
    // theme_loading gets no map line, yet the start music test expects it to be found by its name.
    map += R"({ Name = "calm_a", Type = "music", Set = "calm" }, { Name = "calm_b", Type = "music", Set = "calm" },)";
    WriteBank(bank);
    WriteMap(map);
    // What is left out counts as much as what is there. Group B has a record and group A none,
    // lamp has no OnPickup, GENERIC_ITEM_HINT has no sound, and attic and the kind Jigsaw have no
    // record. Filling one of these gaps changes which fallback the tests below reach.
    WriteSounds(R"(
      { Name = "GENERIC_ITEM_USE", Type = "event", OnActivate = "generic_use" },
      { Name = "GENERIC_ITEM_PICKUP", Type = "event", OnActivate = "generic_pickup" },
      { Name = "GENERIC_ROOM_ENTER", Type = "event", OnActivate = "generic_enter" },
      { Name = "GENERIC_MINIGAME_COMPLETE", Type = "event", OnActivate = "generic_win" },
      { Name = "GENERIC_ITEM_HINT", Type = "event" },
      { Name = "lamp", OnUse = "own_use", OnHover = "hover", ActiveLoop = "hum", OnDrop = "drop" },
      { Name = "quiet", OnHint = "" , OnPickup = "lit: own_use" },
      { Name = "lantern", ActiveLoop = "hum" },
      { Name = "dial", DragStart = "ratchet", DragStart_Type = "loop", DragRelease = "click" },
      { Name = "B", Type = "group", OnUse = "b_use", OnHover = "hover" },
      { Name = "hall", Type = "room", OnEnter = "room_enter", ActiveLoop = "crows" },
      { Name = "garden", Type = "room", OnEnter = "calm[set]" },
      { Name = "cellar", Type = "room", OnEnter = "room_enter", OnActivate = "calm_b", OnActivate_Type = "music" },
      { Name = "study", Type = "room", OnDrop = "drop" },
      { Name = "safe", Type = "minigame", OnActivate = "mg_own" },
      { Name = "Lock", Type = "gametype", OnWrong = "kind_wrong" },
      { Name = "sparkle", Type = "effect", OnActivate = "effect_on", ActiveLoop = "rain" },
    )");
    // The item in_a belongs only to group A, which has no sound record, so it ends at the generic
    // sound. The item grouped names A first and B second, so its search has to go on past a group
    // without a record.
    Write("infos/items.lua", R"(Items = {
      { Name = "lamp" }, { Name = "grouped", Group = "A, B" }, { Name = "in_a", Group = "A" },
      { Name = "no_generic", DisableGenericSound = true },
    })");
    Write("infos/room.lua", R"(Room = {
      { Name = "hall" }, { Name = "garden" }, { Name = "cellar" }, { Name = "attic" },
      { Name = "porch", DisableGenericSound = true }, { Name = "study" },
    })");
    // vault and still both switch generic sounds off, but vault's kind Lock has a sound record and
    // still's kind Jigsaw has none. That tells a kind's record, which the switch leaves alone,
    // from the generic sound, which it stops.
    Write("infos/minigames.lua", R"(Minigames = {
      { Name = "safe", Type = "Lock" }, { Name = "vault", Type = "Lock", DisableGenericSound = true },
      { Name = "puzzle", Type = "Jigsaw" }, { Name = "still", Type = "Jigsaw", DisableGenericSound = true },
    })");
  }

  const hom::ItemInfo* ItemRecord(const std::string& name) { return hom::ItemData::Instance()->Find(name); }
  const hom::RoomInfo* RoomRecord(const std::string& name) { return hom::RoomData::Instance()->Find(name); }
  const hom::MinigameInfo* GameRecord(const std::string& name) { return hom::MinigameData::Instance()->Find(name); }
};

TEST_F(Manager, StartsThroughThePolicyObjectAndEndsWithTheBackEnd) {
  policy_.startMusic = true;
  ASSERT_TRUE(Start());
  EXPECT_EQ(policy_.askedPath, "infos/soundmap.lua");
  EXPECT_EQ(engine().GetDescription(), &description());
  EXPECT_TRUE(framework().HasGenericSounds());
  EXPECT_EQ(CurrentMusic(), "theme_loading") << "the policy lets the start music play";
  EXPECT_FALSE(log_.Contains("bad practice"));

  // The end clears the description in the framework and in the engine and closes the device as
  // well. The two calls after it run with no description and have to return without touching one.
  framework().Shutdown();
  EXPECT_EQ(framework().GetDescription(), nullptr);
  EXPECT_EQ(engine().GetDescription(), nullptr);
  EXPECT_FALSE(audio_->IsInitialised());
  framework().PlayMusicSet("calm", false);  // no description: nothing
  framework().Shutdown();                   // a second time: nothing
}

// The object plain is never handed to anything: being constructed before Start is enough for it to
// be asked in place of policy_, whose made pointer stays null. The failed cast to TestAudio then
// shows that the description is not the fixture's class.
TEST_F(Manager, APolicyObjectThatMakesNoDescriptionGetsTheFrameworksOwn) {
  hom::HOMSysOpt plain;
  ASSERT_TRUE(Start());
  EXPECT_EQ(policy_.made, nullptr);
  ASSERT_NE(framework().GetDescription(), nullptr);
  EXPECT_EQ(dynamic_cast<hom_audio_test::TestAudio*>(framework().GetDescription()), nullptr);
  // The caller owns what NewAudio returns, so the unique_ptr takes this extra description and
  // deletes it at the end of the statement. It is not the one the framework plays with.
  EXPECT_NE(std::unique_ptr<hom::HOMAudio>(plain.NewAudio("infos/soundmap.lua")), nullptr)
      << "the framework's description is the policy's default";
  // The framework is shut down inside the body because plain is a local object: it is gone by the
  // time the fixture cleans up.
  framework().Shutdown();
}

// The engine manager goes first here, the reverse of the usual order. The framework has to notice
// that its description went with it, let music requests pass without effect, and shut down without
// asking for the engine's instance in a way that would create it again.
TEST_F(Manager, ADescriptionTheEngineLetGoIsNoLongerUsed) {
  ASSERT_TRUE(Start());
  audio::AudioManager::Destroy();
  EXPECT_EQ(framework().GetDescription(), nullptr);
  framework().PlayMusicSet("calm", false);
  framework().PlayMusic("calm_a", "");
  framework().Shutdown();
  EXPECT_FALSE(audio::AudioManager::Exists()) << "the shut-down makes no engine manager";
}

TEST_F(Manager, WithoutASoundDeviceItKeepsNoDescriptionAndNoGenericSounds) {
  // The silent system has to be in place before Start, which then returns false. The manager can
  // still be called afterwards, so the rest of the test checks what each kind of request answers
  // in that state.
  audio_->SetSoundSystem(std::make_unique<platform::audio::NullSoundSystem>());
  EXPECT_FALSE(Start());
  EXPECT_FALSE(framework().HasGenericSounds());
  EXPECT_EQ(framework().PlayGenericEvent(hom::kTargetItem, hom::kOnUse), HOMAudioManager::kRefused);
  // Events still find their records; the engine ignores the names.
  hom_audio_test::SoundItem lamp("lamp", nullptr);
  // kPlayed says that a record with a sound for the event was found and handed on, not that
  // something was heard. A generic event is refused in the same state because no generic sounds
  // were kept.
  EXPECT_EQ(framework().PlayItemEvent(&lamp, hom::kOnUse, false), HOMAudioManager::kPlayed);
  framework().PlayMusicSet("calm", false);
  EXPECT_EQ(engine().GetCurrentMusic(), -1);
}

TEST_F(Manager, TheDescriptionsChoicesSetUpTheStart) {
  // The hook works on the description made during Start, so it has to be set before the start. A
  // change to setUp afterwards shows only at the next one, which is why the second half destroys
  // the manager and starts again.
  policy_.setUp = [](hom_audio_test::TestAudio& d) {
    d.transition = true;
    d.deferred = true;
  };
  ASSERT_TRUE(Start());
  // Fading out first: a new music waits for the old one to fade.
  framework().PlayMusic("calm_a", "");
  Step(0.1f);
  // calm_a is already playing when calm_b is asked for, so with transition set the fade state
  // turns to -1, the old music on its way out, instead of calm_b cutting in.
  engine().PlayMusicByIndex(description().FindMusic("calm_b"), false);
  EXPECT_EQ(engine().GetFadeState(), -1);
  // The count taken before the call is the base. All 18 sounds of the bank have to be added by
  // PrecacheDeferred, so a sound loaded earlier, during the start, would make the rise too small
  // and fail the test.
  const int32_t before = audio_->GetSampleCount();
  framework().PrecacheDeferred();
  EXPECT_EQ(audio_->GetSampleCount(), before + static_cast<int32_t>(std::size(kSounds)));

  // Asking for precaching at start is warned about, and then nothing is
  // deferred.
  hom::HOMAudioManager::Destroy();
  policy_.setUp = [](hom_audio_test::TestAudio& d) {
    d.precacheSfx = true;
    d.deferred = true;
  };
  ASSERT_TRUE(Start());
  EXPECT_TRUE(log_.Contains(
      "Warning: bad practice, use DeferredPrecaching instead of ShouldPrecacheSFX for HOM projects", MSG_WARNING));
}

TEST_F(Manager, AnItemTriesItsOwnRecordThenItsGroupsThenTheGenericSound) {
  ASSERT_TRUE(Start());
  // Each row is one request with its result and the one sound it may ask for. kNoSound means that
  // a record was found and the search ended there without a sound; kNoRecord means that no record
  // was found, the generic one included, or that the generic one was not allowed.
  struct Case {
    const char* item;
    int32_t event;
    bool noGeneric;
    int32_t result;
    const char* heard;  // null: nothing
  } cases[] = {
      {"lamp", hom::kOnUse, false, HOMAudioManager::kPlayed, "own_use"},
      // No record of its own; of groups A and B only B has one.
      {"grouped", hom::kOnUse, false, HOMAudioManager::kPlayed, "b_use"},
      {"in_a", hom::kOnUse, false, HOMAudioManager::kPlayed, "generic_use"},
      {"in_a", hom::kOnUse, true, HOMAudioManager::kNoRecord, nullptr},
      {"no_generic", hom::kOnUse, false, HOMAudioManager::kNoRecord, nullptr},
      {"unknown", hom::kOnPickup, false, HOMAudioManager::kPlayed, "generic_pickup"},
      // A record without a sound for the event: no generic sound.
      {"lamp", hom::kOnPickup, false, HOMAudioManager::kNoSound, nullptr},
      {"quiet", hom::kOnPickup, false, HOMAudioManager::kNoSound, nullptr},
      // An event without a generic record, and a generic record without a sound.
      {"in_a", hom::kOnShow, false, HOMAudioManager::kNoRecord, nullptr},
      {"in_a", hom::kOnHint, false, HOMAudioManager::kNoSound, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + hom::SoundEventName(c.event));
    // The item is made anew for each row, with a null record for "unknown", which is not in the
    // item table. It still reaches the generic pickup sound, so a missing item record does not
    // count as DisableGenericSound.
    hom_audio_test::SoundItem item(c.item, ItemRecord(c.item));
    EXPECT_EQ(framework().PlayItemEvent(&item, c.event, c.noGeneric), c.result);
    // All 18 sounds are checked, not just the expected one, so a fallback that plays in addition
    // to the right sound fails too. With heard null the test of the pointer comes first, and no
    // string is built from it.
    for (const char* name : kSounds) EXPECT_EQ(Asked(name), c.heard && std::string(c.heard) == name) << name;
    // Without this the sound of one row would still count as asked for in the next row, which
    // expects it to be silent.
    Quiet();
  }
  EXPECT_EQ(framework().PlayItemEvent(nullptr, hom::kOnUse, false), HOMAudioManager::kRefused);
  // The inventory's road is the same with the record.
  EXPECT_EQ(framework().PlayItemDataEvent(ItemRecord("grouped"), hom::kOnUse), HOMAudioManager::kPlayed);
  EXPECT_TRUE(Asked("b_use"));
  EXPECT_EQ(framework().PlayItemDataEvent(ItemRecord("no_generic"), hom::kOnUse), HOMAudioManager::kNoRecord);
  EXPECT_EQ(framework().PlayItemDataEvent(nullptr, hom::kOnUse), HOMAudioManager::kRefused);
  EXPECT_EQ(framework().PlayEventSound("", hom::kOnUse), HOMAudioManager::kRefused);
  EXPECT_EQ(framework().PlayEvent("lamp", hom::kTargetItem, 19, nullptr), HOMAudioManager::kNoRecord);

  // Without generic sounds nothing falls back.
  hom::HOMAudioManager::Destroy();
  // The argument false starts without generic sounds. The same item and event that gave
  // generic_use above now give kRefused, not the kNoRecord of an item whose own flag forbids the
  // generic sound.
  ASSERT_TRUE(Start(false));
  hom_audio_test::SoundItem plain("in_a", ItemRecord("in_a"));
  EXPECT_EQ(framework().PlayItemEvent(&plain, hom::kOnUse, false), HOMAudioManager::kRefused);
}

TEST_F(Manager, GroupsAreTriedOnlyWhenTheTableHasGroupRecords) {
  // This replaces the table SetUp wrote, and has to come before Start. The item grouped still
  // names A and B, but with no record of type group left in the table the request goes on to the
  // generic sound.
  WriteSounds(R"({ Name = "GENERIC_ITEM_USE", Type = "event", OnActivate = "generic_use" })");
  ASSERT_TRUE(Start());
  hom_audio_test::SoundItem item("grouped", ItemRecord("grouped"));
  EXPECT_FALSE(hom::ItemSoundData::Instance()->HasGroupSounds());
  EXPECT_EQ(framework().PlayItemEvent(&item, hom::kOnUse, false), HOMAudioManager::kPlayed);
  EXPECT_TRUE(Asked("generic_use"));
}

// The guard remembers one object, the last one hovered, and not the sound. The second item's hover
// is the same sound, yet it plays because the object differs, and going back to the lamp plays it
// once more.
TEST_F(Manager, AHoverSoundsOnceUntilAnotherObjectIsHovered) {
  ASSERT_TRUE(Start());
  hom_audio_test::SoundItem lamp("lamp", ItemRecord("lamp"));
  hom_audio_test::SoundItem other("grouped", ItemRecord("grouped"));
  EXPECT_EQ(framework().PlayItemEvent(&lamp, hom::kOnHover, false), HOMAudioManager::kPlayed);
  EXPECT_TRUE(Asked("hover"));
  Quiet();
  EXPECT_EQ(framework().PlayItemEvent(&lamp, hom::kOnHover, false), HOMAudioManager::kRefused);
  EXPECT_FALSE(Asked("hover"));
  // The other item's hover comes from its group B, once.
  EXPECT_EQ(framework().PlayItemEvent(&other, hom::kOnHover, false), HOMAudioManager::kPlayed);
  EXPECT_TRUE(Asked("hover"));
  Quiet();
  EXPECT_EQ(framework().PlayItemEvent(&other, hom::kOnHover, false), HOMAudioManager::kRefused);
  EXPECT_EQ(framework().PlayItemEvent(&lamp, hom::kOnHover, false), HOMAudioManager::kPlayed);
  Quiet();
  // Clearing the loops forgets the hovered object.
  framework().ClearLoops(false);
  EXPECT_EQ(framework().PlayItemEvent(&lamp, hom::kOnHover, false), HOMAudioManager::kPlayed);
}

// Rooms go from their own record to the generic one, minigames have the record of their kind in
// between, and effects have only their own. A room or minigame without a data record is refused,
// while one whose flag forbids the generic sound gives kNoRecord.
TEST_F(Manager, RoomsMinigamesAndEffectsFallBackByTheirKind) {
  ASSERT_TRUE(Start());
  hom_audio_test::SoundRoom hall("hall", RoomRecord("hall"));
  hom_audio_test::SoundRoom attic("attic", RoomRecord("attic"));
  hom_audio_test::SoundRoom porch("porch", RoomRecord("porch"));
  hom_audio_test::SoundRoom nowhere("nowhere", nullptr);
  EXPECT_EQ(framework().PlayRoomEvent(&hall, hom::kOnEnter), HOMAudioManager::kPlayed);
  EXPECT_TRUE(Asked("room_enter"));
  Quiet();
  EXPECT_EQ(framework().PlayRoomEvent(&attic, hom::kOnEnter), HOMAudioManager::kPlayed);
  EXPECT_TRUE(Asked("generic_enter"));
  Quiet();
  EXPECT_EQ(framework().PlayRoomEvent(&porch, hom::kOnEnter), HOMAudioManager::kNoRecord);
  EXPECT_EQ(framework().PlayRoomEvent(&nowhere, hom::kOnEnter), HOMAudioManager::kRefused);
  // GENERIC_ITEM_HINT does not serve here: a generic record belongs to one kind of target, and the
  // table has none for a room's hint.
  EXPECT_EQ(framework().PlayRoomEvent(&attic, hom::kOnHint), HOMAudioManager::kNoRecord);

  hom_audio_test::SoundMinigame safe(GameRecord("safe"));
  hom_audio_test::SoundMinigame vault(GameRecord("vault"));
  hom_audio_test::SoundMinigame puzzle(GameRecord("puzzle"));
  hom_audio_test::SoundMinigame still(GameRecord("still"));
  hom_audio_test::SoundMinigame bare(nullptr);
  EXPECT_EQ(framework().PlayMinigameEvent(&safe, hom::kOnActivate), HOMAudioManager::kPlayed);
  EXPECT_TRUE(Asked("mg_own"));
  EXPECT_EQ(framework().PlayMinigameEvent(&vault, hom::kOnWrong), HOMAudioManager::kPlayed) << "its kind's record";
  EXPECT_TRUE(Asked("kind_wrong"));
  Quiet();
  // A record of its own or of its kind without the event: no generic sound.
  EXPECT_EQ(framework().PlayMinigameEvent(&safe, hom::kOnCorrect), HOMAudioManager::kNoSound);
  EXPECT_EQ(framework().PlayMinigameEvent(&vault, hom::kOnCorrect), HOMAudioManager::kNoSound);
  // puzzle has no record and neither has its kind Jigsaw, so OnCorrect reaches the generic record
  // GENERIC_MINIGAME_COMPLETE and its sound generic_win.
  EXPECT_EQ(framework().PlayMinigameEvent(&puzzle, hom::kOnCorrect), HOMAudioManager::kPlayed);
  EXPECT_TRUE(Asked("generic_win"));
  EXPECT_EQ(framework().PlayMinigameEvent(&still, hom::kOnCorrect), HOMAudioManager::kNoRecord);
  EXPECT_EQ(framework().PlayMinigameEvent(&bare, hom::kOnCorrect), HOMAudioManager::kRefused);
  Quiet();

  // Only the address of this variable matters: it is the owner under which the effect's loop is
  // held. A null owner is refused even for OnActivate, which holds no loop.
  int effect = 0;
  EXPECT_EQ(framework().PlayEffectEvent("sparkle", &effect, hom::kOnActivate), HOMAudioManager::kPlayed);
  EXPECT_TRUE(Asked("effect_on"));
  EXPECT_EQ(framework().PlayEffectEvent("sparkle", &effect, hom::kActiveLoop), HOMAudioManager::kPlayed);
  EXPECT_TRUE(LoopPlays("rain"));
  EXPECT_EQ(framework().PlayEffectEvent("smoke", &effect, hom::kOnActivate), HOMAudioManager::kRefused)
      << "effects have no generic sounds";
  EXPECT_EQ(framework().PlayEffectEvent("sparkle", nullptr, hom::kOnActivate), HOMAudioManager::kRefused);
}

TEST_F(Manager, ARoomsMusicComesFromItsEntryOrActivationRecord) {
  // picks fixes the random choice of a track: the value 1 takes the second track of the set, so
  // garden's "calm" gives calm_b every time.
  policy_.setUp = [](hom_audio_test::TestAudio& d) { d.picks = {1}; };
  ASSERT_TRUE(Start());
  hom_audio_test::SoundRoom garden("garden", RoomRecord("garden"));
  hom_audio_test::SoundRoom cellar("cellar", RoomRecord("cellar"));
  hom_audio_test::SoundRoom hall("hall", RoomRecord("hall"));
  hom_audio_test::SoundRoom attic("attic", RoomRecord("attic"));
  EXPECT_EQ(framework().PlayRoomMusic(&garden), HOMAudioManager::kPlayed);
  ASSERT_NE(description().GetCurrentSet(), nullptr);
  EXPECT_EQ(description().GetCurrentSet()->name, "calm");
  EXPECT_EQ(CurrentMusic(), "calm_b");
  // Entering plays a plain sound: the activation's music counts.
  EXPECT_EQ(framework().PlayRoomMusic(&cellar), HOMAudioManager::kPlayed);
  // cellar's music is the same piece that already plays, so the name alone would not show a
  // change. The cleared set does: music asked for by itself no longer belongs to a set.
  EXPECT_EQ(description().GetCurrentSet(), nullptr);
  EXPECT_EQ(CurrentMusic(), "calm_b");
  EXPECT_FALSE(Asked("room_enter"));
  // hall has a record but its entry is a plain sound, hence kNoSound. attic has none and gives
  // kNoRecord although GENERIC_ROOM_ENTER exists, so room music does not use the generic record.
  EXPECT_EQ(framework().PlayRoomMusic(&hall), HOMAudioManager::kNoSound);
  EXPECT_EQ(framework().PlayRoomMusic(&attic), HOMAudioManager::kNoRecord);
  EXPECT_EQ(framework().PlayRoomMusic(nullptr), HOMAudioManager::kRefused);
}

TEST_F(Manager, ChosenSoundsPlayByTheirMode) {
  // Two picks are laid ready, but one is used: the second request for "calm" finds the set current
  // and leaves calm_a playing, which the count of random calls confirms.
  policy_.setUp = [](hom_audio_test::TestAudio& d) { d.picks = {0, 1}; };
  ASSERT_TRUE(Start());
  int owner = 0;
  framework().PlayEntry("calm", hom::kSoundSet, &owner);
  EXPECT_EQ(CurrentMusic(), "calm_a");
  framework().PlayEntry("calm", hom::kSoundSet, &owner);
  EXPECT_EQ(description().randomCalls, 1) << "the current set is not started again";
  // The name "_Stop" with the music mode is a command, not a piece: it ends the music and forgets
  // the current set.
  framework().PlayEntry("_Stop", hom::kSoundMusic, &owner);
  EXPECT_EQ(engine().GetCurrentMusic(), -1);
  EXPECT_EQ(description().GetCurrentSet(), nullptr);
  framework().PlayEntry("calm_b", hom::kSoundMusic, &owner);
  EXPECT_EQ(CurrentMusic(), "calm_b");
  framework().PlayEntry("hum", hom::kSoundLoop, nullptr);
  EXPECT_FALSE(LoopPlays("hum")) << "a loop needs an owner";
  framework().PlayEntry("hum", hom::kSoundLoop, &owner);
  EXPECT_TRUE(LoopPlays("hum"));
  framework().PlayEntry("click", 7, &owner);
  EXPECT_TRUE(Asked("click")) << "any other mode plays the sound once";

  // The plain requests.
  framework().PlaySound("drop", 1.0000001f);
  framework().PlaySound("own_use", 0.5f);
  // The volumes are read from the engine's events, so the waiting requests have to be flushed to
  // them first.
  engine().FlushEventRequests();
  EXPECT_FLOAT_EQ(engine().GetEvent(description().FindEvent("drop"))->volume, 1.0f);
  EXPECT_FLOAT_EQ(engine().GetEvent(description().FindEvent("own_use"))->volume, 0.5f);
  framework().StopSound("drop");
  EXPECT_FALSE(Asked("drop"));
  framework().StopAllSounds();
  EXPECT_FALSE(Asked("own_use"));
  framework().MuteMusic(true);
  EXPECT_TRUE(framework().IsMusicMuted());
  framework().MuteMusic(false);
  EXPECT_FALSE(framework().IsMusicMuted());
}

TEST_F(Manager, ALoopPlaysWhileAnyOfItsOwnersHoldsIt) {
  ASSERT_TRUE(Start());
  int x = 0, y = 0;
  framework().HoldLoop("hum", &x);
  // Loop names match without regard to case, so this joins the record of "hum". The next call
  // repeats the owner y and adds nothing: three calls leave two users.
  framework().HoldLoop("HUM", &y);
  framework().HoldLoop("hum", &y);
  EXPECT_EQ(Loop("hum")->users, 2) << "each owner once";
  framework().ReleaseLoop("hum", &x);
  EXPECT_TRUE(LoopPlays("hum"));
  framework().ReleaseLoop("hum", &y);
  EXPECT_FALSE(LoopPlays("hum"));
  EXPECT_EQ(Loop("hum")->users, 0);
  ASSERT_NE(framework().FindLoop("hum"), nullptr) << "the record stays, empty";
  EXPECT_TRUE(framework().FindLoop("hum")->owners.IsEmpty());
  framework().HoldLoop("hum", &x);
  EXPECT_TRUE(LoopPlays("hum"));

  // Letting an owner go: a loop only it held stops at once and is forgotten;
  // one held by another owner too only loses it.
  framework().HoldLoop("ratchet", &x);
  framework().HoldLoop("ratchet", &y);
  // At this point x holds hum alone and shares ratchet with y. ReleaseLoop above left an empty
  // record of hum behind, while letting the whole owner go removes the record, so FindLoop gives
  // null afterwards.
  framework().ReleaseOwner(&x, true);
  EXPECT_FALSE(LoopPlays("hum"));
  EXPECT_EQ(Loop("hum")->users, 0);
  EXPECT_EQ(framework().FindLoop("hum"), nullptr);
  EXPECT_TRUE(LoopPlays("ratchet"));
  EXPECT_EQ(framework().FindLoop("ratchet")->owners.Count(), 1);

  // A null owner is a programmer's error.
  framework().AddActiveLoop("wind", nullptr);
  framework().RemoveActiveLoop("ratchet", nullptr);
  // One assert comes from the add and one from the remove. Both calls then do nothing: wind does
  // not start and ratchet keeps its owner.
  EXPECT_EQ(log_.Count("--- PROGRAMMER ASSERT!!! ---"), 2u);
  EXPECT_FALSE(LoopPlays("wind"));
  EXPECT_TRUE(LoopPlays("ratchet"));
  framework().AddActiveLoop("wind", &y);
  EXPECT_TRUE(LoopPlays("wind"));
  framework().RemoveActiveLoop("wind", &y);
  EXPECT_FALSE(LoopPlays("wind"));

  framework().ClearLoops(false);
  EXPECT_FALSE(LoopPlays("ratchet"));
  EXPECT_EQ(framework().GetLoopRecordCount(), 0);
}

TEST_F(Manager, ObjectEventsHoldAndReleaseTheirLoops) {
  ASSERT_TRUE(Start());
  hom_audio_test::SoundItem lamp("lamp", ItemRecord("lamp"));
  hom_audio_test::SoundItem lantern("lantern", nullptr);
  hom_audio_test::SoundItem dial("dial", nullptr);
  EXPECT_EQ(framework().PlayItemEvent(&lamp, hom::kActiveLoop, false), HOMAudioManager::kPlayed);
  EXPECT_EQ(framework().PlayItemEvent(&lantern, hom::kActiveLoop, false), HOMAudioManager::kPlayed);
  // An ActiveLoop without an object has nobody to hold it and is refused, even though lamp's
  // record names a loop.
  EXPECT_EQ(framework().PlayEvent("lamp", hom::kTargetItem, hom::kActiveLoop, nullptr), HOMAudioManager::kRefused);
  EXPECT_EQ(framework().PlayItemEvent(&dial, hom::kActiveLoop, false), HOMAudioManager::kNoSound);
  EXPECT_EQ(Loop("hum")->users, 2);
  // This hold does not come from lantern's sound record. Hiding the item has to end it too, so the
  // release goes by owner and not by the loop the record names.
  framework().HoldLoop("wind", &lantern);

  // Hidden with no sound of its own: its hold goes, and every loop only it
  // held stops.
  EXPECT_EQ(framework().PlayItemEvent(&lantern, hom::kOnHide, false), HOMAudioManager::kNoSound);
  EXPECT_EQ(Loop("hum")->users, 1);
  EXPECT_TRUE(LoopPlays("hum"));
  EXPECT_FALSE(LoopPlays("wind"));
  // Dropped with a sound of its own: the hold goes and the sound plays.
  EXPECT_EQ(framework().PlayItemEvent(&lamp, hom::kOnDrop, false), HOMAudioManager::kPlayed);
  EXPECT_TRUE(Asked("drop"));
  EXPECT_FALSE(LoopPlays("hum"));

  // A drag's loop lasts until the drag is released.
  EXPECT_EQ(framework().PlayItemEvent(&dial, hom::kDragStart, false), HOMAudioManager::kPlayed);
  EXPECT_TRUE(LoopPlays("ratchet"));
  EXPECT_EQ(framework().PlayItemEvent(&dial, hom::kDragRelease, false), HOMAudioManager::kPlayed);
  EXPECT_FALSE(LoopPlays("ratchet"));
  EXPECT_TRUE(Asked("click"));

  // A room going: its loops and its items' loops stop; others go on.
  hom_audio_test::SoundRoom hall("hall", RoomRecord("hall"));
  hom_audio_test::SoundItem inHall("lamp", ItemRecord("lamp"));
  // The room reaches the item's loop only through its list of items. hum can stop below because
  // the first lamp let it go when it was dropped; if that one still held it, the loop would play
  // on.
  hall.AddItem(&inHall);
  int elsewhere = 0;
  EXPECT_EQ(framework().PlayRoomEvent(&hall, hom::kActiveLoop), HOMAudioManager::kPlayed);
  framework().PlayItemEvent(&inHall, hom::kActiveLoop, false);
  framework().HoldLoop("rain", &elsewhere);
  framework().ReleaseRoomLoops(&hall);
  EXPECT_FALSE(LoopPlays("crows"));
  EXPECT_FALSE(LoopPlays("hum"));
  EXPECT_TRUE(LoopPlays("rain"));
  // A room deactivated without a sound of its own lets its loops go too.
  hom_audio_test::SoundRoom study("study", RoomRecord("study"));
  framework().HoldLoop("wind", &study);
  EXPECT_EQ(framework().PlayRoomEvent(&study, hom::kOnDeactivate), HOMAudioManager::kNoSound);
  EXPECT_FALSE(LoopPlays("wind"));
}

TEST_F(Manager, AmbientLoopsFadeInAndOut) {
  ASSERT_TRUE(Start());
  framework().StartAmbient("wind", 5.0f);
  EXPECT_TRUE(framework().IsAmbientLoop("WIND", false));
  // A fade-in begins at 0.01 and not at zero, then follows the time: after 2 of its 5 seconds the
  // level is 2 / 5 = 0.4.
  EXPECT_NEAR(LoopLevel("wind"), 0.01f, 1e-4);
  Step(2.0f);
  EXPECT_NEAR(LoopLevel("wind"), 0.4f, 1e-3);
  // Stopping it during its fade-in over 2 s: the fade-out starts from the
  // level it had and is then shortened to 2 s from nearly full level.
  framework().StopAmbient("wind", 2.0f);
  // The pointer stays good while the loop turns from one fade to another, because the same record
  // is kept. It is not read after the last fade-out, which removes the record.
  const HOMAudioManager::AMBIENT_DATA* wind = framework().FindAmbient("wind");
  ASSERT_NE(wind, nullptr);
  EXPECT_EQ(wind->state, HOMAudioManager::AMBIENT_DATA::kFadingOut);
  EXPECT_FLOAT_EQ(wind->fade.start, 2.0f);
  EXPECT_NEAR(wind->fade.remaining, 2.0f, 1e-4);
  // The level is the time left over the fade's length: 1.95 / 2 = 0.975 here, although it was 0.4
  // before the stop, and 0.95 / 2 = 0.475 a second later.
  Step(0.05f);
  EXPECT_NEAR(LoopLevel("wind"), 0.975f, 1e-3);
  Step(1.0f);
  EXPECT_NEAR(LoopLevel("wind"), 0.475f, 1e-3);
  // Started again while it fades out: it turns round, no second copy.
  framework().StartAmbient("wind", 5.0f);
  EXPECT_EQ(framework().GetAmbientCount(), 1);
  EXPECT_EQ(wind->state, HOMAudioManager::AMBIENT_DATA::kFadingIn);
  EXPECT_NEAR(HOMAudioManager::LevelOf(*wind), 0.475f, 1e-3);
  EXPECT_EQ(Loop("wind")->users, 1);
  // The turned fade keeps its 2 second length, not the 5 seconds just asked for: 0.475 + 1 / 2 =
  // 0.975, where 5 seconds would give 0.675. The next 0.1 s would pass full level, so the loop
  // becomes steady at 1.
  Step(1.0f);
  EXPECT_NEAR(LoopLevel("wind"), 0.975f, 1e-3);
  Step(0.1f);
  EXPECT_EQ(wind->state, HOMAudioManager::AMBIENT_DATA::kSteady);
  EXPECT_NEAR(LoopLevel("wind"), 1.0f, 1e-4);
  // A steady loop fades out over the time asked and then stops.
  framework().StopAmbient("wind", 1.0f);
  Step(0.5f);
  EXPECT_NEAR(LoopLevel("wind"), 0.5f, 1e-3);
  // 1.05 s in all is past the end of the 1 s fade, so the record is removed and the loop loses its
  // only user.
  Step(0.55f);
  EXPECT_EQ(framework().GetAmbientCount(), 0);
  EXPECT_FALSE(LoopPlays("wind"));
  EXPECT_EQ(Loop("wind")->users, 0);
}

TEST_F(Manager, StoppingEveryAmbientLoopAtOnceOrWithAFade) {
  ASSERT_TRUE(Start());
  framework().StartAmbient("wind", 0.5f);
  framework().StartAmbient("rain", 0.5f);
  // An empty name starts nothing, so the count stays at two. For StopAmbient the same empty name
  // means every ambient loop.
  framework().StartAmbient("", 0.5f);
  EXPECT_EQ(framework().GetAmbientCount(), 2);
  Step(1.0f);
  framework().StopAmbient("", 2.0f);
  Step(1.0f);
  EXPECT_NEAR(LoopLevel("wind"), 0.5f, 1e-3);
  EXPECT_NEAR(LoopLevel("rain"), 0.5f, 1e-3);
  Step(1.05f);
  EXPECT_EQ(framework().GetAmbientCount(), 0);
  EXPECT_FALSE(LoopPlays("wind"));
  EXPECT_FALSE(LoopPlays("rain"));

  framework().StartAmbient("wind", 2.0f);
  framework().StartAmbient("rain", 2.0f);
  // A negative time stops the loops in the call itself, with no Step needed, even though both have
  // only just begun to fade in.
  framework().StopAmbient("", -1.0f);
  EXPECT_EQ(framework().GetAmbientCount(), 0);
  EXPECT_FALSE(LoopPlays("wind"));
  EXPECT_FALSE(LoopPlays("rain"));
  // Clearing the loops with the ambience stops it too.
  framework().StartAmbient("wind", 2.0f);
  // The flag true takes the ambient loops along with the held ones.
  framework().ClearLoops(true);
  EXPECT_EQ(framework().GetAmbientCount(), 0);
  EXPECT_FALSE(LoopPlays("wind"));
}

TEST_F(Manager, AnAmbientLoopIsNotHeldByObjects) {
  ASSERT_TRUE(Start());
  framework().StartAmbient("hum", 1.0f);
  hom_audio_test::SoundItem lamp("lamp", ItemRecord("lamp"));
  // The request reports kPlayed because the record and its sound were found, but no hold is made:
  // the ambience stays the one user of hum, and hiding the lamp cannot stop it.
  EXPECT_EQ(framework().PlayItemEvent(&lamp, hom::kActiveLoop, false), HOMAudioManager::kPlayed);
  EXPECT_TRUE(log_.Contains("Sound hum is being used as ambient loop; ignoring this EVENT_ACTIVELOOP event!!!",
                            MSG_WARNING));
  EXPECT_EQ(framework().FindLoop("hum"), nullptr);
  EXPECT_EQ(Loop("hum")->users, 1);
  // A name stopped alone leaves the others.
  framework().StartAmbient("rain", 1.0f);
  // A time of zero also removes the loop at once, and only the one named.
  framework().StopAmbient("hum", 0.0f);
  EXPECT_FALSE(framework().IsAmbientLoop("hum", false));
  EXPECT_TRUE(framework().IsAmbientLoop("rain", false));
  // An empty name matches no ambient loop here, even while rain plays, unlike in StopAmbient.
  EXPECT_FALSE(framework().IsAmbientLoop("", false));
}

}  // namespace
