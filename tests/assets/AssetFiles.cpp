// AssetFiles: manifest lines, code literals and PNG headers for the asset tests.
#include "AssetFiles.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace assettest {

std::string readText(const fs::path& file) {
    // Binary mode prevents newline translation, which would shift the fixed offsets pngSize reads
    // at.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<ManifestEntry> readManifests(const fs::path& folder,
                                         std::vector<std::string>& problems) {
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(folder)) {
        if (item.path().extension() == ".txt")
            files.push_back(item.path());
    }
    // A directory is walked in no fixed order, so sorting keeps the entries and failure messages
    // in the same order on every machine.
    std::sort(files.begin(), files.end());

    std::vector<ManifestEntry> entries;
    for (const fs::path& file : files) {
        std::istringstream lines(readText(file));
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            // Without a '#', find gives npos and the whole line is kept.
            line = line.substr(0, line.find('#'));
            std::istringstream fields(line);
            ManifestEntry entry;
            entry.where = file.filename().string() + ":" + std::to_string(number);
            // A blank or comment-only line has no first word and is skipped without being
            // reported.
            if (!(fields >> entry.name))
                continue;
            std::string extra;
            // A missing field, a size that is no number or a fifth word makes the line malformed.
            if (!(fields >> entry.width >> entry.height >> entry.sheet) || (fields >> extra)) {
                problems.push_back(entry.where + ": \"" + line + "\"");
                continue;
            }
            entries.push_back(entry);
        }
    }
    return entries;
}

std::set<std::string> assetLiterals(const fs::path& folder) {
    // Group 1 is the name without its quotes. Whitespace and backslashes end a match, and the raw
    // text is searched, so a quoted name in a comment counts too.
    static const std::regex literal(R"re("([^"\\\s]+\.(png|plist|ttf))")re");
    std::set<std::string> names;
    if (!fs::exists(folder))
        return names;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        std::string extension = item.path().extension().string();
        if (extension != ".cpp" && extension != ".h")
            continue;
        std::string text = readText(item.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            names.insert((*it)[1].str());
    }
    return names;
}

std::optional<std::pair<int, int>> pngSize(const fs::path& file) {
    std::string bytes = readText(file);
    static const std::string signature = "\x89PNG\r\n\x1a\n";
    // The size test comes first because 24 bytes cover all that is read: the signature, the first
    // chunk's type at 12, the width at 16 and the height at 20.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    // Bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640. The unsigned cast keeps 128 from being read as
    // -128 where char is signed.
    auto bigEndian = [&](std::size_t at) {
        int value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value * 256 + (unsigned char)bytes[at + i];
        return value;
    };
    return std::make_pair(bigEndian(16), bigEndian(20));
}

} // namespace assettest
