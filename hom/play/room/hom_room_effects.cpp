// The room's effects: effect items played on its items, room-wide effects
// started from "kind[param]", and the background scenes its items show.

#include <algorithm>
#include <string>
#include <vector>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_fx.h"

namespace hom {

// Puts effect items on the room's items and starts, finds and stops the effects that cover the
// whole room. Effect items join items_ beside the ordinary ones and set sortPending_, while
// room-wide effects are kept in effects_. StartRoomFX splits a spec into a kind and a parameter,
// and the later finds and stops match on that name, that pair or the effect's engine object. The
// stop methods end an effect or flag it finished but leave its pointer in the list, so the
// searches skip finished entries.
HOMItemEffect* HOMRoom::SpawnItemEffect(const std::string& name, const math::Vec2& position, const math::Vec2& size,
                                        int32_t layer, HOMItem* target) {
  auto* item = new HOMItemEffect(this, nullptr);
  item->KindName = "effect";
  item->SavesState = false;
  item->RestoresState = false;
  item->InitFromFractions(name, std::string(), position, size, layer, std::string());
  if (!item->Effect) {
    delete item;
    return nullptr;
  }
  // The pixel rectangle rounds: the effect sits where it was asked to.
  item->Position = item->HomePosition = position;
  item->Size = item->HomeSize = size;
  item->SetWatchedItem(target);
  items_.Add(item);
  sortPending_ = true;
  return item;
}

// Unlike SpawnItemEffect, this takes its place from the item itself and follows it afterwards.
// Null comes back for an empty name, a null item or an effect that could not be built, so callers
// must check the result.
HOMItem* HOMRoom::CreateItemEffect(const std::string& name, HOMItem* item, HOMItem* second, int32_t layerOffset) {
  if (name.empty() || !item) return nullptr;
  math::Vec2 position, size;
  item->GetPosition(&position, &size);
  auto* effect = new HOMItemEffect(this, second);
  effect->KindName = "effect";
  effect->SavesState = false;
  effect->RestoresState = false;
  // The offset is subtracted, and a lower layer lies further in front: an item on layer 5 gets its
  // effect on layer 4 with offset 1, and on layer -9994 with offset 9999.
  effect->InitFromFractions(name, std::string(), position, size, item->Layer - layerOffset, std::string());
  if (!effect->Effect) {
    delete effect;
    return nullptr;
  }
  effect->Position = effect->HomePosition = position;
  effect->Size = effect->HomeSize = size;
  effect->SetWatchedItem(item);
  effect->FollowWatched = true;
  effect->SetSubscribed(true);
  items_.Add(effect);
  sortPending_ = true;
  return effect;
}

void HOMRoom::StopItemEffect(HOMItemEffect* item, bool now) {
  if (item) item->StopEffect(now);
}

void HOMRoom::RemoveItemEffects(const std::string& name, const HOMItem* item) {
  if (name.empty() || !item) return;
  // The matches are gathered first, so no effect is stopped while items_ is still being walked.
  std::vector<HOMItemEffect*> playing;
  for (HOMItem* candidate : items_.items)
    if (auto* effect = dynamic_cast<HOMItemEffect*>(candidate);
        effect && effect->WatchedItem == item && util::EqualsNoCase(effect->Name, name))
      playing.push_back(effect);
  for (HOMItemEffect* effect : playing) StopItemEffect(effect, true);
}

HOMRoomFX* HOMRoom::StartRoomFX(const std::string& spec) {
  std::string name = spec, parameter;
  // The first '[' and the last ']' count, so "zoom[a[1]]" gives the kind "zoom" and the parameter
  // "a[1]". Without a proper pair the whole spec is taken as the kind.
  const size_t open = spec.find('['), close = spec.rfind(']');
  if (open != std::string::npos && close != std::string::npos && open < close) {
    name = spec.substr(0, open);
    parameter = spec.substr(open + 1, close - open - 1);
  }
  HOMRoomFX* effect = HOMRoomFXFactory::Instance().Create(name, this);
  if (!effect) {
    LOG(MSG_WARNING) << "Unable to start room effect " << spec;
    return nullptr;
  }
  // Both are set before the effect is added, because OnStart reads the parameters.
  effect->name = name;
  effect->param = parameter;
  AddRoomEffect(effect);
  if (effect->finished) {
    LOG(MSG_ERROR) << "Unable to start room effect " << spec;
    // The pointer leaves the list before the delete, so effects_ never holds a dead effect.
    effects_.erase(std::find(effects_.begin(), effects_.end(), effect));
    delete effect;
    return nullptr;
  }
  return effect;
}

HOMRoomFX* HOMRoom::FindRoomFX(const std::string& name) const {
  // Walks from the back, so the newest running effect of the name wins. Testing i before the
  // decrement keeps the unsigned index from wrapping on an empty list.
  for (size_t i = effects_.size(); i-- > 0;)
    if (effects_[i] && !effects_[i]->finished && util::EqualsNoCase(effects_[i]->name, name)) return effects_[i];
  return nullptr;
}

// An empty name or a null object matches anything; with both left out, the newest running effect
// is returned.
HOMRoomFX* HOMRoom::FindRoomFX(const std::string& name, const void* object) const {
  for (size_t i = effects_.size(); i-- > 0;) {
    const HOMRoomFX* effect = effects_[i];
    if (!effect || effect->finished) continue;
    if (!name.empty() && !util::EqualsNoCase(effect->name, name)) continue;
    if (object && effect->GetEffectObject() != object) continue;
    return effects_[i];
  }
  return nullptr;
}

void HOMRoom::StopRoomFXOf(const void* object, bool graceful) {
  // Effects that run no engine object answer null, so a null object would otherwise stop all of
  // those.
  if (!object) return;
  for (HOMRoomFX* effect : effects_) {
    if (!effect || effect->finished || effect->GetEffectObject() != object) continue;
    // End lets a kind fade out over later frames; setting the flag directly skips the fade.
    if (graceful) effect->End();
    else effect->finished = true;
  }
}

void HOMRoom::StopRoomFX(const std::string& name, bool graceful) {
  for (HOMRoomFX* effect : effects_) {
    if (!effect || effect->finished) continue;
    // Rebuilds the spec so that "snow[2]" stops only the snow started with 2, while plain "snow"
    // stops snow with any parameter.
    const std::string spec = effect->param.empty() ? effect->name : effect->name + "[" + effect->param + "]";
    if (!util::EqualsNoCase(effect->name, name) && !util::EqualsNoCase(spec, name)) continue;
    if (graceful) effect->End();
    else effect->finished = true;
  }
}

void HOMRoom::AddBackgroundScene(background::BGScene* scene) {
  // A scene is held at most once, and null is ignored.
  if (scene && std::find(backgroundScenes_.begin(), backgroundScenes_.end(), scene) == backgroundScenes_.end())
    backgroundScenes_.push_back(scene);
}

void HOMRoom::RemoveBackgroundScene(background::BGScene* scene) {
  backgroundScenes_.erase(std::remove(backgroundScenes_.begin(), backgroundScenes_.end(), scene),
                          backgroundScenes_.end());
}

}  // namespace hom
