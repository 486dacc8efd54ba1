/*
 * Runs developer commands typed as a colon, a name and an optional argument. The constructor fills
 * the command table, Init attaches the handler to the engine's console, and a line then goes from
 * Handle through HandleLine to the callback stored under its name. The callbacks act on the
 * in-game state, its room, the audio, the chapters and the popups, some by composing an action
 * line for the current room to run. Commands marked as needing cheats run only while the policy
 * object allows them.
 */
#include "hom/state/hom_console.h"

#include <cstdlib>
#include <algorithm>
#include <memory>
#include <vector>

#include "anim/biped_instance.h"
#include "app/console.h"
#include "base/log.h"
#include "core/string_util.h"
#include "gameflow/game_flow_manager.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_action_hooks.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_chapter_manager.h"
#include "hom/progress/hom_inventory.h"
#include "hom/state/hom_game_state.h"
#include "ui/widgets/ui_notify_panel.h"

namespace hom {

namespace {

// Without a policy object the answer is no, so commands that need cheats stay off until one
// exists.
bool CheatsAllowed() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy && policy->AreCheatsAllowed();
}

HOMConsole* Self(void* user) { return static_cast<HOMConsole*>(user); }

void RunOnRoom(const std::string& line) {
  if (line.empty()) return;
  // Deriving from HOMConsole lets this free function reach CurrentRoom(); no Access object is ever
  // made.
  struct Access : HOMConsole {
    static HOMRoom* Room() { return CurrentRoom(); }
  };
  if (HOMRoom* room = Access::Room()) room->RunActions(line, "", false);
}

void ShowMessage(const std::string& text) { HOMPopupManager::Instance().ShowMessage("", text, u"OK", nullptr, nullptr); }

}  // namespace

HOMConsole::HOMConsole() {
  // Only a holder for static callbacks with access to the console's members. It must not be
  // instantiated: its base constructor is this one, which would then call itself without end.
  struct Commands : HOMConsole {
    static void Action(const std::string& arg, void*) { RunOnRoom(arg); }
    static void Game(const std::string& arg, void*) {
      HOMRoom* room = CurrentRoom();
      if (arg.empty() || !room) return;
      // A developer's opening: a completed minigame opens all the same.
      auto* overlay = new HOMMinigameOverlay(room, true);
      // Opened before it is handed over, so an overlay that fails to open never reaches the popup
      // manager and is still ours to delete.
      if (!overlay->OpenMinigame(arg, false)) {
        delete overlay;
        return;
      }
      HOMPopupManager::Instance().AddOverlay(overlay, true, std::string(), std::string(), std::string());
    }
    static void Room(const std::string& arg, void*) {
      HOMGameState* state = CurrentGameState();
      RoomData* rooms = RoomData::Instance();
      // The name is looked up in the room table first, so a mistyped room leaves the state's entry
      // room as it was.
      if (arg.empty() || !state || !rooms || !rooms->Find(arg)) return;
      state->SetEntryRoom(arg, -1.0f, false);
    }
    static void Item(const std::string& arg, void* user) {
      std::string name;
      int32_t count = 1;
      SplitItemArgument(arg, name, count);
      ItemData* items = ItemData::Instance();
      // An unknown item name ends the command silently; the count is already at least 1 here.
      if (name.empty() || !items || !items->Find(name)) return;
      Self(user)->GiveItem(name, count);
    }
    static void Story(const std::string& arg, void*) {
      // The argument "intro" becomes START_STORY[intro]; the video and stream commands nest their
      // mode inside it, as in START_STORY[intro[video]].
      if (!arg.empty()) RunOnRoom("START_STORY[" + arg + "]");
    }
    static void Video(const std::string& arg, void*) {
      if (!arg.empty()) RunOnRoom("START_STORY[" + arg + "[video]]");
    }
    static void Stream(const std::string& arg, void*) {
      if (!arg.empty()) RunOnRoom("START_STORY[" + arg + "[stream]]");
    }
    static void Dialog(const std::string& arg, void*) {
      if (!arg.empty()) RunOnRoom("START_DIALOG[" + arg + "]");
    }
    static void Chapter(const std::string& arg, void*) {
      // A jump, not play: no shortfall is reported, the cheat actions run.
      if (!arg.empty()) HOMChapterManager::Instance().StartChapter(arg, false, CurrentRoom() == nullptr);
    }
    static void Debug(const std::string& arg, void*) {
      if (arg.empty()) return;
      // May be null: fps and mouse then do nothing, while biped and action flip static flags and
      // work on any screen.
      HOMGameState* state = CurrentGameState();
      if (util::EqualsNoCase(arg, "fps")) {
        if (state) state->SetShowFrameRate(!state->GetShowFrameRate());
      } else if (util::EqualsNoCase(arg, "mouse")) {
        if (state) state->SetShowMouse(!state->GetShowMouse());
      } else if (util::EqualsNoCase(arg, "biped")) {
        bones::BipedInstance::debugBones = !bones::BipedInstance::debugBones;
      } else if (util::EqualsNoCase(arg, "action") || util::EqualsNoCase(arg, "actions")) {
        HOMActionRegistry::trace = !HOMActionRegistry::trace;
      } else {
        LOG(MSG_COMMENT) << "Unrecognized debug console command parameter '" << arg << "'";
      }
    }
    static void Tutorial(const std::string& arg, void*) {
      // Takes the in-game state even when the flow shows another one, unlike the commands that go
      // through CurrentGameState().
      HOMGameState* state = HOMGameState::Current();
      if (!state) return;
      // Ended first, so the new tutorial does not start on top of a running one.
      state->EndTutorial();
      state->StartTutorial(arg);
    }
    static void Notify(const std::string& arg, void*) {
      if (arg.empty()) return;
      if (util::EqualsNoCase(arg, "on") || arg == "1") {
        ui::UINotifyPanel::Instance().Open();
      } else if (util::EqualsNoCase(arg, "off") || arg == "0") {
        ui::UINotifyPanel::Instance().Close();
      } else {
        LOG(MSG_COMMENT) << "Unrecognized notify console command parameter '" << arg << "', expected 'on' or 'off'";
      }
    }
    static void Logic(const std::string& arg, void*) {
      if (arg.empty()) {
        ShowMessage("bad command");
        return;
      }
      // Without a current room the expression is not evaluated and no message appears.
      if (HOMRoom* room = CurrentRoom())
        ShowMessage(HOMActionHooks::Get().EvaluateComplexLogic(arg, room) ? "TRUE" : "FALSE");
    }
    static void Music(const std::string& arg, void*) {
      if (arg.empty()) return;
      std::string music;
      std::string sting;
      SplitMusicArgument(arg, music, sting);
      HOMAudioManager::Instance().PlayMusic(music, sting);
    }
    static void Sound(const std::string& arg, void*) {
      if (!arg.empty()) HOMAudioManager::Instance().PlaySound(arg, 1.0f);
    }
  };
  // Each command gets this console as its user pointer; the item command needs it to call
  // GiveItem. The last argument says whether the command needs cheats, and debug and notify are
  // the two that do not.
  Register("action", &Commands::Action, this, true);
  Register("game", &Commands::Game, this, true);
  Register("room", &Commands::Room, this, true);
  Register("item", &Commands::Item, this, true);
  Register("story", &Commands::Story, this, true);
  Register("video", &Commands::Video, this, true);
  Register("stream", &Commands::Stream, this, true);
  Register("dialog", &Commands::Dialog, this, true);
  Register("chapter", &Commands::Chapter, this, true);
  Register("debug", &Commands::Debug, this, false);
  Register("tutorial", &Commands::Tutorial, this, true);
  Register("notify", &Commands::Notify, this, false);
  Register("logic", &Commands::Logic, this, true);
  Register("music", &Commands::Music, this, true);
  Register("sound", &Commands::Sound, this, true);
}

HOMConsole::~HOMConsole() {
  // A console line must never reach a handler that is gone.
  if (registered_) Shutdown();
}

// A null callback removes the command, a known name is updated in place, and a new name gets a
// record of its own.
void HOMConsole::Register(const std::string& name, Callback callback, void* user, bool needsCheats) {
  if (!callback) {
    commands_.Remove(name, true);
    return;
  }
  if (ConsoleCmdInfo* info = commands_.Find(name)) {
    info->callback = callback;
    info->user = user;
    info->needsCheats = needsCheats;
    return;
  }
  auto info = std::make_unique<ConsoleCmdInfo>();
  info->callback = callback;
  info->user = user;
  info->needsCheats = needsCheats;
  // The table takes the record over only when the insert succeeds; otherwise the unique_ptr still
  // owns it and frees it.
  if (commands_.Insert(name, info.get())) info.release();
}

void HOMConsole::Init() {
  // The object's address is the key under which Shutdown removes the handler, and also the pointer
  // Handle casts back, so the console must not move while attached.
  console::Console::Instance().AddCommandHandler(this, &HOMConsole::Handle, this);
  registered_ = true;
}

void HOMConsole::Shutdown() {
  console::Console::Instance().RemoveCommandHandler(this);
  registered_ = false;
}

// Returns whether the line was a known command, not whether it ran. Lines without a leading colon,
// with an empty name or with an unknown name return false.
bool HOMConsole::HandleLine(const std::string& line) {
  if (line.empty() || line[0] != ':') return false;
  const size_t blank = line.find(' ', 1);
  // For ":item key[3]" the blank is at index 5, so the name is the 4 characters from index 1,
  // "item", and the argument is "key[3]". Later blanks stay in the argument.
  const std::string command = line.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
  const std::string argument = blank == std::string::npos ? std::string() : line.substr(blank + 1);
  if (command.empty()) return false;
  const ConsoleCmdInfo* info = commands_.Find(command);
  if (!info || !info->callback) return false;
  // A command refused for want of cheats still counts as handled, so the line is consumed without
  // effect.
  if (!info->needsCheats || CheatsAllowed()) info->callback(argument, info->user);
  return true;
}

bool HOMConsole::Handle(const std::string& line, void* self) {
  return self && static_cast<HOMConsole*>(self)->HandleLine(line);
}

void HOMConsole::SplitItemArgument(const std::string& argument, std::string& name, int32_t& count) {
  count = 1;
  name = argument;
  const size_t open = argument.find('[');
  if (open == std::string::npos) return;
  name = argument.substr(0, open);
  // atoi stops at the closing bracket, so "key[3]" gives "key" and 3. A missing or non-numeric
  // count reads as 0 and is raised to 1, as is a negative one.
  count = std::max(1, std::atoi(argument.c_str() + open + 1));
}

void HOMConsole::SplitMusicArgument(const std::string& argument, std::string& music, std::string& sting) {
  music = argument;
  sting.clear();
  // The shortest argument holding two names is three characters, as in "a,b"; anything shorter or
  // without a comma is the music name alone.
  if (argument.size() <= 2 || argument.find(',') == std::string::npos) return;
  // The parts between the commas, empty ones left out; the first two count.
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= argument.size()) {
    // When no comma is left, min turns npos into the string's end, so the last part is taken too
    // and the next start ends the loop. For "theme,,hit" the commas are at 5 and 6, and the parts
    // are "theme" and "hit".
    const size_t comma = std::min(argument.find(',', start), argument.size());
    if (comma > start) parts.push_back(argument.substr(start, comma - start));
    start = comma + 1;
  }
  // With fewer than two parts the outputs keep the values set at the top: the whole argument as
  // music and no sting.
  if (parts.size() < 2) return;
  music = parts[0];
  sting = parts[1];
}

// Null unless the in-game state is also the flow's current state, so commands relying on it do
// nothing while a menu or another screen is in front.
HOMGameState* HOMConsole::CurrentGameState() {
  HOMGameState* state = HOMGameState::Current();
  return state && gameflow::GameFlowManager::Instance().GetCurrentState() == state ? state : nullptr;
}

HOMRoom* HOMConsole::CurrentRoom() {
  HOMGameState* state = CurrentGameState();
  return state ? state->GetRoom() : nullptr;
}

bool HOMConsole::GiveItem(const std::string& name, int32_t count) {
  HOMInventory* inventory = HOMInventory::Instance();
  ItemData* items = ItemData::Instance();
  const ItemInfo* info = items ? items->Find(name) : nullptr;
  // Checked before the flight starts, so no item flies when there is no inventory to receive it or
  // no record of that name.
  if (!inventory || !info) return false;
  // The item flies in from the room as one found there does; without a
  // room to fly from it lands in the inventory at once.
  if (HOMRoom* room = CurrentRoom())
    if (room->StartItemTransition(info->flyInFX, info, nullptr, count)) return true;
  // Also reached when the room could not start the transition, so the item is added directly
  // instead of being lost.
  return inventory->AddItem(name, true, count);
}

}  // namespace hom
