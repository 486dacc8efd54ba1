#pragma once
// hom::HOMComplexLight ("COMPLEX_LIGHT[name]"): a room kept dark by a light
// scene whose light follows the pointer, with lamps that come on over room
// items as the items show or as keywords are set, an optional lamp cursor,
// and a fade of the dark once the done keyword holds. The mechanisms are
// the global tables of "infos/complex_lights.lua", named by Var1. The
// action stays in the background of its room and ends with the fade.

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "hom/play/action/hom_action.h"

namespace vfx {
class VFXLightObj;
class VFXLightScene;
}  // namespace vfx

namespace hom {

class HOMActionFactory;

class HOMComplexLight : public HOMAction {
 public:
  static constexpr const char* kDataFile = "infos/complex_lights.lua";

  struct LampRecord {
    vfx::VFXLightObj* light = nullptr;  // null while unlit
    HOMItem* item = nullptr;
    std::string keyword;
    std::string image;
  };

  HOMComplexLight(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom);
  ~HOMComplexLight() override;

  void Run() override;
  void OnFinish() override;
  void Update(float dt) override;
  bool IsBlocking() const override { return false; }
  bool IsPersistent() const override { return true; }
  // The running mechanism never times out: it ends with its fade.
  bool IsDone() const override { return done; }

  void SetCursor(bool on);

  const std::vector<std::unique_ptr<LampRecord>>& GetLamps() const { return lamps_; }
  vfx::VFXLightScene* GetScene() const { return scene_; }
  bool IsFading() const { return fading_; }
  bool IsCursorApplied() const { return cursorApplied_; }
  const std::string& GetCursorName() const { return lightCursor_; }

  static HOMAction* Create(HOMItem* target, ActionInfo* row, HOMRoom* room);

 private:
  bool Load();
  void Clear();
  static void OnItemGone(HOMItem* item, void* owner, intptr_t value);
  static void OnRoomChanged(HOMRoom* room, void* owner, intptr_t value);

  std::vector<std::unique_ptr<LampRecord>> lamps_;
  vfx::VFXLightScene* scene_ = nullptr;
  std::string lightCursor_;
  std::string doneCondition_;
  math::Counter fade_{0.5f, -1.0f};
  bool fading_ = false;
  bool cursorApplied_ = false;
  bool persistentCursor_ = false;
  bool toggleLights_ = false;
};

// COMPLEX_LIGHT, COMPLEX_GEARS, START_GEAR and STOP_GEAR.
void RegisterComplexMechanisms(HOMActionFactory& factory);

}  // namespace hom
