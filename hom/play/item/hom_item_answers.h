/*
 * Declares the item side of the hook interface, so that callers can ask about items, states and
 * save data while knowing only HOMItemHooks. The class has no fields of its own: what it answers
 * comes from the pointers passed in.
 */
#pragma once
// The items' answers to what the framework's core and design tables ask of
// room objects (hom/core/hom_item_hooks.h); the framework's composition root
// installs them.

#include <cstdint>
#include <string>

#include "hom/core/hom_item_hooks.h"

namespace hom {

// Having no state, one instance can serve every item.
class HOMItemAnswers : public HOMItemHooks {
 public:
  std::string ItemName(const HOMItem* item) override;
  const ItemInfo* ItemRecordOf(const HOMItem* item) override;
  HOMRoom* ItemRoom(const HOMItem* item) override;
  HOMItemState* ItemStateMachine(const HOMItem* item) override;
  bool IsItemVisible(const HOMItem* item) override;
  void RunItemActions(HOMItem* item, const std::string& actions) override;
  void SetItemActive(HOMItem* item, bool on) override;
  void EnableItemHinting(HOMItem* item, bool on) override;
  void EnableItemSparkling(HOMItem* item, bool on) override;
  void EnableItemGlowing(HOMItem* item, bool on) override;
  void SetItemGlowOff(HOMItem* item) override;
  std::string StateName(const HOMItemState* state) override;
  bool IsStateCorrect(const HOMItemState* state) override;
  bool IsInCorrectVolume(const HOMItemState* state) override;
  bool IsInVolume(const HOMItemState* state, int32_t volume) override;
  // Creation and deletion both go through the hooks, so callers can hold a record by pointer
  // without its full type.
  HOMItemSaveData* NewItemSaveData() override;
  void Delete(HOMItemSaveData* data) override;
  // True also for a null record; false means that the record's own writing failed.
  bool Write(HOMItemSaveData* data, util::AbstractFile& file) override;
  bool Read(HOMItemSaveData* data, vfs::FileBuffer& buffer) override;
};

}  // namespace hom
