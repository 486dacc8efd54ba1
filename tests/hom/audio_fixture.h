#pragma once
// The framework's sound over the loopback device: a back end of its own for
// each test on OpenAL Soft's loopback device, working in a fresh folder
// that holds the test's sound bank, sound map, sound tables and sound files
// (data and loose files both come from the working directory). Time is the
// test's: Step runs the back end, the engine's audio manager and the
// framework's in frames of 50 ms, and Render mixes what the test wants to
// hear.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "common/log_capture.h"
#include "common/loopback_audio.h"
#include "common/temp_dir.h"
#include "hom/audio/hom_audio.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/audio/hom_sound_owners.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/design_table.h"

namespace hom_audio_test {

// An item, a room and a minigame as the framework audio sees them: names,
// table records and a room's items.
class SoundItem : public hom::HOMSoundItem {
 public:
  SoundItem(std::string name, const hom::ItemInfo* info) : name_(std::move(name)), info_(info) {}
  const std::string& GetName() const override { return name_; }
  const hom::ItemInfo* GetItemInfo() const override { return info_; }

 private:
  std::string name_;
  const hom::ItemInfo* info_;
};

class SoundRoom : public hom::HOMSoundRoom {
 public:
  SoundRoom(std::string name, const hom::RoomInfo* info) : name_(std::move(name)), info_(info) {}
  const std::string& GetName() const override { return name_; }
  const hom::RoomInfo* GetRoomInfo() const override { return info_; }
  int GetSoundItemCount() const override { return static_cast<int>(items_.size()); }
  const hom::HOMSoundItem* GetSoundItem(int index) const override {
    return index >= 0 && index < GetSoundItemCount() ? items_[static_cast<size_t>(index)] : nullptr;
  }
  void AddItem(const SoundItem* item) { items_.push_back(item); }

 private:
  std::string name_;
  const hom::RoomInfo* info_;
  std::vector<const SoundItem*> items_;
};

class SoundMinigame : public hom::HOMSoundMinigame {
 public:
  explicit SoundMinigame(const hom::MinigameInfo* info) : info_(info) {}
  const hom::MinigameInfo* GetMinigameInfo() const override { return info_; }

 private:
  const hom::MinigameInfo* info_;
};

// A description whose random choices the test makes.
class TestAudio : public hom::HOMAudio {
 public:
  explicit TestAudio(const std::string& path) : hom::HOMAudio(path) {}
  // The next answers of RandomSetIndex (each taken modulo the track count);
  // the C library's generator once they run out.
  std::vector<int32_t> picks;
  int32_t randomCalls = 0;
  bool transition = false;
  bool deferred = false;
  bool precacheSfx = false;

  int32_t RandomSetIndex() override {
    ++randomCalls;
    if (picks.empty()) return hom::HOMAudio::RandomSetIndex();
    const int32_t pick = picks.front();
    picks.erase(picks.begin());
    return pick % static_cast<int32_t>(GetCurrentSet()->tracks.size());
  }
  bool UsesMusicTransition() override { return transition; }
  bool DeferredPrecaching() override { return deferred; }
  bool ShouldPrecacheSFX() override { return precacheSfx; }
};

// The policy object: it makes the test's description and says whether the
// start music plays.
class Policy : public hom::HOMSysOpt {
 public:
  bool startMusic = false;
  std::string askedPath;
  TestAudio* made = nullptr;
  std::function<void(TestAudio&)> setUp;

  hom::HOMAudio* NewAudio(const std::string& path) override {
    askedPath = path;
    made = new TestAudio(path);
    if (setUp) setUp(*made);
    return made;
  }
  bool StartMusicOnInit() override { return startMusic; }
};

class FrameworkAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.Path().empty());
    oldFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
    hom::DestroyDesignTables();
    auto layer = platform::audio::CreateLoopbackSoundSystem();
    layer_ = layer.get();
    audio_ = std::make_unique<audio::BassAudio>(std::move(layer));
    audio::Audio::SetInstance(audio_.get());
  }
  void TearDown() override {
    hom::HOMAudioManager::Destroy();
    hom::HOMSysOpt::Defaults().audio = nullptr;
    audio::AudioManager::Destroy();
    audio::Audio::SetInstance(nullptr);
    audio_.reset();
    hom::DestroyDesignTables();
    std::filesystem::current_path(oldFolder_);
  }

  void Write(const std::string& name, const std::string& bytes) { dir_.Write(name, bytes); }
  void WriteBank(const std::string& entries) { Write("sounds/soundbank.lua", "SoundBank = {\n" + entries + "\n}\n"); }
  void WriteMap(const std::string& entries) { Write("infos/soundmap.lua", "SoundMap = {\n" + entries + "\n}\n"); }
  void WriteSounds(const std::string& entries) { Write("infos/sounds.lua", "Sounds = {\n" + entries + "\n}\n"); }
  // A constant level, as a WAV file under any name (the decoder goes by
  // the content): the level of a channel tells which file it plays.
  void WriteLevel(const std::string& name, int16_t level, float seconds) {
    Write(name, testing_util::LevelWav(level, level, static_cast<uint32_t>(seconds * testing_util::kTestRate)));
  }

  // Starts the framework's audio through the policy object, volumes full.
  bool Start(bool genericSounds = true) {
    hom::HOMAudioManager::Instance().Init("infos/soundmap.lua", genericSounds);
    audio_->SetMusicVolume(100);
    audio_->SetSfxVolume(100);
    return hom::HOMAudioManager::Instance().GetDescription() != nullptr;
  }
  hom::HOMAudioManager& framework() { return hom::HOMAudioManager::Instance(); }
  audio::AudioManager& engine() { return audio::AudioManager::Instance(); }
  TestAudio& description() { return *policy_.made; }

  // Runs the back end, the engine's manager and the framework's manager in
  // frames of 50 ms.
  void Step(float seconds) {
    for (float t = 0.0f; t + 1e-4f < seconds; t += 0.05f) {
      audio_->Update(0.05f);
      engine().Update(0.05f);
      framework().Tick(0.05f);
    }
  }
  std::vector<float> Render(uint32_t frames) { return testing_util::RenderFrames(*layer_, frames); }
  float Volume(audio::ChannelHandle channel) {
    float v = -1.0f;
    layer_->ChannelGetAttribute(channel, platform::audio::kAttribVol, &v);
    return v;
  }
  // The level of the music heard now, on the scale the files were written.
  float MusicLevel() { return audio_->GetChannelLevel(engine().GetMusicChannel()) * 32768.0f; }
  std::string CurrentMusic() {
    const int32_t i = engine().GetCurrentMusic();
    return i < 0 ? std::string() : description().GetMusicName(i);
  }
  // The engine loop of a name: its channel (0 when silent) and users.
  const audio::AudioManager::LoopRecord* Loop(const std::string& name) {
    return engine().GetLoop(description().FindLoop(name));
  }
  bool LoopPlays(const std::string& name) {
    const audio::AudioManager::LoopRecord* loop = Loop(name);
    return loop && loop->channel && audio_->IsChannelActive(loop->channel);
  }
  // The level a loop is set to, as the framework's factor (the effect bus
  // scales every sample channel by 0.6 at full volume).
  float LoopLevel(const std::string& name) {
    const audio::AudioManager::LoopRecord* loop = Loop(name);
    return loop && loop->channel ? Volume(loop->channel) / 0.6f : -1.0f;
  }
  // Whether a sound event was asked for since the last Quiet.
  bool Asked(const std::string& name) { return engine().IsSoundPlaying(name); }
  // Plays what was asked and silences every event.
  void Quiet() {
    engine().FlushEventRequests();
    engine().StopAllEvents();
  }

  testing_util::TempDir dir_;
  std::filesystem::path oldFolder_;
  testing_util::LogCapture log_;
  platform::audio::OpenAlSoundSystem* layer_ = nullptr;
  std::unique_ptr<audio::BassAudio> audio_;
  Policy policy_;
};

}  // namespace hom_audio_test
