#include "hom/play/item/hom_item_scroll.h"

#include <algorithm>
#include <cmath>

#include "hom/data/room_dressing_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_save_data.h"

namespace hom {

namespace {

// The most tiles a row or a column of a scroll draws: a picture tiled finer
// than this is drawn as far as this many reach.
constexpr int32_t kMaxTilesAcross = 1024;

// Where an offset from the origin lands once whole tiles are taken off it,
// as taking them off one at a time would leave it: in (-tile, 0] from
// above, in [-tile, 0) from below. A far offset costs no more than a near
// one; one that is no number at all starts again at the origin.
float WrapIntoTile(float offset, float tile) {
  if (!std::isfinite(offset)) return 0.0f;
  if (offset > 0.0f) {
    const float rest = std::fmod(offset, tile);
    return rest > 0.0f ? rest - tile : rest;
  }
  if (offset < -tile) {
    const float rest = std::fmod(offset, tile);
    return rest < 0.0f ? rest : -tile;
  }
  return offset;
}

}  // namespace

bool ScrollLayer::Load(const std::string& name) {
  ScrollData* table = ScrollData::Instance();
  info = table ? table->GetRecords().Find(name) : nullptr;
  if (!info) return false;
  Reset();
  if (info->image.empty() || !sprite.Load(info->image, {0.0f, 0.0f}, {1.0f, 1.0f}, false)) return false;
  if (!sprite.HasImage() && !ui::UISprite::SkipImageLoading) return false;
  sprite.Tick(0.0f);
  timedActions.clear();
  for (const ScrollAction& entry : info->actions) timedActions.push_back({entry.time, entry.actions, false});
  return true;
}

void ScrollLayer::SetOrigin(const math::Vec2& point) {
  scrollOffset = scrollOffset + (point - origin);
  origin = point;
}

void ScrollLayer::Finish() {
  running = false;
  if (info && !info->endActions.empty()) RunOnRoom(info->endActions);
}

void ScrollLayer::Reset() {
  if (info && info->duration > 0.0f) timer.Start(info->duration);
  for (TimedAction& action : timedActions) action.done = false;
  scrollOffset = origin;
}

void ScrollLayer::RunOnRoom(const std::string& actions) {
  if (room) room->RunActions(actions, std::string(), false);
}

void ScrollLayer::Update(float dt) {
  if (!running || !info) return;
  if (info->duration > 0.0f) {
    if (timer.remaining < 0.0f) {
      Finish();
      return;
    }
    timer.remaining -= dt;
    const float elapsed = timer.remaining < 0.0f ? timer.start : timer.start - timer.remaining;
    // Index, not iterator: a list run on the room may reach back into us.
    for (size_t i = 0; room && i < timedActions.size(); ++i) {
      if (timedActions[i].done || !(timedActions[i].time < elapsed)) continue;
      timedActions[i].done = true;
      RunOnRoom(timedActions[i].actions);
    }
  }
  scrollOffset = scrollOffset + info->speed * dt;
  // The grid starts at most one tile before the origin, whichever way it
  // moves.
  const math::Vec2 tile = TileSize();
  if (tile.x > 0.0f) scrollOffset.x = origin.x + WrapIntoTile(scrollOffset.x - origin.x, tile.x);
  if (tile.y > 0.0f) scrollOffset.y = origin.y + WrapIntoTile(scrollOffset.y - origin.y, tile.y);
}

void ScrollLayer::Draw(const math::Vec2&, const math::Vec2& offset, float zoom) {
  const math::Vec2 tile = TileSize();
  if (tile.x <= 0.0f || tile.y <= 0.0f || zoom <= 0.0f || !sprite.HasImage()) return;
  const math::Vec2 areaEnd = origin + areaSize;
  if (!(scrollOffset.x < areaEnd.x)) return;
  // The area goes to the screen the same way as the tiles, so that tiles
  // are kept or skipped alike in scrolled and zoomed rooms.
  const math::Vec2 clipMin = (origin - offset) * zoom;
  const math::Vec2 clipMax = (areaEnd - offset) * zoom;
  const math::Vec2 drawn = tile * scale * zoom;
  const math::Vec2 saved = sprite.size;
  int32_t column = 0;
  for (float x = scrollOffset.x; x < areaEnd.x && column < kMaxTilesAcross; x += tile.x, ++column) {
    int32_t row = 0;
    for (float y = scrollOffset.y; y < areaEnd.y && row < kMaxTilesAcross; y += tile.y, ++row) {
      const math::Vec2 at = ((math::Vec2(x, y) - offset) + tile * ((1.0f - scale) * 0.5f)) * zoom;
      const math::Vec2 low(std::max(at.x, clipMin.x), std::max(at.y, clipMin.y));
      const math::Vec2 high(std::min(at.x + drawn.x, clipMax.x), std::min(at.y + drawn.y, clipMax.y));
      if (!(low.x < high.x && low.y < high.y)) continue;
      sprite.pos = at;
      sprite.size = drawn;
      sprite.Draw();
      sprite.size = saved;
    }
  }
}

void HOMItemScroll::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                         int32_t height, int32_t layerId, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layerId, param);
  if (param.empty()) return;
  layer = std::make_unique<ScrollLayer>(Room);
  if (!layer->Load(param)) {
    layer.reset();
    return;
  }
  layer->SetOrigin(GetWorldPosition(true));
  layer->areaSize = Size;
  layer->scale = Scale;
}

bool HOMItemScroll::FillSaveRecord(RoomLoadItem& record) {
  if (!HOMItem::FillSaveRecord(record)) return false;
  record.Param = Param;
  return true;
}

void HOMItemScroll::SetImage(const std::string& name) {
  if (!layer) layer = std::make_unique<ScrollLayer>(Room);
  if (!layer->Load(name)) layer.reset();
}

}  // namespace hom
