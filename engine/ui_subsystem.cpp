/*
 * Gives the fonts, the panels and the sprite sets a subsystem each, so the application can place
 * them separately in its order. The UI part borrows two pointers, the loading panel and the
 * progress bar inside it, which are set at start-up and nulled once the UI manager has deleted its
 * panels. The loading calls test them first and do nothing without them.
 */
#include "engine/ui_subsystem.h"

#include "base/log.h"
#include "gameflow/loading_state.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_skin.h"

namespace engine {

// ---- Fonts ----

void FontSubsystem::LoadingFrame(float /*delta*/) { FontManager::Instance().RenderDebugText(); }

void FontSubsystem::Shutdown() {
  FontManager::Instance().UnregisterFontFiles();
  LOG(MSG_INIT) << "Font manager shutdown";
}

void FontSubsystem::ReleaseDevice() { FontManager::Instance().ReleaseDeviceObjects(); }
void FontSubsystem::RestoreDevice() { FontManager::Instance().RestoreDeviceObjects(); }

// ---- UI manager ----

void UiSubsystem::StartUp() {
  ui::SpriteSet::Instance().Load("ui_img/loadingsprites.lua", true);
  loadingPanel_ = ui::UIManager::Instance().LoadPanel(gameflow::LoadingState::kPanelFile);
  loadingProgress_ = loadingPanel_ ? loadingPanel_->FindProgress(gameflow::LoadingState::kProgressWidget) : nullptr;
}

// The loading panel is deleted with the rest, so both pointers must be cleared here; left set, a
// later progress call would reach a deleted widget.
void UiSubsystem::Teardown() {
  ui::UIManager::Instance().DeleteAllPanels();
  loadingPanel_ = nullptr;
  loadingProgress_ = nullptr;
}

void UiSubsystem::Shutdown() {
  Teardown();
  LOG(MSG_INIT) << "UI shutdown";
}

void UiSubsystem::RestoreDevice() { ui::UIManager::Instance().OnDeviceReset(); }
void UiSubsystem::LanguageChanged() { ui::UIManager::Instance().RefreshAllText(); }

void UiSubsystem::SetLoadingProgress(float progress) {
  if (loadingProgress_) loadingProgress_->SetProgress(progress);
}

void UiSubsystem::HideLoadingPanel() {
  if (loadingPanel_) loadingPanel_->SetVisible(false);
}

void UiSubsystem::DrawLoadingPanel() {
  if (!loadingPanel_) return;
  // Nothing here shows the panel again, so it stays hidden between these direct draws.
  loadingPanel_->SetVisible(false);
  loadingPanel_->Render(true);
}

// ---- Sprite sets ----

void SpriteSetSubsystem::Teardown() {
  ui::SpriteSet::Instance().Clear();
  // The skins hold images too; a reload reads the skin file again.
  ui::UISkin::Instance().Clear();
}

}  // namespace engine
