/*
 * Builds the text area's inspector panel: a button that opens the rich-text sheet, a two-button
 * style choice and a colour row. Style and colour choices copy the binding's component, change one
 * property and pass the copy to the update function. Each choice then calls refresh, which reloads
 * the controls from whatever the binding holds. Showing the panel writes defaults for missing keys
 * through the binding directly. refresh also runs on every change of the binding and closes the
 * colour dialog when a different text area comes into view.
 */
#include "inspector/sections/richtextareainspector.h"

#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sections/richtextareasheeteditor.h"
#include "inspector/sectionsetters.h"
#include "model/colour.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"
#include "platform/l10n.h"
#include "widgets/colorwell.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString solid = QStringLiteral("solid");
const QString transparent = QStringLiteral("transparent");

enum StyleSegment
{
    solidSegment,
    transparentSegment
};

QLabel *label(const QString &text, QWidget *parent)
{
    auto *result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    return result;
}

// A caption in the secondary colour.
QLabel *caption(const QString &text, QWidget *parent)
{
    QLabel *result = label(text, parent);
    QFont font = result->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    result->setFont(font);
    result->setForegroundRole(QPalette::PlaceholderText);
    return result;
}

} // namespace

RichTextAreaInspector::RichTextAreaInspector(
    std::shared_ptr<InspectorComponentBinding> component,
    std::function<void(const PlacedComponent &)> updateComponentAndNotify, QWidget *parent)
    : QWidget(parent), m_component(std::move(component)),
      m_updateComponentAndNotify(std::move(updateComponentAndNotify))
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(12);

    m_textEditor = new QPushButton(L10n::tr("Text Editor..."), this);
    m_textEditor->setDefault(true);
    // Makes the button a third taller than its natural height; a hint of 30 gives 40.
    m_textEditor->setMinimumHeight(m_textEditor->sizeHint().height() * 4 / 3);
    column->addWidget(m_textEditor, 0, Qt::AlignHCenter);
    connect(m_textEditor, &QPushButton::clicked, this, &RichTextAreaInspector::openSheet);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);

    auto *background = new QVBoxLayout;
    background->setSpacing(8);
    QLabel *heading = label(L10n::tr("Background"), this);
    QFont headingFont = heading->font();
    headingFont.setWeight(QFont::Medium);
    heading->setFont(headingFont);
    background->addWidget(heading);

    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(caption(L10n::tr("Style"), this));
    m_style = new QButtonGroup(this);
    m_style->setExclusive(true);
    auto *segments = new QHBoxLayout;
    segments->setSpacing(0);
    for (const auto &[id, text] :
         {std::pair{solidSegment, "Solid"}, std::pair{transparentSegment, "Transparent"}}) {
        auto *segment = new QPushButton(L10n::tr(text), this);
        segment->setCheckable(true);
        m_style->addButton(segment, id);
        segments->addWidget(segment);
    }
    styleRow->addLayout(segments);
    styleRow->addStretch();
    background->addLayout(styleRow);
    connect(m_style, &QButtonGroup::idClicked, this,
            [this](int id) { chooseStyle(id == transparentSegment ? transparent : solid); });

    m_colourRow = new QWidget(this);
    auto *colourRow = new QHBoxLayout(m_colourRow);
    colourRow->setContentsMargins(0, 0, 0, 0);
    colourRow->addWidget(caption(L10n::tr("Color"), m_colourRow));
    m_colourWell = new ColorWell(m_colourRow);
    m_colourWell->setAccessibleName(L10n::tr("Color"));
    colourRow->addWidget(m_colourWell);
    colourRow->addStretch();
    background->addWidget(m_colourRow);
    connect(m_colourWell, &ColorWell::colourChosen, this, &RichTextAreaInspector::chooseColour);

    column->addLayout(background);
    column->addStretch();

    connect(m_component.get(), &InspectorComponentBinding::changed, this,
            &RichTextAreaInspector::refresh);
    refresh();
}

RichTextAreaInspector::~RichTextAreaInspector() = default;

void RichTextAreaInspector::showEvent(QShowEvent *event)
{
    // Every time the panel is shown, any keys that have gone missing since the last show are
    // written.
    QWidget::showEvent(event);
    ensureTextAreaDefaults();
}

void RichTextAreaInspector::ensureTextAreaDefaults()
{
    // One write per missing key, each reading the component afresh.
    const QList<std::pair<QString, QString>> defaults = {
        {PropertyKeys::backgroundStyle, TextDefaults::backgroundStyle},
        {PropertyKeys::backgroundColor, TextDefaults::backgroundColor},
        {PropertyKeys::text, TextDefaults::inspectorTextAreaText},
    };
    // This goes straight to the binding rather than through the update function used by the
    // choices.
    SectionSetters::writeMissingDefaults(*m_component, defaults);
}

void RichTextAreaInspector::chooseStyle(const QString &style)
{
    PlacedComponent component = m_component->value();
    component.properties.insert(PropertyKeys::backgroundStyle, style);
    // When no update function was given, the choice is dropped and refresh restores the stored
    // style.
    if (m_updateComponentAndNotify)
        m_updateComponentAndNotify(component);
    // Until the update is accepted, the picker shows what is stored.
    refresh();
}

void RichTextAreaInspector::chooseColour(const QColor &colour)
{
    PlacedComponent component = m_component->value();
    component.properties.insert(
        PropertyKeys::backgroundColor,
        Colour::fromQColor(colour).toHex().value_or(TextDefaults::backgroundColor));
    if (m_updateComponentAndNotify)
        m_updateComponentAndNotify(component);
    refresh();
}

void RichTextAreaInspector::openSheet()
{
    // Only one sheet is open at a time. WA_DeleteOnClose deletes a closed sheet and clears the
    // QPointer, so the next click opens a new one.
    if (m_sheet) {
        m_sheet->raise();
        return;
    }
    m_sheet = new RichTextAreaSheetEditor(m_component, m_updateComponentAndNotify, this);
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet->open();
}

QColorDialog *RichTextAreaInspector::colourPicker() const
{
    return m_colourWell->dialog();
}

void RichTextAreaInspector::refresh()
{
    const PlacedComponent shown = m_component->value();
    // A colour still being picked for the text area shown before must not land on this one.
    if (shown.id != m_shownId) {
        m_shownId = shown.id;
        m_colourWell->closeDialog();
    }
    const PropertyReader read(shown.properties);
    // A missing style reads as the default style.
    const QString style = read.text(PropertyKeys::backgroundStyle, TextDefaults::backgroundStyle);
    // An exclusive group always keeps one button checked; a stored style that is neither
    // shows none.
    m_style->setExclusive(false);
    m_style->button(solidSegment)->setChecked(style == solid);
    m_style->button(transparentSegment)->setChecked(style == transparent);
    // Turning exclusivity back on checks nothing, so an unknown style keeps both buttons unchecked
    // until a segment is clicked.
    m_style->setExclusive(true);

    // The colour row hides only for exactly "transparent"; an unknown style still shows it.
    m_colourRow->setVisible(style != transparent);
    // The reader is given both the default colour text and white as fallbacks for a missing or
    // unreadable value.
    m_colourWell->setColour(read.colour(PropertyKeys::backgroundColor,
                                        TextDefaults::backgroundColor,
                                        Colour::fromQColor(Qt::white))
                                .toQColor());
}
