/*
 * Shows and edits a video component's properties: a chosen file with a warning when it can't be
 * found, a remove button, four playback checkboxes, a display-mode picker and a background colour.
 * Every edit reads the binding's current component, changes one key and hands it to the throttle.
 * refresh runs on each change of the binding and on each show. It deals first with a switch to
 * another video (flush, close the colour dialog, defaults) and then loads the controls. Defaults
 * are written when the section is shown, and on a switch to another selected video while visible.
 */
#include "inspector/sections/videopropertiessection.h"

#include "components/platformstyle.h"
#include "components/prominentbutton.h"
#include "components/symbolicon.h"
#include "inspector/componentupdatethrottle.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sectionsetters.h"
#include "model/componentproperties.h"
#include "model/pathresolver.h"
#include "model/propertyreader.h"
#include "model/regularfile.h"
#include "platform/applogger.h"
#include "platform/l10n.h"
#include "widgets/colorwell.h"
#include "widgets/filechooser.h"
#include "widgets/optionpicker.h"
#include "widgets/widgetstyle.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

#include <chrono>

namespace {

// Delay the throttle uses before writing the edits it holds back.
constexpr std::chrono::milliseconds interval(100);

// Stored value of the "Fill" display option.
const QString fill = QStringLiteral("fill");

// Booleans are stored as the text "true" or "false".
QString flagText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// An empty reference means no video has been chosen, so it counts as present and no warning shows.
// Otherwise the reference is resolved to a path and must name a regular file.
bool VideoPropertiesSection::isVideoMissing(const QString &reference)
{
    if (reference.isEmpty())
        return false;
    return !RegularFile::isRegularFile(PathResolver::resolvePath(reference));
}

VideoPropertiesSection::VideoPropertiesSection(const SectionContext &context, QWidget *parent)
    : InspectorSection(L10n::tr("Properties"), QStringLiteral("film"), parent),
      m_binding(context.binding),
      m_throttle(std::make_unique<ComponentUpdateThrottle>(m_binding, interval, context.clock))
{
    QVBoxLayout *column = contentLayout();
    column->setSpacing(12);

    auto *file = new QVBoxLayout;
    file->setSpacing(4);
    // Hidden until refresh finds a reference that isVideoMissing reports as missing.
    m_warning = new QWidget(this);
    auto *warningRow = new QHBoxLayout(m_warning);
    warningRow->setContentsMargins(0, 0, 0, 0);
    QLabel *warningText = WidgetStyle::warning(L10n::tr("Video file not found"), m_warning);
    warningText->setWordWrap(false);
    // Sizes the triangle symbol to one line of the warning text.
    const int glyph = warningText->fontMetrics().height();
    auto *warningSymbol = new QLabel(m_warning);
    warningSymbol->setPixmap(
        symbolIcon(QStringLiteral("exclamationmark.triangle.fill"), PlatformStyle::orange, glyph)
            .pixmap(glyph, glyph));
    warningRow->addWidget(warningSymbol);
    warningRow->addWidget(warningText);
    warningRow->addStretch();
    m_warning->setVisible(false);
    file->addWidget(m_warning);

    auto *buttons = new QHBoxLayout;
    m_select = new QPushButton(L10n::tr("Select video..."), this);
    ProminentButton::apply(m_select);
    // Keeps the button from becoming a dialog's default, which Return would press.
    m_select->setAutoDefault(false);
    m_remove = new QPushButton(L10n::tr("Remove Current Video"), this);
    m_remove->setAutoDefault(false);
    // Shown by refresh only while a video reference is stored.
    m_remove->setVisible(false);
    buttons->addWidget(m_select);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    file->addLayout(buttons);
    column->addLayout(file);
    connect(m_select, &QPushButton::clicked, this, &VideoPropertiesSection::chooseVideo);
    connect(m_remove, &QPushButton::clicked, this, &VideoPropertiesSection::removeVideo);

    auto *playback = new QVBoxLayout;
    playback->setSpacing(8);
    // Each row pairs the member to fill with its label and the key it writes.
    const std::pair<QCheckBox **, std::pair<const char *, QString>> toggles[] = {
        {&m_controls, {"Show Controls", PropertyKeys::showsControls}},
        {&m_autoplay, {"Autoplay", PropertyKeys::isAutoplay}},
        {&m_loop, {"Loop", PropertyKeys::isLooping}},
        {&m_muted, {"Muted", PropertyKeys::isMuted}},
    };
    for (const auto &[member, labelAndKey] : toggles) {
        const QString key = labelAndKey.second;
        auto *toggle = new QCheckBox(L10n::tr(labelAndKey.first), this);
        *member = toggle;
        playback->addWidget(toggle);
        // clicked carries the new checked state and fires only on user clicks.
        connect(toggle, &QCheckBox::clicked, this,
                [this, key](bool on) { writeProperty(key, flagText(on)); });
    }
    auto *displayRow = new QHBoxLayout;
    displayRow->addWidget(WidgetStyle::label(L10n::tr("Display"), this));
    m_display = new OptionPicker(this);
    m_display->setAccessibleName(L10n::tr("Display"));
    m_display->setOptions({{L10n::tr("Fit"), QStringLiteral("fit")},
                           {L10n::tr("Fill"), fill},
                           {L10n::tr("Stretch"), QStringLiteral("stretch")}});
    displayRow->addWidget(m_display, 1);
    playback->addLayout(displayRow);
    column->addLayout(playback);
    connect(m_display, &OptionPicker::valueChosen, this,
            [this](const QString &value) { writeProperty(PropertyKeys::fittingMode, value); });

    auto *backgroundRow = new QHBoxLayout;
    backgroundRow->addWidget(WidgetStyle::heading(L10n::tr("Background Color"), this));
    m_background = new ColorWell(this);
    m_background->setAccessibleName(L10n::tr("Background Color"));
    backgroundRow->addWidget(m_background);
    backgroundRow->addStretch();
    column->addLayout(backgroundRow);
    // An invalid colour removes the key rather than storing a value.
    connect(m_background, &ColorWell::colourChosen, this, [this](const QColor &colour) {
        PlacedComponent component = m_binding->value();
        // Only red, green and blue are kept; a colour without them takes the key away.
        const std::optional<QString> hex =
            colour.isValid() ? Colour::fromQColor(colour).toHex() : std::nullopt;
        if (hex)
            component.properties.insert(PropertyKeys::backgroundColor, *hex);
        else
            component.properties.remove(PropertyKeys::backgroundColor);
        m_throttle->update(component);
    });

    // Connected before the first refresh, which loads the controls from the current component.
    connect(m_binding.get(), &InspectorComponentBinding::changed, this,
            &VideoPropertiesSection::refresh);
    refresh();
}

VideoPropertiesSection::~VideoPropertiesSection()
{
    // Writes any held-back edit, then cuts the binding's link to this section so refresh can't run
    // during the rest of destruction.
    m_throttle->flush();
    disconnect(m_binding.get(), nullptr, this, nullptr);
}

void VideoPropertiesSection::showEvent(QShowEvent *event)
{
    InspectorSection::showEvent(event);
    // Fills in missing keys before refresh reads them, so the controls show the written defaults.
    writeDefaults();
    // The file may have gone while the section was out of view.
    refresh();
}

// Defaults: an empty video reference, controls shown and muted on, with autoplay and loop off.
void VideoPropertiesSection::writeDefaults()
{
    if (!SectionSetters::needsDefaults(*m_binding, ComponentType::video, m_defaultsFilledFor))
        return;
    SectionSetters::writeMissingDefaults(
        *m_binding, {
                        {PropertyKeys::videoPath, QString()},
                        {PropertyKeys::showsControls, flagText(true)},
                        {PropertyKeys::isAutoplay, flagText(false)},
                        {PropertyKeys::isLooping, flagText(false)},
                        {PropertyKeys::isMuted, flagText(true)},
                        {PropertyKeys::backgroundColor, VideoDefaults::backgroundColor},
                        {PropertyKeys::fittingMode, VideoDefaults::fittingMode},
                    });
}

void VideoPropertiesSection::refresh()
{
    PlacedComponent component = m_binding->value();
    if (m_shownId != component.id) {
        // On the very first refresh there was no earlier video, so nothing is flushed or closed.
        const bool another = m_shownId.has_value();
        m_shownId = component.id;
        if (another) {
            // What is still held back, and an open colour dialog, belong to the video shown
            // before.
            m_throttle->flush();
            m_background->closeDialog();
            // The video shown now comes on screen here. Only a selected one takes its
            // defaults, though: writing selects, and a cleared selection must stay clear.
            if (isVisible() && m_binding->showsSelection()) {
                writeDefaults();
                component = m_binding->value();
            }
        }
    }

    const PropertyReader read(component.properties);
    const QString reference = read.text(PropertyKeys::videoPath, QString());
    // refresh also runs on each show, so the warning follows a file that was removed while the
    // section was hidden.
    m_warning->setVisible(isVideoMissing(reference));
    m_remove->setVisible(!reference.isEmpty());

    // A missing showsControls key reads as on, matching its written default; the other three read
    // as off.
    const std::pair<QCheckBox *, bool> flags[] = {
        {m_controls, read.flag(PropertyKeys::showsControls, true)},
        {m_autoplay, read.flag(PropertyKeys::isAutoplay)},
        {m_loop, read.flag(PropertyKeys::isLooping)},
        {m_muted, read.flag(PropertyKeys::isMuted)},
    };
    for (const auto &[toggle, on] : flags) {
        // Blocks every signal while the box is set, so loading a stored value causes no write.
        const QSignalBlocker blocker(toggle);
        toggle->setChecked(on);
    }
    m_display->showValue(read.text(PropertyKeys::fittingMode, VideoDefaults::fittingMode));
    m_background->setColour(
        read.colour(PropertyKeys::backgroundColor, VideoDefaults::backgroundColor, Colour{})
            .toQColor());
}

// The chooser answers later. The QPointer lets the answer be dropped if the section has been
// deleted by then, and the captured id ties it to the component that was shown when the chooser
// opened.
void VideoPropertiesSection::chooseVideo()
{
    const QUuid id = m_binding->value().id;
    const QPointer<VideoPropertiesSection> self(this);
    FileChooser::current().chooseFile(this,
                                      {L10n::tr("Select a video file"), L10n::tr("Choose Video"),
                                       FileChooser::videoNameFilters(),
                                       DialogFolders::Dialog::video, m_binding->documentFilePath()},
                                      [self, id](const QString &path) {
                                          if (self)
                                              self->videoChosen(id, path);
                                      });
}

void VideoPropertiesSection::videoChosen(const QUuid &id, const QString &path)
{
    // An empty path brings no change.
    if (path.isEmpty())
        return;
    PlacedComponent component = m_binding->value();
    // The user has gone on to another component meanwhile: the file was not chosen for it.
    if (component.id != id)
        return;
    const QUrl url = QUrl::fromLocalFile(path);
    // The file is stored as the bookmark that PathResolver::createBookmark makes from its URL;
    // isVideoMissing resolves that value again.
    component.properties.insert(PropertyKeys::videoPath, PathResolver::createBookmark(url));
    m_throttle->update(component);
    // Only the file name is logged, not the full path.
    AppLogger::shared().info(u"Video selected: " + QFileInfo(path).fileName());
}

void VideoPropertiesSection::removeVideo()
{
    // Stores an empty reference instead of removing the key; refresh then hides the remove button
    // and the warning.
    writeProperty(PropertyKeys::videoPath, QString());
}

void VideoPropertiesSection::writeProperty(const QString &key, const QString &value)
{
    PlacedComponent component = m_binding->value();
    component.properties.insert(key, value);
    m_throttle->update(component);
}
