#include "deploy/deploybundle.h"

#include "deploy/xmltext.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>

namespace {

using XmlText::Mode;

void appendPlistEntry(QString &out, QStringView key, QStringView value)
{
    out += u"\t<key>";
    out += key;
    out += u"</key>\n\t<string>";
    XmlText::appendEscaped(out, value, Mode::plistText);
    out += u"</string>\n";
}

// Creates the first free candidate; its full path, or none with the error.
std::optional<QString> claimFolder(const QString &destinationFolder, const QString &name,
                                   QString *error)
{
    const QDir destination(destinationFolder);
    for (qint64 n = 1;; ++n) {
        const QString suffix = n == 1 ? QString() : u'-' + QString::number(n);
        const QString candidate = destination.filePath(name + suffix + u".bundle");
        // mkdir either creates the folder or reports that something is there, in one step: no
        // other process can slip in between a look and the creation.
        if (::mkdir(QFile::encodeName(candidate).constData(), 0777) == 0)
            return candidate;
        if (errno != EEXIST) {
            *error = qt_error_string(errno);
            return std::nullopt;
        }
    }
}

} // namespace

QString DeployBundle::cleanedName(const QString &projectName)
{
    // Without Unicode properties "\s" matches ASCII white space only.
    const QRegularExpression whiteSpace(QStringLiteral("\\s+"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    QString name = projectName.trimmed();
    name.replace(whiteSpace, QStringLiteral(" "));
    name.replace(u'/', u'-').replace(u':', u'-');
    for (QChar &c : name)
        if (c.category() == QChar::Other_Control)
            c = u'-';
    // A leading dot would hide the bundle from the player and from file browsers, and ".." would
    // name the parent folder itself.
    for (QChar &c : name) {
        if (c != u'.')
            break;
        c = u'-';
    }
    return name.isEmpty() ? QStringLiteral("KioskProject") : name;
}

QByteArray DeployBundle::infoPlist(const QString &bundleName, const QString &version)
{
    QString out;
    out.reserve(512);
    out += u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    appendPlistEntry(out, u"CFBundleIdentifier", u"com.quintrel.stallora.bundle");
    appendPlistEntry(out, u"CFBundleName", bundleName);
    appendPlistEntry(out, u"CFBundlePackageType", u"BNDL");
    appendPlistEntry(out, u"CFBundleShortVersionString", version);
    appendPlistEntry(out, u"CFBundleVersion", version);
    out += u"</dict>\n</plist>\n";
    return out.toUtf8();
}

bool DeployBundle::create(const QString &destinationFolder, const KioskProject &project,
                          Folders *folders, QString *error)
{
    const QString name = cleanedName(project.metadata.name);
    const auto bundle = claimFolder(destinationFolder, name, error);
    if (!bundle)
        return false;
    folders->bundle = *bundle;

    const QString resources = *bundle + u"/Contents/Resources";
    // QDir gives no reason for a failure; the mkdir that failed leaves it in errno.
    errno = 0;
    if (!QDir().mkpath(resources)) {
        *error = qt_error_string(errno ? errno : EIO);
        return false;
    }

    QFile plist(*bundle + u"/Contents/Info.plist");
    const QByteArray contents = infoPlist(name, project.metadata.version);
    if (!plist.open(QIODevice::WriteOnly) || plist.write(contents) != contents.size() ||
        !plist.flush()) {
        *error = plist.errorString();
        return false;
    }
    plist.close();
    folders->resources = resources;
    return true;
}
