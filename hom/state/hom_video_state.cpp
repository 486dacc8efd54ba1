/*
 * Plays a video through a wrapper chosen by kind and leaves when it is over. LoadVideo creates the
 * wrapper and starts the subtitles; TickContent then advances both until the video is done,
 * skipped or marked failed, fires the finished event and moves to nextState. A skip by the player
 * may first hold the state on a story summary until the popups close. Exit drops the wrapper and
 * subtitles, so a later visit needs a new LoadVideo.
 */
#include "hom/state/hom_video_state.h"

#include "core/string_util.h"
#include "cutscene/cutscene_subtitle.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/chapter_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/play/hom_fx_services.h"
#include "ui/ui_widget.h"

HOMVideoState::HOMVideoState(camera::AbstractCamera* camera, const std::string& uiFile)
    : HOMGameState(camera, uiFile) {}

HOMVideoState::~HOMVideoState() { Unload(); }

void HOMVideoState::Unload() {
  if (wrapper) wrapper->Unload();
  wrapper.reset();
  subtitles.reset();
  time = -1.0f;
}

bool HOMVideoState::LoadVideo(const std::string& video) {
  Unload();
  // LoadVideo and Enter can come in either order, and the first to run hooks the widgets. Here it
  // must happen before HasSubtitleText, which tests subtitlesText.
  if (uiPending) {
    HookUI();
    uiPending = false;
  }
  std::string name, kind;
  // "intro[theora]" gives the name "intro" and the kind "theora"; plain "intro" falls back to
  // "default".
  util::SplitBracket(video, name, kind, '[', ']');
  if (kind.empty()) kind = "default";
  wrapper.reset(VideoWrapperFactory().Create(kind, this));
  if (!wrapper) return false;
  if (!wrapper->Load(name)) {
    Unload();
    // Unload has already removed the wrapper, so this flag is what lets TickContent still finish
    // the state.
    failed = true;
    return false;
  }
  videoName = name;
  if (HasSubtitleText()) {
    if (!subtitles) {
      subtitles = std::make_unique<cutscene::CutsceneSubtitle>();
      subtitles->AddGroup(0, subtitlesText);
    }
    subtitles->Start(videoName);
    // A video without a subtitle entry clears the widget, so no earlier line stays on screen.
    if (subtitles->entry) subtitles->Update(0.0f);
    else subtitlesText->SetText("");
  }
  time = -1.0f;
  failed = false;
  OnVideoLoaded();
  return true;
}

void HOMVideoState::HookUI() {
  ui::UIWidget* panel = GetPanels().empty() ? nullptr : GetPanels().front();
  if (!panel) return;
  subtitlesText = panel->FindChild("subtitles_text");
  if (subtitlesText) subtitlesText->SetText("");
  skipButton = panel->FindChild("skip_btn");
  if (skipButton)
    skipButton->SetEventHandler(ui::UIWidget::kEventLmbRelease,
                                ui::UIWidget::EventHandler([this](int32_t event, ui::UIWidget*) { OnSkip(event); }));
  videoArea = panel->FindChild("video_area");
  if (videoArea) {
    // It only gives the rectangle a fitted movie goes into.
    videoArea->SetFloating(true);
    videoArea->SetActive(false);
    videoArea->SetVisible(false);
  }
}

// A skip only leaves marks, and the next TickContent acts on them. Without a wrapper to mark as
// skipped, failed takes its place.
void HOMVideoState::OnSkip(int32_t event) {
  if (event != ui::UIWidget::kEventLmbRelease) return;
  if (wrapper) wrapper->skipped = true;
  else failed = true;
  skipRequested = true;
}

void HOMVideoState::GoToNextState() {
  // The name is cleared once used, so a second call does nothing until nextState is set again.
  if (nextState.empty()) return;
  SetNextState(nextState, -1.0f, false);
  nextState.clear();
}

bool HOMVideoState::ShowStorySummary() {
  if (videoName.empty()) return false;
  hom::StorySummaryData* table = hom::StorySummaryData::Instance();
  const hom::StorySummaryInfo* entry = table ? table->GetRecords().Find(videoName) : nullptr;
  if (!entry) return false;
  if (!hom::HOMFxServices::Get().ShowStorySummary(entry->name)) return false;
  waitingForSummary = true;
  return true;
}

bool HOMVideoState::IsPopupOpen() {
  HOMPopupManager& popups = HOMPopupManager::Instance();
  return popups.GetShownRegistered() > 0 || popups.GetVisibleEnginePopups() > 0;
}

bool HOMVideoState::Enter() {
  done = false;
  skipRequested = false;
  if (uiPending) {
    HookUI();
    uiPending = false;
  }
  if (MutesMusic()) hom::HOMAudioManager::Instance().MuteMusic(true);
  if (wrapper) wrapper->Tick(0.0f);
  return HOMGameState::Enter();
}

bool HOMVideoState::Exit() {
  Unload();
  // MutesMusic must give the same answer here as in Enter, or the mute and its release no longer
  // pair.
  if (MutesMusic()) hom::HOMAudioManager::Instance().MuteMusic(false);
  return HOMGameState::Exit();
}

bool HOMVideoState::RenderScene() {
  const bool drawn = HOMGameState::RenderScene();
  if (wrapper) wrapper->Render(math::Vec2(0.0f, 0.0f), viewFactor);
  return drawn;
}

void HOMVideoState::StopSubtitles() {
  if (subtitles) subtitles->Stop();
}

void HOMVideoState::Finish() {
  failed = false;
  OnStoryFinishedEvent.Fire(this);
  GoToNextState();
}

void HOMVideoState::TickContent(float dt, bool flag) {
  (void)flag;
  // While the summary is awaited the video is not ticked. Finish runs on the first tick that finds
  // no popup open.
  if (waitingForSummary) {
    if (IsPopupOpen()) return;
    waitingForSummary = false;
    done = true;
    Finish();
    return;
  }
  if (done) return;
  if (wrapper) {
    wrapper->Tick(dt);
    time = wrapper->GetTime(nullptr, nullptr);
    if (wrapper->IsDone() || wrapper->skipped) {
      StopSubtitles();
      // Only a skip by the player offers the summary; a video that reaches its end leaves at once.
      // Returning here keeps done false, and the waiting branch above sets it later.
      if (skipRequested && ShowStorySummary()) return;
      done = true;
      OnStoryFinishedEvent.Fire(this);
      GoToNextState();
      return;
    }
    if (subtitles) subtitles->Update(time);
  }
  if (!done && failed) {
    StopSubtitles();
    if (skipRequested && ShowStorySummary()) return;
    done = true;
    Finish();
  }
}
