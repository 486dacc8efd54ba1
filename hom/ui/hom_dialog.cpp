#include "hom/ui/hom_dialog.h"

#include <vector>

#include "app/window_cursor.h"
#include "audio/vo_helper.h"
#include "core/string_util.h"
#include "cutscene/cutscene_subtitle.h"
#include "dialog/dialog_data.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_cutscene.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"

namespace hom {

// ------------------------------------------------------------------ subtitles

HOMDialogSubtitleCtrl::HOMDialogSubtitleCtrl(cutscene::Dialog* d) : cutscene::DialogTextCtrl(d) {}

HOMDialogSubtitleCtrl::~HOMDialogSubtitleCtrl() = default;

void HOMDialogSubtitleCtrl::SetText(const std::string& key) {
  if (!subtitle_) {
    subtitle_ = std::make_unique<cutscene::CutsceneSubtitle>();
    subtitle_->AddGroup(0, nullptr);
  }
  subtitle_->Start(key);
  // Each scene asks again: a scene without lines leaves the control for the
  // next, which may have some.
  done = !subtitle_->entry;
  shown_.clear();
  clock_ = 0.0f;
}

bool HOMDialogSubtitleCtrl::Tick(float dt) {
  if (!subtitle_ || !dialog) return false;
  // The lines follow the voice while it sounds (or waits paused); a voice
  // that could not play leaves them to their own times, or the first line
  // would stay for good.
  clock_ += dt;
  const audio::VOHelper& voice = dialog->GetVoice();
  const bool heard = audio::VOHelper::IsPlaying(&voice, true) || voice.IsPaused();
  subtitle_->Update(heard ? dialog->GetVoiceOverPosition() : clock_);
  std::string text = subtitle_->GetText(0);
  if (text == shown_) return false;
  shown_ = std::move(text);
  return true;
}

// ------------------------------------------------------------------ the overlay

HOMDialog::HOMDialog(HOMRoom* owner, const std::string& endActions)
    : HOMOverlay(kOverlayName, nullptr), owner_(owner), endActions_(endActions) {
  type = kTypeDialog;
  if (HOMSysOpt* policy = HOMSysOpt::Instance()) {
    drawsInOverlayPass_ = policy->DialogOptionA();
    waitsAfterViewerLeft_ = policy->DialogOptionB();
  }
  HOMRoomCache::Instance().Subscribe(this, &HOMDialog::OnRoomReleased, 0);
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &HOMDialog::OnItemGone, 0);
}

HOMDialog::~HOMDialog() {
  HOMRoomCache::Instance().Unsubscribe(this);
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDestroyed).Unsubscribe(this);
  dialog_.reset();
}

bool HOMDialog::SetScene(const std::string& name) {
  scene_ = name;
  SetName(name);
  return true;
}

void HOMDialog::SetSpeaker(HOMItem* item) {
  HideSpeaker(false, true);
  speaker_ = item;
}

void HOMDialog::HideSpeaker(bool hidden, bool forget) {
  if (!speaker_) return;
  const ItemInfo* info = speaker_->Info;
  if (owner_ && info && !info->connections.empty()) {
    std::vector<HOMItem*> tagged;
    owner_->CollectItemsByMetaData(info->connections.front(), &tagged, hidden, 0, false);
    for (HOMItem* item : tagged) {
      item->TempInvisible = hidden;
      item->UpdateVisibility(true);
    }
  } else {
    speaker_->TempInvisible = hidden;
    speaker_->UpdateVisibility(true);
  }
  if (forget) speaker_ = nullptr;
}

void HOMDialog::Open(const std::string& openAnim, const std::string& background) {
  (void)openAnim;
  std::string shadow = background;
  if (shadow.empty())
    if (HOMSysOpt* policy = HOMSysOpt::Instance()) shadow = policy->GetDialogDefaultName();
  HOMOverlay::Open("", shadow);
  HideSpeaker(true, false);
  PlayOutRoomScenes();
  dialog_.reset();
  dialog_ = std::make_unique<cutscene::Dialog>();
  dialog_->SetTextControl(new HOMDialogSubtitleCtrl(dialog_.get()));
  dialog_->StartScene(scene_, false);
  dialog_->actionHook = &HOMDialog::OnAction;
  dialog_->actionUser = this;
  if (WindowCursorManager* cursors = WindowCursorManager::Instance()) cursors->RequestDefaultCursor(true, false);
}

void HOMDialog::PlayOutRoomScenes() {
  // The room stands still behind the dialog: a scene of its own caught
  // half-way with one of the dialog's characters in it (the greeting's
  // keeper walking in) would leave him standing there frozen beside
  // himself. Such a scene is played out to its end at once, its actions
  // run as they come, its actors gone.
  const cutscene::DialogScene* first = cutscene::DialogSceneData::Instance().FindScene(scene_);
  if (!owner_ || !first) return;
  const auto speaks = [first](const std::string& name) {
    for (const std::string& slot : first->slotCharacters)
      if (!slot.empty() && util::EqualsNoCase(slot, name)) return true;
    return false;
  };
  std::vector<HOMItemCutscene*> scenes;
  for (HOMItem* item : owner_->GetItems().items) {
    auto* scene = dynamic_cast<HOMItemCutscene*>(item);
    if (!scene || scene->cutscene.finished) continue;
    for (const auto& actor : scene->cutscene.actors)
      if (actor && !actor->deleted && speaks(actor->name)) {
        scenes.push_back(scene);
        break;
      }
  }
  // A tenth of a second at a time, so that no step of a frame is skipped;
  // a scene waiting on what never comes is given up at the bound.
  constexpr int kSteps = 3000;
  for (HOMItemCutscene* scene : scenes)
    for (int step = 0; step < kSteps && !scene->cutscene.finished; ++step) scene->cutscene.Tick(0.1f);
}

void HOMDialog::OnAction(const std::string& action, void* user) {
  auto* self = static_cast<HOMDialog*>(user);
  if (self && self->owner_) self->owner_->RunActions(action, std::string(), false);
}

void HOMDialog::RunEndActions() {
  if (endActions_.empty() || !owner_) return;
  const std::string actions = endActions_;
  endActions_.clear();
  owner_->RunActions(actions, std::string(), false);
}

void HOMDialog::Tick(float dt) {
  HOMOverlay::Tick(dt);
  if (IsAnimating() || !opened || closeRequested || finished || !dialog_) return;
  dialog_->SetPaused(refreshOnly_);
  dialog_->Update(dt);
  if (dialog_->IsFinished() && dialog_->AreAnimationsDone()) {
    RunEndActions();
    closeRequested = true;
  }
}

void HOMDialog::Refresh() {
  const bool was = refreshOnly_;
  refreshOnly_ = true;
  Tick(0.0f);
  refreshOnly_ = was;
}

void HOMDialog::Close(const std::string& closeAnim) {
  (void)closeAnim;
  HideSpeaker(false, true);
  if (!dialog_ || dialog_->IsFinished()) {
    HOMOverlay::Close("");
    return;
  }
  // The characters leave first; the tick closes the overlay once they
  // have. (Without a bonus cutscene viewer nothing cuts that short.)
  dialog_->End();
}

void HOMDialog::CloseNow() {
  HideSpeaker(false, true);
  if (dialog_) dialog_->ClearStage();
  HOMOverlay::Close("");
}

void HOMDialog::Render(const math::Vec2& position, const math::Vec2& scale) {
  (void)position;
  (void)scale;
  if (!drawsInOverlayPass_ && dialog_) dialog_->RenderCharacters(math::Vec2(0.0f, 0.0f), 1.0f, false);
}

void HOMDialog::RenderOverlay(const math::Vec2& position, const math::Vec2& scale) {
  (void)position;
  (void)scale;
  if (drawsInOverlayPass_ && dialog_) dialog_->RenderCharacters(math::Vec2(0.0f, 0.0f), 1.0f, false);
}

void HOMDialog::OnRoomReleased(HOMRoom* room, void* owner, intptr_t value) {
  (void)value;
  auto* self = static_cast<HOMDialog*>(owner);
  if (self && room && room == self->owner_) self->owner_ = room->GetLinkedRoomBelow();
}

void HOMDialog::OnItemGone(HOMItem* item, void* owner, intptr_t value) {
  (void)value;
  auto* self = static_cast<HOMDialog*>(owner);
  if (self && item && item == self->speaker_) self->speaker_ = nullptr;
}

}  // namespace hom
