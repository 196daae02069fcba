#pragma once
// Entry points shared by the libFuzzer drivers (tests/fuzz/driver) and the
// replay test: one per reader of outside files. Each runs one input on a fresh
// scratch program folder laid out from tests/fixtures and checks what must hold
// whatever the input: the call ends (a report or a clean result, never an
// escaped error), nothing is written outside the program folder, a build that
// reports an error leaves the course file as it was, and a course that builds
// also loads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velnor::fuzz {

// The names of the targets (also the folder names under tests/fuzz/regress).
const std::vector<std::string>& Targets();

struct Outcome {
    bool known = true;            // false: no such target
    std::vector<std::string> shown;  // texts of the boxes shown
    std::string fault;            // what broke an invariant ("" when none)
};

// Runs one input through a target. Errors that escape the readers propagate.
Outcome Run(const std::string& target, const uint8_t* data, size_t size);

}  // namespace velnor::fuzz
