#pragma once
// The UI toolkit in the application's life cycle, as three entries of the
// application's list: the font manager (debug texts in loading frames, its
// device objects, its font files at shut-down), the UI manager (the loading
// panel it loads at start-up, the panels it deletes at a reload and at
// shut-down, the display reset and the language change it follows) and the
// sprite sets, which outlive the panels, cutscene effects and particle
// systems that draw them.

#include "app/app_subsystem.h"

namespace ui {
class UIWidget;
class UIProgress;
}  // namespace ui

namespace engine {

class FontSubsystem : public AppSubsystem {
 public:
  void LoadingFrame(float delta) override;
  void Shutdown() override;
  void ReleaseDevice() override;
  void RestoreDevice() override;
};

class UiSubsystem : public AppSubsystem {
 public:
  // The loading sprites, then the loading panel and its progress bar.
  void StartUp() override;
  void Teardown() override;
  void Shutdown() override;
  void RestoreDevice() override;
  void LanguageChanged() override;

  // The loading panel, while it exists.
  void SetLoadingProgress(float progress);
  void HideLoadingPanel();
  // Hidden first, then drawn directly (a loading step's frame).
  void DrawLoadingPanel();
  ui::UIWidget* GetLoadingPanel() const { return loadingPanel_; }

 private:
  ui::UIWidget* loadingPanel_ = nullptr;
  ui::UIProgress* loadingProgress_ = nullptr;
};

class SpriteSetSubsystem : public AppSubsystem {
 public:
  void Teardown() override;
};

}  // namespace engine
