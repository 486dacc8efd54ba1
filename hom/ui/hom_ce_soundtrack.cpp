/*
 * Plays the soundtrack list, one row per track. A click on a row goes through OnPlayButton and
 * AskToStart to StartRow, which either plays at once or, while the start delay runs, leaves the
 * row in pending_ for Tick to start. current_ is the row being played or paused; both pointers
 * refer to rows owned by rows_, as do the list items. Closing the popup gives the game its own
 * music back.
 */
#include "hom/ui/hom_ce_soundtrack.h"

#include <algorithm>

#include "audio/audio.h"
#include "audio/audio_manager.h"
#include "base/log.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/overlay/hom_popup_manager.h"
#include "res/game_rms.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_slider.h"

namespace hom {

namespace {

void SetAllStates(ui::UIWidget* widget, const std::string& image) {
  for (int32_t state = 0; state < 4; ++state) widget->SetStateImage(state, image);
}
void ShowRowWidget(ui::UIWidget* widget, bool visible) {
  if (widget) widget->SetVisible(visible);
}

}  // namespace

// The game assigns its function through this reference. Until it does, the function is empty,
// which RestoreGameMusic tests before calling it.
std::function<bool(std::string& music)>& HOMCESoundtrackUI::GameMusicSource() {
  static std::function<bool(std::string&)> source;
  return source;
}

HOMCESoundtrackUI::~HOMCESoundtrackUI() = default;

void HOMCESoundtrackUI::OnSetup(ui::UIWidget* root) {
  if (!root) return;
  list_ = root->FindScrollList("scroll_list");
  if (list_) list_->SetCallback(ui::UIScrollList::kNotifyFill, &HOMCESoundtrackUI::SetupRow, this);
  BonusContentEnumerator::Instance().SetEnabled(BonusContentEnumerator::kSoundtrack, true);
}

void HOMCESoundtrackUI::ClearRows() {
  current_ = pending_ = nullptr;
  // The list holds plain pointers to the rows, so it is emptied before rows_ frees them; current_
  // and pending_ are reset for the same reason.
  if (list_) list_->Clear();
  rows_.clear();
}

HOMCESoundtrackUI::Row* HOMCESoundtrackUI::FindRow(const std::string& name) const {
  for (const auto& row : rows_)
    if (row->name == name) return row.get();
  return nullptr;
}

bool HOMCESoundtrackUI::OnShowEntry(const std::string& text, CEContentInfo* entry) {
  (void)text;
  (void)entry;
  current_ = pending_ = nullptr;
  if (!list_) return false;
  ClearRows();
  SoundtrackData* table = SoundtrackData::Instance();
  const int count = table ? table->Count() : 0;
  for (int i = 0; i < count; ++i) {
    SoundtrackInfo* info = table->GetAt(i);
    // A locked track is listed only if it has a locked image to show; without one it is left out
    // altogether.
    if (!info || (!IsUnlocked(info) && info->ImageLocked.empty())) continue;
    auto row = std::make_unique<Row>();
    row->name = info->Name;
    row->entry = info;
    list_->AddItem(row.get());
    rows_.push_back(std::move(row));
  }
  list_->Tick(0.0f);
  if (rows_.empty() && ShowEmptyMessage(BonusContentEnumerator::kSoundtrack)) return false;
  delay_.start = kStartDelay;
  // A negative remaining time means that no delay is running, so the first pick after opening
  // starts at once.
  delay_.remaining = -1.0f;
  return true;
}

// Fills a cell from its row and notes the cell's widgets in the row, where StartRow and StopRow
// find them; each may be missing. A cell can be filled again in another state, so the locked
// branch also clears the stop and slider handlers, which would otherwise keep acting on the row
// they captured.
void HOMCESoundtrackUI::SetupRow(ui::UIScrollList*, ui::UIWidget* cell, void* data, void* self) {
  auto* popup = static_cast<HOMCESoundtrackUI*>(self);
  auto* row = static_cast<Row*>(data);
  if (!row || !popup || !cell) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! --- hom_ce_soundtrack_ui";
    return;
  }
  const bool locked = !popup->IsUnlocked(row->entry);
  row->stopButton = cell->FindChild("soundtrack_stop");
  if (row->stopButton) {
    if (locked) {
      row->stopButton->SetVisible(false);
      row->stopButton->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::function<void()>());
    } else {
      row->stopButton->SetVisible(row->playing);
      popup->UpdateStopButton(row);
      row->stopButton->SetEventHandler(ui::UIWidget::kEventLmbRelease, [popup, row]() { popup->OnStopButton(row); });
    }
  }
  row->slider = cell->FindSlider("soundtrack_slider");
  if (row->slider) {
    if (locked) {
      row->slider->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::function<void()>());
      row->slider->SetVisible(false);
    } else {
      row->slider->SetEventHandler(ui::UIWidget::kEventLmbRelease, [popup, row]() { popup->OnSliderReleased(row); });
      row->slider->SetVisible(row->playing);
    }
    row->slider->SetUserData(row);
  }
  row->sliderBackground = cell->FindChild("soundtrack_slider_bg");
  ShowRowWidget(row->sliderBackground, !locked && row->playing);
  row->playButton = cell->FindChild("soundtrack_play");
  if (row->playButton) {
    row->playButton->SetActive(!row->playing);
    // Bound for locked rows too: OnPlayButton then offers the purchase or shows the locked
    // message.
    row->playButton->SetEventHandler(ui::UIWidget::kEventLmbRelease, [popup, row]() { popup->OnPlayButton(row); });
    if (locked) {
      row->playButton->SetStateImage(0, row->entry->ImageLocked);
      row->playButton->SetStateImage(1, "");
    } else {
      row->playButton->SetStateImage(0, row->entry->ImageOff);
      row->playButton->SetStateImage(1, row->entry->ImageOn);
    }
  }
  if (ui::UIWidget* title = cell->FindChild("soundtrack_title")) title->SetText(locked ? "" : row->entry->Title);
  cell->SetUserData(row);
}

void HOMCESoundtrackUI::UpdateStopButton(Row* row) {
  if (row && row->stopButton) SetAllStates(row->stopButton, row->paused ? "btn_stop" : "btn_play");
}

void HOMCESoundtrackUI::StartRow(Row* row, bool force) {
  if (!row) return;
  // While the delay runs a pick is only noted and the delay starts over. With A playing, picks of
  // B and then C leave C in pending_, and B is never heard. force skips this wait.
  if (!force && delay_.remaining >= 0.0f) {
    pending_ = row;
    delay_.Restart();
    return;
  }
  if (current_) {
    // A row already playing is left alone. A paused one goes through StopRow and starts from the
    // beginning, with its slider at 0.
    if (current_ == row && !row->paused) return;
    StopRow(current_);
  }
  ShowRowWidget(row->stopButton, true);
  ShowRowWidget(row->sliderBackground, true);
  ShowRowWidget(row->slider, true);
  if (row->playButton) row->playButton->SetActive(false);
  row->playing = true;
  row->paused = false;
  UpdateStopButton(row);
  HOMAudioManager& audio = HOMAudioManager::Instance();
  audio.PlayMusic(row->entry->Name, "");
  audio.ResumeMusic(false);
  delay_.Restart();
  current_ = row;
  pending_ = nullptr;
}

// Resets only the row's widgets and flags; the music itself is left to the caller.
void HOMCESoundtrackUI::StopRow(Row* row) {
  if (!row) return;
  ShowRowWidget(row->stopButton, false);
  ShowRowWidget(row->sliderBackground, false);
  ShowRowWidget(row->slider, false);
  if (row->slider) row->slider->SetValue(0.0f);
  if (row->playButton) row->playButton->SetActive(true);
  row->playing = false;
  row->paused = false;
}

void HOMCESoundtrackUI::OnPlayButton(Row* row) {
  if (!row) return;
  if (IsUnlocked(row->entry)) {
    // The waiting row counts before the playing one: with A playing and B waiting, a click on A is
    // accepted and replaces B, while a second click on B does nothing.
    Row* busy = pending_ ? pending_ : current_;
    if (!busy || busy != row) AskToStart(row);
  } else {
    ShowLockedEntry(BonusContentEnumerator::kSoundtrack, row->entry);
  }
}

void HOMCESoundtrackUI::AskToStart(Row* row) {
  if (HOMAudioManager::Instance().IsMusicMuted()) {
    // Keeps the row while the question is open; OnMusicQuestionYes starts it from pending_.
    pending_ = row;
    HOMPopupManager::Instance().ShowYesNo(
        "Enable_music_txt", this,
        [](gameflow::UIPopup*, void* owner) { static_cast<HOMCESoundtrackUI*>(owner)->OnMusicQuestionYes(); },
        nullptr, u"YES_TXT", u"NO_TXT");
    return;
  }
  StartRow(row, false);
}

void HOMCESoundtrackUI::OnMusicQuestionYes() {
  if (GameRMS* store = GameRMS::Instance()) {
    // The store gets the clamped value as it is, and the audio gets it cut to a whole number: 62.5
    // is stored as 62.5 and played at 62.
    const float volume = std::clamp(store->DefaultMusicVolume(), 0.0f, 100.0f);
    store->SetMusicVolume(volume);
    audio::Audio::Instance().SetMusicVolume(static_cast<int32_t>(volume));
  }
  HOMAudioManager::Instance().MuteMusic(false);
  StartRow(pending_, true);
}

void HOMCESoundtrackUI::OnStopButton(Row* row) {
  if (!row || !row->playing) return;
  HOMAudioManager& audio = HOMAudioManager::Instance();
  if (row->paused) {
    // Starting the row again puts its slider back to the start: the place
    // to resume from is taken first.
    const float resumeAt = row->slider ? row->slider->GetValue() : 0.0f;
    StartRow(row, false);
    if (row->slider) {
      row->slider->SetValue(resumeAt);
      audio.SetMusicPos(resumeAt * audio.GetMusicLength());
    }
    row->paused = false;
  } else {
    // A paused row keeps playing set and stays current_, so its stop button and slider remain in
    // view and the next click resumes it.
    audio::AudioManager::Instance().StopMusic(true);
    row->paused = true;
  }
  UpdateStopButton(row);
}

void HOMCESoundtrackUI::OnSliderReleased(Row* row) {
  if (!row || !row->playing || !row->slider || delay_.remaining >= 0.0f || pending_ || row != current_) return;
  HOMAudioManager& audio = HOMAudioManager::Instance();
  const float length = audio.GetMusicLength();
  // The slider holds a fraction of the track: 0.25 with a length of 120 seeks to 30. While paused
  // nothing is sought, but OnStopButton resumes from wherever the slider was left.
  if (length >= 0.00001f && !row->paused) audio.SetMusicPos(row->slider->GetValue() * length);
}

void HOMCESoundtrackUI::Tick(float dt) {
  if (current_ && current_->playing && current_->slider && !current_->paused) {
    HOMAudioManager& audio = HOMAudioManager::Instance();
    const float position = audio.GetMusicPos();
    const float length = audio.GetMusicLength();
    // A length of 0 would divide by zero. A paused row is not updated, since its slider holds the
    // place to resume from.
    if (length > 0.0f && position >= 0.0f) current_->slider->SetValue(position / length);
  }
  if (delay_.remaining >= 0.0f) {
    delay_.Tick(dt);
    if (delay_.IsExpired() && pending_) {
      Row* row = pending_;
      StartRow(row, false);
      // Needed because StartRow returns early for a row that is already playing and leaves
      // pending_ set, which would block the slider in OnSliderReleased.
      pending_ = nullptr;
    }
  }
}

void HOMCESoundtrackUI::RestoreGameMusic() {
  HOMAudioManager& audio = HOMAudioManager::Instance();
  std::string music;
  // An empty name would stop the music rather than name the game's.
  if (GameMusicSource() && GameMusicSource()(music) && !music.empty()) {
    audio.PlayMusic(music, "");
    audio.ResumeMusic(false);
    return;
  }
  // Resuming does nothing while music is on, so a track of the list, played
  // or paused, is switched off first for the default music to come back.
  if (current_) audio.DisableMusic();
  audio.ResumeMusic(true);
}

void HOMCESoundtrackUI::OnClose() {
  HOMCEPopupBase::OnClose();
  // Comes before current_ is cleared, because RestoreGameMusic looks at it to decide whether a
  // track of the list must be switched off first.
  RestoreGameMusic();
  if (current_) StopRow(current_);
  current_ = nullptr;
}

}  // namespace hom
