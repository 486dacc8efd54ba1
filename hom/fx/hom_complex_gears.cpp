/*
 * Turns trees of linked gear items that a Lua table describes, either smoothly or in timed steps.
 * Load builds the trees, in which each gear owns those it drives. Starting and stopping are
 * requests: keyword changes and the start and stop actions set pending flags on roots, and Update
 * carries them out, in step mode between steps, passing each start, turn and stop down the tree. A
 * list of live trains lets the actions reach gears by item name alone. Items that disappear are
 * cut out of their tree, and ClearTrain settles and frees what is left.
 */
#include "hom/fx/hom_complex_gears.h"

#include <algorithm>

#include "base/log.h"
#include "core/math_util.h"
#include "core/scripthelper.h"
#include "core/state_cache.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// However long a train's gear list, no more are read.
constexpr int kMaxGears = 256;

std::vector<HOMComplexGears*>& Live() {
  static std::vector<HOMComplexGears*> live;
  return live;
}

HOMComplexGears::GearNode* Find(const std::vector<std::unique_ptr<HOMComplexGears::GearNode>>& nodes,
                                const HOMItem* item) {
  for (const auto& node : nodes) {
    if (node->item == item) return node.get();
    if (HOMComplexGears::GearNode* below = Find(node->children, item)) return below;
  }
  return nullptr;
}

HOMComplexGears::GearNode* FirstRoot(const std::vector<std::unique_ptr<HOMComplexGears::GearNode>>& roots,
                                     const std::string& name) {
  for (const auto& root : roots)
    if (root->item && util::EqualsNoCase(root->item->Name, name)) return root.get();
  return nullptr;
}

float Wrapped(float degrees) {
  math::NormalizeAngle(degrees);
  return degrees;
}

}  // namespace

HOMComplexGears::HOMComplexGears(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom)
    : HOMAction(target, row, actionRoom) {
  Live().push_back(this);
  HOMItemRegistry& items = HOMItemRegistry::Instance();
  items.GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &HOMComplexGears::OnItemGone);
  items.GetEvent(HOMItemRegistry::kRemoved).Subscribe(this, &HOMComplexGears::OnItemGone);
  if (HOMGameRMS* store = HOMGameRMS::Instance())
    store->SubscribeKeywordNotify(this, &HOMComplexGears::KeywordWatch, 0, true);
}

HOMComplexGears::~HOMComplexGears() {
  std::erase(Live(), this);
  HOMItemRegistry& items = HOMItemRegistry::Instance();
  items.GetEvent(HOMItemRegistry::kDestroyed).Unsubscribe(this);
  items.GetEvent(HOMItemRegistry::kRemoved).Unsubscribe(this);
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->UnsubscribeKeywordNotify(this);
  ClearTrain();
}

HOMAction* HOMComplexGears::Create(HOMItem* target, ActionInfo* row, HOMRoom* room) {
  return new HOMComplexGears(target, row, room);
}

const std::vector<HOMComplexGears*>& HOMComplexGears::LiveTrains() { return Live(); }

HOMComplexGears::GearNode* HOMComplexGears::FindNode(const HOMItem* item) const { return Find(roots_, item); }

void HOMComplexGears::Run() {
  if (!room) {
    LOG(MSG_BADDATA) << "Warning!!! Complex gears requires a valid room!!!";
    return;
  }
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << "Warning!!! Complex gears needs VAR1 to be set!!!";
    return;
  }
  Load();
}

void HOMComplexGears::Load() {
  script::LuaState* state = script::StateCache::Instance().Acquire(kDataFile);
  if (!state) {
    done = true;
    return;
  }
  const script::LuaObject table = script::GetGlobal(state, Var1());
  if (table.IsTable()) {
    rotateSpeed_ = script::ReadFloat(table, "RotateSpeed", 360.0f);
    rotateTime_ = script::ReadFloat(table, "RotateTime", 1.0f);
    // TurnGear divides by this time and the step timer runs for it, so zero, tiny and negative
    // values become 1 second.
    if (rotateTime_ < 0.00001f) rotateTime_ = 1.0f;
    stepCount_ = script::ReadInt(table, "StepC", 0);
    stepRatio_ = script::ReadFloat(table, "StepRatio", 0.25f);
    stepSound_ = script::ReadString(table, "StepSound", "");
    doneKeyword_ = script::ReadString(table, "KeywordDone", "");
    persistent_ = script::ReadBool(table, "Persistent", false);
  }
  stepTimer_ = math::Counter(rotateTime_, rotateTime_);
  idle_ = true;
  doneKeywordMet_ = false;
  // A StepC of 0 or 1 turns the gears smoothly; 2 or more turns them in steps.
  stepMode_ = stepCount_ > 1;
  const script::LuaObject gears = table.IsTable() ? script::GetField(table, "Gears") : script::LuaObject();
  if (gears.IsTable()) {
    const int count = std::min(gears.GetLength(), kMaxGears);
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = gears[i];
      if (!entry.IsTable()) continue;
      const std::string itemName = script::ReadString(entry, "Item", "");
      HOMItem* gearItem = room->FindItem(itemName);
      if (!gearItem) {
        LOG(MSG_BADDATA) << "Could not find gear item '" << itemName << "' in room!!";
        continue;
      }
      GearNode* parent = nullptr;
      const std::string link = script::ReadString(entry, "Link", "");
      if (!link.empty()) {
        if (HOMItem* linkItem = room->FindItem(link)) {
          // Only gears already read can be found here, so a parent must stand before its children
          // in the list; a gear whose link fails becomes a root.
          parent = Find(roots_, linkItem);
          if (!parent) LOG(MSG_BADDATA) << "Link item '" << link << "' not found or not yet declared!!";
        } else {
          LOG(MSG_BADDATA) << "Could not find link item '" << link << "' in room!!";
        }
      }
      auto node = std::make_unique<GearNode>();
      node->item = gearItem;
      node->parent = parent;
      node->startKeyword = script::ReadString(entry, "KeywordStart", "");
      node->stopKeyword = script::ReadString(entry, "KeywordStop", "");
      node->ratio = script::ReadFloat(entry, "GearRatio", 1.0f);
      // With both step ends at the present rotation, a reset before the first turn leaves the item
      // where it is.
      node->firstRotation = node->stepFrom = node->stepTo = gearItem->Rotation;
      if (parent) {
        parent->children.push_back(std::move(node));
      } else {
        node->startPending = script::ReadBool(entry, "AutoStart", false);
        roots_.push_back(std::move(node));
      }
    }
  }
  script::StateCache::Instance().Release(state);
  if (roots_.empty()) done = true;
}

// A hidden gear doesn't start, nor do the gears below it. A hidden root keeps startPending and is
// tried again by later updates. Each ratio applies to RotateSpeed directly, not to the parent's
// turn: speed 90 and ratio -0.5 give a step of -45 degrees whatever drives the gear.
void HOMComplexGears::StartGear(GearNode& node) {
  if (!node.item || !node.item->IsVisible()) return;
  node.startPending = false;
  node.stopPending = false;
  node.running = true;
  if (stepMode_) {
    node.stepFrom = node.item->Rotation;
    node.stepTo = node.stepFrom + rotateSpeed_ * node.ratio;
  }
  for (const auto& child : node.children) StartGear(*child);
}

void HOMComplexGears::TurnGear(GearNode& node, float amount) {
  if (node.item) {
    float rotation;
    if (stepMode_) {
      rotation = Wrapped(node.stepFrom + amount * (node.stepTo - node.stepFrom));
    } else {
      float turn = node.ratio * amount * rotateSpeed_;
      if (rotateTime_ > 0.0f) turn /= rotateTime_;
      rotation = Wrapped(node.item->Rotation + turn);
      // Keeps the step ends on the current rotation, so a reset in StopGear doesn't turn the gear
      // back.
      node.stepFrom = node.stepTo = rotation;
    }
    node.item->SetRotation(rotation, false);
  }
  for (const auto& child : node.children) TurnGear(*child, amount);
  if (node.item && !node.item->IsVisible()) node.stopPending = true;
}

// With reset, a gear caught in mid-step jumps to the end of that step. Both pending flags are
// cleared as well, so a caller that wants to keep one must set it afterwards.
void HOMComplexGears::StopGear(GearNode& node, bool reset) {
  node.running = false;
  node.startPending = false;
  node.stopPending = false;
  if (reset && node.item) node.item->SetRotation(Wrapped(node.stepTo), false);
  for (const auto& child : node.children) StopGear(*child, reset);
}

void HOMComplexGears::Update(float dt) {
  if (done) return;
  if (!doneKeyword_.empty() && !doneKeywordMet_) {
    HOMGameRMS* store = HOMGameRMS::Instance();
    if (store && store->TestKeywords(doneKeyword_, false, room)) {
      doneKeywordMet_ = true;
      // An idle train can end at once; otherwise the step under way is completed first and the
      // last line of Update ends it.
      if (idle_) {
        done = true;
        return;
      }
    }
  }
  bool idleAtStart = idle_;
  idle_ = false;
  float amount = dt;
  bool stepOver = true;
  if (stepMode_) {
    stepTimer_.Tick(dt);
    amount = stepTimer_.GetProgress();
    // The turn fills only the first part of the step: with StepRatio 0.25, progress 0.1 gives 0.4,
    // and from 0.25 on the gears rest until the step is over.
    if (stepRatio_ > 0.0f) amount = std::clamp(amount / stepRatio_, 0.0f, 1.0f);
    stepOver = stepTimer_.IsExpired();
  } else {
    idleAtStart = true;
  }
  int32_t running = 0;
  for (const auto& root : roots_) {
    if (idleAtStart && root->startPending && !doneKeywordMet_) StartGear(*root);
    if (root->running) {
      TurnGear(*root, amount);
      if (stepOver && root->stopPending) StopGear(*root, false);
    }
    if (root->running) ++running;
  }
  if (!stepOver) {
    // Once per step, on its first update, and only if a root is turning.
    if (idleAtStart && stepMode_ && running > 0 && !stepSound_.empty()) {
      HOMAudioManager::Instance().PlaySound(stepSound_, 1.0f);
      ++stepSounds_;
    }
    return;
  }
  stepTimer_.Restart();
  idle_ = true;
  if (stepMode_) {
    // Roots asked to stop were stopped above. The rest are stopped and queued again, so that the
    // next StartGear takes new step ends from the rotation now reached; once the done keyword
    // holds, that start is held back.
    for (const auto& root : roots_) {
      if (!root->running) continue;
      const bool stopWanted = root->stopPending;
      StopGear(*root, false);
      root->stopPending = stopWanted;
      root->startPending = !stopWanted;
    }
  }
  if (doneKeywordMet_) done = true;
}

void HOMComplexGears::OnFinish() {
  if (!done && (!room || !room->IsDeactivated())) {
    // Finishes at the end of the step under way.
    doneKeywordMet_ = true;
    return;
  }
  ClearTrain();
}

void HOMComplexGears::ClearTrain() {
  for (const auto& root : roots_) {
    StopGear(*root, true);
    // Must follow StopGear, which has just put the item on stepTo.
    if (!persistent_ && root->item) root->item->SetRotation(root->firstRotation, false);
  }
  roots_.clear();
}

void HOMComplexGears::KeywordWatch(void* owner, const char*, int32_t) {
  static_cast<HOMComplexGears*>(owner)->OnKeywordsChanged();
}

// The keyword with the higher level wins and a tie goes to stop: levels 3 and 1 start the root, 2
// and 2 stop it, 0 and 0 change nothing. A keyword left out counts as -1.
void HOMComplexGears::OnKeywordsChanged() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return;
  for (const auto& root : roots_) {
    if (root->startKeyword.empty() && root->stopKeyword.empty()) continue;
    const int32_t a = root->startKeyword.empty() ? -1 : store->GetKeywordLevel(root->startKeyword);
    const int32_t b = root->stopKeyword.empty() ? -1 : store->GetKeywordLevel(root->stopKeyword);
    if (a > 0 && b < a) {
      if (!root->running) root->startPending = true;
      root->stopPending = false;
    } else if (b > 0 && b >= a) {
      if (root->running) root->stopPending = true;
      root->startPending = false;
    }
  }
}

void HOMComplexGears::OnItemGone(HOMItem* item, void* owner, intptr_t) {
  auto* self = static_cast<HOMComplexGears*>(owner);
  GearNode* node = Find(self->roots_, item);
  if (!node) return;
  std::vector<std::unique_ptr<GearNode>>& list = node->parent ? node->parent->children : self->roots_;
  auto it = std::find_if(list.begin(), list.end(), [node](const auto& n) { return n.get() == node; });
  if (it == list.end()) return;
  // Taking ownership out of the list keeps the gears below alive for StopGear; the whole branch is
  // freed when this function returns.
  std::unique_ptr<GearNode> gone = std::move(*it);
  list.erase(it);
  // The item itself may be on its way out: only the gears it drove are
  // set back, its own rotation is left alone.
  gone->item = nullptr;
  self->StopGear(*gone, true);
}

// Reaches every live train, whatever room it belongs to, but in each only the first root with that
// name. A running root just loses its pending stop.
void HOMComplexGears::StartByName(const std::string& itemName) {
  if (itemName.empty()) return;
  for (HOMComplexGears* train : Live()) {
    GearNode* root = FirstRoot(train->roots_, itemName);
    if (!root) continue;
    if (!root->running) root->startPending = true;
    root->stopPending = false;
  }
}

void HOMComplexGears::StopByName(const std::string& itemName) {
  if (itemName.empty()) return;
  for (HOMComplexGears* train : Live()) {
    GearNode* root = FirstRoot(train->roots_, itemName);
    if (!root) continue;
    if (root->running) root->stopPending = true;
    root->startPending = false;
  }
}

void HOMActionStartGear::Run() {
  // Set first, so the action ends after one run even when no name is given.
  done = true;
  std::vector<std::string> names;
  for (const std::string* var : {&Var1(), &Var2(), &Var3()})
    if (!var->empty()) names.push_back(*var);
  if (names.empty()) {
    LOG(MSG_BADDATA) << "Start/stop gears action requires at least one VAR set!!";
    return;
  }
  for (const std::string& name : names) {
    if (start_) HOMComplexGears::StartByName(name);
    else HOMComplexGears::StopByName(name);
  }
}

HOMAction* HOMActionStartGear::CreateStart(HOMItem* target, ActionInfo* row, HOMRoom* room) {
  return new HOMActionStartGear(target, row, room, true);
}

HOMAction* HOMActionStartGear::CreateStop(HOMItem* target, ActionInfo* row, HOMRoom* room) {
  return new HOMActionStartGear(target, row, room, false);
}

}  // namespace hom
