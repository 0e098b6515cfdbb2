/*
 * Plays seeded random games to their end as test input and keeps files in a temporary folder. The
 * caller turns a game into text and writes it through a ScratchFolder, whose paths stop working
 * once that object is destroyed.
 */
#include "tests/cli/kept_games.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/random_play.h"

namespace clitest {

otak::GameFile randomGame(std::uint32_t seed, int pattern, int first, bool switchInHand) {
    testboard::GameDriver game(seed);
    game.start(pattern, first);
    while (!game.over()) {
        game.apply(game.randomIndex());
        const std::int32_t st = game.position()[otak::stage];
        if (switchInHand && (st == otak::KasSelectChoiceFirst || st == otak::KasSelectChoiceSecond)) {
            game.switchKasJump(game.position().rules.kasJump == 0 ? 1 : 0);
        }
    }
    otak::GameFile file;
    file.record = game.record();
    file.players.kind = otak::Players::Two;
    file.date = "2027-01-03";
    return file;
}

ScratchFolder::ScratchFolder() {
    // mkdtemp replaces the X's in place, so the template must be a writable array.
    char name[] = "/tmp/rimbul-cli-games-XXXXXX";
    if (mkdtemp(name) != nullptr) folder_ = name;
}

ScratchFolder::~ScratchFolder() {
    // With an error_code, a failed removal is not thrown from the destructor.
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::string ScratchFolder::write(const std::string& name, const std::string& text) const {
    const std::string at = path(name);
    // The temporary stream closes at the end of this statement, so the text is flushed before the
    // path is returned.
    std::ofstream(at, std::ios::binary) << text;
    return at;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace clitest
