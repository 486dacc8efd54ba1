#pragma once
// The flexible UI's hidden-object list modules (all of group 1, so a UI has
// one at most). The base module ("ho_list", "ho_list_sorted") picks at each
// activation a scrolling list, a list widget or a text block, marks which
// entries show and in what colour, holds found entries back while their item
// still flies into the list, and hands the entries to the list object of the
// presentation. The variants show icons ("ho_sprite"), icons a click hands
// back to the minigame ("ho_reverse"), icons with counts ("ho_composite"),
// picture pieces that complete into fragments ("ho_frog"), clue texts with
// an optional voice-over ("ho_clue", "ho_clue_vo"), and a found-pairs count
// ("ho_pair").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"
#include "hom/minigame/ui/hom_flexui_holist.h"
#include "hom/minigame/ui/hom_minigame_flexui.h"

namespace audio {
class VOHelper;
}
namespace ui {
class UIListWidget;
class UIScrollList;
class UIVideoWidget;
class UIWidget;
}  // namespace ui

namespace hom {

class HOMItemTransition;

// A font name and scale for the list (an empty name and 0 when none).
struct HOFlexFontInfo {
  std::string font;
  float scale = 0.0f;
};

class HOMFlexUIHOModule : public HOMFlexUIModule {
 public:
  HOMFlexUIHOModule(HOMMinigameFlexUI* ownerUI, bool sortedList);
  ~HOMFlexUIHOModule() override;

  int32_t GetGroup() override { return 1; }
  bool HasItemList() override { return true; }
  void Init(ui::UIWidget* panel) override;
  void Release() override;
  void Activate() override;
  void Deactivate() override;
  void Tick(float dt) override;
  void FillItemList(HOListEntry* entries, int32_t count, bool flag) override;
  bool IsItemListed(const std::string& name) override;
  bool GetItemEntryPos(const std::string& name, math::Vec2& position) override;
  bool GetItemEntrySize(const std::string& name, math::Vec2& size) override;
  void ScrollToItem(const std::string& name) override;
  void OnItemFound(HOMItem* item, const std::string& group) override;

  virtual bool UsesWideRows() { return false; }
  // True for a module that shows the items in widgets of its own, so a
  // panel without a list is no fault.
  virtual bool ShowsItemsItself() const { return false; }
  virtual float GetScrollDelay() { return 2.0f; }
  virtual std::string GetIconName(const HOListEntry& entry) {
    (void)entry;
    return std::string();
  }
  // The minigame's "Font", else the localised-font table's record for the
  // language and the minigame.
  virtual bool GetFontInfo(HOFlexFontInfo& out);
  virtual void CreateScrollList();
  virtual void CreateListWidget();
  virtual void CreateTextWidget();
  virtual void OnTransitionFinished(HOMItemTransition* transition);
  virtual bool AcceptsEntry(const HOListEntry& entry) {
    (void)entry;
    return true;
  }
  // 1: the scroll list named "ho_scrolllist"; 2: "ho_sprite_scrolllist".
  virtual int32_t GetScrollListIndex() { return 1; }
  virtual bool WaitsForTransitions() { return true; }
  virtual bool HasTextWidget() { return textWidget != nullptr; }
  virtual bool HasScrollList() { return scrollList != nullptr; }
  virtual bool HasListWidget() { return listWidget != nullptr; }
  virtual bool DefaultsToScrollList() { return true; }
  virtual math::Vec4 GetEntryColor(const HOListEntry& entry);

  HOMMinigameBase* Game() const;
  float Option(const char* key, float fallback) const;

  std::unique_ptr<HOMMinigameFlexUIHOList> list;
  ui::UIListWidget* listWidget = nullptr;
  ui::UIScrollList* scrollList = nullptr;
  ui::UIWidget* textWidget = nullptr;
  bool showFound = false;
  int32_t maxEntries = 0;
  bool sorted;
  bool deferring = false;
  std::vector<std::string> inFlight;

 private:
  static void OnFinished(HOMItemTransition* transition, void* owner, intptr_t value);
  bool subscribed_ = false;
};

// Icons instead of names.
class HOMFlexUIHOSpriteModule : public HOMFlexUIHOModule {
 public:
  explicit HOMFlexUIHOSpriteModule(HOMMinigameFlexUI* ownerUI) : HOMFlexUIHOModule(ownerUI, false) {}
  bool ShowsItemNames() override { return false; }
  void SetLocked(bool locked) override;
  void CreateScrollList() override;
  void CreateListWidget() override;
  std::string GetIconName(const HOListEntry& entry) override;
  int32_t GetScrollListIndex() override { return 2; }
  // A landed entry turns invisible unless found entries stay on show.
  math::Vec4 GetEntryColor(const HOListEntry& entry) override;
};

// Icons a click hands back to the minigame.
class HOMFlexUIHOReverseModule : public HOMFlexUIHOSpriteModule {
 public:
  using HOMFlexUIHOSpriteModule::HOMFlexUIHOSpriteModule;
  ~HOMFlexUIHOReverseModule() override;
  bool IsReverseList() override { return true; }
  void Activate() override;
  void Deactivate() override;
  virtual void OnEntryClicked(const HOListEntry* entry);

 private:
  void Unhook();
};

// Icons with the count still to find ("x 3"), one a row.
class HOMFlexUIHOCompositeModule : public HOMFlexUIHOModule {
 public:
  explicit HOMFlexUIHOCompositeModule(HOMMinigameFlexUI* ownerUI) : HOMFlexUIHOModule(ownerUI, false) {}
  void FillItemList(HOListEntry* entries, int32_t count, bool flag) override;
  void Deactivate() override;

  int32_t panelColumns = -1;

 private:
  std::vector<std::unique_ptr<HOListEntry>> copies_;
};

// Pieces of pictures: a fragment's video plays once all its pieces are
// found. The minigame's "CustomData" names the panel's fragment root.
class HOMFlexUIHOFragmentModule : public HOMFlexUIHOModule {
 public:
  struct HOFragment {
    ui::UIWidget* widget = nullptr;
    bool found = false;
  };
  struct Fragment {
    ui::UIWidget* widget = nullptr;
    ui::UIVideoWidget* video = nullptr;
    num::NamedSet<HOFragment*> pieces{true, true, false};
    std::vector<HOFragment*> order;
  };

  explicit HOMFlexUIHOFragmentModule(HOMMinigameFlexUI* ownerUI) : HOMFlexUIHOModule(ownerUI, false) {}
  ~HOMFlexUIHOFragmentModule() override;
  void Init(ui::UIWidget* panel) override;
  void Release() override;
  void Activate() override;
  void Deactivate() override;
  void FillItemList(HOListEntry* entries, int32_t count, bool flag) override;
  bool GetItemEntryPos(const std::string& name, math::Vec2& position) override;

  virtual void OnPieceFound(HOFragment* piece);
  virtual void OnPieceLost(HOFragment* piece);
  virtual void ShowFragment(Fragment* fragment);
  virtual ui::UIWidget* FindFragmentRoot(ui::UIWidget* panel);

  std::vector<std::unique_ptr<Fragment>> fragments;
  ui::UIWidget* fragmentRoot = nullptr;
  bool firstFill = true;

 private:
  HOFragment* FindPiece(const std::string& name) const;
};

// Clue texts for the first item still to find: "<item>_clue_1", ...; with
// voice the first clue's "vo_" voice-over plays.
class HOMFlexUIHOClueModule : public HOMFlexUIHOModule {
 public:
  struct Clue {
    ui::UIWidget* widget = nullptr;
    ui::UIWidget* text = nullptr;
    std::string key;
  };

  HOMFlexUIHOClueModule(HOMMinigameFlexUI* ownerUI, bool voice);
  ~HOMFlexUIHOClueModule() override;
  void OnWon() override { PlayVoice(std::string()); }
  bool ShowsItemsItself() const override { return !clues.empty(); }
  void FillItemList(HOListEntry* entries, int32_t count, bool flag) override;
  bool IsItemListed(const std::string& name) override;
  bool GetItemEntryPos(const std::string& name, math::Vec2& position) override;
  void Init(ui::UIWidget* panel) override;
  void Release() override;
  void Activate() override;
  void Deactivate() override;
  void Tick(float dt) override;

  virtual std::string GetClueKey(const std::string& itemName, int32_t index);
  virtual std::string GetClueVoice(const std::string& key) { return "vo_" + key; }
  virtual bool CanShowClues();
  virtual void RequestClueRefresh() { refreshPending = true; }
  virtual void PlayClueVoice(const std::string& key, int32_t index);
  virtual void PlayVoice(const std::string& name);

  std::vector<Clue> clues;
  std::string currentItem;
  bool refreshPending = false;
  bool withVoice;
  std::unique_ptr<audio::VOHelper> voice;
};

// "done / total" of the pairs the minigame's list entries make through
// their "CustomData" keys.
class HOMFlexUIHOPairModule : public HOMFlexUIModule {
 public:
  struct Pair {
    std::string key;
    int32_t found = 0;
  };

  using HOMFlexUIModule::HOMFlexUIModule;
  bool HasItemList() override { return true; }
  int32_t GetGroup() override { return 1; }
  void Init(ui::UIWidget* panel) override;
  void FillItemList(HOListEntry* entries, int32_t count, bool flag) override;

  virtual ui::UIWidget* FindStatusWidget(ui::UIWidget* panel);
  virtual void ShowStatus(int32_t done, int32_t total);
  virtual std::u16string FormatStatus(int32_t done, int32_t total);

  ui::UIWidget* statusWidget = nullptr;
  std::vector<Pair> pairs;
};

}  // namespace hom
