/*
 * Builds a settings card from two parts. A header row holds a coloured symbol and a heading, kept
 * at the left. Below it sits a TintedBox whose own layout holds the rows the caller adds through
 * contentLayout().
 */
#include "dialogs/settingssection.h"

#include "components/platformstyle.h"
#include "components/symbolicon.h"
#include "widgets/widgetstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The box behind the rows: the text colour at 5 % opacity, so it follows the theme.
class TintedBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The tint is read from the palette on each paint rather than stored, so it follows the
        // window text colour in force at that moment.
        WidgetStyle::paintCard(
            this, PlatformStyle::withAlpha(palette().color(QPalette::WindowText), 0.05));
    }
};

} // namespace

SettingsSection::SettingsSection(const QString &title, const QString &icon, const QColor &iconColor,
                                 QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *symbol = new QLabel(this);
    const QFont symbolFont =
        PlatformStyle::widgetFont(font(), PlatformStyle::TextStyle::title3, QFont::Normal);
    // The symbol takes the line height of the title3 font, and the icon is drawn as a square
    // pixmap of that size.
    const int symbolSize = QFontMetrics(symbolFont).height();
    symbol->setPixmap(symbolIcon(icon, iconColor, symbolSize).pixmap(symbolSize, symbolSize));
    header->addWidget(symbol);
    auto *heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(
        PlatformStyle::widgetFont(font(), PlatformStyle::TextStyle::headline, QFont::Medium));
    header->addWidget(heading);
    // The stretch keeps the symbol and heading together at the left instead of letting them spread
    // across the width.
    header->addStretch();
    column->addLayout(header);

    auto *box = new TintedBox(this);
    // The rows go into the box's own layout, not the section's column, so they sit inside the
    // tinted card with 16 pixels of padding.
    m_content = new QVBoxLayout(box);
    m_content->setContentsMargins(16, 16, 16, 16);
    m_content->setSpacing(16);
    column->addWidget(box);
}
