/*
 * Shows one image out of a ring of entries and rolls vertically to another, one neighbour per
 * step. SetCurrent picks the target and direction, Tick runs the step timer and moves current_
 * when it expires, and Render slides the current image out while the next slides in. A stepDir_ of
 * 0 means at rest, and a target_ of -1 means there is nowhere to go. An empty ring has no current
 * entry, and Wrap answers -1 for it.
 */
#include "ui/widgets/ui_roller.h"

#include <algorithm>

#include "gfx/screen_vertex.h"
#include "ui/widgets/ui_kind_util.h"

namespace ui {

UIRollerWidget::UIRollerWidget(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindRoller;
}

int32_t UIRollerWidget::Wrap(int32_t index) const {
  const auto n = static_cast<int32_t>(entries_.size());
  if (n == 0) return -1;
  // The remainder of a negative number is negative in C++, so n is added before the second one:
  // with 5 entries, -1 gives -1 + 5 = 4.
  return ((index % n) + n) % n;
}

void UIRollerWidget::AddEntry(const std::string& imageName) {
  auto entry = std::make_unique<Entry>();
  entry->name = imageName;
  entry->image.Load(imageName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  entries_.push_back(std::move(entry));
}

// Returns the number of steps to t, either along the direction already taken or by the shorter
// way. The second form also sets stepDir_, and ChooseDirection relies on that side effect. With 5
// entries, going from 4 to 1 takes 2 steps forward or 3 backward, so it picks forward; a tie goes
// forward too.
int32_t UIRollerWidget::GetDistance(int32_t t, bool keepDirection) {
  const auto n = static_cast<int32_t>(entries_.size());
  const int32_t c = current_;
  if (t == c) return 0;
  if (keepDirection && stepDir_ != 0) {
    if (stepDir_ > 0) return c < t ? t - c : t - c + n;
    return t < c ? c - t : c - t + n;
  }
  const int32_t forward = t - c + (t < c ? n : 0);
  const int32_t backward = c - t + (c < t ? n : 0);
  stepDir_ = backward < forward ? -1 : 1;
  return std::min(forward, backward);
}

void UIRollerWidget::ChooseDirection() {
  // A non-zero Dir setting forces the direction even when the other way is shorter.
  if (dirSetting_ != 0) stepDir_ = dirSetting_ > 0 ? 1 : -1;
  else GetDistance(target_, false);
}

void UIRollerWidget::SetCurrent(int32_t index, bool instant) {
  if (entries_.empty()) return;
  index = std::clamp(index, 0, static_cast<int32_t>(entries_.size()) - 1);
  if (instant) {
    current_ = index;
    target_ = -1;
    stepDir_ = 0;
    // Any roll under way is dropped, and the timer is left expired.
    stepTimer_.remaining = -1.0f;
    return;
  }
  if ((current_ < 0 || target_ < 0) && index == current_) return;
  target_ = index;
  // During a roll only the target changes; direction and timer stay as they are, so the image does
  // not jump.
  if (stepDir_ != 0) return;
  if (current_ < 0) {
    // Nothing shown yet: the entry appears at once.
    current_ = index;
    target_ = -1;
    return;
  }
  ChooseDirection();
  stepTimer_.Restart();
}

bool UIRollerWidget::Tick(float dt) {
  for (auto& e : entries_) e->image.Tick(dt);
  if (current_ >= 0 && target_ >= 0) {
    const int32_t k = GetDistance(target_, true);
    // Time runs faster the farther the target is: three steps away the timer gets three times dt,
    // and the last step runs at normal speed. At most one step is taken per call.
    stepTimer_.Tick(dt * static_cast<float>(k));
    if (stepTimer_.IsExpired()) {
      if (stepDir_ == 0) ChooseDirection();
      current_ = Wrap(current_ + stepDir_);
      if (current_ == target_) {
        stepDir_ = 0;
        target_ = -1;
      } else {
        stepTimer_.Restart();
      }
    }
  }
  return UIWidget::Tick(dt);
}

bool UIRollerWidget::Render(bool force) {
  if (!PassesRenderTest(*this, force)) return false;
  if (current_ < 0 || current_ >= static_cast<int32_t>(entries_.size())) return true;
  const math::Vec2 pos = GetPosition(), size = GetSize();
  // At rest a single image fills the widget and needs no clipping.
  if (stepDir_ == 0 || stepTimer_.IsExpired()) {
    DrawSpriteOver(*this, entries_[static_cast<size_t>(current_)]->image, pos, size, GetColor());
    return true;
  }
  const float p = stepTimer_.GetProgress();
  const float sign = stepDir_ > 0 ? 1.0f : -1.0f;
  const int32_t other = Wrap(current_ + stepDir_);
  math::Vec2 lo = pos, hi = pos + size;
  ToLocal(lo, hi);
  const bool snap = IsPixelSnap();
  // The images move by fractions of a pixel, so snapping is off for the roll and its former
  // setting is restored afterwards.
  SetPixelSnap(false);
  UISprite& a = entries_[static_cast<size_t>(current_)]->image;
  DrawSpriteScaled(a, {pos.x, pos.y + sign * p * size.y}, size, 0.0f, 1.0f, GetColor());
  a.DrawClipped(lo, hi);
  UISprite& b = entries_[static_cast<size_t>(other)]->image;
  // The incoming image sits exactly one height behind the outgoing one. With height 0.2, p 0.25
  // and direction 1 the offsets are 0.05 and -0.15, so the edges meet. At p 1 it fills the widget,
  // just where the resting branch draws it once current_ has moved on.
  DrawSpriteScaled(b, {pos.x, pos.y + sign * (p * size.y - size.y)}, size, 0.0f, 1.0f, GetColor());
  b.DrawClipped(lo, hi);
  SetPixelSnap(snap);
  return true;
}

bool UIRollerWidget::Load(const script::LuaObject& t) {
  if (!UIWidget::Load(t)) return false;
  const int32_t first = script::ReadInt(t, "Current", 0);
  dirSetting_ = script::ReadInt(t, "Dir", 1);
  const float duration = script::ReadFloat(t, "Duration", 1.0f);
  // A zero or negative duration leaves the timer as it was.
  if (duration > 0.0f) stepTimer_.start = stepTimer_.remaining = duration;
  entries_.clear();
  for (const std::string& name : ReadStringList(t, "Entries")) AddEntry(name);
  // Entries must be loaded first, since their count limits the index: Current 7 with 3 entries
  // becomes 2.
  current_ = entries_.empty() ? -1 : std::clamp(first, 0, static_cast<int32_t>(entries_.size()) - 1);
  target_ = -1;
  stepDir_ = 0;
  return true;
}

bool UIRollerWidget::WriteOwn(WriteLua& w) {
  UIWidget::WriteOwn(w);
  // The entry reached so far is saved, not the target, and Dir is the setting rather than the
  // direction of a running roll.
  w.WriteInt("Current", current_);
  w.WriteInt("Dir", dirSetting_);
  w.WriteFloat("Duration", stepTimer_.start);
  std::vector<std::string> names;
  for (const auto& e : entries_) names.push_back(e->name);
  WriteStringList(w, "Entries", names);
  return true;
}

UIWidget* UIRollerWidget::CreateInstance() {
  auto* w = new UIRollerWidget(parent_, MakeCloneName());
  CopyBase(this, w);
  // The clone rolls through the same entries, so its current index always
  // names one of its own.
  for (const auto& e : entries_) w->AddEntry(e->name);
  w->current_ = current_;
  // Target, direction and timer are copied too, so the clone of a rolling widget continues in
  // mid-step.
  w->target_ = target_;
  w->dirSetting_ = dirSetting_;
  w->stepDir_ = stepDir_;
  w->stepTimer_.start = stepTimer_.start;
  w->stepTimer_.remaining = stepTimer_.remaining;
  return w;
}

}  // namespace ui
