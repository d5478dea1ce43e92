/*
 * Builds projects in which screens or components share an identifier, encodes each one to project
 * JSON and reads it back as a document. The parameterised test checks several things: reading logs
 * one warning naming how many identifiers were renewed, later holders of a repeated identifier get
 * new ones while the first keeps its own, and nothing else changes. It then edits one component
 * through the editing state by identifier, decodes the saved contents, and checks that only that
 * component changed and that every reference still resolves to the position it had in the file. A
 * last test checks that a file without repeats reads back unchanged and logs nothing.
 */
#include "statetestsupport.h"

#include "model/componentproperties.h"
#include "model/projectjson.h"
#include "platform/applogger.h"

#include <gtest/gtest.h>

#include <functional>

// A file can repeat an identifier that the editor never would: edited by hand, merged, or
// written by another tool. Reading it, editing it and saving it must lose nothing.

namespace {

// Fixed identifiers that the cases give to more than one component or screen.
const QUuid repeatedComponent = uuid("{6d1c2f4e-0000-4000-8000-00000000c0de}");
const QUuid repeatedScreen = uuid("{6d1c2f4e-0000-4000-8000-0000000005c1}");

// Without an explicit id, each square gets repeatedComponent, so any two squares on one screen
// already repeat it.
PlacedComponent square(const char *colour, Point position, QUuid id = repeatedComponent)
{
    PlacedComponent component =
        makeComponent(ComponentType::shape, position, {80, 80}, 0, std::move(id));
    component.properties = {{PropertyKeys::shapeType, "rectangle"},
                            {PropertyKeys::fillColor, colour}};
    return component;
}

// The project with every screen's and component's identifier taken out: what must come through
// reading unchanged.
KioskProject withoutIdentifiers(KioskProject project)
{
    // Clearing both levels lets two projects compare equal even where reading renewed identifiers.
    for (KioskScreen &screen : project.screens) {
        screen.id = QUuid();
        for (PlacedComponent &component : screen.components)
            component.id = QUuid();
    }
    return project;
}

// The places, in `project`, of the screens and components that come first with their
// identifier, and every identifier that `project` names as a reference.
struct References
{
    QList<QUuid> screens;
    // The screen's position is kept because a component reference is resolved only within that
    // screen, through indexOfComponent.
    QList<std::pair<qsizetype, QUuid>> components; // the screen's position, the identifier
};

References referencesIn(const KioskProject &project)
{
    References found;
    for (qsizetype s = 0; s < project.screens.size(); ++s) {
        const KioskScreen &screen = project.screens.at(s);
        // Both ends of every transition count as screen references.
        for (const ScreenTransition &transition : screen.navigation.transitions)
            found.screens << transition.fromScreen << transition.toScreen;
        for (const PlacedComponent &component : screen.components) {
            // An empty target property means no reference, so it is skipped.
            if (const QString id = component.properties.value(PropertyKeys::targetScreenId);
                !id.isEmpty())
                found.screens << QUuid::fromString(id);
            if (const QString id = component.properties.value(PropertyKeys::targetComponentId);
                !id.isEmpty())
                found.components << std::pair(s, QUuid::fromString(id));
        }
    }
    return found;
}

struct RepeatCase
{
    const char *description;
    std::function<KioskProject()> file;
    // How many identifiers reading must renew; the logged warning must contain this number.
    qsizetype renewed;
    // The component that the inspector writes to: its screen's and its own position.
    qsizetype screen;
    qsizetype component;
};

KioskProject projectOf(QList<KioskScreen> screens)
{
    KioskProject project = StalloraDocument::newDocument().project;
    project.screens = std::move(screens);
    return project;
}

// Traced: the first case repeats once within screen A and the second twice. The third repeats only
// the screen identifier, because each screen's one square is unique within its own screen. The
// fourth repeats the screen once and the square once, giving 2. Each inspector target is a renewed
// component, or lies on the renewed screen.
const RepeatCase repeatCases[] = {
    {"two components with one identifier",
     [] {
         return projectOf(
             {makeScreen("A", {square("#00FF00", {100, 100}), square("#FF00FF", {500, 300})})});
     },
     1, 0, 1},
    {"three components with one identifier",
     [] {
         return projectOf(
             {makeScreen("A", {square("#00FF00", {100, 100}), square("#FF00FF", {500, 300}),
                               square("#0000FF", {700, 20})})});
     },
     2, 0, 2},
    {"two screens with one identifier",
     [] {
         KioskScreen a = makeScreen("A", {square("#00FF00", {100, 100})});
         KioskScreen b = makeScreen("B", {square("#FF00FF", {500, 300})});
         a.id = b.id = repeatedScreen;
         return projectOf({a, b});
     },
     1, 1, 0},
    {"references to a repeated screen and a repeated component",
     [] {
         KioskScreen a =
             makeScreen("A", {square("#00FF00", {100, 100}), square("#FF00FF", {500, 300})});
         KioskScreen b = makeScreen("B");
         a.id = b.id = repeatedScreen;
         PlacedComponent button = makeComponent(ComponentType::button, {10, 10}, {120, 40});
         button.properties.insert(PropertyKeys::targetScreenId,
                                  repeatedScreen.toString(QUuid::WithoutBraces));
         PlacedComponent image = makeComponent(ComponentType::image, {10, 90}, {120, 120});
         image.properties.insert(PropertyKeys::actionCategory, "component");
         image.properties.insert(PropertyKeys::targetComponentId,
                                 repeatedComponent.toString(QUuid::WithoutBraces));
         a.components << button << image;
         KioskScreen c = makeScreen("C");
         // A transition into the repeated screen, which must still reach screen A, the first
         // holder of that identifier.
         c.navigation.transitions << ScreenTransition{.fromScreen = c.id,
                                                      .toScreen = repeatedScreen};
         return projectOf({a, b, c});
     },
     2, 0, 1},
};

// Lets gtest print a case by its description in failure output.
void PrintTo(const RepeatCase &c, std::ostream *os)
{
    *os << c.description;
}

class RepeatedIdentifiers : public ::testing::TestWithParam<RepeatCase>
{};

} // namespace

TEST_P(RepeatedIdentifiers, AreRenewedOnReadingSoThatEditsAndSavesLoseNothing)
{
    const RepeatCase &c = GetParam();
    const KioskProject file = c.file();

    LogCapture log;
    const StalloraDocument read = StalloraDocument::read(std::optional(ProjectJson::encode(file)));
    const QList<AppLogger::Record> records = log.records();
    // Exactly one record, whatever the number renewed; for example, the fourth case's single
    // warning must contain "2".
    EXPECT_EQ(records.size(), 1);
    for (const AppLogger::Record &record : records) {
        EXPECT_EQ(record.level, AppLogger::Level::Warning);
        EXPECT_TRUE(record.message.contains(QString::number(c.renewed)))
            << record.message.toStdString();
    }

    // Nothing but the repeats' identifiers changed, and the first of each kept its own.
    EXPECT_EQ(withoutIdentifiers(read.project), withoutIdentifiers(file));
    QSet<QUuid> screenIds;
    qsizetype renewed = 0;
    for (qsizetype s = 0; s < file.screens.size(); ++s) {
        const KioskScreen &before = file.screens.at(s);
        const KioskScreen &after = read.project.screens.at(s);
        // An identifier counts as repeated at position s when indexOfScreen finds an earlier
        // holder.
        const bool repeats = file.indexOfScreen(before.id) != s;
        EXPECT_EQ(after.id == before.id, !repeats) << "screen " << s;
        renewed += repeats;
        screenIds.insert(after.id);
        QSet<QUuid> componentIds;
        for (qsizetype i = 0; i < before.components.size(); ++i) {
            const bool repeated = before.indexOfComponent(before.components.at(i).id) != i;
            EXPECT_EQ(after.components.at(i).id == before.components.at(i).id, !repeated);
            renewed += repeated;
            componentIds.insert(after.components.at(i).id);
            // After reading, each component's identifier leads back to its own position, so it is
            // unique within its screen.
            EXPECT_EQ(after.indexOfComponent(after.components.at(i).id), i);
        }
        EXPECT_EQ(componentIds.size(), after.components.size());
    }
    EXPECT_EQ(screenIds.size(), read.project.screens.size());
    EXPECT_EQ(renewed, c.renewed);

    // The inspector writes the component it shows through the editing state, by identifier.
    ManagerFixture f(read);
    const KioskScreen &screen = read.project.screens.at(c.screen);
    const PlacedComponent &target = screen.components.at(c.component);
    f.manager->setSelectedScreen(screen);
    f.manager->setSelectedComponent(target);
    // The edit must report success, since after renewal the identifier names exactly one
    // component.
    ASSERT_TRUE(f.manager->editComponent(screen.id, target.id, [](PlacedComponent &component) {
        component.properties.insert(PropertyKeys::strokeWidth, "3");
    }));

    const KioskProject saved =
        ProjectJson::decode<KioskProject>(f.manager->currentDocument()->fileContents());
    KioskProject expected = read.project;
    expected.screens[c.screen].components[c.component].properties.insert(PropertyKeys::strokeWidth,
                                                                         "3");
    // The modified time is copied from the saved project, so the comparison leaves it out.
    expected.metadata.modified = saved.metadata.modified;
    EXPECT_EQ(saved, expected);

    // Every reference still finds what it found in the file: the first of its identifier.
    const References references = referencesIn(file);
    EXPECT_EQ(referencesIn(saved).screens, references.screens);
    EXPECT_EQ(referencesIn(saved).components, references.components);
    for (const QUuid &id : references.screens)
        EXPECT_EQ(saved.indexOfScreen(id), file.indexOfScreen(id));
    for (const auto &[s, id] : references.components)
        EXPECT_EQ(saved.screens.at(s).indexOfComponent(id),
                  file.screens.at(s).indexOfComponent(id));
}

// Each instance is named by caseName from its description.
INSTANTIATE_TEST_SUITE_P(Files, RepeatedIdentifiers, ::testing::ValuesIn(repeatCases),
                         [](const auto &info) { return caseName(info.param.description); });

TEST(RepeatedIdentifiers, AFileWithoutRepeatsReadsAsStoredAndLogsNothing)
{
    KioskProject file = projectOf({makeScreen("A", {square("#00FF00", {100, 100})}),
                                   makeScreen("B", {square("#FF00FF", {500, 300})})});
    LogCapture log;
    const StalloraDocument read = StalloraDocument::read(std::optional(ProjectJson::encode(file)));
    // Without repeats, the read project equals the file exactly, identifiers included.
    EXPECT_EQ(read.project, file);
    EXPECT_TRUE(log.records().isEmpty());
}
