/*
 * Runs the cutscene and minigame replay lists on one shared base. The base fills and draws the
 * list through Count, EntryAt, IsUnlocked and ImageLockedOf, and a pick of an unlocked entry goes
 * to OnPlay, which passes the entry's name to the registered CEReplayTarget. OnPlay also sets
 * Waiting and saves the scroll position, so that the next OnShowEntry keeps the cheat mode and
 * returns to the same place. Each list brings its own unlock rule.
 */
#include "hom/ui/hom_ce_lists.h"

#include "core/string_util.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/minigame_data.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace hom {

namespace {

// The fields both replay records show.
struct ReplayFields {
  const std::string* image = nullptr;
  const std::string* imageOn = nullptr;
  const std::string* imageLocked = nullptr;
  const std::string* title = nullptr;
  int32_t order = 0;
};
// A null entry or another kind of record gives false and leaves out untouched, so callers must
// check the result before they follow its pointers, which point into the record itself.
bool FieldsOf(CEContentInfo* entry, ReplayFields& out) {
  if (auto* c = dynamic_cast<CutsceneInfo*>(entry)) {
    out = {&c->Image, &c->ImageOn, &c->ImageLocked, &c->Title, c->order};
    return true;
  }
  if (auto* m = dynamic_cast<MinigameReplayInfo*>(entry)) {
    out = {&m->Image, &m->ImageOn, &m->ImageLocked, &m->Title, m->order};
    return true;
  }
  return false;
}

// ImageLockedOf returns a reference, so its fallback has to outlive the call.
const std::string kNoImage;

}  // namespace

CEReplayTarget*& CECutsceneReplayTarget() {
  static CEReplayTarget* target = nullptr;
  return target;
}
CEReplayTarget*& CEMinigameReplayTarget() {
  static CEReplayTarget* target = nullptr;
  return target;
}

// ---------------------------------------------------------------- shared list

void HOMCEReplayListBase::OnSetup(ui::UIWidget* root) {
  if (!root) return;
  list_ = root->FindScrollList("scrolllist");
  if (list_) {
    list_->SetCallback(ui::UIScrollList::kNotifySelect, &HOMCEReplayListBase::Pick, this);
    list_->SetCallback(ui::UIScrollList::kNotifyFill, &HOMCEReplayListBase::Fill, this);
    list_->SetSortFunction(&HOMCEReplayListBase::Later, this);
  }
  if (enginePopup) enginePopup->showDuringSwitch = true;
  BonusContentEnumerator::Instance().SetEnabled(ContentType(), true);
}

// A strict comparison: orders 5 and 3 give true, 3 and 5 give false, and equal orders give false
// both ways, so neither record counts as later.
bool HOMCEReplayListBase::Later(void* a, void* b, void*) {
  ReplayFields fa, fb;
  if (!FieldsOf(static_cast<CEContentInfo*>(a), fa) || !FieldsOf(static_cast<CEContentInfo*>(b), fb)) return false;
  return fa.order > fb.order;
}

bool HOMCEReplayListBase::OnShowEntry(const std::string& text, CEContentInfo* entry) {
  (void)entry;
  if (!list_) return false;
  list_->Clear();
  // Back from a replay the menu passes no parameter: the mode stays.
  if (!Waiting()) cheat_ = util::EqualsNoCase(text, "cheat");
  int listed = 0;
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    CEContentInfo* info = EntryAt(i);
    if (!info) continue;
    // Fill shows a locked entry by its ImageLocked alone, without a title, so a locked entry that
    // has none is left out.
    if (IsUnlocked(info) || !ImageLockedOf(info).empty()) {
      list_->AddItem(info);
      ++listed;
    }
  }
  list_->Tick(0.0f);
  if (listed == 0 && ShowEmptyMessage(ContentType())) return false;
  // The saved position means something only for a filled list, so it is restored after the items
  // are in and ticked.
  if (Waiting()) {
    list_->ScrollToX(savedScroll_.x, true);
    list_->ScrollToY(savedScroll_.y, true);
    list_->Tick(0.0f);
  }
  return true;
}

void HOMCEReplayListBase::Fill(ui::UIScrollList*, ui::UIWidget* cell, void* data, void* self) {
  auto* popup = static_cast<HOMCEReplayListBase*>(self);
  auto* entry = static_cast<CEContentInfo*>(data);
  ReplayFields f;
  if (!popup || !cell || !FieldsOf(entry, f)) return;
  const bool locked = !popup->IsUnlocked(entry);
  if (ui::UIWidget* icon = cell->FindChild("video_icon")) {
    if (locked) {
      icon->SetStateImage(0, *f.imageLocked);
      icon->SetStateImage(1, "");
      icon->SetStateImage(2, "");
    } else {
      const std::string& over = f.imageOn->empty() ? *f.image : *f.imageOn;
      icon->SetStateImage(0, *f.image);
      icon->SetStateImage(1, over);
      icon->SetStateImage(2, over);
    }
  }
  if (ui::UIWidget* title = cell->FindChild("video_title")) title->SetText(locked ? std::string() : *f.title);
}

void HOMCEReplayListBase::Pick(ui::UIScrollList* list, ui::UIWidget*, void* data, void* self) {
  auto* popup = static_cast<HOMCEReplayListBase*>(self);
  auto* entry = static_cast<CEContentInfo*>(data);
  if (!popup || !entry || !list) return;
  if (popup->IsUnlocked(entry))
    popup->OnPlay(entry);
  else
    popup->ShowLockedEntry(popup->ContentType(), entry);
}

void HOMCEReplayListBase::SaveScroll() {
  if (list_) savedScroll_ = list_->GetScrollPos();
}

// ---------------------------------------------------------------- cutscene list

int HOMCECutsceneListUI::Count() const {
  CutsceneData* table = CutsceneData::Instance();
  return table ? table->Count() : 0;
}
// Does not test the table: the index must come from below Count(), which is 0 when there is no
// table.
CEContentInfo* HOMCECutsceneListUI::EntryAt(int index) const { return CutsceneData::Instance()->GetAt(index); }
const std::string& HOMCECutsceneListUI::ImageLockedOf(CEContentInfo* entry) const {
  auto* c = dynamic_cast<CutsceneInfo*>(entry);
  return c ? c->ImageLocked : kNoImage;
}

bool HOMCECutsceneListUI::IsUnlocked(CEContentInfo* entry) {
  if (!entry) return false;
  if (cheat_) return true;
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    if (!entry->Unlock.empty()) {
      if (store->TestKeywords(entry->Unlock, false, nullptr)) return true;
    } else {
      // Without an Unlock the keyword comes from the name: "intro[2]" is tested as
      // "intro_unlocked", so entries that differ only in their brackets open together.
      std::string story, parameters;
      util::SplitBracket(entry->Name, story, parameters, '[', ']');
      if (store->TestKeywords(story + "_unlocked", false, nullptr)) return true;
    }
  }
  // Strict, because otherwise an empty Purchase would count as bought and open a cutscene whose
  // keyword test has just failed.
  return IsCEContentPurchased(entry, true);
}

void HOMCECutsceneListUI::OnPlay(CEContentInfo* entry) {
  // Set before the replay starts, so code run by StartReplay already finds it set; the minigame
  // list sets it last.
  Waiting() = true;
  PlayEntry(entry);
  SaveScroll();
}

void HOMCECutsceneListUI::PlayEntry(CEContentInfo* entry) {
  CEReplayTarget* viewer = CECutsceneReplayTarget();
  if (!entry || !viewer) return;
  viewer->StartReplay(entry->Name);
}

// ---------------------------------------------------------------- minigame list

int HOMCEMinigameListUI::Count() const {
  MinigameReplayData* table = MinigameReplayData::Instance();
  return table ? table->Count() : 0;
}
CEContentInfo* HOMCEMinigameListUI::EntryAt(int index) const { return MinigameReplayData::Instance()->GetAt(index); }
const std::string& HOMCEMinigameListUI::ImageLockedOf(CEContentInfo* entry) const {
  auto* m = dynamic_cast<MinigameReplayInfo*>(entry);
  return m ? m->ImageLocked : kNoImage;
}

bool HOMCEMinigameListUI::IsUnlocked(CEContentInfo* entry) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store || !entry) return false;
  MinigameData* minigames = MinigameData::Instance();
  MinigameInfo* minigame = minigames ? minigames->Find(entry->Name) : nullptr;
  if (!minigame) return false;
  if (cheat_) return true;
  // Unlock is a gate here, not a key as in the cutscene list: if it fails, neither completion nor
  // a purchase opens the entry. The cheat mode skips this gate, but not the need for a
  // MinigameData record of the same name.
  if (!entry->Unlock.empty() && !store->TestKeywords(entry->Unlock, false, nullptr)) return false;
  // With neither a Purchase nor a completion keyword, both tests below would fail, since the
  // strict one refuses an empty Purchase; such an entry is open once its Unlock has passed.
  if (entry->Purchase.empty() && minigame->completedKeyword.empty()) return true;
  if (!minigame->completedKeyword.empty() && store->TestKeywords(minigame->completedKeyword, false, nullptr))
    return true;
  return IsCEContentPurchased(entry, true);
}

void HOMCEMinigameListUI::OnPlay(CEContentInfo* entry) {
  PlayEntry(entry);
  SaveScroll();
  Waiting() = true;
}

void HOMCEMinigameListUI::PlayEntry(CEContentInfo* entry) {
  CEReplayTarget* replay = CEMinigameReplayTarget();
  if (!entry || !replay) return;
  replay->StartReplay(entry->Name);
}

}  // namespace hom
