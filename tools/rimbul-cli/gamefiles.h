// Game files for the commands that read or keep a game: read whole within the format's
// limit, a bad file told by the line at fault, and saved whole or not at all.
#pragma once

#include <string>

#include "engine/gamefile.h"
#include "tools/rimbul-cli/options.h"

namespace cli {

// The game in the file at `path`. Throws UsageError naming the file and, for a file that is
// no good game file, the line at fault in the reader's words.
otak::GameFile loadGameFile(const std::string& path);

// Makes the file at `path` hold `file`, whole or not at all. Throws SaveFailed with the
// system's words when it could not.
void saveGameFile(const std::string& path, const otak::GameFile& file);

// A game played by the tool with today's date and no review, ready to be saved.
otak::GameFile playedGame(const otak::GameRecord& record, otak::Players::Kind players);

// The file named by a command's --save, or nothing; `save` must name a file when given.
std::string savePath(const Options& options);

}  // namespace cli
