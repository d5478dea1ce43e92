/*
 * Tests the rules of the new-project setup: reading the screen count, allowing creation, the
 * orientation and resolution segments, and building the created project. ProjectSetupChoices
 * carries the user's choices. selectMode and resolutionSegments update and describe the chosen
 * resolution. createdProject combines the choices with the prior project, keeping components,
 * resources and some metadata while replacing the screens.
 */
#include "dialogs/projectsetup.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The separator that resolutionSummary puts between width and height, built from its code point so
// the expected text matches exactly.
const QString times = QString(QChar(0x00D7));

// screenCount reads a locale integer and clamps it to 1 through 50, so the qint64 minimum becomes
// 1 and 1,000 becomes 50. Text that is not a whole integer, or that overflows qint64, returns the
// current value, 7 here.
TEST(ProjectSetupRules, ScreenCountReadsLocaleIntegersAndStaysWithinOneToFifty)
{
    struct Case
    {
        const char *locale;
        const char *text;
        qint64 expected; // the current value is 7
    };
    const Case cases[] = {
        {"en_US", "3", 3},
        {"en_US", "50", 50},
        {"en_US", "1", 1},
        {"en_US", "0", 1},
        {"en_US", "-3", 1},
        {"en_US", "51", 50},
        {"en_US", "500", 50},
        {"en_US", "1,000", 50},
        {"en_US", "-9223372036854775808", 1},
        // Unreadable text keeps the count.
        {"en_US", "", 7},
        {"en_US", "abc", 7},
        {"en_US", "2.5", 7},
        {"en_US", "3 screens", 7},
        {"en_US", "99999999999999999999", 7},
        {"de_DE", "1.000", 50},
        {"de_DE", "2,5", 7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProjectSetup::screenCount(c.text, 7, QLocale(c.locale)), c.expected)
            << c.locale << " \"" << c.text << '"';
}

// Both texts need at least one non-whitespace character; surrounding spaces still pass.
TEST(ProjectSetupRules, CreatingNeedsANameAndAPasswordThatAreMoreThanBlanks)
{
    struct Case
    {
        const char *name;
        const char *password;
        bool expected;
    };
    const Case cases[] = {
        {"", "", false},           {"Lobby", "", false},      {"", "pw", false},
        {"   ", "pw", false},      {"Lobby", " \n\t", false}, {"Lobby", "pw", true},
        {" Lobby ", " pw ", true},
    };
    for (const Case &c : cases) {
        ProjectSetupChoices choices;
        choices.projectName = c.name;
        choices.deployPassword = c.password;
        EXPECT_EQ(ProjectSetup::canCreate(choices), c.expected)
            << '"' << c.name << "\" \"" << c.password << '"';
    }
}

// Default choices select XGA, the first of three landscape segments, whose last is titled Full HD
// with the value Full HD 1080p. A summary puts the name before width and height in parentheses.
TEST(ProjectSetupRules, OrientationAndResolutionSegments)
{
    ProjectSetupChoices choices;
    auto segments = ProjectSetup::resolutionSegments(choices.selectedResolution);
    ASSERT_EQ(segments.size(), 3);
    EXPECT_EQ(segments[0].title, "XGA");
    EXPECT_EQ(segments[2].title, "Full HD");
    EXPECT_EQ(segments[2].value.name, "Full HD 1080p");
    EXPECT_EQ(ProjectSetup::selectedSegment(segments, choices.selectedResolution), 0);
    EXPECT_EQ(ProjectSetup::resolutionSummary(segments[2].value),
              "Full HD 1080p (1920" + times + "1080)");

    // A portrait preset is none of the segments.
    ProjectSetup::selectMode(choices, ScreenMode::vertical);
    // Going vertical selects the first vertical preset. The segments stay the three landscape
    // ones, so selectedSegment finds no match.
    EXPECT_EQ(choices.selectedResolution,
              ScreenResolution::presets(ScreenMode::vertical).constFirst());
    EXPECT_EQ(ProjectSetup::resolutionSummary(choices.selectedResolution),
              "XGA Portrait (768" + times + "1024)");
    segments = ProjectSetup::resolutionSegments(choices.selectedResolution);
    EXPECT_EQ(segments.size(), 3);
    EXPECT_FALSE(ProjectSetup::selectedSegment(segments, choices.selectedResolution));

    // A custom size gets its own segment; choosing the mode already chosen keeps it.
    choices.selectedResolution = *ScreenResolution::custom(1080, 1920, ScreenMode::vertical);
    ProjectSetup::selectMode(choices, ScreenMode::vertical);
    EXPECT_TRUE(choices.selectedResolution.isCustom);
    segments = ProjectSetup::resolutionSegments(choices.selectedResolution);
    // A custom selection adds a fourth segment, titled Custom, and that segment is the selected
    // one.
    ASSERT_EQ(segments.size(), 4);
    EXPECT_EQ(segments[3].title, "Custom");
    EXPECT_EQ(ProjectSetup::selectedSegment(segments, choices.selectedResolution), 3);

    // Switching to horizontal replaces the custom size with XGA.
    ProjectSetup::selectMode(choices, ScreenMode::horizontal);
    EXPECT_EQ(choices.selectedResolution, ScreenResolution::xga());
}

// A project that already holds what creation must replace and what it must keep.
KioskProject startingProject()
{
    // Version, author, showGuides, custom resolutions, components and resources should survive
    // creation; the extra screen and appVersion are replaced.
    KioskProject project = KioskProject::init();
    project.metadata.version = "3.1";
    project.metadata.author = "Ana";
    project.metadata.appVersion = "1.0.0";
    project.settings.showGuides = false;
    project.settings.customResolutions = {
        *ScreenResolution::custom(1600, 900, ScreenMode::horizontal)};
    project.screens.append(KioskScreen{.name = "Old second"});
    project.components = {ComponentDefinition{.name = "Kept"}};
    project.resources = {Resource{.name = "kept.png"}};
    return project;
}

// Name and password are stored untrimmed. Version and author are kept, while appVersion and
// documentVersion become 2.6.0. created is no earlier than the prior project's, and modified no
// earlier than created. The single screen is named Menu and gets a new id, XGA and the chosen
// background, with no components or transitions.
TEST(ProjectSetupRules, CreatingOneScreenMakesAMenu)
{
    const KioskProject before = startingProject();
    ProjectSetupChoices choices;
    choices.projectName = " Lobby ";
    choices.projectDescription = "Front desk";
    choices.deployPassword = " s3cret ";
    choices.autoSave = false;
    choices.showGrid = false;
    choices.snapToGrid = false;
    choices.gridSize = 50;
    choices.defaultBackground = BackgroundStyle{.type = BackgroundType::color, .color = "#112233"};

    const KioskProject project = ProjectSetup::createdProject(before, choices);
    EXPECT_EQ(project.metadata.name, " Lobby ");
    EXPECT_EQ(project.metadata.description, "Front desk");
    EXPECT_EQ(project.metadata.version, "3.1");
    EXPECT_EQ(project.metadata.author, "Ana");
    EXPECT_EQ(project.metadata.appVersion, "2.6.0");
    EXPECT_EQ(project.metadata.documentVersion, "2.6.0");
    EXPECT_GE(project.metadata.created.secondsSinceReferenceDate,
              before.metadata.created.secondsSinceReferenceDate);
    EXPECT_GE(project.metadata.modified.secondsSinceReferenceDate,
              project.metadata.created.secondsSinceReferenceDate);

    const ProjectSettings &settings = project.settings;
    EXPECT_EQ(settings.deployPassword, " s3cret ");
    EXPECT_EQ(settings.defaultResolution, ScreenResolution::xga());
    EXPECT_EQ(settings.customResolutions, before.settings.customResolutions);
    EXPECT_EQ(settings.defaultBackground, choices.defaultBackground);
    EXPECT_FALSE(settings.autoSave);
    EXPECT_FALSE(settings.showGrid);
    EXPECT_FALSE(settings.snapToGrid);
    EXPECT_EQ(settings.gridSize, 50);
    EXPECT_FALSE(settings.showGuides);
    EXPECT_EQ(project.components, before.components);
    EXPECT_EQ(project.resources, before.resources);

    ASSERT_EQ(project.screens.size(), 1);
    const KioskScreen &menu = project.screens[0];
    EXPECT_EQ(menu.name, "Menu");
    EXPECT_EQ(menu.order, 0);
    EXPECT_NE(menu.id, before.screens[0].id);
    EXPECT_EQ(menu.resolution, ScreenResolution::xga());
    EXPECT_EQ(menu.background, choices.defaultBackground);
    EXPECT_TRUE(menu.components.isEmpty());
    EXPECT_TRUE(menu.navigation.transitions.isEmpty());

    // The message inserts the name as stored, so its spaces appear around it.
    EXPECT_EQ(ProjectSetup::creationMessage(project.metadata.name, 1),
              "Created new project:  Lobby  with 1 screens");
}

// Three screens are named Screen 1 to Screen 3, with orders 0 to 2 and the custom resolution.
TEST(ProjectSetupRules, CreatingThreeScreensWithACustomResolution)
{
    const KioskProject before = startingProject();
    ProjectSetupChoices choices;
    choices.projectName = "Lobby";
    choices.deployPassword = "pw";
    choices.numberOfScreens = 3;
    choices.selectedMode = ScreenMode::vertical;
    const ScreenResolution custom = *ScreenResolution::custom(1080, 1920, ScreenMode::vertical);
    choices.selectedResolution = custom;

    const KioskProject project = ProjectSetup::createdProject(before, choices);
    EXPECT_EQ(project.settings.defaultResolution, custom);
    // Appended after what the list held, with no check for an equal entry.
    EXPECT_EQ(project.settings.customResolutions,
              before.settings.customResolutions + QList<ScreenResolution>{custom});
    // Creating again from the result appends the same size once more, giving three entries: 1600
    // by 900 and two copies of the custom size.
    EXPECT_EQ(ProjectSetup::createdProject(project, choices).settings.customResolutions.size(), 3);

    ASSERT_EQ(project.screens.size(), 3);
    // A set of ids checks that the new ids are distinct and that none is reused from the prior
    // screens.
    QSet<QUuid> ids;
    for (qsizetype i = 0; i < 3; ++i) {
        const KioskScreen &screen = project.screens[i];
        EXPECT_EQ(screen.name, QStringLiteral("Screen %1").arg(i + 1));
        EXPECT_EQ(screen.order, i);
        EXPECT_EQ(screen.resolution, custom);
        ids.insert(screen.id);
    }
    EXPECT_EQ(ids.size(), 3);
    for (const KioskScreen &old : before.screens)
        EXPECT_FALSE(ids.contains(old.id));
    EXPECT_EQ(ProjectSetup::creationMessage(project.metadata.name, 3),
              "Created new project: Lobby with 3 screens");
}

} // namespace
