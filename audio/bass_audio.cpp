/*
 * Plays music, one voice stream and sound effects through the BASS sound system, turning
 * percentage volumes into channel volumes. Init must succeed first; until then, and after Shutdown
 * or ReleaseAll, playing returns 0 and the controls do nothing. Music has two slots, the current
 * channel and the one fading out; Update advances both fades and frees a voice stream that has
 * ended. A sample's record outlives its data, which is loaded again on the next play. While
 * paused, StopChannel and SetChannelPos queue their requests, and ResumeAll carries them out in
 * order.
 */
#include "audio/bass_audio.h"

#include <cmath>

#include "audio/audio_set.h"
#include "base/hash.h"
#include "base/log.h"
#include "core/string_util.h"
#include "platform/audio/sound_system.h"
#include "res/vfs.h"

namespace pa = platform::audio;

namespace audio {

namespace {

// Compares without regard to case, so a music or stream path written in another case still counts
// as the one playing. The cast matters: tolower is undefined for negative char values.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The extension in lower case: at most three characters after the last ".".
std::string ExtensionOf(const std::string& path) {
  // A path without a dot gives an empty extension, which PlayMusic treats as a tracker module.
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return {};
  std::string ext = path.substr(dot + 1, 3);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// Music kinds, as the music must be freed.
constexpr bool kStream = true;

}  // namespace

// The system may be null; Init then creates the device's own.
BassAudio::BassAudio(std::unique_ptr<pa::SoundSystem> system) : system_(std::move(system)) {}

// The records that hold sound-system handles go before the device does. Free runs only while the
// device is initialised, so it is not repeated after Shutdown or ReleaseAll.
BassAudio::~BassAudio() {
  deferred_.clear();
  banks_.reset();
  samples_.DeleteAll();
  if (system_ && initialised_) system_->Free();
}

// Ignored once initialised, because live channels and samples belong to the current system; the
// object passed in is then destroyed when the call ends.
void BassAudio::SetSoundSystem(std::unique_ptr<pa::SoundSystem> system) {
  if (!initialised_) system_ = std::move(system);
}

pa::SoundSystem* BassAudio::GetSoundSystem() { return initialised_ ? system_.get() : nullptr; }

// Asks the sound system for its current error code, so call it right after the failing call,
// before another one can replace the code.
void BassAudio::LogBassError(const std::string& what, int level) {
  const int32_t code = system_ ? system_->ErrorGetCode() : pa::kErrInit;
  std::string text;
  switch (code) {
    case 1: text = "There is insufficient memory"; break;
    case 2: text = "The file could not be opened"; break;
    case 3: text = "There is no available device driver. The device may already be in use"; break;
    case 6:
      text = "The specified format is not supported by the device. Try changing the freq and flags parameters";
      break;
    case 14:
      text = "The device has already been initialized. BASS_Free must be called before it can be initialized again";
      break;
    case 21: text = "Could not initialize 3D support"; break;
    case 23: text = "device is invalid"; break;
    case 37: text = "The requested data is not available"; break;
    case 41: text = "The file's format is not recognised"; break;
    case 44: text = "The file's codec is not supported"; break;
    default: text = "error code " + std::to_string(code); break;
  }
  LOG(level) << what << " [" << text << "]";
}

void BassAudio::LogDevices() {
  const char* dashes = "------------------------------------------";
  LOG(MSG_INIT) << dashes;
  LOG(MSG_INIT) << "AUDIO INFORMATION";
  LOG(MSG_INIT) << dashes;
  pa::DeviceInfo info;
  // The loop ends at the first index the system has no device for. The log counts from 1, so index
  // 0 appears as "Device 1".
  for (uint32_t i = 0; system_ && system_->GetDeviceInfo(i, &info); ++i) {
    LOG(MSG_INIT) << "Device " << (i + 1) << ":";
    LOG(MSG_INIT) << " - Name   : " << (info.name.empty() ? std::string("invalid") : info.name);
    LOG(MSG_INIT) << " - Driver : " << (info.driver.empty() ? std::string("no driver") : info.driver);
    std::string status = (info.flags & pa::kDeviceEnabled) ? "enabled" : "disabled";
    if (info.flags & pa::kDeviceDefault) status += ", default";
    if (info.flags & pa::kDeviceInit) status += ", initialized";
    LOG(MSG_INIT) << " - Status : " << status;
  }
}

bool BassAudio::Init(const std::string& bankPath, bool precache) {
  // The window handle the device once took has no meaning here.
  if (!system_) system_ = pa::CreateDeviceSoundSystem();
  if (!system_->Init(-1, 44100)) {
    // No sound device is the machine's state, not a fault of the game: it
    // runs silent.
    LogBassError("Unable to load BASS sound system", MSG_WARNING);
    return false;
  }
  LogDevices();
  // Both fades begin idle: Update and ApplyMusicVolume take a negative remaining time as no fade
  // in progress.
  fadeOut_ = math::Counter(2.0f, -1.0f);
  fadeIn_ = math::Counter(2.0f, -1.0f);
  paused_ = false;
  // Must be set before the base class receives the bank path, since LoadSample and GetSampleLength
  // return 0 while it is false and precaching would load nothing.
  initialised_ = true;
  Audio::Init(bankPath, precache);
  return true;
}

// The handles are zeroed because freeing the device ends their channels, and queued requests that
// name those channels go with them. A second call does nothing.
void BassAudio::Shutdown() {
  if (!initialised_) return;
  system_->Free();
  initialised_ = false;
  musicChannel_ = oldMusicChannel_ = streamChannel_ = 0;
  deferred_.clear();
}

// Sample channels come with stream false and are just stopped, since they belong to their sample.
// For the others StreamFree is tried first, and when it refuses the handle, as it does for a
// tracker module, MusicFree takes it.
void BassAudio::FreeChannel(ChannelHandle channel, bool stream) {
  if (!channel) return;
  system_->ChannelStop(channel);
  // A tracker music is freed like a stream: neither is kept once forgotten.
  if (stream && !system_->StreamFree(channel)) system_->MusicFree(channel);
}

// The channel volume is the product of the track's own scale, the player's percentage and the
// fade. A scale of 0.5, a volume of 80 and a fade half done give 0.5 * 80 * 0.5 * 0.01 = 0.2.
void BassAudio::ApplyMusicVolume() {
  if (!musicChannel_) return;
  const float fade = fadeIn_.remaining >= 0.0f ? fadeIn_.GetProgress() : 1.0f;
  system_->ChannelSetAttribute(musicChannel_, pa::kAttribVol, trackScale_ * musicVolume_ * fade * 0.01f);
}

void BassAudio::SetMusicVolume(int32_t volume) {
  if (!initialised_) return;
  musicVolume_ = static_cast<float>(volume);
  ApplyMusicVolume();
}

// Asking for the music that is already playing returns its channel and does not restart it. With
// the music volume at or below kAudible nothing is opened and 0 is returned. The extension picks
// the route: ogg, mp3 and wav are streamed by path, the rest are loaded whole as modules.
ChannelHandle BassAudio::PlayMusic(const std::string& path, float volume, bool loop) {
  if (!initialised_) return 0;
  if (IsChannelActive(musicChannel_) && SameName(path, musicName_)) return musicChannel_;
  if (path.empty()) return 0;
  trackScale_ = volume;
  if (musicVolume_ <= kAudible) return 0;
  const std::string ext = ExtensionOf(path);
  if (ext == "ogg" || ext == "mp3" || ext == "wav") {
    if (musicChannel_) StopMusicNow();
    const ChannelHandle stream = system_->StreamCreateFile(path, loop ? pa::kSampleLoop : 0);
    if (stream) {
      musicChannel_ = stream;
      musicIsStream_ = true;
      // Applied before the channel starts, so the first sound already has the right level; during
      // a crossfade that includes the fade-in.
      SetMusicVolume(static_cast<int32_t>(musicVolume_));
      system_->ChannelPlay(stream, false);
    }
  } else {
    // Any other extension is a tracker module, read through the archives.
    if (musicChannel_) StopMusicNow();
    vfs::FileBuffer file;
    if (vfs::FileSystem::Instance().LoadFile(path, file)) {
      const ChannelHandle music =
          system_->MusicLoad(file.GetData(), file.GetSize(), pa::kMusicPrescan | (loop ? pa::kSampleLoop : 0));
      if (music) {
        LOG(MSG_COMMENT) << "Playing music " << path;
        musicChannel_ = music;
        // Marks the module as something FreeChannel must free and not merely stop.
        musicIsStream_ = kStream;
        SetMusicVolume(static_cast<int32_t>(musicVolume_));
        system_->ChannelPlay(music, true);
      }
    }
  }
  // Stored even when nothing started. That does not block a retry, because the shortcut at the top
  // also requires an active channel.
  musicName_ = path;
  // The manager retries a music that does not start once a second: its
  // failure is logged once per name.
  if (!musicChannel_ && failedMusic_.insert(util::ToLower(path)).second)
    LogBassError("Unable to play music " + path, MSG_ERROR);
  return musicChannel_;
}

// Plays a sample in the music slot, so the music volume and position methods apply to it.
// musicIsStream_ stays false, which makes FreeChannel stop the channel and leave the sample's data
// alone.
ChannelHandle BassAudio::PlayMusicSample(uint32_t sampleId, float volume, bool loop) {
  if (!initialised_) return 0;
  trackScale_ = volume;
  if (musicVolume_ <= kAudible) return 0;
  if (musicChannel_) {
    FreeChannel(musicChannel_, musicIsStream_);
    musicChannel_ = 0;
    musicIsStream_ = false;
  }
  // Without this, a later PlayMusic with the previous path would take the running sample for that
  // music and return early.
  musicName_.clear();
  Sample* sample = FindSample(sampleId);
  if (sample && ReloadSample(*sample)) {
    const ChannelHandle channel = system_->SampleGetChannel(sample->bassSample, false);
    if (channel) {
      musicChannel_ = channel;
      SetMusicVolume(static_cast<int32_t>(musicVolume_));
      system_->ChannelPlay(channel, true);
      // Flags and mask are the same bit, so the other flags of the channel keep their values.
      if (loop) system_->ChannelFlags(channel, pa::kSampleLoop, pa::kSampleLoop);
      return channel;
    }
  }
  LogBassError("Unable to play music sample " + std::string(sample ? sample->name : std::to_string(sampleId)),
               MSG_ERROR);
  return 0;
}

// Moves the current music to the old slot to fade out while the new one starts in the current
// slot. With fadeOut 2 and fadeIn 1 the new track reaches full volume after one second, and the
// old one is freed after two. Music that is already playing under this path is left as it is.
ChannelHandle BassAudio::CrossfadeMusic(const std::string& path, float fadeOut, float fadeIn, float volume,
                                        bool loop) {
  if (!initialised_) return 0;
  if (!musicChannel_ && fadeIn <= 0.0f) return PlayMusic(path, volume, loop);
  if (IsChannelActive(musicChannel_) && SameName(path, musicName_)) return musicChannel_;
  // There is one slot for outgoing music, so a track still fading out from an earlier change is
  // cut here.
  if (oldMusicChannel_) {
    FreeChannel(oldMusicChannel_, oldMusicIsStream_);
    oldMusicChannel_ = 0;
    oldMusicIsStream_ = false;
    fadeOut_.Stop();
  }
  if (musicChannel_ && fadeOut > 0.0f) {
    oldMusicChannel_ = musicChannel_;
    oldTrackScale_ = trackScale_;
    oldMusicIsStream_ = musicIsStream_;
    fadeOut_.Start(fadeOut);
    // With the slot empty, PlayMusic does not call StopMusicNow, which would free the outgoing
    // channel and stop both fades.
    musicChannel_ = 0;
    musicIsStream_ = false;
  }
  // Without a fade-in of its own the new music starts at full volume, even
  // while the music it replaces was still fading in.
  if (fadeIn > 0.0f) fadeIn_.Start(fadeIn);
  else fadeIn_.Stop();
  PlayMusic(path, volume, loop);
  // Nothing started, so the fade-in must not run on and affect a music started later.
  if (!musicChannel_ && fadeIn_.start > 0.0f) fadeIn_.Stop();
  return musicChannel_;
}

// One stream plays at a time: the same path returns the running channel, another path replaces it.
// The stream volume at or below kAudible gives 0 without opening the file.
ChannelHandle BassAudio::PlayStream(const std::string& path, float volume) {
  if (!initialised_ || path.empty() || streamVolume_ <= kAudible) return 0;
  if (IsChannelActive(streamChannel_)) {
    if (SameName(path, streamPath_)) return streamChannel_;
    FreeChannel(streamChannel_, streamOwned_);
    streamChannel_ = 0;
    streamOwned_ = false;
  }
  streamScale_ = volume;
  streamPath_ = path;
  streamOwned_ = false;
  const ChannelHandle stream = system_->StreamCreateFile(path, 0);
  if (!stream) return 0;
  streamChannel_ = stream;
  // The stream position and length methods answer only while this is set.
  streamOwned_ = true;
  system_->ChannelSetAttribute(stream, pa::kAttribVol, streamMasterScale_ * streamVolume_ * volume * 0.01f);
  system_->ChannelPlay(stream, false);
  return stream;
}

uint32_t BassAudio::LoadSample(const vfs::FileBuffer& file, bool loop) {
  if (!initialised_) return 0;
  const uint32_t handle = system_->SampleLoad(file.GetData(), file.GetSize(), 10, loop ? pa::kSampleLoop : 0);
  if (!handle) {
    // A damaged file must say which one it is and what the sound system
    // found wrong with it.
    LogBassError("Unable to load sound " + file.GetName(), MSG_ERROR);
    return 0;
  }
  // The new handle is given back and the existing id returned, so ids handed out earlier stay
  // valid.
  if (Sample* old = samples_.Find(file.GetName())) {
    // Loaded under this name already: the older record stays.
    system_->SampleFree(handle);
    return old->id;
  }
  Sample* sample = new Sample;
  sample->size = file.GetSize();
  sample->loop = loop;
  sample->bassSample = handle;
  // The id comes from the name without regard to case, so it stays the same each time the file is
  // loaded.
  sample->id = util::HashNoCase(file.GetName());
  sample->name = file.GetName();
  samples_.Insert(sample->name, sample);
  return sample->id;
}

// Brings back data that FreeSampleIfIdle released, using the record's name and loop flag. Returns
// true at once when the data is still there, so callers can run it before each use.
bool BassAudio::ReloadSample(Sample& sample) {
  if (sample.bassSample) return true;
  if (!initialised_) return false;
  vfs::FileBuffer file;
  if (!vfs::FileSystem::Instance().LoadFile(sample.name, file)) return false;
  sample.bassSample = system_->SampleLoad(file.GetData(), file.GetSize(), 10, sample.loop ? pa::kSampleLoop : 0);
  return sample.bassSample != 0;
}

// Too quiet a sound returns 0 without an error in the log; an unknown id or a failed reload also
// returns 0 but is logged. With volume 0.5, sfxScale_ 1 and sfxVolume_ 80 the channel gets 0.4.
ChannelHandle BassAudio::PlaySample(uint32_t sampleId, float volume) {
  if (!initialised_ || volume * sfxVolume_ <= kAudible) return 0;
  Sample* sample = FindSample(sampleId);
  if (sample && ReloadSample(*sample)) {
    const ChannelHandle channel = system_->SampleGetChannel(sample->bassSample, false);
    if (channel) {
      system_->ChannelSetAttribute(channel, pa::kAttribVol, volume * sfxScale_ * sfxVolume_ * 0.01f);
      system_->ChannelPlay(channel, true);
      return channel;
    }
  }
  LogBassError("Unable to play sample " + std::string(sample ? sample->name : std::to_string(sampleId)), MSG_ERROR);
  return 0;
}

// The length is in bytes. A released sample is loaded again to measure it, so asking can cost a
// file read.
uint32_t BassAudio::GetSampleLength(uint32_t sampleId) {
  if (!initialised_) return 0;
  Sample* sample = FindSample(sampleId);
  if (!sample || !ReloadSample(*sample)) return 0;
  pa::SampleInfo info;
  return system_->SampleGetInfo(sample->bassSample, &info) ? info.length : 0;
}

// The factor applies to the rate the channel reports as its own, so repeated calls do not add up.
// A factor of 1.1 on 44100 Hz gives about 48510 Hz, then kept within the device's limits. The sign
// is ignored.
void BassAudio::SetPitch(ChannelHandle channel, float factor) {
  if (!initialised_ || !channel) return;
  pa::Info device;
  pa::ChannelInfo info;
  if (!system_->GetInfo(&device) || !system_->ChannelGetInfo(channel, &info)) return;
  uint32_t rate = static_cast<uint32_t>(std::fabs(factor) * static_cast<float>(info.freq));
  if (rate < device.minRate) rate = device.minRate;
  if (rate > device.maxRate) rate = device.maxRate;
  system_->ChannelSetAttribute(channel, pa::kAttribFreq, static_cast<float>(rate));
}

// The volume is a factor on top of the channel's category: 0.5 on a music channel with trackScale_
// 1 and musicVolume_ 60 gives 0.3. Handles that are neither the music nor the stream count as
// sound effects.
void BassAudio::SetChannelVolume(ChannelHandle channel, float volume) {
  if (!initialised_ || !channel) return;
  float scale = sfxScale_ * sfxVolume_;
  if (channel == musicChannel_)
    scale = trackScale_ * musicVolume_;
  else if (channel == streamChannel_)
    scale = streamScale_ * streamVolume_;
  system_->ChannelSetAttribute(channel, pa::kAttribVol, volume * scale * 0.01f);
}

// A paused or stalled channel still counts as active, since just the stopped state is excluded.
bool BassAudio::IsChannelActive(ChannelHandle channel) {
  return initialised_ && channel && system_->ChannelIsActive(channel) != pa::kActiveStopped;
}

void BassAudio::StopChannel(ChannelHandle channel) {
  if (!initialised_ || !channel) return;
  if (paused_) {
    for (const Deferred& d : deferred_)
      if (d.channel == channel && d.kind == kStop) return;
    // A seek on a channel that is about to stop has no use, so the stop replaces it.
    std::erase_if(deferred_, [&](const Deferred& d) { return d.channel == channel && d.kind == kSeek; });
    deferred_.push_back({channel, kStop, 0.0f});
    return;
  }
  if (!IsChannelActive(channel)) return;
  // Music and stream channels are freed and their slots cleared, so no later call uses a dead
  // handle. A sample channel is just stopped.
  if (channel == musicChannel_) {
    FreeChannel(channel, musicIsStream_);
    musicChannel_ = 0;
    musicIsStream_ = false;
  } else if (channel == streamChannel_) {
    FreeChannel(channel, streamOwned_);
    streamChannel_ = 0;
    streamOwned_ = false;
  } else {
    system_->ChannelStop(channel);
  }
}

// Ends both the current and the outgoing music. Unlike StopChannel it acts at once, even while
// paused.
void BassAudio::StopMusicNow() {
  if (!initialised_) return;
  FreeChannel(musicChannel_, musicIsStream_);
  FreeChannel(oldMusicChannel_, oldMusicIsStream_);
  musicChannel_ = oldMusicChannel_ = 0;
  musicIsStream_ = oldMusicIsStream_ = false;
  fadeOut_.Stop();
  fadeIn_.Stop();
}

void BassAudio::PauseAll() {
  if (!initialised_) return;
  system_->Pause();
  // From here StopChannel and SetChannelPos queue their work, and Update holds the fades where
  // they are.
  paused_ = true;
}

void BassAudio::ResumeAll() {
  if (!initialised_) return;
  system_->Start();
  // Must be cleared before the queue is replayed, or StopChannel and SetChannelPos would queue the
  // same requests again.
  paused_ = false;
  // The queue is moved out first, so the list being walked cannot change under the loop.
  const std::vector<Deferred> run = std::move(deferred_);
  deferred_.clear();
  for (const Deferred& d : run) {
    if (d.kind == kStop)
      StopChannel(d.channel);
    else
      SetChannelPos(d.channel, d.seconds);
  }
}

void BassAudio::Update(float frameSeconds) {
  if (initialised_ && !paused_) {
    if (fadeOut_.remaining >= 0.0f) {
      fadeOut_.Tick(frameSeconds);
      if (fadeOut_.IsExpired()) {
        FreeChannel(oldMusicChannel_, oldMusicIsStream_);
        oldMusicChannel_ = 0;
        oldMusicIsStream_ = false;
      } else if (oldMusicChannel_) {
        // At fade progress 0.25 with a track scale of 1 and a music volume of 80 the old music
        // gets 0.75 * 80 * 0.01 = 0.6. The volume is read each frame, so a change by the player
        // takes effect during the fade.
        system_->ChannelSetAttribute(oldMusicChannel_, pa::kAttribVol,
                                     (1.0f - fadeOut_.GetProgress()) * oldTrackScale_ * musicVolume_ * 0.01f);
      }
    }
    if (fadeIn_.remaining >= 0.0f) {
      fadeIn_.Tick(frameSeconds);
      // Expiry sets exactly 1, so the music ends the fade at its full volume whatever the length
      // of the last frame.
      const float factor = fadeIn_.IsExpired() ? 1.0f : fadeIn_.GetProgress();
      if (musicChannel_)
        system_->ChannelSetAttribute(musicChannel_, pa::kAttribVol, trackScale_ * musicVolume_ * factor * 0.01f);
    }
    // A stream that has played to its end is freed here, which is what empties the slot when
    // nobody stops it.
    if (streamChannel_ && !IsChannelActive(streamChannel_)) {
      FreeChannel(streamChannel_, streamOwned_);
      streamChannel_ = 0;
      streamOwned_ = false;
    }
  }
  Audio::Update(frameSeconds);
}

namespace {
// A failed query and a negative result both become 0. SeekChannel relies on that: it takes a
// length of 0 as unknown and does not seek.
float ToSeconds(pa::SoundSystem& s, ChannelHandle channel, uint64_t bytes) {
  if (bytes == pa::kBadLength) return 0.0f;
  const double seconds = s.ChannelBytes2Seconds(channel, bytes);
  return seconds > 0.0 ? static_cast<float>(seconds) : 0.0f;
}
}  // namespace

float BassAudio::GetChannelLength(ChannelHandle channel) {
  if (!initialised_ || !channel) return 0.0f;
  return ToSeconds(*system_, channel, system_->ChannelGetLength(channel, pa::kPosByte));
}

float BassAudio::GetChannelPos(ChannelHandle channel) {
  if (!initialised_ || !channel) return 0.0f;
  return ToSeconds(*system_, channel, system_->ChannelGetPosition(channel, pa::kPosByte));
}

// Clamps to the channel: with a length of 10 seconds, 12 becomes 10 and -1 becomes 0. The caller
// must have checked that the device is running.
void BassAudio::SeekChannel(ChannelHandle channel, float seconds, float length) {
  if (!channel || length <= 0.0f) return;
  const float x = seconds < 0.0f ? 0.0f : (seconds > length ? length : seconds);
  system_->ChannelSetPosition(channel, system_->ChannelSeconds2Bytes(channel, x), pa::kPosByte);
}

void BassAudio::SetChannelPos(ChannelHandle channel, float seconds) {
  if (!initialised_ || !channel) return;
  if (paused_) {
    // The queue holds at most one request per channel: a newer seek overwrites the waiting one,
    // and a waiting stop wins over the seek.
    for (Deferred& d : deferred_) {
      if (d.channel != channel) continue;
      if (d.kind == kSeek) d.seconds = seconds;
      return;
    }
    deferred_.push_back({channel, kSeek, seconds});
    return;
  }
  SeekChannel(channel, seconds, GetChannelLength(channel));
}

float BassAudio::GetMusicPos() { return initialised_ ? GetChannelPos(musicChannel_) : 0.0f; }

void BassAudio::SetMusicPos(float seconds) {
  if (initialised_ && musicChannel_) SetChannelPos(musicChannel_, seconds);
}

uint32_t BassAudio::GetMusicPosBytes() {
  if (!initialised_ || !musicChannel_) return 0;
  const uint64_t pos = system_->ChannelGetPosition(musicChannel_, pa::kPosByte);
  return pos == pa::kBadLength ? 0 : static_cast<uint32_t>(pos);
}

// Goes straight to the sound system, with neither the clamping nor the queueing during a pause
// that SetMusicPos has.
void BassAudio::SetMusicPosBytes(uint32_t bytes) {
  if (initialised_ && musicChannel_) system_->ChannelSetPosition(musicChannel_, bytes, pa::kPosByte);
}

float BassAudio::GetMusicLength() { return initialised_ ? GetChannelLength(musicChannel_) : 0.0f; }

float BassAudio::GetStreamPos() { return initialised_ && streamOwned_ ? GetChannelPos(streamChannel_) : 0.0f; }

void BassAudio::SetStreamPos(float seconds) {
  if (initialised_ && streamOwned_ && streamChannel_) SetChannelPos(streamChannel_, seconds);
}

uint32_t BassAudio::GetStreamPosBytes() {
  if (!initialised_ || !streamOwned_ || !streamChannel_) return 0;
  const uint64_t pos = system_->ChannelGetPosition(streamChannel_, pa::kPosByte);
  return pos == pa::kBadLength ? 0 : static_cast<uint32_t>(pos);
}

void BassAudio::SetStreamPosBytes(uint32_t bytes) {
  if (initialised_ && streamOwned_ && streamChannel_)
    system_->ChannelSetPosition(streamChannel_, bytes, pa::kPosByte);
}

float BassAudio::GetStreamLength() {
  return initialised_ && streamOwned_ ? GetChannelLength(streamChannel_) : 0.0f;
}

float BassAudio::GetChannelLevel(ChannelHandle channel) {
  if (!initialised_ || !channel) return 0.0f;
  const uint32_t level = system_->ChannelGetLevel(channel);
  if (level == pa::kBadLevel) return 0.0f;
  // The low 16 bits hold the left channel's peak, where 32768 is full level: 16384 gives 0.5.
  return static_cast<float>(level & 0xFFFF) / 32768.0f;
}

bool BassAudio::IsSamplePlaying(const Sample& sample) {
  if (!initialised_ || !sample.bassSample) return false;
  pa::SampleInfo info;
  if (!system_->SampleGetInfo(sample.bassSample, &info)) return false;
  // info.max is the largest number of channels the sample can have, so the buffer holds every
  // handle the next call writes. A negative count from a failed call skips the loop.
  std::vector<pa::Handle> channels(info.max);
  const int32_t n = system_->SampleGetChannels(sample.bassSample, channels.data());
  for (int32_t i = 0; i < n; ++i)
    if (IsChannelActive(channels[static_cast<size_t>(i)])) return true;
  return false;
}

// Just the data is freed. The record and its id remain, and ReloadSample loads the data again on
// the next play. A sample that is still heard is left alone, because freeing it would cut the
// sound.
void BassAudio::FreeSampleIfIdle(Sample& sample) {
  if (!sample.bassSample || IsSamplePlaying(sample)) return;
  system_->SampleFree(sample.bassSample);
  sample.bassSample = 0;
}

void BassAudio::ReleaseIdleSamples() {
  if (!initialised_) return;
  for (Sample* s : samples_) FreeSampleIfIdle(*s);
}

// Files the bank forces into the cache stay loaded unless force is set. The result is the number
// of files in the group, not the number freed.
int32_t BassAudio::ReleaseBankSamples(const std::string& name, bool force) {
  if (!banks_) return 0;
  AudioSubset* group = banks_->Find(name);
  if (!group || group->files.empty()) return 0;
  for (AudioFileEntry& f : group->files) {
    if (f.broken || (f.forceCache > 0 && !force)) continue;
    if (Sample* s = FindSample(f.sampleId)) FreeSampleIfIdle(*s);
  }
  return static_cast<int32_t>(group->files.size());
}

// Looks at samples loaded with the loop flag. The stops go through StopChannel, so during a pause
// they wait for ResumeAll.
void BassAudio::StopLoopingSamples() {
  if (!initialised_) return;
  for (Sample* s : samples_) {
    if (!s->loop || !s->bassSample) continue;
    pa::SampleInfo info;
    if (!system_->SampleGetInfo(s->bassSample, &info)) continue;
    std::vector<pa::Handle> channels(info.max);
    const int32_t n = system_->SampleGetChannels(s->bassSample, channels.data());
    for (int32_t i = 0; i < n; ++i) StopChannel(channels[static_cast<size_t>(i)]);
  }
}

void BassAudio::ReleaseAll() {
  // The base class releases its part while the device is still running.
  Audio::ReleaseAll();
  if (!initialised_) return;
  if (!system_->Free()) LogBassError("Unable to free the sound system", MSG_ERROR);
  // Later calls find the device gone and do nothing until the next Init.
  initialised_ = false;
  paused_ = false;
  musicChannel_ = oldMusicChannel_ = streamChannel_ = 0;
  musicIsStream_ = oldMusicIsStream_ = streamOwned_ = false;
  deferred_.clear();
}

}  // namespace audio
