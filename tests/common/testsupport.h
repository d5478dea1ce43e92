#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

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
