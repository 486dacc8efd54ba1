#pragma once
// The game's first state, registered as "loading". Until the loading screen's
// panel and units exist it shows the engine's stand-in frame with the sample
// game's picture at its centre, the game's title above it in the title
// bitmap font and a localised line of text below it, and over it the sample
// game's animated pieces: sparks rising above the picture, a flag waving on
// its pole and a figure walking in place.

#include <memory>

#include "gameflow/loading_state.h"
#include "ui/widgets/ui_text.h"

namespace part2d {
class Part2DSystem;
}
namespace bones {
class BipedInstance;
class VAnimInstance;
}  // namespace bones

class PZ2LoadingState : public gameflow::LoadingState {
 public:
  // The picture drawn at the centre of the loading frame.
  static constexpr const char* kCentreImage = "images/sample.png";
  // The texts of the frame: localisation keys and the fonts they are drawn in.
  static constexpr const char* kTitleKey = "GAME_TITLE";
  static constexpr const char* kTitleFont = "Title";
  static constexpr const char* kCaptionKey = "IDS_LOADING";
  static constexpr const char* kCaptionFont = "Default";
  static constexpr const char* kSparkleEffect = "effects/sparkle.p2d";
  static constexpr const char* kFlagAnimation = "flag";
  static constexpr const char* kWalkerAnimation = "walker";

  explicit PZ2LoadingState(camera::AbstractCamera* camera);
  ~PZ2LoadingState() override;
  std::string GetTypeName() const override { return "pz2_loading_state"; }

  bool Enter() override;
  void RefreshLocalizedContent() override;
  bool Tick(float frameDelta) override;
  bool RenderScene() override;
  // The application hides its loading panel once the first state is
  // entered; the frame shows it again over the picture from its first tick.
  void OnShown() override;

  const ui::UIText& GetTitle() const { return title_; }
  const ui::UIText& GetCaption() const { return caption_; }
  const part2d::Part2DSystem* GetSparkle() const { return sparkle_; }
  const bones::VAnimInstance* GetFlag() const { return flag_.get(); }
  const bones::BipedInstance* GetWalker() const { return walker_.get(); }

 private:
  ui::UIText title_;
  ui::UIText caption_;
  part2d::Part2DSystem* sparkle_ = nullptr;  // from the particle cache
  std::unique_ptr<bones::VAnimInstance> flag_;
  std::unique_ptr<bones::BipedInstance> walker_;
};
