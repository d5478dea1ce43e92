/*
 * Serves as the "Properties" card for Titles, Labels and Text Areas, rebuilding its body whenever
 * the shown component switches between a Text Area and a Title or Label. For a Text Area the body
 * holds only the rich-text editor; otherwise it holds the line controls that buildTextLines makes.
 * Each change of the binding runs refresh, which first deals with a new component (flush, rebuild,
 * defaults) and then copies stored values into the controls. It leaves the text and font-size
 * fields alone while their stored values are unchanged, so typing in progress survives. Edits read
 * the binding's current component, change one key and pass it to the throttle.
 */
#include "inspector/sections/textpropertiessection.h"

#include "inspector/componentupdatethrottle.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sections/richtextareainspector.h"
#include "inspector/sectionsetters.h"
#include "inspector/widgets/opacityrow.h"
#include "inspector/widgets/styletogglebutton.h"
#include "model/colour.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"
#include "platform/l10n.h"
#include "widgets/colorwell.h"
#include "widgets/optionpicker.h"
#include "widgets/stepslider.h"
#include "widgets/widgetstyle.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Delay given to this section's throttle. Only storeText skips it, by calling updateImmediately.
constexpr std::chrono::milliseconds interval(150);

// Both the first stored alignment and the fallback alignment id; toggleFlag counts only the exact
// text "true" as on.
const QString leading = QStringLiteral("leading");
const QString trueText = QStringLiteral("true");

// Stored alignments by segment id.
const QStringList alignments = {leading, QStringLiteral("center"), QStringLiteral("trailing")};

// A stored font size that is not a whole number shows as this.
constexpr qint64 unreadableFontSize = 16;

// Only these kinds get text defaults; ensureTextDefaults does nothing for any other kind.
bool isTextKind(ComponentType kind)
{
    return kind == ComponentType::title || kind == ComponentType::label ||
           kind == ComponentType::textArea;
}

} // namespace

// Shown in the text field when the "text" key is missing, and written as that key's default; any
// other kind gets an empty string.
QString TextPropertiesSection::sampleText(ComponentType kind)
{
    switch (kind) {
    case ComponentType::title:
        return TextDefaults::titleText;
    case ComponentType::label:
        return TextDefaults::labelText;
    case ComponentType::textArea:
        return TextDefaults::inspectorTextAreaText;
    default:
        return QString();
    }
}

// Used both as the written default and as the size shown while "fontSize" is missing, so the two
// always agree for each kind.
qint64 TextPropertiesSection::defaultFontSize(ComponentType kind)
{
    switch (kind) {
    case ComponentType::title:
        return 24;
    case ComponentType::label:
        return 14;
    case ComponentType::textArea:
        return 12;
    default:
        return 16;
    }
}

// Built once, on the first call. The picker offers the families in this order.
const QStringList &TextPropertiesSection::fontFamilies()
{
    static const QStringList families = {
        QStringLiteral("Helvetica"),    QStringLiteral("SF Pro"),
        QStringLiteral("Arial"),        QStringLiteral("Times"),
        QStringLiteral("Courier"),      QStringLiteral("Avenir"),
        QStringLiteral("Georgia"),      QStringLiteral("Verdana"),
        QStringLiteral("Trebuchet MS"), QStringLiteral("Palatino"),
        QStringLiteral("Optima"),       QStringLiteral("Futura"),
        QStringLiteral("Baskerville"),  QStringLiteral("Copperplate"),
        QStringLiteral("Didot"),
    };
    return families;
}

// The first refresh finds m_layout still at none, so it always builds a body before showing
// anything.
TextPropertiesSection::TextPropertiesSection(const SectionContext &context, QWidget *parent)
    : InspectorSection(L10n::tr("Properties"), QStringLiteral("textformat"), parent),
      m_binding(context.binding), m_manager(context.manager),
      m_throttle(std::make_unique<ComponentUpdateThrottle>(m_binding, interval, context.clock))
{
    connect(m_binding.get(), &InspectorComponentBinding::changed, this,
            &TextPropertiesSection::refresh);
    refresh();
}

TextPropertiesSection::~TextPropertiesSection()
{
    // Writes any held-back edit while the binding and controls are still alive.
    m_throttle->flush();
    // The controls outlive this part of the object; nothing they report may reach it now (a
    // focused field reports the end of editing as it goes).
    m_binding->disconnect(this);
    disconnectControls(this);
}

// findChildren searches all descendants, so every nested control loses its connections to this
// section. Their connections to other receivers stay in place.
void TextPropertiesSection::disconnectControls(QObject *parent)
{
    for (QObject *child : parent->findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

// The base class handles the event first; only after that are the defaults filled in for a Show
// event.
bool TextPropertiesSection::event(QEvent *event)
{
    const bool result = InspectorSection::event(event);
    if (event->type() == QEvent::Show)
        ensureTextDefaults();
    return result;
}

// Does nothing unless the kind is a text kind and SectionSetters::needsDefaults, given
// m_defaultsFilledFor, reports that defaults are needed.
void TextPropertiesSection::ensureTextDefaults()
{
    const ComponentType kind = m_binding->value().componentType;
    if (!isTextKind(kind) || !SectionSetters::needsDefaults(*m_binding, kind, m_defaultsFilledFor))
        return;
    // A Text Area shown in place of another keeps its editor, which fills its keys as it comes
    // on screen: that is now.
    if (m_richText)
        m_richText->ensureTextAreaDefaults();
    // The Title and Label keys, with the font size taken from defaultFontSize; for a Label that is
    // "14".
    QList<std::pair<QString, QString>> defaults = {
        {PropertyKeys::text, sampleText(kind)},
        {PropertyKeys::fontName, TextDefaults::fontName},
        {PropertyKeys::fontSize, QString::number(defaultFontSize(kind))},
        {PropertyKeys::textColor, TextDefaults::textColor},
        {PropertyKeys::textAlignment, TextDefaults::inspectorAlignment},
    };
    // A Text Area body has no opacity row or rotation slider, so it gets no defaults for those
    // keys.
    if (kind != ComponentType::textArea)
        defaults << std::pair{PropertyKeys::opacity, CommonDefaults::opacity}
                 << std::pair{PropertyKeys::rotation, CommonDefaults::rotation};
    SectionSetters::writeMissingDefaults(*m_binding, defaults);
}

// Replaces the body with one for the given layout and sets every control pointer to null first, so
// the accessors and refresh never reach a control that is being deleted.
void TextPropertiesSection::build(Layout layout)
{
    // Closes the old well's dialog before that well goes away with the old body.
    if (m_colourWell)
        m_colourWell->closeDialog();
    if (m_body) {
        // Later, as this may run inside one of the old controls' own signals; what they report
        // from now on belongs to no control shown.
        disconnectControls(m_body);
        contentLayout()->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    // Controls that the new layout does not create stay null; refresh and commitFontSize check for
    // this.
    m_richText = nullptr;
    m_textField = nullptr;
    m_bold = m_italic = m_underline = nullptr;
    m_alignment = nullptr;
    m_fontPicker = nullptr;
    m_fontSize = nullptr;
    m_colourWell = nullptr;
    m_opacityRow = nullptr;
    m_rotationSlider = nullptr;
    m_rotationLabel = nullptr;
    // Forgetting what the old fields showed makes the new fields take the stored values on their
    // first refresh.
    m_lastStoredText.reset();
    m_shownFontSize.clear();

    m_layout = layout;
    m_body = new QWidget(this);
    if (layout == Layout::textArea) {
        auto *column = new QVBoxLayout(m_body);
        column->setContentsMargins(0, 0, 0, 0);
        m_richText = new RichTextAreaInspector(m_binding, m_throttle->function(), m_body);
        column->addWidget(m_richText);
    } else {
        buildTextLines(m_body);
    }
    contentLayout()->addWidget(m_body);
    // A child added to a widget that is already visible stays hidden until it is shown explicitly.
    if (isVisible())
        m_body->show();
}

void TextPropertiesSection::buildTextLines(QWidget *body)
{
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *editor = new QVBoxLayout;
    editor->setSpacing(8);
    m_textField = new QLineEdit(body);
    m_textField->setPlaceholderText(L10n::tr("Enter text..."));
    editor->addWidget(m_textField);
    // textEdited is emitted only for user edits, not for setText, so refresh filling in the field
    // never writes the text back.
    connect(m_textField, &QLineEdit::textEdited, this, &TextPropertiesSection::storeText);
    connect(m_textField, &QLineEdit::returnPressed, this,
            [this] { storeText(m_textField->text().trimmed()); });

    auto *styleRow = new QHBoxLayout;
    styleRow->setSpacing(8);
    // Each row pairs the member to fill with the button title and the key that the button flips.
    const std::pair<StyleToggleButton **, std::pair<const char *, QString>> toggles[] = {
        {&m_bold, {"B", PropertyKeys::isBold}},
        {&m_italic, {"I", PropertyKeys::isItalic}},
        {&m_underline, {"U", PropertyKeys::isUnderlined}},
    };
    for (const auto &[member, titleAndKey] : toggles) {
        const QString key = titleAndKey.second;
        auto *toggle = new StyleToggleButton(QString::fromLatin1(titleAndKey.first), body);
        *member = toggle;
        styleRow->addWidget(toggle);
        connect(toggle, &QAbstractButton::clicked, this, [this, key] { toggleFlag(key); });
    }
    // The button ids 0 to 2 are the indexes into alignments, which chooseAlignment and refresh
    // both depend on.
    m_alignment = new QButtonGroup(body);
    m_alignment->setExclusive(true);
    auto *segments = new QHBoxLayout;
    segments->setSpacing(0);
    const char *segmentTitles[] = {"Left", "Center", "Right"};
    for (int id = 0; id < int(std::size(segmentTitles)); ++id) {
        auto *segment = new QToolButton(body);
        segment->setText(L10n::tr(segmentTitles[id]));
        segment->setCheckable(true);
        m_alignment->addButton(segment, id);
        segments->addWidget(segment);
    }
    styleRow->addLayout(segments);
    styleRow->addStretch();
    editor->addLayout(styleRow);
    // idClicked fires only on user clicks; the setChecked calls in refresh trigger no write.
    connect(m_alignment, &QButtonGroup::idClicked, this, &TextPropertiesSection::chooseAlignment);
    column->addLayout(editor);

    auto *formatting = new QVBoxLayout;
    formatting->setSpacing(8);

    auto *fontRow = new QHBoxLayout;
    m_fontPicker = new OptionPicker(body);
    QList<PickerOption> families;
    for (const QString &family : fontFamilies())
        families << PickerOption{family, family};
    m_fontPicker->setOptions(families);
    fontRow->addWidget(m_fontPicker);
    connect(m_fontPicker, &OptionPicker::valueChosen, this,
            [this](const QString &family) { storeProperty(PropertyKeys::fontName, family); });
    m_fontSize = new QLineEdit(body);
    m_fontSize->setFixedWidth(60);
    fontRow->addWidget(m_fontSize);
    // Both signals reach commitFontSize; it skips the second write when the stored size already
    // matches.
    connect(m_fontSize, &QLineEdit::editingFinished, this, &TextPropertiesSection::commitFontSize);
    connect(m_fontSize, &QLineEdit::returnPressed, this, &TextPropertiesSection::commitFontSize);
    m_colourWell = new ColorWell(body);
    fontRow->addWidget(m_colourWell);
    fontRow->addStretch();
    // The colour is written through SectionSetters, with the throttle's function passed along.
    connect(m_colourWell, &ColorWell::colourChosen, this, [this](const QColor &colour) {
        SectionSetters::setColorProperty(*m_binding, colour, PropertyKeys::textColor,
                                         m_throttle->function());
    });
    formatting->addLayout(fontRow);

    // The row reports each opacity value through this callback, which writes it through the
    // throttle.
    m_opacityRow = new OpacityRow(
        [this](double value) {
            SectionSetters::setOpacityProperty(*m_binding, value, m_throttle->function());
        },
        body);
    formatting->addWidget(m_opacityRow);

    auto *rotationRow = new QHBoxLayout;
    rotationRow->addWidget(WidgetStyle::caption(L10n::tr("Rotation"), body));
    m_rotationSlider = new StepSlider(-180, 180, 5, body);
    m_rotationSlider->setAccessibleName(L10n::tr("Rotation"));
    rotationRow->addWidget(m_rotationSlider, 1);
    m_rotationLabel = WidgetStyle::caption(QString(), body);
    m_rotationLabel->setAlignment(Qt::AlignCenter);
    m_rotationLabel->setFixedWidth(40);
    rotationRow->addWidget(m_rotationLabel);
    // The slider's value is stored through setIntegerProperty under the rotation key, by way of
    // the throttle.
    connect(m_rotationSlider, &StepSlider::valueChosen, this, [this](double value) {
        SectionSetters::setIntegerProperty(*m_binding, value, PropertyKeys::rotation,
                                           m_throttle->function());
    });
    formatting->addLayout(rotationRow);

    column->addLayout(formatting);
}

// Runs on each change of the binding, and once from the constructor.
void TextPropertiesSection::refresh()
{
    PlacedComponent component = m_binding->value();
    bool reload = false;
    if (component.id != m_lastId) {
        m_lastId = component.id;
        // What is still waiting belongs to the component shown before.
        m_throttle->flush();
        if (m_colourWell)
            m_colourWell->closeDialog();
        component = m_binding->value();
        reload = true;
    }
    const Layout wanted =
        component.componentType == ComponentType::textArea ? Layout::textArea : Layout::textLines;
    // Switching between a Text Area and a Title or Label rebuilds the body; the fresh controls
    // must then all be loaded, so reload is set.
    if (wanted != m_layout) {
        build(wanted);
        component = m_binding->value();
        reload = true;
    }
    // Another component comes on screen here, and takes its defaults as the first did. Only a
    // selected one, though: writing selects, and a cleared selection must stay clear.
    if (reload && isVisible() && m_binding->showsSelection()) {
        ensureTextDefaults();
        component = m_binding->value();
    }
    // A Text Area body has none of the controls below; their pointers are null.
    if (m_layout != Layout::textLines)
        return;

    const PropertyReader read(component.properties);
    const ComponentType kind = component.componentType;

    // The field follows the stored text only when that changes, so what the user is typing is
    // never replaced by what it just wrote.
    const std::optional<QString> storedText = read.optionalText(PropertyKeys::text);
    // Example: the user types "Hel", storeText writes "Hel" and changed brings refresh back here;
    // "Hel" differs from the last stored text, but the field already shows it, so setText is not
    // called and the cursor stays put.
    if (reload || storedText != m_lastStoredText) {
        m_lastStoredText = storedText;
        // A missing key shows the kind's sample text, but nothing is written for it here.
        const QString shown = storedText.value_or(sampleText(kind));
        if (m_textField->text() != shown)
            m_textField->setText(shown);
    }

    m_bold->setActive(read.flag(PropertyKeys::isBold));
    m_italic->setActive(read.flag(PropertyKeys::isItalic));
    m_underline->setActive(read.flag(PropertyKeys::isUnderlined));

    // An exclusive group always keeps one button checked; a stored alignment that is none of the
    // three shows none.
    const int alignment = alignments.indexOf(
        read.text(PropertyKeys::textAlignment, TextDefaults::inspectorAlignment));
    // Exclusivity is switched off so that every segment can be unchecked. Example: a stored
    // "justified" gives index -1, so no segment matches and none stays checked.
    m_alignment->setExclusive(false);
    for (QAbstractButton *segment : m_alignment->buttons())
        segment->setChecked(m_alignment->id(segment) == alignment);
    m_alignment->setExclusive(true);

    m_fontPicker->showValue(read.text(PropertyKeys::fontName, TextDefaults::fontName));

    // Examples: stored "18" shows "18"; a stored value that parseInteger rejects shows 16; a
    // missing key shows the kind's default, 24 for a Title.
    const std::optional<QString> storedSize = read.optionalText(PropertyKeys::fontSize);
    const QString size = QString::number(
        storedSize ? PropertyReader::parseInteger(*storedSize).value_or(unreadableFontSize)
                   : defaultFontSize(kind));
    // An uncommitted entry stays until the stored size changes.
    if (reload || size != m_shownFontSize) {
        m_shownFontSize = size;
        if (m_fontSize->text() != size)
            m_fontSize->setText(size);
    }

    // Falls back to the default text colour, then to Colour{}, when the stored colour can't be
    // read.
    m_colourWell->setColour(
        read.colour(PropertyKeys::textColor, TextDefaults::textColor, Colour{}).toQColor());

    // The raw stored text goes along with the number, so the row can tell a missing opacity from a
    // stored one.
    m_opacityRow->refresh(read.number(PropertyKeys::opacity, 1.0),
                          read.optionalText(PropertyKeys::opacity));

    const double rotation = read.number(PropertyKeys::rotation, 0);
    m_rotationSlider->showValue(rotation);
    // The label shows the rotation with a degree sign after it; it is set only when the text
    // differs.
    const QString degrees = WholeNumber::text(rotation) + QChar(0x00B0);
    if (m_rotationLabel->text() != degrees)
        m_rotationLabel->setText(degrees);
}

// Uses updateImmediately instead of update, so each keystroke reaches the binding without the
// throttle's delay.
void TextPropertiesSection::storeText(const QString &text)
{
    PlacedComponent component = m_binding->value();
    component.properties.insert(PropertyKeys::text, text);
    m_throttle->updateImmediately(component);
}

// Reads the stored value, not the button state. Anything other than exactly "true", including a
// missing key, counts as off and becomes "true".
void TextPropertiesSection::toggleFlag(const QString &key)
{
    PlacedComponent component = m_binding->value();
    const bool on = component.properties.value(key) == trueText;
    component.properties.insert(key, on ? QStringLiteral("false") : trueText);
    m_throttle->update(component);
}

// Ignores any id outside the three alignments.
void TextPropertiesSection::chooseAlignment(int id)
{
    if (id >= 0 && id < alignments.size())
        storeProperty(PropertyKeys::textAlignment, alignments.at(id));
}

// Returns when the Text Lines body does not exist, so no size field is there.
void TextPropertiesSection::commitFontSize()
{
    if (!m_fontSize)
        return;
    const std::optional<qint64> size = PropertyReader::parseInteger(m_fontSize->text());
    // An entry that parseInteger rejects is not written; the field goes back to the last size
    // shown from the stored value.
    if (!size) {
        m_fontSize->setText(m_shownFontSize);
        return;
    }
    const QString text = QString::number(*size);
    // Return reports the commit twice (returnPressed, then editingFinished).
    if (m_binding->value().properties.value(PropertyKeys::fontSize) != text)
        storeProperty(PropertyKeys::fontSize, text);
    // Shows the number as it was written back, which can differ from what was typed.
    if (m_fontSize->text() != text)
        m_fontSize->setText(text);
}

// Writes through the throttle, so quick changes in a row are held back by its interval before they
// reach the binding.
void TextPropertiesSection::storeProperty(const QString &key, const QString &value)
{
    PlacedComponent component = m_binding->value();
    component.properties.insert(key, value);
    m_throttle->update(component);
}
