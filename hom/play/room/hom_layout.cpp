/*
 * Holds the waypoints, links, paths, volumes and placed items laid over one room, loads and saves
 * them as Lua, and answers queries by place, tag, UID and type. Load reads waypoints first,
 * because links and paths name them by UID and then keep pointers to them. An item link makes
 * waypoints follow a room item: GetPosition adds the item's distance from its home, except while
 * an editor is open. Placed items live in the room's item list and are only paired with waypoints
 * here. Callbacks from the room cache and item registry drop those pairs when a room or item goes.
 */
#include "hom/play/room/hom_layout.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/hash.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/state_cache.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "hom/data/presentation_data.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/hom_tools_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

float LayoutPixelX() { return util::ScreenMetrics::Instance().inverseWidth; }
float LayoutScreenW() { return static_cast<float>(util::ScreenMetrics::Instance().width); }
float LayoutScreenH() { return static_cast<float>(util::ScreenMetrics::Instance().height); }

// A negative type stands for every type, which is how the queries below ask for all records.
bool IsLayoutType(int32_t recordType, int32_t type) { return type < 0 || recordType == type; }

// Compares pointers, not contents. The result tells RemoveRecord whether the list held the record,
// and so whether it may delete it.
template <class T>
bool EraseFirstOf(std::vector<T*>& list, const T* value) {
  const auto at = std::find(list.begin(), list.end(), value);
  if (at == list.end()) return false;
  list.erase(at);
  return true;
}

// Takes a record out of the layout's list and deletes it when asked; a
// record the list does not hold is left alone.
template <class T>
void RemoveRecord(std::vector<T*>& list, T* record, bool deleteIt) {
  if (EraseFirstOf(list, record) && deleteIt) delete record;
}

// The shortest of the moves the volumes of the type ask for, each given by
// the function; (0, 0) when there are none.
template <class F>
math::Vec2 ShortestCorrection(const std::vector<HOMLayout::Volume*>& volumes, int32_t type, F correctionFor) {
  // The flag lets the first matching volume set the best move whatever its length. Moves of length
  // 0.3 and 0.1 give the second; on a tie the earlier volume in the list wins.
  bool any = false;
  math::Vec2 best;
  float bestLength = 0.0f;
  for (const HOMLayout::Volume* v : volumes) {
    if (!IsLayoutType(v->Type, type)) continue;
    const math::Vec2 correction = correctionFor(*v);
    if (!any || correction.LengthSquared() < bestLength) {
      any = true;
      best = correction;
      bestLength = correction.LengthSquared();
    }
  }
  return best;
}

// The events call plain functions, so the layout subscribes with itself as the owner and gets its
// pointer back here.
void LayoutRoomReleased(HOMRoom* room, void* owner, intptr_t) { static_cast<HOMLayout*>(owner)->OnRoomReleased(room); }
void LayoutItemRemoved(HOMItem* item, void* owner, intptr_t) { static_cast<HOMLayout*>(owner)->OnItemRemoved(item); }

}  // namespace

// ---------------------------------------------------------------- waypoints

math::Vec2 AlignToWaypoint(int32_t alignment, const math::Vec2& point, const math::Vec2& size) {
  // Returns the top left corner for a thing of this size. For point (0.5, 0.8) and size (0.2,
  // 0.4), alignment 1 gives (0.4, 0.4), so the bottom centre sits on the point; any other value
  // gives (0.4, 0.6), which centres it.
  if (alignment == 1) return math::Vec2(point.x - size.x * 0.5f, point.y - size.y);
  return point - size * 0.5f;
}

uint32_t LayoutTypeColour(int32_t type) {
  static const uint32_t kColours[] = {0xff00ff00, 0xffff0000, 0xff0000ff, 0xffffff00, 0xff00ffff,
                                      0xffff00ff, 0xff80ff00, 0xff0080ff, 0xff8000ff};
  // The range test covers negative types too, which would otherwise index in front of the table.
  return type >= 0 && type < 9 ? kColours[type] : 0xffffffff;
}

const char* AlignmentName(int32_t alignment) { return alignment == 1 ? "bottomcenter" : "middle"; }

void WaypointInfo::SetTag(const std::string& text) {
  Tag = text;
  // The hash must change together with Tag, since MatchesTag compares hashes only. Setting Tag
  // directly would leave the old hash in force.
  tagHash = text.empty() ? 0 : util::HashNoCase(text);
}

bool WaypointInfo::MatchesTag(const std::string& text) const {
  // The comparison ignores case, so "Door" finds "door". Empty texts are ruled out first, so an
  // untagged waypoint matches nothing.
  return !text.empty() && !Tag.empty() && util::HashNoCase(text) == tagHash;
}

math::Vec2 WaypointInfo::GetPosition() const {
  // An open editor works on the stored position, the one Save writes. Otherwise the linked item's
  // movement counts: with Pos.x 0.40 and the item 0.05 to the right of its home, the result is
  // 0.45.
  if (!layout || layout->GetEditor()) return Pos;
  return Pos + layout->GetLinkedOffset(this);
}

bool WaypointInfo::HitTest(const math::Vec2& point, bool useRadius) const {
  const math::Vec2 p = GetPosition();
  // Each axis is turned into pixels by its own screen size, so the hit area is a circle on a
  // screen that is not square. On a screen 1920 wide a Radius of 0.05 gives 96 pixels, while 0.005
  // would give 9.6 and is raised to the minimum of 15.
  const float dx = (point.x - p.x) * LayoutScreenW();
  const float dy = (point.y - p.y) * LayoutScreenH();
  float radius = 15.0f;
  if (useRadius) radius = std::max(15.0f, Radius * LayoutScreenW());
  return dx * dx + dy * dy < radius * radius;
}

math::Vec2 WaypointInfo::GetPlacement(const math::Vec2& size) const {
  return AlignToWaypoint(Alignment, GetPosition(), size);
}

void WaypointInfo::DrawDebug(const math::Vec2& offset, float scale) const {
  dd::DdMan& dd = dd::DdMan::Instance();
  const uint32_t c = LayoutTypeColour(Type);
  const float w = LayoutScreenW();
  const float h = LayoutScreenH();
  const math::Vec2 p = (Pos - offset) * scale;
  dd.AddBox2D(p - math::Vec2(5.0f / w, 5.0f / h), p + math::Vec2(5.0f / w, 5.0f / h), c);
  dd.AddLine2D(p, p + math::AngleToVector(Rot) * (25.0f / w), c);
  // Asked for directly, because GetPosition leaves the offset out while an editor is open; the
  // line shows how far the linked item has moved the waypoint.
  const math::Vec2 linked = layout ? layout->GetLinkedOffset(this) : math::Vec2();
  if (linked.LengthSquared() > 0.00001f) dd.AddLine2D(p, p + linked, 0x40ff0000);
  if (Radius > 0.00001f) {
    const float s = scale * w / h;
    dd.AddCircle2D(p, Radius, (c & 0x00ffffffu) | 0x64000000u, false, math::Vec2(s, s));
  }
  const math::Vec2 at = p - math::Vec2(0.0f, 0.02f);
  if (!Tag.empty())
    FontManager::Printf(at, "%s: %i\n  A:%s\n  T:%i L:%i CT:%i", Tag.c_str(), static_cast<int>(UID), AlignmentName(Alignment), Type + 1,
                        Layer, CustomType);
  else
    FontManager::Printf(at, "UID: %i\n  A:%s\n  T:%i L:%i CT:%i", static_cast<int>(UID), AlignmentName(Alignment), Type + 1, Layer,
                        CustomType);
}

// ---------------------------------------------------------------- records

bool HOMLayout::Path::HasWaypoint(const WaypointInfo* waypoint) const {
  return std::find(waypoints.begin(), waypoints.end(), waypoint) != waypoints.end();
}

WaypointInfo* HOMLayout::Path::FindNearestWaypoint(const math::Vec2& point) const {
  WaypointInfo* best = nullptr;
  // The start value is far beyond distances on a screen, so null comes back only when the path has
  // no waypoints.
  float bestDistance = 1e11f;
  for (WaypointInfo* w : waypoints) {
    const float d = (w->GetPosition() - point).Length();
    if (d < bestDistance) {
      bestDistance = d;
      best = w;
    }
  }
  return best;
}

bool HOMLayout::Volume::Contains(const math::Vec2& p) const {
  // The borders belong to the volume, so a point clamped exactly onto an edge counts as inside.
  return From.x <= p.x && p.x <= To.x && From.y <= p.y && p.y <= To.y;
}

bool HOMLayout::Volume::ContainsRect(const math::Vec2& a, const math::Vec2& b, bool whole) const {
  // Both shapes have sides parallel to the axes, so four corners inside mean the whole rectangle
  // is inside. Without whole, a partial overlap is enough.
  if (whole) return Contains(a) && Contains(b) && Contains({b.x, a.y}) && Contains({a.x, b.y});
  return math::RectsOverlap(a, b, From, To);
}

bool HOMLayout::Volume::IsNearEdge(const math::Vec2& p) const {
  // The limit is six pixels expressed as a share of the screen width: 0.003125 on a screen 1920
  // wide.
  const float limit = 6.0f * LayoutPixelX();
  const math::Vec2 corners[4] = {From, {To.x, From.y}, To, {From.x, To.y}};
  for (int i = 0; i < 4; ++i)
    if (math::DistanceToSegment(corners[i], corners[(i + 1) % 4], p) < limit) return true;
  return false;
}

// ---------------------------------------------------------------- life cycle

HOMLayout::HOMLayout(HOMRoom* room, bool holdsRoom) : room_(room), holdsRoom_(holdsRoom) {
  waypoints_.Reserve();
  // The subscriptions pass this as the owner, so each one needs its Unsubscribe in the destructor.
  HOMRoomCache::Instance().Subscribe(this, &LayoutRoomReleased, 0);
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &LayoutItemRemoved, 0);
  registry.GetEvent(HOMItemRegistry::kRemoved).Subscribe(this, &LayoutItemRemoved, 0);
}

HOMLayout::~HOMLayout() {
  // Unsubscribing comes first: releasing the room below could otherwise call back into a layout
  // that is already being taken apart.
  HOMRoomCache::Instance().Unsubscribe(this);
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.GetEvent(HOMItemRegistry::kDestroyed).Unsubscribe(this);
  registry.GetEvent(HOMItemRegistry::kRemoved).Unsubscribe(this);
  delete editor_;
  editor_ = nullptr;
  // OnRoomReleased sets room_ to null, so a room that has already gone is not released a second
  // time.
  if (holdsRoom_ && room_) HOMRoomCache::Instance().ReleaseRoom(room_);
  layered_.clear();
  DeleteRecords();
}

void HOMLayout::DeleteRecords() {
  // Links and paths point at waypoints, so they are deleted before the waypoints are cleared. The
  // pairs in layered_ are not handled here; both callers empty that list first.
  for (Link* link : links_) delete link;
  links_.clear();
  for (ItemLink* link : itemLinks_) delete link;
  itemLinks_.clear();
  for (Path* path : paths_) delete path;
  paths_.clear();
  for (Volume* volume : volumes_) delete volume;
  volumes_.clear();
  waypoints_.Clear();
}

bool HOMLayout::Clear() {
  // Unlike the destructor, which only forgets the pairs, this takes the placed items out of the
  // room and asks for their deletion.
  RemoveAllLayeredItems();
  DeleteRecords();
  return true;
}

math::Vec2 HOMLayout::ToRoomSpace(const math::Vec2& p) const {
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // Keeps the authored area at its pixel size and centres it on the current screen. With OrigWidth
  // 1024 on a screen 2048 wide, sx is 0.5, so x 0 becomes 0.25, 0.5 stays 0.5 and 1 becomes 0.75.
  // An unknown or equal size leaves the point as it is.
  if (OrigWidth <= 0 || OrigHeight <= 0) return p;
  if (OrigWidth == static_cast<int32_t>(screen.width) && OrigHeight == static_cast<int32_t>(screen.height)) return p;
  const float sx = static_cast<float>(OrigWidth) * (1.0f / static_cast<float>(screen.width));
  const float sy = static_cast<float>(OrigHeight) * (1.0f / static_cast<float>(screen.height));
  return math::Vec2(p.x * sx + (1.0f - sx) * 0.5f, p.y * sy + (1.0f - sy) * 0.5f);
}

namespace {

bool IsFinitePair(const script::LuaObject& pair) {
  // Exactly two entries are required, so a table with a third value is refused like one with a
  // missing value. Infinite and NaN values fail as well.
  if (!pair.IsTable() || pair.CountEntries() != 2) return false;
  const script::LuaObject x = pair.GetByIndex(1), y = pair.GetByIndex(2);
  return x.IsNumber() && y.IsNumber() && std::isfinite(x.ToNumber()) && std::isfinite(y.ToNumber());
}

}  // namespace

bool HOMLayout::Load(const std::string& path) {
  // The old content goes before the file is asked for, so a failed Load leaves an empty layout
  // that already carries the new path.
  Clear();
  path_ = path;
  highestUID_ = 0;
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = cache.Acquire(path);
  if (!state) return false;

  // Reset so that a file without Settings does not inherit the size of the previous load;
  // ToRoomSpace takes 0 as no conversion.
  OrigWidth = OrigHeight = 0;
  const script::LuaObject settings = script::GetGlobal(state, "Settings");
  if (settings.IsTable()) {
    OrigWidth = script::ReadInt(settings, "OrigWidth", 0);
    OrigHeight = script::ReadInt(settings, "OrigHeight", 0);
  }

  const script::LuaObject waypoints = script::GetGlobal(state, "Waypoints");
  if (waypoints.IsTable()) {
    num::NamedSet<WaypointInfo*> tags(false, true, false);
    std::vector<WaypointInfo*> unnumbered;
    const int n = waypoints.GetLength();
    for (int i = 1; i <= n; ++i) {
      const script::LuaObject entry = waypoints[i];
      if (!entry.IsTable()) continue;
      // A waypoint with no place of its own would sit at the corner and
      // draw every link to it there: it is named and left out.
      const script::LuaObject pos = script::GetField(entry, "Pos");
      if (!IsFinitePair(pos)) {
        LOG(MSG_BADDATA) << "Layout " << path << ", waypoint " << i << " (UID " << script::ReadUInt(entry, "UID", 0)
                         << "): Pos is " << script::ValueText(pos) << ", not a pair of numbers; the waypoint is left out";
        continue;
      }
      // A second waypoint of a UID would make every link and path to it
      // ambiguous: the first keeps it.
      const uint32_t uid = script::ReadUInt(entry, "UID", 0);
      if (uid != 0 && FindWaypoint(uid)) {
        LOG(MSG_BADDATA) << "Layout " << path << ", waypoint " << i << ": UID " << uid
                         << " is an earlier waypoint's; the waypoint is left out";
        continue;
      }
      auto* w = new WaypointInfo(this);
      w->Pos = ToRoomSpace(script::LuaObjectToVec2(pos, math::Vec2(0.0f, 0.0f)));
      w->Type = script::ReadInt(entry, "Type", 0);
      w->Rot = script::ReadFloat(entry, "Rot", 0.0f);
      w->Radius = script::ReadFloat(entry, "Radius", 0.0f);
      w->Layer = script::ReadInt(entry, "Layer", -1);
      w->Alignment = script::ReadInt(entry, "Alignment", 0);
      w->CustomType = script::ReadInt(entry, "CustomType", -1);
      w->UID = uid;
      // Waypoints without a UID wait until the given ones are all read. For UIDs 3, none, 4 an
      // immediate number would be 4, and the later waypoint with its own 4 would be left out; by
      // waiting, the unnumbered one gets 5.
      if (w->UID == 0) unnumbered.push_back(w);
      else if (w->UID > highestUID_) highestUID_ = w->UID;
      // Layer 0 is stored as -1, the same value that a missing Layer gets.
      if (w->Layer == 0) w->Layer = -1;
      w->SetTag(script::ReadString(entry, "Tag", ""));
      if (!w->Tag.empty()) {
        // Tags are looked up by their first match, so the first waypoint keeps a tag and a later
        // one stays in the layout without it.
        if (tags.Find(w->Tag)) {
          LOG(MSG_BADDATA) << "Duplicate tag '" << w->Tag << "' found on waypoint UID: " << w->UID;
          w->SetTag("");
        } else {
          tags.Insert(w->Tag, w);
        }
      }
      AddWaypointRecord(w);
    }
    for (WaypointInfo* w : unnumbered) w->UID = NextUID();
  }

  const script::LuaObject links = script::GetGlobal(state, "Links");
  if (links.IsTable()) {
    const int n = links.GetLength();
    for (int i = 1; i <= n; ++i) {
      const script::LuaObject entry = links[i];
      if (!entry.IsTable()) continue;
      const uint32_t from = script::ReadUInt(entry, "LinkFrom", 0);
      const uint32_t to = script::ReadUInt(entry, "LinkTo", 0);
      const bool oneWay = script::ReadBool(entry, "OneWay", false);
      const bool tagged = script::ReadBool(entry, "IsTagged", false);
      // A missing UID reads as 0, which no waypoint has once the unnumbered ones have been
      // numbered, so such a link is dropped without a message.
      if (from == 0 || to == 0) continue;
      if (AddLinkByUID(from, to, oneWay)) {
        // AddLinkByUID has just appended the link, so the last record is the one this entry
        // describes.
        links_.back()->tagged = tagged;
      } else {
        LOG(MSG_WARNING) << "Could not load links " << from << ", " << to << " from layout " << path << " !!!";
      }
    }
  }

  const script::LuaObject paths = script::GetGlobal(state, "Paths");
  if (paths.IsTable()) {
    const int n = paths.GetLength();
    for (int i = 1; i <= n; ++i) {
      const script::LuaObject entry = paths[i];
      if (!entry.IsTable()) continue;
      // The points may sit in a PathPoints table or directly in the path's own table.
      script::LuaObject points = entry["PathPoints"];
      if (!points.IsTable()) points = entry;
      Path* path = nullptr;
      const int count = points.GetLength();
      for (int k = 1; k <= count; ++k) {
        const script::LuaObject value = points[k];
        if (!value.IsNumber()) {
          LOG(MSG_BADDATA) << "Layout " << path_ << ", path " << i << ", point " << k << ": "
                           << script::ValueText(value) << " is not a UID; the path goes on without it";
          continue;
        }
        // A fraction is cut off towards zero, so 12.7 looks for UID 12.
        const auto uid = static_cast<uint32_t>(static_cast<int64_t>(std::trunc(value.ToNumber())));
        WaypointInfo* w = uid != 0 ? FindWaypoint(uid) : nullptr;
        if (!w) {
          LOG(MSG_BADDATA) << "Layout " << path_ << ", path " << i << ", point " << k << ": UID " << uid
                           << " names no waypoint; the path goes on without it";
          continue;
        }
        // The path is made at the first point that names a waypoint, so an entry without any
        // leaves path null and adds nothing. A repeated waypoint is refused without a message:
        // points 1, 2, 3, 1 give a path of three, and Closed is what leads the curve back to its
        // start.
        if (!path) path = CreatePath(w);
        else AddWaypointToPath(path, w);
      }
      if (!path) continue;
      if (path->waypoints.size() < 2) {
        LOG(MSG_BADDATA) << "Layout " << path_ << ", path " << i << ": PathPoints name fewer than two waypoints; the path is left out";
        // CreatePath has already put the path into paths_, so it must leave the list before it is
        // deleted.
        EraseFirstOf(paths_, path);
        delete path;
        continue;
      }
      path->Linear = script::ReadBool(entry, "Linear", false);
      path->Closed = script::ReadBool(entry, "Closed", false);
    }
    // The curves are built at the end because Linear and Closed are read after the points, and
    // RebuildPath uses both.
    if (!paths_.empty()) RebuildPaths(nullptr);
  }

  const script::LuaObject volumes = script::GetGlobal(state, "Volumes");
  if (volumes.IsTable()) {
    const int n = volumes.GetLength();
    for (int i = 1; i <= n; ++i) {
      const script::LuaObject entry = volumes[i];
      if (!entry.IsTable()) continue;
      const script::LuaObject fromField = script::GetField(entry, "From"), toField = script::GetField(entry, "To");
      if (!IsFinitePair(fromField) || !IsFinitePair(toField)) {
        LOG(MSG_BADDATA) << "Layout " << path << ", volume " << i << ": "
                         << (IsFinitePair(fromField) ? "To is " + script::ValueText(toField)
                                                     : "From is " + script::ValueText(fromField))
                         << ", not a pair of numbers; the volume is left out";
        continue;
      }
      const math::Vec2 from = ToRoomSpace(script::LuaObjectToVec2(fromField, math::Vec2(0.0f, 0.0f)));
      const math::Vec2 to = ToRoomSpace(script::LuaObjectToVec2(toField, math::Vec2(0.0f, 0.0f)));
      const int32_t type = script::ReadInt(entry, "Type", 0);
      // The test is on the squared diagonal, so only two equal corners are refused. A volume with
      // no width but some height is kept.
      if ((to - from).LengthSquared() <= 0.0f) {
        LOG(MSG_BADDATA) << "Layout " << path << ", volume " << i << ": From and To are one point; the volume is left out";
        continue;
      }
      // This only reports the order; AddVolume sorts the corners.
      if (from.x > to.x || from.y > to.y)
        LOG(MSG_BADDATA) << "Layout " << path << ", volume " << i
                         << ": From lies beyond To; the volume takes the corners in order";
      AddVolume(from, to, type);
    }
  }
  // Gives back the state taken by Acquire. The loops above skip bad entries with continue and
  // never return, so this line is reached whatever the data holds.
  cache.Release(state);
  return true;
}

bool HOMLayout::Save(const std::string& path) {
  WriteLua out;
  // Opening comes first, so a failure leaves path_ and the cached state as they were.
  if (!out.Open(path)) {
    LOG(MSG_ERROR) << "Unable to save layout file " << path << "!";
    return false;
  }
  path_ = path;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  out.BeginTable("Settings");
  // Positions in memory are relative to the current screen, since Load has converted them. Writing
  // that size means a later Load on an equal screen converts nothing.
  out.WriteUInt("OrigWidth", screen.width);
  out.WriteUInt("OrigHeight", screen.height);
  out.EndTable(false);

  out.BeginTable("Waypoints");
  for (const WaypointInfo* w : waypoints_.items) {
    out.BeginTable("");
    out.WriteUInt("UID", w->UID);
    // The stored position is written, without the offset of a linked item, so an item that happens
    // to be away from its home does not shift the saved waypoint.
    out.WriteVec2("Pos", w->Pos);
    out.WriteInt("Type", w->Type);
    out.WriteFloat("Rot", w->Rot);
    out.WriteInt("Layer", w->Layer);
    out.WriteInt("Alignment", w->Alignment);
    out.WriteInt("CustomType", w->CustomType);
    // Radius and Tag, like OneWay, IsTagged, Linear and Closed below, are written only when they
    // differ from the default Load uses for a missing field.
    if (w->Radius > 0.00001f) out.WriteFloat("Radius", w->Radius);
    if (!w->Tag.empty()) out.WriteString("Tag", w->Tag);
    out.EndTable(true);
  }
  out.EndTable(false);

  out.BeginTable("Links");
  for (const Link* link : links_) {
    out.BeginTable("");
    out.WriteUInt("LinkFrom", link->from->UID);
    out.WriteUInt("LinkTo", link->to->UID);
    if (link->oneWay) out.WriteInt("OneWay", 1);
    if (link->tagged) out.WriteInt("IsTagged", 1);
    out.EndTable(true);
  }
  out.EndTable(false);

  out.BeginTable("Paths");
  for (const Path* p : paths_) {
    // Load leaves out paths with fewer than two waypoints, so they are not written either.
    if (p->waypoints.size() < 2) continue;
    out.BeginTable("");
    if (p->Linear) out.WriteInt("Linear", 1);
    if (p->Closed) out.WriteInt("Closed", 1);
    out.BeginTable("PathPoints");
    for (const WaypointInfo* w : p->waypoints) out.Printf("%s%i,\n", out.GetIndent(), static_cast<int>(w->UID));
    out.EndTable(true);
    out.EndTable(true);
  }
  out.EndTable(false);

  out.BeginTable("Volumes");
  for (const Volume* v : volumes_) {
    out.BeginTable("");
    out.WriteVec2("From", v->From);
    out.WriteVec2("To", v->To);
    out.WriteInt("Type", v->Type);
    out.EndTable(true);
  }
  out.EndTable(false);
  out.Close();
  // Refreshes the cached state of this file, because Load takes its state from the cache and
  // should see what was just written.
  script::StateCache::Instance().Reload(path);
  return true;
}

void HOMLayout::OpenEditor() {
  if (editor_) return;
  // The tools service may return no editor, in which case the plain view is used. Either way the
  // layout owns the result and deletes it in CloseEditor or in the destructor.
  editor_ = HOMToolsServices::Get().MakeLayoutEditor(this);
  if (!editor_) editor_ = new LayoutEditorView(this);
  editor_->Open();
}

void HOMLayout::CloseEditor() {
  if (!editor_) return;
  editor_->Close();
  delete editor_;
  editor_ = nullptr;
}

void HOMLayout::RenderRoom(const math::Vec2& offset, float scale) {
  // Draws only a room that the layout itself holds and will release; for a room merely passed in,
  // this does nothing.
  if (!holdsRoom_ || !room_) return;
  room_->Render(offset, scale);
}

void HOMLayout::OnRoomReleased(HOMRoom* room) {
  if (!room || room != room_) return;
  // The editor is closed while room_ is still set. Afterwards the pairs are forgotten without
  // touching the items, and the null room_ keeps the destructor from releasing the room again.
  CloseEditor();
  layered_.clear();
  room_ = nullptr;
}

void HOMLayout::OnItemRemoved(HOMItem* item) {
  // The registry reports items of other rooms too, and those are ignored. For an item of this room
  // only the pair and the item link are dropped; the item itself is left alone.
  if (!room_ || !item || item->Room != room_) return;
  RemoveLayeredItemOf(item);
  RemoveItemLink(item);
}

// ---------------------------------------------------------------- records

void HOMLayout::AddWaypointRecord(WaypointInfo* waypoint) { waypoints_.Add(waypoint); }

WaypointInfo* HOMLayout::CreateWaypoint(const math::Vec2& pos, int32_t type, float rot, int32_t layer,
                                        int32_t customType) {
  auto* w = new WaypointInfo(this);
  w->UID = NextUID();
  w->Pos = pos;
  w->Type = type;
  w->Rot = rot;
  w->Layer = layer;
  w->CustomType = customType;
  AddWaypointRecord(w);
  return w;
}

HOMLayout::Link* HOMLayout::AddLink(WaypointInfo* from, WaypointInfo* to, bool oneWay) {
  // No check is made for a second link or for equal ends; AddLinkByUID refuses equal ends before
  // it gets here.
  auto* link = new Link{from, to, oneWay, false};
  links_.push_back(link);
  return link;
}

bool HOMLayout::AddLinkByUID(uint32_t fromUID, uint32_t toUID, bool oneWay) {
  if (fromUID == toUID) return false;
  WaypointInfo* from = nullptr;
  WaypointInfo* to = nullptr;
  // One pass finds both ends, and the first waypoint with a matching UID is kept for each. If
  // either is missing, no link is made.
  for (WaypointInfo* w : waypoints_.items) {
    if (!from && w->UID == fromUID) from = w;
    if (!to && w->UID == toUID) to = w;
  }
  if (!from || !to) return false;
  AddLink(from, to, oneWay);
  return true;
}

// The new path holds a single waypoint. RebuildPath gives it a curve once it has two, and must be
// called after points are added.
HOMLayout::Path* HOMLayout::CreatePath(WaypointInfo* first) {
  auto* path = new Path;
  path->waypoints.push_back(first);
  paths_.push_back(path);
  return path;
}

bool HOMLayout::AddWaypointToPath(Path* path, WaypointInfo* waypoint) {
  // A waypoint may appear only once in a path. The curve is not updated here, so the caller
  // rebuilds the path afterwards.
  if (!path || path->HasWaypoint(waypoint)) return false;
  path->waypoints.push_back(waypoint);
  return true;
}

HOMLayout::Volume* HOMLayout::AddVolume(const math::Vec2& a, const math::Vec2& b, int32_t type) {
  auto* v = new Volume;
  // Corners may come in any order. (0.8, 0.2) and (0.3, 0.6) become From (0.3, 0.2) and To (0.8,
  // 0.6); Contains and the two constrain methods rely on From not exceeding To on either axis.
  v->From = math::Vec2(std::min(a.x, b.x), std::min(a.y, b.y));
  v->To = math::Vec2(std::max(a.x, b.x), std::max(a.y, b.y));
  v->Type = type;
  volumes_.push_back(v);
  return v;
}

// ---------------------------------------------------------------- waypoint queries

WaypointInfo* HOMLayout::FindWaypoint(uint32_t uid) const {
  for (WaypointInfo* w : waypoints_.items)
    if (w->UID == uid) return w;
  return nullptr;
}

WaypointInfo* HOMLayout::FindWaypointByTag(const std::string& text, bool allowNumber) const {
  if (text.empty()) return nullptr;
  // Tags go before numbers: with allowNumber, "12" first looks for a waypoint tagged 12, and only
  // then for UID 12.
  for (WaypointInfo* w : waypoints_.items)
    if (w->MatchesTag(text)) return w;
  if (allowNumber && util::IsNumber(text)) return FindWaypoint(static_cast<uint32_t>(std::atoi(text.c_str())));
  return nullptr;
}

WaypointInfo* HOMLayout::FindWaypointAt(const math::Vec2& point, int32_t type) const {
  // Disabled waypoints cannot be hit by a query for every type, but a query for one type still
  // finds them.
  if (type < 0 && !waypoints_.enabled) return nullptr;
  // Runs from the end, so of overlapping waypoints the one later in the list is found. RenderDebug
  // draws in forward order, which makes that the one drawn on top.
  for (size_t i = waypoints_.items.size(); i-- > 0;) {
    WaypointInfo* w = waypoints_.items[i];
    if (IsLayoutType(w->Type, type) && w->HitTest(point, false)) return w;
  }
  return nullptr;
}

WaypointInfo* HOMLayout::FindNearestWaypoint(const math::Vec2& point, int32_t type) const {
  WaypointInfo* best = nullptr;
  float bestDistance = 1e11f;
  for (WaypointInfo* w : waypoints_.items) {
    if (!IsLayoutType(w->Type, type)) continue;
    // Measured in shares of the screen, not in pixels as in HitTest, so equal steps in x and y
    // weigh the same here even where their pixel lengths differ.
    const float d = (w->GetPosition() - point).Length();
    if (d < bestDistance) {
      bestDistance = d;
      best = w;
    }
  }
  return best;
}

// Matches are appended to out, which is not cleared, and the result counts only those added by
// this call. The other list queries of the layout work the same way.
int32_t HOMLayout::GetWaypoints(std::vector<WaypointInfo*>& out, int32_t type, const HOMItem* filter) const {
  int32_t count = 0;
  for (WaypointInfo* w : waypoints_.items) {
    if (!IsLayoutType(w->Type, type)) continue;
    if (filter && !const_cast<HOMItem*>(filter)->HitTest(w->GetPosition())) continue;
    out.push_back(w);
    ++count;
  }
  return count;
}

uint32_t HOMLayout::NextUID() {
  if (highestUID_ != std::numeric_limits<uint32_t>::max()) return ++highestUID_;
  // The largest UID is in use: the lowest free one, never 0 and never one
  // a waypoint has.
  std::vector<uint32_t> used;
  for (const WaypointInfo* w : waypoints_.items)
    if (w && w->UID != 0) used.push_back(w->UID);
  // Waypoints still waiting to be added have their numbers already, so they count as used.
  for (const WaypointInfo* w : waypoints_.pendingAdds)
    if (w && w->UID != 0) used.push_back(w->UID);
  std::sort(used.begin(), used.end());
  uint32_t candidate = 1;
  // The list is sorted, so the first gap ends the search. With 1, 2 and 4 in use, candidate moves
  // to 2, then 3, and 4 stops the loop with 3.
  for (uint32_t uid : used) {
    if (uid > candidate) break;
    if (uid == candidate) ++candidate;
  }
  return candidate;
}

void HOMLayout::RenumberWaypoints() {
  highestUID_ = 0;
  // Links and paths hold pointers to waypoints, so they need no change, and the next Save writes
  // the new numbers for them.
  for (WaypointInfo* w : waypoints_.items) w->UID = ++highestUID_;
}

void HOMLayout::ShiftWaypointLayers(int32_t value, bool absolute, int32_t type) {
  for (WaypointInfo* w : waypoints_.items) {
    if (!IsLayoutType(w->Type, type)) continue;
    // With value 2, a waypoint on layer 3 moves to 5, or to 2 when absolute. The placed item is
    // shifted from its own layer, which may differ from the waypoint's.
    w->Layer = absolute ? value : w->Layer + value;
    if (HOMItem* item = GetItemAt(w)) item->SetLayer(absolute ? value : item->Layer + value, false);
  }
}

void HOMLayout::RemoveWaypoint(WaypointInfo* waypoint, bool fully) {
  if (!waypoint) return;
  if (fully) {
    // The item, links and path entries that refer to the waypoint go first, as the last line may
    // delete it. Curves are rebuilt because they were made from the old points. Without fully,
    // links and paths keep their pointers to the waypoint.
    RemoveLayeredItem(waypoint, true);
    RemoveLinksOf(waypoint);
    RemoveWaypointFromPaths(waypoint, nullptr, true);
    RebuildPaths(nullptr);
    // Must be read before the waypoint goes. UIDs are unique, so one less is still not below any
    // other, and the number can be given out again.
    if (waypoint->UID == highestUID_) --highestUID_;
  }
  waypoints_.Remove(waypoint, fully);
}

bool HOMLayout::RemoveWaypointAt(const math::Vec2& point, int32_t type, bool fully) {
  WaypointInfo* waypoint = FindWaypointAt(point, type);
  if (!waypoint) return false;
  // The same order of clean-up as in RemoveWaypoint, applied to the waypoint that FindWaypointAt
  // picks.
  if (fully) {
    RemoveLayeredItem(waypoint, true);
    RemoveLinksOf(waypoint);
    RemoveWaypointFromPaths(waypoint, nullptr, true);
    RebuildPaths(nullptr);
  }
  return waypoints_.Remove(waypoint, fully);
}

// ---------------------------------------------------------------- links

HOMLayout::Link* HOMLayout::FindLink(const WaypointInfo* a, const WaypointInfo* b) const {
  for (Link* link : links_) {
    if (link->from == a && link->to == b) return link;
    // A link can be used backwards unless it is one-way, so a one-way link from b to a does not
    // count as a link from a to b.
    if (link->from == b && link->to == a) return link->oneWay ? nullptr : link;
  }
  return nullptr;
}

int32_t HOMLayout::GetLinks(const WaypointInfo* waypoint, std::vector<Link*>& out) const {
  int32_t count = 0;
  for (Link* link : links_) {
    // Keeps the links by which the waypoint can be left: those starting at it, and two-way links
    // ending at it. A null waypoint gives all links.
    if (waypoint && link->from != waypoint && !(link->to == waypoint && !link->oneWay)) continue;
    out.push_back(link);
    ++count;
  }
  return count;
}

HOMLayout::Link* HOMLayout::FindNearestLink(const math::Vec2& point, float maxDistance) const {
  // Zero or less means six pixels of the screen width. The limit doubles as the first best
  // distance, so a link exactly at the limit is not found.
  float best = maxDistance > 0.0f ? maxDistance : 6.0f * LayoutPixelX();
  Link* found = nullptr;
  for (Link* link : links_) {
    const float d = math::DistanceToSegment(link->from->GetPosition(), link->to->GetPosition(), point);
    if (d < best) {
      best = d;
      found = link;
    }
  }
  return found;
}

// A link that this layout does not hold is neither removed nor deleted.
void HOMLayout::RemoveLink(Link* link, bool deleteIt) { RemoveRecord(links_, link, deleteIt); }

void HOMLayout::RemoveLinksOf(const WaypointInfo* waypoint) {
  // Runs backwards, so erasing an element does not move one that is still to be checked. One-way
  // links that end at the waypoint go too, unlike in GetLinks.
  for (size_t i = links_.size(); i-- > 0;) {
    if (links_[i]->from != waypoint && links_[i]->to != waypoint) continue;
    delete links_[i];
    links_.erase(links_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ---------------------------------------------------------------- paths

int32_t HOMLayout::GetPaths(const WaypointInfo* waypoint, std::vector<Path*>& out) const {
  int32_t count = 0;
  for (Path* p : paths_) {
    if (waypoint && !p->HasWaypoint(waypoint)) continue;
    out.push_back(p);
    ++count;
  }
  return count;
}

int32_t HOMLayout::GetPathsThroughAll(const std::vector<WaypointInfo*>& list, std::vector<Path*>& out) const {
  if (list.empty()) return 0;
  int32_t count = 0;
  for (Path* p : paths_) {
    // A path holds a waypoint at most once, so a path shorter than a list of different waypoints
    // cannot hold them all.
    if (p->waypoints.size() < list.size()) continue;
    bool all = true;
    for (const WaypointInfo* w : list) all = all && p->HasWaypoint(w);
    if (!all) continue;
    out.push_back(p);
    ++count;
  }
  return count;
}

int32_t HOMLayout::GetPathsThrough(WaypointInfo* a, WaypointInfo* b, std::vector<Path*>& out) const {
  if (a && b) return GetPathsThroughAll({a, b}, out);
  // With one waypoint given, the search uses that one. Two nulls return 0 here, because GetPaths
  // would take null as a request for all paths.
  if (a || b) return GetPaths(a ? a : b, out);
  return 0;
}

HOMLayout::Path* HOMLayout::FindNearestPath(const math::Vec2& point, float maxDistance) const {
  const float radius = maxDistance > 0.0f ? maxDistance : 6.0f * LayoutPixelX();
  Path* found = nullptr;
  float bestAlong = 0.0f;
  for (Path* p : paths_) {
    // A path has no curve until RebuildPath has run with at least two waypoints, and is then
    // passed over.
    if (!p->curve) continue;
    float along = 0.0f;
    if (!p->curve->FindNearest(point, radius, &along)) continue;
    if (!found || along < bestAlong) {
      found = p;
      bestAlong = along;
    }
  }
  if (found) return found;
  // If no curve is within reach, an explicit distance allows a second try: the nearest waypoint,
  // if closer than that distance, gives the first path through it. With the default distance there
  // is no second try.
  if (maxDistance > 0.0f) {
    WaypointInfo* nearest = FindNearestWaypoint(point, -1);
    if (nearest && (nearest->GetPosition() - point).Length() < radius)
      for (Path* p : paths_)
        if (p->HasWaypoint(nearest)) return p;
  }
  return nullptr;
}

void HOMLayout::RemoveWaypointFromPaths(WaypointInfo* waypoint, Path* path, bool dropShort) {
  // The paths are collected first, because the loop below may erase from paths_ while it runs. A
  // given path limits the change to that one.
  std::vector<Path*> targets;
  if (path) targets.push_back(path);
  else GetPaths(waypoint, targets);
  for (Path* p : targets) {
    EraseFirstOf(p->waypoints, waypoint);
    // With dropShort, a path of two that loses a waypoint is deleted, so a caller's pointer to it
    // is no longer valid. The remaining paths keep their old curves until they are rebuilt.
    if (dropShort && p->waypoints.size() < 2) {
      EraseFirstOf(paths_, p);
      delete p;
    }
  }
}

// The path is taken out of the list but not deleted. Until AttachPath puts it back, DeleteRecords
// does not reach it and the caller must keep track of it.
void HOMLayout::DetachPath(Path* path) { EraseFirstOf(paths_, path); }

void HOMLayout::AttachPath(Path* path) {
  // A path already in the list is not added again, since DeleteRecords would then delete it twice.
  if (path && std::find(paths_.begin(), paths_.end(), path) == paths_.end()) paths_.push_back(path);
}

void HOMLayout::RemovePath(Path* path, bool deleteIt) {
  if (!path) return;
  // Unlike RemoveLink and RemoveVolume, this also deletes a path that the list does not hold, for
  // example one taken out by DetachPath.
  EraseFirstOf(paths_, path);
  if (deleteIt) delete path;
}

void HOMLayout::RebuildPath(Path* path) {
  if (!path) return;
  // One point makes no curve, so the old curve is deleted and the pointer set to null, which
  // FindNearestPath and DrawPaths test.
  if (path->waypoints.size() < 2) {
    delete path->curve;
    path->curve = nullptr;
    return;
  }
  if (!path->curve) path->curve = new math::SplineCache2D(0.001f, 50);
  path->curve->kind = path->Linear ? 2 : 0;
  path->curve->closed = path->Closed;
  // An existing curve object is used again, so its old nodes and cached points must go first;
  // otherwise the new nodes would follow the old ones.
  path->curve->Clear();
  path->curve->FreeCache();
  // The nodes take the stored position, so the movement of a linked item does not shift the curve.
  for (const WaypointInfo* w : path->waypoints) path->curve->AddNode(w->Pos);
}

void HOMLayout::RebuildPaths(const WaypointInfo* waypoint) {
  // A null waypoint rebuilds every path. After moving one waypoint, passing it limits the work to
  // the paths that use it.
  for (Path* p : paths_)
    if (!waypoint || p->HasWaypoint(waypoint)) RebuildPath(p);
}

// ---------------------------------------------------------------- volumes

bool HOMLayout::IsInVolume(const math::Vec2& p, int32_t type) const {
  for (const Volume* v : volumes_)
    if (IsLayoutType(v->Type, type) && v->Contains(p)) return true;
  return false;
}

bool HOMLayout::IsRectInVolume(const math::Vec2& a, const math::Vec2& b, int32_t type) const {
  // One volume must hold the whole rectangle. A rectangle spread over two adjoining volumes is not
  // inside.
  for (const Volume* v : volumes_)
    if (IsLayoutType(v->Type, type) && v->ContainsRect(a, b, true)) return true;
  return false;
}

int32_t HOMLayout::FindVolumesAt(const math::Vec2& p, std::vector<Volume*>& out, int32_t type,
                                 bool edgeFirst) const {
  // With edgeFirst, a volume whose border is near the point is returned alone, even when the point
  // also lies inside others. Only if no border is near does the search by area follow.
  if (edgeFirst) {
    for (Volume* v : volumes_) {
      if (!IsLayoutType(v->Type, type) || !v->IsNearEdge(p)) continue;
      out.push_back(v);
      return 1;
    }
  }
  int32_t count = 0;
  for (Volume* v : volumes_) {
    if (!IsLayoutType(v->Type, type) || !v->Contains(p)) continue;
    out.push_back(v);
    ++count;
  }
  return count;
}

int32_t HOMLayout::FindVolumesForRect(const math::Vec2& a, const math::Vec2& b, std::vector<Volume*>& out,
                                      int32_t type, bool whole) const {
  int32_t count = 0;
  for (Volume* v : volumes_) {
    if (!IsLayoutType(v->Type, type) || !v->ContainsRect(a, b, whole)) continue;
    out.push_back(v);
    ++count;
  }
  return count;
}

int32_t HOMLayout::GetVolumes(std::vector<Volume*>& out, int32_t type) const {
  int32_t count = 0;
  for (Volume* v : volumes_) {
    if (!IsLayoutType(v->Type, type)) continue;
    out.push_back(v);
    ++count;
  }
  return count;
}

void HOMLayout::RemoveVolume(Volume* volume, bool deleteIt) { RemoveRecord(volumes_, volume, deleteIt); }

bool HOMLayout::ConstrainToVolume(HOMItem* item, int32_t type, bool testOnly, math::Vec2* outCorrection) {
  if (volumes_.empty() || !item) return false;
  math::Vec2 topLeft = item->GetWorldPosition(true);
  math::Vec2 bottomRight = topLeft + item->Size;
  const float tolerance = item->GetConstrainTolerance();
  // A tolerance below 1 shrinks the tested rectangle around its centre. At 0.5 each side moves in
  // by a quarter of the size, so the item may stick out by that much.
  if (tolerance < 1.0f) {
    const math::Vec2 inset = item->Size * ((1.0f - tolerance) * 0.5f);
    topLeft = topLeft + inset;
    bottomRight = bottomRight - inset;
  }
  if (IsRectInVolume(topLeft, bottomRight, type)) return false;
  if (testOnly && !outCorrection) return true;
  // For a volume from x 0.2 to 0.8, a rectangle from 0.7 to 0.9 gets 0.7 + (0.8 - 0.9) = 0.6, a
  // move of -0.1. One that starts at 0.1 moves right by 0.1. The axes are worked out separately,
  // and the shortest move among the volumes wins.
  const math::Vec2 best = ShortestCorrection(volumes_, type, [&](const Volume& v) {
    math::Vec2 c = topLeft;
    if (v.From.x > topLeft.x) c.x = v.From.x;
    else if (v.To.x < bottomRight.x) c.x = topLeft.x + (v.To.x - bottomRight.x);
    if (v.From.y > topLeft.y) c.y = v.From.y;
    else if (v.To.y < bottomRight.y) c.y = topLeft.y + (v.To.y - bottomRight.y);
    return c - topLeft;
  });
  // A zero move means that no volume of the type exists or that none asks for a shift. Then
  // neither the item nor outCorrection is written.
  if (!(best.LengthSquared() > 0.0f)) return false;
  // The move was worked out for the shrunk rectangle, but it is a pure shift, so it is added to
  // the item's full position unchanged.
  if (!testOnly) item->SetPosition(item->GetWorldPosition(true) + best, true);
  if (outCorrection) *outCorrection = best;
  return true;
}

bool HOMLayout::ConstrainPointToVolume(math::Vec2& point, int32_t type, bool testOnly,
                                       math::Vec2* outCorrection) const {
  if (volumes_.empty() || IsInVolume(point, type)) return false;
  if (testOnly && !outCorrection) return true;
  // Each volume offers its point closest to the given one. With x from 0.2 to 0.8, a point at 0.9
  // is clamped to 0.8, a correction of -0.1, and the shortest correction is taken.
  const math::Vec2 best = ShortestCorrection(volumes_, type, [&](const Volume& v) {
    math::Vec2 clamped = point;
    clamped.x = std::min(std::max(clamped.x, v.From.x), v.To.x);
    clamped.y = std::min(std::max(clamped.y, v.From.y), v.To.y);
    return clamped - point;
  });
  if (!(best.LengthSquared() > 0.0f)) return false;
  if (!testOnly) point = point + best;
  if (outCorrection) *outCorrection = best;
  return true;
}

// ---------------------------------------------------------------- layered items

HOMItem* HOMLayout::GetItemAt(const WaypointInfo* waypoint) const {
  for (const LayeredItem& pair : layered_)
    if (pair.waypoint == waypoint) return pair.item;
  return nullptr;
}

WaypointInfo* HOMLayout::GetWaypointOf(const HOMItem* item) const {
  for (const LayeredItem& pair : layered_)
    if (pair.item == item) return pair.waypoint;
  return nullptr;
}

int32_t HOMLayout::GetLayeredItems(std::vector<HOMItem*>& out, int32_t type) const {
  int32_t count = 0;
  for (const LayeredItem& pair : layered_) {
    if (!pair.item) continue;
    // A pair without a waypoint has no type to compare, so it passes whatever type is asked for.
    if (type != -1 && pair.waypoint && pair.waypoint->Type != type) continue;
    out.push_back(pair.item);
    ++count;
  }
  return count;
}

bool HOMLayout::PlaceItemOnWaypoint(HOMItem* item, WaypointInfo* waypoint, bool align) {
  // A waypoint carries at most one item and an item sits on at most one waypoint. The check comes
  // before any change, so a refusal leaves the item and the room as they were.
  for (const LayeredItem& pair : layered_)
    if (pair.waypoint == waypoint || pair.item == item) return false;
  // If the room, item or waypoint is missing, only the pair is recorded.
  if (room_ && item && waypoint) {
    if (align) {
      item->SetPosition(AlignToWaypoint(waypoint->Alignment, waypoint->GetPosition(), item->Size), true);
      item->SetRotation(waypoint->Rot, false);
      item->SetLayer(room_->GetWaypointValue(waypoint->Type, waypoint->Layer), false);
    }
    item->SavesState = false;
    item->RestoresState = false;
    // An item made by the room is already in its list, so it is added only when missing.
    if (!room_->GetItems().Contains(item)) room_->GetItems().Add(item);
    if (HOMItem* leader = FindLinkedItem(waypoint)) leader->SetParent(item);
  }
  layered_.push_back({waypoint, item});
  return true;
}

HOMItem* HOMLayout::AddLayeredItem(const std::string& itemName, const std::string& imageName,
                                   WaypointInfo* waypoint) {
  if (!room_ || !waypoint) return nullptr;
  const auto started = std::chrono::steady_clock::now();
  // The image is loaded into a temporary sprite first, because its size is needed for the
  // alignment and for Init, and a missing image is found before any item is created.
  ui::UISprite sprite;
  sprite.LoadImage(imageName);
  if (!sprite.HasImage()) {
    if (!ui::UISprite::SkipImageLoading)
      LOG(MSG_WARNING) << "Could not add layered item because failed to load sprite " << imageName << " !!!";
    return nullptr;
  }
  math::Vec2 size;
  sprite.GetImageSize(size, 1.0f);
  const math::Vec2 topLeft = AlignToWaypoint(waypoint->Alignment, waypoint->GetPosition(), size);
  // Adding a half and taking the floor rounds to the nearest pixel: 136.6 gives 137. Floor also
  // suits places left of the screen, where -0.7 gives -1 while a plain cast of -0.2 would give 0.
  const auto x = static_cast<int32_t>(std::floor(topLeft.x * LayoutScreenW() + 0.5f));
  const auto y = static_cast<int32_t>(std::floor(topLeft.y * LayoutScreenH() + 0.5f));
  const auto width = static_cast<int32_t>(std::floor(size.x * LayoutScreenW() + 0.5f));
  const auto height = static_cast<int32_t>(std::floor(size.y * LayoutScreenH() + 0.5f));
  std::string name;
  std::string kind;
  std::string param;
  HOMItem* item = HOMItemFactory::Instance().CreateItem(itemName, room_, name, kind, param);
  if (!item) return nullptr;
  item->SavesState = false;
  item->RestoresState = false;
  item->Init(itemName, imageName, x, y, width, height, room_->GetWaypointValue(waypoint->Type, waypoint->Layer),
             imageName);
  if (!PlaceItemOnWaypoint(item, waypoint, true)) {
    LOG(MSG_WARNING) << "Could not add layered item " << itemName
                     << " because it already exists, or waypoint is already occupied!!!";
    // PlaceItemOnWaypoint refuses before it adds the item to the room's list, so the new item is
    // deleted here.
    delete item;
    return nullptr;
  }
  if (HOMStateServices::Get().IsItemDebugOn(HOMStateServices::Get().CurrentState())) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    LOG(MSG_COMMENT) << "   * " << seconds << " : Loaded layout item " << itemName << "[" << imageName << "]";
  }
  return item;
}

void HOMLayout::UpdateLayeredItems() {
  if (!room_) return;
  for (const LayeredItem& pair : layered_) {
    if (!pair.item || !pair.waypoint) continue;
    // The position is worked out afresh from the waypoint and the item's present size, so changes
    // to either are picked up, and repeated calls do not add up.
    pair.item->SetPosition(AlignToWaypoint(pair.waypoint->Alignment, pair.waypoint->GetPosition(), pair.item->Size),
                           true);
    pair.item->SetRotation(pair.waypoint->Rot, false);
    pair.item->SetLayer(pair.waypoint->Layer, false);
  }
  // Sorting once after the loop is enough, since the new layers are all set by then.
  room_->SortItemsByLayer(false);
}

int32_t HOMLayout::SwapLayeredItems(HOMItem* a, HOMItem* b, WaypointInfo** outA, WaypointInfo** outB) {
  // The outputs are cleared first, so a caller can tell from null which item got no new waypoint,
  // also when 0 is returned.
  if (outA) *outA = nullptr;
  if (outB) *outB = nullptr;
  if (!a || !b || layered_.empty()) return 0;
  LayeredItem* pairA = nullptr;
  LayeredItem* pairB = nullptr;
  for (LayeredItem& pair : layered_) {
    if (!pairA && pair.item == a) pairA = &pair;
    if (!pairB && pair.item == b) pairB = &pair;
  }
  HOMItem* ra = pairA ? FindLinkedItem(pairA->waypoint) : nullptr;
  HOMItem* rb = pairB ? FindLinkedItem(pairB->waypoint) : nullptr;
  if (!pairA && !pairB) return 0;
  // Only b is placed, so a takes over its waypoint and b is left without one. The result counts
  // the items that received a waypoint, and outA names the one a now has.
  if (!pairA) {
    pairB->item = a;
    if (rb) {
      rb->SetParent(a);
      rb->RemoveChild(b);
    }
    if (outA) *outA = pairB->waypoint;
    return 1;
  }
  if (!pairB) {
    pairA->item = b;
    if (ra) {
      ra->SetParent(b);
      ra->RemoveChild(a);
    }
    if (outB) *outB = pairA->waypoint;
    return 1;
  }
  // Both are placed, so the items change places while the waypoints stay in their pairs. Positions
  // are not touched here; UpdateLayeredItems moves the items to their new waypoints.
  pairA->item = b;
  if (ra) ra->SetParent(b);
  if (outB) *outB = pairA->waypoint;
  pairB->item = a;
  if (rb) rb->SetParent(a);
  if (outA) *outA = pairB->waypoint;
  return 2;
}

void HOMLayout::RemoveLayeredItemOf(const HOMItem* item) {
  // Drops the pair only and leaves the item in the room, as fits a callback for an item that is
  // already leaving. An item has one pair at most, so the search ends at the first.
  for (auto it = layered_.begin(); it != layered_.end(); ++it) {
    if (it->item != item) continue;
    layered_.erase(it);
    return;
  }
}

void HOMLayout::RemoveLayeredItem(const WaypointInfo* waypoint, bool deleteIt) {
  for (auto it = layered_.begin(); it != layered_.end(); ++it) {
    if (it->waypoint != waypoint) continue;
    HOMItem* item = it->item;
    // The pair goes first, because removing the item from the room can lead back to OnItemRemoved,
    // which searches and erases in the same list. The iterator is not used after that.
    layered_.erase(it);
    RemoveItemFromRoom(item, deleteIt);
    return;
  }
}

void HOMLayout::RemoveAllLayeredItems() {
  // The items are copied and the list emptied before any is removed, since callbacks during
  // removal would otherwise change the list under the loop.
  std::vector<HOMItem*> items;
  for (const LayeredItem& pair : layered_) items.push_back(pair.item);
  layered_.clear();
  for (HOMItem* item : items) RemoveItemFromRoom(item, true);
}

void HOMLayout::RemoveItemFromRoom(HOMItem* item, bool deleteIt) {
  if (!item) return;
  // The item's own room is used first and the layout's room only when the item names none. With
  // neither, nothing is removed.
  HOMRoom* room = item->Room ? item->Room : room_;
  if (!room) return;
  room->GetItems().Remove(item, deleteIt);
}

// ---------------------------------------------------------------- item links

HOMLayout::ItemLink* HOMLayout::FindItemLink(const HOMItem* item) const {
  for (ItemLink* link : itemLinks_)
    if (link->item == item) return link;
  return nullptr;
}

HOMItem* HOMLayout::FindLinkedItem(const WaypointInfo* waypoint) const {
  if (!waypoint) return nullptr;
  for (const ItemLink* link : itemLinks_) {
    // The first item link that names the waypoint's type or its UID decides, so when two items
    // claim one waypoint, the one linked earlier moves it.
    if (std::find(link->types.begin(), link->types.end(), waypoint->Type) != link->types.end()) return link->item;
    if (std::find(link->uids.begin(), link->uids.end(), waypoint->UID) != link->uids.end()) return link->item;
  }
  return nullptr;
}

math::Vec2 HOMLayout::GetLinkedOffset(const WaypointInfo* waypoint) const {
  // Spares the search in a layout without item links, as GetPosition comes through here for each
  // waypoint that is asked for its place.
  if (itemLinks_.empty()) return math::Vec2(0.0f, 0.0f);
  return GetItemOffset(FindLinkedItem(waypoint));
}

math::Vec2 HOMLayout::GetItemOffset(const HOMItem* item) {
  if (!item) return math::Vec2(0.0f, 0.0f);
  // An item at its home gives no offset. One whose home is x 0.30 and which now stands at 0.35
  // gives 0.05, and its linked waypoints move by the same amount.
  return item->GetWorldPosition(true) - item->HomePosition;
}

HOMLayout::ItemLink* HOMLayout::LinkFor(HOMItem* item) {
  if (!item) return nullptr;
  // A placed item takes its position from a waypoint, so it may not move waypoints as well; linked
  // to its own, it would be pushed on by its own offset at each update.
  if (GetWaypointOf(item)) {
    LOG(MSG_BADDATA) << "Cannot add a layered item '" << item->Name << "' tp an item link structure!!";
    return nullptr;
  }
  // An item has one link record, which collects the types and UIDs of repeated calls.
  ItemLink* link = FindItemLink(item);
  if (!link) {
    link = new ItemLink{item, {}, {}};
    itemLinks_.push_back(link);
  }
  return link;
}

void HOMLayout::LinkItemToType(HOMItem* item, int32_t type) {
  ItemLink* link = LinkFor(item);
  if (!link) return;
  if (std::find(link->types.begin(), link->types.end(), type) == link->types.end()) link->types.push_back(type);
}

void HOMLayout::LinkItemToUIDs(HOMItem* item, uint32_t uid, const std::vector<uint32_t>* list) {
  ItemLink* link = LinkFor(item);
  if (!link) return;
  auto add = [link](uint32_t value) {
    if (std::find(link->uids.begin(), link->uids.end(), value) == link->uids.end()) link->uids.push_back(value);
  };
  // When a list is given, the single uid is ignored. Values already in the record are not added
  // twice.
  if (list) {
    for (uint32_t value : *list) add(value);
  } else {
    add(uid);
  }
}

void HOMLayout::ApplyItemLinks(const LayoutItemLinkInfo* entries) {
  // The new entries replace the old links completely, so calling this with null just removes them.
  for (ItemLink* link : itemLinks_) delete link;
  itemLinks_.clear();
  if (!entries || entries->nodes.empty() || !room_) return;
  for (const auto& node : entries->nodes) {
    HOMItem* item = room_->GetItems().FindByName(node->item);
    if (!item) {
      LOG(MSG_BADDATA) << "Could not locate item '" << node->item << "' in room '" << room_->GetName() << "' !!";
      continue;
    }
    // A negative type or uidFrom means that the entry does not use that way of linking; one entry
    // may use both.
    if (node->type >= 0) LinkItemToType(item, node->type);
    if (node->uidFrom >= 0) {
      std::vector<uint32_t> uids;
      // Both ends belong to the range: 3 to 5 links the UIDs 3, 4 and 5.
      for (int32_t uid = node->uidFrom; uid <= node->uidTo; ++uid) uids.push_back(static_cast<uint32_t>(uid));
      LinkItemToUIDs(item, 0, &uids);
    }
  }
}

void HOMLayout::RemoveItemLink(const HOMItem* item) {
  for (auto it = itemLinks_.begin(); it != itemLinks_.end(); ++it) {
    if ((*it)->item != item) continue;
    // The record is deleted through the iterator before erase makes the iterator invalid, and the
    // return keeps it from being used again.
    delete *it;
    itemLinks_.erase(it);
    return;
  }
}

// ---------------------------------------------------------------- debug drawing

void HOMLayout::RenderDebug(const math::Vec2& offset, float scale) {
  DrawVolumes(offset, scale);
  DrawLinks(offset, scale);
  DrawPaths(offset, scale);
  // Waypoints come after volumes, links and paths, so their marks and texts lie on top. The switch
  // is the same one that FindWaypointAt checks.
  if (waypoints_.enabled) {
    waypoints_.BeginIteration();
    for (size_t i = 0; i < waypoints_.items.size(); ++i) waypoints_.items[i]->DrawDebug(offset, scale);
    waypoints_.EndIteration();
  }
  if (editor_) editor_->Render(offset, scale);
}

void HOMLayout::DrawVolumes(const math::Vec2& offset, float scale) {
  dd::DdMan& dd = dd::DdMan::Instance();
  for (const Volume* v : volumes_) {
    const math::Vec2 from = (v->From - offset) * scale;
    const math::Vec2 to = (v->To - offset) * scale;
    dd.AddBox2D(from, to, LayoutTypeColour(v->Type));
    // The number sits in the box as drawn, also in a scrolled room.
    FontManager::Printf((from + to) * 0.5f, "%d", v->Type);
  }
}

void HOMLayout::DrawLinks(const math::Vec2& offset, float scale) {
  (void)offset;
  (void)scale;
  dd::DdMan& dd = dd::DdMan::Instance();
  // The distance 0 selects the default reach of six pixels, so the link under the editor's mouse
  // is found only when the mouse is close to it.
  const Link* highlighted = editor_ ? FindNearestLink(editor_->mouse, 0.0f) : nullptr;
  const float pixel = LayoutPixelX();
  auto crosses = [&](const Link* link) {
    const math::Vec2 a = link->from->GetPosition();
    const math::Vec2 b = link->to->GetPosition();
    for (const Link* other : links_) {
      if (other == link) continue;
      const math::Vec2 c = other->from->GetPosition();
      const math::Vec2 d = other->to->GetPosition();
      math::Vec2 at;
      if (!math::SegmentIntersect(a, b, c, d, at)) continue;
      // A crossing counts only if it lies at least one pixel from all four ends. Links that meet
      // at a common waypoint touch there and would otherwise be marked as crossing.
      const float limit = pixel * pixel;
      if ((at - a).LengthSquared() >= limit && (at - b).LengthSquared() >= limit &&
          (at - c).LengthSquared() >= limit && (at - d).LengthSquared() >= limit)
        return true;
    }
    return false;
  };
  for (const Link* link : links_) {
    const math::Vec2 a = link->from->GetPosition();
    const math::Vec2 b = link->to->GetPosition();
    uint32_t colour = link->oneWay ? 0x8080ff00 : 0x80ffff00;
    // Crossings are checked only with an editor open, which spares the comparison of each link
    // with the others in a normal debug view. The highlight goes before the crossing colour.
    if (editor_) {
      if (link == highlighted) colour = link->oneWay ? 0xff80ff00 : 0xffffff00;
      else if (crosses(link)) colour = link->oneWay ? 0x80800000 : 0x80ff0000;
    }
    dd.AddLine2D(a, b, colour);
    // A tagged link is drawn three times, the copies two pixels to the right and two pixels down,
    // so it looks thicker whatever its direction.
    if (link->tagged) {
      const math::Vec2 right(2.0f / LayoutScreenW(), 0.0f);
      const math::Vec2 down(0.0f, 2.0f / LayoutScreenH());
      dd.AddLine2D(a + right, b + right, colour);
      dd.AddLine2D(a + down, b + down, colour);
    }
  }
}

void HOMLayout::DrawPaths(const math::Vec2& offset, float scale) {
  (void)offset;
  (void)scale;
  for (const Path* p : paths_)
    if (p->curve) dd::DdMan::Instance().AddSpline2(p->curve, 0.01f, 0xffffffff, false, math::Vec2(0.0f, 0.0f), 1.0f);
}

}  // namespace hom
