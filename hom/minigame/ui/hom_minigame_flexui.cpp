/*
 * Runs a minigame UI as an ordered list of modules and makes those modules from names.
 * AddModuleByName has the factory create a module; AddModule checks it against the held ones,
 * stores it and lets it find its widgets. From then on the UI owns it, until RemoveModule shuts it
 * down and deletes it. Calls from the minigame's side loop over modules_ in the order of adding:
 * events are broadcast, some only to modules that declare the matching ability, while queries stop
 * at the first module that settles the answer. A module must not add or remove modules from inside
 * such a call, since that would invalidate the running loop.
 */
#include "hom/minigame/ui/hom_minigame_flexui.h"

#include <algorithm>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/minigame/ui/hom_flexui_homodules.h"
#include "hom/minigame/ui/hom_flexui_inventory.h"
#include "hom/minigame/ui/hom_flexui_modules.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

// Fits module classes whose constructor takes just the owner. Those with further arguments are
// registered through lambdas, where the unary plus turns the lambda into a plain function pointer
// like &Make<M>.
template <class M>
HOMFlexUIModule* Make(HOMMinigameFlexUI* owner) {
  return new M(owner);
}

}  // namespace

// ---- the module factory

HOMFlexUIModuleFactory::HOMFlexUIModuleFactory() {
  // The skip button gets no entry among these kinds: HOMFlexUISkipModule has pure virtual methods,
  // so only a class derived from it can be created, and such a class is registered through Add.
  kinds_.AddOrReplace("close", &Make<HOMFlexUICloseModule>, false);
  kinds_.AddOrReplace("reset", &Make<HOMFlexUIResetModule>, false);
  kinds_.AddOrReplace("activearea", &Make<HOMFlexUIActiveAreaModule>, false);
  kinds_.AddOrReplace(
      "progress",
      +[](HOMMinigameFlexUI* o) -> HOMFlexUIModule* { return new HOMFlexUIProgressModule(o, false, false); }, false);
  // The flags are sub-progress first, then reverse.
  kinds_.AddOrReplace(
      "progress_reverse",
      +[](HOMMinigameFlexUI* o) -> HOMFlexUIModule* { return new HOMFlexUIProgressModule(o, false, true); }, false);
  kinds_.AddOrReplace(
      "subprogress",
      +[](HOMMinigameFlexUI* o) -> HOMFlexUIModule* { return new HOMFlexUIProgressModule(o, true, false); }, false);
  kinds_.AddOrReplace(
      "subprogress_reverse",
      +[](HOMMinigameFlexUI* o) -> HOMFlexUIModule* { return new HOMFlexUIProgressModule(o, true, true); }, false);
  kinds_.AddOrReplace("zoom", &Make<HOMFlexUIZoomModule>, false);
  kinds_.AddOrReplace("leave", &Make<HOMFlexUILeaveModule>, false);
  kinds_.AddOrReplace(
      "counter", +[](HOMMinigameFlexUI* o) -> HOMFlexUIModule* { return new HOMFlexUICounterModule(o, false, false); },
      false);
  // The counter takes its flags the other way round from the progress bar: reverse first, then
  // sub-progress. Both are bool, so the compiler would not notice a swap.
  kinds_.AddOrReplace(
      "counter_reverse",
      +[](HOMMinigameFlexUI* o) -> HOMFlexUIModule* { return new HOMFlexUICounterModule(o, true, false); }, false);
  kinds_.AddOrReplace(
      "subcounter",
      +[](HOMMinigameFlexUI* o) -> HOMFlexUIModule* { return new HOMFlexUICounterModule(o, false, true); }, false);
  kinds_.AddOrReplace(
      "subcounter_reverse",
      +[](HOMMinigameFlexUI* o) -> HOMFlexUIModule* { return new HOMFlexUICounterModule(o, true, true); }, false);
  kinds_.AddOrReplace(
      "ho_list", +[](HOMMinigameFlexUI* o) -> HOMFlexUIModule* { return new HOMFlexUIHOModule(o, false); }, false);
  kinds_.AddOrReplace(
      "ho_list_sorted", +[](HOMMinigameFlexUI* o) -> HOMFlexUIModule* { return new HOMFlexUIHOModule(o, true); },
      false);
  kinds_.AddOrReplace("ho_sprite", &Make<HOMFlexUIHOSpriteModule>, false);
  kinds_.AddOrReplace("ho_reverse", &Make<HOMFlexUIHOReverseModule>, false);
  kinds_.AddOrReplace("ho_composite", &Make<HOMFlexUIHOCompositeModule>, false);
  kinds_.AddOrReplace("ho_pair", &Make<HOMFlexUIHOPairModule>, false);
  kinds_.AddOrReplace("ho_frog", &Make<HOMFlexUIHOFragmentModule>, false);
  kinds_.AddOrReplace(
      "ho_clue", +[](HOMMinigameFlexUI* o) -> HOMFlexUIModule* { return new HOMFlexUIHOClueModule(o, false); }, false);
  kinds_.AddOrReplace(
      "ho_clue_vo", +[](HOMMinigameFlexUI* o) -> HOMFlexUIModule* { return new HOMFlexUIHOClueModule(o, true); },
      false);
  kinds_.AddOrReplace("ho_inv", &Make<HOMFlexUIHOInventoryModule>, false);
  kinds_.AddOrReplace("message", &Make<HOMFlexUIMessageModule>, false);
  kinds_.AddOrReplace("inventory", &Make<HOMFlexUIInventoryModule>, false);
}

HOMFlexUIModuleFactory& HOMFlexUIModuleFactory::Instance() {
  // One instance serves the whole program, so a kind added once is available to every flexible UI
  // that asks for it afterwards.
  static HOMFlexUIModuleFactory factory;
  return factory;
}

bool HOMFlexUIModuleFactory::Add(const std::string& name, Creator creator, bool replace) {
  return kinds_.AddOrReplace(name, creator, replace);
}

HOMFlexUIModule* HOMFlexUIModuleFactory::Create(const std::string& name, HOMMinigameFlexUI* owner) const {
  if (name.empty()) return nullptr;
  std::string kind;
  std::string parameter;
  // "counter[coins]" splits into the kind "counter" and the parameter "coins".
  util::SplitBracket(name, kind, parameter, '[', ']');
  HOMFlexUIModule* module = kinds_.Create(kind, owner);
  if (!module) return nullptr;
  // Set only after construction, so a module's constructor cannot read its parameter; Init, called
  // from AddModule, can.
  module->parameter = parameter;
  return module;
}

// ---- the flexible UI

HOMMinigameFlexUI::HOMMinigameFlexUI(HOMRoom* owner, ui::UIWidget* ownPanel) : HOMMinigameUIBase(owner, ownPanel) {}

// The subclass part is already destroyed here, so modules must not reach the subclass's overrides
// through their owner while they deactivate or release. OnDeactivate is not called on this path.
HOMMinigameFlexUI::~HOMMinigameFlexUI() { RemoveAllModules(); }

// On false the caller still owns the module. Success does not activate it: a module added to a
// running UI stays inactive until the next Activate, which picks up the inactive ones.
bool HOMMinigameFlexUI::AddModule(HOMFlexUIModule* module) {
  if (!module) return false;
  const int32_t group = module->GetGroup();
  for (HOMFlexUIModule* present : modules_) {
    if (present == module) return false;
    // Group 0 is exempt, so several progress bars or counters can stand side by side, while a
    // second inventory strip is refused.
    if (group != 0 && present->GetGroup() == group) {
      LOG(MSG_WARNING) << "Cannot add modules of the same group!!";
      return false;
    }
  }
  // Stored before Init, so that the module already finds itself in GetModules while it sets itself
  // up.
  modules_.push_back(module);
  module->Init(panel);
  if (module->HasItemList()) hasItemList = true;
  if (module->ShowsMessages()) showsMessages = true;
  if (module->IsReverseList()) isReverseList = true;
  // This flag works the opposite way from the three above: it starts true, and a single module
  // that hides names turns it off for the whole UI, whereas one module is enough to turn the
  // others on.
  if (!module->ShowsItemNames()) showsItemNames = false;
  return true;
}

bool HOMMinigameFlexUI::AddModuleByName(const std::string& name) {
  HOMFlexUIModule* module = HOMFlexUIModuleFactory::Instance().Create(name, this);
  if (!module) return false;
  if (AddModule(module)) return true;
  // AddModule refused it, so nobody else holds the pointer and it has to be freed here.
  delete module;
  return false;
}

void HOMMinigameFlexUI::RemoveModule(HOMFlexUIModule* module) {
  auto it = std::find(modules_.begin(), modules_.end(), module);
  if (it == modules_.end()) return;
  // Deactivate is called only for an active module, which keeps it paired with Activate; one that
  // was added but never activated goes straight to Release.
  if (module->active) {
    module->Deactivate();
    module->active = false;
  }
  module->Release();
  delete module;
  // The module's own calls may not change the list, but find it afresh.
  it = std::find(modules_.begin(), modules_.end(), module);
  if (it != modules_.end()) modules_.erase(it);
}

void HOMMinigameFlexUI::RemoveAllModules() {
  // Bounded by the count at the start: each pass removes one module.
  for (size_t left = modules_.size(); left > 0 && !modules_.empty(); --left) RemoveModule(modules_.front());
  modules_.clear();
}

ui::UIWidget* HOMMinigameFlexUI::ClaimWidget(ui::UIWidget* widget) {
  // Null is handed through and a repeated claim is stored once, so a lookup result can be passed
  // in directly and the return value assigned without a check. A claim only marks the widget and
  // does not take ownership.
  if (widget && std::find(claimed_.begin(), claimed_.end(), widget) == claimed_.end()) claimed_.push_back(widget);
  return widget;
}

bool HOMMinigameFlexUI::IsWidgetClaimed(const ui::UIWidget* widget, bool includeRelatives) const {
  if (!widget || claimed_.empty()) return false;
  for (const ui::UIWidget* claimed : claimed_) {
    if (claimed == widget) return true;
    // The relation is tested in both directions, because taking over a container would also take
    // over a claimed widget inside it. Siblings of a claimed widget stay free.
    if (includeRelatives && (claimed->IsAncestorOf(widget) || widget->IsAncestorOf(claimed))) return true;
  }
  return false;
}

// ---- handed on

void HOMMinigameFlexUI::Refresh() {
  for (HOMFlexUIModule* m : modules_) m->Refresh();
}
void HOMMinigameFlexUI::OnWon() {
  for (HOMFlexUIModule* m : modules_) m->OnWon();
}
void HOMMinigameFlexUI::OnSkip() {
  for (HOMFlexUIModule* m : modules_) m->OnSkip();
}
void HOMMinigameFlexUI::OnLeave() {
  for (HOMFlexUIModule* m : modules_) m->OnLeave();
}
void HOMMinigameFlexUI::OnReset() {
  for (HOMFlexUIModule* m : modules_) m->OnReset();
}
void HOMMinigameFlexUI::OnTriggerFailed(HOMItem* item) {
  for (HOMFlexUIModule* m : modules_) m->OnTriggerFailed(item);
}

void HOMMinigameFlexUI::FillItemList(HOListEntry* entries, int32_t count, bool flag) {
  for (HOMFlexUIModule* m : modules_)
    if (m->HasItemList()) m->FillItemList(entries, count, flag);
}

// One list module that does not list the item is enough for false. With no list module the answer
// is true.
bool HOMMinigameFlexUI::IsItemListed(const std::string& name) {
  for (HOMFlexUIModule* m : modules_)
    if (m->HasItemList() && !m->IsItemListed(name)) return false;
  return true;
}

// The first list module that knows the item supplies the position; later ones are not asked.
bool HOMMinigameFlexUI::GetItemEntryPos(const std::string& name, math::Vec2& position) {
  for (HOMFlexUIModule* m : modules_)
    if (m->HasItemList() && m->GetItemEntryPos(name, position)) return true;
  return false;
}

bool HOMMinigameFlexUI::GetItemEntrySize(const std::string& name, math::Vec2& size) {
  for (HOMFlexUIModule* m : modules_)
    if (m->HasItemList() && m->GetItemEntrySize(name, size)) return true;
  return false;
}

void HOMMinigameFlexUI::ShowMessage(const std::u16string& text, const std::u16string& second) {
  for (HOMFlexUIModule* m : modules_)
    if (m->ShowsMessages()) m->ShowMessage(text, second);
}

void HOMMinigameFlexUI::SetLocked(bool locked) {
  for (HOMFlexUIModule* m : modules_) m->SetLocked(locked);
}
void HOMMinigameFlexUI::OnItemCorrect(HOMItem* item) {
  for (HOMFlexUIModule* m : modules_) m->OnItemCorrect(item);
}
void HOMMinigameFlexUI::OnItemWrong(HOMItem* item) {
  for (HOMFlexUIModule* m : modules_) m->OnItemWrong(item);
}
void HOMMinigameFlexUI::OnItemSelected(HOMItem* item) {
  for (HOMFlexUIModule* m : modules_) m->OnItemSelected(item);
}
void HOMMinigameFlexUI::ScrollToItem(const std::string& name) {
  for (HOMFlexUIModule* m : modules_) m->ScrollToItem(name);
}
void HOMMinigameFlexUI::OnItemFound(HOMItem* item, const std::string& group) {
  for (HOMFlexUIModule* m : modules_) m->OnItemFound(item, group);
}

// A single busy module makes the whole UI busy, which also holds back a counter attached to this
// UI, since HOMCounterObj::CanRefresh asks here.
bool HOMMinigameFlexUI::IsBusy() {
  for (HOMFlexUIModule* m : modules_)
    if (m->IsBusy()) return true;
  return false;
}
bool HOMMinigameFlexUI::IsBlockingFinish() {
  for (HOMFlexUIModule* m : modules_)
    if (m->IsBlockingFinish()) return true;
  return false;
}
bool HOMMinigameFlexUI::IsPausingMinigame() {
  for (HOMFlexUIModule* m : modules_)
    if (m->IsPausingMinigame()) return true;
  return false;
}

// ---- life

void HOMMinigameFlexUI::Activate() {
  // Starts again from the full screen, before OnActivate, so that limits from an earlier
  // activation do not linger and a subclass can set its own first.
  areaMin = {0.0f, 0.0f};
  areaMax = {1.0f, 1.0f};
  OnActivate();
  for (HOMFlexUIModule* m : modules_) {
    if (m->active) continue;
    m->Activate();
    // Each module receives the corners as the previous one left them: if one raises min.x to 0.1,
    // the next starts from 0.1. The active flag is still false during both calls.
    m->ClipArea(areaMin, areaMax);
    m->active = true;
  }
}

void HOMMinigameFlexUI::Deactivate() {
  for (HOMFlexUIModule* m : modules_) {
    if (!m->active) continue;
    m->Deactivate();
    m->active = false;
  }
  // Runs after the modules, mirroring Activate, where OnActivate runs before them.
  OnDeactivate();
}

void HOMMinigameFlexUI::Tick(float dt) {
  HOMMinigameUIBase::Tick(dt);
  // The active flag is not checked here or in the render calls, so a module must cope with being
  // ticked and drawn before its first Activate.
  for (HOMFlexUIModule* m : modules_) m->Tick(dt);
}

void HOMMinigameFlexUI::Render(const math::Vec2& offset, float scale) {
  // The UI's offset and scale are not passed on: modules get a zero offset and an alpha of 1. They
  // draw before the base class, so whatever that draws comes later.
  for (HOMFlexUIModule* m : modules_) m->Render({0.0f, 0.0f}, 1.0f);
  HOMMinigameUIBase::Render(offset, scale);
}

void HOMMinigameFlexUI::RenderTop(const math::Vec2& offset, float scale) {
  (void)offset;
  (void)scale;
  for (HOMFlexUIModule* m : modules_) m->RenderTop({0.0f, 0.0f}, 1.0f);
}

}  // namespace hom
