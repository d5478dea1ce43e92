#include "componenttestsupport.h"

#include "components/buttoncomponentview.h"
#include "components/componentrenderer.h"
#include "components/platformstyle.h"
#include "components/textlinecomponentview.h"
#include "components/textlines.h"

#include <QFontMetricsF>
#include <QTextLayout>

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

// The widths of the lines the text engine gives `paragraph` laid out on its own in one piece.
QList<double> engineLineWidths(const QString &paragraph, const QFont &font, double width)
{
    QTextLayout layout(paragraph, font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<double> widths;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width > 0 ? width : 1e6);
        widths << line.naturalTextWidth();
    }
    layout.endLayout();
    return widths;
}

// A long text is broken into lines a piece at a time, and a long paragraph a window at a time;
// each paragraph must break where it does when laid out on its own in one piece.
TEST(TextLayout, LongTextsBreakAsEachParagraphAlone)
{
    QString words;
    for (int i = 0; words.size() < 3000; ++i)
        words += QString(1 + i % 13, QChar(u'a' + i % 26)) + (i % 7 ? u' ' : u'-');
    const QString longWord(3000, QChar(u'm'));
    const QString mixed = QStringLiteral("short words then ") + QString(900, QChar(u'x')) +
                          QStringLiteral(" and on ") + words.left(1500);
    QStringList shortLines;
    for (int i = 0; i < 700; ++i)
        shortLines << QStringLiteral("Line %1").arg(i);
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
        {"many short paragraphs", shortLines, 150},
        {"a paragraph of words longer than a piece", {words + u' ' + words}, 150},
        {"a word longer than a piece", {QString(9000, QChar(u'm'))}, 150},
        {"long words in a wide frame", {mixed + u' ' + longWord + u' ' + mixed}, 1200},
        {"a long unwrapped paragraph", {words + u' ' + words, QString()}, 0},
    };
    for (const Case &c : cases) {
        const QString whole = c.paragraphs.join(u'\n');
        ASSERT_GT(whole.size(), 4096) << c.name;
        TextLines windowed;
        windowed.setText(whole, font, c.width);
        QList<double> expected;
        for (const QString &paragraph : c.paragraphs)
            expected << engineLineWidths(paragraph, font, c.width);
        QList<double> widths;
        for (const QRectF &line : windowed.lineRects())
            widths << line.width();
        EXPECT_EQ(widths, expected) << c.name;
        EXPECT_FALSE(windowed.isCut()) << c.name;
    }
}

// Only the lines in a band around the block's middle are kept, where the whole text's layout
// puts them; the block keeps the whole text's size.
TEST(TextLayout, KeepsTheMiddleLinesWhereTheWholeLayoutPutsThem)
{
    const QFont font = PlatformStyle::systemFont(14, QFont::Normal);
    QStringList numbered;
    for (int i = 0; i < 2000; ++i)
        numbered << QStringLiteral("Line %1").arg(i);
    const struct
    {
        const char *name;
        QString text;
        double width;
    } cases[] = {
        {"a word", QString(200'000, QChar(u'w')), 100},
        {"numbered lines in one piece", numbered.mid(0, 200).join(u'\n'), 0},
        {"numbered lines in many pieces", numbered.join(u'\n'), 300},
    };
    for (const auto &c : cases) {
        TextLines whole;
        whole.setText(c.text, font, c.width);
        TextLines kept;
        kept.setText(c.text, font, c.width, 60);
        EXPECT_FALSE(whole.isCut()) << c.name;
        EXPECT_TRUE(kept.isCut()) << c.name;
        EXPECT_EQ(kept.size(), whole.size()) << c.name;

        const QList<QRectF> all = whole.lineRects();
        const QList<QRectF> rects = kept.lineRects();
        ASSERT_FALSE(rects.isEmpty()) << c.name;
        for (qsizetype i = 0; i < rects.size(); ++i)
            EXPECT_EQ(rects.at(i), all.at(kept.firstLineNumber() + i)) << c.name << " line " << i;
        // Every line reaching into the band around the middle, and no other.
        const double middle = whole.size().height() / 2;
        EXPECT_LE(rects.first().top(), middle - 30) << c.name;
        EXPECT_GT(rects.first().bottom(), middle - 30) << c.name;
        EXPECT_GE(rects.last().bottom(), middle + 30) << c.name;
        EXPECT_LT(rects.last().top(), middle + 30) << c.name;
    }
}

// A text far taller than its frame shows in the frame the lines that the whole text's layout,
// centred on the frame, would show there, and draws nothing outside the frame.
TEST(TextLayout, ALongTextShowsTheLinesOfItsWholeLayout)
{
    QStringList numbered;
    for (int i = 0; i < 2000; ++i)
        numbered << QStringLiteral("Line %1").arg(i);
    const QString twoHundred = numbered.mid(0, 200).join(u'\n');
    QString paragraph;
    for (int i = 0; paragraph.size() < 20'000; ++i)
        paragraph += QStringLiteral("word%1 ").arg(i);
    struct Case
    {
        const char *name;
        ComponentType type;
        QString text;
        int firstShown; // the lines that reach into the frame; -1 where the case does not say
        int lastShown;
    };
    const Case cases[] = {
        {"label", ComponentType::label, twoHundred, 97, 102},
        {"title", ComponentType::title, twoHundred, -1, -1},
        {"button", ComponentType::button, twoHundred, 97, 102},
        {"label of many pieces", ComponentType::label, numbered.join(u'\n'), -1, -1},
        {"label of one long paragraph", ComponentType::label, paragraph, -1, -1},
        {"button of many pieces", ComponentType::button, numbered.join(u'\n'), -1, -1},
    };
    const QSizeF area(300, 700);
    const QRectF frame(0, 300, 300, 100);
    for (const Case &c : cases) {
        const bool isButton = c.type == ComponentType::button;
        const QString key = isButton ? "title" : "text";
        const StringMap properties{{key, c.text}, {"backgroundColor", "#FFFFFF"}};
        const PlacedComponent component = componentOf(c.type, {300, 100}, properties);
        std::unique_ptr<ComponentView> view;
        if (isButton)
            view = std::make_unique<ButtonComponentView>(ComponentViewInputs{component});
        else if (c.type == ComponentType::title)
            view = std::make_unique<TitleComponentView>(ComponentViewInputs{component});
        else
            view = std::make_unique<LabelComponentView>(ComponentViewInputs{component});
        const TextLines &lines =
            isButton ? static_cast<ButtonComponentView *>(view.get())->content().titleLines()
                     : static_cast<TextLineComponentView *>(view.get())->lines();
        const QFont font =
            isButton ? static_cast<ButtonComponentView *>(view.get())->content().titleFont()
                     : static_cast<TextLineComponentView *>(view.get())->textFont();

        // The whole text laid out and centred on the frame, as the view would place it.
        TextLines whole;
        const double wrap = isButton && lines.size().width() <= 300 ? 0 : 300;
        whole.setText(c.text, font, wrap);
        const QSizeF size = whole.size();
        EXPECT_EQ(lines.size(), size) << c.name;
        const double left = isButton ? 150 - size.width() / 2 : 0;
        whole.place(QPointF(left, 50 - size.height() / 2), isButton ? size.width() : 300,
                    Qt::AlignHCenter);

        // The lines that reach into the frame are the whole layout's, where it puts them.
        const QList<QRectF> all = whole.lineRects();
        QList<int> shown;
        for (int i = 0; i < all.size(); ++i)
            if (all.at(i).intersects(QRectF(0, 0, 300, 100)))
                shown << i;
        ASSERT_FALSE(shown.isEmpty()) << c.name;
        EXPECT_NEAR((shown.first() + shown.last()) / 2.0, (all.size() - 1) / 2.0, 1) << c.name;
        if (c.firstShown >= 0) {
            EXPECT_EQ(shown.first(), c.firstShown) << c.name;
            EXPECT_EQ(shown.last(), c.lastShown) << c.name;
        }
        const QList<QRectF> rects = lines.lineRects();
        // Only those lines are kept.
        EXPECT_EQ(lines.firstLineNumber(), shown.first()) << c.name;
        EXPECT_EQ(rects.size(), shown.size()) << c.name;
        for (int i : shown)
            EXPECT_EQ(rects.value(i - lines.firstLineNumber()), all.at(i)) << c.name << " " << i;

        // In pixels: inside the frame exactly what the whole layout draws, outside it nothing.
        const QImage image = render(view.get(), area, frame.topLeft());
        QImage expected(area.toSize(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.translate(frame.topLeft());
            painter.setClipRect(QRectF(0, 0, 300, 100));
            whole.draw(&painter, Qt::black);
        }
        int differing = 0;
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (frame.contains(QPointF(x + 0.5, y + 0.5)))
                    differing += image.pixel(x, y) != expected.pixel(x, y);
                else
                    outside += image.pixel(x, y) != qRgb(255, 255, 255);
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_EQ(outside, 0) << c.name;
    }
}

// A caption far longer than its button is drawn within the button's frame, never over its
// neighbours, and the item's bounds say so.
TEST(TextLayout, AButtonDrawsItsTitleWithinItsFrame)
{
    QString caption;
    while (caption.size() < 320)
        caption += QStringLiteral("Touch here to start the tour of the gallery. ");
    caption.truncate(320);
    const struct
    {
        const char *name;
        Size size;
        StringMap properties;
    } cases[] = {
        {"wide", {200, 50}, {}},
        {"narrow", {80, 40}, {}},
        {"with an icon", {160, 44}, {{"iconPosition", "left"}, {"fontSize", "20"}}},
        {"one unbroken word", {120, 40}, {{"title", QString(320, QChar(u'W'))}}},
        {"turned", {200, 50}, {{"rotation", "30"}}},
    };
    for (const auto &c : cases) {
        StringMap properties = c.properties;
        if (!properties.contains("title"))
            properties.insert("title", caption);
        properties.insert("backgroundColor", "#FFFFFF");
        ComponentRenderer renderer(
            {.component = componentOf(ComponentType::button, c.size, properties)});
        const QPointF at(200, 200);
        const QImage image = render(&renderer, {600, 500}, at);
        renderer.setPos(at);
        const QGraphicsItem *view = renderer.childItems().constFirst();
        const QRectF frame(0, 0, c.size.width, c.size.height);
        QPainterPath face;
        face.addPolygon(view->mapToScene(frame.adjusted(-1.5, -1.5, 1.5, 1.5)));
        int inked = 0;
        int outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    ++inked;
                    outside += !face.contains(QPointF(x + 0.5, y + 0.5));
                }
        EXPECT_GT(inked, 100) << c.name;
        EXPECT_EQ(outside, 0) << c.name;
        EXPECT_TRUE(frame.adjusted(-1.5, -1.5, 1.5, 1.5).contains(view->boundingRect())) << c.name;
    }
}
