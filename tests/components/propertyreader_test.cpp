/*
 * Tests how PropertyReader turns stored property text into numbers, integers, text, flags, words
 * and colours. It covers malformed, edge-of-range and missing values, and checks that parsing
 * keeps to the C locale. A reader is built over a StringMap and each accessor takes a key and a
 * default, which applies when the key is missing or its text cannot be read.
 */
#include "model/placedcomponent.h"
#include "model/propertyreader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

TEST(PropertyReader, HostileTextFallsBackAsEachReaderSays)
{
    struct Case
    {
        const char16_t *text;
        std::optional<double> number;
        std::optional<qint64> integer;
    };
    // No whitespace, units, nan, inf, decimal comma or overflow is accepted. "0x10" reads as the
    // number 16 but not as an integer. "7.0" and "1e300" are numbers but not integers. Of the
    // 64-bit bounds, only the maximum and minimum themselves are integers. As doubles,
    // 9223372036854775807 and 9223372036854775808 both round to 2^63.
    const Case cases[] = {
        {u"", std::nullopt, std::nullopt},
        {u" 45", std::nullopt, std::nullopt},
        {u"45 ", std::nullopt, std::nullopt},
        {u"45deg", std::nullopt, std::nullopt},
        {u"0x10", 16, std::nullopt},
        {u"+5", 5, 5},
        {u"-1", -1, -1},
        {u"nan", std::nullopt, std::nullopt},
        {u"inf", std::nullopt, std::nullopt},
        {u"1e999", std::nullopt, std::nullopt},
        {u"1e300", 1e300, std::nullopt},
        {u"7.0", 7, std::nullopt},
        {u"9223372036854775807", 9223372036854775807.0, std::numeric_limits<qint64>::max()},
        {u"9223372036854775808", 9223372036854775808.0, std::nullopt},
        {u"-9223372036854775808", -9223372036854775808.0, std::numeric_limits<qint64>::min()},
        {u"+", std::nullopt, std::nullopt},
        {u"-", std::nullopt, std::nullopt},
        {u"+-5", std::nullopt, std::nullopt},
        {u"1,5", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(PropertyReader::parseNumber(text), c.number) << text.toStdString();
        EXPECT_EQ(PropertyReader::parseInteger(text), c.integer) << text.toStdString();
    }
}

TEST(PropertyReader, MissingKeysReadTheirDefaultsAndPresentOnesAsStored)
{
    // Each key present here holds text that a strict reader rejects or reads literally. The
    // "missing" key is absent, so its default applies.
    const StringMap properties{{"fontSize", "abc"}, {"text", ""},      {"isBold", "True"},
                               {"isOn", "yes"},     {"align", "Left"}, {"colour", "red"},
                               {"border", "#F00"},  {"points", "+6"},  {"off", "false"}};
    const PropertyReader read(properties);
    EXPECT_EQ(read.number("fontSize", 24), 24);
    EXPECT_EQ(read.number("missing", 14), 14);
    EXPECT_EQ(read.text("text", "Sample"), "");
    EXPECT_EQ(read.text("missing", "Sample"), "Sample");
    EXPECT_EQ(read.optionalText("missing"), std::nullopt);
    // "True" and "yes" are not read as true: with a false default, only the exact word counts.
    EXPECT_FALSE(read.flag("isBold"));
    EXPECT_FALSE(read.flag("isOn"));
    EXPECT_TRUE(read.flag("isOn", true)); // a true default yields only to exactly "false"
    EXPECT_FALSE(read.flag("off", true));
    EXPECT_TRUE(read.flag("missing", true));
    // Matching is exact, so "Left" is not "leading" and the fallback "center" is returned.
    EXPECT_EQ(read.word("align", {"leading", "center", "trailing"}, "center"), "center");
    // "red" has three letters but no hex digit: black, not the fallback.
    EXPECT_EQ(read.colour("colour", "#000000", Colour{0, 0, 1, 1}), (Colour{0, 0, 0, 1}));
    // A three-digit form such as "#F00" expands to full red.
    EXPECT_EQ(read.colour("border", "#000000", Colour{0, 0, 1, 1}), (Colour{1, 0, 0, 1}));
    // For a missing key the default text "#FFFFFF" is parsed and gives white. The Colour fallback,
    // blue here, is not used.
    EXPECT_EQ(read.colour("missing", "#FFFFFF", Colour{0, 0, 1, 1}), (Colour{1, 1, 1, 1}));
    EXPECT_EQ(read.integer("points", 5), 6);
}

TEST(PropertyReader, FollowsTheCLocaleWhateverTheProcessLocale)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // If neither locale with a decimal comma is installed, the process locale is left as it was,
    // so skipping needs no restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(PropertyReader::parseNumber(u"0.25"), 0.25);
    EXPECT_EQ(PropertyReader::parseNumber(u"0,25"), std::nullopt);
    // EXPECT failures do not return early, so the previous locale is always restored here.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(PropertyReader, ReadsAMapThatWasOnlyATemporary)
{
    // What a component's value() hands out is a temporary; the reader must not outlive it.
    const auto component = [] {
        return PlacedComponent{.properties = {{"fontSize", "18"}, {"isBold", "true"}}};
    };
    // The temporary PlacedComponent is destroyed at the end of this statement, so the reads below
    // pass only if the reader does not depend on that map afterwards.
    const PropertyReader read(component().properties);
    EXPECT_EQ(read.integer("fontSize", 16), 18);
    EXPECT_TRUE(read.flag("isBold"));
}
