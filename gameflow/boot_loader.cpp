#include "gameflow/boot_loader.h"
#include "gameflow/boot_loader_cutscene.h"
#include "gameflow/boot_loader_video.h"

#include <cmath>
#include <thread>

#include "app/game_application.h"
#include "app/window_cursor.h"
#include "app/window_handler.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/timer.h"
#include "gfx/dd_man.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "gfx/theora_stream.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace gameflow {

namespace {

constexpr float kDefaultTime = 1.0f;

// Full-screen black over the picture, alpha = 1 - brightness.
void DrawBlack(float alpha) {
  Graphics* g = Graphics::Instance();
  if (!g || alpha <= 0.0f) return;
  if (alpha > 1.0f) alpha = 1.0f;
  const uint32_t a = static_cast<uint32_t>(alpha * 255.0f);
  ScreenVertex* v = Graphics::GetScratchVertices();
  g->SetTexture(0, nullptr);
  BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, a << 24, v);
  g->DrawArray(v, 6, Graphics::kTriangleList);
}

}  // namespace

// --- BootLoaderState ----------------------------------------------------------------

BootLoaderState::BootLoaderState(BootLoader* loader) : owner(loader) {}

BootLoaderState::~BootLoaderState() {
  if (channel != 0) audio::Audio::Instance().StopChannel(channel);
}

void BootLoaderState::SetTimes(float stayTime, float fadeInTime, float fadeOutTime) {
  stay.Start(stayTime);
  fadeIn.Start(fadeInTime);
  fadeOut.Start(fadeOutTime);
}

bool BootLoaderState::Load(const std::string& name) {
  shownName = name;
  return true;
}

void BootLoaderState::SetSound(const std::string& name, float delay) {
  soundName = name;
  soundDelay.Start((std::isnan(delay) || delay < 0.0f) ? fadeIn.start : delay);
}

void BootLoaderState::Tick(float dt) {
  if (!fadeIn.IsExpired()) fadeIn.Tick(dt);
  else if (!stay.IsExpired()) stay.Tick(dt);
  else if (!fadeOut.IsExpired()) fadeOut.Tick(dt);
  if (fadeIn.IsExpired() && stay.IsExpired() && fadeOut.IsExpired()) done = true;
  if (!soundName.empty() && !soundDelay.IsExpired()) {
    soundDelay.Tick(dt);
    if (soundDelay.IsExpired()) channel = audio::Audio::Instance().PlaySound(soundName, 1.0f);
  }
}

void BootLoaderState::ApplyPage(BootLoaderPage* p) {
  page = p;
  if (!p) return;
  const float stayTime = p->stayTime >= 0.0f ? p->stayTime : stay.start;
  const float fadeInTime = p->fadeIn >= 0.0f ? p->fadeIn : fadeIn.start;
  const float fadeOutTime = p->fadeOut >= 0.0f ? p->fadeOut : fadeOut.start;
  SetTimes(stayTime, fadeInTime, fadeOutTime);
  SetSound(p->sound, p->soundTime);
  allowSkip = p->allowSkip;
  playDuringFadeIn = p->playDuringFadeIn;
  fullscreen = p->fullscreen;
}

float BootLoaderState::Brightness() const {
  if (!fadeIn.IsExpired()) return fadeIn.GetProgress();
  if (!stay.IsExpired()) return 1.0f;
  return 1.0f - fadeOut.GetProgress();
}

void BootLoaderState::Skip() {
  // The fade-out starts from the brightness the fade-in reached.
  if (!fadeIn.IsExpired()) fadeOut.remaining = fadeIn.GetProgress() * fadeOut.start;
  fadeIn.remaining = -1.0f;
  stay.remaining = -1.0f;
}

bool BootLoaderState::TrySkip() {
  if (!allowSkip) return false;
  Skip();
  return true;
}

void BootLoaderState::DrawFade() const { DrawBlack(1.0f - Brightness()); }

// --- Sprite ---------------------------------------------------------------------------

bool BootLoaderSprite::Load(const std::string& name) {
  BootLoaderState::Load(name);
  stay.Start(kDefaultTime);
  sprite_.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  return true;
}

void BootLoaderSprite::Tick(float dt) {
  BootLoaderState::Tick(dt);
  sprite_.Tick(dt);
}

void BootLoaderSprite::Render() {
  math::Vec2 size(0.0f, 0.0f);
  sprite_.GetImageSize(size, 1.0f);
  const float b = Brightness();
  const uint32_t c = static_cast<uint32_t>(std::lround(b * 255.0f)) & 0xFFu;
  sprite_.SetRect({0.5f - size.x * 0.5f, 0.5f - size.y * 0.5f}, size, 0.0f, 0xFF000000u | c << 16 | c << 8 | c);
  sprite_.Draw();
}

// --- Movie -----------------------------------------------------------------------------

BootLoaderTheora::BootLoaderTheora(BootLoader* loader) : BootLoaderState(loader) {}

BootLoaderTheora::~BootLoaderTheora() {
  if (panel_) Stop();
}

bool BootLoaderTheora::Load(const std::string& name) {
  BootLoaderState::Load(name);
  Graphics* g = Graphics::Instance();
  if (!g) return false;
  std::unique_ptr<Image> image(g->NewVideoStream(name));
  auto* stream = dynamic_cast<TheoraStream*>(image.get());
  if (!stream) return false;
  image.release();
  stream_.reset(stream);
  stream_->SetLooping(false);
  stream_->Update();
  stream_->SetPaused(true);
  stay.Start(stream_->GetDuration());
  return true;
}

void BootLoaderTheora::Tick(float dt) {
  BootLoaderState::Tick(dt);
  if (!stream_) return;
  if (stream_->IsPaused()) stream_->SetPaused(false);
  if ((fadeIn.IsExpired() || playDuringFadeIn) && stream_->IsDone() && !stay.IsExpired()) stay.remaining = -1.0f;
  stream_->Update();
}

void BootLoaderTheora::Render() {
  Graphics* g = Graphics::Instance();
  if (g && stream_) {
    math::Vec2 position(0.0f, 0.0f), size(1.0f, 1.0f);
    if (!fullscreen) {
      const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
      size = {static_cast<float>(stream_->GetWidth()) * m.inverseWidth,
              static_cast<float>(stream_->GetHeight()) * m.inverseHeight};
      position = {(1.0f - size.x) * 0.5f, (1.0f - size.y) * 0.5f};
    }
    ScreenVertex* v = Graphics::GetScratchVertices();
    g->SetTexture(0, stream_.get());
    BuildScreenQuad(position, size, {0.0f, 0.0f}, {1.0f, 1.0f}, 0xFFFFFFFFu, v);
    g->DrawArray(v, 6, Graphics::kTriangleList);
    g->SetTexture(0, nullptr);
  }
  ui::UIManager::Instance().Render({0.0f, 0.0f}, 1.0f);
  if (!fadeIn.IsExpired() || stay.IsExpired()) DrawFade();
}

void BootLoaderTheora::Start() {
  ui::UIManager& ui = ui::UIManager::Instance();
  panel_ = ui.FindPanel("video_splash");
  if (!panel_) panel_ = ui.LoadPanel(kSkipPanel);
  uiWasEnabled_ = ui.input::MouseListener::IsEnabled();
  ui.SetInputEnabled(true);
  if (!panel_) return;
  ui.BringToFront(panel_);
  panel_->SetVisible(true);
  // The button skips even a page that keys may not skip.
  if (ui::UIWidget* button = panel_->FindChild("skip_btn"))
    button->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this]() { Skip(); });
}

void BootLoaderTheora::Stop() {
  ui::UIManager::Instance().SetInputEnabled(uiWasEnabled_);
  if (!panel_) return;
  panel_->SetVisible(false);
  if (ui::UIWidget* button = panel_->FindChild("skip_btn"))
    button->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::function<void()>());
  panel_ = nullptr;
}

// --- Factory ---------------------------------------------------------------------------

BootStateFactory& GetBootStateFactory() {
  static BootStateFactory* factory = [] {
    auto* f = new BootStateFactory;
    f->Register("sprite", [](BootLoader* o) -> BootLoaderState* { return new BootLoaderSprite(o); });
    f->Register("video", [](BootLoader* o) -> BootLoaderState* { return new BootLoaderVideo(o); });
    f->Register("uianim", [](BootLoader* o) -> BootLoaderState* { return new BootLoaderCutscene(o, "uianim"); });
    f->Register("PartCutscene",
                [](BootLoader* o) -> BootLoaderState* { return new BootLoaderCutscene(o, "PartCutscene"); });
    f->Register("theora", [](BootLoader* o) -> BootLoaderState* { return new BootLoaderTheora(o); });
    return f;
  }();
  return *factory;
}

BootLoaderState* CreateBootState(const std::string& type, BootLoader* owner) {
  BootLoaderState* state = GetBootStateFactory().Create(type, owner);
  if (!state) LOG(MSG_ERROR) << "unable to create Visual object object " << type;
  return state;
}

// --- Loader ----------------------------------------------------------------------------

BootLoader::BootLoader(bool skipByInput) : inputSkip(skipByInput) { Listen(false); }

BootLoader::~BootLoader() {
  current.reset();
  Listen(false);
}

void BootLoader::Listen(bool on) {
  input::KeyboardListener::SetEnabled(on);
  input::MouseListener::SetEnabled(on);
}

bool BootLoader::LoadPages(const std::string& fileName) {
  script::LuaState* state = script::CreateLuaState(false);
  const bool loaded = state && script::LoadScriptFile(state, fileName);
  if (!loaded) {
    if (state) script::CloseLuaState(state);
    LOG(MSG_ERROR) << "Unable to load bootloader files from file " << fileName << "!";
    return false;
  }
  const script::LuaObject list = script::GetGlobal(state, "Pages");
  const int n = list.IsTable() ? list.GetLength() : 0;
  for (int i = 1; i <= n; ++i) {
    const script::LuaObject t = list.GetByIndex(i);
    if (!t.IsTable()) continue;
    auto page = std::make_unique<BootLoaderPage>();
    page->type = script::ReadString(t, "Type", "sprite");
    page->image = script::ReadString(t, "Image", "");
    page->stayTime = script::ReadFloat(t, "StayTime", -1.0f);
    page->fadeIn = script::ReadFloat(t, "FadeIn", -1.0f);
    page->fadeOut = script::ReadFloat(t, "FadeOut", -1.0f);
    page->allowSkip = script::ReadBool(t, "AllowSkip", true);
    page->sound = script::ReadString(t, "Sound", "");
    page->soundTime = script::ReadFloat(t, "SoundTime", -1.0f);
    page->playDuringFadeIn = script::ReadBool(t, "PlayDuringFadeIn", false);
    page->fullscreen = script::ReadBool(t, "Fullscreen", false);
    pages.push_back(std::move(page));
  }
  script::CloseLuaState(state);
  return true;
}

void BootLoader::GoToPage(int32_t index) {
  pageIndex = index;
  while (index >= 0 && static_cast<size_t>(index) < pages.size()) {
    current.reset();
    BootLoaderPage* page = pages[static_cast<size_t>(index)].get();
    std::unique_ptr<BootLoaderState> state(CreateBootState(page->type, this));
    if (!state) {
      LOG(MSG_ERROR) << "Invalid bootloader state : " << page->type << " found. Dropping";
    } else if (!state->Load(page->image) || !state->IsValid()) {
      state.reset();
    }
    if (state) {
      current = std::move(state);
      current->ApplyPage(page);
      current->Start();
      skipRequested = false;
      return;
    }
    pages.erase(pages.begin() + index);
  }
  Listen(false);
  finished = true;
}

void BootLoader::Update() {
  util::Timer& timer = util::Timer::Instance();
  if (firstUpdate < 0.0f) {
    firstUpdate = util::Timer::GetTimeF();
    Listen(true);
  }
  const float dt = timer.GetFrameDelta();
  audio::Audio::Instance().Update(dt);
  if (pageIndex < 0) GoToPage(0);
  if (finished) return;
  if (current) {
    current->Tick(dt);
    if (current->done) {
      current->Stop();
      GoToPage(pageIndex + 1);
    }
  }
  GameApp* app = GameApp::Instance();
  if (WindowHandler* handler = app ? app->GetHandler() : nullptr) {
    handler->FrameSleep();
    handler->PumpMessages(dt);
    if (handler->IsQuit()) {
      Listen(false);
      finished = true;
    }
  }
}

void BootLoader::Render() {
  if (finished || !current) return;
  Graphics* g = Graphics::Instance();
  if (!g) return;
  GameApp* app = GameApp::Instance();
  if (app && app->SkipRenderWhileAsleep()) return;
  const bool filtering = g->linearFiltering;
  g->SetFiltering(true);
  g->ResetRenderStates();
  g->Clear(0xFF000000u, 1.0f, 0, 0, true, false);
  if (g->BeginScene()) {
    if (preRender_) preRender_(preRenderData_);
    current->Render();
    dd::DdMan::Instance().Flush();
    WindowCursor::Instance().Render();
    g->EndScene();
    g->Present();
  } else if (app) {
    app->RestoreDevice();
  }
  g->SetFiltering(filtering);
}

void BootLoader::RequestSkip() {
  if (skipRequested) return;
  if (!current || current->TrySkip()) skipRequested = true;
}

void BootLoader::OnKeyUp(const input::KeyState& key) {
  if (!inputSkip) return;
  if (skipKeys.empty()) {
    RequestSkip();
    return;
  }
  for (int32_t code : skipKeys)
    if (static_cast<uint32_t>(code) == key.code) {
      RequestSkip();
      return;
    }
}

void BootLoader::OnMouseUp(const input::ButtonState& /*button*/, const input::PointerState& /*pointer*/) {
  if (inputSkip) RequestSkip();
}

}  // namespace gameflow
