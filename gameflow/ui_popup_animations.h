#pragma once
// The scripted show and hide animations of the engine popups, read from
// "infos/popup_anim.lua". A global of that file is an animation (an array of
// steps: a move, a fade, an image, a particle effect and a sound) or a list
// of names of animations, one of which is picked at random each time. A
// resolved list is kept; playing an animation queues its steps as movers on
// the panel.

#include <cstdint>
#include <string>
#include <vector>

#include "core/hashed_name.h"
#include "core/named_set.h"
#include "core/state_holder.h"
#include "ui/ui_mover.h"

namespace ui {
class UIWidget;
}

namespace gameflow {

class UIPopupAnimations : public script::StateHolder {
 public:
  static constexpr const char* kFile = "infos/popup_anim.lua";

  struct AnimationSet {
    util::HashedName name;
    std::vector<util::HashedName> animations;
  };

  // Built on first use, which reads the file.
  static UIPopupAnimations& Instance();

  // Reads an animation file (replacing what was read and the resolved lists).
  void LoadFile(const std::string& fileName);
  // The animation to play for a name (an animation, or a random member of a
  // list); empty when there is none.
  std::string ResolveAnimation(const std::string& name);
  // Resolves the list name and plays the animation on the panel: the panel's
  // movers are cancelled, the first step places it, and every step queues
  // its movers; hideAtEnd hides the panel after the last step. The end
  // callback goes on every move of the animation.
  void PlayAnimation(const std::string& listName, ui::UIWidget* panel, float delay, bool hideAtEnd,
                     ui::UIMover::EndCallback endCallback = {});
  // The same for an animation already resolved.
  void PlayResolved(const std::string& animation, ui::UIWidget* panel, float delay, bool hideAtEnd,
                    ui::UIMover::EndCallback endCallback = {});

  int32_t CachedCount() const { return cache_.Count(); }
  const AnimationSet* FindCached(const std::string& name) const { return cache_.Find(name); }

 private:
  UIPopupAnimations();
  std::string Pick(const AnimationSet& set) const;

  num::NamedSet<AnimationSet*> cache_{true, true, false};
};

}  // namespace gameflow
