#include "audio/audio.h"

#include <cstdlib>

#include "audio/audio_set.h"
#include "audio/bass_audio.h"
#include "audio/video_sound_output.h"
#include "base/hash.h"
#include "res/vfs.h"

namespace audio {

namespace {
Audio* gInstalled = nullptr;
// Volume steps are whole numbers; the fade's float time is not exact.
constexpr float kMuteLevelTolerance = 0.001f;
}  // namespace

Audio& Audio::Instance() {
  // The video streams' sound follows the back end's device.
  [[maybe_unused]] static const bool videoSound = (InstallVideoSoundOutput(), true);
  if (gInstalled) return *gInstalled;
  static BassAudio audio;
  return audio;
}

void Audio::SetInstance(Audio* audio) { gInstalled = audio; }

Audio::Audio() = default;

Audio::~Audio() = default;

bool Audio::Init(const std::string& bankPath, bool precache) {
  // The derived start has the device up and the initialised flag raised
  // before it calls this, so the samples the banks precache can load.
  bankPath_ = bankPath;
  banks_.reset();
  if (bankPath.empty()) return true;
  banks_ = std::make_unique<AudioSet>();
  banks_->Load(bankPath, precache);
  return true;
}

void Audio::Update(float frameSeconds) {
  if (muteTimer_.remaining < 0.0f) return;
  if (static_cast<int32_t>(musicVolume_) != muteApplied_) {
    // The volume was set elsewhere (the settings screen): the fade gives up.
    muteTimer_.Stop();
    return;
  }
  muteTimer_.Tick(frameSeconds);
  if (muteTimer_.IsExpired()) {
    muteTimer_.Stop();
    muteApplied_ = muteTo_;
    SetMusicVolume(muteTo_);
    return;
  }
  // The level reached is truncated as a whole: on the way down it passes
  // below each step, not only below the step under the starting volume. A
  // level a hair below a step, the counter's rounding, counts as that step.
  const float level =
      static_cast<float>(muteFrom_) + muteTimer_.GetProgress() * static_cast<float>(muteTo_ - muteFrom_);
  muteApplied_ = static_cast<int32_t>(level + kMuteLevelTolerance);
  SetMusicVolume(muteApplied_);
}

uint32_t Audio::FindOrLoadSample(const std::string& path, bool loop) {
  if (!initialised_) return 0;
  if (Sample* s = samples_.Find(path)) return s->id;
  if (broken_.Contains(path)) return 0;
  vfs::FileBuffer file;
  if (vfs::FileSystem::Instance().LoadFile(path, file)) {
    const uint32_t id = LoadSample(file, loop);
    if (id == 0) broken_.Insert(path, new BrokenSamples);
    return id;
  }
  broken_.Insert(path, new BrokenSamples);
  return 0;
}

void Audio::StopMusic() {
  if (initialised_) StopMusicNow();
}

ChannelHandle Audio::PlayMusicSample(uint32_t, float, bool) { return 0; }

ChannelHandle Audio::PlayRandom(const std::vector<util::HashedName>& names, float volume, int32_t level) {
  if (names.empty()) return 0;
  return PlaySoundEvent(names[static_cast<size_t>(std::rand()) % names.size()].GetName(), volume, level);
}

ChannelHandle Audio::PlaySound(const std::string& name, float volume) { return PlaySoundEvent(name, volume, -1); }

ChannelHandle Audio::PlaySoundEvent(const std::string& name, float volume, int32_t level) {
  if (!initialised_ || paused_) return 0;
  if (banks_) {
    const int64_t channel = banks_->Play(name, level);
    // A bank entry plays at its own bias; the volume is not applied to it.
    if (channel != 0 && channel != -1) return static_cast<ChannelHandle>(channel);
  }
  const uint32_t id = FindOrLoadSample(name, false);
  return id ? PlaySample(id, volume) : 0;
}

ChannelHandle Audio::CrossfadeMusic(const std::string& path, float, float, float volume, bool loop) {
  return PlayMusic(path, volume, loop);
}

ChannelHandle Audio::PlayStream(const std::string& path, float volume) { return PlaySound(path, volume); }

void Audio::StopHandle(ChannelHandle handle) { StopChannel(handle); }

void Audio::SetSfxVolume(int32_t volume) { sfxVolume_ = static_cast<float>(volume); }
void Audio::SetMusicVolume(int32_t volume) { musicVolume_ = static_cast<float>(volume); }
void Audio::SetStreamVolume(int32_t volume) { streamVolume_ = static_cast<float>(volume); }

void Audio::RestartMuteFade(int32_t from) {
  muteFrom_ = from;
  muteTimer_.Restart();
  muteApplied_ = from;
  SetMusicVolume(from);
}

void Audio::MuteMusic(bool mute) {
  const int32_t v = static_cast<int32_t>(musicVolume_);
  if (muteTimer_.remaining >= 0.0f) {
    if (mute) {
      if (muted_) return;
      muteTo_ = 0;
      muted_ = true;
    } else {
      if (muteTo_ > muteFrom_) return;
      muteTo_ = muteSaved_;
      muted_ = false;
    }
  } else if (mute) {
    if (muted_ || v < 1) return;
    muteSaved_ = v;
    muteTo_ = 0;
    muted_ = true;
  } else {
    if (!muted_ || muteSaved_ < 1) return;
    muteTo_ = muteSaved_;
    muted_ = false;
  }
  RestartMuteFade(v);
}

bool Audio::IsMusicMuted() { return static_cast<int32_t>(musicVolume_) < 1 || muted_; }

int32_t Audio::ReleaseBankSamples(const std::string&, bool) { return 0; }

void Audio::ReleaseAll() {
  StopMusic();
  samples_.DeleteAll();
  banks_.reset();
}

void Audio::PreloadBanks() {
  if (banks_) banks_->PreloadAll();
}

void Audio::ResetLocalizedSamples() {
  if (banks_) banks_->ResetLocalizedSamples();
}

void Audio::CountBankSamples(int32_t& files, uint32_t& bytes) const {
  files = 0;
  bytes = 0;
  if (banks_) banks_->CountSamples(files, bytes);
}

void StopBankLoops(Audio& audio) { audio.StopLoopingSamples(); }

}  // namespace audio
