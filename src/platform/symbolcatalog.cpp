#include "platform/symbolcatalog.h"

#include <QPainter>

// Placeholder until the icon font is wired in: knows no symbol.
struct SymbolCatalog::Private
{};

SymbolCatalog::SymbolCatalog() : d(std::make_shared<Private>()) {}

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

bool SymbolCatalog::contains(const QString &) const
{
    return false;
}

QStringList SymbolCatalog::names() const
{
    return {};
}

char32_t SymbolCatalog::codePoint(const QString &) const
{
    return 0;
}

std::optional<SymbolCatalog::Glyph> SymbolCatalog::glyph(const QString &, double,
                                                         SymbolWeight) const
{
    return std::nullopt;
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
    painter->fillPath(prepared->path, colour);
    if (prepared->strokeWidth > 0)
        painter->strokePath(prepared->path, QPen(colour, prepared->strokeWidth));
    painter->restore();
}
