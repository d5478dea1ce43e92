/*
 * Tests that IniSettings, a custom QSettings format, agrees with Qt's own INI format in both
 * directions. It reads Qt's files to the same values, Qt reads its files to the same values, and
 * its `decode` gives those values straight from the bytes. `readBack` loads every key from an
 * untouched copy of a file, `differences` turns any mismatch into one line per key, and an empty
 * result means agreement. Hand-edited files and texts full of U+FEFF cover the reader's edge
 * cases, with Qt's reading always taken as the expected one.
 */
#include "platform/inisettings.h"

#include "common/testsupport.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every setting as QSettings reads it from `path` in `format`. QSettings keeps what it has
// written to a file in memory, so each file read here is one nobody has opened before.
QVariantMap readBack(const QString &path, QSettings::Format format)
{
    // allKeys returns keys inside groups as "group/key", so nested settings are compared too.
    const QSettings settings(path, format);
    QVariantMap values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

// Reports expected keys that are missing or whose value differs, then keys that should not be
// there. The type id is compared as well, so a value that only compares equal after conversion
// still counts as a difference.
QString differences(const QVariantMap &expected, const QVariantMap &actual)
{
    QStringList found;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant value = actual.value(it.key());
        if (!actual.contains(it.key()))
            found << it.key() + ": missing";
        else if (value.typeId() != it.value().typeId() || value != it.value())
            found << QDebug::toString(it.key()) + ": " + QDebug::toString(value) + " instead of " +
                         QDebug::toString(it.value());
    }
    for (const QString &key : actual.keys())
        if (!expected.contains(key))
            found << key + ": not expected";
    return found.join(u'\n');
}

// QFile::copy fails if the target already exists, so each copy name is used once per folder.
QString copied(const QTemporaryDir &dir, const QString &from, const QString &to)
{
    EXPECT_TRUE(QFile::copy(dir.filePath(from), dir.filePath(to)));
    return dir.filePath(to);
}

} // namespace

// The types the user defaults hold, in the shapes that are hard to write: each key names its
// case, and the keys themselves carry unusual characters.
TEST(IniSettings, ReadsWhatQtWritesAndWritesWhatQtReadsAlike)
{
    // Every byte value from 0 to 255, once each, in order.
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    // The keys "General" and "general/inGroup" clash with the INI [General] section. Nested,
    // percent-like and non-ASCII keys test how key names are escaped.
    const QVariantMap values{
        {"plain", "Lobby"},
        {"empty", ""},
        {"unicode", QString::fromUtf8("Caf\u00E9 \u20AC \U0001F600 \u7F8E\u00A0\u007F")},
        {"quotes and backslashes", R"(He said "hi" \ C:\path\ ")"},
        {"commas", "a, b,c,"},
        {"semicolons and equals", "x; y = z;"},
        {"leading and trailing blanks", "  padded \t "},
        {"leading tab", "\tindented"},
        {"leading at", "@home"},
        {"leading double at", "@@twice"},
        {"looks tagged", "@ByteArray(not bytes)"},
        {"looks invalid", "@Invalid()"},
        {"line breaks", "one\ntwo\r\nthree\rfour"},
        {"controls", QString("bell\a\b\f\v\x01\x1F end")},
        {"hex digits after an escape", QString("\x01"
                                               "abc\x02"
                                               "9")},
        {"null character", QString("a") + QChar(0) + "b"},
        {"true", true},
        {"false", false},
        {"int", 42},
        {"negative int", -7},
        {"double", 0.1},
        {"large double", -1e300},
        {"bytes", QByteArray("\0\1binary\xFF\n\"", 11)},
        {"every byte", everyByte},
        {"no bytes", QByteArray()},
        {"empty list", QStringList{}},
        {"one-element list", QStringList{"only"}},
        {"list of one empty text", QStringList{""}},
        {"list", QStringList{"a", "b, c", "  d ", "", "@e", "\"q\"", "x;y", "\\"}},
        {"list with a tagged item", QVariantList{1, "two", QByteArray("3")}},
        {"date and time", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58), Qt::UTC)},
        {"bookmark_a b.png_1234", QByteArray("\0\1bookmark", 10)},
        {QString::fromUtf8("\u00DCmlaut-\u00E9.\u65E5\u672C\U0001F600"), "keys"},
        {"semi;colon=eq%20[x]#\\", "keys"},
        {"General", "a key named like the section"},
        {"general/inGroup", "a group named like the section"},
        {"group/sub/key", "nested"},
    };

    QTemporaryDir dir;
    {
        // The inner scope ends the QSettings, which writes the file before it is copied.
        QSettings qt(dir.filePath("qt.ini"), QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            qt.setValue(it.key(), it.value());
    }
    // Qt's reading of its own file: what both directions must give.
    const QVariantMap expected =
        readBack(copied(dir, "qt.ini", "qt-read.ini"), QSettings::IniFormat);
    // Checks that Qt reads back every key it wrote, so the later comparisons measure against the
    // full set.
    ASSERT_EQ(expected.size(), values.size());

    // First direction: our format reading the file Qt wrote.
    EXPECT_EQ(differences(expected,
                          readBack(copied(dir, "qt.ini", "ours-read.ini"), IniSettings::format()))
                  .toStdString(),
              "");

    {
        QSettings ours(dir.filePath("ours.ini"), IniSettings::format());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            ours.setValue(it.key(), it.value());
        // sync writes now, and the status shows whether the write succeeded, before the scope
        // ends.
        ours.sync();
        ASSERT_EQ(ours.status(), QSettings::NoError);
    }
    // Second direction: Qt reading the file our format wrote.
    EXPECT_EQ(differences(expected,
                          readBack(copied(dir, "ours.ini", "qt-of-ours.ini"), QSettings::IniFormat))
                  .toStdString(),
              "");
    // `decode` on the raw bytes must give the same map, with no QSettings in between.
    EXPECT_EQ(differences(expected, IniSettings::decode(readFile(dir.filePath("ours.ini"))))
                  .toStdString(),
              "");
}

// Files edited by hand are read as Qt reads them, what it skips included.
TEST(IniSettings, ReadsHandEditedFilesAsQtDoes)
{
    // Each entry pairs a name with raw file bytes. The expected values are not spelt out: whatever
    // Qt reads is the reference, including keys and lines it drops.
    const std::pair<const char *, QByteArray> texts[] = {
        {"comments", "; about\n[General]\n;a=0\na=1 ; note\nb=\"c;d\" ; note\n"},
        {"carriage returns", "[General]\r\na=x\r\nb = y \r\n\r\nc=z"},
        {"byte order mark", "\xEF\xBB\xBF[General]\na=1\n"},
        {"continued line", "a=one\\\n  two\nb=x\\\r\ny\n"},
        {"quoted line break", "a=\"x\ny\"\nb=1\n"},
        {"no section, then groups",
         "a=1\n[grp]\nb=2\n[grp]\nc=3\n[GENERAL]\nd=4\n[%general]\ne=5\n"},
        {"repeated key", "a=1\na=2\n"},
        {"lines that are no setting", "not a setting\na=1\n[broken\nb=2\n[x]y\nc=3\n"},
        {"escapes", "a=\\x41\\101\\q\\?\\'\\x\nb=\\x1g\\0\\\nc=x\\\n"},
        {"key escapes", "%U00E9%41%4=1\n%zz=2\n%U12=3\na\\b=4\n%=5\n"},
        {"odd lists", "a=x,,  y  , \"z\"  \nb=@Invalid(), x\nc=@ByteArray(q), x\nd=\"\",\n"},
        {"blanks around", "  key with spaces  =  v  \nempty=\ntabs=\tb\t\nquoted=\" q \"\n"
                          "mixed=\"x \" y  \nlist=\"a\" b , c  \n"},
        {"tags", "a=@ByteArray(x\ny)\nb=@Invalid()\nc=@@d\nd=@Unknown(1)\ne=@String(s)\n"},
    };
    // Each text gets its own folder and two fresh copies, one for each reader.
    for (const auto &[name, text] : texts) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        ASSERT_TRUE(writeFile(dir.filePath("edited.ini"), text));
        EXPECT_EQ(
            differences(readBack(copied(dir, "edited.ini", "qt.ini"), QSettings::IniFormat),
                        readBack(copied(dir, "edited.ini", "ours.ini"), IniSettings::format()))
                .toStdString(),
            "");
    }
}

// Every character a text held comes back, U+FEFF included wherever it stands: the reader decodes
// the runs between escapes, quotes and commas one at a time, and a U+FEFF opening one is no byte
// order mark.
TEST(IniSettings, TextsComeBackWithEveryCharacter)
{
    // U+FEFF, placed at the start, middle and end of texts, next to escapes, quotes, commas and
    // separators, and inside lists.
    const QString mark(QChar(0xFEFF));
    const QVariant values[] = {
        mark,
        mark + "x",
        "x" + mark,
        "x" + mark + mark + "y",
        QString(QChar::Null) + mark,
        "a\n" + mark + "b",
        "\"" + mark + "\"",
        "\\" + mark,
        "\t" + mark,
        QString(QChar(0x01)) + mark,
        " " + mark + " ",
        "a;" + mark,
        "@" + mark,
        QStringList{mark, mark + "x", "x\n" + mark},
        QVariantList{QByteArray("\0\xEF\xBB\xBF", 4), mark},
    };
    // Keys are "v0", "v1" and so on. QMap orders them as text, which does not matter for the
    // comparison.
    QSettings::SettingsMap map;
    for (std::size_t i = 0; i < std::size(values); ++i)
        map.insert("v" + QString::number(i), values[i]);
    // A round trip through `encode` and `decode` alone, with no file and no QSettings cache
    // involved.
    const QSettings::SettingsMap back = IniSettings::decode(IniSettings::encode(map));
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // On failure, prints what came back with its type.
        EXPECT_EQ(back.value(it.key()), it.value())
            << QDebug::toString(back.value(it.key())).toStdString();
    }
}
