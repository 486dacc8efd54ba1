/*
 * Runs a code-entry puzzle: key items append symbols to played, display items show them, and a
 * trigger asks for the check. The item list supplies the passwords and the nodes, and BeginRound
 * selects the password for the round. Clicks change played, redraw the displays and at most set
 * checkPending; the comparison itself is in CheckSequence. A key's value is its index in symbols,
 * a trigger's value tells back (1) from check (0), and a display's param is the image it shows
 * when blank.
 */
#include "hom/minigame/selection/hom_minigame_password.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/log.h"
#include "core/param_set.h"
#include "core/string_util.h"
#include "hom/data/item_list_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

void HOMMinigamePassword::ReadOptions() {
  autoTrigger = GetParamFloat("AutoTrigger", -1.0f) > 0.0f;
  fullTriggerOnly = GetParamFloat("FullTriggerOnly", -1.0f) > 0.0f;
  reverseDisplay = GetParamFloat("ReverseDisplay", -1.0f) > 0.0f;
  resetOnWrong = GetParamFloat("ResetOnWrong", -1.0f) > 0.0f;
}

// Key nodes store indexes into symbols, so the list must be emptied before the base Init, not
// after nodes have been added.
void HOMMinigamePassword::Init() {
  passwords.clear();
  symbols.clear();
  current = -1;
  HOMMinigameSequencerBase::Init();
}

bool HOMMinigamePassword::TakeDataEntry(const ItemListEntry* entry, const std::string& typeName,
                                        const std::string& param) {
  if (typeName.empty() || !util::EqualsNoCase(typeName, "password")) return false;
  if (param.empty()) {
    LOG(MSG_BADDATA) << "Password for itemlist entry '" << entry->item << "' is empty!!";
    return true;
  }
  PASSWORD_ENTRY password;
  // The list counts rounds from 1 and the code from 0: rounds 2 to 3 become 1 to 2. An unset
  // minimum of -1 becomes -2, and FindPasswordForRound takes any negative value as "no round
  // given".
  password.first = entry->roundMin - 1;
  password.last = entry->roundMax - 1;
  std::vector<std::string> tokens;
  util::Tokenize(tokens, param, ",", true);
  for (std::string& token : tokens)
    if (!token.empty()) password.tokens.push_back(std::move(token));
  passwords.push_back(std::move(password));
  return true;
}

int32_t HOMMinigamePassword::ParseNodeType(const std::string& typeName) {
  if (util::EqualsNoCase(typeName, "disp") || util::EqualsNoCase(typeName, "display")) return kDisplay;
  return HOMMinigameSequencerBase::ParseNodeType(typeName);
}

bool HOMMinigamePassword::TakeItemEntry(HOMItem* item, const ItemListEntry* entry, const std::string& typeName,
                                        const std::string& param) {
  switch (ParseNodeType(typeName)) {
    case kNode:
      AddKeyNode(item, entry, param);
      return true;
    case kTrigger:
      AddTriggerNode(item, entry, param);
      return true;
    case kDisplay:
      AddDisplayNode(item, entry, param);
      return true;
    default:
      return false;
  }
}

void HOMMinigamePassword::AddKeyNode(HOMItem* item, const ItemListEntry* entry, const std::string& param) {
  if (!item || !entry) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  const num::ParamSet set(param);
  const std::string id = set.GetString("id");
  if (id.empty()) {
    LOG(MSG_BADDATA) << "Password node item '" << entry->item << "' does not contain any 'id' value!!";
    return;
  }
  auto* node = NewNode();
  node->item = item;
  node->info = entry;
  node->type = kNode;
  node->param = id;
  // Without an image of its own, the key is shown by the picture its item has at this moment.
  std::string image = set.GetString("image");
  if (image.empty()) image = item->Image;
  symbols.push_back(image);
  // Must follow the push, since it is the index of the symbol just added.
  node->value = static_cast<int32_t>(symbols.size()) - 1;
  AddNode(node);
}

void HOMMinigamePassword::AddTriggerNode(HOMItem* item, const ItemListEntry* entry, const std::string& param) {
  if (!item || !entry) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  auto* node = NewNode();
  node->item = item;
  node->info = entry;
  node->type = kTrigger;
  node->param = param;
  node->value = util::EqualsNoCase(param, "back") ? 1 : 0;
  AddNode(node);
}

void HOMMinigamePassword::AddDisplayNode(HOMItem* item, const ItemListEntry* entry, const std::string& param) {
  if (!item || !entry) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  auto* node = NewNode();
  node->item = item;
  node->info = entry;
  node->type = kDisplay;
  // The blank image is remembered now, because UpdateDisplay later overwrites the item's own.
  node->param = param.empty() ? item->Image : param;
  AddNode(node);
}

// A password whose range covers the round wins over one without a round, wherever they stand in
// the list. Among equals the first listed is taken, and -1 means there is none.
int32_t HOMMinigamePassword::FindPasswordForRound() const {
  int32_t fallback = -1;
  for (size_t i = 0; i < passwords.size(); ++i) {
    const PASSWORD_ENTRY& entry = passwords[i];
    if (entry.first < 0) {
      if (fallback < 0) fallback = static_cast<int32_t>(i);
      continue;
    }
    if (entry.first <= round && round <= entry.last) return static_cast<int32_t>(i);
  }
  return fallback;
}

void HOMMinigamePassword::BeginRound(int32_t r) {
  HOMMinigameSequencerBase::BeginRound(r);
  current = FindPasswordForRound();
  UpdateDisplay();
}

// A prefix test: for tokens 1, 2, 3 the entry 1, 2 passes and 1, 3 fails. Nothing entered counts
// as no match. CheckSequence adds the length test that makes it a full match.
bool HOMMinigamePassword::MatchesPassword(const PASSWORD_ENTRY* entry) {
  if (!entry || played.empty()) return false;
  for (size_t i = 0; i < played.size(); ++i) {
    if (i >= entry->tokens.size()) return false;
    if (played[i]->param != entry->tokens[i]) return false;
  }
  return true;
}

bool HOMMinigamePassword::CheckSequence() {
  const PASSWORD_ENTRY* entry = Current();
  return entry && played.size() == entry->tokens.size() && MatchesPassword(entry);
}

bool HOMMinigamePassword::ResetPlayed() {
  ClearPlayed();
  UpdateDisplay();
  return true;
}

// Takes a symbol while there is room for one; a click on a full entry is answered as wrong.
// Without a password for the round, clicks are blocked.
int32_t HOMMinigamePassword::OnNodeClick(SEQUENCER_NODE* node) {
  const PASSWORD_ENTRY* entry = Current();
  if (!entry) return kBlocked;
  if (played.size() < entry->tokens.size()) {
    AddPlayed(node);
    // Confirms that the key was accepted, whether or not the symbol is the right one.
    SignalCorrect(node->item, true);
    UpdateDisplay();
    // Asks for the check without a trigger in two cases: the entry is full with autoTrigger, or
    // with resetOnWrong it has already left the password and can no longer match.
    if ((autoTrigger && played.size() == entry->tokens.size()) || (resetOnWrong && !MatchesPassword(entry)))
      checkPending = true;
  } else {
    OnItemWrong(node->item);
  }
  return kHandled;
}

int32_t HOMMinigamePassword::OnTriggerClick(SEQUENCER_NODE* node) {
  // The back trigger takes off the last symbol and never asks for a check.
  if (node->value == 1) {
    if (!played.empty()) {
      RemovePlayed(-1);
      SignalCorrect(node->item, true);
      UpdateDisplay();
    } else {
      OnItemWrong(node->item);
    }
    return kHandled;
  }
  const PASSWORD_ENTRY* entry = Current();
  // With fullTriggerOnly a short entry is refused here and kept; otherwise it goes to the check,
  // which it fails on length.
  if (fullTriggerOnly && entry && played.size() < entry->tokens.size()) {
    OnItemWrong(node->item);
    return kHandled;
  }
  checkPending = true;
  return kHandled;
}

void HOMMinigamePassword::UpdateDisplay() {
  std::vector<SEQUENCER_NODE*> displays;
  const int32_t count = CollectNodes(displays, kDisplay, true);
  const auto entered = static_cast<int32_t>(played.size());
  // Pushes the symbols to the last displays: with four displays and two symbols the offset is 2,
  // so displays 2 and 3 show symbols 0 and 1 and the first two stay blank. A full row needs no
  // offset.
  const int32_t offset = reverseDisplay && entered < count ? count - entered : 0;
  for (int32_t j = 0; j < count; ++j) {
    HOMItem* item = displays[j]->item;
    if (!item) continue;
    const int32_t i = j - offset;
    if (i < 0 || i >= entered) {
      item->SetImage(displays[j]->param);
      continue;
    }
    const int32_t k = played[i]->value;
    if (k >= 0 && k < static_cast<int32_t>(symbols.size()))
      item->SetImage(symbols[k]);
    else if (played[i]->item)
      item->SetImage(played[i]->item->Image);
  }
}

// Finds what to click next, and changes the entry on the way: for tokens 1, 2, 3 and an entry of
// 1, 3 it removes the 3 and returns the key for 2.
HOMItem* HOMMinigamePassword::HintTarget() {
  const PASSWORD_ENTRY* entry = Current();
  if (!entry) return nullptr;
  // The first position where the entry goes wrong, from the front: every
  // symbol from there on has to go, or the entry can only fail.
  const size_t e = std::min(entry->tokens.size(), played.size());
  size_t p = e;
  for (size_t i = 0; i < e; ++i)
    if (played[i]->param != entry->tokens[i]) {
      p = i;
      break;
    }
  // Noted before the loop, because afterwards the size equals p and the difference is gone.
  const bool removed = played.size() > p;
  while (played.size() > p) RemovePlayed(-1);
  if (removed) UpdateDisplay();
  if (p < entry->tokens.size()) {
    for (SEQUENCER_NODE* node : nodes)
      if (node->type == kNode && node->active && util::EqualsNoCase(node->param, entry->tokens[p])) return node->item;
    return nullptr;
  }
  // The whole password is entered, so the check trigger is next; value 0 leaves out the back
  // trigger.
  for (SEQUENCER_NODE* node : nodes)
    if (node->type == kTrigger && node->active && node->value == 0) return node->item;
  return nullptr;
}

int32_t HOMMinigamePassword::GiveHint(int32_t kind) {
  (void)kind;
  // Tested before HintTarget, which may remove symbols and must not do so while a check is due or
  // a round has been checked.
  if (checkPending || roundChecked || IsBusy()) return 3;
  HOMItem* target = HintTarget();
  if (!target) return 0;
  if (room) room->HintItem(target, 0);
  return 2;
}

}  // namespace hom
