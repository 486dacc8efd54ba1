#pragma once
// The sticker book's interface (kind "ui_stickerbook", the one the sticker
// book always asks for): the strip of thumbnails of "ui/stickerbook.ui",
// filled by the minigame with one entry per sticker. An entry pressed shows
// its pressed plate; pressed and dragged out of the strip, it is handed to
// the minigame, which makes the sticker the player drags on.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/ui/hom_minigame_genui.h"

namespace ui {
class UIScrollList;
class UIWidget;
}  // namespace ui

namespace pz2 {

class PZ2MinigameStickerBookUI : public hom::HOMGenUI {
 public:
  static constexpr const char* kPanelName = "stickerbook";
  static constexpr const char* kPanelFile = "ui/stickerbook.ui";

  struct Sticker {
    std::string name;
  };

  PZ2MinigameStickerBookUI(hom::HOMRoom* room, ui::UIWidget* panel);
  ~PZ2MinigameStickerBookUI() override;

  // Starts from an empty strip each time; the minigame sets the UI up once
  // more before it adds its stickers.
  void Activate() override;

  void AddSticker(const std::string& itemName);
  bool IsPointerOverThumbnails(int32_t pointer) const;
  void ClearStickers();

  static void OnStickerShown(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* owner);
  static void OnStickerPressed(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* owner);
  static void OnStickerLeft(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* owner);
  static void ScrollSelectCB(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* owner);
  // The entry's plates: pressed or not.
  static void ShowPressed(ui::UIWidget* cell, bool pressed);

  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);

  std::vector<std::unique_ptr<Sticker>> stickers;
  ui::UIWidget* thumbnails = nullptr;
  ui::UIScrollList* strip = nullptr;

 private:
  void Unbind();
};

void RegisterStickerBookUI();

}  // namespace pz2
