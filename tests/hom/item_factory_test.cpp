// The item factory: the scene-layer name grammar, the fallback to sprites,
// the kinds registered by name and the item record's filters.

#include <algorithm>

#include "core/string_util.h"
#include "cutscene/vfx_entry.h"
#include "hom/data/chapter_data.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_sprite.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "hom/play/item/hom_item_video_switch.h"
#include "item_fixture.h"

namespace {

using hom::HOMItemFactory;
using item_test::CountingItem;
using item_test::ItemTest;

// Pins how SplitLayerName cuts a layer name. A bracketed part counts only when the layer ends in
// "]" and has text before the first "[", so "[x]y" and "a]b[c" stay whole. The cut runs from the
// first "[" to the last "]", which is why "a[b]c]" gives the kind "b]c". The first colon after at
// least one character parts kind from parameter: "effect:a:b" gives "effect" and "a:b", while ":x"
// stays a kind.
TEST(ItemLayerNames, TheGrammarTable) {
  struct Case {
    const char* layer;
    const char* name;
    const char* kind;
    const char* param;
  };
  const Case cases[] = {
      {"lamp[sprite]", "lamp", "sprite", ""},
      {"door[effect:sparkle]", "door", "effect", "sparkle"},
      {"door[effect:a:b]", "door", "effect", "a:b"},
      {"lamp[:x]", "lamp", ":x", ""},
      {"$forest", "forest", "bgscene", ""},
      {"#key", "key", "sprite", ""},
      {"key", "key", "sprite", ""},
      {"key[]", "key", "", ""},
      {"[x]y", "[x]y", "sprite", ""},
      {"a]b[c", "a]b[c", "sprite", ""},
      {"a[b]c]", "a", "b]c", ""},
      {"fire[PartCutscene]", "fire", "PartCutscene", ""},
  };
  for (const Case& c : cases) {
    std::string name, kind, param;
    // The split reports an empty kind as it is, as for "key[]"; turning that into a sprite is left
    // to CreateItem, which a later test checks.
    HOMItemFactory::SplitLayerName(c.layer, name, kind, param);
    EXPECT_EQ(name, c.name) << c.layer;
    EXPECT_EQ(kind, c.kind) << c.layer;
    EXPECT_EQ(param, c.param) << c.layer;
  }
}

// The factory's own kinds in the order it registers them: the framework's
// table, "smoke" and "environment" left out (sprites until room effects make
// them), then one kind per cutscene-effect type in the cutscene registry's
// order, then "container". Kinds and effect types that tests register (in
// this process, before or after the factory was made) are left out of the
// comparison.
TEST(ItemKindTable, EveryKindIsRegisteredInTheFactorysOrder) {
  const std::vector<std::string> effectTypes = {"video", "PartCutscene", "SnowVFX", "P2DVFX", "uianim"};
  std::vector<std::string> want = {
      "sprite",     "bgscene",      "biped",     "vanim",    "character", "cutscene",  "waterfx",
      "critter",    "effect",       "animsprite", "graph",   "font",      "text",      "puzzle",
      "lightning",  "scroll",       "zoom",      "book",     "colormix",  "eyes",      "widget",
      "indicator",  "indicatorset", "softbody",  "rope",     "axis",      "hitpos",    "hitarea",
      "clickzone",  "stream",       "indicatordist", "videoswitch", "waypointlayer", "frame", "hotspot"};
  want.insert(want.end(), effectTypes.begin(), effectTypes.end());
  want.push_back("container");

  // The cutscene registry's own types come first, in this order.
  std::vector<std::string> types;
  cutscene::VFXEntry::ListTypeNames(types);
  // Stops before the resize below when the registry is too short, since resize would then pad the
  // list with empty strings. Otherwise the resize cuts off types that tests added at the end.
  ASSERT_GE(types.size(), effectTypes.size());
  types.resize(effectTypes.size());
  EXPECT_EQ(types, effectTypes);

  HOMItemFactory& factory = HOMItemFactory::Instance();
  std::string missing;
  // Collects the missing names into one string, so a single failure lists them together. Without
  // this check an absent kind would show only as a difference between two long lists.
  for (const std::string& kind : want)
    if (!factory.IsRegistered(kind)) missing += " " + kind;
  EXPECT_TRUE(missing.empty()) << "not registered:" << missing;
  std::vector<std::string> all, got;
  factory.ListKindNames(all);
  // Keeps the factory's own order while dropping kinds not in the wanted list, so the comparison
  // below catches a changed order and also a kind listed twice.
  for (const std::string& kind : all)
    if (std::find(want.begin(), want.end(), kind) != want.end()) got.push_back(kind);
  EXPECT_EQ(got, want);
  EXPECT_FALSE(factory.IsRegistered("environment"));
}

class ItemFactoryTest : public ItemTest {
 protected:
  // Makes an item in the fake room and hands it to the caller, who must let it go before the
  // fixture's room ends. The members name_, kind_ and param_ hold the answers of the latest call
  // only, so check them before calling again. A refused layer comes back as null.
  std::unique_ptr<hom::HOMItem> Create(const std::string& layer) {
    return std::unique_ptr<hom::HOMItem>(
        HOMItemFactory::Instance().CreateItem(layer, room_.Room(), name_, kind_, param_));
  }
  std::string name_, kind_, param_;
};

// A kind that remembers the parameter it was made with.
class ParamItem : public CountingItem {
 public:
  ParamItem(hom::HOMRoom* room, std::string p) : CountingItem(room), made(std::move(p)) {}
  std::string made;
};

TEST_F(ItemFactoryTest, UnknownKindsBecomeSpritesAndKindsIgnoreCase) {
  // An empty layer name gives no item at all; the sprite fallback needs a name.
  EXPECT_EQ(Create(""), nullptr);
  auto lamp = Create("lamp[Sprite]");
  ASSERT_NE(lamp, nullptr);
  EXPECT_NE(dynamic_cast<hom::HOMItemSprite*>(lamp.get()), nullptr);
  EXPECT_EQ(lamp->KindName, "Sprite") << "the layer's own kind is kept";
  EXPECT_EQ(lamp->Room, room_.Room());

  // Only the kind falls back here. The name and the parameter keep what the layer said, so "7"
  // survives although nothing named nosuchkind exists.
  auto odd = Create("thing[nosuchkind:7]");
  ASSERT_NE(odd, nullptr);
  EXPECT_NE(dynamic_cast<hom::HOMItemSprite*>(odd.get()), nullptr);
  EXPECT_EQ(odd->KindName, "sprite");
  EXPECT_EQ(name_, "thing");
  EXPECT_EQ(param_, "7");

  auto empty = Create("key[]");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(kind_, "sprite") << "an empty kind is a sprite";
  EXPECT_EQ(empty->KindName, "sprite");
  EXPECT_EQ(empty->GetTypeName(), "sprite");
}

TEST_F(ItemFactoryTest, RegisteredKindsAreMadeWithTheirParameter) {
  HOMItemFactory& factory = HOMItemFactory::Instance();
  // The second argument is bound at registration and is what the maker receives, so the item sees
  // "container" and not the layer's "x". The registration stays in the process-wide factory after
  // this test, which is why the kind table test filters its list.
  factory.RegisterWithParam("test_param_kind", "container",
                            [](hom::HOMRoom* owner, const std::string& p) -> hom::HOMItem* {
                              return new ParamItem(owner, p);
                            });
  // Registers the same name again with a maker of plain CountingItems. Had it replaced the first,
  // the cast to ParamItem below would give null.
  factory.Register("test_param_kind", [](hom::HOMRoom* owner) -> hom::HOMItem* { return new CountingItem(owner); });
  factory.Register("", [](hom::HOMRoom* owner) -> hom::HOMItem* { return new CountingItem(owner); });
  EXPECT_FALSE(factory.IsRegistered(""));
  auto item = Create("box[TEST_PARAM_KIND:x]");
  auto* made = dynamic_cast<ParamItem*>(item.get());
  ASSERT_NE(made, nullptr) << "the first registration of a name wins";
  EXPECT_EQ(made->made, "container");
  EXPECT_EQ(param_, "x") << "the layer's parameter goes to Init";
  EXPECT_EQ(item->KindName, "TEST_PARAM_KIND");
}

TEST_F(ItemFactoryTest, CutsceneEffectTypesMakeEffectItemsAndVideosMakeVideoItems) {
  struct Case {
    const char* layer;
    const char* type;
  };
  // The layer "snow[snowvfx]" is in lower case but must report "SnowVFX": the lookup ignores case,
  // and the type name comes from the registration and not from the layer. The container kind
  // shares the effect item class.
  const Case effects[] = {{"fire[PartCutscene]", "PartCutscene"}, {"snow[snowvfx]", "SnowVFX"},
                          {"sparks[P2DVFX]", "P2DVFX"}, {"panel[uianim]", "uianim"}, {"box[container]", "container"}};
  for (const Case& c : effects) {
    auto item = Create(c.layer);
    auto* effect = dynamic_cast<hom::HOMItemVFXEntry*>(item.get());
    ASSERT_NE(effect, nullptr) << c.layer;
    EXPECT_EQ(dynamic_cast<hom::HOMItemVideo*>(item.get()), nullptr) << c.layer;
    EXPECT_EQ(effect->GetTypeName(), c.type) << "the type it was registered under";
  }
  auto intro = Create("intro[video]");
  ASSERT_NE(dynamic_cast<hom::HOMItemVideo*>(intro.get()), nullptr);
  EXPECT_EQ(dynamic_cast<hom::HOMItemVideoSwitch*>(intro.get()), nullptr);
  EXPECT_EQ(intro->GetTypeName(), "video");
  auto lever = Create("lever[videoswitch:lever_scene]");
  ASSERT_NE(dynamic_cast<hom::HOMItemVideoSwitch*>(lever.get()), nullptr);
  EXPECT_EQ(lever->GetTypeName(), "videoswitch");
  EXPECT_EQ(param_, "lever_scene");
}

TEST_F(ItemFactoryTest, TheRoomAndTheItemRecordFilterLayers) {
  // Replaces the empty table written by SetUp. The fake room's record is null, so it has no tags
  // to match "night", and no test line here sets a current chapter.
  Write("infos/items.lua", R"(Items = {
    { Name = "tagged", RoomTags = "night" },
    { Name = "chaptered", Chapter = "chapter2, nochapter" },
    { Name = "ghostly", Chapter = "nochapter" },
  })");
  room_.excluded = {"skip"};
  EXPECT_EQ(Create("skip"), nullptr) << "the room's item list excludes it";
  EXPECT_NE(Create("other"), nullptr);
  EXPECT_EQ(Create("tagged"), nullptr) << "the room lists none of its tags";
  EXPECT_NE(Create("chaptered"), nullptr) << "without a current chapter the list is ignored";
  EXPECT_NE(Create("ghostly"), nullptr);
}

}  // namespace
