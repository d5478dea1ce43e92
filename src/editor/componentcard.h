#pragma once

#include "components/platformstyle.h"
#include "model/componenttype.h"

#include <QFont>
#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>

class QMimeData;

// `base` resized to one of the platform's text styles, relative to the body size, so that the
// palettes follow the user's font settings.
QFont paletteFont(const QFont &base, PlatformStyle::TextStyle style, QFont::Weight weight);

// One kind of the component library: its symbol and name on a rounded card that the user drags
// onto a canvas. Clicking does nothing, and the card looks the same whatever the pointer does.
class ComponentCard : public QWidget
{
    Q_OBJECT

public:
    explicit ComponentCard(ComponentType type, QWidget *parent = nullptr);

    ComponentType componentType() const { return m_type; }

    // What a drag of the card carries: the kind's raw value as plain text, never the translated
    // name, since the canvas matches it exactly.
    std::unique_ptr<QMimeData> makeMimeData() const;

    // The card's shadow around `cardRect`. The shadow reaches beyond the card, where the card
    // itself cannot paint, so the widget that holds the cards draws it beneath them.
    static void paintShadow(QPainter *painter, const QRectF &cardRect);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QFont nameFont() const;
    double symbolSize() const;

    ComponentType m_type;
    // Where the left button went down, while it is held and no drag has started.
    std::optional<QPoint> m_pressPosition;
};
