/*
 * Hooks popups so that showing or hiding one adds movers to its panel, and runs the sparkle panels
 * those movers start. FadeIn adds one fade; FadeOut adds a fade and then a hide, and that order
 * must hold, since the hide ends the popup. The fade's constructor does the heavy work: it settles
 * the widget, requests sparkles for a popup smaller than the screen and renders the snapshot drawn
 * later. Sparkle panels share per-file particle counts owned by the singleton, and Update must run
 * regularly to retire them.
 */
#include "game/fx/pz2_popup_animations.h"

#include <algorithm>
#include <cstdio>

#include "anim/part2d_cache.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "base/log.h"
#include "core/string_util.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/script_constants.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "ui/ui_manager.h"

namespace pz2 {

namespace {

constexpr const char* kSource = "pz2_popup_animations";

// Holding the pointer in a function-local static lets Destroy empty it and a later Instance call
// build a fresh object.
std::unique_ptr<PZ2PopupAnimations>& Slot() {
  static std::unique_ptr<PZ2PopupAnimations> slot;
  return slot;
}

// Rounds a screen side up to a texture side: 1280 gives 2048, 1024 stays 1024, and 0 or 1 gives 2.
// The cap at 0x40000000 stops the shift from overflowing to zero and looping forever.
uint32_t PowerOfTwoAtLeast(uint32_t n) {
  uint32_t p = 2;
  while (p < n && p < 0x40000000u) p <<= 1;
  return p;
}

// Within 2 % of the screen's width and 3 % of its height on every side.
bool CoversScreen(const math::Vec2& p, const math::Vec2& s) {
  // A popup at x 0.01 with width 0.98 ends at 0.99 and passes across; at x 0.05 it fails whatever
  // its width.
  return !(p.x > 0.02f || p.x + s.x < 0.98f || p.y > 0.03f || p.y + s.y < 0.97f);
}

}  // namespace

// ------------------------------------------------------------ the hooks and panels

PZ2PopupAnimations& PZ2PopupAnimations::Instance() {
  std::unique_ptr<PZ2PopupAnimations>& slot = Slot();
  // The constructor is private, so std::make_unique could not reach it.
  if (!slot) slot.reset(new PZ2PopupAnimations);
  return *slot;
}

void PZ2PopupAnimations::Destroy() {
  std::unique_ptr<PZ2PopupAnimations>& slot = Slot();
  if (!slot) return;
  // The panels go before the slot is reset, because a panel's destructor subtracts its counts from
  // a budget this object owns.
  for (Sparkles& s : slot->sparkles_)
    if (ui::UIManagerAlive && ui::UIManager::Instance().HasPanel(s.panel))
      ui::UIManager::Instance().RemovePanel(s.panel, true);
  slot->sparkles_.clear();
  slot.reset();
}

// The duration is read once here, so a later change of the constant has no effect on an existing
// instance.
PZ2PopupAnimations::PZ2PopupAnimations()
    : fadeDuration_(script::GetConstantFloat("FADE_EFFECT_DURATION", 0.25f)) {}

void PZ2PopupAnimations::ExcludePopup(const std::string& name) {
  if (!IsExcluded(name)) excluded_.push_back(name);
}

bool PZ2PopupAnimations::IsExcluded(const std::string& name) const {
  return std::any_of(excluded_.begin(), excluded_.end(),
                     [&](const std::string& e) { return util::EqualsNoCase(e, name); });
}

// Exclusions are consulted only here, so ExcludePopup has to come before this call. Panels added
// to the manager afterwards get no hooks until it runs again.
void PZ2PopupAnimations::InstallPopupHooks() {
  if (!ui::UIManagerAlive) return;
  ui::UIManager& ui = ui::UIManager::Instance();
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  for (size_t i = 0; i < ui.GetPanelCount(); ++i) {
    gameflow::UIPopup* popup = popups.FindPopupOfPanel(ui.GetPanel(i));
    if (!popup || IsExcluded(popup->name)) continue;
    // The raw instance pointer travels as the callback value and comes back as the hooks' second
    // argument.
    popup->SetStartCallback(&FadeIn, this);
    popup->SetEndCallback(&FadeOut, this);
  }
}

bool PZ2PopupAnimations::FadeIn(gameflow::UIPopup* popup, void* value) {
  if (!popup || !popup->panel) return false;
  auto* self = static_cast<PZ2PopupAnimations*>(value);
  const float duration = self ? self->fadeDuration_ : Instance().fadeDuration_;
  popup->panel->AddMover(new PZ2UIFade(popup->panel, 0.0f, duration, 0.0f, 1.0f));
  return true;
}

bool PZ2PopupAnimations::FadeOut(gameflow::UIPopup* popup, void* value) {
  if (!popup || !popup->panel) return false;
  auto* self = static_cast<PZ2PopupAnimations*>(value);
  const float duration = self ? self->fadeDuration_ : Instance().fadeDuration_;
  // Saved before the flag is forced on; the hide mover carries the value and restores it when it
  // ends.
  const bool saved = popup->countsAsOpen;
  // Until it is gone the popup still holds the screen.
  popup->countsAsOpen = true;
  popup->panel->AddMover(new PZ2UIFade(popup->panel, 0.0f, duration, 1.0f, 0.0f));
  popup->panel->AddMover(new PZ2UIHide(popup->panel, popup, saved));
  return true;
}

PZ2PopupAnimations::Budget* PZ2PopupAnimations::GetBudget(const std::string& file) {
  for (const auto& b : budgets_)
    if (b->file == file) return b.get();
  // Each record is allocated separately, so the raw pointers panels keep stay valid when the
  // vector grows.
  budgets_.push_back(std::make_unique<Budget>());
  budgets_.back()->file = file;
  return budgets_.back().get();
}

PZ2PopupAnimFX* PZ2PopupAnimations::AddSparkles(ui::UIWidget* above, const math::Vec2& position,
                                                const math::Vec2& size, const std::string& file) {
  if (!ui::UIManagerAlive) return nullptr;
  ui::UIManager& ui = ui::UIManager::Instance();
  char name[48];
  // The running number gives each panel its own name; the prefix and any int32_t fit in the 48
  // bytes.
  std::snprintf(name, sizeof name, "popup_anim_code_panel_%d", nextPanel_++);
  auto* fx = new PZ2PopupAnimFX;
  ui.AddPanel(fx);
  fx->Setup(name, position, size);
  fx->SetEffect(file);
  fx->SetVisible(true);
  // Just above the faded widget: a popup opened over it later covers the sparkles.
  if (above && ui.HasPanel(above))
    if (ui::UIWidget* next = ui.GetPanel(static_cast<size_t>(ui.GetPanelIndex(above)) + 1); next && next != fx)
      ui.MovePanelBelow(fx, next);
  sparkles_.push_back({fx, 0.0f, false});
  return fx;
}

void PZ2PopupAnimations::Update(float dt) {
  for (Sparkles& s : sparkles_) {
    s.age += dt;
    if (s.panel->IsFinished() || s.age > kMaxSparkleAge) s.done = true;
  }
  // Walking backwards keeps the indices still to be visited valid after an erase. The pointer is
  // copied first because the erase destroys its entry.
  for (size_t i = sparkles_.size(); i-- > 0;) {
    if (!sparkles_[i].done) continue;
    PZ2PopupAnimFX* panel = sparkles_[i].panel;
    sparkles_.erase(sparkles_.begin() + static_cast<std::ptrdiff_t>(i));
    if (ui::UIManagerAlive && ui::UIManager::Instance().HasPanel(panel))
      ui::UIManager::Instance().RemovePanel(panel, true);
    else
      delete panel;
  }
}

// ------------------------------------------------------------ the sparkle panel

PZ2PopupAnimFX::PZ2PopupAnimFX() = default;

PZ2PopupAnimFX::~PZ2PopupAnimFX() {
  // Without this, a panel removed with particles still alive, for instance by the age limit, would
  // keep its share of the budget occupied for good.
  GiveBackCounts();
  if (system_ && part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(system_);
  system_ = nullptr;
}

bool PZ2PopupAnimFX::ContainsPoint(const math::Vec2& /*point*/) const { return false; }
bool PZ2PopupAnimFX::HitTestInteractive(const math::Vec2& /*point*/) { return false; }

void PZ2PopupAnimFX::GiveBackCounts() {
  if (budget_)
    for (int32_t g = 0; g < PZ2PopupAnimations::kGroups; ++g) budget_->live[static_cast<size_t>(g)] -= own_[static_cast<size_t>(g)];
  // Zeroing the own counts makes a second call harmless: SetEffect and the destructor can both run
  // it without subtracting twice.
  own_.fill(0);
}

void PZ2PopupAnimFX::SetEffect(const std::string& file) {
  // Must precede the change of budget_, so that the counts return to the record they were taken
  // from.
  GiveBackCounts();
  if (system_ && part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(system_);
  system_ = part2d::Part2DCache::Instance().Acquire(file);
  budget_ = system_ ? PZ2PopupAnimations::Instance().GetBudget(file) : nullptr;
  if (!system_) LOG(MSG_WARNING) << kSource << ": no particles in " << file << "; the popup fades without sparkles";
}

// Spawns one burst, scaled by the panel's area and cut to what the shared budget has left. A panel
// of 0.5 by 0.5 has area factor 0.5, so a group with capacity 200 asks for 100; if 150 are already
// live, it gets 50.
void PZ2PopupAnimFX::Emit() {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float mx = 10.0f * m.inverseWidth;
  const float my = 10.0f * m.inverseWidth;
  const math::Vec2 p = GetPosition(), s = GetSize();
  const float area = 2.0f * s.x * s.y;
  num::Random& random = num::Random::Global();
  const int32_t groups = std::min(system_->GetGroupCount(), PZ2PopupAnimations::kGroups);
  for (int32_t g = 0; g < groups; ++g) {
    part2d::Part2DGroup* group = system_->GetGroup(g);
    if (!group) continue;
    const int32_t capacity = group->GetCapacity();
    int32_t n = static_cast<int32_t>(static_cast<float>(capacity) * area);
    const int32_t used = budget_->live[static_cast<size_t>(g)];
    // With the budget used up this gives zero or less, and the spawn loop does not run.
    if (capacity < n + used) n = capacity - used;
    int32_t spawned = 0;
    for (int32_t k = 0; k < n; ++k) {
      const float x = random.RangeFloat(p.x - mx, p.x + s.x + mx);
      const float y = random.RangeFloat(p.y - my, p.y + s.y + my);
      // Only successful spawns are counted, so a refused particle takes nothing from the budget.
      if (group->SpawnParticle({x, y})) ++spawned;
    }
    own_[static_cast<size_t>(g)] += spawned;
    budget_->live[static_cast<size_t>(g)] += spawned;
  }
}

bool PZ2PopupAnimFX::Tick(float dt) {
  if (!ui::UIWidget::Tick(dt)) return false;
  if (finished_) return true;
  // Without particles or a budget the panel finishes at once, and the next Update removes it.
  if (!system_ || !budget_) {
    finished_ = true;
    return true;
  }
  // The burst waits for the first tick, when Setup has already given the panel its position and
  // size.
  if (!started_) {
    started_ = true;
    Emit();
  }
  system_->Update(dt);
  bool any = false;
  const int32_t groups = std::min(system_->GetGroupCount(), PZ2PopupAnimations::kGroups);
  for (int32_t g = 0; g < groups; ++g) {
    part2d::Part2DGroup* group = system_->GetGroup(g);
    const int32_t live = group ? group->GetLiveCount() : 0;
    // Applies only this panel's change to the shared count: with 40 recorded and 25 still live,
    // the budget drops by 15 and other panels' shares stay untouched.
    budget_->live[static_cast<size_t>(g)] += live - own_[static_cast<size_t>(g)];
    own_[static_cast<size_t>(g)] = live;
    if (live > 0) any = true;
  }
  if (!any) finished_ = true;
  return true;
}

bool PZ2PopupAnimFX::Render(bool force) {
  const bool drawn = ui::UIWidget::Render(force);
  if (drawn && system_) system_->Render({0.0f, 0.0f}, 1.0f);
  return drawn;
}

// ------------------------------------------------------------ the fade

PZ2UIFade::PZ2UIFade(ui::UIWidget* widget, float delaySeconds, float durationSeconds, float fromAlpha, float toAlpha)
    : ui::UIMover(widget, delaySeconds, durationSeconds, false), from(fromAlpha), to(toAlpha) {
  // Keeps the widget from drawing itself while the snapshot stands in for it.
  drawImages = false;
  drawTextAndChildren = false;
  if (!widget) return;
  ui::UIWidget* parent = widget->GetParent();
  // Remembered before the widget is deactivated, so that OnEnd or the destructor can put the same
  // state back.
  wasActive_ = widget->IsActive() && widget->IsVisible() && (!parent || parent->IsShownInTree());
  widget->SetActive(false);
  // Two quiet ticks settle the layout before the picture is taken.
  widget->Tick(0.0f);
  widget->Tick(0.0f);

  std::vector<ui::UIWidget*> children;
  widget->CollectChildren(children, true);
  // The first collected child, when there is one, gives the sparkle area in place of the panel
  // itself.
  const ui::UIWidget* area = children.empty() ? widget : children.front();
  if (!CoversScreen(area->GetPosition(), area->GetSize()))
    PZ2PopupAnimations::Instance().AddSparkles(widget, area->GetPosition(), area->GetSize(),
                                               to > from ? PZ2PopupAnimations::kFadeInEffect
                                                         : PZ2PopupAnimations::kFadeOutEffect);

  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const uint32_t w = PowerOfTwoAtLeast(std::max(m.width, 1u));
  const uint32_t h = PowerOfTwoAtLeast(std::max(m.height, 1u));
  // The part of the texture the screen fills: 1280 by 720 in a 2048 by 1024 texture gives 0.625 by
  // 0.703125.
  textureScale_ = {static_cast<float>(m.width) / static_cast<float>(w),
                   static_cast<float>(m.height) / static_cast<float>(h)};
  snapshot_ = AllocateImageCache(w, h, 32, kSource, "PZ2UIFade::PZ2UIFade", __LINE__);
  if (!snapshot_) return;
  // A cache of another size is recreated to match. Any early return from here on leaves
  // fromSnapshot_ false, so RenderAfter draws nothing while the mover still runs its time.
  if ((snapshot_->width != w || snapshot_->height != h) && !snapshot_->Create(w, h, 32)) return;
  if (!snapshot_->BeginRender()) return;
  // Alpha zero leaves the parts of the snapshot outside the widget transparent.
  snapshot_->Clear(0x00808080u);
  widget->Render(true);
  snapshot_->EndRender();
  fromSnapshot_ = true;
}

PZ2UIFade::~PZ2UIFade() {
  // Covers a fade destroyed before its end, which would otherwise leave the widget inactive.
  if (target) target->SetActive(wasActive_);
  if (snapshot_) ReleaseImageCache(snapshot_);
}

float PZ2UIFade::Value() const { return from + (to - from) * duration.GetProgress(); }

void PZ2UIFade::RenderAfter() {
  if (!fromSnapshot_ || delay.remaining >= 0.0f) return;
  Graphics* g = Graphics::Instance();
  if (!g) return;
  // Halfway through a fade-in the value 0.5 becomes 127, which goes into the top byte over white,
  // so only the opacity of the picture changes.
  const auto alpha = static_cast<int32_t>(std::clamp(Value(), 0.0f, 1.0f) * 255.0f);
  math::Vec2 uv;
  snapshot_->MapUV(uv, textureScale_);
  ScreenVertex* v = Graphics::GetScratchVertices();
  BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, uv, static_cast<uint32_t>(alpha) << 24 | 0x00FFFFFFu, v);
  snapshot_->Bind(0);
  g->DrawArray(v, 6, Graphics::kTriangleList);
  g->SetTexture(0, nullptr);
}

void PZ2UIFade::OnEnd() {
  if (ended_) return;
  ended_ = true;
  if (target) target->SetActive(wasActive_);
  // Only a fade-in hands drawing back to the widget. After a fade-out the flags stay off, so the
  // widget does not flash up before it is hidden.
  if (to > from) {
    drawImages = true;
    drawTextAndChildren = true;
  }
  ui::UIMover::OnEnd();
}

// ------------------------------------------------------------ the hide

PZ2UIHide::PZ2UIHide(ui::UIWidget* widget, gameflow::UIPopup* p, bool saved)
    : ui::UIMover(widget, 0.0f, 0.0f, true), popup(p), savedFlag(saved) {
  drawImages = false;
  drawTextAndChildren = false;
}

void PZ2UIHide::OnEnd() {
  // Runs the ending once, so a repeated call cannot write the saved flag over a newer value.
  if (ended_) return;
  ended_ = true;
  done = true;
  if (target) target->SetVisible(false);
  if (popup) popup->countsAsOpen = savedFlag;
  ui::UIMover::OnEnd();
}

}  // namespace pz2
