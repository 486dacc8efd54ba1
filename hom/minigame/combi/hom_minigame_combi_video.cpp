/*
 * Plays a chain of videos whose course depends on how the switches are set. IsEntryExcluded turns
 * list entries into steps and the starter; a click on the starter calls StartSequence, which shows
 * the first step's video. From then on the registry's animation-finished event drives everything:
 * VideoEnded passes it to OnVideoFinished, and Advance picks the next video. currentStep is -1
 * while idle and the index of the step on show while playing, and finished is set once the last
 * right video has ended. Start must have subscribed to the event, or the chain would stop at its
 * first video.
 */
#include "hom/minigame/combi/hom_minigame_combi_video.h"

#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

constexpr int32_t kVideoBlocked = 3;
constexpr int32_t kVideoHandled = 1;

// The sequence's progress, for developers only.
bool DeveloperLines() {
  // Without a policy object the lines are left out.
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy && policy->AreCheatsAllowed();
}

void ShowItem(HOMItem* item) {
  if (item && !item->Visible) item->SetVisible(true);
}

void HideItem(HOMItem* item) {
  if (item && item->Visible) item->SetVisible(false);
}

}  // namespace

// The event holds a pointer to this object, so the subscription has to end with it even if Stop
// was not called.
HOMMinigameCombiVideo::~HOMMinigameCombiVideo() { Unsubscribe(); }

void HOMMinigameCombiVideo::Unsubscribe() {
  if (!subscribed_) return;
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kAnimationFinished).Unsubscribe(this);
  subscribed_ = false;
}

void HOMMinigameCombiVideo::ReadOptions() {
  HOMMinigameCombi::ReadOptions();
  // Switches stay open to change until the sequence has played.
  lockCorrect = false;
}

void HOMMinigameCombiVideo::CollectPieceEntries(std::vector<const ItemListEntry*>& out) {
  // The lists are emptied before the parent goes through the entries, because IsEntryExcluded
  // refills them; otherwise a second pass would double each step.
  steps.clear();
  starter = nullptr;
  HOMMinigameCombi::CollectPieceEntries(out);
}

// A video entry that is badly declared still returns true: it is logged and gives no step, but
// does not become a switch either. Steps play in the order in which they are added here.
bool HOMMinigameCombiVideo::IsEntryExcluded(const ItemListEntry* entry) {
  if (!entry || DeclarationOf(*entry).empty()) return false;
  const std::string& declaration = DeclarationOf(*entry);
  std::string head;
  std::string inner;
  util::SplitBracket(declaration, head, inner, '[', ']');
  head = util::Trim(head);
  if (util::EqualsNoCase(head, "video")) {
    HOMItem* video = room ? room->FindItem(entry->item) : nullptr;
    if (!video) {
      LOG(MSG_BADDATA) << "Item '" << entry->item << "' does not exist in room!!";
      return true;
    }
    if (!util::EqualsNoCase(video->GetTypeName(), "video")) {
      LOG(MSG_BADDATA) << "Item '" << entry->item << "' is not a video layer!!";
      return true;
    }
    std::vector<std::string> parts;
    // Kept empty parts: a step may have no wrong video.
    size_t from = 0;
    // "lever:open:" gives "lever", "open" and an empty third part, a valid step without a wrong
    // video. "lever:open" gives two parts and is refused below.
    for (size_t at = inner.find(':'); at != std::string::npos; at = inner.find(':', from)) {
      parts.push_back(util::Trim(inner.substr(from, at - from)));
      from = at + 1;
    }
    parts.push_back(util::Trim(inner.substr(from)));
    if (parts.size() != 3) {
      LOG(MSG_BADDATA) << "Error: parameters for combi video should be video[item:correct:wrong], not '"
                       << declaration << "' !!";
      return true;
    }
    HOMItem* switchItem = room->FindItem(parts[0]);
    if (!switchItem) {
      LOG(MSG_BADDATA) << "Could not find item in room '" << parts[0] << "' !!";
      return true;
    }
    // Layers stay hidden until their step is played.
    video->SetVisible(false);
    steps.push_back({video, switchItem, parts[1], parts[2]});
    return true;
  }
  if (util::EqualsNoCase(head, "starter")) {
    starter = room ? room->FindItem(entry->item) : nullptr;
    if (!starter) LOG(MSG_BADDATA) << "Could not find starter item '" << entry->item << "' in room!!";
    return true;
  }
  return false;
}

void HOMMinigameCombiVideo::Start() {
  HOMMinigameCombi::Start();
  // Guards against a second Start, which would subscribe twice and have each video end reported
  // twice.
  if (!subscribed_) {
    HOMItemRegistry::Instance()
        .GetEvent(HOMItemRegistry::kAnimationFinished)
        .Subscribe(this, &HOMMinigameCombiVideo::VideoEnded, 0);
    subscribed_ = true;
  }
}

void HOMMinigameCombiVideo::Stop() {
  Unsubscribe();
  HOMMinigameCombi::Stop();
}

// The event calls a plain function; owner is the this pointer given to Subscribe.
void HOMMinigameCombiVideo::VideoEnded(HOMItem* item, void* owner, intptr_t value) {
  (void)value;
  static_cast<HOMMinigameCombiVideo*>(owner)->OnVideoFinished(item);
}

// An index outside the list also counts as right, and so does a switch item that is not among the
// pieces; such a step plays its right video.
bool HOMMinigameCombiVideo::IsStepCorrect(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(steps.size())) return true;
  const COMBI_ITEM* piece = FindPiece(steps[static_cast<size_t>(index)].switchItem);
  return !piece || IsPieceCorrect(*piece);
}

// videoItem needs no null test, since a step is stored only after its layer was found. If the
// first switch is wrong and has no wrong video, nothing changes and the game stays idle, open to
// clicks.
void HOMMinigameCombiVideo::StartSequence() {
  if (finished || IsRunning() || steps.empty()) return;
  VideoStep& first = steps.front();
  const std::string switchName = first.switchItem ? first.switchItem->Name : std::string();
  if (IsStepCorrect(0)) {
    ShowItem(first.videoItem);
    first.videoItem->SetImage(first.correctVideo);
    currentStep = 0;
    if (DeveloperLines())
      LOG(MSG_COMMENT) << "Starting video sequence, first switch '" << switchName << "' is correct!!";
    return;
  }
  if (first.wrongVideo.empty()) return;
  ShowItem(first.videoItem);
  first.videoItem->SetImage(first.wrongVideo);
  currentStep = 0;
  playingWrong = true;
  if (DeveloperLines()) LOG(MSG_COMMENT) << "Starting video sequence, first switch '" << switchName << "' is wrong!!";
}

void HOMMinigameCombiVideo::OnVideoFinished(HOMItem* item) {
  if (!IsRunning() || finished || !item) return;
  // Only the end of the step on show moves on: a late or repeated end of
  // an earlier step's video would otherwise skip or replay steps.
  if (currentStep < static_cast<int32_t>(steps.size()) && steps[static_cast<size_t>(currentStep)].videoItem == item)
    Advance(currentStep);
}

// Called when the video of step index has ended. With two steps, both right: the end of step 0
// sets currentStep to 1 and shows the second video; the end of step 1 sets it to 2, finds no step
// 2 and sets finished.
void HOMMinigameCombiVideo::Advance(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(steps.size())) return;
  const size_t i = static_cast<size_t>(index);
  const size_t next = i + 1;
  currentStep = index + 1;
  const bool developer = DeveloperLines();
  // The video that just ended was a wrong one, so the chain stops here and the switches open
  // again.
  if (playingWrong) {
    HideItem(steps[i].videoItem);
    currentStep = -1;
    playingWrong = false;
    if (developer) LOG(MSG_COMMENT) << "Video sequence ended!!";
    return;
  }
  if (next >= steps.size()) {
    // currentStep stays at steps.size(), so IsRunning remains true after the win; this is why the
    // busy tests also ask for !finished. The last video is left visible.
    finished = true;
    if (developer) LOG(MSG_COMMENT) << "Video sequence ended... WIN GAME!!";
    return;
  }
  VideoStep& following = steps[next];
  const std::string switchName = following.switchItem ? following.switchItem->Name : std::string();
  if (IsStepCorrect(static_cast<int32_t>(next))) {
    // Hide comes before show because two steps may use the same layer; the other way round it
    // would end up hidden.
    HideItem(steps[i].videoItem);
    ShowItem(following.videoItem);
    following.videoItem->SetImage(following.correctVideo);
    if (developer) LOG(MSG_COMMENT) << "Next sequence '" << switchName << "' correct!!";
    return;
  }
  if (following.wrongVideo.empty()) {
    HideItem(steps[i].videoItem);
    currentStep = -1;
    if (developer) LOG(MSG_COMMENT) << "Video sequence reset!!";
    return;
  }
  HideItem(steps[i].videoItem);
  ShowItem(following.videoItem);
  following.videoItem->SetImage(following.wrongVideo);
  // currentStep already points to this step, so the end of its wrong video is accepted and takes
  // the branch that returns to idle.
  playingWrong = true;
  if (developer) LOG(MSG_COMMENT) << "Next sequence '" << switchName << "' wrong!!";
}

int32_t HOMMinigameCombiVideo::OnItemClick(HOMGameItem* item) {
  if (finished || IsRunning()) return kVideoBlocked;
  if (item && starter && item->GetItem() == starter) {
    StartSequence();
    return kVideoHandled;
  }
  return HOMMinigameCombi::OnItemClick(item);
}

// Right switches alone do not win: the chain must have played through first.
bool HOMMinigameCombiVideo::CheckFinished() {
  if (!finished) return false;
  return HOMMinigameCombi::CheckFinished();
}

// StartSequence judges the switches as they stand, so the parent has to set them first. The win
// then still waits for the videos to end.
void HOMMinigameCombiVideo::Solve() {
  HOMMinigameCombi::Solve();
  StartSequence();
}

void HOMMinigameCombiVideo::Reset(bool flag) {
  HOMMinigameCombi::Reset(flag);
  // A video cut off here may still report its end; with currentStep at -1 OnVideoFinished ignores
  // it.
  for (VideoStep& step : steps) HideItem(step.videoItem);
  currentStep = -1;
  finished = false;
  playingWrong = false;
}

int32_t HOMMinigameCombiVideo::GiveHint(int32_t kind) {
  if (finished || IsRunning()) return kVideoBlocked;
  return HOMMinigameCombi::GiveHint(kind);
}

bool HOMMinigameCombiVideo::IsBusy() { return (IsRunning() && !finished) || HOMMinigameCombi::IsBusy(); }

bool HOMMinigameCombiVideo::IsItemBusy(HOMItem* item, int32_t option) {
  return (IsRunning() && !finished) || HOMMinigameCombi::IsItemBusy(item, option);
}

bool HOMMinigameCombiVideo::CanReset() {
  return !finished && !IsRunning() && IsResetEnabled() && !IsEndEffectRunning(false);
}

}  // namespace hom
