/*
 * Forwards requests from rooms, items and actions to the managers that carry them out: item
 * transitions, overlays, effects and the custom cursor. Most answers are thin calls on singletons;
 * the longer ones settle who owns a new object and what happens when none can be made. Effects
 * handed out by name are held by the factory until the caller releases them. The one piece of
 * state kept here is the pointer to the installed cursor effects, which the cursor itself owns.
 */
#include "hom/fx/hom_fx_answers.h"

#include <memory>

#include "app/window_cursor.h"
#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/effect_data.h"
#include "hom/fx/hom_chapter_overlay.h"
#include "hom/fx/hom_complex_light.h"
#include "hom/fx/hom_cursor_fx.h"
#include "hom/fx/hom_env_critter.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/fx/hom_fx_behaviours.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/fx/hom_room_fx_kinds.h"
#include "hom/fx/hom_story_summary.h"
#include "hom/fx/hom_teleport_hint.h"
#include "hom/fx/hom_tutorial_ui.h"
#include "hom/fx/hom_video_overlay.h"
#include "hom/play/action/hom_action_factory.h"
#include "ui/ui_manager.h"

namespace hom {

void HOMFxAnswers::StopItemTransitions(HOMRoom* room) { HOMItemTransitionManager::Instance().Stop(room, nullptr); }

// A given item decides the path, and info and count then go unused. Without an item the request is
// built from info, and with neither nothing starts.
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
  // A null info asks the broader question, whether something is on its way to the inventory.
  if (!info) return manager.IsGoingToInventory();
  return manager.FindActive(nullptr, info, nullptr, nullptr);
}

// The hom:: prefix picks the free function; without it the name would find this method, which
// would call itself without end.
HOMOverlay* HOMFxAnswers::CreateChapterOverlay(ChapterInfo* chapter) { return hom::CreateChapterOverlay(chapter); }

bool HOMFxAnswers::ShowStorySummary(const std::string& name) { return HOMStorySummary::Request(name); }

HOMOverlay* HOMFxAnswers::CreateTutorialOverlay(tutorial::TutorialInfo* record, const std::string& panel) {
  // The panel is loaded on the first message that needs it.
  if (ui::UIManagerAlive && !ui::UIManager::Instance().FindPanel(panel))
    ui::UIManager::Instance().LoadPanel("ui/" + panel + ".ui");
  // The overlay looks up its panel itself, so it is built first and deleted again when the panel
  // or the record is missing.
  auto* overlay = new HOMTutorialUI(record, panel);
  if (!record || !overlay->GetPanel()) {
    delete overlay;
    return nullptr;
  }
  return overlay;
}

bool HOMFxAnswers::RequestTeleportHint(const std::string& list) {
  return HOMTeleportHintUI::RequestFromList(list, nullptr);
}

HOMOverlay* HOMFxAnswers::CreateVideoOverlay(const std::string& video, const std::string& kind, HOMRoom* room) {
  return hom::CreateVideoOverlay(video, kind, room);
}

HOMEffect* HOMFxAnswers::CreateEffectByName(const std::string& name, const math::Vec2& position,
                                            const math::Vec2& size) {
  HOMEffectFactory& manager = HOMEffectFactory::Instance();
  HOMEffect* effect = manager.CreateByName(name, position, size, true, 1, nullptr, nullptr);
  // The hold is what lets the caller keep asking a finished effect; ReleaseEffect has to end it.
  if (effect) manager.Hold(effect);
  return effect;
}

void HOMFxAnswers::ReleaseEffect(HOMEffect* effect) { HOMEffectFactory::Instance().Remove(effect, true); }

HOMEffect* HOMFxAnswers::CreateItemEffect(const std::string& name, const math::Vec2& position, const math::Vec2& size,
                                          int32_t layer, HOMItem* owner) {
  HOMEffect* effect = HOMEffectFactory::Instance().CreateByName(name, position, size, false, layer, owner, nullptr);
  if (effect) effect->layer = layer;
  return effect;
}

bool HOMFxEffectAnswers::StartRoomEffect(HOMRoom* room, const std::string& spec, float duration,
                                         const math::Vec2& position, const math::Vec2& size) {
  (void)room;
  std::string name, parameters;
  // A spec of "glow[3]" gives the name "glow" and the parameters "3"; a spec without a name makes
  // nothing.
  util::SplitBracket(spec, name, parameters, '[', ']');
  if (name.empty()) return false;
  auto record = std::make_unique<EffectInfo>();
  record->name = name;
  record->type = name;
  record->duration = duration;
  // The effect owns its record from here on.
  HOMEffect* effect =
      HOMEffectFactory::Instance().CreateFromInfo(record.get(), position, size, parameters, true, 0, nullptr, true);
  if (!effect) {
    LOG(MSG_WARNING) << "No room effect of the kind '" << name << "' for '" << spec << "'";
    return false;
  }
  // Gives up the pointer without deleting the record, which the effect now has. On the failing
  // path above, the unique_ptr still deletes it, so the factory must leave the record alone when
  // it returns null.
  record.release();
  return true;
}

// True means the particles now belong to the factory, so the caller must not delete them.
bool HOMFxEffectAnswers::HandOverParticles(part2d::Part2DSystem* particles) {
  if (!particles) return false;
  HOMEffectFactory::Instance().AdoptParticles(particles, 2, true, true);
  return true;
}

void HOMFxHookAnswers::RegisterBehaviours() {
  RegisterFxBehaviours();
  RegisterRoomFXKinds();
  HOMEnvCritterItem::Register();
  RegisterComplexMechanisms(HOMActionFactory::Instance());
}

void HOMFxHookAnswers::InstallCursorFX(HOMCursorFXManager* manager) {
  if (!manager) return;
  // A released cursor takes no effect (it deletes the one it is given).
  const bool takes = !WindowCursor::Instance().IsReleased();
  WindowCursor::Instance().SetEffect(std::unique_ptr<CursorEffect>(manager));
  // Ownership has passed to the cursor either way. When the cursor was released the manager is
  // already deleted, so null is stored rather than a dangling pointer.
  installed_ = takes ? manager : nullptr;
}

// Touches the cursor only when effects were installed through InstallCursorFX, so a second call
// does nothing.
void HOMFxHookAnswers::RemoveCursorFX() {
  if (installed_) WindowCursor::Instance().RemoveEffect();
  installed_ = nullptr;
}

void HOMFxHookAnswers::ReleaseEffects() {
  // Transitions stop before the factory is cleared, because a running one could still add effects
  // or particles to it afterwards.
  HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);
  HOMEffectFactory::Instance().Clear();
  RemoveCursorFX();
}

}  // namespace hom
