#pragma once
// hom::HOMAmbientSFX: the ambient sound of one room: one row of the ambient
// table ("infos/ambientsfx.lua") played as a looping background that
// cross-fades between rooms, random short sounds at random waits, and a
// number of footsteps when the room is entered. The policy object makes one
// for a room the first time the room starts its ambient; the room keeps it
// until it unloads, ticks it while it is the active, interactive room and
// stops it when it is deactivated. Keyword conditions of the random sounds
// are tested only in Refresh (on SetAmbient and when the room applies
// changed keywords).

#include <cstdint>
#include <string>
#include <vector>

#include "core/counter.h"

namespace hom {

struct AmbientInfo;

class HOMAmbientSFX {
 public:
  struct SFX_ENTRY {
    std::string sound;
    std::string condition;  // empty: always eligible
  };

  HOMAmbientSFX() = default;
  virtual ~HOMAmbientSFX();
  HOMAmbientSFX(const HOMAmbientSFX&) = delete;
  HOMAmbientSFX& operator=(const HOMAmbientSFX&) = delete;

  // With switchLoop the room's loop takes over from the loops playing.
  virtual void SetAmbient(const std::string& rowName, bool switchLoop);
  virtual void Stop();
  virtual void Tick(float seconds);
  virtual void Refresh();
  virtual void Clear(bool stop);
  virtual void BuildEntries();

  bool UpdatesParent() const;
  bool HasSameRecord(const HOMAmbientSFX* other) const { return other && other->row == row; }
  void SkipFootsteps();

  const AmbientInfo* row = nullptr;
  bool stopped = false;
  int32_t footstepsPlayed = 0;
  math::Counter footstepTimer;
  std::vector<SFX_ENTRY*> entries;
  std::vector<SFX_ENTRY*> eligible;
  math::Counter randomTimer;
};

}  // namespace hom
