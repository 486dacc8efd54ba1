// The room-wide effects: the blur's presets, the zoom's limits, times and
// cursor locks, a shake that needs items, a fade to a story that comes back
// faster than it went, effects that stop older ones, and snow warmed up at
// start, and dark rooms lit round the pointer through a light scene or an
// alpha grid.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/bass_audio.h"
#include "audio/vo_helper.h"
#include "common/fake_clock.h"
#include "common/loopback_audio.h"
#include "common/log_capture.h"
#include "core/screen_metrics.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/gfx_fixture.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/room_dressing_data.h"
#include "hom/fx/hom_room_fx_kinds.h"
#include "hom/fx/hom_room_water.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/room/hom_room_fx.h"
#include "platform/audio/openal_sound_system.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"
#include "room_fixture.h"
#include "tools/png_file.h"
#include "app/input_mouse.h"
#include "vfx/vfx_light_scene.h"
#include "vfx/vfx_snow.h"
#include "vfx/vfx_vert_grid.h"
#include "vfx/vfx_water.h"

namespace room_fx_kinds_test {
namespace {

using testing_util::LogCapture;

// Counts its ticks and draws, to see what a newer effect lets through.
class Counter : public hom::HOMRoomFX {
 public:
  explicit Counter(hom::HOMRoom* room) : HOMRoomFX(room) {}
  void Tick(float) override { ++ticks; }
  void Render(const math::Vec2&, float) override { ++draws; }
  void ReleasePictures() override { ++releases; }
  // SetUp hands this function to the factory under the name test_counter, so a test can start the
  // class through an ordinary spec, as the room starts its real effects.
  static hom::HOMRoomFX* Make(hom::HOMRoom* room) { return new Counter(room); }
  int ticks = 0;
  int draws = 0;
  int releases = 0;
};

// Gives each test a renderer on a recording device with an 800 by 600 display, a fake clock and
// the room effects registered. Much of this is global state, so whatever SetUp installs has to be
// taken out again in TearDown.
class RoomFXKindsTest : public room_test::RoomTest {
 protected:
  // The base SetUp runs only once the display is open, and the effect kinds are registered after
  // it. A test can therefore start effects in its first line.
  void SetUp() override {
    gfx_test::ResetRendererState();
    platform::SetClock(&clock_);
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    graphics_ = new Dx9Graphics(platform::gfx::CreateRecordingSystem({}));
    // The fixture keeps a plain pointer and does not delete it; TearDown ends the renderer through
    // Graphics::Destroy.
    Graphics::SetInstance(graphics_);
    graphics_->RegisterImageFormats();
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(800, 600, false));
    RoomTest::SetUp();
    // The same size as the display opened above. Expected values such as the shake's 8 / 800
    // depend on it.
    util::ScreenMetrics::Instance().Update(800, 600);
    hom::RegisterRoomFXKinds();
    hom::HOMRoomFXFactory::Instance().Register("test_counter", &Counter::Make);
    ::HOMInteractionManager::Instance().ResetLocks();
  }
  // Takes things down roughly in reverse: files, the base fixture, loaded resources, and only then
  // the renderer, its host and the clock.
  void TearDown() override {
    for (const std::string& name : pictures_) {
      // With an error code, remove does not throw when a file is not there, as after a test that
      // failed halfway, so the rest of the teardown still runs.
      std::error_code ignored;
      std::filesystem::remove(name, ignored);
      // For ui_img/black_bg.png this is ui_img; for room_fx_dusk.png it is empty and no folder is
      // touched.
      const std::filesystem::path folder = std::filesystem::path(name).parent_path();
      if (!folder.empty()) std::filesystem::remove(folder, ignored);  // only when empty
    }
    RoomTest::TearDown();
    // Resources are cleared while the renderer still exists, since the next line destroys it.
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    Graphics::SetHost(nullptr);
    platform::SetClock(nullptr);
    gfx_test::ResetRendererState();
  }
  // Null means either that the room refused the spec or that it started an effect of another
  // class, so one ASSERT_NE in the test covers both.
  template <class Kind>
  static Kind* Start(hom::HOMRoom& room, const std::string& spec) {
    return dynamic_cast<Kind*>(room.StartRoomFX(spec));
  }
  // The counting effect started over a room with a wall, one frame on.
  Counter* CounterAFrameOn(room_test::TestRoom& room) {
    AddItem(room, "wall", 10, {0.1f, 0.1f}, {0.5f, 0.5f});
    auto* effect = Start<Counter>(room, "test_counter");
    // Returns early so that the caller's assertion reports the failure. On success the effect has
    // exactly one tick and one draw behind it, the baseline its callers count from.
    if (!effect) return nullptr;
    room.Tick(0.1f);
    room.Render({0.0f, 0.0f}, 1.0f);
    return effect;
  }
  // Advances the room by frames times dt seconds without drawing. Equal small steps let a test
  // stop just before or just after a limit.
  static void Run(hom::HOMRoom& room, int frames, float dt) {
    for (int i = 0; i < frames; ++i) room.Tick(dt);
  }
  // A small opaque picture under the name where the renderer looks for
  // pictures, removed again after the test.
  void WritePicture(const std::string& name) {
    ASSERT_TRUE(tools::WritePng(name, std::vector<uint32_t>(16 * 16, 0xFF102030u), 16, 16)) << name;
    // Recorded only once the file is written; TearDown goes through this list.
    pictures_.push_back(name);
  }
  // Compares addresses and never reads through effect, so it may be asked about an effect that the
  // room has already dropped.
  static bool Running(hom::HOMRoom& room, const hom::HOMRoomFX* effect) {
    for (const hom::HOMRoomFX* e : room.GetRoomEffects())
      if (e == effect) return true;
    return false;
  }

  // Paths that TearDown removes. The thunder test adds its sound file here as well.
  std::vector<std::string> pictures_;
  // The clock and the host are installed globally by address, so TearDown must put null back
  // before these members are destroyed.
  platform::FakeClock clock_;
  gfx_test::TestHost host_;
  Dx9Graphics* graphics_ = nullptr;
};

TEST_F(RoomFXKindsTest, ABlurPresetComesFromTheFirstCharacterAndOthersKeepTheDefaults) {
  // "31" gives the values of "3", which shows that only the first character counts. "7" and the
  // empty parameter give the same values as "2".
  struct Case {
    const char* param;
    int32_t passes;
    float alpha, amount;
  } cases[] = {
      {"1", 3, 0.67f, 0.25f}, {"2", 5, 0.67f, 0.25f}, {"3", 5, 0.88f, 0.125f},
      {"7", 5, 0.67f, 0.25f}, {"", 5, 0.67f, 0.25f},  {"31", 5, 0.88f, 0.125f},
  };
  for (const Case& c : cases) {
    const hom::HOMRoomBlur::Preset p = hom::HOMRoomBlur::ReadPreset(c.param);
    EXPECT_EQ(p.passes, c.passes) << c.param;
    EXPECT_FLOAT_EQ(p.targetAlpha, c.alpha) << c.param;
    EXPECT_FLOAT_EQ(p.amount, c.amount) << c.param;
  }
  room_test::TestRoom room;
  AddItem(room, "wall", 10, {0.1f, 0.1f}, {0.5f, 0.5f});
  auto* blur = Start<hom::HOMRoomBlur>(room, "blur[2]");
  ASSERT_NE(blur, nullptr);
  EXPECT_TRUE(blur->PausesRoom());
  // The veil rises at one a second to its strength and falls the same way.
  Run(room, 3, 0.1f);
  EXPECT_NEAR(blur->GetAlpha(), 0.3f, 0.001f);
  // Thirteen frames would make 1.3 at one a second, but the veil stops at the preset's 0.67.
  Run(room, 10, 0.1f);
  EXPECT_NEAR(blur->GetAlpha(), 0.67f, 0.001f);
  // The true asks for a graceful end: the effect stays in the room while its veil falls. Six
  // frames take 0.67 down to 0.07, and the seventh passes zero and removes it.
  room.StopRoomFX("blur", true);
  Run(room, 6, 0.1f);
  // Fatal on purpose, because the next line reads the effect and may do so only while the room
  // still has it.
  ASSERT_TRUE(Running(room, blur));
  EXPECT_NEAR(blur->GetAlpha(), 0.07f, 0.001f);
  Run(room, 1, 0.1f);
  EXPECT_FALSE(Running(room, blur));
}

// The game's full-blur switch takes every preset to full strength; without
// it (or without a policy) the preset's own strength holds.
TEST_F(RoomFXKindsTest, TheFullBlurSwitchRaisesEveryPresetToFullStrength) {
  // Stands in for the game's options. Nothing passes it to the room or the blur; that it exists
  // when the blur starts is enough for it to be asked.
  struct Game : hom::HOMSysOpt {
    bool full = false;
    bool UsesFullBlur() override { return full; }
  };
  struct Case {
    const char* spec;
    bool policy, full;
    float strength;
  };
  // The second and third cases differ only in the switch, which lifts the same preset from 0.88 to
  // 1. The first has no options object at all.
  const Case cases[] = {
      {"blur[2]", false, false, 0.67f}, {"blur[3]", true, false, 0.88f},
      {"blur[3]", true, true, 1.0f},    {"blur[1]", true, true, 1.0f},
  };
  for (const Case& c : cases) {
    // Declared before the room, so it is destroyed after it and outlives the blur that consults
    // it.
    std::unique_ptr<Game> game;
    if (c.policy) {
      game = std::make_unique<Game>();
      game->full = c.full;
    }
    room_test::TestRoom room;
    AddItem(room, "wall", 10, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto* blur = Start<hom::HOMRoomBlur>(room, c.spec);
    ASSERT_NE(blur, nullptr) << c.spec;
    EXPECT_FLOAT_EQ(blur->GetPreset().targetAlpha, c.strength) << c.spec << " full " << c.full;
    Run(room, 5, 0.1f);
    // Half a second of rising gives 0.5, which is below every strength in the table, so the switch
    // has not changed the speed of the rise.
    EXPECT_NEAR(blur->GetAlpha(), std::min(0.5f, c.strength), 0.001f) << c.spec;
    // Makes 1.7 seconds in all, enough even for a veil that has to reach 1.
    Run(room, 12, 0.1f);
    EXPECT_NEAR(blur->GetAlpha(), c.strength, 0.001f) << c.spec << " full " << c.full;
  }
}

TEST_F(RoomFXKindsTest, AZoomStopsAtFourTimesSplitsItsDurationsAndHoldsTheCursorLocksWhileItRuns) {
  room_test::TestRoom room;
  AddItem(room, "map_scroll", 10, {0.6f, 0.2f}, {0.2f, 0.2f});
  // A zoom of 9 is cut to 4 and one of 0.5 raised to 1. A duration covers the way in and out, so
  // duration[3] gives 1.5 each; duration_out[4] likewise gives 2, while the way in becomes 0.5.
  struct Case {
    const char* spec;
    float zoom, in, out;
  } cases[] = {
      {"zoomto[zoom[9]]", 4.0f, 1.0f, 1.0f},
      {"zoomto[zoom[0.5]]", 1.0f, 1.0f, 1.0f},
      {"zoomto[duration_out[4]]", 2.0f, 0.5f, 2.0f},
      {"zoomto[duration[3],zoom[2.5]]", 2.5f, 1.5f, 1.5f},
  };
  ::HOMInteractionManager& locks = ::HOMInteractionManager::Instance();
  for (const Case& c : cases) {
    auto* zoom = Start<hom::HOMRoomZoomTo>(room, c.spec);
    ASSERT_NE(zoom, nullptr) << c.spec;
    EXPECT_FLOAT_EQ(zoom->GetMaxZoom(), c.zoom) << c.spec;
    EXPECT_FLOAT_EQ(zoom->GetZoomInTime(), c.in) << c.spec;
    EXPECT_FLOAT_EQ(zoom->GetZoomOutTime(), c.out) << c.spec;
    // Locks are counted, so a zoom that took one twice or failed to give it back would show up
    // here or in the next case, which expects exactly one again.
    EXPECT_EQ(locks.GetLockCount(7), 1) << c.spec;
    EXPECT_EQ(locks.GetLockCount(6), 1) << c.spec;
    room.StopRoomFX("zoomto", false);
    // An effect stopped at once is removed by the next tick. A step of zero does that without
    // letting time pass.
    room.Tick(0.0f);
    EXPECT_FALSE(Running(room, zoom)) << c.spec;
    EXPECT_EQ(locks.GetLockCount(7), 0) << c.spec;
    EXPECT_EQ(locks.GetLockCount(6), 0) << c.spec;
  }
  // On the item at full zoom: a window of a quarter of the screen centred
  // on the item's centre (0.7, 0.3), held inside the screen.
  auto* zoom = Start<hom::HOMRoomZoomTo>(room, "zoomto[item[map_scroll],zoom[4],duration_in[2],duration_out[2]]");
  ASSERT_NE(zoom, nullptr);
  // duration_in[2] is halved to one second, so five frames are half the way.
  Run(room, 5, 0.1f);
  EXPECT_NEAR(zoom->GetProgress(), 0.5f, 0.001f);
  Run(room, 5, 0.1f);
  math::Vec2 corner, size;
  zoom->GetWindow(corner, size);
  EXPECT_NEAR(size.x, 0.25f, 0.001f);
  // The item starts at 0.6 and is 0.2 wide, so its centre is 0.7 and the corner 0.575. In y the
  // centre is 0.3 and the corner 0.175. Both windows fit on the screen, so holding them inside
  // changes nothing here.
  EXPECT_NEAR(corner.x, 0.7f - 0.125f, 0.001f);
  EXPECT_NEAR(corner.y, 0.3f - 0.125f, 0.001f);
  // Out again over its second, then gone.
  Run(room, 9, 0.1f);
  // Nothing has stopped the zoom: it turns back by itself after reaching the item. Nine frames are
  // 0.9 of its second out, and three more carry it past the end.
  EXPECT_TRUE(Running(room, zoom));
  Run(room, 3, 0.1f);
  EXPECT_FALSE(Running(room, zoom));
  EXPECT_EQ(locks.GetLockCount(7), 0);
}

TEST_F(RoomFXKindsTest, AShakeNeedsItemsAndJoltsWithinItsAmplitudeForItsTime) {
  {
    // A room without items has nothing to shake, so the start returns null and the log names the
    // whole spec.
    room_test::TestRoom empty;
    LogCapture log;
    EXPECT_EQ(empty.StartRoomFX("shake[time[1]]"), nullptr);
    EXPECT_TRUE(log.Contains("Unable to start room effect shake[time[1]]"));
  }
  room_test::TestRoom room;
  AddItem(room, "wall", 10, {0.0f, 0.0f}, {1.0f, 1.0f});
  auto* shake = Start<hom::HOMRoomShake>(room, "shake[time[1],amp[8]]");
  ASSERT_NE(shake, nullptr);
  // The amplitude is given in pixels and kept as a fraction of the screen's width: 8 of 800 is
  // 0.01.
  EXPECT_FLOAT_EQ(shake->GetAmplitude(), 8.0f / 800.0f);
  // Nine frames stay inside the one second of time[1]; the two after the loop take it to 1.1 and
  // end it.
  for (int i = 0; i < 9; ++i) {
    room.Tick(0.1f);
    const math::Vec2 at = shake->GetShakeOffset();
    EXPECT_GE(at.x, 0.0f);
    EXPECT_LE(at.x, 0.01f + 1e-6f);
    // The same 8 pixels are a larger part of the height: 0.01 * 800 / 600 is 0.0133, or 8 / 600.
    EXPECT_LE(at.y, 0.01f * 800.0f / 600.0f + 1e-6f);
  }
  EXPECT_TRUE(Running(room, shake));
  Run(room, 2, 0.1f);
  EXPECT_FALSE(Running(room, shake));
}

// The thunder runs on the shake's time: a paused room (dt 0) silences it
// even though the mixer plays on, the room running again brings it back,
// and it ends with the shake rather than running out its file.
TEST_F(RoomFXKindsTest, AShakesThunderPausesWithTheRoomAndStopsWithTheShake) {
  auto layer = platform::audio::CreateLoopbackSoundSystem();
  // Taken before the layer is moved into the sound object, which owns it from then on. The test
  // needs it to pull frames out of the mixer by hand.
  platform::audio::OpenAlSoundSystem* mixer = layer.get();
  auto sound = std::make_unique<audio::BassAudio>(std::move(layer));
  // A plain pointer to a local object, so the last line of the test sets it back to null before
  // that object is destroyed.
  audio::Audio::SetInstance(sound.get());
  ASSERT_TRUE(sound->Init("", false));
  const std::string file = "sounds/shake_thunder_test.wav";
  std::filesystem::create_directories("sounds");
  // Listed with the pictures so that TearDown removes the file, and the sounds folder if nothing
  // else is in it.
  pictures_.push_back(file);
  {
    std::ofstream out(file, std::ios::binary);
    out << testing_util::LevelWav(3000, 3000, testing_util::kTestRate * 5);
  }
  // No sync object, no channel and a channel that is not active all count as silence. The order
  // matters: the mixer is asked only about a channel that exists.
  const auto sounding = [&](hom::HOMRoomShake* shake) {
    const audio::SyncSound* sync = shake->GetSoundSync();
    return sync && sync->GetChannel() != audio::SyncSound::kNoChannel && sound->IsChannelActive(sync->GetChannel());
  };
  // Moves the sound on without the room. Keeping the two times apart is what lets the test pause
  // one while the other runs.
  const auto mix = [&](float seconds) {
    testing_util::RenderFrames(*mixer, static_cast<uint32_t>(seconds * testing_util::kTestRate));
    sound->Update(seconds);
  };
  {
    // The room lives in this inner block so that it and its shake are gone before the global audio
    // pointer is cleared.
    room_test::TestRoom room;
    AddItem(room, "wall", 10, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto* shake = Start<hom::HOMRoomShake>(room, "shake[time[1],sound[" + file + "]]");
    ASSERT_NE(shake, nullptr);
    room.Tick(0.1f);
    mix(0.1f);
    EXPECT_TRUE(sounding(shake)) << "it thunders as it shakes";
    for (int frame = 0; frame < 3; ++frame) {
      // The mixer plays on before each paused tick, so the silence comes from the zero step and
      // not from a mixer standing still.
      mix(0.1f);
      room.Tick(0.0f);
      EXPECT_FALSE(sounding(shake)) << "paused frame " << frame;
    }
    room.Tick(0.1f);
    EXPECT_TRUE(sounding(shake)) << "the room runs again";
    // The zero steps did not count, so the shake is now at 0.1 + 0.1 + 0.6 = 0.8 of its second.
    // The four frames further down take it past the end.
    Run(room, 6, 0.1f);
    mix(0.1f);
    ASSERT_TRUE(sounding(shake)) << "late in the shake";
    // Copied while the shake still exists, since it cannot be asked for its channel once the room
    // has dropped it.
    const audio::ChannelHandle channel = shake->GetSoundSync()->GetChannel();
    Run(room, 4, 0.1f);
    EXPECT_FALSE(Running(room, shake));
    EXPECT_FALSE(sound->IsChannelActive(channel)) << "four seconds of the file were left";
  }
  audio::Audio::SetInstance(nullptr);
}

TEST_F(RoomFXKindsTest, AFadeToAStoryOpensItInTheDarkAndComesBackThreeTimesFaster) {
  room_test::TestRoom room;
  {
    LogCapture log;
    // The two refusals are told apart: no parameters at all, and parameters that lack a scene.
    // Both return null, each with its own message.
    EXPECT_EQ(room.StartRoomFX("fadestory"), nullptr);
    EXPECT_TRUE(log.Contains("Room effect 'fadestory' requires a valid parameters!!"));
    EXPECT_EQ(room.StartRoomFX("fadestory[action['x']]"), nullptr);
    EXPECT_TRUE(log.Contains("Room effect 'fadestory' requires a valid cutscene name!!"));
  }
  auto* fade = Start<hom::HOMRoomFadeToStory>(room, "fadestory[scene[arrival]]");
  ASSERT_NE(fade, nullptr);
  // In over a second: a quarter and three quarters of the way.
  Run(room, 5, 0.05f);
  EXPECT_NEAR(fade->GetAlpha(), 0.25f, 0.001f);
  Run(room, 10, 0.05f);
  EXPECT_NEAR(fade->GetAlpha(), 0.75f, 0.001f);
  // Brings the total to 21 frames, or 1.05 seconds, just past the point where the room is fully
  // dark.
  Run(room, 6, 0.05f);
  ASSERT_NE(fade->GetOverlay(), nullptr) << "the story opens once the room is dark";
  Run(room, 10, 0.05f);
  EXPECT_NEAR(fade->GetAlpha(), 1.0f, 0.001f) << "dark while the story shows";
  // Another overlay closing changes nothing; the story's own does.
  ::HOMPopupManager::Instance().OnOverlayClosed.Fire(nullptr);
  // The fade counts as fading in for as long as the story shows. It turns round only when the
  // closing event carries its own overlay.
  EXPECT_TRUE(fade->IsFadingIn());
  ::HOMPopupManager::Instance().OnOverlayClosed.Fire(fade->GetOverlay());
  EXPECT_FALSE(fade->IsFadingIn());
  // Out over a third of a second: a quarter and three quarters of the way.
  Run(room, 1, 1.0f / 12.0f);
  // At three times the speed a twelfth of a second is worth a quarter of the darkness, so each of
  // these frames takes off 0.25.
  EXPECT_NEAR(fade->GetAlpha(), 0.75f, 0.001f);
  Run(room, 2, 1.0f / 12.0f);
  EXPECT_NEAR(fade->GetAlpha(), 0.25f, 0.001f);
  // Five twelfths of a second in all, safely beyond the third that the way out takes.
  Run(room, 2, 1.0f / 12.0f);
  EXPECT_FALSE(Running(room, fade));
  ::HOMPopupManager::Destroy();
}

TEST_F(RoomFXKindsTest, AnEffectIsFoundAndStoppedByTheObjectItRuns) {
  Write("infos/snow.lua", R"(Snow = { { Name = "mist", Sprites = "p1", Intensity = 5 } })");
  hom::SnowData::Instance()->Load();
  room_test::TestRoom room;
  AddItem(room, "wall", 10, {0.1f, 0.1f}, {0.5f, 0.5f});
  // The same record is started twice on purpose: the two effects share kind and name, and only the
  // snow object each one runs tells them apart.
  auto* first = Start<hom::HOMRoomSnowFX>(room, "snow[mist]");
  auto* second = Start<hom::HOMRoomSnowFX>(room, "snow[mist]");
  auto* blur = Start<hom::HOMRoomBlur>(room, "blur[1]");
  hom::HOMRoomFX* plain = room.StartRoomFX("test_counter");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(blur, nullptr);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(first->GetSnow(), nullptr);
  ASSERT_NE(blur->GetEffectObject(), nullptr);
  EXPECT_EQ(plain->GetEffectObject(), nullptr) << "it runs no object";
  // An empty kind matches any kind and a null object any object; among several matches the newest
  // wins. With both given, both must fit.
  EXPECT_EQ(room.FindRoomFX("snow", first->GetSnow()), first);
  EXPECT_EQ(room.FindRoomFX("", first->GetSnow()), first) << "any kind";
  EXPECT_EQ(room.FindRoomFX("snow", nullptr), second) << "the newest of the kind";
  EXPECT_EQ(room.FindRoomFX("", nullptr), plain) << "the newest of all";
  EXPECT_EQ(room.FindRoomFX("blur", first->GetSnow()), nullptr) << "not of that kind";

  // At once: gone at the next tick; gracefully: the blur's veil fades first.
  room.StopRoomFXOf(first->GetSnow(), false);
  // A stopped effect drops out of the search straight away, before the tick that takes it off the
  // room's list.
  EXPECT_EQ(room.FindRoomFX("", first->GetSnow()), nullptr);
  room.Tick(0.1f);
  EXPECT_FALSE(Running(room, first));
  EXPECT_TRUE(Running(room, second));
  // With the tick above, the blur has risen for 0.6 seconds, so the single tick after its graceful
  // stop cannot finish the fade, while ten more do.
  Run(room, 5, 0.1f);
  room.StopRoomFXOf(blur->GetEffectObject(), true);
  room.Tick(0.1f);
  EXPECT_TRUE(Running(room, blur)) << "fading out";
  Run(room, 10, 0.1f);
  EXPECT_FALSE(Running(room, blur));
  // A null object stops nothing here, although the same null in FindRoomFX means any object.
  // Otherwise this call would end one of the two effects still running.
  room.StopRoomFXOf(nullptr, false);
  EXPECT_TRUE(Running(room, second));
  EXPECT_TRUE(Running(room, plain));
}

// An effect's kept pictures (the water's of what lies behind it) go back
// whenever the room gives back its own: out of focus, with its localised
// layers read again, and unloaded.
TEST_F(RoomFXKindsTest, AnEffectGivesBackItsPicturesWithTheRooms) {
  room_test::TestRoom room;
  auto* effect = CounterAFrameOn(room);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->releases, 0) << "drawing keeps them";
  room.Deactivate();
  EXPECT_EQ(effect->releases, 1) << "out of focus";
  // The room is already out of focus and its effect has released once. It is asked again all the
  // same, so ReleasePictures has to bear repeated calls.
  room.RefreshLocalizedLayers();
  EXPECT_EQ(effect->releases, 2) << "localised layers read again";
  room.Unload();
  EXPECT_EQ(effect->releases, 3) << "unloaded";
}

TEST_F(RoomFXKindsTest, AnExclusiveEffectFreezesAndHidesOlderOnes) {
  room_test::TestRoom room;
  auto* older = CounterAFrameOn(room);
  ASSERT_NE(older, nullptr);
  EXPECT_EQ(older->ticks, 1);
  EXPECT_EQ(older->draws, 1);
  // Tries two kinds of exclusive effect over the same older counter.
  for (const char* spec : {"fadestory[scene[arrival]]", "zoomto[zoom[2]]"}) {
    hom::HOMRoomFX* exclusive = room.StartRoomFX(spec);
    ASSERT_NE(exclusive, nullptr) << spec;
    room.Tick(0.1f);
    room.Render({0.0f, 0.0f}, 1.0f);
    // Still the 1 from before: while the newer effect runs, the older one gets neither the tick
    // nor the draw.
    EXPECT_EQ(older->ticks, 1) << spec;
    EXPECT_EQ(older->draws, 1) << spec;
    room.StopRoomFX(exclusive->name, false);
    // This one tick both drops the stopped effect and reaches the older one again, so no frame is
    // lost in between.
    room.Tick(0.1f);
    room.Render({0.0f, 0.0f}, 1.0f);
    EXPECT_EQ(older->ticks, 2) << spec;
    EXPECT_EQ(older->draws, 2) << spec;
    // Back to the baseline of one, so the next spec is checked against the same numbers.
    older->ticks = older->draws = 1;
  }
}

TEST_F(RoomFXKindsTest, SnowIsWarmedUpInTenthsOfASecondAndEndsWithItsLastFlake) {
  Write("infos/snow.lua", R"(Snow = {
    { Name = "mist", Sprites = "p1, p2", Intensity = 5, StartTime = 5, Speed = 0.5 },
    { Name = "quick", Sprites = "p1", Intensity = 5, StartTime = 0.35 },
  })");
  hom::SnowData::Instance()->Load();
  room_test::TestRoom room;
  auto* mist = Start<hom::HOMRoomSnowFX>(room, "snow[mist]");
  ASSERT_NE(mist, nullptr);
  // A StartTime of 5 seconds in steps of 0.1 makes 50.
  EXPECT_EQ(mist->GetWarmUpSteps(), 50);
  ASSERT_NE(mist->GetSnow(), nullptr);
  // One layer for each name in the comma-separated Sprites.
  EXPECT_EQ(mist->GetSnow()->GetLayers().size(), 2u);
  auto* quick = Start<hom::HOMRoomSnowFX>(room, "snow[quick]");
  ASSERT_NE(quick, nullptr);
  // 0.35 seconds are three and a half steps, which become four.
  EXPECT_EQ(quick->GetWarmUpSteps(), 4);
  // Without a record the effect stays and shows nothing.
  auto* none = Start<hom::HOMRoomSnowFX>(room, "snow[nothing]");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->GetSnow(), nullptr);
  room.Tick(0.1f);
  EXPECT_TRUE(Running(room, none));
  // Ended, no new flakes come and it goes with the last.
  room.StopRoomFX("snow", true);
  bool gone = false;
  // The limit of 600 frames, a minute of room time, makes the test fail rather than hang if the
  // flakes never run out.
  for (int i = 0; i < 600 && !gone; ++i) {
    room.Tick(0.1f);
    gone = !Running(room, mist) && !Running(room, quick);
  }
  EXPECT_TRUE(gone);
  EXPECT_FALSE(Running(room, none)) << "one that shows nothing ends at once";
}

TEST_F(RoomFXKindsTest, WaterFallsBackToTheOldStyleKeepsItsTintInRangeAndWavesBehindItsDepthOnly) {
  ASSERT_TRUE(vfx::VFXWater::IsSupported()) << "the recording renderer runs waves";
  Write("pond.png", "");
  Write("infos/water.lua", R"(Water = {
    { Name = "pond", ColorR = 2.0, ColorG = -1, WavePowerPressed = 50, RandomWave = true, IntervalMin = 5, IntervalMax = 5 },
    { Name = "old_style", ColorB = 0.2 },
    { Name = "drip", RandomWave = true },
    { Name = "still", RandomWave = true, IntervalMin = -0.5, IntervalMax = -2 },
    { Surface = "nameless.png" },
  })");
  hom::WaterData& table = *hom::WaterData::Instance();
  table.Load();
  EXPECT_EQ(table.Count(), 4) << "a record without a name is dropped";
  const hom::WaterInfo* pond = table.Find("pond");
  ASSERT_NE(pond, nullptr);
  // The tint is written from 0 to 1 and kept from 0 to 255. Red 2.0 is cut to the top, green -1 to
  // zero, and the blue that the record leaves out becomes the middle, 127.5.
  EXPECT_FLOAT_EQ(pond->colorR, 255.0f);
  EXPECT_FLOAT_EQ(pond->colorG, 0.0f);
  EXPECT_FLOAT_EQ(pond->colorB, 127.5f);
  EXPECT_TRUE(table.Find("drip")->randomWave);
  EXPECT_FALSE(table.Find("still")->randomWave) << "a negative minimum above the maximum";

  room_test::TestRoom room;
  AddItem(room, "ground", 80, {0.0f, 0.0f}, {1.0f, 1.0f});
  AddItem(room, "rock", 20, {0.4f, 0.4f}, {0.2f, 0.2f});
  auto* lake = Start<hom::HOMRoomWater>(room, "water[lake]");
  ASSERT_NE(lake, nullptr);
  ASSERT_NE(lake->GetSurface()->GetRecord(), nullptr);
  // The table has no lake, so the surface takes the record named old_style instead of staying
  // without one.
  EXPECT_EQ(lake->GetSurface()->GetRecord()->name, "old_style");
  room.StopRoomFX("water", false);
  room.Tick(0.0f);

  auto* water = Start<hom::HOMRoomWater>(room, "water[pond]");
  ASSERT_NE(water, nullptr);
  hom::HOMWaterSurface& surface = *water->GetSurface();
  ASSERT_TRUE(surface.IsValid());
  // Greater layer numbers lie further back, so at 50 the water is behind the rock at 20 and in
  // front of the ground at 80.
  surface.layer = 50;
  // The rock lies in front of the water: no wave under it; the ground
  // behind lets one through.
  EXPECT_EQ(surface.MakeWave(true, {0.5f, 0.5f}, true), 20);
  EXPECT_EQ(surface.GetWaveCount(), 0);
  EXPECT_EQ(surface.MakeWave(true, {0.1f, 0.1f}, true), 0);
  EXPECT_EQ(surface.GetWaveCount(), 1);
  // The same point as the blocked one, but the last argument turns the depth check off.
  EXPECT_EQ(surface.MakeWave(true, {0.5f, 0.5f}, false), 0) << "unchecked, anywhere";
  EXPECT_EQ(surface.GetWaveCount(), 2);
  // The room now draws through the water rather than by itself.
  room.Tick(0.1f);
  EXPECT_FALSE(water->DrawsRoomUnder());
  room.StopRoomFX("water", false);
  room.Tick(0.0f);

  // An interval of -1 to -1: an idle wave every frame.
  auto* drip = Start<hom::HOMRoomWater>(room, "water[drip]");
  ASSERT_NE(drip, nullptr);
  // In front of both items, so neither the rock nor the ground can block an idle wave wherever it
  // falls.
  drip->GetSurface()->layer = 10;
  Run(room, 5, 0.1f);
  // Exactly five after five frames, so none of the waves has died down within this half second.
  EXPECT_EQ(drip->GetSurface()->GetWaveCount(), 5);
}

TEST_F(RoomFXKindsTest, AnAlphaGridDarkensAllButARoundHoleThatFollowsThePointerOnceItMoves) {
  WritePicture("ui_img/black_bg.png");
  WritePicture("room_fx_dusk.png");
  room_test::TestRoom room;
  {
    LogCapture log;
    EXPECT_EQ(room.StartRoomFX("alphagrid[image[missing.png]]"), nullptr) << "no picture, no grid";
    EXPECT_TRUE(log.Contains("Unable to start room effect alphagrid[image[missing.png]]"));
  }
  // Placed before any grid starts, because a grid remembers where the pointer was at its start.
  input::Mouse::Instance().OnMove({0.5f, 0.5f});
  // The cases cover the limits: a radius of -1 becomes a tiny positive one, a width of 0 means the
  // default 50, one of 100000 is cut to kMaxCells, and a height of -3 is raised to a single row.
  struct Case {
    const char* spec;
    const char* image;
    int32_t columns, rows;
    float radius, falloff;
  } cases[] = {
      {"alphagrid", "ui_img/black_bg.png", 50, 50, 0.2f, 0.0f},
      {"alphagrid[rad[0.15]]", "ui_img/black_bg.png", 50, 50, 0.15f, 0.0f},
      {"alphagrid[image[room_fx_dusk.png],rad[-1],fallout[0.5],width[0],height[12]]", "room_fx_dusk.png", 50, 12, 0.00001f, 0.5f},
      {"alphagrid[width[100000],height[-3]]", "ui_img/black_bg.png", hom::HOMRoomAlphaGrid::kMaxCells, 1, 0.2f, 0.0f},
  };
  for (const Case& c : cases) {
    auto* grid = Start<hom::HOMRoomAlphaGrid>(room, c.spec);
    ASSERT_NE(grid, nullptr) << c.spec;
    EXPECT_EQ(grid->GetImageName(), c.image) << c.spec;
    EXPECT_EQ(grid->GetColumns(), c.columns) << c.spec;
    EXPECT_EQ(grid->GetRows(), c.rows) << c.spec;
    ASSERT_NE(grid->GetHole(), nullptr) << c.spec;
    EXPECT_FLOAT_EQ(grid->GetHole()->radius, c.radius) << c.spec;
    EXPECT_FLOAT_EQ(grid->GetHole()->falloff, c.falloff) << c.spec;
    EXPECT_TRUE(grid->GetGrid()->HasVertices()) << c.spec;
    room.StopRoomFX("alphagrid", false);
    room.Tick(0.0f);
  }

  // Ten cells each way put vertex (5, 5) at the centre of the screen and vertex (1, 1) at (0.1,
  // 0.1), the two places the pointer visits.
  auto* grid = Start<hom::HOMRoomAlphaGrid>(room, "alphagrid[rad[0.15],width[10],height[10]]");
  ASSERT_NE(grid, nullptr);
  vfx::VFXAlphaGrid& cells = *grid->GetGrid();
  // The grid is both ticked and drawn before its vertices are read.
  room.Tick(0.1f);
  room.Render({0.0f, 0.0f}, 1.0f);
  // Clear at the pointer, dark in the far corner.
  EXPECT_FLOAT_EQ(cells.VertexAt(5, 5).alpha, 0.0f);
  EXPECT_FLOAT_EQ(cells.VertexAt(0, 0).alpha, 1.0f);
  EXPECT_FLOAT_EQ(cells.VertexAt(1, 1).alpha, 1.0f);
  // The pointer moves to the top-left: the hole goes with it.
  input::Mouse::Instance().OnMove({0.1f, 0.1f});
  room.Tick(0.1f);
  EXPECT_FLOAT_EQ(grid->GetHole()->position.x, 0.1f);
  room.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_LT(cells.VertexAt(1, 1).alpha, 0.5f);
  EXPECT_FLOAT_EQ(cells.VertexAt(5, 5).alpha, 1.0f);
  // Exactly back where it began, the hole waits for the pointer to move on.
  input::Mouse::Instance().OnMove({0.5f, 0.5f});
  room.Tick(0.1f);
  EXPECT_FLOAT_EQ(grid->GetHole()->position.x, 0.1f);
  input::Mouse::Instance().OnMove({0.52f, 0.5f});
  room.Tick(0.1f);
  // The pointer is compared with its place at the start, not with its last one: the long way from
  // 0.1 back to 0.5 was ignored, while 0.02 beyond it is followed.
  EXPECT_FLOAT_EQ(grid->GetHole()->position.x, 0.52f);
  // Unlike the water, the grid leaves the room to draw itself and lies over it.
  EXPECT_TRUE(grid->DrawsRoomUnder());
}

TEST_F(RoomFXKindsTest, ALightSceneLightsThePointerOnTheSceneTheRendererCanDraw) {
  // The sprite used when the spec names none, so it has to exist before the first scene starts.
  WritePicture("decals/spr_glow_007.png");
  WritePicture("room_fx_lamp.png");
  room_test::TestRoom room;
  input::Mouse::Instance().OnMove({0.3f, 0.4f});
  hom::HOMRoomLightScene* scene = nullptr;
  {
    LogCapture log;
    scene = Start<hom::HOMRoomLightScene>(room, "lightscene");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(log.Contains("No sprite specified for room light scene; defaulting to 'decals/spr_glow_007.png'!!"));
  }
  EXPECT_EQ(scene->GetSprite(), "decals/spr_glow_007.png");
  ASSERT_NE(scene->GetScene(), nullptr);
  EXPECT_EQ(scene->GetScene()->Lights().size(), 1u);
  ASSERT_NE(scene->GetLight(), nullptr);
  // An item the item table does not know is dropped: the light shines.
  auto* named = Start<hom::HOMRoomLightScene>(room, "lightscene[room_fx_lamp.png[no_such_item]]");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->GetSprite(), "room_fx_lamp.png");
  EXPECT_EQ(named->GetItem(), "");
  EXPECT_TRUE(named->IsLit());
  // Both scenes are running by now. The checks below look at the older one, which must go on
  // following the pointer.
  input::Mouse::Instance().OnMove({0.7f, 0.2f});
  room.Tick(0.1f);
  room.Render({0.0f, 0.0f}, 1.0f);
  // The light's handle is an untyped pointer whose real type depends on the kind of scene chosen
  // for the renderer. The cast has to follow that choice, or it would read one type as another.
  const bool grid = vfx::GetAutomaticLightSceneKind() == vfx::VFXLightScene::kAlphaGrid;
  const void* handle = scene->GetLight()->GetHandle();
  const math::Vec2 at = grid ? static_cast<const vfx::VFXAlphaBrush*>(handle)->position
                             : static_cast<const vfx::SceneLight*>(handle)->position;
  EXPECT_FLOAT_EQ(at.x, 0.7f);
  EXPECT_FLOAT_EQ(at.y, 0.2f);
}

}  // namespace
}  // namespace room_fx_kinds_test
