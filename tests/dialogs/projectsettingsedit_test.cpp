/*
 * Tests the rules behind the project settings sheet. ProjectSettingsEdit::of captures a project's
 * editable fields. The test changes some of them, and ProjectSettingsRules::apply writes them onto
 * a project that may have changed in the meantime. Further tests cover name correction, the
 * blank-password check, the resolution chosen when the orientation changes, recording an accepted
 * custom resolution, and reading a grid size in a given locale.
 */
#include "common/modeltestsupport.h"

#include "dialogs/projectsettingsedit.h"

#include <gtest/gtest.h>

namespace {

// A fresh project plus a second screen at order 1 with its own color, so apply has more than one
// screen to paint.
KioskProject twoScreens()
{
    KioskProject project = KioskProject::init();
    project.metadata.name = "Lobby";
    project.screens.append(KioskScreen{.name = "Second",
                                       .resolution = ScreenResolution::xga(),
                                       .background = {.color = "#112233"},
                                       .order = 1});
    return project;
}

// Looks up a predefined resolution by name; an unknown name fails the test and returns a default
// value so the case table can still be built.
ScreenResolution preset(const char *name)
{
    for (const ScreenResolution &r : ScreenResolution::predefined())
        if (r.name == QLatin1String(name))
            return r;
    ADD_FAILURE() << name;
    return {};
}

} // namespace

// apply starts from the project as it is now, so the renamed screen, the added screen and the new
// author survive. Only name, version, description, modified time, grid size and password come from
// the edit, and the password keeps its spaces.
TEST(ProjectSettingsEdit, AppliesOnlyWhatTheSheetEditsOntoTheProjectAsItIsNow)
{
    const KioskProject opened = twoScreens();
    ProjectSettingsEdit edit = ProjectSettingsEdit::of(opened);
    edit.name = "Atrium";
    edit.version = "2.0";
    edit.description = "Front desk";
    edit.modified = Instant::now();
    edit.settings.gridSize = 8;
    edit.settings.deployPassword = " secret ";

    // Meanwhile the palette renamed a screen and added one, and the author changed.
    KioskProject now = opened;
    now.screens[1].name = "Renamed";
    now.screens.append(KioskScreen{.name = "Third", .order = 2});
    now.metadata.author = "Someone";

    const KioskProject result = ProjectSettingsRules::apply(now, edit);
    KioskProject expected = now;
    expected.metadata.name = "Atrium";
    expected.metadata.version = "2.0";
    expected.metadata.description = "Front desk";
    expected.metadata.modified = edit.modified;
    expected.settings.gridSize = 8;
    expected.settings.deployPassword = " secret ";
    EXPECT_EQ(result, expected);

    // A background chosen in the sheet goes to every screen there is by then.
    const BackgroundStyle red{.color = "#FF0000"};
    edit.settings.defaultBackground = red;
    // Both backgrounds are set. Every screen gets it, including Third, added after the edit was
    // taken, while screen names stay as they are now.
    edit.screenBackground = red;
    const KioskProject painted = ProjectSettingsRules::apply(now, edit);
    ASSERT_EQ(painted.screens.size(), 3);
    for (const KioskScreen &screen : painted.screens)
        EXPECT_EQ(screen.background, red);
    EXPECT_EQ(painted.screens[1].name, "Renamed");
    EXPECT_EQ(painted.settings.defaultBackground, red);
}

// correctedName trims surrounding whitespace, newlines included, and turns an all-blank name into
// Untitled Project. canUpdate rejects a password that is empty or only whitespace, but accepts one
// with spaces around a character.
TEST(ProjectSettingsEdit, NameAndPasswordRules)
{
    const struct
    {
        QString typed, kept;
    } names[] = {{"Lobby", "Lobby"},
                 {"Lobby ", "Lobby"},
                 {" Front desk\n", "Front desk"},
                 {"", "Untitled Project"},
                 {"  \t", "Untitled Project"}};
    for (const auto &c : names)
        EXPECT_EQ(ProjectSettingsRules::correctedName(c.typed), c.kept) << c.typed.toStdString();

    EXPECT_FALSE(ProjectSettingsRules::canUpdate(""));
    EXPECT_FALSE(ProjectSettingsRules::canUpdate(" \n\t"));
    EXPECT_TRUE(ProjectSettingsRules::canUpdate(" a "));
}

// When the mode changes, a size equal to a preset of the new mode becomes that preset; otherwise
// these cases fall back to XGA Portrait or XGA. Width and height are never swapped, so 1920 by
// 1080 going vertical ends as XGA Portrait. When the mode stays, the resolution is returned
// unchanged, even a custom one equal to a preset.
TEST(ProjectSettingsEdit, OrientationLandsOnTheSameSizeOrTheSmallestPreset)
{
    const auto custom = [](qint64 w, qint64 h, ScreenMode m) {
        // custom returns an optional; dereferencing it assumes these sizes are accepted.
        return *ScreenResolution::custom(w, h, m);
    };
    const struct
    {
        const char *description;
        ScreenResolution from;
        ScreenMode mode;
        ScreenResolution to;
    } cases[] = {
        {"720p to vertical is XGA Portrait", preset("HD 720p"), ScreenMode::vertical,
         preset("XGA Portrait")},
        {"and back is XGA", preset("XGA Portrait"), ScreenMode::horizontal, preset("XGA")},
        {"the same orientation keeps a preset", preset("Full HD 1080p"), ScreenMode::horizontal,
         preset("Full HD 1080p")},
        {"a custom size equal to a preset becomes it", custom(1080, 1920, ScreenMode::horizontal),
         ScreenMode::vertical, preset("Full HD 1080p Portrait")},
        {"sizes are not swapped", custom(1920, 1080, ScreenMode::horizontal), ScreenMode::vertical,
         preset("XGA Portrait")},
        {"the same orientation keeps a custom size", custom(1600, 900, ScreenMode::horizontal),
         ScreenMode::horizontal, custom(1600, 900, ScreenMode::horizontal)},
        {"also one equal to a preset", custom(1024, 768, ScreenMode::horizontal),
         ScreenMode::horizontal, custom(1024, 768, ScreenMode::horizontal)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProjectSettingsRules::resolutionForOrientation(c.from, c.mode), c.to)
            << c.description;
}

// Accepting the same custom resolution twice lists it once but still makes it the default again.
// The same size in the other orientation counts as a separate entry and becomes the default.
TEST(ProjectSettingsEdit, AcceptedCustomSizeIsListedOncePerOrientation)
{
    ProjectSettings settings;
    const ScreenResolution wide = *ScreenResolution::custom(1600, 900, ScreenMode::horizontal);
    const ScreenResolution tall = *ScreenResolution::custom(1600, 900, ScreenMode::vertical);
    ProjectSettingsRules::acceptCustomResolution(settings, wide);
    settings.defaultResolution = ScreenResolution::xga();
    ProjectSettingsRules::acceptCustomResolution(settings, wide);
    EXPECT_EQ(settings.customResolutions, QList<ScreenResolution>{wide});
    EXPECT_EQ(settings.defaultResolution, wide); // made the default again all the same
    ProjectSettingsRules::acceptCustomResolution(settings, tall);
    EXPECT_EQ(settings.customResolutions, (QList<ScreenResolution>{wide, tall}));
    EXPECT_EQ(settings.defaultResolution, tall);
}

// readGridSize reads a whole number in the given locale, group separators included, and allows
// spaces around it. It returns empty for zero, negatives, blanks, fractions, other text, and
// values past qint64.
TEST(ProjectSettingsEdit, GridSizeIsAWholeNumberOfAtLeastOne)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct
    {
        QString text;
        QLocale locale;
        std::optional<qint64> size;
    } cases[] = {
        {"20", english, 20},
        {"1", english, 1},
        {" 32 ", english, 32},
        {"1,000", english, 1000},
        {"1.000", german, 1000},
        {"0", english, std::nullopt},
        {"-5", english, std::nullopt},
        {"", english, std::nullopt},
        {"abc", english, std::nullopt},
        {"12.5", english, std::nullopt},
        {"99999999999999999999", english, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProjectSettingsRules::readGridSize(c.text, c.locale), c.size)
            << c.text.toStdString();
}
