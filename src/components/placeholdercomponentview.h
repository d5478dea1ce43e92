#pragma once

#include "components/componentview.h"
#include "platform/symbolcatalog.h"

#include <QStaticText>

// Stands in for a kind whose view is not built yet: a grey card with the kind's symbol and name.
class PlaceholderComponentView : public ComponentView
{
    Q_OBJECT

public:
    explicit PlaceholderComponentView(const ComponentViewInputs &inputs,
                                      QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

protected:
    void prepare(const ComponentViewInputs *previous) override;

private:
    QPainterPath m_card;
    std::optional<SymbolCatalog::Glyph> m_symbol;
    QPointF m_symbolCentre;
    QStaticText m_name;
    QPointF m_namePosition;
};
