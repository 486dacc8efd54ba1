/*
 * Turns the name of a minigame kind into a new minigame object. A constant table pairs the
 * framework's names with creator functions; the constructor registers them in kinds_, and from
 * then on lookups go to kinds_, which Add can extend or alter while the table stays fixed. Create
 * finds the record, calls its creator with the room and then gives the new object its holder and
 * its info. GetSaveTypeName reads the same records and falls back to the kind's own name. The
 * shared instance is built on first use, with the framework's kinds already in it.
 */
#include "hom/minigame/hom_minigame_factory.h"

#include <array>

#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/collection/hom_minigame_col_grouppair.h"
#include "hom/minigame/collection/hom_minigame_col_memory.h"
#include "hom/minigame/collection/hom_minigame_col_pairs.h"
#include "hom/minigame/combi/hom_minigame_combi.h"
#include "hom/minigame/combi/hom_minigame_combi_flip.h"
#include "hom/minigame/combi/hom_minigame_combi_rotate.h"
#include "hom/minigame/combi/hom_minigame_combi_switch.h"
#include "hom/minigame/combi/hom_minigame_combi_switchmove.h"
#include "hom/minigame/combi/hom_minigame_combi_unique.h"
#include "hom/minigame/combi/hom_minigame_combi_vari.h"
#include "hom/minigame/combi/hom_minigame_combi_video.h"
#include "hom/minigame/combi/hom_minigame_combi_xtrig.h"
#include "hom/minigame/closeup/hom_minigame_cu.h"
#include "hom/minigame/tabletop/hom_minigame_dominoes.h"
#include "hom/minigame/drop/hom_minigame_drop.h"
#include "hom/minigame/drop/hom_minigame_drop_combi.h"
#include "hom/minigame/drop/hom_minigame_drop_group.h"
#include "hom/minigame/grid/hom_minigame_grid_kinds.h"
#include "hom/minigame/ho/hom_minigame_ho.h"
#include "hom/minigame/ho/hom_minigame_ho_extgroups.h"
#include "hom/minigame/ho/hom_minigame_ho_inv.h"
#include "hom/minigame/ho/hom_minigame_ho_pair.h"
#include "hom/minigame/ho/hom_minigame_ho_reverse.h"
#include "hom/minigame/ho/hom_minigame_ho_slave.h"
#include "hom/minigame/ho/hom_minigame_ho_subset.h"
#include "hom/minigame/ho/hom_minigame_ho_tabbed.h"
#include "hom/minigame/links/hom_minigame_inkblot.h"
#include "hom/minigame/selection/hom_minigame_itemstates.h"
#include "hom/minigame/jigsaw/hom_minigame_jigsaw.h"
#include "hom/minigame/jigsaw/hom_minigame_jigsaw_sort.h"
#include "hom/minigame/layer/hom_minigame_layer.h"
#include "hom/minigame/links/hom_minigame_link_slider.h"
#include "hom/minigame/links/hom_minigame_links_kinds.h"
#include "hom/minigame/selection/hom_minigame_musicnotes.h"
#include "hom/minigame/links/hom_minigame_nodepath.h"
#include "hom/minigame/selection/hom_minigame_note.h"
#include "hom/minigame/jigsaw/hom_minigame_ordered_jigsaw.h"
#include "hom/minigame/selection/hom_minigame_password.h"
#include "hom/minigame/tabletop/hom_minigame_puzzle.h"
#include "hom/minigame/selection/hom_minigame_selection.h"
#include "hom/minigame/selection/hom_minigame_simonsays.h"
#include "hom/minigame/slider/hom_minigame_slider_kinds.h"
#include "hom/minigame/swap/hom_minigame_swap.h"
#include "hom/minigame/swap/hom_minigame_swap_groups.h"
#include "hom/minigame/swap/hom_minigame_swap_kinds.h"
#include "hom/minigame/swap/hom_minigame_swap_links.h"
#include "hom/minigame/swap/hom_minigame_swap_pictures.h"
#include "hom/minigame/swap/hom_minigame_swap_scale.h"
#include "hom/minigame/jigsaw/hom_minigame_tabbed_jigsaw.h"
#include "hom/minigame/tangram/hom_minigame_tanagram.h"
#include "hom/minigame/selection/hom_minigame_timer.h"
#include "hom/minigame/links/hom_minigame_traceline.h"
#include "hom/minigame/tabletop/hom_minigame_tripeaks.h"

namespace hom {

namespace {

// One row of the table below. A row stands for a creator, not for a class: "inkblot_h" and
// "inkblot_v" share HOMMinigameInkBlotDir and differ only in the function they name. The array
// takes its length from the rows, so there is no count to keep in step when one is added.
struct FrameworkKind {
  // Points at a string literal, so it stays valid for the whole run. Create is asked for kinds by
  // this name; after a change here, callers that still use the old spelling get null.
  const char* name;
  // Called with the room alone. It may answer null, which Create passes on.
  HOMMinigameFactory::Creator creator;
};

// The framework's kinds, each family's names in the order of the kinds'
// table ("ho_normal", "ho_slave", ... "closeup", "note", "combi", ...
// "picross", "dominoes") as its family is built.
constexpr std::array kFrameworkKinds{
    FrameworkKind{"ho_normal", &HOMMinigameHO::Create},
    FrameworkKind{"ho_slave", &HOMMinigameHOSlave::Create},
    FrameworkKind{"ho_extgroups", &HOMMinigameHOExtGroups::Create},
    FrameworkKind{"ho_pair", &HOMMinigameHOPair::Create},
    FrameworkKind{"ho_multipair", &HOMMinigameHOMultiPair::Create},
    FrameworkKind{"ho_reverse", &HOMMinigameHOReverse::Create},
    FrameworkKind{"ho_reverse_uiset", &HOMMinigameHOReverseUISet::Create},
    FrameworkKind{"ho_sequence", &HOMMinigameHOSequence::Create},
    FrameworkKind{"ho_tabbed", &HOMMinigameHOTabbed::Create},
    FrameworkKind{"ho_inv", &HOMMinigameHOInventory::Create},
    FrameworkKind{"closeup", &HOMMinigameCU::Create},
    FrameworkKind{"note", &HOMMinigameNote::Create},
    FrameworkKind{"combi", &HOMMinigameCombi::Create},
    FrameworkKind{"combi_rot", &HOMMinigameCombiRotate::Create},
    FrameworkKind{"combi_switch", &HOMMinigameCombiSwitch::Create},
    FrameworkKind{"combi_switchrot", &HOMMinigameCombiSwitchRot::Create},
    FrameworkKind{"combi_switchmove", &HOMMinigameCombiSwitchMove::Create},
    FrameworkKind{"combi_dragrot", &HOMMinigameCombiDragRotate::Create},
    FrameworkKind{"combi_variswitch", &HOMMinigameCombiVariSwitch::Create},
    FrameworkKind{"combi_xtrig", &HOMMinigameCombiXTrig::Create},
    FrameworkKind{"combi_xtrigrot", &HOMMinigameCombiXTrigRot::Create},
    FrameworkKind{"combi_unique", &HOMMinigameCombiUnique::Create},
    FrameworkKind{"combi_flip", &HOMMinigameCombiFlip::Create},
    FrameworkKind{"combi_video", &HOMMinigameCombiVideo::Create},
    FrameworkKind{"col_allpair", &HOMMinigameColAllPair::Create},
    FrameworkKind{"col_oddone", &HOMMinigameColOddOne::Create},
    FrameworkKind{"col_onlypair", &HOMMinigameColOnlyPair::Create},
    FrameworkKind{"col_memory", &HOMMinigameColMemory::Create},
    FrameworkKind{"col_memoryswap", &HOMMinigameColMemorySwap::Create},
    FrameworkKind{"col_grouppair", &HOMMinigameColGroupPair::Create},
    FrameworkKind{"partswap", &HOMMinigamePartSwap::Create},
    FrameworkKind{"pictureswap", &HOMMinigamePictureSwap::Create},
    FrameworkKind{"groupswap", &HOMMinigameGroupSwap::Create},
    FrameworkKind{"scaleswap", &HOMMinigameScaleSwap::Create},
    FrameworkKind{"scaleindswap", &HOMMinigameScaleIndicatorSwap::Create},
    FrameworkKind{"multiscaleswap", &HOMMinigameMultiScaleSwap::Create},
    FrameworkKind{"spriteswap", &HOMMinigameSpriteSwap::Create},
    FrameworkKind{"triggerswap", &HOMMinigameTriggerSwap::Create},
    FrameworkKind{"initswap", &HOMMinigameInitSwap::Create},
    FrameworkKind{"uniqueswap", &HOMMinigameSwapUnique::Create},
    FrameworkKind{"movescaleswap", &HOMMinigameMoveScaleSwap::Create},
    FrameworkKind{"linkswap", &HOMMinigameSwapLinks::Create},
    FrameworkKind{"autopicswap", &HOMMinigameAutoPicSwap::Create},
    FrameworkKind{"multipicswap", &HOMMinigameMultiPicSwap::Create},
    FrameworkKind{"multipicgroupswap", &HOMMinigameMultiPicGroupSwap::Create},
    FrameworkKind{"pathswap", &HOMMinigamePathSwap::Create},
    FrameworkKind{"jigsaw", &HOMMinigameJigsaw::Create},
    FrameworkKind{"ordered_jigsaw", &HOMMinigameOrderedJigsaw::Create},
    FrameworkKind{"multiround_jigsaw", &HOMMinigameMultiroundJigsaw::Create},
    FrameworkKind{"jigsaw_sort", &HOMMinigameJigsawSort::Create},
    FrameworkKind{"tabbed_jigsaw", &HOMMinigameGenTabbedJigsaw::Create},
    FrameworkKind{"scroll_jigsaw", &HOMMinigameTabbedJigsawScroll::Create},
    FrameworkKind{"cube_jigsaw", &HOMMinigameTabbedJigsawCube::Create},
    FrameworkKind{"colordrop", &HOMMinigameColorDropper::Create},
    FrameworkKind{"colordropgroup", &HOMMinigameColorDropperGroup::Create},
    FrameworkKind{"drop_combi", &HOMMinigameDropCombi::Create},
    FrameworkKind{"selection", &HOMMinigameSelection::Create},
    FrameworkKind{"simonsays", &HOMMinigameSimonSays::Create},
    FrameworkKind{"simonsays_toggle", &HOMMinigameSimonSaysToggle::Create},
    FrameworkKind{"codesequence", &HOMMinigameCodeSequence::Create},
    FrameworkKind{"pictureslide", &HOMMinigamePictureSlide::Create},
    FrameworkKind{"vertmatchslide", &HOMMinigameVertMatchSlide::Create},
    FrameworkKind{"layergroup", &HOMMinigameLayerGroup::Create},
    FrameworkKind{"tripeaks", &HOMMinigameTripeaks::Create},
    FrameworkKind{"tangram", &HOMMinigameTangram::Create},
    FrameworkKind{"untangle", &HOMMinigameUntangle::Create},
    FrameworkKind{"linkmatch", &HOMMinigameLinkMatch::Create},
    FrameworkKind{"linkmaze", &HOMMinigameLinkMaze::Create},
    FrameworkKind{"linkpuzzle", &HOMMinigameLinkPuzzle::Create},
    FrameworkKind{"puzzle", &HOMMinigamePuzzleBase::Create},
    FrameworkKind{"traceline", &HOMMinigameTraceLine::Create},
    FrameworkKind{"inkblot", &HOMMinigameInkBlot::Create},
    FrameworkKind{"inkblot_h", &HOMMinigameInkBlotDir::CreateH},
    FrameworkKind{"inkblot_v", &HOMMinigameInkBlotDir::CreateV},
    FrameworkKind{"colorblot", &HOMMinigameColorBlot::Create},
    FrameworkKind{"linktrace", &HOMMinigameLinkTrace::Create},
    FrameworkKind{"timer", &HOMMinigameTimer::Create},
    FrameworkKind{"musicnotes", &HOMMinigameMusicNotes::Create},
    FrameworkKind{"password", &HOMMinigamePassword::Create},
    FrameworkKind{"itemstates", &HOMMinigameItemStates::Create},
    FrameworkKind{"unblock", &HOMMinigameUnblock::Create},
    FrameworkKind{"nodepath", &HOMMinigameNodePath::Create},
    FrameworkKind{"connect_dots", &HOMMinigameConnectTheDots::Create},
    FrameworkKind{"node_infect", &HOMMinigameNodeInfect::Create},
    FrameworkKind{"fillgrid", &HOMMinigameFillGrid::Create},
    FrameworkKind{"picross", &HOMMinigamePicross::Create},
    FrameworkKind{"dominoes", &HOMMinigameDominoes::Create},
};

}  // namespace

// Filling the registry here means that no lookup can meet it empty. RegisterKinds must work on
// this object directly: a call to Instance() from here would re-enter the initialisation of the
// static that is being built.
HOMMinigameFactory::HOMMinigameFactory() { RegisterKinds(); }

HOMMinigameFactory& HOMMinigameFactory::Instance() {
  // As a local static it is built once, on the first call, even if several threads arrive
  // together. That covers the construction alone; Add and Create take no lock of their own.
  static HOMMinigameFactory factory;
  return factory;
}

void HOMMinigameFactory::RegisterKinds() {
  // The false means no replacing: a name that already has a record keeps it. So if a name stood in
  // the table twice, the earlier row would win, and a second run would not undo a creator put in
  // later.
  for (const FrameworkKind& kind : kFrameworkKinds) Add(kind.name, kind.creator, false);
}

// Built from the table and not from kinds_: kinds added later are not listed, and a kind whose
// creator was replaced still is. The order is the table's, from "ho_normal" to "dominoes".
std::vector<std::string> HOMMinigameFactory::FrameworkKindNames() {
  std::vector<std::string> names;
  // Makes a std::string from the table's pointer, so the caller gets copies it may change freely.
  for (const FrameworkKind& kind : kFrameworkKinds) names.emplace_back(kind.name);
  return names;
}

// Adds a kind or alters an existing one. Say "jigsaw" is registered: with replace false the call
// changes nothing; with replace true it takes the new creator, and the new save type name only if
// that is not empty. For a name not yet registered, replace makes no difference. Nothing is
// returned, so the caller is not told which case it was.
void HOMMinigameFactory::Add(const std::string& name, const std::string& saveTypeName, Creator creator, bool replace) {
  // Dropped without a message, so no kind is ever filed under an empty name.
  if (name.empty()) return;
  if (MINIGAME_FUNC* record = kinds_.Find(name)) {
    if (!replace) return;
    // Changed in place, so the record keeps its name and its place in kinds_. Minigames made
    // earlier are not touched; the next Create uses the new creator. A null creator is accepted
    // too and in effect switches the kind off, since Create then answers null.
    record->creator = creator;
    // An empty name means "keep the old one", so a creator can be swapped without changing what
    // GetSaveTypeName answers for the kind.
    if (!saveTypeName.empty()) record->saveTypeName = saveTypeName;
    return;
  }
  // An empty save type name is stored as it is; GetSaveTypeName puts the kind's name in its place
  // when asked.
  auto* record = new MINIGAME_FUNC{name, saveTypeName, creator};
  // The set takes the record over only when Insert succeeds; after a refusal it still belongs to
  // this function and would leak.
  if (!kinds_.Insert(name, record)) delete record;
}

// Null comes back for an unknown name, for a kind with a null creator and for a creator that makes
// nothing, so callers must test the result. No pointer to the new minigame is kept here; it is in
// the caller's hands.
HOMMinigameBase* HOMMinigameFactory::Create(const std::string& name, const MinigameInfo* info, HOMRoom* room,
                                            HOMMinigameHolder* holder) const {
  const MINIGAME_FUNC* record = kinds_.Find(name);
  if (!record || !record->creator) return nullptr;
  // The creator sees only the room. A kind's constructor therefore cannot use the holder or the
  // info, and work that needs them has to wait for the two setters below.
  HOMMinigameBase* minigame = record->creator(room);
  if (!minigame) return nullptr;
  // Set before the info, so the holder is already in place while SetInfo runs.
  minigame->SetHolder(holder);
  minigame->SetInfo(info);
  return minigame;
}

// If "a" was added with the save type name "b", the answer is "b"; if it was added with an empty
// one, or was never added, the answer is "a". An unknown kind is thus not reported as an error.
std::string HOMMinigameFactory::GetSaveTypeName(const std::string& name) const {
  const MINIGAME_FUNC* record = kinds_.Find(name);
  // The && binds tighter than the ?:, so the record is read only after the null test. The string
  // is returned by value, and a later Add does not change it.
  return record && !record->saveTypeName.empty() ? record->saveTypeName : name;
}

}  // namespace hom
