#include "vfx/sfx_softbody.h"

#include <set>

#include "base/log.h"

namespace vfx {

SFXSoftbody::SFXSoftbody(int32_t options) : options_(options) {}

SFXSoftbody::~SFXSoftbody() = default;

bool SFXSoftbody::Load(const std::string& name, int32_t /*useCache*/) {
  // A scene reset loads its soft bodies again: one line per name is enough.
  static std::set<std::string> reported;
  if (reported.insert(name).second) LOG(MSG_WARNING) << "Unable to load soft body " << name << ": soft bodies are not available";
  loaded_ = false;
  return false;
}

void SFXSoftbody::Tick(float /*dt*/) {}

void SFXSoftbody::Render(const math::Vec2& /*view*/, float /*scale*/) {}

void SFXSoftbody::DebugDraw(const math::Vec2& /*view*/, float /*scale*/) {}

void SFXSoftbody::OnClick() {}

}  // namespace vfx
