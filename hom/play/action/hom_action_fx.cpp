/*
 * Starts effects, room effects, sounds and cutscenes from action rows. Each Run marks the action
 * done first, checks what it needs, and then passes the work to the room or to one of the audio
 * managers, so a bad row costs a log line and no waiting. Vars often act as switches here: that
 * Var3 is filled, or how Var2 begins, matters more than the full text.
 */
#include "hom/play/action/hom_action_fx.h"

#include <utility>

#include "app/input_mouse.h"
#include "audio/audio_manager.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/sound_data.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_cutscene.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_fx.h"

namespace hom {

namespace {

// Layers between an effect and its item: just in front, or in front of
// everything the item's neighbours can be.
constexpr int32_t kEffectLayerNear = 1;
constexpr int32_t kEffectLayerFront = 9999;
// A full-screen cutscene lies in front of the room's layers.
constexpr int32_t kFullScreenCutsceneLayer = -2;

}  // namespace

void HOMActionCreateEffect::Run() {
  done = true;
  if (!item) {
    LOG(MSG_BADDATA) << RowName() << " Create effect needs a valid item!";
    return;
  }
  if (!room) {
    LOG(MSG_BADDATA) << RowName() << " Create effect needs a valid room!";
    return;
  }
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Create effect need at least Var1 set!";
    return;
  }
  // A Var2 that names no item of the room ends up as null, the same as an empty Var2, and is not
  // logged.
  HOMItem* second = Var2().empty() ? nullptr : room->GetItems().FindByName(Var2());
  // Any text in Var3 selects the front, even "0".
  const int32_t offset = Var3().empty() ? kEffectLayerNear : kEffectLayerFront;
  HOMItem* made = nullptr;
  if (atCursor) {
    // Centres the effect on the pointer: with the pointer at (0.5, 0.5) and an item Size of (0.2,
    // 0.1), the corner lies at (0.4, 0.45).
    const math::Vec2 place = input::Mouse::Instance().GetPosition(0) - item->Size * 0.5f;
    // Smaller layers lie in front, so the offset is subtracted: an item on layer 10 gets its
    // effect on 9, or on -9989 with Var3 set. CreateItemEffect below takes the offset itself
    // instead.
    made = room->SpawnItemEffect(Var1(), place, item->Size, item->Layer - offset, second);
  } else {
    made = room->CreateItemEffect(Var1(), item, second, offset);
  }
  if (!made) LOG(MSG_BADDATA) << RowName() << " Create effect failed, " << Var1() << " does not exist!!!";
}

void HOMActionRoomFX::Run() {
  done = true;
  if (!room) {
    LOG(MSG_BADDATA) << RowName() << " Room effect needs a valid room!";
    return;
  }
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Room effect need at least Var1 set!";
    return;
  }
  // Var1 "rain" with Var2 "0.5" becomes "rain[0.5]"; starting and stopping build the text alike.
  const std::string spec = Var2().empty() ? Var1() : Var1() + "[" + Var2() + "]";
  if (!add) {
    room->StopRoomFX(spec, true);
    return;
  }
  // Looked up by Var1 alone, so an effect that already runs is not started again with a different
  // Var2.
  if (room->FindRoomFX(Var1())) {
    LOG(MSG_COMMENT) << "Room effect " << Var1() << " already exists!!!";
    return;
  }
  room->StartRoomFX(spec);
}

void HOMActionTriggerSound::Run() {
  done = true;
  const std::string& sound = Var1();
  const std::string& kind = Var2();
  // Only this plain form insists on Var1; the kinds below pass it on even when it is empty.
  if (kind.empty()) {
    if (sound.empty()) LOG(MSG_BADDATA) << RowName() << " Sound need at least Var1 set!";
    else audio::AudioManager::Instance().PlaySound(sound, false);
    return;
  }
  if (util::EqualsNoCase(kind, "event")) {
    HOMAudioManager::Instance().PlayEventSound(sound, kOnActivate);
    return;
  }
  audio::AudioManager& engine = audio::AudioManager::Instance();
  if (util::EqualsNoCase(kind, "loop")) {
    LOG(MSG_COMMENT) << "You are using TRIGGER_SOUND to start a loop -- are you sure you know what you are doing?";
    engine.StartLoop(sound);
  } else if (util::EqualsNoCase(kind, "sting")) {
    engine.PlaySting(sound);
  } else if (util::EqualsNoCase(kind, "music")) {
    engine.SetMusic(sound, true);
  } else if (util::EqualsNoCase(kind, "set")) {
    HOMAudioManager::Instance().PlayMusicSet(sound, !Var3().empty());
  } else {
    // A kind that matches none of the words above is not an error: the sound plays as if Var2 were
    // empty.
    engine.PlaySound(sound, false);
  }
}

void HOMActionStartCutscene::Run() {
  done = true;
  if (!room) {
    LOG(MSG_BADDATA) << RowName() << " Start cutscene needs valid room!";
    return;
  }
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Start cutscene need at least Var1 set!";
    return;
  }
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const auto width = static_cast<float>(screen.width);
  const auto height = static_cast<float>(screen.height);
  int32_t x = 0, y = 0, w = static_cast<int32_t>(screen.width), h = static_cast<int32_t>(screen.height);
  int32_t layer = kFullScreenCutsceneLayer;
  // The cutscene covers the item when Var2 is empty or starts with "0". Any other Var2, such as
  // "1", keeps the full screen set up above, as does an action without an item.
  if (item && (Var2().empty() || Var2()[0] == '0')) {
    const math::Vec2 at = item->GetWorldPosition(true);
    // Positions and sizes of items are fractions of the screen while Init takes whole pixels: 0.25
    // on a width of 1024 gives 256. The cast cuts off any remainder.
    x = static_cast<int32_t>(at.x * width);
    y = static_cast<int32_t>(at.y * height);
    w = static_cast<int32_t>(item->Size.x * width);
    h = static_cast<int32_t>(item->Size.y * height);
    layer = item->Layer - 1;
  }
  auto* scene = new HOMItemCutscene(room);
  scene->SavesState = false;
  scene->RestoresState = false;
  scene->Init(Var1(), Var1(), x, y, w, h, layer, std::string());
  // Nothing here deletes the scene; from now on the room's item list holds it.
  room->GetItems().Add(scene);
  // A list being walked is sorted once the walk is over.
  room->SortItemsByLayer(!room->GetItems().IsLocked());
}

void RegisterFxActions(HOMActionFactory& factory) {
  using Creator = HOMAction* (*)(HOMItem*, ActionInfo*, HOMRoom*);
  const std::pair<const char*, Creator> kinds[] = {
      {"CREATE_EFFECT",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionCreateEffect(t, r, m, false); }},
      {"CREATE_EFFECT_CURSOR",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionCreateEffect(t, r, m, true); }},
      {"ADD_ROOMFX",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionRoomFX(t, r, m, true); }},
      {"REMOVE_ROOMFX",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionRoomFX(t, r, m, false); }},
      {"TRIGGER_SOUND",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionTriggerSound(t, r, m); }},
      {"START_CUTSCENE",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionStartCutscene(t, r, m); }},
  };
  // With replace false, a keyword that is already registered keeps its creator.
  for (const auto& [keyword, create] : kinds) factory.Register(keyword, create, false);
}

}  // namespace hom
