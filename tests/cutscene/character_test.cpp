// The biped's idle and talk variants and its mouth, the character files
// (from the disk and from an archive) and the character element playing
// them: idle picks, talking, NextAnim and looping, lip-sync layers, clicks
// and parts.

#include <string>
#include <vector>

#include "actor_fixture.h"
#include "common/temp_dir.h"
#include "cutscene/cutscene_biped.h"
#include "cutscene/cutscene_character.h"
#include "res/archive_writer.h"
#include "res/data_files_vfs.h"
#include "res/vfs.h"

namespace cutscene_test {
namespace {

using cutscene::CharData;
using cutscene::CharDataSet;
using cutscene::CutsceneBiped;
using cutscene::CutsceneCharacter;

// Steps cutscene actors by fixed ticks and checks which animation, picture and part each one
// shows. Bipeds are set up directly from named bone animations. Character elements instead look up
// a CharData by name in the CharDataSet singleton, which holds what the Lua files written during
// SetUp say. The fixture's level_ is the voice level that the mouths follow, so the talking tests
// set it before they tick. Animations and their layers belong to the shared data, not to the
// element playing them, so two elements on one animation see the same frame index.
constexpr float kTick = 1.0f / 30.0f;

TEST_F(ActorTest, TheBipedPlaysItsIdleAndTalkVariantsAndItsMouthFollowsTheVoice) {
  CutsceneBiped hero(nullptr);
  hero.SetData("cs_hero");
  EXPECT_TRUE(hero.hasBase && hero.hasIdle && hero.hasTalk);
  // Set up from data, the base itself plays, with its four-picture mouth.
  EXPECT_EQ(hero.biped->GetAnimationName(), "cs_hero");
  EXPECT_EQ(hero.animFrameCount, 4);
  EXPECT_EQ(hero.lipFrameCount, 4);
  EXPECT_EQ(hero.lipImageBase, "mouth");
  // Asking for the base name does not replay the base: while the biped is not talking it resolves
  // to the "_idle" variant, and baseName keeps the name without a suffix.
  hero.SetAnimation("cs_hero");
  EXPECT_EQ(hero.biped->GetAnimationName(), "cs_hero_idle");
  EXPECT_EQ(hero.baseName, "cs_hero");
  EXPECT_EQ(hero.lipBone, nullptr) << "the idle variant has no mouth";
  EXPECT_TRUE(hero.HasTalk());

  // The switch to the talk variant needs no tick, and the mouth bone is looked up again for it:
  // its picture count goes from the base's 4 to 3.
  hero.SetTalking(true);
  EXPECT_EQ(hero.biped->GetAnimationName(), "cs_hero_talk");
  ASSERT_NE(hero.lipBone, nullptr);
  EXPECT_EQ(hero.lipBone->name, "cs_hero_talk_lipsync");
  EXPECT_EQ(hero.lipFrameCount, 3);
  // A loud voice opens the mouth (the tracker's smoothing holds a full
  // level at its middle band); silence closes it.
  level_ = 1.0f;
  // One second of ticks lets the smoothed level settle. With three pictures the indexes run 0 to
  // 2, so index 1 is "mouth2".
  for (int i = 0; i < 30; ++i) hero.Tick(kTick);
  EXPECT_EQ(hero.lipFrame, 1);
  EXPECT_EQ(hero.lipBone->sprite.name, "mouth2");
  level_ = 0.0f;
  // The level also falls gradually, so the closing mouth gets two seconds of silence.
  for (int i = 0; i < 60; ++i) hero.Tick(kTick);
  EXPECT_EQ(hero.lipFrame, 0);
  EXPECT_EQ(hero.lipBone->sprite.name, "mouth1");
  // Talking off keeps the talk animation; the mouth shows its first picture.
  level_ = 1.0f;
  for (int i = 0; i < 30; ++i) hero.Tick(kTick);
  hero.SetTalking(false);
  EXPECT_EQ(hero.biped->GetAnimationName(), "cs_hero_talk");
  // level_ is still 1 here, so the closed mouth comes from talking being off and not from silence.
  // The picture changes on the next tick.
  hero.Tick(kTick);
  EXPECT_EQ(hero.lipBone->sprite.name, "mouth1");

  // Another name takes the variant suffix of the data name's set, whether
  // it has that variant or not.
  hero.SetAnimation("cs_walker");
  // A name with no animation behind it leaves the biped with no animation and a frame count of 0;
  // the former animation does not stay on.
  EXPECT_EQ(hero.animFrameCount, 0);
  EXPECT_EQ(hero.biped->GetAnimation(), nullptr);
  // Parts are bones.
  EXPECT_FALSE(hero.IsPartVisible("nothing"));
}

TEST_F(ActorTest, ABipedWithoutVariantsLoopsWhenToldToTalkAndReportsItsFrames) {
  CutsceneBiped walker(nullptr);
  walker.SetData("cs_walker");
  EXPECT_FALSE(walker.HasTalk());
  walker.SetTalking(true);
  // With no talk variant to switch to, SetTalking(true) turns looping on instead.
  EXPECT_TRUE(walker.looping);
  int ends = 0;
  // A local struct cannot use the test's local variables, so it counts the ends in a member of its
  // own, which is copied out after the ticks.
  struct Counting : CutsceneBiped {
    using CutsceneBiped::CutsceneBiped;
    void OnAnimationEnd() override { ++ends; }
    int ends = 0;
  } counted(nullptr);
  counted.SetData("cs_walker");
  for (int i = 0; i < 11; ++i) counted.Tick(kTick);
  ends = counted.ends;
  EXPECT_EQ(ends, 2) << "five frames wrap twice in eleven ticks";
  // Each tick moves one frame: 11 ticks over 5 frames wrap at ticks 5 and 10 and leave frame 1.
  EXPECT_EQ(counted.animFrame, 1);
  // Part names match in any case; the bone hidden below as "body" is the one asked for here as
  // "BODY".
  EXPECT_TRUE(counted.IsPartVisible("BODY"));
  counted.SetPartVisible("body", false);
  EXPECT_FALSE(counted.IsPartVisible("body"));
}

// ---- character files ----

const char* kHero = R"(
System = { Width = 800, Height = 600 }
Character = { AnimSets = { "Idle", "Talk", "idle" }, Idle = { "stand" }, Talk = { "speak" }, Pos = { 80, 60 },
              FadeIn = 0.5, ShouldShow = "seen",
              Animations = { "stand", "speak", "wave", "nod", "broken", "missing", "stand" } }
stand = { Layers = { { ElementID = "body", Frames = "img/box.png" },
                     { ElementID = "hat", Frames = { "img/box.png", { Anim = "img/box.png", Duration = 2, SFX = "s" } },
                       WrapAnim = false, Offset = { 8, 6 } } } }
speak = { Layers = { { ElementID = "body", Frames = "img/box.png" },
                     { ElementID = "mouth", LipSync = true, Frames = { "mouth1", "mouth2", "mouth3" } } } }
wave = { NextAnim = "nod", OnClick = "greet", OnClickAnim = "nod", Layers = { { Frames = "img/box.png" } } }
nod = { Layers = { } }
broken = { Layers = { { ElementID = "x" } } }
)";

// BasePos is in pixels of this file's own System size: 40 / 400 and 30 / 300 both give 0.1.
const char* kRobot = R"(
System = { Width = 400, Height = 300 }
Character = { IsBiped = true, Idle = { "idle" }, Animations = { "idle" } }
idle = { BipedAnim = "cs_walker", BasePos = { 40, 30 } }
)";

// Puts the character files in place before a test first uses CharDataSet, since the tests find
// "hero" and "robot" without a load call of their own.
class CharacterTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    WriteFile("character/hero.lua", kHero);
    WriteFile("character/robot.lua", kRobot);
    // This file does have a Character table, yet the disk test counts only hero and robot.
    WriteFile("character/sprites.lua", "Character = {}");
  }
  // The mounted archive lives in a process-wide file system and would hide the next test's disk
  // files, so it is taken down here, in the reverse order of its setup. Tests that mounted nothing
  // skip this.
  void TearDown() override {
    if (mounted_) {
      vfs::UninstallDataFiles();
      vfs::FileSystem::Instance().UnmountAll();
    }
    ActorTest::TearDown();
  }
  bool mounted_ = false;
};

TEST_F(CharacterTest, CharacterFilesFromTheDiskHoldTheirSetsAnimationsAndLayers) {
  // The capture has to exist before the set is first used, or the messages logged while reading
  // the files would be missed.
  testing_util::LogCapture log;
  CharDataSet& set = CharDataSet::Instance();
  EXPECT_EQ(set.Count(), 2) << "sprites.lua is not a character";
  const CharData* hero = set.Find("HERO");
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(log.Contains("Duplicate animset name 'idle' !!", MSG_BADDATA));
  EXPECT_TRUE(log.Contains("No valid animation frames in animation broken", MSG_ERROR));
  // Pos is scaled by the System size: 80 / 800 and 60 / 600.
  vfx_test::ExpectVec(hero->pos, 0.1f, 0.1f);
  EXPECT_EQ(hero->fadeIn, 0.5f);
  // The file gives no FadeOut, and -1 marks the value as not given.
  EXPECT_EQ(hero->fadeOut, -1.0f);
  EXPECT_EQ(hero->shouldShow, "seen");
  // Seven names are listed: "missing" has no table and the second "stand" is a repeat, which
  // leaves five. "broken" is counted although it was logged as an error.
  EXPECT_EQ(hero->anims.Count(), 5);
  const cutscene::CharAnim* stand = hero->anims.Find("stand");
  ASSERT_EQ(stand->layers.size(), 2u);
  EXPECT_EQ(stand->layers[1]->frameCount, 2);
  EXPECT_EQ(stand->layers[1]->frames[1].sfx, "s");
  EXPECT_EQ(stand->layers[1]->frames[1].duration, 2.0f);
  EXPECT_FALSE(stand->layers[1]->wrapAnim);
  vfx_test::ExpectVec(stand->layers[1]->offset, 0.01f, 0.01f);
  // Lip levels exist for a layer marked LipSync.
  EXPECT_NE(hero->anims.Find("speak")->layers[1]->lipLevels, nullptr);
  EXPECT_EQ(hero->anims.Find("broken")->layers[0]->frameCount, 0);
  EXPECT_EQ(hero->FindSet("Idle")->animNames, std::vector<std::string>{"stand"});
  // The set holds one name, so the random pick is certain. An unknown set gives the word "none",
  // not an empty string.
  EXPECT_EQ(hero->PickRandom("Talk"), "speak");
  EXPECT_EQ(hero->PickRandom("Dance"), "none");

  const CharData* robot = set.Find("robot");
  ASSERT_NE(robot, nullptr);
  EXPECT_TRUE(robot->isBiped);
  // Authored on a screen of half the size: its pixels count double.
  vfx_test::ExpectVec(robot->anims.Find("idle")->basePos, 0.1f, 0.1f);
  EXPECT_EQ(robot->anims.Find("idle")->bipedAnims, std::vector<std::string>{"cs_walker"});
  // Without AnimSets the Idle set is still there.
  EXPECT_EQ(robot->FindSet("Idle")->animNames, std::vector<std::string>{"idle"});
}

TEST_F(CharacterTest, CharactersInAnArchiveAreTheOnlyOnesRead) {
  testing_util::TempDir dir;
  const std::string arc = dir / "chars.arc";
  const std::string ghost = "Character = { Idle = { 'float' }, Animations = { 'float' } } float = { Layers = {} }";
  {
    // The inner scope ends the writer before the archive is mounted.
    vfs::ArchiveWriter writer;
    ASSERT_TRUE(writer.Open(arc));
    ASSERT_TRUE(writer.Add("character/ghost.lua", ghost.data(), static_cast<uint32_t>(ghost.size())));
    ASSERT_TRUE(writer.Finish());
  }
  ASSERT_TRUE(vfs::FileSystem::Instance().MountArchive(arc));
  mounted_ = true;
  vfs::InstallDataFiles();
  CharDataSet& set = CharDataSet::Instance();
  EXPECT_EQ(set.Count(), 1);
  EXPECT_NE(set.Find("ghost"), nullptr);
  EXPECT_EQ(set.Find("hero"), nullptr) << "the disk is not looked at";
}

// Notifier callback: owner is the vector given to Subscribe, and the animation's name is appended
// to it, so a test can check both which events came and their order.
void CountAnim(cutscene::CharAnim* anim, void* owner, intptr_t) {
  static_cast<std::vector<std::string>*>(owner)->push_back(anim ? anim->name : "null");
}

TEST_F(CharacterTest, TheCharacterPlaysIdleNextAnimAndLoopsAndSharesItsLayers) {
  CutsceneCharacter hero(nullptr);
  hero.SetData("hero");
  std::vector<std::string> ended;
  hero.GetNotifier(0).Subscribe(&ended, &CountAnim);
  // An index without a notifier of its own falls back to notifier 0.
  EXPECT_EQ(&hero.GetNotifier(7), &hero.GetNotifier(0));
  // The first tick starts a random idle animation.
  hero.Tick(kTick);
  ASSERT_NE(hero.anim, nullptr);
  EXPECT_EQ(hero.anim->name, "stand");
  // Plain pictures show for one tick each: the hat (two frames, no wrap) is
  // done on the second tick and the animation ends; idle again at once.
  hero.Tick(kTick);
  EXPECT_TRUE(ended.empty());
  EXPECT_EQ(hero.animFrame, 1);
  hero.Tick(kTick);
  EXPECT_EQ(ended, std::vector<std::string>{"stand"});
  EXPECT_EQ(hero.animFrame, 0);
  // Idle holds a single name, so the next pick is "stand" again; the frame numbers back at 0 are
  // what show the restart.
  EXPECT_EQ(hero.anim->name, "stand");
  EXPECT_EQ(hero.anim->layers[1]->frameIndex, 0);

  // NextAnim: wave goes on to nod; nod has no layers and ends every tick,
  // falling back to idle in the same tick.
  ended.clear();
  hero.SetAnimation("wave");
  hero.Tick(kTick);
  EXPECT_EQ(ended, std::vector<std::string>{"wave"});
  EXPECT_EQ(hero.anim->name, "nod");
  hero.Tick(kTick);
  EXPECT_EQ(ended, (std::vector<std::string>{"wave", "nod"}));
  EXPECT_EQ(hero.anim->name, "stand");
  // Looping repeats the animation instead.
  hero.SetLooping(true);
  hero.SetAnimation("nod");
  hero.Tick(kTick);
  // "nod" ends on every tick, so a second tick shows that looping holds it beyond its first
  // repeat.
  hero.Tick(kTick);
  EXPECT_EQ(hero.anim->name, "nod");
  hero.SetLooping(false);

  // A second element showing the same animation shares its layers.
  CutsceneCharacter twin(nullptr);
  twin.SetData("hero");
  hero.SetAnimation("stand");
  twin.SetAnimation("stand");
  // Only hero is ticked, yet twin's layer moves to frame 1 as well.
  hero.Tick(kTick);
  EXPECT_EQ(twin.anim->layers[1]->frameIndex, 1);
  EXPECT_EQ(&twin.anim->layers[1]->sprite, &hero.anim->layers[1]->sprite);

  // An unknown character leaves the element inert.
  CutsceneCharacter nobody(nullptr);
  nobody.SetData("nobody");
  nobody.Tick(kTick);
  EXPECT_EQ(nobody.anim, nullptr);
  EXPECT_FALSE(nobody.Switch("stand"));
  EXPECT_FALSE(nobody.HasTalk());
}

TEST_F(CharacterTest, TalkingSwitchesToTalkAndTheLipSyncLayerFollowsTheVoice) {
  CutsceneCharacter hero(nullptr);
  hero.SetData("hero");
  hero.Tick(kTick);
  EXPECT_TRUE(hero.HasTalk());
  hero.SetTalking(true);
  ASSERT_EQ(hero.anim->name, "speak");
  EXPECT_TRUE(hero.hasLipSync);
  // The reference stays good over the restarts below: Talk names only "speak", so the same
  // animation and layer are played again.
  cutscene::CharAnimLayer& mouth = *hero.anim->layers[1];
  level_ = 1.0f;
  for (int i = 0; i < 20; ++i) hero.Tick(kTick);
  EXPECT_EQ(mouth.frameIndex, 1);
  EXPECT_EQ(mouth.sprite.name, "mouth2");
  level_ = 0.0f;
  for (int i = 0; i < 60; ++i) hero.Tick(kTick);
  EXPECT_EQ(mouth.frameIndex, 0);
  EXPECT_EQ(hero.anim->name, "speak") << "while talking, Talk animations follow each other";
  // The return to an idle animation happens inside the call, with no tick needed.
  hero.SetTalking(false);
  EXPECT_EQ(hero.anim->name, "stand");

  // Without a Talk set, a lip-sync animation just follows the voice...
  WriteFile("character/mime.lua", R"(
Character = { Animations = { "speak" } }
speak = { Layers = { { LipSync = true, Frames = { "mouth1", "mouth2" } } } })");
  // The set was already in use when this file was written, so it has to be loaded by hand.
  ASSERT_TRUE(CharDataSet::Instance().LoadFile("character/mime.lua"));
  CutsceneCharacter mime(nullptr);
  mime.SetData("mime");
  EXPECT_FALSE(mime.HasTalk());
  mime.SetAnimation("speak");
  mime.SetTalking(true);
  EXPECT_TRUE(mime.talking);
  EXPECT_FALSE(mime.looping);
  // ... and without either, talking only switches looping.
  CutsceneCharacter robot(nullptr);
  robot.SetData("robot");
  robot.SetTalking(true);
  EXPECT_FALSE(robot.talking);
  EXPECT_TRUE(robot.looping);
}

TEST_F(CharacterTest, ClicksNotifyAndSwitchAndPartsShowAndHide) {
  CutsceneCharacter hero(nullptr);
  hero.SetData("hero");
  hero.SetAnimation("wave");
  std::vector<std::string> clicked;
  hero.GetNotifier(1).Subscribe(&clicked, &CountAnim);
  hero.Click();
  // Subscribers are given the animation that was clicked, not "nod", to which OnClickAnim switches
  // the element.
  EXPECT_EQ(clicked, std::vector<std::string>{"wave"});
  EXPECT_EQ(hero.anim->name, "nod");

  hero.SetAnimation("stand");
  hero.Tick(kTick);
  EXPECT_TRUE(hero.IsPartVisible("HAT"));
  EXPECT_FALSE(hero.IsPartVisible("tail"));
  EXPECT_FALSE(hero.IsPartVisible(""));
  // The device records every draw, so the record is cleared before each Render to count that one
  // alone: one draw for each visible layer.
  Device().ClearRecord();
  hero.Render(math::Vec2(0.0f, 0.0f), 1.0f);
  const size_t both = Draws().size();
  EXPECT_EQ(both, 2u);
  hero.SetPartVisible("hat", false);
  EXPECT_FALSE(hero.IsPartVisible("hat"));
  Device().ClearRecord();
  hero.Render(math::Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(Draws().size(), 1u);
  // The body is drawn at the character's place plus the element's.
  hero.SetPosition(math::Vec2(0.25f, 0.5f));
  // Sprite positions are worked out in Render, so the new place shows only after it: 0.25 + 0.1
  // and 0.5 + 0.1 give 0.35 and 0.6.
  hero.Render(math::Vec2(0.0f, 0.0f), 1.0f);
  vfx_test::ExpectVec(hero.anim->layers[0]->sprite.pos, 0.35f, 0.6f);
  std::string part;
  // The string works both ways: empty, it receives the name of the part that was hit; holding a
  // name, it limits the test to that part, so the body under the point does not count for "hat".
  EXPECT_TRUE(hero.HitTestPart(math::Vec2(0.351f, 0.601f), &part));
  EXPECT_EQ(part, "body");
  std::string hat = "hat";
  EXPECT_FALSE(hero.HitTestPart(math::Vec2(0.351f, 0.601f), &hat)) << "the point is off the hat";
  hero.SetPartVisible("hat", true);
}

TEST_F(CharacterTest, ABipedCharacterBindsItsBoneAnimationAndFallsBackToIdleAtItsEnd) {
  CutsceneCharacter robot(nullptr);
  robot.SetData("robot");
  ASSERT_NE(robot.biped, nullptr);
  std::vector<std::string> ended;
  robot.GetNotifier(0).Subscribe(&ended, &CountAnim);
  robot.Tick(kTick);
  ASSERT_NE(robot.anim, nullptr);
  EXPECT_EQ(robot.biped->GetAnimationName(), "cs_walker");
  // The bone animation must not loop by itself, so that its end reaches the character, which then
  // picks the next idle.
  EXPECT_FALSE(robot.biped->loop);
  // Stops at the first end, so exactly one is recorded; the limit of 6 keeps a missing end from
  // hanging the test. The name reported is the character file's "idle", not the bone animation's.
  for (int i = 0; i < 6 && ended.empty(); ++i) robot.Tick(kTick);
  EXPECT_EQ(ended, std::vector<std::string>{"idle"});
  EXPECT_EQ(robot.animFrame, 0);
  robot.SetPosition(math::Vec2(0.5f, 0.5f));
  robot.Render(math::Vec2(0.1f, 0.0f), 2.0f);
  // Place plus BasePos, less the view, times the scale: (0.5 + 0.1 - 0.1) * 2 = 1.0 and (0.5 + 0.1
  // - 0) * 2 = 1.2.
  vfx_test::ExpectVec(robot.biped->position, 1.0f, 1.2f);
}

}  // namespace
}  // namespace cutscene_test
