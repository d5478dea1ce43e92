/*
 * Lays out the image inspector as two cards. The Properties card holds the picture, fitting mode,
 * style sliders, border colour, opacity and rotation; the Action card holds an ImageActionEditor.
 * One throttle serves both cards: the editor receives its function, and each control here either
 * copies the component and hands it to the throttle or calls a SectionSetters helper with the
 * throttle's function. refresh runs on every binding change and reloads the thumbnail and each
 * control from the stored keys. When the bound component changes, refresh first flushes pending
 * edits and closes the colour dialog. Defaults are filled when the Action card is shown, which an
 * event filter watches for, and when another selected component is bound while that card is
 * visible.
 */
#include "inspector/sections/imagepropertiessection.h"

#include "components/prominentbutton.h"
#include "components/symbolicon.h"
#include "inspector/componentupdatethrottle.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/inspectorsection.h"
#include "inspector/sections/imageactioneditor.h"
#include "inspector/sectionsetters.h"
#include "inspector/widgets/opacityrow.h"
#include "model/componentproperties.h"
#include "model/pathresolver.h"
#include "model/propertyreader.h"
#include "platform/applogger.h"
#include "platform/l10n.h"
#include "widgets/colorwell.h"
#include "widgets/filechooser.h"
#include "widgets/imagethumbnail.h"
#include "widgets/optionpicker.h"
#include "widgets/stepslider.h"
#include "widgets/widgetstyle.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// The mode shown whenever the stored mode is unknown.
const QString fit = QStringLiteral("fit");

// The preview is never taller than this.
constexpr int thumbnailHeight = 100;

// Skips setText on an unchanged label, which avoids needless updates on every refresh.
void setTextIfChanged(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

// A fixed table of the five fitting modes in picker order: the value is stored, the label is shown
// in the picker, and the description is shown under it. The labels and descriptions are not passed
// through L10n.
const QList<ImagePropertiesSection::FittingMode> &ImagePropertiesSection::fittingModes()
{
    static const QList<FittingMode> modes = {
        {fit, QStringLiteral("Fit"),
         QStringLiteral("Scales the image to fit within the frame while maintaining aspect ratio")},
        {QStringLiteral("fill"), QStringLiteral("Fill"),
         QStringLiteral("Scales the image to fill the frame, cropping if necessary while "
                        "maintaining aspect ratio")},
        {QStringLiteral("center"), QStringLiteral("Center"),
         QStringLiteral("Centers the image without scaling, may be cropped or show empty space")},
        {QStringLiteral("stretch"), QStringLiteral("Stretch"),
         QStringLiteral("Stretches the image to fill the frame, may distort aspect ratio")},
        {QStringLiteral("tile"), QStringLiteral("Tile"),
         QStringLiteral("Repeats the image to fill the frame")},
    };
    return modes;
}

// Both cards and the action editor share this one throttle, with a 100 ms interval.
ImagePropertiesSection::ImagePropertiesSection(const SectionContext &context, QWidget *parent)
    : QWidget(parent), m_binding(context.binding),
      m_throttle(std::make_unique<ComponentUpdateThrottle>(context.binding, 100ms, context.clock))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    m_propertiesCard = new InspectorSection(L10n::tr("Properties"), QStringLiteral("photo"), this);
    m_propertiesCard->contentLayout()->setSpacing(12);
    m_propertiesCard->contentLayout()->addWidget(buildImageGroup(m_propertiesCard));
    m_propertiesCard->contentLayout()->addWidget(buildFittingGroup(m_propertiesCard));
    m_propertiesCard->contentLayout()->addWidget(buildStyleGroup(m_propertiesCard));
    column->addWidget(m_propertiesCard);

    m_actionCard =
        new InspectorSection(L10n::tr("Action"), QStringLiteral("cursorarrow.click"), this);
    m_actionCard->contentLayout()->setSpacing(10);
    // The editor gets the throttle's function, so its category and screen choices are held back
    // with this section's own edits.
    m_actionEditor = new ImageActionEditor(context, m_throttle->function(), m_actionCard);
    m_actionCard->contentLayout()->addWidget(m_actionEditor, 0, Qt::AlignLeft);
    column->addWidget(m_actionCard);
    // The filter watches the Action card's Show events to fill defaults.
    m_actionCard->installEventFilter(this);

    connect(m_binding.get(), &InspectorComponentBinding::changed, this,
            &ImagePropertiesSection::refresh);
    refresh();
}

ImagePropertiesSection::~ImagePropertiesSection()
{
    // The user's last edit lands while everything it may touch is still here.
    m_throttle->flush();
    m_borderColour->closeDialog();
    // The controls outlive this part of the object; nothing they report may reach it now.
    m_binding->disconnect(this);
    for (QObject *child : m_propertiesCard->findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

QWidget *ImagePropertiesSection::buildImageGroup(QWidget *parent)
{
    // The group holds three exclusive states, and refreshPicture picks one: the "No image
    // selected" caption, the thumbnail, or the warning row.
    auto *group = new QWidget(parent);
    auto *column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    m_noImage = WidgetStyle::caption(L10n::tr("No image selected"), group);
    QFont italic = m_noImage->font();
    italic.setItalic(true);
    m_noImage->setFont(italic);
    column->addWidget(m_noImage);

    m_thumbnail = new ImageThumbnailView(thumbnailHeight, group);
    column->addWidget(m_thumbnail);
    // The file may turn out unreadable only when read again for another width.
    connect(m_thumbnail, &ImageThumbnailView::stateChanged, this,
            [this] { refreshPicture(m_thumbnail->reference()); });

    m_warningRow = new QWidget(group);
    auto *warningRow = new QHBoxLayout(m_warningRow);
    warningRow->setContentsMargins(0, 0, 0, 0);
    m_warning = WidgetStyle::warning(QString(), m_warningRow);
    m_warning->setFont(WidgetStyle::captionFont(font()));
    m_warning->setWordWrap(false);
    auto *symbol = new QLabel(m_warningRow);
    // The warning symbol is sized to the caption font's line height, so it matches the warning
    // text's height.
    const int symbolSize = QFontMetrics(m_warning->font()).height();
    symbol->setPixmap(symbolIcon(QStringLiteral("exclamationmark.triangle.fill"),
                                 QColor(0xFF, 0x95, 0x00), symbolSize)
                          .pixmap(symbolSize, symbolSize));
    warningRow->addWidget(symbol);
    warningRow->addWidget(m_warning);
    warningRow->addStretch();
    column->addWidget(m_warningRow);

    auto *buttons = new QHBoxLayout;
    m_select = new QPushButton(L10n::tr("Select image..."), group);
    ProminentButton::apply(m_select);
    buttons->addWidget(m_select);
    m_remove = new QPushButton(L10n::tr("Remove Image"), group);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    column->addLayout(buttons);
    connect(m_select, &QPushButton::clicked, this, &ImagePropertiesSection::chooseImageFile);
    connect(m_remove, &QPushButton::clicked, this, &ImagePropertiesSection::removeImage);
    return group;
}

QWidget *ImagePropertiesSection::buildFittingGroup(QWidget *parent)
{
    auto *group = new QWidget(parent);
    auto *column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *row = new QHBoxLayout;
    row->addWidget(WidgetStyle::label(L10n::tr("Display"), group));
    m_display = new OptionPicker(group);
    m_display->setAccessibleName(L10n::tr("Display"));
    // The picker options come from fittingModes in the same order, each showing its label and
    // storing its value.
    QList<PickerOption> options;
    for (const FittingMode &mode : fittingModes())
        options << PickerOption{mode.label, mode.value};
    m_display->setOptions(options);
    row->addWidget(m_display, 1);
    column->addLayout(row);
    connect(m_display, &OptionPicker::valueChosen, this,
            [this](const QString &mode) { storeProperty(PropertyKeys::fittingMode, mode); });

    m_description = WidgetStyle::caption(QString(), group);
    m_description->setWordWrap(true);
    column->addWidget(m_description);
    return group;
}

StepSlider *ImagePropertiesSection::addSliderRow(QWidget *parent, const QString &label,
                                                 double minimum, double maximum, double step,
                                                 const QString &key, int textWidth, QLabel **text)
{
    // Adds a caption, a slider and a readout label to parent's vertical layout. It returns the
    // slider and hands the label back through `text`. Parent must already own a QVBoxLayout, as
    // buildStyleGroup sets up before calling.
    auto *row = new QHBoxLayout;
    row->addWidget(WidgetStyle::caption(label, parent));
    auto *slider = new StepSlider(minimum, maximum, step, parent);
    slider->setAccessibleName(label);
    row->addWidget(slider, 1);
    *text = WidgetStyle::label(QString(), parent);
    (*text)->setFont(WidgetStyle::captionFont((*text)->font()));
    (*text)->setAlignment(Qt::AlignCenter);
    (*text)->setFixedWidth(textWidth);
    row->addWidget(*text);
    qobject_cast<QVBoxLayout *>(parent->layout())->addLayout(row);
    // The key is captured by value; setIntegerProperty receives the raw slider value and the
    // throttle's function.
    connect(slider, &StepSlider::valueChosen, this, [this, key](double value) {
        SectionSetters::setIntegerProperty(*m_binding, value, key, m_throttle->function());
    });
    return slider;
}

QWidget *ImagePropertiesSection::buildStyleGroup(QWidget *parent)
{
    auto *group = new QWidget(parent);
    auto *column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(WidgetStyle::heading(L10n::tr("Style"), group));

    // Corner radius runs from 0 to 50 in steps of 5, and border width from 0 to 10 in steps of 2;
    // both readouts are 25 wide.
    m_cornerRadius = addSliderRow(group, L10n::tr("Corner Radius"), 0, 50, 5,
                                  PropertyKeys::cornerRadius, 25, &m_cornerRadiusText);
    m_borderWidth = addSliderRow(group, L10n::tr("Border Width"), 0, 10, 2,
                                 PropertyKeys::borderWidth, 25, &m_borderWidthText);

    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(WidgetStyle::caption(L10n::tr("Border Color"), group));
    m_borderColour = new ColorWell(group);
    m_borderColour->setAccessibleName(L10n::tr("Border Color"));
    colourRow->addWidget(m_borderColour);
    colourRow->addStretch();
    column->addLayout(colourRow);
    connect(m_borderColour, &ColorWell::colourChosen, this, [this](const QColor &colour) {
        SectionSetters::setColorProperty(*m_binding, colour, PropertyKeys::borderColor,
                                         m_throttle->function());
    });

    // OpacityRow takes its write callback at construction rather than through a signal.
    m_opacity = new OpacityRow(
        [this](double value) {
            SectionSetters::setOpacityProperty(*m_binding, value, m_throttle->function());
        },
        group);
    column->addWidget(m_opacity);

    // Rotation runs from -180 to 180 in steps of 1. Its readout is 40 wide, against 25 for the
    // others, and refresh appends a degree sign to it.
    m_rotation = addSliderRow(group, L10n::tr("Rotation"), -180, 180, 1, PropertyKeys::rotation, 40,
                              &m_rotationText);
    return group;
}

bool ImagePropertiesSection::eventFilter(QObject *watched, QEvent *event)
{
    // Only Show events of the Action card, not of this widget, start the defaults check; the event
    // is then passed on unchanged.
    if (watched == m_actionCard && event->type() == QEvent::Show)
        ensureDefaults();
    return QWidget::eventFilter(watched, event);
}

void ImagePropertiesSection::ensureDefaults()
{
    // needsDefaults decides from the binding, the image kind and m_defaultsFilledFor; when it says
    // yes, the editor writes the missing appearance keys.
    if (SectionSetters::needsDefaults(*m_binding, ComponentType::image, m_defaultsFilledFor))
        m_actionEditor->ensureDefaultProperties();
}

void ImagePropertiesSection::refresh()
{
    // A copy rather than a const, because it is read again after defaults may have been written.
    PlacedComponent component = m_binding->value();
    if (m_shownId != component.id) {
        // False on the first refresh, so the first component bound does not count as a switch.
        const bool another = m_shownId.has_value();
        m_shownId = component.id;
        // An edit still held back, and an open colour dialog, belong to the component shown
        // before.
        m_throttle->flush();
        m_borderColour->closeDialog();
        // The image shown now comes on screen here. Only a selected one takes its defaults,
        // though: writing selects, and a cleared selection must stay clear.
        if (another && m_actionCard->isVisible() && m_binding->showsSelection())
            ensureDefaults();
        // Re-read, so the controls show any defaults just written.
        component = m_binding->value();
    }
    const PropertyReader read(component.properties);

    refreshPicture(read.text(PropertyKeys::imagePath, QString()));

    // Any stored mode other than the five shows as "Fit", but only the five have a description.
    const std::optional<QString> storedMode = read.optionalText(PropertyKeys::fittingMode);
    QString description;
    QString shownMode = fit;
    for (const FittingMode &mode : fittingModes()) {
        // An absent mode compares as ImageDefaults::fittingMode. Example: a stored "zoom" matches
        // nothing, so shownMode stays "fit", the description stays empty and its caption is
        // hidden.
        if (mode.value == storedMode.value_or(ImageDefaults::fittingMode)) {
            shownMode = mode.value;
            description = mode.description;
        }
    }
    m_display->showValue(shownMode);
    setTextIfChanged(m_description, description);
    m_description->setVisible(!description.isEmpty());

    // A missing corner radius, border width or rotation reads as 0, and WholeNumber::text formats
    // each readout.
    const double cornerRadius = read.number(PropertyKeys::cornerRadius, 0);
    m_cornerRadius->showValue(cornerRadius);
    setTextIfChanged(m_cornerRadiusText, WholeNumber::text(cornerRadius));
    const double borderWidth = read.number(PropertyKeys::borderWidth, 0);
    m_borderWidth->showValue(borderWidth);
    setTextIfChanged(m_borderWidthText, WholeNumber::text(borderWidth));
    // The border colour falls back to ImageDefaults::borderColor, with a default-constructed
    // Colour as the reader's last fallback.
    m_borderColour->setColour(
        read.colour(PropertyKeys::borderColor, ImageDefaults::borderColor, Colour{}).toQColor());
    // Opacity is passed both as a number, 1.0 when absent, and as the raw optional text of the
    // key.
    m_opacity->refresh(read.number(PropertyKeys::opacity, 1.0),
                       read.optionalText(PropertyKeys::opacity));
    const double rotation = read.number(PropertyKeys::rotation, 0);
    m_rotation->showValue(rotation);
    // The degree sign follows the number, for example "45°".
    setTextIfChanged(m_rotationText, WholeNumber::text(rotation) + QChar(0x00B0));
}

void ImagePropertiesSection::refreshPicture(const QString &reference)
{
    // Example: a non-empty reference whose state is invalid hides the caption and thumbnail and
    // shows the warning row with "Invalid image file". Any other non-image state gives "Image not
    // found". An empty reference shows only the caption and hides Remove.
    const bool chosen = !reference.isEmpty();
    // Read again each time: the file may have changed or gone since (the cache keeps this cheap).
    m_thumbnail->setReference(reference);
    const ImageThumbnail::State state = m_thumbnail->state();
    m_noImage->setVisible(!chosen);
    m_thumbnail->setVisible(chosen && state == ImageThumbnail::State::image);
    m_warningRow->setVisible(chosen && state != ImageThumbnail::State::image);
    if (chosen && state != ImageThumbnail::State::image)
        setTextIfChanged(m_warning, state == ImageThumbnail::State::invalid
                                        ? L10n::tr("Invalid image file")
                                        : L10n::tr("Image not found"));
    m_remove->setVisible(chosen);
}

void ImagePropertiesSection::chooseImageFile()
{
    // The component id at the moment of asking; the callback compares it with the id that is
    // current when the chooser answers.
    const QUuid asked = m_binding->value().id;
    // QPointer becomes null if the section is destroyed before the chooser answers, and the
    // callback checks this first.
    const QPointer<ImagePropertiesSection> self(this);
    FileChooser::current().chooseFile(
        this,
        {QStringLiteral("Select an image file"), QStringLiteral("Choose Image"),
         FileChooser::imageNameFilters(), DialogFolders::Dialog::image,
         m_binding->documentFilePath()},
        [self, asked](const QString &path) {
            // Cancelled, or the inspector has moved on to another component meanwhile.
            if (!self || path.isEmpty() || self->m_binding->value().id != asked)
                return;
            PlacedComponent component = self->m_binding->value();
            // The image is stored as a bookmark that PathResolver makes from a file URL, not as
            // the plain path.
            component.properties.insert(PropertyKeys::imagePath,
                                        PathResolver::createBookmark(QUrl::fromLocalFile(path)));
            self->m_throttle->update(component);
            // Only the file name goes into the log, not the full path.
            AppLogger::shared().info(QStringLiteral("Image selected: ") +
                                     QFileInfo(path).fileName());
        });
}

void ImagePropertiesSection::removeImage()
{
    // Removing stores an empty path rather than dropping the key; refreshPicture shows an empty
    // path as no image.
    storeProperty(PropertyKeys::imagePath, QString());
}

void ImagePropertiesSection::storeProperty(const QString &key, const QString &value)
{
    // Each call copies the current component, sets one key and hands the copy to the throttle.
    PlacedComponent component = m_binding->value();
    component.properties.insert(key, value);
    m_throttle->update(component);
}
