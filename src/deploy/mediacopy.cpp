#include "deploy/mediacopy.h"

#include "model/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool reportErrno(QString *error)
{
    *error = qt_error_string(errno);
    return false;
}

// A plain read/write loop, for file systems that cannot copy between each other in the kernel.
bool copyThroughBuffer(int from, int to, QString *error)
{
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return reportErrno(error);
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer.data() + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return reportErrno(error);
            }
            done += put;
        }
    }
}

bool copyContents(int from, int to, QString *error)
{
    // In the kernel where the file systems allow it: no round trip through user memory, and
    // shared blocks where the file system can share them. Unlike QFile::copy, no copy waits for
    // its data to reach the disk; a deployment of many large media would spend most of its time
    // there.
    for (bool first = true;; first = false) {
        const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, size_t(1) << 30, 0);
        if (copied > 0)
            continue;
        if (copied == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (first && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
            return copyThroughBuffer(from, to, error);
        return reportErrno(error);
    }
}

} // namespace

bool MediaCopy::copy(const QString &source, const QString &destination, QString *error)
{
    const auto in = RegularFile::open(source, error);
    if (!in)
        return false;
    struct stat info;
    if (::fstat(in->handle(), &info) != 0)
        return reportErrno(error);

    QTemporaryFile out(QFileInfo(destination).dir().filePath(QStringLiteral(".copy-XXXXXX")));
    if (!out.open()) {
        *error = out.errorString();
        return false;
    }
    if (!copyContents(in->handle(), out.handle(), error))
        return false;
    if (::fchmod(out.handle(), info.st_mode & 0777) != 0)
        return reportErrno(error);
    // Links the unnamed file under its name; never replaces a file that is already there.
    if (!out.rename(destination)) {
        *error = out.errorString();
        return false;
    }
    // The temporary file now is the copy; it must outlive `out`.
    out.setAutoRemove(false);
    return true;
}
