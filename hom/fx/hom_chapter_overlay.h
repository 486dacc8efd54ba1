#pragma once
// hom::HOMChapterOverlay: the card that announces a chapter when the chapter
// manager starts one. The panel "chapter" ("ui/chapter.ui") shows the
// chapter's title, description, picture, mask and video for the manager's
// display time, fading in and then out in two steps: the remain level R
// (background) and then the appear level A (texts). A click ends the display
// early. A chapter with a cutscene keeps the card hidden until the story
// overlay of that cutscene has appeared and asked to close; in the manager's
// story mode there is no card and the overlay only waits for that story. At
// its end it runs the chapter's end actions through the manager, which also
// hears its four events (opened, shown, display over, closed).

#include <string>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/overlay/hom_overlay.h"

namespace ui {
class UIWidget;
}

namespace hom {

struct ChapterInfo;

class HOMChapterOverlay : public HOMOverlay {
 public:
  explicit HOMChapterOverlay(ChapterInfo* chapter);
  ~HOMChapterOverlay() override;
  HOMChapterOverlay(const HOMChapterOverlay&) = delete;
  HOMChapterOverlay& operator=(const HOMChapterOverlay&) = delete;

  bool CoversScreen() override { return true; }
  bool IsSeeThrough() override { return plainBackground || remain < 1.0f; }
  bool ShowsHUD() override { return false; }
  bool KeepsRoomActive() override { return false; }
  bool HoldsScripts() override { return true; }
  int32_t CursorState(const math::Vec2& position) override {
    (void)position;
    return 3;
  }
  void Open(const std::string& openAnim, const std::string& background) override;
  void Close(const std::string& closeAnim) override;
  void Tick(float dt) override;
  void Render(const math::Vec2& position, const math::Vec2& scale) override;

  // The background's click: ends the display (fast when the manager says so).
  void OnBackgroundClick();
  // The background widget's alpha as last set (0 to 1).
  float GetBackgroundAlpha() const;

  ChapterInfo* chapter;
  ui::UIWidget* chapterPanel = nullptr;
  ui::UIWidget* background = nullptr;
  ui::UIWidget* title = nullptr;
  ui::UIWidget* picture = nullptr;
  ui::UIWidget* mask = nullptr;
  ui::UIWidget* description = nullptr;
  ui::UIWidget* video = nullptr;
  math::Counter display{5.0f, 5.0f};
  float remain = 1.0f;
  float appear = 0.0f;
  float widgetAlpha = 0.0f;
  bool waitsForStory = false;
  bool shownPending = false;
  bool plainBackground = false;
  bool fast = false;
  bool storyMode = false;

 private:
  static void OnStoryStarted(void* self);
  // Asks to close, says so and runs the chapter's end actions.
  void End();
  void ApplyColours(bool fadingOut);
  bool ended_ = false;
};

// The chapter manager's maker of its chapter card (installed with the
// transitions' answers).
HOMOverlay* CreateChapterOverlay(ChapterInfo* chapter);

}  // namespace hom
