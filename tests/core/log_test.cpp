#include "core/log.h"

#include <gtest/gtest.h>

TEST(LogSmoke, Builds) { SUCCEED(); }
