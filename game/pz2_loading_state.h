#pragma once
// The game's first state, registered as "loading". Until the loading screen's
// panel and units exist it shows the engine's stand-in frame with the sample
// game's picture at its centre, the game's title above it in the title
// bitmap font and a localised line of text below it.

#include "gameflow/loading_state.h"
#include "ui/widgets/ui_text.h"

class PZ2LoadingState : public gameflow::LoadingState {
 public:
  // The picture drawn at the centre of the loading frame.
  static constexpr const char* kCentreImage = "images/sample.png";
  // The texts of the frame: localisation keys and the fonts they are drawn in.
  static constexpr const char* kTitleKey = "GAME_TITLE";
  static constexpr const char* kTitleFont = "Title";
  static constexpr const char* kCaptionKey = "IDS_LOADING";
  static constexpr const char* kCaptionFont = "Default";

  explicit PZ2LoadingState(camera::AbstractCamera* camera);
  std::string GetTypeName() const override { return "pz2_loading_state"; }
  bool Enter() override;
  void RefreshLocalizedContent() override;
  bool RenderScene() override;

  const ui::UIText& GetTitle() const { return title_; }
  const ui::UIText& GetCaption() const { return caption_; }

 private:
  ui::UIText title_;
  ui::UIText caption_;
};
