#pragma once

#include "platform/symbolcatalog.h"

#include <QIcon>

// A toolbar or button icon drawn from the symbol catalogue, sharp at 1× and 2× device pixels.
// An unknown name gives a null icon.
QIcon symbolIcon(const QString &name, const QColor &colour, int size = 18,
                 SymbolWeight weight = SymbolWeight::regular);
