/*
 * Turns sound requests from the game into calls on the engine's audio manager, and keeps track of
 * the loops those requests leave running. An event request looks up a sound record, picks the
 * entry of that event and plays it by its mode. When there is no record, items, rooms and
 * minigames fall back to a wider one, ending at a generic sound. Loops are held by owner pointers
 * and must be released with the same pointer, while ambient loops live in their own list and
 * change volume only as UpdateAmbient is called. Music and sets go through the description handed
 * to the engine in Init.
 */
#include "hom/audio/hom_audio_manager.h"

#include <algorithm>

#include "audio/audio.h"
#include "audio/audio_manager.h"
#include "base/hash.h"
#include "base/log.h"
#include "hom/audio/hom_audio.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/design_table.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/data/sound_data.h"

namespace hom {

namespace {

// A plain pointer, so that Destroy can delete the manager before process exit and a later Instance
// call can make a new one.
HOMAudioManager* gFrameworkAudio = nullptr;

// Deletes the manager at process exit; it calls nothing outside itself then.
struct InstanceKeeper {
  ~InstanceKeeper() { HOMAudioManager::Destroy(); }
};

// The generic record of an event for a requester type (groups count as
// items, minigame kinds as minigames); null when the event has none.
const char* GenericRecord(int32_t recordType, int32_t event) {
  // An event that is not listed gives null, which PlayGenericEvent reports as kNoRecord. Effects
  // have no case here, so they have no generic sound.
  switch (recordType) {
    case kTargetItem:
    case kTargetGroup:
      switch (event) {
        case kOnPickup: return "GENERIC_ITEM_PICKUP";
        case kOnPickupFromUI: return "GENERIC_ITEM_PICKUP_FROM_UI";
        case kOnUse: return "GENERIC_ITEM_USE";
        case kOnInventory: return "GENERIC_ITEM_INVENTORY";
        case kOnDrop: return "GENERIC_ITEM_DROP";
        case kOnHint: return "GENERIC_ITEM_HINT";
        case kOnCorrect: return "GENERIC_ITEM_CORRECT";
        case kOnWrong: return "GENERIC_ITEM_WRONG";
        default: return nullptr;
      }
    case kTargetRoom:
      switch (event) {
        case kOnActivate: return "GENERIC_ROOM_ACTIVATE";
        case kOnDeactivate: return "GENERIC_ROOM_DEACTIVATE";
        case kOnEnter: return "GENERIC_ROOM_ENTER";
        default: return nullptr;
      }
    case kTargetMinigame:
    case kTargetGameType:
      switch (event) {
        case kOnActivate: return "GENERIC_MINIGAME_ACTIVATE";
        case kOnDeactivate: return "GENERIC_MINIGAME_DEACTIVATE";
        case kOnCorrect: return "GENERIC_MINIGAME_COMPLETE";
        default: return nullptr;
      }
    default:
      return nullptr;
  }
}

// Indexes the record's events without a check, so the caller must have tested the event against
// kSoundEventCount first. The mode comes back through the reference.
std::string Choose(const ItemSoundInfo& record, int32_t event, int32_t& mode) {
  return ItemSoundData::ChooseSound(record.events[static_cast<size_t>(event)], mode);
}

// Asks Exists first, so that a request made while there is no engine manager gets null instead of
// going through Instance.
audio::AudioManager* EngineManager() {
  return audio::AudioManager::Exists() ? &audio::AudioManager::Instance() : nullptr;
}

}  // namespace

HOMAudioManager& HOMAudioManager::Instance() {
  static InstanceKeeper keeper;
  if (!gFrameworkAudio) gFrameworkAudio = new HOMAudioManager;
  return *gFrameworkAudio;
}

void HOMAudioManager::Destroy() {
  delete gFrameworkAudio;
  gFrameworkAudio = nullptr;
}

HOMAudioManager::~HOMAudioManager() = default;

HOMAudio* HOMAudioManager::GetDescription() const {
  // The engine's manager owns the description: once it has let it go (shut
  // down, or started again with another), the pointer is no longer ours.
  audio::AudioManager* engine = EngineManager();
  // The stored pointer is compared with the engine's before it is handed out and is not followed
  // here, since the object behind it may be gone already.
  return description_ && engine && engine->GetDescription() == description_ ? description_ : nullptr;
}

// ---- set-up

void HOMAudioManager::Init(const std::string& soundMapPath, bool genericSounds) {
  // The policy object makes the framework's own description unless the game
  // makes one of its own.
  HOMSysOpt::DefaultMakers& makers = HOMSysOpt::Defaults();
  // Has to be in place before NewAudio is called below. A maker that is already set is kept.
  if (!makers.audio) makers.audio = [](const std::string& path) { return new HOMAudio(path); };
  HOMSysOpt* policy = HOMSysOpt::Instance();
  HOMAudio* description = policy ? policy->NewAudio(soundMapPath) : new HOMAudio(soundMapPath);
  if (!description) return;
  audio::AudioManager& engine = audio::AudioManager::Instance();
  if (description->UsesMusicTransition())
    engine.SetMusicTransition(description->GetTransitionTime(), description->TransitionFadesIn(),
                              description->TransitionFadesOutFirst());
  const bool musicOn = policy ? policy->StartMusicOnInit() : true;
  if (!engine.Init(description, true, musicOn)) {
    // The engine's manager has deleted the description.
    description_ = nullptr;
    // With the description gone, PlayGenericEvent refuses every request until a later Init
    // succeeds.
    genericSounds_ = false;
    return;
  }
  description_ = description;
  genericSounds_ = genericSounds;
  if (description->ShouldPrecacheSFX())
    LOG(MSG_WARNING) << "Warning: bad practice, use DeferredPrecaching instead of ShouldPrecacheSFX for HOM projects";
}

void HOMAudioManager::PrecacheDeferred() {
  HOMAudio* description = GetDescription();
  // A description that answers true to ShouldPrecacheSFX is passed over here even if it also asks
  // for deferred precaching, so this path preloads the banks only for those that rely on
  // DeferredPrecaching alone.
  if (description && !description->ShouldPrecacheSFX() && description->DeferredPrecaching())
    audio::Audio::Instance().PreloadBanks();
}

void HOMAudioManager::Shutdown() {
  audio::AudioManager* engine = EngineManager();
  // The back end is stopped and shut down only when the engine still has a description, and only
  // after the engine's manager has released its own state.
  if (engine && engine->GetDescription()) {
    engine->Release();
    audio::Audio& back = audio::Audio::Instance();
    back.StopMusic();
    back.Shutdown();
  }
  description_ = nullptr;
}

// ---- plain requests

void HOMAudioManager::PlaySound(const std::string& name, float volume) {
  audio::AudioManager* engine = EngineManager();
  // A sound asked for while no description is installed is dropped without a log entry. The stop,
  // resume and disable requests below keep the same rule.
  if (!engine || !engine->GetDescription()) return;
  // Volumes within 0.000005 of 1 count as full, so a value slightly off through float rounding
  // still takes the plain call; 0.99 goes to PlaySoundAtVolume.
  if (volume >= 0.999995f && volume <= 1.000005f)
    engine->PlaySound(name, false);
  else
    engine->PlaySoundAtVolume(name, volume, false);
}

void HOMAudioManager::StopSound(const std::string& name) {
  if (audio::AudioManager* engine = EngineManager(); engine && engine->GetDescription()) engine->StopSound(name);
}

void HOMAudioManager::StopAllSounds() {
  if (audio::AudioManager* engine = EngineManager(); engine && engine->GetDescription()) engine->StopAllEvents();
}

// Talks to the audio back end directly, so muting does not depend on a description being
// installed.
void HOMAudioManager::MuteMusic(bool mute) { audio::Audio::Instance().MuteMusic(mute); }

bool HOMAudioManager::IsMusicMuted() { return audio::Audio::Instance().IsMusicMuted(); }

void HOMAudioManager::ResumeMusic(bool useDefault) {
  if (audio::AudioManager* engine = EngineManager(); engine && engine->GetDescription())
    engine->ResumeMusic(useDefault);
}

void HOMAudioManager::DisableMusic() {
  if (audio::AudioManager* engine = EngineManager(); engine && engine->GetDescription()) engine->DisableMusic();
}

float HOMAudioManager::GetMusicPos() { return audio::AudioManager::Instance().GetMusicPos(); }
void HOMAudioManager::SetMusicPos(float seconds) { audio::AudioManager::Instance().SetMusicPos(seconds); }
float HOMAudioManager::GetMusicLength() { return audio::AudioManager::Instance().GetMusicLength(); }

void HOMAudioManager::PlayMusicSet(const std::string& setName, bool restart) {
  if (HOMAudio* description = GetDescription()) description->PlayMusicSet(setName, restart);
}

void HOMAudioManager::PlayMusic(const std::string& musicName, const std::string& stingName) {
  HOMAudio* description = GetDescription();
  if (!description) return;
  // The name "_stop" is compared without regard to case and becomes a call with two empty names; a
  // sting given along with it is dropped.
  if (EqualsNoCase(musicName, "_stop"))
    description->PlayMusic({}, {});
  else
    description->PlayMusic(musicName, stingName);
}

// ---- event sounds

int32_t HOMAudioManager::PlayEvent(const std::string& name, int32_t recordType, int32_t event, const void* owner) {
  return PlayEventOnce(name, recordType, event, owner, true);
}

// The result steers the callers' fallback: only kNoRecord makes them try a group, a game type or a
// generic sound. kNoSound means a record was found but its entry is empty, which silences the
// event on purpose of the data, and kRefused ends the search too. An empty name is refused, so an
// unnamed item reaches neither its groups nor the generic sound.
int32_t HOMAudioManager::PlayEventOnce(const std::string& name, int32_t recordType, int32_t event,
                                       const void* owner, bool checkHover) {
  if (name.empty()) return kRefused;
  if (checkHover && event == kOnHover && owner) {
    // Repeated hover events of one owner sound once, until another owner is hovered or ClearLoops
    // resets the pointer. The owner is remembered before the lookup, so it counts even when no
    // record is found.
    if (owner == lastHoverOwner_) return kRefused;
    lastHoverOwner_ = owner;
  }
  const ItemSoundInfo* record = ItemSoundData::Instance()->Find(name, recordType);
  // The range test must come before Choose, which uses the event as an array index.
  if (!record || event < 0 || event >= kSoundEventCount) return kNoRecord;
  int32_t mode = kSoundInstant;
  const std::string sound = Choose(*record, event, mode);
  switch (event) {
    case kOnDrop:
    case kOnHide:
    case kOnDeactivate: {
      // The thing is going away, so the loop its record started for this owner ends first, whether
      // or not the event has a sound of its own.
      int32_t loopMode = kSoundInstant;
      const std::string loop = Choose(*record, kActiveLoop, loopMode);
      if (!loop.empty() && owner) ReleaseLoop(loop, owner);
      if (!sound.empty()) {
        PlayEntry(sound, mode, owner);
        return kPlayed;
      }
      // Without a closing sound, everything else the owner still holds is dropped as well. With
      // one, only the record's active loop was released above.
      if (owner) ReleaseOwner(owner, true);
      return kNoSound;
    }
    case kActiveLoop:
      if (sound.empty()) return kNoSound;
      // A loop needs an owner, or no later call could release it.
      if (!owner) return kRefused;
      HoldLoop(sound, owner);
      return kPlayed;
    case kDragRelease:
    case kDragClick: {
      int32_t dragMode = kSoundInstant;
      const std::string drag = Choose(*record, kDragStart, dragMode);
      // A drag-start sound keeps running only if its mode is a loop, so only then is there
      // something to release when the drag ends.
      if (!drag.empty() && dragMode == kSoundLoop) ReleaseLoop(drag, owner);
      break;
    }
    default:
      break;
  }
  if (sound.empty()) return kNoSound;
  PlayEntry(sound, mode, owner);
  return kPlayed;
}

// Passes no owner, so the hover check does not apply and a loop entry in such a record is not
// started.
int32_t HOMAudioManager::PlayEventSound(const std::string& name, int32_t event) {
  if (name.empty()) return kRefused;
  return PlayEvent(name, kTargetEvent, event, nullptr);
}

int32_t HOMAudioManager::PlayGenericEvent(int32_t recordType, int32_t event) {
  if (!genericSounds_ || recordType > kTargetGameType) return kRefused;
  const char* generic = GenericRecord(recordType, event);
  if (!generic) return kNoRecord;
  // Generic records are stored as events with their sound under kOnActivate, whatever the original
  // event was. An item's kOnPickup, for example, becomes "GENERIC_ITEM_PICKUP" looked up with
  // kOnActivate.
  return PlayEventSound(generic, kOnActivate);
}

// Tries the item's own record, then its groups in list order, then the generic sound, and stops at
// the first answer other than kNoRecord. An item whose record has an empty pickup entry gives
// kNoSound, so neither a group's pickup sound nor "GENERIC_ITEM_PICKUP" is heard.
int32_t HOMAudioManager::PlayItemSounds(const std::string& name, const ItemInfo* info, int32_t event,
                                        const void* owner, bool noGeneric) {
  int32_t r = PlayEventOnce(name, kTargetItem, event, owner, true);
  if (r != kNoRecord) return r;
  if (info && !info->groups.empty() && ItemSoundData::Instance()->HasGroupSounds()) {
    for (const std::string& group : info->groups) {
      // The hover check is off because the call for the item's own name has just remembered this
      // owner; with it on, every group hover would be refused as a repeat.
      r = PlayEventOnce(group, kTargetGroup, event, owner, false);
      if (r != kNoRecord) return r;
    }
  }
  if (noGeneric) return kNoRecord;
  // Without item data there is no flag to forbid the generic sound, so it is allowed.
  if (!info || !info->disableGenericSound) return PlayGenericEvent(kTargetItem, event);
  return kNoRecord;
}

int32_t HOMAudioManager::PlayItemEvent(const HOMSoundItem* item, int32_t event, bool noGeneric) {
  if (!item) return kRefused;
  return PlayItemSounds(item->GetName(), item->GetItemInfo(), event, SoundOwner(item), noGeneric);
}

int32_t HOMAudioManager::PlayItemDataEvent(const ItemInfo* item, int32_t event) {
  if (!item) return kRefused;
  // The data record's own address is the owner here, so a loop started this way has to be released
  // with that same pointer.
  return PlayItemSounds(item->name, item, event, item, false);
}

int32_t HOMAudioManager::PlayRoomEvent(const HOMSoundRoom* room, int32_t event) {
  if (!room || !room->GetRoomInfo()) return kRefused;
  const int32_t r = PlayEvent(room->GetName(), kTargetRoom, event, SoundOwner(room));
  if (r != kNoRecord) return r;
  if (room->GetRoomInfo()->disableGenericSound) return kNoRecord;
  return PlayGenericEvent(kTargetRoom, event);
}

int32_t HOMAudioManager::PlayMinigameEvent(const HOMSoundMinigame* minigame, int32_t event) {
  const MinigameInfo* info = minigame ? minigame->GetMinigameInfo() : nullptr;
  if (!info) return kRefused;
  const void* owner = SoundOwner(minigame);
  int32_t r = PlayEvent(info->name, kTargetMinigame, event, owner);
  if (r != kNoRecord) return r;
  // The hover check is off for the same reason as with item groups: the lookup by name has already
  // noted the owner.
  r = PlayEventOnce(info->type, kTargetGameType, event, owner, false);
  if (r != kNoRecord) return r;
  if (info->disableGenericSound) return kNoRecord;
  return PlayGenericEvent(kTargetMinigame, event);
}

int32_t HOMAudioManager::PlayEffectEvent(const std::string& effectName, const void* effect, int32_t event) {
  if (!effect) return kRefused;
  const int32_t r = PlayEvent(effectName, kTargetEffect, event, effect);
  return r == kNoRecord ? PlayGenericEvent(kTargetEffect, event) : r;
}

int32_t HOMAudioManager::PlayRoomMusic(const HOMSoundRoom* room) {
  if (!room || !room->GetRoomInfo()) return kRefused;
  const ItemSoundInfo* record = ItemSoundData::Instance()->Find(room->GetName(), kTargetRoom);
  if (!record) return kNoRecord;
  // Enter is preferred to activate, and entries of other modes are skipped. If enter holds an
  // instant sound and activate a music, the activate music plays.
  for (const int32_t event : {kOnEnter, kOnActivate}) {
    int32_t mode = kSoundInstant;
    const std::string sound = Choose(*record, event, mode);
    if (!sound.empty() && (mode == kSoundMusic || mode == kSoundSet)) {
      PlayEntry(sound, mode, SoundOwner(room));
      return kPlayed;
    }
  }
  return kNoSound;
}

void HOMAudioManager::PlayEntry(const std::string& sound, int32_t mode, const void* owner) {
  audio::AudioManager& engine = audio::AudioManager::Instance();
  HOMAudio* description = GetDescription();
  switch (mode) {
    case kSoundLoop:
      // An entry without an owner stays silent, since nothing could end the loop later.
      if (!sound.empty() && owner) HoldLoop(sound, owner);
      break;
    case kSoundSting:
      if (!sound.empty()) engine.PlaySting(sound);
      break;
    case kSoundMusic:
      if (sound.empty()) break;
      // Stopping goes through the description when there is one, and straight to the engine
      // otherwise.
      if (EqualsNoCase(sound, "_stop")) {
        if (description)
          description->PlayMusic({}, {});
        else
          engine.StopMusic(false);
      } else if (description) {
        description->PlayMusic(sound, {});
      } else {
        engine.SetMusic(sound, true);
      }
      break;
    case kSoundSet:
      // No restart is asked for, so entering another room with the same set leaves the music
      // running. Without a description a set name means nothing to the engine and is ignored.
      if (description) description->PlayMusicSet(sound, false);
      break;
    default:
      if (!sound.empty()) engine.PlaySound(sound, false);
      break;
  }
}

// ---- loops held by owners

void HOMAudioManager::HoldLoop(const std::string& name, const void* owner) {
  if (!owner || name.empty()) return;
  // Held and ambient loops are both driven in the engine by name, so a held one would interfere
  // with the volume and stopping of the ambient one. Passing false only asks and leaves a running
  // fade alone.
  if (IsAmbientLoop(name, false)) {
    LOG(MSG_WARNING) << "Sound " << name << " is being used as ambient loop; ignoring this EVENT_ACTIVELOOP event!!!";
    return;
  }
  LOOP_DATA* loop = loops_.Find(name);
  // One owner counts once per loop. A second start for it would not be matched by the single
  // StopLoop that ReleaseLoop makes.
  if (loop && loop->owners.Contains(owner)) return;
  // An entry may already exist without owners, left by ReleaseLoop, and is then used again.
  if (!loop) {
    loop = new LOOP_DATA;
    loop->name = name;
    loops_.Insert(name, loop);
  }
  loop->owners.Add(owner);
  audio::AudioManager::Instance().StartLoop(name);
}

void HOMAudioManager::ReleaseLoop(const std::string& name, const void* owner) {
  if (!owner) return;
  LOOP_DATA* loop = loops_.Find(name);
  // Only an owner that holds the loop may stop it. If two owners hold one loop, StartLoop was
  // called twice, and each release makes one StopLoop call.
  if (!loop || !loop->owners.Contains(owner)) return;
  audio::AudioManager::Instance().StopLoop(name, false);
  // The entry stays in the set even when this was its last owner; ReleaseOwner or ClearLoops
  // removes it later.
  loop->owners.Remove(owner);
}

void HOMAudioManager::AddActiveLoop(const std::string& name, const void* owner) {
  // A missing owner is logged as a programming error here, whereas HoldLoop ignores it silently.
  if (!owner) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  HoldLoop(name, owner);
}

void HOMAudioManager::RemoveActiveLoop(const std::string& name, const void* owner) {
  if (!owner) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  ReleaseLoop(name, owner);
}

void HOMAudioManager::ReleaseOwner(const void* owner, bool stop) {
  if (!owner) return;
  // The names are gathered first because removing entries would change the set while it is being
  // walked.
  std::vector<std::string> emptied;
  for (LOOP_DATA* loop : loops_) {
    loop->owners.Remove(owner);
    // This also catches entries that ReleaseLoop emptied earlier, even if this owner never held
    // them.
    if (loop->owners.IsEmpty()) emptied.push_back(loop->name);
  }
  for (const std::string& name : emptied) {
    if (stop) audio::AudioManager::Instance().StopLoop(name, true);
    loops_.Remove(name);
  }
}

void HOMAudioManager::ReleaseRoomLoops(const HOMSoundRoom* room) {
  if (!room || loops_.IsEmpty()) return;
  ReleaseOwner(SoundOwner(room), true);
  // Ends early once no loop is left, as the remaining items can then hold nothing.
  for (int i = 0; i < room->GetSoundItemCount() && !loops_.IsEmpty(); ++i)
    ReleaseOwner(SoundOwner(room->GetSoundItem(i)), true);
}

void HOMAudioManager::ClearLoops(bool stopAmbient) {
  // Forgetting the last hovered owner lets the same object play its hover sound again.
  lastHoverOwner_ = nullptr;
  for (const LOOP_DATA* loop : loops_) audio::AudioManager::Instance().StopLoop(loop->name, true);
  loops_.DeleteAll();
  // The empty name selects all ambient loops, and the negative time stops them at once instead of
  // fading.
  if (stopAmbient) StopAmbient({}, -1.0f);
}

// ---- ambient loops

float HOMAudioManager::LevelOf(const AMBIENT_DATA& record) {
  if (record.state == AMBIENT_DATA::kSteady) return 1.0f;
  const float progress = record.fade.GetProgress();
  return record.state == AMBIENT_DATA::kFadingOut ? 1.0f - progress : progress;
}

const HOMAudioManager::AMBIENT_DATA* HOMAudioManager::FindAmbient(const std::string& name) const {
  // Names are matched by their case-blind hash alone. The returned pointer stays good while other
  // records are added, since the list holds each record by pointer, but not after this one is
  // removed.
  const uint32_t hash = util::HashNoCase(name);
  for (const auto& record : ambient_)
    if (record->hash == hash) return record.get();
  return nullptr;
}

bool HOMAudioManager::IsAmbientLoop(const std::string& name, bool reverse) {
  if (name.empty()) return false;
  const uint32_t hash = util::HashNoCase(name);
  for (const auto& record : ambient_) {
    if (record->hash != hash) continue;
    if (reverse && record->state == AMBIENT_DATA::kFadingOut) {
      math::Counter& fade = record->fade;
      // Mirrors the time left so that the volume carries on from where it is. With a start of 4
      // and 1 second remaining, a fade-out is at a quarter of full volume; it becomes a fade-in
      // with 3 seconds remaining, at the same level. An overrun below zero counts as zero, which
      // keeps the result from exceeding the start.
      fade.remaining = fade.remaining < 0.0f ? fade.start : fade.start - fade.remaining;
      record->state = AMBIENT_DATA::kFadingIn;
    }
    return true;
  }
  return false;
}

void HOMAudioManager::StartAmbient(const std::string& name, float fadeSeconds) {
  // A loop already in the list is not started again. If it was fading out it turns round and keeps
  // its old fade length, so fadeSeconds is not used then.
  if (name.empty() || IsAmbientLoop(name, true)) return;
  auto record = std::make_unique<AMBIENT_DATA>();
  record->name = name;
  record->fade.Start(fadeSeconds);
  record->hash = util::HashNoCase(name);
  record->state = AMBIENT_DATA::kFadingIn;
  ambient_.push_back(std::move(record));
  audio::AudioManager& engine = audio::AudioManager::Instance();
  engine.StartLoop(name);
  // Turned down right after the start, so the loop is not heard at full volume before the first
  // UpdateAmbient.
  engine.SetLoopVolume(name, 0.01f);
}

void HOMAudioManager::RemoveAmbientAt(size_t index) { ambient_.erase(ambient_.begin() + static_cast<std::ptrdiff_t>(index)); }

void HOMAudioManager::StopAmbient(const std::string& name, float fadeSeconds) {
  const bool all = name.empty();
  const uint32_t hash = all ? 0 : util::HashNoCase(name);
  // Walks backwards, so erasing a record does not shift the ones still to be visited.
  for (size_t i = ambient_.size(); i-- > 0;) {
    AMBIENT_DATA& record = *ambient_[i];
    if (!all && record.hash != hash) continue;
    if (fadeSeconds < 0.00001f) {
      // The engine call needs the record's name, so it comes before the removal, which destroys
      // the record and leaves the reference unusable.
      audio::AudioManager::Instance().StopLoop(record.name, false);
      RemoveAmbientAt(i);
    } else {
      math::Counter& fade = record.fade;
      // A loop still fading in turns round from its present volume, the reverse of what
      // IsAmbientLoop does. One already fading out keeps its course, and only the limit below can
      // change it.
      if (record.state == AMBIENT_DATA::kFadingIn) {
        fade.remaining = fade.remaining < 0.0f ? fade.start : fade.start - fade.remaining;
        record.state = AMBIENT_DATA::kFadingOut;
      } else if (record.state == AMBIENT_DATA::kSteady) {
        record.state = AMBIENT_DATA::kFadingOut;
        fade.Start(fadeSeconds);
      }
      // A request can shorten a running fade but not lengthen it. With a start of 4 and 3
      // remaining, a request for 2 sets both to 2, while a request for 6 changes nothing.
      if (fadeSeconds < fade.start) {
        fade.start = fadeSeconds;
        fade.remaining = std::min(fadeSeconds, fade.remaining);
      }
    }
    // StartAmbient keeps one record per name, so the first match is the only one.
    if (!all) break;
  }
}

void HOMAudioManager::UpdateAmbient(float seconds) {
  for (size_t i = ambient_.size(); i-- > 0;) {
    AMBIENT_DATA& record = *ambient_[i];
    // Steady loops cost no engine call per update; their volume was set once when the fade-in
    // ended.
    if (record.state == AMBIENT_DATA::kSteady) continue;
    record.fade.Tick(seconds);
    audio::AudioManager& engine = audio::AudioManager::Instance();
    if (!record.fade.IsExpired()) {
      engine.SetLoopVolume(record.name, LevelOf(record));
    } else if (record.state == AMBIENT_DATA::kFadingOut) {
      // Only a finished fade-out ends the loop. A finished fade-in is set to exactly 1 below, as
      // the last step of the fade may have fallen short of it.
      engine.StopLoop(record.name, false);
      RemoveAmbientAt(i);
    } else {
      record.state = AMBIENT_DATA::kSteady;
      engine.SetLoopVolume(record.name, 1.0f);
    }
  }
}

}  // namespace hom
