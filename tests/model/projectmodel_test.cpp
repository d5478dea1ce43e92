/*
 * Tests the project model itself, without the codec. It covers the stored texts of each enum and
 * exact matching when enums are built from text, display and icon names, field-by-field equality
 * and hashing (including canonically equivalent Unicode and NaN), the contents of a new project,
 * lookups by identifier, and the preset and custom screen resolutions. Enum cases are walked
 * through allCases and rawValue from the shared test support header.
 */
#include "common/modeltestsupport.h"

#include "model/kioskproject.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

// allCases gives the enum cases in declaration order, so this pins both the stored texts and their
// order; resource types alone are stored in lower case.
TEST(ModelEnums, RawValuesAreTheStoredTextsInDeclarationOrder)
{
    QStringList kinds;
    for (ComponentType type : allCases<ComponentType>())
        kinds << rawValue(type);
    EXPECT_EQ(kinds, (QStringList{"Image", "Title", "Label", "Text Area", "Button", "Web View",
                                  "Video", "Shape", "Icon", "Map"}));

    const auto texts = [](auto cases) {
        QStringList result;
        for (auto value : cases)
            result << rawValue(value);
        return result;
    };
    EXPECT_EQ(texts(allCases<ScreenMode>()), (QStringList{"Horizontal", "Vertical"}));
    EXPECT_EQ(texts(allCases<BackgroundType>()), (QStringList{"Color", "Image", "Gradient"}));
    EXPECT_EQ(texts(allCases<GradientDirection>()),
              (QStringList{"Horizontal", "Vertical", "Diagonal"}));
    EXPECT_EQ(texts(allCases<KioskResourceType>()),
              (QStringList{"image", "video", "audio", "document"}));
    EXPECT_EQ(texts(allCases<TransitionTrigger>()), (QStringList{"Button Click", "Timer", "Auto"}));
    EXPECT_EQ(rawValue(ConstraintType::relative), "Relative");
}

// enumFromRawValue returns an empty optional unless the text equals a stored text exactly, with no
// trimming, case folding or collapsing of spaces.
TEST(ModelEnums, BuildingFromTextMatchesExactly)
{
    EXPECT_EQ(enumFromRawValue<ComponentType>(u"Web View"), ComponentType::webView);
    EXPECT_EQ(enumFromRawValue<ComponentType>(u"Text Area"), ComponentType::textArea);
    for (const char16_t *text :
         {u"web view", u"WEB VIEW", u"WebView", u"Web  View", u" Web View", u"", u"Web View "})
        EXPECT_FALSE(enumFromRawValue<ComponentType>(text).has_value())
            << QString::fromUtf16(text).toStdString();
    // "Image" is a component kind, but the resource kind is stored as "image", so it is refused.
    EXPECT_FALSE(enumFromRawValue<KioskResourceType>(u"Image").has_value());
    EXPECT_EQ(enumFromRawValue<TransitionTrigger>(u"Auto"), TransitionTrigger::automatic);
}

TEST(ModelEnums, NamesAndSymbolsOfComponentKinds)
{
    // Without a translation the display name is the raw value.
    for (ComponentType type : allCases<ComponentType>())
        EXPECT_EQ(displayName(type), rawValue(type));
    // The display-name rule applies to other enums too, not only to component kinds.
    EXPECT_EQ(displayName(ScreenMode::vertical), "Vertical");
    EXPECT_EQ(iconName(ComponentType::image), "photo");
    // Title and Text Area share one icon.
    EXPECT_EQ(iconName(ComponentType::title), iconName(ComponentType::textArea));
    EXPECT_EQ(iconName(ComponentType::button), "button.horizontal");
    EXPECT_EQ(iconName(ComponentType::icon), "face.smiling");
}

namespace {

// The "text" property holds the precomposed "é", which the equality tests compare against its
// decomposed spelling.
PlacedComponent sampleComponent()
{
    return PlacedComponent{
        .id = QUuid::fromString(QLatin1String("11111111-2222-4333-8444-555555555555")),
        .componentType = ComponentType::label,
        .position = {10, 20},
        .size = {200, 40},
        .properties = {{"text", "Caf\u00e9"}, {"fontSize", "18"}},
        .zIndex = 1,
    };
}

} // namespace

// Each change below touches one field of a copy, and every one must make the copy unequal to the
// original.
TEST(ModelEquality, EveryFieldCounts)
{
    const PlacedComponent base = sampleComponent();
    std::vector<std::pair<const char *, std::function<void(PlacedComponent &)>>> changes{
        {"zIndex", [](PlacedComponent &c) { c.zIndex = 2; }},
        {"id", [](PlacedComponent &c) { c.id = QUuid::createUuid(); }},
        {"kind", [](PlacedComponent &c) { c.componentType = ComponentType::title; }},
        {"position", [](PlacedComponent &c) { c.position.x = 10.000001; }},
        {"size", [](PlacedComponent &c) { c.size.height = 41; }},
        {"property", [](PlacedComponent &c) { c.properties["fontSize"] = "19"; }},
        {"extra property", [](PlacedComponent &c) { c.properties["bold"] = "false"; }},
        {"constraint", [](PlacedComponent &c) { c.constraints.top = ConstraintType::fixed; }},
    };
    for (const auto &[name, change] : changes) {
        PlacedComponent changed = base;
        change(changed);
        EXPECT_NE(changed, base) << name;
    }
    EXPECT_EQ(PlacedComponent(base), base);

    KioskScreen screen{.name = "Menu", .resolution = ScreenResolution::xga(), .order = 0};
    PlacedComponent second = base;
    second.id = QUuid::createUuid();
    screen.components = {base, second};
    KioskScreen reordered = screen;
    reordered.components = {second, base};
    // Components form an ordered list, so the same two in another order make a different screen.
    EXPECT_NE(screen, reordered);

    const auto custom = ScreenResolution::custom(1024, 768, ScreenMode::horizontal);
    ASSERT_TRUE(custom);
    // The custom 1024×768 has the same size and mode as XGA but a different name and isCustom
    // flag.
    EXPECT_NE(*custom, ScreenResolution::xga());

    Resource resource{.name = "a", .path = "/a", .size = 1};
    Resource bigger = resource;
    bigger.size = 2;
    EXPECT_NE(resource, bigger);
    ScreenTransition transition{.condition = std::nullopt};
    ScreenTransition emptyCondition = transition;
    emptyCondition.condition = QString();
    // An absent condition and an empty condition are different values.
    EXPECT_NE(transition, emptyCondition);
}

// Texts are compared after canonical normalisation: "é" equals "e" plus a combining acute accent,
// and hashes must agree too, so a QSet keeps only one of the two components.
TEST(ModelEquality, CanonicallyEquivalentTextsAreEqualAndHashAlike)
{
    PlacedComponent composed = sampleComponent();
    PlacedComponent decomposed = composed;
    decomposed.properties["text"] = QStringLiteral("Cafe\u0301");
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(qHash(composed), qHash(decomposed));
    EXPECT_EQ(QSet<PlacedComponent>({composed, decomposed}).size(), 1);

    ScreenResolution a = ScreenResolution::xga();
    ScreenResolution b = a;
    a.name = QStringLiteral("\u00c5"); // A with ring above
    // U+212B decomposes canonically to the same form as U+00C5, so the two names compare equal.
    b.name = QStringLiteral("\u212b"); // the angstrom sign
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // A plain "A" is not canonically equivalent to "Å", so the resolutions differ.
    b.name = QStringLiteral("A");
    EXPECT_NE(a, b);
}

// Positions are compared as doubles, so a NaN coordinate makes a component unequal even to itself.
TEST(ModelEquality, NotANumberNeverEqualsItself)
{
    PlacedComponent component = sampleComponent();
    component.position.x = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(component, component);
}

TEST(ProjectDefaults, NewProjectHoldsOneMenuScreen)
{
    // The two readings bracket init, so the instants must fall between them and modified must not
    // come before created.
    const Instant before = Instant::now();
    const KioskProject project = KioskProject::init();
    const Instant after = Instant::now();

    EXPECT_EQ(project.metadata.name, "Untitled Project");
    EXPECT_EQ(project.metadata.version, "1.0");
    EXPECT_EQ(project.metadata.description, "");
    EXPECT_EQ(project.metadata.author, "");
    EXPECT_EQ(project.metadata.appVersion, "2.6.0");
    EXPECT_EQ(project.metadata.documentVersion, "2.6.0");
    EXPECT_GE(project.metadata.created.secondsSinceReferenceDate, before.secondsSinceReferenceDate);
    EXPECT_GE(project.metadata.modified.secondsSinceReferenceDate,
              project.metadata.created.secondsSinceReferenceDate);
    EXPECT_LE(project.metadata.modified.secondsSinceReferenceDate, after.secondsSinceReferenceDate);

    ASSERT_EQ(project.screens.size(), 1);
    const KioskScreen &menu = project.screens.first();
    EXPECT_EQ(menu.name, "Menu");
    EXPECT_EQ(menu.order, 0);
    EXPECT_TRUE(menu.components.isEmpty());
    EXPECT_TRUE(menu.navigation.transitions.isEmpty());
    // A new screen has a white colour background with no image and no gradient.
    EXPECT_EQ(menu.background, (BackgroundStyle{BackgroundType::color, "#FFFFFF", {}, {}}));
    EXPECT_EQ(menu.resolution, (ScreenResolution{1024, 768, "XGA", ScreenMode::horizontal, false}));
    // The default resolution, XGA landscape, is used both for the first screen and in the
    // settings.
    EXPECT_EQ(menu.resolution, project.settings.defaultResolution);
    EXPECT_TRUE(project.components.isEmpty());
    EXPECT_TRUE(project.resources.isEmpty());

    const ProjectSettings &settings = project.settings;
    EXPECT_TRUE(settings.customResolutions.isEmpty());
    EXPECT_EQ(settings.defaultBackground, BackgroundStyle());
    EXPECT_TRUE(settings.autoSave && settings.snapToGrid && settings.showGrid &&
                settings.showGuides);
    EXPECT_EQ(settings.gridSize, 20);
    EXPECT_EQ(settings.deployPassword, "");

    // Each call to init creates a screen with a fresh identifier.
    EXPECT_NE(KioskProject::init().screens.first().id, menu.id);

    // A default LayoutConstraints pins no edge or centre and keeps width and height fixed.
    const LayoutConstraints constraints;
    EXPECT_EQ(constraints.top, ConstraintType::none);
    EXPECT_EQ(constraints.centerY, ConstraintType::none);
    EXPECT_EQ(constraints.width, ConstraintType::fixed);
    EXPECT_EQ(constraints.height, ConstraintType::fixed);
}

TEST(ProjectLookup, ScreensAndComponentsAreFoundByIdentifierAlone)
{
    // Two screens share a name and two components share everything but their identifiers, so
    // only the identifier can tell them apart; an identifier that is not stored gives -1.
    KioskScreen first{.name = "Same"};
    KioskScreen second{.name = "Same"};
    PlacedComponent a;
    // b is a copy of a with only its identifier changed, so the two components differ in their
    // identifiers alone.
    PlacedComponent b = a;
    b.id = QUuid::createUuid();
    second.components = {a, b};
    KioskProject project;
    project.screens = {first, second};

    EXPECT_EQ(project.indexOfScreen(first.id), 0);
    EXPECT_EQ(project.indexOfScreen(second.id), 1);
    EXPECT_EQ(project.indexOfScreen(QUuid::createUuid()), -1);
    // A null QUuid matches nothing, which also shows that neither screen was given the null
    // identifier.
    EXPECT_EQ(project.indexOfScreen(QUuid()), -1);
    // An empty project finds nothing.
    EXPECT_EQ(KioskProject().indexOfScreen(first.id), -1);

    const KioskScreen &screen = project.screens.at(1);
    EXPECT_EQ(screen.indexOfComponent(a.id), 0);
    EXPECT_EQ(screen.indexOfComponent(b.id), 1);
    // Lookups are scoped by kind: a screen's identifier is not found among that screen's
    // components.
    EXPECT_EQ(screen.indexOfComponent(second.id), -1);
    EXPECT_EQ(first.indexOfComponent(a.id), -1);
}

// A component is found where it stands now, whatever lists it was found in before and wherever
// it stood there: the lookup remembers places, and a remembered place must never be trusted
// blindly.
TEST(ProjectLookup, AComponentIsFoundWhereItStandsNowAfterItsListChanged)
{
    // Eight default components, whose distinct identifiers are confirmed by the assertion below
    // matching each lookup to its list position.
    QList<PlacedComponent> parts(8);
    KioskScreen screen;
    screen.components = parts;
    for (const PlacedComponent &part : parts)
        ASSERT_EQ(screen.indexOfComponent(part.id), parts.indexOf(part));
    // The last component, at index 7, is the one looked up in every case.
    const QUuid last = parts.last().id;

    struct Case
    {
        const char *name;
        std::function<void(QList<PlacedComponent> &)> change;
    };
    // The cases move the component, remove it, replace it, leave it alone in a one-item list, or
    // empty the list.
    const Case cases[] = {
        {"one inserted before it", [](auto &list) { list.insert(0, PlacedComponent()); }},
        {"one removed before it", [](auto &list) { list.removeFirst(); }},
        {"the list reversed", [](auto &list) { std::reverse(list.begin(), list.end()); }},
        {"the list cut short", [](auto &list) { list = list.mid(5); }},
        {"its place taken by another", [](auto &list) { list.last() = PlacedComponent(); }},
        {"gone", [&](auto &list) { list.removeIf([&](auto &c) { return c.id == last; }); }},
        {"in a list of its own", [](auto &list) { list = {list.last()}; }},
        {"an empty list", [](auto &list) { list.clear(); }},
    };
    for (const Case &change : cases) {
        SCOPED_TRACE(change.name);
        // changed is a copy of screen, so anything the lookup remembered in screen is copied along
        // with it.
        KioskScreen changed = screen;
        change.change(changed.components);
        // Looked for again in the first list, so its place there is what is remembered.
        ASSERT_EQ(screen.indexOfComponent(last), parts.size() - 1);
        // The expected index comes from a plain scan for the first match; for example, one
        // inserted before it gives 8, a list cut to mid(5) gives 2, and gone, replaced or emptied
        // gives -1.
        qsizetype expected = -1;
        for (qsizetype i = 0; i < changed.components.size() && expected < 0; ++i)
            if (changed.components.at(i).id == last)
                expected = i;
        EXPECT_EQ(changed.indexOfComponent(last), expected);
        // And back: the place found in the changed list must not mislead the first one.
        EXPECT_EQ(screen.indexOfComponent(last), parts.size() - 1);
    }
}

namespace {
// Collects the resolution names so that lists can be compared as readable text.
QStringList names(const QList<ScreenResolution> &list)
{
    QStringList result;
    for (const auto &resolution : list)
        result << resolution.name;
    return result;
}
} // namespace

// The six presets are three sizes in each orientation, listed smallest first.
TEST(ScreenResolutions, PresetsByOrientationSmallestFirst)
{
    EXPECT_EQ(ScreenResolution::predefined().size(), 6);
    EXPECT_EQ(names(ScreenResolution::presets(ScreenMode::horizontal)),
              (QStringList{"XGA", "HD 720p", "Full HD 1080p"}));
    EXPECT_EQ(names(ScreenResolution::presets(ScreenMode::vertical)),
              (QStringList{"XGA Portrait", "HD 720p Portrait", "Full HD 1080p Portrait"}));
    for (const auto &resolution : ScreenResolution::predefined())
        EXPECT_FALSE(resolution.isCustom);
}

// Customs are filtered by mode and appended after the presets in stored order, so the vertical
// 1200×1920 does not appear among the horizontal sizes.
TEST(ScreenResolutions, AvailableAppendsCustomSizesInStoredOrder)
{
    const QList<ScreenResolution> custom{
        *ScreenResolution::custom(2560, 1440, ScreenMode::horizontal),
        *ScreenResolution::custom(1200, 1920, ScreenMode::vertical),
        *ScreenResolution::custom(1366, 768, ScreenMode::horizontal),
    };
    EXPECT_EQ(names(ScreenResolution::available(ScreenMode::horizontal, custom)),
              (QStringList{"XGA", "HD 720p", "Full HD 1080p", "Custom 2560\u00d71440",
                           "Custom 1366\u00d7768"}));
    // With no custom sizes, available gives exactly the presets for that mode.
    EXPECT_EQ(ScreenResolution::available(ScreenMode::vertical, {}),
              ScreenResolution::presets(ScreenMode::vertical));
}

// The cases show that a width of at least 1024 and a height of at least 768 are required whatever
// the mode, so 768×1024 is refused even in vertical mode.
TEST(ScreenResolutions, CustomSizesStartAt1024By768InEitherOrientation)
{
    struct Case
    {
        qint64 width, height;
        ScreenMode mode;
        const char16_t *name; // null: refused
    };
    const Case cases[] = {
        {1024, 768, ScreenMode::horizontal, u"Custom 1024\u00d7768"},
        {1023, 768, ScreenMode::horizontal, nullptr},
        {1024, 767, ScreenMode::horizontal, nullptr},
        {768, 1024, ScreenMode::vertical, nullptr},
        {1200, 1920, ScreenMode::vertical, u"Custom 1200\u00d71920"},
        {-1, -1, ScreenMode::horizontal, nullptr},
    };
    for (const Case &c : cases) {
        const auto made = ScreenResolution::custom(c.width, c.height, c.mode);
        if (!c.name) {
            EXPECT_FALSE(made.has_value()) << c.width << "x" << c.height;
            continue;
        }
        ASSERT_TRUE(made.has_value()) << c.width << "x" << c.height;
        // Accepted sizes are named "Custom" followed by width×height, with the multiplication
        // sign, and are marked isCustom.
        EXPECT_EQ(*made,
                  (ScreenResolution{c.width, c.height, QString::fromUtf16(c.name), c.mode, true}));
    }
}
