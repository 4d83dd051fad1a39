// OutputClash: the files a command line names, checked against each other before anything is
// written, so that no output overwrites another, the input script or a file of the asset
// folder. Two names are one file when they resolve to the same path (`./`, a link in a folder)
// or to the same file on disk (a link, a hard link). Only regular files and names not yet taken
// count: writing twice to /dev/null or a pipe destroys nothing.
#pragma once

#include "platform/CommandLine.h"

#include <optional>
#include <string>

namespace platform {

// Drops dumps and screenshots asked for twice (the same frame to the same path): one request.
void mergeRepeatedOutputs(Options& options);
// The message for the first two options that name one file, naming both; nullopt when none do.
std::optional<std::string> findFileClash(const Options& options, const std::string& assetFolder);

} // namespace platform
