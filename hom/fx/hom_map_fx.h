#pragma once
// Map effects and journal page flips, each made by name. A map effect moves
// the map screen's view from one centre and zoom to another over a fixed
// time (the "zoom" into an area before entering it); a page flip turns the
// pages of a journal tab with the page-turn effect in one of its styles.

#include <cstdint>
#include <memory>
#include <string>

#include "core/counter.h"
#include "core/meta_factory.h"
#include "core/scrolling.h"
#include "core/vec.h"

namespace vfx {
class VFXBook;
}

namespace hom {

class HOMJournalTabUI;

// What a map effect moves: the map screen's view (its top-left and zoom).
class HOMMapFXHost {
 public:
  virtual ~HOMMapFXHost() = default;
  // The map's view, or null while there is none.
  virtual math::Scrolling* GetMapView() = 0;
};

class HOMMapFX {
 public:
  using DoneCallback = void (*)(HOMMapFXHost* host, intptr_t userValue);
  using Registry = num::MetaFactory1<HOMMapFX, HOMMapFXHost*>;

  explicit HOMMapFX(HOMMapFXHost* host) : mapState(host) {}
  virtual ~HOMMapFX() = default;
  HOMMapFX(const HOMMapFX&) = delete;
  HOMMapFX& operator=(const HOMMapFX&) = delete;

  virtual void OnStart(math::Scrolling& view) = 0;
  virtual void OnUpdate(math::Scrolling& view, float dt, float progress) = 0;
  virtual void OnEnd(math::Scrolling& view) = 0;

  // Starts the move to the centre and zoom (a zoom below 0.000001 is 1);
  // the start is the view's own unless given. Nothing without a view.
  void Start(const math::Vec2& targetCentre, float targetZoom, DoneCallback callback, intptr_t userValue,
             const math::Vec2* startCentre = nullptr, const float* startZoom = nullptr);
  void Tick(float dt);
  bool IsRunning() const { return timer.remaining >= 0.0f; }
  // Sets the view's top-left and (above 0) zoom.
  static void Apply(math::Scrolling& view, const math::Vec2& topLeft, float zoom);

  // "default" and "zoom" on first use.
  static Registry& Kinds();
  // The kind of the name, else "default".
  static HOMMapFX* Create(const std::string& name, HOMMapFXHost* host);

  HOMMapFXHost* mapState;
  math::Counter timer{0.33f, -1.0f};
  math::Vec2 fromCentre{0.0f, 0.0f};
  math::Vec2 toCentre{0.0f, 0.0f};
  float fromZoom = 1.0f;
  float toZoom = 1.0f;
  DoneCallback doneCallback = nullptr;
  intptr_t doneUserData = 0;
};

class HOMMapZoomFX : public HOMMapFX {
 public:
  using HOMMapFX::HOMMapFX;
  void OnStart(math::Scrolling& view) override;
  void OnUpdate(math::Scrolling& view, float dt, float progress) override;
  void OnEnd(math::Scrolling& view) override;
};

class HOMJournalPageFlip {
 public:
  using Registry = num::MetaFactory1<HOMJournalPageFlip, HOMJournalTabUI*>;

  explicit HOMJournalPageFlip(HOMJournalTabUI* owner) : tab(owner) {}
  virtual ~HOMJournalPageFlip();
  HOMJournalPageFlip(const HOMJournalPageFlip&) = delete;
  HOMJournalPageFlip& operator=(const HOMJournalPageFlip&) = delete;

  virtual void CreateEffect() {}
  virtual void Tick(float dt) { (void)dt; }
  virtual void Render(const math::Vec2& viewOffset, float scale) {
    (void)viewOffset;
    (void)scale;
  }
  // The panel of the tab's interface drawn into the first or second page.
  virtual bool DrawFirstPage(HOMJournalTabUI* owner, const std::string& panelName) {
    (void)owner;
    (void)panelName;
    return false;
  }
  virtual bool DrawSecondPage(HOMJournalTabUI* owner, const std::string& panelName) {
    (void)owner;
    (void)panelName;
    return false;
  }
  virtual bool Start(bool forward, float duration) {
    (void)forward;
    (void)duration;
    return false;
  }
  virtual bool IsRunning() const { return false; }
  virtual void Stop() {}
  virtual void SetArea(const math::Vec2& position, const math::Vec2& size) {
    areaPos = position;
    areaSize = size;
  }

  // "default", "book", "swipe", "sweep" and "fade" on first use.
  static Registry& Kinds();

  HOMJournalTabUI* tab;
  math::Vec2 areaPos{0.0f, 0.0f};
  math::Vec2 areaSize{0.0f, 0.0f};
};

// The book kinds: the page-turn effect of a style.
class HOMJournalBookFlip : public HOMJournalPageFlip {
 public:
  explicit HOMJournalBookFlip(HOMJournalTabUI* owner, std::string styleName = "book", bool inverted = false);
  ~HOMJournalBookFlip() override;
  void CreateEffect() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& viewOffset, float scale) override;
  bool DrawFirstPage(HOMJournalTabUI* owner, const std::string& panelName) override;
  bool DrawSecondPage(HOMJournalTabUI* owner, const std::string& panelName) override;
  bool Start(bool forward, float duration) override;
  bool IsRunning() const override;
  void Stop() override;
  void SetArea(const math::Vec2& position, const math::Vec2& size) override;

  std::unique_ptr<vfx::VFXBook> book;
  std::string style;
  // The swipe turns the other way.
  bool invertsDirection;
};

}  // namespace hom
