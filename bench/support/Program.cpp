// Every benchmark runs as the game does: its content folder, version and data folder name.
#include "app/Identity.h"

namespace {
const bool kProgramSet = [] {
    engine::SetProgram(CafeProgram());
    return true;
}();
}  // namespace
