#include "gameflow/game_link.h"

#include <algorithm>
#include <cstdio>
#include <deque>

#include "app/game_application.h"
#include "app/window_handler.h"
#include "audio/audio_manager.h"
#include "base/log.h"
#include "core/list_parse.h"
#include "core/scripthelper.h"
#include "core/strman.h"
#include "core/string_util.h"
#include "gameflow/ui_popup_manager.h"
#include "res/vfs.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_streamwidget.h"

namespace gameflow {

namespace {

constexpr const char* kArchive = "moregames.arc";
constexpr const char* kArchiveFolder = "moregames_distro/";
// Address keys in platform order; this platform reads the first.
constexpr const char* kUrlKeys[6] = {"Win32Url",     "Platform1Url", "Platform2Url",
                                     "Platform3Url", "Platform4Url", "Platform5Url"};

std::unique_ptr<GameLinkData>& LinkSlot() {
  // The registry of data tables must outlive the table at exit.
  script::StateHolder::GetAll();
  static std::unique_ptr<GameLinkData> data;
  return data;
}
std::unique_ptr<GameUrlData>& UrlSlot() {
  // The registry of data tables must outlive the table at exit.
  script::StateHolder::GetAll();
  static std::unique_ptr<GameUrlData> data;
  return data;
}
UIGameLink* g_links = nullptr;
UIGameLink::Creator g_creator = nullptr;

struct PlainLinks : UIGameLink {};
UIGameLink* MakePlain() { return new PlainLinks; }

void ReadFonts() {
  script::LuaState* state = script::CreateLuaState(false);
  const bool loaded = state && script::LoadScriptFile(state, "moregames_fonts/moregames_fonts.lua");
  const script::LuaObject fonts = loaded ? script::GetGlobal(state, "Fonts") : script::LuaObject();
  const script::LuaObject list = fonts.IsTable() ? script::GetField(fonts, "default") : script::LuaObject();
  if (!list.IsTable()) {
    LOG(MSG_ERROR) << "moregames pack: cannot find fonts list";
    script::CloseLuaState(state);
    return;
  }
  for (int i = 1, n = list.GetLength(); i <= n; ++i) {
    const script::LuaObject e = list[i];
    const std::string name = script::ReadString(e, "Name", "moregamesfont");
    const std::string face = script::ReadString(e, "Face", "DejaVu Sans");
    const int32_t w = script::ReadInt(e, "Width", 16);
    const int32_t h = script::ReadInt(e, "Height", 16);
    if (!FontManager::Instance().GetOrCreateFont(name, face, w, h, 700, false, 1))
      LOG(MSG_ERROR) << "moregames pack: Cannot load font: " << name << " : Face=" << face << " w=" << w
                     << " h=" << h;
  }
  script::CloseLuaState(state);
}

ui::UIScrollList* AsScrollList(ui::UIWidget* w) {
  return w && w->GetKind() == ui::UIWidget::kKindScrollList ? static_cast<ui::UIScrollList*>(w) : nullptr;
}

ui::UIStreamWidget* AsStream(ui::UIWidget* w) {
  return w && w->GetKind() == ui::UIWidget::kKindStream ? static_cast<ui::UIStreamWidget*>(w) : nullptr;
}

constexpr const char* kEntryListName = "scrolllist";

// The panel at the top of a widget's tree.
ui::UIWidget* TopPanel(ui::UIWidget* w) {
  while (w && w->GetParent()) w = w->GetParent();
  return w;
}

}  // namespace

// ---------------------------------------------------------------- helper

GameLinkHelper& GameLinkHelper::Instance() {
  static GameLinkHelper helper;
  return helper;
}

void GameLinkHelper::Reset() { *this = GameLinkHelper(); }

void GameLinkHelper::Startup(bool skipArchiveTest) {
  if (initialised) return;
  GameApp* app = GameApp::Instance();
  if (!app) {
    LOG(MSG_ERROR) << "attempt to initialize GameLinkHelper before app is created";
    return;
  }
  if (!skipArchiveTest && vfs::FileSystem::Instance().Exists(kArchive)) {
    vfs::FileSystem::Instance().MountArchive(kArchive, false);
    lang::StrMan::Instance().SetOverlayFolder("moregames_loc/");
    spriteLists.push_back("moregames/spritelist.lua");
    ReadFonts();
    archiveFolder = kArchiveFolder;
  }
  language = app->ReadConfigString("Language", "auto");
  if (util::EqualsNoCase(language, "auto")) language = "english";
  edition = app->HasBonusContent() ? "ce" : "se";
  platformKey = "Win32Url";
  initialised = true;
}

// ---------------------------------------------------------------- tables

GameUrlData::GameUrlData() {
  LoadFile(std::string(GameLinkHelper::kBaseFolder) + "urls.lua", "Urls", true);
  const std::string& archive = GameLinkHelper::Instance().archiveFolder;
  if (!archive.empty()) LoadFile(archive + "urls.lua", "Urls", false);
  CloseState();
}

GameUrlData& GameUrlData::Instance() {
  if (!UrlSlot()) UrlSlot().reset(new GameUrlData);
  return *UrlSlot();
}

void GameUrlData::Release() { UrlSlot().reset(); }

void GameUrlData::ReadEntry(const script::LuaObject& entry) {
  auto* info = new GameUrlInfo;
  info->name = script::ReadString(entry, "Name", "");
  info->platform = script::ReadString(entry, "Platform", "");
  info->version = script::ReadString(entry, "Version", "");
  info->language = script::ReadString(entry, "Language", "");
  info->url = script::ReadString(entry, "URL", "");
  AddRecord(info->name + info->platform + info->version + info->language, info);
}

GameLinkData::GameLinkData() {
  LoadFile(std::string(GameLinkHelper::kBaseFolder) + "game_links.lua", "GameLinks", true);
  const std::string& archive = GameLinkHelper::Instance().archiveFolder;
  if (!archive.empty()) LoadFile(archive + "game_links.lua", "GameLinks", false);
  CloseState();
  Validate();
}

GameLinkData& GameLinkData::Instance() {
  if (!LinkSlot()) LinkSlot().reset(new GameLinkData);
  return *LinkSlot();
}

void GameLinkData::Release() { LinkSlot().reset(); }

std::vector<GameLinkInfo*> GameLinkData::InOrder() const {
  std::vector<GameLinkInfo*> out(GetRecords().begin(), GetRecords().end());
  std::stable_sort(out.begin(), out.end(),
                   [](const GameLinkInfo* a, const GameLinkInfo* b) { return a->position < b->position; });
  return out;
}

void GameLinkData::ReadEntry(const script::LuaObject& entry) {
  const GameLinkHelper& helper = GameLinkHelper::Instance();
  const std::string name = script::ReadString(entry, "Name", "");
  // The first entry of a name wins, silently.
  if (name.empty() || Find(name)) return;
  auto* info = new GameLinkInfo;
  info->name = name;
  info->imageWidgetName = script::ReadString(entry, "ImageWidgetName", "");
  info->textWidgetName = script::ReadString(entry, "TextWidgetName", "");
  info->text = script::ReadString(entry, "Text", "");
  info->imageOff = script::ReadString(entry, "ImageOff", "");
  info->imageOver = script::ReadString(entry, "ImageOver", "");
  info->parent = script::ReadString(entry, "Parent", "");
  info->parentUI = script::ReadString(entry, "ParentUI", "");
  info->uiFile = script::ReadString(entry, "UIFile", "");
  info->closeButton = script::ReadString(entry, "CloseBtn", "");
  info->trailer = script::ReadString(entry, "Trailer", "");
  info->screenshotList = script::ReadString(entry, "ScreenshotList", "");
  info->screenshotPopup = script::ReadString(entry, "ScreenshotPopup", "");
  info->screenshotBaseName = script::ReadString(entry, "ScreenshotBaseName", "");
  info->screenshotCount = script::ReadInt(entry, "ScreenshotCount", 0);
  if (info->text.empty()) info->text = script::ReadString(entry, "Text_" + helper.edition, "");
  GameUrlData& urls = GameUrlData::Instance();
  if (urls.Count() == 0) {
    for (int i = 0; i < 6; ++i) info->urls[i] = script::ReadString(entry, kUrlKeys[i], "");
  } else if (const GameUrlInfo* url = urls.Find(name + helper.platformKey + helper.edition + helper.language)) {
    info->urls[0] = url->url;
  }
  if (!info->trailer.empty()) UIGameLink::Instance().SetHasTrailers();
  info->position = Count();
  AddRecord(name, info);
}

void GameLinkData::Validate() {
  const std::vector<GameLinkInfo*> entries = InOrder();
  std::deque<GameLinkInfo*> work;
  auto queued = [&](GameLinkInfo* e) { return std::find(work.begin(), work.end(), e) != work.end(); };
  for (GameLinkInfo* e : entries) {
    if (!e->parent.empty()) {
      if (GameLinkInfo* parent = Find(e->parent)) {
        e->valid = !e->Url().empty();
        if (std::find(parent->children.begin(), parent->children.end(), e) == parent->children.end())
          parent->children.push_back(e);
        if (!e->Url().empty() || e->uiFile.empty()) work.push_back(e);
      }
    } else {
      e->valid = !e->parentUI.empty() && !e->Url().empty();
    }
  }
  while (!work.empty()) {
    GameLinkInfo* e = work.front();
    work.pop_front();
    if (GameLinkInfo* parent = e->parent.empty() ? nullptr : Find(e->parent)) {
      if (e->valid && (!e->Url().empty() || !e->uiFile.empty())) parent->valid = true;
      if (!queued(parent)) work.push_back(parent);
    }
    std::stable_sort(e->children.begin(), e->children.end(),
                     [](const GameLinkInfo* a, const GameLinkInfo* b) { return a->position < b->position; });
  }
  for (GameLinkInfo* e : entries) {
    if (e->valid) continue;
    const std::string head = "[game links debug] " + e->name;
    if (e->children.empty() && e->Url().empty())
      LOG(MSG_WARNING) << head << " entry will not show because it doesnt have any children or URL";
    else if (!e->parent.empty() && !Find(e->parent))
      LOG(MSG_ERROR) << head << " entry will not show because cannot find parent entry " << e->parent;
    else if (!e->parent.empty() || !e->parentUI.empty())
      LOG(MSG_WARNING) << head << " entry will not show because all its children are invalid";
    else
      LOG(MSG_WARNING) << head
                       << " have neither Parent nor ParentUI and will be disabled unless assigned in the code. Is "
                          "this intentional?";
  }
}

// ---------------------------------------------------------------- links

void UIGameLink::SetCreator(Creator creator) { g_creator = creator; }

UIGameLink& UIGameLink::Instance() {
  if (!g_links) g_links = (g_creator ? g_creator : &MakePlain)();
  return *g_links;
}

void UIGameLink::Release() {
  delete g_links;
  g_links = nullptr;
}

UIGameLink::~UIGameLink() { UIPopupManager::Instance().OnPopupHidden.Unsubscribe(this); }

void UIGameLink::Init() {
  UIPopupManager& popups = UIPopupManager::Instance();
  for (GameLinkInfo* e : GameLinkData::Instance().InOrder()) {
    if (!e->uiFile.empty()) {
      const std::string path = "ui/" + e->uiFile + ".ui";
      UIPopup* p = popups.RegisterPopup(path, e->closeButton);
      if (!p || !p->panel)
        LOG(MSG_ERROR) << path << " file for " << e->name << " entry doesn't exist and will be ignored!";
      else
        p->closable = popupsClosable_ && (!p->cancelOnly || p->cancelWidget);
    }
    if (!e->screenshotPopup.empty() && !popups.GetPopup(e->screenshotPopup, false, false)) {
      const std::string path = "ui/" + e->screenshotPopup + ".ui";
      UIPopup* p = popups.RegisterPopup(path, "exit_btn");
      if (!p || !p->panel)
        LOG(MSG_ERROR) << path << " screenshot popup for " << e->name << " entry doesn't exist!";
      else
        p->closable = popupsClosable_ && (!p->cancelOnly || p->cancelWidget);
    }
  }
  popups.OnPopupHidden.Subscribe(this, &UIGameLink::OnPopupHidden);
}

void UIGameLink::OnPanelLoaded(ui::UIWidget* panel) {
  if (!panel) return;
  GameLinkData& data = GameLinkData::Instance();
  if (data.Count() == 0) {
    std::vector<ui::UIWidget*> upsell;
    panel->ApplyToChildren(upsell, "upsell", "", true);
    for (ui::UIWidget* w : upsell) w->SetVisible(false);
    return;
  }
  for (GameLinkInfo* e : data.InOrder())
    if (!e->parentUI.empty() && util::EqualsNoCase(e->parentUI, panel->GetName())) AddEntryToPanel(panel, e);
}

void UIGameLink::AddEntryToPanel(ui::UIWidget* panel, GameLinkInfo* entry) {
  if (!panel || !entry) return;
  if (ui::UIScrollList* list = AsScrollList(panel->FindChild(kEntryListName))) {
    // The list fills the entry's cell when it shows it.
    if (list->IndexOfData(entry) < 0) list->AddItem(entry);
    return;
  }
  ui::UIWidget* image = entry->imageWidgetName.empty() ? nullptr : panel->FindChild(entry->imageWidgetName);
  ui::UIWidget* text = entry->textWidgetName.empty() ? nullptr : panel->FindChild(entry->textWidgetName);
  if (image && !image->IsVisible()) return;
  if (entry->valid) {
    if (image) image->SetVisible(true);
    FillEntry(panel, entry);
  } else {
    if (image) image->SetVisible(false);
    if (text) text->SetVisible(false);
  }
}

void UIGameLink::FillEntry(ui::UIWidget* widget, GameLinkInfo* entry) {
  if (!widget || !entry) return;
  if (ui::UIWidget* image = entry->imageWidgetName.empty() ? nullptr : widget->FindChild(entry->imageWidgetName)) {
    if (!entry->imageOff.empty()) image->SetStateImage(0, entry->imageOff);
    if (!entry->imageOver.empty()) image->SetStateImage(1, entry->imageOver);
    entries_[image] = entry;
    image->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this](int32_t, ui::UIWidget* w) { OnEntryClicked(w); });
  }
  if (ui::UIWidget* text = entry->textWidgetName.empty() ? nullptr : widget->FindChild(entry->textWidgetName)) {
    text->SetVisible(true);
    text->SetText(entry->text);
  }
  if (!entry->trailer.empty())
    if (ui::UIWidget* trailers = AsStream(widget->FindChild("trailers"))) AddTrailers(trailers, entry, false);
}

GameLinkInfo* UIGameLink::EntryOf(ui::UIWidget* widget) const {
  auto it = entries_.find(widget);
  return it == entries_.end() ? nullptr : it->second;
}

void UIGameLink::OnEntryClicked(ui::UIWidget* widget) {
  if (GameLinkInfo* e = EntryOf(widget)) OpenEntry(e);
}

void UIGameLink::OpenByName(const std::string& name) {
  if (name.empty()) return;
  if (GameLinkInfo* e = GameLinkData::Instance().Find(name)) OpenEntry(e);
  if (hasTrailers_ && !musicStopped_) {
    audio::AudioManager::Instance().StopMusic(true);
    musicStopped_ = true;
  }
}

void UIGameLink::OpenEntry(GameLinkInfo* entry) {
  if (!entry) return;
  if (!entry->valid) {
    LOG(MSG_ERROR) << "Attempt to show an invalid entry!";
    return;
  }
  if (entry->uiFile.empty()) {
    if (urlOpener_) {
      urlOpener_(entry->Url());
    } else if (GameApp* app = GameApp::Instance(); app && app->GetHandler()) {
      // The handler opens web addresses only, and never through a shell.
      app->GetHandler()->OpenURL(entry->Url());
    }
    return;
  }
  UIPopup* popup = UIPopupManager::Instance().ShowPopup(entry->uiFile);
  if (!popup) {
    LOG(MSG_ERROR) << "Cannot start " << entry->uiFile << " popup!";
    return;
  }
  ui::UIWidget* panel = popup->panel;
  if (!panel) {
    LOG(MSG_ERROR) << "Cannot find " << entry->uiFile << " panel!";
    return;
  }
  if (ui::UIScrollList* list = AsScrollList(panel->FindChild(kEntryListName))) {
    list->Clear();
    list->SetCallback(
        ui::UIScrollList::kNotifyFill,
        [](ui::UIScrollList*, ui::UIWidget* cell, void* data, void* self) {
          static_cast<UIGameLink*>(self)->FillEntry(cell, static_cast<GameLinkInfo*>(data));
        },
        this);
  }
  SetupTrailers(panel);
  for (GameLinkInfo* child : entry->children) AddEntryToPanel(panel, child);
  if (ui::UIWidget* trailers = AsStream(panel->FindChild("trailers"))) {
    const size_t clips = GetClips(trailers).size();
    trailers->SetVisible(clips >= 1);
    if (ui::UIWidget* left = panel->FindChild("trailer_left")) left->SetVisible(clips >= 2);
    if (ui::UIWidget* right = panel->FindChild("trailer_right")) right->SetVisible(clips >= 2);
  }
  if (ui::UIScrollList* shots = AsScrollList(entry->screenshotList.empty() ? nullptr
                                                                          : panel->FindChild(entry->screenshotList))) {
    entries_[shots] = entry;
    shots->SetEventHandler(ui::UIWidget::kEventLmbRelease,
                           [this](int32_t, ui::UIWidget* w) { OnScreenshotClicked(w); });
    // A tapped cell takes the click before the list itself sees it.
    shots->SetCallback(
        ui::UIScrollList::kNotifySelect,
        [](ui::UIScrollList* list, ui::UIWidget*, void*, void* self) {
          static_cast<UIGameLink*>(self)->OnScreenshotClicked(list);
        },
        this);
    FillScreenshotList(shots, entry);
  }
  history_.push_back(entry);
}

// -------------------------------------------------------------- trailers

std::vector<UIGameLink::Clip> UIGameLink::GetClips(ui::UIWidget* trailers) const {
  std::vector<Clip> clips;
  if (ui::UIStreamWidget* stream = AsStream(trailers))
    for (const ui::UIStreamWidget::Entry& e : stream->GetQueue())
      clips.push_back(Clip{e.name, static_cast<GameLinkInfo*>(e.user)});
  return clips;
}

int32_t UIGameLink::GetPlayingClip(ui::UIWidget* trailers) const {
  ui::UIStreamWidget* stream = AsStream(trailers);
  if (!stream || stream->GetQueue().empty()) return -1;
  // Before the first clip has started the queue begins with its first.
  return std::max(stream->GetCurrent(), 0);
}

void UIGameLink::SetupTrailers(ui::UIWidget* panel) {
  ui::UIStreamWidget* trailers = AsStream(panel->FindChild("trailers"));
  if (!trailers) return;
  trailers->StopStream();
  trailers->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this](int32_t, ui::UIWidget* w) { OnTrailerClicked(w); });
  trailers->SetEventHandler(ui::UIWidget::kEventClipStarted, [this](int32_t e, ui::UIWidget* w) { OnClipEvent(w, e); });
  trailers->SetEventHandler(ui::UIWidget::kEventClipEnded, [this](int32_t e, ui::UIWidget* w) { OnClipEvent(w, e); });
  if (ui::UIWidget* left = panel->FindChild("trailer_left"))
    left->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this, trailers]() { PreviousTrailer(trailers); });
  if (ui::UIWidget* right = panel->FindChild("trailer_right"))
    right->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this, trailers]() { NextTrailer(trailers); });
}

void UIGameLink::AddTrailers(ui::UIWidget* trailers, GameLinkInfo* entry, bool stopFirst) {
  ui::UIStreamWidget* stream = AsStream(trailers);
  if (!stream || !entry) return;
  if (stopFirst) stream->StopStream();
  std::vector<std::string> names;
  util::Tokenize(names, entry->trailer, ",;|", true);
  for (const std::string& name : names) stream->AddStream(name, entry);
}

void UIGameLink::OnTrailerClicked(ui::UIWidget* widget) {
  const std::vector<Clip> clips = GetClips(widget);
  const int32_t at = GetPlayingClip(widget);
  if (at >= 0 && at < static_cast<int32_t>(clips.size())) OpenEntry(clips[static_cast<size_t>(at)].entry);
}

void UIGameLink::OnClipEvent(ui::UIWidget* widget, int32_t event) {
  UIPopup* popup = UIPopupManager::Instance().FindPopupOfPanel(TopPanel(widget));
  const std::vector<Clip> clips = GetClips(widget);
  const int32_t at = GetPlayingClip(widget);
  if (!popup || !popup->IsShown() || at < 0 || at >= static_cast<int32_t>(clips.size())) return;
  if (GameLinkInfo* e = clips[static_cast<size_t>(at)].entry)
    popup->SetHighlight(e->imageWidgetName, event == ui::UIWidget::kEventClipStarted);
}

void UIGameLink::PreviousTrailer(ui::UIWidget* widget) {
  ui::UIStreamWidget* stream = AsStream(widget);
  const int32_t n = stream ? static_cast<int32_t>(stream->GetQueue().size()) : 0;
  if (n < 2) return;
  stream->SetNextStream((GetPlayingClip(widget) + n - 1) % n);
}

void UIGameLink::NextTrailer(ui::UIWidget* widget) {
  ui::UIStreamWidget* stream = AsStream(widget);
  const int32_t n = stream ? static_cast<int32_t>(stream->GetQueue().size()) : 0;
  if (n < 2) return;
  stream->SetNextStream((GetPlayingClip(widget) + 1) % n);
}

// ------------------------------------------------------------ screenshots

std::string UIGameLink::ScreenshotImage(const GameLinkInfo& entry, int32_t item) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", item + 1);
  return entry.screenshotBaseName + number;
}

void UIGameLink::FillScreenshot(ui::UIWidget* item, const GameLinkInfo& entry, int32_t index) {
  ui::UIWidget* image = item ? item->FindChild("screenshot_image") : nullptr;
  if (!image) return;
  const std::string name = ScreenshotImage(entry, index);
  for (int32_t state = 0; state < 3; ++state) image->SetStateImage(state, name);
}

void UIGameLink::OnScreenshotClicked(ui::UIWidget* list) {
  GameLinkInfo* e = EntryOf(list);
  if (!e || e->screenshotPopup.empty()) return;
  if (e->screenshotBaseName.empty()) {
    LOG(MSG_ERROR) << "No screenshot base name provided for " << e->name;
    return;
  }
  if (e->screenshotCount < 1) {
    LOG(MSG_ERROR) << "Screenshot count is not set for " << e->name;
    return;
  }
  UIPopup* popup = UIPopupManager::Instance().ShowPopup(e->screenshotPopup);
  if (!popup || !popup->panel) return;
  if (ui::UIScrollList* shots = AsScrollList(popup->panel->FindChild(e->screenshotList))) {
    entries_[shots] = e;
    FillScreenshotList(shots, e);
  }
}

void UIGameLink::FillScreenshotList(ui::UIWidget* widget, GameLinkInfo* entry) {
  ui::UIScrollList* list = AsScrollList(widget);
  if (!list || !entry) return;
  list->Clear();
  list->SetCallback(
      ui::UIScrollList::kNotifyFill,
      [](ui::UIScrollList* owner, ui::UIWidget* cell, void* data, void* self) {
        auto* links = static_cast<UIGameLink*>(self);
        if (GameLinkInfo* e = links->EntryOf(owner))
          links->FillScreenshot(cell, *e, static_cast<int32_t>(reinterpret_cast<intptr_t>(data)));
      },
      this);
  // The item data is the screenshot's number from 0.
  for (intptr_t i = 0; i < entry->screenshotCount; ++i) list->AddItem(reinterpret_cast<void*>(i));
}

// ----------------------------------------------------------------- close

void UIGameLink::OnPopupHidden(UIPopup* popup, void* self, intptr_t) {
  auto* links = static_cast<UIGameLink*>(self);
  if (!links->history_.empty() && popup && util::EqualsNoCase(popup->name, links->history_.back()->uiFile))
    links->history_.pop_back();
  links->ResumeMusicWhenDone();
}

void UIGameLink::ResumeMusicWhenDone() {
  if (!history_.empty()) return;
  audio::AudioManager::Instance().ResumeMusic(false);
  musicStopped_ = false;
}

}  // namespace gameflow
