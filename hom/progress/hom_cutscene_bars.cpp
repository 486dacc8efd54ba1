/*
 * Works from a list of entries: Add and Remove edit it, and Tick reads it with progress_ to open,
 * hold or close the bars. Add takes the cursor locks at once through Show, while Remove just
 * shortens the list and leaves the closing to later Ticks. Whatever is taken from other managers
 * is noted in a flag, so it is given back once, even when a message box made Tick return part of
 * it early. Render draws from progress_ and the newest entry. The captions come from a Lua table
 * read at first use.
 */
#include "hom/progress/hom_cutscene_bars.h"

#include <algorithm>
#include <cmath>

#include "app/game_application.h"
#include "app/window_cursor.h"
#include "base/log.h"
#include "core/state_holder.h"
#include "core/utf.h"
#include "core/vec.h"
#include "cutscene/video.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_text.h"

namespace hom {

namespace {

constexpr const char* kSceneFile = "infos/noninteractive_scenes.lua";

std::unique_ptr<NonInteractiveScenesData>& SceneSlot() {
  static std::unique_ptr<NonInteractiveScenesData> table;
  return table;
}

bool gTextsAlive = false;

// An item's entry is keyed by the item's own address, so Remove finds it without touching the
// dying item; an item with no entry has no effect.
void OnItemGone(HOMItem* item, void*, intptr_t) { HOMCutsceneBars::Instance().Remove(item); }

// One of the engine's modal boxes (a question, a message) is in front.
bool ModalPopupVisible() { return gameflow::UIPopupManager::Instance().CountVisible(false, nullptr) > 0; }

}  // namespace

// ------------------------------------------------------------------ the table

NonInteractiveScenesData::NonInteractiveScenesData() {
  script::StateHolder holder;
  if (!holder.LoadScript(kSceneFile)) {
    LOG(MSG_WARNING) << "Error loading script " << kSceneFile << "!!";
    return;
  }
  const script::LuaObject scenes = holder.GetObject("NoninteractiveScenes");
  if (scenes.IsTable()) {
    // Lua lists start at 1, so the loop includes count itself. At most 100000 entries are read,
    // and anything that is not a table or has no name is passed over.
    const int count = std::min(scenes.CountEntries(), 100000);
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = scenes[i];
      if (!entry.IsTable()) continue;
      auto scene = std::make_unique<NonInteractiveSceneInfo>();
      scene->name = script::ReadString(entry, "Name", {});
      if (scene->name.empty()) continue;
      scene->textTop = script::ReadString(entry, "TextTop", {});
      scene->fontTop = script::ReadString(entry, "FontTop", "smallfont");
      scene->textBottom = script::ReadString(entry, "TextBottom", {});
      scene->fontBottom = script::ReadString(entry, "FontBottom", "smallfont");
      const std::string name = scene->name;
      // The set takes the scene over when Insert succeeds; if it refuses, the unique_ptr still
      // owns the scene and frees it.
      if (scenes_.Insert(name, scene.get())) scene.release();
    }
  }
  // The plain names are read second, so a name that already got captions from the first table
  // keeps them. The others get a scene without text, which brings the bars but no captions.
  const script::LuaObject names = holder.GetObject("Cutscenes");
  if (names.IsTable()) {
    const int count = std::min(names.CountEntries(), 100000);
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = names[i];
      if (!entry.IsString()) continue;
      const std::string name = entry.ToString();
      if (name.empty() || scenes_.Contains(name)) continue;
      auto scene = std::make_unique<NonInteractiveSceneInfo>();
      scene->name = name;
      scene->fontTop.clear();
      scene->fontBottom.clear();
      if (scenes_.Insert(name, scene.get())) scene.release();
    }
  }
}

NonInteractiveScenesData& NonInteractiveScenesData::Instance() {
  std::unique_ptr<NonInteractiveScenesData>& slot = SceneSlot();
  if (!slot) slot.reset(new NonInteractiveScenesData);
  return *slot;
}

// Entries in the bars hold plain pointers to scenes found here and Render reads them, so drop the
// table when no entry refers to it.
void NonInteractiveScenesData::Destroy() { SceneSlot().reset(); }

// ------------------------------------------------------------------ the bars

HOMCutsceneBars& HOMCutsceneBars::Instance() {
  // The registry the bars listen to is made first, so that it outlives them
  // at exit, when the bars' end unsubscribes from it.
  HOMItemRegistry::Instance();
  static HOMCutsceneBars bars;
  return bars;
}

HOMCutsceneBars::HOMCutsceneBars() = default;

HOMCutsceneBars::~HOMCutsceneBars() {
  if (subscribed_) HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDestroyed).Unsubscribe(this);
}

void HOMCutsceneBars::DeleteTexts() {
  HOMCutsceneBars& bars = Instance();
  bars.topText_.reset();
  bars.bottomText_.reset();
  gTextsAlive = false;
}

// A key counts once however often it is added, so one Remove is enough. A null scene still brings
// the bars, without captions.
void HOMCutsceneBars::Add(const void* key, const NonInteractiveSceneInfo* scene) {
  for (const Entry& entry : entries_)
    if (entry.key == key) return;
  if (!subscribed_) {
    HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &OnItemGone);
    subscribed_ = true;
  }
  // The entry goes in before Show and Started, so listeners already see IsActive return true.
  entries_.push_back({scene, key});
  if (entries_.size() == 1) {
    Show();
    Started.Fire(this);
  }
  if (!scene) return;
  const bool first = !topText_ && !bottomText_;
  auto make = [] {
    auto text = std::make_unique<ui::UIText>();
    text->SetFont("smallfont");
    text->horzJustify = ui::UIText::kJustifyCentre;
    text->vertJustify = ui::UIText::kJustifyCentre;
    return text;
  };
  if (!scene->textTop.empty() && !topText_) topText_ = make();
  if (!scene->textBottom.empty() && !bottomText_) bottomText_ = make();
  // The shutdown callback is registered when the first text is made; gTextsAlive stops a second
  // registration until DeleteTexts has cleared it.
  if (first && (topText_ || bottomText_) && !gTextsAlive) {
    gTextsAlive = true;
    // The texts hold fonts the application releases at its end.
    if (GameApp* app = GameApp::Instance()) app->AddShutdownCallback([] { Instance().DeleteTexts(); }, true);
  }
}

// An unknown key is ignored. Emptied fires when the last entry leaves, but the locks stay until
// Tick has slid the bars out and called Hide.
void HOMCutsceneBars::Remove(const void* key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->key != key) continue;
    entries_.erase(it);
    if (entries_.empty()) Emptied.Fire(this);
    return;
  }
}

// Every lock pushed here needs one pop in Hide. Class 0 has its own flag because Tick gives it up
// while a message box is in front and takes it again afterwards.
void HOMCutsceneBars::Show() {
  if (shown_) return;
  shown_ = true;
  HOMInteractionManager& locks = HOMInteractionManager::Instance();
  for (int32_t lockClass = 1; lockClass <= 3; ++lockClass) locks.PushCursorLock(lockClass);
  if (!baseLock_) {
    locks.PushCursorLock(0);
    baseLock_ = true;
  }
  if (hideCursor && !cursorHidden_) {
    WindowCursor::Instance().SetShown(false, false);
    cursorHidden_ = true;
  }
}

// Undoes just what the flags say is still taken. The interface is not handled here: callers go
// through ReleaseInterface first.
void HOMCutsceneBars::Hide() {
  if (!shown_) return;
  shown_ = false;
  HOMInteractionManager& locks = HOMInteractionManager::Instance();
  for (int32_t lockClass = 1; lockClass <= 3; ++lockClass) locks.PopCursorLock(lockClass);
  if (baseLock_) {
    locks.PopCursorLock(0);
    baseLock_ = false;
  }
  if (cursorHidden_) {
    WindowCursor::Instance().SetShown(true, false);
    cursorHidden_ = false;
  }
  if (WindowCursorManager* cursors = WindowCursorManager::Instance()) cursors->RequestDefaultCursor(false, false);
}

// Switches the interface back on only if the bars switched it off, so an interface disabled by
// someone else stays as it is.
void HOMCutsceneBars::ReleaseInterface() {
  if (interfaceOff_ && ui::UIManagerAlive) ui::UIManager::Instance().uiEnabled = true;
  interfaceOff_ = false;
}

// While entries exist the bars open or stay open; once the list is empty they wait out the hold
// time and close. A scene added during the closing slide carries on from the current progress_,
// and Opened fires again when it reaches 1.
void HOMCutsceneBars::Tick(float dt) {
  if (!entries_.empty()) {
    if (progress_ < 1.0f) {
      progress_ += dt * speed;
      if (progress_ >= 1.0f) {
        progress_ = 1.0f;
        Opened.Fire(this);
      }
    }
    // The hold restarts on each frame that has an entry, so it measures the time since the last
    // one left.
    if (holdTime > 0.0f) hold_.Start(holdTime);
    if (ModalPopupVisible()) {
      // A box in front of the scene needs the interface and the pointer.
      ReleaseInterface();
      if (cursorHidden_) {
        WindowCursor::Instance().SetShown(true, false);
        cursorHidden_ = false;
      }
      if (baseLock_) {
        HOMInteractionManager::Instance().PopCursorLock(0);
        baseLock_ = false;
      }
      return;
    }
    // The interface is taken above 0.99 and, when closing, released below 0.9. Checking uiEnabled
    // first keeps interfaceOff_ true to what the bars themselves did.
    if (hideInterface && progress_ > 0.99f && ui::UIManagerAlive && ui::UIManager::Instance().uiEnabled) {
      ui::UIManager::Instance().uiEnabled = false;
      interfaceOff_ = true;
    }
    if (hideCursor) {
      if (!cursorHidden_) {
        WindowCursor::Instance().SetShown(false, false);
        cursorHidden_ = true;
      }
    } else if (!cursorName.empty()) {
      if (WindowCursorManager* cursors = WindowCursorManager::Instance())
        cursors->RequestCursorByName(cursorName, true, false);
    }
    if (!baseLock_) {
      HOMInteractionManager::Instance().PushCursorLock(0);
      baseLock_ = true;
    }
    return;
  }
  // A message box also pauses the closing slide, so the locks are not given back beneath it.
  if (!shown_ || ModalPopupVisible()) return;
  if (holdTime > 0.0f && progress_ > 0.0f) {
    hold_.Tick(dt);
    if (!hold_.IsExpired()) return;
  }
  // With speed 1 the bars open in one second and close in half a second: a frame of 0.1 s adds 0.1
  // on the way in and takes 0.2 on the way out.
  progress_ -= speed * 2.0f * dt;
  if (progress_ <= 0.0f) progress_ = 0.0f;
  if (interfaceOff_ && progress_ < 0.9f) ReleaseInterface();
  if (progress_ <= 0.0f) {
    Hide();
    Closed.Fire(this);
  }
}

void HOMCutsceneBars::Render() {
  shownTop_.clear();
  shownBottom_.clear();
  if (progress_ <= 0.0f) return;
  Graphics* g = Graphics::Instance();
  if (drawBars && g) {
    // The bars keep their full height and fade with progress_ as alpha. With barHeight 0.15 the
    // lower one starts at 0.85; two quads of six vertices make the 12 drawn.
    const uint32_t colour = math::PackColor(0.0f, 0.0f, 0.0f, progress_);
    ScreenVertex* v = Graphics::GetScratchVertices();
    const math::Vec2 size{1.0f, barHeight};
    BuildScreenQuad({0.0f, 0.0f}, size, {0.0f, 0.0f}, {1.0f, 1.0f}, colour, v);
    BuildScreenQuad({0.0f, 1.0f - barHeight}, size, {0.0f, 0.0f}, {1.0f, 1.0f}, colour, v + 6);
    g->SetTexture(0, nullptr);
    g->DrawArray(v, 12, Graphics::kTriangleList);
  }
  // The captions wait until the bars are nearly opaque and belong to the entry added last. When
  // that one is removed, the one before it shows again.
  if (progress_ <= 0.95f || entries_.empty()) return;
  const NonInteractiveSceneInfo* scene = entries_.back().scene;
  if (!scene) return;
  auto caption = [&](ui::UIText* text, const std::string& words, const std::string& font, float top,
                     std::string& shown) {
    if (!text || words.empty()) return;
    text->SetFont(font.empty() ? std::string("smallfont") : font);
    text->SetBox({0.0f, top}, {1.0f, barHeight});
    text->SetText(util::ToWide(words));
    shown = words;
    text->Render({0.0f, 0.0f}, 1.0f);
  };
  caption(topText_.get(), scene->textTop, scene->fontTop, 0.0f, shownTop_);
  caption(bottomText_.get(), scene->textBottom, scene->fontBottom, 1.0f - barHeight, shownBottom_);
}

// Without restore the list is emptied and Tick slides the bars out as usual. With it everything is
// given back at once. Emptied, and Closed with restore, fire even if nothing was showing, so
// listeners must accept that.
void HOMCutsceneBars::Reset(bool restore) {
  entries_.clear();
  Emptied.Fire(this);
  if (!restore) return;
  ReleaseInterface();
  Hide();
  progress_ = 0.0f;
  Closed.Fire(this);
}

// A skip counts only when the bars are fully open, which Tick marks by setting progress_ to
// exactly 1.
void HOMCutsceneBars::SkipNow() {
  if (entries_.empty()) return;
  if (std::fabs(progress_ - 1.0f) <= 0.00001f) StopVideos(forceStop);
}

// True means that the key is a skip key, not that a video was stopped. A skipKey of 0 stands for
// no key, so it never matches.
bool HOMCutsceneBars::SkipByKey(int32_t key) {
  if (!anyKeySkips && (skipKey == 0 || key != skipKey)) return false;
  SkipNow();
  return true;
}

bool HOMCutsceneBars::SkipByClick() {
  if (!clickSkips) return false;
  SkipNow();
  return true;
}

void HOMCutsceneBars::StopVideos(bool force) {
  const std::vector<HOMItem*>& live = HOMItemRegistry::Instance().GetLiveItems();
  for (const Entry& entry : entries_) {
    HOMItem* item = const_cast<HOMItem*>(static_cast<const HOMItem*>(entry.key));
    // The key is compared as an address with the live items before it is used as an item; keys
    // that are not live items are skipped here.
    if (!HOMItemRegistry::ContainsPointer(live, item)) continue;
    auto* video = dynamic_cast<HOMItemVideo*>(item);
    if (!video || !video->GetVideo()) continue;
    // A scene marked skippable stops on any skip; the others only when the
    // game forces it. A stopped scene goes to its end at once, passing its
    // keys, so that what they do (hide the layer, run the room's actions)
    // is done and it lets the bars go; cut off where it stood it would
    // hold them for good.
    const bool allows = video->IsSkippable();
    if (allows || force) {
      cutscene::Video* scene = video->GetVideo();
      scene->SetTime(scene->GetPlayLength());
    }
  }
}

}  // namespace hom
