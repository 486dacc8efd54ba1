#pragma once
// The transitions' and effects' answers to what the rooms, items and
// actions ask of them (hom/play/hom_fx_services.h) and to the framework
// core's calls (hom/core/hom_fx_hooks.h). The framework's composition root
// installs them.

#include <cstdint>
#include <string>

#include "hom/core/hom_fx_hooks.h"
#include "hom/fx/hom_fx_effects.h"
#include "hom/play/hom_fx_services.h"

namespace hom {

class HOMFxAnswers : public HOMFxServices {
 public:
  void StopItemTransitions(HOMRoom* room) override;
  bool StartItemTransition(const std::string& spec, const ItemInfo* info, HOMItem* item, HOMRoom* room,
                           int32_t count) override;
  bool ItemTransitionRuns(const ItemInfo* info) override;
  HOMOverlay* CreateChapterOverlay(ChapterInfo* chapter) override;
  bool ShowStorySummary(const std::string& name) override;
  // The teleport-hint popup, for the room list of a TELEPORT_HINT action.
  bool RequestTeleportHint(const std::string& list) override;
  // A tutorial step's message box; null when the panel is not loaded.
  HOMOverlay* CreateTutorialOverlay(tutorial::TutorialInfo* record, const std::string& panel) override;
  HOMOverlay* CreateVideoOverlay(const std::string& video, const std::string& kind, HOMRoom* room) override;
  // Listed with the effect manager, kept (stopped) once finished until
  // released, so the holder may still ask whether it runs.
  HOMEffect* CreateEffectByName(const std::string& name, const math::Vec2& position, const math::Vec2& size) override;
  void ReleaseEffect(HOMEffect* effect) override;
  // Made unstarted and unlisted for the caller to drive.
  HOMEffect* CreateItemEffect(const std::string& name, const math::Vec2& position, const math::Vec2& size,
                              int32_t layer, HOMItem* owner) override;
};

// The effect manager's answers to the item transitions.
class HOMFxEffectAnswers : public HOMFxEffects {
 public:
  // A listed effect of its own new record (name and kind alike), drawn
  // over the scene and its popups, so a find's shatter shows over the
  // minigame it was found in too.
  bool StartRoomEffect(HOMRoom* room, const std::string& spec, float duration, const math::Vec2& position,
                       const math::Vec2& size) override;
  // Pooled particles left to the manager over the room's effects.
  bool HandOverParticles(part2d::Part2DSystem* particles) override;
};

class HOMFxHookAnswers : public HOMFxHooks {
 public:
  void RegisterBehaviours() override;
  void InstallCursorFX(HOMCursorFXManager* manager) override;
  void ReleaseEffects() override;
  // The cursor effects the custom cursor owns now (null when none).
  static HOMCursorFXManager* InstalledCursorFX() { return installed_; }
  // Takes the cursor effects off the custom cursor.
  static void RemoveCursorFX();

 private:
  static inline HOMCursorFXManager* installed_ = nullptr;
};

}  // namespace hom
