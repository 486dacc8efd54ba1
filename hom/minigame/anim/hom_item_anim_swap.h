#pragma once
// The swap animations: two pieces trade places over a short time along two
// opposite arcs ("picswap"), with a fading pop where a locked piece lands
// ("picswaplock"), moved as themselves rather than drawn ("itemswap"), along
// a path of the minigame's layout that joins them ("pathswap"), and with
// videos played on them ("vidpathswap").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/param_set.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/room/hom_layout.h"
#include "ui/ui_sprite.h"

namespace cutscene {
class VFXEntry;
}

namespace hom {

class HOMItem;

class HOMMinigamePicswapAnim : public HOMMinigameItemAnim {
 public:
  struct SwapRecord {
    virtual ~SwapRecord() = default;
    HOMItem* itemA = nullptr;
    HOMItem* itemB = nullptr;
    // B ends where A starts, and A where B starts.
    math::Vec2 destB;
    math::Vec2 destA;
    // The arc's sideways offset at its middle.
    math::Vec2 bow;
    math::Counter timer;
    int32_t flagA = 0;
    int32_t flagB = 0;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  ~HOMMinigamePicswapAnim() override;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);

  void Init() override;
  void Stop() override;
  bool IsBusy() override { return !swaps.empty(); }
  bool IsItemBusy(HOMItem* item, int32_t flag) override;
  void Flush() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  bool SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const math::Vec2& destA,
                 const math::Vec2& destB, int32_t c, int32_t d) override;
  void ForgetItem(HOMItem* item, int32_t flag) override;
  num::NotifyEventBase* GetEvent(const char* key) override;

  virtual std::unique_ptr<SwapRecord> NewRecord();
  virtual void PrepareRecord(SwapRecord& record) { (void)record; }
  virtual void ReleaseRecord(SwapRecord& record) { (void)record; }
  virtual void NotifyArrived(HOMItem* item, int32_t flag);
  virtual bool AdvanceRecord(SwapRecord& record, float dt);
  virtual void DrawRecord(SwapRecord& record, const math::Vec2& offset, float scale);
  virtual void GetPositions(const SwapRecord& record, math::Vec2& outA, math::Vec2& outB) const;
  float GetProgress(const SwapRecord& record) const;

  std::vector<std::unique_ptr<SwapRecord>> swaps;
  ItemEvent arrivalEvent;
  num::ParamSet paramSet;
  int32_t easing = 0;
  float easingParam1 = 0.0f;
  float easingParam2 = 0.0f;

 protected:
  // Set while Flush lands every swap.
  bool flushing = false;
  // Places both pieces, shows them, announces them (A first) and lets the
  // record go.
  void Land(size_t index);
};

class HOMMinigamePicswapLockAnim : public HOMMinigamePicswapAnim {
 public:
  struct LockPopRecord {
    ui::UISprite sprite;
    math::Counter timer;
    math::Vec2 centre;
    math::Vec2 size;
  };
  using HOMMinigamePicswapAnim::HOMMinigamePicswapAnim;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  void NotifyArrived(HOMItem* item, int32_t flag) override;
  // The pop's drawn size factor and alpha at progress p.
  static void PopAt(float p, float& grow, float& alpha);

  std::vector<std::unique_ptr<LockPopRecord>> pops;
};

class HOMMinigameItemswapAnim : public HOMMinigamePicswapAnim {
 public:
  using HOMMinigamePicswapAnim::HOMMinigamePicswapAnim;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  bool SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const math::Vec2& destA,
                 const math::Vec2& destB, int32_t c, int32_t d) override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override {
    (void)offset;
    (void)scale;
  }
};

class HOMMinigamePathswapAnim : public HOMMinigamePicswapAnim {
 public:
  struct PathSwapRecord : SwapRecord {
    const HOMLayout::Path* path = nullptr;
    math::Vec2 offsetStart;
    math::Vec2 offsetEnd;
  };
  using HOMMinigamePicswapAnim::HOMMinigamePicswapAnim;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  std::unique_ptr<SwapRecord> NewRecord() override;
  void PrepareRecord(SwapRecord& record) override;
  void GetPositions(const SwapRecord& record, math::Vec2& outA, math::Vec2& outB) const override;
};

class HOMMinigameVideoPathswapAnim : public HOMMinigamePathswapAnim {
 public:
  struct VideoSwapRecord : PathSwapRecord {
    cutscene::VFXEntry* videoInA = nullptr;
    cutscene::VFXEntry* videoInB = nullptr;
    cutscene::VFXEntry* videoOutA = nullptr;
    cutscene::VFXEntry* videoOutB = nullptr;
  };
  using HOMMinigamePathswapAnim::HOMMinigamePathswapAnim;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  void Init() override;
  std::unique_ptr<SwapRecord> NewRecord() override;
  void PrepareRecord(SwapRecord& record) override;
  void ReleaseRecord(SwapRecord& record) override;
  bool AdvanceRecord(SwapRecord& record, float dt) override;
  void DrawRecord(SwapRecord& record, const math::Vec2& offset, float scale) override;

  std::string videoIn1;
  std::string videoIn2;
  std::string videoOut1;
  std::string videoOut2;
  math::Vec2 videoPos{0.5f, 0.5f};
  bool isPostcat = false;
  bool waitForVideo = false;
  bool separateOut = true;
};

}  // namespace hom
