#include "platform/savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

namespace plat {

namespace {

// strerror_r comes in two kinds, by the C library's choice; strerror itself may share its
// buffer between threads.
[[maybe_unused]] const char* errorText(int result, const char* buffer) { return result == 0 ? buffer : nullptr; }
[[maybe_unused]] const char* errorText(const char* result, const char*) { return result; }

std::string systemWords(int error) {
    char buffer[256] = {};
    const char* text = errorText(strerror_r(error, buffer, sizeof buffer), buffer);
    return text ? text : "error " + std::to_string(error);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save replaces: a symbolic link's target, so that the link stays.
std::string savedPath(const std::string& path) {
    struct stat link;
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return path;  // a link to nothing: the save puts a file in its place
    std::string target = real;
    std::free(real);
    return target;
}

// A new file of a name of its own beside `target`, hidden as editors hide theirs; -1 with
// errno set when none can be made.
int createBeside(const std::string& target, std::string& temporary) {
    std::random_device device;
    // A name within the system's limit even for the longest name beside it.
    const std::string stem = folderOf(target) + "/." + nameOf(target).substr(0, 200) + ".";
    for (int attempt = 0; attempt < 32; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x.tmp", static_cast<unsigned>(device()));
        temporary = stem + suffix;
        // 0666 less the umask, as any new file gets; the old file's permissions come later.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t n = ::write(fd, contents.data(), contents.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool saveWhole(const std::string& path, std::string_view contents, std::string& why) {
    const std::string target = savedPath(path);
    std::string temporary;
    const int fd = createBeside(target, temporary);
    if (fd < 0) {
        why = "cannot make a new file in " + folderOf(target) + ": " + systemWords(errno);
        return false;
    }
    const auto fail = [&](const std::string& what, bool open) {
        const int error = errno;
        if (open) ::close(fd);
        ::unlink(temporary.c_str());
        why = what + ": " + systemWords(error);
        return false;
    };

    struct stat old;
    // Best effort: some file systems keep no permissions, and the save need not fail there.
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) (void)::fchmod(fd, old.st_mode & 07777);
    if (!writeAll(fd, contents)) return fail("cannot write " + target, true);
    if (::fsync(fd) != 0) return fail("cannot write " + target + " to the disk", true);
    // Some file systems report a failed write only here. Linux closes the file even then.
    if (::close(fd) != 0 && errno != EINTR) return fail("cannot write " + target, false);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail("cannot save " + target, false);

    // The rename itself reaches the disk with the folder. The new contents are in place by
    // now, whatever this says.
    const int folder = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return true;
}

ReadStatus readWhole(const std::string& path, std::size_t limit, std::string& out, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot open " + path + ": " + systemWords(errno);
        return ReadStatus::Failed;
    }
    // One byte past the limit tells a file that is too large without reading the rest of it.
    const std::size_t most = limit == static_cast<std::size_t>(-1) ? limit : limit + 1;
    std::string data;
    for (;;) {
        constexpr std::size_t kChunk = 1 << 16;
        const std::size_t want = most - data.size() < kChunk ? most - data.size() : kChunk;
        if (want == 0) break;
        const std::size_t had = data.size();
        data.resize(had + want);
        const ssize_t n = ::read(fd, data.data() + had, want);
        if (n < 0 && errno == EINTR) {
            data.resize(had);
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            why = "cannot read " + path + ": " + systemWords(error);
            return ReadStatus::Failed;
        }
        data.resize(had + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    ::close(fd);
    if (data.size() > limit) {
        why = path + " is larger than " + std::to_string(limit) + " bytes";
        return ReadStatus::TooLarge;
    }
    out = std::move(data);
    return ReadStatus::Read;
}

}  // namespace plat
