// rimbul-cli search and bench: the results the search must keep whatever is done to make
// it faster. One thread's scores, the full-width walk's node counts and the bench signature
// are pinned as the search gave them before (the pruned walk's node counts as it gives them
// now, a tree grown differently showing there); more threads give the same scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/cli/run_cli.h"

namespace {

using clitest::runCli;

// One command line and the exact line it must print. The arguments start at the command's name,
// since runCli puts the program's path in front. Both search tests walk the same table, one
// comparing the whole line and the other the line without its node counts.
struct PinnedSearch {
    std::vector<std::string> args;
    const char* out;  // the whole line, without its line feed
};

// Pruned and full-width searches of openings, kas selections and kas moves.
const PinnedSearch kPinned[] = {
    {{"search", "--depth", "8", "--pattern", "5", "--moves", "2,3"},
     "{\"reached\":8,\"nodes\":35928,\"root\":[{\"ordinal\":8,\"key\":148,\"score\":-2},{\"ordinal\":"
     "13,\"key\":178,\"score\":-5},{\"ordinal\":14,\"key\":180,\"score\":-5},{\"ordinal\":2,\"key\":1"
     "16,\"score\":-7},{\"ordinal\":4,\"key\":130,\"score\":-8},{\"ordinal\":5,\"key\":132,\"score\":"
     "-8},{\"ordinal\":7,\"key\":146,\"score\":-9},{\"ordinal\":9,\"key\":162,\"score\":-9},{\"ordina"
     "l\":12,\"key\":164,\"score\":-9},{\"ordinal\":3,\"key\":130,\"score\":-9},{\"ordinal\":10,\"key"
     "\":162,\"score\":-11},{\"ordinal\":11,\"key\":164,\"score\":-11},{\"ordinal\":0,\"key\":114,\"s"
     "core\":-12},{\"ordinal\":1,\"key\":114,\"score\":-16},{\"ordinal\":6,\"key\":146,\"score\":-76}"
     "],\"busiest\":35928}"},
    {{"search", "--depth", "10", "--pattern", "13", "--jump", "1", "--moves",
      "3,9,17,2,2,3,0,2,0,3,2,2,1,0,1,2,1,3,2,1,0,1,4,3,2,0"},
     "{\"reached\":10,\"nodes\":44917,\"root\":[{\"ordinal\":6,\"key\":113,\"score\":4},{\"ordinal\":"
     "4,\"key\":117,\"score\":3},{\"ordinal\":0,\"key\":134,\"score\":2},{\"ordinal\":1,\"key\":150,"
     "\"score\":1},{\"ordinal\":2,\"key\":150,\"score\":0},{\"ordinal\":5,\"key\":114,\"score\":-1},{"
     "\"ordinal\":3,\"key\":166,\"score\":-2}],\"busiest\":44917}"},
    {{"search", "--depth", "6", "--full-width", "--pattern", "18", "--moves", "3,5,12,2,1,0,0,0"},
     "{\"reached\":6,\"nodes\":1031,\"root\":[{\"ordinal\":0,\"key\":180,\"score\":3},{\"ordinal\":2,"
     "\"key\":115,\"score\":0},{\"ordinal\":1,\"key\":115,\"score\":-1}],\"busiest\":1031}"},
    {{"search", "--depth", "9", "--pattern", "1"},
     "{\"reached\":9,\"nodes\":110755,\"root\":[{\"ordinal\":8,\"key\":9,\"score\":4},{\"ordinal\":9,"
     "\"key\":10,\"score\":4},{\"ordinal\":2,\"key\":3,\"score\":3},{\"ordinal\":7,\"key\":8,\"score"
     "\":3},{\"ordinal\":5,\"key\":6,\"score\":2},{\"ordinal\":1,\"key\":2,\"score\":2},{\"ordinal\":1"
     "0,\"key\":11,\"score\":2},{\"ordinal\":3,\"key\":4,\"score\":1},{\"ordinal\":6,\"key\":7,\"scor"
     "e\":1},{\"ordinal\":4,\"key\":5,\"score\":0},{\"ordinal\":0,\"key\":1,\"score\":-2}],\"busiest"
     "\":110755}"},
    {{"search", "--depth", "11", "--pattern", "39", "--jump", "1", "--moves", "9,1,7"},
     "{\"reached\":11,\"nodes\":46423,\"root\":[{\"ordinal\":13,\"key\":69,\"score\":7},{\"ordinal\":"
     "14,\"key\":69,\"score\":3},{\"ordinal\":16,\"key\":85,\"score\":1},{\"ordinal\":2,\"key\":33,\""
     "score\":0},{\"ordinal\":4,\"key\":33,\"score\":-1},{\"ordinal\":5,\"key\":37,\"score\":-1},{\"o"
     "rdinal\":11,\"key\":65,\"score\":-1},{\"ordinal\":12,\"key\":65,\"score\":-1},{\"ordinal\":0,\""
     "key\":17,\"score\":-1},{\"ordinal\":3,\"key\":33,\"score\":-1},{\"ordinal\":17,\"key\":85,\"sco"
     "re\":-1},{\"ordinal\":6,\"key\":37,\"score\":-2},{\"ordinal\":7,\"key\":49,\"score\":-2},{\"ord"
     "inal\":9,\"key\":49,\"score\":-2},{\"ordinal\":10,\"key\":53,\"score\":-2},{\"ordinal\":8,\"key"
     "\":49,\"score\":-3},{\"ordinal\":1,\"key\":21,\"score\":-3},{\"ordinal\":15,\"key\":81,\"score"
     "\":-4}],\"busiest\":46423}"},
    {{"search", "--depth", "7", "--full-width", "--pattern", "22", "--rule", "1", "--moves",
      "3,2,3,12,3,1,0,0,0,3,4,0,3,4,2,1,0,0,0,2,0,0,2,4,1,1"},
     "{\"reached\":7,\"nodes\":5856404,\"root\":[{\"ordinal\":1,\"key\":115,\"score\":2},{\"ordinal\""
     ":0,\"key\":131,\"score\":-1},{\"ordinal\":6,\"key\":145,\"score\":-1},{\"ordinal\":4,\"key\":14"
     "8,\"score\":-2},{\"ordinal\":2,\"key\":83,\"score\":-2},{\"ordinal\":7,\"key\":145,\"score\":-2"
     "},{\"ordinal\":3,\"key\":163,\"score\":-3},{\"ordinal\":5,\"key\":149,\"score\":-4}],\"busiest"
     "\":5856404}"},
    {{"search", "--depth", "12", "--pattern", "35", "--first", "0", "--moves",
      "9,4,5,2,10,4,0,3,0,5,0,1,0,2,3,0,0,2,0,0,0,1,1"},
     "{\"reached\":12,\"nodes\":112811,\"root\":[{\"ordinal\":5,\"key\":183,\"score\":18},{\"ordinal"
     "\":2,\"key\":121,\"score\":16},{\"ordinal\":3,\"key\":121,\"score\":15},{\"ordinal\":0,\"key\":1"
     "69,\"score\":15},{\"ordinal\":1,\"key\":153,\"score\":13},{\"ordinal\":7,\"key\":180,\"score\":"
     "11},{\"ordinal\":6,\"key\":181,\"score\":10},{\"ordinal\":4,\"key\":186,\"score\":10}],\"busies"
     "t\":112811}"},
    {{"search", "--depth", "5", "--full-width", "--pattern", "1"},
     "{\"reached\":5,\"nodes\":156543,\"root\":[{\"ordinal\":7,\"key\":8,\"score\":5},{\"ordinal\":9,"
     "\"key\":10,\"score\":4},{\"ordinal\":3,\"key\":4,\"score\":3},{\"ordinal\":8,\"key\":9,\"score"
     "\":3},{\"ordinal\":5,\"key\":6,\"score\":2},{\"ordinal\":1,\"key\":2,\"score\":2},{\"ordinal\":6"
     ",\"key\":7,\"score\":1},{\"ordinal\":0,\"key\":1,\"score\":1},{\"ordinal\":4,\"key\":5,\"score"
     "\":1},{\"ordinal\":10,\"key\":11,\"score\":1},{\"ordinal\":2,\"key\":3,\"score\":0}],\"busiest\""
     ":156543}"},
};

// The line without the node counts, which the threads may change.
std::string withoutNodes(const std::string& line) {
    // Cuts out each key with its digits but leaves the commas, so
    // {"reached":8,"nodes":35928,"root" becomes {"reached":8,,"root" and the end
    // ],"busiest":35928} becomes ],}. The result is no longer JSON and serves only to be compared
    // with another line cut the same way. The reached depth, ordinals, keys, scores and the order
    // of the root moves all stay in the comparison.
    return std::regex_replace(line, std::regex("\"(nodes|busiest)\":[0-9]+"), "");
}

// No pinned command line names --threads, so these runs use the tool's default. The comparison is
// of plain text, which pins the order of the root moves as well as their scores: in the first
// search ordinals 7, 9, 12 and 3 all score -9 and must be printed in just that order.
TEST(SearchCommandTest, OneThreadGivesThePinnedScoresAndNodeCounts) {
    for (const PinnedSearch& c : kPinned) {
        const auto r = runCli(c.args);
        // A failed status ends the whole test here, with the program's error output as the
        // message, while a differing line below is noted and the next search still runs.
        ASSERT_EQ(r.status, 0) << r.err;
        // The table leaves out the line feed, so it is added here; a missing one or a second line
        // of output fails too. The message shows the depth and the last argument, and as no two
        // entries share a depth, that is enough to tell which search failed.
        EXPECT_EQ(r.out, std::string(c.out) + "\n") << c.args[1] << " " << c.args[2] << " " << c.args.back();
    }
}

// Runs each pinned search again on two and on three threads, against the same table, so the
// reference is the pinned text and not a fresh run on one thread. The root moves must also come in
// the pinned order, ties included.
TEST(SearchCommandTest, MoreThreadsGiveTheSameScores) {
    for (const PinnedSearch& c : kPinned) {
        for (const char* threads : {"2", "3"}) {
            // A fresh copy for each thread count: the table is const, and appending to one shared
            // list would leave "--threads 2" in front of "--threads 3" on the second pass.
            std::vector<std::string> args = c.args;
            args.push_back("--threads");
            args.push_back(threads);
            const auto r = runCli(args);
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(withoutNodes(r.out), withoutNodes(std::string(c.out) + "\n"))
                << threads << " threads, " << c.args[1] << " " << c.args[2] << " " << c.args.back();
        }
    }
}

// Runs the suite with a budget of 1 ms on one thread and then on two, and expects the same
// signature from both, so the signature may depend neither on the threads nor on how far a search
// gets in its time.
TEST(BenchCommandTest, SignatureIsPinnedOnAnyNumberOfThreads) {
    // The full-width node count of the suite at depth 4: it changes only when the rules
    // or the search do.
    for (const char* threads : {"1", "2"}) {
        const auto r = runCli({"bench", "--budget-ms", "1", "--threads", threads});
        ASSERT_EQ(r.status, 0) << r.err;
        // The summary is the last object printed, and it is found by the last opening brace, which
        // works as long as the summary holds no object of its own. Output without a brace makes
        // substr throw, which fails the test.
        const std::string last = r.out.substr(r.out.rfind('{'));
        // The comma closes the number, so a count of 1 does not match a line that says 16.
        EXPECT_NE(last.find("\"threads\":" + std::string(threads) + ","), std::string::npos) << last;
        EXPECT_NE(last.find("\"allScoresAgree\":true"), std::string::npos) << last;
        // The closing brace makes the match cover the whole number, so 637110 would fail, and it
        // also requires the signature to be the summary's last field.
        EXPECT_NE(last.find("\"signature\":63711}"), std::string::npos) << last;
        // Counts line feeds, so the summary has to end with one: fourteen lines before it and the
        // summary itself. A line added to the output or dropped from it fails here.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 15) << r.out;
    }
}

}  // namespace
