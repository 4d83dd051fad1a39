// Shared by the fuzz targets: a scratch asset folder of their own, and a reset of every
// cache between inputs so that one input cannot hide behind what an earlier one loaded.
#pragma once

#include "engine/assets/AssetCaches.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/FontCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/AutoreleasePool.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzzing {

// A folder under /tmp named after the process, made once; the fuzz targets write their input
// into it when the code under test reads files by name.
inline const std::string& scratchFolder() {
    static const std::string folder = [] {
        std::string path = "/tmp/tam-fuzz-" + std::to_string(getpid());
        std::filesystem::create_directories(path);
        eng::FileSystem::getInstance().setAssetRoot(path);
        return path;
    }();
    return folder;
}

inline void writeFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::ofstream(scratchFolder() + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

inline void resetCaches() {
    eng::clearAssetCaches();
}

} // namespace fuzzing
