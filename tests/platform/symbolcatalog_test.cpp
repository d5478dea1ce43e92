/*
 * Tests SymbolCatalog::shared(), which maps the app's symbol names to glyphs of the bundled
 * Material Icons font. Each name has a glyph name, a code point, and a vector path built for a
 * requested size and weight. The tests check that every name the app uses is known and matches the
 * font's published code-point list. They also check that glyphs sit in an em box centred on the
 * origin and scale with size, that heavier weights only add a stroke, and that draw() paints
 * centred on a given point. Unknown names and unusable sizes give empty results.
 */
#include "platform/symbolcatalog.h"

#include "model/componenttype.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The names documents and the interface use: the icon library's catalogue, the button icons'
// choices and the editor's own symbols.
const QStringList libraryNames =
    QString(
        "face.smiling star.fill heart.fill house.fill gear plus minus checkmark xmark arrow.up "
        "arrow.down arrow.left arrow.right play.fill pause.fill stop.fill forward.fill "
        "backward.fill camera.fill photo.fill video.fill music.note speaker.wave.3.fill wifi "
        "bluetooth battery.100 location.fill calendar clock.fill alarm.fill timer bookmark.fill "
        "folder.fill doc.fill envelope.fill phone.fill message.fill bubble.left.fill "
        "hand.thumbsup.fill hand.thumbsdown.fill eye.fill eye.slash.fill lock.fill unlock.fill "
        "key.fill shield.fill flag.fill tag.fill gift.fill cart.fill bag.fill creditcard.fill "
        "dollarsign.circle.fill eurosign.circle.fill yensign.circle.fill bitcoinsign.circle.fill "
        "percent number textformat pencil trash.fill archivebox.fill tray.fill "
        "externaldrive.fill network antenna.radiowaves.left.and.right waveform.path.ecg "
        "chart.bar.fill chart.line.uptrend.xyaxis chart.pie.fill gamecontroller.fill dice.fill "
        "puzzlepiece.fill theatermasks.fill ticket.fill gift birthday.cake.fill "
        "party.popper.fill balloon.fill crown.fill medal.fill trophy.fill rosette leaf.fill "
        "flame.fill drop.fill snowflake cloud.fill sun.max.fill moon.fill sparkles bolt.fill "
        "hurricane tornado globe map.fill location.circle.fill car.fill airplane bus.fill "
        "tram.fill bicycle figure.walk figure.run figure.roll figure.dress.line.vertical.figure "
        "figure.arms.open figure.2.and.child.holdinghands person.2.fill person.3.fill "
        "person.crop.circle.fill person.crop.square.fill person.badge.plus person.badge.minus "
        "person.fill.checkmark person.fill.xmark person.fill.questionmark "
        "person.fill.exclamationmark sparkles.rectangle.stack.fill banknote.fill "
        "building.2.crop.circle wifi.router.fill headphones.circle.fill "
        "mic.and.signal.meter.fill square.grid.3x3.fill app.badge.fill lanyardcard.fill "
        "figure.american.football figure.track.and.field tshirt.fill paintbrush.pointed.fill "
        "pencil.and.ruler.fill photo.stack.fill lanyardcard trophy.circle.fill "
        "person.3.sequence.fill key.horizontal.fill")
        .split(' ');
// Many of these names repeat library names, which is why the counts below are compared only after
// duplicates are removed.
const QStringList buttonNames =
    QString(
        "arrow.right arrow.left arrow.up arrow.down chevron.right chevron.left chevron.up "
        "chevron.down plus minus xmark checkmark star heart bookmark share gear person house car "
        "phone envelope calendar clock camera photo video music.note doc folder trash pencil "
        "magnifyingglass location wifi battery.100 play pause stop forward backward shuffle "
        "repeat volume speaker.wave.2 speaker.slash mic mic.slash")
        .split(' ');
const QStringList interfaceNames =
    QString(
        "button.horizontal checkmark.circle circle.fill cursorarrow.click diamond.fill display "
        "doc.on.doc doc.richtext doc.text exclamationmark.triangle.fill film gearshape hammer "
        "line.3.horizontal macwindow map minus.magnifyingglass move.3d paintbrush "
        "pencil.and.outline play.circle.fill plus.magnifyingglass plus.rectangle.on.rectangle "
        "rectangle rectangle.fill rectangle.on.rectangle rectangle.on.rectangle.angled "
        "rectangle.portrait slider.horizontal.3 square.and.arrow.up square.fill square.grid.2x2 "
        "triangle.fill xmark.circle")
        .split(' ');

// The font's published code points by icon name.
QHash<QString, char32_t> publishedCodePoints()
{
    QFile file(QStringLiteral(STALLORA_MATERIAL_ICONS_CODEPOINTS));
    // A file that fails to open is reported, and the function then returns an empty map.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    const QString text = QString::fromUtf8(file.readAll());
    QHash<QString, char32_t> codePoints;
    // Captures a quoted lowercase name and the hex digits after its colon. The pattern is static,
    // so it is compiled once.
    static const QRegularExpression entry(QStringLiteral("\"([a-z0-9_]+)\":\\s*([0-9a-f]+)"));
    for (const auto &match : entry.globalMatch(text))
        codePoints.insert(match.captured(1), match.captured(2).toUInt(nullptr, 16));
    return codePoints;
}

QRawFont builtInFont()
{
    // Loads the font through the Qt resource system, so it only works if that resource is linked
    // into the test binary. Size 24 matches the 24-unit em used below.
    QFile file(QStringLiteral(":/stallora/fonts/MaterialIcons-Regular.ttf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "the font resource is not linked in";
    return QRawFont(file.readAll(), 24);
}

} // namespace

TEST(SymbolCatalog, KnowsEveryNameTheAppUses)
{
    const SymbolCatalog &catalog = SymbolCatalog::shared();
    QStringList used = libraryNames + buttonNames + interfaceNames;
    // Icons of every ComponentType are added, so a component kind whose icon name is unknown fails
    // here.
    for (const auto &kind : EnumTraits<ComponentType>::cases)
        used << iconName(kind.value);
    for (const QString &name : used)
        EXPECT_TRUE(catalog.contains(name)) << qPrintable(name);
    // The lists overlap, so duplicates are removed before counting: names() must hold exactly the
    // distinct used names and nothing more.
    used.removeDuplicates();
    const QStringList names = catalog.names();
    EXPECT_EQ(names.size(), used.size()) << "names() lists each name once";
    // names() must begin with the library catalogue, in the same order.
    EXPECT_EQ(names.mid(0, libraryNames.size()), libraryNames);
}

TEST(SymbolCatalog, EveryNameDrawsItsMaterialIcon)
{
    const SymbolCatalog &catalog = SymbolCatalog::shared();
    const QHash<QString, char32_t> published = publishedCodePoints();
    // Catches an unread or misparsed list up front, before every name fails on its own.
    ASSERT_GT(published.size(), 1000);
    const QRawFont font = builtInFont();
    ASSERT_TRUE(font.isValid());
    // A 24-unit square centred on the origin is the space a glyph drawn at size 24 must fit in.
    const QRectF emBox(-12, -12, 24, 24);
    for (const QString &name : catalog.names()) {
        SCOPED_TRACE(qPrintable(name));
        // Each name resolves through its glyph name to the published code point, which the font
        // itself must also support.
        const QString material = catalog.glyphName(name);
        ASSERT_TRUE(published.contains(material)) << qPrintable(material);
        EXPECT_EQ(catalog.codePoint(name), published.value(material));
        EXPECT_TRUE(font.supportsCharacter(catalog.codePoint(name)));
        const auto glyph = catalog.glyph(name, 24);
        ASSERT_TRUE(glyph);
        EXPECT_FALSE(glyph->path.isEmpty());
        EXPECT_TRUE(emBox.contains(glyph->bounds())) << glyph->bounds().x() << glyph->bounds().y();
    }
}

TEST(SymbolCatalog, UnknownNamesAndSizesGiveNothing)
{
    const SymbolCatalog &catalog = SymbolCatalog::shared();
    // "goat" is published without a glyph; the others differ from known names by case or space.
    for (const QString name :
         {"", "goat", "Face.smiling", "face.smiling ", "sentiment_satisfied"}) {
        SCOPED_TRACE(qPrintable(name));
        EXPECT_FALSE(catalog.contains(name));
        EXPECT_EQ(catalog.codePoint(name), 0u);
        EXPECT_TRUE(catalog.glyphName(name).isEmpty());
        EXPECT_FALSE(catalog.glyph(name, 24));
    }
    // Zero, negative, NaN and infinite sizes give no glyph, even for a known name.
    for (const double size : {0.0, -24.0, qQNaN(), qInf()})
        EXPECT_FALSE(catalog.glyph("face.smiling", size)) << size;
}

TEST(SymbolCatalog, GlyphsFillASizedEmBoxCentredOnTheOrigin)
{
    const SymbolCatalog &catalog = SymbolCatalog::shared();
    // The font draws its filled circle and square 20 and 18 units wide in a 24-unit em.
    for (const auto &[name, side] : {std::pair{"circle.fill", 20.0}, {"square.fill", 18.0}}) {
        for (const double size : {24.0, 96.0}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(name).arg(size).toStdString());
            const QRectF bounds = catalog.glyph(name, size)->bounds();
            EXPECT_NEAR(bounds.center().x(), 0, size * 0.01);
            EXPECT_NEAR(bounds.center().y(), 0, size * 0.01);
            // Size scales the glyph linearly: circle.fill at 96 is 20 * 96 / 24 = 80 wide, within
            // 0.96.
            EXPECT_NEAR(bounds.width(), side * size / 24, size * 0.01);
            EXPECT_NEAR(bounds.height(), side * size / 24, size * 0.01);
        }
    }
}

TEST(SymbolCatalog, HeavierWeightsAddAGrowingStroke)
{
    const SymbolCatalog &catalog = SymbolCatalog::shared();
    const auto regular = catalog.glyph("face.smiling", 48, SymbolWeight::regular);
    // Weights lighter than regular leave the glyph as it is: the same path and no stroke.
    for (const auto weight : {SymbolWeight::ultraLight, SymbolWeight::thin, SymbolWeight::light}) {
        const auto light = catalog.glyph("face.smiling", 48, weight);
        EXPECT_EQ(light->path, regular->path);
        EXPECT_EQ(light->strokeWidth, 0);
    }
    // Starting from 0 makes medium need a positive stroke, and each later weight must beat the one
    // before.
    double previous = 0;
    for (const auto weight : {SymbolWeight::medium, SymbolWeight::semibold, SymbolWeight::bold,
                              SymbolWeight::heavy, SymbolWeight::black}) {
        const auto heavier = catalog.glyph("face.smiling", 48, weight);
        SCOPED_TRACE(int(weight));
        EXPECT_EQ(heavier->path, regular->path);
        EXPECT_GT(heavier->strokeWidth, previous);
        // The stroke grows outward from the unchanged path, so the bounds can only widen.
        EXPECT_TRUE(heavier->bounds().contains(regular->bounds()));
        previous = heavier->strokeWidth;
    }
}

TEST(SymbolCatalog, DrawsCentredOnTheGivenPointWithItsStroke)
{
    const SymbolCatalog &catalog = SymbolCatalog::shared();
    const auto inkOf = [&](const QString &name, SymbolWeight weight) {
        QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Paints in red on a white 60×60 image at size 36, centred on (25, 35).
        catalog.draw(&painter, name, 36, weight, Qt::red, QPointF(25, 35));
        // Ending the painter finishes all drawing before the pixels are read.
        painter.end();
        QRect ink;
        // Grows ink to the bounding box of every non-white pixel, antialiased edges included.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    ink |= QRect(x, y, 1, 1);
        return std::pair{ink, image.pixelColor(25, 35)};
    };
    const auto [regularInk, centre] = inkOf("square.fill", SymbolWeight::regular);
    EXPECT_EQ(centre, QColor(Qt::red));
    // A 27-unit square about (25, 35), give or take the antialiased edge.
    EXPECT_NEAR(regularInk.left(), 25 - 13.5, 1);
    EXPECT_NEAR(regularInk.right(), 25 + 13.5, 1);
    EXPECT_NEAR(regularInk.top(), 35 - 13.5, 1);
    EXPECT_NEAR(regularInk.bottom(), 35 + 13.5, 1);
    const auto blackInk = inkOf("square.fill", SymbolWeight::black).first;
    // The black stroke must ink a strictly larger box that still covers the regular one.
    EXPECT_TRUE(blackInk.contains(regularInk) && blackInk != regularInk);
    // An unknown name draws nothing, so the image stays white.
    EXPECT_TRUE(inkOf("no.such.symbol", SymbolWeight::regular).first.isEmpty());
}
