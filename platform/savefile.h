// Files written whole or not at all, and read whole within a limit: a saved game must never
// be left half written by a full disk or a crash, and the old file must survive a save that
// fails. No Qt here: the command-line tool writes and reads game files too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// Makes `contents` the whole of the file at `path`: written into a new file in the same
// folder, flushed to the disk, then renamed over the old file, so that the file holds either
// its old contents or the new ones whatever happens. The new file keeps the old one's
// permissions (a new name gets those of the umask); a symbolic link keeps pointing where it
// did and its target gets the contents. On any failure the old file is exactly as it was, no
// new file is left behind, `why` says what went wrong (with the system's words) and false is
// returned.
bool saveWhole(const std::string& path, std::string_view contents, std::string& why);

enum class ReadStatus {
    Read,      // `out` holds the whole file
    TooLarge,  // the file holds more than the limit
    Failed,    // it could not be opened or read
};

// Reads the whole file at `path` into `out`, reading no more than `limit` bytes and one:
// a file larger than `limit` is TooLarge. Unless Read, `out` is left as it was and `why`
// says what went wrong.
ReadStatus readWhole(const std::string& path, std::size_t limit, std::string& out, std::string& why);

}  // namespace plat
