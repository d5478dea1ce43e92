#include "platform/userdefaults.h"

#include "model/numbertext.h"
#include "platform/applogger.h"
#include "platform/inisettings.h"

#include <QEvent>
#include <QSettings>

#include <functional>

namespace {

// QSettings writes its changes by itself on the next turn of the event loop. This one hands that
// write to its owner, so that every write goes through UserDefaults::sync and a failure is seen.
class SettingsFile : public QSettings
{
public:
    // The user's own file.
    explicit SettingsFile(std::function<void()> write)
        : QSettings(IniSettings::format(), QSettings::UserScope, QStringLiteral("Quintrel"),
                    QStringLiteral("Stallora")),
          m_write(std::move(write))
    {}
    SettingsFile(const QString &filePath, std::function<void()> write)
        : QSettings(filePath, IniSettings::format()), m_write(std::move(write))
    {}

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QSettings::event(event);
        m_write();
        return true;
    }

private:
    std::function<void()> m_write;
};

UserDefaults::Status statusOf(const QSettings &settings)
{
    return settings.status() == QSettings::NoError ? UserDefaults::Status::noError
                                                   : UserDefaults::Status::accessError;
}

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
    const auto write = [this] {
        if (m_changed)
            sync();
    };
    if (filePath.isEmpty())
        m_settings = std::make_unique<SettingsFile>(write);
    else
        m_settings = std::make_unique<SettingsFile>(filePath, write);
    m_status = statusOf(*m_settings);
}

UserDefaults::~UserDefaults()
{
    // QSettings writes at its end only what changed since its last sync, whether or not that
    // sync reached the file. Nothing is logged: the logger may already be gone at exit.
    if (m_changed)
        m_settings->sync();
}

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
    m_changed = true;
}

void UserDefaults::remove(const QString &key)
{
    m_settings->remove(key);
    m_changed = true;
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
    if (m_settings->status() == QSettings::NoError) {
        m_status = Status::noError;
        m_changed = false;
        return;
    }
    // QSettings keeps the first error it met for the life of the object. Another object on the
    // same file shares the changes not written yet: making it writes what the sync above could
    // not, and its status is what this sync came to.
    const QSettings check(m_settings->fileName(), IniSettings::format());
    m_status = statusOf(check);
    // What was not written waits for the next sync, deferred or asked for, and the end.
    m_changed = m_status != Status::noError;
    if (m_changed)
        AppLogger::shared().error(QStringLiteral("The settings file could not be written: ") +
                                  m_settings->fileName());
}

UserDefaults::Status UserDefaults::status() const
{
    return m_status;
}
