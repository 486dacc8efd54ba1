/*
 * Drives two hidden-object panels from the item list passed to FillItemList. The picture UI builds
 * its groups from the panel's widgets in Activate; each later fill compares the entries with the
 * found flag kept in the fragments, swaps the images that differ and opens the pictures that are
 * complete. The pair UI keeps no state per item: it recounts from the entries on each fill and
 * writes the result as text. Activate has to run before a fill can find a fragment, and Init
 * before the pair UI has its button and text widget.
 */
#include "hom/minigame/ui/hom_minigame_fragment_ui.h"

#include <cstdio>
#include <functional>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/minigame_data.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/hom_minigame_base.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_videowidget.h"

namespace hom {

namespace {

// For an item named "key" the fallback gives "icon_key_sm"; when a policy object exists, it alone
// decides the name.
std::string IconOf(const std::string& name) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy ? policy->GetSmallIconName(name) : "icon_" + name + "_sm";
}

// The kind is compared before the static_cast, so a null widget or one of another kind gives null
// and callers can test the result directly.
ui::UIVideoWidget* AsVideo(ui::UIWidget* widget) {
  return widget && widget->GetKind() == ui::UIWidget::kKindVideo ? static_cast<ui::UIVideoWidget*>(widget) : nullptr;
}

}  // namespace

// ---- the fragment pictures

ui::UIWidget* HOMHOFrogUI::GetFragmentContainer() {
  if (!panel) return nullptr;
  const MinigameInfo* record = minigame ? minigame->GetRecord() : nullptr;
  if (!record || record->customData.empty()) return nullptr;
  return panel->FindChild(record->customData);
}

void HOMHOFrogUI::SetFragmentUnfound(HOFragment* fragment) {
  if (fragment && fragment->widget) fragment->widget->SetStateImage(0, IconOf(fragment->widget->GetName()));
}

// Replaces the image of state 0 only, with the fallback names "icon_key_sm" by
// "icon_key_sm_found". The found flag is left to the caller, FillItemList.
void HOMHOFrogUI::SetFragmentFound(HOFragment* fragment) {
  if (fragment && fragment->widget) fragment->widget->SetStateImage(0, IconOf(fragment->widget->GetName()) + "_found");
}

// Reads firstFill, so FillItemList must call it before clearing that flag. The fragments are
// hidden, not removed, and FindFragment still answers for them.
void HOMHOFrogUI::ShowGroup(FragmentGroup* group) {
  if (!group) return;
  if (group->video) {
    group->video->SetActive(true);
    group->video->SetVisible(true);
    // A picture already complete on opening shows its last frame at once.
    if (firstFill)
      if (ui::UIVideoWidget* video = AsVideo(group->video)) video->SkipToEnd();
  }
  for (HOFragment* fragment : group->fragments)
    if (fragment && fragment->widget) fragment->widget->SetVisible(false);
}

void HOMHOFrogUI::Activate() {
  HOMHOUI::Activate();
  firstFill = true;
  ui::UIWidget* container = GetFragmentContainer();
  if (!panel || !container) return;
  // Groups are rebuilt on each activation, so a pointer from FindFragment must not be kept across
  // one.
  groups.clear();
  for (int32_t i = 0; i < container->GetChildCount(); ++i) {
    ui::UIWidget* picture = container->GetChild(i);
    if (!picture) continue;
    auto group = std::make_unique<FragmentGroup>();
    group->container = picture;
    for (int32_t k = 0; k < picture->GetChildCount(); ++k) {
      ui::UIWidget* child = picture->GetChild(k);
      if (!child) continue;
      // The first video widget named "video", in any letter case, becomes the group's video and
      // waits hidden and inactive for ShowGroup. A further video widget matches neither branch and
      // is ignored.
      if (!group->video && child->GetKind() == ui::UIWidget::kKindVideo &&
          util::EqualsNoCase(child->GetName(), "video")) {
        group->video = child;
        child->SetVisible(false);
        child->SetActive(false);
        if (ui::UIVideoWidget* video = AsVideo(child)) video->SetLooping(false);
      } else if (child->GetKind() == ui::UIWidget::kKindWidget) {
        auto* fragment = new HOFragment{child, false};
        // A fragment the set refuses still belongs to this loop and has to be freed here.
        if (!group->fragments.AddOrReplace(child->GetName(), fragment, false)) {
          delete fragment;
          continue;
        }
        child->SetVisible(true);
        // Brings the image in line with the found flag, which starts false; later fills touch the
        // image only when that flag flips.
        SetFragmentUnfound(fragment);
      }
    }
    groups.push_back(std::move(group));
  }
}

void HOMHOFrogUI::Deactivate() {
  for (const auto& group : groups)
    if (group->video) {
      group->video->SetActive(false);
      group->video->SetVisible(false);
    }
  HOMHOUI::Deactivate();
}

HOMHOFrogUI::HOFragment* HOMHOFrogUI::FindFragment(const std::string& name) const {
  for (const auto& group : groups)
    if (HOFragment* fragment = group->fragments.Find(name)) return fragment;
  return nullptr;
}

void HOMHOFrogUI::FillItemList(HOListEntry* entries, int32_t count, bool flag) {
  (void)flag;
  // While the wait flag is set, a fill returns before touching any fragment, and firstFill stays
  // as it was for the fill that does go through.
  if (waitTransitions) return;
  if (WaitsForTransitions() && HOMItemTransitionManager::Instance().IsBusy()) {
    waitTransitions = true;
    return;
  }
  for (int32_t i = 0; entries && i < count; ++i) {
    HOFragment* fragment = FindFragment(entries[i].name);
    if (!fragment || !fragment->widget) continue;
    if (entries[i].found && !fragment->found) SetFragmentFound(fragment);
    else if (!entries[i].found && fragment->found) SetFragmentUnfound(fragment);
    fragment->found = entries[i].found;
  }
  for (const auto& group : groups) {
    // A picture is complete unless an unfound fragment is met, so one without fragments is
    // complete at once. With two of three fragments found this ends false; the fill that reports
    // the third leaves it true and ShowGroup runs.
    bool complete = true;
    for (HOFragment* fragment : group->fragments)
      if (fragment && !fragment->found) complete = false;
    if (complete && (!group->shown || firstFill)) ShowGroup(group.get());
  }
  firstFill = false;
}

// Gives the fragment's own position, or false and the middle of the panel for an unknown name: a
// panel at (100, 50) sized (800, 600) gives (500, 350).
bool HOMHOFrogUI::GetItemEntryPos(const std::string& name, math::Vec2& position) {
  if (HOFragment* fragment = FindFragment(name)) {
    if (fragment->widget) position = fragment->widget->GetPosition();
    return true;
  }
  if (panel) position = panel->GetPosition() + panel->GetSize() * 0.5f;
  return false;
}

// ---- the pair count

HOMHOPairUI::~HOMHOPairUI() {
  // The handler captures this, so it must be off the button before the object goes. Once the UI
  // manager is gone the button is not touched.
  if (ui::UIManagerAlive) BindLeave(false);
}

void HOMHOPairUI::BindLeave(bool bind) {
  if (!leaveButton) return;
  if (bind)
    leaveButton->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::function<void()>([this] { OnLeaveClicked(); }));
  else leaveButton->SetEventHandler(ui::UIWidget::kEventLmbRelease, ui::UIWidget::EventHandler());
}

void HOMHOPairUI::Init() {
  HOMGenUI::Init();
  HOMSysOpt* policy = HOMSysOpt::Instance();
  leaveButton = panel ? panel->FindChild(policy ? policy->GetHOLeaveName() : "ho_leave") : nullptr;
  countWidget = GetCountWidget();
  if (leaveButton) leaveButton->SetVisible(false);
}

void HOMHOPairUI::Activate() {
  HOMGenUI::Activate();
  if (!panel || !leaveButton) return;
  const bool show = minigame && minigame->IsFullScreen();
  // Outside full screen this clears the handler as well as hiding the button below.
  BindLeave(show);
  leaveButton->SetVisible(show);
}

void HOMHOPairUI::Deactivate() {
  HOMGenUI::Deactivate();
  BindLeave(false);
  if (leaveButton) leaveButton->SetVisible(false);
}

void HOMHOPairUI::OnLeaveClicked() {
  // The click only raises the closing request. It is ignored during a blocking tutorial, after a
  // solution and while the end effect runs.
  if (!minigame || minigame->IsTutorialBlocking() || minigame->IsSolved() || minigame->IsEndEffectRunning(false))
    return;
  minigame->closing = true;
}

void HOMHOPairUI::Tick(float dt) {
  HOMGenUI::Tick(dt);
  if (!leaveButton || !leaveButton->IsVisible()) return;
  HOMInteractionManager& manager = HOMInteractionManager::Instance();
  // The cursor is requested again on each tick for as long as the mouse stays over the visible
  // button.
  if (leaveButton->ContainsPoint(input::Mouse::Instance().GetPosition(0)) && !manager.IsLocked(3))
    manager.RequestCursor(4, false, false);
}

std::u16string HOMHOPairUI::FormatPairCount(int32_t found, int32_t total) {
  // Two 32-bit numbers take at most 11 characters each, so with " / " and the terminator 26 of the
  // 48 are used at most.
  char text[48];
  std::snprintf(text, sizeof(text), "%d / %d", found, total);
  return util::ToWide(text);
}

void HOMHOPairUI::ShowPairCount(int32_t found, int32_t total) {
  if (countWidget) countWidget->SetTextW(FormatPairCount(found, total));
}

void HOMHOPairUI::FillItemList(HOListEntry* entries, int32_t count, bool flag) {
  (void)flag;
  if (!minigame) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  // Only the counts restart; the names stay listed from earlier fills, so the total does not
  // shrink when an entry is missing from a later list.
  for (PairCount& pair : pairs) pair.count = 0;
  int32_t foundPairs = 0;
  for (int32_t i = 0; entries && i < count; ++i) {
    const std::string pairName = GetPairName(entries[i].name);
    if (pairName.empty()) continue;
    PairCount* listed = nullptr;
    for (PairCount& pair : pairs)
      if (util::EqualsNoCase(pair.name, pairName)) listed = &pair;
    if (!listed) {
      pairs.push_back({pairName, entries[i].found ? 1 : 0});
      continue;
    }
    if (!entries[i].found) continue;
    // Counting at exactly 2 keeps a third found item of the same pair from adding another.
    // Starting empty, with both items of pair A and one of pair B found, A reaches 2, B stays at 1
    // and the text is "1 / 2".
    if (++listed->count == 2) ++foundPairs;
  }
  ShowPairCount(foundPairs, static_cast<int32_t>(pairs.size()));
}

}  // namespace hom
