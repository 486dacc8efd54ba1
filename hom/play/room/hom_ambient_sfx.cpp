/*
 * Plays a room's background sound from one row of the ambient table: a loop, effects at random
 * intervals and a run of footsteps. SetAmbient picks the row, starts the timers and changes the
 * loop, and Tick counts the timers down and plays what is due. Refresh tests the conditions of the
 * effects and collects those allowed in eligible, so it has to run again when the state behind the
 * conditions changes. The parsed effects belong to entries; eligible only points at them.
 */
#include "hom/play/room/hom_ambient_sfx.h"

#include <cstdlib>

#include "core/random.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/sound_data.h"
#include "hom/overlay/hom_popup_manager.h"

namespace hom {

namespace {

constexpr float kLoopFadeOut = 2.0f;
constexpr float kLoopFadeIn = 5.0f;

// Drops the bracketed condition, because sounds are played and stopped under the bare name.
std::string SoundNameOf(const std::string& entry) {
  std::string name, condition;
  util::SplitBracket(entry, name, condition, '[', ']');
  return name;
}

}  // namespace

HOMAmbientSFX::~HOMAmbientSFX() { Clear(true); }

void HOMAmbientSFX::SetAmbient(const std::string& rowName, bool switchLoop) {
  stopped = false;
  // Sounds already playing are left to finish, and footstepsPlayed keeps its value for the test
  // below.
  Clear(false);
  AmbientData* table = rowName.empty() ? nullptr : AmbientData::Instance();
  row = table ? table->Find(rowName) : nullptr;
  HOMAudioManager& audio = HOMAudioManager::Instance();
  if (row) {
    if (row->intervalMin <= row->intervalMax)
      randomTimer.Start(num::Random::Global().RangeFloat(row->intervalMin, row->intervalMax));
    // A single step needs no interval; a longer run needs one above zero.
    if (!row->footstep.empty() && (row->footstepC == 1 || (row->footstepC > 0 && row->footstepInterval > 0.0f))) {
      footstepTimer.Start(row->footstepInterval);
      // A false answer counts all steps as played, so Tick adds none. Otherwise, if none has been
      // played, the timer is put below zero so that the first step does not wait out a full
      // interval.
      if (!table->TakeFootstepSkip()) {
        footstepsPlayed = row->footstepC;
      } else if (footstepsPlayed == 0) {
        footstepTimer.remaining = -1.0f;
        if (row->footstepC == 1 && HOMPopupManager::Instance().AllKeepRoomActive()) {
          audio.PlaySound(row->footstep, 1.0f);
          footstepsPlayed = 1;
        }
      }
    }
  }
  if (switchLoop) {
    if (!row || row->ambientLoop.empty()) {
      audio.StopAmbient(std::string(), kLoopFadeOut);
    } else if (!audio.IsAmbientLoop(row->ambientLoop, true)) {
      audio.StopAmbient(std::string(), kLoopFadeOut);
      audio.StartAmbient(row->ambientLoop, kLoopFadeIn);
    }
  }
  Refresh();
}

void HOMAmbientSFX::Stop() {
  if (!row) return;
  HOMAudioManager& audio = HOMAudioManager::Instance();
  for (const std::string& entry : row->sfx) {
    if (!entry.empty()) audio.StopSound(SoundNameOf(entry));
  }
  if (!row->footstep.empty()) audio.StopSound(row->footstep);
  if (!row->ambientLoop.empty()) audio.StopAmbient(row->ambientLoop, kLoopFadeOut);
}

void HOMAmbientSFX::Tick(float seconds) {
  if (!row || stopped) return;
  HOMAudioManager& audio = HOMAudioManager::Instance();
  if (!eligible.empty()) {
    randomTimer.Tick(seconds);
    if (randomTimer.IsExpired()) {
      // The check for an empty list above also guards this modulo; the timer stands still while
      // nothing is eligible.
      const SFX_ENTRY* chosen = eligible[static_cast<size_t>(std::rand()) % eligible.size()];
      audio.PlaySound(chosen->sound, 1.0f);
      randomTimer.Start(num::Random::Global().RangeFloat(row->intervalMin, row->intervalMax));
    }
  }
  // With a footstepC of 3, steps are played until footstepsPlayed reaches 3.
  if (footstepsPlayed < row->footstepC && !row->footstep.empty() && row->footstepInterval > 0.0f) {
    footstepTimer.Tick(seconds);
    if (footstepTimer.IsExpired()) {
      audio.PlaySound(row->footstep, 1.0f);
      footstepTimer.Start(row->footstepInterval);
      ++footstepsPlayed;
    }
  }
}

void HOMAmbientSFX::Refresh() {
  eligible.clear();
  if (!row) return;
  // The row's text is parsed once; later calls only test the conditions again.
  if (!row->sfx.empty() && entries.empty()) BuildEntries();
  HOMGameRMS* store = HOMGameRMS::Instance();
  // Without a store eligible stays empty, so no random effects play, not even unconditional ones.
  if (!store) return;
  for (SFX_ENTRY* entry : entries) {
    if (entry->condition.empty() || store->TestKeywords(entry->condition, false, nullptr)) eligible.push_back(entry);
  }
}

void HOMAmbientSFX::Clear(bool stop) {
  if (stop) {
    // Has to come before row is reset, since Stop reads the sound names from it.
    Stop();
    footstepsPlayed = 0;
    stopped = false;
  }
  for (SFX_ENTRY* entry : entries) delete entry;
  entries.clear();
  // Emptied together with entries, whose objects it points to.
  eligible.clear();
  row = nullptr;
}

void HOMAmbientSFX::BuildEntries() {
  if (!row) return;
  for (const std::string& text : row->sfx) {
    if (text.empty()) continue;
    auto* entry = new SFX_ENTRY;
    util::SplitBracket(text, entry->sound, entry->condition, '[', ']');
    entries.push_back(entry);
  }
}

bool HOMAmbientSFX::UpdatesParent() const { return row && row->updateParent; }

void HOMAmbientSFX::SkipFootsteps() {
  if (row) footstepsPlayed = row->footstepC;
}

}  // namespace hom
