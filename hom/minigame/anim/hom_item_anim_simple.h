#pragma once
// The small item-animation kinds: pieces grown or faded in and out through
// inline item actions, spun while they scale, moved by fading out and in,
// swapped behind fading ghosts, moved in straight timed lines, and toggled
// under a short one-shot sprite.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMItem;

// "scale": GROW_ITEM and SHRINK_ITEM with the kind's parameters.
class HOMMinigameItemAnimGrow : public HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  void Init() override {}
  void Stop() override {}
  bool IsBusy() override { return false; }
  bool AddItem(HOMItem* item, int32_t flag, void* extra) override;
  bool FinishItem(HOMItem* item, int32_t solved, void* extra) override;
  bool ShowItem(HOMItem* item, int32_t flag) override;
  bool HideItem(HOMItem* item, int32_t flag) override;
  // The inline texts run for appearing and vanishing items.
  std::string GrowText() const;
  std::string ShrinkText() const;
};

// "fade" and "fade_combo": SHOW_ITEM and HIDE_ITEM; "fade_combo" answers
// false so that the minigame applies the change as well (a combo part).
class HOMMinigameItemAnimFade : public HOMMinigameItemAnim {
 public:
  HOMMinigameItemAnimFade(HOMMinigameBase* minigame, bool takeOver);
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* CreateCombo(HOMMinigameBase* minigame);
  void Init() override {}
  void Stop() override {}
  bool IsBusy() override { return false; }
  bool AddItem(HOMItem* item, int32_t flag, void* extra) override;
  bool FinishItem(HOMItem* item, int32_t solved, void* extra) override;
  bool ShowItem(HOMItem* item, int32_t flag) override;
  bool HideItem(HOMItem* item, int32_t flag) override;
  std::string ShowText() const;
  std::string HideText() const;

  uint8_t takesOver = 1;
};

// "fade_correct": a won game hides its solved pieces only.
class HOMMinigameItemAnimFadeCorrect : public HOMMinigameItemAnimFade {
 public:
  explicit HOMMinigameItemAnimFadeCorrect(HOMMinigameBase* minigame) : HOMMinigameItemAnimFade(minigame, true) {}
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  bool FinishItem(HOMItem* item, int32_t solved, void* extra) override;
};

// "rotscale": a piece scales in or out over a second, turning the number of
// times the parameter names (one by default). Never busy.
class HOMMinigameItemAnimRotScale : public HOMMinigameItemAnim {
 public:
  struct RotScaleRecord {
    HOMItem* item = nullptr;
    math::Counter timer;
    float fromScale = 0.0f;
    float toScale = 1.0f;
    int32_t turns = 1;
  };
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  void Init() override {}
  void Stop() override {}
  bool IsBusy() override { return false; }
  void Tick(float dt) override;
  bool AddItem(HOMItem* item, int32_t flag, void* extra) override;
  bool FinishItem(HOMItem* item, int32_t solved, void* extra) override;
  bool ShowItem(HOMItem* item, int32_t flag) override;
  bool HideItem(HOMItem* item, int32_t flag) override;
  void ForgetItem(HOMItem* item, int32_t flag) override;

  std::vector<RotScaleRecord> records;

 private:
  bool Begin(HOMItem* item, bool appear);
};

// "teleport": a moved piece is at its new place at once while its picture
// fades out at the old place and in at the new one.
class HOMMinigameItemAnimTeleport : public HOMMinigameItemAnim {
 public:
  struct TeleportRecord {
    HOMItem* item = nullptr;
    ui::UISprite sprite;
    math::Counter timer;
    std::vector<float> phases{0.0f, 0.5f, 1.0f};
    math::Vec2 fromPos;
    math::Vec2 toPos;
    math::Vec2 size;
  };
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  ~HOMMinigameItemAnimTeleport() override;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  void Init() override {}
  void Stop() override;
  bool IsBusy() override { return !records.empty(); }
  bool IsItemBusy(HOMItem* item, int32_t flag) override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  bool MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem, const WaypointInfo* waypoint) override;
  bool SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const math::Vec2& destA,
                 const math::Vec2& destB, int32_t c, int32_t d) override;
  void ForgetItem(HOMItem* item, int32_t flag) override;
  // Where the record's picture is drawn at progress t, and with what alpha.
  static void Sample(const TeleportRecord& record, float t, math::Vec2& pos, float& alpha);

  std::vector<std::unique_ptr<TeleportRecord>> records;
};

// "fadeswap", "fadeswap_f", "fadeswap_f2": the swapped pieces are at their
// new places at once; the pictures of where they were fade out on top.
class HOMMinigameItemAnimFadeSwap : public HOMMinigameItemAnim {
 public:
  struct FadeSwapRecord {
    HOMItem* itemA = nullptr;
    HOMItem* itemB = nullptr;
    ui::UISprite spriteA;
    ui::UISprite spriteB;
    math::Vec2 ghostPosA;
    math::Vec2 ghostPosB;
    math::Counter timer;
  };
  HOMMinigameItemAnimFadeSwap(HOMMinigameBase* minigame, float seconds);
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* CreateFast(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* CreateFaster(HOMMinigameBase* minigame);
  void Init() override {}
  void Stop() override { records.clear(); }
  bool IsBusy() override { return !records.empty(); }
  bool IsItemBusy(HOMItem* item, int32_t flag) override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  bool SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const math::Vec2& destA,
                 const math::Vec2& destB, int32_t c, int32_t d) override;
  // A pair traded by a drop fades too: asked for each piece's move alone,
  // the kind would never see the trade, and no ghost would be left.
  bool SwingsDroppedPairs() const override { return true; }
  void ForgetItem(HOMItem* item, int32_t flag) override;

  float duration;
  std::vector<std::unique_ptr<FadeSwapRecord>> records;
};

// "simple_move": straight linear moves at a speed ("speed[v]", screen
// fractions a second) or in a time ("time[s]"); 0.7 a second by default.
class HOMMinigameItemAnimSimpleMove : public HOMMinigameItemAnim {
 public:
  static constexpr float kDefaultSpeed = 0.7f;
  struct MoveRecord {
    HOMItem* item = nullptr;
    math::Vec2 fromPos;
    math::Vec2 toPos;
    math::Counter timer;
  };
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  void Init() override;
  void Stop() override {}
  bool IsBusy() override { return !records.empty(); }
  bool IsItemBusy(HOMItem* item, int32_t flag) override;
  void Tick(float dt) override;
  bool MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem, const WaypointInfo* waypoint) override;
  bool SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const math::Vec2& destA,
                 const math::Vec2& destB, int32_t c, int32_t d) override;
  bool HideItem(HOMItem* item, int32_t flag) override;
  void ForgetItem(HOMItem* item, int32_t flag) override;
  num::NotifyEventBase* GetEvent(const char* key) override;
  // The time a new move over that distance takes.
  float DurationFor(float distance) const;

  float amount = kDefaultSpeed;
  uint8_t amountIsTime = 0;
  ItemEvent arrivalEvent;
  std::vector<std::unique_ptr<MoveRecord>> records;

 private:
  void Append(HOMItem* item, const math::Vec2& to, float seconds);
};

// "toggle_sprite": a toggled piece takes its new picture at once under the
// one-shot sprite "<item>_to_on" or "<item>_to_off".
class HOMMinigameItemAnimToggleSprite : public HOMMinigameItemAnim {
 public:
  struct ToggleRecord {
    HOMItem* item = nullptr;
    ui::UISprite sprite;
    math::Vec2 pos;
    math::Vec2 size;
    // A sprite of fewer than two frames has no end of its own.
    bool still = false;
  };
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  void Init() override {}
  void Stop() override {}
  bool IsBusy() override { return !records.empty(); }
  bool IsItemBusy(HOMItem* item, int32_t flag) override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  bool ToggleItem(HOMItem* item, const std::string& image, bool on, int32_t flag, void* extra) override;
  void ForgetItem(HOMItem* item, int32_t flag) override;

  std::vector<std::unique_ptr<ToggleRecord>> records;
};

}  // namespace hom
