#include "game/pz2_loading_state.h"

#include "core/state_cache.h"
#include "core/utf.h"

namespace {

// Places a text of the frame: a centred band across the screen.
void SetUpText(ui::UIText& text, const char* font, const char* key, float top, float height) {
  text.SetFont(font);
  text.SetBox({0.0f, top}, {1.0f, height});
  text.SetText(util::ToWide(key));
}

}  // namespace

PZ2LoadingState::PZ2LoadingState(camera::AbstractCamera* camera) : gameflow::LoadingState(camera) {
  // The game's loading runs its steps on the main thread: preloaded scripts
  // do not pump the loading screen.
  script::SetPumpWhilePreloading(false);
  SetCentreImage(kCentreImage);
}

bool PZ2LoadingState::Enter() {
  gameflow::LoadingState::Enter();
  RefreshLocalizedContent();
  return true;
}

void PZ2LoadingState::RefreshLocalizedContent() {
  // Above the picture and below it, clear of its edge.
  SetUpText(title_, kTitleFont, kTitleKey, 0.08f, 0.1f);
  SetUpText(caption_, kCaptionFont, kCaptionKey, 0.72f, 0.08f);
}

bool PZ2LoadingState::RenderScene() {
  gameflow::LoadingState::RenderScene();
  title_.Render({0.0f, 0.0f}, 1.0f);
  caption_.Render({0.0f, 0.0f}, 1.0f);
  return true;
}
