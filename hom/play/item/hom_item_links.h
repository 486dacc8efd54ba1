#pragma once
// hom::HOMItemLinks: lines made of a repeated texture between points, the
// ropes, wires or beams that join the pieces of the link minigames. The
// minigame makes the item and adds, updates and removes its links by id;
// each link is a polyline with its own colour, drawn segment by segment
// with a line style made from an image name (a second style may be chosen
// per link). A links item is never hit.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "vfx/vfx_textured_line.h"

namespace hom {

class HOMItemLinks : public HOMItem {
 public:
  struct LINK_DATA {
    // Unique among the links of every links item of the run.
    int32_t id = 0;
    // The caller's; the item does not use it.
    int32_t tag = 0;
    uint32_t color = 0xFFFFFFFFu;
    bool useAltStyle = false;
    bool visible = true;
    // Overrides the item's styles; nothing sets it yet.
    vfx::VFXTexturedLine* style = nullptr;
    std::vector<math::Vec2> points;
  };

  explicit HOMItemLinks(HOMRoom* room) : HOMItem(room) {}
  ~HOMItemLinks() override;

  // The style of the parameter, else of the image, else of the name.
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2&) override { return false; }
  void SetImage(const std::string& name) override;
  std::string GetTypeName() const override { return "links"; }
  void* GetKindId() override { return mainStyle; }

  virtual void ClearLinks();
  // The alternative style takes the main style's width when both exist.
  virtual void SetAltImage(const std::string& name);
  // The new link's id; 0 (nothing added) for fewer than two points.
  virtual int32_t AddLink(const std::vector<math::Vec2>& points, int32_t tag, uint32_t color, bool useAltStyle);
  virtual void RemoveLink(int32_t id);
  // Fewer than two points keep the old ones; colour and style are taken.
  virtual void UpdateLink(int32_t id, const std::vector<math::Vec2>& points, uint32_t color, bool useAltStyle);

  // The style of an image, made on first use; none for an empty name or an
  // image that cannot be loaded.
  vfx::VFXTexturedLine* GetLineStyle(const std::string& name);
  void SetLineWidth(float width);
  const LINK_DATA* FindLink(int32_t id) const;

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemLinks(owner); }

  // Keyed by the image name without case; a failed image keeps its null
  // entry so it is not loaded again.
  std::map<std::string, std::unique_ptr<vfx::VFXTexturedLine>> lineStyles;
  vfx::VFXTexturedLine* mainStyle = nullptr;
  vfx::VFXTexturedLine* altStyle = nullptr;
  std::map<int32_t, std::unique_ptr<LINK_DATA>> links;
  std::vector<LINK_DATA*> linkOrder;
  float lineWidth = -1.0f;

 private:
  static int32_t nextId_;
};

}  // namespace hom
