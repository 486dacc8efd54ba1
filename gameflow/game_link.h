#pragma once
// The links panel: a tree of outside links (more games) from data. Link
// entries have an image, a text, optional trailer clips and screenshot
// galleries, and belong to groups shown as popups. A click on a link opens
// its address in the system's browser through the window handler; a click
// on a group opens the group's popup with its children. The entries come
// from "game_links.lua" and the addresses from "urls.lua" in "distro/" and,
// when the optional archive "moregames.arc" is there, in its
// "moregames_distro/" too.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/state_data.h"

namespace ui {
class UIWidget;
}

namespace gameflow {

class UIPopup;

// What the links are read with: set up once at application start-up.
class GameLinkHelper {
 public:
  static GameLinkHelper& Instance();
  // Once; with skipArchiveTest the optional archive is not looked for.
  void Startup(bool skipArchiveTest);
  // Back to the state before start-up (tests, reloads).
  void Reset();

  bool IsInitialised() const { return initialised; }
  // "distro/", and the archive's folder once it is mounted.
  static constexpr const char* kBaseFolder = "distro/";
  std::string archiveFolder;
  std::string platformKey = "Win32Url";
  std::string edition = "se";
  std::string language = "english";
  // Sprite lists the loading screen loads besides the application's own.
  std::vector<std::string> spriteLists;
  bool initialised = false;
};

struct GameLinkInfo {
  std::string name;
  std::string imageWidgetName;
  std::string textWidgetName;
  std::string text;
  std::string imageOff;
  std::string imageOver;
  std::string parent;
  std::string parentUI;
  std::string uiFile;
  std::string closeButton;
  std::string trailer;
  std::string screenshotList;
  std::string screenshotPopup;
  std::string screenshotBaseName;
  int32_t screenshotCount = 0;
  // One address per platform key; index 0 is this platform's.
  std::string urls[6];
  bool valid = false;
  int32_t position = 0;
  std::vector<GameLinkInfo*> children;

  const std::string& Url() const { return urls[0]; }
};

struct GameUrlInfo {
  std::string name;
  std::string platform;
  std::string version;
  std::string language;
  std::string url;
};

class GameUrlData : public script::StateDataAbstract<GameUrlInfo> {
 public:
  static GameUrlData& Instance();
  static void Release();
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  GameUrlData();
};

class GameLinkData : public script::StateDataAbstract<GameLinkInfo> {
 public:
  static GameLinkData& Instance();
  static void Release();
  void ReadEntry(const script::LuaObject& entry) override;
  // The entries in reading order.
  std::vector<GameLinkInfo*> InOrder() const;

 private:
  GameLinkData();
  void Validate();
};

class UIGameLink {
 public:
  // The creator of the one links object; null restores the plain one.
  using Creator = UIGameLink* (*)();
  static void SetCreator(Creator creator);
  static UIGameLink& Instance();
  // Deletes the links object (tests, reloads); the next Instance makes one.
  static void Release();

  virtual ~UIGameLink();
  // Once, when the main menu is set up: the group and screenshot popups.
  virtual void Init();
  virtual void OpenByName(const std::string& name);
  virtual void OnEntryClicked(ui::UIWidget* widget);
  virtual void OnTrailerClicked(ui::UIWidget* widget);
  virtual void OnClipEvent(ui::UIWidget* widget, int32_t event);
  virtual void OnReservedFirst() {}
  virtual void PreviousTrailer(ui::UIWidget* widget);
  virtual void NextTrailer(ui::UIWidget* widget);
  virtual void OnScreenshotClicked(ui::UIWidget* list);
  virtual void SetPopupsClosable(bool on) { popupsClosable_ = on; }
  virtual bool ArePopupsClosable() { return popupsClosable_; }
  virtual void OpenEntry(GameLinkInfo* entry);
  virtual void OnReservedSecond() {}
  virtual void AddEntryToPanel(ui::UIWidget* panel, GameLinkInfo* entry);
  virtual void FillEntry(ui::UIWidget* widget, GameLinkInfo* entry);
  virtual void AddTrailers(ui::UIWidget* trailers, GameLinkInfo* entry, bool stopFirst);

  // Every panel the UI manager has just loaded.
  void OnPanelLoaded(ui::UIWidget* panel);

  // The clips of a trailers widget (name and entry) and the one playing.
  struct Clip {
    std::string name;
    GameLinkInfo* entry = nullptr;
  };
  std::vector<Clip> GetClips(ui::UIWidget* trailers) const;
  // The clip playing (the first before any started); -1 without clips.
  int32_t GetPlayingClip(ui::UIWidget* trailers) const;
  // The image name of screenshot item n (0 first) of an entry.
  static std::string ScreenshotImage(const GameLinkInfo& entry, int32_t item);
  // Fills a screenshot item's "screenshot_image".
  void FillScreenshot(ui::UIWidget* item, const GameLinkInfo& entry, int32_t index);
  // A screenshot scroll list emptied and given one item per screenshot.
  void FillScreenshotList(ui::UIWidget* list, GameLinkInfo* entry);

  // Where addresses go: the window handler's URL operation unless replaced.
  void SetUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }

  const std::vector<GameLinkInfo*>& GetHistory() const { return history_; }
  bool HasTrailers() const { return hasTrailers_; }
  void SetHasTrailers() { hasTrailers_ = true; }
  bool IsMusicStopped() const { return musicStopped_; }
  // The entry a widget stands for (its image widget).
  GameLinkInfo* EntryOf(ui::UIWidget* widget) const;

 protected:
  UIGameLink() = default;
  static void OnPopupHidden(UIPopup* popup, void* self, intptr_t);
  void SetupTrailers(ui::UIWidget* panel);
  void ResumeMusicWhenDone();

  std::vector<GameLinkInfo*> history_;
  bool hasTrailers_ = false;
  bool musicStopped_ = false;
  bool popupsClosable_ = false;
  std::map<const ui::UIWidget*, GameLinkInfo*> entries_;
  std::function<void(const std::string&)> urlOpener_;
};

}  // namespace gameflow
