/*
 * Fills a table of minigame records from a Lua script and keeps a second index that groups the
 * same records by room. The constructor loads at once and then closes the script state. Load
 * builds a record from each row, files it under its name and, once it is accepted, links it to its
 * room. The room lists hold bare pointers into the main table, so they are good only as long as
 * the records are.
 */
#include "hom/data/minigame_data.h"

#include <cstdio>

namespace hom {

MinigameData::MinigameData() : DesignTable("infos/minigames.lua", "Minigames") {
  Load();
  CloseState();
}

MinigameData* MinigameData::Instance() { return InstanceOf<MinigameData>(); }

void MinigameData::Load() {
  // Both sets are emptied so that a second Load starts afresh; room lists left in place would
  // point at deleted records.
  byRoom_.DeleteAll();
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* m = new MinigameInfo;
    m->name = ReadText(e, "Name");
    m->type = ReadText(e, "Type");
    m->source = RowPlace();
    m->room = ReadText(e, "Room");
    m->layout = ReadText(e, "Layout");
    m->uiType = ReadText(e, "UIType");
    m->uiPanel = ReadText(e, "UIPanel");
    m->itemList = ReadText(e, "ItemList");
    // The fallbacks given to these reads repeat the member initialisers of MinigameInfo, so a row
    // that omits a field matches a record made at run time. Change both together.
    m->itemC = script::ReadInt(e, "ItemC", 0);
    m->rounds = script::ReadInt(e, "Rounds", 1);
    m->startAnim = ReadText(e, "StartAnim");
    m->closeAnim = ReadText(e, "CloseAnim");
    m->itemAnim = ReadText(e, "ItemAnim");
    m->itemAnimLayer = ReadText(e, "ItemAnimLayer");
    m->shadowFX = ReadText(e, "ShadowFX");
    m->rewardItem = ReadText(e, "RewardItem");
    m->nextGame = ReadText(e, "NextGame");
    m->onStart = ReadText(e, "OnStart");
    m->onHint = ReadText(e, "OnHint");
    m->onWinGame = ReadText(e, "OnWinGame");
    m->onSkipGame = ReadText(e, "OnSkipGame");
    m->onWinNoHint = ReadText(e, "OnWinNoHint");
    m->onResetGame = ReadText(e, "OnResetGame");
    m->onComplete = ReadText(e, "OnComplete");
    m->onClose = ReadText(e, "OnClose");
    m->clearTooltip = script::ReadInt(e, "ClearTooltip", MinigameInfo::kNoTooltipPriority);
    m->completionKeyword = ReadText(e, "CompletionKeyword");
    m->completedMessage = ReadText(e, "CompletedMessage");
    m->completedKeyword = ReadText(e, "CompletedKeyword");
    m->hintID = ReadText(e, "HintID");
    m->hintVideo = ReadText(e, "HintVideo");
    m->blackList = ReadText(e, "BlackList");
    m->customData = ReadText(e, "CustomData");
    m->appData = ReadText(e, "AppData");
    m->rules = ReadText(e, "Rules");
    m->endDelayFX = script::ReadString(e, "EndDelayFX", "default");
    m->winRoundFX = ReadText(e, "WinRoundFX");
    m->winDelay = script::ReadFloat(e, "WinDelay", -1.0f);
    m->clickContinue = ReadFlag(e, "ClickContinue");
    m->fastSkip = ReadFlag(e, "FastSkip");
    m->clearMouseItem = ReadFlag(e, "ClearMouseItem");
    m->triggerItem = ReadText(e, "TriggerItem");
    m->onTriggerFailed = ReadText(e, "OnTriggerFailed");
    m->exitItem = ReadText(e, "ExitItem");
    m->exitCursor = ReadText(e, "ExitCursor");
    m->forceCursor = ReadText(e, "ForceCursor");
    m->lockMouseItem = ReadText(e, "LockMouseItem");
    m->resetItem = ReadText(e, "ResetItem");
    m->bgItems = ReadText(e, "BGItems");
    m->statusItem = ReadText(e, "StatusItem");
    m->multiSkip = ReadText(e, "MultiSkip");
    m->disableGenericSound = ReadFlag(e, "DisableGenericSound");
    m->disableTouchScroll = ReadFlag(e, "DisableTouchScroll");
    m->disableSaveData = ReadFlag(e, "DisableSaveData");

    const std::string parameters = ReadText(e, "Parameters");
    if (!parameters.empty()) m->options.Parse(parameters, true);
    // Numbering must have no holes: with Param1, Param2 and Param4 present, the loop stops at
    // Param3 and Param4 is not read. A name without its Value gets 0.
    for (int i = 1;; ++i) {
      char key[24];
      std::snprintf(key, sizeof key, "Param%i", i);
      const std::string option = ReadText(e, key);
      if (option.empty()) break;
      std::snprintf(key, sizeof key, "Value%i", i);
      // A name already present keeps its value: the set ignores the write.
      m->options.SetFloat(option, script::ReadFloat(e, key, 0.0f));
    }

    // A row without a type is dropped; the return leaves the lambda for this row, not Load.
    if (m->type.empty()) {
      delete m;
      return;
    }
    // A copy, because Accept may delete the record and a reference to m->name would die with it.
    const std::string name = m->name;
    if (!Accept(name, m)) return;
    // A record without a room stays in the table and can be found by name, but joins no room list.
    if (m->room.empty()) return;
    MinigameRoomInfo* room = byRoom_.Find(m->room);
    if (!room) {
      room = new MinigameRoomInfo{m->room, {}};
      byRoom_.Insert(room->name, room);
    }
    room->minigames.push_back(m);
  });
}

// The name is copied before release() empties the pointer. From then on Accept owns the record,
// whether it files or refuses it.
bool MinigameData::Add(std::unique_ptr<MinigameInfo> record) {
  if (!record) return false;
  const std::string name = record->name;
  return Accept(name, record.release());
}

}  // namespace hom
