#include "hom/fx/hom_fx_answers.h"

#include <memory>

#include "app/window_cursor.h"
#include "hom/fx/hom_chapter_overlay.h"
#include "hom/fx/hom_cursor_fx.h"
#include "hom/fx/hom_fx_behaviours.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/fx/hom_story_summary.h"
#include "hom/fx/hom_video_overlay.h"

namespace hom {

void HOMFxAnswers::StopItemTransitions(HOMRoom* room) { HOMItemTransitionManager::Instance().Stop(room, nullptr); }

bool HOMFxAnswers::StartItemTransition(const std::string& spec, const ItemInfo* info, HOMItem* item, HOMRoom* room,
                                       int32_t count) {
  HOMItemTransitionManager& manager = HOMItemTransitionManager::Instance();
  if (item) return manager.StartForItem(spec, item, room, nullptr) != nullptr;
  if (!info) return false;
  ItemTransitionRequest request;
  request.spec = spec;
  request.info = info;
  request.owner = room;
  request.count = count;
  return manager.Start(request) != nullptr;
}

bool HOMFxAnswers::ItemTransitionRuns(const ItemInfo* info) {
  HOMItemTransitionManager& manager = HOMItemTransitionManager::Instance();
  if (!info) return manager.IsGoingToInventory();
  return manager.FindActive(nullptr, info, nullptr, nullptr);
}

HOMOverlay* HOMFxAnswers::CreateChapterOverlay(ChapterInfo* chapter) { return hom::CreateChapterOverlay(chapter); }

bool HOMFxAnswers::ShowStorySummary(const std::string& name) { return HOMStorySummary::Request(name); }

HOMOverlay* HOMFxAnswers::CreateVideoOverlay(const std::string& video, const std::string& kind, HOMRoom* room) {
  return hom::CreateVideoOverlay(video, kind, room);
}

void HOMFxHookAnswers::RegisterBehaviours() { RegisterFxBehaviours(); }

void HOMFxHookAnswers::InstallCursorFX(HOMCursorFXManager* manager) {
  if (!manager) return;
  // A released cursor takes no effect (it deletes the one it is given).
  const bool takes = !WindowCursor::Instance().IsReleased();
  WindowCursor::Instance().SetEffect(std::unique_ptr<CursorEffect>(manager));
  installed_ = takes ? manager : nullptr;
}

void HOMFxHookAnswers::RemoveCursorFX() {
  if (installed_) WindowCursor::Instance().RemoveEffect();
  installed_ = nullptr;
}

void HOMFxHookAnswers::ReleaseEffects() {
  HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);
  RemoveCursorFX();
}

}  // namespace hom
