/*
 * Runs a dialog on a UI panel: a scene puts characters into slots, text into a bubble and choices
 * on up to three option widgets, and the chosen option's action string decides what follows.
 * BeginScene casts and lays out a scene, Update moves it on frame by frame, and ChooseOption reads
 * the action and begins the next scene or calls End. End only sends the characters off; Update
 * drops the scene, or begins a pending one, once the stage is empty. The widgets belong to a panel
 * that outlives the runner, so their first state is kept in restore_ and every scene is laid out
 * from there.
 */
#include "dialog/dialog.h"

#include <algorithm>

#include "app/game_application.h"
#include "app/window_handler.h"
#include "base/log.h"
#include "core/string_util.h"
#include "cutscene/cutscene_actor.h"
#include "cutscene/cutscene_biped.h"
#include "cutscene/cutscene_character.h"
#include "dialog/dialog_anim.h"
#include "dialog/dialog_data.h"
#include "ui/ui_manager.h"

namespace cutscene {

namespace {

constexpr int32_t kRelease = ui::UIWidget::kEventLmbRelease;

DialogSceneData& Scenes() { return DialogSceneData::Instance(); }
DialogCharAnimData& Anims() { return DialogCharAnimData::Instance(); }

bool IsBiped(const std::string& kind) { return util::EqualsNoCase(kind, "biped"); }

// Adding 0.5 rounds to the nearest step: an alpha of 0.5 gives 127.5 + 0.5 = 128, so the colour is
// 0x80FFFFFF. The clamp keeps the product within one byte before the shift.
uint32_t WhiteWithAlpha(float alpha) {
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  return (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
}

}  // namespace

// ------------------------------------------------------------------ characters

DialogCharacter::DialogCharacter(Dialog* d) : dialog(d) {}

DialogCharacter::~DialogCharacter() = default;

// Puts the character into a slot of a scene and clears leaving, so one called back on its way out
// stays on stage. A null scene or a slot out of range changes nothing.
void DialogCharacter::Bind(DialogScene* newScene, int32_t newSlot) {
  if (!newScene || newSlot < 0 || newSlot >= DialogScene::kSlots) return;
  const size_t n = static_cast<size_t>(newSlot);
  slot = newSlot;
  scene = newScene;
  name = newScene->slotCharacters[n];
  priority = newScene->slotPriorities[n];
  gone = false;
  leaving = false;
  // The actor is kept while its kind stays the same, and SetData runs only for a new one. A rebind
  // therefore has to keep the character's name, as BeginScene does by matching names first.
  if (!actor || !util::EqualsNoCase(kind, newScene->slotKinds[n])) {
    actor.reset();
    kind = newScene->slotKinds[n];
    if (IsBiped(kind)) actor = std::make_unique<CutsceneBiped>(nullptr);
    else actor = std::make_unique<CutsceneCharacter>(nullptr);
    actor->SetData(name);
  }
  actor->SetAnimation(newScene->slotAnimations[n]);
  actor->SetTalking(false);
  talking = false;
  actor->Tick(0.0f);
}

// Replaces a running animation without calling its Finish. An unknown kind leaves no animation, so
// the character simply stands in its place at once.
void DialogCharacter::SetAnimation(const std::string& animKind) {
  animation.reset(DialogAnimFactory::Instance().Create(animKind, this));
  if (animation) animation->Start();
}

void DialogCharacter::Leave(const std::string& animKind) {
  leaving = true;
  SetAnimation(animKind);
  // A kind that names no animation would keep the character on stage for
  // good, and the dialog from ever finishing.
  if (!animation) gone = true;
}

// An actor without talk of its own is switched between two animations instead: "idle" becomes
// "idle_talk" and back. The talking flag lets repeated calls through without restarting the
// animation.
void DialogCharacter::SetTalking(bool talk) {
  if (!scene || !actor || slot < 0) return;
  const std::string& base = scene->slotAnimations[static_cast<size_t>(slot)];
  if (talk && !talking) {
    if (!actor->HasTalk()) actor->SetAnimation(base + "_talk");
    actor->SetTalking(true);
    talking = true;
  } else if (!talk && talking) {
    if (!actor->HasTalk()) actor->SetAnimation(base);
    actor->SetTalking(false);
    talking = false;
  }
}

// Finish runs before the animation is destroyed. Only a character that is leaving becomes gone at
// the end; after an enter or slide it stays.
void DialogCharacter::TickAnimation(float dt) {
  if (!animation) return;
  animation->Tick(dt);
  if (!animation->done) return;
  animation->Finish();
  animation.reset();
  if (leaving) gone = true;
}

void DialogCharacter::Tick(float dt) {
  if (actor) actor->Tick(dt);
}

// The character's own alpha is multiplied by the caller's, so a fading panel takes its characters
// along: 0.5 of its own under 0.5 gives 0.25.
void DialogCharacter::Render(const math::Vec2& offset, float alpha) {
  if (!actor) return;
  actor->SetPosition(position);
  actor->SetAlpha(colour[3] * alpha);
  actor->SetFlip(flipped);
  // The biped takes its alpha from its colour.
  if (auto* biped = dynamic_cast<CutsceneBiped*>(actor.get()); biped && biped->biped)
    biped->biped->colour = WhiteWithAlpha(colour[3] * alpha);
  actor->Render(math::Vec2(-offset.x, -offset.y), 1.0f);
}

math::Vec2 DialogCharacter::GetActorSize() const { return actor ? actor->size : math::Vec2(0.0f, 0.0f); }

// ------------------------------------------------------------------ the helper widget

void DialogHelperWidget::RenderOverlay() {
  if (!dialog) return;
  // Takes the widget's place to render space, so that the characters follow the panel's offset and
  // scale. The widget's alpha is the top byte of its colour.
  const math::Vec2 at = (GetPosition() - GetRenderOffset()) * GetRenderScale();
  const float alpha = static_cast<float>((GetColor() >> 24) & 0xFFu) / 255.0f;
  dialog->RenderCharacters(at, alpha, true);
}

// ------------------------------------------------------------------ the runner

Dialog::Dialog() { SetupUI(); }

// The characters go first, while the members they can reach through their dialog pointer still
// exist. Putting the widgets back matters beyond this object: the next Dialog on the same panel
// records what it finds there as the home state.
Dialog::~Dialog() {
  ClearStage();
  RestoreWidgets();
  UnbindWidgets();
  voice_.Stop();
  uiAnim_.reset();
  if (textCtrl_) textCtrl_->OnRemoved();
  textCtrl_.reset();
}

const DialogSettings& Dialog::GetSettings() const { return Scenes().GetSettings(); }

// The pointer belongs to characters_ and is valid until Update erases that character or ClearStage
// empties the list. A character on its way out is still found.
DialogCharacter* Dialog::FindCharacter(const std::string& name) const {
  for (const auto& c : characters_)
    if (util::EqualsNoCase(c->name, name)) return c.get();
  return nullptr;
}

// Every early return here leaves uiAnim_ null and the widget pointers unset, which is why the rest
// of the code tests them before use.
void Dialog::SetupUI() {
  const DialogSettings& s = GetSettings();
  if (s.panel.empty()) return;
  ui::UIManager& manager = ui::UIManager::Instance();
  panel_ = manager.FindPanel(s.panel);
  if (!panel_) panel_ = manager.LoadPanel("ui/" + s.panel + ".ui");
  if (!panel_) return;

  if (s.clickAnywhere) panel_->SetEventHandler(kRelease, [this](int32_t, ui::UIWidget*) { OnPanelClicked(); });
  else panel_->SetEventHandler(kRelease, ui::UIWidget::EventHandler());

  auto find = [this](const std::string& name) -> ui::UIWidget* {
    return name.empty() ? nullptr : panel_->FindChild(name);
  };
  bubble_ = find(s.textBubble);
  if (bubble_) {
    bubble_->SetText("");
    bubbleText_ = bubble_->FindChild(s.textBubble + "_text");
    if (bubbleText_) bubbleText_->SetText("");
  }
  title_ = find(s.textTitle);
  if (title_) title_->SetText("");
  // Without a name of its own the option bubble is the text bubble itself. ResizeBubble tells the
  // two layouts apart by comparing these pointers.
  optionBubble_ = s.optionBubble.empty() ? bubble_ : find(s.optionBubble);

  for (int32_t n = 0; n < 3; ++n) {
    // Option widgets are numbered from 1 without gaps: with "opt" the names are opt1, opt2 and
    // opt3, and if opt2 is missing opt3 is not looked for.
    ui::UIWidget* option = s.optionWidget.empty() ? nullptr : find(s.optionWidget + std::to_string(n + 1));
    if (!option) break;
    options_[n] = option;
    // The label is the option's first child if it has children; otherwise the option carries its
    // own text and optionTexts_ stays null for it.
    if (option->GetChildCount() > 0) {
      optionTexts_[n] = option->GetChild(0);
      optionTexts_[n]->SetText("");
    } else {
      option->SetText("");
    }
  }

  if (ui::UIWidget* stage = find(s.characterWidget)) {
    // The panel may have served an earlier dialog, so a helper already there is taken over rather
    // than added twice.
    auto* helper = dynamic_cast<DialogHelperWidget*>(stage->FindChild(DialogHelperWidget::kName));
    if (!helper) {
      // The helper covers the character widget.
      auto made = std::make_unique<DialogHelperWidget>(stage);
      made->Setup(DialogHelperWidget::kName, math::Vec2(0.0f, 0.0f), stage->GetSize());
      helper = static_cast<DialogHelperWidget*>(stage->AddChild(std::move(made)));
    }
    helper_ = helper;
    if (helper_) helper_->dialog = this;
  }

  panel_->SetVisible(false);
  manager.BringToFront(panel_);
  // Recorded before the UI animation is handed the widgets, and only while nothing is held, so
  // that a moved widget is not taken for its home state.
  if (restore_.IsEmpty()) RecordWidgets();

  uiAnim_.reset(DialogUIAnimFactory::Instance().Create(s.uiAnimation, this));
  uiAnim_->Setup(panel_, bubble_, optionBubble_, title_);
}

// The first state recorded under a name wins; later calls are ignored. Widgets are told apart by
// name alone, so those to be restored need different names.
void Dialog::Record(ui::UIWidget* widget) {
  if (!widget || restore_.Contains(widget->GetName())) return;
  auto* info = new RestoreInfo{widget, widget->GetRelativePos(), widget->GetSize(),
                               static_cast<uint8_t>(widget->IsVisible() ? 1 : 0)};
  if (!restore_.Insert(widget->GetName(), info)) delete info;
}

void Dialog::RecordWidgets() {
  Record(bubble_);
  Record(bubbleText_);
  if (optionBubble_ != bubble_) Record(optionBubble_);
  for (ui::UIWidget* option : options_) Record(option);
}

void Dialog::RestoreWidgets() {
  for (RestoreInfo* info : restore_) {
    info->widget->SetPos(info->position);
    info->widget->SetSize(info->size);
    info->widget->SetVisible(info->visible != 0);
  }
}

void Dialog::UnbindWidgets() {
  // The panel outlives the runner: no handler may reach it afterwards.
  for (ui::UIWidget* option : options_)
    if (option) option->SetEventHandler(kRelease, ui::UIWidget::EventHandler());
  if (panel_) panel_->SetEventHandler(kRelease, ui::UIWidget::EventHandler());
}

math::Vec2 Dialog::GetSlotAnchor(int32_t slot) const {
  const DialogSettings& s = GetSettings();
  if (slot < 0 || slot >= s.slotC) return math::Vec2(0.0f, 0.0f);
  const math::Vec2 anchor = s.slots[static_cast<size_t>(slot)];
  GameApp* app = GameApp::Instance();
  WindowHandler* handler = app ? app->GetHandler() : nullptr;
  if (!handler) return anchor;
  float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
  handler->GetViewportRect(left, top, right, bottom);
  return math::Vec2(left + (right - left) * anchor.x, top + (bottom - top) * anchor.y);
}

// An unknown scene ends the whole dialog, including a scene that was waiting. An immediate start
// recasts the stage as it stands, so characters in both scenes stay.
void Dialog::StartScene(const std::string& name, bool immediate) {
  DialogScene* scene = Scenes().FindScene(name);
  if (!scene) {
    LOG(MSG_BADDATA) << "Unable to start dialog scene " << name << " !!!";
    pending_ = nullptr;
    current_ = nullptr;
    shownOptions_.clear();
    End();
    return;
  }
  if (immediate) {
    pending_ = nullptr;
    BeginScene(scene);
    return;
  }
  // This only queues the scene and sends nobody off. It begins when Update finds the stage empty,
  // for which End has to be called; a second request replaces the first.
  if (current_) {
    pending_ = scene;
    return;
  }
  BeginScene(scene);
}

void Dialog::BeginScene(DialogScene* scene) {
  // Has to come before current_ changes and the characters are rebound: the old scene's voice slot
  // is what finds the speaker to silence.
  PlayVoiceOver(false);
  current_ = scene;
  paused_ = false;
  shownOptions_.clear();
  if (std::find(seen_.begin(), seen_.end(), scene) == seen_.end()) seen_.push_back(scene);

  // Names still to be cast. A character on stage claims its name and the entry is cleared, so what
  // is left afterwards has to enter new. Clearing also lets a name listed twice be filled by two
  // characters.
  std::string work[DialogScene::kSlots];
  for (int32_t i = 0; i < DialogScene::kSlots; ++i) work[i] = scene->slotCharacters[static_cast<size_t>(i)];
  for (size_t c = characters_.size(); c-- > 0;) {
    DialogCharacter& ch = *characters_[c];
    if (ch.gone) continue;
    int32_t found = -1;
    for (int32_t i = 0; i < DialogScene::kSlots && found < 0; ++i)
      if (!work[i].empty() && util::EqualsNoCase(work[i], ch.name)) found = i;
    if (found >= 0) {
      const int32_t previous = ch.slot;
      ch.Bind(scene, found);
      // A character that keeps its slot gets no new animation; only a change of slot makes it
      // slide.
      if (found != previous) ch.SetAnimation(Anims().GetSlideAnim(ch.name, scene->name));
      work[found].clear();
    } else {
      ch.Leave(Anims().GetLeaveAnim(ch.name, scene->name));
    }
  }
  for (int32_t i = 0; i < DialogScene::kSlots; ++i) {
    if (work[i].empty()) continue;
    auto ch = std::make_unique<DialogCharacter>(this);
    ch->Bind(scene, i);
    ch->SetAnimation(Anims().GetEnterAnim(ch->name, scene->name));
    characters_.push_back(std::move(ch));
  }
  // Characters are drawn in list order, so a higher priority ends up in front. The stable sort
  // keeps equals in the order they came.
  std::stable_sort(characters_.begin(), characters_.end(),
                   [](const auto& a, const auto& b) { return a->priority < b->priority; });

  // Undoes the last scene's offset, growth and hidden widgets before this one is laid out.
  RestoreWidgets();
  // A control with nothing for this scene sits it out but stays for the
  // next: a later scene may be one it has lines for.
  if (textCtrl_) {
    textCtrl_->done = false;
    textCtrl_->SetText(scene->text);
  }
  if (bubble_) {
    // The offset is added to the home position, not the present one, so offsets don't add up: home
    // 100 with offset 20 gives 120, and a next scene with offset 0 is back at 100.
    const RestoreInfo* home = restore_.Find(bubble_->GetName());
    const math::Vec2 at = home ? home->position : bubble_->GetRelativePos();
    bubble_->SetPos(at + scene->offset);
    if (uiAnim_) uiAnim_->SetText(TextCtrlInUse() ? textCtrl_->GetText() : scene->text, bubbleText_);
    if (GetSettings().resizeBubble) ResizeBubble();
  }
  if (title_ && uiAnim_) uiAnim_->SetTitle(scene->title, title_);

  const int32_t optionC = std::min(GetSettings().optionC, DialogScene::kOptions);
  // k runs over the scene's options, n over the widgets. An option whose condition fails is passed
  // over, so no widget is left empty for it: if option 0 fails, widgets 0 and 1 show options 1 and
  // 2, and shownOptions_ holds {1, 2} for ChooseOption to map back.
  int32_t k = 0;
  for (int32_t n = 0; n < 3; ++n) {
    ui::UIWidget* option = options_[n];
    if (!option) continue;
    while (k < optionC && !scene->optionConditions[static_cast<size_t>(k)].empty() &&
           !TestCondition(scene->optionConditions[static_cast<size_t>(k)]))
      ++k;
    const auto bind = [this, option] {
      option->SetEventHandler(kRelease, [this](int32_t, ui::UIWidget* w) { OnOptionClicked(w); });
    };
    if (k < optionC && !scene->optionTexts[static_cast<size_t>(k)].empty()) {
      bind();
      if (uiAnim_) uiAnim_->SetOption(option, true, optionTexts_[n], scene->optionTexts[static_cast<size_t>(k)]);
      shownOptions_.push_back(k);
    } else if (k == 0) {
      // A scene without options offers one that ends the dialog.
      bind();
      if (uiAnim_) uiAnim_->SetOption(option, true, optionTexts_[n], "CLOSE");
      shownOptions_.push_back(0);
    } else {
      option->SetEventHandler(kRelease, ui::UIWidget::EventHandler());
      if (uiAnim_) uiAnim_->SetOption(option, false, optionTexts_[n], "");
    }
    ++k;
  }

  const DialogSettings& s = GetSettings();
  // The end of the voice is the cue to move on, so a scene without one waits for a click. Options
  // are counted after their conditions: three with two hidden still advance by themselves.
  autoAdvance_ = s.autoAdvance && shownOptions_.size() < 2 && !scene->voiceover.empty();
  voiceWaiting_ = s.delayedVO;
  if (!voiceWaiting_) PlayVoiceOver(true);
  ApplyWidgetVisibilities(*scene);
  if (uiAnim_) uiAnim_->OnSceneStarted();
}

void Dialog::ApplyWidgetVisibilities(const DialogScene& scene) {
  if (!panel_) return;
  for (const DialogSceneWidgetInfo* info : scene.widgetVisibilities) {
    ui::UIWidget* widget = panel_->FindChild(info->name);
    if (!widget) continue;
    // The state has to be recorded before it is changed, or RestoreWidgets would bring back the
    // scene's setting instead of the original.
    Record(widget);
    widget->SetVisible(info->visible != 0);
  }
}

// Makes room for long text by growing the text, its bubble and whatever lies below by the same
// height. Needs the scene's text to be set already, since it is measured here.
void Dialog::ResizeBubble() {
  if (restore_.IsEmpty()) RecordWidgets();
  ui::UIWidget* fitted = bubbleText_ ? bubbleText_ : bubble_;
  if (!fitted) return;
  const RestoreInfo* home = restore_.Find(fitted->GetName());
  if (!home) return;
  fitted->FitTextToBox(true, 0.0f, false);
  // Measured against the home height and never negative, so short text doesn't shrink the bubble.
  // A text box of 40 that needs 64 grows by 24: a bubble of 100 becomes 124 and the options move
  // down 24.
  const float growth = std::max(0.0f, fitted->GetSize().y - home->size.y);
  fitted->SetSize(math::Vec2(home->size.x, home->size.y + growth));
  if (fitted == bubbleText_ && bubble_) {
    if (const RestoreInfo* bubbleHome = restore_.Find(bubble_->GetName()))
      bubble_->SetSize(math::Vec2(bubbleHome->size.x, bubbleHome->size.y + growth));
  }
  if (optionBubble_ == bubble_) {
    for (ui::UIWidget* option : options_) {
      if (!option) continue;
      if (const RestoreInfo* optionHome = restore_.Find(option->GetName()))
        option->SetPos(optionHome->position + math::Vec2(0.0f, growth));
    }
  } else if (optionBubble_ && bubble_ && bubble_->IsAncestorOf(optionBubble_)) {
    if (const RestoreInfo* optionHome = restore_.Find(optionBubble_->GetName()))
      optionBubble_->SetPos(optionHome->position + math::Vec2(0.0f, growth));
  }
}

// Starts or stops the current scene's voice together with the talking of its speaker. Stopping
// silences the voice even when there is no current scene.
void Dialog::PlayVoiceOver(bool start) {
  if (!start) voice_.Stop();
  if (!current_ || current_->voiceover.empty()) return;
  if (start) voice_.Play(current_->voiceover);
  for (const auto& c : characters_)
    if (c->slot == current_->voiceoverSlot && current_->voiceoverSlot >= 0) c->SetTalking(start);
}

// current_ stays set while the characters walk off; Update clears it when the last is gone. A
// pending scene is kept and begins at that moment.
void Dialog::End() {
  // A character already on its way out keeps going: ended again and again
  // (a close asked for every frame), it would otherwise never get off.
  for (const auto& c : characters_)
    if (!c->gone && !c->leaving) c->Leave(Anims().GetLeaveAnim(c->name, ""));
  PlayVoiceOver(false);
}

void Dialog::Update(float dt) {
  // Characters stand still while the UI animation is busy, but the UI animation itself is held
  // only by a pause. Held by its own busy state, it could never finish.
  const bool busy = paused_ || (uiAnim_ && uiAnim_->IsBusy());
  // Taken before the stage is cleared below, so that Hide is called on the frame the dialog
  // finishes and not on each one after.
  const bool wasFinished = IsFinished();
  voice_.Pause(paused_);
  voice_.Update();

  int32_t running = 0;
  for (const auto& c : characters_) {
    if (c->gone) continue;
    c->TickAnimation(busy ? 0.0f : dt);
    if (c->IsAnimating()) ++running;
  }
  bool chooseFirst = false;
  // The stage moves on only when nobody is animating: gone characters are erased, idle actors tick
  // and the voice may start. The loop runs backwards so that erasing doesn't shift characters
  // still to be visited.
  if (running == 0) {
    const bool voicePlays = audio::VOHelper::IsPlaying(&voice_, true);
    for (size_t i = characters_.size(); i-- > 0;) {
      DialogCharacter& c = *characters_[i];
      // Runs before a delayed voice is started below; after it, voicePlays would be out of date
      // and the new speaker would be silenced at once.
      if (c.talking && (!current_ || current_->voiceover.empty() || !voicePlays)) c.SetTalking(false);
      if (!c.gone) c.Tick(busy ? 0.0f : dt);
      if (c.gone) characters_.erase(characters_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!characters_.empty()) {
      // A delayed voice waits until the characters have arrived. Auto-advance is tested from the
      // next frame on, when the voice has been started.
      if (voiceWaiting_ && !busy) {
        PlayVoiceOver(true);
        voiceWaiting_ = false;
      } else if (autoAdvance_ && !voiceWaiting_ && !busy && !audio::VOHelper::IsPlaying(&voice_, true)) {
        autoAdvance_ = false;
        chooseFirst = true;
      }
    } else if (pending_) {
      current_ = pending_;
      pending_ = nullptr;
      BeginScene(current_);
      // The rest of the frame is skipped; the new characters begin animating with the next Update.
      return;
    } else {
      current_ = nullptr;
      shownOptions_.clear();
    }
  }

  if (TextCtrlInUse() && textCtrl_->Tick(paused_ ? 0.0f : dt) && uiAnim_)
    uiAnim_->SetText(textCtrl_->GetText(), bubbleText_);
  if (uiAnim_) {
    if (!(wasFinished && IsFinished())) {
      if (IsFinished()) uiAnim_->Hide();
      else uiAnim_->ShowOptions(!characters_.empty() && running == 0);
    }
    uiAnim_->Tick(paused_ ? 0.0f : dt);
  }
  // Left to the end because it can begin another scene, replacing the text and characters the
  // steps above still work on.
  if (chooseFirst) ChooseOption(0);
}

// Clicks are dropped, not queued, while the UI or a character on stage is animating, so a quick
// second click can't answer a scene that is still coming in.
void Dialog::OnOptionClicked(ui::UIWidget* widget) {
  if (!current_ || (uiAnim_ && uiAnim_->IsBusy())) return;
  for (const auto& c : characters_)
    if (!c->gone && c->IsAnimating()) return;
  for (int32_t n = 0; n < 3; ++n) {
    if (!options_[n] || options_[n] != widget) continue;
    if (uiAnim_) uiAnim_->OnOptionClicked(widget, optionTexts_[n]);
    ChooseOption(n);
    return;
  }
}

void Dialog::OnPanelClicked() {
  if (!current_ || (uiAnim_ && uiAnim_->IsBusy()) || current_->optionCount > 1) return;
  if (uiAnim_) uiAnim_->OnOptionClicked(nullptr, nullptr);
  ChooseOption(0);
}

// Takes the position on screen, not the scene's option number. A position with nothing shown, an
// empty action and "_end" all end the dialog.
void Dialog::ChooseOption(int32_t shown) {
  if (!current_ || shown < 0 || static_cast<size_t>(shown) >= shownOptions_.size()) {
    End();
    return;
  }
  const int32_t k = shownOptions_[static_cast<size_t>(shown)];
  if (k < 0 || k >= DialogScene::kOptions) {
    End();
    return;
  }
  const std::string action = current_->optionActions[static_cast<size_t>(k)];
  if (action.empty() || util::EqualsNoCase(action, "_end")) {
    End();
    return;
  }
  std::vector<std::string> items;
  // Brackets keep an item's own commas (an action's parameters) together.
  util::Tokenize(items, action, ",", true, "[]");
  DialogScene* next = nullptr;
  // An item is a name with an optional [type:argument]; a bare name is a scene. For
  // "shop,give[action:gold],met[flag:2]" the hook receives "give[gold]", met goes up by 2, and
  // scene shop begins only after the loop, so items behind it still take effect.
  for (const std::string& item : items) {
    std::string name;
    std::string bracket;
    util::SplitBracket(item, name, bracket, '[', ']');
    name = util::Trim(name);
    std::string type = "scene";
    std::string argument;
    bool hasArgument = false;
    if (!bracket.empty()) {
      const size_t colon = bracket.find(':');
      if (colon != std::string::npos) {
        type = bracket.substr(0, colon);
        argument = bracket.substr(colon + 1);
        hasArgument = true;
      } else {
        type = bracket;
      }
    }
    if (util::EqualsNoCase(type, "scene")) {
      // Only a scene that was found blocks later ones; after an unknown name the next scene item
      // is still tried.
      if (next)
        LOG(MSG_BADDATA) << "Warning!! Multiple instances of 'scene' parameter encountered!! Ignoring 2nd and "
                            "subsequent instances...";
      else next = Scenes().FindScene(name);
    } else if (util::EqualsNoCase(type, "action")) {
      if (actionHook) actionHook(hasArgument ? name + "[" + argument + "]" : name, actionUser);
    } else if (util::EqualsNoCase(type, "flag")) {
      if (name.empty()) {
        LOG(MSG_BADDATA) << "Incomplete dialog action: " << item;
      } else if (hasArgument) {
        // With an argument the flag is a counter: 3 held and [flag:2] makes 5. A missing entry, or
        // one that isn't a number, counts as 0.
        const num::ParamSet::ParamSetData* entry = flags_.Find(name);
        const int32_t sum =
            (entry && entry->type == num::ParamSet::kNumber ? entry->intValue : 0) + util::StringToInt(argument, 0);
        if (!entry) {
          flags_.SetInt(name, sum);
        } else {
          // The flag becomes the sum, whatever it held before.
          auto* held = const_cast<num::ParamSet::ParamSetData*>(entry);
          held->type = num::ParamSet::kNumber;
          held->value = static_cast<float>(sum);
          held->intValue = sum;
        }
      } else {
        flags_.SetFlag(name);
      }
    } else {
      LOG(MSG_BADDATA) << "Unrecognized dialog action: " << item;
    }
  }
  // From a scene with no way out the player would go round for ever: the
  // dialog ends where the options lead back or nowhere.
  if (current_->noWayOut && (!next || std::find(seen_.begin(), seen_.end(), next) != seen_.end())) {
    LOG(MSG_BADDATA) << "Dialog scene '" << current_->name << "': option '" << action
                     << "' leads " << (next ? "back to scene '" + next->name + "'" : std::string("to no scene"))
                     << " and no option of it ends the dialog; the dialog ends";
    End();
    return;
  }
  if (next) {
    BeginScene(next);
    return;
  }
  // The present scene stays up here, with the flags and actions of the option already carried out.
  LOG(MSG_BADDATA) << "Warning!! Dialog option '" << action << "' did not result in any new scene!!";
}

// Decides whether an option is offered. "met[flag]" needs the flag, "met[!flag]" needs it absent,
// and text without brackets goes whole to the hook. Anything that can't be judged counts as false,
// which hides the option.
bool Dialog::TestCondition(const std::string& text) {
  if (text.empty()) return true;
  std::string name;
  std::string bracket;
  util::SplitBracket(text, name, bracket, '[', ']');
  name = util::Trim(name);
  if (!bracket.empty()) {
    if (util::EqualsNoCase(bracket, "!flag")) return !flags_.HasFlag(name);
    if (util::EqualsNoCase(bracket, "flag")) return flags_.HasFlag(name);
    LOG(MSG_BADDATA) << "Unrecognized condition type: " << bracket;
    return false;
  }
  if (conditionHook) return conditionHook(text, conditionUser);
  LOG(MSG_BADDATA) << "Unrecognized condition data: " << text;
  return false;
}

// Takes ownership of the control; null removes the present one. The old control gets OnRemoved
// before it is destroyed, and a new one receives the running scene's text at once.
void Dialog::SetTextControl(DialogTextCtrl* control) {
  if (textCtrl_) textCtrl_->OnRemoved();
  textCtrl_.reset(control);
  if (!textCtrl_ || !current_) return;
  textCtrl_->done = false;
  textCtrl_->SetText(current_->text);
}

// Empties the stage at once, without leave animations. The helper belongs to the panel and lives
// on, so its pointer back to this dialog has to be cleared.
void Dialog::ClearStage() {
  if (panel_) {
    panel_->SetEventHandler(kRelease, ui::UIWidget::EventHandler());
    panel_->SetVisible(false);
  }
  if (helper_) helper_->dialog = nullptr;
  characters_.clear();
}

void Dialog::SetPaused(bool paused) {
  voice_.Pause(paused);
  paused_ = paused;
}

// While the helper widget is linked it draws the characters itself, with forced set, at its place
// in the panel. An unforced call then does nothing, or they would be drawn twice.
void Dialog::RenderCharacters(const math::Vec2& offset, float alpha, bool forced) {
  if (helper_ && helper_->dialog == this && !forced) return;
  for (const auto& c : characters_)
    if (!c->gone) c->Render(offset, alpha);
}

}  // namespace cutscene
