// The effect kinds built in, under the names the effect table's "Type"
// gives.
#include "hom/fx/hom_effect_factory.h"
#include "hom/fx/hom_effect_part.h"
#include "hom/fx/hom_effect_visual.h"

namespace hom {

namespace {

// The flags are template arguments because the registry is handed a plain function pointer that
// takes only the table row: each combination of flags needs a function of its own.
template <bool OneShot, bool Point, bool Trail>
HOMEffect* MakePart2D(const EffectInfo*) {
  return new HOMEffectPart2D(OneShot, Point, Trail);
}

template <bool NoLeave, bool Oval, bool Circular>
HOMEffect* MakeHint(const EffectInfo*) {
  return new HOMEffectHint(NoLeave, Oval, Circular);
}

template <bool Trail>
HOMEffect* MakeFuzzy(const EffectInfo*) {
  return new HOMEffectFuzzyPart2D(Trail);
}

template <bool OneShot>
HOMEffect* MakeBorder(const EffectInfo*) {
  return new HOMEffectPartBorder(OneShot);
}

template <bool OneShot>
HOMEffect* MakeInside(const EffectInfo*) {
  return new HOMEffectPartInside(OneShot);
}

template <class Kind>
HOMEffect* Make(const EffectInfo*) {
  return new Kind();
}

template <bool Centred>
HOMEffect* MakeVideo(const EffectInfo*) {
  return new HOMEffectVideo(Centred);
}

// Move picks the counter's progress along the path over a random point on it; Loop restarts the
// counter where it would otherwise end the effect.
template <bool Move, bool Loop>
HOMEffect* MakeLine(const EffectInfo*) {
  return new HOMEffectPart2DLine(Move, Loop);
}

}  // namespace

void RegisterEffectKinds(HOMEffectFactory::Registry& registry) {
  registry.Register("part", &MakePart2D<false, false, false>);
  registry.Register("part_trigger", &MakePart2D<true, false, false>);
  registry.Register("part_point", &MakePart2D<false, true, false>);
  registry.Register("part_trigpoint", &MakePart2D<true, true, false>);
  // Point has no effect here: Tick tests the trail flag first, and Burst, the other place that
  // reads it, runs for one-shot kinds.
  registry.Register("part_trail", &MakePart2D<false, true, true>);
  registry.Register("hint", &MakeHint<false, false, true>);
  registry.Register("hint2", &MakeHint<true, false, true>);
  // The one hint that is not circular: its ring is sized from the area's width and then squeezed
  // or stretched to the area's proportions.
  registry.Register("hint_oval", &MakeHint<false, true, false>);
  registry.Register("sprite", &Make<HOMEffectSprite>);
  registry.Register("video", &MakeVideo<false>);
  registry.Register("video_centered", &MakeVideo<true>);
  registry.Register("inside_trigger", &MakeInside<true>);
  registry.Register("inside_part", &MakeInside<false>);
  registry.Register("text", &Make<HOMEffectText>);
  registry.Register("fadeimage", &Make<HOMEffectFadeImage>);
  registry.Register("shatter", &Make<HOMEffectShatter>);
  registry.Register("stream", &Make<HOMEffectStream>);
  registry.Register("fuzzypart", &MakeFuzzy<false>);
  registry.Register("fuzzytrail", &MakeFuzzy<true>);
  registry.Register("edge_trigger", &MakeBorder<true>);
  registry.Register("edge_part", &MakeBorder<false>);
  registry.Register("line_move", &MakeLine<true, false>);
  registry.Register("line", &MakeLine<false, true>);
  registry.Register("line_loop", &MakeLine<true, true>);
  // Random points for a single run of the counter: a path of length 1 at the default speed of 0.5
  // sparkles for 2 seconds.
  registry.Register("line_trigger", &MakeLine<false, false>);
}

}  // namespace hom
