/*
 * Draws one row of the screen palette: a drag handle, an icon, the screen's name with an optional
 * "Menu" badge, its component count, and duplicate, edit and delete buttons. The row is itself a
 * button. Its click and each tool button emit a request carrying the row's copy of the screen,
 * which setScreen stores without components. setScreen compares that copy with the new screen and
 * redoes only the parts that changed: the name, count, first-screen look, selection and
 * accessibility texts. A left-button press that moves past the drag distance stops being a click
 * and is handed to the drag handler. ElidedLabel shows the name on one line, cut to the label's
 * width.
 */
#include "dialogs/palettescreenrowview.h"

#include "components/platformstyle.h"
#include "components/symbolicon.h"
#include "dialogs/screenoperations.h"
#include "platform/l10n.h"
#include "widgets/widgetstyle.h"

#include <cmath>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

// A one-line label for user text: a QLabel breaks lines even in plain text, so line breaks show
// as spaces, and what does not fit ends in an ellipsis. Its size hint follows the whole text, so
// eliding never changes the layout.
class ElidedLabel : public QLabel
{
public:
    explicit ElidedLabel(QWidget *parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    void setFullText(const QString &text)
    {
        // m_set lets the first call through even when the text is empty, which equals the default
        // m_full.
        if (text == m_full && m_set)
            return;
        m_set = true;
        m_full = text;
        // m_line is what is measured and elided; m_full is kept only to spot repeated texts.
        m_line = ScreenRules::singleLine(text);
        updateGeometry();
        elide();
    }
    QString shownText() const { return text(); }

    QSize sizeHint() const override
    {
        // Wider than any palette: the exact width of a very long name is not needed. Rounded up,
        // so that a name that fits is never elided for a fraction of a pixel.
        const QFontMetricsF metrics(font());
        // Only the first 200 units are measured and the width is capped at 2000. An advance of
        // 100.3 becomes 101, then 102.
        const int width = int(std::ceil(metrics.horizontalAdvance(m_line.left(200)))) + 1;
        return {std::min(width, 2000), fontMetrics().height()};
    }
    QSize minimumSizeHint() const override
    {
        const QFontMetrics metrics = fontMetrics();
        // The minimum width is one ellipsis, so the layout can shrink the name down to "…".
        return {metrics.horizontalAdvance(QStringLiteral("…")), metrics.height()};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        // The elided text depends on the width, so every resize elides again from the single line.
        elide();
    }

private:
    void elide() { setText(fontMetrics().elidedText(m_line, Qt::ElideRight, width())); }

    QString m_full;
    QString m_line;
    bool m_set = false;
};

namespace {

int pixelSize(const QFont &font)
{
    return QFontInfo(font).pixelSize();
}

QToolButton *rowButton(const char *symbol, const QColor &colour, const char *tooltip,
                       QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // Icons follow the caption font's pixel size plus 2: an 11-pixel caption gives 13-pixel icons
    // in 17-pixel buttons.
    const int size = pixelSize(WidgetStyle::captionFont(parent->font())) + 2;
    button->setIcon(
        symbolIcon(QString::fromLatin1(symbol), PlatformStyle::withAlpha(colour, 0.7), size));
    button->setIconSize(QSize(size, size));
    // Plain symbols: no room taken by a bezel that is never drawn.
    button->setFixedSize(size + 4, size + 4);
    // The tooltip is looked up for translation from the source text passed in.
    button->setToolTip(L10n::tr(tooltip));
    return button;
}

} // namespace

PaletteScreenRowView::PaletteScreenRowView(QWidget *parent) : QAbstractButton(parent)
{
    // One height for every row, so that the list can place a row without building the ones
    // above it, and a drop falls in the slot of the row under the pointer.
    setFixedHeight(ScreenRules::rowHeight);
    setFocusPolicy(Qt::NoFocus);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);

    // Empty until setScreen decides whether the row gets a drag handle.
    m_handle = new QLabel(this);
    m_handle->setFixedWidth(16);
    m_handle->setAlignment(Qt::AlignCenter);
    row->addWidget(m_handle);

    auto *icon = new QLabel(this);
    icon->setFixedWidth(24);
    icon->setAlignment(Qt::AlignCenter);
    const int iconSize = pixelSize(WidgetStyle::title2Font(font()));
    icon->setPixmap(
        symbolIcon(QStringLiteral("rectangle"), PlatformStyle::blue, iconSize).pixmap(iconSize));
    row->addWidget(icon);

    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(6);
    m_name = new ElidedLabel(this);
    m_name->setFont(WidgetStyle::headlineFont(font()));
    nameLine->addWidget(m_name);
    m_menu = WidgetStyle::label(L10n::tr("Menu"), this);
    QFont menuFont = WidgetStyle::caption2Font(font());
    menuFont.setWeight(QFont::Medium);
    m_menu->setFont(menuFont);
    m_menu->setStyleSheet(QStringLiteral("QLabel { color: #007AFF; background: rgba(0, 122, 255, "
                                         "26); border-radius: 4px; padding: 2px 6px; }"));
    m_menu->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Shown only on the first screen's row, by setScreen.
    m_menu->hide();
    nameLine->addWidget(m_menu);
    nameLine->addStretch();
    text->addLayout(nameLine);
    // Starts empty; setScreen fills it because an empty count text forces an update.
    m_count = WidgetStyle::caption(QString(), this);
    text->addWidget(m_count);
    // Stretch factor 1 gives the text column the spare width, so the buttons stay at the right
    // edge.
    row->addLayout(text, 1);
    row->setAlignment(text, Qt::AlignVCenter);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_duplicate =
        rowButton("doc.on.doc", palette().color(QPalette::WindowText), "Duplicate screen", this);
    m_edit = rowButton("pencil", PlatformStyle::blue, "Edit screen name", this);
    m_delete = rowButton("trash", PlatformStyle::red, "Delete screen", this);
    buttons->addWidget(m_duplicate);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_delete);
    row->addLayout(buttons);

    // Every request carries the stored copy, whose component list is empty.
    connect(this, &QAbstractButton::clicked, this, [this] { emit selectRequested(m_screen); });
    connect(m_duplicate, &QToolButton::clicked, this,
            [this] { emit duplicateRequested(m_screen); });
    connect(m_edit, &QToolButton::clicked, this, [this] { emit editRequested(m_screen); });
    connect(m_delete, &QToolButton::clicked, this, [this] { emit deleteRequested(m_screen); });

    // At this point the tooltip is empty, while isFirstScreen is false, so the handle branch runs.
    // The count text is empty, so it is set too, and the accessible name is empty, so it is set as
    // well.
    setScreen(m_screen, 0, false, false);
    // The call above compares m_screen with itself, so the names match and it never sets the name;
    // this sets it once.
    m_name->setFullText(m_screen.name);
}

void PaletteScreenRowView::setScreen(const KioskScreen &screen, qsizetype componentCount,
                                     bool isFirstScreen, bool isSelected)
{
    // The row keeps the screen without its components; it only shows their count.
    KioskScreen shown = screen;
    shown.components = {};
    // The old copy stays in previous so each part below can be compared with the new screen.
    const KioskScreen previous = std::exchange(m_screen, std::move(shown));
    if (previous.name != screen.name)
        m_name->setFullText(screen.name);
    // exchange hands back the old count, so the comparison and the store happen in one step.
    const bool countChanged = std::exchange(m_componentCount, componentCount) != componentCount;
    if (countChanged || m_count->text().isEmpty())
        m_count->setText(L10n::tr("%1 components").arg(QString::number(qint64(componentCount))));
    // An empty handle tooltip marks the first-screen look. A mismatch with the requested state
    // forces a redo even when m_isFirst already agrees.
    if (isFirstScreen != m_isFirst || m_handle->toolTip().isEmpty() != isFirstScreen) {
        m_isFirst = isFirstScreen;
        // The first screen gets the badge, loses the delete button and has no drag handle.
        m_menu->setVisible(isFirstScreen);
        m_delete->setVisible(!isFirstScreen);
        if (isFirstScreen) {
            m_handle->setPixmap(QPixmap());
            m_handle->setToolTip(QString());
        } else {
            const int size = pixelSize(WidgetStyle::captionFont(font()));
            m_handle->setPixmap(
                symbolIcon(QStringLiteral("line.3.horizontal"), WidgetStyle::secondary(this), size)
                    .pixmap(size));
            m_handle->setToolTip(L10n::tr("Drag to reorder"));
        }
    }
    // Repaints only when the selection changes.
    if (isSelected != m_isSelected) {
        m_isSelected = isSelected;
        update();
    }
    // The accessibility texts depend only on the name, count and resolution; they are also built
    // when never set.
    if (previous.name != screen.name || countChanged ||
        previous.resolution.width != screen.resolution.width ||
        previous.resolution.height != screen.resolution.height || accessibleName().isEmpty())
        updateAccessibility();
}

void PaletteScreenRowView::updateAccessibility()
{
    setAccessibleName(L10n::tr("Screen: %1").arg(m_screen.name));
    // A 1920 by 1080 screen with 3 components reads "1920 by 1080 screen with 3 components".
    QString hint = L10n::tr("%1 by %2 screen with %3 components")
                       .arg(QString::number(m_screen.resolution.width),
                            QString::number(m_screen.resolution.height),
                            QString::number(qint64(m_componentCount)));
    if (m_isFirst)
        hint += L10n::tr(". This is the main screen and cannot be deleted");
    setAccessibleDescription(hint);
}

QString PaletteScreenRowView::shownName() const
{
    return m_name->shownText();
}

QString PaletteScreenRowView::countText() const
{
    return m_count->text();
}

QSize PaletteScreenRowView::sizeHint() const
{
    // Taken from the layout, margins included, since the row draws no content of its own beyond
    // its background.
    return layout()->totalSizeHint();
}

QSize PaletteScreenRowView::minimumSizeHint() const
{
    return layout()->totalMinimumSize();
}

void PaletteScreenRowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel, so the 2-pixel stroke, centred on the path, stays inside the row.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QPainterPath shape = PlatformStyle::roundedRect(area, 8);
    // Selected rows get a light blue fill and a blue outline; the others get a faint tint of the
    // text colour.
    painter.fillPath(shape, m_isSelected ? PlatformStyle::withAlpha(PlatformStyle::blue, 0.10)
                                         : PlatformStyle::withAlpha(
                                               palette().color(QPalette::WindowText), 0.02));
    if (m_isSelected)
        painter.strokePath(shape, QPen(PlatformStyle::blue, 2));
}

void PaletteScreenRowView::mousePressEvent(QMouseEvent *event)
{
    // Only a left press can start a drag; its position is the origin for the drag distance.
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPosition = event->position().toPoint();
    QAbstractButton::mousePressEvent(event);
}

void PaletteScreenRowView::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    QAbstractButton::mouseReleaseEvent(event);
}

void PaletteScreenRowView::mouseMoveEvent(QMouseEvent *event)
{
    QAbstractButton::mouseMoveEvent(event);
    // Needs a left press that is still held.
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return;
    // Moving 3 right and 2 down gives a distance of 5, which is compared with the platform's drag
    // distance.
    if ((event->position().toPoint() - m_pressPosition).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // A drag is not a click: the release that ends it must not select.
    m_pressed = false;
    // QAbstractButton emits clicked only on a release while down, so clearing it also clears the
    // pressed look.
    setDown(false);
    // Without a handler the click is simply cancelled.
    if (!m_dragHandler)
        return;
    // The drag runs a nested event loop, through which the row may go away.
    const QPointer<PaletteScreenRowView> self(this);
    m_dragHandler(this);
    // Repaints only if the row still exists after the drag.
    if (self)
        update();
}
