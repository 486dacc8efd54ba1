/*
 * Reads the item-state script into one record per row, once, when the table is constructed. Plain
 * texts, flags and numbers are stored as they come, while parameter sets and lists are parsed here
 * so that later lookups need no script access. Nothing here carries out a state change; the
 * records only describe it. Bad keyword pairs are logged and left out without losing the rest of
 * the state.
 */
#include "hom/data/item_state_data.h"

#include "base/log.h"

namespace hom {

ItemStateData::ItemStateData() : DesignTable("infos/itemstates.lua", "ItemStates") {
  Load();
  CloseState();
}

ItemStateData* ItemStateData::Instance() { return InstanceOf<ItemStateData>(); }

void ItemStateData::Load() {
  // Emptied first, so that loading again replaces the states.
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* state = new ItemStateInfo;
    state->name = ReadText(e, "Name");
    state->image = ReadText(e, "Image");
    state->description = ReadText(e, "Description");
    // A missing value must differ from 0: "Rotation = 0" turns the object to 0, while leaving it
    // out stores kKeep and leaves the rotation as it is. The offsets work the same way.
    state->rotation = script::ReadInt(e, "Rotation", ItemStateInfo::kKeep);
    state->offsetX = script::ReadInt(e, "OffsetX", ItemStateInfo::kKeep);
    state->offsetY = script::ReadInt(e, "OffsetY", ItemStateInfo::kKeep);
    // A state that gives no duration gets 0.5, the same value as the member's default.
    state->duration = script::ReadFloat(e, "Duration", 0.5f);
    state->isCorrect = ReadFlag(e, "IsCorrect");
    state->minigameWrong = ReadFlag(e, "MinigameWrong");
    state->canHint = ReadFlag(e, "CanHint");
    state->disableHint = ReadFlag(e, "DisableHint");
    state->canDragX = ReadFlag(e, "CanDragX");
    state->canDragY = ReadFlag(e, "CanDragY");
    state->canShakeAcc = ReadFlag(e, "CanShakeAcc");
    state->leftClick = ReadText(e, "LeftClick");
    state->rightClick = ReadText(e, "RightClick");
    state->animationEnd = ReadText(e, "AnimationEnd");
    state->onLeftClick = ReadText(e, "OnLeftClick");
    state->onChangeTo = ReadText(e, "OnChangeTo");
    state->onDragDone = ReadText(e, "OnDragDone");
    state->onDragRotate = ReadText(e, "OnDragRotate");
    state->onAnimEnd = ReadText(e, "OnAnimEnd");
    state->passiveState = ReadFlag(e, "PassiveState");
    state->linkRotation = ReadFlag(e, "LinkRotation");
    state->linkRotatePos = ReadFlag(e, "LinkRotatePos");
    state->correctVolume = script::ReadInt(e, "CorrectVolume", 0);
    state->allowMinigameClick = ReadFlag(e, "AllowMinigameClick");
    state->disableCombination = ReadFlag(e, "DisableCombination");
    state->useMinigameLayout = ReadFlag(e, "UseMinigameLayout");
    state->dragParams.Parse(ReadText(e, "DragParams"));
    state->canDragPath.Parse(ReadText(e, "CanDragPath"));
    state->canDragRotate.Parse(ReadText(e, "CanDragRotate"));
    state->canShake.Parse(ReadText(e, "CanShake"));
    state->dragConstrains.Parse(ReadText(e, "DragConstrains"));
    state->onDragToVolumeDone.Parse(ReadText(e, "OnDragToVolumeDone"));
    state->signalTransitions.Parse(ReadText(e, "SignalTransitions"));
    state->signalActions.Parse(ReadText(e, "SignalActions"));
    state->timerEvents.Parse(ReadText(e, "TimerEvents"));

    // Commas split the pairs before colons split condition from state, so a condition can contain
    // neither. "has_key:open,lit:bright" gives two pairs, tested later in this order. A piece such
    // as "a:b:c" has three parts and is dropped with a message.
    for (const std::string& piece : SplitList(ReadText(e, "Keywords"), ",")) {
      const std::vector<std::string> parts = SplitList(piece, ":");
      if (parts.size() == 2) {
        state->keywords.push_back({parts[0], parts[1]});
      } else {
        LOG(MSG_BADDATA) << "Invalid keyword-state set '" << piece << "' for ItemStateInfo " << state->name << " !!"
                         << AtRow();
      }
    }
    state->children = SplitList(ReadText(e, "Children"), ",");
    if (!state->children.empty()) state->childRotation.Parse(ReadText(e, "ChildRotation"));

    // The key is a copy, so it doesn't depend on the record being handed over.
    const std::string name = state->name;
    Accept(name, state);
  });
}

}  // namespace hom
