/*
 * Passes the framework's audio, design-table and message calls on to the audio manager, the data
 * tables and the popup manager. The methods add no state of their own; the singletons behind them
 * hold it. The item queries accept a null record and answer with an empty string or false.
 */
#include "hom/root/hom_root_hooks.h"

#include "core/utf.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/goal_data.h"
#include "hom/data/item_data.h"
#include "hom/data/presentation_data.h"

namespace hom {

// ---- framework audio ----

void FrameworkAudioHooks::LoadSoundMap(const std::string& path) { HOMAudioManager::Instance().Init(path, true); }
void FrameworkAudioHooks::PrecacheDeferredSounds() { HOMAudioManager::Instance().PrecacheDeferred(); }
void FrameworkAudioHooks::ReleaseAudioSounds() { HOMAudioManager::Instance().Shutdown(); }

// ---- design tables ----

std::string FrameworkDataHooks::ItemRecordName(const ItemInfo* record) { return record ? record->name : std::string(); }

// An item counts as stackable exactly when its record uses an indexed icon.
bool FrameworkDataHooks::ItemRecordStackable(const ItemInfo* record) { return record && record->useIndexedIcon; }

// A null record, an unlisted state and an empty cursor field all give the same empty string, so
// the caller cannot tell them apart.
std::string FrameworkDataHooks::ItemRecordCursor(const ItemInfo* record, int32_t state) {
  if (!record) return std::string();
  switch (state) {
    case HOMSysOpt::kCursorPlain: return record->cursor;
    case HOMSysOpt::kCursorDropOk: return record->cursorInvOk;
    case HOMSysOpt::kCursorDropNo: return record->cursorInvNo;
    case HOMSysOpt::kCursorDragging: return record->cursorInvDrag;
    default: return std::string();
  }
}

int32_t FrameworkDataHooks::CursorFXRecordCount() { return CursorFXData::Instance()->GetRecords().Count(); }

void FrameworkDataHooks::ResetGlobalHint() {
  // A table not read yet starts at its first hint anyway.
  if (GlobalHintData* hints = BuiltInstanceOf<GlobalHintData>()) hints->SetCurrentHint(0);
}

// ---- popups ----

void FrameworkOverlayHooks::ShowMessage(const std::string& titleKey, const std::string& textKey,
                                        const std::string& buttonKey, void (*onClose)()) {
  gameflow::UIPopupManager::Instance().ShowPrompt(
      util::ToWide(titleKey), util::ToWide(textKey), util::ToWide(buttonKey),
      [onClose](int32_t, ui::UIWidget*) {
        // The pointer was captured by value, so it can still be used after ShowMessage has
        // returned; null means there is nothing to run.
        if (onClose) onClose();
      },
      false, true, true);
}

}  // namespace hom
