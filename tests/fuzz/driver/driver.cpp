// libFuzzer driver of one target; VELNOR_FUZZ_TARGET names it.
#include <cstdio>
#include <cstdlib>

#include "fuzzentry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const velnor::fuzz::Outcome o = velnor::fuzz::Run(VELNOR_FUZZ_TARGET, data, size);
    // VELNOR_FUZZ_SHOW=1 lists the boxes of every input.
    if (std::getenv("VELNOR_FUZZ_SHOW"))
        for (const auto& t : o.shown) std::fprintf(stderr, "  box: %s\n", t.c_str());
    if (!o.known || !o.fault.empty()) {
        std::fprintf(stderr, "velnor fuzz fault: %s\n", o.known ? o.fault.c_str() : "unknown target");
        for (const auto& t : o.shown) std::fprintf(stderr, "  shown: %s\n", t.c_str());
        std::abort();
    }
    return 0;
}
