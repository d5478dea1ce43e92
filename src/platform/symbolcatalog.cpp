#include "platform/symbolcatalog.h"

#include "platform/applogger.h"

#include <QCache>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRawFont>

#include <cmath>

namespace {

struct Entry
{
    QStringView name;
    char32_t codePoint;
    // The icon font's own name for the glyph, kept so the table can be checked against the
    // font's published code points.
    QStringView glyphName;
};

// Documents store the platform symbol names; each draws the Material icon closest in meaning.
// Several names share a glyph where the font has no closer one (it has no outline variants of
// most icons, for example).
constexpr Entry entries[] = {
    // The icon library's catalogue, in the order the picker offers it.
    {u"face.smiling", 0xe813, u"sentiment_satisfied"},
    {u"star.fill", 0xe838, u"star"},
    {u"heart.fill", 0xe87d, u"favorite"},
    {u"house.fill", 0xe88a, u"home"},
    {u"gear", 0xe8b8, u"settings"},
    {u"plus", 0xe145, u"add"},
    {u"minus", 0xe15b, u"remove"},
    {u"checkmark", 0xe5ca, u"check"},
    {u"xmark", 0xe5cd, u"close"},
    {u"arrow.up", 0xe5d8, u"arrow_upward"},
    {u"arrow.down", 0xe5db, u"arrow_downward"},
    {u"arrow.left", 0xe5c4, u"arrow_back"},
    {u"arrow.right", 0xe5c8, u"arrow_forward"},
    {u"play.fill", 0xe037, u"play_arrow"},
    {u"pause.fill", 0xe034, u"pause"},
    {u"stop.fill", 0xe047, u"stop"},
    {u"forward.fill", 0xe01f, u"fast_forward"},
    {u"backward.fill", 0xe020, u"fast_rewind"},
    {u"camera.fill", 0xe412, u"photo_camera"},
    {u"photo.fill", 0xe3f4, u"image"},
    {u"video.fill", 0xe04b, u"videocam"},
    {u"music.note", 0xe405, u"music_note"},
    {u"speaker.wave.3.fill", 0xe050, u"volume_up"},
    {u"wifi", 0xe63e, u"wifi"},
    {u"bluetooth", 0xe1a7, u"bluetooth"},
    {u"battery.100", 0xe1a4, u"battery_full"},
    {u"location.fill", 0xe569, u"near_me"},
    {u"calendar", 0xe935, u"calendar_today"},
    {u"clock.fill", 0xefd6, u"access_time_filled"},
    {u"alarm.fill", 0xe855, u"alarm"},
    {u"timer", 0xe425, u"timer"},
    {u"bookmark.fill", 0xe866, u"bookmark"},
    {u"folder.fill", 0xe2c7, u"folder"},
    {u"doc.fill", 0xe24d, u"insert_drive_file"},
    {u"envelope.fill", 0xe158, u"mail"},
    {u"phone.fill", 0xe0cd, u"phone"},
    {u"message.fill", 0xe0c9, u"message"},
    {u"bubble.left.fill", 0xe0ca, u"chat_bubble"},
    {u"hand.thumbsup.fill", 0xe8dc, u"thumb_up"},
    {u"hand.thumbsdown.fill", 0xe8db, u"thumb_down"},
    {u"eye.fill", 0xe8f4, u"visibility"},
    {u"eye.slash.fill", 0xe8f5, u"visibility_off"},
    {u"lock.fill", 0xe897, u"lock"},
    {u"unlock.fill", 0xe898, u"lock_open"},
    {u"key.fill", 0xe73c, u"key"},
    {u"shield.fill", 0xe9e0, u"shield"},
    {u"flag.fill", 0xe153, u"flag"},
    {u"tag.fill", 0xe54e, u"local_offer"},
    {u"gift.fill", 0xe8f6, u"card_giftcard"},
    {u"cart.fill", 0xe8cc, u"shopping_cart"},
    {u"bag.fill", 0xf1cc, u"shopping_bag"},
    {u"creditcard.fill", 0xe870, u"credit_card"},
    {u"dollarsign.circle.fill", 0xe263, u"monetization_on"},
    {u"eurosign.circle.fill", 0xea15, u"euro"},
    {u"yensign.circle.fill", 0xeafb, u"currency_yen"},
    {u"bitcoinsign.circle.fill", 0xebc5, u"currency_bitcoin"},
    {u"percent", 0xeb58, u"percent"},
    {u"number", 0xe9ef, u"tag"},
    {u"textformat", 0xe262, u"text_fields"},
    {u"pencil", 0xe3c9, u"edit"},
    {u"trash.fill", 0xe872, u"delete"},
    {u"archivebox.fill", 0xe149, u"archive"},
    {u"tray.fill", 0xe156, u"inbox"},
    {u"externaldrive.fill", 0xe1db, u"storage"},
    {u"network", 0xeb2f, u"lan"},
    {u"antenna.radiowaves.left.and.right", 0xebba, u"cell_tower"},
    {u"waveform.path.ecg", 0xeaa2, u"monitor_heart"},
    {u"chart.bar.fill", 0xe26b, u"bar_chart"},
    {u"chart.line.uptrend.xyaxis", 0xe6e1, u"show_chart"},
    {u"chart.pie.fill", 0xe6c4, u"pie_chart"},
    {u"gamecontroller.fill", 0xea28, u"sports_esports"},
    {u"dice.fill", 0xeb40, u"casino"},
    {u"puzzlepiece.fill", 0xe87b, u"extension"},
    {u"theatermasks.fill", 0xea66, u"theater_comedy"},
    {u"ticket.fill", 0xe638, u"confirmation_number"},
    {u"gift", 0xe8f6, u"card_giftcard"},
    {u"birthday.cake.fill", 0xe7e9, u"cake"},
    {u"party.popper.fill", 0xea65, u"celebration"},
    {u"balloon.fill", 0xea65, u"celebration"},
    {u"crown.fill", 0xe7af, u"workspace_premium"},
    {u"medal.fill", 0xea3f, u"military_tech"},
    {u"trophy.fill", 0xea23, u"emoji_events"},
    {u"rosette", 0xef76, u"verified"},
    {u"leaf.fill", 0xea35, u"eco"},
    {u"flame.fill", 0xef55, u"local_fire_department"},
    {u"drop.fill", 0xe798, u"water_drop"},
    {u"snowflake", 0xeb3b, u"ac_unit"},
    {u"cloud.fill", 0xe2bd, u"cloud"},
    {u"sun.max.fill", 0xe518, u"light_mode"},
    {u"moon.fill", 0xe51c, u"dark_mode"},
    {u"sparkles", 0xe65f, u"auto_awesome"},
    {u"bolt.fill", 0xea0b, u"bolt"},
    {u"hurricane", 0xebd5, u"cyclone"},
    {u"tornado", 0xe199, u"tornado"},
    {u"globe", 0xe894, u"language"},
    {u"map.fill", 0xe55b, u"map"},
    {u"location.circle.fill", 0xe989, u"assistant_navigation"},
    {u"car.fill", 0xe531, u"directions_car"},
    {u"airplane", 0xe539, u"flight"},
    {u"bus.fill", 0xe530, u"directions_bus"},
    {u"tram.fill", 0xe571, u"tram"},
    {u"bicycle", 0xe52f, u"directions_bike"},
    {u"figure.walk", 0xe536, u"directions_walk"},
    {u"figure.run", 0xe566, u"directions_run"},
    {u"figure.roll", 0xe914, u"accessible"},
    {u"figure.dress.line.vertical.figure", 0xe63d, u"wc"},
    {u"figure.arms.open", 0xe84e, u"accessibility"},
    {u"figure.2.and.child.holdinghands", 0xf1a2, u"family_restroom"},
    {u"person.2.fill", 0xe7fb, u"people"},
    {u"person.3.fill", 0xf233, u"groups"},
    {u"person.crop.circle.fill", 0xe853, u"account_circle"},
    {u"person.crop.square.fill", 0xe851, u"account_box"},
    {u"person.badge.plus", 0xe7fe, u"person_add"},
    {u"person.badge.minus", 0xef66, u"person_remove"},
    {u"person.fill.checkmark", 0xe174, u"how_to_reg"},
    {u"person.fill.xmark", 0xe510, u"person_off"},
    {u"person.fill.questionmark", 0xf106, u"person_search"},
    {u"person.fill.exclamationmark", 0xf1ac, u"escalator_warning"},
    {u"sparkles.rectangle.stack.fill", 0xe661, u"auto_awesome_motion"},
    {u"banknote.fill", 0xef63, u"payments"},
    {u"building.2.crop.circle", 0xe7f1, u"location_city"},
    {u"wifi.router.fill", 0xe328, u"router"},
    {u"headphones.circle.fill", 0xf01f, u"headphones"},
    {u"mic.and.signal.meter.fill", 0xe8c8, u"settings_voice"},
    {u"square.grid.3x3.fill", 0xe5c3, u"apps"},
    {u"app.badge.fill", 0xe7f7, u"notifications_active"},
    {u"lanyardcard.fill", 0xea67, u"badge"},
    {u"figure.american.football", 0xea29, u"sports_football"},
    {u"figure.track.and.field", 0xe566, u"directions_run"},
    {u"tshirt.fill", 0xf19e, u"checkroom"},
    {u"paintbrush.pointed.fill", 0xe3ae, u"brush"},
    {u"pencil.and.ruler.fill", 0xf10a, u"design_services"},
    {u"photo.stack.fill", 0xe413, u"photo_library"},
    {u"lanyardcard", 0xea67, u"badge"},
    {u"trophy.circle.fill", 0xea23, u"emoji_events"},
    {u"person.3.sequence.fill", 0xf233, u"groups"},
    {u"key.horizontal.fill", 0xe0da, u"vpn_key"},
    // The button icons' own choices.
    {u"chevron.right", 0xe5cc, u"chevron_right"},
    {u"chevron.left", 0xe5cb, u"chevron_left"},
    {u"chevron.up", 0xe5ce, u"expand_less"},
    {u"chevron.down", 0xe5cf, u"expand_more"},
    {u"star", 0xe83a, u"star_border"},
    {u"heart", 0xe87e, u"favorite_border"},
    {u"bookmark", 0xe867, u"bookmark_border"},
    {u"share", 0xe80d, u"share"},
    {u"person", 0xe7ff, u"person_outline"},
    {u"house", 0xe88a, u"home"},
    {u"car", 0xe531, u"directions_car"},
    {u"phone", 0xe0b0, u"call"},
    {u"envelope", 0xe0e1, u"mail_outline"},
    {u"clock", 0xe8b5, u"schedule"},
    {u"camera", 0xe412, u"photo_camera"},
    {u"photo", 0xe410, u"photo"},
    {u"video", 0xe04b, u"videocam"},
    {u"doc", 0xe24d, u"insert_drive_file"},
    {u"folder", 0xe2c8, u"folder_open"},
    {u"trash", 0xe92e, u"delete_outline"},
    {u"magnifyingglass", 0xe8b6, u"search"},
    {u"location", 0xe569, u"near_me"},
    {u"play", 0xe037, u"play_arrow"},
    {u"pause", 0xe034, u"pause"},
    {u"stop", 0xe047, u"stop"},
    {u"forward", 0xe01f, u"fast_forward"},
    {u"backward", 0xe020, u"fast_rewind"},
    {u"shuffle", 0xe043, u"shuffle"},
    {u"repeat", 0xe040, u"repeat"},
    {u"volume", 0xe050, u"volume_up"},
    {u"speaker.wave.2", 0xe04d, u"volume_down"},
    {u"speaker.slash", 0xe04f, u"volume_off"},
    {u"mic", 0xe029, u"mic"},
    {u"mic.slash", 0xe02b, u"mic_off"},
    // Symbols of the editor's own interface.
    {u"button.horizontal", 0xf1c1, u"smart_button"},
    {u"checkmark.circle", 0xe92d, u"check_circle_outline"},
    {u"circle.fill", 0xef4a, u"circle"},
    {u"cursorarrow.click", 0xe762, u"ads_click"},
    {u"diamond.fill", 0xead5, u"diamond"},
    {u"display", 0xef5b, u"monitor"},
    {u"doc.on.doc", 0xe14d, u"content_copy"},
    {u"doc.richtext", 0xef42, u"article"},
    {u"doc.text", 0xe873, u"description"},
    {u"exclamationmark.triangle.fill", 0xe002, u"warning"},
    {u"film", 0xe02c, u"movie"},
    {u"gearshape", 0xe8b8, u"settings"},
    {u"hammer", 0xea59, u"hardware"},
    {u"line.3.horizontal", 0xe5d2, u"menu"},
    {u"macwindow", 0xe069, u"web_asset"},
    {u"map", 0xe55b, u"map"},
    {u"minus.magnifyingglass", 0xe900, u"zoom_out"},
    {u"move.3d", 0xe89f, u"open_with"},
    {u"paintbrush", 0xe3ae, u"brush"},
    {u"pencil.and.outline", 0xe22b, u"border_color"},
    {u"play.circle.fill", 0xe1c4, u"play_circle"},
    {u"plus.magnifyingglass", 0xe8ff, u"zoom_in"},
    {u"plus.rectangle.on.rectangle", 0xe02e, u"library_add"},
    {u"rectangle", 0xe3c3, u"crop_landscape"},
    {u"rectangle.fill", 0xeb54, u"rectangle"},
    {u"rectangle.on.rectangle", 0xe3e0, u"filter_none"},
    {u"rectangle.on.rectangle.angled", 0xe41d, u"style"},
    {u"rectangle.portrait", 0xe3c5, u"crop_portrait"},
    {u"slider.horizontal.3", 0xe429, u"tune"},
    {u"square.and.arrow.up", 0xe6b8, u"ios_share"},
    {u"square.fill", 0xeb36, u"square"},
    {u"square.grid.2x2", 0xe9b0, u"grid_view"},
    {u"triangle.fill", 0xe86b, u"change_history"},
    {u"xmark.circle", 0xe888, u"highlight_off"},
};

// The outlines are taken at this pixel size and scaled; without hinting they scale exactly.
constexpr double referenceSize = 100;

// The stroke that each step above regular adds, relative to the symbol's size. The font's own
// strokes are a twelfth of the em; black thickens them by three fifths, which still leaves the
// small openings of a face or a padlock open.
constexpr double strokePerWeightStep = 0.01;

double strokeWidthFor(SymbolWeight weight, double size)
{
    const int steps = int(weight) - int(SymbolWeight::regular);
    return steps > 0 ? steps * strokePerWeightStep * size : 0;
}

} // namespace

struct SymbolCatalog::Private
{
    // Indexes into entries: a field whose type names the file's own Entry would tie this type to
    // one translation unit, which the compiler warns about when sources are built together.
    QHash<QString, qsizetype> byName;
    // Loaded on first use: a raw font needs the GUI application, which may not exist yet when
    // the catalogue is first asked only for names.
    std::optional<QRawFont> font;
    // Outlines made, by code point and size: the views showing one symbol at one size share
    // one, and what a painter keeps beside it once drawn. An outline costs a few kilobytes.
    QCache<std::pair<char32_t, double>, QPainterPath> outlines{512};

    const QRawFont &rawFont()
    {
        if (!font) {
            QFile file(QStringLiteral(":/stallora/fonts/MaterialIcons-Regular.ttf"));
            const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            font.emplace(data, referenceSize, QFont::PreferNoHinting);
            if (!font->isValid())
                AppLogger::shared().error(QStringLiteral("The symbol font could not be loaded."));
        }
        return *font;
    }

    // Each symbol's outline at the reference size, its em box centred on the origin, taken
    // from the font once: a crowded screen draws the same few symbols thousands of times. An
    // empty outline for a symbol the font lacks.
    QHash<qsizetype, QPainterPath> centredOutlines;

    const Entry *entry(const QString &name) const
    {
        const qsizetype index = byName.value(name, -1);
        return index < 0 ? nullptr : &entries[index];
    }

    QPainterPath centredOutline(qsizetype index)
    {
        if (const auto found = centredOutlines.constFind(index);
            found != centredOutlines.constEnd())
            return *found;
        QPainterPath outline;
        const QRawFont &font = rawFont();
        const QString text = QString::fromUcs4(&entries[index].codePoint, 1);
        quint32 glyph = 0;
        int count = 1;
        // Glyph 0 is the font's placeholder box, which has an outline of its own.
        if (font.isValid() &&
            font.glyphIndexesForChars(text.constData(), int(text.size()), &glyph, &count) &&
            glyph != 0) {
            // The em box runs from the advance's start to its end and from the ascent to the
            // descent; its centre goes to the origin.
            const QPointF advance = font.advancesForGlyphIndexes(QList<quint32>{glyph}).value(0);
            outline = font.pathForGlyph(glyph).translated(-advance.x() / 2,
                                                          (font.ascent() - font.descent()) / 2);
        }
        centredOutlines.insert(index, outline);
        return outline;
    }
};

SymbolCatalog::SymbolCatalog() : d(std::make_shared<Private>())
{
    d->byName.reserve(std::size(entries));
    for (qsizetype index = 0; index < qsizetype(std::size(entries)); ++index)
        d->byName.insert(entries[index].name.toString(), index);
}

const SymbolCatalog &SymbolCatalog::shared()
{
    static const SymbolCatalog catalog;
    return catalog;
}

QRectF SymbolCatalog::Glyph::bounds() const
{
    const double half = strokeWidth / 2;
    return path.boundingRect().adjusted(-half, -half, half, half);
}

void SymbolCatalog::Glyph::paint(QPainter *painter, const QColor &colour) const
{
    painter->fillPath(path, colour);
    // Round joins keep the stroke within half its width of the outline, as bounds() assumes.
    if (strokeWidth > 0)
        painter->strokePath(path,
                            QPen(colour, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

bool SymbolCatalog::contains(const QString &name) const
{
    return d->byName.contains(name);
}

QStringList SymbolCatalog::names() const
{
    QStringList names;
    names.reserve(std::size(entries));
    for (const Entry &entry : entries)
        names.append(entry.name.toString());
    return names;
}

char32_t SymbolCatalog::codePoint(const QString &name) const
{
    const Entry *entry = d->entry(name);
    return entry ? entry->codePoint : 0;
}

QString SymbolCatalog::glyphName(const QString &name) const
{
    const Entry *entry = d->entry(name);
    return entry ? entry->glyphName.toString() : QString();
}

std::optional<SymbolCatalog::Glyph> SymbolCatalog::glyph(const QString &name, double size,
                                                         SymbolWeight weight) const
{
    const qsizetype index = d->byName.value(name, -1);
    if (index < 0 || !std::isfinite(size) || size <= 0)
        return std::nullopt;
    const std::pair key(entries[index].codePoint, size);
    if (const QPainterPath *kept = d->outlines.object(key))
        return Glyph{.path = *kept, .strokeWidth = strokeWidthFor(weight, size)};
    const QPainterPath outline = d->centredOutline(index);
    if (outline.isEmpty())
        return std::nullopt;
    const double scale = size / referenceSize;
    const QPainterPath path = QTransform::fromScale(scale, scale).map(outline);
    d->outlines.insert(key, new QPainterPath(path));
    return Glyph{.path = path, .strokeWidth = strokeWidthFor(weight, size)};
}

void SymbolCatalog::draw(QPainter *painter, const QString &name, double size, SymbolWeight weight,
                         const QColor &colour, QPointF centre) const
{
    const auto prepared = glyph(name, size, weight);
    if (!prepared)
        return;
    painter->save();
    painter->translate(centre);
    painter->setRenderHint(QPainter::Antialiasing);
    prepared->paint(painter, colour);
    painter->restore();
}
