/*
 * Finds file options that would overwrite each other, the input script or the game's assets, and
 * words the message for the first clash. Each path is resolved and looked up once, then compared
 * in pairs, and the outputs are held against the asset folder. Exact repeats have to be merged
 * beforehand, since two equal options would otherwise be reported as a clash.
 */
#include "platform/OutputClash.h"

#include "engine/core/Echo.h"

#include <sys/stat.h> // stat(): the file behind a name

#include <algorithm>
#include <filesystem>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Named {
    std::string option; // as the message shows it: "--dump '100:c.txt'"
    bool output = true;
    fs::path resolved; // absolute, `.` and links of its folders resolved
    bool exists = false;
    // Device and inode mean something only when `exists` is set.
    dev_t device = 0;
    ino_t inode = 0;
};

// nullopt for a name that is no regular file and no free name (a device, a pipe, a folder).
std::optional<Named> name(std::string option, const std::string& path, bool output) {
    Named named;
    named.option = std::move(option);
    named.output = output;
    std::error_code ec;
    // Also works for a file still to be created: the part of the path that exists is resolved, the
    // rest is tidied as text.
    named.resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec)
        named.resolved = fs::absolute(path, ec).lexically_normal();
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        // Such names drop out of the check, so two outputs may both go to /dev/null.
        if (!S_ISREG(st.st_mode))
            return std::nullopt;
        named.exists = true;
        named.device = st.st_dev;
        named.inode = st.st_ino;
    }
    return named;
}

// Two existing files are compared by identity, which also catches hard links and links to one
// target under different names. If either is yet to be created, only the resolved paths can tell.
bool sameFile(const Named& a, const Named& b) {
    if (a.exists && b.exists)
        return a.device == b.device && a.inode == b.inode;
    return a.resolved == b.resolved;
}

// Compares whole path components: /a/b holds /a/b/c.txt, but not /a/bc, and not /a/b itself, where
// nothing is left over.
bool inside(const fs::path& file, const fs::path& folder) {
    auto [end, rest] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return end == folder.end() && rest != file.end();
}

std::string frameOutput(const char* option, const FrameOutput& output) {
    return std::string(option) + " " + std::to_string(output.frame) + ":" +
           eng::echoedPath(output.path);
}

} // namespace

// Keeps the first of equal entries and their order. The same path for two different frames stays,
// and findFileClash reports it.
void mergeRepeatedOutputs(Options& options) {
    for (std::vector<FrameOutput>* list : {&options.dumps, &options.screenshots}) {
        std::vector<FrameOutput> merged;
        for (const FrameOutput& output : *list)
            if (std::find(merged.begin(), merged.end(), output) == merged.end())
                merged.push_back(output);
        *list = std::move(merged);
    }
}

std::optional<std::string> findFileClash(const Options& options, const std::string& assetFolder) {
    std::vector<Named> names;
    auto add = [&](std::string option, const std::string& path, bool output) {
        if (auto named = name(std::move(option), path, output))
            names.push_back(std::move(*named));
    };
    // Marked as no output: it may lie in the asset folder, but nothing may be written over it.
    if (!options.input.empty())
        add("--input " + eng::echoedPath(options.input), options.input, false);
    if (!options.record.empty())
        add("--record " + eng::echoedPath(options.record), options.record, true);
    for (const FrameOutput& output : options.dumps)
        if (output.path != "-")
            add(frameOutput("--dump", output), output.path, true);
    for (const FrameOutput& output : options.screenshots)
        add(frameOutput("--screenshot", output), output.path, true);

    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (sameFile(names[i], names[j]))
                return "tam-adventure: " + names[i].option + " and " + names[j].option +
                       " name the same file; give each its own\n";
    std::error_code ec;
    const fs::path assets = fs::weakly_canonical(fs::absolute(assetFolder, ec), ec);
    // Only files already there count, so a new name inside the asset folder passes.
    for (const Named& named : names)
        if (named.output && named.exists && inside(named.resolved, assets))
            return "tam-adventure: " + named.option + " names a file of the asset folder " +
                   eng::echoedPath(assetFolder) + "; write it elsewhere\n";
    return std::nullopt;
}

} // namespace platform
