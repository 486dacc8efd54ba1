#pragma once
// Two hidden-object UIs that only the game's registrations make. The
// fragment-picture UI shows the things to find as fragments of pictures: a
// container of the panel (named by the minigame's CustomData) holds one
// widget per picture, each made of fragment widgets named like the hidden
// items and a "video" widget. A found item turns its fragment to its found
// image (the icon name followed by "_found"); once every fragment of a
// picture is found the fragments give way to the picture's video, which
// shows its last frame at once when the picture was already complete on
// opening. The pair UI counts the pairs of items found ("1 / 2") in a text
// widget the game supplies, and offers a leave button.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "hom/minigame/ui/hom_minigame_houi.h"

namespace hom {

class HOMHOFrogUI : public HOMHOUI {
 public:
  struct HOFragment {
    ui::UIWidget* widget = nullptr;
    bool found = false;
  };
  struct FragmentGroup {
    ui::UIWidget* container = nullptr;
    ui::UIWidget* video = nullptr;
    num::NamedSet<HOFragment*> fragments{true, true, false};
    bool shown = false;
  };

  using HOMHOUI::HOMHOUI;

  void FillItemList(HOListEntry* entries, int32_t count, bool flag) override;
  bool GetItemEntryPos(const std::string& name, math::Vec2& position) override;
  void Activate() override;
  void Deactivate() override;

  virtual void SetFragmentFound(HOFragment* fragment);
  virtual void SetFragmentUnfound(HOFragment* fragment);
  virtual void ShowGroup(FragmentGroup* group);
  virtual ui::UIWidget* GetFragmentContainer();

  std::vector<std::unique_ptr<FragmentGroup>> groups;
  bool firstFill = true;

 private:
  HOFragment* FindFragment(const std::string& name) const;
};

class HOMHOPairUI : public HOMGenUI {
 public:
  struct PairCount {
    std::string name;
    int32_t count = 0;
  };

  HOMHOPairUI(HOMRoom* room, ui::UIWidget* panel) : HOMGenUI(room, panel) {}
  ~HOMHOPairUI() override;

  bool HasItemList() override { return true; }
  void FillItemList(HOListEntry* entries, int32_t count, bool flag) override;
  void Init() override;
  void Activate() override;
  void Deactivate() override;
  void Tick(float dt) override;

  // The game's text widget for the count.
  virtual ui::UIWidget* GetCountWidget() = 0;
  virtual void ShowPairCount(int32_t found, int32_t total);
  virtual std::u16string FormatPairCount(int32_t found, int32_t total);
  // The pair name of the minigame's item record of that name; empty when
  // the item has none. The hidden-object minigame's item records answer it.
  virtual std::string GetPairName(const std::string& itemName) {
    (void)itemName;
    return std::string();
  }
  void OnLeaveClicked();

  ui::UIWidget* leaveButton = nullptr;
  ui::UIWidget* countWidget = nullptr;
  std::vector<PairCount> pairs;

 private:
  void BindLeave(bool bind);
};

}  // namespace hom
