// The framework's policy object: every default answer, the start-up and
// shut-down stages with the work they hand to other subsystems, the
// factories, the naming helpers and the optional save systems.

#include "hom/core/hom_sys_opt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/auto_reload.h"
#include "common/data_root.h"
#include "common/log_capture.h"
#include "core/script_constants.h"
#include "cutscene/vfx_entry_cache.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom_fakes.h"
#include "res/background_loader.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"
#include "vfx/sfx_softbody.h"
#include "vfx/sfx_softbody_cache.h"

using hom::HOMSysOpt;
using hom_testing::CallIndex;
using hom_testing::Called;
using hom_testing::Calls;
using hom_testing::FrameworkFixture;
using testing_util::LogCapture;

namespace {

// The Text overloads turn each kind of answer into one printable form, so a single table can hold
// all the expectations. The overload follows the return type, so changing an operation from
// int32_t to bool or uint32_t also changes the text to expect.
std::string Text(bool v) { return v ? "true" : "false"; }
std::string Text(int32_t v) { return std::to_string(v); }
// The fixed eight digits keep colours comparable: 0xFFFFFF00 prints in full, and a small value
// would be padded with zeros. The text needs 11 characters with its end mark, so 16 are enough.
std::string Text(uint32_t v) {
  char s[16];
  std::snprintf(s, sizeof(s), "0x%08X", v);
  return s;
}
std::string Text(float v) {
  // %g keeps six significant digits and drops trailing zeros. 4.0f prints as "4", and 0.33f as
  // "0.33" without the rounding error of the float.
  char s[32];
  std::snprintf(s, sizeof(s), "%g", v);
  return s;
}
// The quotes tell an empty string from no text at all, and the string "null" from a null pointer.
std::string Text(const std::string& v) { return "\"" + v + "\""; }
std::string Text(const math::Vec4& v) { return "(" + Text(v.x) + "," + Text(v.y) + "," + Text(v.z) + "," + Text(v.w) + ")"; }
// Only null or not null is told, as addresses change from run to run. An object pointer prefers
// this overload to the bool one. A plain const char* would land here too and print "object", so
// text answers have to be std::string.
std::string Text(const void* p) { return p ? "object" : "null"; }

// One expectation: the call as text for the failure message, the function that makes the call on a
// given policy, and the answer as Text prints it.
struct Answer {
  const char* operation;
  std::function<std::string(HOMSysOpt&)> ask;
  const char* expected;
};

// The call is used twice, once as text and once as code on the policy p. Commas within the call's
// own parentheses don't split the macro's arguments, so GetInventoryIconName("coin", 5) is fine. A
// call that needs local variables is written out as an Answer.
#define ANSWER(op, expected) \
  Answer { #op, [](HOMSysOpt& p) { return Text(p.op); }, expected }

// Each row asks an unchanged policy. A default that is altered on purpose must be altered here
// too, and a new operation needs its own row, since nothing finds it automatically.
const Answer kDefaults[] = {
    ANSWER(GetVideoActionHook(), "null"),
    ANSWER(GetSmallIconName("coin"), "\"icon_coin_sm\""),
    ANSWER(GetLargeIconName("coin"), "\"icon_coin_lg\""),
    ANSWER(GetInventoryIconName("coin", 5), "\"icon_coin_sm\""),
    ANSWER(GetQuantityTextColor(), "0xFFFFFF00"),
    Answer{"GetCustomQuantityText",
           [](HOMSysOpt& p) {
             // The "x" is a marker. "falsex" shows both that the policy declines and that it
             // leaves the caller's text alone.
             std::string out = "x";
             return Text(p.GetCustomQuantityText(out, nullptr)) + out;
           },
           "falsex"},
    ANSWER(FormatQuantityOfMax(3, 7), "\"3/7\""),
    ANSWER(SlotShowsQuantityAlways(), "false"),
    ANSWER(GetDefaultSubgame(), "\"main\""),
    ANSWER(SwapUsesManipulator(), "false"),
    ANSWER(SwapRotatesOnRelease(), "true"),
    Answer{"GetRotateIcons",
           [](HOMSysOpt& p) {
             std::string off, over, click;
             const bool r = p.GetRotateIcons(nullptr, &off, &over, &click);
             // The second call passes null for two of the three names, which shows that a caller
             // may ask for just the icon it wants.
             std::string onlyOff;
             p.GetRotateIcons(nullptr, &onlyOff, nullptr, nullptr);
             return Text(r) + " " + off + " " + over + " " + click + " " + onlyOff;
           },
           "true icon_rotate_off icon_rotate_over icon_rotate_click icon_rotate_off"},
    ANSWER(GetInventoryLeftArrowName(), "\"inv_left_arrow\""),
    ANSWER(GetInventoryRightArrowName(), "\"inv_right_arrow\""),
    ANSWER(GetInventoryBackButtonName(), "\"inv_back_btn\""),
    ANSWER(GetInventorySlotFormat(), "\"inv_slot%i\""),
    ANSWER(GetInventorySlotQuantityFormat(), "\"inv_slot%i_quantity\""),
    ANSWER(GetInventorySlotIconFormat(), "\"inv_slot%i_icon\""),
    ANSWER(GetInventorySlotInteractFormat(), "\"inv_slot%i_interact\""),
    ANSWER(GetInventorySlotFXFormat(), "\"inv_slot%i_fx%i\""),
    ANSWER(GetHOListName(), "\"ho_list\""),
    ANSWER(GetHOScrollListName(), "\"ho_scrolllist\""),
    ANSWER(GetHOSpriteScrollListName(), "\"ho_sprite_scrolllist\""),
    ANSWER(GetHOTextName(), "\"ho_text\""),
    ANSWER(GetHOSampleTextName(), "\"ho_sample_text\""),
    ANSWER(GetHOSpriteSampleIconName(), "\"ho_sprite_sample_icon\""),
    ANSWER(GetHOLeaveName(), "\"ho_leave\""),
    ANSWER(GetHOList2Name(), "\"ho_list2\""),
    ANSWER(GetHOLeave2Name(), "\"ho_leave2\""),
    ANSWER(GetHintButtonName(), "\"hintbtn\""),
    ANSWER(GetMinigameCloseName(), "\"minigame_close\""),
    ANSWER(GetMinigameSkipName(), "\"minigame_skip\""),
    ANSWER(GetMinigameResetName(), "\"minigame_reset\""),
    ANSWER(GetMinigameProgressName(), "\"minigame_progress\""),
    ANSWER(GetMinigameSubprogressName(), "\"minigame_subprogress\""),
    ANSWER(GetMinigamePanelName(), "\"panel_minigame\""),
    ANSWER(GetActiveAreaName(), "\"active_area\""),
    ANSWER(GetHOListTextColor(), "(1,1,1,1)"),
    ANSWER(GetHOListFoundColor(), "(0.5,0.5,0.5,1)"),
    ANSWER(GetHOGroupColor(), "(0.75,0.75,0,1)"),
    ANSWER(GetPieceTint(nullptr, true), "(0.5,0.5,0.5,1)"),
    ANSWER(GetPieceTint(nullptr, false), "(1,1,1,1)"),
    ANSWER(GetMessageTime(), "4"),
    ANSWER(GetStartMessageTime(), "1"),
    ANSWER(AllowsUseOnAny(), "false"),
    ANSWER(CursorHoverOverride(), "false"),
    ANSWER(CanUseItemOn(0), "true"),
    ANSWER(CanUseItemOn(1), "false"),
    ANSWER(CanUseItemOn(2), "false"),
    ANSWER(CanUseItemOn(3), "false"),
    ANSWER(CanUseItemOn(-1), "false"),
    ANSWER(IsExtraHintCandidate(nullptr), "false"),
    ANSWER(IsExtraCombinationCandidate(nullptr), "false"),
    ANSWER(AutoDetectSlaveActivators(), "false"),
    ANSWER(TransitionSpriteIgnoresItemImage(), "true"),
    ANSWER(TransitionSpriteUsesCountedIcon(), "true"),
    ANSWER(GoInventoryKeepsItem(), "false"),
    ANSWER(GenericUIShowsPanel(), "false"),
    ANSWER(LeaveButtonAltAction(), "false"),
    ANSWER(GetItemCursorForKind3(), "3"),
    ANSWER(GetItemCursorForKind2(), "2"),
    ANSWER(GetItemCursorForKind1(), "1"),
    ANSWER(DropsHeldItemOnEmptyClick(), "true"),
    ANSWER(GetMinigameEndDelay(), "2"),
    ANSWER(GetSnapDistance(), "10"),
    ANSWER(GetDifficultyFactor(0), "0.5"),
    ANSWER(GetDifficultyFactor(1), "0.33"),
    ANSWER(GetDifficultyFactor(2), "0.25"),
    ANSWER(GetDifficultyFactor(7), "0.5"),
    ANSWER(GetDifficultyFactor(-1), "0.5"),
    ANSWER(GetHideItemAction(), "\"HIDE_ITEM\""),
    ANSWER(HasJournalGoalsTab(), "false"),
    ANSWER(GetTutorialText("TUT_1"), "\"TUT_1\""),
    ANSWER(UseScriptCache(), "false"),
    ANSWER(ItemFlagA(), "true"),
    ANSWER(ItemFlagB(), "true"),
    ANSWER(DialogOptionA(), "false"),
    ANSWER(GetDialogDefaultName(), "\"\""),
    ANSWER(DialogOptionB(), "true"),
    ANSWER(MinigamesTrackPlayTime(), "false"),
    ANSWER(ItemSpriteStripsExtension(), "true"),
    ANSWER(ItemSpriteUsesCache(), "true"),
    ANSWER(StreamItemSounds(), "true"),
    ANSWER(ItemsHintable(), "true"),
    ANSWER(ShowsHintOnDrop(), "true"),
    ANSWER(IsTouchUI(), "false"),
    ANSWER(UseCountedLargeIcons(), "true"),
    ANSWER(PlaysWinSound(nullptr), "true"),
    ANSWER(GetMinigameExitCursor(), "\"down\""),
    ANSWER(StopsAtCompletedMinigames(), "false"),
    ANSWER(FinishesEveryOpenMinigame(), "false"),
    ANSWER(DragTopmostDefault(), "false"),
    ANSWER(UIButtonAltAction(), "false"),
    ANSWER(TrackMinigamesInApp(), "false"),
    ANSWER(GetRenderTargetBits(), "32"),
    ANSWER(ItemSoundFlag(), "false"),
    ANSWER(ChapterRoomsFromData(), "false"),
    ANSWER(GetUnlockedSuffix(), "\"_unlocked\""),
    ANSWER(UseBlur(), "true"),
    ANSWER(PreloadRoomLinks(), "false"),
    ANSWER(UsesTutorialTrigger(), "false"),
    ANSWER(GetMinigameUIDefault(), "\"\""),
    ANSWER(PopupShowsClose(nullptr), "false"),
    ANSWER(InventoryOption(), "false"),
    ANSWER(InventoryAcceptsAll(), "false"),
    ANSWER(JigsawEnableResetDefault(), "false"),
    ANSWER(SwapEnableResetDefault(), "false"),
    ANSWER(UsesCheckpointHints(), "false"),
    ANSWER(TestsCheckpointHints(), "false"),
    ANSWER(CheckpointHintCountsAsHint(), "false"),
    ANSWER(RewardPopupUsesOnImages(), "true"),
    ANSWER(GetGoInventoryTransition(), "\"go_inv\""),
    ANSWER(InventoryDropsOnSlot(), "false"),
    ANSWER(ShowsItemTooltip(), "true"),
    ANSWER(SlotShowsItem(), "false"),
    ANSWER(GuideStartsAtChapter(), "true"),
    ANSWER(UseHotspotAlphaMasks(), "false"),
    ANSWER(InteractionUIOption(), "false"),
    ANSWER(ClickDropsHeldItem(), "false"),
    ANSWER(GetFoundItemTransition(), "\"found_item\""),
    ANSWER(GetFoundUIFXDefault(), "\"\""),
    ANSWER(GetFoundGlowName(), "\"colorize_y\""),
    ANSWER(GetHOListColumns(), "-1"),
    ANSWER(HOListTracksFirstColumn(), "false"),
    ANSWER(UseListDefault(), "false"),
    ANSWER(HOListShowsNumbers(), "false"),
    ANSWER(GetHOTextSeparator(), "\", \""),
    ANSWER(HintSlaveHODefault(), "false"),
    ANSWER(HintCombinationsDefault(), "false"),
    ANSWER(HOGroupsColoured(), "false"),
    ANSWER(UsesFullBlur(), "false"),
    ANSWER(HalvesHintSparkStep(), "false"),
    ANSWER(GetLayoutEditorKey(), "112"),
    ANSWER(GetMinigameEditorKey(), "112"),
    ANSWER(GetForceWinKey(), "32"),
    ANSWER(GetDebugDrawKey(), "68"),
    Answer{"GetDebugMenuKey",
           [](HOMSysOpt& p) {
             bool ctrl = false;
             // The call stands in its own statement because the order in which the parts of a +
             // expression are evaluated isn't fixed. In one expression, ctrl might be read before
             // the call has set it.
             const int32_t key = p.GetDebugMenuKey(ctrl);
             return Text(key) + " " + Text(ctrl);
           },
           "68 true"},
    Answer{"GetCheatFlagKey",
           [](HOMSysOpt& p) {
             // Each flag starts with the opposite of its expected value, so "truetruefalse" can
             // only appear if the call writes all three.
             bool ctrl = false, shift = false, alt = true;
             const int32_t key = p.GetCheatFlagKey(ctrl, shift, alt);
             return Text(key) + " " + Text(ctrl) + Text(shift) + Text(alt);
           },
           "67 truetruefalse"},
    ANSWER(IsEditingAllowed(), "false"),
    ANSWER(AreCheatsAllowed(), "false"),
    ANSWER(ShowsDevMenu(), "false"),
    ANSWER(UsesCheatHotkeys(), "false"),
    ANSWER(AllowsDevReload(), "true"),
    ANSWER(GetReloadScriptsKey(), "82"),
    ANSWER(GetLiveActionLimit(), "500"),
    ANSWER(HasBonusContent(), "false"),
    ANSWER(GetHighlightColor(), "(1,1,0,1)"),
    ANSWER(WidenHitTolerance(), "false"),
    ANSWER(GetHitTolerance(), "20"),
    ANSWER(HeldItemHitTestFlag(), "false"),
    ANSWER(IsTouchInput(), "false"),
    ANSWER(UseLargeTouchAreas(), "false"),
    ANSWER(UseColorDropSave(), "true"),
    ANSWER(UseHOSave(), "true"),
    ANSWER(UseTimerSave(), "true"),
    ANSWER(UseTraceLineSave(), "true"),
    ANSWER(UseSequencerSave(), "true"),
    ANSWER(UseLinksSave(), "true"),
    ANSWER(UseSwapSave(), "false"),
    ANSWER(GetStage(), "0"),
};

#undef ANSWER

TEST(PolicyDefaults, EveryAnswerOfTheFrameworkPolicy) {
  // Without an application there is no developer mode and no bonus content.
  HOMSysOpt policy;
  for (const Answer& a : kDefaults) EXPECT_EQ(a.ask(policy), a.expected) << a.operation;
  // Indices 0 to 14 are options that start out off. 15 lies past the last one and must read as
  // false as well.
  for (int option = 0; option <= 15; ++option) EXPECT_FALSE(policy.GetOption(option)) << option;
}

TEST(PolicyDefaults, AnswersBuiltOnOthersFollowTheGamesOverrides) {
  // Only four answers are overridden. The checks below ask other operations, so they show which
  // defaults call a virtual function instead of repeating its value.
  struct Game : HOMSysOpt {
    bool AreCheatsAllowed() override { return true; }
    bool AllowsUseOnAny() override { return true; }
    bool HintSlaveHODefault() override { return true; }
    std::string GetSmallIconName(const std::string& name) override { return "small/" + name; }
  } game;
  EXPECT_TRUE(game.IsEditingAllowed());
  EXPECT_TRUE(game.UsesCheatHotkeys());
  // Kind 0 is allowed in any case, kinds 1 and 2 only through AllowsUseOnAny, and kind 3 stays
  // refused even then.
  EXPECT_TRUE(game.CanUseItemOn(0));
  EXPECT_TRUE(game.CanUseItemOn(1));
  EXPECT_TRUE(game.CanUseItemOn(2));
  EXPECT_FALSE(game.CanUseItemOn(3));
  // This follows from HintSlaveHODefault, which the game turned on; the default table expects
  // false for it.
  EXPECT_TRUE(game.HintCombinationsDefault());
  // The count of 2 plays no part: the inventory icon is simply the small icon, now under the
  // game's own name.
  EXPECT_EQ(game.GetInventoryIconName("coin", 2), "small/coin");
  EXPECT_EQ(game.FormatQuantityOfMax(2, 4), "2/4");
}

TEST(PolicyObject, TheGlobalPointerFollowsTheNewestPolicyUntilItIsDeleted) {
  // This holds only if no earlier test has left a policy alive, so a policy in this program must
  // not outlive its test.
  EXPECT_EQ(HOMSysOpt::Instance(), nullptr);
  {
    HOMSysOpt first;
    EXPECT_EQ(HOMSysOpt::Instance(), &first);
    // The named option and index 2 are the same slot: it's set by name here and read by number
    // below.
    first.SetOption(HOMSysOpt::kOptionSlaveHOSave, true);
    first.SetOption(14, true);
    first.SetOption(15, true);  // not a byte of the policy: ignored
    EXPECT_TRUE(first.GetOption(2));
    EXPECT_TRUE(first.GetOption(14));
    EXPECT_FALSE(first.GetOption(15));
    first.SetOption(2, false);
    EXPECT_FALSE(first.GetOption(2));
  }
  EXPECT_EQ(HOMSysOpt::Instance(), nullptr);
}

// ------------------------------------------------------------------ stages

// Data files of an archive: the names a test lists, read from a folder.
class ListedFiles : public util::DataFiles {
 public:
  // Creating the object makes it the program's source of data files, so it has to live as long as
  // anything may load through it.
  ListedFiles(std::string root, std::vector<std::string> names) : disk_(std::move(root)), names_(std::move(names)) {
    util::SetDataFiles(this);
  }
  // The global source is set to null, not to whatever was there before, so two of these objects
  // can't be nested.
  ~ListedFiles() override { util::SetDataFiles(nullptr); }
  bool LoadFile(const std::string& name, util::DataFile& out) override { return disk_.LoadFile(name, out); }
  bool Exists(const std::string& name) override { return disk_.Exists(name); }
  // The search looks at the listed names alone and never at the disk, so a listed file need not
  // exist. Results are added to out, which isn't emptied first, and the return value counts just
  // the names added by this call.
  int FindFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension) override {
    int found = 0;
    // A name needs the folder with its slash at the front and the extension at the end. The length
    // is compared first, because subtracting a longer extension from a shorter name would wrap
    // round. For "actions" and ".txt", "actions/b_broken.txt" passes and "actions/notes.md" fails
    // at its end. Names come out in the order of the list.
    for (const std::string& n : names_)
      if (n.rfind(folder + "/", 0) == 0 && n.size() > extension.size() &&
          n.compare(n.size() - extension.size(), extension.size(), extension) == 0) {
        out.push_back(n);
        ++found;
      }
    return found;
  }

 private:
  util::DiskDataFiles disk_;
  std::vector<std::string> names_;
};

TEST(PolicyStages, EachStageHandsItsWorkToTheOtherSubsystemsInOrder) {
  FrameworkFixture framework;
  testing_util::TempDir dir;
  ListedFiles data(dir.Path(), {"actions/a_first.txt", "actions/b_broken.txt", "actions/notes.md"});
  // The hooks answer for subsystems that don't run here: two cursor effect records make the
  // "cursor fx" step take place, and the three errors come back in the log line checked below.
  framework.hooks.cursorFXRecords = 2;
  framework.hooks.actionScriptErrors = 3;
  // The address 1 only means that a manager exists. It is not an object and must not be
  // dereferenced.
  HOMSysOpt::Defaults().cursorFXManager = [] { return reinterpret_cast<hom::HOMCursorFXManager*>(1); };
  // The interaction manager is shared by the whole program. It is emptied so that the 8 entries
  // counted later are those of PostInit alone.
  HOMInteractionManager::Instance().Clear();

  // The two overrides lead to the calls "room links" and "touch scrolling?" in the lists below.
  struct Policy : HOMSysOpt {
    bool PreloadRoomLinks() override { return true; }
    bool IsTouchUI() override { return true; }
  } policy;
  LogCapture log;

  policy.Init();
  EXPECT_EQ(policy.GetStage(), HOMSysOpt::kInitialised);
  EXPECT_TRUE(Called("save kind colordrop"));
  // "untangle" is the last save kind under this policy, so its place before "ensure checkpoints"
  // means that the save kinds are all registered by then.
  EXPECT_LT(CallIndex("save kind untangle"), CallIndex("ensure checkpoints"));

  // The record is emptied before each stage, so the full lists compared below hold the calls of
  // that stage only, in order.
  Calls().clear();
  // The flag is static and may be left over from elsewhere. Starting from false shows that
  // PostInit itself turns it on.
  HOMSysOpt::SetTouchActive(false);
  policy.PostInit();
  EXPECT_EQ(policy.GetStage(), HOMSysOpt::kPostInitialised);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"sound map infos/soundmap.lua", "touch scrolling?", "init checkpoints"}));
  EXPECT_TRUE(HOMSysOpt::IsTouchActive()) << "a touch interface with touch scrolling on";
  EXPECT_EQ(HOMInteractionManager::Instance().GetEntryCount(), 8u) << "the standard cursors";

  Calls().clear();
  // Cleared first, so that the later check can only pass if RegisterContent sets it.
  ui::UIManager::Instance().uiReady = false;
  policy.RegisterContent();
  EXPECT_EQ(policy.GetStage(), HOMSysOpt::kContentRegistered);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"design tables", "sound events", "tutorial kinds", "overlay animations",
                                               "behaviours", "drag sessions", "deferred sounds", "action scripts reset",
                                               "room links", "cursor fx"}));
  // The images of an unused entry go at 300 and the entry itself at 600, so an entry can outlast
  // its images.
  EXPECT_EQ(cutscene::VFXEntryCache::Instance().releaseImagesAfter, 300.0f);
  EXPECT_EQ(cutscene::VFXEntryCache::Instance().deleteAfter, 600.0f);
  EXPECT_TRUE(ui::UIManager::Instance().uiReady) << "the UI is ready once the content is registered";
  // "actions/notes.md" is left out by its extension. The word "first" marks an initial load, as
  // against "again" after a reload.
  EXPECT_EQ(framework.hooks.actionScriptsLoaded,
            (std::vector<std::string>{"actions/a_first.txt first", "actions/b_broken.txt first"}));
  // Both scripts are tried and one counts as loaded, hence 1/2. A script that fails doesn't keep
  // the stage from finishing.
  EXPECT_TRUE(log.Contains("Loaded 1/2 scripts with 3 errors", MSG_COMMENT));
  EXPECT_TRUE(vfs::BackgroundLoader::Instance().IsStarted());
  // 0x52 is 82, the default answer of GetReloadScriptsKey, so the reload is bound to the key that
  // the policy names.
  EXPECT_NE(AutoReload::Instance().FindBinding(0x52), nullptr);

  // The developer reload and the action-script reload.
  Calls().clear();
  vfx::SFXSoftbody settled(true);
  vfx::SFXSoftbodyCache::Store("effects/settled.sbd", &settled);
  // Checks that the state really is in the cache; otherwise the count of 0 after the reload would
  // prove nothing.
  ASSERT_NE(vfx::SFXSoftbodyCache::Instance().Find("effects/settled.sbd"), nullptr);
  policy.ReloadScripts();
  EXPECT_TRUE(cutscene::VFXEntryCache::Instance().IsFlaggedForReload());
  EXPECT_EQ(vfx::SFXSoftbodyCache::Instance().Count(), 0) << "the soft bodies' settled states are forgotten";
  policy.ReloadActionScripts();
  // One entry for two reloads: ReloadScripts leaves no recorded call, and ReloadActionScripts
  // resets the scripts before it loads them again.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"action scripts reset"}));
  EXPECT_TRUE(log.Contains("Reloading action scripts...", MSG_COMMENT));
  EXPECT_EQ(framework.hooks.actionScriptsLoaded.back(), "actions/b_broken.txt again");

  // Shut down without the early callback: the loader still stops.
  Calls().clear();
  policy.Shutdown();
  EXPECT_EQ(policy.GetStage(), HOMSysOpt::kShutdown);
  EXPECT_FALSE(vfs::BackgroundLoader::Instance().IsStarted());
  // The chapter is released first and the drag sessions last. The list is compared whole, so a
  // changed order fails as surely as a missing step.
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"release chapter", "release audio", "release effects", "release drag sessions"}));
  // After a shutdown the stage returns to the one that Init leaves, so the later stages can be run
  // again.
  policy.ResetStage();
  EXPECT_EQ(policy.GetStage(), HOMSysOpt::kInitialised);
  HOMInteractionManager::Instance().Clear();
}

TEST(PolicyStages, NoCursorEffectsWithoutRecordsAndNoRoomLinksUnlessAsked) {
  FrameworkFixture framework;
  testing_util::DataRoot data;
  // A manager could be made here, yet the hooks report no records, and that alone is enough to
  // skip the cursor effects.
  HOMSysOpt::Defaults().cursorFXManager = [] { return reinterpret_cast<hom::HOMCursorFXManager*>(1); };
  HOMSysOpt policy;
  policy.RegisterContent();
  EXPECT_FALSE(Called("cursor fx"));
  EXPECT_FALSE(Called("room links"));
  // The policy of the test above had the loader running after this same stage; the plain policy
  // leaves it stopped.
  EXPECT_FALSE(vfs::BackgroundLoader::Instance().IsStarted());
  policy.Shutdown();
}

TEST(PolicyStages, OptionalSaveSystemsAreRegisteredFamilyByFamilyInOrder) {
  FrameworkFixture framework;
  struct AllOn : HOMSysOpt {
    bool UseSwapSave() override { return true; }
  };
  struct NoHOSave : HOMSysOpt {
    bool UseHOSave() override { return false; }
    bool UseLinksSave() override { return false; }
  };
  // Filters the save kinds out of the recorded calls and keeps their order. The prefix "save kind
  // " is 10 characters long, so "save kind timer" becomes "timer".
  const auto kinds = [] {
    std::vector<std::string> out;
    for (const std::string& c : Calls())
      if (c.rfind("save kind ", 0) == 0) out.push_back(c.substr(10));
    return out;
  };
  {
    AllOn policy;
    // The swap family is turned on by an override, but the slave kind by an option byte, which has
    // to be set before the registration.
    policy.SetOption(HOMSysOpt::kOptionSlaveHOSave, true);
    policy.RegisterOptionalSystems();
    // All 20 kinds. The order is part of the expectation: the hidden object kinds stay together
    // after "colordrop", and the two swap kinds come last.
    EXPECT_EQ(kinds(), (std::vector<std::string>{"colordrop", "ho_normal", "ho_extgroups", "ho_pair", "ho_multipair",
                                                 "ho_reverse", "ho_reverse_uiset", "ho_tabbed", "ho_slave",
                                                 "ho_subset", "ho_sequence", "ho_inv", "timer", "traceline",
                                                 "musicnotes", "password", "itemstates", "untangle", "pictureswap",
                                                 "partswap"}));
  }
  // The record outlives the policy of the block above, so without this kinds() would also return
  // the earlier registrations.
  Calls().clear();
  {
    NoHOSave policy;
    policy.RegisterOptionalSystems();
    // Turning off two answers removes 12 kinds: the eleven whose names begin with "ho_" and
    // "untangle". The swap kinds are missing because they are off by default.
    EXPECT_EQ(kinds(), (std::vector<std::string>{"colordrop", "timer", "traceline", "musicnotes", "password",
                                                 "itemstates"}));
  }
  Calls().clear();
  {
    HOMSysOpt policy;  // the slave kind waits for its option byte
    policy.RegisterOptionalSystems();
    const std::vector<std::string> got = kinds();
    // Of the 20 kinds above, the slave kind and the two swap kinds are absent, which leaves 17.
    EXPECT_EQ(got.size(), 17u);
    EXPECT_EQ(std::find(got.begin(), got.end(), "ho_slave"), got.end());
  }
}

// --------------------------------------------------------------- factories

TEST(PolicyFactories, MakeWhatTheirSubsystemsRegisteredAndNothingBefore) {
  FrameworkFixture framework;
  HOMSysOpt policy;
  // A factory without a registered maker gives null, so a caller has to be ready for that.
  EXPECT_EQ(policy.NewRoom(), nullptr);
  EXPECT_EQ(policy.NewInventory(), nullptr);
  EXPECT_EQ(policy.NewRoomFrame(nullptr), nullptr);

  // Being static, the list can be used in the makers without a capture. For the same reason it
  // keeps its contents if the test runs again in one process, so it is cleared first.
  static std::vector<std::string> made;
  made.clear();
  HOMSysOpt::DefaultMakers& d = HOMSysOpt::Defaults();
  d.room = [] { return reinterpret_cast<hom::HOMRoom*>(&made); };
  // The argument carries the policy's InventoryOption, so one registered maker can serve games
  // that answer it differently.
  d.inventory = [](bool option) {
    made.push_back(option ? "inventory with option" : "inventory");
    return reinterpret_cast<hom::HOMInventory*>(&made);
  };
  d.audio = [](const std::string& name) {
    made.push_back("audio " + name);
    return reinterpret_cast<hom::HOMAudio*>(&made);
  };
  d.dialog = [](hom::HOMRoom*, const std::string& name) {
    made.push_back("dialog " + name);
    return reinterpret_cast<hom::HOMDialog*>(&made);
  };
  d.inventorySlots = [](int32_t n) {
    made.push_back("slots " + std::to_string(n));
    return reinterpret_cast<hom::InventorySlot*>(&made);
  };
  struct OptionPolicy : HOMSysOpt {
    bool InventoryOption() override { return true; }
  } game;
  EXPECT_NE(policy.NewRoom(), nullptr);
  EXPECT_NE(policy.NewInventory(), nullptr);
  EXPECT_NE(game.NewInventory(), nullptr);
  EXPECT_NE(policy.NewAudio("rain"), nullptr);
  EXPECT_NE(policy.NewDialog(nullptr, "intro"), nullptr);
  EXPECT_NE(policy.NewInventorySlots(6), nullptr);
  // The room maker records nothing, so the list starts with the inventories. The option was off
  // for the plain policy and on for the game.
  EXPECT_EQ(made, (std::vector<std::string>{"inventory", "inventory with option", "audio rain", "dialog intro",
                                            "slots 6"}));
}

// ------------------------------------------------------------------ naming

const hom::ItemInfo* Record(const char* name) { return reinterpret_cast<const hom::ItemInfo*>(name); }

TEST(PolicyNaming, IndexedNamesAndQuantities) {
  HOMSysOpt p;
  // Numbers are padded to three digits, and the underscore belongs to the second one. A negative
  // number is left out altogether: -1 and 5 give "piece_005", 2 and -1 give "piece002".
  EXPECT_EQ(p.FormatIndexedName("piece", 2, 5), "piece002_005");
  EXPECT_EQ(p.FormatIndexedName("piece", -1, 5), "piece_005");
  EXPECT_EQ(p.FormatIndexedName("piece", 2, -1), "piece002");
  EXPECT_EQ(p.FormatIndexedName("piece", -1, -1), "piece");
  // Three digits are a minimum, not a limit, so 1234 isn't cut. Zero is a real index and is
  // printed as 000.
  EXPECT_EQ(p.FormatIndexedName("piece", 1234, 0), "piece1234_000");
  // Both numbers are held between 0 and 99: 150 becomes 99 and -3 becomes 0. The last argument
  // decides whether the second number is shown at all.
  EXPECT_EQ(p.FormatQuantity(150, -3, true), "99/0");
  EXPECT_EQ(p.FormatQuantity(7, 9, false), "7");
  EXPECT_EQ(p.FormatQuantity(-5, 100, true), "0/99");
}

TEST(PolicyNaming, ItemIconsCountedFromTheArgumentOrTheInventory) {
  FrameworkFixture framework;
  HOMSysOpt p;
  // A count above zero becomes a suffix, while a count of exactly 0 gives the plain name.
  EXPECT_EQ(p.GetItemIconSmallCounted(Record("coin"), 3), "icon_coin_sm_3");
  EXPECT_EQ(p.GetItemIconSmallCounted(Record("coin"), 0), "icon_coin_sm");
  // A negative count asks the inventory; without one the plain name.
  EXPECT_EQ(p.GetItemIconSmallCounted(Record("coin"), -1), "icon_coin_sm");
  framework.hooks.inventoryCount = 4;
  EXPECT_EQ(p.GetItemIconSmallCounted(Record("coin"), -1), "icon_coin_sm_4");
  // An empty inventory counts as 1 here, unlike the explicit 0 above, which gives no suffix.
  framework.hooks.inventoryCount = 0;
  EXPECT_EQ(p.GetItemIconSmallCounted(Record("coin"), -1), "icon_coin_sm_1") << "at least 1";
  // The star at the front of the test's name marks a stackable record and doesn't appear in the
  // icon's name. For such a record the count comes from the inventory, still 0 and so raised to 1;
  // "key" has no star and gets no number.
  EXPECT_EQ(p.GetItemIconSmall(Record("*coin")), "icon_coin_sm_1") << "stackable records count";
  EXPECT_EQ(p.GetItemIconSmall(Record("key")), "icon_key_sm");
  EXPECT_EQ(p.GetItemIconSmall(nullptr), "");
  EXPECT_EQ(p.GetItemIconSmallCounted(nullptr, 2), "");

  framework.hooks.inventoryCount = 6;
  EXPECT_EQ(p.GetItemIconLarge(Record("*coin")), "icon_coin_lg_6");
  EXPECT_EQ(p.GetItemIconLargeCounted(Record("coin"), 2), "icon_coin_lg_2");
  // Turning the counted large icons off stops only the count taken from the inventory. A count
  // given by the caller, such as the 2 below, still becomes a suffix.
  struct PlainLarge : HOMSysOpt {
    bool UseCountedLargeIcons() override { return false; }
  } plain;
  EXPECT_EQ(plain.GetItemIconLargeCounted(Record("coin"), -1), "icon_coin_lg");
  EXPECT_EQ(plain.GetItemIconLarge(Record("*coin")), "icon_coin_lg");
  EXPECT_EQ(plain.GetItemIconLargeCounted(Record("coin"), 2), "icon_coin_lg_2");
  EXPECT_EQ(p.GetItemIconLarge(nullptr), "");

  // The count of 9 isn't used: by default the inventory shows the plain small icon.
  EXPECT_EQ(p.GetInventoryIconForRecord(Record("coin"), 9), "icon_coin_sm");
  EXPECT_EQ(p.GetInventoryIconForRecord(nullptr, 9), "");
  EXPECT_EQ(p.GetItemIconSmallForItem(nullptr), "");
  EXPECT_EQ(p.GetItemIconLargeForItem(nullptr), "");
}

TEST(PolicyNaming, ItemIconsOfPlacedItemsWithAndWithoutRecords) {
  FrameworkFixture framework;
  struct ItemHooks : hom_testing::RecordingHooks {
    // The items are just the addresses 1 and 2, told apart by comparison. The first has a record,
    // whose name is used; the second has none, so the icon is built from the item's own name.
    const hom::ItemInfo* ItemRecordOf(const hom::HOMItem* item) override {
      return item == reinterpret_cast<const hom::HOMItem*>(1) ? Record("lamp") : nullptr;
    }
    std::string ItemName(const hom::HOMItem*) override { return "door"; }
  } hooks;
  // These hooks take the place of the fixture's, and must do so before the policy is asked.
  hooks.InstallAll(true);
  HOMSysOpt p;
  EXPECT_EQ(p.GetItemIconSmallForItem(reinterpret_cast<const hom::HOMItem*>(1)), "icon_lamp_sm");
  EXPECT_EQ(p.GetItemIconLargeForItem(reinterpret_cast<const hom::HOMItem*>(1)), "icon_lamp_lg");
  EXPECT_EQ(p.GetItemIconSmallForItem(reinterpret_cast<const hom::HOMItem*>(2)), "icon_door_sm");
  EXPECT_EQ(p.GetItemIconLargeForItem(reinterpret_cast<const hom::HOMItem*>(2)), "icon_door_lg");
}

TEST(PolicyNaming, ItemCursorsTakeTheRecordsOwnNameElseTheScriptConstants) {
  FrameworkFixture framework;
  testing_util::DataRoot data;
  data.Write("infos/constants.lua",
             "Constants = { {Name='ITEM_CURSOR_INV_OK', ValueStr='inv_ok'}, {Name='ITEM_CURSOR_INV_NO', "
             "ValueStr='inv_no'} }\n");
  script::ScriptConstants::Instance().Load();
  // Whatever an earlier test in this process read is forgotten.
  HOMSysOpt::ForgetDefaultItemCursors();
  HOMSysOpt p;
  // The record's own cursor comes first: "key" has one for kind 1, while "coin" has none and falls
  // back to the constant ITEM_CURSOR_INV_OK.
  EXPECT_EQ(p.GetItemCursorName(Record("key"), 1), "key_ok");
  EXPECT_EQ(p.GetItemCursorName(Record("coin"), 1), "inv_ok");
  EXPECT_EQ(p.GetItemCursorName(nullptr, 2), "inv_no");
  EXPECT_EQ(p.GetItemCursorName(nullptr, 3), "") << "a missing constant leaves the default empty";
  // Kinds 0 and 9 lie outside the table, and they give an empty name rather than an error.
  EXPECT_EQ(p.GetItemCursorName(nullptr, 0), "");
  EXPECT_EQ(p.GetItemCursorName(nullptr, 9), "");
  // The table was read once: a changed constants file does not change it.
  data.Write("infos/constants.lua", "Constants = { {Name='ITEM_CURSOR_INV_OK', ValueStr='other'} }\n");
  script::ScriptConstants::Instance().Load();
  // The constants themselves now say "other", but the default cursors were kept from the first
  // question. Only ForgetDefaultItemCursors makes them be read again.
  EXPECT_EQ(p.GetItemCursorName(nullptr, 1), "inv_ok");
}

TEST(PolicyNaming, HiddenObjectWidgetsAreFoundByNameAndKind) {
  HOMSysOpt p;
  // Lists and scroll lists are the toolkit's own kinds; any other widget of
  // the name is refused.
  const auto list = [](ui::UIWidget& parent, const char* name) {
    return parent.AddChild(std::make_unique<ui::UIListWidget>(name));
  };
  const auto plain = [](ui::UIWidget& parent, const char* name) {
    return parent.AddChild(std::make_unique<ui::UIWidget>(name));
  };
  // The panel mixes true lists with decoys: "ho_list1", a numbered name that stands for no list,
  // and plain widgets under the names "ho_list4" and "ho_scrolllist".
  ui::UIWidget panel("panel");
  ui::UIWidget* first = list(panel, "ho_list");
  ui::UIWidget* third = list(panel, "ho_list3");
  list(panel, "ho_list1");
  plain(panel, "ho_list4");
  plain(panel, "ho_scrolllist");
  ui::UIWidget* scroll = panel.AddChild(std::make_unique<ui::UIScrollList>("ho_sprite_scrolllist"));
  ui::UIWidget* leave4 = plain(panel, "ho_leave4");

  EXPECT_EQ(p.FindHOListWidget(nullptr, 1), nullptr);
  // List 1 is the name without a number, so "ho_list1" isn't found by asking for 1. Asking for 0
  // means whichever list there is, and that also starts with the plain name.
  EXPECT_EQ(p.FindHOListWidget(&panel, 1), first);
  EXPECT_EQ(p.FindHOListWidget(&panel, 0), first);
  EXPECT_EQ(p.FindHOListWidget(&panel, 3), third);
  EXPECT_EQ(p.FindHOListWidget(&panel, 2), nullptr);
  EXPECT_EQ(p.FindHOListWidget(&panel, 4), nullptr) << "a widget of another kind is refused";

  ui::UIWidget numbered("panel2");
  list(numbered, "ho_list1");
  EXPECT_EQ(p.FindHOListWidget(&numbered, 0), nullptr) << "the numbered search starts at 2";
  plain(numbered, "ho_list5");
  list(numbered, "ho_list9");
  // The search stops at the first widget with a fitting name, here the plain "ho_list5". It
  // doesn't go on to "ho_list9", although that one is a list.
  EXPECT_EQ(p.FindHOListWidget(&numbered, 0), nullptr) << "the first found is not a list";
  ui::UIWidget listed("panel3");
  plain(listed, "ho_list6");
  ui::UIWidget* fifth = list(listed, "ho_list5");
  // A negative number searches like 0. It goes up by number and not by the order of the children,
  // so "ho_list5" is met before "ho_list6", which was added first.
  EXPECT_EQ(p.FindHOListWidget(&listed, -2), fifth);

  // For 0 the sprite name is tried after the plain one is refused. Asking for 1 tries the first
  // name only and 2 the sprite name only.
  EXPECT_EQ(p.FindHOScrollListWidget(&panel, 0), scroll) << "the first name is not a scroll list";
  EXPECT_EQ(p.FindHOScrollListWidget(&panel, 2), scroll);
  EXPECT_EQ(p.FindHOScrollListWidget(&panel, 1), nullptr);

  // Unlike the lists, a leave button may be any kind of widget. For 0 the search goes up to the
  // numbered names and finds "ho_leave4"; 1 asks for the plain name, which this panel lacks.
  EXPECT_EQ(p.FindHOLeaveWidget(&panel, 0), leave4);
  EXPECT_EQ(p.FindHOLeaveWidget(&panel, 4), leave4);
  EXPECT_EQ(p.FindHOLeaveWidget(&panel, 1), nullptr);
  EXPECT_EQ(p.FindHOLeaveWidget(nullptr, 0), nullptr);
}

TEST(PolicyNaming, KeywordRemovalAndMinigameInstructions) {
  FrameworkFixture framework;
  HOMSysOpt p;
  p.HideItemByKeyword(nullptr);
  EXPECT_TRUE(Calls().empty());
  // The address of the policy serves as the item, since the hooks only record the calls. Hiding
  // takes five steps, and the null item above causes none of them.
  p.HideItemByKeyword(reinterpret_cast<hom::HOMItem*>(&p));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"active off", "hint off", "sparkle off", "glow off", "glow effect off"}));

  Calls().clear();
  auto* minigame = reinterpret_cast<hom::HOMMinigameBase*>(&p);
  // The flag picks both the number and the mode: true gives 10 and keeps the text, false gives 40
  // and replaces it. Without a minigame nothing is shown, so three calls leave two entries.
  p.ShowMinigameInstruction(minigame, true);
  p.ShowMinigameInstruction(minigame, false);
  p.ShowMinigameInstruction(nullptr, false);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"hint text FIND_THEM 10 keep", "hint text FIND_THEM 40 replace"}));
}

}  // namespace
