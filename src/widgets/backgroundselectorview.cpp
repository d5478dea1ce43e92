/*
 * Builds the background editor: a type picker plus colour, gradient and image sections, all driven
 * by one State value and a Binding that reads and writes the owner's BackgroundStyle. User actions
 * change m_state and call redraw. redraw syncs the widgets through updateControls and, while the
 * view is shown, compares Watched snapshots taken before and after to run observers that write
 * back through updateBackgroundStyle. Showing the view or changing its owner sets m_loadPending,
 * so the next redraw starts from a fresh State loaded from the owner. Colour and file choosers are
 * dialogs whose answers re-enter the same path.
 */
#include "widgets/backgroundselectorview.h"

#include "components/backgroundrenderer.h"
#include "components/fittedimageview.h"
#include "components/stackedcontent.h"
#include "model/pathresolver.h"
#include "platform/l10n.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using PlatformStyle::StandardColour;
using PlatformStyle::TextStyle;

QColor PickerColour::toQColor() const
{
    // A standard colour is resolved through PlatformStyle at each call, so it follows the
    // platform's current value; a fixed colour is returned as stored.
    if (const auto *named = std::get_if<StandardColour>(&m_value))
        return PlatformStyle::standardColour(*named);
    return std::get<Colour>(m_value).toQColor();
}

std::optional<QString> PickerColour::toHex() const
{
    // A named colour has no hex of its own, so its resolved colour is converted first.
    if (const auto *named = std::get_if<StandardColour>(&m_value))
        return Colour::fromQColor(PlatformStyle::standardColour(*named)).toHex();
    return std::get<Colour>(m_value).toHex();
}

namespace {

// The order of the type picker's segments.
constexpr std::array typeOrder{BackgroundType::color, BackgroundType::image,
                               BackgroundType::gradient};

// Preset tile sizes in pixels. PresetGrid derives its column count from the minimum width and caps
// each column at the maximum.
constexpr int presetMinimumWidth = 80;
constexpr int presetMaximumWidth = 100;
constexpr int presetHeight = 40;
constexpr int presetSpacing = 8;

// Headings and captions size their font from the parent's font, so they must be created with a
// non-null parent.
QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(
        PlatformStyle::widgetFont(parent->font(), TextStyle::subheadline, QFont::Medium));
    return label;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(PlatformStyle::widgetFont(parent->font(), TextStyle::caption, QFont::Normal));
    return label;
}

QVBoxLayout *column(QWidget *widget, int spacing)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // Top alignment keeps a section's controls at its top when it is given more height than it
    // needs.
    layout->setAlignment(Qt::AlignTop);
    return layout;
}

QPushButton *smallButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(PlatformStyle::widgetFont(parent->font(), TextStyle::callout, QFont::Normal));
    return button;
}

// The image formats that Qt can read here, as one filter.
QString imageFilter()
{
    QStringList patterns;
    // Example: readers for png and jpg give "Images (*.png *.jpg)", with the word translated; the
    // list depends on the image plugins present.
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return L10n::tr("Images") + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

} // namespace

namespace BackgroundSelectorParts {

// A button showing a colour; pressing it opens the colour dialog.
class ColourWell : public QAbstractButton
{
public:
    ColourWell(const QString &name, QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(name);
        // Fixed at 44 by 24 pixels. paintEvent insets the shape by one pixel so the 1-pixel border
        // is not clipped.
        setFixedSize(44, 24);
        setCursor(Qt::PointingHandCursor);
    }

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour)
    {
        // The well repaints only on a real change, since updateControls sets every well on each
        // redraw.
        if (colour != m_colour) {
            m_colour = colour;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape =
            PlatformStyle::roundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4);
        painter.fillPath(shape, m_colour);
        painter.strokePath(shape,
                           QPen(PlatformStyle::withAlpha(PlatformStyle::secondary(), 0.6), 1));
    }

private:
    QColor m_colour;
};

// A preset's swatch, outlined in the accent colour while it is marked as chosen.
class PresetButton : public QAbstractButton
{
public:
    PresetButton(const BackgroundSelectorView::PredefinedGradient &preset, QWidget *parent)
        : QAbstractButton(parent), m_start(preset.start.toQColor()), m_end(preset.end.toQColor())
    {
        setObjectName(QStringLiteral("preset ") + preset.name);
        setText(preset.name);
        setCursor(Qt::PointingHandCursor);
    }

    bool isMarked() const { return m_marked; }
    void setMarked(bool marked)
    {
        if (marked != m_marked) {
            m_marked = marked;
            update();
        }
    }

    // This asks for the maximum width, but PresetGrid sets each tile's real geometry itself.
    QSize sizeHint() const override { return {presetMaximumWidth, presetHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        const QPainterPath shape = PlatformStyle::roundedRect(box, 8);
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0, m_start);
        gradient.setColorAt(1, m_end);
        painter.fillPath(shape, gradient);

        // White text on any colour stays legible over a faint dark halo.
        const QFont font =
            PlatformStyle::widgetFont(this->font(), TextStyle::caption2, QFont::Medium);
        const QFontMetricsF metrics(font);
        QPainterPath textPath;
        // Centres the text by starting half its advance left of the centre and lowering the
        // baseline by half of ascent minus descent.
        textPath.addText(box.center().x() - metrics.horizontalAdvance(text()) / 2,
                         box.center().y() + (metrics.ascent() - metrics.descent()) / 2, font,
                         text());
        // The stroke is drawn before the fill, so only its outer half shows, as the halo.
        painter.strokePath(
            textPath, QPen(QColor(0, 0, 0, 84), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(textPath, Qt::white);

        // The 1.5 inset keeps the 3-pixel pen inside the tile, and the radius shrinks with it from
        // 8 to 6.5.
        if (m_marked)
            painter.strokePath(PlatformStyle::roundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 6.5),
                               QPen(palette().color(QPalette::Highlight), 3));
    }

private:
    QColor m_start;
    QColor m_end;
    bool m_marked = false;
};

// Lays the presets out in as many columns of 80 to 100 pixels as fit, centred.
class PresetGrid : public QWidget
{
public:
    explicit PresetGrid(QWidget *parent) : QWidget(parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Height-for-width lets the enclosing layout give the grid as many rows as the chosen
        // width needs.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void add(QWidget *item) { m_items.push_back(item); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(width, false); }
    QSize sizeHint() const override
    {
        // Example: three columns at the maximum width give 3 × 100 + 2 × 8 = 316 pixels.
        const int width = 3 * presetMaximumWidth + 2 * presetSpacing;
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override
    {
        return {presetMinimumWidth, heightForWidth(presetMinimumWidth)};
    }

protected:
    // The grid has no layout of its own, so items are placed only here, on each resize.
    void resizeEvent(QResizeEvent *) override { arrange(width(), true); }

private:
    // Computes the height the presets need at `width` and, when apply is set, also places them.
    // Both uses share the same arithmetic, so the reported height always matches the placement.
    int arrange(int width, bool apply) const
    {
        // Example: a width of 300 gives (300 + 8) / 88 = 3 columns, each min(100, (300 − 16) / 3 ≈
        // 94.7) wide. That fills all 300 pixels, so left is 0. Twelve presets then make 4 rows, 4
        // × 40 + 3 × 8 = 184 pixels high.
        const int columns =
            std::max(1, (width + presetSpacing) / (presetMinimumWidth + presetSpacing));
        const double columnWidth = std::min<double>(
            presetMaximumWidth, double(width - (columns - 1) * presetSpacing) / columns);
        const double used = columns * columnWidth + (columns - 1) * presetSpacing;
        const double left = std::max(0.0, (width - used) / 2);
        const int rows = int((m_items.size() + columns - 1) / columns);
        if (apply) {
            for (size_t i = 0; i < m_items.size(); ++i) {
                const int row = int(i) / columns;
                const int col = int(i) % columns;
                const double x = left + col * (columnWidth + presetSpacing);
                // Both edges are rounded from the same real positions, so neighbouring tiles keep
                // an exact 8-pixel gap with no drift.
                const int x0 = int(std::lround(x));
                m_items[i]->setGeometry(x0, row * (presetHeight + presetSpacing),
                                        int(std::lround(x + columnWidth)) - x0, presetHeight);
            }
        }
        // No items give a height of 0; the max keeps the gap count from going negative.
        return rows * presetHeight + std::max(0, rows - 1) * presetSpacing;
    }

    std::vector<QWidget *> m_items;
};

// The custom gradient as it will be drawn.
class GradientPreview : public QWidget
{
public:
    explicit GradientPreview(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("gradientPreview"));
        setFixedHeight(60);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void set(const QColor &start, const QColor &end, GradientDirection direction)
    {
        m_start = start;
        m_end = end;
        m_direction = direction;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset makes the 1-pixel border land on whole pixels.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath shape = PlatformStyle::roundedRect(box, 8);
        painter.fillPath(shape,
                         BackgroundRenderer::linearGradient(m_direction, box, m_start, m_end));
        painter.strokePath(shape,
                           QPen(PlatformStyle::withAlpha(PlatformStyle::secondary(), 0.3), 1));
    }

private:
    QColor m_start;
    QColor m_end;
    GradientDirection m_direction = GradientDirection::vertical;
};

// The chosen image, covering its box, or a placeholder when none loads.
class ImagePreview : public QWidget
{
public:
    explicit ImagePreview(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("imagePreview"));
        setFixedSize(80, 60);
    }

    void setImage(const QImage &image)
    {
        // The previous image is dropped first, so a null image leaves the placeholder showing.
        m_fitted.reset();
        if (!image.isNull())
            m_fitted.emplace(image, FittedImageView::Mode::fill, QSizeF(size()));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape = PlatformStyle::roundedRect(rect(), 6);
        if (m_fitted) {
            // Clipping keeps the covering image inside the rounded corners.
            painter.setClipPath(shape);
            m_fitted->paint(&painter);
            return;
        }
        const QColor secondary = PlatformStyle::secondary();
        painter.fillPath(shape, PlatformStyle::withAlpha(secondary, 0.2));
        StackedContent symbol = StackedContent::symbol(
            QStringLiteral("photo"), PlatformStyle::textStyleSize(TextStyle::body), secondary);
        symbol.centreOn(QRectF(rect()).center());
        symbol.paint(&painter);
    }

private:
    std::optional<FittedImageView> m_fitted;
};

// The box shown while no image is chosen.
class NoImageBox : public QWidget
{
public:
    explicit NoImageBox(QWidget *parent) : QWidget(parent)
    {
        setFixedHeight(80);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor secondary = PlatformStyle::secondary();
        painter.fillPath(PlatformStyle::roundedRect(rect(), 8),
                         PlatformStyle::withAlpha(secondary, 0.1));
        StackedContent content = StackedContent::column(
            {StackedContent::symbol(QStringLiteral("photo"),
                                    PlatformStyle::textStyleSize(TextStyle::title2), secondary),
             StackedContent::text(
                 L10n::tr("No image selected"),
                 PlatformStyle::widgetFont(font(), TextStyle::caption, QFont::Normal), secondary)},
            8);
        content.centreOn(QRectF(rect()).center());
        content.paint(&painter);
    }
};

} // namespace BackgroundSelectorParts

using namespace BackgroundSelectorParts;

const std::array<BackgroundSelectorView::PredefinedGradient, 12> &
BackgroundSelectorView::predefinedGradients()
{
    using enum StandardColour;
    // Presets use StandardColour names, so the colours they draw come from PlatformStyle.
    static const std::array<PredefinedGradient, 12> presets{{
        {QStringLiteral("Sunset"), orange, pink},
        {QStringLiteral("Ocean"), blue, cyan},
        {QStringLiteral("Forest"), green, mint},
        {QStringLiteral("Lavender"), purple, pink},
        {QStringLiteral("Fire"), red, orange},
        {QStringLiteral("Sky"), blue, white},
        {QStringLiteral("Midnight"), black, blue},
        {QStringLiteral("Spring"), green, yellow},
        {QStringLiteral("Autumn"), orange, brown},
        {QStringLiteral("Neon"), cyan, pink},
        {QStringLiteral("Corporate"), gray, white},
        {QStringLiteral("Royal"), purple, yellow},
    }};
    return presets;
}

BackgroundSelectorView::BackgroundSelectorView(Binding binding, QWidget *parent)
    : QWidget(parent), m_binding(std::move(binding))
{
    // Every section is built before updateControls, which dereferences all the widget pointers the
    // sections set.
    auto *layout = column(this, 16);
    layout->addWidget(makeTypeSection());
    layout->addWidget(m_colourSection = makeColourSection());
    layout->addWidget(m_gradientSection = makeGradientSection());
    layout->addWidget(m_imageSection = makeImageSection());
    updateControls();
}

QWidget *BackgroundSelectorView::makeTypeSection()
{
    auto *section = new QWidget(this);
    auto *layout = column(section, 8);
    layout->addWidget(heading(L10n::tr("Background Type"), section));
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    // The button group makes the checkable buttons exclusive, so checking one in updateControls
    // unchecks the rest.
    auto *group = new QButtonGroup(section);
    for (size_t i = 0; i < typeOrder.size(); ++i) {
        const BackgroundType type = typeOrder[i];
        auto *button = new QPushButton(displayName(type), section);
        button->setObjectName(QStringLiteral("type ") + rawValue(type));
        button->setCheckable(true);
        group->addButton(button);
        row->addWidget(button);
        // Index i follows typeOrder, which updateControls uses to find the button for a type.
        m_typeButtons[i] = button;
        connect(button, &QAbstractButton::clicked, this, [this, type] {
            // Only the state changes here; redraw's type observer then writes the new type through
            // the binding.
            m_state.selectedType = type;
            redraw();
        });
    }
    layout->addLayout(row);
    return section;
}

QWidget *BackgroundSelectorView::makeColourSection()
{
    auto *section = new QWidget(this);
    auto *layout = column(section, 8);
    layout->addWidget(heading(L10n::tr("Background Color"), section));
    m_colourWell = new ColourWell(QStringLiteral("backgroundColour"), section);
    // A member pointer names which State colour the dialog edits, so one pickColour serves all
    // three wells.
    connect(m_colourWell, &QAbstractButton::clicked, this,
            [this] { pickColour(&State::selectedColor); });
    layout->addWidget(m_colourWell);
    return section;
}

QWidget *BackgroundSelectorView::makeGradientSection()
{
    auto *section = new QWidget(this);
    auto *layout = column(section, 16);

    auto *presets = new QWidget(section);
    auto *presetsLayout = column(presets, 8);
    presetsLayout->addWidget(heading(L10n::tr("Predefined Gradients"), presets));
    auto *grid = new PresetGrid(presets);
    for (size_t i = 0; i < predefinedGradients().size(); ++i) {
        const PredefinedGradient &preset = predefinedGradients()[i];
        auto *button = new PresetButton(preset, grid);
        grid->add(button);
        m_presetButtons[i] = button;
        connect(button, &QAbstractButton::clicked, this,
                [this, &preset] { selectPredefinedGradient(preset); });
    }
    presetsLayout->addWidget(grid);
    layout->addWidget(presets);

    auto *custom = new QWidget(section);
    auto *customLayout = column(custom, 12);
    customLayout->addWidget(heading(L10n::tr("Custom Gradient"), custom));
    auto *wells = new QVBoxLayout;
    wells->setSpacing(8);
    const auto wellRow = [&](const char *label, const QString &name, PickerColour State::*target) {
        auto *row = new QHBoxLayout;
        row->addWidget(caption(L10n::tr(label), custom));
        row->addStretch();
        auto *well = new ColourWell(name, custom);
        connect(well, &QAbstractButton::clicked, this, [this, target] { pickColour(target); });
        row->addWidget(well);
        wells->addLayout(row);
        return well;
    };
    // Each well edits its own State member. The gradient observer sees the change, clears the
    // preset mark and writes the gradient.
    m_startWell =
        wellRow("Start Color", QStringLiteral("gradientStartColour"), &State::startGradientColor);
    m_endWell = wellRow("End Color", QStringLiteral("gradientEndColour"), &State::endGradientColor);
    customLayout->addLayout(wells);

    auto *direction = new QVBoxLayout;
    direction->setSpacing(6);
    direction->addWidget(caption(L10n::tr("Direction"), custom));
    m_directionPicker = new QComboBox(custom);
    m_directionPicker->setObjectName(QStringLiteral("gradientDirection"));
    m_directionPicker->setAccessibleName(L10n::tr("Direction"));
    for (const auto &direction : EnumTraits<GradientDirection>::cases)
        m_directionPicker->addItem(displayName(direction.value), int(direction.value));
    // activated fires only for user choices, so the setCurrentIndex call in updateControls does
    // not come back here.
    connect(m_directionPicker, &QComboBox::activated, this, [this](int index) {
        m_state.gradientDirection = GradientDirection(m_directionPicker->itemData(index).toInt());
        redraw();
    });
    direction->addWidget(m_directionPicker);
    customLayout->addLayout(direction);

    m_gradientPreview = new GradientPreview(custom);
    customLayout->addWidget(m_gradientPreview);
    layout->addWidget(custom);
    return section;
}

QWidget *BackgroundSelectorView::makeImageSection()
{
    auto *section = new QWidget(this);
    auto *layout = column(section, 12);
    layout->addWidget(heading(L10n::tr("Background Image"), section));

    m_withImage = new QWidget(section);
    auto *withImage = column(m_withImage, 8);
    withImage->addWidget(caption(L10n::tr("Selected Image"), m_withImage));
    auto *row = new QHBoxLayout;
    m_imagePreview = new ImagePreview(m_withImage);
    row->addWidget(m_imagePreview);
    auto *details = new QVBoxLayout;
    details->setSpacing(2);
    // This starts empty; updateControls fills in the file name once an image path is previewed.
    m_fileName = caption(QString(), m_withImage);
    m_fileName->setObjectName(QStringLiteral("imageFileName"));
    details->addWidget(m_fileName);
    auto *change =
        smallButton(L10n::tr("Change Image"), QStringLiteral("changeImage"), m_withImage);
    details->addWidget(change, 0, Qt::AlignLeft);
    row->addLayout(details);
    row->addStretch();
    auto *remove = smallButton(L10n::tr("Remove"), QStringLiteral("removeImage"), m_withImage);
    row->addWidget(remove);
    withImage->addLayout(row);
    layout->addWidget(m_withImage);

    m_withoutImage = new QWidget(section);
    auto *withoutImage = column(m_withoutImage, 12);
    withoutImage->addWidget(new NoImageBox(m_withoutImage));
    auto *choose = new QPushButton(L10n::tr("Choose Image"), m_withoutImage);
    choose->setObjectName(QStringLiteral("chooseImage"));
    withoutImage->addWidget(choose, 0, Qt::AlignHCenter);
    layout->addWidget(m_withoutImage);

    // Both buttons only set the flag. The image observer opens the chooser when it sees the flag
    // turn on.
    const auto askForImage = [this] {
        m_state.showingImagePicker = true;
        redraw();
    };
    connect(change, &QAbstractButton::clicked, this, askForImage);
    connect(choose, &QAbstractButton::clicked, this, askForImage);
    connect(remove, &QAbstractButton::clicked, this, &BackgroundSelectorView::removeImage);
    return section;
}

void BackgroundSelectorView::setBinding(Binding binding)
{
    // Compared before the move, since m_binding is replaced on the next line.
    const bool otherOwner = binding.owner != m_binding.owner;
    m_binding = std::move(binding);
    // The state describes the previous owner's background; written into this one it would
    // replace a background the user never saw. Start over from the new one instead.
    if (otherOwner && m_onScreen) {
        // Open dialogs would answer into the new owner's state, so they are dismissed first.
        dismissChoosers();
        m_loadPending = true;
        redraw();
    }
}

void BackgroundSelectorView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system and do not reload; a second show while already
    // on screen is ignored too.
    if (event->spontaneous() || m_onScreen)
        return;
    m_onScreen = true;
    m_loadPending = true;
    redraw();
}

void BackgroundSelectorView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    m_onScreen = false;
    // Forgetting the drawn snapshot means no observer runs until the next show has loaded fresh
    // state.
    m_drawn.reset();
    dismissChoosers();
}

void BackgroundSelectorView::redraw()
{
    // Re-entry from a setter or an observer only asks for another pass, so observers never run
    // nested inside each other.
    if (m_redrawing) {
        m_redrawAgain = true;
        return;
    }
    m_redrawing = true;
    do {
        m_redrawAgain = false;
        // exchange clears the flag as it reads it, so a load requested during this pass runs on
        // the next one.
        if (std::exchange(m_loadPending, false)) {
            // Coming on screen: a fresh state is drawn first and loaded after, so the observers
            // see what loading changed.
            m_state = State{};
            m_previewPath.reset();
            m_drawn = watched();
            // Loading only reads from the binding; nothing is written back until the observers
            // compare snapshots.
            loadFromBackgroundStyle();
        }
        updateControls();
        // Off screen, the controls still follow the state, but nothing is compared or written
        // back; continue still tests the loop condition.
        if (!m_onScreen)
            continue;
        const Watched now = watched();
        // The snapshot is replaced before the observers run, so a redraw they cause compares
        // against this one.
        if (const std::optional<Watched> before = std::exchange(m_drawn, now))
            runObservers(*before, now);
    } while (m_redrawAgain || m_loadPending);
    m_redrawing = false;
}

BackgroundSelectorView::Watched BackgroundSelectorView::watched() const
{
    // Only the members of the chosen type are filled. The others stay empty, so an edit outside
    // the visible section never counts as a change.
    Watched result{.type = m_state.selectedType};
    switch (m_state.selectedType) {
    case BackgroundType::color:
        result.colour = m_state.selectedColor;
        break;
    case BackgroundType::gradient:
        result.gradient = Watched::Gradient{m_state.startGradientColor, m_state.endGradientColor,
                                            m_state.gradientDirection};
        break;
    case BackgroundType::image:
        result.showingImagePicker = m_state.showingImagePicker;
        break;
    }
    return result;
}

void BackgroundSelectorView::runObservers(const Watched &before, const Watched &now)
{
    // An observer belongs to a section, and exists only while that section stays shown. A reload
    // asked for by an observer's write ends this pass: the new state is drawn afresh.
    const auto changed = [](const auto &a, const auto &b) { return a && b && *a != *b; };
    // Unlike the other observers, the type check is not gated by a pending reload.
    if (before.type != now.type)
        updateBackgroundStyle();
    if (!m_loadPending && changed(before.colour, now.colour))
        updateBackgroundStyle();
    if (!m_loadPending && changed(before.gradient, now.gradient))
        customGradientChanged();
    // Only the change to true opens the chooser; its later reset to false does nothing.
    if (!m_loadPending && changed(before.showingImagePicker, now.showingImagePicker) &&
        *now.showingImagePicker)
        showImagePicker();
}

void BackgroundSelectorView::updateControls()
{
    const BackgroundType type = m_state.selectedType;
    // The position of the type in typeOrder picks the button made for that type.
    m_typeButtons[size_t(std::find(typeOrder.begin(), typeOrder.end(), type) - typeOrder.begin())]
        ->setChecked(true);
    m_colourSection->setVisible(type == BackgroundType::color);
    m_gradientSection->setVisible(type == BackgroundType::gradient);
    m_imageSection->setVisible(type == BackgroundType::image);

    m_colourWell->setColour(m_state.selectedColor.toQColor());

    for (size_t i = 0; i < m_presetButtons.size(); ++i)
        m_presetButtons[i]->setMarked(m_state.selectedPredefinedGradient ==
                                      predefinedGradients()[i].name);
    const QColor start = m_state.startGradientColor.toQColor();
    const QColor end = m_state.endGradientColor.toQColor();
    m_startWell->setColour(start);
    m_endWell->setColour(end);
    // findData looks the direction up by its enum value.
    m_directionPicker->setCurrentIndex(m_directionPicker->findData(int(m_state.gradientDirection)));
    m_gradientPreview->set(start, end, m_state.gradientDirection);

    const std::optional<QString> &path = m_state.selectedImagePath;
    m_withImage->setVisible(path.has_value());
    m_withoutImage->setVisible(!path);
    // Forgetting the previewed path means that choosing the same file again after a removal
    // reloads its preview.
    if (!path)
        m_previewPath.reset();
    // The file is read only while the image section is shown and only when the path differs from
    // the one on display, so redraws do not reread it.
    if (path && type == BackgroundType::image && path != m_previewPath) {
        // The stored text is a path, never a URL: "#", "%" or "?" in a file name are its own.
        m_imagePreview->setImage(PathResolver::loadImage(*path));
        const QString name = QFileInfo(PathResolver::resolvePath(*path)).fileName();
        // An empty file name, such as one from a path ending in a separator, shows as "Unknown".
        m_fileName->setText(name.isEmpty() ? QStringLiteral("Unknown") : name);
        m_previewPath = path;
    }
}

void BackgroundSelectorView::loadFromBackgroundStyle()
{
    // Without a getter, the fresh default state is kept.
    if (!m_binding.get)
        return;
    const BackgroundStyle background = m_binding.get();
    m_state.selectedType = background.type;
    switch (background.type) {
    case BackgroundType::color:
        // An unreadable hex leaves the default colour in place.
        if (const auto colour = Colour::fromHex(background.color))
            m_state.selectedColor = *colour;
        break;
    case BackgroundType::image:
        m_state.selectedImagePath = background.imagePath;
        break;
    case BackgroundType::gradient: {
        // A gradient type without gradient data keeps the default gradient colours and direction.
        if (!background.gradient)
            break;
        const GradientStyle &gradient = *background.gradient;
        const auto start = Colour::fromHex(gradient.startColor);
        const auto end = Colour::fromHex(gradient.endColor);
        // Each end falls back on its own, to blue or purple, when its hex cannot be read.
        m_state.startGradientColor = start ? PickerColour(*start) : StandardColour::blue;
        m_state.endGradientColor = end ? PickerColour(*end) : StandardColour::purple;
        m_state.gradientDirection = gradient.direction;
        const auto &presets = predefinedGradients();
        // A preset is marked again only when both loaded colours compare equal to its own.
        const auto preset = std::find_if(presets.begin(), presets.end(), [&](const auto &p) {
            return p.start == m_state.startGradientColor && p.end == m_state.endGradientColor;
        });
        m_state.selectedPredefinedGradient =
            preset == presets.end() ? std::nullopt : std::optional(preset->name);
        break;
    }
    }
}

BackgroundStyle BackgroundSelectorView::builtBackground() const
{
    // White fills the colour of non-colour types and is the fallback when the chosen colour gives
    // no hex.
    const QString white = QStringLiteral("#FFFFFF");
    switch (m_state.selectedType) {
    case BackgroundType::color:
        return {.type = BackgroundType::color,
                .color = m_state.selectedColor.toHex().value_or(white)};
    case BackgroundType::image:
        return {
            .type = BackgroundType::image, .color = white, .imagePath = m_state.selectedImagePath};
    case BackgroundType::gradient:
        return {.type = BackgroundType::gradient,
                .color = white,
                .gradient = GradientStyle{
                    m_state.startGradientColor.toHex().value_or(QStringLiteral("#0000FF")),
                    m_state.endGradientColor.toHex().value_or(QStringLiteral("#8000FF")),
                    m_state.gradientDirection}};
    }
    return {};
}

void BackgroundSelectorView::updateBackgroundStyle()
{
    if (!m_binding.get || !m_binding.set)
        return;
    const BackgroundStyle background = builtBackground();
    // Written only when different, so redraws that change nothing write nothing to the owner.
    if (!(m_binding.get() == background))
        m_binding.set(background);
}

void BackgroundSelectorView::selectPredefinedGradient(const PredefinedGradient &preset)
{
    m_state.startGradientColor = preset.start;
    m_state.endGradientColor = preset.end;
    m_state.selectedPredefinedGradient = preset.name;
    // The binding gets the preset's colours here, before redraw compares the snapshots.
    updateBackgroundStyle();
    // When the colours changed, the gradient observer takes the mark away again.
    redraw();
}

void BackgroundSelectorView::customGradientChanged()
{
    // Any custom change clears the mark and writes the gradient. The redraw here, reached from
    // runObservers, only queues another pass.
    m_state.selectedPredefinedGradient.reset();
    updateBackgroundStyle();
    redraw();
}

void BackgroundSelectorView::pickColour(PickerColour State::*target)
{
    // The dialog is a direct child of the view, so dismissChoosers can find it, and it deletes
    // itself when closed.
    auto *dialog = new QColorDialog((m_state.*target).toQColor(), this);
    dialog->setOption(QColorDialog::ShowAlphaChannel);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Only a chosen colour writes to the state; cancelling emits nothing here and leaves the state
    // alone.
    connect(dialog, &QColorDialog::colorSelected, this, [this, target](const QColor &colour) {
        m_state.*target = Colour::fromQColor(colour);
        redraw();
    });
    // open() makes the dialog window-modal and returns at once; the answer arrives through
    // colorSelected.
    dialog->open();
}

void BackgroundSelectorView::showImagePicker()
{
    auto *dialog = new QFileDialog(this, L10n::tr("Select background image"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(imageFilter());
    dialog->setLabelText(QFileDialog::Accept, L10n::tr("Choose Image"));
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        // value(0) gives an empty string when no file is selected, which the handler treats as no
        // choice.
        handleImagePickerResponse(result == QDialog::Accepted, dialog->selectedFiles().value(0));
    });
    // Free-standing: the user may go on working while it is open. (QDialog::open() would make it
    // window-modal.)
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
}

void BackgroundSelectorView::handleImagePickerResponse(bool accepted, const QString &file)
{
    // A rejection or an empty selection keeps the current image.
    if (accepted && !file.isEmpty()) {
        // The plain path, without a bookmark: background images are read by absolute path.
        m_state.selectedImagePath = QFileInfo(file).absoluteFilePath();
        updateBackgroundStyle();
        redraw();
    }
    // Queued, so that the chooser counts as open until its answer has been written.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Until this runs, the flag stays true, so pressing a choose button again in the
            // meantime is no change and opens no second chooser.
            m_state.showingImagePicker = false;
            redraw();
        },
        Qt::QueuedConnection);
}

void BackgroundSelectorView::removeImage()
{
    // With no path, updateControls shows the no-image box and forgets the previewed path.
    m_state.selectedImagePath.reset();
    updateBackgroundStyle();
    redraw();
}

void BackgroundSelectorView::dismissChoosers()
{
    // Only direct children are searched, which is where pickColour and showImagePicker put their
    // dialogs. reject answers them as cancelled, so no chosen colour or file is written.
    for (QDialog *dialog : findChildren<QDialog *>(Qt::FindDirectChildrenOnly))
        if (dialog->isVisible() &&
            (qobject_cast<QColorDialog *>(dialog) || qobject_cast<QFileDialog *>(dialog)))
            dialog->reject();
}
