/*
 * Builds the deployment data file as one string by appending fixed template pieces and escaped
 * values in a set order. generate() reserves an estimated size, then gives a Writer over the
 * output buffer, the unique names and the media paths to the section writers: metadata, settings,
 * screens with their backgrounds and components, then resources. Media references are rewritten
 * through the unique names as they are written, so generate() needs the same UniqueNames that
 * decided the copied file names. Numbers go through std::to_chars, so their text does not depend
 * on the locale.
 */
#include "deploy/deploymentdatafile.h"

#include "deploy/xmltext.h"

#include <QLatin1String>

#include <charconv>
#include <cmath>

namespace {

using XmlText::Mode;

// With no precision given, std::to_chars writes the shortest text that reads back as the same
// double. For example, 100 gives "100" in fixed form and gains ".0", and 0.00001 is below the
// bound and gives "1e-05". Zero and negative zero give "0.0" and "-0.0". Infinities and NaN keep
// the text to_chars writes, with no ".0".
void appendDecimal(QString &out, double value)
{
    constexpr double exponentAbove = 18014398509481984.0; // 2^54
    constexpr double exponentBelow = 0.0001;
    const double magnitude = std::fabs(value);
    const bool scientific =
        (magnitude != 0 && magnitude < exponentBelow) || magnitude > exponentAbove;
    // Within these bounds the shortest form has at most 17 significant digits in either notation.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value,
                      scientific ? std::chars_format::scientific : std::chars_format::fixed);
    const QLatin1String text(buffer, result.ptr);
    out += text;
    // Only the fixed text of a finite value can lack a point; scientific text stays as to_chars
    // made it, so "1e-05" keeps no point.
    if (!scientific && std::isfinite(value) && !text.contains(u'.'))
        out += u".0";
}

void appendInteger(QString &out, qint64 value)
{
    // Twenty-four characters hold any qint64; the longest is its minimum, at twenty characters
    // with the sign.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out += QLatin1String(buffer, result.ptr);
}

// Room for the fixed text around each element, so that appending rarely reallocates.
qsizetype estimatedSize(const KioskProject &project)
{
    // These constants only size the reservation; an estimate that falls short costs reallocations,
    // never output.
    qsizetype size = 1024;
    for (const KioskScreen &screen : project.screens) {
        size += 320 + screen.name.size();
        for (const PlacedComponent &component : screen.components) {
            size += 200;
            for (auto it = component.properties.cbegin(); it != component.properties.cend(); ++it)
                size += 40 + it.key().size() + it.value().size();
        }
    }
    return size;
}

// Holds references to the output, the unique names and the media paths, so all three must outlive
// it. text() and attribute() escape values in their XML mode, while fixed() appends template text
// unescaped.
class Writer
{
public:
    Writer(QString &out, const UniqueNames &uniqueNames, const MediaPaths &paths)
        : m_out(out), m_uniqueNames(uniqueNames), m_paths(paths)
    {}

    void fixed(QStringView text) { m_out += text; }
    void text(QStringView value) { XmlText::appendEscaped(m_out, value, Mode::dataText); }
    void attribute(QStringView value) { XmlText::appendEscaped(m_out, value, Mode::dataAttribute); }
    void integer(qint64 value) { appendInteger(m_out, value); }
    void decimal(double value) { appendDecimal(m_out, value); }
    // Gives "Resources/" plus the file's unique name, or an empty string for an empty path or a
    // file that has no unique name.
    QString rewritten(const QString &storedPath) const
    {
        return DeploymentResources::bundleResourcePath(storedPath, m_uniqueNames, m_paths);
    }
    const UniqueNames &uniqueNames() const { return m_uniqueNames; }

private:
    QString &m_out;
    const UniqueNames &m_uniqueNames;
    const MediaPaths &m_paths;
};

void writeSettings(Writer &w, const ProjectSettings &settings)
{
    const ScreenResolution &resolution = settings.defaultResolution;
    const BackgroundStyle &background = settings.defaultBackground;
    // The default background's image path is rewritten whatever the background type is, and a
    // missing path becomes an empty attribute.
    const QString imagePath = w.rewritten(background.imagePath.value_or(QString()));

    w.fixed(u"    <settings>\n        <defaultResolution width=\"");
    w.integer(resolution.width);
    w.fixed(u"\" height=\"");
    w.integer(resolution.height);
    w.fixed(u"\" mode=\"");
    w.attribute(rawValue(resolution.mode));
    w.fixed(u"\"/>\n        <background type=\"");
    w.attribute(rawValue(background.type));
    // The project background always carries all six attributes, twenty spaces apart.
    constexpr QStringView gap = u"\"                    ";
    w.fixed(gap);
    w.fixed(u"color=\"");
    w.attribute(background.color);
    w.fixed(gap);
    w.fixed(u"startColor=\"");
    // Without a gradient, the three gradient attributes are written empty; a colour background
    // gives startColor="" endColor="" direction="".
    if (background.gradient)
        w.attribute(background.gradient->startColor);
    w.fixed(gap);
    w.fixed(u"endColor=\"");
    if (background.gradient)
        w.attribute(background.gradient->endColor);
    w.fixed(gap);
    w.fixed(u"direction=\"");
    if (background.gradient)
        w.attribute(rawValue(background.gradient->direction));
    w.fixed(gap);
    w.fixed(u"imagePath=\"");
    w.attribute(imagePath);
    w.fixed(u"\"/>\n    </settings>\n");
}

// Unlike the project background, a screen background carries only the attributes of its own type.
void writeScreenBackground(Writer &w, const BackgroundStyle &background)
{
    w.fixed(u"        <background type=\"");
    w.attribute(rawValue(background.type));
    switch (background.type) {
    case BackgroundType::color:
        w.fixed(u"\" color=\"");
        w.attribute(background.color);
        w.fixed(u"\"");
        break;
    case BackgroundType::image:
        w.fixed(u"\" imagePath=\"");
        w.attribute(w.rewritten(background.imagePath.value_or(QString())));
        w.fixed(u"\"");
        break;
    case BackgroundType::gradient:
        // A gradient background with no gradient data still gets all three attributes, with fixed
        // white-to-black vertical values.
        if (!background.gradient) {
            w.fixed(u"\" startColor=\"#FFFFFF\" endColor=\"#000000\" direction=\"Vertical\"");
            break;
        }
        w.fixed(u"\" startColor=\"");
        w.attribute(background.gradient->startColor);
        w.fixed(u"\" endColor=\"");
        w.attribute(background.gradient->endColor);
        w.fixed(u"\" direction=\"");
        w.attribute(rawValue(background.gradient->direction));
        w.fixed(u"\"");
        break;
    }
    w.fixed(u"/>\n");
}

// Properties come in the map's key order. Only the three media keys have their values rewritten,
// so a media property whose file got no unique name is written with an empty value.
void writeComponent(Writer &w, const PlacedComponent &component)
{
    w.fixed(u"        <component type=\"");
    w.attribute(rawValue(component.componentType));
    w.fixed(u"\" \n                   x=\"");
    w.decimal(component.position.x);
    w.fixed(u"\" \n                   y=\"");
    w.decimal(component.position.y);
    w.fixed(u"\" \n                   width=\"");
    w.decimal(component.size.width);
    w.fixed(u"\" \n                   height=\"");
    w.decimal(component.size.height);
    w.fixed(u"\"\n                   zIndex=\"");
    w.integer(component.zIndex);
    w.fixed(u"\">");
    for (auto it = component.properties.cbegin(); it != component.properties.cend(); ++it) {
        w.fixed(u"        <property name=\"");
        w.attribute(it.key());
        w.fixed(u"\" value=\"");
        if (DeploymentResources::isMediaPropertyKey(it.key()))
            w.attribute(w.rewritten(it.value()));
        else
            w.attribute(it.value());
        w.fixed(u"\"/>");
    }
    w.fixed(u"        </component>");
}

void writeScreen(Writer &w, const KioskScreen &screen)
{
    w.fixed(u"    <screen id=\"");
    // UUID text holds only hex digits and hyphens, so it is appended unescaped, in upper case and
    // without braces.
    w.fixed(screen.id.toString(QUuid::WithoutBraces).toUpper());
    w.fixed(u"\" name=\"");
    w.attribute(screen.name);
    w.fixed(u"\" order=\"");
    w.integer(screen.order);
    w.fixed(u"\">\n        <resolution width=\"");
    w.integer(screen.resolution.width);
    w.fixed(u"\" height=\"");
    w.integer(screen.resolution.height);
    w.fixed(u"\" mode=\"");
    w.attribute(rawValue(screen.resolution.mode));
    w.fixed(u"\"/>\n");
    writeScreenBackground(w, screen.background);
    w.fixed(u"        <components>");
    for (const PlacedComponent &component : screen.components)
        writeComponent(w, component);
    w.fixed(u"        </components>\n    </screen>");
}

// Each resolved path gets its unique name, and falls back to its last path component only when the
// map has no entry for it.
void writeResources(Writer &w, const QStringList &resolvedPaths)
{
    w.fixed(u"    <resources>");
    for (const QString &path : resolvedPaths) {
        const auto it = w.uniqueNames().constFind(path);
        const QString name =
            it != w.uniqueNames().cend() ? *it : DeploymentResources::lastPathComponent(path);
        w.fixed(u"    <resource name=\"");
        w.attribute(name);
        w.fixed(u"\" type=\"");
        // resourceType() returns only "image" or "video", so no escaping is needed.
        w.fixed(DeploymentResources::resourceType(path));
        w.fixed(u"\" path=\"Resources/");
        w.attribute(name);
        w.fixed(u"\"/>");
    }
    w.fixed(u"    </resources>\n");
}

} // namespace

// Sections go out in the player's order: metadata, settings, screens, resources. The deploy
// password is written here as escaped element text.
QString DeploymentDataFile::generate(const KioskProject &project, const UniqueNames &uniqueNames,
                                     const MediaPaths &paths)
{
    QString out;
    out.reserve(estimatedSize(project));
    Writer w(out, uniqueNames, paths);

    w.fixed(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KioskProject>\n    <metadata>\n"
            u"        <name>");
    w.text(project.metadata.name);
    w.fixed(u"</name>\n        <version>");
    w.text(project.metadata.version);
    w.fixed(u"</version>\n        <description>");
    w.text(project.metadata.description);
    w.fixed(u"</description>\n        <deployPassword>");
    w.text(project.settings.deployPassword);
    w.fixed(u"</deployPassword>\n    </metadata>\n");

    writeSettings(w, project.settings);

    w.fixed(u"    <screens>");
    for (const KioskScreen &screen : project.screens)
        writeScreen(w, screen);
    w.fixed(u"    </screens>\n");

    // The same media paths are used for the resource list and for the rewritten references, so
    // both name the same files.
    writeResources(w, DeploymentResources::resolvedResourcePaths(project, paths));
    w.fixed(u"</KioskProject>");
    return out;
}

// Uses appendDecimal, as the data file does, so a coordinate reads the same here as in the
// generated text.
QString DeploymentDataFile::decimalText(double value)
{
    QString out;
    appendDecimal(out, value);
    return out;
}
