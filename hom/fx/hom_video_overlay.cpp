/*
 * Plays one video over a room from either a cached cutscene entry or a Theora stream, whichever
 * SetVideo managed to load. SetVideo comes first, because Setup and Open read the record and name
 * it stores. Tick then advances the source and calls Close when it ends. Without edge panels Close
 * finishes through the base class; with them it starts their slide out, and a later part of Tick
 * sets finished. While a helper item stands in the room, Render draws only from that helper's
 * callback.
 */
#include "hom/fx/hom_video_overlay.h"

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_cache.h"
#include "gfx/graphics.h"
#include "gfx/theora_stream.h"
#include "hom/data/effect_data.h"
#include "hom/play/item/hom_item_render_helper.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_moviewidget.h"

namespace hom {

namespace {

constexpr int32_t kUnsetLayer = -9998;
constexpr uint32_t kFirstFrameWaitMs = 10;
constexpr int32_t kFirstFrameTries = 25;

}  // namespace

// ------------------------------------------------------------------ sliding panels

VideoOverlayUIPanel::VideoOverlayUIPanel(ui::UIWidget* owner, const std::string& child, const math::Vec2& dir)
    : panel(owner), childName(child), direction(dir) {
  // The initializer list has already set panel, childName and direction, which Attach reads.
  Attach();
}

VideoOverlayUIPanel::~VideoOverlayUIPanel() {
  // The panel outlives this object and may be found again by name. Left off screen, the widget
  // would give the next Attach a wrong resting place.
  if (widget) widget->SetPos(inPos);
}

void VideoOverlayUIPanel::Attach() {
  widget = panel ? panel->FindChild(childName) : nullptr;
  if (!widget) return;
  inPos = widget->GetRelativePos();
  // The resting place shifted by one whole unit: a widget at (0.25, 0) with direction (0, -1) gets
  // outPos (0.25, -1).
  outPos = inPos + direction;
}

// ------------------------------------------------------------------ overlay

HOMOverlay* CreateVideoOverlay(const std::string& video, const std::string& kind, HOMRoom* room) {
  auto* overlay = new HOMVideoOverlay();
  if (!overlay->SetVideo(video, kind)) {
    delete overlay;
    return nullptr;
  }
  overlay->Setup(room);
  return overlay;
}

HOMVideoOverlay::HOMVideoOverlay() : HOMOverlay("video", nullptr) { type = kTypeVideo; }

HOMVideoOverlay::~HOMVideoOverlay() {
  // The helper goes first because its callbacks hold this overlay's pointer. The destroy callback
  // follows while the stream and entry still exist, so it can still read them.
  RemoveHelper();
  if (onDestroy_) onDestroy_(this, onDestroyArgument_);
  if (uiPanel_) uiPanel_->Hide();
  panels_.clear();
  stream_.reset();
  // The entry came from the cache by Acquire, so it is handed back there and not deleted.
  if (entry_) cutscene::VFXEntryCache::Instance().Release(entry_);
}

bool HOMVideoOverlay::SetVideo(const std::string& name, const std::string& kind) {
  if (name.empty()) return false;
  VideoOverlayData* table = VideoOverlayData::Instance();
  info_ = table ? table->GetRecords().Find(name) : nullptr;
  videoName_ = name;
  // The record's type wins over the caller's kind. Without a record the video counts as skippable.
  kind_ = info_ && !info_->type.empty() ? info_->type : !kind.empty() ? kind : std::string("video");
  skippable_ = !(info_ && info_->disableSkip);
  if (util::EqualsNoCase(kind_, "stream")) {
    // The clip player's worker threads log as well.
    util::Log::Instance().SetThreadSafe(true);
    Graphics* g = Graphics::Instance();
    ::Image* image = g ? g->NewVideoStream(name) : nullptr;
    auto* opened = dynamic_cast<TheoraStream*>(image);
    // The cast fails for a null image and for one of another class; deleting image covers both. A
    // stream with neither a clip nor a pending name is dropped too, so SetVideo returns false.
    if (!opened) {
      delete image;
    } else if (!opened->HasClip() && opened->GetPendingName().empty()) {
      delete opened;
    } else {
      stream_.reset(opened);
      stream_->WaitForFrame(kFirstFrameWaitMs, kFirstFrameTries);
      // Tick closes the overlay when the stream reports it is done, so it must not loop. It stays
      // paused until a Tick with a positive dt.
      stream_->SetLooping(false);
      stream_->SetPaused(true);
    }
  } else {
    entry_ = cutscene::VFXEntryCache::Instance().Acquire(kind_, name);
    if (entry_) {
      entry_->canSkip = skippable_;
      entry_->paused = false;
      entry_->Tick(0.0f, true);
    }
  }
  return stream_ || entry_;
}

void HOMVideoOverlay::Setup(HOMRoom* room) {
  // Without an embedding there is no helper, and the video is drawn by the overlay's own passes.
  if (!room || !info_ || (info_->embedItem.empty() && info_->embedLayer < 0)) return;
  int32_t layer = info_->embedLayer;
  if (!info_->embedItem.empty()) {
    if (HOMItem* item = room->FindItem(info_->embedItem)) {
      // One layer below the item keeps the item in front: an item on layer 12 puts the video on
      // 11. If the item is missing or its layer unset, the record's embedLayer stands.
      if (item->Layer != kUnsetLayer) layer = item->Layer - 1;
    } else {
      LOG(MSG_BADDATA) << "Could not find item '" << info_->embedItem << "' in room!!";
    }
  }
  math::Vec2 min, max;
  room->GetViewBounds(min, max);
  util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // View bounds are fractions of the screen and the helper takes pixels. With a width of 1024,
  // bounds from -0.125 to 1.125 give x = -128 and a width of 1280.
  const auto w = static_cast<float>(screen.width);
  const auto h = static_cast<float>(screen.height);
  auto* helper = new HOMItemRenderHelper(room);
  helper->Init("_" + videoName_ + "_render_helper", std::string(), static_cast<int32_t>(min.x * w),
               static_cast<int32_t>(min.y * h), static_cast<int32_t>((max.x - min.x) * w),
               static_cast<int32_t>((max.y - min.y) * h), layer, std::string());
  helper->SetDrawCallback(&DrawHelper, this);
  helper->SetReleaseCallback(&ForgetHelper, this);
  helper_ = helper;
  helperRoom_ = room;
  room->GetItems().Add(helper);
  room->SortItemsByLayer(!room->GetItems().IsLocked());
}

void HOMVideoOverlay::DrawHelper(HOMItemRenderHelper* item, const math::Vec2& offset, float scale, void* owner) {
  (void)item;
  auto* self = static_cast<HOMVideoOverlay*>(owner);
  // Render returns early while a helper exists unless this flag is up, so it must be set around
  // the call and dropped straight after.
  self->helperDrawing_ = true;
  self->Render(offset, {scale, scale});
  self->helperDrawing_ = false;
}

void HOMVideoOverlay::ForgetHelper(HOMItemRenderHelper* item, void* owner) {
  auto* self = static_cast<HOMVideoOverlay*>(owner);
  // If the room lets go of the helper first, this keeps the overlay from touching it later.
  if (self->helper_ == item) self->helper_ = nullptr;
}

void HOMVideoOverlay::RemoveHelper() {
  if (!helper_) return;
  HOMItemRenderHelper* helper = helper_;
  // Cleared before the helper is touched, so a release callback arriving from here on finds
  // nothing to forget. The helper is only marked deleted, since the room's item list still holds
  // it.
  helper_ = nullptr;
  helper->ClearTargets();
  helper->SetDeleted(true);
}

void HOMVideoOverlay::Open(const std::string& openAnim, const std::string& background) {
  (void)openAnim;
  (void)background;
  // Opening again must not attach a second set of sliding panels to the same widgets.
  if (!built_) {
    built_ = true;
    BuildUI();
  }
  HOMOverlay::Open("", "");
}

void HOMVideoOverlay::BuildUI() {
  if (!info_ || info_->uiPanel.empty()) return;
  ui::UIManager& uim = ui::UIManager::Instance();
  uiPanel_ = uim.FindPanel(info_->uiPanel);
  if (!uiPanel_) uiPanel_ = uim.LoadPanel("ui/" + info_->uiPanel + ".ui");
  if (!uiPanel_) return;
  const std::pair<const char*, math::Vec2> edges[] = {{"panel_top", {0.0f, -1.0f}},
                                                      {"panel_bottom", {0.0f, 1.0f}},
                                                      {"panel_left", {-1.0f, 0.0f}},
                                                      {"panel_right", {1.0f, 0.0f}}};
  for (const auto& [child, direction] : edges) {
    auto sliding = std::make_unique<VideoOverlayUIPanel>(uiPanel_, child, direction);
    // Edge widgets are optional; a panel may have any of the four or none. With none, closing
    // needs no slide.
    if (!sliding->widget) continue;
    sliding->SlideIn();
    panels_.push_back(std::move(sliding));
  }
  if (!info_->text.empty()) {
    std::vector<std::string> pieces;
    // A text of "title[Hello];hint[Wait]" sets "Hello" on the child title and "Wait" on hint.
    // Names without a widget are skipped.
    util::Tokenize(pieces, info_->text, ",;|");
    for (const std::string& piece : pieces) {
      std::string widgetName, text;
      util::SplitBracket(piece, widgetName, text, '[', ']');
      if (ui::UIWidget* w = uiPanel_->FindChild(widgetName)) w->SetText(text);
    }
  }
  uiPanel_->Show();
  uim.BringToFront(uiPanel_);
}

void HOMVideoOverlay::Tick(float dt) {
  if (finished) return;
  HOMOverlay::Tick(dt);
  if (entry_) {
    if (closeRequested) {
      // A zero step holds the picture still while the panels slide out.
      entry_->Tick(0.0f, false);
    } else {
      entry_->Tick(dt, false);
      if (!entry_->looping && entry_->IsAtEnd()) Close("");
    }
  }
  if (stream_) {
    if (closeRequested) {
      stream_->SetPaused(true);
      stream_->Update();
    } else {
      stream_->Update();
      // The movie stands still whenever game time does, as it keeps its own pace and takes no dt.
      stream_->SetPaused(dt <= 0.0f);
      if (stream_->IsDone()) Close("");
    }
  }
  int32_t moving = 0;
  for (auto& sliding : panels_) {
    sliding->Tick(dt);
    if (sliding->state == ui::UIGenSlidingPanel::kSlidingIn || sliding->state == ui::UIGenSlidingPanel::kSlidingOut)
      ++moving;
  }
  // Panels resting after their slide in also count as not moving, so closingPanels_ is what tells
  // the end from the middle of the video.
  if (closingPanels_ && moving == 0) {
    RemoveHelper();
    finished = true;
  }
}

void HOMVideoOverlay::Close(const std::string& closeAnim) {
  (void)closeAnim;
  // A second Close during the slide must not start it again.
  if (finished || closingPanels_) return;
  closeRequested = true;
  if (panels_.empty()) {
    RemoveHelper();
    HOMOverlay::Close("");
    return;
  }
  closingPanels_ = true;
  for (auto& sliding : panels_) sliding->SlideOut();
}

void HOMVideoOverlay::Render(const math::Vec2& position, const math::Vec2& scale) {
  if (helper_ && !helperDrawing_) return;
  if (info_ && info_->renderOverUI) return;
  DrawVideo(position, scale);
}

void HOMVideoOverlay::RenderOverlay(const math::Vec2& position, const math::Vec2& scale) {
  // When there is no helper, renderOverUI picks either this pass or Render, so the video is drawn
  // once per frame. Without a record Render does it.
  if (helper_ || !info_ || !info_->renderOverUI) return;
  DrawVideo(position, scale);
}

void HOMVideoOverlay::DrawVideo(const math::Vec2& position, const math::Vec2& scale) {
  if (stream_ && stream_->IsReady()) {
    // The caller's position is an offset to subtract before scaling: an overlay at 0.5 with offset
    // 0.25 and scale 2 lands at 0.5.
    const math::Vec2 at = (this->position - position) * scale.x;
    const math::Vec2 size{this->scale.x * scale.x, this->scale.y * scale.y};
    ui::DrawVideoQuad(*stream_, at, size, {0.0f, 0.0f}, {stream_->GetUExtent(), stream_->GetVExtent()}, 0xFFFFFFFFu);
  }
  if (entry_) entry_->Render(position, scale.x);
}

bool HOMVideoOverlay::Skip(bool secondary) {
  // This only raises a request on the entry. A stream has no entry, so a click leaves it playing,
  // yet the result is true in every case.
  if (skippable_ && !secondary && entry_ && entry_->canSkip) entry_->skipRequested = true;
  return true;
}

bool HOMVideoOverlay::OnPointerClick(int32_t index, const math::Vec2& position, bool secondary) {
  (void)index;
  (void)position;
  return Skip(secondary);
}

bool HOMVideoOverlay::OnSceneClick(const math::Vec2& position, bool secondary) {
  (void)position;
  return Skip(secondary);
}

}  // namespace hom
