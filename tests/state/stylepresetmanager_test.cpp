/*
 * Tests StylePresetManager's storage of style presets as JSON bytes under one settings key: the
 * exact bytes written, the forms accepted when reading, what happens to stored values that cannot
 * be read, and how failed writes are reported. Most tests use PresetStoreTest, which gives each
 * test its own settings file and reopens it to see what a later start would read. The last two run
 * their checks through inChildWithRoom with limited room to write, collect every problem into one
 * string and expect it empty.
 */
#include "state/stylepresetmanager.h"

#include "common/testsupport.h"
#include "platform/applogger.h"
#include "platform/inisettings.h"
#include "platform/userdefaults.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The key holding the encoded list, and the base name for keys that keep unreadable values; later
// backups take .2, .3 and so on.
const QString key = StylePresetManager::presetsKey;
const QString backup = StylePresetManager::backupKey;

// Each call makes a new random id, so presets equal in every other field still differ.
ComponentStylePreset preset(ComponentType kind, const QString &name, StringMap properties = {},
                            double date = 700000000.125)
{
    return ComponentStylePreset{.id = QUuid::createUuid(),
                                .name = name,
                                .componentType = kind,
                                .properties = std::move(properties),
                                .createdDate = Instant{date}};
}

// Compares field by field in list order, dates by their seconds value.
void expectSame(const QList<ComponentStylePreset> &a, const QList<ComponentStylePreset> &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].id, b[i].id);
        EXPECT_EQ(a[i].name, b[i].name);
        EXPECT_EQ(a[i].componentType, b[i].componentType);
        EXPECT_EQ(a[i].properties, b[i].properties);
        EXPECT_EQ(a[i].createdDate.secondsSinceReferenceDate,
                  b[i].createdDate.secondsSinceReferenceDate);
    }
}

// A settings file of its own, opened afresh whenever a test needs to see it as the next start
// of the application would.
class PresetStoreTest : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath("defaults.ini"); }
    // A new UserDefaults on the same file, seeing only what has been written to it.
    std::unique_ptr<UserDefaults> reopen() { return std::make_unique<UserDefaults>(path()); }
    void store(const QVariant &value)
    {
        UserDefaults writer(path());
        writer.setValue(key, value);
        writer.sync();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(PresetStoreTest, RoundTripsByteForByteWithEscapedSlashes)
{
    const QList<ComponentStylePreset> saved{
        preset(ComponentType::image, "Photo / frame",
               {{"imagePath", "/home/ann/pictures/a.png"}, {"bookmark", "AAB/CD+/=="}}),
        preset(ComponentType::textArea, "  Quote \"x\" ünï", {{"text", "a\\/b</script>"}},
               -12.000001),
        preset(ComponentType::webView, "", {}, 0),
    };
    // The manager lives in its own scope, so it is gone before the bytes are read back.
    auto first = reopen();
    {
        StylePresetManager presets(*first);
        for (const auto &p : saved)
            presets.addPreset(p);
    }
    const QByteArray bytes = reopen()->data(key);
    ASSERT_FALSE(bytes.isEmpty());
    // Every solidus is escaped; nothing else is.
    EXPECT_EQ(bytes.count('/'), bytes.count("\\/"));
    EXPECT_TRUE(bytes.contains(R"("imagePath":"\/home\/ann\/pictures\/a.png")"));
    // The text's backslash is written as two backslashes and each slash as backslash-slash; the
    // angle brackets stay as they are.
    EXPECT_TRUE(bytes.contains(R"("text":"a\\\/b<\/script>")"));
    // The value is stored in the settings file as a byte array, not as text.
    EXPECT_TRUE(readFile(path()).contains("@ByteArray("));

    auto second = reopen();
    StylePresetManager loaded(*second);
    expectSame(loaded.presets(), saved);
    ASSERT_TRUE(loaded.savePresets());
    // Loading and saving again gives the same bytes, so saving an unchanged list leaves the stored
    // value identical.
    EXPECT_EQ(reopen()->data(key), bytes);
}

TEST_F(PresetStoreTest, WritesTheDocumentedForm)
{
    ComponentStylePreset p = preset(ComponentType::textArea, "A", {{"url", "https://x"}}, 1.5);
    p.id = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-6789-abcd-ef0123456789}"));
    // Members are in alphabetical order, the identifier is upper case without braces, the kind is
    // its display name and the date a plain number.
    EXPECT_EQ(StylePresetManager::encode({p}),
              QByteArray(R"([{"componentType":"Text Area","createdDate":1.5,)"
                         R"("id":"0A1B2C3D-4E5F-6789-ABCD-EF0123456789","name":"A",)"
                         R"("properties":{"url":"https:\/\/x"}}])"));
    EXPECT_EQ(StylePresetManager::encode({}), QByteArray("[]"));
    p.createdDate = Instant{std::numeric_limits<double>::quiet_NaN()};
    // JSON has no form for NaN or infinity, so encoding such a date gives no value at all.
    EXPECT_FALSE(StylePresetManager::encode({p}));
    p.createdDate = Instant{std::numeric_limits<double>::infinity()};
    EXPECT_FALSE(StylePresetManager::encode({p}));
}

TEST_F(PresetStoreTest, ReadsOtherWritersForms)
{
    // Lower-case identifiers, plain slashes, any member order, unknown members.
    const QByteArray other =
        R"([ {"name":"n","extra":[1],"properties":{"a":"/x/"},"createdDate":5,)"
        R"("componentType":"Map","id":"0a1b2c3d-4e5f-6789-abcd-ef0123456789"} ])";
    const auto decoded = StylePresetManager::decode(other);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 1);
    // The identifier matches regardless of case; spacing, unescaped slashes and the unknown extra
    // member do not stop decoding.
    EXPECT_EQ(decoded->at(0).id,
              QUuid::fromString(QStringLiteral("0A1B2C3D-4E5F-6789-ABCD-EF0123456789")));
    EXPECT_EQ(decoded->at(0).componentType, ComponentType::map);
    EXPECT_EQ(decoded->at(0).properties.value("a"), "/x/");
    EXPECT_EQ(decoded->at(0).createdDate.secondsSinceReferenceDate, 5.0);
}

// Each bad stored value loads nothing, is kept under the backup key before the first save
// replaces it, and is reported once.
TEST_F(PresetStoreTest, UnreadableValuesLoadNothingAndAreBackedUpBeforeOverwrite)
{
    // A valid one-preset list; several cases below are this list made invalid.
    const QByteArray good =
        *StylePresetManager::encode({preset(ComponentType::title, "good", {{"fontSize", "16"}})});
    const QByteArray object =
        R"({"id":"0A1B2C3D-4E5F-6789-ABCD-EF0123456789","name":"n","componentType":"Title",)"
        R"("properties":{},"createdDate":1})";
    // Replaces every occurrence of from with to in the single object and wraps the result in
    // brackets as a one-element list.
    auto member = [&](const char *from, const char *to) {
        QByteArray changed = object;
        changed.replace(from, to);
        return "[" + changed + "]";
    };
    // Every case must fail as a whole, valid JSON with one wrong member included; the last joins
    // good without its closing bracket to a bad list without its opening one, giving one
    // two-preset array whose second kind is misspelt.
    const QList<std::pair<const char *, QVariant>> cases{
        {"a string value", QVariant(QString::fromUtf8(good))},
        {"empty data", QVariant(QByteArray())},
        {"truncated", QVariant(good.left(good.size() - 1))},
        {"a root object", QVariant(object)},
        {"missing id", QVariant(member(R"("id")", R"("ident")"))},
        {"missing name", QVariant(member(R"("name")", R"("nam")"))},
        {"missing kind", QVariant(member(R"("componentType")", R"("kind")"))},
        {"missing properties", QVariant(member(R"("properties")", R"("props")"))},
        {"missing date", QVariant(member(R"("createdDate")", R"("created")"))},
        {"a date as a string", QVariant(member(R"(:1})", R"(:"1"})"))},
        {"a null date", QVariant(member(R"(:1})", R"(:null})"))},
        {"a numeric property", QVariant(member(R"({})", R"({"fontSize":16})"))},
        {"properties as an array", QVariant(member(R"({})", R"(["a"])"))},
        {"a braced identifier", QVariant(member("\"0A1B2C3D-4E5F-6789-ABCD-EF0123456789\"",
                                                "\"{0A1B2C3D-4E5F-6789-ABCD-EF0123456789}\""))},
        {"a short identifier", QVariant(member("6789-ABCD-", "6789ABCD-"))},
        {"a lower-case kind", QVariant(member(R"("Title")", R"("title")"))},
        {"an unknown kind", QVariant(member(R"("Title")", R"("Slider")"))},
        {"one bad preset among good ones",
         QVariant(good.chopped(1) + "," + member(R"("Title")", R"("Tile")").mid(1))},
    };
    for (const auto &[name, value] : cases) {
        SCOPED_TRACE(name);
        // A folder per case, so no backup from an earlier case is present.
        QTemporaryDir caseDir;
        const QString file = caseDir.filePath("defaults.ini");
        {
            UserDefaults writer(file);
            writer.setValue(key, value);
            writer.sync();
        }
        UserDefaults defaults(file);
        StylePresetManager presets(defaults);
        // Nothing is loaded from a bad value.
        EXPECT_TRUE(presets.presets().isEmpty());

        LogCapture log;
        // The first save over the bad value reports it once, copies it unchanged to the backup key
        // and replaces the main key with the one new preset.
        presets.addPreset(preset(ComponentType::label, "new"));
        EXPECT_EQ(log.errorMessages().size(), 1);
        UserDefaults after(file);
        EXPECT_EQ(after.value(backup), value);
        EXPECT_EQ(StylePresetManager::decode(after.data(key))->size(), 1);

        // Backed up once: later saves overwrite freely.
        LogCapture quiet;
        presets.addPreset(preset(ComponentType::label, "newer"));
        EXPECT_TRUE(quiet.errorMessages().isEmpty());
        EXPECT_FALSE(UserDefaults(file).contains(backup + ".2"));
    }
}

TEST_F(PresetStoreTest, BackupKeysHoldingOtherBytesAreKept)
{
    {
        UserDefaults writer(path());
        writer.setValue(backup, QByteArray("older"));
        writer.setValue(backup + ".2", QByteArray("old"));
        // Unfinished JSON, so loading fails and the first save backs it up.
        writer.setValue(key, QByteArray("[{"));
        writer.sync();
    }
    {
        auto defaults = reopen();
        StylePresetManager(*defaults).addPreset(preset(ComponentType::icon, "i"));
    }
    auto defaults = reopen();
    EXPECT_EQ(defaults->value(backup), QByteArray("older"));
    EXPECT_EQ(defaults->value(backup + ".2"), QByteArray("old"));
    // backup and backup.2 already hold other bytes, so the unreadable value goes to the first free
    // name, .3.
    EXPECT_EQ(defaults->value(backup + ".3"), QByteArray("[{"));

    // The same bytes failing again reuse the key that holds them.
    defaults->setValue(key, QByteArray("[{"));
    defaults->sync();
    StylePresetManager(*defaults).addPreset(preset(ComponentType::icon, "j"));
    // The bytes already sit under .3, so no new backup name is taken.
    EXPECT_FALSE(reopen()->contains(backup + ".4"));
}

TEST_F(PresetStoreTest, AddingAndDeletingRewriteTheWholeList)
{
    auto defaults = reopen();
    StylePresetManager presets(*defaults);
    // Counts emissions of presetsChanged.
    QSignalSpy changed(&presets, &StylePresetManager::presetsChanged);
    const auto title = preset(ComponentType::title, "Big");
    const auto twin = preset(ComponentType::title, "Big");
    const auto label = preset(ComponentType::label, "Big");
    presets.addPreset(title);
    presets.addPreset(label);
    // twin has the same kind and name as title but its own id, so both are kept.
    presets.addPreset(twin);
    EXPECT_EQ(changed.size(), 3);

    // Kinds never share presets; each kind keeps the order of adding.
    const auto titles = presets.presets(ComponentType::title);
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0].id, title.id);
    EXPECT_EQ(titles[1].id, twin.id);
    ASSERT_EQ(presets.presets(ComponentType::label).size(), 1);
    EXPECT_EQ(presets.presets(ComponentType::label)[0].id, label.id);
    EXPECT_TRUE(presets.presets(ComponentType::button).isEmpty());

    // A preset already gone still rewrites the stored list, unchanged.
    presets.deletePreset(title);
    // Overwrites the stored value behind the manager; the repeated delete must replace it with the
    // manager's two presets.
    defaults->setValue(key, QByteArray("stale"));
    presets.deletePreset(title);
    EXPECT_EQ(StylePresetManager::decode(reopen()->data(key))->size(), 2);
    // Only the first delete of title emitted; deleting a preset already gone rewrote the store but
    // signalled nothing.
    EXPECT_EQ(changed.size(), 4);

    presets.deletePreset(twin);
    presets.deletePreset(label);
    // An empty list is stored as [] rather than removed.
    EXPECT_EQ(reopen()->data(key), QByteArray("[]"));
}

TEST_F(PresetStoreTest, LoadingKeepsTheListWhenNothingLoads)
{
    auto defaults = reopen();
    StylePresetManager presets(*defaults);
    presets.addPreset(preset(ComponentType::shape, "kept"));
    // A text value fails to load, and the list in memory is kept instead of cleared.
    defaults->setValue(key, QString("not data"));
    presets.loadPresets();
    ASSERT_EQ(presets.presets().size(), 1);
    defaults->remove(key);
    // A missing key likewise leaves the list as it was.
    presets.loadPresets();
    EXPECT_EQ(presets.presets().size(), 1);
}

TEST_F(PresetStoreTest, FailedSavesLeaveTheStoredValueAndAreLogged)
{
    auto defaults = reopen();
    StylePresetManager presets(*defaults);
    presets.addPreset(preset(ComponentType::video, "v"));
    const QByteArray before = reopen()->data(key);
    {
        LogCapture log;
        // A NaN date cannot be encoded, so this save fails.
        presets.addPreset(
            preset(ComponentType::video, "nan", {}, std::numeric_limits<double>::quiet_NaN()));
        EXPECT_EQ(log.errorMessages().size(), 1);
        EXPECT_EQ(presets.presets().size(), 2); // the list keeps the change
        // The stored bytes still hold only the first preset.
        EXPECT_EQ(reopen()->data(key), before);
    }

    // A settings file that cannot be written: its folder is a regular file.
    ASSERT_TRUE(writeFile(dir.filePath("blocker"), "x"));
    UserDefaults unwritable(dir.filePath("blocker/defaults.ini"));
    StylePresetManager blocked(unwritable);
    LogCapture log;
    // Two errors in order: the settings file's own failure first, then the manager's.
    EXPECT_FALSE(blocked.savePresets());
    EXPECT_EQ(log.errorMessages(),
              QStringList({"The settings file could not be written: " + unwritable.filePath(),
                           "Style presets could not be saved to " + unwritable.filePath()}));
    EXPECT_EQ(unwritable.status(), UserDefaults::Status::accessError);
}

// A save over an unreadable stored value that does not fit writes neither the backup nor the new
// list; once there is room, both are written together.
TEST(PresetStore, ABackupThatDoesNotFitIsWrittenWithTheListLater)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("defaults.ini");
    {
        UserDefaults writer(path);
        writer.setValue(key, QByteArray("[{"));
        writer.sync();
    }
    const QByteArray before = readFile(path);
    // Room 0: no write can succeed until liftFileSizeLimit.
    const QString problems = inChildWithRoom(0, [&] {
        QStringList found;
        LogCapture log;
        {
            UserDefaults defaults(path);
            StylePresetManager presets(defaults);
            // Neither the backup nor the list fits, so this save must fail.
            if (presets.savePresets())
                found << "the save did not fail";
            presets.addPreset(preset(ComponentType::label, "new"));
            if (readFile(path) != before)
                found << "the stored value changed";
            // With the limit lifted, the end of this scope destroys the settings object, which is
            // expected to write the pending backup and list together.
            liftFileSizeLimit();
        }
        // Read from the file itself: opening settings on it would write what is pending.
        const QSettings::SettingsMap after = IniSettings::decode(readFile(path));
        if (after.value(backup) != QByteArray("[{"))
            found << "the unreadable value was not kept";
        const auto stored = StylePresetManager::decode(after.value(key).toByteArray());
        if (!stored || stored->size() != 1)
            found << "the list was not written";
        return found.join("; ");
    });
    // An empty string means no problem was found.
    EXPECT_EQ(problems.toStdString(), "");
}

// Once there is room again, the change is written by the next save or, without one, when the
// settings end, as at quit.
TEST(PresetStore, ASaveThatDoesNotFitKeepsTheStoredPresetsAndIsLogged)
{
    // Each room size, each ending either with an explicit save or only with the end of the
    // settings object.
    for (const qint64 room : fullDiskRooms) {
        for (const bool savedAgain : {true, false}) {
            SCOPED_TRACE(room);
            SCOPED_TRACE(savedAgain ? "saved again" : "quit");
            QTemporaryDir dir;
            const QString path = dir.filePath("defaults.ini");
            {
                UserDefaults defaults(path);
                StylePresetManager(defaults).addPreset(preset(ComponentType::title, "kept"));
            }
            const QByteArray before = readFile(path);
            // Text longer than the room, so the encoded list cannot fit.
            const auto large =
                preset(ComponentType::textArea, "large", {{"text", QString(moreThan(room), u'x')}});

            const QString problems = inChildWithRoom(room, [&] {
                QStringList found;
                LogCapture log;
                {
                    UserDefaults defaults(path);
                    StylePresetManager presets(defaults);
                    presets.addPreset(large);
                    if (!log.errorMessages().contains("Style presets could not be saved to " +
                                                      path))
                        found << "logged: " + log.errorMessages().join(" | ");
                    if (readFile(path) != before)
                        found << "the stored presets changed";
                    if (presets.presets().size() != 2)
                        found << "the list lost the change";
                    liftFileSizeLimit();
                    // Without a save here, only the settings object ending at the close of the
                    // scope can write the change.
                    if (savedAgain && !presets.savePresets())
                        found << "a save that fits failed";
                }
                // Read from the file itself: opening settings on it would write what is pending.
                const auto stored = StylePresetManager::decode(
                    IniSettings::decode(readFile(path)).value(key).toByteArray());
                if (!stored || stored->size() != 2)
                    found << "the change was not written";
                return found.join("; ");
            });
            EXPECT_EQ(problems.toStdString(), "");
        }
    }
}
