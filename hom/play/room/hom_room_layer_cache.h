#pragma once
// The room's layers that do not change, kept as pictures between changes.
//
// A software rasteriser pays for every pixel of every layer every frame, so
// the room draws fewer of them: the visible items are walked in draw order
// and cut into runs of still layers (plain pictures that have shown the
// same way for a few frames: not animated, not moving, not fading, not
// glowing, not dragged, not additive) between the layers that change. A run
// whose layers cover more pixels than the rectangle around them is drawn
// once into a picture of the screen's size, premultiplied (colour blended
// as on the screen, coverage summed), and from then on only that rectangle
// of the picture is laid on the screen, which is what drawing its layers
// there in turn gives. A run is drawn again as soon as any of its layers
// shows differently (moved, shown or hidden, turned, tinted, another
// picture or frame, taken out of the room) or the room scrolls or zooms,
// since each run is known by what each of its layers shows.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "puzzle/scene_item_list.h"

class ImageCache;

namespace hom {

class HOMRoomLayerCache {
 public:
  HOMRoomLayerCache() = default;
  ~HOMRoomLayerCache();
  HOMRoomLayerCache(const HOMRoomLayerCache&) = delete;
  HOMRoomLayerCache& operator=(const HOMRoomLayerCache&) = delete;

  // Draws the list's visible items as the room's view at offset and scale.
  void Draw(SceneItemList<HOMItem>& items, const math::Vec2& offset, float scale);
  // Draws the list's visible items into a picture held pixel for pixel with
  // the screen at its origin (a page of the room for a transition) from the
  // pictures the last frame laid, where their layers still show the same;
  // the other layers are drawn in turn. Only where the first of them is
  // laid without blending over the whole screen, so that the page is opaque
  // everywhere as the room's two-pass drawing leaves it; false, with
  // nothing drawn, otherwise.
  bool DrawPage(SceneItemList<HOMItem>& items, const math::Vec2& offset, float scale);
  // The same in two steps, for a target that takes the screen's pixels one
  // for one (a water surface's picture of what lies behind it), since a
  // picture cannot be drawn while another target is being drawn into:
  // Prepare, outside any target, draws the pictures whose layers changed;
  // DrawPrepared, in the target, lays them and draws the other layers.
  // Without a Prepare before it, DrawPrepared draws every layer. Given the
  // target, a ground laid over the whole screen is kept laid in a picture
  // of the target's own kind, and copied into the target as it stands,
  // which costs a software rasteriser far less than laying it each frame.
  void Prepare(SceneItemList<HOMItem>& items, const math::Vec2& offset, float scale,
               const ImageCache* into = nullptr);
  void DrawPrepared(SceneItemList<HOMItem>& items, const math::Vec2& offset, float scale,
                    ImageCache* into = nullptr);
  // After a Prepare: whether DrawPrepared starts by laying a picture over
  // the whole screen without blending, so that nothing drawn into the
  // target before it shows.
  bool PreparedGroundCoversScreen() const;
  // Gives the pictures back; the next frame draws every run again.
  void Release();
  // A rectangle of the screen (pixels, the end exclusive) that something
  // opaque drawn after the room hides in the next frame: the picture layers
  // and pictures under it are not drawn there.
  void CoverNextFrame(int32_t x0, int32_t y0, int32_t x1, int32_t y1) { cover_ = {x0, y0, x1, y1}; }
  // The largest rectangle the last frame covered with an opaque picture,
  // once: false when it laid none or it was asked for already.
  bool TakeOpaqueArea(int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1);

  // Whether the item is a plain picture layer that, drawn at offset and
  // scale, lays no pixel within the rectangle from the screen's origin to
  // (width, height), no larger than the screen.
  static bool LiesOutside(HOMItem* item, const math::Vec2& offset, float scale, int32_t width, int32_t height);

  // Whether rooms keep their still layers as pictures (on unless switched
  // off, for comparisons against drawing every layer).
  static void SetEnabled(bool on) { enabled_ = on; }
  static bool IsEnabled() { return enabled_; }
  // Forgets what earlier rooms' layers were found to leave (for tests that
  // show the same pictures otherwise).
  static void ForgetKnownRuns() { known_.clear(); }

  // What the last frame did, for the tests and the benches.
  struct Counts {
    int runsFilled = 0;     // runs drawn into their picture
    int runsLaid = 0;       // runs laid from their picture
    int layersCached = 0;   // layers of those runs
    int layersDrawn = 0;    // layers drawn directly
    int runsOpaque = 0;     // runs laid without blending
    int layersCovered = 0;  // picture layers left out under the cover
    int groundsCopied = 0;  // grounds copied into the target as laid before
    int runsReadBack = 0;   // runs whose pixels were read back to learn what they cover
  };
  // What the last page drawn from the pictures did (runsLaid, layersCached,
  // layersDrawn, runsOpaque).
  const Counts& LastPage() const { return pageCounts_; }
  const Counts& LastFrame() const { return counts_; }

  // Frames a layer has to show the same way before it joins a run.
  static constexpr uint32_t kSettleFrames = 2;
  // Runs kept as pictures at most (each holds a picture of the screen's size).
  static constexpr size_t kMaxRuns = 3;

 private:
  // Everything that decides how a plain picture layer shows.
  struct Look {
    const HOMItem* item = nullptr;
    const void* image = nullptr;
    const void* instance = nullptr;
    int32_t frame = 0;
    math::Vec2 uv1, uv2, inset, position, size, pivot, offset;
    math::Vec4 colour;
    float rotation = 0.0f, scale = 0.0f, alpha = 0.0f, zoom = 0.0f;
    uint32_t orientation = 0;
    bool mirrorU = false, flagA = false, flagB = false, pointSampling = false, insetEnabled = false,
         hasPivot = false, visible = false;
    bool operator==(const Look&) const = default;
  };
  struct Seen {
    Look look;
    uint32_t sameFrames = 0;
  };
  // Pixel rectangle, max exclusive.
  struct Rect {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int64_t Area() const { return static_cast<int64_t>(x1 - x0) * (y1 - y0); }
    bool Meets(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  struct Run {
    size_t first = 0, count = 0;  // in order_
    size_t rectFirst = 0, rectCount = 0;  // its areas, in rects_
    int64_t area = 0;     // of its areas
    int64_t covered = 0;  // the layers' own pixels
    bool cached = false;
    size_t picture = 0;      // in pictures_, once prepared
    bool laidAgain = false;  // its picture was drawn in an earlier frame
  };
  struct Picture {
    std::vector<Look> looks;
    // Where its layers lie, as rectangles apart from one another: a picture
    // laid over each shows each pixel once.
    std::vector<Rect> rects;
    ImageCache* image = nullptr;
    // Every pixel of the rectangle covered: laid without blending.
    bool opaque = false;
    // The part of its largest rectangle it covers wholly.
    Rect solid;
    bool used = false;
    // Which drawing of the cache's it holds (none is drawn twice alike).
    uint32_t fills = 0;
  };

  // Whether the item is of a kind the cache can show from a picture this
  // frame, its look filled in; false for anything that may draw otherwise.
  static bool LookOf(HOMItem* item, const math::Vec2& offset, float scale, Look& look, Rect& rect);
  uint32_t SameFramesOf(const Look& look);
  // The pixels a picture of the run is thought to spare a frame.
  static int64_t Saving(const Run& run, int64_t screen);
  // The run's layers' rectangles, those that meet joined until none do,
  // into rects_.
  void Areas(Run& run);
  void DrawRun(SceneItemList<HOMItem>& items, const Run& run, const math::Vec2& offset, float scale);
  bool Fill(Picture& picture, SceneItemList<HOMItem>& items, const Run& run, const math::Vec2& offset,
            float scale);
  // Laid without blending over every pixel of the screen.
  static bool CoversScreen(const Picture& picture);
  void Lay(const Picture& picture);
  void LayRect(const Picture& picture, const Rect& r);

  // This frame's visible items in draw order: index into the list, its
  // look (when it could be still) and rectangle.
  struct Entry {
    size_t index = 0;
    bool still = false;
    bool known = false;  // a plain picture layer: its rectangle is all it draws
    Look look;
    Rect rect;
  };
  // The list's visible items in drawing order, each with its look.
  static void VisibleEntries(SceneItemList<HOMItem>& items, const math::Vec2& offset, float scale,
                             std::vector<Entry>& out);
  // What a run's layers were found to leave once drawn, kept by what each
  // layer shows (its picture by name, since a room come in again has new
  // items and images), so that a later visit need not read the pixels
  // back: the readback costs a software rasteriser a third of the run.
  struct Shown {
    std::string picture;
    uint32_t fileSize = 0;
    Look look;  // its item, image and instance left out
    bool operator==(const Shown&) const = default;
  };
  struct Known {
    std::vector<Shown> layers;
    uint32_t width = 0, height = 0;  // the screen's, which the rectangles follow
    bool opaque = false;
    Rect solid;
    bool coversScreen = false;  // opaque, and its rectangles are the screen
    // Found at the screen's present size.
    bool ForThisScreen() const;
  };
  static bool ShownOf(SceneItemList<HOMItem>& items, const Entry& entry, Shown& out);
  static bool ShownOf(SceneItemList<HOMItem>& items, const std::vector<Entry>& order, size_t first, size_t count,
                      std::vector<Shown>& out);
  static Known* FindKnown(const std::vector<Shown>& layers);
  static void Remember(Known known);
  // The number of layers from the start of order that an earlier visit
  // found to leave every pixel of the screen opaque; 0 when none did.
  static size_t KnownOpaqueGround(SceneItemList<HOMItem>& items, const std::vector<Entry>& order);
  static inline std::vector<Known> known_;
  // Runs remembered at most (the largest of a few rooms).
  static constexpr size_t kMaxKnown = 16;
  std::vector<Entry> order_;
  std::vector<Run> runs_;
  std::vector<Rect> rects_;
  std::vector<Seen> seen_, seenNext_;
  size_t seenCursor_ = 0;
  std::vector<Picture> pictures_;
  Counts counts_, pageCounts_;
  // The ground as laid in a picture of the target's kind, and which
  // drawing of which picture it holds.
  ImageCache* groundLaid_ = nullptr;
  const ImageCache* groundLaidFrom_ = nullptr;
  uint32_t groundLaidFills_ = 0;
  uint32_t fills_ = 0;
  bool groundReady_ = false;
  Rect cover_, coverNow_, opaque_;
  bool prepared_ = false;
  static inline bool enabled_ = true;
};

}  // namespace hom
