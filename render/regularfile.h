// Reading a file that a name from outside stands for (a theme file, a theme picture). Only a
// regular file is read: a pipe, a terminal or a device would block the window or feed it without
// end. Nothing is read beyond the size the file had when it was opened, so a file that claims to
// be empty (as the kernel's log in /proc does) yields nothing instead of a wait.
#pragma once

#include <QByteArray>
#include <QString>

namespace render {

class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens `path` for reading when it names a regular file (links followed). Anything else is
    // refused before it is opened; the opening itself never waits, and what was opened is refused
    // too unless it is a regular file (the name may have changed hands in between). On refusal
    // returns false and sets *reason (when not null) to a short reason.
    bool open(const QString& path, QString* reason);

    // The file's size when it was opened.
    qint64 size() const { return size_; }

    // Reads on from where the last read stopped: up to `count` bytes, never past size(). Fewer
    // when the file has shrunk since.
    QByteArray read(qint64 count);

private:
    int fd_ = -1;
    qint64 size_ = 0;
    qint64 position_ = 0;
};

}  // namespace render
