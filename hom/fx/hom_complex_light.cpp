/*
 * Run builds the mechanism once and Update then polls it. Load reads the Lua table, opens the
 * light scene as a room effect and collects lamp records that start unlit; Update compares each
 * lamp's condition with the light it holds. Once the done condition holds, Update switches for
 * good to the fade, which ends by setting done. The lamps' light pointers come from the scene, so
 * they mean nothing once scene_ is gone. The cursor keeps its own on and off state beside all
 * this.
 */
#include "hom/fx/hom_complex_light.h"

#include "app/window_cursor.h"
#include "base/log.h"
#include "core/scripthelper.h"
#include "core/state_cache.h"
#include "hom/core/hom_game_rms.h"
#include "hom/fx/hom_complex_gears.h"
#include "hom/fx/hom_room_fx_kinds.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_fx.h"
#include "vfx/vfx_light_scene.h"

namespace hom {

namespace {

// A light scene's own colour for a lamp (the scene's default).
constexpr uint32_t kLampColour = 0xFFFFFFFFu;
// However long a table's lamp list, no more are read.
constexpr int kMaxLamps = 256;

// An empty condition counts as not met, so a table without KeywordDone never starts its fade. The
// same answer comes back while there is no keyword store.
bool KeywordsHold(const std::string& condition, const HOMRoom* room) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return !condition.empty() && store && store->TestKeywords(condition, false, room);
}

}  // namespace

HOMComplexLight::HOMComplexLight(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom)
    : HOMAction(target, row, actionRoom) {
  // Both subscriptions pass this as the owner that the static handlers cast back, so the
  // destructor has to withdraw them before the object goes.
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &HOMComplexLight::OnItemGone);
  HOMRoomCache::Instance().activated.Subscribe(this, &HOMComplexLight::OnRoomChanged);
}

HOMComplexLight::~HOMComplexLight() {
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDestroyed).Unsubscribe(this);
  HOMRoomCache::Instance().activated.Unsubscribe(this);
  // Clear gives the cursor back even if OnFinish never ran; closing the scene itself is left to
  // OnFinish.
  Clear();
}

HOMAction* HOMComplexLight::Create(HOMItem* target, ActionInfo* row, HOMRoom* room) {
  return new HOMComplexLight(target, row, room);
}

void HOMComplexLight::Run() {
  if (!room) {
    LOG(MSG_BADDATA) << "Warning!!! Complex light requires a valid room!!!";
    done = true;
    return;
  }
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << "Warning!!! Complex light needs VAR1 to be set!!!";
    done = true;
    return;
  }
  // Load also returns false for a mechanism whose done condition already holds, so finishing here
  // is not always an error.
  if (!Load()) done = true;
}

bool HOMComplexLight::Load() {
  const std::string& name = Var1();
  // From here on each return has to release the state; a new early exit must do the same.
  script::LuaState* state = script::StateCache::Instance().Acquire(kDataFile);
  if (!state) return false;
  const script::LuaObject table = script::GetGlobal(state, name);
  if (!table.IsTable()) {
    LOG(MSG_ERROR) << "Unable to find entry " << name << " in complex light data!!!";
    script::StateCache::Instance().Release(state);
    return false;
  }
  const std::string image = script::ReadString(table, "LightImg", "");
  std::string lightItem = script::ReadString(table, "LightItem", "");
  lightCursor_ = script::ReadString(table, "LightCursor", "");
  doneCondition_ = script::ReadString(table, "KeywordDone", "");
  fade_ = math::Counter(script::ReadFloat(table, "FadeOutTime", 0.5f), 0.0f);
  fade_.Restart();
  toggleLights_ = script::ReadBool(table, "ToggleLights", false);
  // The item becomes a nested parameter of the room effect: image "a" with item "b" gives
  // "lightscene[a[b]]", and without an item just "lightscene[a]".
  if (!lightItem.empty()) lightItem = "[" + lightItem + "]";
  if (!lightCursor_.empty()) {
    persistentCursor_ = script::ReadBool(table, "PersistentCursor", false);
    // The cursor goes on before the checks below, so a load that fails after this point still
    // holds it until Clear runs.
    SetCursor(true);
  }
  if (KeywordsHold(doneCondition_, room)) {
    LOG(MSG_COMMENT) << "Complex light " << name << " already ended; not loading again";
    script::StateCache::Instance().Release(state);
    return false;
  }
  HOMRoomFX* effect = room->StartRoomFX("lightscene[" + image + lightItem + "]");
  auto* lightScene = dynamic_cast<HOMRoomLightScene*>(effect);
  scene_ = lightScene ? lightScene->GetScene() : nullptr;
  if (!scene_) {
    LOG(MSG_ERROR) << "Failed to create lightscene lighting[" << image << "] !!!";
    // An effect was started but is no usable light scene; marking it finished keeps it from
    // staying on in the room.
    if (effect) effect->finished = true;
    script::StateCache::Instance().Release(state);
    return false;
  }
  const script::LuaObject lights = script::GetField(table, "Lights");
  if (lights.IsTable()) {
    const int count = std::min(lights.GetLength(), kMaxLamps);
    // Lua arrays count from 1, so the last index read is count itself.
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = lights[i];
      if (!entry.IsTable()) continue;
      auto lamp = std::make_unique<LampRecord>();
      lamp->image = script::ReadString(entry, "Image", "");
      lamp->keyword = script::ReadString(entry, "Keyword", "");
      const std::string itemName = script::ReadString(entry, "Item", "");
      lamp->item = room->FindItem(itemName);
      if (!lamp->item) {
        LOG(MSG_BADDATA) << "Warning!!! Could not find item " << itemName << " for complex light!!!";
        continue;
      }
      // The record has no light yet; the first Update whose condition holds adds it.
      lamps_.push_back(std::move(lamp));
    }
  }
  script::StateCache::Instance().Release(state);
  return true;
}

void HOMComplexLight::Update(float dt) {
  if (done) return;
  if (fading_) {
    // Expiry is tested before the tick, so the darkness set by the last tick stands for one more
    // Update before done ends the action.
    if (fade_.IsExpired()) {
      done = true;
      return;
    }
    fade_.Tick(dt);
    // Darkness is the complement of the fade's progress: at 0.25 it is 0.75, at 1 the dark is
    // gone.
    if (scene_) scene_->darkness = 1.0f - fade_.GetProgress();
    return;
  }
  if (KeywordsHold(doneCondition_, room)) {
    // The dimming itself begins with the next Update. From then on neither lamps nor the done
    // condition are looked at, so clearing the keyword does not bring the dark back.
    fade_.Restart();
    fading_ = true;
    return;
  }
  for (const std::unique_ptr<LampRecord>& lamp : lamps_) {
    // Without ToggleLights a lamp latches: once lit it stays lit, whatever its keyword or item
    // does later.
    if (lamp->light && !toggleLights_) continue;
    if (!lamp->item || !scene_) continue;
    // A lamp with no keyword follows its item's visibility instead.
    const bool holds = lamp->keyword.empty() ? lamp->item->IsVisible() : KeywordsHold(lamp->keyword, room);
    // The light pointer doubles as the lit flag, so a condition that holds for many frames adds
    // just one light. The item's centre is read at that moment and not followed afterwards.
    if (holds && !lamp->light) {
      lamp->light = scene_->AddLight(lamp->image, lamp->item->GetCenter(true), kLampColour);
    } else if (!holds && toggleLights_ && lamp->light) {
      scene_->RemoveLight(lamp->light);
      lamp->light = nullptr;
    }
  }
  // Dropped while another room was current; back now that its own is.
  if (!lightCursor_.empty() && !cursorApplied_) SetCursor(true);
  // A held cursor is asked for every frame: the pointer's choice is made
  // anew from each frame's requests.
  if (cursorApplied_)
    if (WindowCursorManager* cursors = WindowCursorManager::Instance())
      cursors->RequestCursorByName(lightCursor_, true, false);
}

void HOMComplexLight::OnFinish() {
  if (room && scene_) room->StopRoomFXOf(scene_, false);
  // Cleared so that neither Update nor OnItemGone can reach the scene after its room effect was
  // told to stop.
  scene_ = nullptr;
  Clear();
}

void HOMComplexLight::Clear() {
  // The lights go with the scene's room effect, not one by one.
  lamps_.clear();
  SetCursor(false);
}

// Switches the lamp cursor on or off, with cursorApplied_ making repeated calls harmless. Clear
// runs from both OnFinish and the destructor, and the second call must not ask for the default
// cursor again over one set since.
void HOMComplexLight::SetCursor(bool on) {
  WindowCursorManager* cursors = WindowCursorManager::Instance();
  if (on) {
    if (lightCursor_.empty() || cursorApplied_) return;
    if (cursors) cursors->RequestCursorByName(lightCursor_, true, true);
    cursorApplied_ = true;
    return;
  }
  if (!cursorApplied_) return;
  cursorApplied_ = false;
  if (cursors) cursors->RequestDefaultCursor(false, true);
}

void HOMComplexLight::OnItemGone(HOMItem* item, void* owner, intptr_t) {
  auto* self = static_cast<HOMComplexLight*>(owner);
  for (auto it = self->lamps_.begin(); it != self->lamps_.end(); ++it) {
    if ((*it)->item != item) continue;
    // The scene would go on showing the light after its record is erased, so it is taken out
    // first.
    if ((*it)->light && self->scene_) self->scene_->RemoveLight((*it)->light);
    self->lamps_.erase(it);
    // The erase has invalidated the iterator, so the loop must not go on.
    return;
  }
}

void HOMComplexLight::OnRoomChanged(HOMRoom* current, void* owner, intptr_t) {
  auto* self = static_cast<HOMComplexLight*>(owner);
  // Just the cursor is dropped; the scene and the lamps stay as they are for the return to this
  // room.
  if (current != self->room && !self->persistentCursor_) self->SetCursor(false);
}

void RegisterComplexMechanisms(HOMActionFactory& factory) {
  // Once only: registering again would move the keywords behind those the
  // game registered since, whose order is kept.
  if (factory.IsRegistered("COMPLEX_LIGHT")) return;
  // This keyword stands for all four in the check above, so the four have to stay registered
  // together.
  factory.Register("COMPLEX_LIGHT", &HOMComplexLight::Create, false);
  factory.Register("COMPLEX_GEARS", &HOMComplexGears::Create, false);
  factory.Register("START_GEAR", &HOMActionStartGear::CreateStart, false);
  factory.Register("STOP_GEAR", &HOMActionStartGear::CreateStop, false);
}

}  // namespace hom
