/*
 * Moves the map view between two framings and turns journal pages through a vfx book, both kinds
 * made by name from registries. A map effect takes its end points in Start; each Tick then fetches
 * the view from the host again and passes progress to the subclass until the timer expires and the
 * callback fires. A page flip forwards to its book, which exists only after CreateEffect, so
 * starting or capturing a page earlier returns false.
 */
#include "hom/fx/hom_map_fx.h"

#include "gfx/graphics.h"
#include "vfx/vfx_book.h"

namespace hom {

namespace {

HOMMapFX* MakeZoom(HOMMapFXHost* host) { return new HOMMapZoomFX(host); }

HOMJournalPageFlip* MakeBook(HOMJournalTabUI* tab) { return new HOMJournalBookFlip(tab, "book", false); }
HOMJournalPageFlip* MakeSwipe(HOMJournalTabUI* tab) { return new HOMJournalBookFlip(tab, "natural_swipe", true); }
HOMJournalPageFlip* MakeSweep(HOMJournalTabUI* tab) { return new HOMJournalBookFlip(tab, "sweep", false); }
HOMJournalPageFlip* MakeFade(HOMJournalTabUI* tab) { return new HOMJournalBookFlip(tab, "fade", false); }

// The view spans 1/zoom, half of it on each side of the centre: centre 0.5 at zoom 2 gives a
// corner of 0.25.
math::Vec2 TopLeft(const math::Vec2& centre, float zoom) { return centre - math::Vec2(0.5f, 0.5f) / zoom; }

}  // namespace

// ------------------------------------------------------------------ map effects

HOMMapFX::Registry& HOMMapFX::Kinds() {
  static Registry registry;
  // The initialiser runs once, on the first call, so the names are present before a caller gets
  // the registry.
  static const bool filled = [] {
    registry.Register("default", &MakeZoom);
    registry.Register("zoom", &MakeZoom);
    return true;
  }();
  (void)filled;
  return registry;
}

HOMMapFX* HOMMapFX::Create(const std::string& name, HOMMapFXHost* host) {
  if (HOMMapFX* made = Kinds().Create(name, host)) return made;
  return Kinds().Create("default", host);
}

void HOMMapFX::Apply(math::Scrolling& view, const math::Vec2& topLeft, float zoom) {
  view.position = topLeft;
  if (zoom > 0.0f) view.zoom = zoom;
}

void HOMMapFX::Start(const math::Vec2& targetCentre, float targetZoom, DoneCallback callback, intptr_t userValue,
                     const math::Vec2* startCentre, const float* startZoom) {
  math::Scrolling* view = mapState ? mapState->GetMapView() : nullptr;
  if (!view) return;
  fromZoom = startZoom ? *startZoom : view->zoom;
  toZoom = targetZoom;
  // TopLeft divides by the zoom, so both ends must be above zero, which keeps the blend between
  // them above zero too.
  if (fromZoom < 0.000001f) fromZoom = 1.0f;
  if (toZoom < 0.000001f) toZoom = 1.0f;
  fromCentre = startCentre ? *startCentre : view->position + math::Vec2(0.5f, 0.5f) * fromZoom;
  toCentre = targetCentre;
  doneCallback = callback;
  doneUserData = userValue;
  timer.Restart();
  OnStart(*view);
}

void HOMMapFX::Tick(float dt) {
  math::Scrolling* view = mapState ? mapState->GetMapView() : nullptr;
  if (!view || !IsRunning()) return;
  timer.Tick(dt);
  if (timer.IsExpired()) {
    // Marked stopped before the callback, which may therefore call Start again; a reset after it
    // would cancel that new move.
    timer.remaining = -1.0f;
    OnEnd(*view);
    if (doneCallback) doneCallback(mapState, doneUserData);
    return;
  }
  OnUpdate(*view, dt, timer.GetProgress());
}

void HOMMapZoomFX::OnStart(math::Scrolling& view) { Apply(view, TopLeft(fromCentre, fromZoom), fromZoom); }

void HOMMapZoomFX::OnUpdate(math::Scrolling& view, float dt, float t) {
  (void)dt;
  const float z = fromZoom + (toZoom - fromZoom) * t;
  // The centre is blended and the corner derived from it. With the centre held at 0.5 and zoom
  // going 1 to 2, halfway gives z 1.5 and a corner near 0.167.
  const math::Vec2 c = fromCentre + (toCentre - fromCentre) * t;
  Apply(view, TopLeft(c, z), z);
}

// Lands exactly on the target, since the last update may have stopped short of it.
void HOMMapZoomFX::OnEnd(math::Scrolling& view) { Apply(view, TopLeft(toCentre, toZoom), toZoom); }

// ------------------------------------------------------------------ journal page flips

HOMJournalPageFlip::~HOMJournalPageFlip() = default;

HOMJournalPageFlip::Registry& HOMJournalPageFlip::Kinds() {
  static Registry registry;
  static const bool filled = [] {
    registry.Register("default", &MakeBook);
    registry.Register("book", &MakeBook);
    registry.Register("swipe", &MakeSwipe);
    registry.Register("sweep", &MakeSweep);
    registry.Register("fade", &MakeFade);
    return true;
  }();
  (void)filled;
  return registry;
}

HOMJournalBookFlip::HOMJournalBookFlip(HOMJournalTabUI* owner, std::string styleName, bool inverted)
    : HOMJournalPageFlip(owner), style(std::move(styleName)), invertsDirection(inverted) {}

// Defined here because the unique_ptr needs the complete VFXBook, which the header only declares.
HOMJournalBookFlip::~HOMJournalBookFlip() = default;

void HOMJournalBookFlip::CreateEffect() {
  book.reset(vfx::VFXBookStyleFactory::Instance().Create(style));
  // An area set before the book existed is applied now; with none set yet, SetArea does the setup
  // later.
  if (book && areaSize.x > 0.0f && areaSize.y > 0.0f) book->Setup(areaPos, areaSize);
}

void HOMJournalBookFlip::SetArea(const math::Vec2& position, const math::Vec2& size) {
  HOMJournalPageFlip::SetArea(position, size);
  if (book) book->Setup(position, size);
}

bool HOMJournalBookFlip::DrawFirstPage(HOMJournalTabUI* owner, const std::string& panelName) {
  if (!book || !owner) return false;
  book->CapturePageAFromUI(panelName, std::string());
  return true;
}

bool HOMJournalBookFlip::DrawSecondPage(HOMJournalTabUI* owner, const std::string& panelName) {
  if (!book || !owner) return false;
  book->CapturePageBFromUI(panelName, std::string());
  return true;
}

bool HOMJournalBookFlip::Start(bool forward, float duration) {
  if (!book) return false;
  // The book takes the opposite flag: a forward "book" turn passes false, a forward "swipe" passes
  // true.
  const bool turnsForward = invertsDirection ? !forward : forward;
  book->Start(duration, !turnsForward);
  return true;
}

void HOMJournalBookFlip::Tick(float dt) {
  if (book) book->Tick(dt);
}

bool HOMJournalBookFlip::IsRunning() const { return book && book->running && book->clock.remaining >= 0.0f; }

void HOMJournalBookFlip::Stop() {
  if (book) book->Finish();
}

void HOMJournalBookFlip::Render(const math::Vec2& viewOffset, float scale) {
  if (!book) return;
  Graphics* g = Graphics::Instance();
  // The previous filtering is remembered and put back, so drawing a page doesn't change it for
  // what is drawn next.
  const bool linear = g && g->linearFiltering;
  if (g) g->SetFiltering(false);
  book->Render(viewOffset, scale);
  if (g) g->SetFiltering(linear);
}

}  // namespace hom
