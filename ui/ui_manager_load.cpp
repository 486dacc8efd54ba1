// Panel files and the widget factory: a ".ui" file runs in a fresh Lua state
// that holds only the engine's LOG, print and dofile (no standard library),
// its table "Panel" becomes a widget tree through the factory, and the new
// panel is registered, adapted to the screen's shape, laid out and given to
// the version replacer and the links panel.

#include <cmath>
#include <cstring>
#include <utility>

#include "app/game_application.h"
#include "core/data_files.h"
#include "base/log.h"
#include "core/path_util.h"
#include "core/screen_metrics.h"
#include "core/service_hooks.h"
#include "core/string_util.h"
#include "ui/ui_manager.h"
#include "ui/ui_services.h"
#include "ui/version_replacer.h"
#include "ui/widgets/ui_autoarrange.h"
#include "ui/widgets/ui_banner.h"
#include "ui/widgets/ui_calendar.h"
#include "ui/widgets/ui_checkbox.h"
#include "ui/widgets/ui_coverflow.h"
#include "ui/widgets/ui_dial.h"
#include "ui/widgets/ui_drag_widget.h"
#include "ui/widgets/ui_dropdown.h"
#include "ui/widgets/ui_flex_effect.h"
#include "ui/widgets/ui_graph.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_moviewidget.h"
#include "ui/widgets/ui_multiline.h"
#include "ui/widgets/ui_panelwidget.h"
#include "ui/widgets/ui_polyline.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_roller.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_slider.h"
#include "ui/widgets/ui_streamwidget.h"
#include "ui/widgets/ui_touch_scroll.h"
#include "ui/widgets/ui_videowidget.h"

namespace ui {

namespace {

// The factory's table, in the order the type name is tested, with the kinds
// whose classes are built so far; the others are plain widgets for now.
struct KindEntry {
  // Must be in lower case: lookups lower the requested name and then compare it with this one
  // exactly.
  const char* name;
  int32_t kind;
  // Null marks a known kind without a class of its own: CreateWidget makes it a UIWidget without a
  // message, and PlainWidgetKinds reports it.
  UIWidget* (*make)(UIWidget* parent);
};

// Gives the constructors one function signature, so that the constexpr table can hold plain
// function pointers. T needs a constructor taking the parent and a string, which is passed empty.
template <class T>
UIWidget* Make(UIWidget* parent) {
  return new T(parent, std::string());
}

constexpr KindEntry kKinds[] = {
    {"widget", UIWidget::kKindWidget, &Make<UIWidget>},
    {"panel", UIWidget::kKindPanel, &Make<UIPanelWidget>},
    {"slider", UIWidget::kKindSlider, &Make<UISlider>},
    {"verslider", UIWidget::kKindVerSlider, &Make<UIVerSlider>},
    {"progress", UIWidget::kKindProgress, &Make<UIProgress>},
    {"dropdown", UIWidget::kKindDropDown, &Make<UIDropDown>},
    {"checkbox", UIWidget::kKindCheckBox, &Make<UICheckBox>},
    {"part2d", UIWidget::kKindPart2D, nullptr},
    {"banner", UIWidget::kKindBanner, &Make<UIBannerWidget>},
    {"multiline", UIWidget::kKindMultiLine, &Make<UIMultiLine>},
    {"graph", UIWidget::kKindGraph, &Make<UIGraph>},
    {"polyline", UIWidget::kKindPolyLine, &Make<UIPolyLine>},
    {"movie", UIWidget::kKindMovie, &Make<UIMovieWidget>},
    {"calendar", UIWidget::kKindCalendar, &Make<UICalendar>},
    {"flexeffect", UIWidget::kKindFlexEffect, &Make<UIFlexEffect>},
    {"list", UIWidget::kKindList, &Make<UIListWidget>},
    {"scrolllist", UIWidget::kKindScrollList, &Make<UIScrollList>},
    {"touchscroll", UIWidget::kKindTouchScroll, &Make<UITouchScroll>},
    {"coverflow", UIWidget::kKindCoverflow, &Make<UICoverflow>},
    {"biped", UIWidget::kKindBiped, nullptr},
    {"drag", UIWidget::kKindDrag, &Make<UIDragWidget>},
    {"roller", UIWidget::kKindRoller, &Make<UIRollerWidget>},
    {"video", UIWidget::kKindVideo, &Make<UIVideoWidget>},
    {"dial", UIWidget::kKindDial, &Make<UIDialWidget>},
    {"autoarrange", UIWidget::kKindAutoArrange, &Make<UIAutoarrangeWidget>},
    {"stream", UIWidget::kKindStream, &Make<UIStreamWidget>},
};

// The kinds registered from above, by lower-case name.
std::vector<std::pair<std::string, UIManager::WidgetCreator>>& RegisteredKinds() {
  // Built on the first call, so a registration made during another file's static initialisation
  // still finds a constructed list.
  static std::vector<std::pair<std::string, UIManager::WidgetCreator>> kinds;
  return kinds;
}

// Expects a name already in lower case. Null means not registered, which is why RegisterWidgetKind
// does not store a null creator.
UIManager::WidgetCreator FindRegisteredKind(const std::string& lowerName) {
  for (const auto& [name, creator] : RegisteredKinds())
    if (name == lowerName) return creator;
  return nullptr;
}

// The panel file being read, for the lines about what is wrong in it.
std::string gPanelFile;

// Names the panel file for the lines of a load, and forgets it after.
class PanelFileScope {
 public:
  // Sets the outer load's name aside and restores it at the end. If A.ui is loading and B.ui is
  // loaded inside it, gPanelFile goes A, B, A, and later messages about A still name A. The
  // argument must not be gPanelFile itself, which is moved from before the argument is copied.
  explicit PanelFileScope(const std::string& file) : kept_(std::move(gPanelFile)) { gPanelFile = file; }
  ~PanelFileScope() { gPanelFile = std::move(kept_); }
  PanelFileScope(const PanelFileScope&) = delete;
  PanelFileScope& operator=(const PanelFileScope&) = delete;

 private:
  std::string kept_;
};

// Decides only whether CreateWidgetFromTable logs an unknown kind; CreateWidget makes a plain
// widget of such a name anyway.
bool IsKnownKind(const std::string& lowerName) {
  if (FindRegisteredKind(lowerName)) return true;
  for (const KindEntry& k : kKinds)
    if (lowerName == k.name) return true;
  return false;
}

// Appends parents before their children and leaves out w itself: a panel holding A (with child A1)
// and B gives A, A1, B.
void CollectDescendants(UIWidget* w, std::vector<UIWidget*>& out) {
  for (int32_t i = 0; i < w->GetChildCount(); ++i) {
    UIWidget* c = w->GetChild(i);
    out.push_back(c);
    CollectDescendants(c, out);
  }
}

}  // namespace

// Lists the table's kinds without a class, less those that have since been registered from
// outside.
std::vector<std::string> UIManager::PlainWidgetKinds() {
  std::vector<std::string> out;
  for (const KindEntry& k : kKinds)
    if (!k.make && !FindRegisteredKind(k.name)) out.emplace_back(k.name);
  return out;
}

// Keeps at most one creator per name: a second registration replaces the first. A null creator
// removes the entry, after which a built-in kind of that name answers again; for a name that is
// not registered it does nothing.
void UIManager::RegisterWidgetKind(std::string_view typeName, WidgetCreator creator) {
  const std::string name = util::ToLower(typeName);
  auto& kinds = RegisteredKinds();
  for (auto it = kinds.begin(); it != kinds.end(); ++it) {
    if (it->first != name) continue;
    if (creator) it->second = creator;
    else kinds.erase(it);
    // Leaves the loop at once, since erase has invalidated the iterator.
    return;
  }
  if (creator && !name.empty()) kinds.emplace_back(name, creator);
}

// Refers to the live string, which changes as loads begin and end, so a caller that needs the name
// longer must copy it. It is empty outside a load.
const std::string& UIManager::PanelFileBeingRead() { return gPanelFile; }

bool UIManager::IsWidgetKindRegistered(std::string_view typeName) {
  return FindRegisteredKind(util::ToLower(typeName)) != nullptr;
}

// Registered creators are asked first, so one registered as "slider" takes the place of the
// built-in slider. CreateWidgetFromTable uses the result without a null check, so a registered
// creator has to return a widget.
UIWidget* UIManager::CreateWidget(UIWidget* parent, std::string_view typeName) {
  const std::string name = util::ToLower(typeName);
  if (WidgetCreator registered = FindRegisteredKind(name)) return registered(parent);
  for (const KindEntry& k : kKinds)
    if (name == k.name) return k.make ? k.make(parent) : new UIWidget(parent, std::string());
  return new UIWidget(parent, std::string());
}

// Returns a widget that has accepted its table, or null. A table without "Type" counts as "Widget"
// and logs nothing.
UIWidget* UIManager::CreateWidgetFromTable(const script::LuaObject& table, UIWidget* parent) {
  if (!table.IsTable()) return nullptr;
  const std::string kind = script::ReadString(table, "Type", "Widget");
  if (!IsKnownKind(util::ToLower(kind))) {
    // A mistyped kind would show as an empty plate with nothing to say why.
    LOG(MSG_ERROR) << (gPanelFile.empty() ? std::string("A panel") : gPanelFile) << ": widget "
                   << script::ReadString(table, "Name", "") << " has the unknown kind \"" << kind
                   << "\"; it is made a plain widget";
  }
  UIWidget* widget = CreateWidget(parent, kind);
  if (!widget->Load(table)) {
    delete widget;
    return nullptr;
  }
  return widget;
}

// Tries the suffixes in their list order and takes the first variant that exists: with the suffix
// "ios", "ui/menu.ui" becomes "ui/menu_ios.ui". The name is changed only when the result is true.
bool UIManager::FindPlatformFile(std::string& fileName) const {
  if (fileName.empty()) return false;
  for (const std::string& suffix : platformSuffixes) {
    const std::string variant = util::GetDirectory(fileName) + "/" + util::GetFileTitle(fileName) + "_" + suffix +
                                "." + util::GetExtensionLower(fileName);
    if (util::GetDataFiles().Exists(variant)) {
      fileName = variant;
      return true;
    }
  }
  return false;
}

// Builds the same variant names as FindPlatformFile but runs the file instead of asking whether it
// exists, so on success the state already holds the variant's globals. For "ui/menu_ios.ui" the
// title is "menu", without the suffix, and the path is the variant's.
bool UIManager::LoadPlatformPanel(script::LuaState* state, const std::string& fileName, std::string& title,
                                  std::string& path) const {
  for (const std::string& suffix : platformSuffixes) {
    const std::string variant = util::GetDirectory(fileName) + "/" + util::GetFileTitle(fileName) + "_" + suffix +
                                "." + util::GetExtensionLower(fileName);
    if (script::LoadScriptFile(state, variant)) {
      title = util::GetFileTitle(fileName);
      path = variant;
      return true;
    }
  }
  return false;
}

// Returns the new panel, or the one already registered under the same name. Null does not always
// mean failure: the tips panel is kept in tipsPanel_ and also gives null.
UIWidget* UIManager::LoadPanel(const std::string& fileName) {
  // A loading screen keeps drawing between panel loads.
  hooks::RunLoadingCallback();
  if (fileName.empty()) {
    LOG(MSG_ERROR) << "Unable to load empty UI file!";
    return nullptr;
  }
  // A file that once failed to run or had no "Panel" table is turned down quietly while it stays
  // in this set.
  if (invalidPanels_.Contains(fileName)) return nullptr;
  const PanelFileScope file(fileName);
  script::LuaState* state = script::CreateLuaState(false);
  // For a file that does not run or has no "Panel" table. A widget that rejects its table takes
  // the other exit below, so that file is not remembered and can be tried again.
  auto fail = [&]() -> UIWidget* {
    LOG(MSG_ERROR) << "Unable to load UI panel " << fileName << "!";
    script::CloseLuaState(state);
    if (!invalidPanels_.Contains(fileName)) invalidPanels_.Insert(fileName, new InvalidPanel{fileName});
    return nullptr;
  };
  std::string title, variantPath;
  // The plain file is run only when no variant did, so a variant replaces it entirely and is not
  // merged with it.
  const bool variant = state && LoadPlatformPanel(state, fileName, title, variantPath);
  if (variant) LOG(MSG_COMMENT) << "Loaded OS or platform-specific panel for " << fileName;
  else if (!state || !script::LoadScriptFile(state, fileName)) return fail();

  int32_t assetWidth = 0, assetHeight = 0;
  // The "System" table is optional; without it both sizes stay 0 and the panel is not rescaled.
  const script::LuaObject system = script::GetGlobal(state, "System");
  if (system.IsTable()) {
    assetWidth = script::ReadInt(system, "AssetWidth", 0);
    assetHeight = script::ReadInt(system, "AssetHeight", 0);
    // Read by the format and not used.
    (void)script::ReadString(system, "ShowAnim", "");
    (void)script::ReadString(system, "HideAnim", "");
  }
  const script::LuaObject table = script::GetGlobal(state, "Panel");
  if (!table.IsTable()) return fail();
  const std::string panelName = script::ReadString(table, "Name", "");

  // The tips panel stays out of AddPanel and the layout. Loading it again replaces the old one,
  // and curTip_ is cleared so that it cannot point into the deleted tree.
  if (panelName == kTipsPanelName) {
    delete tipsPanel_;
    tipsPanel_ = nullptr;
    curTip_ = nullptr;
    if (UIWidget* tips = CreateWidgetFromTable(table, nullptr)) {
      tipsPanel_ = tips;
      tips->SetSourceFile(fileName);
      LOG(MSG_LOAD) << "TIPS panel loaded from file " << fileName;
      for (int32_t i = 0; i < tips->GetChildCount(); ++i) tips->GetChild(i)->SetVisible(false);
    }
    script::CloseLuaState(state);
    return nullptr;
  }

  // A variant is known by the plain file's title, any other panel by the name in its table.
  // Looking it up before building keeps a second load from creating a duplicate.
  const std::string lookup = variant ? title : panelName;
  if (UIWidget* existing = FindPanel(lookup)) {
    script::CloseLuaState(state);
    return existing;
  }
  UIWidget* panel = CreateWidgetFromTable(table, nullptr);
  if (!panel) {
    script::CloseLuaState(state);
    return nullptr;
  }
  // Renamed before AddPanel, so that the panel is registered under the name the lookup above will
  // search for next time.
  if (variant) panel->Rename(title);
  panel->SetOwnedByManager(true);
  panel->SetLoadedPanel(true);
  AddPanel(panel);
  panel->OnLoaded();
  LOG(MSG_LOAD) << "UI panel " << panel->GetName() << " loaded from file " << fileName;
  panel->SetSourceFile(variant ? variantPath : fileName);
  // Needs both authored sizes, and comes before the layout so that the layout sees the adapted
  // positions and sizes.
  if (assetWidth != 0 && assetHeight != 0) RescalePanel(panel, assetWidth, assetHeight);
  LayoutPanels(false, panel, false);
  GameApp* app = GameApp::Instance();
  // Without an application object the version tags are replaced as well; only an application that
  // declines them prevents it.
  if (!app || app->UseVersionTags()) UIVersionReplacer::Instance().Apply(panel);
  GetUIServices().OnPanelLoaded(panel);
  script::CloseLuaState(state);
  return panel;
}

// Narrows or widens the descendants horizontally; the panel's own rectangle and all vertical
// values stay as they are.
void UIManager::RescalePanel(UIWidget* panel, int32_t assetWidth, int32_t assetHeight) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const auto sw = static_cast<int32_t>(m.width), sh = static_cast<int32_t>(m.height);
  if (!panel || (assetWidth == sw && assetHeight == sh)) return;
  if (assetWidth == 0 || assetHeight == 0 || sw == 0 || sh == 0) return;
  const float aw = static_cast<float>(assetWidth), ah = static_cast<float>(assetHeight);
  const float fw = static_cast<float>(sw), fh = static_cast<float>(sh);
  // Compares shapes, not resolutions: 1366x768 against 1920x1080 differs by about 0.001 and is
  // left alone, while 1024x768 against 1280x720 differs by about 0.44 and is adapted.
  if (!(std::fabs(aw / ah - fw / fh) > 0.05f)) return;
  struct Noted {
    UIWidget* widget;
    math::Vec2 position;
    math::Vec2 size;
  };
  // Positions and sizes are all noted before the first one is changed, so moving a parent cannot
  // alter a value still to be read for its child.
  std::vector<UIWidget*> all;
  CollectDescendants(panel, all);
  std::vector<Noted> noted;
  noted.reserve(all.size());
  for (UIWidget* w : all) noted.push_back({w, w->GetPosition(), w->GetSize()});
  // The authored pixel width of every widget, centred across the screen.
  const float k = aw / fw;
  // For 1024 authored on a 1280 wide screen, k is 0.8 and shift is 0.1: x of 0, 0.5 and 1 become
  // 0.1, 0.5 and 0.9, and a width of 0.25 becomes 0.2, which is 256 pixels in both cases.
  const float shift = (fw - aw) * 0.5f / fw;
  for (const Noted& n : noted) {
    n.widget->SetAbsPos({n.position.x * k + shift, n.position.y});
    n.widget->SetSize({n.size.x * k, n.size.y});
  }
}

// The widget base's typed finders: the kinds' classes are known here, with
// the factory's table.
UIProgress* UIWidget::FindProgress(std::string_view name) { return FindAs<UIProgress>(name, kKindProgress); }
// The class and the kind constant in a finder have to agree with the row of kKinds that builds the
// kind; change them together.
UISlider* UIWidget::FindSlider(std::string_view name) { return FindAs<UISlider>(name, kKindSlider); }
UIVerSlider* UIWidget::FindVerSlider(std::string_view name) { return FindAs<UIVerSlider>(name, kKindVerSlider); }
UICheckBox* UIWidget::FindCheckBox(std::string_view name) { return FindAs<UICheckBox>(name, kKindCheckBox); }
UIVideoWidget* UIWidget::FindVideo(std::string_view name) { return FindAs<UIVideoWidget>(name, kKindVideo); }
UIListWidget* UIWidget::FindList(std::string_view name) { return FindAs<UIListWidget>(name, kKindList); }
UIRollerWidget* UIWidget::FindRoller(std::string_view name) { return FindAs<UIRollerWidget>(name, kKindRoller); }
UIScrollList* UIWidget::FindScrollList(std::string_view name) {
  return FindAs<UIScrollList>(name, kKindScrollList);
}
UIStreamWidget* UIWidget::FindStream(std::string_view name) { return FindAs<UIStreamWidget>(name, kKindStream); }

}  // namespace ui
