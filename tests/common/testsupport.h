#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <optional>

// Points $HOME at a fresh temporary folder for the life of the object.
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::optional<QByteArray> m_previous;
};

// Points the standard user defaults at a fresh temporary file for the life of the object.
class TemporaryDefaults
{
public:
    TemporaryDefaults();
    ~TemporaryDefaults();
    TemporaryDefaults(const TemporaryDefaults &) = delete;
    TemporaryDefaults &operator=(const TemporaryDefaults &) = delete;

    QString filePath() const;

private:
    QTemporaryDir m_dir;
    QString m_previousPath;
};

// Writes `contents` to `path`, creating folders; returns false on failure.
bool writeFile(const QString &path, const QByteArray &contents);
QByteArray readFile(const QString &path);

// The room left on the file system in the tests of writes that do not fit: none, a little, and
// on either side of the 16 KB that Qt's file buffer holds, up to a large project's size.
inline constexpr qint64 fullDiskRooms[] = {0, 100, 4 * 1024, 15 * 1024, 20 * 1024, 3 * 1024 * 1024};
// What such a test writes: more than the room.
inline qint64 moreThan(qint64 room)
{
    return room + 10 * 1024;
}

// Runs `body` in a forked child process whose files cannot grow past `room` bytes, as on a file
// system with that much room left: a write past it fails (EFBIG, with SIGXFSZ ignored), without
// mounting anything. `body` returns what went wrong, empty when everything held; the result is
// that text, or how the child ended when it did not return. The child has the calling thread
// only: whatever waits there for another thread (painting does) waits forever.
QString inChildWithRoom(qint64 room, const std::function<QString()> &body);
// Lifts the limit that inChildWithRoom set, for a body that goes on as after room was made.
void liftFileSizeLimit();

// Runs `body` in a forked child process and kills it (SIGKILL) as soon as `moment` returns true,
// which is asked again and again while the child runs; returns once the child is gone.
void killWhen(const std::function<bool()> &moment, const std::function<void()> &body);
// What the entries in `folder` are: their names, sizes and modification times.
QStringList folderState(const QString &folder);
