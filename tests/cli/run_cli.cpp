/*
 * Starts the program at RIMBUL_CLI_PATH with its output descriptors redirected, waits for it, and
 * returns its exit status with the text it wrote. Error output, and standard output when captured,
 * go to nameless temporary files, so the program cannot stall on a full pipe and the text is read
 * back after the wait. The other choices of standard output give the program a full device, a
 * closed descriptor or a pipe whose reader goes away.
 */
#include "tests/cli/run_cli.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace clitest {

namespace {

std::string slurp(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    // The program wrote through a duplicate of this descriptor, which shares its file offset, so
    // reading has to go back to the start first.
    lseek(fd, 0, SEEK_SET);
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

int tempFile() {
    char name[] = "/tmp/rimbul-cli-test-XXXXXX";
    int fd = mkstemp(name);
    // The open descriptor keeps the file alive without its name, and the space is freed when the
    // last descriptor closes.
    unlink(name);
    return fd;
}

int waitFor(pid_t pid, int giveUpSeconds) {
    int status = 0;
    if (giveUpSeconds <= 0) {
        waitpid(pid, &status, 0);
    } else {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(giveUpSeconds);
        // With WNOHANG a result of 0 means still running; any other result ends the polling.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > giveUp) {
                kill(pid, SIGKILL);
                // The killed process stays a zombie until this second wait collects it.
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// The arguments go to the program directly, never through a shell.
Result runCli(const std::vector<std::string>& args, Stdout stdoutTo, int giveUpSeconds) {
    std::vector<char*> argv;
    std::string program = RIMBUL_CLI_PATH;
    argv.push_back(program.data());
    // argv needs writable characters, and its pointers stay valid because copies is not changed
    // afterwards.
    std::vector<std::string> copies(args);
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    int outFd = -1;
    int readerFd = -1;
    if (stdoutTo == Stdout::Captured) outFd = tempFile();
    if (stdoutTo == Stdout::FullDevice) outFd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (stdoutTo == Stdout::NoReader || stdoutTo == Stdout::OneLine) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) == 0) {
            readerFd = ends[0];
            outFd = ends[1];
        }
        if (stdoutTo == Stdout::NoReader) {
            close(readerFd);
            readerFd = -1;
        }
    }
    const int errFd = tempFile();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutTo == Stdout::Closed) {
        posix_spawn_file_actions_addclose(&actions, 1);
    } else {
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    }
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    pid_t pid;
    Result result{-1, {}, {}};
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        if (stdoutTo == Stdout::OneLine) {
            // Only the program holds the pipe's writing end now: a program that ends gives
            // the reader the end of the file.
            close(outFd);
            outFd = -1;
            char c;
            while (read(readerFd, &c, 1) == 1) {
                result.out += c;
                if (c == '\n') break;
            }
            // Closing before the wait leaves the program's further writes without a reader.
            close(readerFd);
            readerFd = -1;
        }
        result.status = waitFor(pid, giveUpSeconds);
    }
    if (readerFd >= 0) close(readerFd);
    posix_spawn_file_actions_destroy(&actions);
    if (stdoutTo == Stdout::Captured) result.out = slurp(outFd);
    result.err = slurp(errFd);
    if (outFd >= 0) close(outFd);
    close(errFd);
    return result;
}

}  // namespace clitest
