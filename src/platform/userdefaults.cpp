#include "platform/userdefaults.h"

#include "model/numbertext.h"

#include <QSettings>

namespace {
std::unique_ptr<UserDefaults> &standardInstance()
{
    static std::unique_ptr<UserDefaults> instance;
    return instance;
}
QString &standardPath()
{
    static QString path;
    return path;
}
} // namespace

UserDefaults &UserDefaults::standard()
{
    auto &instance = standardInstance();
    if (!instance)
        instance = std::make_unique<UserDefaults>(standardPath());
    return *instance;
}

void UserDefaults::setStandardFilePath(const QString &path)
{
    auto &instance = standardInstance();
    if (instance)
        instance->sync();
    standardPath() = path;
    instance.reset();
}

UserDefaults::UserDefaults(const QString &filePath)
{
    if (filePath.isEmpty())
        m_settings =
            std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                        QStringLiteral("Quintrel"), QStringLiteral("Stallora"));
    else
        m_settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::filePath() const
{
    return m_settings->fileName();
}

bool UserDefaults::contains(const QString &key) const
{
    return m_settings->contains(key);
}

QVariant UserDefaults::value(const QString &key, const QVariant &defaultValue) const
{
    return m_settings->value(key, defaultValue);
}

void UserDefaults::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
}

void UserDefaults::remove(const QString &key)
{
    m_settings->remove(key);
}

QString UserDefaults::string(const QString &key, const QString &defaultValue) const
{
    const QVariant stored = m_settings->value(key);
    return stored.canConvert<QString>() && stored.isValid() ? stored.toString() : defaultValue;
}

bool UserDefaults::boolean(const QString &key, bool defaultValue) const
{
    const QVariant stored = m_settings->value(key);
    if (!stored.isValid())
        return defaultValue;
    // INI files hold text: "true"/"false" as written by QSettings, or a number.
    const QString text = stored.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    const auto number = NumberText::parseDouble(text);
    return number ? *number != 0 : defaultValue;
}

double UserDefaults::number(const QString &key, double defaultValue) const
{
    const QVariant stored = m_settings->value(key);
    if (!stored.isValid())
        return defaultValue;
    if (stored.typeId() == QMetaType::QString)
        return NumberText::toDouble(stored.toString(), defaultValue);
    bool ok = false;
    const double number = stored.toDouble(&ok);
    return ok ? number : defaultValue;
}

QByteArray UserDefaults::data(const QString &key) const
{
    const QVariant stored = m_settings->value(key);
    return stored.typeId() == QMetaType::QByteArray ? stored.toByteArray() : QByteArray();
}

void UserDefaults::sync()
{
    m_settings->sync();
}

UserDefaults::Status UserDefaults::status() const
{
    switch (m_settings->status()) {
    case QSettings::NoError:
        return Status::noError;
    case QSettings::AccessError:
        return Status::accessError;
    case QSettings::FormatError:
        return Status::formatError;
    }
    return Status::accessError;
}
