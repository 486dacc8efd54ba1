#pragma once
// The splash kinds of the other cutscene effects: "uianim" (an animated
// panel; its file names the panel, which stays hidden while its pictures
// fly) and "PartCutscene" (keyframed particle groups). Each is acquired by
// name from the effect cache, runs its timelines from the start and stays
// for its own length unless the page says otherwise.

#include <string>

#include "gameflow/boot_loader.h"

namespace cutscene {
class VFXEntry;
}

namespace gameflow {

class BootLoaderCutscene : public BootLoaderState {
 public:
  BootLoaderCutscene(BootLoader* owner, std::string typeName) : BootLoaderState(owner), type_(std::move(typeName)) {}
  // Gives the effect back to the effect cache.
  ~BootLoaderCutscene() override;
  bool Load(const std::string& name) override;
  void Tick(float dt) override;
  void Render() override;
  bool IsValid() const override { return effect_ != nullptr; }
  cutscene::VFXEntry* GetEffect() const { return effect_; }

 private:
  std::string type_;
  cutscene::VFXEntry* effect_ = nullptr;
};

}  // namespace gameflow
