#include "cutscene/cutscene_storyboard.h"

#include <algorithm>

#include "app/game_application.h"
#include "audio/audio.h"
#include "audio/audio_manager.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "core/timer.h"
#include "cutscene/video.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "gfx/theora_stream.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace cutscene {

namespace {

std::unique_ptr<StoryboardDataHolder> gVideoSteps;
std::unique_ptr<StreamStoryboardDataHolder> gStreamSteps;

void SetShown(ui::UIWidget* widget, bool shown) {
  if (widget) widget->SetVisible(shown);
}

void SetWidgetText(ui::UIWidget* widget, const std::string& text) {
  if (widget) widget->SetText(text);
}

float RunningTime() { return util::Timer::Instance().GetTotalTime(); }

}  // namespace

// ---- the step tables ----

void StoryboardData::ReadCommon(const script::LuaObject& e) {
  name = script::ReadString(e, "Name", "");
  next = script::ReadString(e, "Next", "");
  video = script::ReadString(e, "Video", "");
  text = script::ReadString(e, "Text", "");
  title = script::ReadString(e, "Title", "");
  caption = script::ReadString(e, "Caption", "");
  voiceover = script::ReadString(e, "Voiceover", "");
  sound = script::ReadString(e, "Sound", "");
  music = script::ReadString(e, "Music", "");
  syncSound = script::ReadString(e, "SyncSound", "");
  uiPanel = script::ReadString(e, "UIPanel", "story");
  navDelay = script::ReadFloat(e, "NavDelay", -1.0f);
  showUI = script::ReadBool(e, "ShowUI", true);
  loopSound = script::ReadBool(e, "LoopSound", false);
}

StoryboardDataHolder& StoryboardDataHolder::Instance() {
  if (!gVideoSteps) {
    gVideoSteps = std::make_unique<StoryboardDataHolder>();
    gVideoSteps->Load();
  }
  return *gVideoSteps;
}

void StoryboardDataHolder::Shutdown() { gVideoSteps.reset(); }

void StoryboardDataHolder::Load() {
  LoadFile(kFile, "VideoStoryboard", true);
  CloseState();
}

void StoryboardDataHolder::ReadEntry(const script::LuaObject& e) {
  auto* step = new StoryboardData;
  step->ReadCommon(e);
  step->fadeIn = script::ReadFloat(e, "FadeIn", 0.5f);
  step->fadeOut = script::ReadFloat(e, "FadeOut", 0.5f);
  step->duration = script::ReadFloat(e, "Duration", -1.0f);
  step->autoAdvance = script::ReadBool(e, "AutoAdvance", true);
  if (step->name.empty()) {
    delete step;
    return;
  }
  const std::string stepName = step->name;
  AddRecord(stepName, step);
}

StreamStoryboardDataHolder& StreamStoryboardDataHolder::Instance() {
  if (!gStreamSteps) {
    gStreamSteps = std::make_unique<StreamStoryboardDataHolder>();
    gStreamSteps->Load();
  }
  return *gStreamSteps;
}

void StreamStoryboardDataHolder::Shutdown() { gStreamSteps.reset(); }

void StreamStoryboardDataHolder::Load() {
  LoadFile(kFile, "StreamStoryboard", true);
  CloseState();
}

void StreamStoryboardDataHolder::ReadEntry(const script::LuaObject& e) {
  auto* step = new StreamStoryboardData;
  step->ReadCommon(e);
  step->fadeTime = script::ReadFloat(e, "FadeTime", 2.0f);
  step->fitToScreen = script::ReadBool(e, "FitToScreen", false);
  step->fadeInOn = script::ReadBool(e, "FadeIn", false);
  step->fadeOutOn = script::ReadBool(e, "FadeOut", false);
  if (step->voiceover.empty()) step->voiceover = script::ReadString(e, "Voice", "");
  if (step->text.empty()) step->text = script::ReadString(e, "Subtitle", "");
  if (step->name.empty()) {
    delete step;
    return;
  }
  const std::string stepName = step->name;
  AddRecord(stepName, step);
}

// ---- the player ----

CutsceneStoryboard::CutsceneStoryboard() = default;

CutsceneStoryboard::~CutsceneStoryboard() {
  ClearHandlers();
  if (PanelAlive()) subtitle.reset();
  else if (subtitle) {
    // The panel went first: its text widget is gone with it.
    subtitle->entry = nullptr;
    for (CutsceneSubtitle::GroupInfo* group : subtitle->groups) group->widget = nullptr;
    subtitle.reset();
  }
  if (soundChannel != kNoChannel) audio::Audio::Instance().StopChannel(soundChannel);
}

bool CutsceneStoryboard::PanelAlive() const {
  return panel && ui::UIManagerAlive && ui::UIManager::Instance().FindWidget(panelName_) == panel;
}

void CutsceneStoryboard::ClearHandlers() {
  if (!PanelAlive()) return;
  ui::UIWidget* widgets[] = {panel,  storyTextContainer, storyText, storyTitle, storyFrame,
                             btnRight, btnLeft,          btnSkip,   captionBg,  captionText};
  for (ui::UIWidget* w : widgets)
    if (w) w->SetEventHandler(ui::UIWidget::kEventLmbRelease, ui::UIWidget::EventHandler());
}

bool CutsceneStoryboard::Start(const std::string& stepName) {
  name = stepName;
  steps.clear();
  current = 0;
  skipped = false;
  paused = false;
  StoryboardData* first = FindStep(stepName);
  if (!first) {
    LOG(MSG_BADDATA) << "Could not start cutscene '" << stepName << "' !!";
  } else {
    if (needUI || (!first->uiPanel.empty() && panel && !util::EqualsNoCase(panelName_, first->uiPanel)))
      SetupUI(first);
    for (StoryboardData* step = first; step;) {
      if (std::find(steps.begin(), steps.end(), step) != steps.end()) {
        LOG(MSG_BADDATA) << "SOMEONE MANAGED TO LOOP THE CUTSCENE ON " << step->name << ". CHECK THE DATA.";
        break;
      }
      steps.push_back(step);
      step = step->next.empty() ? nullptr : FindStep(step->next);
    }
  }
  ShowCurrentStep();
  startTime = RunningTime();
  return !steps.empty();
}

bool CutsceneStoryboard::SetupUI(StoryboardData* step) {
  if (!step || step->uiPanel.empty()) return false;
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* found = manager.FindWidget(step->uiPanel);
  if (!found) found = manager.LoadPanel("ui/" + step->uiPanel + ".ui");
  needUI = false;
  if (found && found == panel) return true;
  ClearHandlers();
  panel = found;
  panelName_ = step->uiPanel;
  storyTextContainer = storyText = storyTitle = storyFrame = nullptr;
  btnRight = btnLeft = btnSkip = captionBg = captionText = nullptr;
  if (!panel) return false;
  panelName_ = panel->GetName();
  storyTextContainer = panel->FindChild("story_text_container");
  storyText = panel->FindChild("story_text");
  storyTitle = panel->FindChild("story_title");
  storyFrame = panel->FindChild("story_frame");
  btnRight = panel->FindChild("btn_right");
  btnSkip = panel->FindChild("btn_skip");
  btnLeft = panel->FindChild("btn_left");
  captionBg = panel->FindChild("caption_bg");
  captionText = panel->FindChild("caption_text");
  if (btnRight) btnRight->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { Next(); });
  if (btnLeft) btnLeft->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { Previous(); });
  if (btnSkip) btnSkip->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this] { Skip(); });
  SetWidgetText(captionText, "");
  SetShown(captionBg, false);
  return true;
}

void CutsceneStoryboard::ShowCurrentStep() {
  paused = false;
  while (current < static_cast<int32_t>(steps.size())) {
    StoryboardData* step = steps[static_cast<size_t>(current)];
    currentStep = step;
    if (step->video.empty() || StartMedia(step->video)) break;
    // A step whose media does not start is passed over, so the player
    // never stands on a screen without media and without buttons.
    LOG(MSG_ERROR) << "Next video isn't valid! : " << step->video;
    ++current;
  }
  if (current >= static_cast<int32_t>(steps.size())) {
    Finish();
    return;
  }
  StoryboardData* step = currentStep;
  if (!subtitle) {
    subtitle = std::make_unique<CutsceneSubtitle>();
    subtitle->AddGroup(0, storyText);
  }
  subtitle->Start(step->text);
  if (subtitle->entry)
    subtitle->Update(0.0f);
  else
    SetWidgetText(storyText, step->text);
  SetWidgetText(storyTitle, step->title);
  SetWidgetText(captionText, step->caption);
  SetShown(captionBg, !step->caption.empty());
  if (step->navDelay > 0.0f)
    navTimer.Start(step->navDelay);
  else
    navTimer.remaining = -1.0f;
  UpdateNavButtons();
  audio::Audio& a = audio::Audio::Instance();
  if (soundChannel != kNoChannel) a.StopChannel(soundChannel);
  soundChannel = step->sound.empty() ? kNoChannel : a.PlaySound(step->sound, 1.0f);
  syncSound.SetSound(step->syncSound, false, true);
  if (!step->music.empty()) audio::AudioManager::Instance().SetMusic(step->music, true);
  voice.Stop();
  if (!step->voiceover.empty()) voice.Play(step->voiceover);
  OnStepShown();
}

void CutsceneStoryboard::UpdateNavButtons() {
  const bool expired = navTimer.remaining < 0.0f;
  SetShown(btnSkip, expired);
  SetShown(btnRight, expired && current < static_cast<int32_t>(steps.size()));
  SetShown(btnLeft, expired && current > 0);
}

void CutsceneStoryboard::ShowPanel(bool show) {
  if (!panel) return;
  panel->SetVisible(show);
  if (show) ui::UIManager::Instance().BringToFront(panel);
}

bool CutsceneStoryboard::Next() {
  if (steps.empty()) return false;
  const int32_t last = static_cast<int32_t>(steps.size()) - 1;
  if (current < last) {
    ++current;
    OnNext();
    ShowCurrentStep();
  } else if (current == last) {
    current = static_cast<int32_t>(steps.size());
    OnNext();
    Finish();
  }
  return true;
}

bool CutsceneStoryboard::Previous() {
  if (steps.empty()) return false;
  if (current >= 1) {
    --current;
    OnPrevious();
    ShowCurrentStep();
  }
  return true;
}

void CutsceneStoryboard::Skip() {
  skipped = true;
  if (steps.empty()) return;
  current = static_cast<int32_t>(steps.size());
  OnSkip();
  Finish();
}

bool CutsceneStoryboard::Update(float dt) {
  if (!GetMedia()) return false;
  if (!navTimer.IsExpired()) {
    navTimer.Tick(dt);
    if (navTimer.IsExpired()) UpdateNavButtons();
  }
  audio::Audio& a = audio::Audio::Instance();
  if (currentStep && currentStep->loopSound && !currentStep->sound.empty() && a.GetSfxVolume() > 0.0f) {
    if (soundChannel == kNoChannel || !a.IsChannelActive(soundChannel))
      soundChannel = a.PlaySound(currentStep->sound, 1.0f);
  }
  voice.Pause(paused);
  voice.Update();
  syncSound.Sync(GetTime(), paused || !(dt > 0.0f));
  return UpdateStep(dt);
}

void CutsceneStoryboard::SetPaused(bool on) {
  voice.Pause(on);
  paused = on;
}

std::string CutsceneStoryboard::GetCurrentText() const {
  if (subtitle && subtitle->entry) return subtitle->GetText(0);
  return currentStep ? currentStep->text : std::string();
}

void CutsceneStoryboard::Finish() {
  voice.Stop();
  syncSound.Stop(true);
  if (soundChannel != kNoChannel) audio::Audio::Instance().StopChannel(soundChannel);
  soundChannel = kNoChannel;
  SetWidgetText(captionText, "");
  SetShown(captionBg, false);
  GameApp* app = GameApp::Instance();
  if (app && app->IsCheatMode()) {
    char seconds[64];
    std::snprintf(seconds, sizeof(seconds), "%f", static_cast<double>(RunningTime() - startTime));
    LOG(MSG_COMMENT) << name << " storyboard total time is " << seconds << " sec.";
  }
}

void CutsceneStoryboard::RenderDebug(const math::Vec2&, float) {
  if (startTime > 0.0f)
    FontManager::Printf(math::Vec2(0.85f, 0.05f), "Video storyboard time %5.2f secs",
                        static_cast<double>(RunningTime() - startTime));
}

// ---- the video kind ----

VideoStoryboard::VideoStoryboard() = default;

VideoStoryboard::~VideoStoryboard() {
  if (video) VideoProvider::Instance().Release(video);
  video = nullptr;
}

float VideoStoryboard::GetTime() { return video ? video->time : 0.0f; }

StoryboardData* VideoStoryboard::FindStep(const std::string& stepName) {
  return StoryboardDataHolder::Instance().Find(stepName);
}

bool VideoStoryboard::StartMedia(const std::string& media) {
  if (video) VideoProvider::Instance().Release(video);
  video = VideoProvider::Instance().Acquire(media);
  if (!video) return false;
  video->containAudio = true;
  return true;
}

void VideoStoryboard::StopSounds() {
  if (video) video->StopTrackedSounds();
}

void VideoStoryboard::OnStepShown() {
  StoryboardData* step = currentStep;
  if (!step) return;
  fadeInTimer.Start(step->fadeIn);
  fadeOutTimer.Start(step->fadeOut);
  if (step->duration > 0.0f)
    durationTimer.Start(step->duration);
  else
    durationTimer.remaining = -1.0f;
  if (video) {
    if (step->fadeIn > 0.0f) video->colour = math::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    video->looping = false;
  }
}

bool VideoStoryboard::UpdateStep(float dt) {
  if (!video) return false;
  const float s = paused ? 0.0f : dt;
  fadeInTimer.Tick(s);
  if (!fadeInTimer.IsExpired()) {
    video->Tick(0.0f, true);
    return true;
  }
  video->Tick(s, false);
  StoryboardData* step = currentStep;
  if (!step || step->autoAdvance) {
    bool over;
    if (step && step->duration > 0.0f) {
      durationTimer.Tick(s);
      over = durationTimer.IsExpired();
    } else {
      over = video->IsAtEnd();
    }
    if (over && !audio::VOHelper::IsPlaying(&voice, true)) {
      fadeOutTimer.Tick(s);
      if (fadeOutTimer.IsExpired()) {
        Next();
        if (video) video->Tick(0.0f, false);
        return true;
      }
    }
  }
  if (subtitle && subtitle->entry && video) subtitle->Update(video->time);
  return true;
}

void VideoStoryboard::Render(const math::Vec2& viewPos, float viewScale) {
  Graphics* g = Graphics::Instance();
  if (g) g->ResetRenderStates();
  if (!video) return;
  float b = 1.0f;
  if (!fadeInTimer.IsExpired())
    b = fadeInTimer.GetProgress();
  else if (video->IsAtEnd())
    b = 1.0f - fadeOutTimer.GetProgress();
  video->colour = math::Vec4(b, b, b, 1.0f);
  video->Render(viewPos, viewScale);
}

void VideoStoryboard::RenderDebug(const math::Vec2& viewPos, float viewScale) {
  CutsceneStoryboard::RenderDebug(viewPos, viewScale);
  if (video) video->RenderDebug(viewPos, viewScale);
}

// ---- the stream kind ----

StreamStoryboard::StreamStoryboard() = default;
StreamStoryboard::~StreamStoryboard() { stream.reset(); }

StoryboardData* StreamStoryboard::FindStep(const std::string& stepName) {
  return StreamStoryboardDataHolder::Instance().Find(stepName);
}

void StreamStoryboard::Fit(float pixelWidth, float pixelHeight, bool fitToScreen, math::Vec2& outPos,
                           math::Vec2& outSize) {
  if (fitToScreen) {
    outPos = math::Vec2(0.0f, 0.0f);
    outSize = math::Vec2(1.0f, 1.0f);
    return;
  }
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  outSize = math::Vec2(pixelWidth * m.inverseWidth, pixelHeight * m.inverseHeight);
  if (outSize.x < 1.0f && outSize.y < 1.0f) {
    const float hx = outSize.x > 0.0f ? 1.0f / outSize.x : 1.0f;
    const float hy = outSize.y > 0.0f ? 1.0f / outSize.y : 1.0f;
    if (hx > 1.0f && hx >= hy)
      outSize = outSize * hx;
    else if (hy > 1.0f && hx <= hy)
      outSize = outSize * hy;
  }
  outPos = math::Vec2((1.0f - outSize.x) / 2.0f, (1.0f - outSize.y) / 2.0f);
}

bool StreamStoryboard::StartMedia(const std::string& media) {
  time = 0.0f;
  stream.reset();
  Graphics* g = Graphics::Instance();
  if (!g) return false;
  std::unique_ptr<Image> image(g->NewVideoStream(media));
  auto* made = dynamic_cast<TheoraStream*>(image.get());
  if (!made || !made->HasClip()) return false;
  image.release();
  stream.reset(made);
  uvMax[0] = stream->GetUExtent();
  uvMax[1] = stream->GetVExtent();
  duration = stream->GetDuration();
  const auto* shown = dynamic_cast<const StreamStoryboardData*>(currentStep);
  Fit(static_cast<float>(stream->GetWidth()), static_cast<float>(stream->GetHeight()),
      shown && shown->fitToScreen, pos, size);
  stream->SetLooping(false);
  stream->Update();
  stream->SetPaused(true);
  return true;
}

bool StreamStoryboard::UpdateStep(float) {
  if (!stream) return false;
  stream->Update();
  stream->SetPaused(paused);
  time = stream->GetCurrentTime();
  if (stream->IsDone() && !audio::VOHelper::IsPlaying(&voice, true)) {
    Next();
  } else if (subtitle && subtitle->entry) {
    subtitle->Update(time);
  }
  return true;
}

void StreamStoryboard::Render(const math::Vec2& viewPos, float viewScale) {
  const auto* step = dynamic_cast<const StreamStoryboardData*>(currentStep);
  Graphics* g = Graphics::Instance();
  if (!step || !stream || !g) return;
  float a = 1.0f;
  if (step->fadeInOn && step->fadeTime > time) a = time / step->fadeTime;
  if (step->fadeOutOn && duration > 0.0f && duration - step->fadeTime < time)
    a = std::clamp((duration - time) / step->fadeTime, 0.0f, 1.0f);
  a = std::clamp(a, 0.0f, 1.0f);
  const uint32_t colour = (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
  ScreenVertex* v = Graphics::GetScratchVertices();
  const int n = BuildScreenQuad((pos - viewPos) * viewScale, size * viewScale, math::Vec2(0.0f, 0.0f),
                                math::Vec2(uvMax[0], uvMax[1]), colour, v);
  if (n <= 0) return;
  g->SetTexture(0, stream.get());
  g->DrawArray(v, n, Graphics::kTriangleList);
  g->SetTexture(0, nullptr);
}

}  // namespace cutscene
