#include "testsupport.h"

#include "platform/userdefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace {
QString &currentDefaultsPath()
{
    static QString path;
    return path;
}
} // namespace

TemporaryHome::TemporaryHome()
{
    if (qEnvironmentVariableIsSet("HOME"))
        m_previous = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_dir.path()));
}

TemporaryHome::~TemporaryHome()
{
    if (m_previous)
        qputenv("HOME", *m_previous);
    else
        qunsetenv("HOME");
}

TemporaryDefaults::TemporaryDefaults() : m_previousPath(currentDefaultsPath())
{
    currentDefaultsPath() = m_dir.filePath(QStringLiteral("defaults.ini"));
    UserDefaults::setStandardFilePath(currentDefaultsPath());
}

TemporaryDefaults::~TemporaryDefaults()
{
    currentDefaultsPath() = m_previousPath;
    UserDefaults::setStandardFilePath(m_previousPath);
}

QString TemporaryDefaults::filePath() const
{
    return m_dir.filePath(QStringLiteral("defaults.ini"));
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(contents) == contents.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
