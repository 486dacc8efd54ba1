#pragma once
// The state the application enters first: the loading screen "ui/loading.ui".
// Minimal stand-in: there are no loading units yet, so the state finishes
// loading on its first tick, hands the end of loading to the application
// (GameApp::ProcessAppWarnings, where the game registers its states) and
// stays in its last stage. Until panels draw, it shows that the renderer
// works: the design area filled with one colour and, when one is named, one
// image at its centre. The game flow fills in the stages and units.

#include <cstdint>
#include <memory>
#include <string>

#include "gameflow/game_state.h"

class Image;

namespace gameflow {

class LoadingState : public UIState {
 public:
  static constexpr int32_t kStageFinished = 6;
  // The colour of the design area until panels draw.
  static constexpr uint32_t kBackgroundColour = 0xFF1C3A5Eu;

  explicit LoadingState(camera::AbstractCamera* camera);
  ~LoadingState() override;

  bool Enter() override;
  bool Tick(float frameDelta) override;
  bool RenderScene() override;
  std::string GetTypeName() const override { return "loading_state"; }

  int32_t GetStage() const { return stage_; }
  // The image drawn at the centre (twice its size in design pixels).
  void SetCentreImage(const std::string& name) { centreImageName_ = name; }
  const Image* GetCentreImage() const { return centreImage_.get(); }

 protected:
  // The last step, once the units are loaded.
  virtual void OnLoadingFinished();

 private:
  int32_t stage_ = 0;
  std::string centreImageName_;
  std::unique_ptr<Image> centreImage_;
  bool imageTried_ = false;
};

}  // namespace gameflow
