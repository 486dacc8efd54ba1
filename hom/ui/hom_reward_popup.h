#pragma once
// hom::HOMRewardPopup: shows the player an item just given to them, in the
// panel "ui/gain_item.ui" ("Prompt2" the title, "PromptText" the item's
// description, "PromptIcon" its large icon, "PromptOK" the button), while
// the item's found-item transition waits on the icon; OK (or the icon) lets
// the item fly on into the inventory. Until a transition carries it, the
// item goes into the inventory, with its found text, as it is shown.
// Rewards that arrive while one shows wait in a queue and follow one after
// another on OK; leaving the in-game state settles every waiting reward at
// once (Flush).

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/core/hom_types.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMRewardPopup {
 public:
  static constexpr const char* kPanelFile = "ui/gain_item.ui";
  static constexpr const char* kPopupName = "gain_item";

  struct Request {
    std::string item;
    std::string text;
    int32_t count = 0;
    HOMRoom* room = nullptr;
  };

  // Built on first use: the panel is loaded and its widgets bound.
  static HOMRewardPopup& Instance();
  // The instance goes (the framework's end, tests); the next Instance
  // builds it again.
  static void Destroy();
  static bool Exists();

  // Now when nothing waits and nothing shows, else queued; false when it
  // can be neither.
  bool Show(const std::string& item, const std::string& text, int32_t count, HOMRoom* room);
  bool ShowNow(const std::string& item, const std::string& text, int32_t count, HOMRoom* room, bool fromQueue);
  bool IsShowing() const;
  // Every waiting reward into the inventory, and the popup closed.
  void Flush();
  // OK, or the icon.
  void OnClose();

  const std::deque<Request>& GetQueue() const { return queue_; }
  const ItemInfo* GetItemInfo() const { return info_; }
  HOMRoom* GetRoom() const { return room_; }
  ui::UIWidget* GetRoot() const { return root_; }
  ui::UIWidget* GetTitle() const { return title_; }
  ui::UIWidget* GetText() const { return text_; }
  ui::UIWidget* GetIcon() const { return icon_; }
  ui::UIWidget* GetOKButton() const { return ok_; }
  const std::string& GetDefaultTitle() const { return defaultTitle_; }

 private:
  HOMRewardPopup();

  HOMRoom* room_ = nullptr;
  const ItemInfo* info_ = nullptr;
  // The item's transition took it over (it flies from the icon).
  bool inTransition_ = false;
  bool shown_ = false;
  ui::UIWidget* root_ = nullptr;
  ui::UIWidget* title_ = nullptr;
  ui::UIWidget* text_ = nullptr;
  ui::UIWidget* icon_ = nullptr;
  ui::UIWidget* ok_ = nullptr;
  math::Vec2 iconPosition_{0.0f, 0.0f};
  std::string defaultTitle_;
  std::deque<Request> queue_;
};

}  // namespace hom
