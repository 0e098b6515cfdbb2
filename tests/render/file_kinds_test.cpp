// Theme files and theme pictures name files on disk that anybody may have put there: only a
// regular file is ever read, whatever else the name stands for (a pipe, a terminal, a device
// without end, a socket), also when the name is handed to something else while it is loaded,
// and nothing is ever waited for.
#include "render/bitmapfile.h"
#include "tests/render/bitmap_bytes.h"
#include "render/regularfile.h"
#include "render/themefiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

using namespace render;
using namespace render_test;

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

class FileKindsTest : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QString fifo(const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_EQ(::mkfifo(encoded(path).constData(), 0600), 0);
        return path;
    }

    QString symlinkTo(const QString& target, const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_EQ(::symlink(encoded(target).constData(), encoded(path).constData()), 0);
        return path;
    }

    QTemporaryDir dir;
};

// A terminal whose other end nobody writes to: reading it waits for ever.
class Terminal {
public:
    Terminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            path_ = QString::fromLocal8Bit(::ptsname(master_));
    }
    ~Terminal() {
        if (master_ >= 0) ::close(master_);
    }
    QString path() const { return path_; }

private:
    int master_ = -1;
    QString path_;
};

// A listening socket bound to a name in the folder.
class Socket {
public:
    explicit Socket(const QString& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = encoded(path);
        if (fd_ >= 0 && name.size() < int(sizeof address.sun_path)) {
            std::memcpy(address.sun_path, name.constData(), name.size());
            bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 1) == 0;
        }
    }
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool bound() const { return bound_; }

private:
    int fd_ = -1;
    bool bound_ = false;
};

TEST_F(FileKindsTest, NothingButARegularFileIsReadAsAPictureOrAThemeFile) {
    const QString socketPath = dir.filePath(QStringLiteral("socket"));
    const Socket socket(socketPath);
    ASSERT_TRUE(socket.bound());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    write(QStringLiteral("pieces.bmp"), bitmapBytes(smallPicture(3, 2)));
    write(QStringLiteral("board.bmp"), bitmapBytes(smallPicture(3, 2)));
    write(QStringLiteral("t.rbp"), "Butang\nButtons\npieces.bmp\nboard.bmp\n");
    ASSERT_TRUE(readThemeFile(dir.path(), QStringLiteral("t.rbp"))) << "regular files make a theme";

    struct Case {
        const char* what;
        QString path;
    };
    std::vector<Case> cases = {
        {"named pipe", fifo(QStringLiteral("pipe"))},
        {"device without end", QStringLiteral("/dev/zero")},
        {"link to the device without end", symlinkTo(QStringLiteral("/dev/zero"), QStringLiteral("zero link"))},
        {"empty device", QStringLiteral("/dev/null")},
        {"socket", socketPath},
        {"folder", dir.filePath(QStringLiteral("folder"))},
        {"link to nothing", symlinkTo(dir.filePath(QStringLiteral("nothing")), QStringLiteral("dangling"))},
    };
    const Terminal terminal;
    if (!terminal.path().isEmpty()) {
        cases.push_back({"terminal nobody writes to", terminal.path()});
        cases.push_back({"link to that terminal", symlinkTo(terminal.path(), QStringLiteral("terminal link"))});
    }
    for (const Case& c : cases) {
        QString error;
        EXPECT_TRUE(loadBitmapFile(c.path, &error).isNull()) << c.what;
        EXPECT_TRUE(error.contains(c.path)) << c.what << ": " << error.toStdString();

        // The same thing named as a theme file, and named as a theme file's picture.
        const QString relative = QDir(dir.path()).relativeFilePath(c.path);
        EXPECT_FALSE(readThemeFile(dir.path(), relative)) << c.what;
        write(QStringLiteral("t.rbp"), "Butang\nButtons\n" + encoded(relative) + "\nboard.bmp\n");
        EXPECT_FALSE(readThemeFile(dir.path(), QStringLiteral("t.rbp"))) << c.what << " as the piece sheet";
        write(QStringLiteral("t.rbp"), "Butang\nButtons\npieces.bmp\n" + encoded(relative) + "\n");
        EXPECT_FALSE(readThemeFile(dir.path(), QStringLiteral("t.rbp"))) << c.what << " as the board picture";
    }
}

TEST_F(FileKindsTest, NothingIsReadBeyondTheSizeTheFileHadWhenOpened) {
    const QString path = write(QStringLiteral("growing"), "abc");
    RegularFile file;
    ASSERT_TRUE(file.open(path, nullptr));
    QFile appender(path);
    ASSERT_TRUE(appender.open(QIODevice::Append));
    appender.write("defgh");
    appender.close();
    EXPECT_EQ(file.size(), 3);
    EXPECT_EQ(file.read(2), QByteArrayLiteral("ab"));
    EXPECT_EQ(file.read(100), QByteArrayLiteral("c"));
    EXPECT_TRUE(file.read(100).isEmpty());

    // Files of the kernel's that say they are empty (its log among them, which would wait for
    // the next message) give nothing.
    const QString status = QStringLiteral("/proc/self/status");
    if (QFileInfo::exists(status)) {
        RegularFile proc;
        ASSERT_TRUE(proc.open(status, nullptr));
        EXPECT_EQ(proc.size(), 0);
        EXPECT_TRUE(proc.read(4096).isEmpty());
        EXPECT_TRUE(loadBitmapFile(status, nullptr).isNull());
    }

    // A picture is read no further than its header says it goes; what follows does not matter.
    const QImage picture = smallPicture(4, 3);
    const QString tail = write(QStringLiteral("tail.bmp"), bitmapBytes(picture) + QByteArray(1 << 20, '\xAB'));
    EXPECT_EQ(loadBitmapFile(tail, nullptr), picture);

    QString reason;
    EXPECT_FALSE(file.open(dir.filePath(QStringLiteral("nothing")), &reason));
    EXPECT_EQ(reason, QStringLiteral("no such file"));
    EXPECT_FALSE(file.open(fifo(QStringLiteral("pipe")), &reason));
    EXPECT_EQ(reason, QStringLiteral("not a regular file"));
}

// Hands a name in the folder alternately to a regular file and to a named pipe, as fast as it
// can, until it is destroyed. The pipe keeps a name of its own too, so that a reader blocked
// on it can always be let go.
class NameSwapper {
public:
    NameSwapper(const QString& folder, const QString& name, const QString& regularFile)
        : target_(encoded(folder + QLatin1Char('/') + name)),
          regular_(encoded(regularFile)),
          pipe_(encoded(folder + QStringLiteral("/the pipe"))),
          spare_(encoded(folder + QStringLiteral("/spare name"))) {
        EXPECT_EQ(::mkfifo(pipe_.constData(), 0600), 0);
        thread_ = std::thread([this] {
            while (!stop_) {
                for (const QByteArray& source : {regular_, pipe_}) {
                    ::link(source.constData(), spare_.constData());
                    ::rename(spare_.constData(), target_.constData());
                }
            }
        });
    }
    ~NameSwapper() { stop(); }

    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

    // A writer that comes and goes: a reader waiting on the pipe goes on (and reads its end).
    void releaseReaders() const {
        const int fd = ::open(pipe_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }

private:
    QByteArray target_, regular_, pipe_, spare_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Enough runs that the name changes hands between a check and an open many times over.
constexpr int kRuns = 20000;

// Runs `load` again and again while the name changes hands; true when every run ended by
// itself. A run that waits on the pipe is let go once the others have stopped, so that the
// test ends either way.
bool loadsNeverWait(NameSwapper& swapper, int runs, const std::function<void()>& load) {
    std::atomic<int> done{0};
    std::thread loader([&] {
        for (int i = 0; i < runs; ++i) {
            load();
            ++done;
        }
    });
    using Clock = std::chrono::steady_clock;
    // A run takes well under a millisecond; one that makes no progress for seconds waits.
    constexpr auto kStuck = std::chrono::seconds(10);
    int seen = -1;
    auto lastProgress = Clock::now();
    bool waited = false;
    while (done < runs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (done != seen) {
            seen = done;
            lastProgress = Clock::now();
        } else if (Clock::now() - lastProgress > kStuck) {
            waited = true;
            swapper.stop();
            swapper.releaseReaders();
        }
    }
    loader.join();
    return !waited;
}

TEST_F(FileKindsTest, APictureWhoseNameChangesHandsWhileLoadingNeverWaits) {
    const QImage picture = smallPicture(4, 3);
    const QString regular = write(QStringLiteral("regular.bmp"), bitmapBytes(picture));
    NameSwapper swapper(dir.path(), QStringLiteral("picture.bmp"), regular);
    const QString path = dir.filePath(QStringLiteral("picture.bmp"));
    int loaded = 0, refused = 0;
    EXPECT_TRUE(loadsNeverWait(swapper, kRuns, [&] {
        QString error;
        const QImage image = loadBitmapFile(path, &error);
        if (image.isNull()) {
            ++refused;
            EXPECT_TRUE(error.contains(path)) << error.toStdString();
        } else {
            ++loaded;
            EXPECT_EQ(image, picture);
        }
    })) << "a load waited for a writer on the pipe";
    EXPECT_EQ(loaded + refused, kRuns);
}

TEST_F(FileKindsTest, AThemeFileWhoseNameChangesHandsWhileReadingNeverWaits) {
    write(QStringLiteral("pieces.bmp"), "x");
    write(QStringLiteral("board.bmp"), "x");
    const QString regular = write(QStringLiteral("regular"), "Butang\nButtons\npieces.bmp\nboard.bmp\n");
    NameSwapper swapper(dir.path(), QStringLiteral("theme.rbp"), regular);
    EXPECT_TRUE(loadsNeverWait(swapper, kRuns, [&] {
        const std::optional<ThemeFile> theme = readThemeFile(dir.path(), QStringLiteral("theme.rbp"));
        if (theme) {
            EXPECT_EQ(theme->englishName, QStringLiteral("Buttons"));
        }
    })) << "a read waited for a writer on the pipe";
}

}  // namespace
