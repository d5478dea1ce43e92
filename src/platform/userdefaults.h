#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// The user's stored preferences and bookmark data: flat string keys in one INI file
// (IniSettings), ~/.config/Quintrel/Stallora.ini unless another file is given. A write reaches
// the disk whole or leaves the file as it was; a failed one is logged as an error.
// Keys containing "/" or "\" would address QSettings groups; callers that take keys from
// documents must refuse them (see PathResolver).
class UserDefaults
{
public:
    static UserDefaults &standard();

    // Points the standard store at another file (tests use a temporary one); an empty path
    // returns to the user's own file.
    static void setStandardFilePath(const QString &path);

    explicit UserDefaults(const QString &filePath = {});
    ~UserDefaults();
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    QString filePath() const;

    bool contains(const QString &key) const;
    QVariant value(const QString &key, const QVariant &defaultValue = {}) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

    // Typed readers; a missing or unconvertible value gives the default.
    QString string(const QString &key, const QString &defaultValue = {}) const;
    bool boolean(const QString &key, bool defaultValue = false) const;
    double number(const QString &key, double defaultValue = 0) const;
    QByteArray data(const QString &key) const;

    // Writes pending changes to the file and reads changes made by other processes; status()
    // tells whether that worked. Changes are also written by themselves, on the next turn of
    // the event loop, through the same path, and when the object ends (at exit, for the
    // standard one). Changes that a failed sync could not write stay pending for all three.
    void sync();

    enum class Status
    {
        noError,
        // The file could not be written or read; what was not written is tried again on the
        // next sync.
        accessError,
    };
    // How the last sync went (before the first one: the first reading of the file).
    Status status() const;

private:
    std::unique_ptr<QSettings> m_settings;
    Status m_status = Status::noError;
    // Changed since the last sync that reached the file; a deferred write finds nothing to do
    // after an explicit one, and the end of the object writes what is left.
    bool m_changed = false;
};
