#include "gameflow/credit_state.h"

#include <algorithm>
#include <cstdio>

#include "audio/audio_manager.h"
#include "base/log.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "ui/ui_widget.h"
#include "ui/version_replacer.h"

namespace gameflow {

// ---------------------------------------------------------------- tags

CreditTagManager& CreditTagManager::Instance() {
  static CreditTagManager manager;
  return manager;
}

bool CreditTagManager::Register(const std::string& name, Expander expand, void* value) {
  auto* info = new CreditTagInfo{name, expand, value};
  if (tags_.Insert(name, info)) return true;
  delete info;
  return false;
}

std::u16string CreditTagManager::Expand(const std::string& line) const {
  if (line.empty()) return {};
  const size_t colon = line.find(':');
  const std::string tag = colon == std::string::npos ? line : line.substr(0, colon);
  const std::string argument = colon == std::string::npos ? std::string() : line.substr(colon + 1);
  const CreditTagInfo* info = tags_.Find(tag);
  if (!info || !info->expand) return {};
  return info->expand(argument, info->value);
}

// ---------------------------------------------------------------- state

CreditState::CreditState(camera::AbstractCamera* camera) : UIState(camera, "ui/credits.ui", "", "") {}

CreditState::~CreditState() = default;

bool CreditState::Enter() {
  nextLine_ = 0;
  lastLineRow_ = nullptr;
  const bool entered = UIState::Enter();
  if (firstEnter_) {
    SetupRows();
    firstEnter_ = false;
  }
  if (lines_.empty() || ReloadsOnEnter()) LoadCredits();
  audio::AudioManager& audio = audio::AudioManager::Instance();
  if (!sting_.empty()) audio.PlaySting(sting_);
  if (!creditsMusic_.empty()) audio.SetMusic(creditsMusic_, sting_.empty());
  StartRows();
  return entered;
}

bool CreditState::Exit() {
  const bool exited = UIState::Exit();
  nextLine_ = 0;
  lastLineRow_ = nullptr;
  return exited;
}

void CreditState::LoadCredits() {
  lines_.clear();
  script::LuaState* state = script::CreateLuaState(false);
  if (!state || !script::LoadScriptFile(state, kCreditsFile)) {
    LOG(MSG_ERROR) << "Unable to load Credits !";
    script::CloseLuaState(state);
    return;
  }
  const script::LuaObject credits = script::GetGlobal(state, "CREDITS");
  if (credits.IsTable()) {
    const int n = credits.GetLength();
    for (int i = 1; i <= n; ++i) {
      const script::LuaObject entry = credits[i];
      CreditLine line;
      if (entry.IsString()) {
        std::string text = entry.ToString();
        std::string name;
        std::string condition;
        util::SplitBracket(text, name, condition, '[', ']');
        if (!condition.empty() || name != text) {
          // A line kept only for the builds its condition names.
          if (!UIVersionReplacer::Instance().TestCondition(condition)) continue;
          text = name;
        }
        if (!text.empty() && text[0] == '#') {
          line.style = kStyleBigHeader;
          text.erase(0, 1);
        } else if (!text.empty() && text[0] == '*') {
          line.style = kStyleSmallHeader;
          text.erase(0, 1);
        }
        line.text = text;
        line.wide = CreditTagManager::Instance().Expand(text);
      }
      lines_.push_back(std::move(line));
    }
  }
  const script::LuaObject fonts = script::GetGlobal(state, "FONTS");
  if (fonts.IsTable()) {
    const char* const names[] = {"Default", "SmallHeader", "BigHeader"};
    for (int s = 0; s < 3; ++s) {
      const script::LuaObject style = script::GetField(fonts, names[s]);
      if (!style.IsTable()) continue;
      styles_[s].font = script::ReadString(style, "Font", "");
      styles_[s].scale = script::ReadFloat(style, "Scale", 1.0f);
      const math::Vec4 c = script::ReadVec4(style, "Color", math::Vec4{1.0f, 1.0f, 1.0f, 1.0f});
      styles_[s].colour[0] = c.x;
      styles_[s].colour[1] = c.y;
      styles_[s].colour[2] = c.z;
      styles_[s].colour[3] = c.w;
    }
  }
  const script::LuaObject audio = script::GetGlobal(state, "AUDIO");
  if (audio.IsTable()) {
    sting_ = script::ReadString(audio, "Sting", "");
    creditsMusic_ = script::ReadString(audio, "Music", "");
  }
  script::CloseLuaState(state);
}

void CreditState::SetupRows() {
  ui::UIWidget* panel = panels_.empty() ? nullptr : panels_.front();
  if (!panel) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  returnWidget_ = panel->FindChild(GetReturnWidgetName());
  if (returnWidget_) returnWidget_->SetEventHandler(14, [this]() { OnReturnClicked(); });
  timePlayedWidget_ = panel->FindChild(GetTimePlayedWidgetName());
  if (timePlayedWidget_) timePlayedWidget_->SetText("");
  const float travel = GetRowTravelTime();
  float height = 0.0f;
  for (int32_t k = 0;; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "Credits%i", k);
    ui::UIWidget* w = panel->FindChild(name);
    if (!w) break;
    rows_.push_back(Row{w, math::Counter(travel, travel)});
    height = std::max(height, w->GetSize().y);
  }
  travelEnd_ = -height;
}

void CreditState::StartRows() {
  const float travel = GetRowTravelTime();
  const int32_t n = static_cast<int32_t>(rows_.size());
  for (int32_t i = 0; i < n; ++i) {
    rows_[i].counter.start = travel;
    rows_[i].counter.remaining = travel * static_cast<float>(i) / static_cast<float>(n);
    ShowNextLine(i);
  }
  if (timePlayedWidget_) timePlayedWidget_->SetText(GetTimePlayedText());
}

void CreditState::ShowNextLine(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(rows_.size())) return;
  Row& row = rows_[index];
  if (!row.widget || nextLine_ >= static_cast<int32_t>(lines_.size())) return;
  const CreditLine& line = lines_[nextLine_];
  if (!line.wide.empty())
    row.widget->SetTextW(line.wide);
  else
    row.widget->SetText(line.text);
  ApplyLineStyle(&row, line.style);
  if (++nextLine_ >= static_cast<int32_t>(lines_.size())) {
    lastLineRow_ = &row;
    OnLastLineShown();
    nextLine_ = 0;
  }
}

void CreditState::ApplyLineStyle(Row* row, int32_t style) {
  if (!row) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  if (!row->widget) return;
  style = std::clamp(style, 0, 2);
  const CreditStyle& s = styles_[style];
  if (!s.font.empty()) {
    row->widget->SetFont(s.font);
    row->widget->SetFontScale(s.scale);
    row->widget->SetTextColor(s.colour[0], s.colour[1], s.colour[2], s.colour[3]);
  } else if (style == kStyleDefault) {
    row->widget->SetTextColor(1.0f, 1.0f, 1.0f, 1.0f);
  } else {
    row->widget->SetTextColor(1.0f, 1.0f, 0.5f, 1.0f);
  }
}

bool CreditState::Tick(float frameDelta) {
  const bool ticked = UIState::Tick(frameDelta);
  for (size_t i = 0; i < rows_.size(); ++i) {
    Row& row = rows_[i];
    row.counter.Tick(frameDelta);
    if (row.counter.IsExpired()) {
      if (lastLineRow_ == &row) {
        OnLastLineGone();
        lastLineRow_ = nullptr;
      }
      row.counter.Restart();
      ShowNextLine(static_cast<int32_t>(i));
    }
    if (row.widget) {
      const math::Vec2 at = row.widget->GetPosition();
      const float progress = row.counter.GetProgress();
      row.widget->SetAbsPos(math::Vec2{at.x, travelStart_ + progress * (travelEnd_ - travelStart_)});
    }
  }
  return ticked;
}

}  // namespace gameflow
