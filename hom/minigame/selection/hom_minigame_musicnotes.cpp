/*
 * Loads melodies from a script table and runs a puzzle in which note items are dragged onto guide
 * items. A round picks its melody, ranks the guides by position and drops the notes on random
 * guides; played then holds the notes in melody order, so index i means the same step in played
 * and in Sequence. A finished drag snaps the note to the nearest guide and sounds it.
 * CheckSequence decides the answer at once and starts a playback that Tick steps through with
 * stepTimer. playIndex ties this together: -1 when idle, otherwise the step being heard, and the
 * visuals, the input lock and IsBusy all follow it.
 */
#include "hom/minigame/selection/hom_minigame_musicnotes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/random.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"

namespace hom {

// ================================================================ the table

MusicNodeData::MusicNodeData() : DesignTable("infos/musicnotes.lua", "MusicNotes") {
  Load();
  CloseState();
}

MusicNodeData* MusicNodeData::Instance() { return InstanceOf<MusicNodeData>(); }

// Rebuilds the table from the script, dropping the old records first. Entries without a name are
// skipped silently.
void MusicNodeData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    const std::string name = ReadText(e, "Name");
    if (name.empty()) return;
    auto* record = new MusicNoteInfo;
    record->Name = name;
    record->CorrectAction = ReadText(e, "CorrectAction");
    record->CloseAction = ReadText(e, "CloseAction");
    record->WrongAction = ReadText(e, "WrongAction");
    const script::LuaObject steps = e.GetByName("Sequence");
    if (steps.IsTable()) {
      const int count = steps.CountEntries();
      // Script arrays count from 1. A bad step is dropped and the later ones move up, so four
      // steps with one bad among them make a melody of three.
      for (int i = 1; i <= count; ++i) {
        const script::LuaObject step = steps.GetByIndex(i);
        if (!step.IsTable()) continue;
        MusicNoteInfo::Step read;
        read.Guide = ReadText(step, "Guide");
        read.Time = script::ReadFloat(step, "Time", 0.1f);
        // NaN and negative times fail the test alike.
        if (!read.Guide.empty() && read.Time > 0.0f)
          record->Sequence.push_back(std::move(read));
        else
          LOG(MSG_BADDATA) << "Error!! Invalid sequence entry in '" << name << "' !!";
      }
    }
    // Tested after the steps are filtered, so an entry whose steps were all invalid is refused
    // too. The record has not been handed to Accept at this point and must be deleted here.
    if (record->Sequence.empty()) {
      LOG(MSG_BADDATA) << "Error!! MusicNotes entry '" << name << "' has no entries!!";
      delete record;
      return;
    }
    Accept(name, record);
  });
}

// ================================================================= the kind

HOMMinigameMusicNotes::HOMMinigameMusicNotes(HOMRoom* owner) : HOMMinigameSequencerBase(owner) {
  // The registry is shared, so drags of items that are not notes can arrive as well; OnDragEnded
  // and SnapNoteToGuide filter them out.
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDragEnd).Subscribe(this, &HOMMinigameMusicNotes::OnDragEnded, 0);
}

// The registry holds this object as the handler's owner, so the subscription must end with it.
// Releasing the lock matters when the minigame is destroyed in mid-playback: otherwise the cursor
// locks and the muted music would stay behind.
HOMMinigameMusicNotes::~HOMMinigameMusicNotes() {
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDragEnd).Unsubscribe(this);
  SetPlaybackLock(false);
}

void HOMMinigameMusicNotes::ReadOptions() {
  // Cut to a whole number, so 2.9 counts as 2. The flags below are on for values above zero; their
  // default of -1 means off.
  correctProximity = static_cast<int32_t>(GetParamFloat("CorrectProximity", 2.0f));
  vertical = GetParamFloat("Vertical", -1.0f) > 0.0f;
  alignBottom = GetParamFloat("AlignBottom", -1.0f) > 0.0f;
}

// Both are emptied before the base Init, so that TakeDataEntry starts from an empty list and
// melody does not keep pointing at an earlier round's record.
void HOMMinigameMusicNotes::Init() {
  sequences.clear();
  melody = nullptr;
  HOMMinigameSequencerBase::Init();
}

// Returns true for a notes entry even when its melody name is missing: the entry is still
// recognised as this kind's own, but it is logged instead of stored.
bool HOMMinigameMusicNotes::TakeDataEntry(const ItemListEntry* entry, const std::string& typeName,
                                          const std::string& param) {
  if (!util::EqualsNoCase(typeName, "notes")) return false;
  if (param.empty())
    LOG(MSG_BADDATA) << "Invalid data '" << entry->customData << "' for ItemList entry '" << entry->item << "' !!";
  else
    sequences.push_back({param, entry->roundMin, entry->roundMax});
  return true;
}

// The checks only log. The node has already been added and stays in the minigame.
void HOMMinigameMusicNotes::AddNode(SEQUENCER_NODE* node) {
  HOMMinigameSequencerBase::AddNode(node);
  if (!node || node->type != kNode) return;
  if (node->item && !node->item->State)
    LOG(MSG_BADDATA) << "Warning!! Item '" << node->item->Name
                     << "' does not have any item states!! This node is not draggable!!";
  if (node->info && node->info->imageSet.GetCount() == 0)
    LOG(MSG_COMMENT) << "Item '" << node->info->item
                     << "' does not have any imagesets, image will not be changed during the playback sequence...";
}

void HOMMinigameMusicNotes::BeginRound(int32_t r) {
  HOMMinigameSequencerBase::BeginRound(r);
  melody = nullptr;
  // The first entry in list order that covers the round decides. If its name is not in the table,
  // melody becomes null and later entries are not tried.
  for (const NOTES_ENTRY& entry : sequences) {
    if (entry.name.empty() || !IsRoundInRange(entry.roundMin, entry.roundMax)) continue;
    melody = MusicNodeData::Instance()->Find(entry.name);
    break;
  }
  // Must come before play starts, because NoteKey compares the ranks given here.
  OrderGuides();
  if (melody)
    SetupRound();
  else
    LOG(MSG_ERROR) << "No music sequence found for round " << (r + 1) << " !!";
}

// Stores each collected guide's rank along the axis in its value: guides with centres at y 300,
// 100 and 200 get 2, 0 and 1. A note's value means something else, the index in nodes of the guide
// it sits on, so the two must not be mixed.
void HOMMinigameMusicNotes::OrderGuides() {
  std::vector<SEQUENCER_NODE*> guides;
  if (CollectNodes(guides, kGuide, true) == 0) return;
  const bool byX = vertical;
  std::sort(guides.begin(), guides.end(), [byX](const SEQUENCER_NODE* a, const SEQUENCER_NODE* b) {
    const math::Vec2 ca = a->item ? a->item->GetCenter(true) : math::Vec2();
    const math::Vec2 cb = b->item ? b->item->GetCenter(true) : math::Vec2();
    return byX ? ca.x < cb.x : ca.y < cb.y;
  });
  for (size_t i = 0; i < guides.size(); ++i) guides[i]->value = static_cast<int32_t>(i);
}

// Binds notes to melody steps by their order in the node list and scatters them. Notes may share a
// guide, and one may land on its right guide by chance.
void HOMMinigameMusicNotes::SetupRound() {
  ClearPlayed();
  std::vector<SEQUENCER_NODE*> notes, guides;
  CollectNodes(notes, kNode, true);
  CollectNodes(guides, kGuide, true);
  if (notes.empty()) {
    LOG(MSG_BADDATA) << "Error!! No valid nodes for round " << round << " !!";
    return;
  }
  if (guides.empty()) {
    LOG(MSG_BADDATA) << "Error!! No valid guides for round " << round << " !!";
    return;
  }
  size_t n = notes.size();
  if (melody && n != melody->Sequence.size()) {
    LOG(MSG_BADDATA) << "Warning!! Number of available nodes does not match the sequence length!!";
    // With five notes and three steps the first three are used and the others are left where they
    // are. With fewer notes than steps, CheckSequence cannot succeed, since it wants equal counts.
    n = std::min(n, melody->Sequence.size());
  }
  for (size_t i = 0; i < n; ++i) {
    AddPlayed(notes[i]);
    SEQUENCER_NODE* guide = guides[num::Random::Global().Next() % guides.size()];
    AlignNoteToGuide(notes[i], guide, false);
  }
  // A negative timer and index mean that nothing is playing; the visuals are refreshed afterwards
  // so that they show the idle state.
  stepTimer.remaining = -1.0f;
  playIndex = -1;
  UpdateNoteVisuals();
}

// Moves the note along one axis only and records the guide in the note's value. The other
// coordinate stays where the player left it. For a guide at y 100 with height 20 and a note of
// height 40, centring gives y 90 and bottom alignment gives y 80. With vertical set, x is centred
// and alignBottom has no effect.
void HOMMinigameMusicNotes::AlignNoteToGuide(SEQUENCER_NODE* note, SEQUENCER_NODE* guide, bool animate) {
  if (!note || !guide || !note->item || !guide->item) return;
  const math::Vec2 np = note->item->GetWorldPosition(true);
  const math::Vec2 ns = note->item->Size;
  const math::Vec2 gp = guide->item->GetWorldPosition(true);
  const math::Vec2 gs = guide->item->Size;
  float x = np.x;
  float y = np.y;
  if (vertical)
    x = gp.x + (gs.x - ns.x) * 0.5f;
  else if (alignBottom)
    y = gp.y + gs.y - ns.y;
  else
    y = gp.y + (gs.y - ns.y) * 0.5f;
  // Falls back to a direct move when there is no animator or it declines the move.
  if (!(animate && itemAnim && itemAnim->MoveItem(note->item, x, y, nullptr, nullptr)))
    note->item->SetPosition(math::Vec2(x, y), true);
  // Set at once, even if the item is still gliding, so checks and sounds already use the new
  // guide. The index is into nodes, as CurrentGuide expects.
  if (note->type == kNode && guide->type == kGuide) note->value = std::max(0, IndexOfNode(guide, false));
}

// Measures between the same points that AlignNoteToGuide brings together, so an aligned note is at
// distance 0. Both must have items; the caller checks that. With the guide above and the note at y
// 70, the centres 90 and 110 are 20 apart.
float HOMMinigameMusicNotes::GuideDistance(const SEQUENCER_NODE* note, const SEQUENCER_NODE* guide) const {
  const math::Vec2 np = note->item->GetWorldPosition(true);
  const math::Vec2 ns = note->item->Size;
  const math::Vec2 gp = guide->item->GetWorldPosition(true);
  const math::Vec2 gs = guide->item->Size;
  if (vertical) return std::fabs((np.x + ns.x * 0.5f) - (gp.x + gs.x * 0.5f));
  if (alignBottom) return std::fabs((np.y + ns.y) - (gp.y + gs.y));
  return std::fabs((np.y + ns.y * 0.5f) - (gp.y + gs.y * 0.5f));
}

void HOMMinigameMusicNotes::OnDragEnded(HOMItem* item, void* owner, intptr_t) {
  auto* game = static_cast<HOMMinigameMusicNotes*>(owner);
  if (SEQUENCER_NODE* node = game->FindNodeByItem(item)) game->SnapNoteToGuide(node);
}

void HOMMinigameMusicNotes::SnapNoteToGuide(SEQUENCER_NODE* node) {
  if (!node || node->type != kNode || !node->item) return;
  std::vector<SEQUENCER_NODE*> guides;
  CollectNodes(guides, kGuide, true);
  SEQUENCER_NODE* best = nullptr;
  float nearest = 9999.0f;
  for (SEQUENCER_NODE* guide : guides) {
    if (!guide->item) continue;
    const float d = GuideDistance(node, guide);
    // The strict comparison keeps the earlier guide on a tie, and a guide 9999 or more away is not
    // considered.
    if (d < nearest) {
      nearest = d;
      best = guide;
    }
  }
  if (!best) {
    LOG(MSG_WARNING) << "No guides to align node to!!";
    return;
  }
  AlignNoteToGuide(node, best, true);
  // Sounds the guide once without touching playIndex, so Tick does not go on to the next note. A
  // note outside played has no valid index, and PlayStep ignores it.
  PlayStep(IndexOfNode(node, true));
}

// Turns the index in the note's value back into a node. It does not check the type, so PlayStep
// and CheckSequence test for kGuide themselves.
HOMMinigameSequencerBase::SEQUENCER_NODE* HOMMinigameMusicNotes::CurrentGuide(const SEQUENCER_NODE* note) const {
  if (!note || note->value < 0 || note->value >= static_cast<int32_t>(nodes.size())) return nullptr;
  return nodes[note->value];
}

void HOMMinigameMusicNotes::PlayStep(int32_t i) {
  if (!melody || i < 0 || i >= static_cast<int32_t>(melody->Sequence.size()) ||
      i >= static_cast<int32_t>(played.size()))
    return;
  SEQUENCER_NODE* g = CurrentGuide(played[i]);
  if (!g) return;
  const std::string name = g->info ? g->info->item : std::string();
  if (g->type != kGuide) {
    LOG(MSG_WARNING) << "Could not play sound because item " << name << " is not a guide!!";
    return;
  }
  if (!g->param.empty())
    HOMAudioManager::Instance().PlaySound(g->param, 1.0f);
  else
    LOG(MSG_WARNING) << "Could not play sound because guide " << name << " has empty data!!";
  // Also started when the guide has no sound, so a silent step keeps its length and the playback
  // moves on.
  stepTimer.Start(melody->Sequence[i].Time);
}

// Needs as many notes as steps and stops comparing at the first mismatch. The result is returned
// before the playback has been heard; IsRoundSolved and IsGameComplete stay false until playIndex
// is negative again.
bool HOMMinigameMusicNotes::CheckSequence() {
  if (!melody) return false;
  bool right = played.size() == melody->Sequence.size();
  for (size_t i = 0; right && i < played.size(); ++i) {
    const SEQUENCER_NODE* g = CurrentGuide(played[i]);
    right = g && g->type == kGuide && g->info && util::EqualsNoCase(g->info->item, melody->Sequence[i].Guide);
  }
  // The arrangement plays whatever the answer: a wrong one is heard too.
  playIndex = 0;
  PlayStep(0);
  UpdateNoteVisuals();
  return right;
}

// Compares the note's guide with the one its step asks for. Empty means no verdict: no melody, a
// note outside played, or a guide that cannot be found.
std::string HOMMinigameMusicNotes::NoteKey(SEQUENCER_NODE* note, bool* correct) {
  if (correct) *correct = false;
  const int32_t a = IndexOfNode(note, true);
  if (!melody || a < 0) return std::string();
  SEQUENCER_NODE* current = CurrentGuide(note);
  SEQUENCER_NODE* wanted =
      a < static_cast<int32_t>(melody->Sequence.size()) ? FindNodeByItemName(melody->Sequence[a].Guide) : nullptr;
  if (!current || !wanted) return std::string();
  if (wanted == current) {
    if (correct) *correct = true;
    return "correct";
  }
  // The values are ranks from OrderGuides. With a proximity of 2, wanted rank 3 and current rank 4
  // differ by 1 and are close, while rank 5 differs by 2 and is wrong.
  if (std::abs(wanted->value - current->value) < correctProximity) return "close";
  return "wrong";
}

// Shows the verdict on the note being played and returns the others to their idle look. It also
// runs the melody's action and the animator's reaction for the playing note, so an extra call
// during one step would trigger them twice.
void HOMMinigameMusicNotes::UpdateNoteVisuals() {
  if (!melody) return;
  for (SEQUENCER_NODE* note : nodes) {
    if (note->type != kNode || !note->item || !note->info) continue;
    // Inactive notes are still updated while visible, so one left on screen does not keep an
    // outdated image.
    if (!note->active && !note->item->IsVisible()) continue;
    const bool playing = playIndex >= 0 && playIndex < static_cast<int32_t>(played.size()) && played[playIndex] == note;
    std::string key, action;
    bool correct = false;
    if (playing) {
      key = NoteKey(note, &correct);
      if (key == "correct")
        action = melody->CorrectAction;
      else if (key == "close")
        action = melody->CloseAction;
      else if (key == "wrong")
        action = melody->WrongAction;
    }
    // Notes without images show the playback by glowing; the others switch image by key, with an
    // empty key when they are not playing.
    if (note->info->imageSet.GetCount() == 0) {
      note->item->SetGlow(playing, false, false, std::string());
    } else {
      note->item->SetGlow(false, false, false, std::string());
      note->item->SetImageIfChanged(note->info->imageSet, key, false);
    }
    if (!action.empty()) note->item->RunActions(action);
    if (playing && itemAnim) {
      if (correct)
        itemAnim->OnItemCorrect(note->item, 0);
      else
        itemAnim->OnItemWrong(note->item, 0);
    }
  }
}

void HOMMinigameMusicNotes::Tick(float dt) {
  HOMMinigameSequencerBase::Tick(dt);
  if (melody && stepTimer.remaining >= 0.0f) {
    stepTimer.Tick(dt);
    // The step's time has run out. With playIndex negative it was the single sound of a drag, and
    // just the visuals are refreshed. Otherwise the next step starts, and after the last one
    // playIndex returns to -1: for three steps it runs 0, 1, 2, -1.
    if (stepTimer.remaining < 0.0f) {
      if (playIndex >= 0) {
        ++playIndex;
        if (playIndex < static_cast<int32_t>(melody->Sequence.size()) && playIndex < static_cast<int32_t>(played.size()))
          PlayStep(playIndex);
        else
          playIndex = -1;
      }
      UpdateNoteVisuals();
    }
  }
  // The lock is brought into line with playIndex here rather than where playIndex changes, so each
  // change takes effect on a Tick.
  if (playbackLock && playIndex < 0)
    SetPlaybackLock(false);
  else if (!playbackLock && playIndex >= 0)
    SetPlaybackLock(true);
}

void HOMMinigameMusicNotes::SetPlaybackLock(bool on) {
  // Keeps pushes and pops paired: repeated calls with the same state must not add or remove a
  // lock.
  if (on == playbackLock) return;
  playbackLock = on;
  HOMInteractionManager& locks = HOMInteractionManager::Instance();
  for (int32_t lockClass : kPlaybackLocks) {
    if (on)
      locks.PushCursorLock(lockClass);
    else
      locks.PopCursorLock(lockClass);
  }
  HOMAudioManager::Instance().MuteMusic(on);
}

void HOMMinigameMusicNotes::Solve() {
  HOMMinigameSequencerBase::Solve();
  // The notes are moved only once the round has been checked and no end effect is running.
  if (IsEndEffectRunning(false) || !roundChecked || !melody) return;
  for (size_t i = 0; i < played.size() && i < melody->Sequence.size(); ++i) {
    SEQUENCER_NODE* note = played[i];
    if (!note->item) continue;
    SEQUENCER_NODE* wanted = FindNodeByItemName(melody->Sequence[i].Guide);
    if (wanted && wanted != CurrentGuide(note)) AlignNoteToGuide(note, wanted, true);
  }
}

// Performs the hint as well as showing it: a random misplaced note is moved to its right guide.
// When no note is misplaced, it points at a trigger. Returns 3 while busy, 2 when a hint was given
// and 0 when there is nothing to hint.
int32_t HOMMinigameMusicNotes::GiveHint(int32_t kind) {
  (void)kind;
  if (!melody) return 0;
  if (IsBusy()) return 3;
  std::vector<std::pair<SEQUENCER_NODE*, SEQUENCER_NODE*>> candidates;
  for (size_t i = 0; i < played.size() && i < melody->Sequence.size(); ++i) {
    SEQUENCER_NODE* note = played[i];
    if (!note->item) continue;
    SEQUENCER_NODE* wanted = FindNodeByItemName(melody->Sequence[i].Guide);
    if (wanted && wanted != CurrentGuide(note)) candidates.emplace_back(note, wanted);
  }
  if (!candidates.empty()) {
    const auto& pick = candidates[num::Random::Global().Next() % candidates.size()];
    if (room) room->HintItems({pick.first->item});
    AlignNoteToGuide(pick.first, pick.second, true);
    return 2;
  }
  std::vector<SEQUENCER_NODE*> triggers, withItems;
  CollectNodes(triggers, kTrigger, true);
  // Filtered before the random pick, so the chosen trigger is sure to have an item.
  for (SEQUENCER_NODE* trigger : triggers)
    if (trigger->item) withItems.push_back(trigger);
  if (withItems.empty()) return 0;
  if (room) room->HintItem(withItems[num::Random::Global().Next() % withItems.size()]->item, 0);
  return 2;
}

bool HOMMinigameMusicNotes::IsBusy() { return playIndex >= 0 || checkPending || HOMMinigameSequencerBase::IsBusy(); }

}  // namespace hom
