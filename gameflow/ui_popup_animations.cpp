/*
 * Turns animations described in a Lua script into movers queued on a popup's panel. A name is
 * first resolved to one animation through a cache of sets, and PlayResolved then looks up that
 * global and works through its steps. The cached names belong to the script state now open, so
 * LoadFile closes the state and empties the cache before it reads a file.
 */
#include "gameflow/ui_popup_animations.h"

#include <cmath>
#include <cstdlib>

#include "audio/audio_manager.h"
#include "core/list_parse.h"
#include "core/scripthelper.h"
#include "ui/ui_widget.h"

namespace gameflow {

UIPopupAnimations& UIPopupAnimations::Instance() {
  static UIPopupAnimations animations;
  return animations;
}

UIPopupAnimations::UIPopupAnimations() { LoadFile(kFile); }

void UIPopupAnimations::LoadFile(const std::string& fileName) {
  CloseState();
  cache_.DeleteAll();
  LoadScript(fileName);
}

std::string UIPopupAnimations::Pick(const AnimationSet& set) const {
  if (set.animations.empty()) return {};
  // An empty set has returned above, as a modulo by zero would be undefined; with 3 names and a
  // draw of 7 the index is 1.
  return set.animations[static_cast<size_t>(std::rand()) % set.animations.size()].GetName();
}

std::string UIPopupAnimations::ResolveAnimation(const std::string& name) {
  if (const AnimationSet* set = cache_.Find(name)) return Pick(*set);
  if (!HasState() || name.empty()) return {};
  const script::LuaObject global = GetObject(name);
  if (!global.IsTable() || global.GetLength() < 1) return {};
  const script::LuaObject first = global.GetByIndex(1);
  // Held by this raw pointer until Insert passes it to cache_, so the branch that rejects the
  // first entry must delete it.
  auto* set = new AnimationSet;
  set->name.Assign(name);
  // A table first means the global is itself an animation, so the set holds its own name; a string
  // first means a list of names.
  if (first.IsTable()) {
    set->animations.emplace_back(name);
  } else if (first.IsString()) {
    for (int i = 1, n = global.GetLength(); i <= n; ++i) {
      const script::LuaObject entry = global.GetByIndex(i);
      if (!entry.IsString()) continue;
      std::vector<std::string> names;
      util::ParseStringList(names, entry.ToString());
      for (const std::string& n2 : names) set->animations.emplace_back(n2);
    }
  } else {
    delete set;
    return {};
  }
  cache_.Insert(name, set);
  return Pick(*set);
}

void UIPopupAnimations::PlayAnimation(const std::string& listName, ui::UIWidget* panel, float delay, bool hideAtEnd,
                                      ui::UIMover::EndCallback endCallback) {
  if (!panel || !HasState()) return;
  PlayResolved(ResolveAnimation(listName), panel, delay, hideAtEnd, std::move(endCallback));
}

void UIPopupAnimations::PlayResolved(const std::string& animation, ui::UIWidget* panel, float delay, bool hideAtEnd,
                                     ui::UIMover::EndCallback endCallback) {
  if (!panel || !HasState()) return;
  const script::LuaObject steps = animation.empty() ? script::LuaObject() : GetObject(animation);
  if (steps.IsTable()) {
    panel->CancelMovers();
    math::Vec2 running = panel->GetPosition();
    for (int i = 1, n = steps.GetLength(); i <= n; ++i) {
      const script::LuaObject step = steps.GetByIndex(i);
      if (!step.IsTable()) continue;
      const float duration = script::ReadFloat(step, "Duration", 1.0f);
      const std::string audio = script::ReadString(step, "Audio", "");
      // Each default leans on the value before it: Pos on the end of the last step, From on Pos,
      // To on From. After a step that ends at (100, 0), a step with only To (100, 50) runs from
      // (100, 0) to (100, 50).
      const math::Vec2 pos = script::ReadVec2(step, "Pos", running);
      math::Vec2 from = script::ReadVec2(step, "From", pos);
      math::Vec2 to = script::ReadVec2(step, "To", from);
      if (script::ReadBool(step, "RelativePos", false)) {
        const math::Vec2 base = panel->GetPos(false, true);
        from = from + base;
        to = to + base;
      }
      running = to;
      if (i == 1) panel->SetAbsPos(from);
      const std::string particles = script::ReadString(step, "PartSys", "");
      const std::string image = script::ReadString(step, "Anim", "");
      // The default of -2 stands for no fade, as only a start above -1 queues one.
      const math::Vec2 fade = script::ReadVec2(step, "XFade", {-2.0f, -2.0f});
      if (!particles.empty()) panel->AddPart(particles, 0.0f, duration);
      if (!image.empty()) panel->AddSetImage(delay, image);
      if (fade.x > -1.0f) panel->AddXFade(delay, duration, fade);
      // A step that stays in place queues no move and so carries no end callback.
      if (std::fabs(from.x - to.x) > 0.00001f || std::fabs(from.y - to.y) > 0.00001f) {
        ui::UIMover* move = panel->AddMove(delay, duration, from, to);
        if (move && endCallback) move->endCallback = endCallback;
      }
      if (!audio.empty() && audio::AudioManager::Exists()) audio::AudioManager::Instance().PlaySound(audio, false);
    }
  }
  // Outside the table test, so a panel with no animation to play is still hidden.
  if (hideAtEnd) panel->AddHide();
}

}  // namespace gameflow
