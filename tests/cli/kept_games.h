// Game files for the tool's tests: a whole random game's file text, and files in a scratch
// folder of the test's own that go when it ends.
#pragma once

#include <cstdint>
#include <string>

#include "engine/gamefile.h"

namespace clitest {

// A whole game of random moves from pattern `pattern` (0-based), side `first` moving first;
// with `switchInHand`, the kas selection mode switched while each kas selection with a choice
// of captures was in hand.
otak::GameFile randomGame(std::uint32_t seed, int pattern, int first, bool switchInHand = false);

// A folder of its own under /tmp, removed with everything in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The path of `name` in the folder, with `text` written there.
    std::string write(const std::string& name, const std::string& text) const;
    std::string path(const std::string& name) const { return folder_ + "/" + name; }

private:
    std::string folder_;
};

// The whole of the file at `path`, or "" when there is none.
std::string readText(const std::string& path);
bool fileExists(const std::string& path);

}  // namespace clitest
