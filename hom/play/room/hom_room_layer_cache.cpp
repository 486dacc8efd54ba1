#include "hom/play/room/hom_room_layer_cache.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "core/screen_metrics.h"
#include "gfx/dx9_device_context.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "gfx/surface.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/item/hom_hotspot.h"
#include "hom/play/item/hom_item_glow.h"
#include "hom/play/item/hom_item_sprite.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "platform/gfx/device.h"
#include "platform/gfx/types.h"

namespace hom {

namespace {

// As the item's own drawing decides that it shows nothing.
constexpr float kLeastShownPart = 0.001f;

// The colour blends as it does on the screen; the coverage adds up as
// (1 - a) of what lay below is kept.
void SumCoverage(bool on) {
  platform::gfx::Device* device = gfx::CurrentDevice();
  if (!device) return;
  device->SetRenderState(platform::gfx::RenderState::kSeparateAlphaBlendEnable, on ? 1 : 0);
  if (!on) return;
  device->SetRenderState(platform::gfx::RenderState::kSrcBlendAlpha, platform::gfx::kBlendOne);
  device->SetRenderState(platform::gfx::RenderState::kDestBlendAlpha, platform::gfx::kBlendInvSrcAlpha);
}

}  // namespace

int64_t HOMRoomLayerCache::Saving(const Run& run, int64_t screen) {
  // Laying a picture without blending costs about half of drawing it.
  const int64_t unblended = run.area * 4 >= screen ? run.area / 2 : 0;
  return run.covered - run.area + unblended;
}

HOMRoomLayerCache::~HOMRoomLayerCache() { Release(); }

void HOMRoomLayerCache::Release() {
  for (Picture& p : pictures_)
    if (p.image) ReleaseImageCache(p.image);
  pictures_.clear();
  seen_.clear();
  seenNext_.clear();
  if (groundLaid_) ReleaseImageCache(groundLaid_);
  groundLaid_ = nullptr;
  groundLaidFrom_ = nullptr;
  groundReady_ = false;
}

bool HOMRoomLayerCache::LookOf(HOMItem* item, const math::Vec2& offset, float scale, Look& look, Rect& rect) {
  if (typeid(*item) != typeid(HOMItemSprite)) return false;
  auto* s = static_cast<HOMItemSprite*>(item);
  const ui::UISprite& sprite = s->sprite;
  if (s->IsAnimated() || s->BlendMode != 0 || sprite.additive || s->ExternallyDrawn || s->ForcedGlow) return false;
  if (s->Rotation != 0.0f || sprite.angle != 0.0f || sprite.orientation != ui::UISprite::kOrientNone) return false;
  if (!s->ActionQueue.empty()) return false;
  if (s->CurrentGlow && s->CurrentGlow->IsActive()) return false;
  if (s->Glowing && s->Room && s->Room->IsHovered(s)) return false;
  if (s->State && (s->State->IsDragged() || s->State->dragEffect)) return false;
  math::Vec2 delta;
  if (HOMMinigameServices::Get().DragDelta(s, delta)) return false;

  look.item = s;
  look.image = sprite.image;
  look.instance = sprite.instance;
  look.frame = sprite.GetFrameIndex();
  look.uv1 = sprite.uv1;
  look.uv2 = sprite.uv2;
  look.inset = sprite.texelInset;
  look.position = s->Position;
  look.size = s->Size;
  look.pivot = s->Pivot;
  look.offset = offset;
  look.colour = s->Color;
  look.rotation = s->Rotation;
  look.scale = s->Scale;
  look.alpha = s->Alpha;
  look.zoom = scale;
  look.orientation = sprite.orientation;
  look.mirrorU = sprite.mirrorU;
  look.flagA = sprite.frameFlagA;
  look.flagB = sprite.frameFlagB;
  look.pointSampling = sprite.pointSampling;
  look.insetEnabled = sprite.insetEnabled;
  look.hasPivot = s->HasPivot;
  look.visible = !s->TempInvisible && s->Visible && s->Alpha >= kLeastShownPart && s->Scale >= kLeastShownPart &&
                 sprite.HasImage();

  rect = {};
  if (!look.visible) return true;
  // Where the sprite's quad lands, as the item's drawing places it, grown by
  // a pixel for the filtering at its edges.
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
  const math::Vec2 size = s->Size * s->Scale * scale;
  const math::Vec2 pos = ((s->Position - offset) + s->Size * ((1.0f - s->Scale) * 0.5f)) * scale;
  const auto clampTo = [](float v, float hi) { return static_cast<int32_t>(std::clamp(v, 0.0f, hi)); };
  rect.x0 = clampTo(std::floor(pos.x * w) - 1.0f, w);
  rect.y0 = clampTo(std::floor(pos.y * h) - 1.0f, h);
  rect.x1 = clampTo(std::ceil((pos.x + size.x) * w) + 1.0f, w);
  rect.y1 = clampTo(std::ceil((pos.y + size.y) * h) + 1.0f, h);
  if (rect.x1 <= rect.x0 || rect.y1 <= rect.y0) rect = {};
  return true;
}

bool HOMRoomLayerCache::LiesOutside(HOMItem* item, const math::Vec2& offset, float scale, int32_t width,
                                     int32_t height) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // The layer's rectangle is clamped to the screen.
  if (!item || width <= 0 || height <= 0 || static_cast<uint32_t>(width) > m.width ||
      static_cast<uint32_t>(height) > m.height)
    return false;
  Look look;
  Rect rect;
  if (!LookOf(item, offset, scale, look, rect)) return false;
  return rect.Area() <= 0 || !rect.Meets({0, 0, width, height});
}

void HOMRoomLayerCache::VisibleEntries(SceneItemList<HOMItem>& items, const math::Vec2& offset, float scale,
                                       std::vector<Entry>& out) {
  out.clear();
  for (size_t i = 0; i < items.items.size(); ++i) {
    HOMItem* item = items.items[i];
    if (!item || !item->IsVisible()) continue;
    Entry e;
    e.index = i;
    e.known = LookOf(item, offset, scale, e.look, e.rect);
    out.push_back(e);
  }
}

bool HOMRoomLayerCache::ShownOf(SceneItemList<HOMItem>& items, const Entry& entry, Shown& out) {
  if (!entry.known || !entry.look.visible || entry.index >= items.items.size()) return false;
  auto* s = static_cast<HOMItemSprite*>(items.items[entry.index]);
  Image* image = s ? s->sprite.image : nullptr;
  if (!image || image->GetName().empty()) return false;
  out.picture = image->GetName();
  const Surface* surface = image->GetSurface();
  out.fileSize = surface ? surface->fileSize : 0;
  out.look = entry.look;
  out.look.item = nullptr;
  out.look.image = nullptr;
  out.look.instance = nullptr;
  return true;
}

bool HOMRoomLayerCache::ShownOf(SceneItemList<HOMItem>& items, const std::vector<Entry>& order, size_t first,
                                size_t count, std::vector<Shown>& out) {
  out.clear();
  if (first + count > order.size()) return false;
  out.resize(count);
  for (size_t k = 0; k < count; ++k)
    if (!ShownOf(items, order[first + k], out[k])) return false;
  return true;
}

bool HOMRoomLayerCache::Known::ForThisScreen() const {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  return width == m.width && height == m.height;
}

HOMRoomLayerCache::Known* HOMRoomLayerCache::FindKnown(const std::vector<Shown>& layers) {
  for (Known& k : known_)
    if (k.ForThisScreen() && k.layers == layers) return &k;
  return nullptr;
}

void HOMRoomLayerCache::Remember(Known known) {
  if (Known* same = FindKnown(known.layers)) {
    *same = std::move(known);
    return;
  }
  if (known_.size() >= kMaxKnown) known_.erase(known_.begin());
  known_.push_back(std::move(known));
}

size_t HOMRoomLayerCache::KnownOpaqueGround(SceneItemList<HOMItem>& items, const std::vector<Entry>& order) {
  std::vector<Shown> layers;
  for (const Known& k : known_) {
    if (!k.coversScreen || k.layers.empty() || !k.ForThisScreen()) continue;
    if (ShownOf(items, order, 0, k.layers.size(), layers) && layers == k.layers) return layers.size();
  }
  return 0;
}

uint32_t HOMRoomLayerCache::SameFramesOf(const Look& look) {
  uint32_t same = 0;
  // The items come in the same order frame after frame: look on from where
  // the last one was found.
  const size_t n = seen_.size();
  for (size_t k = 0; k < n; ++k) {
    const size_t at = (seenCursor_ + k) % n;
    if (seen_[at].look.item != look.item) continue;
    if (seen_[at].look == look) same = std::min(seen_[at].sameFrames + 1, kSettleFrames);
    seenCursor_ = at + 1;
    break;
  }
  seenNext_.push_back({look, same});
  return same;
}

bool HOMRoomLayerCache::TakeOpaqueArea(int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) {
  if (opaque_.Area() <= 0) return false;
  x0 = opaque_.x0;
  y0 = opaque_.y0;
  x1 = opaque_.x1;
  y1 = opaque_.y1;
  opaque_ = {};
  return true;
}

namespace {

// The item's own drawing, but for what a hidden layer's drawing leaves
// behind for hit tests.
void KeepPlace(HOMItem* item, const math::Vec2& offset, float scale) {
  if (item->Hotspot) {
    item->Hotspot->viewOffset = offset;
    item->Hotspot->viewZoom = scale;
  }
  item->PreDraw(offset, scale);
}

}  // namespace

void HOMRoomLayerCache::DrawRun(SceneItemList<HOMItem>& items, const Run& run, const math::Vec2& offset,
                                float scale) {
  for (size_t k = run.first; k < run.first + run.count; ++k) {
    const Entry& e = order_[k];
    HOMItem* item = items.items[e.index];
    if (!item) continue;
    const bool hidden = e.known && e.rect.x0 >= coverNow_.x0 && e.rect.y0 >= coverNow_.y0 &&
                        e.rect.x1 <= coverNow_.x1 && e.rect.y1 <= coverNow_.y1 && coverNow_.Area() > 0;
    if (hidden) {
      KeepPlace(item, offset, scale);
      ++counts_.layersCovered;
      continue;
    }
    item->Render(offset, scale);
    ++counts_.layersDrawn;
  }
}

bool HOMRoomLayerCache::Fill(Picture& picture, SceneItemList<HOMItem>& items, const Run& run,
                             const math::Vec2& offset, float scale) {
  picture.fills = ++fills_;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  if (picture.image && (picture.image->width != m.width || picture.image->height != m.height)) {
    ReleaseImageCache(picture.image);
    picture.image = nullptr;
  }
  if (!picture.image) {
    picture.image = AllocateImageCache(m.width, m.height, 32, __FILE__, "HOMRoomLayerCache::Fill", __LINE__);
    if (picture.image && (picture.image->width != m.width || picture.image->height != m.height) &&
        !picture.image->Create(m.width, m.height, 32)) {
      ReleaseImageCache(picture.image);
      picture.image = nullptr;
    }
    if (!picture.image) return false;
  }
  if (!picture.image->BeginRender()) return false;
  picture.image->Clear(0x00000000u);
  // The colour blends as it does on the screen; the coverage adds up as
  // (1 - a) of what lay below is kept, so that laying the picture with
  // (one, 1 - a) gives what the layers give drawn there in turn.
  SumCoverage(true);
  for (size_t k = run.first; k < run.first + run.count; ++k) {
    HOMItem* item = items.items[order_[k].index];
    if (item) item->Render(offset, scale);
  }
  SumCoverage(false);
  picture.image->EndRender();
  // A large run is looked at once: where its layers leave no pixel
  // uncovered (a background under it), the picture replaces what lies below
  // and needs no blending, which costs the rasteriser most.
  picture.rects.assign(rects_.begin() + static_cast<std::ptrdiff_t>(run.rectFirst),
                       rects_.begin() + static_cast<std::ptrdiff_t>(run.rectFirst + run.rectCount));
  picture.opaque = false;
  picture.solid = {};
  const int64_t screen = static_cast<int64_t>(m.width) * m.height;
  const bool large = run.area * 4 >= screen;
  std::vector<Shown> shown;
  const bool nameable = large && ShownOf(items, order_, run.first, run.count, shown);
  const Known* known = nameable ? FindKnown(shown) : nullptr;
  bool readBack = false;
  if (known) {
    picture.opaque = known->opaque;
    picture.solid = known->solid;
  } else if (large) {
    if (uint32_t* pixels = picture.image->ReadPixels()) {
      readBack = true;
      ++counts_.runsReadBack;
      const auto covers = [&](const Rect& r) {
        for (int32_t y = r.y0; y < r.y1; ++y) {
          const uint32_t* row = pixels + static_cast<size_t>(y) * picture.image->width;
          for (int32_t x = r.x0; x < r.x1; ++x)
            if ((row[x] >> 24) != 0xFFu) return false;
        }
        return true;
      };
      picture.opaque = std::all_of(picture.rects.begin(), picture.rects.end(), covers);
      // What lies under the largest rectangle is hidden where its picture
      // is solid: its edges, partly covered by the layers' own edges, are
      // left out.
      const auto largest = std::max_element(picture.rects.begin(), picture.rects.end(),
                                            [](const Rect& a, const Rect& b) { return a.Area() < b.Area(); });
      for (int32_t in = 0; largest != picture.rects.end() && in <= 3; ++in) {
        const auto w = static_cast<int32_t>(m.width), h = static_cast<int32_t>(m.height);
        const Rect r{largest->x0 > 0 ? largest->x0 + in : 0, largest->y0 > 0 ? largest->y0 + in : 0,
                     largest->x1 < w ? largest->x1 - in : w, largest->y1 < h ? largest->y1 - in : h};
        if (r.x1 > r.x0 && r.y1 > r.y0 && covers(r)) {
          picture.solid = r;
          break;
        }
      }
      delete[] pixels;
    }
  }
  if (nameable && readBack)
    Remember({std::move(shown), m.width, m.height, picture.opaque, picture.solid, CoversScreen(picture)});
  picture.looks.clear();
  for (size_t k = run.first; k < run.first + run.count; ++k) picture.looks.push_back(order_[k].look);
  return true;
}

void HOMRoomLayerCache::Lay(const Picture& picture) {
  Graphics* g = Graphics::Instance();
  if (!g || !picture.image) return;
  const bool filtering = g->linearFiltering;
  g->SetFiltering(false);
  if (picture.opaque) {
    g->SetRenderStateKind(Graphics::kAlphaBlend, 0);
    g->SetRenderStateKind(Graphics::kAlphaTest, 0);
  } else {
    g->SetRenderStateKind(Graphics::kSrcBlend, Graphics::kBlendOne);
  }
  picture.image->Bind(0);
  for (const Rect& r : picture.rects) {
    const Rect& c = coverNow_;
    if (c.Area() <= 0 || !r.Meets(c)) {
      LayRect(picture, r);
      continue;
    }
    // What the cover leaves of the rectangle: above, below, and either side
    // between.
    const int32_t top = std::max(r.y0, c.y0), bottom = std::min(r.y1, c.y1);
    LayRect(picture, {r.x0, r.y0, r.x1, top});
    LayRect(picture, {r.x0, bottom, r.x1, r.y1});
    LayRect(picture, {r.x0, top, std::max(r.x0, c.x0), bottom});
    LayRect(picture, {std::min(r.x1, c.x1), top, r.x1, bottom});
  }
  g->SetTexture(0, nullptr);
  if (picture.opaque) {
    g->SetRenderStateKind(Graphics::kAlphaBlend, 1);
    g->SetRenderStateKind(Graphics::kAlphaTest, 1);
  } else {
    g->SetRenderStateKind(Graphics::kSrcBlend, Graphics::kBlendSrcAlpha);
  }
  g->SetFiltering(filtering);
}

void HOMRoomLayerCache::LayRect(const Picture& picture, const Rect& r) {
  if (r.x1 <= r.x0 || r.y1 <= r.y0) return;
  Graphics* g = Graphics::Instance();
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
  const float iw = static_cast<float>(picture.image->width), ih = static_cast<float>(picture.image->height);
  math::Vec2 uv0, uv1;
  picture.image->MapUV(uv0, {static_cast<float>(r.x0) / iw, static_cast<float>(r.y0) / ih});
  picture.image->MapUV(uv1, {static_cast<float>(r.x1) / iw, static_cast<float>(r.y1) / ih});
  ScreenVertex* v = Graphics::GetScratchVertices();
  BuildScreenQuad({static_cast<float>(r.x0) / w, static_cast<float>(r.y0) / h},
                  {static_cast<float>(r.x1 - r.x0) / w, static_cast<float>(r.y1 - r.y0) / h}, uv0, uv1, 0xFFFFFFFFu, v);
  g->DrawArray(v, 6, Graphics::kTriangleList);
}

void HOMRoomLayerCache::Areas(Run& run) {
  run.rectFirst = rects_.size();
  for (size_t k = run.first; k < run.first + run.count; ++k) {
    const Rect& r = order_[k].rect;
    if (r.Area() > 0) rects_.push_back(r);
  }
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = run.rectFirst; i < rects_.size() && !joined; ++i)
      for (size_t j = i + 1; j < rects_.size(); ++j) {
        if (!rects_[i].Meets(rects_[j])) continue;
        Rect& a = rects_[i];
        const Rect& b = rects_[j];
        a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
        break;
      }
  }
  run.rectCount = rects_.size() - run.rectFirst;
  run.area = 0;
  for (size_t i = run.rectFirst; i < rects_.size(); ++i) run.area += rects_[i].Area();
}

bool HOMRoomLayerCache::DrawPage(SceneItemList<HOMItem>& items, const math::Vec2& offset, float scale) {
  pageCounts_ = {};
  Graphics* g = Graphics::Instance();
  if (!enabled_ || !g || g->pixelScale != 1.0f) return false;
  // This moment's visible items, as the screen's drawing walks them; what
  // the screen's own frames have seen is left as it is.
  std::vector<Entry> order;
  order.reserve(order_.size());
  VisibleEntries(items, offset, scale, order);
  // The picture, if any, whose layers are the ones from k on, each showing
  // as it did when the picture was drawn.
  const auto laidFrom = [&](size_t k) -> const Picture* {
    for (const Picture& p : pictures_) {
      if (!p.image || !p.image->hasContent || p.looks.empty() || k + p.looks.size() > order.size()) continue;
      bool same = true;
      for (size_t j = 0; j < p.looks.size() && same; ++j)
        same = order[k + j].known && p.looks[j] == order[k + j].look;
      if (same) return &p;
    }
    return nullptr;
  };
  if (order.empty()) return false;
  const Picture* ground = laidFrom(0);
  if (ground && !CoversScreen(*ground)) ground = nullptr;
  // A room come in again has no pictures yet; where an earlier visit found
  // its first layers to leave every pixel opaque, they are drawn with their
  // coverage summed, as into a picture, and the page costs one drawing of
  // each layer instead of two.
  const size_t groundLayers = ground ? 0 : KnownOpaqueGround(items, order);
  if (!ground && groundLayers == 0) return false;

  // The page is drawn whole, whatever covered the screen's last frame.
  const Rect cover = coverNow_;
  coverNow_ = {};
  items.BeginIteration();
  size_t k = 0;
  if (ground) {
    Lay(*ground);
    ++pageCounts_.runsLaid;
    ++pageCounts_.runsOpaque;
    pageCounts_.layersCached += static_cast<int>(ground->looks.size());
    k = ground->looks.size();
  } else {
    g->SetRenderStateKind(Graphics::kColourWrite, 15);
    SumCoverage(true);
    for (; k < groundLayers; ++k) {
      if (HOMItem* item = items.items[order[k].index]) item->Render(offset, scale);
      ++pageCounts_.layersDrawn;
    }
    SumCoverage(false);
  }
  // The ground left every pixel opaque; what is drawn over it keeps that.
  g->SetRenderStateKind(Graphics::kColourWrite, 7);
  while (k < order.size()) {
    if (const Picture* p = laidFrom(k)) {
      Lay(*p);
      ++pageCounts_.runsLaid;
      pageCounts_.layersCached += static_cast<int>(p->looks.size());
      k += p->looks.size();
      continue;
    }
    if (HOMItem* item = items.items[order[k].index]) {
      item->Render(offset, scale);
      // An item drawn in passes of its own leaves every channel written.
      if (item->NeedsRenderPass()) g->SetRenderStateKind(Graphics::kColourWrite, 7);
    }
    ++pageCounts_.layersDrawn;
    ++k;
  }
  g->SetRenderStateKind(Graphics::kColourWrite, 15);
  items.EndIteration();
  coverNow_ = cover;
  return true;
}

void HOMRoomLayerCache::Draw(SceneItemList<HOMItem>& items, const math::Vec2& offset, float scale) {
  Prepare(items, offset, scale);
  DrawPrepared(items, offset, scale);
}

void HOMRoomLayerCache::Prepare(SceneItemList<HOMItem>& items, const math::Vec2& offset, float scale,
                                const ImageCache* into) {
  prepared_ = false;
  groundReady_ = false;
  counts_ = {};
  // A cover holds for the frame it was given for.
  coverNow_ = cover_;
  cover_ = {};
  opaque_ = {};
  Graphics* g = Graphics::Instance();
  items.BeginIteration();
  // Pictures of the screen's pixels only serve drawing onto the screen
  // itself, pixel for pixel.
  if (!enabled_ || !g || g->pixelScale != 1.0f || Graphics::IsRenderingToTexture() || !g->RenderTargetsEnabled()) {
    items.EndIteration();
    return;
  }

  // This frame's visible items and which of them have shown the same way
  // for long enough.
  seenNext_.clear();
  VisibleEntries(items, offset, scale, order_);
  for (Entry& e : order_) e.still = e.known && SameFramesOf(e.look) >= kSettleFrames;
  seen_.swap(seenNext_);
  seenCursor_ = 0;

  // The runs of still layers between the others.
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const int64_t screen = static_cast<int64_t>(m.width) * m.height;
  runs_.clear();
  rects_.clear();
  for (size_t k = 0; k < order_.size();) {
    Run run;
    run.first = k;
    const bool still = order_[k].still;
    for (; k < order_.size() && order_[k].still == still; ++k) run.covered += still ? order_[k].rect.Area() : 0;
    run.count = k - run.first;
    if (still) Areas(run);
    // A picture pays where it lays fewer pixels than its layers do, or
    // where a large run may turn out to cover all it lies on.
    run.cached = still && run.area > 0 &&
                 ((run.count >= 2 && run.area < run.covered) || (run.area * 4 >= screen && run.area <= run.covered));
    runs_.push_back(run);
  }
  // The runs that save the most pixels keep pictures.
  size_t cachedRuns = 0;
  for (const Run& r : runs_) cachedRuns += r.cached ? 1 : 0;
  while (cachedRuns > kMaxRuns) {
    Run* least = nullptr;
    for (Run& r : runs_)
      if (r.cached && (!least || Saving(r, screen) < Saving(*least, screen))) least = &r;
    least->cached = false;
    --cachedRuns;
  }

  for (Picture& p : pictures_) p.used = false;
  const auto sameLooks = [this](const Picture& p, const Run& run) {
    if (p.looks.size() != run.count) return false;
    for (size_t k = 0; k < run.count; ++k)
      if (!(p.looks[k] == order_[run.first + k].look)) return false;
    return true;
  };
  for (Run& run : runs_) {
    if (!run.cached) continue;
    Picture* picture = nullptr;
    for (Picture& p : pictures_)
      if (!p.used && p.image && p.image->hasContent && sameLooks(p, run)) picture = &p;
    if (!picture) {
      // A picture no run of this frame shows is drawn again.
      for (Picture& p : pictures_)
        if (!p.used && !picture) {
          bool wanted = false;
          for (const Run& other : runs_)
            if (other.cached && &other != &run && sameLooks(p, other)) wanted = true;
          if (!wanted) picture = &p;
        }
      if (!picture) {
        pictures_.emplace_back();
        picture = &pictures_.back();
      }
      if (!Fill(*picture, items, run, offset, scale)) {
        picture->used = true;
        picture->looks.clear();
        run.cached = false;
        continue;
      }
      ++counts_.runsFilled;
    } else {
      run.laidAgain = true;
    }
    picture->used = true;
    run.picture = static_cast<size_t>(picture - pictures_.data());
  }
  items.EndIteration();
  prepared_ = true;
  if (into && PreparedGroundCoversScreen()) {
    const Picture& ground = pictures_[runs_.front().picture];
    if (groundLaid_ && (groundLaid_->width != into->width || groundLaid_->height != into->height ||
                        groundLaid_->bits != into->bits)) {
      ReleaseImageCache(groundLaid_);
      groundLaid_ = nullptr;
    }
    if (!groundLaid_) {
      groundLaid_ = AllocateImageCache(into->width, into->height, into->bits, __FILE__, "HOMRoomLayerCache::Prepare",
                                       __LINE__);
      groundLaidFrom_ = nullptr;
    }
    if (groundLaid_ && (groundLaidFrom_ != ground.image || groundLaidFills_ != ground.fills || !groundLaid_->hasContent)) {
      groundLaidFrom_ = nullptr;
      if (groundLaid_->BeginRender()) {
        Lay(ground);
        groundLaid_->EndRender();
        groundLaidFrom_ = ground.image;
        groundLaidFills_ = ground.fills;
      }
    }
    groundReady_ = groundLaid_ && groundLaidFrom_ == ground.image && groundLaidFills_ == ground.fills;
  }
}

bool HOMRoomLayerCache::CoversScreen(const Picture& picture) {
  if (!picture.opaque || !picture.image) return false;
  // Its rectangles lie apart from one another within the screen: their
  // areas add up to the screen's only when they cover all of it.
  int64_t area = 0;
  for (const Rect& r : picture.rects) area += r.Area();
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  return area == static_cast<int64_t>(m.width) * m.height;
}

bool HOMRoomLayerCache::PreparedGroundCoversScreen() const {
  if (!prepared_ || runs_.empty() || !runs_.front().cached || coverNow_.Area() > 0) return false;
  return CoversScreen(pictures_[runs_.front().picture]);
}

void HOMRoomLayerCache::DrawPrepared(SceneItemList<HOMItem>& items, const math::Vec2& offset, float scale,
                                     ImageCache* into) {
  items.BeginIteration();
  if (!prepared_) {
    for (size_t i = 0; i < items.items.size(); ++i) {
      HOMItem* item = items.items[i];
      if (item && item->IsVisible()) item->Render(offset, scale);
    }
    counts_.layersDrawn = static_cast<int>(items.items.size());
    items.EndIteration();
    return;
  }
  prepared_ = false;
  for (const Run& run : runs_) {
    if (!run.cached) {
      DrawRun(items, run, offset, scale);
      continue;
    }
    Picture* picture = &pictures_[run.picture];
    if (run.laidAgain) {
      ++counts_.runsLaid;
      // The layers keep what their own drawing would have left them.
      for (size_t k = run.first; k < run.first + run.count; ++k) KeepPlace(items.items[order_[k].index], offset, scale);
    }
    if (picture->solid.Area() > opaque_.Area()) opaque_ = picture->solid;
    counts_.layersCached += static_cast<int>(run.count);
    counts_.runsOpaque += picture->opaque ? 1 : 0;
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    if (&run == &runs_.front() && into && groundReady_ && groundLaid_->CopyPixelsTo(*into, m.width, m.height)) {
      ++counts_.groundsCopied;
      continue;
    }
    Lay(*picture);
  }
  // Pictures no run asked for this frame go back to the pool.
  for (size_t i = pictures_.size(); i-- > 0;)
    if (!pictures_[i].used) {
      if (pictures_[i].image) ReleaseImageCache(pictures_[i].image);
      pictures_.erase(pictures_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  items.EndIteration();
}

}  // namespace hom
