/*
 * Drives whole deployments of small projects into a temporary folder and checks both what the
 * reporter hears and what is left on disk. Recorder stores each progress value and message in
 * order, plus the finished result; DeployPipeline gives each test a fresh root with a media folder
 * for sources and an out folder as destination, and written() lists everything under out so a
 * failure can be shown to leave nothing. The cases cover step order and progress values,
 * validation order, media their component cannot show, name collisions, bundle naming, cleanup
 * after failures at each step, killed and out-of-space deployments, leftover working folders and
 * publishing races.
 */
#include "deploy/deployjob.h"

#include "deploy/deploybundle.h"
#include "deploy/deploymentdatafile.h"
#include "deploytestsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace DeployTest;

// Keeps every report in order; finishedCount lets deploy() check that finished arrives exactly
// once.
struct Recorder : DeployReporter
{
    void progressReported(double progress, const QString &message) override
    {
        values.append(progress);
        log.append(message);
    }
    void finished(const DeployResult &r) override
    {
        result = r;
        ++finishedCount;
    }

    QList<double> values;
    QStringList log;
    DeployResult result;
    int finishedCount = 0;
};

class DeployPipeline : public ::testing::Test
{
protected:
    // Each test starts with an empty out folder under its own temporary root; media go to a
    // sibling folder, so nothing under out comes from the test itself.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(destination())); }

    QString mediaPath(const QString &relative) const { return root.filePath("media/" + relative); }
    // Writes mediaBytes(relative, contents) rather than the raw contents and returns the absolute
    // path to put in a component, so later checks compare copies with mediaBytes too.
    QString media(const QString &relative, const QByteArray &contents)
    {
        const QString path = mediaPath(relative);
        EXPECT_TRUE(writeFile(path, mediaBytes(relative, contents)));
        return path;
    }
    QString destination() const { return root.filePath("out"); }
    QString bundle(const QString &name = "Lobby.bundle") const
    {
        return destination() + "/" + name;
    }

    // finishedCount is checked right after run returns, so the whole deployment, finished report
    // included, must happen inside run.
    std::unique_ptr<Recorder> deploy(const KioskProject &p, const DeploySettings &settings = {})
    {
        auto recorder = std::make_unique<Recorder>();
        DeployJob(p, destination(), settings).run(*recorder);
        EXPECT_EQ(recorder->finishedCount, 1);
        return recorder;
    }

    // Every path under the destination folder, relative to it.
    QStringList written() const
    {
        QStringList paths;
        // Hidden and system entries are listed too, so a leftover dot-named working folder or a
        // FIFO shows up; sorting makes the list comparable.
        QDirIterator it(destination(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths.append(QDir(destination()).relativeFilePath(it.next()));
        paths.sort();
        return paths;
    }

    QTemporaryDir root;
};

TEST_F(DeployPipeline, ReportsEveryStepInOrderAndWritesTheBundle)
{
    KioskProject p = projectShowing({media("a/logo.png", "first"), media("b/logo.png", "second")});
    p.screens[0].components.append(
        component(ComponentType::video, {{"videoPath", media("clip.mp4", "movie")}}));
    p.settings.defaultBackground = {.type = BackgroundType::image,
                                    .imagePath = "file://" + media("bg.jpg", "backdrop")};

    const auto run = deploy(p);

    // Four resources, the two logos, the background and the clip, are copied in that order, each
    // logged under its unique name.
    EXPECT_EQ(run->log, QStringList({
                            "Validating project...",
                            "Preparing bundle structure...",
                            "Bundle created: Lobby.bundle",
                            "Indexing resources and resolving name collisions...",
                            "Exporting project data...",
                            "Project data exported successfully",
                            "Copying resources...",
                            "Found 4 resources to copy",
                            "Copied: logo.png",
                            "Copied: logo-2.png",
                            "Copied: bg.jpg",
                            "Copied: clip.mp4",
                            "Resources copied successfully",
                            "Finalizing deployment...",
                            "Deployment completed successfully!",
                        }));
    // One value per message, 15 in all; every Copied line reports 0.76.
    EXPECT_EQ(run->values, QList<double>({0.1, 0.2, 0.3, 0.45, 0.5, 0.6, 0.7, 0.75, 0.76, 0.76,
                                          0.76, 0.76, 0.8, 0.9, 1.0}));
    ASSERT_TRUE(run->result.succeeded) << run->result.errorDescription.toStdString();
    EXPECT_EQ(run->result.bundlePath, bundle());

    // The README lands beside the bundle in the destination, not inside it.
    EXPECT_EQ(written(),
              QStringList({"Lobby.bundle", "Lobby.bundle/Contents",
                           "Lobby.bundle/Contents/Info.plist", "Lobby.bundle/Contents/Resources",
                           "Lobby.bundle/Contents/Resources/StalloraData.xml",
                           "Lobby.bundle/Contents/Resources/bg.jpg",
                           "Lobby.bundle/Contents/Resources/clip.mp4",
                           "Lobby.bundle/Contents/Resources/logo-2.png",
                           "Lobby.bundle/Contents/Resources/logo.png", "README.txt"}));
    const QString resources = bundle() + "/Contents/Resources/";
    EXPECT_EQ(readFile(resources + "logo.png"), mediaBytes("logo.png", "first"));
    EXPECT_EQ(readFile(resources + "logo-2.png"), mediaBytes("logo.png", "second"));
    EXPECT_EQ(readFile(resources + "bg.jpg"), mediaBytes("bg.jpg", "backdrop"));
    const QByteArray data = readFile(resources + "StalloraData.xml");
    // The property is rewritten to the copy's path under Resources/, with the second logo's unique
    // name.
    EXPECT_TRUE(data.contains(R"(<property name="imagePath" value="Resources/logo-2.png"/>)"));
    EXPECT_TRUE(data.contains(R"(imagePath="Resources/bg.jpg"/>)"));
    // The player reads the password from the data file; nothing else carries it.
    EXPECT_TRUE(data.contains("<deployPassword>s3cret-pw</deployPassword>"));
    // Nor does any progress message carry it.
    EXPECT_FALSE(run->log.join('\n').contains("s3cret-pw"));
}

// Each case breaks a fresh project in two ways and expects the error of the check run first: name,
// then password, then screens, then resource files. A validation failure reports only 0.1 and
// creates nothing, not even the bundle folder.
TEST_F(DeployPipeline, ValidationFailsFirstTestInOrderAndWritesNothing)
{
    const QString missing = mediaPath("gone.png");
    const struct
    {
        const char *description;
        std::function<void(KioskProject &)> change;
        QString error;
    } cases[] = {
        {"empty name before empty password",
         [](KioskProject &p) {
             p.metadata.name.clear();
             p.settings.deployPassword.clear();
         },
         "Project name is invalid or empty"},
        {"a blank name passes; empty password before no screens",
         [](KioskProject &p) {
             // Spaces alone pass as a name here, although cleanedName later turns them into
             // KioskProject.
             p.metadata.name = "   ";
             p.settings.deployPassword.clear();
             p.screens.clear();
         },
         "Deploy password is required"},
        {"no screens before a missing file",
         [&](KioskProject &p) {
             p.screens.clear();
             p.settings.defaultBackground = {.type = BackgroundType::image, .imagePath = missing};
         },
         "Project must have at least one screen"},
        {"the first missing file in path order",
         [&](KioskProject &p) {
             // Neither file exists and the screen named Later comes first, yet the error names
             // Start: mediaPath("gone.png") sorts before mediaPath("z.png"), so files are checked
             // in path order rather than screen order.
             p.screens = {
                 screen("Later",
                        {component(ComponentType::image, {{"imagePath", mediaPath("z.png")}})}),
                 screen("Start", {component(ComponentType::video, {{"videoPath", missing}})})};
         },
         "Resource not found: Video on screen 'Start'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        KioskProject p = project();
        c.change(p);
        const auto run = deploy(p);
        EXPECT_FALSE(run->result.succeeded);
        EXPECT_EQ(run->result.errorDescription, c.error);
        EXPECT_EQ(run->log, QStringList{"Validating project..."});
        EXPECT_EQ(run->values, QList<double>{0.1});
        EXPECT_EQ(written(), QStringList());
    }
}

// A PNG chunk: length, type, data and checksum.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    // Writes a 32-bit value as four bytes, most significant first, as PNG stores its numbers.
    const auto bigEndian = [](quint32 value) {
        QByteArray bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((value >> shift) & 0xff));
        return bytes;
    };
    // A bitwise CRC over type and data, started at all ones and inverted before it is appended;
    // the length counts the data alone.
    quint32 crc = 0xffffffff;
    for (char byte : type + data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    return bigEndian(quint32(data.size())) + type + data + bigEndian(~crc);
}

// A PNG whose header announces `width` × `height` pixels, with no picture data.
QByteArray pngHeader(quint32 width, quint32 height)
{
    // Width and height go big-endian into IHDR, followed by an empty IDAT and IEND, so only the
    // announced size can decide whether the picture is accepted.
    QByteArray header;
    for (quint32 value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((value >> shift) & 0xff));
    header.append("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlacing
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", {}) +
           pngChunk("IEND", {});
}

// A file that exists but is not what its component shows counts as missing: a document cannot
// get a private file copied into a bundle by naming it as a picture or a video. A Video plays
// sound alone as well.
TEST_F(DeployPipeline, MediaThatTheirComponentCannotShowCountAsMissing)
{
    const QString image = "Resource not found: Image on screen 'Start'";
    const QString video = "Resource not found: Video on screen 'Start'";
    // An empty error means the deployment must succeed. The file name does not decide: bytes made
    // for a picture and saved as still.mp4 are refused as a video, while a sound saved as tune.mp4
    // is accepted. A 100000 by 100000 header is refused and a 4096 by 4096 one passes, though
    // neither holds picture data.
    const struct
    {
        const char *description;
        ComponentType type;
        QString name;
        QByteArray contents;
        QString error;
    } cases[] = {
        {"text as a picture", ComponentType::image, "passwd", "root:x:0:0:root:/root:/bin/sh\n",
         image},
        {"an empty file as a picture", ComponentType::image, "empty.png", "", image},
        {"a picture beyond the decoding limit", ComponentType::image, "huge.png",
         pngHeader(100000, 100000), image},
        {"a picture as a video", ComponentType::video, "still.mp4", mediaBytes("a.png", "x"),
         video},
        {"text as a video", ComponentType::video, "notes.mov", "just words", video},
        {"a video as a picture", ComponentType::image, "clip.png", mediaBytes("a.mp4", "x"), image},
        // The player plays a sound alone, so a Video may name one.
        {"a WAV sound as a video",
         ComponentType::video,
         "chime.wav",
         QByteArray("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0", 24),
         {}},
        {"an MP3 sound as a video",
         ComponentType::video,
         "voice.mp3",
         QByteArray("ID3\x04\0\0\0\0\0\0", 10),
         {}},
        {"a sound named as a video",
         ComponentType::video,
         "tune.mp4",
         QByteArray("fLaC\0\0\0\x22", 8),
         {}},
        {"a picture of a modest size", ComponentType::image, "fine.png", pngHeader(4096, 4096), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        // Each case starts from an empty destination, so written() shows only what this case left.
        QDir(destination()).removeRecursively();
        QDir().mkpath(destination());
        const QString path = mediaPath(c.name);
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(writeFile(path, c.contents));
        // Images are referred to by imagePath and Videos by videoPath.
        const QString key = c.type == ComponentType::video ? "videoPath" : "imagePath";
        const auto run = deploy(project({screen("Start", {component(c.type, {{key, path}})})}));
        if (c.error.isEmpty()) {
            EXPECT_TRUE(run->result.succeeded) << run->result.errorDescription.toStdString();
            continue;
        }
        EXPECT_FALSE(run->result.succeeded);
        EXPECT_EQ(run->result.errorDescription, c.error);
        EXPECT_EQ(written(), QStringList());
    }

    // One picture referred to by an Image and by a Video is refused for the Video.
    QDir(destination()).removeRecursively();
    QDir().mkpath(destination());
    const QString picture = media("both.png", "x");
    const auto run = deploy(
        project({screen("Start", {component(ComponentType::video, {{"videoPath", picture}}),
                                  component(ComponentType::image, {{"imagePath", picture}})})}));
    // The whole deployment fails, even though the Image alone would accept the file.
    EXPECT_FALSE(run->result.succeeded);
    EXPECT_EQ(written(), QStringList());
}

// Folders, FIFOs, devices and a path ending in .. after a file name are reported missing whatever
// they are called. Files whose names clash with the data file's name or with each other only in
// letter case are copied under new names: the second of Logo.PNG and logo.png becomes logo-2.png,
// and a media file named like the data file in any letter case gets -2 before its extension.
TEST_F(DeployPipeline, HostileMediaFailOrGetTheirOwnNames)
{
    const struct
    {
        const char *description;
        std::function<QStringList()> references;
        // Unique name -> contents for a deployment that succeeds; empty for a missing resource.
        QMap<QString, QByteArray> copies;
    } cases[] = {
        {"a folder",
         [&] {
             QDir().mkpath(mediaPath("folder.png"));
             return QStringList{mediaPath("folder.png")};
         },
         {}},
        {"a FIFO",
         [&] {
             QDir().mkpath(mediaPath(""));
             ::mkfifo(QFile::encodeName(mediaPath("pipe.mp4")).constData(), 0600);
             return QStringList{mediaPath("pipe.mp4")};
         },
         {}},
        {"a device", [] { return QStringList{"/dev/zero"}; }, {}},
        {"dot-dot", [&] { return QStringList{media("x.png", "x") + "/.."}; }, {}},
        {"the data file's name",
         [&] { return QStringList{media("StalloraData.xml", "<media/>")}; },
         {{"StalloraData-2.xml", "<media/>"}}},
        {"names that differ in letter case",
         [&] {
             return QStringList{media("x/Logo.PNG", "upper"), media("y/logo.png", "lower"),
                                media("z/stalloradata.XML", "xml")};
         },
         {{"Logo.PNG", "upper"}, {"logo-2.png", "lower"}, {"stalloradata-2.XML", "xml"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        QDir(destination()).removeRecursively();
        QDir().mkpath(destination());
        // references() runs here, so each case creates its media inside the loop.
        const auto run = deploy(projectShowing(c.references()));

        if (c.copies.isEmpty()) {
            EXPECT_FALSE(run->result.succeeded);
            EXPECT_EQ(run->result.errorDescription, "Resource not found: Image on screen 'Start'");
            EXPECT_EQ(written(), QStringList());
            continue;
        }
        ASSERT_TRUE(run->result.succeeded) << run->result.errorDescription.toStdString();
        const QDir resources(bundle() + "/Contents/Resources");
        // The data file plus each unique name, sorted to match entryList's name order.
        QStringList expected = c.copies.keys();
        expected.append("StalloraData.xml");
        expected.sort();
        EXPECT_EQ(resources.entryList(QDir::Files, QDir::Name), expected);
        for (auto it = c.copies.cbegin(); it != c.copies.cend(); ++it)
            EXPECT_EQ(readFile(resources.filePath(it.key())), mediaBytes(it.key(), it.value()));
        // The generated data file keeps its own name; the media file of that name went to its -2
        // copy.
        EXPECT_TRUE(readFile(resources.filePath("StalloraData.xml")).startsWith("<?xml"));
    }
}

TEST_F(DeployPipeline, TakenBundleNamesGetTheNextNumber)
{
    // A folder and a plain file each take a name, so the deployment skips to -3.
    ASSERT_TRUE(QDir().mkpath(bundle("Lobby.bundle")));
    ASSERT_TRUE(writeFile(bundle("Lobby-2.bundle"), "a plain file"));
    KioskProject p = project();
    // Surrounding spaces and tabs are dropped from the bundle name.
    p.metadata.name = "  Lobby\t";
    // XML cannot carry U+FFFF at all; it is left out.
    p.metadata.version = "1.0 & <beta>" + QString(QChar(0xFFFF));

    const auto run = deploy(p);

    ASSERT_TRUE(run->result.succeeded) << run->result.errorDescription.toStdString();
    EXPECT_EQ(run->result.bundlePath, bundle("Lobby-3.bundle"));
    EXPECT_EQ(run->log.at(2), "Bundle created: Lobby-3.bundle");
    // With no resources, the copy step reports a count of 0 and then success, as log entries 7 and
    // 8.
    EXPECT_EQ(run->log.mid(7, 2),
              QStringList({"Found 0 resources to copy", "Resources copied successfully"}));

    // The property list names the bundle without its number.
    QXmlStreamReader plist(readFile(bundle("Lobby-3.bundle") + "/Contents/Info.plist"));
    QMap<QString, QString> entries;
    QString key;
    // Pairs each string with the key read before it.
    while (!plist.atEnd()) {
        if (plist.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (plist.name() == u"key")
            key = plist.readElementText();
        else if (plist.name() == u"string")
            entries.insert(key, plist.readElementText());
    }
    ASSERT_FALSE(plist.hasError()) << plist.errorString().toStdString();
    // The version comes back with & and < as text and without U+FFFF.
    EXPECT_EQ(entries, (QMap<QString, QString>{
                           {"CFBundleIdentifier", "com.quintrel.stallora.bundle"},
                           {"CFBundleName", "Lobby"},
                           {"CFBundlePackageType", "BNDL"},
                           {"CFBundleShortVersionString", "1.0 & <beta>"},
                           {"CFBundleVersion", "1.0 & <beta>"},
                       }));
}

// Any whitespace, Unicode spaces, line separators and U+0085 included, collapses into one space
// and is trimmed; slashes, colons and other control characters such as U+0001 and U+007F become
// dashes. Each dot in a leading run becomes a dash while later dots stay, so " .hidden" is trimmed
// to ".hidden" and becomes "-hidden". A blank name gives KioskProject.
TEST(DeployBundle, CleanedNamesAreAlwaysOneValidFolderName)
{
    const struct
    {
        QString projectName;
        QString cleaned;
    } cases[] = {
        {"  My   Kiosk / Lobby: 1", "My Kiosk - Lobby- 1"},
        {"   ", "KioskProject"},
        {"", "KioskProject"},
        {"a\nb\r\n\tc", "a b c"},
        {QString::fromUtf8("\u00A0Caf\u00E9\u2003\u2028Nord\u3000"),
         QString::fromUtf8("Caf\u00E9 Nord")},
        {QString("x") + QChar(0x01) + "y" + QChar(0x7F) + "z" + QChar(0x85) + "!", "x-y-z !"},
        {"Kiosk/Lobby:\n1\a", "Kiosk-Lobby- 1-"},
        {"..", "--"},
        {" .hidden", "-hidden"},
        {"...a.b.", "---a.b."},
        {"a..", "a.."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeployBundle::cleanedName(c.projectName), c.cleaned)
            << c.projectName.toStdString();
}

// Names that would hide the bundle or leave the destination get dashes, and only names too long
// for the file system fail. With 249 letters the bundle name is 249 + 7 = 256 bytes, one over the
// 255-byte limit, while the working folder, a dot, the letters and .part, is exactly 255 bytes.
TEST_F(DeployPipeline, ProjectNamesNeverGiveAHiddenOrForeignBundle)
{
    const struct
    {
        QString projectName;
        QString bundle; // none: the platform refuses the name
    } cases[] = {
        {"..", "--.bundle"},
        {".hidden", "-hidden.bundle"},
        {QString(300, 'n'), {}},
        // Only the final name is too long.
        {QString(249, 'n'), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.projectName.toStdString());
        KioskProject p = project();
        p.metadata.name = c.projectName;
        const auto run = deploy(p);
        if (c.bundle.isEmpty()) {
            EXPECT_FALSE(run->result.succeeded);
            EXPECT_EQ(run->result.errorDescription, qt_error_string(ENAMETOOLONG));
            EXPECT_EQ(written(), QStringList());
        } else {
            ASSERT_TRUE(run->result.succeeded) << run->result.errorDescription.toStdString();
            EXPECT_EQ(run->result.bundlePath, bundle(c.bundle));
            EXPECT_TRUE(written().contains(c.bundle + "/Contents/Info.plist"));
        }
        ASSERT_TRUE(QDir(destination()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(destination()));
    }
    // Afterwards the root holds only out, so no name such as .. put a bundle beside it.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"out"});
}

// A destination that is missing or is a file fails with the system's error while preparing, at
// 0.2, and a missing destination is not created.
TEST_F(DeployPipeline, FailureBeforeTheBundleExistsLeavesNothing)
{
    const struct
    {
        const char *description;
        QString destination;
        int error;
    } cases[] = {
        {"missing folder", root.filePath("nowhere"), ENOENT},
        {"a file", media("file", "x"), ENOTDIR},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        Recorder run;
        DeployJob(project(), c.destination, {}).run(run);
        EXPECT_EQ(run.result.errorDescription, qt_error_string(c.error));
        EXPECT_EQ(run.log.constLast(), "Preparing bundle structure...");
        EXPECT_EQ(run.values.constLast(), 0.2);
    }
    EXPECT_FALSE(QFileInfo::exists(root.filePath("nowhere")));
}

// 251 letters plus .png make a 255-byte name that fits, so the first copy succeeds and is logged;
// the second becomes 251 letters, -2 and .png, 257 bytes, and fails. The bundle made so far is
// removed.
TEST_F(DeployPipeline, FailedCopyTakesTheBundleAway)
{
    // The second file's unique name grows past the file system's limit of 255 bytes.
    const QString longName = QString(251, 'n') + ".png";
    const auto run =
        deploy(projectShowing({media("a/" + longName, "one"), media("b/" + longName, "two")}));

    EXPECT_FALSE(run->result.succeeded);
    EXPECT_TRUE(run->result.errorDescription.contains(qt_error_string(ENAMETOOLONG)))
        << run->result.errorDescription.toStdString();
    EXPECT_EQ(run->log.constLast(), "Copied: " + longName);
    EXPECT_EQ(written(), QStringList());
}

// A README.txt that is a link to an outside file is replaced by a regular file without the target
// being written; a folder in its place fails the deployment with EISDIR at the finalizing step,
// and the bundle is taken away, leaving only that folder.
TEST_F(DeployPipeline, ReadMeReplacesALinkButNoFolderAndNeverWritesOutside)
{
    const QString outside = media("private.txt", "private");
    const QByteArray privateBytes = readFile(outside);
    const QString readme = destination() + "/README.txt";
    const struct
    {
        const char *description;
        std::function<bool()> make;
        int error; // 0: the deployment succeeds
    } cases[] = {
        {"link to a file outside", [&] { return QFile::link(outside, readme); }, 0},
        {"folder", [&] { return QDir().mkpath(readme); }, EISDIR},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        ASSERT_TRUE(c.make());
        const auto run = deploy(projectShowing({media("a.png", "a")}));

        EXPECT_EQ(readFile(outside), privateBytes);
        if (c.error) {
            EXPECT_FALSE(run->result.succeeded);
            EXPECT_EQ(run->result.errorDescription, qt_error_string(c.error));
            EXPECT_EQ(run->log.constLast(), "Finalizing deployment...");
            EXPECT_EQ(written(), QStringList{"README.txt"});
        } else {
            EXPECT_TRUE(run->result.succeeded) << run->result.errorDescription.toStdString();
            EXPECT_FALSE(QFileInfo(readme).isSymLink());
            EXPECT_TRUE(readFile(readme).contains("Lobby.bundle"));
        }
        ASSERT_TRUE(QDir(destination()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(destination()));
    }
}

// Whatever is visible in the destination at each step of the deployment.
struct VisibleEntries : Recorder
{
    explicit VisibleEntries(QString folder) : folder(std::move(folder)) {}
    void progressReported(double progress, const QString &message) override
    {
        Recorder::progressReported(progress, message);
        // Without QDir::Hidden, a dot-named working folder does not appear here.
        seen.append(QDir(folder)
                        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                        .join(u' '));
    }

    QString folder;
    QStringList seen;
};

// Every report but the last sees an empty destination; the last sees the bundle and README after a
// success and nothing after a failed copy.
TEST_F(DeployPipeline, NoBundleIsVisibleUntilItIsComplete)
{
    const QString longName = QString(251, 'n') + ".png";
    const struct
    {
        const char *description;
        KioskProject project;
        QString last; // what the last report sees
    } cases[] = {
        {"success", projectShowing({media("a.png", "a")}), "Lobby.bundle README.txt"},
        // The second file's unique name grows past the file system's limit.
        {"failed copy",
         projectShowing({media("a/" + longName, "one"), media("b/" + longName, "two")}), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        VisibleEntries run(destination());
        DeployJob(c.project, destination(), {}).run(run);

        ASSERT_FALSE(run.seen.isEmpty());
        EXPECT_EQ(run.seen.mid(0, run.seen.size() - 1),
                  QStringList(run.seen.size() - 1, QString()));
        EXPECT_EQ(run.seen.constLast(), c.last);
        // No hidden working folder is left in either case.
        EXPECT_EQ(written().filter(QRegularExpression("^\\.")), QStringList());
        ASSERT_TRUE(QDir(destination()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(destination()));
    }
}

// Killed at any moment, a deployment leaves only complete bundles in sight; its working folder
// stays hidden.
TEST_F(DeployPipeline, AKilledDeploymentLeavesNoVisibleHalfBundle)
{
    // Files of 2 MB and 3 MB give the copy step a share of the deployment's time for kills to land
    // in.
    const QStringList sources{media("a.png", QByteArray(2 * 1024 * 1024, 'a')),
                              media("b.png", QByteArray(3 * 1024 * 1024, 'b'))};
    const KioskProject p = projectShowing(sources);
    // A bundle counts as complete only with its property list, its data file and both copies equal
    // to their sources.
    const auto complete = [&](const QString &bundle) {
        const QDir resources(bundle + "/Contents/Resources");
        return QFileInfo::exists(bundle + "/Contents/Info.plist") &&
               QFileInfo::exists(resources.filePath("StalloraData.xml")) &&
               readFile(resources.filePath("a.png")) == readFile(sources[0]) &&
               readFile(resources.filePath("b.png")) == readFile(sources[1]);
    };

    // The kills fall at moments spread over a whole deployment after it first touches the
    // folder, as long as one takes on this machine now.
    const auto startAfresh = [&] {
        return QDir(destination()).removeRecursively() && QDir().mkpath(destination());
    };
    ASSERT_TRUE(deploy(p)->result.succeeded); // the first one also loads the image readers
    ASSERT_TRUE(startAfresh());
    QElapsedTimer clock;
    clock.start();
    // span is how long one full deployment takes here.
    ASSERT_TRUE(deploy(p)->result.succeeded);
    const qint64 span = clock.nsecsElapsed();
    ASSERT_TRUE(startAfresh());
    // Kill k lands k/16 of span after the folder first changes, so kill 0 comes as soon as
    // anything appears.
    const int kills = 16;
    for (int kill = 0; kill < kills; ++kill) {
        const QStringList before = folderState(destination());
        QElapsedTimer sinceTouched;
        killWhen(
            [&] {
                // The timer starts at the first check that finds the folder different from before.
                if (!sinceTouched.isValid() && folderState(destination()) != before)
                    sinceTouched.start();
                return sinceTouched.isValid() && sinceTouched.nsecsElapsed() >= span * kill / kills;
            },
            [&] {
                // Deployments repeat without end, so only the kill stops this.
                for (;;) {
                    Recorder recorder;
                    DeployJob(p, destination(), {}).run(recorder);
                }
            });
        // Apart from README.txt, every visible entry must be a complete bundle.
        QStringList visible =
            QDir(destination()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        visible.removeOne("README.txt");
        for (const QString &entry : visible)
            EXPECT_TRUE(complete(bundle(entry))) << "kill " << kill << ": " << entry.toStdString();
        ASSERT_TRUE(startAfresh());
    }
}

// A deployment onto a file system with less room than it needs fails with the system's reason
// and takes away what it wrote.
TEST_F(DeployPipeline, ADeploymentThatDoesNotFitFailsAndLeavesNothing)
{
    // For each amount of room the one media file is larger, so the copy cannot fit; the deployment
    // must fail with the system's EFBIG text, and the returned string is empty only then.
    for (const qint64 room : fullDiskRooms) {
        SCOPED_TRACE(room);
        const KioskProject p = projectShowing({media("big.png", QByteArray(moreThan(room), 'p'))});
        const QString problems = inChildWithRoom(room, [&] {
            Recorder recorder;
            DeployJob(p, destination(), {}).run(recorder);
            if (recorder.result.succeeded)
                return QStringLiteral("the deployment reported success");
            return recorder.result.errorDescription == qt_error_string(EFBIG)
                       ? QString()
                       : "failed with: " + recorder.result.errorDescription;
        });
        EXPECT_EQ(problems.toStdString(), "");
        EXPECT_EQ(written(), QStringList());
    }
}

// The reader refuses a data file over its bound unread, so a bundle holding one would not run.
TEST_F(DeployPipeline, ADataFileTooLargeToBeReadFailsTheDeploymentBeforeItIsWritten)
{
    // Three bytes a character in UTF-8: the text alone is just over the bound.
    const QString text(maxDeployedDataFileBytes / 3 + 1, QChar(0x20AC));
    // The refusal comes while exporting, after the bundle was prepared, and the prepared bundle is
    // removed again.
    const auto run = deploy(project(
        {screen(QStringLiteral("Start"), {component(ComponentType::label, {{"text", text}})})}));

    EXPECT_FALSE(run->result.succeeded);
    EXPECT_EQ(run->result.errorDescription,
              "Project data too large to deploy: 65 MB, at most 64 MB");
    EXPECT_EQ(run->log.constLast(), "Exporting project data...");
    EXPECT_EQ(written(), QStringList());
}

TEST_F(DeployPipeline, LeftoverOfAKilledDeploymentGoesUnlessOneIsRunning)
{
    // A killed deployment leaves its working folder, which nobody holds.
    const QString leftover = destination() + "/.Lobby.part";
    // An unlocked working folder of an earlier Lobby deployment, holding half a data file.
    ASSERT_TRUE(writeFile(leftover + "/Contents/Resources/StalloraData.xml", "<half"));
    // A running deployment holds its own.
    const QString running = destination() + "/.Lobby-2.part";
    ASSERT_TRUE(QDir().mkpath(running));
    // An exclusive, non-blocking flock on the folder holds it the way a running deployment holds
    // its own.
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    // The unheld leftover is removed and the held one stays.
    const auto first = deploy(project());
    ASSERT_TRUE(first->result.succeeded) << first->result.errorDescription.toStdString();
    // Only final names count for the number.
    EXPECT_EQ(first->result.bundlePath, bundle("Lobby.bundle"));
    EXPECT_EQ(written().filter(QRegularExpression("^\\.[^/]*$")), QStringList{".Lobby-2.part"});

    // Once it is no longer held, the next deployment of the name takes it away too.
    ::close(held);
    // Renamed to the leftover name after release, it is removed by the next deployment, which gets
    // Lobby-2.bundle because Lobby.bundle now exists.
    ASSERT_TRUE(QFile::rename(running, leftover));
    const auto second = deploy(project());
    ASSERT_TRUE(second->result.succeeded) << second->result.errorDescription.toStdString();
    EXPECT_EQ(second->result.bundlePath, bundle("Lobby-2.bundle"));
    EXPECT_EQ(written().filter(QRegularExpression("^\\.")), QStringList());
}

// create plans the bundle name; a folder made under that name before publish must be kept, so
// publish moves the bundle to the next free number, Lobby-2.bundle, and leaves no hidden working
// folder behind.
TEST(DeployBundle, PublishingNeverReplacesAnEntryThatAppearedMeanwhile)
{
    QTemporaryDir destination;
    DeployBundle::Folders folders;
    QString error;
    ASSERT_TRUE(DeployBundle::create(destination.path(), project(), &folders, &error))
        << error.toStdString();
    EXPECT_EQ(folders.bundle, destination.filePath("Lobby.bundle"));
    // Taken by another writer after the name was planned: even an empty folder is kept.
    ASSERT_TRUE(QDir().mkdir(destination.filePath("Lobby.bundle")));

    ASSERT_TRUE(DeployBundle::publish(&folders, &error)) << error.toStdString();
    EXPECT_EQ(folders.bundle, destination.filePath("Lobby-2.bundle"));
    EXPECT_TRUE(QFileInfo::exists(folders.bundle + "/Contents/Info.plist"));
    EXPECT_TRUE(QDir(destination.filePath("Lobby.bundle")).isEmpty());
    EXPECT_EQ(
        QDir(destination.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({"Lobby-2.bundle", "Lobby.bundle"}));
}

} // namespace
