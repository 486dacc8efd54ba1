/*
 * Plays a game's music, stings, sound events, loops and voice-overs, turning the names of an
 * AudioData description into calls on the Audio back end. Init binds the description and sizes the
 * event and loop records to it, so it has to succeed first. An event call normally just records a
 * request; Update, run once a frame, sends the requests out, moves fades on and notices channels
 * that have ended. Music and stings share one channel handle and one fade counter, so a sting
 * cancels a music fade in progress. Release unbinds the description and forgets the handles.
 */
#include "audio/audio_manager.h"

#include <strings.h>

#include <vector>

#include "app/game_application.h"
#include "app/window_handler.h"
#include "base/log.h"
#include "core/file_list.h"
#include "res/game_rms.h"

namespace audio {

namespace {
AudioManager* gManager = nullptr;

class MadeManager : public AudioManager {};
}  // namespace

AudioManager& AudioManager::Instance() {
  if (!gManager) gManager = new MadeManager;
  return *gManager;
}

// Lets a caller ask without creating the manager, as Instance would.
bool AudioManager::Exists() { return gManager != nullptr; }

void AudioManager::Destroy() {
  delete gManager;
  gManager = nullptr;
}

AudioManager::~AudioManager() { Release(); }

// Passing the description already held skips the release, which would delete an owned object that
// is about to be used again.
bool AudioManager::Init(AudioData* description, bool owns, bool startMusic) {
  // A start after a reload: the earlier description goes first.
  if (description_ && description_ != description) Release();
  musicOn_ = startMusic;
  if (!description) return false;
  // Ownership is recorded before the device is tested, so the Release in the failure branch
  // deletes an owned description. A caller that handed it over must not touch it after a false
  // result.
  ownsDescription_ = owns;
  description_ = description;
  precache_ = description->PrecacheMusic();
  precacheBanks_ = description->ShouldPrecacheSFX();
  musicCount_ = description->GetMusicCount();
  stingCount_ = description->GetStingCount();
  const int32_t eventCount = description->GetEventCount();
  const int32_t loopCount = description->GetLoopCount();
  Audio& audio = Audio::Instance();
  // With the default names the bank path is sounds/soundbank.lua. Success is read from
  // IsInitialised, not from the result of Init.
  audio.Init(description->GetSoundFolder() + description->GetSoundBankFile(), precacheBanks_);
  if (!audio.IsInitialised()) {
    LOG(MSG_COMMENT) << "Audio failed to initialize; skipping audio manager precache sequence";
    Release();
    return false;
  }
  // Without a settings store the back end keeps the volumes it has.
  if (const GameRMS* store = GameRMS::Instance()) {
    audio.SetMusicVolume(static_cast<int32_t>(store->GetMusicVolume()));
    audio.SetSfxVolume(static_cast<int32_t>(store->GetSoundVolume()));
    audio.SetStreamVolume(static_cast<int32_t>(store->GetVoiceVolume()));
    LOG(MSG_INIT) << "Audio Manager Init";
  }
  ScanMusicFiles();
  // Samples are loaded ahead only when the description asks for it; otherwise music and stings are
  // played by path.
  haveMusicSamples_ = musicCount_ > 0 && precache_;
  haveStingSamples_ = stingCount_ > 0 && precache_;
  if (haveMusicSamples_) {
    // One slot per index, so a failed load leaves 0 in its own slot and does not shift the others.
    musicSamples_.assign(static_cast<size_t>(musicCount_), 0);
    for (int32_t i = 0; i < musicCount_; ++i)
      musicSamples_[static_cast<size_t>(i)] =
          audio.FindOrLoadSample(GetMusicPath(description->GetMusicName(i)), description->IsMusicLooped(i));
  }
  if (haveStingSamples_) {
    stingSamples_.assign(static_cast<size_t>(stingCount_), 0);
    for (int32_t i = 0; i < stingCount_; ++i)
      stingSamples_[static_cast<size_t>(i)] = audio.FindOrLoadSample(GetMusicPath(description->GetStingName(i)), false);
  }
  // A negative count gives an empty table. The sizes set here are the bounds that GetEvent and
  // GetLoop test later.
  events_.assign(static_cast<size_t>(eventCount > 0 ? eventCount : 0), EventRecord{});
  for (int32_t i = 0; i < eventCount; ++i) {
    events_[static_cast<size_t>(i)].unique = description->IsEventUnique(i);
    events_[static_cast<size_t>(i)].interrupt = description->IsEventInterrupt(i);
  }
  loops_.assign(static_cast<size_t>(loopCount > 0 ? loopCount : 0), LoopRecord{});
  if (audio.CanStream()) EnumerateStreamedVO();
  if (musicCount_ > 0 && musicOn_) {
    const int32_t i = description->GetStartMusic();
    if (i != -1) {
      // Played before currentMusic_ is set: PlayMusicByIndex starts an index equal to
      // currentMusic_ at once, which would skip the fade-in of the first music.
      PlayMusicByIndex(i, false);
      currentMusic_ = i;
    }
  }
  LOG(MSG_INIT) << "Audio Manager Cache Complete";
  return true;
}

// The handles are forgotten without asking the back end to stop their channels. A repeated call
// finds a null description and empty tables, so the destructor can follow an earlier Release.
void AudioManager::Release() {
  if (ownsDescription_) delete description_;
  description_ = nullptr;
  musicSamples_.clear();
  stingSamples_.clear();
  haveMusicSamples_ = haveStingSamples_ = false;
  events_.clear();
  loops_.clear();
  voices_.DeleteAll();
  // This points at a record of voices_, so it has to go together with them.
  voiceRecord_ = nullptr;
  voiceChannel_ = 0;
  musicChannel_ = 0;
  currentMusic_ = -1;
  stingPlaying_ = false;
  resume_ = false;
  savedPosition_ = 0;
  pendingMusic_ = -1;
  fadeState_ = 0;
  transition_.Stop();
}

void AudioManager::ScanMusicFiles() {
  util::FileList list;
  // Tracker modules are music wherever a stream of the description's own
  // kind is: the back end plays them through the tracker decoder.
  std::vector<std::string> extensions = {description_->GetExtension()};
  // The description's own extension is already in the list; the comparison keeps it from being
  // scanned twice, for instance when it is .XM.
  for (const char* tracker : {".mod", ".xm", ".s3m", ".it"})
    if (strcasecmp(tracker, extensions.front().c_str()) != 0) extensions.emplace_back(tracker);
  for (const std::string& ext : extensions) {
    list.Scan(description_->GetMusicFolder() + "*" + ext);
    list.Scan("ce_" + description_->GetMusicFolder() + "*" + ext);
    const std::string extra = description_->GetExtraMusicFolder();
    if (!extra.empty()) list.Scan(extra + "*" + ext);
  }
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    const std::string name = list.GetTitle(i);
    // The first path listed for a title wins. The voice-over list does the opposite and lets a
    // later path replace an earlier one.
    if (musicMap_.Contains(name)) continue;
    musicMap_.Insert(name, new MUSIC_MAP{name, list.GetPath(i)});
  }
}

// A title the scan did not find still gets a path: "theme" becomes sounds/theme.ogg with the
// default names. Without a description the name comes back unchanged.
std::string AudioManager::GetMusicPath(const std::string& name) {
  if (const MUSIC_MAP* m = musicMap_.Find(name)) return m->path;
  return description_ ? description_->GetMusicFolder() + name + description_->GetExtension() : name;
}

// With ownFade set, the manager's own transition will raise the volume, so the back end is given
// -1 instead of the fade-in time.
void AudioManager::StartMusicNow(int32_t index, bool ownFade) {
  Audio& audio = Audio::Instance();
  if (precache_ && haveMusicSamples_ && index < static_cast<int32_t>(musicSamples_.size())) {
    musicChannel_ =
        audio.PlayMusicSample(musicSamples_[static_cast<size_t>(index)], 1.0f, description_->IsMusicLooped(index));
  } else {
    const std::string path = GetMusicPath(description_->GetMusicName(index));
    if (audio.CanCrossfade())
      musicChannel_ = audio.CrossfadeMusic(path, description_->GetFadeOutTime(),
                                           ownFade ? -1.0f : description_->GetFadeInTime(), 1.0f,
                                           description_->IsMusicLooped(index));
    else
      musicChannel_ = audio.PlayMusic(path, 1.0f, description_->IsMusicLooped(index));
    // Returns to the point where a pause sting interrupted the music. resume_ is raised once a
    // sting has ended, and a position is saved only for a pause sting, so both are tested.
    if (resume_ && savedPosition_) audio.SetMusicPosBytes(savedPosition_);
  }
  // A start overrides any running fade and any queued music. The one second in endCheckDelay_
  // keeps Update from taking a channel that is not active yet for music that has ended.
  fadeState_ = 0;
  endCheckDelay_ = 1.0f;
  transition_.Stop();
  pendingMusic_ = -1;
}

void AudioManager::StartMusicFadingIn(int32_t index) {
  // Two fades of one channel would fight: the back end's, longer, would pull
  // the volume back down once the transition had raised it to full.
  StartMusicNow(index, fadeInOnChange_);
  if (!fadeInOnChange_) return;
  if (musicChannel_) Audio::Instance().SetChannelVolume(musicChannel_, 0.0f);
  // StartMusicNow has just stopped the counter and zeroed fadeState_, so both must be set after
  // it. Update then raises the volume from 0 to 1.
  transition_.Restart();
  fadeState_ = 1;
}

// A resumed music, the current one, or any music while no transition is set starts at once. With
// nothing current there is nothing to fade out, so only the fade-in applies. Otherwise, with
// fadeOutFirst_, the new music waits in pendingMusic_ until Update has faded the old one out.
void AudioManager::PlayMusicByIndex(int32_t index, bool immediate) {
  if (index == -1 || !description_) return;
  if (immediate || resume_ || index == currentMusic_ || (!fadeInOnChange_ && !fadeOutFirst_)) {
    StartMusicNow(index);
  } else if (currentMusic_ == -1) {
    StartMusicFadingIn(index);
  } else if (fadeOutFirst_) {
    // A fade already running is not restarted; only the successor changes. Asking for index 3 and
    // then 5 during one fade-out starts 5 alone.
    if (transition_.remaining < 0.0f) transition_.Restart();
    pendingMusic_ = index;
    fadeState_ = -1;
  } else {
    StartMusicNow(index);
  }
  musicOn_ = true;
  // The resume state serves a single start; left set, it would make a later music begin at the old
  // position.
  resume_ = false;
  savedPosition_ = 0;
}

void AudioManager::SetMusic(const std::string& name, bool start) {
  if (!description_) return;
  SetMusicIndex(description_->FindMusic(name), start);
}

void AudioManager::SetMusicIndex(int32_t index, bool start) {
  // Choosing the current music again does nothing, even when its channel has ended.
  if (index == -1 || !description_ || index == currentMusic_) return;
  currentMusic_ = index;
  // A pause sting's position belongs to the music it interrupted: another
  // music starts from its beginning.
  savedPosition_ = 0;
  musicOn_ = true;
  // Without start only the choice is recorded, and a sting that is playing goes on.
  if (!start) return;
  if (static_cast<int32_t>(Audio::Instance().GetMusicVolume()) < threshold_) return;
  // Cleared so that the end of the new music is not handled as the end of a sting.
  stingPlaying_ = false;
  PlayCurrentMusic(false);
}

void AudioManager::PlaySting(const std::string& name) {
  if (!description_) return;
  PlayStingByIndex(description_->FindSting(name));
}

void AudioManager::PlayStingByIndex(int32_t index) {
  if (index == -1 || !description_) return;
  Audio& audio = Audio::Instance();
  // Read before the sting starts, because afterwards the back end's music position is no longer
  // that of the interrupted music.
  if (musicChannel_ && description_->IsPauseSting(index)) savedPosition_ = audio.GetMusicPosBytes();
  ChannelHandle channel = 0;
  // A slot holding 0, from a sample that failed to load, falls through to playing by path.
  if (haveStingSamples_ && index < static_cast<int32_t>(stingSamples_.size()) &&
      stingSamples_[static_cast<size_t>(index)]) {
    channel = audio.PlayMusicSample(stingSamples_[static_cast<size_t>(index)], 1.0f, false);
  } else {
    const std::string path = GetMusicPath(description_->GetStingName(index));
    channel = audio.CanCrossfade() ? audio.CrossfadeMusic(path, description_->GetFadeOutTime(), -1.0f, 1.0f, false)
                                   : audio.PlayMusic(path, 1.0f, false);
  }
  // The sting takes over the music's handle, so IsMusicPlaying and the end check in Update now
  // follow the sting.
  musicChannel_ = channel;
  if (channel) {
    stingPlaying_ = true;
    resume_ = false;
  }
  pendingMusic_ = -1;
  endCheckDelay_ = 1.0f;
  fadeState_ = 0;
  transition_.Stop();
}

void AudioManager::StopMusic(bool immediate) {
  if (!musicOn_ || !description_ || currentMusic_ == -1) return;
  Audio& audio = Audio::Instance();
  if (!immediate && fadeOutFirst_) {
    // Update completes this fade-out. With pendingMusic_ at -1, its expiry stops the channel
    // instead of starting another music, so the handle and musicOn_ stay set until then.
    if (transition_.remaining < 0.0f) transition_.Restart();
    fadeState_ = -1;
  } else {
    if (musicChannel_) {
      if (immediate)
        audio.StopChannel(musicChannel_);
      else if (audio.CanCrossfade())
        audio.CrossfadeMusic("", description_->GetFadeOutTime(), -1.0f, 1.0f, false);
      else
        audio.StopChannel(musicChannel_);
    }
    musicChannel_ = 0;
    transition_.Stop();
    fadeState_ = 0;
  }
  pendingMusic_ = -1;
  // With no current music, OnMusicEnded has nothing to start, so the silence lasts until another
  // music is chosen.
  currentMusic_ = -1;
  stingPlaying_ = false;
}

// currentMusic_ is kept, unlike in StopMusic, so that ResumeMusic can go back to the same music.
void AudioManager::DisableMusic() {
  if (IsMusicPlaying()) {
    Audio::Instance().StopMusicNow();
    musicChannel_ = 0;
    stingPlaying_ = false;
    resume_ = false;
  }
  musicOn_ = false;
}

void AudioManager::ResumeMusic(bool useDefault) {
  if (musicOn_ || !description_) return;
  // The default music also stands in when StopMusic has left no current one.
  const int32_t index = useDefault || currentMusic_ == -1 ? description_->GetDefaultMusic() : currentMusic_;
  if (index == -1) return;
  PlayMusicByIndex(index, false);
  currentMusic_ = index;
  musicOn_ = true;
}

// Only configures the fades: the counter receives its length here, is stopped again at the end,
// and runs once a music change or a stop restarts it. Zero or negative seconds switch both fades
// off.
void AudioManager::SetMusicTransition(float seconds, bool fadeIn, bool fadeOutFirst) {
  if (seconds > 0.0f) {
    transition_.start = seconds;
    transition_.remaining = seconds;
    fadeOutFirst_ = fadeOutFirst;
    fadeInOnChange_ = fadeIn;
  } else {
    fadeOutFirst_ = fadeInOnChange_ = false;
  }
  fadeState_ = 0;
  pendingMusic_ = -1;
  transition_.Stop();
}

bool AudioManager::IsMusicPlaying() {
  return musicOn_ && musicChannel_ && Audio::Instance().IsChannelActive(musicChannel_);
}

float AudioManager::GetMusicPos() { return Audio::Instance().GetMusicPos(); }
void AudioManager::SetMusicPos(float seconds) { Audio::Instance().SetMusicPos(seconds); }
float AudioManager::GetMusicLength() { return Audio::Instance().GetMusicLength(); }

void AudioManager::OnMusicEnded(bool musicAudible) {
  // The end of a sting takes two updates. This one raises resume_; the next finds the channel
  // still silent and comes back here to start the music. OnStingEnded receives currentMusic_ by
  // reference and may change it.
  if (stingPlaying_) {
    description_->OnStingEnded(currentMusic_);
    stingPlaying_ = false;
    resume_ = true;
    return;
  }
  if (musicAudible && currentMusic_ != -1) {
    // A music with a saved position carries on as itself. Otherwise the description picks the
    // successor; the default NextMusic leaves the index alone, so the same music plays again.
    if (!(resume_ && savedPosition_)) description_->NextMusic(currentMusic_);
    PlayCurrentMusic(true);
    return;
  }
  // While the volume is below the threshold only the handle is dropped. Update keeps coming back
  // here, and music starts once it is audible again.
  musicChannel_ = 0;
}

// A false result halts Update as a whole, so fades, end checks and queued event requests wait
// until the window is active again.
bool AudioManager::WindowAllowsUpdate() const {
  GameApp* app = GameApp::Instance();
  WindowHandler* handler = app ? app->GetHandler() : nullptr;
  // Without an application (tools, tests) the manager runs on its own.
  if (!handler) return true;
  return handler->IsActive() && !app->IsShuttingDown();
}

void AudioManager::Update(float frameSeconds) {
  if (!description_ || !WindowAllowsUpdate()) return;
  Audio& audio = Audio::Instance();
  if (audio.IsPaused()) return;
  // Volumes are compared in whole steps: with a threshold of 1, a volume of 0.9 truncates to 0 and
  // counts as inaudible.
  const bool soundAudible = static_cast<int32_t>(audio.GetSfxVolume()) >= threshold_;
  const bool musicAudible = static_cast<int32_t>(audio.GetMusicVolume()) >= threshold_;
  // Music.
  if (musicOn_) {
    if (endCheckDelay_ > 0.0f) endCheckDelay_ -= frameSeconds;
    if (endCheckDelay_ <= 0.0f && !IsMusicPlaying()) {
      OnMusicEnded(musicAudible);
    } else if (transition_.remaining >= 0.0f) {
      transition_.Tick(frameSeconds);
      if (transition_.IsExpired()) {
        if (pendingMusic_ != -1) {
          // The old music has faded out: the new one starts now (fading in
          // when asked), instead of waiting for another fade-out.
          const int32_t pending = pendingMusic_;
          pendingMusic_ = -1;
          audio.StopChannel(musicChannel_);
          musicChannel_ = 0;
          StartMusicFadingIn(pending);
          musicOn_ = true;
          resume_ = false;
          savedPosition_ = 0;
          // Returns before fadeState_ is zeroed below. At zero, the fade-in just started would be
          // run as a fade-out and end by stopping the channel.
          return UpdateSounds(frameSeconds, soundAudible);
        } else if (fadeState_ == 1) {
          // The expiring tick does not reach the progress branch below, so full volume is set
          // here.
          audio.SetChannelVolume(musicChannel_, 1.0f);
        } else {
          audio.StopChannel(musicChannel_);
          musicChannel_ = 0;
        }
        fadeState_ = 0;
      } else if (musicChannel_) {
        const float p = transition_.GetProgress();
        // At a quarter of the time a fade-in stands at 0.25 and a fade-out at 0.75.
        audio.SetChannelVolume(musicChannel_, fadeState_ == 1 ? p : 1.0f - p);
      }
    }
  } else {
    musicChannel_ = 0;
  }
  UpdateSounds(frameSeconds, soundAudible);
}

void AudioManager::UpdateSounds(float frameSeconds, bool soundAudible) {
  Audio& audio = Audio::Instance();
  // Loops.
  if (!loops_.empty() && loopsBusy_) {
    // Raised again by each loop that holds a channel, so later updates can skip the walk when none
    // does.
    loopsBusy_ = false;
    for (size_t i = 0; i < loops_.size(); ++i) {
      LoopRecord& loop = loops_[i];
      if (loop.channel) {
        loopsBusy_ = true;
        // A loop repeats by being played anew when its channel ends. A held channel implies at
        // least one user, since StopLoopIndex clears the channel with the last one.
        if (!audio.IsChannelActive(loop.channel))
          loop.channel = soundAudible ? audio.PlaySound(description_->GetLoopName(static_cast<int32_t>(i)), loop.volume)
                                      : 0;
      } else if (loop.users > 0 && soundAudible) {
        loop.channel = audio.PlaySound(description_->GetLoopName(static_cast<int32_t>(i)), loop.volume);
      }
    }
  }
  // Voice-over.
  if (voiceChannel_ && !audio.IsChannelActive(voiceChannel_)) {
    voiceChannel_ = 0;
    voiceRecord_ = nullptr;
  }
  // Sent before the pass below, which then sees the new channels and already takes this frame off
  // their retrigger delay.
  FlushEventRequests();
  // Events.
  if (!events_.empty() && eventsBusy_) {
    eventsBusy_ = false;
    for (EventRecord& e : events_) {
      if (!e.channels.empty()) {
        eventsBusy_ = true;
        // Walks backwards so that an erase does not shift the entries still to be checked.
        for (size_t k = e.channels.size(); k-- > 0;)
          if (!audio.IsChannelActive(e.channels[k].channel))
            e.channels.erase(e.channels.begin() + static_cast<std::ptrdiff_t>(k));
      }
      if (e.retriggerDelay > 0.0f) {
        eventsBusy_ = true;
        e.retriggerDelay -= frameSeconds;
      }
    }
  }
}

// ---- Events ----

const AudioManager::EventRecord* AudioManager::GetEvent(int32_t index) const {
  // Null outside the table, so the -1 of a failed name search ends in the callers' early return.
  return index >= 0 && index < static_cast<int32_t>(events_.size()) ? &events_[static_cast<size_t>(index)] : nullptr;
}

const AudioManager::LoopRecord* AudioManager::GetLoop(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(loops_.size()) ? &loops_[static_cast<size_t>(index)] : nullptr;
}

void AudioManager::RequestEvent(int32_t index, bool force, float volume) {
  if (index < 0 || !description_ || index >= static_cast<int32_t>(events_.size())) return;
  EventRecord& e = events_[static_cast<size_t>(index)];
  // An unforced request is dropped only while the event has a channel and is either unique or
  // still inside its retrigger gap. Requests made before the first flush have no channel yet, so
  // they add up.
  if (!force && !e.channels.empty() && (e.unique || (retriggerGap_ > 0.0f && e.retriggerDelay > 0.0f))) return;
  if (e.interrupt && !e.channels.empty()) {
    // A voice-over may be playing on one of this event's channels; StopVO clears its handle so
    // that it does not outlive the channel.
    if (FindEventChannel(voiceChannel_, index) >= 0) StopVO();
    Audio& audio = Audio::Instance();
    for (const EventChannel& c : e.channels)
      if (audio.IsChannelActive(c.channel)) audio.StopChannel(c.channel);
    e.channels.clear();
    eventsBusy_ = true;
  }
  e.requests += 1;
  // Requests of one event between two flushes merge into one playback at the loudest volume: 0.5
  // and then 0.8 play once at 0.8 with a count of 2.
  e.volume = e.requests > 1 ? std::max(volume, e.volume) : volume;
  requestsPending_ = true;
  // Sends out the waiting requests of all events, not just this one. PlayVO relies on it to find
  // the new channel at once.
  if (force) FlushEventRequests();
}

void AudioManager::FlushEventRequests() {
  if (!requestsPending_) return;
  requestsPending_ = false;
  eventsBusy_ = true;
  Audio& audio = Audio::Instance();
  for (size_t i = 0; i < events_.size(); ++i) {
    EventRecord& e = events_[i];
    if (e.requests <= 0) continue;
    const ChannelHandle channel =
        audio.PlaySoundEvent(description_->GetEventName(static_cast<int32_t>(i)), e.volume, e.requests);
    // Cleared whether or not a channel came back: a request the back end refuses is dropped, not
    // retried.
    e.requests = 0;
    e.retriggerDelay = retriggerGap_;
    if (channel) e.channels.push_back({channel, e.volume});
  }
}

void AudioManager::SetEventVolume(int32_t index, float factor) {
  if (!GetEvent(index)) return;
  // The factor applies to the volume each channel started with, so calls do not compound: a
  // channel started at 0.8 goes to 0.4 with 0.5 and back to 0.8 with 1.
  for (const EventChannel& c : events_[static_cast<size_t>(index)].channels)
    Audio::Instance().SetChannelVolume(c.channel, c.startVolume * factor);
}

void AudioManager::StopEvent(int32_t index) {
  if (!GetEvent(index)) return;
  EventRecord& e = events_[static_cast<size_t>(index)];
  if (voiceChannel_ && FindEventChannel(voiceChannel_, index) >= 0) StopVO();
  Audio& audio = Audio::Instance();
  for (const EventChannel& c : e.channels)
    if (audio.IsChannelActive(c.channel)) audio.StopChannel(c.channel);
  e.channels.clear();
  eventsBusy_ = true;
}

void AudioManager::StopAllEvents() {
  Audio& audio = Audio::Instance();
  for (EventRecord& e : events_) {
    for (const EventChannel& c : e.channels)
      if (audio.IsChannelActive(c.channel)) audio.StopChannel(c.channel);
    e.channels.clear();
  }
  eventsBusy_ = true;
  // Also ends a streamed voice, which belongs to no event.
  StopVO();
}

bool AudioManager::IsEventPlaying(int32_t index) {
  const EventRecord* e = GetEvent(index);
  // A request not yet sent out counts as playing, so a sound asked for in this frame is reported
  // at once.
  return e && (e->requests > 0 || !e->channels.empty());
}

float AudioManager::GetEventPos(int32_t index) {
  const EventRecord* e = GetEvent(index);
  if (!e || e->channels.empty()) return 0.0f;
  // With several channels, the position is that of the latest one.
  return Audio::Instance().GetChannelPos(e->channels.back().channel);
}

int32_t AudioManager::FindEventChannel(ChannelHandle channel, int32_t index) {
  const EventRecord* e = GetEvent(index);
  if (!e || !channel) return -1;
  for (size_t i = 0; i < e->channels.size(); ++i)
    if (e->channels[i].channel == channel) return static_cast<int32_t>(i);
  return -1;
}

void AudioManager::PlaySound(const std::string& name, bool force) {
  if (description_) RequestEvent(description_->FindEvent(name), force, 1.0f);
}

void AudioManager::PlaySoundAtVolume(const std::string& name, float volume, bool force) {
  // A volume of zero or less makes no request, so it neither raises the count nor interrupts the
  // event.
  if (description_ && volume > 0.0f) RequestEvent(description_->FindEvent(name), force, volume);
}

void AudioManager::SetSoundVolume(const std::string& name, float factor) {
  if (description_) SetEventVolume(description_->FindEvent(name), factor);
}

void AudioManager::StopSound(const std::string& name) {
  if (description_) StopEvent(description_->FindEvent(name));
}

bool AudioManager::IsSoundPlaying(const std::string& name) {
  return description_ && IsEventPlaying(description_->FindEvent(name));
}

float AudioManager::GetSoundPos(const std::string& name) {
  return description_ ? GetEventPos(description_->FindEvent(name)) : 0.0f;
}

// Asks only whether the description names the event, not whether its sound can be loaded.
bool AudioManager::HasSound(const std::string& name) { return description_ && description_->FindEvent(name) != -1; }

// ---- Loops ----

void AudioManager::StartLoopIndex(int32_t index, float volume) {
  if (!GetLoop(index)) return;
  LoopRecord& loop = loops_[static_cast<size_t>(index)];
  loopsBusy_ = true;
  // Starts are counted: after two starts the loop ends with the second stop, or with one stop that
  // has all set. A start while it is already playing leaves its volume alone.
  loop.users += 1;
  if (!loop.channel) {
    loop.volume = volume;
    loop.channel = Audio::Instance().PlaySound(description_->GetLoopName(index), volume);
  }
}

void AudioManager::StopLoopIndex(int32_t index, bool all) {
  if (!GetLoop(index)) return;
  LoopRecord& loop = loops_[static_cast<size_t>(index)];
  loopsBusy_ = true;
  if (all)
    loop.users = 0;
  else if (loop.users > 0)
    loop.users -= 1;
  if (loop.users < 1 && loop.channel) {
    Audio::Instance().StopChannel(loop.channel);
    loop.channel = 0;
  }
}

void AudioManager::SetLoopIndexVolume(int32_t index, float factor) {
  if (!GetLoop(index)) return;
  LoopRecord& loop = loops_[static_cast<size_t>(index)];
  if (!loop.channel) return;
  loopsBusy_ = true;
  // Scales the volume given at the start, so a factor of 1 restores it exactly after any other
  // factor.
  Audio::Instance().SetChannelVolume(loop.channel, loop.volume * factor);
}

void AudioManager::RestoreLoopVolumes() {
  for (size_t i = 0; i < loops_.size(); ++i) SetLoopIndexVolume(static_cast<int32_t>(i), 1.0f);
}

void AudioManager::MuteLoops(bool mute) {
  // Muted loops keep their channels and users and play on at volume zero.
  for (size_t i = 0; i < loops_.size(); ++i) SetLoopIndexVolume(static_cast<int32_t>(i), mute ? 0.0f : 1.0f);
}

void AudioManager::StartLoop(const std::string& name) {
  if (description_) StartLoopIndex(description_->FindLoop(name), 1.0f);
}

void AudioManager::StopLoop(const std::string& name, bool all) {
  if (description_) StopLoopIndex(description_->FindLoop(name), all);
}

void AudioManager::SetLoopVolume(const std::string& name, float factor) {
  if (description_) SetLoopIndexVolume(description_->FindLoop(name), factor);
}

// ---- Voice-overs ----

void AudioManager::EnumerateStreamedVO() {
  LOG(MSG_COMMENT) << "Enumerating streamed VO files...";
  util::FileList list;
  const std::string ext = description_->GetVOExtension();
  list.Scan(description_->GetVOFolder() + "*" + ext);
  list.Scan("ce_" + description_->GetVOFolder() + "*" + ext);
  list.Scan("distro/*" + ext);
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    const std::string name = list.GetTitle(i);
    const std::string path = list.GetPath(i);
    // A title met again takes the later path. The record is changed in place, so a pointer to it
    // stays valid.
    if (VO_DATA* v = voices_.Find(name)) {
      v->path = path;
      LOG(MSG_COMMENT) << "    + replaced " << name << " (" << path << ", " << list.GetSize(i) << ") successfully!!";
    } else {
      voices_.Insert(name, new VO_DATA{name, path});
      LOG(MSG_COMMENT) << "    + added " << name << " (" << path << ", " << list.GetSize(i) << ") successfully!!";
    }
  }
  LOG(MSG_COMMENT) << "Added " << voices_.Count() << " files!!";
}

bool AudioManager::PlayVO(const std::string& name, float volume, ChannelHandle* outChannel) {
  if (!description_) return false;
  if (voiceChannel_) {
    if (outChannel) *outChannel = voiceChannel_;
    // Asking for the voice that is already playing succeeds without restarting it. A null
    // voiceRecord_ means the voice came from an event, so the next test searches that event's
    // channels.
    if (voiceRecord_ && strcasecmp(voiceRecord_->name.c_str(), name.c_str()) == 0) return true;
    if (!voiceRecord_ && !events_.empty() && FindEventChannel(voiceChannel_, description_->FindEvent(name)) >= 0)
      return true;
    StopVO();
  }
  voiceRecord_ = voices_.Find(name);
  if (voiceRecord_) {
    voiceChannel_ = Audio::Instance().PlayStream(voiceRecord_->path, volume);
    // The record and the handle are cleared together, so a record is held only while there is a
    // channel.
    if (!voiceChannel_) voiceRecord_ = nullptr;
  } else if (!events_.empty()) {
    const int32_t index = description_->FindEvent(name);
    if (index != -1) {
      // Forced, so the request is sent out before the call returns and the channel can be read
      // from the event's record.
      RequestEvent(index, true, volume);
      const EventRecord& e = events_[static_cast<size_t>(index)];
      voiceChannel_ = e.channels.empty() ? 0 : e.channels.back().channel;
    }
  }
  if (outChannel) *outChannel = voiceChannel_;
  return voiceChannel_ != 0;
}

void AudioManager::StopVO() {
  if (!description_ || !voiceChannel_) return;
  Audio::Instance().StopChannel(voiceChannel_);
  voiceChannel_ = 0;
  voiceRecord_ = nullptr;
}

// Asks the back end itself, so a voice that has ended counts as finished even before Update clears
// its handle.
bool AudioManager::IsVOPlaying() { return voiceChannel_ && Audio::Instance().IsChannelActive(voiceChannel_); }

}  // namespace audio
