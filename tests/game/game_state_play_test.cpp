// The in-game state as a player meets it, with the game's sound on the
// loopback device: the hall's clock fades in to full and the study's entry
// fades it out and stops it; a room whose scene cannot be read leaves the
// player in the hall, drawn and playing; leaving for the map takes the held
// item off the cursor, stops the loops and ends the temporary keywords.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "common/loopback_audio.h"
#include "game/played_room.h"
#include "game/states/pz2_map_state.h"
#include "hom/audio/hom_audio.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "platform/audio/openal_sound_system.h"

namespace {

using played_game::PlayedRoom;
using Ambient = hom::HOMAudioManager::AMBIENT_DATA;

class GameStatePlay : public PlayedRoom {
 protected:
  // The game's sound goes to the loopback device: installed in the played
  // game's process before the game starts, it lives as long as the process.
  void HearThroughLoopback() {
    auto layer = platform::audio::CreateLoopbackSoundSystem();
    mixer_ = layer.get();
    back_ = std::make_unique<audio::BassAudio>(std::move(layer));
    audio::Audio::SetInstance(back_.get());
  }
  // The volume the device mixes the named loop at; 0 when it does not play.
  float LoopVolume(const std::string& name) {
    hom::HOMAudio* description = hom::HOMAudioManager::Instance().GetDescription();
    if (!description) return 0.0f;
    const audio::AudioManager::LoopRecord* loop = audio::AudioManager::Instance().GetLoop(description->FindLoop(name));
    if (!loop || !loop->channel || !back_->IsChannelActive(loop->channel)) return 0.0f;
    float volume = 0.0f;
    mixer_->ChannelGetAttribute(loop->channel, platform::audio::kAttribVol, &volume);
    return volume;
  }
  static const Ambient* AmbientLoop(const std::string& name) {
    return hom::HOMAudioManager::Instance().FindAmbient(name);
  }
  // Frames are played (and mixed) until the ambient loop's level has passed
  // the mark, rising or falling; the level reached and the volume the
  // device then mixes the loop at.
  std::pair<float, float> FadePast(const std::string& name, float mark, bool rising) {
    for (int i = 0; i < 600; ++i) {
      const Ambient* loop = AmbientLoop(name);
      if (!loop) break;
      const float level = hom::HOMAudioManager::LevelOf(*loop);
      if (rising ? level >= mark : level <= mark) return {level, LoopVolume(name)};
      Frame();
      testing_util::RenderFrames(*mixer_, 735);
    }
    ADD_FAILURE() << name << " never passed " << mark;
    return {-1.0f, -1.0f};
  }
  // The first visit's greeting plays out first.
  void AfterTheGreeting() {
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
  }
  // The rooms loaded since the count was subscribed.
  static int& Loads() {
    static int loads = 0;
    return loads;
  }
  static void CountLoad(hom::HOMRoom*, void*, intptr_t) { ++Loads(); }
  // The mean brightness of the middle of the picture drawn next (0 to 255).
  float MiddleBrightness() {
    const gfx_test::Picture picture = Shot();
    if (picture.empty()) return 0.0f;
    double sum = 0.0;
    int count = 0;
    for (int y = height_ / 4; y < height_ * 3 / 4; ++y)
      for (int x = width_ / 4; x < width_ * 3 / 4; ++x) {
        const uint32_t p = picture[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
        sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        ++count;
      }
    return count ? static_cast<float>(sum / (3.0 * count)) : 0.0f;
  }

  std::unique_ptr<audio::BassAudio> back_;
  platform::audio::OpenAlSoundSystem* mixer_ = nullptr;
};

TEST_F(GameStatePlay, TheHallsClockFadesInToFullAndTheStudysEntryFadesItOutAndStopsIt) {
  Play([&] {
    HearThroughLoopback();
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->GetName(), "hall");
    ASSERT_NE(hom::HOMAudioManager::Instance().GetDescription(), nullptr) << "the game plays on the loopback device";
    ASSERT_NE(AmbientLoop("clock_tick"), nullptr) << "the hall's ambience starts its clock";
    EXPECT_GT(LoopVolume("clock_tick"), 0.0f) << "it plays on the device";

    // The five-second fade-in, sampled at a quarter and at three quarters.
    const auto quarter = FadePast("clock_tick", 0.25f, true);
    const auto threeQuarters = FadePast("clock_tick", 0.75f, true);
    for (int i = 0; i < 420 && AmbientLoop("clock_tick") && AmbientLoop("clock_tick")->state != Ambient::kSteady; ++i)
      Frame();
    ASSERT_NE(AmbientLoop("clock_tick"), nullptr);
    ASSERT_EQ(AmbientLoop("clock_tick")->state, Ambient::kSteady) << "the fade-in ends at full volume";
    const float full = LoopVolume("clock_tick");
    ASSERT_GT(full, 0.0f);
    EXPECT_NEAR(quarter.second, quarter.first * full, 0.02f * full) << quarter.first;
    EXPECT_NEAR(threeQuarters.second, threeQuarters.first * full, 0.02f * full) << threeQuarters.first;

    // Into the study: the clock fades out over its two seconds and stops;
    // the study's hearth takes over.
    AfterTheGreeting();
    HOMGameRMS::Instance()->SetKeywordList("study_door_open", false, nullptr, true);
    Frames(5);
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study", false));
    const Ambient* clock = AmbientLoop("clock_tick");
    ASSERT_NE(clock, nullptr) << "still fading out as the study comes in";
    EXPECT_EQ(clock->state, Ambient::kFadingOut);
    const auto outThreeQuarters = FadePast("clock_tick", 0.75f, false);
    const auto outQuarter = FadePast("clock_tick", 0.25f, false);
    EXPECT_NEAR(outThreeQuarters.second, outThreeQuarters.first * full, 0.02f * full) << outThreeQuarters.first;
    EXPECT_NEAR(outQuarter.second, outQuarter.first * full, 0.02f * full) << outQuarter.first;
    for (int i = 0; i < 180 && AmbientLoop("clock_tick"); ++i) Frame();
    EXPECT_EQ(AmbientLoop("clock_tick"), nullptr) << "faded out, it stopped";
    EXPECT_EQ(LoopVolume("clock_tick"), 0.0f) << "and the device no longer plays it";
    EXPECT_GT(LoopVolume("hearth_crackle"), 0.0f);
  });
}

TEST_F(GameStatePlay, AGardenWithoutItsSceneLeavesThePlayerInTheHall) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    hom::HOMRoom* hall = Room();
    ASSERT_NE(hall, nullptr);
    ASSERT_EQ(hall->GetName(), "hall");
    AfterTheGreeting();
    const float drawn = MiddleBrightness();
    ASSERT_GT(drawn, 10.0f) << "the hall is drawn";
    hom::RoomInfo* garden = hom::RoomData::Instance()->Find("garden");
    ASSERT_NE(garden, nullptr);
    garden->file = "rooms/missing.lua";
    hom::HOMRoomCache::Instance().loaded.Subscribe(this, &CountLoad, 0);

    hom::HOMItem* exit = hall->FindItem("exit_to_garden");
    ASSERT_NE(exit, nullptr);
    exit->Click(exit->GetCenter(true));
    Frames(5);
    for (int i = 0; i < 600 && HOMGameState::Current()->IsBusy(); ++i) Frame();
    Frames(5);
    ASSERT_EQ(Room(), hall) << "the player stays in the hall";
    EXPECT_EQ(hall->GetName(), "hall");
    EXPECT_FALSE(hall->IsDeactivated());
    EXPECT_EQ(HOMGameState::Current()->GetInputBlock(), HOMGameState::kInputFree);
    EXPECT_GT(MiddleBrightness(), 0.8f * drawn) << "and sees it, no black screen";
    const std::string log = Log();
    EXPECT_EQ(Loads(), 0) << "the hall as the player left it, not loaded again";
    hom::HOMRoomCache::Instance().loaded.Unsubscribe(this);
    EXPECT_NE(log.find("rooms/missing.lua"), std::string::npos) << "the scene reader names the file";
    EXPECT_NE(log.find("Unable to enter room 'garden' (scene file 'rooms/missing.lua'), asked for by action "
                       "'GO_ROOM[garden]' of item 'exit_to_garden' in room 'hall'; the player stays in room 'hall'"),
              std::string::npos)
        << log;

    // A room the table does not know: the action never asks for it, and
    // says so.
    hall->RunActions("GO_ROOM[attic]", "", false);
    Frames(5);
    for (int i = 0; i < 600 && HOMGameState::Current()->IsBusy(); ++i) Frame();
    ASSERT_EQ(Room(), hall);
    EXPECT_NE(Log().find("GO_ROOM[attic] Go_room to 'attic', a room the room table does not hold (run by room 'hall')"),
              std::string::npos)
        << Log();
    // The hall still plays: its way to the study works.
    HOMGameRMS::Instance()->SetKeywordList("study_door_open", false, nullptr, true);
    Frames(5);
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
  });
}

// A room change lays the inventory's slots out for the room entered, before
// the room's first frame: a change of the inventory whose layout was left
// for later shows in the slots as soon as the new room is there.
TEST_F(GameStatePlay, ARoomChangeLaysTheInventorysSlotsOutBeforeTheRoomsFirstFrame) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(Room(), nullptr);
    AfterTheGreeting();
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    ASSERT_NE(inventory, nullptr);
    ASSERT_TRUE(inventory->AddItem("brass_key", true, 1));
    Frames(2);
    ASSERT_NE(inventory->GetSlot(0), nullptr);
    ASSERT_NE(inventory->GetSlot(0)->entry, nullptr);
    EXPECT_EQ(inventory->GetSlot(0)->entry->GetName(), "brass_key");
    // The key goes; the inventory lays its slots out later.
    inventory->FindEntry("brass_key")->count = 0;
    inventory->Relayout(false, false);
    ASSERT_TRUE(HOMGameState::Current()->ChangeRoom("study"));
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->GetName(), "study");
    EXPECT_EQ(inventory->GetSlot(0)->entry, nullptr) << "the slot no longer shows the key";
  });
}

TEST_F(GameStatePlay, TheMapTakesTheHeldItemOffTheCursorAndEndsLoopsAndTemporaryKeywords) {
  Play([&] {
    HearThroughLoopback();
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    hom::HOMRoom* hall = Room();
    ASSERT_NE(hall, nullptr);
    AfterTheGreeting();
    hom::HOMItem* key = hall->FindItem("key");
    ASSERT_NE(key, nullptr);
    const math::Vec2 keyAt = key->Position + key->Size * 0.5f;
    Click(keyAt.x, keyAt.y);
    hom::HOMInventory& inventory = *hom::HOMInventory::Instance();
    ASSERT_NE(inventory.FindEntry("key"), nullptr);
    // Its picture lands in the slot before the slot gives it to the pointer.
    for (int i = 0; i < 240 && Arriving("key"); ++i) Frame();
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    ASSERT_NE(panel, nullptr);
    ui::UIWidget* slot = panel->FindChild("inv_slot1");
    ASSERT_NE(slot, nullptr);
    Click(slot->GetPosition().x + slot->GetSize().x * 0.5f, slot->GetPosition().y + slot->GetSize().y * 0.5f);
    ASSERT_EQ(hom::HOMDragItem::Instance()->GetHeld(), inventory.FindEntry("key")->item) << "held on the cursor";
    HOMGameRMS* store = HOMGameRMS::Instance();
    store->SetKeywordList("lamp_glow", true, nullptr, false);
    ASSERT_GT(store->GetKeywordLevel("lamp_glow"), 0);
    ASSERT_NE(AmbientLoop("clock_tick"), nullptr);
    ASSERT_GT(LoopVolume("clock_tick"), 0.0f);

    // The map comes while the key is on the cursor (the map button's own
    // click puts a held item back; the way an action or a key takes the
    // player there does not).
    HOMGameState::Current()->SetNextState(pz2::PZ2MapState::kName);
    for (int i = 0; i < 600 && !Settled(pz2::PZ2MapState::kName); ++i) Frame();
    ASSERT_TRUE(InState(pz2::PZ2MapState::kName)) << Log();
    EXPECT_EQ(hom::HOMDragItem::Instance()->GetHeld(), nullptr) << "the map shows no held item";
    EXPECT_EQ(inventory.FindEntry("key")->count, 1) << "the key is back in the inventory";
    EXPECT_EQ(AmbientLoop("clock_tick"), nullptr);
    EXPECT_EQ(LoopVolume("clock_tick"), 0.0f) << "the hall's clock no longer plays";
    EXPECT_EQ(store->GetKeywordLevel("lamp_glow"), 0) << "the temporary keyword ended";
  });
}

}  // namespace
