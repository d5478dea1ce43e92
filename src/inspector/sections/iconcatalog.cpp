/*
 * Builds the list of symbol names the icon picker offers and filters it by a search. listedNames
 * joins two fixed arrays once per process. The constructor keeps only the names an availability
 * test accepts, and builds a case-folded copy of each kept name, so m_icons and m_searchKeys have
 * equal length and matching indexes. With no test given, the isDrawable answers are worked out
 * once into function statics and copied into every default-built catalogue. matching scans the
 * folded keys with a substring matcher and returns the original names at the positions that hit.
 */
#include "inspector/sections/iconcatalog.h"

#include "platform/symbolcatalog.h"

#include <QStringMatcher>

namespace {

// Walks the listed names in order and keeps those `available` accepts, so the result keeps listed
// order; a test that refuses every name yields an empty list.
QStringList keptNames(const IconCatalog::Availability &available)
{
    QStringList kept;
    for (const QString &name : IconCatalog::listedNames())
        if (available(name))
            kept.append(name);
    return kept;
}

// Produces one case-folded key per name at the same index, which matching relies on when it maps a
// hit back through m_icons.at(i).
QStringList searchKeys(const QStringList &names)
{
    QStringList keys;
    keys.reserve(names.size());
    for (const QString &name : names)
        keys.append(name.toCaseFolded());
    return keys;
}

} // namespace

IconCatalog::IconCatalog(Availability available)
{
    // A caller's own test is run over the listed names each time a catalogue is built with it, so
    // two such catalogues may differ.
    if (available) {
        m_icons = keptNames(available);
        m_searchKeys = searchKeys(m_icons);
        return;
    }
    // These are function-local statics. The first default-built catalogue runs isDrawable over
    // every listed name, and later ones only copy the stored results. C++ initialises such statics
    // once, even on concurrent first use.
    static const QStringList drawable = keptNames(&IconCatalog::isDrawable);
    static const QStringList drawableKeys = searchKeys(drawable);
    m_icons = drawable;
    m_searchKeys = drawableKeys;
}

const QStringList &IconCatalog::listedNames()
{
    // The lambda runs on the first call only, and callers receive a reference to the same static
    // list for the rest of the process.
    static const QStringList names = [] {
        const char16_t *const first[] = {
            u"face.smiling",
            u"star.fill",
            u"heart.fill",
            u"house.fill",
            u"gear",
            u"plus",
            u"minus",
            u"checkmark",
            u"xmark",
            u"arrow.up",
            u"arrow.down",
            u"arrow.left",
            u"arrow.right",
            u"play.fill",
            u"pause.fill",
            u"stop.fill",
            u"forward.fill",
            u"backward.fill",
            u"camera.fill",
            u"photo.fill",
            u"video.fill",
            u"music.note",
            u"speaker.wave.3.fill",
            u"wifi",
            u"bluetooth",
            u"battery.100",
            u"location.fill",
            u"calendar",
            u"clock.fill",
            u"alarm.fill",
            u"timer",
            u"bookmark.fill",
            u"folder.fill",
            u"doc.fill",
            u"envelope.fill",
            u"phone.fill",
            u"message.fill",
            u"bubble.left.fill",
            u"hand.thumbsup.fill",
            u"hand.thumbsdown.fill",
            u"eye.fill",
            u"eye.slash.fill",
            u"lock.fill",
            u"unlock.fill",
            u"key.fill",
            u"shield.fill",
            u"flag.fill",
            u"tag.fill",
            u"gift.fill",
            u"cart.fill",
            u"bag.fill",
            u"creditcard.fill",
            u"dollarsign.circle.fill",
            u"eurosign.circle.fill",
            u"yensign.circle.fill",
            u"bitcoinsign.circle.fill",
            u"percent",
            u"number",
            u"textformat",
            u"pencil",
            u"trash.fill",
            u"archivebox.fill",
            u"tray.fill",
            u"externaldrive.fill",
            u"network",
            u"antenna.radiowaves.left.and.right",
            u"waveform.path.ecg",
            u"chart.bar.fill",
            u"chart.line.uptrend.xyaxis",
            u"chart.pie.fill",
            u"gamecontroller.fill",
            u"dice.fill",
            u"puzzlepiece.fill",
            u"theatermasks.fill",
            u"ticket.fill",
            u"gift",
            u"birthday.cake.fill",
            u"party.popper.fill",
            u"balloon.fill",
            u"crown.fill",
            u"medal.fill",
            u"trophy.fill",
            u"rosette",
            u"leaf.fill",
            u"flame.fill",
            u"drop.fill",
            u"snowflake",
            u"cloud.fill",
            u"sun.max.fill",
            u"moon.fill",
            u"sparkles",
            u"bolt.fill",
            u"hurricane",
            u"tornado",
            u"globe",
            u"map.fill",
            u"location.circle.fill",
            u"car.fill",
            u"airplane",
            u"bus.fill",
            u"tram.fill",
            u"bicycle",
            u"figure.walk",
            u"figure.run",
            u"figure.roll",
            u"figure.dress.line.vertical.figure",
            u"figure.arms.open",
            u"figure.2.and.child.holdinghands",
            u"person.2.fill",
            u"person.3.fill",
            u"person.crop.circle.fill",
            u"person.crop.square.fill",
            u"person.badge.plus",
            u"person.badge.minus",
            u"person.fill.checkmark",
            u"person.fill.xmark",
            u"person.fill.questionmark",
            u"person.fill.exclamationmark",
        };
        // Symbols added to the offer later; they follow the first list.
        const char16_t *const second[] = {
            u"sparkles.rectangle.stack.fill",
            u"banknote.fill",
            u"building.2.crop.circle",
            u"wifi.router.fill",
            u"headphones.circle.fill",
            u"mic.and.signal.meter.fill",
            u"square.grid.3x3.fill",
            u"app.badge.fill",
            u"lanyardcard.fill",
            u"figure.american.football",
            u"figure.track.and.field",
            u"tshirt.fill",
            u"paintbrush.pointed.fill",
            u"pencil.and.ruler.fill",
            u"photo.stack.fill",
            u"lanyardcard",
            u"trophy.circle.fill",
            u"person.3.sequence.fill",
            u"key.horizontal.fill",
        };
        QStringList list;
        // Reserves room for both arrays so the appends do not reallocate; the second array is
        // appended after the first, so its names always come last.
        list.reserve(qsizetype(std::size(first) + std::size(second)));
        for (const char16_t *name : first)
            list.append(QString::fromUtf16(name));
        for (const char16_t *name : second)
            list.append(QString::fromUtf16(name));
        return list;
    }();
    return names;
}

// Asks the shared symbol catalogue for the glyph at size 20. A missing glyph counts as not
// drawable, and so does one whose bounds have zero or negative width or height.
bool IconCatalog::isDrawable(const QString &name)
{
    const std::optional<SymbolCatalog::Glyph> glyph = SymbolCatalog::shared().glyph(name, 20);
    if (!glyph)
        return false;
    const QRectF bounds = glyph->bounds();
    return bounds.width() > 0 && bounds.height() > 0;
}

QStringList IconCatalog::matching(const QString &search) const
{
    // An empty search returns a copy of the whole kept list without building a matcher.
    if (search.isEmpty())
        return m_icons;
    // Folded once here and prepared once per catalogue, the names are compared as they stand.
    const QStringMatcher matcher(search.toCaseFolded());
    // Example: the search "Fill" folds to "fill", which occurs in the key of "star.fill", so
    // "star.fill" is returned at its catalogue position.
    QStringList found;
    // Index i walks both lists together; this holds because the constructor builds m_searchKeys
    // from m_icons in one pass, on both of its paths.
    for (qsizetype i = 0; i < m_searchKeys.size(); ++i)
        if (matcher.indexIn(m_searchKeys.at(i)) >= 0)
            found.append(m_icons.at(i));
    return found;
}
