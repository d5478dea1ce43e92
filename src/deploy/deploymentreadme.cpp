/*
 * Assembles the ReadMe text line by line from the project's name and version, the bundle name and
 * the deploy settings, then writes it beside the bundle. Setting values pass through oneLine(), so
 * each one stays on its own line. write() takes both the target folder and the bundle name from
 * the bundle path.
 */
#include "deploy/deploymentreadme.h"

#include "platform/wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A vendor value fills the rest of its line and no more: each line break in it (a carriage
// return with a line feed counting as one) becomes a space.
QString oneLine(QString value)
{
    // \R matches any Unicode line break and takes a CR LF pair as one break, so "a\r\nb" becomes
    // "a b" and not "a  b".
    static const QRegularExpression lineBreak(QStringLiteral("\\R"));
    return value.replace(lineBreak, QStringLiteral(" "));
}

} // namespace

QString DeploymentReadme::text(const KioskProject &project, const QString &bundleName,
                               const DeploySettings &settings)
{
    QString out;
    // This is a guess at the usual length; a longer text only reallocates.
    out.reserve(1600);
    out += u"Stallora Player \u2013 Deployment Instructions\n";
    // The underline is a fixed thirty-nine characters and is not measured from the title.
    out += QString(39, u'=') + u'\n';
    out += u"\nProject: " + project.metadata.name + u'\n';
    out += u"Bundle:  " + bundleName + u'\n';
    out += u"Version: " + project.metadata.version + u'\n';
    out +=
        u"\n1) Download the Stallora Player\n"
        u"   - In Stallora, open the Help menu and choose \u201CStallora Player Download\u201D\n";
    // The direct-download line appears only when a URL is set; the menu line above it is always
    // written.
    if (!settings.playerDownloadUrl.isEmpty())
        out += u"   - Or download directly: " + oneLine(settings.playerDownloadUrl) + u'\n';
    out += u"\n2) Place the project bundle next to the Player\n";
    out += u"   - Put \u201C" + bundleName +
           u"\u201D in the same folder as the \u201CStallora Player\u201D application\n";
    out +=
        u"   - The Player will automatically detect any .bundle in the same folder and load its\n"
        u"     Contents/Resources/StalloraData.xml and associated media\n"
        u"\n3) Launch the Player\n"
        u"   - Double\u2011click \u201CStallora Player\u201D to start the kiosk\n"
        u"\n4) Exit the Player (password protected)\n"
        u"   - Press Command (\u2318) + Option (\u2325) + P to open the exit dialog\n"
        u"   - Enter the deployment password you set in the project settings\n";
    if (!settings.backupExitPassword.isEmpty())
        out += u"   - Backup/secret password (if needed): " + oneLine(settings.backupExitPassword) +
               u'\n';
    out += u"\n5) Notes\n"
           u"   - Keep the .bundle and the Player application together when copying to a kiosk\n"
           u"   - Do not rename files while the Player is running\n";
    // The blank line only separates the contact lines from the notes; with neither contact set
    // the text ends after the notes rather than on an empty line.
    if (!settings.supportEmail.isEmpty() || !settings.website.isEmpty())
        out += u'\n';
    if (!settings.supportEmail.isEmpty())
        out += u"Support : " + oneLine(settings.supportEmail) + u'\n';
    if (!settings.website.isEmpty())
        out += u"Website: " + oneLine(settings.website) + u'\n';
    return out;
}

bool DeploymentReadme::write(const KioskProject &project, const QString &bundlePath,
                             const DeploySettings &settings, QString *error)
{
    const QFileInfo bundle(bundlePath);
    // The ReadMe goes into the bundle's parent folder, and bundle.fileName() keeps the ".bundle"
    // extension for the text.
    const int failure = WholeFile::write(bundle.dir().filePath(QStringLiteral("README.txt")),
                                         text(project, bundle.fileName(), settings).toUtf8(),
                                         WholeFile::Existing::replaced);
    // A nonzero result is an error code, which qt_error_string turns into the message handed back;
    // zero means the file was written.
    if (failure)
        *error = qt_error_string(failure);
    return failure == 0;
}
