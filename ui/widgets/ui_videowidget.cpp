/*
 * Plays one clip at a time, chosen by the widget's state from three names. Tick drives it: it
 * loads the clip when the state's name no longer matches the loaded one, advances it, reports its
 * end, hides the widget after a single play and picks the next clip of a set. LoadClip is where
 * clips are acquired, and each load first drops the clip held before. A name that fails is marked,
 * and the mark stays until Load runs again or SetVideo changes that name.
 */
#include "ui/widgets/ui_videowidget.h"

#include <cmath>
#include <cstdlib>

#include "core/path_util.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_effects.h"

namespace ui {

UIVideoWidget::UIVideoWidget(std::string name) : UIVideoWidget(nullptr, std::move(name)) {}

UIVideoWidget::UIVideoWidget(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindVideo;
}

UIVideoWidget::~UIVideoWidget() { DropClip(); }

void UIVideoWidget::DropClip() {
  ReleaseEffect(clip_);
  // Cleared so that a later drop cannot release the same clip twice.
  clip_ = nullptr;
}

void UIVideoWidget::LoadClip(int32_t state) {
  const int32_t s = Slot(state);
  DropClip();
  if (names_[s].empty() || failed_[s]) return;
  clip_ = AcquireEffect("video", names_[s]);
  if (!clip_) {
    // Without this mark Tick would try the missing clip again on every call.
    failed_[s] = true;
    return;
  }
  clip_->SetLooping(looping_);
  FireEvent(kEventClipStarted);
}

bool UIVideoWidget::Load(const script::LuaObject& t) {
  if (!UIWidget::Load(t)) return false;
  names_[0] = script::ReadString(t, "Video", "");
  // The normal name must be read first, as it is the fallback for the other two states.
  names_[1] = script::ReadString(t, "VideoMouseOver", names_[0]);
  names_[2] = script::ReadString(t, "VideoMouseClick", names_[0]);
  for (bool& f : failed_) f = false;
  looping_ = script::ReadBool(t, "Looping", true);
  renderAtPos_ = script::ReadBool(t, "RenderAtPos", false);
  clipSet_.clear();
  const script::LuaObject set = script::GetField(t, "AnimSet");
  if (set.IsTable())
    for (int i = 1; i <= set.GetLength(); ++i) {
      std::string n = script::LuaObjectToString(set.GetByIndex(i), "");
      if (!n.empty()) clipSet_.push_back(std::move(n));
    }
  // The next clip of a set is picked when the current one ends, so looping is turned off.
  if (!clipSet_.empty()) looping_ = false;
  delay_.Start(script::ReadFloat(t, "SetDelay", 0.0f));
  LoadClip(0);
  if (clip_) clip_->SetLooping(looping_);
  return true;
}

bool UIVideoWidget::WriteOwn(WriteLua& w) {
  UIWidget::WriteOwn(w);
  static const char* const kKeys[3] = {"Video", "VideoMouseOver", "VideoMouseClick"};
  for (int i = 0; i < 3; ++i)
    if (!names_[i].empty()) w.WriteString(kKeys[i], names_[i]);
  // Looping, the delay and RenderAtPos are written only when they differ from the defaults Load
  // uses, so a missing key reads back the same.
  if (!looping_) w.WriteInt("Looping", 0);
  if (delay_.start > 0.00001f) w.WriteFloat("SetDelay", delay_.start);
  if (!clipSet_.empty()) {
    w.BeginTable("AnimSet");
    for (const std::string& n : clipSet_) w.PrintLine("\"%s\",", n.c_str());
    w.EndTable(true);
  }
  if (renderAtPos_) w.WriteInt("RenderAtPos", 1);
  return true;
}

void UIVideoWidget::Play(bool force) {
  if (!clip_ || (playing_ && !force)) return;
  SetVisible(true);
  // Tick hides the widget when the clip reaches its end, so a single play must not loop. Looping
  // stays off afterwards.
  SetLooping(false);
  Restart();
  playing_ = true;
}

void UIVideoWidget::Restart() {
  if (clip_) clip_->Play();
}

void UIVideoWidget::SetLooping(bool loop) {
  looping_ = loop;
  if (clip_) clip_->SetLooping(loop);
}

void UIVideoWidget::SetVideo(const std::string& name) {
  for (int32_t s = 0; s < 3; ++s) {
    // An unchanged name is skipped, so its clip is not restarted.
    if (util::EqualsNoCase(names_[s], name)) continue;
    names_[s].clear();
    failed_[s] = false;
    if (!name.empty()) names_[s] = name;
    // Only the current state's clip is loaded now; Tick loads another when the state changes to
    // it.
    if (Slot(GetState()) == s) LoadClip(s);
  }
}

bool UIVideoWidget::IsAtEnd(const UIEffect* effect) { return IsEffectAtEnd(effect); }

bool UIVideoWidget::IsFinished() const { return !clip_ || IsAtEnd(clip_); }

void UIVideoWidget::SkipToEnd() {
  // Thirty frames of 0.04 seconds put the time at 1.2.
  if (clip_) clip_->SetTime(static_cast<float>(clip_->GetFrameCount()) * clip_->GetFrameTime());
}

void UIVideoWidget::ReleaseImages() {
  if (clip_) clip_->ReleaseImages();
}

std::string UIVideoWidget::GetVideoName(int32_t state) const { return names_[Slot(state)]; }

bool UIVideoWidget::HasStateImage(int32_t slot) const { return slot >= 0 && slot <= 2 && !names_[slot].empty(); }

bool UIVideoWidget::Tick(float dt) {
  const int32_t s = Slot(GetState());
  if (IsVisibleInTree()) {
    const std::string loaded = clip_ ? util::GetFileTitle(clip_->GetName()) : std::string();
    // The wanted name may carry a path, so it is compared both whole and as a file title. With no
    // clip the loaded title is empty, which differs from any name given and leads to a load.
    if (!util::EqualsNoCase(names_[s], loaded) && !util::EqualsNoCase(util::GetFileTitle(names_[s]), loaded) &&
        (s == 0 || !names_[1].empty() || !names_[2].empty()) && !failed_[s])
      LoadClip(s);
  }
  UIWidget::Tick(dt);
  if (!IsShownInTree()) return false;
  if (clip_) {
    const bool wasAtEnd = IsAtEnd(clip_);
    clip_->Tick(dt, false);
    // The end is noticed on the step that reaches it, so a clip resting there does not fire the
    // event again.
    if (!wasAtEnd && IsAtEnd(clip_)) {
      FireEvent(kEventClipEnded);
      if (playing_) {
        playing_ = false;
        SetVisible(false);
        clip_->ReleaseImages();
        return false;
      }
    }
  } else if (playing_) {
    // A play whose clip is gone ends here too, or the flag would stay set.
    playing_ = false;
    SetVisible(false);
    return false;
  }
  if (!clipSet_.empty() && (!clip_ || IsAtEnd(clip_))) {
    // The delay runs only while no clip is playing, which makes it the pause between clips.
    delay_.Tick(dt);
    if (delay_.IsExpired()) {
      delay_.Restart();
      SetVideo(clipSet_[static_cast<size_t>(std::rand()) % clipSet_.size()]);
      SetLooping(false);
    }
  }
  return true;
}

void UIVideoWidget::RefreshImages(bool recursive) {
  if (!clip_) {
    LoadClip(GetState());
    if (clip_) clip_->Tick(0.0f, false);
  }
  UIWidget::RefreshImages(recursive);
}

void UIVideoWidget::ReleaseCache(bool free) {
  ReleaseImages();
  UIWidget::ReleaseCache(free);
}

void UIVideoWidget::OnDeviceReset() {
  if (clip_) {
    if (IsVisibleInTree()) {
      // Read before LoadClip replaces the clip. The time is rounded up to a whole frame: 0.5 at
      // 0.04 per frame is 12.5, so frame 13 resumes at 0.52.
      const float frameTime = clip_->GetFrameTime();
      const float frame = frameTime > 0.0f ? std::ceil(clip_->GetTime() / frameTime) : 0.0f;
      LoadClip(GetState());
      if (clip_) clip_->SetTime(frame * frameTime);
    } else {
      // Tick loads the clip again once the widget is visible.
      DropClip();
    }
  }
  UIWidget::OnDeviceReset();
}

bool UIVideoWidget::Render(bool force) {
  if (!UIWidget::Render(force)) return false;
  if (clip_) {
    math::Vec2 offset = GetRenderOffset();
    if (renderAtPos_) offset = offset - GetPosition();
    clip_->Render(offset, GetRenderScale());
  }
  if (UIManagerAlive) ++manager_->widgetsDrawn;
  // The children come after the clip and so lie over it.
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (UIWidget* c = GetChild(i)) c->RenderAt(GetRenderOffset(), GetRenderScale(), force);
  return true;
}

UIWidget* UIVideoWidget::CreateInstance() {
  auto* copy = new UIVideoWidget(parent_, MakeCloneName());
  CopyBase(this, copy);
  copy->renderAtPos_ = renderAtPos_;
  copy->clipSet_ = clipSet_;
  // The clone starts with its full delay, not with what is left of this one.
  copy->delay_ = math::Counter(delay_.start, delay_.start);
  for (int i = 0; i < 3; ++i) {
    copy->names_[i] = names_[i];
    // Names that failed here are not tried again by the clone. The clip itself is not shared,
    // since each widget releases its own.
    copy->failed_[i] = failed_[i];
  }
  return copy;
}

}  // namespace ui
