/*
 * Passes whenever the test program compiles, links and starts.
 */
#include "Support/EngineTest.h"

TEST(Smoke, Builds) {
    SUCCEED();
}
