#include "common/modeltestsupport.h"

#include "model/colour.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
struct Read
{
    const char16_t *text;
    std::optional<std::array<int, 4>> rgba; // 0...255; empty: no colour
};
} // namespace

TEST(Colour, ReadsHexText)
{
    using RGBA = std::array<int, 4>;
    const Read cases[] = {
        {u"#FFF", RGBA{255, 255, 255, 255}},
        {u"fff", RGBA{255, 255, 255, 255}},
        {u"  #FFF \n", RGBA{255, 255, 255, 255}},
        {u"#1A2B3C", RGBA{26, 43, 60, 255}},
        {u"#1a2b3c", RGBA{26, 43, 60, 255}},
        {u"#80FF0000", RGBA{255, 0, 0, 128}}, // alpha comes first
        {u"GG0000", RGBA{0, 0, 0, 255}},      // right length, unreadable digits: black
        {u"12345G", RGBA{0x01, 0x23, 0x45, 255}},
        {u"0xFFFFFF", RGBA{255, 255, 255, 0}}, // eight characters, read as 0xFFFFFF
        {u"\u00ab#abc\u00bb", RGBA{0xAA, 0xBB, 0xCC, 255}},
        {u"#12345", std::nullopt},
        {u"#1234567", std::nullopt},
        {u"", std::nullopt},
        {u"#", std::nullopt},
        {u"#FF FF FF", RGBA{0, 0, 255, 0}}, // eight characters; reading stops at the blank
        // e + combining accent is one character: three of them read as the number 0xE.
        {u"e\u0301e\u0301e\u0301", RGBA{0, 0, 0xEE, 255}},
    };
    for (const Read &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto colour = Colour::fromHex(text);
        if (!c.rgba) {
            EXPECT_FALSE(colour.has_value()) << text.toStdString();
            continue;
        }
        ASSERT_TRUE(colour.has_value()) << text.toStdString();
        const auto &[r, g, b, a] = *c.rgba;
        EXPECT_EQ(*colour, (Colour{r / 255.0, g / 255.0, b / 255.0, a / 255.0}))
            << text.toStdString();
    }
}

TEST(Colour, WritesSixUpperCaseDigitsWithoutAlpha)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<Colour, std::optional<QString>> cases[] = {
        {Colour{1, 0, 0, 128 / 255.0}, "#FF0000"},
        {Colour{0.5, 0, 1, 1}, "#8000FF"}, // 127.5 rounds up
        {Colour{26 / 255.0, 43 / 255.0, 60 / 255.0, 1}, "#1A2B3C"},
        {Colour{1.5, -0.25, 1, 1}, "#FF00FF"}, // clamped, never three digits
        {Colour{nan, 0, 0, 1}, std::nullopt},
        {Colour{0, inf, 0, 1}, std::nullopt},
        {Colour{0, 0, 0, nan}, "#000000"}, // alpha is not written, so it does not matter
    };
    for (const auto &[colour, hex] : cases)
        EXPECT_EQ(colour.toHex(), hex) << colour.r << ' ' << colour.g << ' ' << colour.b;
}

TEST(Colour, SurvivesARoundTripThroughHexAndQColor)
{
    const auto read = Colour::fromHex(u"#80FF0000");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->toHex(), std::optional<QString>("#FF0000"));
    EXPECT_EQ(read->toQColor(), QColor(255, 0, 0, 128));
    EXPECT_EQ(Colour::fromQColor(QColor(26, 43, 60)).toHex(), std::optional<QString>("#1A2B3C"));
}
