#pragma once
// The framework's one entry to sound. Rooms, items, minigames, effects,
// overlays, actions and the game ask it in framework terms: the OnPickup
// sound of this item, the music of this room, this loop for as long as this
// item shows, this ambient loop faded in. It finds the sound in the item
// sounds table, falls back to a generic sound per event, keeps loops
// playing while one of their owners holds them, fades ambient loops in and
// out, and hands plain requests (a sound by name, music, stings, music
// sets, positions, muting) to the engine's audio manager and the framework
// sound description.
//
// Owners are opaque pointers compared by identity (an item, room or
// minigame is its own owner, see hom_sound_owners.h); an owner must be
// released (ReleaseLoop, ReleaseOwner, ReleaseRoomLoops) before it goes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/named_set.h"
#include "core/object_tracker.h"
#include "hom/audio/hom_sound_owners.h"

namespace hom {

class HOMAudio;
struct ItemSoundInfo;

// The sound events of an item record that the room, the inventory and the
// actions play.
enum ItemRecordSound : int32_t {
  kItemSoundPickUp = 0,
  kItemSoundInventoryPickUp = 1,
  kItemSoundToInventory = 3,
  kItemSoundUsedUp = 4,
  kItemSoundHover = 8,
  kItemSoundContainerOpened = 9,
  kItemSoundContainerClosed = 10,
  kItemSoundCorrect = 12,
  kItemSoundWrong = 13,
};

class HOMAudioManager {
 public:
  struct LOOP_DATA {
    std::string name;
    num::ObjectTracker<const void*> owners;  // each at most once
  };
  struct AMBIENT_DATA {
    enum State : int32_t { kFadingIn = 0, kFadingOut = 1, kSteady = 2 };
    std::string name;
    math::Counter fade;
    uint32_t hash = 0;
    int32_t state = kFadingIn;
  };
  // What an event request did.
  enum Result : int32_t {
    kRefused = 0,    // nothing looked up, or the request was refused
    kNoRecord = 1,   // the requester has no record: a caller may fall back
    kNoSound = 2,    // the record has no sound for the event
    kPlayed = 3,
  };

  // The manager, made on first use.
  static HOMAudioManager& Instance();
  // Deletes it when it was made; the next use makes a fresh one.
  static void Destroy();

  ~HOMAudioManager();
  HOMAudioManager(const HOMAudioManager&) = delete;
  HOMAudioManager& operator=(const HOMAudioManager&) = delete;

  // Makes the description through the policy object from the sound map's
  // path and starts the engine's audio manager with it (music on as the
  // policy object says). Without a sound device the manager stays without
  // description and generic sounds stay off.
  void Init(const std::string& soundMapPath, bool genericSounds);
  // Preloads the sound banks when the description defers its precaching.
  void PrecacheDeferred();
  // Releases the description and shuts the back end down.
  void Shutdown();
  // Fades the ambient loops; once a frame.
  void Tick(float seconds) { UpdateAmbient(seconds); }

  // The description while the engine's audio manager holds it; else null.
  HOMAudio* GetDescription() const;
  bool HasGenericSounds() const { return genericSounds_; }

  // Plain requests.
  void PlaySound(const std::string& name, float volume);
  void StopSound(const std::string& name);
  void StopAllSounds();
  void MuteMusic(bool mute);
  bool IsMusicMuted();
  void ResumeMusic(bool useDefault);
  void DisableMusic();
  float GetMusicPos();
  void SetMusicPos(float seconds);
  float GetMusicLength();
  void PlayMusicSet(const std::string& setName, bool restart);
  // "_stop" stops the music.
  void PlayMusic(const std::string& musicName, const std::string& stingName);

  // Event sounds: the event's sound from the record of name + "_" + type.
  int32_t PlayEvent(const std::string& name, int32_t recordType, int32_t event, const void* owner);
  int32_t PlayEventSound(const std::string& name, int32_t event);
  int32_t PlayGenericEvent(int32_t recordType, int32_t event);
  // The item's own record, then its groups', then the generic sound.
  int32_t PlayItemEvent(const HOMSoundItem* item, int32_t event, bool noGeneric);
  // The same for an item of the item table without a room object.
  int32_t PlayItemDataEvent(const ItemInfo* item, int32_t event);
  int32_t PlayRoomEvent(const HOMSoundRoom* room, int32_t event);
  // The minigame's own record, then its kind's, then the generic sound.
  int32_t PlayMinigameEvent(const HOMSoundMinigame* minigame, int32_t event);
  // An effect by its name; the effect is the owner of its loops.
  int32_t PlayEffectEvent(const std::string& effectName, const void* effect, int32_t event);
  // The music or music set the room's record starts on entry (or on
  // activation); a closing story overlay brings the room's music back so.
  int32_t PlayRoomMusic(const HOMSoundRoom* room);
  void PlayEntry(const std::string& sound, int32_t mode, const void* owner);

  // Loops held by owners.
  void AddActiveLoop(const std::string& name, const void* owner);
  void RemoveActiveLoop(const std::string& name, const void* owner);
  void HoldLoop(const std::string& name, const void* owner);
  void ReleaseLoop(const std::string& name, const void* owner);
  // Forgets the owner everywhere; loops left without owners go, stopped at
  // once when stop is set.
  void ReleaseOwner(const void* owner, bool stop);
  // The room's and its items' loops, when the room is deactivated.
  void ReleaseRoomLoops(const HOMSoundRoom* room);
  void ClearLoops(bool stopAmbient);
  const LOOP_DATA* FindLoop(const std::string& name) const { return loops_.Find(name); }
  int GetLoopRecordCount() const { return loops_.Count(); }

  // Ambient loops.
  void StartAmbient(const std::string& name, float fadeSeconds);
  // The empty name stops every ambient loop; a fade below 0.00001 s stops
  // at once.
  void StopAmbient(const std::string& name, float fadeSeconds);
  // Whether an ambient loop of the name runs; with reverse set, one fading
  // out turns round and fades in again from the level it has.
  bool IsAmbientLoop(const std::string& name, bool reverse);
  void UpdateAmbient(float seconds);
  const AMBIENT_DATA* FindAmbient(const std::string& name) const;
  int GetAmbientCount() const { return static_cast<int>(ambient_.size()); }
  // The level an ambient record is heard at now.
  static float LevelOf(const AMBIENT_DATA& record);

 private:
  HOMAudioManager() = default;

  // One lookup of an event request; the hover check runs when asked, so
  // that one request runs it once however many records it tries.
  int32_t PlayEventOnce(const std::string& name, int32_t recordType, int32_t event, const void* owner,
                        bool checkHover);
  // The item, group and generic road shared by items and item records.
  int32_t PlayItemSounds(const std::string& name, const ItemInfo* info, int32_t event, const void* owner,
                         bool noGeneric);
  void RemoveAmbientAt(size_t index);

  HOMAudio* description_ = nullptr;
  const void* lastHoverOwner_ = nullptr;
  bool genericSounds_ = false;
  num::NamedSet<LOOP_DATA*> loops_{true, true, false};
  std::vector<std::unique_ptr<AMBIENT_DATA>> ambient_;
};

}  // namespace hom
