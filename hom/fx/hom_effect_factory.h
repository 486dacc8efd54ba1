#pragma once
// The effect manager: makes named effects from the effect table
// ("infos/effects.lua") through a registry of kinds, keeps the effects it
// is asked to list sorted by layer, ticks and draws them, and keeps the
// particle systems stopped effects leave behind until their last particle
// has died. The in-game state ticks it once a frame and draws it in two
// passes: effects of a negative layer under the held item and the popups'
// top pass, those of layer 0 or more over them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/meta_factory.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"
#include "hom/play/hom_fx_services.h"

namespace part2d {
class Part2DSystem;
}

namespace hom {

struct EffectInfo;

class HOMEffectFactory {
 public:
  using Registry = num::MetaFactory1<HOMEffect, const EffectInfo*>;

  // What a creator asks for.
  struct CREATE_DATA {
    const EffectInfo* info = nullptr;
    HOMItem* owner = nullptr;
    ui::UIWidget* widget = nullptr;
    std::string parameters;
    math::Vec2 position{0.0f, 0.0f};
    math::Vec2 target{0.0f, 0.0f};
    int32_t layer = -1;
    // Started and put on the list; otherwise handed back unstarted.
    bool startAndList = true;
    bool followOwner = false;
    bool followMouse = false;
    bool ownsRecord = false;
  };

  // A particle system an effect left behind, drawn until it has no live
  // particle.
  struct PART_DATA {
    part2d::Part2DSystem* system = nullptr;
    // 0 and 1 are drawn in the lower pass, 2 and 3 in the upper one.
    int32_t layer = 0;
    float lastStep = 0.0f;
    // Goes back to the particle pool rather than being deleted.
    bool pooled = false;
    bool drawOverPopups = false;
  };

  // What the passes need to know of the popups; the in-game state's view of
  // the popup manager unless a test sets its own.
  struct PopupState {
    bool blocking = false;
    bool modal = false;
  };
  using PopupQuery = PopupState (*)();

  static HOMEffectFactory& Instance();
  // The registry, filled with the built-in kinds on first use; a kind name
  // is added only once.
  static Registry& GetRegistry();

  ~HOMEffectFactory();
  HOMEffectFactory(const HOMEffectFactory&) = delete;
  HOMEffectFactory& operator=(const HOMEffectFactory&) = delete;

  // "name" or "name[parameters]": the parameters run from the first "[" to
  // the last "]"; a spec starting with "[" is a name as a whole. Null for a
  // name the effect table does not hold.
  HOMEffect* CreateByName(std::string_view spec, const math::Vec2& position, const math::Vec2& target,
                          bool startAndList, int32_t layer, HOMItem* owner, ui::UIWidget* widget);
  HOMEffect* CreateFromInfo(const EffectInfo* info, const math::Vec2& position, const math::Vec2& target,
                            const std::string& parameters, bool startAndList, int32_t layer, HOMItem* owner,
                            bool ownsRecord);
  HOMEffect* Create(const CREATE_DATA& data);

  // Effects of a negative layer and the particles of layers 0 and 1 run
  // with the lower step, the rest with the upper one (the lower one when
  // the upper is negative).
  void Tick(float lowerStep, float upperStep);
  void RenderLower(const math::Vec2& offset, float scale);
  void RenderUpper(const math::Vec2& offset, float scale);

  // Takes a listed effect off the list, stopped (once) and deleted when
  // asked; false when it is not listed.
  bool Remove(HOMEffect* effect, bool stopAndDelete);
  bool Contains(const HOMEffect* effect) const;
  // A listed effect someone holds: once finished it is stopped but stays
  // listed (neither ticked nor drawn) until Remove, so the holder's pointer
  // stays good.
  void Hold(HOMEffect* effect);
  // Nothing for a null system or one already adopted.
  void AdoptParticles(part2d::Part2DSystem* system, int32_t layer, bool pooled, bool drawOverPopups);
  // Deletes every listed effect and every adopted system.
  void Clear();

  const std::vector<HOMEffect*>& GetEffects() const { return effects_; }
  const std::vector<PART_DATA>& GetParticles() const { return particles_; }
  // How many listed effects, from the first, the upper pass draws (those
  // of layer 0 and up); the lower pass draws the rest.
  int32_t GetSplit() const { return split_; }
  void SetPopupQuery(PopupQuery query) { popupQuery_ = query; }

 private:
  HOMEffectFactory();
  void SortByLayer();
  void RenderParticles(const math::Vec2& offset, float scale, int32_t layer, const PopupState& popups);
  void ReleaseSystem(const PART_DATA& entry);
  PopupState Popups() const;
  bool IsHeld(const HOMEffect* effect) const;

  std::vector<HOMEffect*> effects_;
  int32_t split_ = 0;
  std::vector<PART_DATA> particles_;
  std::vector<HOMEffect*> held_;
  PopupQuery popupQuery_ = nullptr;
};

// The built-in kinds, each under its registered names (done by the
// registry on first use).
void RegisterEffectKinds(HOMEffectFactory::Registry& registry);

}  // namespace hom
