#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QPainter;

// The nine weights a symbol can be drawn in, lightest first.
enum class SymbolWeight
{
    ultraLight,
    thin,
    light,
    regular,
    medium,
    semibold,
    bold,
    heavy,
    black
};

// The catalogue of named symbols that documents and the interface refer to ("face.smiling",
// "photo", ...), drawn from a bundled icon font. Lighter weights than regular draw as regular;
// heavier ones add an outline that grows with the weight.
class SymbolCatalog
{
public:
    struct Glyph
    {
        // The outline, for an em box of size × size centred on the origin.
        QPainterPath path;
        // Width of the outline stroke that the weight adds; 0 for regular and lighter.
        double strokeWidth = 0;
        // Everything the glyph paints, stroke included.
        QRectF bounds() const;
        // Fills the outline with `colour` and strokes it when the weight asks for it, in the
        // painter's current coordinates.
        void paint(QPainter *painter, const QColor &colour) const;
    };

    static const SymbolCatalog &shared();

    bool contains(const QString &name) const;
    // Every known name once, in a fixed order: the icon library's catalogue first, in the order
    // its picker offers it.
    QStringList names() const;
    // The font's code point for `name`, or 0 for an unknown name.
    char32_t codePoint(const QString &name) const;
    // The font's own name of the glyph drawn for `name` ("sentiment_satisfied" for
    // "face.smiling"), or empty for an unknown name.
    QString glyphName(const QString &name) const;

    // The glyph of `name` at `size` scene units, or nothing for an unknown name, an empty glyph
    // or a size that is not a positive number. Needs the GUI application; main thread only.
    std::optional<Glyph> glyph(const QString &name, double size,
                               SymbolWeight weight = SymbolWeight::regular) const;
    // Draws `name` centred on `centre`; nothing for an unknown name.
    void draw(QPainter *painter, const QString &name, double size, SymbolWeight weight,
              const QColor &colour, QPointF centre) const;

private:
    SymbolCatalog();
    struct Private;
    std::shared_ptr<Private> d;
};
