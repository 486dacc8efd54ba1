#pragma once
// The framework's tables of calls as its composition root answers them, for
// the callees that exist: the framework audio (started, precached and ended
// by the policy object's stages), the design tables (item records, the
// global hint) and the record store's messages, shown in the engine's stock
// message box as the framework's popup manager shows its own. Every other
// table keeps the answers of its absent callee.

#include <string>

#include "hom/core/hom_audio_hooks.h"
#include "hom/core/hom_data_hooks.h"
#include "hom/core/hom_overlay_hooks.h"

namespace hom {

class FrameworkAudioHooks : public HOMAudioHooks {
 public:
  void LoadSoundMap(const std::string& path) override;
  void PrecacheDeferredSounds() override;
  void ReleaseAudioSounds() override;
};

class FrameworkDataHooks : public HOMDataHooks {
 public:
  void LoadDesignTables() override;
  std::string ItemRecordName(const ItemInfo* record) override;
  bool ItemRecordStackable(const ItemInfo* record) override;
  std::string ItemRecordCursor(const ItemInfo* record, int32_t state) override;
  int32_t CursorFXRecordCount() override;
  void ResetGlobalHint() override;
};

class FrameworkOverlayHooks : public HOMOverlayHooks {
 public:
  void ShowMessage(const std::string& titleKey, const std::string& textKey, const std::string& buttonKey,
                   void (*onClose)()) override;
};

}  // namespace hom
