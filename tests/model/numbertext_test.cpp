#include "model/numbertext.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(NumberText, ReadsTheWholeTextInTheCLocale)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<const char16_t *, std::optional<double>> cases[] = {
        {u"24", 24},
        {u"0.4", 0.4},
        {u"-1.5e3", -1500},
        {u"+3", 3},
        {u".5", 0.5},
        {u"0x1p3", 8}, // hexadecimal, as strtod reads it
        {u"inf", inf},
        {u"-Infinity", -inf},
        {u"1e400", inf}, // beyond a double
        {u"", std::nullopt},
        {u" 45", std::nullopt},
        {u"\t45", std::nullopt},
        {u"45 ", std::nullopt},
        {u"45pt", std::nullopt},
        {u"1,5", std::nullopt},
        {u"\u0663", std::nullopt}, // an Arabic-Indic digit
        {u"abc", std::nullopt},
    };
    for (const auto &[text, expected] : cases) {
        const QString s = QString::fromUtf16(text);
        EXPECT_EQ(NumberText::parseDouble(s), expected) << s.toStdString();
    }
    // NaN never equals itself, so it is checked apart from the table.
    EXPECT_TRUE(std::isnan(*NumberText::parseDouble(u"nan")));
    // A view of three code units, "4", NUL and "5": reading must not stop at the NUL and take "4".
    EXPECT_EQ(NumberText::parseDouble(QStringView(u"4\0005", 3)), std::nullopt); // embedded NUL
    EXPECT_EQ(NumberText::toDouble(u"12abc", 7), 7);
}
