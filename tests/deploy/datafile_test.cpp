/*
 * Checks the writer of the deployment data file. Three hand-built projects are rendered with their
 * unique resource names and must match golden files byte for byte, then read back with a stream
 * reader to show the output is well-formed XML that keeps every value XML can carry. Further tests
 * cover resources written without a unique name and the text form of decimals. workedExample,
 * edgeCases and noScreens build the projects, and parse pulls out only the name, the description
 * and each property's attributes for the read-back checks.
 */
#include "deploy/deploymentdatafile.h"

#include "deploytestsupport.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using DeployTest::golden;

ScreenResolution resolution(qint64 width, qint64 height, ScreenMode mode)
{
    return {.width = width, .height = height, .mode = mode};
}

// Builds a component in one expression so the project builders can nest them; the property map is
// moved into place.
PlacedComponent placed(ComponentType type, Point position, Size size, qint64 zIndex,
                       StringMap properties)
{
    return {.componentType = type,
            .position = position,
            .size = size,
            .properties = std::move(properties),
            .zIndex = zIndex};
}

// One screen with a video and a gradient, under a name with a non-ASCII letter and double quotes
// that must be escaped; the image default background and the video give the two resources that
// FilesWithoutUniqueNameAreNamedAfterTheirPath expects by file name.
KioskProject workedExample()
{
    KioskProject p = KioskProject::init();
    p.metadata.name = QString::fromUtf8("Café \"Nord\"");
    p.metadata.version = "2.1";
    p.metadata.description = "";
    p.settings.deployPassword = "k7";
    p.settings.defaultResolution = resolution(1280, 800, ScreenMode::horizontal);
    p.settings.defaultBackground = {.type = BackgroundType::image, .imagePath = "/media/bg.jpg"};
    p.screens = {KioskScreen{
        .id = QUuid("9c1d6e2a-4b7f-4a3e-8d21-0f5b6c7a8e90"),
        .name = "Start",
        .resolution = resolution(1280, 800, ScreenMode::horizontal),
        .components = {placed(ComponentType::video, {0, 40.25}, {640, 360}, 2,
                              {{"loop", "true"}, {"videoPath", "/media/intro.MOV"}})},
        .background = {.type = BackgroundType::gradient,
                       .gradient =
                           GradientStyle{"#FF0000", "#0000FF", GradientDirection::diagonal}},
        .order = 0,
    }};
    return p;
}

// Gathers inputs that escaping and naming must survive: markup characters and a control character
// in the name, a line break and a tab in the description, an ampersand and a quote in the
// password, and a colour background that still carries an image path and a gradient.
KioskProject edgeCases()
{
    KioskProject p = KioskProject::init();
    p.metadata.name = QString::fromUtf8("A & B <'x'>\x01");
    p.metadata.version = "1.0";
    p.metadata.description = "line1\nline2\ttab";
    p.settings.deployPassword = "p&w\"d";
    p.settings.defaultResolution = resolution(1024, 768, ScreenMode::vertical);
    // A colour background keeps its image reference; it is written because the same file is
    // collected elsewhere.
    p.settings.defaultBackground = {
        .type = BackgroundType::color,
        .color = "#112233",
        .imagePath = "/m/logo.png",
        .gradient = GradientStyle{"#000000", "#FFFFFF", GradientDirection::horizontal}};
    // Text that already looks escaped, so its ampersand must be escaped again, then U+FFFE and a
    // lone high surrogate, which XML cannot carry, and a character outside the Basic Multilingual
    // Plane; the read-back test expects only the two unrepresentable characters to be gone.
    const QString note = QString::fromUtf8("&lt; ") + QChar(0xFFFE) + QChar(0xD800) +
                         QString::fromUtf8("x \U0001F600");
    // The screens are listed with order values 3, 1 and 2. Their components cover two property
    // names differing only in letter case, a file URL with a percent escape, an empty video path,
    // a size of 0.00001 by 2^55, a negative z index and 0.1 + 0.2 as a coordinate; the third
    // screen names a video after the data file itself, one with no extension and one with an
    // upper-case extension.
    p.screens = {
        KioskScreen{
            .id = QUuid("00000000-0000-0000-0000-0000000000a1"),
            .name = "Q\"uote",
            .resolution = resolution(800, 600, ScreenMode::horizontal),
            .components = {placed(ComponentType::image, {100, 200}, {150, 50}, 0,
                                  {{"imagePath", "/m/logo.png"},
                                   {"ImagePath", "/m/logo.png"},
                                   {"alt", "a\nb\rc\td"},
                                   {"note", note}}),
                           placed(ComponentType::button, {12.5, -8}, {0.00001, std::ldexp(1.0, 55)},
                                  -3,
                                  {{"backgroundImagePath", "file:///m/sub%20dir/logo.png"},
                                   {"imagePath", "/m/other.png"},
                                   {"videoPath", ""}}),
                           placed(ComponentType::label, {0.1 + 0.2, 0}, {1, 0.0001}, 7, {})},
            .background = {.type = BackgroundType::gradient},
            .order = 3,
        },
        KioskScreen{
            .id = QUuid("00000000-0000-0000-0000-0000000000a2"),
            .name = "Empty",
            .resolution = resolution(1024, 768, ScreenMode::vertical),
            .background = {.type = BackgroundType::color,
                           .color = "#ABCDEF",
                           .imagePath = "/m/x.png"},
            .order = 1,
        },
        KioskScreen{
            .id = QUuid("00000000-0000-0000-0000-0000000000a3"),
            .name = "Pic",
            .resolution = resolution(1024, 768, ScreenMode::vertical),
            .components = {placed(ComponentType::video, {0, 0}, {10, 10}, 1,
                                  {{"videoPath", "/m/v/StalloraData.xml"}}),
                           placed(ComponentType::video, {0, 0}, {10, 10}, 1,
                                  {{"videoPath", "/m/clip"}}),
                           placed(ComponentType::video, {0, 0}, {10, 10}, 1,
                                  {{"videoPath", "/m/a.AVI"}})},
            .background = {.type = BackgroundType::image, .imagePath = "/m/Logo.PNG"},
            .order = 2,
        },
    };
    return p;
}

// Clears the initial project's screens so the golden file shows the output with none, under a
// gradient default background with no colours set.
KioskProject noScreens()
{
    KioskProject p = KioskProject::init();
    p.metadata.name = "Solo";
    p.metadata.version = "3";
    p.metadata.description = "d";
    p.settings.deployPassword = "pw";
    p.settings.defaultResolution = resolution(1920, 1080, ScreenMode::horizontal);
    p.settings.defaultBackground = {.type = BackgroundType::gradient};
    p.screens.clear();
    return p;
}

// What parse keeps from a generated file; error stays empty when the reader finished without one.
struct Parsed
{
    QString error;
    QString name;
    QString description;
    StringMap properties; // the last value seen for each property name
};

// Visits every start element at any depth: a later name or description replaces an earlier one,
// and properties are keyed by their name attribute, so a repeated name keeps its last value.
// Everything else is skipped.
Parsed parse(const QByteArray &xml)
{
    Parsed parsed;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"name")
            parsed.name = reader.readElementText();
        else if (reader.name() == u"description")
            parsed.description = reader.readElementText();
        else if (reader.name() == u"property")
            parsed.properties.insert(reader.attributes().value("name").toString(),
                                     reader.attributes().value("value").toString());
    }
    // Checked after the loop because atEnd also turns true once an error occurs, so a broken file
    // ends the walk early and leaves its message here.
    if (reader.hasError())
        parsed.error = reader.errorString();
    return parsed;
}

// Names a golden file and the function that builds its project, so each case builds a fresh
// project when it runs.
struct GoldenCase
{
    const char *file;
    KioskProject (*project)();
};

// Lets GoogleTest print a case by its file name in failure messages instead of as raw bytes.
void PrintTo(const GoldenCase &c, std::ostream *os)
{
    *os << c.file;
}

class DataFileGolden : public ::testing::TestWithParam<GoldenCase>
{};

// Renders with the same unique names a deployment would use. An empty golden file stops the case
// before comparing, and comparing std::string values makes a mismatch print as text.
TEST_P(DataFileGolden, MatchesTheHandWrittenFileAndParses)
{
    const KioskProject project = GetParam().project();
    const QByteArray actual =
        DeploymentDataFile::generate(project, DeploymentResources::uniqueResourceNames(project))
            .toUtf8();
    const QByteArray expected = golden(GetParam().file);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(actual.toStdString(), expected.toStdString());
    EXPECT_EQ(parse(actual).error, QString());
}

// Each instance is named through caseName from its golden file name.
INSTANTIATE_TEST_SUITE_P(Files, DataFileGolden,
                         ::testing::Values(GoldenCase{"worked-example.xml", workedExample},
                                           GoldenCase{"edge-cases.xml", edgeCases},
                                           GoldenCase{"no-screens.xml", noScreens}),
                         [](const auto &info) { return caseName(info.param.file); });

TEST(DataFile, ParserReadsBackWhatTheProjectHeld)
{
    const KioskProject project = edgeCases();
    const Parsed parsed = parse(
        DeploymentDataFile::generate(project, DeploymentResources::uniqueResourceNames(project))
            .toUtf8());
    ASSERT_EQ(parsed.error, QString());
    // Only what XML cannot carry is gone; breaks and tabs in attributes survive normalisation.
    EXPECT_EQ(parsed.name, "A & B <'x'>");
    EXPECT_EQ(parsed.description, "line1\nline2\ttab");
    EXPECT_EQ(parsed.properties.value("alt"), "a\nb\rc\td");
    // The literal "&lt; " comes back as written, so escaping on write and unescaping on read
    // cancel; only U+FFFE and the lone surrogate are gone.
    EXPECT_EQ(parsed.properties.value("note"), QString::fromUtf8("&lt; x \U0001F600"));
}

// With an empty name map, media references are written with empty values, while each resource
// entry still gets a name and a Resources/ path from its file name, with the extension's letter
// case kept.
TEST(DataFile, FilesWithoutUniqueNameAreNamedAfterTheirPath)
{
    const QString xml = DeploymentDataFile::generate(workedExample(), {});
    EXPECT_TRUE(xml.contains(R"(<property name="videoPath" value=""/>)"));
    EXPECT_TRUE(xml.contains(R"(imagePath=""/>)"));
    EXPECT_TRUE(xml.contains(R"(<resource name="bg.jpg" type="image" path="Resources/bg.jpg"/>)"));
    EXPECT_TRUE(
        xml.contains(R"(<resource name="intro.MOV" type="video" path="Resources/intro.MOV"/>)"));
}

// Integral values keep a trailing .0 and -0.0 keeps its sign. 0.0001 stays in plain notation while
// 0.00001 switches to exponent form with a two-digit exponent, and 2^54 is still written in full
// while 2^54 + 4 is written in exponent form. 0.1 + 0.2 shows every digit needed to tell the sum
// apart from 0.3.
TEST(DataFile, DecimalsAreShortestWithAPointOrInExponentForm)
{
    const struct
    {
        double value;
        const char *text;
    } cases[] = {
        {100, "100.0"},
        {12.5, "12.5"},
        {-8, "-8.0"},
        {0, "0.0"},
        {-0.0, "-0.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123456.789, "123456.789"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-0.00001234, "-1.234e-05"},
        {std::ldexp(1.0, 54), "18014398509481984.0"},
        {std::ldexp(1.0, 54) + 4, "1.8014398509481988e+16"},
        {1e300, "1e+300"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeploymentDataFile::decimalText(c.value), c.text) << c.text;
}

} // namespace
