#include "common/modeltestsupport.h"
#include "common/testsupport.h"

#include "model/fileerror.h"
#include "model/projectjson.h"
#include "model/stalloradocument.h"
#include "model/stalloraerror.h"
#include "platform/applogger.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <limits>

namespace {

const QString decodeDetailPrefix = QStringLiteral(
    "The project file could not be decoded and was not modified. Open a backup or contact "
    "support with the original file. Details: ");

QByteArray fullProjectWith(const QStringList &path, const std::optional<QJsonValue> &value)
{
    const QJsonValue root = QJsonDocument::fromJson(fullProjectJson()).object();
    return QJsonDocument(withChange(root, path, value).toObject()).toJson();
}

class DocumentFiles : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString write(const QString &name, const QByteArray &contents) const
    {
        const QString p = path(name);
        EXPECT_TRUE(writeFile(p, contents));
        return p;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST(StalloraDocument, NewDocumentsStartFromTheDefaultProject)
{
    const StalloraDocument document = StalloraDocument::newDocument();
    EXPECT_EQ(document.versionCompatibility, VersionCompatibility::compatible());
    EXPECT_FALSE(document.isLoadedFromDisk);
    ASSERT_EQ(document.project.screens.size(), 1);
    EXPECT_EQ(document.project.screens.first().name, "Menu");
    EXPECT_EQ(document.project.metadata.name, "Untitled Project");

    const StalloraDocument read =
        StalloraDocument::read(std::optional(ProjectJson::encode(document.project)));
    EXPECT_TRUE(read.isLoadedFromDisk);
    EXPECT_EQ(read.project, document.project);
    EXPECT_NE(read, document); // only where it came from differs

    EXPECT_EQ(StalloraDocument::readableContentTypes(),
              QStringList{"com.quintrel.stallora.project"});
    EXPECT_EQ(StalloraDocument::writableContentTypes(), StalloraDocument::readableContentTypes());
}

TEST(StalloraDocument, BlankNamesReadAsUntitledOthersStayAsStored)
{
    const std::pair<QString, QString> cases[] = {
        {"   ", "Untitled Project"}, {"\n", "Untitled Project"},
        {"", "Untitled Project"},    {"\t\u00a0\u2003", "Untitled Project"},
        {"  Lobby  ", "  Lobby  "},  {"Lobby", "Lobby"},
    };
    for (const auto &[stored, opened] : cases) {
        const auto document = StalloraDocument::read(
            std::optional(fullProjectWith({"metadata", "name"}, QJsonValue(stored))));
        EXPECT_EQ(document.project.metadata.name, opened) << stored.toStdString();
    }
}

TEST(StalloraDocument, ReadsAnyVersionAsCompatibleAndKeepsIt)
{
    for (const char *version : {"99.0", "0.1", "not a version"}) {
        QByteArray bytes = fullProjectWith({"metadata", "appVersion"}, QJsonValue(version));
        bytes = QJsonDocument(withChange(QJsonDocument::fromJson(bytes).object(),
                                         {"metadata", "documentVersion"}, QJsonValue(version))
                                  .toObject())
                    .toJson();
        const auto document = StalloraDocument::read(std::optional(bytes));
        EXPECT_EQ(document.versionCompatibility, VersionCompatibility::compatible());
        EXPECT_EQ(document.project.metadata.appVersion, version);
        EXPECT_EQ(document.project.metadata.documentVersion, version);
    }
}

TEST_F(DocumentFiles, WritingStampsTheFileButNotTheDocument)
{
    StalloraDocument document = StalloraDocument::newDocument();
    document.project.metadata.name = "";
    document.project.metadata.modified = Instant{100};
    const StalloraDocument before = document;

    const Instant start = Instant::now();
    const QString file = path("project.kiosk");
    document.writeFile(file);

    EXPECT_EQ(document, before);
    const StalloraDocument reopened = StalloraDocument::readFile(file);
    EXPECT_EQ(reopened.project.metadata.name, "Untitled Project");
    EXPECT_GE(reopened.project.metadata.modified.secondsSinceReferenceDate,
              start.secondsSinceReferenceDate);
    EXPECT_EQ(reopened.project.metadata.created, document.project.metadata.created);
    EXPECT_EQ(reopened.project.screens, document.project.screens);
    EXPECT_EQ(reopened.project.settings, document.project.settings);

    // The stored form is stable: re-encoding what was read gives the file's bytes.
    EXPECT_EQ(ProjectJson::encode(reopened.project), readFile(file));
    // Nothing but the file itself is left behind in the folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"project.kiosk"});
}

TEST_F(DocumentFiles, AFailedWriteLeavesTheOldFileUntouched)
{
    const QString file = write("project.kiosk", fullProjectJson());

    StalloraDocument unencodable = StalloraDocument::newDocument();
    unencodable.project.screens[0].components.append(
        PlacedComponent{.position = {std::numeric_limits<double>::quiet_NaN(), 0}});
    EXPECT_THROW(unencodable.writeFile(file), JsonCodingError);
    EXPECT_EQ(readFile(file), fullProjectJson());

    EXPECT_THROW(StalloraDocument::newDocument().writeFile(path("missing/folder/p.kiosk")),
                 FileError);
    EXPECT_THROW(StalloraDocument::newDocument().writeFile(m_dir.path()), FileError);

    if (geteuid() != 0) { // root writes anywhere
        QDir().mkdir(path("locked"));
        const QString locked = write("locked/p.kiosk", fullProjectJson());
        ::chmod(QFile::encodeName(path("locked")).constData(), 0555);
        try {
            StalloraDocument::newDocument().writeFile(locked);
            ADD_FAILURE() << "wrote into a read-only folder";
        } catch (const FileError &error) {
            EXPECT_EQ(error.code(), FileError::Code::fileWriteNoPermission);
        }
        ::chmod(QFile::encodeName(path("locked")).constData(), 0755);
        EXPECT_EQ(readFile(locked), fullProjectJson());
    }
}

TEST_F(DocumentFiles, SavingOverALinkWritesTheFileItNamesWhichKeepsItsPermissions)
{
    QDir().mkdir(path("real"));
    const QString target = write("real/project.kiosk", fullProjectJson());
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, path("project.kiosk")));

    StalloraDocument::newDocument().writeFile(path("project.kiosk"));

    EXPECT_TRUE(QFileInfo(path("project.kiosk")).isSymLink());
    EXPECT_EQ(StalloraDocument::readFile(target).project.metadata.name, "Untitled Project");
    struct stat written;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(path("real")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"project.kiosk"});

    if (geteuid() != 0) { // root writes anything
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0440), 0);
        const QByteArray before = readFile(target);
        try {
            StalloraDocument::newDocument().writeFile(path("project.kiosk"));
            ADD_FAILURE() << "saved over a read-only file";
        } catch (const FileError &error) {
            EXPECT_EQ(error.code(), FileError::Code::fileWriteNoPermission);
        }
        EXPECT_EQ(readFile(target), before);
    }
}

// A save onto a file system with less room than the document fails with the system's reason
// and leaves the old file byte for byte, small documents (held whole in a file buffer) included.
TEST_F(DocumentFiles, ASaveThatDoesNotFitFailsAndLeavesTheOldFile)
{
    const QString file = write("project.kiosk", fullProjectJson());
    for (const qint64 room : fullDiskRooms) {
        SCOPED_TRACE(room);
        StalloraDocument document = StalloraDocument::readFile(file);
        document.project.metadata.description = QString(moreThan(room), u'x');

        const QString problems = inChildWithRoom(room, [&] {
            try {
                document.writeFile(file);
            } catch (const FileError &error) {
                return error.failureReason() == qt_error_string(EFBIG)
                           ? QString()
                           : "failed for another reason: " + error.failureReason().value_or("");
            }
            return QStringLiteral("the save reported success");
        });
        EXPECT_EQ(problems.toStdString(), "");
        EXPECT_TRUE(readFile(file) == fullProjectJson()) << "the old file changed";
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"project.kiosk"});
    }
}

// Killed at any moment of a save, the file holds one of the saved versions whole.
TEST_F(DocumentFiles, AKilledSaveLeavesTheOldFileOrTheNewOne)
{
    StalloraDocument versions[2] = {StalloraDocument::newDocument(),
                                    StalloraDocument::newDocument()};
    versions[0].project.metadata.description = QString(1024 * 1024, u'a');
    versions[1].project.metadata.description = QString(1536 * 1024, u'b');
    const QString file = path("project.kiosk");
    versions[0].writeFile(file);

    // The kills fall at moments spread over a whole save after it first touches the folder, as
    // long as one takes on this machine now.
    QElapsedTimer clock;
    clock.start();
    versions[1].writeFile(file);
    const qint64 span = clock.nsecsElapsed();
    const int kills = 16;
    for (int kill = 0; kill < kills; ++kill) {
        const QStringList before = folderState(m_dir.path());
        QElapsedTimer sinceTouched;
        killWhen(
            [&] {
                if (!sinceTouched.isValid() && folderState(m_dir.path()) != before)
                    sinceTouched.start();
                return sinceTouched.isValid() && sinceTouched.nsecsElapsed() >= span * kill / kills;
            },
            [&] {
                for (int n = 1;; ++n)
                    versions[n % 2].writeFile(file);
            });
        try {
            const QString description =
                StalloraDocument::readFile(file).project.metadata.description;
            EXPECT_TRUE(description == versions[0].project.metadata.description ||
                        description == versions[1].project.metadata.description)
                << "kill " << kill;
        } catch (const LocalizedError &error) {
            ADD_FAILURE() << "kill " << kill << ": " << error.errorDescription().toStdString();
        }
    }
}

// Files that are no project: each is refused with the application's error, one log line, and
// no crash. The "Details" are the reader's description of what was wrong.
struct BadFile
{
    const char *name;
    std::function<QByteArray()> contents;
    const char *detailContains;
};

void PrintTo(const BadFile &c, std::ostream *os)
{
    *os << c.name;
}

class StalloraDocumentBadFile : public ::testing::TestWithParam<BadFile>
{};

TEST_P(StalloraDocumentBadFile, IsRefusedAsAFileReadError)
{
    const BadFile &c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath("bad.kiosk");
    ASSERT_TRUE(writeFile(file, c.contents()));

    LogCapture log;
    try {
        StalloraDocument::readFile(file);
        FAIL() << "read " << c.name;
    } catch (const StalloraError &error) {
        EXPECT_EQ(error.kind(), StalloraError::Kind::fileReadError);
        EXPECT_TRUE(error.detail().startsWith(decodeDetailPrefix));
        const QString details = error.detail().mid(decodeDetailPrefix.size());
        EXPECT_TRUE(details.contains(QLatin1String(c.detailContains))) << details.toStdString();
        EXPECT_EQ(error.errorDescription(), "Failed to read project file: " + error.detail());
        EXPECT_EQ(log.errorMessages(), QStringList{"Failed to decode project JSON: " + details});
    }
}

namespace {
QByteArray replaced(const char *before, const char *after)
{
    QByteArray bytes = fullProjectJson();
    return bytes.replace(before, after);
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Table, StalloraDocumentBadFile,
    ::testing::Values(
        BadFile{"empty", [] { return QByteArray(); }, "not valid JSON"},
        BadFile{"truncated", [] { return fullProjectJson().left(700); }, "not valid JSON"},
        BadFile{"prose", [] { return QByteArray("Dear kiosk,\n"); }, "not valid JSON"},
        BadFile{"missing member",
                [] {
                    return fullProjectWith({"settings", "showGuides"}, std::nullopt);
                },
                "showGuides"},
        BadFile{"null member",
                [] {
                    return fullProjectWith({"settings", "gridSize"}, QJsonValue());
                },
                "settings.gridSize"},
        BadFile{"kind in lower case", [] { return replaced("\"Text Area\"", "\"text area\""); },
                "componentType"},
        BadFile{"mode in lower case",
                [] { return replaced("\"mode\": \"Vertical\"", "\"mode\": \"vertical\""); },
                "customResolutions[1].mode"},
        BadFile{"braced identifier",
                [] {
                    return replaced("\"22222222-3333-4444-8555-666666666666\"",
                                    "\"{22222222-3333-4444-8555-666666666666}\"");
                },
                "screens[1].id"},
        BadFile{"fractional integer",
                [] { return replaced("\"gridSize\": 16", "\"gridSize\": 20.5"); },
                "settings.gridSize"},
        BadFile{"NaN", [] { return replaced("\"gridSize\": 16", "\"gridSize\": NaN"); },
                "not valid JSON"},
        BadFile{"huge number", [] { return replaced("\"gridSize\": 16", "\"gridSize\": 1e999"); },
                "not valid JSON"},
        BadFile{"deep nesting",
                [] {
                    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
                    return replaced("\"futureField\": {\"ignored\": true}",
                                    ("\"futureField\": " + deep).constData());
                },
                "not valid JSON"},
        BadFile{"50 MB of nothing useful",
                [] { return QByteArray(50 * 1024 * 1024, ' ') + "{\"metadata\": 1}"; },
                "metadata"}),
    [](const auto &info) { return caseName(info.param.name); });

TEST_F(DocumentFiles, ReadsLowerCaseIdentifiersAndLargeUnknownMembers)
{
    // Lower-case identifiers are fine; so is a large member the reader does not know.
    const QByteArray big = QByteArray(50 * 1024 * 1024, 'x');
    const QString file =
        write("big.kiosk", replaced("\"futureField\": {\"ignored\": true}",
                                    ("\"futureField\": \"" + big + "\"").constData()));
    const auto document = StalloraDocument::readFile(file);
    EXPECT_EQ(document.project.screens.first().id.toString(QUuid::WithoutBraces),
              "6f1c2b3a-4d5e-4f60-8a7b-9c0d1e2f3a4b");
}

TEST_F(DocumentFiles, ThingsThatAreNotRegularFilesAreRefusedWithoutLogging)
{
    const QString fifo = path("pipe.kiosk");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkdir(path("folder.kiosk"));

    struct Case
    {
        QString path;
        FileError::Code code;
    };
    const Case cases[] = {
        {path("folder.kiosk"), FileError::Code::fileReadCorruptFile},
        {fifo, FileError::Code::fileReadCorruptFile},
        {QStringLiteral("/dev/zero"), FileError::Code::fileReadCorruptFile},
        {path("absent.kiosk"), FileError::Code::fileReadNoSuchFile},
    };
    LogCapture log;
    for (const Case &c : cases) {
        const auto start = std::chrono::steady_clock::now();
        try {
            StalloraDocument::readFile(c.path);
            ADD_FAILURE() << "read " << c.path.toStdString();
        } catch (const FileError &error) {
            EXPECT_EQ(error.code(), c.code) << c.path.toStdString();
            EXPECT_FALSE(error.errorDescription().isEmpty());
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    try {
        StalloraDocument::read(std::optional<QByteArray>());
        ADD_FAILURE() << "read a document without contents";
    } catch (const FileError &error) {
        EXPECT_EQ(error.code(), FileError::Code::fileReadCorruptFile);
    }
    EXPECT_TRUE(log.records().isEmpty());
}
