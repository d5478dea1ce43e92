/*
 * Edits the open document's project settings in a fixed-size dialog made of a header, a scrolling
 * body with two sections, and a footer. The constructor copies the project into a working draft.
 * It also copies the grid display, grid size, snapping and deploy password into separate members.
 * Each control writes its edits into the draft or one of those members as they happen, and
 * refreshResolution redraws the orientation and resolution pickers from the draft's default
 * resolution. update commits any half-typed grid size and name, combines the draft, the separate
 * values and any chosen background into one ProjectSettingsEdit, and hands it to the manager in a
 * single edit before closing.
 */
#include "dialogs/projectsettingssheet.h"

#include "components/prominentbutton.h"
#include "dialogs/localeintegerfield.h"
#include "dialogs/passwordfield.h"

#include "components/platformstyle.h"
#include "components/symbolicon.h"
#include "dialogs/customresolutionsheet.h"
#include "dialogs/projectsettingsedit.h"
#include "dialogs/settingsrow.h"
#include "dialogs/settingssection.h"
#include "dialogs/settingstoggle.h"
#include "dialogs/sheetsupport.h"
#include "platform/l10n.h"
#include "state/documentstatemanager.h"
#include "widgets/backgroundselectorview.h"

#include <QAbstractTextDocumentLayout>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A horizontal sunken rule; the constructor puts one between the header and the body and one
// between the body and the footer.
QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A checkable tool button used as one segment of a picker. An icon is added only for a non-empty
// symbol, tinted with the parent's button text colour at 16 pixels, so `parent` must not be null.
QToolButton *segment(const QString &text, const QString &symbol, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    if (!symbol.isEmpty()) {
        button->setIcon(symbolIcon(symbol, parent->palette().color(QPalette::ButtonText), 16));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    button->setCheckable(true);
    return button;
}

// Shows `checkedId` as the checked segment, or none for -1 (an exclusive group refuses to
// uncheck its checked button).
void checkSegment(QButtonGroup *group, int checkedId)
{
    // The group emits no signals while the checks are set, so redrawing from the draft is not
    // taken for a user choice.
    const QSignalBlocker blocker(group);
    // With exclusivity off, every button can be left unchecked, which is what happens for -1 or
    // for an id that no button has.
    group->setExclusive(false);
    for (QAbstractButton *button : group->buttons())
        button->setChecked(group->id(button) == checkedId);
    group->setExclusive(true);
}

// Text for the label under the picker: a resolution named "Lobby" of 1920 by 1080 reads "Lobby
// (1920×1080)".
QString resolutionText(const ScreenResolution &resolution)
{
    return QStringLiteral("%1 (%2\u00D7%3)")
        .arg(resolution.name)
        .arg(resolution.width)
        .arg(resolution.height);
}

// The open document's project, copied into the draft, or a fresh KioskProject::init() when no
// document is open.
KioskProject projectOf(const DocumentStateManager &manager)
{
    const auto document = manager.currentDocument();
    return document ? document->project : KioskProject::init();
}

} // namespace

// m_draft is read through m_manager, which works only because m_manager is declared, and so
// initialised, before m_draft in the class.
ProjectSettingsSheet::ProjectSettingsSheet(std::shared_ptr<DocumentStateManager> manager,
                                           QWidget *parent)
    : QDialog(parent), m_manager(std::move(manager)), m_draft(projectOf(*m_manager)),
      m_showGrid(m_draft.settings.showGrid), m_gridSize(m_draft.settings.gridSize),
      m_snapToGrid(m_draft.settings.snapToGrid), m_password(m_draft.settings.deployPassword)
{
    // Only the first three landscape presets fill m_presets, whose indices are the ids of the
    // first three resolution segments; if fewer presets exist, the rest keep their default value.
    const QList<ScreenResolution> presets = ScreenResolution::presets(ScreenMode::horizontal);
    for (int i = 0; i < int(m_presets.size()) && i < presets.size(); ++i)
        m_presets[i] = presets.at(i);

    setWindowTitle(L10n::tr("Project Settings"));
    setFixedSize(sheetSize);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    column->addWidget(divider(this));
    column->addWidget(makeBody(), 1);
    column->addWidget(divider(this));
    column->addWidget(makeFooter());

    // Run once every control exists, since both refreshes touch widgets made by the body and the
    // footer.
    refreshResolution();
    refreshUpdateButton();
    // No button here has a key equivalent: Return in a field must not click "Cancel".
    SheetSupport::clearDefaultButtons(this);
}

ProjectSettingsSheet::~ProjectSettingsSheet()
{
    // Closing moves the focus out of a field, which commits it: not into a sheet that is gone.
    m_gridSizeField->disconnect(this);
    // The name field's editingFinished reaches commitName, which writes to the draft and to the
    // field.
    m_nameField->disconnect(this);
}

QWidget *ProjectSettingsSheet::makeHeader()
{
    auto *header = new QWidget(this);
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(4);
    auto *title = new QLabel(L10n::tr("Project Settings"), header);
    title->setFont(
        PlatformStyle::widgetFont(font(), PlatformStyle::TextStyle::title2, QFont::DemiBold));
    auto *subtitle = new QLabel(L10n::tr("Configure your kiosk project settings"), header);
    subtitle->setFont(
        PlatformStyle::widgetFont(font(), PlatformStyle::TextStyle::subheadline, QFont::Normal));
    // The placeholder text role gives the subtitle a muted colour.
    subtitle->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(title);
    column->addWidget(subtitle);
    return header;
}

QWidget *ProjectSettingsSheet::makeBody()
{
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width and scrolls only vertically; the stretch added below
    // keeps the sections at the top when they are shorter than the viewport.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(scroll);
    body->setBackgroundRole(QPalette::Base);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(24);
    column->addWidget(makeProjectSection(body));
    column->addWidget(makeDisplaySection(body));
    column->addStretch();
    scroll->setWidget(body);
    return scroll;
}

QWidget *ProjectSettingsSheet::makeProjectSection(QWidget *parent)
{
    auto *section = new SettingsSection(L10n::tr("Project Information"), QStringLiteral("doc.text"),
                                        PlatformStyle::blue, parent);
    QVBoxLayout *rows = section->contentLayout();

    // The draft's name is shown untrimmed; commitName corrects it only after the user has edited
    // it.
    m_nameField = new QLineEdit(m_draft.metadata.name);
    m_nameField->setPlaceholderText(L10n::tr("Enter project name"));
    m_nameField->setAccessibleName(L10n::tr("Project Name"));
    // textEdited fires only for typing, not for setText, so the corrected name that commitName
    // writes back never re-enters nameEdited.
    connect(m_nameField, &QLineEdit::textEdited, this, &ProjectSettingsSheet::nameEdited);
    // Return and leaving the field; "Update" commits a name still being typed.
    connect(m_nameField, &QLineEdit::editingFinished, this, &ProjectSettingsSheet::commitName);
    rows->addWidget(new SettingsRow(L10n::tr("Project Name"), m_nameField));

    m_versionField = new QLineEdit(m_draft.metadata.version);
    m_versionField->setPlaceholderText(QStringLiteral("1.0.0"));
    m_versionField->setAccessibleName(L10n::tr("Version"));
    // The version is stored exactly as typed, with no trimming or check.
    connect(m_versionField, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_draft.metadata.version = text; });
    rows->addWidget(new SettingsRow(L10n::tr("Version"), m_versionField));

    m_descriptionField = new QPlainTextEdit;
    m_descriptionField->setPlainText(m_draft.metadata.description);
    m_descriptionField->setPlaceholderText(L10n::tr("Enter project description"));
    m_descriptionField->setAccessibleName(L10n::tr("Description"));
    m_descriptionField->setTabChangesFocus(true);
    // Connected after setPlainText, so loading the existing description writes nothing back into
    // the draft.
    connect(m_descriptionField, &QPlainTextEdit::textChanged, this,
            [this] { m_draft.metadata.description = m_descriptionField->toPlainText(); });
    // Wrapped lines count too, so the height follows the layout rather than the text.
    connect(m_descriptionField->document()->documentLayout(),
            &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &ProjectSettingsSheet::fitDescriptionHeight);
    rows->addWidget(new SettingsRow(L10n::tr("Description"), m_descriptionField));
    // One fit by hand, since the text was set before the layout's size signal was connected.
    fitDescriptionHeight();

    m_passwordField = new PasswordField;
    m_passwordField->setText(m_password);
    m_passwordField->setPlaceholderText(L10n::tr("Enter password for deploy mode"));
    m_passwordField->setAccessibleName(L10n::tr("Deploy Password"));
    // The password is kept apart from the draft until update, and each keystroke re-checks whether
    // Update may be enabled.
    connect(m_passwordField, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_password = text;
        refreshUpdateButton();
    });
    rows->addWidget(new SettingsRow(L10n::tr("Deploy Password"), m_passwordField));
    return section;
}

QWidget *ProjectSettingsSheet::makeDisplaySection(QWidget *parent)
{
    auto *section = new SettingsSection(L10n::tr("Display Settings"), QStringLiteral("display"),
                                        PlatformStyle::green, parent);
    QVBoxLayout *rows = section->contentLayout();

    auto *orientation = new QWidget;
    auto *orientationRow = new QHBoxLayout(orientation);
    orientationRow->setContentsMargins(0, 0, 0, 0);
    orientationRow->setSpacing(0);
    // Each orientation button's id is the integer value of its ScreenMode, which chooseOrientation
    // casts back.
    m_orientationGroup = new QButtonGroup(this);
    m_orientationGroup->addButton(
        segment(displayName(ScreenMode::horizontal), QStringLiteral("rectangle"), orientation),
        int(ScreenMode::horizontal));
    m_orientationGroup->addButton(segment(displayName(ScreenMode::vertical),
                                          QStringLiteral("rectangle.portrait"), orientation),
                                  int(ScreenMode::vertical));
    for (QAbstractButton *button : m_orientationGroup->buttons())
        orientationRow->addWidget(button);
    orientationRow->addStretch();
    // idClicked comes only from user clicks, so the programmatic checks made by refreshResolution
    // never reach chooseOrientation.
    connect(m_orientationGroup, &QButtonGroup::idClicked, this,
            &ProjectSettingsSheet::chooseOrientation);
    rows->addWidget(new SettingsRow(L10n::tr("Screen Orientation"), orientation));

    rows->addWidget(new SettingsRow(L10n::tr("Default Resolution"), makeResolutionPicker(parent)));

    // Text that is no number, or below 1, keeps the last value.
    m_gridSizeField = new LocaleIntegerField([](const QString &text, qint64 current) {
        return ProjectSettingsRules::readGridSize(text).value_or(current);
    });
    m_gridSizeField->setPlaceholderText(QStringLiteral("20"));
    m_gridSizeField->setAccessibleName(L10n::tr("Grid Size"));
    m_gridSizeField->setFixedWidth(80);
    // The field shows the separately kept grid size, and valueCommitted updates it; update first
    // commits a pending edit so a value still being typed is not lost.
    m_gridSizeField->setValue(m_gridSize);
    connect(m_gridSizeField, &LocaleIntegerField::valueCommitted, this,
            [this](qint64 size) { m_gridSize = size; });
    rows->addWidget(new SettingsRow(L10n::tr("Grid Size"), m_gridSizeField));

    // Auto save and guides go straight into the draft, while grid display and snapping go to the
    // separate members set up in the constructor.
    m_autoSave = new SettingsToggle(L10n::tr("Auto Save"));
    m_autoSave->setOn(m_draft.settings.autoSave);
    connect(m_autoSave, &SettingsToggle::toggled, this,
            [this](bool on) { m_draft.settings.autoSave = on; });
    m_showGridToggle = new SettingsToggle(L10n::tr("Show Grid"));
    m_showGridToggle->setOn(m_showGrid);
    connect(m_showGridToggle, &SettingsToggle::toggled, this, [this](bool on) { m_showGrid = on; });
    m_snapToggle = new SettingsToggle(L10n::tr("Snap to Grid"));
    m_snapToggle->setOn(m_snapToGrid);
    connect(m_snapToggle, &SettingsToggle::toggled, this, [this](bool on) { m_snapToGrid = on; });
    m_showGuides = new SettingsToggle(L10n::tr("Show Guides"));
    m_showGuides->setOn(m_draft.settings.showGuides);
    connect(m_showGuides, &SettingsToggle::toggled, this,
            [this](bool on) { m_draft.settings.showGuides = on; });
    for (SettingsToggle *toggle : {m_autoSave, m_showGridToggle, m_snapToggle, m_showGuides})
        rows->addWidget(toggle);

    // The selector reads the draft's default background. It writes through setBackground only once
    // showEvent has set m_backgroundLoaded; calls before that are dropped.
    m_background =
        new BackgroundSelectorView({.get = [this] { return m_draft.settings.defaultBackground; },
                                    .set =
                                        [this](const BackgroundStyle &background) {
                                            if (m_backgroundLoaded)
                                                setBackground(background);
                                        },
                                    .owner = {}},
                                   section);
    rows->addWidget(m_background);
    return section;
}

QWidget *ProjectSettingsSheet::makeResolutionPicker(QWidget *parent)
{
    auto *picker = new QWidget(parent);
    auto *column = new QVBoxLayout(picker);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *segments = new QHBoxLayout;
    segments->setSpacing(0);
    // Ids 0 to 2 index m_presets and id 3 is the custom segment, matching what refreshResolution
    // checks.
    m_resolutionGroup = new QButtonGroup(this);
    const std::array<const char *, 3> titles{"XGA", "HD 720p", "Full HD"};
    for (int i = 0; i < int(titles.size()); ++i) {
        // The titles pass through L10n::tr at run time; an empty symbol leaves the segment without
        // an icon.
        QToolButton *button = segment(L10n::tr(titles[i]), {}, picker);
        m_resolutionGroup->addButton(button, i);
        segments->addWidget(button);
    }
    m_customSegment = segment(L10n::tr("Custom"), {}, picker);
    m_resolutionGroup->addButton(m_customSegment, 3);
    segments->addWidget(m_customSegment);
    segments->addStretch();
    connect(m_resolutionGroup, &QButtonGroup::idClicked, this,
            &ProjectSettingsSheet::chooseResolution);
    column->addLayout(segments);

    auto *textRow = new QHBoxLayout;
    m_resolutionLabel = new QLabel(picker);
    // Plain text, so a resolution name is never read as markup.
    m_resolutionLabel->setTextFormat(Qt::PlainText);
    textRow->addWidget(m_resolutionLabel);
    textRow->addStretch();
    // refreshResolution sets its text to "Edit..." or "Other...", depending on whether the
    // resolution is custom.
    m_customButton = new QPushButton(picker);
    m_customButton->setFont(
        PlatformStyle::widgetFont(font(), PlatformStyle::TextStyle::subheadline, QFont::Normal));
    connect(m_customButton, &QPushButton::clicked, this,
            &ProjectSettingsSheet::openCustomResolution);
    textRow->addWidget(m_customButton);
    column->addLayout(textRow);
    return picker;
}

QWidget *ProjectSettingsSheet::makeFooter()
{
    auto *footer = new QWidget(this);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(20, 16, 20, 16);
    row->addStretch();
    m_cancelButton = new QPushButton(L10n::tr("Cancel"), footer);
    // Cancel rejects without touching the document; only update writes.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    m_updateButton = new QPushButton(L10n::tr("Update"), footer);
    ProminentButton::apply(m_updateButton);
    connect(m_updateButton, &QPushButton::clicked, this, &ProjectSettingsSheet::update);
    row->addWidget(m_cancelButton);
    row->addWidget(m_updateButton);
    return footer;
}

void ProjectSettingsSheet::showEvent(QShowEvent *event)
{
    // Buttons the background editor made since construction would be automatic defaults.
    SheetSupport::clearDefaultButtons(this);
    QDialog::showEvent(event);
    // The children, the background editor among them, have had their show events already.
    m_backgroundLoaded = true;
}

void ProjectSettingsSheet::nameEdited(const QString &text)
{
    // Kept as typed while the field has focus: trimmed at every keystroke, a blank typed between
    // two words would vanish before the second word.
    m_draft.metadata.name = text;
    // Marks the name for commitName, which otherwise leaves an untouched name alone.
    m_nameEdited = true;
}

void ProjectSettingsSheet::commitName()
{
    // A name that arrived with blanks keeps them until it is edited.
    if (!m_nameEdited)
        return;
    // correctedName trims the name and falls back when nothing is left: "  Lobby  " becomes
    // "Lobby".
    const QString corrected = ProjectSettingsRules::correctedName(m_draft.metadata.name);
    m_draft.metadata.name = corrected;
    // Written back only when it differs, with the field's signals blocked; an unchanged name is
    // left alone in the field.
    if (m_nameField->text() != corrected) {
        const QSignalBlocker blocker(m_nameField);
        m_nameField->setText(corrected);
    }
}

void ProjectSettingsSheet::chooseOrientation(int mode)
{
    // The default resolution is replaced by what resolutionForOrientation gives for the new mode,
    // and both pickers are then redrawn from it.
    ScreenResolution &resolution = m_draft.settings.defaultResolution;
    resolution = ProjectSettingsRules::resolutionForOrientation(resolution, ScreenMode(mode));
    refreshResolution();
}

void ProjectSettingsSheet::chooseResolution(int segment)
{
    // The "Custom" segment stands for the current default resolution itself.
    if (segment >= 0 && segment < int(m_presets.size()))
        m_draft.settings.defaultResolution = m_presets[segment];
    // Redrawn even for "Custom", so the checked segments always follow the draft.
    refreshResolution();
}

void ProjectSettingsSheet::openCustomResolution()
{
    // The orientation is read again on acceptance, from the working copy as it is then.
    CustomResolutionSheet::present(
        this, [this] { return m_draft.settings.defaultResolution.mode; },
        [this](const ScreenResolution &resolution) {
            // acceptCustomResolution writes the accepted size into the draft's settings, and the
            // pickers and label then follow it.
            ProjectSettingsRules::acceptCustomResolution(m_draft.settings, resolution);
            refreshResolution();
        });
}

void ProjectSettingsSheet::setBackground(const BackgroundStyle &background)
{
    // m_chosenBackground stays empty until the selector sets a background after showing; once set,
    // update carries it into edit.screenBackground.
    m_draft.settings.defaultBackground = background;
    m_chosenBackground = background;
}

void ProjectSettingsSheet::fitDescriptionHeight()
{
    // Three lines at least, six at most; beyond that it scrolls.
    const QFontMetrics metrics(m_descriptionField->font());
    // A plain text edit's layout reports the document height in lines. With 4 lines, a line
    // spacing of 17, a frame width of 1 and a document margin of 4, the height is 4 × 17 + 2 × (1
    // + 4) = 78; 1 line counts as 3 and 9 lines count as 6.
    const int lines = qBound(
        3, int(m_descriptionField->document()->documentLayout()->documentSize().height()), 6);
    const int margins = 2 * (m_descriptionField->frameWidth() +
                             int(m_descriptionField->document()->documentMargin()));
    m_descriptionField->setFixedHeight(lines * metrics.lineSpacing() + margins);
}

void ProjectSettingsSheet::refreshResolution()
{
    const ScreenResolution &resolution = m_draft.settings.defaultResolution;
    // The orientation segment is checked by the resolution's mode, the same integer used as its
    // button id.
    checkSegment(m_orientationGroup, int(resolution.mode));
    m_customSegment->setVisible(resolution.isCustom);
    // A custom resolution selects segment 3, but a preset equal to it wins. Anything else, such as
    // a portrait preset, leaves no segment checked.
    int checked = -1;
    if (resolution.isCustom)
        checked = 3;
    for (int i = 0; i < int(m_presets.size()); ++i)
        if (m_presets[i] == resolution)
            checked = i;
    checkSegment(m_resolutionGroup, checked);
    m_resolutionLabel->setText(resolutionText(resolution));
    // The button opens the same custom sheet either way; only its label tells whether a custom
    // size is already chosen.
    m_customButton->setText(resolution.isCustom ? L10n::tr("Edit...") : L10n::tr("Other..."));
}

void ProjectSettingsSheet::refreshUpdateButton()
{
    // canUpdate judges the separately kept password; nothing else in the sheet enables or disables
    // Update.
    m_updateButton->setEnabled(ProjectSettingsRules::canUpdate(m_password));
}

void ProjectSettingsSheet::update()
{
    // Pending edits are committed before the check and the copy, so a grid size or name still in
    // its field goes into the edit.
    m_gridSizeField->commitPendingEdit();
    commitName();
    // Checked again here because update is public and can be called directly, not only through the
    // enabled button.
    if (!ProjectSettingsRules::canUpdate(m_password))
        return;
    // ProjectSettingsEdit::of takes from the draft what the sheet edits. The separately kept
    // values, the time of the change and the chosen background are then set on top.
    ProjectSettingsEdit edit = ProjectSettingsEdit::of(m_draft);
    edit.settings.showGrid = m_showGrid;
    edit.settings.gridSize = m_gridSize;
    edit.settings.snapToGrid = m_snapToGrid;
    edit.settings.deployPassword = m_password;
    edit.modified = Instant::now();
    edit.screenBackground = m_chosenBackground;

    // The manager applies the edit to its own project through ProjectSettingsRules::apply and
    // announces it as a project settings change; the sheet closes after the write.
    m_manager->editProject(
        [&](KioskProject &project) { project = ProjectSettingsRules::apply(project, edit); },
        DocumentStateManager::ProjectAnnouncement::projectSettings);
    accept();
}
