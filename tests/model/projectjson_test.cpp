/*
 * Tests the JSON codec for the kiosk project model. It decodes a stored document into a
 * KioskProject or one of its parts, encodes values back to compact text, and refuses bad input
 * with a JsonCodingError whose description names the path of the faulty member. Most tests start
 * from the shared document fullProjectJson() and either read it whole or use withChange to alter
 * one member before decoding. The parameterised ProjectJsonBadMember suite runs a table of
 * single-member faults against that document and checks that each is refused with the expected
 * location.
 */
#include "common/modeltestsupport.h"

#include "model/kioskproject.h"
#include "model/projectjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// QJsonDocument gives an empty object for text that does not parse or that holds an array, so a
// comparison against the result fails rather than throws.
QJsonObject parseObject(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// Wraps the full document as a QJsonValue so that withChange can edit a copy of it.
QJsonValue fullProjectValue()
{
    return parseObject(fullProjectJson());
}

// The value must hold an object; toObject turns anything else into an empty object, which would
// then be written as "{}".
QByteArray textOf(const QJsonValue &value)
{
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// QUuid::fromString accepts hex digits in either case and returns a null QUuid for text it cannot
// read.
QUuid uuid(const char *text)
{
    return QUuid::fromString(QLatin1String(text));
}

} // namespace

// Each expectation pins one member of the full document, including values that are easy to get
// wrong: fractional and negative instants, an extreme zIndex, and optionals that are null as well
// as optionals that are missing.
TEST(ProjectJson, ReadsEveryMemberOfTheStoredForm)
{
    const KioskProject project = ProjectJson::decode<KioskProject>(fullProjectJson());

    EXPECT_EQ(project.metadata.name, "Museum Lobby");
    // Instants are stored as a double count of seconds, and 700000000.25 is exactly representable,
    // so exact equality is expected.
    EXPECT_EQ(project.metadata.created.secondsSinceReferenceDate, 700000000.25);
    EXPECT_EQ(project.metadata.modified.secondsSinceReferenceDate, -12.5);
    EXPECT_EQ(project.metadata.appVersion, "2.5.1");
    EXPECT_EQ(project.metadata.documentVersion, "2.4.0");

    ASSERT_EQ(project.screens.size(), 2);
    const KioskScreen &welcome = project.screens.at(0);
    EXPECT_EQ(welcome.id, uuid("6F1C2B3A-4D5E-4F60-8A7B-9C0D1E2F3A4B")); // read from lower case
    EXPECT_EQ(welcome.resolution,
              (ScreenResolution{1920, 1080, "Full HD 1080p", ScreenMode::horizontal, false}));
    ASSERT_EQ(welcome.components.size(), 2);
    const PlacedComponent &text = welcome.components.at(0);
    EXPECT_EQ(text.componentType, ComponentType::textArea);
    EXPECT_EQ(text.position, (Point{10.5, 20}));
    EXPECT_EQ(text.size, (Size{300.25, 120}));
    EXPECT_EQ(text.properties.value("textColor"), "#1A2B3C");
    EXPECT_EQ(text.constraints.centerY, ConstraintType::relative);
    EXPECT_EQ(text.zIndex, -3);
    EXPECT_EQ(welcome.components.at(1).componentType, ComponentType::webView);
    EXPECT_TRUE(welcome.components.at(1).properties.isEmpty());
    // The largest qint64 has no exact double, so this only holds if zIndex is read as a 64-bit
    // integer and not rounded through a double.
    EXPECT_EQ(welcome.components.at(1).zIndex, std::numeric_limits<qint64>::max());

    ASSERT_EQ(welcome.navigation.transitions.size(), 2);
    EXPECT_EQ(welcome.navigation.transitions.at(0).condition, std::optional<QString>("always"));
    EXPECT_EQ(welcome.navigation.transitions.at(1).trigger, TransitionTrigger::automatic);
    // A JSON null reads as an empty optional, the same as a missing member (see the gradient of
    // the second screen below).
    EXPECT_FALSE(welcome.navigation.transitions.at(1).condition.has_value()); // null

    EXPECT_EQ(welcome.background.type, BackgroundType::gradient);
    EXPECT_FALSE(welcome.background.imagePath.has_value()); // null
    ASSERT_TRUE(welcome.background.gradient.has_value());
    EXPECT_EQ(welcome.background.gradient->direction, GradientDirection::diagonal);
    const BackgroundStyle &mapBackground = project.screens.at(1).background;
    EXPECT_TRUE(mapBackground.imagePath.has_value());
    EXPECT_FALSE(mapBackground.gradient.has_value()); // missing
    EXPECT_EQ(project.screens.at(1).order, 1);

    ASSERT_EQ(project.components.size(), 1);
    EXPECT_EQ(project.components.at(0).type, ComponentType::button);
    EXPECT_EQ(project.settings.customResolutions.size(), 2);
    EXPECT_FALSE(project.settings.showGrid);
    EXPECT_EQ(project.settings.gridSize, 16);
    EXPECT_EQ(project.settings.deployPassword, "k7");
    ASSERT_EQ(project.resources.size(), 2);
    EXPECT_EQ(project.resources.at(0).type, KioskResourceType::video);
    EXPECT_EQ(project.resources.at(0).size, 1048576);
    EXPECT_TRUE(project.resources.at(0).originalPath.has_value());
    EXPECT_FALSE(project.resources.at(1).originalPath.has_value());
}

// Decodes, encodes and decodes again, expecting equal values, stable bytes on a second write, and
// a written document that differs from the input only where the encoder normalises.
TEST(ProjectJson, WritesBackWhatItReadWithoutLoss)
{
    const KioskProject project = ProjectJson::decode<KioskProject>(fullProjectJson());
    const QByteArray written = ProjectJson::encode(project);

    const KioskProject reread = ProjectJson::decode<KioskProject>(written);
    EXPECT_EQ(reread, project);
    // Byte for byte: a second write of the re-read project is the same text.
    EXPECT_EQ(ProjectJson::encode(reread), written);

    // The checks below parse the written text back, so they inspect what the encoder emitted, not
    // the decoded model.
    const QJsonObject json = parseObject(written);
    // Unknown members are not written back; absent optionals are left out.
    EXPECT_FALSE(json["metadata"].toObject().contains("futureField"));
    const QJsonObject welcome = json["screens"][0].toObject();
    EXPECT_FALSE(welcome["background"].toObject().contains("imagePath"));
    EXPECT_FALSE(welcome["navigation"]["transitions"][1].toObject().contains("condition"));
    EXPECT_FALSE(json["screens"][1]["background"].toObject().contains("gradient"));
    EXPECT_FALSE(json["resources"][1].toObject().contains("originalPath"));
    // Identifiers come back in upper case; the empty properties map stays an object.
    EXPECT_EQ(welcome["id"].toString(), "6F1C2B3A-4D5E-4F60-8A7B-9C0D1E2F3A4B");
    EXPECT_EQ(welcome["components"][1]["properties"], QJsonObject());
    // Whatever else the file held survives: everything but the unknown member is unchanged.
    QJsonValue expected = withChange(fullProjectValue(), {"metadata", "futureField"}, {});
    expected = withChange(expected, {"screens", "0", "background", "imagePath"}, {});
    expected =
        withChange(expected, {"screens", "0", "navigation", "transitions", "1", "condition"}, {});
    expected = withChange(expected, {"screens", "0", "id"},
                          QJsonValue("6F1C2B3A-4D5E-4F60-8A7B-9C0D1E2F3A4B"));
    expected = withChange(expected, {"screens", "0", "components", "0", "id"},
                          QJsonValue("11111111-2222-4333-8444-555555555555"));
    EXPECT_EQ(QJsonValue(json), expected);
}

// A component built in code, with default constraints, must be written with its identifier in
// upper case, points and sizes as two-number arrays, and default constraints written out in full:
// "None" for the edges and centres, "Fixed" for width and height.
TEST(ProjectJson, WritesANewComponentInTheStoredForm)
{
    const PlacedComponent component{
        .id = uuid("01234567-89ab-4cde-8f01-23456789abcd"),
        .componentType = ComponentType::video,
        .position = {12.75, -4},
        .size = {640, 360},
        .properties = {{"loop", "true"}},
        .zIndex = 2,
    };
    const QJsonObject expected = parseObject(R"({
        "id": "01234567-89AB-4CDE-8F01-23456789ABCD", "componentType": "Video",
        "position": [12.75, -4], "size": [640, 360], "properties": {"loop": "true"},
        "constraints": {"top": "None", "bottom": "None", "leading": "None", "trailing": "None",
                        "centerX": "None", "centerY": "None", "width": "Fixed", "height": "Fixed"},
        "zIndex": 2})");
    const QByteArray written = ProjectJson::encode(component);
    EXPECT_EQ(parseObject(written), expected);
    // None of the member texts or values here contain a space, so any space in the output would
    // come from formatting.
    EXPECT_FALSE(written.contains(' ')) << "compact output";
    // The written text must decode back to a component equal to the one encoded.
    EXPECT_EQ(ProjectJson::decode<PlacedComponent>(written), component);
}

// The codec does not check model rules, so a project with no screens, a negative grid size, a
// zero-sized resolution, an invalid colour text and a tiny fractional instant must come back
// unchanged.
TEST(ProjectJson, KeepsWhatTheModelDoesNotCheck)
{
    KioskProject project = KioskProject::init();
    project.screens.clear();
    project.settings.gridSize = -5;
    project.settings.defaultResolution = ScreenResolution{0, 0, "", ScreenMode::vertical, true};
    project.settings.defaultBackground.color = "no colour at all";
    project.metadata.created.secondsSinceReferenceDate = 0.000123;
    EXPECT_EQ(ProjectJson::decode<KioskProject>(ProjectJson::encode(project)), project);
}

// Instants count seconds from midnight UTC on 1 January 2001; -86400 is exactly one day earlier.
TEST(ProjectJson, InstantsCountSecondsFromTheReferenceMoment)
{
    EXPECT_EQ(Instant{0}.toDateTime(), QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(Instant{-86400}.toDateTime(), QDateTime(QDate(2000, 12, 31), QTime(0, 0), Qt::UTC));
    // Out of any date's range: no date, rather than an undefined conversion.
    for (double seconds : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(Instant{seconds}.toDateTime().isValid()) << seconds;
    // 1.5 seconds is 1 second and 500 milliseconds after the reference moment, so the conversion
    // keeps milliseconds.
    EXPECT_EQ(Instant::fromDateTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0, 1, 500), Qt::UTC)),
              Instant{1.5});
}

// NaN and infinities have no JSON form, so encoding must throw instead of writing them, and the
// description must point at the member that holds them.
TEST(ProjectJson, RefusesToWriteNumbersJsonCannotHold)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    KioskProject project = ProjectJson::decode<KioskProject>(fullProjectJson());
    project.screens[0].components[1].position.y = nan;
    try {
        ProjectJson::encode(project);
        FAIL() << "a NaN position was written";
    } catch (const JsonCodingError &error) {
        // A position is written as [x, y], so the y coordinate is index 1 of the array.
        EXPECT_TRUE(error.errorDescription().contains("screens[0].components[1].position[1]"))
            << error.errorDescription().toStdString();
    }

    KioskProject late = KioskProject::init();
    late.metadata.modified.secondsSinceReferenceDate = inf;
    EXPECT_THROW(ProjectJson::encode(late), JsonCodingError);
    // A default-constructed component is encoded on its own here, so the check also applies to
    // encode calls on parts of a project.
    PlacedComponent wide;
    wide.size.width = -inf;
    EXPECT_THROW(ProjectJson::encode(wide), JsonCodingError);
}

// Each case changes one member of the full document; the whole document must then be refused,
// with a description that names where the fault is.
struct BadMember
{
    // The name labels the case in failure messages and is turned into the test name through
    // caseName.
    const char *name;
    // Object keys and array indices, all as text, leading from the document root to the member to
    // change.
    QStringList path;
    std::optional<QJsonValue> value; // empty: remove the member
    // Must appear as a substring of the error description, so a partial path is enough.
    const char *expectedLocation;
};

// Lets gtest print a case by its name instead of dumping the raw bytes of the struct.
void PrintTo(const BadMember &c, std::ostream *os)
{
    *os << c.name;
}

class ProjectJsonBadMember : public ::testing::TestWithParam<BadMember>
{};

// A decode that returns normally is a failure; any JsonCodingError must carry the expected
// location.
TEST_P(ProjectJsonBadMember, RefusesTheWholeDocument)
{
    const BadMember &c = GetParam();
    // Only one member differs from the full document, so the refusal can come from that member
    // alone.
    const QByteArray bytes = textOf(withChange(fullProjectValue(), c.path, c.value));
    try {
        ProjectJson::decode<KioskProject>(bytes);
        FAIL() << "read a document with " << c.name;
    } catch (const JsonCodingError &error) {
        EXPECT_TRUE(error.errorDescription().contains(QLatin1String(c.expectedLocation)))
            << error.errorDescription().toStdString();
    }
}

// The path to the first component of the first screen, shared by several cases.
const QStringList component0{"screens", "0", "components", "0"};

// The cases show the decoder's rules: required members must be present and non-null; enum texts
// must match exactly, including case and spacing; integers must be whole numbers, not text; flags
// must be booleans; identifiers must be unbraced, hyphenated hex; points and sizes must be arrays
// of exactly two numbers; property values must be strings; an optional member may be null or
// missing but not of another kind.
INSTANTIATE_TEST_SUITE_P(
    Table, ProjectJsonBadMember,
    ::testing::Values(
        BadMember{"settings without showGuides",
                  {"settings", "showGuides"},
                  {},
                  "Missing member \"showGuides\" at settings."},
        BadMember{"component without zIndex",
                  component0 + QStringList{"zIndex"},
                  {},
                  "Missing member \"zIndex\" at screens[0].components[0]."},
        BadMember{"null name", {"metadata", "name"}, QJsonValue(), "metadata.name"},
        BadMember{"null screens", {"screens"}, QJsonValue(), "found null at screens."},
        BadMember{"lower-case kind", component0 + QStringList{"componentType"},
                  QJsonValue("text area"), "screens[0].components[0].componentType"},
        BadMember{"kind without blank", component0 + QStringList{"componentType"},
                  QJsonValue("TextArea"), "not a valid ComponentType"},
        BadMember{"lower-case mode",
                  {"settings", "defaultResolution", "mode"},
                  QJsonValue("horizontal"),
                  "settings.defaultResolution.mode"},
        BadMember{"capitalised resource type",
                  {"resources", "0", "type"},
                  QJsonValue("Video"),
                  "resources[0].type"},
        BadMember{"lower-case constraint", component0 + QStringList{"constraints", "width"},
                  QJsonValue("fixed"), "constraints.width"},
        BadMember{"fractional grid size",
                  {"settings", "gridSize"},
                  QJsonValue(20.5),
                  "settings.gridSize"},
        BadMember{
            "grid size as text", {"settings", "gridSize"}, QJsonValue("20"), "settings.gridSize"},
        BadMember{"flag as number", {"settings", "autoSave"}, QJsonValue(1), "settings.autoSave"},
        BadMember{"braced identifier",
                  {"screens", "1", "id"},
                  QJsonValue("{22222222-3333-4444-8555-666666666666}"),
                  "screens[1].id"},
        BadMember{"identifier without hyphens",
                  {"screens", "1", "id"},
                  QJsonValue("22222222333344448555666666666666"),
                  "screens[1].id"},
        BadMember{"identifier with a non-hex digit",
                  {"screens", "1", "id"},
                  QJsonValue("2222222G-3333-4444-8555-666666666666"),
                  "screens[1].id"},
        BadMember{"point of three numbers", component0 + QStringList{"position"},
                  QJsonValue(QJsonArray{1, 2, 3}), "components[0].position"},
        BadMember{"point holding text", component0 + QStringList{"position"},
                  QJsonValue(QJsonArray{1, "2"}), "components[0].position"},
        BadMember{"size as object", component0 + QStringList{"size"},
                  QJsonValue(QJsonObject{{"width", 1}, {"height", 2}}), "components[0].size"},
        BadMember{"property that is a number", component0 + QStringList{"properties", "fontSize"},
                  QJsonValue(24), "properties.\"fontSize\""},
        BadMember{"instant as text",
                  {"metadata", "created"},
                  QJsonValue("2024-01-01"),
                  "metadata.created"},
        BadMember{"transition trigger in lower case",
                  {"screens", "0", "navigation", "transitions", "0", "trigger"},
                  QJsonValue("button click"),
                  "navigation.transitions[0].trigger"},
        BadMember{"optional member of the wrong kind",
                  {"screens", "0", "background", "imagePath"},
                  QJsonValue(7),
                  "background.imagePath"},
        BadMember{"gradient missing a colour",
                  {"screens", "0", "background", "gradient", "endColor"},
                  {},
                  "Missing member \"endColor\" at screens[0].background.gradient."},
        BadMember{
            "definitions as object", {"components"}, QJsonValue(QJsonObject()), "at components."}),
    [](const auto &info) { return caseName(info.param.name); });

// Checks that integer members accept only whole numbers that fit in a qint64, whether they are
// written in plain, decimal or exponent form.
TEST(ProjectJson, IntegersMustBeWholeAndFitIn64Bits)
{
    // Numbers that QJsonValue cannot hold exactly are best written straight into the text.
    const QByteArray base = fullProjectJson();
    // Replaces the zIndex of -3 held by the first component of the first screen; this relies on
    // that exact spelling, with one space, being present in the full document.
    const auto withZIndex = [&](const char *number) {
        QByteArray bytes = base;
        return bytes.replace("\"zIndex\": -3", QByteArray("\"zIndex\": ") + number);
    };
    // 9223372036854775808 is one more than the largest qint64.
    EXPECT_THROW(ProjectJson::decode<KioskProject>(withZIndex("9223372036854775808")),
                 JsonCodingError);
    EXPECT_THROW(ProjectJson::decode<KioskProject>(withZIndex("1e300")), JsonCodingError);
    // 0.5 is in range but not whole, so it is refused rather than truncated.
    EXPECT_THROW(ProjectJson::decode<KioskProject>(withZIndex("0.5")), JsonCodingError);
    const auto zIndexOf = [&](const char *number) {
        return ProjectJson::decode<KioskProject>(withZIndex(number))
            .screens[0]
            .components[0]
            .zIndex;
    };
    // The smallest qint64 is -2^63, which a double holds exactly, so it is accepted.
    EXPECT_EQ(zIndexOf("-9223372036854775808"), std::numeric_limits<qint64>::min());
    EXPECT_EQ(zIndexOf("0"), 0);
    EXPECT_EQ(zIndexOf("1"), 1);
    // Numbers written with a fraction part or an exponent are accepted as long as their value is
    // whole: 20.0 reads as 20 and 1e3 as 1000.
    EXPECT_EQ(zIndexOf("20.0"), 20);
    EXPECT_EQ(zIndexOf("1e3"), 1000);
}

// An array root, an object missing every member, a bare string where a component is expected, the
// non-JSON literal NaN and a number beyond the range of a double must each throw.
TEST(ProjectJson, RefusesValuesOfTheWrongShapeAtTheTop)
{
    EXPECT_THROW(ProjectJson::decode<KioskProject>("[]"), JsonCodingError);
    EXPECT_THROW(ProjectJson::decode<KioskProject>("{}"), JsonCodingError);
    EXPECT_THROW(ProjectJson::decode<PlacedComponent>("\"Image\""), JsonCodingError);
    EXPECT_THROW(ProjectJson::decode<KioskProject>("{\"metadata\": NaN}"), JsonCodingError);
    EXPECT_THROW(ProjectJson::decode<KioskProject>("{\"metadata\": 1e400}"), JsonCodingError);
}
