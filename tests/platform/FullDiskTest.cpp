// A disk that fills up while the game writes: a tiny file system of its own (tmpfs in a mount
// namespace of the test's own, so no root is needed where user namespaces are allowed). The
// recording keeps every whole line and replays; a dump and a screenshot that do not fit leave
// the old file as it was and nothing beside it.
#include "Process.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr const char* kScript = R"(set -u
game=$1 assets=$2 work=$3 full=$3/full
mkdir -p "$full"
mount -t tmpfs -o size=16k tamfull "$full" 2>/dev/null || exit 77
printf 'old\n' > "$full/old.json"
"$game" --headless --assets "$assets" --monkey 7 --frames 3000 --clock-ms 0 \
    --record "$full/rec.txt" 2>"$work/record.err"
echo $? > "$work/record.status"
cp "$full/rec.txt" "$work/rec.txt"
"$game" --headless --assets "$assets" --frames 2 --dump 1:"$full/old.json" \
    --screenshot 1:"$full/new.png" 2>"$work/outputs.err"
echo $? > "$work/outputs.status"
cp "$full/old.json" "$work/old.json"
ls -A "$full" > "$work/after.txt"
)";

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(FullDisk, RecordingKeepsItsWholeLinesAndOutputsLeaveTheOldFile) {
    const std::string work = proctest::freshDir("full-disk");
    const proctest::Result r = proctest::run(
        {"unshare", "-rm", "sh", "-c", kScript, "sh", TAM_EXECUTABLE, TAM_ASSET_DIR, work}, 120);
    if (r.status != 0)
        GTEST_SKIP() << "no tiny file system can be mounted here (unshare -rm and mount -t tmpfs: "
                     << "status " << r.status << " " << r.err
                     << "); the /dev/full rows of BadInput stand in for it";
    auto file = [&](const char* name) { return proctest::readFile(work + "/" + name); };

    const std::string recordErr = file("record.err");
    EXPECT_EQ(file("record.status"), "1\n") << recordErr;
    // Said once, as it happened, and the game played on to its last frame.
    EXPECT_EQ(count(recordErr, "cannot write the recording"), 1u) << recordErr;
    EXPECT_NE(recordErr.find("No space left on device; it keeps what it had up to its last whole "
                             "line"),
              std::string::npos)
        << recordErr;
    const std::string recording = file("rec.txt");
    ASSERT_GT(recording.size(), 1000u);
    EXPECT_EQ(recording.back(), '\n');
    const proctest::Result replay = proctest::run(
        {TAM_EXECUTABLE, "--headless", "--assets", TAM_ASSET_DIR, "--input", work + "/rec.txt"});
    EXPECT_EQ(replay.status, 0) << replay.err;

    const std::string outputsErr = file("outputs.err");
    EXPECT_EQ(file("outputs.status"), "1\n") << outputsErr;
    EXPECT_NE(outputsErr.find("cannot write the dump"), std::string::npos) << outputsErr;
    EXPECT_NE(outputsErr.find("cannot write the screenshot"), std::string::npos) << outputsErr;
    EXPECT_EQ(file("old.json"), "old\n");
    EXPECT_EQ(file("after.txt"), "old.json\nrec.txt\n");
    std::filesystem::remove_all(work);
}

} // namespace
