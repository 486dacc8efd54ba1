/*
 * Loads the script tables that dress rooms: transitions, frames, scroll layers, zoom views, snow
 * and water. Each table class reads its rows in its constructor and then closes the script state,
 * so Load has to come first. A row becomes a heap record that is filled, brought into range where
 * the table needs it, and given to Accept under its name. Transitions differ in that their key is
 * built from two room names and one row can file two records.
 */
#include "hom/data/room_dressing_data.h"

#include <algorithm>

namespace hom {

// ---- room transitions

RoomTransitionData::RoomTransitionData() : DesignTable("infos/transitions.lua", "Transitions") {
  Load();
  CloseState();
}

RoomTransitionData* RoomTransitionData::Instance() { return InstanceOf<RoomTransitionData>(); }

// Takes over the record in every case: it is either handed to Accept or deleted here. A caller may
// use the pointer afterwards only when the result is true.
bool RoomTransitionData::File(RoomTransitionInfo* record) {
  if (record->name.empty()) {
    delete record;
    return false;
  }
  // The joined key does not show where one room name ends, so the report spells out both pairs,
  // the new one and the one kept. The record read first stays.
  if (const RoomTransitionInfo* kept = Find(record->name)) {
    ReportDuplicate(JoinedKeyLabel("RoomFrom", record->roomFrom, "RoomTo", record->roomTo),
                    JoinedKeyLabel("RoomFrom", kept->roomFrom, "RoomTo", kept->roomTo));
    delete record;
    return false;
  }
  // The key is copied out of the record, so it does not depend on the record once Accept has taken
  // that over.
  const std::string name = record->name;
  return Accept(name, record);
}

void RoomTransitionData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* t = new RoomTransitionInfo;
    t->roomFrom = ReadText(e, "RoomFrom");
    t->roomTo = ReadText(e, "RoomTo");
    // FindTransition joins the names in the same order and without a separator, so both places
    // must change together: "hall" and "attic" are filed under "hallattic".
    t->name = t->roomFrom + t->roomTo;
    t->customTransitionName = ReadText(e, "CustomTransitionName");
    t->source = RowPlace();
    t->sound = ReadText(e, "Sound");
    t->intermediateSprite = ReadText(e, "IntermediateSprite");
    // The negative default marks a duration the row does not give, as 0 or less leaves the time to
    // the kind of transition.
    t->duration = script::ReadFloat(e, "Duration", -1.0f);
    t->speedUp = script::ReadFloat(e, "SpeedUp", -1.0f);
    t->isTwoWay = ReadFlag(e, "IsTwoWay");
    t->params.Parse(ReadText(e, "Params"));
    // The order of the tests matters: when File fails the record is gone and isTwoWay must not be
    // read. A row with one room left empty is still filed, but gets no way back.
    if (!File(t) || !t->isTwoWay || t->roomFrom.empty() || t->roomTo.empty()) return;
    // The way back: the same transition filed under the rooms the other way
    // round; a reverse pair that has its own entry keeps it.
    auto* back = new RoomTransitionInfo(*t);
    // The copy carries sound, duration, params and source along, and only the rooms and the key
    // change: "hall" to "attic" also files "attichall". File refuses whichever of two equal keys
    // comes second, so row order decides between this copy and a row of its own.
    std::swap(back->roomFrom, back->roomTo);
    back->name = back->roomFrom + back->roomTo;
    File(back);
  });
}

// Only the exact direction is looked up. The way back is found because Load filed it as a record
// of its own, not by trying the names in reverse here.
RoomTransitionInfo* RoomTransitionData::FindTransition(std::string_view roomFrom, std::string_view roomTo) const {
  std::string key;
  key.reserve(roomFrom.size() + roomTo.size());
  key.append(roomFrom).append(roomTo);
  return Find(key);
}

// ---- room frames

RoomFrameData::RoomFrameData() : DesignTable("infos/room_frame.lua", "RoomFrame") {
  Load();
  CloseState();
}

RoomFrameData* RoomFrameData::Instance() { return InstanceOf<RoomFrameData>(); }

// The base class walks the rows and passes them to ReadEntry below, which files one frame per row.
void RoomFrameData::Load() { LoadByEntries(); }

void RoomFrameData::ReadEntry(const script::LuaObject& e) {
  auto* f = new RoomFrameInfo;
  f->name = ReadText(e, "Name");
  f->topLeft = ReadText(e, "TopLeft");
  f->topRight = ReadText(e, "TopRight");
  f->bottomLeft = ReadText(e, "BottomLeft");
  f->bottomRight = ReadText(e, "BottomRight");
  f->left = ReadText(e, "Left");
  f->right = ReadText(e, "Right");
  f->top = ReadText(e, "Top");
  f->bottom = ReadText(e, "Bottom");
  f->midLeft = ReadText(e, "MidLeft");
  f->midRight = ReadText(e, "MidRight");
  f->midTop = ReadText(e, "MidTop");
  f->midBottom = ReadText(e, "MidBottom");
  f->exitName = ReadText(e, "ExitName");
  f->exitImage = ReadText(e, "ExitImage");
  f->exitOverImage = ReadText(e, "ExitOverImage");
  f->exitAlignment = ReadText(e, "ExitAlignment");
  f->defaultLayer = ReadText(e, "DefaultLayer");
  f->cornerOffsetX = script::ReadInt(e, "CornerOffsetX", 0);
  f->cornerOffsetY = script::ReadInt(e, "CornerOffsetY", 0);
  f->exitOffsetX = script::ReadInt(e, "ExitOffsetX", 0);
  f->exitOffsetY = script::ReadInt(e, "ExitOffsetY", 0);
  f->borderX = script::ReadInt(e, "BorderX", 0);
  f->borderY = script::ReadInt(e, "BorderY", 0);
  const std::string name = f->name;
  Accept(name, f);
}

// ---- scroll layers

ScrollData::ScrollData() : DesignTable("infos/scroll.lua", "ScrollLayers") {
  Load();
  CloseState();
}

ScrollData* ScrollData::Instance() { return InstanceOf<ScrollData>(); }

void ScrollData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* s = new ScrollInfo;
    s->name = ReadText(e, "Name");
    s->image = ReadText(e, "Image");
    // A row without Speed gets zero on both axes. The components are bounded one by one, so a bad
    // x leaves y as it was read.
    s->speed = script::ReadVec2(e, "Speed", math::Vec2(0.0f, 0.0f));
    s->speed.x = BoundedField(s->speed.x, -ScrollInfo::kMaxSpeed, ScrollInfo::kMaxSpeed, 0.0f, "Speed x");
    s->speed.y = BoundedField(s->speed.y, -ScrollInfo::kMaxSpeed, ScrollInfo::kMaxSpeed, 0.0f, "Speed y");
    s->duration = script::ReadFloat(e, "Duration", 0.0f);
    const script::LuaObject actions = script::GetField(e, "Actions");
    // Actions is optional: without a table the list stays empty and the layer is still filed.
    if (actions.IsTable()) {
      const int count = actions.CountEntries();
      // Script lists count from 1. An entry that is not a table is skipped, so positions in the
      // vector can differ from those in the file.
      for (int i = 1; i <= count; ++i) {
        const script::LuaObject timed = actions.GetByIndex(i);
        if (!timed.IsTable()) continue;
        s->actions.push_back({script::ReadFloat(timed, "Time", 0.0f), ReadText(timed, "Actions")});
      }
    }
    s->endActions = ReadText(e, "EndActions");
    const std::string name = s->name;
    Accept(name, s);
  });
}

// ---- zoom views

ZoomData::ZoomData() : DesignTable("infos/zoom.lua", "Zoom") {
  Load();
  CloseState();
}

ZoomData* ZoomData::Instance() { return InstanceOf<ZoomData>(); }

void ZoomData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    constexpr float kTiny = 0.00001f;
    auto* z = new ZoomInfo;
    z->name = ReadText(e, "Name");
    z->image = ReadText(e, "Image");
    z->mask = ReadText(e, "Mask");
    // A scale pair with a missing or vanishing component gives way to the
    // two single values.
    math::Vec2 scale = script::ReadVec2(e, "Scale", math::Vec2(-1.0f, -1.0f));
    // One bad component discards the whole pair: Scale (2, 0) is replaced by ScaleX and ScaleY,
    // and the 2 is lost. The default of -1 sends a row without Scale down the same path.
    if (scale.x < kTiny || scale.y < kTiny)
      scale = math::Vec2(script::ReadFloat(e, "ScaleX", 1.0f), script::ReadFloat(e, "ScaleY", 1.0f));
    for (float* c : {&scale.x, &scale.y}) {
      // The test is negated because a NaN fails every comparison and would slip past a plain "less
      // than", here and in the pair test above. What is too small becomes 1, not the minimum: 0
      // gives 1, while 0.05 is clamped up to 0.1 and 20 down to 16.
      if (!(*c >= kTiny)) *c = 1.0f;  // NaN too
      *c = std::clamp(*c, ZoomInfo::kMinScale, ZoomInfo::kMaxScale);
    }
    z->scale = scale;
    z->distortion = script::ReadFloat(e, "Distortion", 0.0f);
    z->useNoRender = ReadFlag(e, "UseNoRender");
    z->hiddenItems = SplitList(ReadText(e, "HiddenItems"), ",|");
    z->hideItems = SplitList(ReadText(e, "HideItems"), ",|");
    const std::string name = z->name;
    Accept(name, z);
  });
}

// ---- snow

SnowData::SnowData() : DesignTable("infos/snow.lua", "Snow") {
  Load();
  CloseState();
}

SnowData* SnowData::Instance() { return InstanceOf<SnowData>(); }

void SnowData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* s = new SnowInfo;
    s->name = ReadText(e, "Name");
    // Any of the three separators may part the sprite names, so a name cannot contain a colon,
    // comma or bar.
    s->sprites = SplitList(ReadText(e, "Sprites"), ":,|");
    s->windDirection = math::Vec2(script::ReadFloat(e, "WindDirectionX", 0.0f), script::ReadFloat(e, "WindDirectionY", 0.0f));
    s->intensity = script::ReadInt(e, "Intensity", 0);
    s->startTime = script::ReadFloat(e, "StartTime", 0.0f);
    s->speed = script::ReadFloat(e, "Speed", 0.1f);
    const std::string name = s->name;
    Accept(name, s);
  });
}

// ---- water

WaterData::WaterData() : DesignTable("infos/water.lua", "Water") {
  Load();
  CloseState();
}

WaterData* WaterData::Instance() { return InstanceOf<WaterData>(); }

void WaterData::Load() {
  GetRecords().DeleteAll();
  // Scales a channel from 0..1 to 0..255 and clamps it: 0.5, the default, gives 127.5 and 2 gives
  // 255. With 0 as the first argument of max, a NaN comes out as 0; swapping the arguments would
  // let it through.
  const auto tint = [](const script::LuaObject& e, const char* key) {
    return std::min(255.0f, std::max(0.0f, script::ReadFloat(e, key, 0.5f) * 255.0f));
  };
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* w = new WaterInfo;
    w->name = ReadText(e, "Name");
    w->surface = ReadText(e, "Surface");
    w->colorR = tint(e, "ColorR");
    w->colorG = tint(e, "ColorG");
    w->colorB = tint(e, "ColorB");
    w->wavePowerPressed = script::ReadFloat(e, "WavePowerPressed", 100.0f);
    w->wavePowerIdle = script::ReadFloat(e, "WavePowerIdle", 10.0f);
    w->width = script::ReadInt(e, "Width", 60);
    w->height = script::ReadInt(e, "Height", 60);
    w->intervalMin = script::ReadFloat(e, "IntervalMin", -1.0f);
    w->intervalMax = script::ReadFloat(e, "IntervalMax", -1.0f);
    w->randomWave = script::ReadBool(e, "RandomWave", false);
    if (w->intervalMin < 0.0f && w->intervalMin > w->intervalMax) w->randomWave = false;
    // A row without a name is dropped here and never reaches Accept.
    if (w->name.empty()) {
      delete w;
      return;
    }
    const std::string name = w->name;
    Accept(name, w);
  });
}

}  // namespace hom
