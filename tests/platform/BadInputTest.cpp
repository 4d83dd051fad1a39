// Bad input at the program's edges, one row a case as a user would type it: numbers out of
// range, outputs that cannot be written, a recording over its own script, folders and
// hostile bytes where a script should be. Every row names the exit status and what stderr says.
#include "Process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

struct Row {
    std::vector<std::string> args; // after "--headless --assets DIR"; {dir} is the row's folder
    const char* script;            // written to {dir}/s.txt when not null
    int status;
    const char* says; // in stderr; "" for nothing in particular
    bool stdoutFull = false;
};

// A fresh folder of the test's own, gone when the test ends.
struct RowDir {
    explicit RowDir(const std::string& name)
        : path(proctest::freshDir(name + "-" + std::to_string(getpid()))) {}
    ~RowDir() { std::filesystem::remove_all(path); }
    const std::string path;
};

std::string expand(std::string text, const std::string& dir) {
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;)
        text.replace(at, 5, dir);
    return text;
}

proctest::Result runRow(const Row& row, const std::string& dir) {
    std::vector<std::string> argv{TAM_EXECUTABLE, "--headless", "--assets", TAM_ASSET_DIR};
    for (const std::string& arg : row.args)
        argv.push_back(expand(arg, dir));
    if (row.script)
        std::ofstream(dir + "/s.txt", std::ios::binary) << row.script;
    if (row.stdoutFull)
        argv.insert(argv.begin(), {"sh", "-c", "exec \"$@\" >/dev/full", "sh"});
    return proctest::run(argv, 60);
}

void check(const Row& row, const std::string& dir) {
    std::string line;
    for (const std::string& arg : row.args)
        line += arg + " ";
    const proctest::Result r = runRow(row, dir);
    EXPECT_EQ(r.status, row.status) << line << "\n" << r.err;
    EXPECT_NE(r.err.find(row.says), std::string::npos) << line << "\n" << r.err;
    // Whatever else happens, the script is never eaten.
    if (row.script) {
        EXPECT_EQ(proctest::readFile(dir + "/s.txt"), row.script) << line;
    }
    // A short message, never an echo of the whole bad input.
    if (row.status != 0) {
        EXPECT_LT(r.err.size(), 600u) << line << "\n" << r.err.substr(0, 600);
    }
}

TEST(BadInput, NumbersOutOfRangeAreRefusedWithTheRange) {
    const RowDir dir("bad-numbers");
    const Row rows[] = {
        {{"--clock-ms", "9223372036854776"}, nullptr, 2, "0 to 253402300799999"},
        {{"--clock-ms", "9223372036854775"}, nullptr, 2, "0 to 253402300799999"},
        {{"--clock-ms", "253402300799999", "--frames", "2"}, nullptr, 0, ""},
        {{"--frames", "2000000001"}, nullptr, 2, "0 to 2000000000"},
        {{"--dump", "2000000001:-"}, nullptr, 2, "0 to 2000000000"},
        {{"--input", "{dir}/s.txt", "--frames", "1"}, "2000000000 tap 1 1\n", 0, ""},
        {{"--input", "{dir}/s.txt"}, "2000000001 tap 1 1\n", 2, "s.txt:1: '2000000001'"},
        {{"--input", "{dir}/s.txt", "--frames", "1"},
         "9223372036854775807 key space\n",
         2,
         "(0 to 2000000000)"},
        {{"--input", "{dir}/s.txt"}, "1 tap 1000001 5\n", 2, "-1000000 to 1000000"},
        {{"--window", "8193x960"}, nullptr, 2, "each side 1 to 8192"},
        // The largest window is also a frame the offscreen renderer makes.
        {{"--window", "8192x16", "--frames", "1", "--screenshot", "0:{dir}/wide.png"},
         nullptr,
         0,
         ""},
    };
    for (const Row& row : rows)
        check(row, dir.path);
}

TEST(BadInput, OutputsThatCannotBeWrittenFailLoudly) {
    const RowDir dir("bad-outputs");
    const Row rows[] = {
        {{"--frames", "2", "--screenshot", "1:/dev/full"},
         nullptr,
         1,
         "cannot write the screenshot '/dev/full': No space left on device"},
        {{"--frames", "2", "--dump", "1:/dev/full"},
         nullptr,
         1,
         "tam-adventure: cannot write the dump '/dev/full': No space left on device"},
        {{"--frames", "2", "--dump", "1:-"},
         nullptr,
         1,
         "tam-adventure: cannot write the dump to stdout: No space left on device",
         true},
        {{"--frames", "2", "--record", "/dev/full"},
         nullptr,
         1,
         "tam-adventure: cannot write the recording '/dev/full': No space left on device"},
        {{"--frames", "2", "--input", "{dir}/s.txt", "--record", "/dev/full"},
         "0 tap 10 10\n",
         1,
         "cannot write the recording '/dev/full'"},
    };
    for (const Row& row : rows)
        check(row, dir.path);
}

TEST(BadInput, ARecordingNeverOverwritesItsScriptAndAFolderIsNoScript) {
    const RowDir dir("bad-record");
    std::filesystem::create_symlink(dir.path + "/s.txt", dir.path + "/link.txt");
    const char* script = "0 tap 10 10\n";
    const Row rows[] = {
        {{"--input", "{dir}/s.txt", "--record", "{dir}/s.txt"}, script, 2, "name the same file"},
        {{"--input", "{dir}/s.txt", "--record", "{dir}/./s.txt"}, script, 2, "name the same file"},
        {{"--input", "{dir}/s.txt", "--record", "{dir}/link.txt"}, script, 2, "name the same file"},
        {{"--input", "{dir}/link.txt", "--record", "{dir}/s.txt"}, script, 2, "name the same file"},
        {{"--input", "{dir}/s.txt", "--record", "{dir}/other.txt", "--frames", "3"}, script, 0, ""},
        {{"--input", "{dir}"}, nullptr, 2, "is a folder"},
    };
    for (const Row& row : rows)
        check(row, dir.path);
    EXPECT_NE(proctest::readFile(dir.path + "/other.txt").find("0 tap 10 10\n"), std::string::npos);
}

TEST(BadInput, HostileScriptsGetShortEscapedMessagesAndManyTapsStayCheap) {
    const RowDir dir("bad-scripts");
    std::string taps;
    for (int i = 0; i < 100'000; ++i)
        taps += "0 tap 270 480\n";
    const std::string longWord = "1 " + std::string(1000, 'a') + " 1 1\n";
    const std::string hugeLine = "1 " + std::string(10 << 20, 'a') + " 1 1\n";
    const std::string cut = "'" + std::string(40, 'a') + "\xe2\x80\xa6' is not an event";
    const Row rows[] = {
        {{"--input", "{dir}/s.txt", "--frames", "3"},
         taps.c_str(),
         0,
         "more than 1000 taps at once in frame 0; the taps past that are dropped"},
        {{"--input", "{dir}/s.txt"}, "1 t\x1b[2Jap 1 1\n", 2, "s.txt:1: 't\\x1b[2Jap' is not"},
        {{"--input", "{dir}/s.txt"}, longWord.c_str(), 2, cut.c_str()},
        {{"--input", "{dir}/s.txt"},
         hugeLine.c_str(),
         2,
         "s.txt:1: the line is longer than 4096 bytes"},
        {{"--input", "{dir}/s.txt", "--frames", "3"},
         "\xef\xbb\xbf"
         "0 tap 1 1\n",
         0,
         ""},
    };
    for (const Row& row : rows)
        check(row, dir.path);
}

} // namespace
