// The libFuzzer entry of one target, picked by TIDEWOLD_FUZZ_ENTRY (see tests/fuzz/CMakeLists.txt).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return TidewoldFuzz::TIDEWOLD_FUZZ_ENTRY(data, size);
}
