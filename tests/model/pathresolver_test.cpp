#include "model/pathresolver.h"

#include "common/testsupport.h"
#include "platform/applogger.h"
#include "platform/bookmarkstore.h"
#include "platform/userdefaults.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class PathResolverTest : public ::testing::Test
{
protected:
    // Every expected path is built from home.path(), so the test stops at once if the home folder
    // is not the temporary one.
    void SetUp() override { ASSERT_EQ(QDir::homePath(), home.path()); }

    QString inHome(const QString &relative) const { return home.path() + '/' + relative; }

    // Writes a file under the home folder and returns its path.
    QString makeFile(const QString &relative, const QByteArray &contents = "x") const
    {
        const QString path = inHome(relative);
        // EXPECT is used rather than ASSERT, since gtest's ASSERT macros work only in functions
        // that return void.
        EXPECT_TRUE(writeFile(path, contents));
        return path;
    }

    QString bookmark(const QString &path) const
    {
        return PathResolver::createBookmark(QUrl::fromLocalFile(path));
    }

    // Reads the user defaults back from their file, as a later run would.
    void reloadDefaults() const { UserDefaults::setStandardFilePath(defaults.filePath()); }

    QStringList storedKeys() const
    {
        // Syncing first puts what UserDefaults holds into the file before a separate QSettings
        // reads that file.
        UserDefaults::standard().sync();
        return QSettings(defaults.filePath(), QSettings::IniFormat).allKeys();
    }

    // The error lines logged while `action` runs.
    template<typename Action>
    QStringList errorsDuring(Action action) const
    {
        // The capture collects only while it is alive, so the action runs inside its lifetime.
        LogCapture capture;
        action();
        return capture.errorMessages();
    }

    // Declared before the defaults, so it is built first and torn down last.
    TemporaryHome home;
    TemporaryDefaults defaults;
};

TEST_F(PathResolverTest, ResolvesEachReferenceForm)
{
    const QString h = home.path();
    const struct
    {
        QString reference;
        QString path;
    } cases[] = {
        {"", ""},
        {"/a/b/../c", "/a/c"},
        {"/a/./b//c/", "/a/b/c"},
        {"/a/../../b", "/b"},
        {"/..", "/"},
        {"/", "/"},
        {"./media/a.png", h + "/media/a.png"},
        {"media/a.png", h + "/media/a.png"},
        {"./", h},
        {"./a//b/", h + "/a/b"},
        {"./../x", h + "/../x"},
        {"~/pics/a.png", h + "/pics/a.png"},
        {"~", h + "/~"},
        {"file:///tmp/a%20b/../c.png", "/tmp/a b/../c.png"},
        // Not valid URLs: taken as relative paths like any other text.
        {"file:///a%zz", h + "/file:/a%zz"},
        {"file:///a b", h + "/file:/a b"},
        {"bookmark://bookmark_missing.png_1", h + "/bookmark:/bookmark_missing.png_1"},
    };
    // "~" alone is a relative name, not the home folder, and "./../x" keeps its "..". A file URL's
    // path is decoded but not tidied, unlike an absolute path, where "/a/../../b" stops at the
    // root and gives "/b". The invalid URLs, and a bookmark whose key is not stored, are read as
    // relative paths whose "//" collapses to "/".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reference.toStdString());
        // No form logs anything, not even the invalid URLs or the unknown bookmark.
        EXPECT_TRUE(errorsDuring([&] {
                        EXPECT_EQ(PathResolver::resolvePath(c.reference), c.path);
                    }).isEmpty());
    }
}

TEST_F(PathResolverTest, LeavesReferencesOf4096CharactersUnchanged)
{
    const QString accent = QStringLiteral("e\u0301");   // one character, two code units
    const QString emoji = QStringLiteral("\U0001F600"); // one character, a surrogate pair
    const struct
    {
        QString reference;
        qsizetype tooLongCount; // 0: resolved as usual
    } cases[] = {
        {QString(4095, 'a'), 0},      {QString(4096, 'a'), 4096},    {QString(5000, 'a'), 5000},
        {accent.repeated(4095), 0},   {accent.repeated(4096), 4096}, {emoji.repeated(2048), 0},
        {emoji.repeated(4096), 4096},
    };
    // The limit counts characters as a reader sees them. 4095 accents are 8190 code units and
    // still resolve, and 2048 emoji are 4096 code units and resolve, while 4096 of either is
    // refused and reported as 4096.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reference.size());
        QString path;
        const QStringList errors =
            errorsDuring([&] { path = PathResolver::resolvePath(c.reference); });
        if (c.tooLongCount) {
            // A reference that is too long comes back unchanged, not under home, with exactly one
            // error line.
            EXPECT_EQ(path, c.reference);
            EXPECT_EQ(
                errors,
                QStringList{QStringLiteral("Path too long: %1 characters").arg(c.tooLongCount)});
        } else {
            EXPECT_EQ(path, inHome(c.reference));
            EXPECT_TRUE(errors.isEmpty());
        }
    }
}

TEST_F(PathResolverTest, BookmarksResolveAfterTheDefaultsAreReadBack)
{
    const struct
    {
        QString fileName;
        QString keyName; // the file name as it appears in the key
    } cases[] = {
        {"a.png", "a.png"},
        {"a\\b.png", "a_b.png"},
        {"with space=;#[x]%,.png", "with space=;#[x]%,.png"},
        {"\u00fcn\u00ef \U0001F600.png", "\u00fcn\u00ef \U0001F600.png"},
    };
    // Each key is "bookmark_", then the file name with any backslash made "_", then "_" and an
    // upper-case UUID. Names with INI special characters or non-ASCII text keep their form.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        const QString path = makeFile("media/" + c.fileName);
        QString reference;
        EXPECT_TRUE(errorsDuring([&] { reference = bookmark(path); }).isEmpty());
        const QRegularExpression form(
            "^bookmark://(bookmark_" + QRegularExpression::escape(c.keyName) +
            "_[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12})$");
        const auto match = form.match(reference);
        ASSERT_TRUE(match.hasMatch()) << reference.toStdString();
        // The captured key must appear exactly once in the defaults file itself.
        EXPECT_EQ(storedKeys().count(match.captured(1)), 1);

        // Reloading makes the bookmark resolve from the file, not from what the running store kept
        // in memory.
        reloadDefaults();
        EXPECT_TRUE(errorsDuring([&] {
                        // The bookmark gives back the path with links resolved, so it is compared
                        // with canonicalFilePath, which can differ from home.path().
                        EXPECT_EQ(PathResolver::resolvePath(reference),
                                  QFileInfo(path).canonicalFilePath());
                        const auto access = PathResolver::resolveWithAccess(reference);
                        ASSERT_TRUE(access);
                        EXPECT_TRUE(access->isSecurityScoped);
                        EXPECT_EQ(access->url.toLocalFile(), QFileInfo(path).canonicalFilePath());
                    }).isEmpty());
    }
}

TEST_F(PathResolverTest, BookmarkingAFileAgainMakesANewKey)
{
    const QString path = makeFile("a.png");
    const QString first = bookmark(path);
    const QString second = bookmark(path);
    EXPECT_NE(first, second);
    // Both bookmarks stay in the defaults as two keys, and both resolve to the same file.
    EXPECT_EQ(storedKeys().size(), 2);
    EXPECT_EQ(PathResolver::resolvePath(first), PathResolver::resolvePath(second));
}

TEST_F(PathResolverTest, StoresTheStandardisedPathWhenNoBookmarkCanBeMade)
{
    const struct
    {
        QUrl url;
        QString stored;
        QString logged;
    } cases[] = {
        {QUrl::fromLocalFile(inHome("x/../missing.png")), inHome("missing.png"),
         inHome("x/../missing.png")},
        // Bookmarks are for local files only, even when the path exists locally.
        {QUrl("http://example.com" + inHome("x/../a.png")), inHome("a.png"), inHome("x/../a.png")},
    };
    makeFile("a.png");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        QString stored;
        EXPECT_EQ(errorsDuring([&] { stored = PathResolver::createBookmark(c.url); }),
                  QStringList{"Failed to create bookmark for: " + c.logged});
        // What is stored is the path with ".." removed, while the log shows it as given.
        EXPECT_EQ(stored, c.stored);
    }
    EXPECT_TRUE(storedKeys().isEmpty());
}

TEST_F(PathResolverTest, UnusableBookmarksResolveUnderHomeAndGiveNoAccess)
{
    // This is real bookmark data, made through BookmarkStore directly, so only the key can make
    // the references below fail.
    const QByteArray validData = *BookmarkStore::create(makeFile("a.png"));
    const QString vanished = makeFile("vanished.png");
    const QString vanishedReference = bookmark(vanished);
    ASSERT_TRUE(QFile::remove(vanished));
    auto &store = UserDefaults::standard();
    // Keys that would find valid data, were any key of the defaults accepted.
    store.setValue("hasSeenWelcome", validData);
    store.setValue("bookmark_x/y", validData);
    store.setValue("bookmark_x\\y", validData);
    store.setValue("bookmark_text", "not data");
    store.setValue("bookmark_junk", QByteArray("junk"));

    const struct
    {
        QString reference;
        QString logged; // empty: nothing
    } cases[] = {
        {"bookmark://bookmark_missing", ""},
        {"bookmark://hasSeenWelcome", ""},
        {"bookmark://bookmark_x/y", ""},
        {"bookmark://bookmark_x\\y", ""},
        {"bookmark://bookmark_text", ""},
        {"bookmark://bookmark_junk", "Failed to resolve bookmark: The data is not a bookmark"},
        {vanishedReference, "Failed to resolve bookmark: Cannot find " +
                                QFileInfo(home.path()).canonicalFilePath() +
                                "/vanished.png: No such file or directory"},
    };
    const int accesses = BookmarkStore::activeAccessCount();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reference.toStdString());
        // Each of the three calls below logs the same: nothing for keys that are skipped, one line
        // for data that is read and fails.
        const QStringList expected = c.logged.isEmpty() ? QStringList() : QStringList{c.logged};
        const QString underHome = inHome(QString(c.reference).replace("://", ":/"));
        EXPECT_EQ(
            errorsDuring([&] { EXPECT_EQ(PathResolver::resolvePath(c.reference), underHome); }),
            expected);
        EXPECT_EQ(errorsDuring([&] { EXPECT_FALSE(PathResolver::resolveWithAccess(c.reference)); }),
                  expected);
        EXPECT_EQ(errorsDuring([&] { EXPECT_TRUE(PathResolver::loadImage(c.reference).isNull()); }),
                  expected);
    }
    // No failed resolution leaves an access open.
    EXPECT_EQ(BookmarkStore::activeAccessCount(), accesses);
}

TEST_F(PathResolverTest, ReleasingAnAccessEndsOnlyTheAccessItStarted)
{
    const QString path = makeFile("a.png");
    const int before = BookmarkStore::activeAccessCount();

    // An empty reference gives no access at all.
    EXPECT_FALSE(PathResolver::resolveWithAccess(""));

    // Plain references give access that is not security scoped and leave BookmarkStore's access
    // count as it was, even for a file that does not exist.
    for (const QString &reference : {path, QString("./a.png"), QString("./missing.png")}) {
        auto plain = PathResolver::resolveWithAccess(reference);
        ASSERT_TRUE(plain);
        EXPECT_FALSE(plain->isSecurityScoped);
        EXPECT_EQ(plain->url, QUrl::fromLocalFile(PathResolver::resolvePath(reference)));
        plain.reset();
        EXPECT_EQ(BookmarkStore::activeAccessCount(), before);
    }

    auto scoped = PathResolver::resolveWithAccess(bookmark(path));
    ASSERT_TRUE(scoped);
    EXPECT_TRUE(scoped->isSecurityScoped);
    EXPECT_EQ(BookmarkStore::activeAccessCount(), before + 1);
    // The access ends only when the last copy is released: resetting the first copy leaves the
    // count one higher.
    auto holder = scoped;
    scoped.reset();
    EXPECT_EQ(BookmarkStore::activeAccessCount(), before + 1);
    holder.reset();
    EXPECT_EQ(BookmarkStore::activeAccessCount(), before);
}

// Folders, FIFOs, a link to a folder and a device file give no access and no image, whether named
// by path, file URL or bookmark. None of them leaves an access open.
TEST_F(PathResolverTest, NeverOpensAnythingButARegularFile)
{
    ASSERT_TRUE(QDir().mkpath(inHome("folder")));
    // A FIFO with no writer blocks whoever opens it for reading, so opening it would hang the
    // test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(inHome("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(inHome("folder"), inHome("link-to-folder")));
    const int accesses = BookmarkStore::activeAccessCount();
    for (const QString &path :
         {inHome("folder"), inHome("fifo"), inHome("link-to-folder"), QString("/dev/zero")}) {
        for (const QString &reference :
             {path, QUrl::fromLocalFile(path).toString(), bookmark(path)}) {
            SCOPED_TRACE(reference.toStdString());
            EXPECT_FALSE(PathResolver::resolveWithAccess(reference));
            EXPECT_TRUE(PathResolver::loadImage(reference).isNull());
            EXPECT_EQ(BookmarkStore::activeAccessCount(), accesses);
        }
    }
}

TEST_F(PathResolverTest, LoadsImagesThroughEveryReferenceForm)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    ASSERT_TRUE(QDir().mkpath(inHome("pics")));
    ASSERT_TRUE(picture.save(inHome("pics/a.png")));
    const QString path = inHome("pics/a.png");

    // Each load releases the access it took, so after every form the count is back where it
    // started.
    const int accesses = BookmarkStore::activeAccessCount();
    for (const QString &reference :
         {path, QUrl::fromLocalFile(path).toString(), QString("~/pics/a.png"),
          QString("./pics/a.png"), QString("pics/a.png"), bookmark(path)}) {
        SCOPED_TRACE(reference.toStdString());
        const QImage image = PathResolver::loadImage(reference);
        EXPECT_EQ(image.size(), QSize(3, 2));
        // The single red pixel at (0, 0) shows the image is neither mirrored nor turned.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(BookmarkStore::activeAccessCount(), accesses);
    }
}

TEST_F(PathResolverTest, WhatIsNotAReadableImageGivesNone)
{
    // Each reference gives a null image and logs nothing: text, an empty file, a missing file, a
    // zero-sized image, and a header asking for 30000 × 30000 pixels at three bytes each, about
    // 2.7 GB.
    const QString cases[] = {
        "",
        makeFile("text.png", "not an image"),
        makeFile("empty.png", ""),
        inHome("missing.png"),
        makeFile("nothing.ppm", "P6\n0 0\n255\n"),
        // The header alone asks for far more memory than any screen needs.
        makeFile("huge.ppm", "P6\n30000 30000\n255\n" + QByteArray(64, '\0')),
    };
    for (const QString &reference : cases) {
        SCOPED_TRACE(reference.toStdString());
        EXPECT_TRUE(errorsDuring([&] {
                        EXPECT_TRUE(PathResolver::loadImage(reference).isNull());
                    }).isEmpty());
    }
}

TEST_F(PathResolverTest, ImagesComeUpright)
{
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "jpeg"));
    // An Exif segment right after the start marker, with orientation 6: turn 90 degrees to show.
    const QByteArray exif = QByteArray::fromHex("ffe10022"
                                                "457869660000"             // "Exif\0\0"
                                                "4d4d002a00000008"         // big-endian TIFF header
                                                "0001"                     // one entry
                                                "011200030000000100060000" // orientation = 6
                                                "00000000");               // no further IFD
    // Offset 2 is just past the two-byte start marker that the saved JPEG begins with.
    jpeg.insert(2, exif);
    makeFile("turned.jpg", jpeg);
    // The 4-wide, 2-high picture comes back 2 wide and 4 high, so the orientation was applied on
    // load.
    EXPECT_EQ(PathResolver::loadImage("~/turned.jpg").size(), QSize(2, 4));
}

// Within a pass each reference is read once and its image shared, whatever happens to the file
// meanwhile (a failure too); once the outermost pass closes, the file is read as it now is.
TEST_F(PathResolverTest, APassReadsEachReferenceOnceAndTheNextReadsTheFileAgain)
{
    const auto save = [&](const QString &relative, QColor colour) {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(colour);
        return picture.save(inHome(relative));
    };
    ASSERT_TRUE(save("a.png", Qt::red));
    const QString missing = inHome("later.png");
    QImage first;
    {
        // Reads made while this pass is open are kept until it closes.
        const PathResolver::ImagePass outer;
        first = PathResolver::loadImage("~/a.png");
        ASSERT_TRUE(save("a.png", Qt::blue));
        {
            const PathResolver::ImagePass inner;
            // A nested pass uses the outer pass's reads, so the now blue file is not read again.
            EXPECT_EQ(PathResolver::loadImage("~/a.png").cacheKey(), first.cacheKey());
        }
        // Closing the inner pass leaves the outer one's reads in place.
        EXPECT_EQ(PathResolver::loadImage("~/a.png").cacheKey(), first.cacheKey());
        // Another reference to the same file is read on its own.
        EXPECT_EQ(PathResolver::loadImage(inHome("a.png")).pixelColor(0, 0), QColor(Qt::blue));
        EXPECT_TRUE(PathResolver::loadImage(missing).isNull());
        ASSERT_TRUE(save("later.png", Qt::blue));
        // A failed read is kept too: the file now exists, yet the pass still gives no image.
        EXPECT_TRUE(PathResolver::loadImage(missing).isNull());
    }
    // The image taken earlier keeps its red pixels, although the file is blue now.
    EXPECT_EQ(first.pixelColor(0, 0), QColor(Qt::red));
    const QImage again = PathResolver::loadImage("~/a.png");
    EXPECT_NE(again.cacheKey(), first.cacheKey());
    EXPECT_EQ(again.pixelColor(0, 0), QColor(Qt::blue));
    // The path that failed inside the pass now loads.
    EXPECT_EQ(PathResolver::loadImage(missing).pixelColor(0, 0), QColor(Qt::blue));
    // Without a pass, every read decodes anew.
    EXPECT_NE(PathResolver::loadImage("~/a.png").cacheKey(), again.cacheKey());
}

// A build made in several passes shares one decoding of each picture through the reads it
// carries from one pass to the next; a pass nested in another is that one's and carries nothing.
TEST_F(PathResolverTest, PassesOfOneBuildShareTheReadsTheyCarry)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(inHome("a.png")));
    // Reads outlive the passes built on them; each such pass leaves what it read there for the
    // next one.
    PathResolver::ImagePass::Reads carried;
    QImage first;
    {
        const PathResolver::ImagePass pass(carried);
        first = PathResolver::loadImage("~/a.png");
    }
    ASSERT_EQ(carried.size(), 1);
    {
        const PathResolver::ImagePass pass(carried);
        EXPECT_EQ(PathResolver::loadImage("~/a.png").cacheKey(), first.cacheKey());
    }
    PathResolver::ImagePass::Reads nested;
    {
        // The outer pass holds the reads, so the inner one, built on nested, decodes anew and puts
        // nothing into nested.
        const PathResolver::ImagePass outer;
        const PathResolver::ImagePass inner(nested);
        EXPECT_NE(PathResolver::loadImage("~/a.png").cacheKey(), first.cacheKey());
    }
    EXPECT_TRUE(nested.isEmpty());
    carried.clear();
    // Emptied reads start afresh, so the picture is decoded again.
    const PathResolver::ImagePass afresh(carried);
    EXPECT_NE(PathResolver::loadImage("~/a.png").cacheKey(), first.cacheKey());
}

} // namespace
