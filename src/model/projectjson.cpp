/*
 * Converts the project model to and from JSON. A Writer turns each model value into a QJsonValue
 * member by member, and a Reader rebuilds it from the parsed document's CBOR view, requiring every
 * member except the few optional ones. Both keep a CodingPath of the keys and indices they stand
 * in, pushed and popped by scopes, so any failure throws JsonCodingError naming where in the
 * document it happened. Enumerations travel as their raw texts and identifiers as upper-case UUID
 * text. The public templates are instantiated here only for the types listed at the end.
 */
#include "model/projectjson.h"

#include "model/kioskproject.h"
#include "model/uuidtext.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <type_traits>
#include <vector>

namespace {

// Keeps error messages short: a text longer than 60 UTF-16 units shows its first 60 followed by an
// ellipsis, all inside double quotes.
QString quoted(const QString &text)
{
    constexpr qsizetype shown = 60;
    QString body = text.size() > shown ? text.left(shown) + QStringLiteral("\u2026") : text;
    return u'"' + body + u'"';
}

// Where in the document the reader or writer stands: member keys and array indices. Kept as
// cheap entries and only turned into text for an error message.
class CodingPath
{
public:
    // An entry is an array index when index is 0 or more, a string map key when dynamicKey is not
    // null, and otherwise a literal member key.
    struct Entry
    {
        // Refers to text it does not own; every caller passes a _key literal, whose storage lasts
        // for the whole run.
        QLatin1StringView key;
        qsizetype index = -1;
        QString dynamicKey; // a string map's own key
    };

    // Pushes its entry on construction and pops it on destruction, so the path unwinds with the
    // stack, also when fail() throws. key() and index() return it by value through guaranteed copy
    // elision, which the deleted copy constructor requires.
    class Scope
    {
    public:
        Scope(CodingPath &path, Entry entry) : m_path(path) { m_path.m_entries.push_back(entry); }
        ~Scope() { m_path.m_entries.pop_back(); }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        // A scope must not outlive the path it was pushed on.
        CodingPath &m_path;
    };

    Scope key(QLatin1StringView key) { return Scope(*this, Entry{key, -1, {}}); }
    Scope key(const QString &key) { return Scope(*this, Entry{{}, -1, key}); }
    Scope index(qsizetype index) { return Scope(*this, Entry{{}, index, {}}); }

    // Example: keys "screens", index 2, "components", index 0, "properties", then the map key font
    // give screens[2].components[0].properties."font".
    QString text() const
    {
        if (m_entries.empty())
            return QStringLiteral("the top level");
        QString result;
        for (const Entry &entry : m_entries) {
            if (entry.index >= 0) {
                result += u'[' + QString::number(entry.index) + u']';
            } else {
                if (!result.isEmpty())
                    result += u'.';
                // Entries made from a literal key leave dynamicKey default-constructed, which is
                // null.
                if (entry.dynamicKey.isNull())
                    result += entry.key;
                else
                    result += quoted(entry.dynamicKey);
            }
        }
        return result;
    }

private:
    std::vector<Entry> m_entries;
};

// JSON integers and doubles both read as a number; any other kind, such as the undefined value of
// a missing element, shows as nothing.
QString kindName(const QCborValue &value)
{
    if (value.isNull())
        return QStringLiteral("null");
    if (value.isBool())
        return QStringLiteral("a boolean");
    if (value.isInteger() || value.isDouble())
        return QStringLiteral("a number");
    if (value.isString())
        return QStringLiteral("a string");
    if (value.isArray())
        return QStringLiteral("an array");
    if (value.isMap())
        return QStringLiteral("an object");
    return QStringLiteral("nothing");
}

// Seventeen significant digits tell any two doubles apart; infinity prints as inf.
QString numberText(double value)
{
    return QString::number(value, 'g', 17);
}

QString uuidText(const QUuid &uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

// For TransitionTrigger this gives "Button Click", "Timer", "Auto", in declaration order, for
// error messages.
template<typename E>
QString rawValueList()
{
    QStringList texts;
    for (const auto &c : EnumTraits<E>::cases)
        texts.append(quoted(QString::fromRawData(reinterpret_cast<const QChar *>(c.raw.data()),
                                                 qsizetype(c.raw.size()))));
    return texts.join(QStringLiteral(", "));
}

// Takes its length from the literal, so no strlen runs, and the view points into static literal
// storage.
constexpr QLatin1StringView operator""_key(const char *text, size_t size)
{
    return QLatin1StringView(text, qsizetype(size));
}

// ---------------------------------------------------------------------------------------------
// Reading

// Selects the reader of one type; every reader builds its value from all of its members, so no
// initial value (a fresh identifier, the clock) is computed only to be overwritten.
template<typename T>
using As = std::type_identity<T>;

// Needed by Reader before Writer exists; it is defined after Writer because it is made with
// ProjectJson::toJson.
const QCborValue &initialConstraints();

// Reads the parsed document through its CBOR view, which QJsonDocument shares without copying:
// unlike QJsonObject, QCborMap looks members up and compares texts without allocating.
class Reader
{
public:
    // A message reads, for example, "Expected a string but found a number at screens[0].name.";
    // nothing is returned, and the exception unwinds every open scope.
    [[noreturn]] void fail(const QString &what) const
    {
        throw JsonCodingError(what + QStringLiteral(" at ") + m_path.text() + u'.');
    }

    [[noreturn]] void mismatch(const char *expected, const QCborValue &found) const
    {
        fail(QStringLiteral("Expected ") + QLatin1StringView(expected) +
             QStringLiteral(" but found ") + kindName(found));
    }

    // what names the expected kind in the message when the value is not an object.
    QCborMap object(const QCborValue &value, const char *what = "an object") const
    {
        if (!value.isMap())
            mismatch(what, value);
        return value.toMap();
    }

    // A required member: present and not null.
    template<typename T>
    T member(const QCborMap &object, QLatin1StringView key)
    {
        const QCborValue value = object.value(key);
        // Only a missing member counts as missing here; a null one goes on to read(), which
        // reports it as a mismatch that found null.
        if (value.isUndefined())
            fail(QStringLiteral("Missing member \"") + key + u'"');
        // The key is pushed only after the presence check, so a missing member is reported at its
        // enclosing object's path, with the key in the message.
        auto scope = m_path.key(key);
        return read(value, As<T>{});
    }

    // One of the optional members: missing and null both read as absent.
    template<typename T>
    std::optional<T> optionalMember(const QCborMap &object, QLatin1StringView key)
    {
        const QCborValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        auto scope = m_path.key(key);
        return read(value, As<T>{});
    }

    QString read(const QCborValue &value, As<QString>) const
    {
        if (!value.isString())
            mismatch("a string", value);
        return value.toString();
    }

    bool read(const QCborValue &value, As<bool>) const
    {
        if (!value.isBool())
            mismatch("a boolean", value);
        return value.isTrue();
    }

    // Integers and doubles are both accepted; an integer beyond 2^53 is rounded to the nearest
    // double.
    double read(const QCborValue &value, As<double>) const
    {
        if (value.isInteger())
            return double(value.toInteger());
        if (!value.isDouble())
            mismatch("a number", value);
        return value.toDouble();
    }

    qint64 read(const QCborValue &value, As<qint64>) const
    {
        // The parser keeps numbers that fit in 64 bits as integers; others arrive as doubles,
        // which are taken only when whole and inside the range.
        if (value.isInteger())
            return value.toInteger();
        if (!value.isDouble())
            mismatch("a whole number", value);
        const double number = value.toDouble();
        constexpr double limit = 9223372036854775808.0; // 2^63
        // Example: 3.0 gives 3, while 2.5 and 1e19 fail; -2^63 is accepted and 2^63 is not,
        // matching qint64's range.
        if (!(number >= -limit && number < limit) || std::trunc(number) != number)
            fail(numberText(number) +
                 QStringLiteral(" is not a whole number that fits in 64 bits"));
        return qint64(number);
    }

    QUuid read(const QCborValue &value, As<QUuid>) const
    {
        if (!value.isString())
            mismatch("an identifier string", value);
        const QString text = value.toString();
        // The text is checked strictly before conversion, so a malformed identifier fails with its
        // text instead of becoming a null identifier.
        if (!isCanonicalUuidText(text))
            fail(quoted(text) + QStringLiteral(" is not a valid identifier"));
        return QUuid::fromString(text);
    }

    Instant read(const QCborValue &value, As<Instant>) const
    {
        // The instant is stored as seconds, as a plain number; fractions are kept.
        return Instant{read(value, As<double>{})};
    }

    std::pair<double, double> readPair(const QCborValue &value) const
    {
        if (!value.isArray())
            mismatch("an array of two numbers", value);
        const QCborArray array = value.toArray();
        const auto isNumber = [](const QCborValue &v) { return v.isDouble() || v.isInteger(); };
        // Both elements are checked before either is read, so [1], [1, 2, 3] and [1, "2"] all fail
        // at the pair's own path, not at an element.
        if (array.size() != 2 || !isNumber(array.at(0)) || !isNumber(array.at(1)))
            fail(QStringLiteral("Expected an array of two numbers"));
        return {read(array.at(0), As<double>{}), read(array.at(1), As<double>{})};
    }

    Point read(const QCborValue &value, As<Point>) const
    {
        const auto [x, y] = readPair(value);
        return Point{x, y};
    }

    Size read(const QCborValue &value, As<Size>) const
    {
        const auto [width, height] = readPair(value);
        return Size{width, height};
    }

    StringMap read(const QCborValue &value, As<StringMap>)
    {
        const QCborMap object = this->object(value, "an object of strings");
        StringMap result;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            const QCborValue entry = it.value();
            if (!entry.isString()) {
                // Pushed only for the failing entry, so the message names the map key quoted, as
                // in properties."font".
                auto scope = m_path.key(it.key().toString());
                mismatch("a string", entry);
            }
            // Members arrive sorted by key, so each entry goes to the end.
            result.insert(result.cend(), it.key().toString(), entry.toString());
        }
        return result;
    }

    template<ModelEnum E>
    E read(const QCborValue &value, As<E>) const
    {
        if (!value.isString())
            mismatch("a string", value);
        // Built once for each enumeration type on first use. Comparing two QCborValues makes no
        // QString for each read, and the match is exact and case-sensitive, so "auto" is not a
        // TransitionTrigger.
        static const std::vector<std::pair<QCborValue, E>> texts = [] {
            std::vector<std::pair<QCborValue, E>> result;
            for (const auto &c : EnumTraits<E>::cases)
                result.emplace_back(QCborValue(rawValue(c.value)), c.value);
            return result;
        }();
        for (const auto &[text, parsed] : texts)
            if (value == text)
                return parsed;
        // fail() does not return, so no value is needed after the loop; the message lists every
        // accepted text.
        fail(quoted(value.toString()) + QStringLiteral(" is not a valid ") +
             QLatin1StringView(EnumTraits<E>::typeName) + QStringLiteral(" (expected one of ") +
             rawValueList<E>() + u')');
    }

    template<typename T>
    QList<T> read(const QCborValue &value, As<QList<T>>)
    {
        if (!value.isArray())
            mismatch("an array", value);
        const QCborArray array = value.toArray();
        QList<T> result;
        result.reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            // Each element is read inside its own index scope, so an error inside the fourth
            // screen reports screens[3].
            auto scope = m_path.index(i);
            result.append(read(array.at(i), As<T>{}));
        }
        return result;
    }

    ScreenResolution read(const QCborValue &value, As<ScreenResolution>)
    {
        const QCborMap o = object(value);
        // Designated initialisers are evaluated in order, so members are read in the order listed
        // and the first wrong one is the one reported. Members the object has beyond these are
        // ignored, here and in every reader below.
        return ScreenResolution{
            .width = member<qint64>(o, "width"_key),
            .height = member<qint64>(o, "height"_key),
            .name = member<QString>(o, "name"_key),
            .mode = member<ScreenMode>(o, "mode"_key),
            .isCustom = member<bool>(o, "isCustom"_key),
        };
    }

    GradientStyle read(const QCborValue &value, As<GradientStyle>)
    {
        const QCborMap o = object(value);
        return GradientStyle{
            .startColor = member<QString>(o, "startColor"_key),
            .endColor = member<QString>(o, "endColor"_key),
            .direction = member<GradientDirection>(o, "direction"_key),
        };
    }

    BackgroundStyle read(const QCborValue &value, As<BackgroundStyle>)
    {
        const QCborMap o = object(value);
        // imagePath and gradient may be missing or null; type and color are required.
        return BackgroundStyle{
            .type = member<BackgroundType>(o, "type"_key),
            .color = member<QString>(o, "color"_key),
            .imagePath = optionalMember<QString>(o, "imagePath"_key),
            .gradient = optionalMember<GradientStyle>(o, "gradient"_key),
        };
    }

    LayoutConstraints read(const QCborValue &value, As<LayoutConstraints>)
    {
        // Most components hold the constraints they were made with: one comparison of the whole
        // member settles those.
        if (value == initialConstraints())
            return LayoutConstraints{};
        const QCborMap o = object(value);
        return LayoutConstraints{
            .top = member<ConstraintType>(o, "top"_key),
            .bottom = member<ConstraintType>(o, "bottom"_key),
            .leading = member<ConstraintType>(o, "leading"_key),
            .trailing = member<ConstraintType>(o, "trailing"_key),
            .centerX = member<ConstraintType>(o, "centerX"_key),
            .centerY = member<ConstraintType>(o, "centerY"_key),
            .width = member<ConstraintType>(o, "width"_key),
            .height = member<ConstraintType>(o, "height"_key),
        };
    }

    ScreenTransition read(const QCborValue &value, As<ScreenTransition>)
    {
        const QCborMap o = object(value);
        return ScreenTransition{
            .id = member<QUuid>(o, "id"_key),
            .fromScreen = member<QUuid>(o, "fromScreen"_key),
            .toScreen = member<QUuid>(o, "toScreen"_key),
            .trigger = member<TransitionTrigger>(o, "trigger"_key),
            .condition = optionalMember<QString>(o, "condition"_key),
        };
    }

    NavigationRules read(const QCborValue &value, As<NavigationRules>)
    {
        const QCborMap o = object(value);
        return NavigationRules{
            .transitions = member<QList<ScreenTransition>>(o, "transitions"_key),
        };
    }

    PlacedComponent read(const QCborValue &value, As<PlacedComponent>)
    {
        const QCborMap o = object(value);
        return PlacedComponent{
            .id = member<QUuid>(o, "id"_key),
            .componentType = member<ComponentType>(o, "componentType"_key),
            .position = member<Point>(o, "position"_key),
            .size = member<Size>(o, "size"_key),
            .properties = member<StringMap>(o, "properties"_key),
            .constraints = member<LayoutConstraints>(o, "constraints"_key),
            .zIndex = member<qint64>(o, "zIndex"_key),
        };
    }

    KioskScreen read(const QCborValue &value, As<KioskScreen>)
    {
        const QCborMap o = object(value);
        return KioskScreen{
            .id = member<QUuid>(o, "id"_key),
            .name = member<QString>(o, "name"_key),
            .resolution = member<ScreenResolution>(o, "resolution"_key),
            .components = member<QList<PlacedComponent>>(o, "components"_key),
            .navigation = member<NavigationRules>(o, "navigation"_key),
            .background = member<BackgroundStyle>(o, "background"_key),
            .order = member<qint64>(o, "order"_key),
        };
    }

    ComponentDefinition read(const QCborValue &value, As<ComponentDefinition>)
    {
        const QCborMap o = object(value);
        return ComponentDefinition{
            .id = member<QUuid>(o, "id"_key),
            .name = member<QString>(o, "name"_key),
            .description = member<QString>(o, "description"_key),
            .type = member<ComponentType>(o, "type"_key),
            .defaultProperties = member<StringMap>(o, "defaultProperties"_key),
            .category = member<QString>(o, "category"_key),
        };
    }

    Resource read(const QCborValue &value, As<Resource>)
    {
        const QCborMap o = object(value);
        return Resource{
            .id = member<QUuid>(o, "id"_key),
            .name = member<QString>(o, "name"_key),
            .type = member<KioskResourceType>(o, "type"_key),
            .path = member<QString>(o, "path"_key),
            .size = member<qint64>(o, "size"_key),
            .originalPath = optionalMember<QString>(o, "originalPath"_key),
        };
    }

    ProjectMetadata read(const QCborValue &value, As<ProjectMetadata>)
    {
        const QCborMap o = object(value);
        return ProjectMetadata{
            .name = member<QString>(o, "name"_key),
            .version = member<QString>(o, "version"_key),
            .created = member<Instant>(o, "created"_key),
            .modified = member<Instant>(o, "modified"_key),
            .description = member<QString>(o, "description"_key),
            .author = member<QString>(o, "author"_key),
            .appVersion = member<QString>(o, "appVersion"_key),
            .documentVersion = member<QString>(o, "documentVersion"_key),
        };
    }

    ProjectSettings read(const QCborValue &value, As<ProjectSettings>)
    {
        const QCborMap o = object(value);
        return ProjectSettings{
            .defaultResolution = member<ScreenResolution>(o, "defaultResolution"_key),
            .customResolutions = member<QList<ScreenResolution>>(o, "customResolutions"_key),
            .defaultBackground = member<BackgroundStyle>(o, "defaultBackground"_key),
            .autoSave = member<bool>(o, "autoSave"_key),
            .snapToGrid = member<bool>(o, "snapToGrid"_key),
            .showGrid = member<bool>(o, "showGrid"_key),
            .gridSize = member<qint64>(o, "gridSize"_key),
            .showGuides = member<bool>(o, "showGuides"_key),
            .deployPassword = member<QString>(o, "deployPassword"_key),
        };
    }

    KioskProject read(const QCborValue &value, As<KioskProject>)
    {
        const QCborMap o = object(value);
        // The top level of a project document; each of its five members is required.
        return KioskProject{
            .metadata = member<ProjectMetadata>(o, "metadata"_key),
            .screens = member<QList<KioskScreen>>(o, "screens"_key),
            .components = member<QList<ComponentDefinition>>(o, "components"_key),
            .settings = member<ProjectSettings>(o, "settings"_key),
            .resources = member<QList<Resource>>(o, "resources"_key),
        };
    }

private:
    // Starts at the top level for each new Reader, and fromJson makes one per call.
    CodingPath m_path;
};

// ---------------------------------------------------------------------------------------------
// Writing

class Writer
{
public:
    [[noreturn]] void fail(const QString &what) const
    {
        // Gives the same message form as the Reader, with the path of the value being written.
        throw JsonCodingError(what + QStringLiteral(" at ") + m_path.text() + u'.');
    }

    template<typename T>
    void member(QJsonObject &object, QLatin1StringView key, const T &value)
    {
        // The scope covers the whole nested write, so a failure deep inside names its full path.
        // QJsonObject keeps keys sorted, so the call order does not decide the output order.
        auto scope = m_path.key(key);
        object.insert(key, write(value));
    }

    template<typename T>
    void optionalMember(QJsonObject &object, QLatin1StringView key, const std::optional<T> &value)
    {
        // An absent value is left out entirely rather than written as null; the Reader treats both
        // the same way.
        if (value)
            member(object, key, *value);
    }

    QJsonValue write(const QString &value) const { return value; }
    QJsonValue write(bool value) const { return value; }
    QJsonValue write(qint64 value) const { return value; }

    QJsonValue write(double value) const
    {
        // QJsonValue would quietly turn these into null.
        if (!std::isfinite(value))
            fail(QStringLiteral("Cannot write ") + numberText(value) +
                 QStringLiteral(": JSON holds only finite numbers"));
        return value;
    }

    QJsonValue write(const QUuid &value) const { return uuidText(value); }
    // Goes through the finite check, so a non-finite instant cannot be written.
    QJsonValue write(const Instant &value) const { return write(value.secondsSinceReferenceDate); }

    QJsonValue writePair(double first, double second)
    {
        QJsonArray array;
        {
            // The first scope closes inside the block before index 1 is pushed, so each element is
            // reported at its own index.
            auto scope = m_path.index(0);
            array.append(write(first));
        }
        auto scope = m_path.index(1);
        array.append(write(second));
        return array;
    }

    QJsonValue write(const Point &value) { return writePair(value.x, value.y); }
    QJsonValue write(const Size &value) { return writePair(value.width, value.height); }

    QJsonValue write(const StringMap &value) const
    {
        // Strings cannot fail to write, so no scope is pushed for the entries.
        QJsonObject object;
        for (auto it = value.cbegin(); it != value.cend(); ++it)
            object.insert(it.key(), it.value());
        return object;
    }

    template<ModelEnum E>
    QJsonValue write(E value) const
    {
        // One JSON string per case, made once: a document holds thousands of these.
        static const std::vector<std::pair<E, QJsonValue>> texts = [] {
            std::vector<std::pair<E, QJsonValue>> result;
            for (const auto &c : EnumTraits<E>::cases)
                result.emplace_back(c.value, QJsonValue(rawValue(c.value)));
            return result;
        }();
        for (const auto &[kind, text] : texts)
            if (kind == value)
                return text;
        // Only a value outside the declared cases reaches this line; rawValue gives no text for
        // it, so an empty string is written.
        return rawValue(value);
    }

    template<typename T>
    QJsonValue write(const QList<T> &list)
    {
        QJsonArray array;
        for (qsizetype i = 0; i < list.size(); ++i) {
            auto scope = m_path.index(i);
            array.append(write(list.at(i)));
        }
        return array;
    }

    QJsonValue write(const ScreenResolution &value)
    {
        QJsonObject o;
        member(o, "width"_key, value.width);
        member(o, "height"_key, value.height);
        member(o, "name"_key, value.name);
        member(o, "mode"_key, value.mode);
        member(o, "isCustom"_key, value.isCustom);
        return o;
    }

    QJsonValue write(const GradientStyle &value)
    {
        QJsonObject o;
        member(o, "startColor"_key, value.startColor);
        member(o, "endColor"_key, value.endColor);
        member(o, "direction"_key, value.direction);
        return o;
    }

    QJsonValue write(const BackgroundStyle &value)
    {
        QJsonObject o;
        member(o, "type"_key, value.type);
        member(o, "color"_key, value.color);
        optionalMember(o, "imagePath"_key, value.imagePath);
        optionalMember(o, "gradient"_key, value.gradient);
        return o;
    }

    QJsonValue write(const LayoutConstraints &value)
    {
        // Nearly every component keeps the constraints it was made with; their object is
        // shared rather than built thousands of times.
        static const QJsonValue initial = Writer().writeConstraints(LayoutConstraints{});
        if (value == LayoutConstraints{})
            return initial;
        return writeConstraints(value);
    }

    // Always writes all eight members; the Reader's shortcut compares against exactly this output
    // for the initial value.
    QJsonValue writeConstraints(const LayoutConstraints &value)
    {
        QJsonObject o;
        member(o, "top"_key, value.top);
        member(o, "bottom"_key, value.bottom);
        member(o, "leading"_key, value.leading);
        member(o, "trailing"_key, value.trailing);
        member(o, "centerX"_key, value.centerX);
        member(o, "centerY"_key, value.centerY);
        member(o, "width"_key, value.width);
        member(o, "height"_key, value.height);
        return o;
    }

    QJsonValue write(const ScreenTransition &value)
    {
        QJsonObject o;
        member(o, "id"_key, value.id);
        member(o, "fromScreen"_key, value.fromScreen);
        member(o, "toScreen"_key, value.toScreen);
        member(o, "trigger"_key, value.trigger);
        // A transition without a condition has no "condition" member at all.
        optionalMember(o, "condition"_key, value.condition);
        return o;
    }

    QJsonValue write(const NavigationRules &value)
    {
        QJsonObject o;
        member(o, "transitions"_key, value.transitions);
        return o;
    }

    QJsonValue write(const PlacedComponent &value)
    {
        QJsonObject o;
        member(o, "id"_key, value.id);
        member(o, "componentType"_key, value.componentType);
        member(o, "position"_key, value.position);
        member(o, "size"_key, value.size);
        member(o, "properties"_key, value.properties);
        member(o, "constraints"_key, value.constraints);
        member(o, "zIndex"_key, value.zIndex);
        return o;
    }

    QJsonValue write(const KioskScreen &value)
    {
        QJsonObject o;
        member(o, "id"_key, value.id);
        member(o, "name"_key, value.name);
        member(o, "resolution"_key, value.resolution);
        member(o, "components"_key, value.components);
        member(o, "navigation"_key, value.navigation);
        member(o, "background"_key, value.background);
        member(o, "order"_key, value.order);
        return o;
    }

    QJsonValue write(const ComponentDefinition &value)
    {
        QJsonObject o;
        member(o, "id"_key, value.id);
        member(o, "name"_key, value.name);
        member(o, "description"_key, value.description);
        member(o, "type"_key, value.type);
        member(o, "defaultProperties"_key, value.defaultProperties);
        member(o, "category"_key, value.category);
        return o;
    }

    QJsonValue write(const Resource &value)
    {
        QJsonObject o;
        member(o, "id"_key, value.id);
        member(o, "name"_key, value.name);
        member(o, "type"_key, value.type);
        member(o, "path"_key, value.path);
        member(o, "size"_key, value.size);
        // originalPath is omitted when absent, and size is written as a whole number.
        optionalMember(o, "originalPath"_key, value.originalPath);
        return o;
    }

    QJsonValue write(const ProjectMetadata &value)
    {
        QJsonObject o;
        member(o, "name"_key, value.name);
        member(o, "version"_key, value.version);
        member(o, "created"_key, value.created);
        member(o, "modified"_key, value.modified);
        member(o, "description"_key, value.description);
        member(o, "author"_key, value.author);
        member(o, "appVersion"_key, value.appVersion);
        member(o, "documentVersion"_key, value.documentVersion);
        return o;
    }

    QJsonValue write(const ProjectSettings &value)
    {
        QJsonObject o;
        member(o, "defaultResolution"_key, value.defaultResolution);
        member(o, "customResolutions"_key, value.customResolutions);
        member(o, "defaultBackground"_key, value.defaultBackground);
        member(o, "autoSave"_key, value.autoSave);
        member(o, "snapToGrid"_key, value.snapToGrid);
        member(o, "showGrid"_key, value.showGrid);
        member(o, "gridSize"_key, value.gridSize);
        member(o, "showGuides"_key, value.showGuides);
        member(o, "deployPassword"_key, value.deployPassword);
        return o;
    }

    QJsonValue write(const KioskProject &value)
    {
        QJsonObject o;
        member(o, "metadata"_key, value.metadata);
        // Lists are written element by element under their index, so errors name, for example,
        // screens[4].
        member(o, "screens"_key, value.screens);
        member(o, "components"_key, value.components);
        member(o, "settings"_key, value.settings);
        member(o, "resources"_key, value.resources);
        return o;
    }

private:
    // Each Writer starts at the top level; toJson makes one per call.
    CodingPath m_path;
};

const QCborValue &initialConstraints()
{
    // Made from the Writer's own output and converted once, so the Reader's shortcut stays in step
    // with whatever the Writer emits for the initial constraints; initialisation runs once, even
    // across threads.
    static const QCborValue value =
        QCborValue::fromJsonValue(ProjectJson::toJson(LayoutConstraints{}));
    return value;
}

QJsonDocument documentOf(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject());
    // Arrays are kept, so an array-valued result can also be encoded.
    if (value.isArray())
        return QJsonDocument(value.toArray());
    // Every model type is an object; a bare value cannot stand alone in a QJsonDocument.
    return {};
}

} // namespace

template<typename T>
QJsonValue ProjectJson::toJson(const T &value)
{
    Writer writer;
    // The result is a QJsonValue; documentOf is applied only by encode.
    return writer.write(value);
}

template<typename T>
T ProjectJson::fromJson(const QJsonValue &json)
{
    Reader reader;
    // The JSON value is converted to its CBOR view once, and then a fresh Reader walks it; any
    // structural error throws JsonCodingError.
    return reader.read(QCborValue::fromJsonValue(json), As<T>{});
}

template<typename T>
QByteArray ProjectJson::encode(const T &value)
{
    // Compact output has no whitespace between tokens.
    return documentOf(toJson(value)).toJson(QJsonDocument::Compact);
}

template<typename T>
T ProjectJson::decode(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Syntax errors are reported with the byte offset the parser gives, before any structure is
    // checked.
    if (error.error != QJsonParseError::NoError)
        throw JsonCodingError(QStringLiteral("The data is not valid JSON: ") + error.errorString() +
                              QStringLiteral(" at offset ") + QString::number(error.offset) + u'.');
    // A successful parse gives an object or an array; an array root reaches the reader and fails,
    // for example, as "Expected an object but found an array at the top level."
    const QJsonValue root =
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    return fromJson<T>(root);
}

// Instantiates the four templates for one type; a type not listed below has no definitions and
// fails to link.
#define STALLORA_PROJECT_JSON_TYPE(T)                                                              \
    template QJsonValue ProjectJson::toJson<T>(const T &);                                         \
    template T ProjectJson::fromJson<T>(const QJsonValue &);                                       \
    template QByteArray ProjectJson::encode<T>(const T &);                                         \
    template T ProjectJson::decode<T>(const QByteArray &);

// Each model type that can be coded on its own, from whole projects down to layout constraints.
STALLORA_PROJECT_JSON_TYPE(KioskProject)
STALLORA_PROJECT_JSON_TYPE(ProjectMetadata)
STALLORA_PROJECT_JSON_TYPE(ProjectSettings)
STALLORA_PROJECT_JSON_TYPE(KioskScreen)
STALLORA_PROJECT_JSON_TYPE(PlacedComponent)
STALLORA_PROJECT_JSON_TYPE(ScreenResolution)
STALLORA_PROJECT_JSON_TYPE(BackgroundStyle)
STALLORA_PROJECT_JSON_TYPE(GradientStyle)
STALLORA_PROJECT_JSON_TYPE(ComponentDefinition)
STALLORA_PROJECT_JSON_TYPE(Resource)
STALLORA_PROJECT_JSON_TYPE(NavigationRules)
STALLORA_PROJECT_JSON_TYPE(ScreenTransition)
STALLORA_PROJECT_JSON_TYPE(LayoutConstraints)

#undef STALLORA_PROJECT_JSON_TYPE
