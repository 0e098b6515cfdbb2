/*
 * Reads a game file into a GameFile, writes one back, and wraps a finished record as one ready to
 * save. Failures leave as exceptions: UsageError for bad input, SaveFailed for a failed write. The
 * path from savePath uses "" for "do not save".
 */
#include "tools/rimbul-cli/gamefiles.h"

#include <ctime>

#include "platform/savefile.h"
#include "tools/rimbul-cli/options.h"
#include "tools/rimbul-cli/output.h"

namespace cli {

otak::GameFile loadGameFile(const std::string& path) {
    std::string text;
    std::string why;
    const plat::ReadStatus read = plat::readWhole(path, otak::kGameFileMostBytes, text, why);
    if (read == plat::ReadStatus::Failed) throw UsageError(why);  // the system's words, with the path
    otak::GameFileError error;
    otak::GameFile file;
    if (read == plat::ReadStatus::TooLarge) {
        // An oversized file is never parsed; it takes the same throw below as a parse error.
        error.kind = otak::GameFileError::TooLarge;
    } else {
        error = otak::readGameFile(text, file);
    }
    if (error.kind != otak::GameFileError::None)
        throw UsageError("'" + path + "': " + otak::describeGameFileError(error));
    return file;
}

void saveGameFile(const std::string& path, const otak::GameFile& file) {
    std::string why;
    if (!plat::saveWhole(path, otak::writeGameFile(file), why)) throw SaveFailed("cannot save '" + path + "': " + why);
}

otak::GameFile playedGame(const otak::GameRecord& record, otak::Players::Kind players) {
    otak::GameFile file;
    file.record = record;
    file.players.kind = players;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Ten characters and the terminator fit in 16; if localtime_r fails, the date stays empty.
    char date[16] = {};
    if (localtime_r(&now, &local) != nullptr) std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    file.date = date;
    return file;
}

std::string savePath(const Options& options) {
    const std::optional<std::string> path = options.text("save");
    // An empty name is refused here because "" returned below means the option was absent.
    if (path && path->empty()) throw UsageError("--save needs the name of a file");
    return path.value_or("");
}

}  // namespace cli
