// Bad input at the program's edges, one row a case as a user would type it: numbers out of
// range, outputs that cannot be written or that name one file, folders and hostile bytes where
// a script or the assets should be. Every row names the exit status, what stderr says, and the
// files before and after.
#include "Process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A file of the row's folder, before and after the run.
struct File {
    const char* name;
    const char* before; // written before the run; nullptr: absent
    const char* after;  // what it starts with after the run; nullptr: absent
};
// `after` for a file that must be exactly as it was.
constexpr const char* kAsBefore = "\x01as before";

// One run of the program and what it must leave. script and says are bare pointers, so a string
// built at run time has to outlive the row. A row that sets files but needs no shell writes
// nullptr for shell to reach that field.
struct Row {
    std::vector<std::string> args; // after "--headless --assets DIR"; {dir} is the row's folder,
                                   // {assets} the asset folder
    const char* script;            // written to {dir}/s.txt when not null
    // In these tables 0 is a finished run, 2 a refused option, script or folder, and 1 a failure
    // met later, such as an output that cannot be written or a window that does not open.
    int status;
    const char* says;            // in stderr; "" for nothing in particular
    const char* shell = nullptr; // runs the program as `sh -c SHELL sh PROGRAM ARGS...`
    std::vector<File> files = {};
    bool headless = true;
};

// A fresh folder of the test's own, gone when the test ends.
struct RowDir {
    // The process id keeps two runs of the tests at the same time out of each other's folder.
    explicit RowDir(const std::string& name)
        : path(proctest::freshDir(name + "-" + std::to_string(getpid()))) {}
    ~RowDir() { fs::remove_all(path); }
    const std::string path;
};

// Replaces both placeholders wherever they stand. Each search starts again from the front, so a
// folder path that itself held {dir} would keep the first loop going for ever. 5 and 8 are the
// lengths of {dir} and {assets}.
std::string expand(std::string text, const std::string& dir) {
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;)
        text.replace(at, 5, dir);
    for (std::size_t at; (at = text.find("{assets}")) != std::string::npos;)
        text.replace(at, 8, TAM_ASSET_DIR);
    return text;
}

// Lays out the row's files and runs the program. The asset folder is named before the row's own
// arguments, so a row that gives --assets again puts its folder last, and the expected messages
// show that the last one counts.
proctest::Result runRow(const Row& row, const std::string& dir) {
    std::vector<std::string> argv{TAM_EXECUTABLE, "--assets", TAM_ASSET_DIR};
    if (row.headless)
        argv.insert(argv.begin() + 1, "--headless");
    for (const std::string& arg : row.args)
        argv.push_back(expand(arg, dir));
    // The temporary stream closes at the end of the statement, so the script is written out before
    // the program starts. Binary mode keeps its bytes as given.
    if (row.script)
        std::ofstream(dir + "/s.txt", std::ios::binary) << row.script;
    for (const File& file : row.files) {
        // Rows of one test share a folder. A file left by an earlier row is removed, so that a
        // null before really means absent.
        fs::remove(dir + "/" + file.name);
        if (file.before)
            std::ofstream(dir + "/" + file.name, std::ios::binary) << file.before;
    }
    // The second sh becomes $0, which leaves the program and its arguments as "$@". The rows start
    // it with exec, so the status is the program's own.
    if (row.shell)
        argv.insert(argv.begin(), {"sh", "-c", row.shell, "sh"});
    return proctest::run(argv, 60);
}

void check(const Row& row, const std::string& dir) {
    std::string line;
    for (const std::string& arg : row.args)
        line += arg + " ";
    const proctest::Result r = runRow(row, dir);
    EXPECT_EQ(r.status, row.status) << line << "\n" << r.err;
    // An empty says is found at position 0, so such a row asks nothing of stderr.
    EXPECT_NE(r.err.find(row.says), std::string::npos) << line << "\n" << r.err;
    // Whatever else happens, the script is never eaten.
    if (row.script) {
        EXPECT_EQ(proctest::readFile(dir + "/s.txt"), row.script) << line;
    }
    for (const File& file : row.files) {
        const std::string path = dir + "/" + file.name;
        if (!file.after) {
            EXPECT_FALSE(fs::exists(path)) << line << ": " << file.name;
            continue;
        }
        const std::string text = proctest::readFile(path);
        // Compares addresses, not text: a row has to name kAsBefore itself, and must then give
        // before, because a string is built from it.
        const std::string want = file.after == kAsBefore ? file.before : file.after;
        // A file that must be as before is compared whole, so added bytes are seen. Otherwise the
        // comparison stops after the length of want, and the rest of a dump or picture is left
        // open.
        EXPECT_EQ(text.substr(0, file.after == kAsBefore ? std::string::npos : want.size()), want)
            << line << ": " << file.name;
    }
    // Outputs are written aside and renamed: none is left half-made under another name.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << line << ": " << entry.path();
    // A short message, never an echo of the whole bad input.
    if (row.status != 0) {
        EXPECT_LT(r.err.size(), 600u) << line << "\n" << r.err.substr(0, 600);
    }
}

TEST(BadInput, NumbersOutOfRangeAreRefusedWithTheRange) {
    const RowDir dir("bad-numbers");
    // 9223372036854775 is the largest count that still fits a signed 64-bit integer when
    // multiplied by 1000, and 9223372036854776 the first that does not; both must meet the same
    // range message. The limits themselves are allowed: 253402300799999 and frame 2000000000 pass,
    // while 2000000001 and 8193 are one too many.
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
    // Linux lets /dev/full be opened and fails the writes, so these runs get as far as writing
    // their output. A dump to - goes to stdout, so that row needs the shell to point stdout at the
    // device.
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
         "exec \"$@\" >/dev/full"},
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
    // The link is made before its target and dangles until the first row writes s.txt.
    std::filesystem::create_symlink(dir.path + "/s.txt", dir.path + "/link.txt");
    const char* script = "0 tap 10 10\n";
    // The four clashes spell one file as the same path, with a dot folder, and through a link on
    // either side, so comparing the option texts would miss three of them. check then reads the
    // script back to see that it was not emptied.
    const Row rows[] = {
        {{"--input", "{dir}/s.txt", "--record", "{dir}/s.txt"}, script, 2, "name the same file"},
        {{"--input", "{dir}/s.txt", "--record", "{dir}/./s.txt"}, script, 2, "name the same file"},
        {{"--input", "{dir}/s.txt", "--record", "{dir}/link.txt"}, script, 2, "name the same file"},
        {{"--input", "{dir}/link.txt", "--record", "{dir}/s.txt"}, script, 2, "name the same file"},
        {{"--input", "{dir}/s.txt", "--record", "{dir}/other.txt", "--frames", "3"}, script, 0, ""},
        {{"--input", "{dir}"}, nullptr, 2, "it is a folder; name a file"},
    };
    for (const Row& row : rows)
        check(row, dir.path);
    // Made by the fifth row; the recording must hold the event that the script played.
    EXPECT_NE(proctest::readFile(dir.path + "/other.txt").find("0 tap 10 10\n"), std::string::npos);
}

TEST(BadInput, HostileScriptsGetShortEscapedMessagesAndManyTapsStayCheap) {
    const RowDir dir("bad-scripts");
    std::string taps;
    for (int i = 0; i < 100'000; ++i)
        taps += "0 tap 270 480\n";
    // This line has 1007 bytes, below the limit of 4096, so it is refused for its unknown word.
    // The next has over 10 million and is refused for its length.
    const std::string longWord = "1 " + std::string(1000, 'a') + " 1 1\n";
    const std::string hugeLine = "1 " + std::string(10 << 20, 'a') + " 1 1\n";
    const std::string cut = "'" + std::string(40, 'a') + "\xe2\x80\xa6' is not an event";
    // The rows keep only pointers into the strings above, which live to the end of the test. The
    // last script starts with a UTF-8 byte order mark that has to be skipped. The mark is a
    // literal of its own, since a hex escape followed directly by 0 would take that digit in.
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

TEST(BadInput, ScriptsAreReadWithinTheirCapsFromAFileOrAPipe) {
    const RowDir dir("bad-caps");
    // One line over the cap of 4000000 but only about 4 MB, so it is the count of lines that stops
    // the reading.
    const std::string tooManyLines(4'000'001, '\n');
    const Row rows[] = {
        {{"--input", "/dev/zero"},
         nullptr,
         2,
         "cannot read the input script '/dev/zero': it is not a file or a pipe"},
        {{"--input", "{dir}/s.txt"},
         tooManyLines.c_str(),
         2,
         "s.txt:4000001: the script passes 4000000 lines or 128 MB"},
        {{"--input", "/dev/stdin", "--frames", "3"},
         nullptr,
         0,
         "",
         "printf '0 tap 10 10\\n' | exec \"$@\""},
        // An endless pipe of long comment lines meets the cap on bytes.
        {{"--input", "/dev/stdin"},
         nullptr,
         2,
         "/dev/stdin:33538: the script passes 4000000 lines or 128 MB",
         "yes \"#$(printf '%4000s')\" | exec \"$@\""},
    };
    for (const Row& row : rows)
        check(row, dir.path);
}

TEST(BadInput, OptionsThatNameOneFileAreRefusedBeforeAnythingIsWritten) {
    const RowDir dir("bad-clash");
    fs::create_symlink(dir.path + "/s.txt", dir.path + "/link.txt");
    const char* script = "0 tap 10 10\n";
    // The first row's dump is due at frame 100, yet c.txt must not exist afterwards: the clash has
    // to be found before the recording is opened, not when the dump comes due. The second row asks
    // the same with an old file, whose bytes must stay.
    const Row rows[] = {
        {{"--record", "{dir}/c.txt", "--dump", "100:{dir}/c.txt", "--frames", "101"},
         nullptr,
         2,
         "c.txt' and --dump 100:'",
         nullptr,
         {{"c.txt", nullptr, nullptr}}},
        {{"--record", "{dir}/c.txt", "--dump", "1:{dir}/c.txt"},
         nullptr,
         2,
         "name the same file; give each its own",
         nullptr,
         {{"c.txt", "an old recording\n", kAsBefore}}},
        {{"--input", "{dir}/s.txt", "--screenshot", "2:{dir}/./s.txt"}, script, 2, "--input '"},
        {{"--input", "{dir}/s.txt", "--dump", "2:{dir}/link.txt"}, script, 2, "and --dump 2:'"},
        {{"--dump", "1:{dir}/d.json", "--screenshot", "1:{dir}/d.json"},
         nullptr,
         2,
         "and --screenshot 1:'",
         nullptr,
         {{"d.json", nullptr, nullptr}}},
        {{"--dump", "1:{dir}/d.json", "--dump", "2:{dir}/d.json"}, nullptr, 2, "and --dump 2:"},
        {{"--dump", "1:{assets}/manifest.txt"}, nullptr, 2, "names a file of the asset folder"},
        // One request said twice, and devices that no write can spoil, are no clash.
        {{"--dump", "1:{dir}/d.json", "--dump", "1:{dir}/d.json", "--frames", "2"},
         nullptr,
         0,
         "",
         nullptr,
         {{"d.json", nullptr, "{\n  \"frame\": 1,"}}},
        {{"--dump", "0:/dev/null", "--dump", "1:/dev/null", "--frames", "2"}, nullptr, 0, ""},
    };
    for (const Row& row : rows)
        check(row, dir.path);
}

TEST(BadInput, ARecordingTakesTheNamedFilesPlaceOnlyOnceTheGameHasLaunched) {
    const RowDir dir("bad-launch");
    const char* old = "# an old recording\n0 tap 1 1\n";
    // The first row asks for a real window with the x11 driver and no display, so the launch fails
    // after the options were accepted, and the old recording must still be whole. The second row
    // runs headless and launches; runRow has written the old file afresh, and the new heading must
    // replace it.
    const Row rows[] = {
        {{"--record", "{dir}/rec.txt", "--frames", "2"},
         nullptr,
         1,
         "cannot open a window",
         "DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=x11 exec \"$@\"",
         {{"rec.txt", old, kAsBefore}},
         false},
        {{"--record", "{dir}/rec.txt", "--frames", "2"},
         nullptr,
         0,
         "",
         nullptr,
         {{"rec.txt", old, "# tam-adventure input recording"}}},
        // The dump and the screenshot replace the old files whole.
        {{"--dump", "1:{dir}/d.json", "--screenshot", "1:{dir}/p.png", "--frames", "2"},
         nullptr,
         0,
         "",
         nullptr,
         {{"d.json", "old", "{\n  \"frame\": 1,"}, {"p.png", "old", "\x89PNG"}}},
    };
    for (const Row& row : rows)
        check(row, dir.path);
}

TEST(BadInput, AFolderWithoutAReadableManifestIsNoAssetFolder) {
    const RowDir dir("bad-assets");
    fs::create_directories(dir.path + "/empty");
    // A folder under the manifest's name: it exists but cannot be read as a file, which needs
    // another message than a missing manifest.
    fs::create_directories(dir.path + "/odd/manifest.txt");
    const std::string installed =
        "; the installed assets are in '" + fs::path(TAM_ASSET_DIR).string() + "'";
    const std::string none = "it has no manifest.txt" + installed;
    // The empty script is not null, so runRow still creates s.txt, and the last row has a plain
    // file to offer as a folder.
    const Row rows[] = {
        {{"--assets", "{dir}/empty"}, nullptr, 2, none.c_str()},
        {{"--assets", "/"}, nullptr, 2, "--assets '/' is not the game's asset folder"},
        {{"--assets", "{dir}/odd"}, nullptr, 2, "cannot read its manifest.txt: it is a folder"},
        {{"--assets", "{dir}/s.txt"}, "", 2, "it is not a folder"},
    };
    for (const Row& row : rows)
        check(row, dir.path);
}

TEST(BadInput, MessagesEscapeAndCutWhatTheyEchoAndSayWhy) {
    const RowDir dir("bad-messages");
    const std::string huge(100'000, 'x');
    const std::string cut = "not '" + std::string(40, 'x') + "\xe2\x80\xa6'";
    // A row can look for one piece of text, so the script with the escape byte is run twice: once
    // for the place s.txt:1 and once for the escaped value. --help and --version must report a
    // full stdout with status 1 although they were understood.
    const Row rows[] = {
        {{"--window", huge}, nullptr, 2, cut.c_str()},
        {{"--" + huge}, nullptr, 2, "unknown option '--xxxxxxxx"},
        {{"--frames", "\x1b[31m"}, nullptr, 2, "not '\\x1b[31m'"},
        {{"--input", "{dir}/s.txt"}, "window \x1b[31mRED\n", 2, "s.txt:1: --window expects"},
        {{"--input", "{dir}/s.txt"}, "window \x1b[31mRED\n", 2, "not '\\x1b[31mRED'"},
        {{"--input", "{dir}/none.txt"}, nullptr, 2, "none.txt': No such file or directory"},
        {{"--record", "{dir}/no/rec.txt"}, nullptr, 2, "rec.txt': No such file or directory"},
        {{"--help"},
         nullptr,
         1,
         "cannot write to stdout: No space left on device",
         "exec \"$@\" >/dev/full"},
        {{"--version"},
         nullptr,
         1,
         "cannot write to stdout: No space left on device",
         "exec \"$@\" >/dev/full"},
    };
    for (const Row& row : rows)
        check(row, dir.path);
}

} // namespace
