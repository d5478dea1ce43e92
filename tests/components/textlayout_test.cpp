#include "componenttestsupport.h"

#include "components/buttoncomponentview.h"
#include "components/componentrenderer.h"
#include "components/platformstyle.h"
#include "components/textlinecomponentview.h"
#include "components/textlines.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

// Rows and columns of an image's non-white pixels, grouped into runs.
struct Band
{
    int first;
    int last;
};

bool isInk(QRgb rgb)
{
    return qGray(rgb) < 200;
}

// Runs of rows holding ink inside `area`.
QList<Band> inkRows(const QImage &image, QRect area)
{
    QList<Band> bands;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool ink = false;
        for (int x = area.left(); x <= area.right() && !ink; ++x)
            ink = isInk(image.pixel(x, y));
        if (!ink)
            continue;
        if (!bands.isEmpty() && bands.last().last == y - 1)
            bands.last().last = y;
        else
            bands.append({y, y});
    }
    return bands;
}

// Leftmost and rightmost ink column between rows `band.first` and `band.last`.
Band inkColumns(const QImage &image, Band band)
{
    Band columns{image.width(), -1};
    for (int y = band.first; y <= band.last; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y))) {
                columns.first = std::min(columns.first, x);
                columns.last = std::max(columns.last, x);
            }
    return columns;
}

// The longest run of ink in row `y`.
Band longestRun(const QImage &image, int y)
{
    Band best{0, -1}, run{0, -1};
    for (int x = 0; x < image.width(); ++x) {
        if (!isInk(image.pixel(x, y))) {
            run = {x + 1, x};
            continue;
        }
        run.last = x;
        if (run.last - run.first > best.last - best.first)
            best = run;
    }
    return best;
}

// Collects Qt's warnings for the life of the object.
struct WarningTrap
{
    static inline QStringList warnings;
    QtMessageHandler previous;

    WarningTrap()
    {
        warnings.clear();
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &, const QString &message) {
                if (type != QtDebugMsg && type != QtInfoMsg)
                    warnings << message;
            });
    }
    ~WarningTrap() { qInstallMessageHandler(previous); }
};

} // namespace

// The underline lies under the glyphs of the text, wherever the component stands, and not
// from the left edge of the view.
TEST(TextLayout, UnderlineRunsUnderTheGlyphs)
{
    for (const ComponentType type : {ComponentType::title, ComponentType::label}) {
        auto component =
            componentOf(type, {240, 60}, {{"text", "Hello"}, {"isUnderlined", "true"}});
        std::unique_ptr<TextLineComponentView> view;
        if (type == ComponentType::title)
            view =
                std::make_unique<TitleComponentView>(ComponentViewInputs{.component = component});
        else
            view =
                std::make_unique<LabelComponentView>(ComponentViewInputs{.component = component});
        const QPointF at(100, 50);
        const QImage image = render(view.get(), {440, 160}, at);
        const QRect ink = inkBounds(image);
        ASSERT_TRUE(ink.isValid());
        EXPECT_TRUE(QRectF(at, QSizeF(240, 60)).contains(QRectF(ink)));

        // The lowest ink row of a text without descenders is the underline: as wide as the
        // glyphs above it and starting where they start.
        const QList<Band> rows = inkRows(image, image.rect());
        ASSERT_FALSE(rows.isEmpty());
        const Band line = longestRun(image, rows.last().last);
        ASSERT_EQ(rows.size(), 2); // the glyphs, then the underline
        const Band glyphs = inkColumns(image, rows.first());
        EXPECT_NEAR(line.first, glyphs.first, 3);
        EXPECT_NEAR(line.last, glyphs.last, 3);
        EXPECT_GT(line.last - line.first, 30);

        const QList<QRectF> underlines = view->lines().underlineRects();
        ASSERT_EQ(underlines.size(), 1);
        EXPECT_TRUE(view->boundingRect().contains(underlines.first()));
    }
}

// Every line break starts a new line: two lines draw ink at two heights, each line aligned on
// its own as the alignment says, and underlined under its own glyphs.
TEST(TextLayout, LineBreaksMakeLinesAlignedOneByOne)
{
    struct Case
    {
        const char *alignment;
        Qt::Alignment edge;
    };
    const Case cases[] = {
        {"leading", Qt::AlignLeft}, {"trailing", Qt::AlignRight}, {"center", Qt::AlignHCenter}};
    const QSize area(300, 120);
    for (const Case &c : cases) {
        LabelComponentView view({.component = componentOf(ComponentType::label, {300, 120},
                                                          {{"text", "Hi\nA longer line"},
                                                           {"fontSize", "24"},
                                                           {"isUnderlined", "true"},
                                                           {"textAlignment", c.alignment}})});
        EXPECT_EQ(view.lines().lineCount(), 2) << c.alignment;
        EXPECT_EQ(view.lines().underlineRects().size(), 2) << c.alignment;
        // Each underline lies within its own line, under the glyphs.
        const QList<QRectF> lines = view.lines().lineRects();
        const QList<QRectF> underlines = view.lines().underlineRects();
        for (int i = 0; i < 2; ++i) {
            EXPECT_GT(underlines.at(i).top(), lines.at(i).center().y()) << c.alignment;
            EXPECT_LE(underlines.at(i).bottom(), lines.at(i).bottom() + 1) << c.alignment;
            EXPECT_NEAR(underlines.at(i).left(), lines.at(i).left(), 0.01) << c.alignment;
        }
        const QImage image = render(&view, area);
        // Bands of ink thicker than an underline are lines of text.
        QList<Band> rows = inkRows(image, image.rect());
        rows.removeIf([](Band band) { return band.last - band.first < 4; });
        ASSERT_EQ(rows.size(), 2) << c.alignment;
        // The block is centred vertically.
        EXPECT_NEAR((rows.first().first + rows.last().last) / 2.0, 60, 6) << c.alignment;
        const Band first = inkColumns(image, rows.at(0));
        const Band second = inkColumns(image, rows.at(1));
        EXPECT_LT(first.last - first.first, (second.last - second.first) / 2) << c.alignment;
        if (c.edge == Qt::AlignLeft) {
            EXPECT_LE(first.first, 4);
            EXPECT_LE(second.first, 4);
        } else if (c.edge == Qt::AlignRight) {
            EXPECT_GE(first.last, area.width() - 5);
            EXPECT_GE(second.last, area.width() - 5);
        } else {
            EXPECT_NEAR((first.first + first.last) / 2.0, 150, 3);
            EXPECT_NEAR((second.first + second.last) / 2.0, 150, 3);
        }
    }
}

TEST(TextLayout, ButtonTitleKeepsItsLines)
{
    ButtonComponentView button({.component = componentOf(ComponentType::button, {200, 90},
                                                         {{"title", "Line one\nLine two"},
                                                          {"backgroundColor", "#FFFFFF"}})});
    EXPECT_EQ(button.content().titleLines().lineCount(), 2);
    const QImage image = render(&button, {200, 90});
    const QList<Band> rows = inkRows(image, image.rect());
    ASSERT_EQ(rows.size(), 2);
    // Each line holds its own words, centred.
    const double lineWidth =
        QFontMetricsF(button.content().titleFont()).horizontalAdvance(QStringLiteral("Line one"));
    for (const Band &row : rows) {
        const Band columns = inkColumns(image, row);
        EXPECT_NEAR((columns.first + columns.last) / 2.0, 100, 3);
        EXPECT_NEAR(columns.last - columns.first, lineWidth, 8); // ink, not advance
    }
    EXPECT_NEAR((rows.first().first + rows.last().last) / 2.0, 45, 5);

    // A title too wide for the face wraps inside it, line breaks kept.
    ButtonComponentView narrow(
        {.component = componentOf(ComponentType::button, {80, 120},
                                  {{"title", "Several words here\nand more"}})});
    EXPECT_GE(narrow.content().titleLines().lineCount(), 3);
    for (const QRectF &line : narrow.content().titleLines().lineRects())
        EXPECT_TRUE(QRectF(0, 0, 80, 1e9)
                        .adjusted(-0.5, 0, 0.5, 0)
                        .contains(QRectF(line.x(), 0, line.width(), 1)));
}

// Texts no one would type still draw in bounded time, without a warning, and never outside the
// bounds their items report.
TEST(TextLayout, HostileTextsDrawInsideTheirBounds)
{
    QString huge;
    for (int i = 0; i < 1000; ++i)
        huge += QString(9, QChar(u'a' + i % 26)) + u'\n';
    ASSERT_EQ(huge.size(), 10000);
    struct Case
    {
        const char *name;
        ComponentType type;
        Size size;
        StringMap properties;
    };
    const Case cases[] = {
        {"long title", ComponentType::title, {200, 60}, {{"text", huge}, {"isUnderlined", "true"}}},
        {"long title turned",
         ComponentType::title,
         {200, 60},
         {{"text", huge}, {"isUnderlined", "true"}, {"rotation", "30"}}},
        {"underline turned",
         ComponentType::label,
         {160, 50},
         {{"text", "Turned\nover"}, {"isUnderlined", "true"}, {"rotation", "135"}}},
        {"zero wide", ComponentType::label, {0, 50}, {{"text", huge}, {"isUnderlined", "true"}}},
        {"zero wide button", ComponentType::button, {0, 50}, {{"title", huge}}},
        {"long button", ComponentType::button, {120, 40}, {{"title", huge}}},
    };
    for (const Case &c : cases) {
        WarningTrap trap;
        ComponentRenderer renderer({.component = componentOf(c.type, c.size, c.properties)});
        const QImage image = render(&renderer, {600, 600}, {200, 200});
        const QRectF reported =
            renderer.sceneBoundingRect() | renderer.mapRectToScene(renderer.childrenBoundingRect());
        const QRect ink = inkBounds(image);
        if (c.size.width == 0)
            EXPECT_FALSE(ink.isValid()) << c.name;
        else
            EXPECT_TRUE(reported.adjusted(-1, -1, 1, 1).contains(QRectF(ink))) << c.name;
        EXPECT_TRUE(WarningTrap::warnings.isEmpty())
            << c.name << ": " << WarningTrap::warnings.join('\n').toStdString();
    }
}

// A long text is broken into lines a window at a time; each of its paragraphs must break where
// it does when laid out on its own in one piece.
TEST(TextLayout, LongTextsBreakAsEachParagraphAlone)
{
    QString words;
    for (int i = 0; words.size() < 3000; ++i)
        words += QString(1 + i % 13, QChar(u'a' + i % 26)) + (i % 7 ? u' ' : u'-');
    const QString longWord(3000, QChar(u'm'));
    const QString mixed = QStringLiteral("short words then ") + QString(900, QChar(u'x')) +
                          QStringLiteral(" and on ") + words.left(1500);
    const QFont font = PlatformStyle::systemFont(14, QFont::Normal);
    struct Case
    {
        const char *name;
        QStringList paragraphs;
        double width;
    };
    const Case cases[] = {
        {"words", {words, words}, 150},
        {"a long word", {longWord, longWord.left(1500)}, 150},
        {"mixed", {mixed, mixed, QString()}, 233},
        {"unwrapped", {words, longWord}, 0},
    };
    for (const Case &c : cases) {
        const QString whole = c.paragraphs.join(u'\n');
        ASSERT_GT(whole.size(), 4096) << c.name;
        TextLines windowed;
        windowed.setText(whole, font, c.width);
        QList<double> expected;
        for (const QString &paragraph : c.paragraphs) {
            TextLines alone;
            alone.setText(paragraph, font, c.width);
            for (const QRectF &line : alone.lineRects())
                expected << line.width();
        }
        QList<double> widths;
        for (const QRectF &line : windowed.lineRects())
            widths << line.width();
        EXPECT_EQ(widths, expected) << c.name;
        EXPECT_FALSE(windowed.isCut()) << c.name;
    }
}

// Lines stop at the height they are given; the text is laid out no further.
TEST(TextLayout, StopsAtTheHeightLimit)
{
    const QFont font = PlatformStyle::systemFont(14, QFont::Normal);
    for (const QString &text : {QString(200, QChar(u'w')), QString(1'000'000, QChar(u'w'))}) {
        TextLines lines;
        lines.setText(text, font, 100, 60);
        EXPECT_TRUE(lines.isCut()) << text.size();
        EXPECT_GE(lines.size().height(), 60) << text.size();
        EXPECT_LT(lines.size().height() - lines.lineRects().last().height(), 60) << text.size();
    }
}
