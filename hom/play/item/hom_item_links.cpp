/*
 * Draws polylines in one batch per item: the id map owns each link, and a parallel list of
 * pointers to the same links fixes the order they are drawn in. Styles are cached per image name
 * and shared by the links that use them, so drawing re-aims one style for every segment. Links are
 * added, changed and removed by id between draws, and ticking advances the styles, not the links.
 */
#include "hom/play/item/hom_item_links.h"

#include <algorithm>

#include "core/math_util.h"
#include "core/string_util.h"

namespace hom {

// Starts at 1, so the 0 that AddLink returns for a refused link can never be the first id handed
// out.
int32_t HOMItemLinks::nextId_ = 1;

HOMItemLinks::~HOMItemLinks() { ClearLinks(); }

void HOMItemLinks::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                        int32_t height, int32_t layer, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  SetImage(!param.empty() ? param : (!image.empty() ? image : name));
}

void HOMItemLinks::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  if (name.empty()) return;
  mainStyle = GetLineStyle(name);
  if (mainStyle) lineWidth = mainStyle->width;
}

void HOMItemLinks::SetAltImage(const std::string& name) {
  if (name.empty()) return;
  altStyle = GetLineStyle(name);
  // The width is copied only at this moment, so the main image has to be set first for the
  // alternative to match it.
  if (altStyle && mainStyle) {
    altStyle->width = mainStyle->width;
    altStyle->capped = mainStyle->capped;
  }
}

vfx::VFXTexturedLine* HOMItemLinks::GetLineStyle(const std::string& name) {
  if (name.empty()) return nullptr;
  const std::string key = util::ToLower(name);
  auto found = lineStyles.find(key);
  if (found != lineStyles.end()) return found->second.get();
  auto style = std::make_unique<vfx::VFXTexturedLine>();
  if (!style->Setup(name, vfx::VFXTexturedLine::kStretchedPieces, -1.0f)) style.reset();
  // Taken before the move, which leaves the local pointer empty; it is null when Setup failed.
  vfx::VFXTexturedLine* made = style.get();
  lineStyles[key] = std::move(style);
  return made;
}

void HOMItemLinks::SetLineWidth(float width) {
  lineWidth = width;
  // Reaches only the styles loaded so far; GetLineStyle does not apply lineWidth to one made
  // later.
  for (auto& [name, style] : lineStyles)
    if (style) style->width = width;
}

const HOMItemLinks::LINK_DATA* HOMItemLinks::FindLink(int32_t id) const {
  auto found = links.find(id);
  return found == links.end() ? nullptr : found->second.get();
}

int32_t HOMItemLinks::AddLink(const std::vector<math::Vec2>& points, int32_t tag, uint32_t color,
                              bool useAltStyle) {
  if (points.size() < 2) return 0;
  auto link = std::make_unique<LINK_DATA>();
  link->id = nextId_++;
  link->tag = tag;
  link->color = color;
  link->useAltStyle = useAltStyle;
  link->points = points;
  // The pointer stays good when the map takes ownership below, because the link itself does not
  // move. Being last in the list, a new link is drawn over the earlier ones.
  linkOrder.push_back(link.get());
  const int32_t id = link->id;
  links[id] = std::move(link);
  return id;
}

void HOMItemLinks::UpdateLink(int32_t id, const std::vector<math::Vec2>& points, uint32_t color,
                              bool useAltStyle) {
  auto found = links.find(id);
  if (found == links.end()) return;
  LINK_DATA& link = *found->second;
  if (points.size() >= 2) link.points = points;
  link.color = color;
  link.useAltStyle = useAltStyle;
}

void HOMItemLinks::RemoveLink(int32_t id) {
  auto found = links.find(id);
  if (found == links.end()) return;
  // The list entry goes first: once the map entry is erased, the link is deleted and Draw would
  // follow a dangling pointer.
  linkOrder.erase(std::remove(linkOrder.begin(), linkOrder.end(), found->second.get()), linkOrder.end());
  links.erase(found);
}

void HOMItemLinks::ClearLinks() {
  linkOrder.clear();
  links.clear();
}

void HOMItemLinks::Tick(float dt) {
  HOMItem::Tick(dt);
  for (auto& [name, style] : lineStyles)
    if (style) style->Tick(dt);
}

void HOMItemLinks::Draw(const math::Vec2& /*drawPos*/, const math::Vec2& offset, float zoom) {
  const math::Vec4 base{Color.x, Color.y, Color.z, Color.w * Alpha};
  for (LINK_DATA* link : linkOrder) {
    if (!link->visible) continue;
    vfx::VFXTexturedLine* style = link->style;
    if (!style) style = link->useAltStyle && altStyle ? altStyle : mainStyle;
    if (!style) continue;
    // Unpacks one byte of the link's alpha-red-green-blue colour and tints it by the item. With a
    // white item at Alpha 0.5, 0x80FF0000 gives red 1.0 and opacity 128 / 255 * 0.5, about 0.25.
    auto channel = [&](int shift, float scale) {
      return static_cast<float>((link->color >> shift) & 0xFFu) / 255.0f * scale;
    };
    const uint32_t colour = math::PackColor(channel(16, base.x), channel(8, base.y), channel(0, base.z),
                                            channel(24, base.w));
    // Four points make three segments. The ends and colour are set right before each Render
    // because other links may use the same style.
    for (size_t i = 1; i < link->points.size(); ++i) {
      style->SetEnds(link->points[i - 1], link->points[i]);
      style->colour = colour;
      style->Render(offset, zoom);
    }
  }
}

}  // namespace hom
