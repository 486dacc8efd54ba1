#include "engine/cutscene_subsystem.h"

#include "cutscene/vfx_entry_cache.h"

namespace engine {

void CutsceneSubsystem::Teardown() { cutscene::VFXEntryCache::Instance().Flush(); }

}  // namespace engine
