// libFuzzer's entry point for one target; the build names the target's harness function.
#include "FuzzHarnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return OVRA_FUZZ_HARNESS(data, size);
}
