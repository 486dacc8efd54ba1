#include "tests/hom/audio_fixture.h"
