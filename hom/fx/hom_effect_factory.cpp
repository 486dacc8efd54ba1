#include "hom/fx/hom_effect_factory.h"

#include <algorithm>

#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "core/screen_metrics.h"
#include "hom/data/effect_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

// The in-game state's view: a blocking popup is a dimmed engine popup, a
// modal one a shown popup that counts as open. A modal overlay is neither:
// a minigame's effects and the particles a find leaves run and show over
// the minigame's own overlay.
HOMEffectFactory::PopupState PopupManagerState() {
  HOMEffectFactory::PopupState state;
  HOMPopupManager& popups = HOMPopupManager::Instance();
  state.blocking = popups.GetBlockingEnginePopups() > 0;
  state.modal = popups.GetShownModal() > 0;
  return state;
}

}  // namespace

HOMEffectFactory& HOMEffectFactory::Instance() {
  static HOMEffectFactory instance;
  return instance;
}

HOMEffectFactory::Registry& HOMEffectFactory::GetRegistry() {
  static Registry* registry = [] {
    auto* made = new Registry();
    RegisterEffectKinds(*made);
    return made;
  }();
  return *registry;
}

HOMEffectFactory::HOMEffectFactory() {
  particles_.reserve(20);
  GetRegistry();
}

HOMEffectFactory::~HOMEffectFactory() {
  for (HOMEffect* effect : effects_) delete effect;
  effects_.clear();
  // The particle pool may be gone at exit; an adopted system is then only
  // deleted.
  for (const PART_DATA& entry : particles_) {
    if (entry.pooled && part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(entry.system);
    else if (!entry.pooled) delete entry.system;
  }
  particles_.clear();
}

HOMEffect* HOMEffectFactory::CreateByName(std::string_view spec, const math::Vec2& position, const math::Vec2& target,
                                          bool startAndList, int32_t layer, HOMItem* owner, ui::UIWidget* widget) {
  std::string_view name = spec;
  std::string parameters;
  const size_t open = spec.find('[');
  const size_t close = spec.rfind(']');
  if (open != std::string_view::npos && open > 0 && close != std::string_view::npos && close > open) {
    name = spec.substr(0, open);
    parameters = std::string(spec.substr(open + 1, close - open - 1));
  }
  const EffectData* table = EffectData::Instance();
  const EffectInfo* info = table ? table->PickVariant(name) : nullptr;
  if (!info) return nullptr;
  CREATE_DATA data;
  data.info = info;
  data.owner = owner;
  data.widget = widget;
  data.parameters = std::move(parameters);
  data.position = position;
  data.target = target;
  data.layer = layer;
  data.startAndList = startAndList;
  return Create(data);
}

HOMEffect* HOMEffectFactory::CreateFromInfo(const EffectInfo* info, const math::Vec2& position,
                                            const math::Vec2& target, const std::string& parameters, bool startAndList,
                                            int32_t layer, HOMItem* owner, bool ownsRecord) {
  if (!info) return nullptr;
  CREATE_DATA data;
  data.info = info;
  data.owner = owner;
  data.parameters = parameters;
  data.position = position;
  data.target = target;
  data.layer = layer;
  data.startAndList = startAndList;
  data.ownsRecord = ownsRecord;
  return Create(data);
}

HOMEffect* HOMEffectFactory::Create(const CREATE_DATA& data) {
  if (!data.info) return nullptr;
  HOMEffect* effect = GetRegistry().Create(data.info->type, data.info);
  if (!effect) return nullptr;
  effect->record = data.info;
  effect->parameters = data.parameters.empty() ? data.info->defaultParams : data.parameters;
  if (data.widget) {
    effect->targetWidget = data.widget;
    effect->followOwner = data.followOwner;
  } else if (data.owner) {
    effect->ownerItem = data.owner;
    effect->followOwner = data.followOwner;
  } else {
    effect->followMouse = data.followMouse;
  }
  effect->position = data.position;
  effect->target = data.target;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  effect->offset = {data.info->offsetX * screen.inverseWidth, data.info->offsetY * screen.inverseHeight};
  effect->ownsRecord = data.ownsRecord;
  if (data.startAndList) {
    effect->layer = data.layer;
    effect->Start();
    effects_.push_back(effect);
    SortByLayer();
  }
  return effect;
}

void HOMEffectFactory::Tick(float lowerStep, float upperStep) {
  const float upper = upperStep < 0.0f ? lowerStep : upperStep;
  bool removed = false;
  // From the last to the first, so finished effects leave on the way; an
  // effect may list new ones while it ticks, which come after it.
  for (size_t i = effects_.size(); i-- > 0;) {
    if (i >= effects_.size()) continue;
    HOMEffect* effect = effects_[i];
    // One that finished as it started (nothing to show) goes untouched.
    if (!effect->finished) effect->Tick(effect->layer < 0 ? lowerStep : upper);
    if (!effect->finished || IsHeld(effect)) continue;
    // Its own tick has stopped it already.
    auto at = std::find(effects_.begin(), effects_.end(), effect);
    if (at != effects_.end()) effects_.erase(at);
    delete effect;
    removed = true;
  }
  if (removed) SortByLayer();
  for (size_t i = particles_.size(); i-- > 0;) {
    PART_DATA& entry = particles_[i];
    const float step = entry.layer <= 1 ? lowerStep : upper;
    entry.lastStep = step;
    entry.system->Update(step);
    if (entry.system->HasLiveParticles()) continue;
    const PART_DATA gone = entry;
    particles_.erase(particles_.begin() + static_cast<std::ptrdiff_t>(i));
    ReleaseSystem(gone);
  }
}

void HOMEffectFactory::RenderParticles(const math::Vec2& offset, float scale, int32_t layer, const PopupState& popups) {
  for (const PART_DATA& entry : particles_) {
    if (entry.layer != layer) continue;
    if (layer >= 2 && popups.blocking && !(entry.drawOverPopups && entry.lastStep > 0.0f)) continue;
    entry.system->Render(offset, scale);
  }
}

void HOMEffectFactory::RenderLower(const math::Vec2& offset, float scale) {
  const PopupState popups = Popups();
  RenderParticles(offset, scale, 0, popups);
  // The negative layers close the list.
  for (size_t i = static_cast<size_t>(split_); i < effects_.size(); ++i)
    if (!effects_[i]->hidden && !effects_[i]->finished) effects_[i]->Render(offset, scale);
  RenderParticles(offset, scale, 1, popups);
}

void HOMEffectFactory::RenderUpper(const math::Vec2& offset, float scale) {
  const PopupState popups = Popups();
  if (popups.modal) return;
  RenderParticles(offset, scale, 2, popups);
  // Layers 0 and up open the list.
  for (size_t i = 0; i < static_cast<size_t>(split_) && i < effects_.size(); ++i)
    if (!effects_[i]->hidden && !effects_[i]->finished) effects_[i]->Render(offset, scale);
  RenderParticles(offset, scale, 3, popups);
}

bool HOMEffectFactory::Remove(HOMEffect* effect, bool stopAndDelete) {
  auto at = std::find(effects_.begin(), effects_.end(), effect);
  if (at == effects_.end()) return false;
  // Stopped while still listed, so what it leaves behind goes where listed
  // effects' leftovers go; a finished effect has had its stop already.
  if (stopAndDelete && !effect->finished) effect->OnStop();
  effects_.erase(std::find(effects_.begin(), effects_.end(), effect));
  held_.erase(std::remove(held_.begin(), held_.end(), effect), held_.end());
  if (stopAndDelete) delete effect;
  SortByLayer();
  return true;
}

bool HOMEffectFactory::Contains(const HOMEffect* effect) const {
  return std::find(effects_.begin(), effects_.end(), effect) != effects_.end();
}

void HOMEffectFactory::Hold(HOMEffect* effect) {
  if (Contains(effect) && !IsHeld(effect)) held_.push_back(effect);
}

bool HOMEffectFactory::IsHeld(const HOMEffect* effect) const {
  return std::find(held_.begin(), held_.end(), effect) != held_.end();
}

void HOMEffectFactory::AdoptParticles(part2d::Part2DSystem* system, int32_t layer, bool pooled, bool drawOverPopups) {
  if (!system) return;
  for (const PART_DATA& entry : particles_)
    if (entry.system == system) return;
  PART_DATA entry;
  entry.system = system;
  entry.layer = std::clamp(layer, 0, 3);
  entry.pooled = pooled;
  entry.drawOverPopups = drawOverPopups;
  particles_.push_back(entry);
}

void HOMEffectFactory::Clear() {
  // Deleting an effect may hand its particles over; they go below with the
  // rest.
  std::vector<HOMEffect*> listed;
  listed.swap(effects_);
  held_.clear();
  for (HOMEffect* effect : listed) delete effect;
  split_ = 0;
  std::vector<PART_DATA> adopted;
  adopted.swap(particles_);
  for (const PART_DATA& entry : adopted) ReleaseSystem(entry);
  for (const PART_DATA& entry : particles_) ReleaseSystem(entry);
  particles_.clear();
}

void HOMEffectFactory::SortByLayer() {
  // Highest layer first; the upper pass takes layers 0 and up, the lower
  // one the negative layers, however the list mixes them.
  std::stable_sort(effects_.begin(), effects_.end(),
                   [](const HOMEffect* a, const HOMEffect* b) { return a->layer > b->layer; });
  split_ = 0;
  while (split_ < static_cast<int32_t>(effects_.size()) && effects_[static_cast<size_t>(split_)]->layer >= 0) ++split_;
}

void HOMEffectFactory::ReleaseSystem(const PART_DATA& entry) {
  if (entry.pooled) part2d::Part2DCache::Instance().Release(entry.system);
  else delete entry.system;
}

HOMEffectFactory::PopupState HOMEffectFactory::Popups() const {
  return popupQuery_ ? popupQuery_() : PopupManagerState();
}

}  // namespace hom
