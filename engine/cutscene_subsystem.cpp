#include "engine/cutscene_subsystem.h"

#include "cutscene/cutscene_effect_source.h"
#include "cutscene/vfx_entry_cache.h"
#include "cutscene/particle_cutscene.h"
#include "cutscene/ui_cutscene.h"
#include "cutscene/video.h"
#include "editor/particle_editor.h"
#include "editor/ui_cutscene_editor.h"
#include "editor/video_editor.h"
#include "ui/widgets/ui_effects.h"

namespace engine {

void CutsceneSubsystem::StartUp() {
  ui::SetEffectSource(&cutscene::CutsceneEffectSource::Instance());
  cutscene::VideoEditor::Install();
  cutscene::UICutsceneEditor::Install();
  cutscene::ParticleEditor::Install();
}

void CutsceneSubsystem::Teardown() { cutscene::VFXEntryCache::Instance().Flush(); }

void CutsceneSubsystem::Shutdown() {
  // The effects the rooms gave back as the states closed drop their pictures
  // and masks while the renderer and the mask cache are still there.
  cutscene::VFXEntryCache::Instance().Flush(true);
  if (ui::GetEffectSource() == &cutscene::CutsceneEffectSource::Instance()) ui::SetEffectSource(nullptr);
  cutscene::Video::SetEditorMaker(nullptr);
  cutscene::UICutscene::SetEditorMaker(nullptr);
  cutscene::ParticleSystem::SetEditorMaker(nullptr);
}

}  // namespace engine
