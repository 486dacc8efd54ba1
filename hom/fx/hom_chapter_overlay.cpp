/*
 * Runs a chapter's announcement card as a small state machine driven by Tick. Open finds the
 * panel, fills its widgets and resets the timers; Tick then waits for the cutscene's story
 * overlay, counts the display time while fading in, and fades out once that time is negative.
 * OnBackgroundClick makes it negative early, so the click and the timer lead into the same
 * fade-out. End closes the overlay once, and Close hides the panel and detaches the click. The
 * chapter manager supplies the speeds and options and receives the events.
 */
#include "hom/fx/hom_chapter_overlay.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "base/log.h"
#include "core/data_files.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "hom/data/chapter_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/progress/hom_chapter_manager.h"
#include "hom/progress/hom_story.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_videowidget.h"

namespace hom {

namespace {

// Also shows the widget, so whatever is coloured becomes visible again; null is accepted because
// the panel's children are optional.
void Colour(ui::UIWidget* widget, float r, float g, float b, float a) {
  if (!widget) return;
  widget->Show();
  widget->SetColor(r, g, b, a);
}

// Keeps the text's own red, green and blue and replaces only the alpha: a colour of 0xFF804020 is
// passed on as about 0.50, 0.25 and 0.13.
void TextAlpha(ui::UIWidget* widget, float a) {
  if (!widget) return;
  widget->Show();
  const uint32_t c = widget->GetTextBlock().colour;
  widget->SetTextColor(static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                       static_cast<float>(c & 0xFF) / 255.0f, a);
}

void HideWidget(ui::UIWidget* widget) {
  if (widget) widget->Hide();
}

bool HasAnyImage(const ui::UIWidget* widget) {
  for (int32_t slot = 0; slot < ui::UIWidget::kImageSlots; ++slot)
    if (widget->HasStateImage(slot)) return true;
  return false;
}

}  // namespace

HOMOverlay* CreateChapterOverlay(ChapterInfo* chapter) { return new HOMChapterOverlay(chapter); }

HOMChapterOverlay::HOMChapterOverlay(ChapterInfo* info)
    : HOMOverlay(info ? info->name : std::string(), nullptr), chapter(info) {
  type = kTypeChapter;
  HOMStory& story = HOMStory::Instance();
  story.onStart = &OnStoryStarted;
  story.onStartUser = this;
}

HOMChapterOverlay::~HOMChapterOverlay() {
  HOMStory& story = HOMStory::Instance();
  // A newer overlay may have taken the callback by now; clearing it then would cut that one off.
  if (story.onStartUser == this) {
    story.onStart = nullptr;
    story.onStartUser = nullptr;
  }
  // The handler captures this object, so the widget must not keep it after destruction.
  if (background) background->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::function<void()>());
}

void HOMChapterOverlay::OnStoryStarted(void* self) { static_cast<HOMChapterOverlay*>(self)->waitsForStory = false; }

void HOMChapterOverlay::Open(const std::string& openAnim, const std::string& backgroundName) {
  (void)openAnim;
  (void)backgroundName;
  HOMOverlay::Open("", "");
  ChapterData* chapters = ChapterData::Instance();
  if (ChapterInfo* found = chapters ? chapters->Find(GetName()) : nullptr) chapter = found;
  HOMChapterManager& manager = HOMChapterManager::Instance();
  storyMode = manager.NoChapterPanel;
  if (!storyMode) {
    ui::UIManager& uim = ui::UIManager::Instance();
    chapterPanel = uim.FindPanel("chapter");
    // A game without chapter cards has no panel file: that is no fault.
    std::string file = "ui/chapter.ui";
    const bool present = util::GetDataFiles().Exists(file) || uim.FindPlatformFile(file);
    if (!chapterPanel && present) chapterPanel = uim.LoadPanel("ui/chapter.ui");
    if (!chapterPanel) {
      if (present)
        LOG(MSG_BADDATA) << "Chapter card: ui/chapter.ui could not be loaded; chapter '" << GetName()
                         << "' goes on without its card";
      else
        LOG(MSG_COMMENT) << "Chapter card: there is no ui/chapter.ui; chapter '" << GetName()
                         << "' goes on without its card";
    } else {
      if (ui::UIWidget* story = uim.FindPanel("story")) {
        // Just above the story panel: move it below the story, then swap.
        uim.MovePanelBelow(chapterPanel, story);
        uim.MovePanelBelow(story, chapterPanel);
      } else {
        uim.BringToFront(chapterPanel);
      }
      gameflow::UIPopupManager::Instance().RefreshPanels();
      background = chapterPanel->FindChild("bg");
      if (background) {
        // ApplyColours fades only the background child, so an image on the panel itself would stay
        // at full strength.
        for (int32_t state = 0; state < 3; ++state) chapterPanel->SetStateImage(state, "");
      } else {
        background = chapterPanel;
      }
      // With neither image nor skin there is nothing to tint: ApplyColours then leaves the
      // background alone and Render may draw a black veil.
      plainBackground = !HasAnyImage(background) && !background->GetSkinElement();
      title = chapterPanel->FindChild("title_text");
      description = chapterPanel->FindChild("desc_text");
      picture = chapterPanel->FindChild("image");
      mask = chapterPanel->FindChild("mask");
      video = chapterPanel->FindChildOfKind("video", ui::UIWidget::kKindVideo);
      if (title) {
        title->SetText(chapter ? chapter->name : std::string());
        title->Hide();
      }
      if (description) {
        description->SetText(chapter ? chapter->desc : std::string());
        description->Hide();
      }
      if (picture) {
        picture->SetStateImage(0, chapter ? chapter->image : std::string());
        picture->Hide();
      }
      if (video) {
        auto* player = static_cast<ui::UIVideoWidget*>(video);
        player->SetVideo(chapter ? chapter->video : std::string());
        player->Play(true);
        video->Hide();
      }
      HideWidget(mask);
      if (chapter && !chapter->sound.empty())
        audio::AudioManager::Instance().PlaySoundAtVolume(chapter->sound, 1.0f, false);
      display.Start(manager.OverlayTime);
      remain = 1.0f;
      appear = 0.0f;
      widgetAlpha = 0.0f;
      waitsForStory = chapter && !chapter->cutscene.empty();
      shownPending = true;
      fast = false;
      background->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
      background->SetEventHandler(ui::UIWidget::kEventLmbRelease,
                                  std::function<void()>([this] { OnBackgroundClick(); }));
      chapterPanel->Hide();
    }
  } else {
    waitsForStory = chapter && !chapter->cutscene.empty();
  }
  manager.OverlayOpened.Fire(this, chapter);
}

void HOMChapterOverlay::OnBackgroundClick() {
  // A negative remaining time means the fade-out has begun, so a second click does nothing and
  // FadeOutStarted isn't fired again.
  if (display.remaining < 0.0f) return;
  display.remaining = -1.0f;
  HOMChapterManager& manager = HOMChapterManager::Instance();
  manager.FadeOutStarted.Fire(this, chapter);
  fast = manager.ClickSpeedsFade;
}

float HOMChapterOverlay::GetBackgroundAlpha() const {
  return background ? static_cast<float>(background->GetColor() >> 24) / 255.0f : 0.0f;
}

// The guard makes the closing event and the end actions run once, though several branches of Tick
// lead here; closeRequested is set first, so listeners already see the overlay as closing.
void HOMChapterOverlay::End() {
  if (ended_) return;
  ended_ = true;
  closeRequested = true;
  HOMChapterManager& manager = HOMChapterManager::Instance();
  manager.OverlayFinished.Fire(this, chapter);
  manager.RunEndActions();
}

void HOMChapterOverlay::Tick(float dt) {
  if (ended_) {
    HOMOverlay::Tick(dt);
    return;
  }
  HOMPopupManager& popups = HOMPopupManager::Instance();
  HOMOverlay* story = popups.FindOverlay("", kTypeStory, this);
  if (storyMode) {
    if (story && waitsForStory) waitsForStory = false;
    if (!story || story->closeRequested) End();
    HOMOverlay::Tick(dt);
    return;
  }
  if (!chapterPanel) {
    // Nothing would ever close a card without its panel: it ends at once.
    End();
    HOMOverlay::Tick(dt);
    return;
  }
  // The cutscene's story hasn't appeared yet. Returning before display.Tick keeps the card's time
  // from running while it is hidden.
  if (waitsForStory && !story) {
    chapterPanel->Hide();
    HOMOverlay::Tick(dt);
    return;
  }
  if (story) waitsForStory = false;
  if (story && !story->closeRequested) {
    chapterPanel->Hide();
    HOMOverlay::Tick(dt);
    return;
  }
  chapterPanel->Show();
  HOMChapterManager& manager = HOMChapterManager::Instance();
  if (shownPending) {
    shownPending = false;
    manager.PanelShown.Fire(this, chapter);
  }
  const float speed = manager.FadeSpeed * (fast ? manager.SkipFadeSpeed : 1.0f);
  // Read before display.Tick, so the tick on which the time runs out still counts as fading in and
  // the fade-out starts on the next one.
  const bool fadingOut = display.remaining < 0.0f;
  if (fadingOut) {
    // The background goes first, the texts after it: at speed 2 each step takes about half a
    // second. Both levels must fall below zero, so the clamped 0 of one tick leads to the end only
    // on the next.
    remain -= dt * speed;
    if (remain < 0.0f) appear -= dt * speed;
    if (remain < 0.0f && appear < 0.0f) {
      End();
      HOMOverlay::Tick(dt);
      return;
    }
  } else {
    display.Tick(dt);
    remain = 1.0f;
    appear += dt * speed;
    if (display.remaining < 0.0f) manager.FadeOutStarted.Fire(this, chapter);
  }
  remain = std::clamp(remain, 0.0f, 1.0f);
  appear = std::clamp(appear, 0.0f, 1.0f);
  // Picture, mask and video leave with the background if the manager says so; otherwise they hold
  // until remain is used up and then follow appear.
  widgetAlpha = fadingOut && manager.FadeOutTextWithPanel ? remain : appear;
  // Levelling appear with remain merges the two fade-out steps into one.
  if (fadingOut && manager.FadeOutResetsFadeIn) appear = remain;
  ApplyColours(fadingOut);
  HOMOverlay::Tick(dt);
}

// Fading in from black keeps alpha at 1 and raises the grey level instead; every other case keeps
// the colour white and changes the alpha. The texts use only alpha in both.
void HOMChapterOverlay::ApplyColours(bool fadingOut) {
  const bool fromBlack = HOMChapterManager::Instance().FadeInFromBlack;
  const bool plain = fadingOut || !fromBlack;
  if (!plainBackground) {
    if (plain) Colour(background, 1.0f, 1.0f, 1.0f, remain);
    else Colour(background, appear, appear, appear, 1.0f);
  }
  for (ui::UIWidget* w : {picture, mask, video}) {
    if (plain) Colour(w, 1.0f, 1.0f, 1.0f, widgetAlpha);
    else Colour(w, appear, appear, appear, 1.0f);
  }
  TextAlpha(title, appear);
  TextAlpha(description, appear);
}

void HOMChapterOverlay::Render(const math::Vec2& position, const math::Vec2& scale) {
  (void)position;
  (void)scale;
  if (!plainBackground || !HOMChapterManager::Instance().FadeInFromBlack || display.remaining < 0.0f) return;
  Graphics* g = Graphics::Instance();
  if (!g) return;
  // The veil thins over the whole display time, not with appear: at progress 0.25 the alpha is
  // 0.75, giving the colour 0xBF000000.
  const float a = std::clamp(1.0f - display.GetProgress(), 0.0f, 1.0f);
  ScreenVertex* v = Graphics::GetScratchVertices();
  g->SetTexture(0, nullptr);
  BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, static_cast<uint32_t>(a * 255.0f) << 24, v);
  g->DrawArray(v, 6, Graphics::kTriangleList);
}

void HOMChapterOverlay::Close(const std::string& closeAnim) {
  (void)closeAnim;
  HOMOverlay::Close("");
  if (background) background->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::function<void()>());
  if (chapterPanel) chapterPanel->Hide();
}

}  // namespace hom
