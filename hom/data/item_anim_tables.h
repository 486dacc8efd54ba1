#pragma once
// The design tables of the minigame item animations that name their own
// records: the effects named per item event ("infos/itemanim_effects.lua").

#include <array>
#include <string>

#include "hom/data/design_table.h"

namespace hom {

// ---- effects per item event

struct EffectAnimInfo {
  static constexpr int kEventCount = 11;
  // The events' keys in their index order ("OnStart" ... "OnRotate");
  // "unknown" for an index outside them.
  static const char* EventKey(int index);

  std::string name;
  std::array<std::string, kEventCount> effects;
};

class EffectAnimData : public DesignTable<EffectAnimInfo> {
 public:
  static EffectAnimData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  EffectAnimData();
};

}  // namespace hom
