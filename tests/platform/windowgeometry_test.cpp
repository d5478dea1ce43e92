/*
 * Checks the window-geometry helpers against two fixed screens: reading a stored origin, restoring
 * a frame under each window's size rules, centring on the main screen, saving keys and reading
 * them back, and laying out the start palettes. Each case builds a UserDefaults over its own
 * temporary file, so keys written by one case are never seen by another. restore takes the window
 * id, the frame the platform proposes, the screens, the defaults and an optional inspector
 * context, and its result carries both the frame and a minimum size.
 */
#include "platform/windowgeometry.h"

#include "common/testsupport.h"
#include "platform/userdefaults.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <map>

using namespace WindowGeometry;

namespace {

// Two screens side by side; the left one is the main screen and has a panel along its top.
const QRect leftArea(0, 30, 1000, 770);
const QRect rightArea(1000, 0, 1200, 900);
// The left area is named as the main screen, so fallbacks and centring land in the 1000 × 770 area
// that starts at y 30.
const Screens twoScreens{{leftArea, rightArea}, leftArea};

// Key/value pairs to seed into a case's defaults; std::map keeps each key once.
struct Stored
{
    std::map<QString, QVariant> values;

    // Writes every pair through setValue, so an empty map writes nothing and models a window with
    // nothing stored.
    void into(UserDefaults &defaults) const
    {
        for (const auto &[key, value] : values)
            defaults.setValue(key, value);
    }
};

} // namespace

TEST(WindowGeometry, StoredOriginReadsOnlyTwoUsableCoordinates)
{
    // Both coordinates must be present and parse as finite numbers that fit; fractional text
    // rounds to the nearest integer, so "-50.6" gives -51, while one missing, non-numeric,
    // infinite or 1e300 coordinate yields no origin at all.
    const struct
    {
        QVariant x, y;
        std::optional<QPoint> expected;
    } cases[] = {
        {100, 200, QPoint(100, 200)},  {"202.4", "-50.6", QPoint(202, -51)},
        {100, {}, std::nullopt},       {{}, 200, std::nullopt},
        {"abc", 200, std::nullopt},    {"nan", 200, std::nullopt},
        {100, "inf", std::nullopt},    {"1e300", 200, std::nullopt},
        {100, "-1e300", std::nullopt},
    };
    for (const auto &c : cases) {
        TemporaryDefaults temporary;
        UserDefaults defaults(temporary.filePath());
        // An invalid QVariant in the table means the key is left absent, not written as an empty
        // value.
        if (c.x.isValid())
            defaults.setValue("inspector.origin.x", c.x);
        if (c.y.isValid())
            defaults.setValue("inspector.origin.y", c.y);
        EXPECT_EQ(storedOrigin(defaults, "inspector"), c.expected)
            << c.x.toString().toStdString() << ", " << c.y.toString().toStdString();
    }
}

TEST(WindowGeometry, RestoreKeepsTheFrameOnAScreenAndAppliesTheSizeRules)
{
    // The frame the platform proposed; where a case stores no origin, (10, 40) is expected back.
    const Frame platformChosen{{10, 40}, {300, 300}, {}};
    // Worked examples: a centre at (2151, 849) lies on the right screen, so the 202 × 698 frame is
    // pulled in to x 2200 − 202 = 1998 and y 900 − 698 = 202; a centre on no screen is pulled into
    // the main area, giving x 1000 − 202 = 798 and y 30; margins of 24 above and 1 below cap the
    // height at 770 − 25 = 745.
    const struct
    {
        const char *name;
        QString windowId;
        Stored stored;
        // Only the inspector reads a context: with one, the height key is
        // inspector.height.<context name> and the context's preferred height (700 here) applies
        // when that key is missing; without one, inspector.height.noProject is read and 520 is the
        // default.
        std::optional<InspectorContext> context;
        Frame current;
        Frame expected;
    } cases[] = {
        {"library, nothing stored",
         componentLibraryId,
         {},
         {},
         platformChosen,
         {{10, 40}, {202, 698}, {}}},
        {"library on the second screen stays there",
         componentLibraryId,
         {{{"componentLibrary.origin.x", 1100}, {"componentLibrary.origin.y", 100}}},
         {},
         platformChosen,
         {{1100, 100}, {202, 698}, {}}},
        {"centre on the second screen, pulled inside it",
         componentLibraryId,
         {{{"componentLibrary.origin.x", 2050},
           {"componentLibrary.origin.y", 500},
           {"componentLibrary.width", 202},
           {"componentLibrary.height", 698}}},
         {},
         {{0, 0}, {202, 698}, {}},
         {{1998, 202}, {202, 698}, {}}},
        {"a kept frame comes back where it was, whatever size the platform gave it",
         componentLibraryId,
         {{{"componentLibrary.origin.x", 1100},
           {"componentLibrary.origin.y", 250},
           {"componentLibrary.width", 230},
           {"componentLibrary.height", 640}}},
         {},
         {{0, 0}, {202, 698}, {}},
         {{1100, 250}, {230, 640}, {}}},
        {"centre on no screen goes to the main screen",
         componentLibraryId,
         {{{"componentLibrary.origin.x", 5000}, {"componentLibrary.origin.y", -3000}}},
         {},
         {{0, 0}, {202, 698}, {}},
         {{798, 30}, {202, 698}, {}}},
        {"one origin key alone leaves the origin",
         componentLibraryId,
         {{{"componentLibrary.origin.x", 600}}},
         {},
         platformChosen,
         {{10, 40}, {202, 698}, {}}},
        {"stored size, taller than the screen, cut to its area",
         componentLibraryId,
         {{{"componentLibrary.width", 250.6}, {"componentLibrary.height", 5000}}},
         {},
         platformChosen,
         {{10, 30}, {251, 770}, {}}},
        {"the frame's margins count against the screen's height",
         componentLibraryId,
         {{{"componentLibrary.height", 5000}}},
         {},
         {{10, 40}, {300, 300}, {1, 24, 1, 1}},
         {{10, 30}, {202, 745}, {1, 24, 1, 1}}},
        {"sizes below the minimum are raised to it",
         componentLibraryId,
         {{{"componentLibrary.width", 40}, {"componentLibrary.height", 20}}},
         {},
         platformChosen,
         {{10, 40}, {202, 150}, {}}},
        {"unusable sizes read as nothing stored",
         componentLibraryId,
         {{{"componentLibrary.width", "nan"}, {"componentLibrary.height", "1e300"}}},
         {},
         platformChosen,
         {{10, 40}, {202, 698}, {}}},
        {"negative and text sizes read as nothing stored",
         componentLibraryId,
         {{{"componentLibrary.width", -5}, {"componentLibrary.height", "abc"}}},
         {},
         platformChosen,
         {{10, 40}, {202, 698}, {}}},
        {"inspector without a context: 520, at least 320 wide",
         inspectorId,
         {},
         {},
         platformChosen,
         {{10, 40}, {320, 520}, {}}},
        {"inspector without a context reads the noProject height",
         inspectorId,
         {{{"inspector.height.noProject", 610}}},
         {},
         platformChosen,
         {{10, 40}, {320, 610}, {}}},
        {"inspector context with nothing stored takes its preferred height",
         inspectorId,
         {{{"inspector.height.noProject", 610}}},
         InspectorContext{"component.Text Area", 700},
         {{10, 40}, {400, 300}, {}},
         {{10, 40}, {400, 700}, {}}},
        {"inspector context with a stored height",
         inspectorId,
         {{{"inspector.height.component.Text Area", 455}}},
         InspectorContext{"component.Text Area", 700},
         platformChosen,
         {{10, 40}, {320, 455}, {}}},
        {"inspector keeps its top edge, pulled up only to fit",
         inspectorId,
         {{{"inspector.height.screen", 700}}},
         InspectorContext{"screen", 700},
         {{1500, 600}, {320, 420}, {}},
         {{1500, 200}, {320, 700}, {}}},
        {"other windows get their origin and nothing more",
         "about",
         {{{"about.origin.x", 1200}, {"about.origin.y", 40}, {"about.height", 900}}},
         {},
         platformChosen,
         {{1200, 40}, {300, 300}, {}}},
    };
    for (const auto &c : cases) {
        TemporaryDefaults temporary;
        UserDefaults defaults(temporary.filePath());
        c.stored.into(defaults);
        const Restored restored = restore(c.windowId, c.current, twoScreens, defaults, c.context);
        const Frame &got = restored.frame;
        // The whole frame is compared, so the margins must come back unchanged as well.
        EXPECT_EQ(got, c.expected)
            << c.name << ": got (" << got.origin.x() << ", " << got.origin.y() << ") "
            << got.size.width() << "x" << got.size.height();
    }
}

TEST(WindowGeometry, MinimumsAndPlacementsFollowTheWindowAndThePlatform)
{
    TemporaryDefaults temporary;
    UserDefaults defaults(temporary.filePath());
    const Frame current{{10, 40}, {300, 300}, {}};
    // The minimum is 202 × 150 for the library, 320 × 420 for the inspector, and none for a window
    // without size rules such as screens.
    EXPECT_EQ(restore(componentLibraryId, current, twoScreens, defaults).minimum, QSize(202, 150));
    EXPECT_EQ(restore(inspectorId, current, twoScreens, defaults).minimum, QSize(320, 420));
    EXPECT_EQ(restore("screens", current, twoScreens, defaults).minimum, std::nullopt);

    // Where windows can't be placed the stored origin is left alone.
    defaults.setValue("inspector.origin.x", 1500);
    defaults.setValue("inspector.origin.y", 100);
    // A sixth argument of false says windows cannot be placed, so the proposed (10, 40) wins over
    // the stored (1500, 100); omitting it, as below, applies the stored origin.
    EXPECT_EQ(restore(inspectorId, current, twoScreens, defaults, {}, false).frame.origin,
              QPoint(10, 40));
    EXPECT_EQ(restore(inspectorId, current, twoScreens, defaults).frame.origin, QPoint(1500, 100));

    // Without any screen the stored origin is taken as it is and the size is not capped.
    defaults.setValue("inspector.height.noProject", 5000);
    // An empty Screens gives nothing to clamp against, so the stored origin and the 5000 noProject
    // height pass unchanged while the width is still raised to 320.
    const Frame alone = restore(inspectorId, current, Screens{}, defaults).frame;
    EXPECT_EQ(alone, (Frame{{1500, 100}, {320, 5000}, {}}));
}

TEST(WindowGeometry, CentresOnTheMainScreenAndKeepsALargerFrameInside)
{
    // Worked examples: (1000 − 400) / 2 = 300 and 30 + (770 − 590) / 2 = 120 on the left main
    // screen; 1000 + (1200 − 480) / 2 = 1360 and (900 − 500) / 2 = 200 on the right one; a
    // 1000-high frame exceeds 770 and is held at the top, y 30; with no screens the result is (0,
    // 0).
    const struct
    {
        const char *name;
        QSize frame;
        Screens screens;
        QPoint expected;
    } cases[] = {
        {"the About window", {400, 590}, twoScreens, {300, 120}},
        {"on the right-hand main screen",
         {480, 500},
         {{leftArea, rightArea}, rightArea},
         {1360, 200}},
        {"taller than the screen", {400, 1000}, twoScreens, {300, 30}},
        {"without any screen", {400, 590}, Screens{}, {0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(centredOnMainScreen(c.frame, c.screens), c.expected) << c.name;
}

TEST(WindowGeometry, SaveWritesTheKeysOfItsWindowAndRestoreReadsThemBack)
{
    TemporaryDefaults temporary;
    UserDefaults defaults(temporary.filePath());
    const Frame frame{{1040, 60}, {230, 640}, {}};

    // The library writes its origin and size, the inspector its origin plus a height keyed by
    // context, screens only its origin even when given a context, and about, saved with placement
    // off, nothing.
    save(defaults, componentLibraryId, frame, std::nullopt);
    save(defaults, inspectorId, {{1300, 70}, {360, 610}, {}}, QString("component.Web View"));
    // Saved without a context, the inspector overwrites its origin with (1310, 80) but writes no
    // height, so the Web View height stays 610.
    save(defaults, inspectorId, {{1310, 80}, {360, 480}, {}}, std::nullopt);
    save(defaults, "screens", {{5, 6}, {280, 500}, {}}, QString("screen"));
    save(defaults, "about", {{7, 8}, {400, 590}, {}}, std::nullopt, false);

    const std::map<QString, int> expected{
        {"componentLibrary.origin.x", 1040},
        {"componentLibrary.origin.y", 60},
        {"componentLibrary.width", 230},
        {"componentLibrary.height", 640},
        {"inspector.origin.x", 1310},
        {"inspector.origin.y", 80},
        {"inspector.height.component.Web View", 610},
        {"screens.origin.x", 5},
        {"screens.origin.y", 6},
    };
    // sync flushes to the file so a separate QSettings reader sees every key; comparing whole maps
    // also proves no other key was written.
    defaults.sync();
    std::map<QString, int> written;
    QSettings settings(temporary.filePath(), QSettings::IniFormat);
    for (const QString &key : settings.allKeys())
        written[key] = settings.value(key).toInt();
    EXPECT_EQ(written, expected);

    const Frame elsewhere{{0, 0}, {300, 300}, {}};
    EXPECT_EQ(restore(componentLibraryId, elsewhere, twoScreens, defaults).frame, frame);
    // The inspector's width isn't stored, so 300 is raised to its 320 minimum, and the stored 610
    // beats the context's preferred 700.
    EXPECT_EQ(restore(inspectorId, elsewhere, twoScreens, defaults,
                      InspectorContext{"component.Web View", 700})
                  .frame,
              (Frame{{1310, 80}, {320, 610}, {}}));
}

TEST(WindowGeometry, StartLayoutKeepsThePalettesApartAndClearOfADocumentWindowsToolbar)
{
    // Frames as a window manager with a 20-pixel title bar draws them.
    const QMargins margins(1, 20, 1, 5);
    // Frame sizes for the library, screens and inspector palettes and the document, each grown by
    // 1 on both sides, 20 above and 5 below: 204 × 723, 282 × 525, 322 × 765 and 802 × 793; the
    // last value is the 88-pixel toolbar height.
    const StartSizes sizes{QSize(202, 698).grownBy(margins), QSize(280, 500).grownBy(margins),
                           QSize(320, 740).grownBy(margins), QSize(800, 768).grownBy(margins), 88};
    const struct
    {
        const char *name;
        QRect area;
        bool beside;
    } cases[] = {
        {"1920 x 1080", QRect(0, 0, 1920, 1080), true},
        {"1920 x 1080 under a panel", QRect(0, 32, 1920, 1048), true},
        {"2560 x 1440 right of another screen", QRect(1920, 0, 2560, 1440), true},
        {"1280 x 800", QRect(0, 0, 1280, 800), false},
        {"1366 x 768", QRect(0, 0, 1366, 768), false},
        {"1024 x 768", QRect(0, 0, 1024, 768), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const StartLayout layout = startLayout(c.area, sizes);
        const QRect palettes[] = {layout.library, layout.screens, layout.inspector};
        // The strip taken by the document window's toolbar; palettes must stay out of it even in
        // the narrow cases where the document overlaps them.
        const QRect toolbarStrip(layout.document, QSize(sizes.documentMinimum.width(), 88));
        const QRect document(layout.document, sizes.documentMinimum);
        EXPECT_EQ(layout.documentBeside, c.beside);
        EXPECT_TRUE(c.area.contains(layout.document));
        // Every palette lies in the area, starts at top + 88 below the strip, is clear of the
        // document when that sits beside them, and is clear of every other palette.
        for (qsizetype i = 0; i < std::ssize(palettes); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(c.area.contains(palettes[i]));
            EXPECT_FALSE(palettes[i].intersects(toolbarStrip));
            EXPECT_EQ(palettes[i].top(), c.area.top() + 88);
            if (c.beside) {
                EXPECT_FALSE(palettes[i].intersects(document));
            }
            for (qsizetype j = i + 1; j < std::ssize(palettes); ++j)
                EXPECT_FALSE(palettes[i].intersects(palettes[j])) << j;
        }
        EXPECT_EQ(layout.library.left(), c.area.left());
        EXPECT_EQ(layout.inspector.right(), c.area.right());
        // Only what does not fit below the strip is cut.
        EXPECT_EQ(layout.library.height(), std::min(723, c.area.height() - 88));
        EXPECT_EQ(layout.screens.height(), 525);
        // Beside means right of the library and screens palettes, 204 + 282 = 486 in from the
        // left; the beside cases in this table are those at least 204 + 282 + 802 + 322 = 1610
        // wide.
        EXPECT_EQ(layout.document,
                  c.beside ? QPoint(c.area.left() + 204 + 282, c.area.top()) : c.area.topLeft());
    }
}
