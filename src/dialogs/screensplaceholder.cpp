/*
 * Draws a centred empty-state message: a 48-pixel symbol, a headline title and a wrapped
 * explanation, all in secondary or placeholder colours. Stretches above and below keep the group
 * in the vertical middle.
 */
#include "dialogs/screensplaceholder.h"

#include "components/symbolicon.h"
#include "widgets/widgetstyle.h"

#include <QLabel>
#include <QVBoxLayout>

ScreensPlaceholder::ScreensPlaceholder(const QString &title, const QString &message,
                                       QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(16);
    column->addStretch();
    auto *symbol = new QLabel(this);
    symbol->setPixmap(
        symbolIcon(QStringLiteral("rectangle.on.rectangle"), WidgetStyle::secondary(this), 48)
            .pixmap(48, 48));
    symbol->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);
    m_title = WidgetStyle::label(title, this);
    m_title->setFont(WidgetStyle::headlineFont(m_title->font()));
    m_title->setForegroundRole(QPalette::PlaceholderText);
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    QLabel *text = WidgetStyle::label(message, this);
    text->setFont(WidgetStyle::subheadlineFont(text->font()));
    text->setForegroundRole(QPalette::PlaceholderText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addStretch();
}

QString ScreensPlaceholder::title() const
{
    // Returns the title as shown; the palette reports it through placeholderTitle.
    return m_title->text();
}
