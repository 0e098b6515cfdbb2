#include "render/regularfile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace render {

namespace {

QString reasonFor(int error) {
    if (error == ENOENT || error == ENOTDIR) return QStringLiteral("no such file");
    return QString::fromLocal8Bit(std::strerror(error));
}

void setReason(QString* reason, const QString& text) {
    if (reason) *reason = text;
}

}  // namespace

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool RegularFile::open(const QString& path, QString* reason) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
    position_ = 0;
    const QByteArray name = QFile::encodeName(path);
    if (name.contains('\0')) {  // no file has such a name
        setReason(reason, QStringLiteral("no such file"));
        return false;
    }
    // Looked at before opening: opening some devices has effects of its own.
    struct stat named {};
    if (::stat(name.constData(), &named) != 0) {
        setReason(reason, reasonFor(errno));
        return false;
    }
    if (!S_ISREG(named.st_mode)) {
        setReason(reason, QStringLiteral("not a regular file"));
        return false;
    }
    // Opening a pipe waits for a writer unless told not to; a terminal must not become ours.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        setReason(reason, reasonFor(errno));
        return false;
    }
    // The name may have been handed to something else since it was looked at.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        setReason(reason, QStringLiteral("not a regular file"));
        return false;
    }
    fd_ = fd;
    size_ = opened.st_size;
    return true;
}

QByteArray RegularFile::read(qint64 count) {
    QByteArray bytes;
    if (fd_ < 0 || count <= 0 || position_ >= size_) return bytes;
    bytes.resize(qsizetype(std::min(count, size_ - position_)));
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::pread(fd_, bytes.data() + filled, size_t(bytes.size() - filled), position_);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += got;
        position_ += got;
    }
    bytes.truncate(filled);
    return bytes;
}

}  // namespace render
