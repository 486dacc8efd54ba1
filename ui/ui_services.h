#pragma once
// What the UI toolkit asks of subsystems that stand beside it rather than
// below it: the audio back end plays the widgets' sounds, the links panel of
// the game flow sees every panel the UI manager loads, and the particle
// systems lend the effects the movers run round a widget. Until the
// composition root installs its own (SetUIServices), sounds are silent,
// loaded panels go nowhere and there are no particles. Tests install
// recording ones.

#include <cstdint>
#include <memory>
#include <string>

#include "core/vec.h"

namespace ui {

class UIWidget;

// A particle system lent to the UI; deleting it gives the system back.
class UIParticles {
 public:
  virtual ~UIParticles() = default;
  virtual int32_t GetGroupCount() const = 0;
  // The group's particle capacity, and the particles alive in it.
  virtual int32_t GetGroupCapacity(int32_t group) const = 0;
  virtual int32_t GetLiveCount(int32_t group) const = 0;
  // One particle of the group at the point; false when the group is full.
  virtual bool SpawnParticle(int32_t group, const math::Vec2& at) = 0;
  // One particle of every group that is not secondary, at a random point
  // between the two.
  virtual void SpawnAlongLine(const math::Vec2& from, const math::Vec2& to) = 0;
  virtual void Update(float dt) = 0;
  virtual void Render(const math::Vec2& offset, float scale) = 0;
};

class UIServices {
 public:
  virtual ~UIServices() = default;
  // Plays the named sound once at full volume ("button_over", "button_press"
  // or a widget's own).
  virtual void PlaySound(const std::string& /*name*/) {}
  // Called with every panel LoadPanel adds, after the version tags.
  virtual void OnPanelLoaded(UIWidget* /*panel*/) {}
  // A ready particle system of the particle file, or null.
  virtual std::unique_ptr<UIParticles> AcquireParticles(const std::string& /*file*/) { return nullptr; }
};

UIServices& GetUIServices();
// Null goes back to the silent defaults; the installer keeps the object alive.
void SetUIServices(UIServices* services);

}  // namespace ui
