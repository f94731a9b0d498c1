/*
 * Holds one process-wide set of options; Program returns the defaults until SetProgram replaces
 * the whole set.
 */
#include "engine/core/Program.h"

#include <utility>

namespace engine {
namespace {
ProgramOptions& Options() {
    static ProgramOptions options;
    return options;
}
}  // namespace

const ProgramOptions& Program() {
    return Options();
}

void SetProgram(ProgramOptions options) {
    Options() = std::move(options);
}

}  // namespace engine
