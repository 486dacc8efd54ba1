/*
 * Runs a page sequence as a small state machine driven by Tick. Load copies the pages out of a Lua
 * table, and GoToPage only records a pending page and makes its fades; Tick then plays the
 * fade-out, swaps the page and plays the fade-in. The current and pending pages are bare pointers
 * into the list of loaded pages, so they depend on that list staying as it is. The panel's widgets
 * are looked up once, in the constructor, and may be null, hence the checks before use. Load and
 * Start pick no first page: the owner does that with GoToPage.
 */
#include "gameflow/storyboard.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "base/log.h"
#include "core/data_files.h"
#include "core/scripthelper.h"
#include "core/strman.h"
#include "core/string_util.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "res/game_rms.h"
#include "ui/fonts/font.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace gameflow {

// ------------------------------------------------------------ transitions

StoryboardTransition::Type StoryboardTransition::ParseType(const std::string& name) {
  if (util::EqualsNoCase(name, "fadein")) return kFadeIn;
  if (util::EqualsNoCase(name, "fadeout")) return kFadeOut;
  return kNone;
}

std::unique_ptr<StoryboardTransition> StoryboardTransition::Create(const std::string& name) {
  switch (ParseType(name)) {
    case kFadeIn:
      return std::make_unique<StoryboardTransitionFade>(true);
    case kFadeOut:
      return std::make_unique<StoryboardTransitionFade>(false);
    default:
      return nullptr;
  }
}

// Returns true once the counter has run out. Storyboard drops the fade on that result; ticking a
// finished fade again would call OnFinished again.
bool StoryboardTransition::Tick(float dt) {
  counter.Tick(dt);
  if (IsDone()) OnFinished();
  return IsDone();
}

// A fade-in starts opaque and clears, a fade-out does the reverse. At progress 0.25 a fade-in
// gives 0.75 * 255 = 191 and a fade-out 63, both cut down to whole numbers.
int32_t StoryboardTransition::Alpha() const {
  const float p = counter.GetProgress();
  const float x = fadeIn ? 1.0f - p : p;
  return std::clamp(static_cast<int32_t>(x * 255.0f), 0, 255);
}

void StoryboardTransitionFade::Render() {
  Graphics* g = Graphics::Instance();
  if (!g) return;
  ScreenVertex* v = GetScratchVertices();
  // Only the alpha byte is set, which leaves the colour black: alpha 191 gives 0xBF000000.
  const uint32_t colour = static_cast<uint32_t>(Alpha()) << 24;
  const int count = BuildScreenQuad(math::Vec2{0.0f, 0.0f}, math::Vec2{1.0f, 1.0f}, math::Vec2{0.0f, 0.0f},
                                    math::Vec2{1.0f, 1.0f}, colour, v);
  g->SetTexture(0, nullptr);
  g->DrawArray(v, count, Graphics::kTriangleList);
}

// ------------------------------------------------------------- storyboard

Storyboard::Storyboard() {
  ui::UIManager& ui = ui::UIManager::Instance();
  // A panel loaded by an earlier storyboard is found by name and used again; the file is read only
  // when there is none.
  panel_ = ui.FindWidget("story");
  if (!panel_) panel_ = ui.LoadPanel("ui/story.ui");
  if (!panel_) return;
  textContainer_ = panel_->FindChild("story_text_container");
  text_ = panel_->FindChild("story_text");
  title_ = panel_->FindChild("story_title");
  controls_ = panel_->FindChild("story_controls");
  frame_ = panel_->FindChild("story_frame");
  if (controls_) {
    btnLeft_ = controls_->FindChild("btn_left");
    btnSkip_ = controls_->FindChild("btn_skip");
    btnRight_ = controls_->FindChild("btn_right");
  }
}

Storyboard::~Storyboard() {
  // The panel is hidden, not destroyed, so the next storyboard can find it.
  if (panel_) panel_->SetVisible(false);
}

ui::UIWidget* Storyboard::Child(const char* name) const { return panel_ ? panel_->FindChild(name) : nullptr; }

void Storyboard::SetControlsEnabled(bool on) {
  if (controls_) controls_->SetActive(on);
}

void Storyboard::StopChannels() {
  audio::Audio& audio = audio::Audio::Instance();
  if (voiceChannel_ != kNoChannel) audio.StopChannel(voiceChannel_);
  if (soundChannel_ != kNoChannel) audio.StopChannel(soundChannel_);
  // Forgetting the handles makes a second call do nothing, so a channel number handed out again
  // later is not stopped by mistake.
  voiceChannel_ = soundChannel_ = kNoChannel;
}

bool Storyboard::Load(const std::string& file) {
  LoadScript(file);
  const script::LuaObject table = GetObject("Storyboard");
  // A script that loaded but has no such table stops here, and pages from an earlier load stay in
  // place. With no Lua state at all the loop below runs zero times, and the empty list makes the
  // result false.
  if (HasState() && !table.IsTable()) {
    LOG(MSG_ERROR) << "unable to load Storyboard objects from " << file;
    return false;
  }
  pages_.clear();
  const Graphics* g = Graphics::Instance();
  // Script positions are in pixels and are kept as screen fractions: FromX 400 on a screen 800
  // wide becomes 0.5. Without a known size, 800 by 600 is assumed, which also avoids dividing by
  // zero.
  const float sw = g && g->screenWidth ? static_cast<float>(g->screenWidth) : 800.0f;
  const float sh = g && g->screenHeight ? static_cast<float>(g->screenHeight) : 600.0f;
  for (int i = 1, n = table.IsTable() ? table.GetLength() : 0; i <= n; ++i) {
    const script::LuaObject e = table[i];
    if (!e.IsTable()) continue;
    auto page = std::make_unique<StoryboardPage>();
    page->name = script::ReadString(e, "Name", "");
    page->title = script::ReadString(e, "Title", "");
    page->bgScene = script::ReadString(e, "BGScene", "");
    page->text = script::ReadString(e, "Text", "");
    page->from = math::Vec2{script::ReadFloat(e, "FromX", 0.0f) / sw, script::ReadFloat(e, "FromY", 0.0f) / sh};
    page->to = math::Vec2{script::ReadFloat(e, "ToX", 0.0f) / sw, script::ReadFloat(e, "ToY", 0.0f) / sh};
    page->panDuration = script::ReadFloat(e, "PanDuration", 1.0f);
    page->enterEffect = script::ReadString(e, "EnterEffect", "none");
    page->exitEffect = script::ReadString(e, "ExitEffect", "none");
    page->next = script::ReadString(e, "Next", "");
    page->prev = script::ReadString(e, "Prev", "");
    page->scaleDuration = script::ReadFloat(e, "ScaleDuration", 0.5f);
    page->scaleFrom = script::ReadFloat(e, "ScaleFrom", 1.2f);
    page->scaleTo = script::ReadFloat(e, "ScaleTo", 1.2f);
    page->autoAdvance = script::ReadInt(e, "AutoAdvance", 0);
    page->showUI = script::ReadBool(e, "ShowUI", true);
    page->voiceover = script::ReadString(e, "Voiceover", "");
    page->sound = script::ReadString(e, "Sound", "");
    page->music = script::ReadString(e, "Music", "");
    pages_.push_back(std::move(page));
  }
  if (pages_.empty()) LOG(MSG_ERROR) << "Storyboard object file empty (" << file;
  // Clearing the list freed the old current page. With the pointer null, ShowPage returns at once
  // and the blank picture set by Reset remains.
  currentPage_ = nullptr;
  Reset();
  ShowPage(true);
  enterTransition_.reset();
  exitTransition_.reset();
  // The pages hold their own copies of the strings, so the Lua state is no longer needed.
  CloseState();
  return !pages_.empty();
}

void Storyboard::Start() {
  Reset();
  ShowPage(true);
  SetControlsEnabled(true);
}

// Blanks the scene and the texts only; the current page, the elapsed time and the finished flag
// keep their values.
void Storyboard::Reset() {
  scene_.ResetElements();
  scene_.ClearContents();
  scene_.SetBackgroundImage(GetBlankImage());
  scene_.view = math::Vec2{0.0f, 0.0f};
  SetTexts("", "");
}

// Asks for a page by name, ignoring case; the first match wins and an unknown name returns false.
// While a fade exists the call returns true and changes nothing. The swap itself is left to Tick,
// so the old page stays current until its fade-out is over.
bool Storyboard::GoToPage(const std::string& name) {
  if (enterTransition_ || exitTransition_) return true;
  StoryboardPage* page = nullptr;
  for (const auto& p : pages_)
    if (util::EqualsNoCase(p->name, name)) {
      page = p.get();
      break;
    }
  if (!page) return false;
  pendingPage_ = page;
  enterTransition_.reset();
  exitTransition_.reset();
  // The first page has nothing to fade out, and going to the page already shown skips the fade-out
  // too.
  if (currentPage_ && currentPage_ != page) exitTransition_ = StoryboardTransition::Create(currentPage_->exitEffect);
  enterTransition_ = StoryboardTransition::Create(page->enterEffect);
  SetControlsEnabled(page->autoAdvance != 1);
  if (btnLeft_) btnLeft_->SetVisible(!page->prev.empty());
  return true;
}

// Ends the storyboard on "END" in any case, or when no page is current. An empty Next is no
// ending: GoToPage looks for a page with an empty name and, finding none, leaves things as they
// are.
void Storyboard::Next() {
  if (currentPage_ && !util::EqualsNoCase(currentPage_->next, "END"))
    GoToPage(currentPage_->next);
  else
    End();
}

void Storyboard::Prev() {
  if (currentPage_ && !currentPage_->prev.empty()) GoToPage(currentPage_->prev);
}

void Storyboard::End() {
  SetControlsEnabled(false);
  StopChannels();
  finished = true;
}

void Storyboard::SetView(float x, float y) { scene_.ClampView(math::Vec2{x, y}); }

void Storyboard::ShowPage(bool reloadScene) {
  if (!currentPage_) return;
  SetTexts(currentPage_->text, currentPage_->title);
  // Without a reload the scene and its contents carry on, and only the texts change.
  if (reloadScene) {
    scene_.ResetElements();
    scene_.ClearContents();
    // A page names either a scene of its own or just a picture; only a
    // scene has a file to read, so a picture is never looked for as one.
    const std::string sceneFile = "storyboard/" + currentPage_->bgScene + ".lua";
    script::LuaState* state =
        util::GetDataFiles().Exists(sceneFile) ? script::CreateLuaState(false) : nullptr;
    if (state && script::LoadScriptFile(state, sceneFile))
      scene_.ReadFromState(state);
    else
      scene_.SetBackgroundImage(currentPage_->bgScene);
    if (state) script::CloseLuaState(state);
    SetView(currentPage_->from.x, currentPage_->from.y);
  }
  scene_.Update(0.0f);
}

void Storyboard::SetTexts(const std::string& text, const std::string& title) {
  if (!text_) return;
  // The player's name goes into the text as typed, never as a text key.
  GameRMS* store = GameRMS::Instance();
  const std::u16string shown = text.empty() ? std::u16string()
                                            : lang::LocalizeParam(text, store ? store->GetProfileName() : "");
  text_->SetTextW(shown);
  if (title_) {
    title_->SetText(title);
    title_->SetVisible(!title.empty());
  }
  if (!textContainer_) return;
  if (shown.empty()) {
    textContainer_->SetVisible(false);
    return;
  }
  textContainer_->SetVisible(true);
  if (Font* font = text_->GetTextBlock().GetFont()) {
    const math::Vec2 border = text_->GetTextBorder();
    const math::Vec2 size = text_->GetSize();
    math::Vec2 at;
    math::Vec2 measured;
    font->MeasureTextW(shown, math::Vec2{size.x - 2.0f * border.x, 1.0f}, &at, &measured, 0x40, nullptr);
    const float height = measured.y + 2.0f * border.y;
    const math::Vec2 container = textContainer_->GetSize();
    // The space around the text box is kept while both grow or shrink. With a container of 140 and
    // a box of 100 the margin is 40; text measuring 60 with a border of 5 makes the box 70 and the
    // container 110, so the next call finds 40 again.
    const float margin = container.y - size.y;
    textContainer_->SetSize(math::Vec2{container.x, margin + height});
    text_->SetSize(math::Vec2{size.x, height});
    text_->SetTextW(shown);
  }
}

void Storyboard::Tick(float dt) {
  elapsed_ += dt;
  if (currentPage_) {
    const StoryboardPage& p = *currentPage_;
    // A duration of zero or less counts as one second, so the division is always valid. After 0.5
    // s of a 2 s pan from 0 to 0.5, pan is 0.25 and the view is at 0.125.
    const float pan = std::clamp(elapsed_ / (p.panDuration > 0.0f ? p.panDuration : 1.0f), 0.0f, 1.0f);
    SetView(p.from.x + pan * (p.to.x - p.from.x), p.from.y + pan * (p.to.y - p.from.y));
    const float scale = std::clamp(elapsed_ / (p.scaleDuration > 0.0f ? p.scaleDuration : 1.0f), 0.0f, 1.0f);
    zoom_.x = zoom_.y = p.scaleFrom + scale * (p.scaleTo - p.scaleFrom);
    // Automatic advance waits for both the pan and the zoom to end, so the longer of the two sets
    // the time.
    if (p.autoAdvance != 0 && pan >= 1.0f && scale >= 1.0f) Next();
  }
  scene_.Update(dt);
  // One stage runs per call, in this order: fade-out, page swap, fade-in, idle. The swap waits
  // until the fade-out is gone, so the old page is never replaced in full view during it.
  if (exitTransition_) {
    SetControlsEnabled(false);
    if (textContainer_) textContainer_->SetVisible(false);
    if (exitTransition_->Tick(dt)) {
      OnTransitionFinished(exitTransition_.get());
      exitTransition_.reset();
    }
  } else if (pendingPage_) {
    elapsed_ = 0.0f;
    // Compared before the current page is replaced: neighbouring pages that name the same scene
    // keep it running instead of loading it anew.
    const bool reload = !currentPage_ || currentPage_->bgScene != pendingPage_->bgScene;
    currentPage_ = pendingPage_;
    ShowPage(reload);
    StopChannels();
    audio::Audio& audio = audio::Audio::Instance();
    if (!currentPage_->voiceover.empty()) voiceChannel_ = audio.PlaySound(currentPage_->voiceover, 1.0f);
    if (!currentPage_->sound.empty()) soundChannel_ = audio.PlaySound(currentPage_->sound, 1.0f);
    // Voice and sound of the old page were stopped above, but music changes only when the new page
    // names some.
    if (!currentPage_->music.empty()) audio::AudioManager::Instance().SetMusic(currentPage_->music, false);
    pendingPage_ = nullptr;
  } else if (enterTransition_) {
    if (enterTransition_->Tick(dt)) {
      SetControlsEnabled(true);
      OnTransitionFinished(enterTransition_.get());
      enterTransition_.reset();
    }
  } else {
    SetControlsEnabled(true);
  }
  if (panel_) {
    const bool editing = scene_.GetEditor() != nullptr;
    panel_->SetVisible(!editing);
    panel_->SetActive(!editing);
    if (!editing && frame_ && currentPage_ && !currentPage_->showUI) frame_->SetVisible(false);
  }
}

void Storyboard::Render() {
  if (scene_.GetEditor()) {
    scene_.RenderBackground(1.0f);
    scene_.RenderForeground(1.0f);
    return;
  }
  scene_.RenderBackground(zoom_.x);
  scene_.RenderForeground(zoom_.x);
  // Both fades may exist at once, and the fade-out goes first. In the frame between its end and
  // the page swap, the fade-in is drawn at its still unticked start, which keeps the old page
  // covered.
  if (exitTransition_)
    exitTransition_->Render();
  else if (enterTransition_)
    enterTransition_->Render();
}

// Draws a picture at the frame's position; x and y count only when the panel has no frame.
void Storyboard::DrawPageImage(Image* image, float x, float y, bool switchBlend) {
  Graphics* g = Graphics::Instance();
  if (!image || !g) return;
  const math::Vec2 at = frame_ ? frame_->GetPosition() : math::Vec2{x, y};
  const float sw = static_cast<float>(g->screenWidth);
  const float sh = static_cast<float>(g->screenHeight);
  math::Vec2 size{1.0f, 1.0f};
  math::Vec2 uv1;
  if (frameMode) {
    if (frame_) size = frame_->GetSize();
    // One texel per pixel: a frame 0.5 wide on an 800 pixel screen spans 400 pixels, so a picture
    // 1000 wide is sampled from 0 to 0.4. The floor of 1 guards against an empty picture.
    uv1 = math::Vec2{size.x * sw / static_cast<float>(std::max(1, image->GetWidth())),
                     size.y * sh / static_cast<float>(std::max(1, image->GetHeight()))};
  } else {
    // The quad is one screen in size and v is cut to the screen's shape: 800 by 600 shows the top
    // 0.75 of the picture.
    uv1 = math::Vec2{1.0f, sw > 0.0f ? sh / sw : 1.0f};
  }
  ScreenVertex* v = GetScratchVertices();
  const int count = BuildScreenQuad(at, size, math::Vec2{0.0f, 0.0f}, uv1, 0xFFFFFFFF, v);
  g->SetTexture(0, image);
  if (!frameMode && switchBlend) {
    g->SetRenderStateKind(Graphics::kSrcBlend, Graphics::kBlendSrcAlpha);
    g->SetRenderStateKind(Graphics::kDstBlend, Graphics::kBlendOne);
  }
  g->DrawArray(v, count, Graphics::kTriangleList);
  // Puts back ordinary alpha blending as fixed values, not whatever was set before the call, so
  // later drawing does not stay additive.
  if (!frameMode && switchBlend) {
    g->SetRenderStateKind(Graphics::kSrcBlend, Graphics::kBlendSrcAlpha);
    g->SetRenderStateKind(Graphics::kDstBlend, Graphics::kBlendInvSrcAlpha);
  }
}

}  // namespace gameflow
