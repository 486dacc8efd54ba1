/*
 * Draws a bar from an empty and a full image, with current_ as the amount shown and target_ as the
 * amount asked for. SetProgress sets the target, Tick moves the shown value toward it while speed_
 * is positive, and Render turns the shown value into a clip rectangle, an alpha, or both. With no
 * positive speed, SetProgress writes both values together and Tick leaves them alone.
 */
#include "ui/widgets/ui_progress.h"

#include <algorithm>

#include "core/string_util.h"
#include "gfx/screen_vertex.h"
#include "ui/widgets/ui_kind_util.h"

namespace ui {

namespace {

// Indexed by the Type values, so the order must match the enum; TypeName and TypeFromName both
// rely on it.
constexpr const char* kTypeNames[] = {"horz", "vert", "fade", "fade_horz", "fade_vert"};

bool IsFade(int32_t type) {
  return type == UIProgress::kFade || type == UIProgress::kFadeHorz || type == UIProgress::kFadeVert;
}

}  // namespace

UIProgress::UIProgress(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindProgress;
}

const char* UIProgress::TypeName(int32_t type) {
  // An out-of-range type is named "horz", which matches the fallback of TypeFromName for unknown
  // names.
  return type >= 0 && type <= kFadeVert ? kTypeNames[type] : kTypeNames[kHorz];
}

int32_t UIProgress::TypeFromName(const std::string& name) {
  const std::string n = util::ToLower(name);
  for (int32_t t = 0; t <= kFadeVert; ++t)
    if (n == kTypeNames[t]) return t;
  return kHorz;
}

void UIProgress::SetProgress(float value, bool instant) {
  value = std::clamp(value, 0.0f, 1.0f);
  target_ = value;
  if (instant || speed_ <= 0.0f) current_ = value;
}

float UIProgress::GetProgress(bool displayed) const { return displayed || speed_ <= 0.0f ? current_ : target_; }

void UIProgress::SetColor(float r, float g, float b, float a) {
  UIWidget::SetColor(r, g, b, a);
  // A new widget colour replaces both bar colours, so any difference between them is lost.
  fullColour_ = emptyColour_ = GetColor();
}

bool UIProgress::Load(const script::LuaObject& t) {
  if (!UIWidget::Load(t)) return false;
  const std::string full = script::ReadString(t, "ProgressFull", "");
  const std::string empty = script::ReadString(t, "ProgressEmpty", "");
  fullColour_ = emptyColour_ = GetColor();
  speed_ = script::ReadFloat(t, "ProgressSpeed", -1.0f);
  // Instant, so a loaded bar starts at its value instead of gliding up from the old one, even with
  // a speed set.
  SetProgress(script::ReadFloat(t, "Progress", 0.0f), true);
  const int32_t slots[2] = {kSlotFull, kSlotEmpty};
  const std::string* names[2] = {&full, &empty};
  for (int32_t i = 0; i < 2; ++i) {
    if (names[i]->empty()) continue;
    UISprite& s = GetSprite(slots[i]);
    s.Load(*names[i], GetUV1(), GetUV2(), false);
    s.SetTime(0.0f);
  }
  const std::string type = script::ReadString(t, "ProgressType", "");
  // ProgressType wins when present; otherwise HorizProgress decides, and with neither key the bar
  // is vertical.
  if (!type.empty()) type_ = TypeFromName(type);
  else type_ = script::ReadBool(t, "HorizProgress", false) ? kHorz : kVert;
  flipped_ = script::ReadBool(t, "Flipped", false);
  // Without its own key the fade direction follows Flipped, so this must come after flipped_ is
  // read.
  if (IsFade(type_)) flipFade_ = script::ReadBool(t, "FlipFade", flipped_);
  return true;
}

bool UIProgress::WriteOwn(WriteLua& w) {
  UIWidget::WriteOwn(w);
  if (SlotShows(kSlotEmpty)) WritePanelString(w, "ProgressEmpty", GetSprite(kSlotEmpty).name);
  if (SlotShows(kSlotFull)) WritePanelString(w, "ProgressFull", GetSprite(kSlotFull).name);
  if (speed_ > 0.0f) w.WriteFloat("ProgressSpeed", speed_);
  // For a bar with a speed this is the target, so saving in mid-glide keeps the value it was
  // heading for.
  w.WriteFloat("Progress", GetProgress(false));
  w.WriteInt("HorizProgress", type_ == kHorz ? 1 : 0);
  WritePanelString(w, "ProgressType", TypeName(type_));
  w.WriteInt("Flipped", flipped_ ? 1 : 0);
  if (IsFade(type_)) w.WriteInt("FlipFade", flipFade_ ? 1 : 0);
  return true;
}

bool UIProgress::Tick(float dt) {
  GetSprite(kSlotFull).Tick(dt);
  GetSprite(kSlotEmpty).Tick(dt);
  if (speed_ > 0.0f) {
    // The min and max stop the glide exactly on the target: from 0.95 at speed 0.5 and dt 0.2 the
    // sum is 1.05, which becomes a target of 1.0.
    if (target_ > current_) current_ = std::min(current_ + speed_ * dt, target_);
    else if (target_ < current_) current_ = std::max(current_ - speed_ * dt, target_);
  }
  return UIWidget::Tick(dt);
}

bool UIProgress::Render(bool force) {
  if (!PassesRenderTest(*this, force)) return false;
  const math::Vec2 pos = GetPosition(), size = GetSize();
  // The disabled image replaces both bar images and the text; children are still drawn below.
  if (!IsActive() && SlotShows(kSlotDisabled)) {
    DrawSpriteOver(*this, GetSprite(kSlotDisabled), pos, size, emptyColour_);
  } else {
    const float p = flipped_ ? 1.0f - current_ : current_;
    math::Vec2 lo = pos, hi = pos + size;
    // For a horizontal bar at x 0.1, width 0.4 and p 0.25, the right edge lands at 0.2.
    if (type_ == kHorz || type_ == kFadeHorz) hi.x = pos.x + p * size.x;
    else if (type_ == kVert || type_ == kFadeVert) lo.y = pos.y + p * size.y;
    uint32_t fill = fullColour_;
    if (IsFade(type_)) {
      const float q = flipFade_ ? 1.0f - current_ : current_;
      // Alpha sits in the top byte and the cast truncates: 255 at q 0.5 gives 127. The mask on the
      // next line keeps the other three bytes unchanged.
      const auto alpha = static_cast<uint32_t>(static_cast<float>(fill >> 24) * q);
      fill = (fill & 0x00FFFFFFu) | (std::min(alpha, 255u) << 24);
    }
    DrawSpriteOver(*this, GetSprite(kSlotEmpty), pos, size, emptyColour_);
    UISprite& full = GetSprite(kSlotFull);
    // The image is laid out at the full widget size and only the clip rectangle varies, so a
    // partial bar is cut rather than squeezed.
    DrawSpriteScaled(full, pos, size, GetRotation(), 1.0f, fill);
    if (type_ == kFade || p >= 1.0f) {
      full.Draw();
    } else if (hi.x > lo.x && hi.y > lo.y) {
      ToLocal(lo, hi);
      // Snapping would move the cut edge to a whole pixel and jitter the bar.
      const bool snap = IsPixelSnap();
      SetPixelSnap(false);
      full.DrawClipped(lo, hi);
      SetPixelSnap(snap);
    }
    GetTextBlock().Render(GetRenderOffset(), GetRenderScale());
  }
  RenderChildren(*this, force);
  CountWidgetDrawn();
  return true;
}

UIWidget* UIProgress::CreateInstance() {
  auto* w = new UIProgress(parent_, MakeCloneName());
  CopyBase(this, w);
  w->type_ = type_;
  w->current_ = current_;
  w->fullColour_ = fullColour_;
  w->emptyColour_ = emptyColour_;
  w->flipped_ = flipped_;
  w->flipFade_ = flipFade_;
  w->speed_ = speed_;
  // Copying both the shown value and the target lets the clone of a gliding bar carry on from the
  // same point.
  w->target_ = target_;
  return w;
}

}  // namespace ui
