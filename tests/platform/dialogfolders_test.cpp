/*
 * Tests which folder each file dialog opens in. The order is: beside the current document if that
 * folder exists, else the folder last remembered for that dialog, else the user folder for the
 * dialog kind (Pictures for image, Videos for video, Documents for deployment), else the home
 * itself. FreshUser gives every case a temporary home and fresh defaults, and unsets
 * XDG_CONFIG_HOME so the user folders take their plain defaults under that home. The working
 * folder is moved into a "checkout" folder that must never be the answer.
 */
#include "platform/dialogfolders.h"

#include "common/testsupport.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A fresh home whose XDG user folders are the plain defaults ("~/Pictures" and so on), with
// none of them made yet, and fresh user defaults.
class FreshUser
{
public:
    FreshUser()
    {
        // std::optional separates "was unset" from "was set to an empty value", so the destructor
        // can put back exactly what it found.
        if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
            m_configHome = qgetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~FreshUser()
    {
        // If the variable was unset to begin with, it is left unset.
        if (m_configHome)
            qputenv("XDG_CONFIG_HOME", *m_configHome);
    }
    // A copy would restore the environment variable a second time.
    FreshUser(const FreshUser &) = delete;
    FreshUser &operator=(const FreshUser &) = delete;

    QString home() const { return m_home.path(); }
    // mkpath also makes missing parents. A failure is recorded in the test, but the path is
    // returned either way.
    QString folder(const QString &name) const
    {
        const QString path = m_home.path() + u'/' + name;
        EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
        return path;
    }

private:
    TemporaryHome m_home;
    TemporaryDefaults m_defaults;
    std::optional<QByteArray> m_configHome;
};

} // namespace

TEST(DialogFolders, StartBesideTheDocumentElseWhereTheUserLastChoseElseInTheUsersFolder)
{
    using Dialog = DialogFolders::Dialog;
    // Folders are named relative to the home; "" stands for none.
    const struct
    {
        const char *name;
        Dialog dialog;
        QStringList made;
        // The document path is relative to the home; "" means an untitled document.
        QString document;
        QString remembered;
        QString expected;
    } cases[] = {
        {"saved document",
         Dialog::image,
         {"Projects", "Pictures", "Last"},
         "Projects/Lobby.kiosk",
         "Last",
         "Projects"},
        {"saved document, deploying",
         Dialog::deployDestination,
         {"Projects", "Last"},
         "Projects/Lobby.kiosk",
         "Last",
         "Projects"},
        {"untitled: the last folder chosen", Dialog::video, {"Videos", "Last"}, "", "Last", "Last"},
        {"untitled, nothing chosen yet: Pictures",
         Dialog::image,
         {"Pictures", "Videos"},
         "",
         "",
         "Pictures"},
        {"untitled, nothing chosen yet: Videos",
         Dialog::video,
         {"Pictures", "Videos"},
         "",
         "",
         "Videos"},
        {"untitled, nothing chosen yet: Documents",
         Dialog::deployDestination,
         {"Documents", "Pictures"},
         "",
         "",
         "Documents"},
        {"the last folder chosen was deleted", Dialog::image, {"Pictures"}, "", "Last", "Pictures"},
        {"the document's folder was deleted",
         Dialog::video,
         {"Videos", "Last"},
         "Projects/Lobby.kiosk",
         "Last",
         "Last"},
        {"no user folder either: home", Dialog::deployDestination, {}, "", "Last", ""},
    };
    // Each case builds its own FreshUser, so folders and remembered choices from one case cannot
    // leak into the next.
    for (const auto &c : cases) {
        FreshUser user;
        const QString cwd = user.folder("checkout");
        for (const QString &folder : c.made)
            user.folder(folder);
        // Maps "" to the home itself; the last case therefore expects the home when no user folder
        // exists and the remembered "Last" was never made.
        const auto at = [&](const QString &relative) {
            return relative.isEmpty() ? user.home() : user.home() + u'/' + relative;
        };
        // A remembered folder need not exist: the "deleted" cases remember "Last" without making
        // it, so the next rule has to take over.
        if (!c.remembered.isEmpty())
            DialogFolders::remember(c.dialog, at(c.remembered));
        // The working folder, which a dialog left to itself would open in, is never chosen.
        const QString previous = QDir::currentPath();
        // The working folder is restored before FreshUser is destroyed, so the process never keeps
        // its working folder inside the home that is about to be removed.
        QDir::setCurrent(cwd);
        const QString start =
            DialogFolders::startFolder(c.dialog, c.document.isEmpty() ? "" : at(c.document));
        QDir::setCurrent(previous);
        EXPECT_EQ(start, at(c.expected)) << c.name;
    }
}

TEST(DialogFolders, EachDialogRemembersItsOwnFolder)
{
    // Only video and deployment are remembered. Image still falls back to Pictures, while the
    // other two each return their own folder, so one dialog's choice never changes another's.
    FreshUser user;
    const QString pictures = user.folder("Pictures");
    const QString films = user.folder("films");
    const QString out = user.folder("out");
    DialogFolders::remember(DialogFolders::Dialog::video, films);
    DialogFolders::remember(DialogFolders::Dialog::deployDestination, out);
    EXPECT_EQ(DialogFolders::startFolder(DialogFolders::Dialog::image, ""), pictures);
    EXPECT_EQ(DialogFolders::startFolder(DialogFolders::Dialog::video, ""), films);
    EXPECT_EQ(DialogFolders::startFolder(DialogFolders::Dialog::deployDestination, ""), out);
}
