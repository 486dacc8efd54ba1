#pragma once
// hom::HOMVideoOverlay: plays one video over the current room, either a
// keyframed cutscene effect (kind "video" or another effect type) or a movie
// stream (kind "stream"). Its record in "infos/video_overlay.lua" may embed
// it in the room at an item's drawing layer (items above stay in front), show
// a panel whose edge widgets ("panel_top", "panel_bottom", "panel_left",
// "panel_right") slide in while it plays and out when it ends, put texts on
// that panel, draw it above the game interface, or forbid skipping. It
// closes itself when the video ends; a click skips a skippable cutscene.
// Script actions and a minigame's hint video open it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/overlay/hom_overlay.h"
#include "ui/widgets/ui_sliding_panel.h"

class TheoraStream;

namespace cutscene {
class VFXEntry;
}

namespace hom {

class HOMItemRenderHelper;
class HOMRoom;
struct VideoOverlayInfo;

// One edge widget of the overlay's panel, sliding in from off the screen
// along its direction; it is put back where it was when it goes.
class VideoOverlayUIPanel : public ui::UIGenSlidingPanel {
 public:
  VideoOverlayUIPanel(ui::UIWidget* panel, const std::string& child, const math::Vec2& direction);
  ~VideoOverlayUIPanel() override;
  VideoOverlayUIPanel(const VideoOverlayUIPanel&) = delete;
  VideoOverlayUIPanel& operator=(const VideoOverlayUIPanel&) = delete;
  void Attach() override;
  bool IsReady() override { return widget != nullptr; }

  ui::UIWidget* panel;
  std::string childName;
  math::Vec2 direction;
};

class HOMVideoOverlay : public HOMOverlay {
 public:
  HOMVideoOverlay();
  ~HOMVideoOverlay() override;
  HOMVideoOverlay(const HOMVideoOverlay&) = delete;
  HOMVideoOverlay& operator=(const HOMVideoOverlay&) = delete;

  // Loads the video of the name (its record's "Type", else the kind, else
  // "video"); false when neither an effect nor a stream could be had.
  bool SetVideo(const std::string& name, const std::string& kind);
  // Embeds the video in the room at its record's item layer or layer.
  void Setup(HOMRoom* room);
  using DestroyCallback = void (*)(HOMVideoOverlay* overlay, void* argument);
  void SetOnDestroy(DestroyCallback callback, void* argument) {
    onDestroy_ = callback;
    onDestroyArgument_ = argument;
  }

  bool CoversScreen() override { return true; }
  bool IsSeeThrough() override { return true; }
  bool ClosesSameType() override { return true; }
  bool IsModal() override { return false; }
  bool KeepsRunning() override { return true; }
  bool AllowsHUD() override { return true; }
  bool HoldsScripts() override { return true; }
  int32_t CursorState(const math::Vec2& position) override {
    (void)position;
    return 3;
  }
  void Open(const std::string& openAnim, const std::string& background) override;
  void Close(const std::string& closeAnim) override;
  void Tick(float dt) override;
  void Render(const math::Vec2& position, const math::Vec2& scale) override;
  void RenderOverlay(const math::Vec2& position, const math::Vec2& scale) override;
  bool OnPointerClick(int32_t index, const math::Vec2& position, bool secondary) override;
  bool OnSceneClick(const math::Vec2& position, bool secondary) override;

  const std::string& GetVideoName() const { return videoName_; }
  const std::string& GetKind() const { return kind_; }
  const VideoOverlayInfo* GetInfo() const { return info_; }
  cutscene::VFXEntry* GetEntry() const { return entry_; }
  TheoraStream* GetStream() const { return stream_.get(); }
  HOMItemRenderHelper* GetHelper() const { return helper_; }
  const std::vector<std::unique_ptr<VideoOverlayUIPanel>>& GetPanels() const { return panels_; }
  bool IsSkippable() const { return skippable_; }

 private:
  static void DrawHelper(HOMItemRenderHelper* item, const math::Vec2& offset, float scale, void* owner);
  static void ForgetHelper(HOMItemRenderHelper* item, void* owner);
  void BuildUI();
  void RemoveHelper();
  void DrawVideo(const math::Vec2& position, const math::Vec2& scale);
  bool Skip(bool secondary);

  HOMItemRenderHelper* helper_ = nullptr;
  HOMRoom* helperRoom_ = nullptr;
  const VideoOverlayInfo* info_ = nullptr;
  cutscene::VFXEntry* entry_ = nullptr;
  std::unique_ptr<TheoraStream> stream_;
  std::string videoName_;
  std::string kind_;
  ui::UIWidget* uiPanel_ = nullptr;
  std::vector<std::unique_ptr<VideoOverlayUIPanel>> panels_;
  DestroyCallback onDestroy_ = nullptr;
  void* onDestroyArgument_ = nullptr;
  bool skippable_ = true;
  bool closingPanels_ = false;
  bool helperDrawing_ = false;
  bool built_ = false;
};

// The service's maker: a loaded overlay set up for the room, or null.
HOMOverlay* CreateVideoOverlay(const std::string& video, const std::string& kind, HOMRoom* room);

}  // namespace hom
