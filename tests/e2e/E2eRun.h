// The settings every end-to-end run starts from: the built asset folder and one fixed morning
// on the wall clock, so that the first level's seeded draws repeat from run to run.
#pragma once

#include "platform/HeadlessRun.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace e2e {

inline constexpr std::int64_t kClockMs = 1767225600000; // a fixed morning

// With TAM_E2E_SHOTS set the run also draws, and `shots` (when given) names that folder.
inline platform::RunConfig runConfig(std::string* shots = nullptr) {
    platform::RunConfig config;
    config.assetFolder = TAM_ASSET_DIR;
    config.clockMs = kClockMs;
    if (const char* dir = std::getenv("TAM_E2E_SHOTS"); dir && shots) {
        *shots = dir;
        config.draw = true;
    }
    return config;
}

} // namespace e2e
