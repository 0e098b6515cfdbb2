// Saving a file whole or not at all: a save that fails on a full disk or in a folder that
// cannot be written leaves the old file byte for byte and nothing beside it; a save that
// succeeds replaces the contents and keeps the permissions and the links. Reading within a
// limit tells a file that is too large.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/savefile.h"

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const fs::path& path, const std::string& contents) { std::ofstream(path, std::ios::binary) << contents; }

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The exit status of `body` run in a child process of its own: what it changes in the
// process (limits, signals, its user) dies with it.
int inChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class SaveFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "rimbul-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        folder_ = pattern;
        // Open to every user, for the case that drops its privileges.
        fs::permissions(folder_, fs::perms(0755));
        game_ = folder_ / "game.rimbul";
    }
    void TearDown() override {
        std::error_code ignored;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_, ignored)) {
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms(0755), ignored);
        }
        fs::remove_all(folder_, ignored);
    }

    fs::path folder_;
    fs::path game_;
};

const std::string kOld = "rimbul-game 1\nthe old game\n";

TEST_F(SaveFile, ReplacesTheContentsWholeAndLeavesNothingBeside) {
    std::string why;
    ASSERT_TRUE(plat::saveWhole(game_, "first\n", why)) << why;
    EXPECT_EQ(contentsOf(game_), "first\n");
    const std::string longer(200000, 'g');
    ASSERT_TRUE(plat::saveWhole(game_, longer, why)) << why;
    EXPECT_EQ(contentsOf(game_), longer);
    ASSERT_TRUE(plat::saveWhole(game_, "", why)) << why;
    EXPECT_EQ(contentsOf(game_), "");
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"game.rimbul"});
}

TEST_F(SaveFile, KeepsTheOldFilesPermissionsAndSavesThroughALink) {
    writeFile(game_, kOld);
    fs::permissions(game_, fs::perms(0640));
    const fs::path link = folder_ / "latest.rimbul";
    fs::create_symlink(game_.filename(), link);
    std::string why;
    ASSERT_TRUE(plat::saveWhole(link, "new\n", why)) << why;
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(contentsOf(game_), "new\n");
    EXPECT_EQ(fs::status(game_).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(namesIn(folder_), (std::vector<std::string>{"game.rimbul", "latest.rimbul"}));
}

TEST_F(SaveFile, OnAFullDiskKeepsTheOldFileByteForByte) {
    writeFile(game_, kOld);
    const std::string tooLarge = "rimbul-game 1\n" + std::string(64 * 1024, 'm');
    std::string expected = std::strerror(EFBIG);
    // No file may grow past 4 KiB: the write fails with EFBIG, as on a disk that is full.
    const int status = inChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        std::string why;
        if (plat::saveWhole(game_, tooLarge, why)) return 1;
        return why.find(expected) != std::string::npos && why.find(game_.string()) != std::string::npos ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << "1: saved, 2: not said why";
    EXPECT_EQ(contentsOf(game_), kOld);
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"game.rimbul"});
}

TEST_F(SaveFile, InAFolderThatCannotBeWrittenKeepsTheOldFileByteForByte) {
    const fs::path locked = folder_ / "locked";
    fs::create_directory(locked);
    const fs::path game = locked / "game.rimbul";
    writeFile(game, kOld);
    fs::permissions(game, fs::perms(0666));  // the file itself could be written
    fs::permissions(locked, fs::perms(0555));
    constexpr int kSkipped = 77;
    // Root writes anywhere: the save runs as nobody.
    const int status = inChild([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return kSkipped;
        std::string why;
        if (plat::saveWhole(game, "new\n", why)) return 1;
        return why.find(std::strerror(EACCES)) != std::string::npos ? 0 : 2;
    });
    if (status == kSkipped) GTEST_SKIP() << "cannot become an unprivileged user";
    EXPECT_EQ(status, 0) << "1: saved, 2: not said why";
    EXPECT_EQ(contentsOf(game), kOld);
    EXPECT_EQ(namesIn(locked), std::vector<std::string>{"game.rimbul"});
}

TEST_F(SaveFile, FailsWhereThereIsNoFolderOrAFolderStandsInTheWay) {
    std::string why;
    EXPECT_FALSE(plat::saveWhole(folder_ / "missing" / "game.rimbul", "new\n", why));
    EXPECT_NE(why.find(std::strerror(ENOENT)), std::string::npos) << why;
    const fs::path inTheWay = folder_ / "games";
    fs::create_directory(inTheWay);
    why.clear();
    EXPECT_FALSE(plat::saveWhole(inTheWay, "new\n", why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(fs::is_directory(inTheWay));
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"games"});
}

TEST_F(SaveFile, ReadsAFileWholeUpToItsLimit) {
    writeFile(game_, kOld);
    std::string out = "untouched", why;
    EXPECT_EQ(plat::readWhole(game_, kOld.size(), out, why), plat::ReadStatus::Read) << why;
    EXPECT_EQ(out, kOld);

    out = "untouched";
    EXPECT_EQ(plat::readWhole(game_, kOld.size() - 1, out, why), plat::ReadStatus::TooLarge);
    EXPECT_EQ(out, "untouched");
    EXPECT_NE(why.find(std::to_string(kOld.size() - 1)), std::string::npos) << why;

    const std::string big(300000, 'b');  // more than one read's worth
    writeFile(game_, big);
    EXPECT_EQ(plat::readWhole(game_, big.size(), out, why), plat::ReadStatus::Read) << why;
    EXPECT_EQ(out, big);
    writeFile(game_, "");
    EXPECT_EQ(plat::readWhole(game_, 0, out, why), plat::ReadStatus::Read) << why;
    EXPECT_EQ(out, "");

    out = "untouched";
    why.clear();
    EXPECT_EQ(plat::readWhole(folder_ / "missing.rimbul", 100, out, why), plat::ReadStatus::Failed);
    EXPECT_NE(why.find(std::strerror(ENOENT)), std::string::npos) << why;
    why.clear();
    EXPECT_EQ(plat::readWhole(folder_, 100, out, why), plat::ReadStatus::Failed);
    EXPECT_NE(why.find(std::strerror(EISDIR)), std::string::npos) << why;
    EXPECT_EQ(out, "untouched");
}

}  // namespace
