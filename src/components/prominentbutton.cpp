#include "components/prominentbutton.h"

#include <QPushButton>

#include <algorithm>

namespace {

QString rgba(const QColor &colour, double alpha = 1)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(qRound(255 * alpha));
}

} // namespace

void ProminentButton::apply(QPushButton *button)
{
    // A style sheet, because a palette's button colour is only a hint that most styles shade
    // into a gradient or ignore. The size the style gives a bordered button is measured first,
    // so that the two stand level in a row.
    const QSize bordered = button->sizeHint();
    button->setMinimumHeight(std::max(button->minimumHeight(), bordered.height()));
    button->setMinimumWidth(std::max(button->minimumWidth(), bordered.width()));
    const QColor accent = button->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor pressed = accent.darker(120);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: white; border: 1px solid %2;"
                       " border-radius: 5px; padding: 0 12px; }"
                       "QPushButton:focus { border: 2px solid %2; }"
                       "QPushButton:pressed { background-color: %2; }"
                       "QPushButton:disabled { background-color: %3; border-color: %3;"
                       " color: %4; }")
            .arg(rgba(accent), rgba(pressed), rgba(accent, 0.4), rgba(Qt::white, 0.8)));
}
