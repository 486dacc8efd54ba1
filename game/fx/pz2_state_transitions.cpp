/*
 * Sets how long screen transitions last and draws the plain fade. SetBaseTime measures a probe and
 * scales the engine's base time from it, while the fade writes its own phase and so ignores that
 * base.
 */
#include "game/fx/pz2_state_transitions.h"

#include "core/script_constants.h"
#include "gameflow/game_flow_manager.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"

namespace pz2 {

namespace {

gameflow::GameTransition* MakeFade(const std::string& /*name*/) { return new PZ2StateTransitionFade; }

}  // namespace

PZ2GameTransition::~PZ2GameTransition() = default;

PZ2StateTransition::PZ2StateTransition() {
  const float t = script::GetConstantFloat("STATE_TRANSITION_TIME", kDefaultTime);
  phase.start = phase.remaining = t;
}

uint32_t PZ2StateTransitionFade::OverlayColour() const {
  // Progress 0.5 gives 127. The clamp comes before the narrowing cast, where 300 would wrap to 44.
  const auto a = static_cast<int32_t>(GetProgress() * 255.0f);
  return Colour(static_cast<uint8_t>(a < 0 ? 0 : a > 255 ? 255 : a));
}

void PZ2StateTransitionFade::RenderOverlay() {
  Graphics* g = Graphics::Instance();
  if (!g) return;
  g->SetTexture(0, nullptr);
  ScreenVertex* v = Graphics::GetScratchVertices();
  BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, OverlayColour(), v);
  g->DrawArray(v, 6, Graphics::kTriangleList);
}

void PZ2StateTransitions::SetBaseTime() {
  // The base must be 1 while the probe is built, or an earlier call would skew the measurement. If
  // the probe then lasts 0.25 and 0.5 is wanted, the base becomes 2.
  gameflow::GameTransition::SetBaseTime(1.0f);
  float d = 0.0f;
  {
    PZ2GameTransition probe;
    probe.kindName = "dummy";
    d = probe.phase.start;
  }
  const float wanted = script::GetConstantFloat("BASE_TRANSITION_TIME", kDefaultBaseTime);
  // A kind whose phase is 0 at base 1 cannot be scaled: the base stays 1.
  if (d > 0.0f) gameflow::GameTransition::SetBaseTime(wanted / d);
}

void PZ2StateTransitions::Register() {
  gameflow::GameFlowManager::Instance().GetTransitions().RegisterTransition(kFadeName, &MakeFade, false, false);
}

}  // namespace pz2
