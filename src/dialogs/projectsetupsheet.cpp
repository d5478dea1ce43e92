/*
 * Collects the choices for a new project across three tabs of a fixed-size, window-modal dialog.
 * Each control handler writes its value into m_choices, and most then call refresh, which redraws
 * all controls from m_choices with their signals blocked, so the choices are the one source of
 * state. createProject builds the project from the choices over the current document's project
 * with ProjectSetup::createdProject and writes it in one edit. The background selector is the
 * exception: it writes the default background into the document at once. Cancelling asks for
 * confirmation first, and only confirming emits setupCancelled and closes.
 */
#include "dialogs/projectsetupsheet.h"

#include "components/prominentbutton.h"
#include "components/symbolicon.h"
#include "dialogs/customresolutionsheet.h"
#include "dialogs/localeintegerfield.h"
#include "dialogs/passwordfield.h"
#include "dialogs/sheetsupport.h"
#include "platform/applogger.h"
#include "platform/l10n.h"
#include "state/documentstatemanager.h"
#include "widgets/backgroundselectorview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using PlatformStyle::TextStyle;

namespace {

// The index of each mode is its orientation button's id.
constexpr std::array orientations{ScreenMode::horizontal, ScreenMode::vertical};

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Like the settings sheet's segment, but the icon uses symbolIcon's default size; `parent` must
// not be null when a symbol is given.
QToolButton *segment(const QString &title, const QString &symbol, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setCheckable(true);
    button->setText(title);
    if (!symbol.isEmpty()) {
        button->setIcon(symbolIcon(symbol, parent->palette().color(QPalette::ButtonText)));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    return button;
}

// Checks the button with `id`, or none: an exclusive group refuses to uncheck its checked
// button, so it is opened up for that.
void checkSegment(QButtonGroup *group, std::optional<int> id)
{
    // Checking one button is enough for an exclusive group, which clears the others itself; an id
    // with no button leaves the checks as they were.
    if (id) {
        if (QAbstractButton *button = group->button(*id))
            button->setChecked(true);
        return;
    }
    // Exclusivity is lifted only to clear every button, then restored.
    group->setExclusive(false);
    for (QAbstractButton *button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

// A text field of three lines that grows with its text up to six.
class DescriptionEdit : public QPlainTextEdit
{
public:
    explicit DescriptionEdit(QWidget *parent) : QPlainTextEdit(parent)
    {
        // Fitted again on every change of text and on resize, since a new width rewraps lines and
        // changes the line count.
        connect(document(), &QTextDocument::contentsChanged, this, [this] { fit(); });
        fit();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QPlainTextEdit::resizeEvent(event);
        fit();
    }

private:
    void fit()
    {
        // The plain text layout measures the document's height in lines, wrapped lines included.
        const int lines = std::clamp(int(document()->size().height()), 3, 6);
        const QMargins margins = contentsMargins();
        const int height = lines * fontMetrics().lineSpacing() +
                           int(2 * document()->documentMargin()) + margins.top() + margins.bottom();
        // Only a different height is set, so the resize that setFixedHeight causes, which calls
        // fit again, finds nothing to change.
        if (this->height() != height)
            setFixedHeight(height);
    }
};

} // namespace

ProjectSetupSheet::ProjectSetupSheet(std::shared_ptr<DocumentStateManager> manager, QWidget *parent)
    : QDialog(parent), m_manager(std::move(manager))
{
    setWindowTitle(L10n::tr("New Kiosk Project"));
    // Window-modal: it blocks its parent window only.
    setWindowModality(Qt::WindowModal);
    setFixedSize(520, 590);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QVBoxLayout;
    header->setContentsMargins(20, 20, 20, 16);
    header->setSpacing(4);
    header->addWidget(SheetSupport::label(L10n::tr("New Kiosk Project"), TextStyle::title2,
                                          QFont::DemiBold, this));
    header->addWidget(SheetSupport::label(L10n::tr("Configure your new kiosk project settings"),
                                          TextStyle::subheadline, QFont::Normal, this, true));
    header->addSpacing(12);
    header->addWidget(divider(this));
    column->addLayout(header);

    // makeTab wraps each tab's controls in a titled, vertically scrolling page; the tab icons use
    // the window text colour.
    m_tabs = new QTabWidget(this);
    m_tabs->setDocumentMode(true);
    const QColor symbols = palette().color(QPalette::WindowText);
    m_tabs->addTab(makeTab(makeBasicTab(), L10n::tr("Project Information"),
                           QStringLiteral("doc.text"), PlatformStyle::blue),
                   symbolIcon(QStringLiteral("gear"), symbols), L10n::tr("Basic Settings"));
    m_tabs->addTab(makeTab(makeResolutionTab(), L10n::tr("Screen Configuration"),
                           QStringLiteral("rectangle.on.rectangle"), PlatformStyle::green),
                   symbolIcon(QStringLiteral("rectangle.on.rectangle"), symbols),
                   L10n::tr("Resolution"));
    m_tabs->addTab(makeTab(makeAdvancedTab(), L10n::tr("Project Settings"),
                           QStringLiteral("gearshape"), PlatformStyle::orange),
                   symbolIcon(QStringLiteral("slider.horizontal.3"), symbols),
                   L10n::tr("Advanced"));
    column->addWidget(m_tabs, 1);

    column->addWidget(divider(this));
    m_cancel = new QPushButton(L10n::tr("Cancel"), this);
    m_create = new QPushButton(L10n::tr("Create Project"), this);
    ProminentButton::apply(m_create);
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(20, 16, 20, 16);
    footer->addWidget(m_cancel);
    footer->addStretch();
    footer->addWidget(m_create);
    column->addLayout(footer);
    // reject is overridden, so Cancel, like Escape, goes through the confirmation alert.
    connect(m_cancel, &QPushButton::clicked, this, &ProjectSetupSheet::reject);
    connect(m_create, &QPushButton::clicked, this, &ProjectSetupSheet::createProject);

    SheetSupport::clearDefaultButtons(this);
    // Run after every control exists; it sets the controls to the defaults held in m_choices.
    refresh();
}

ProjectSetupSheet::~ProjectSetupSheet()
{
    // Closing moves the focus out of a field, which commits it: not into a sheet that is gone.
    m_screenCount->disconnect(this);
}

QMessageBox *ProjectSetupSheet::cancelAlert() const
{
    return m_cancelAlert;
}

QWidget *ProjectSetupSheet::makeTab(QWidget *content, const QString &title, const QString &symbol,
                                    const QColor &colour)
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(20, 0, 20, 20);
    outer->setSpacing(16);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 20, 0, 0);
    auto *icon = new QLabel(page);
    icon->setPixmap(symbolIcon(symbol, colour).pixmap(18, 18));
    titleRow->addWidget(icon);
    titleRow->addWidget(SheetSupport::label(title, TextStyle::headline, QFont::DemiBold, page));
    titleRow->addStretch();
    outer->addLayout(titleRow);
    // The content, built without a parent, is moved onto the page under the title row, and the
    // stretch keeps it at the top.
    content->setParent(page);
    outer->addWidget(content);
    outer->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes no parent here; addTab reparents it into the tab widget.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(page);
    return scroll;
}

QWidget *ProjectSetupSheet::makeBasicTab()
{
    auto *controls = new QWidget;
    auto *layout = new QVBoxLayout(controls);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    m_name = new QLineEdit(controls);
    m_name->setPlaceholderText(L10n::tr("Enter project name"));
    m_name->setAccessibleName(L10n::tr("Project Name"));
    layout->addWidget(SheetSupport::labelled(L10n::tr("Project Name"), m_name, controls));

    m_description = new DescriptionEdit(controls);
    m_description->setPlaceholderText(L10n::tr("Enter project description"));
    m_description->setAccessibleName(L10n::tr("Description"));
    m_description->setTabChangesFocus(true);
    layout->addWidget(SheetSupport::labelled(L10n::tr("Description"), m_description, controls));

    // Never shown, described or copied anywhere.
    m_password = new PasswordField(controls);
    m_password->setPlaceholderText(L10n::tr("Enter password for deploy mode"));
    m_password->setAccessibleName(L10n::tr("Password for Stallora Player app"));
    layout->addWidget(
        SheetSupport::labelled(L10n::tr("Password for Stallora Player app"), m_password, controls));
    layout->addWidget(
        SheetSupport::label(L10n::tr("Used by Stallora Player app to exit the kiosk mode"),
                            TextStyle::caption, QFont::Normal, controls, true));

    m_screenCount = new LocaleIntegerField(
        [](const QString &text, qint64 current) {
            // Parsed with the default locale at commit time, into the range the rules allow.
            return ProjectSetup::screenCount(text, current, QLocale());
        },
        controls);
    m_screenCount->setPlaceholderText(QStringLiteral("1"));
    m_screenCount->setMaximumWidth(50);
    m_screenCount->setAccessibleName(L10n::tr("Number of Screens"));
    layout->addWidget(SheetSupport::labelled(L10n::tr("Number of Screens"), m_screenCount, controls,
                                             Qt::AlignLeft));

    // Name and password edits call refresh so that Create's enabled state follows them; the
    // description changes nothing that refresh shows.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_choices.projectName = text;
        refresh();
    });
    connect(m_description, &QPlainTextEdit::textChanged, this,
            [this] { m_choices.projectDescription = m_description->toPlainText(); });
    connect(m_password, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_choices.deployPassword = text;
        refresh();
    });
    // Only committed values reach m_choices; createProject commits a pending one first.
    connect(m_screenCount, &LocaleIntegerField::valueCommitted, this,
            [this](qint64 count) { m_choices.numberOfScreens = count; });
    return controls;
}

QWidget *ProjectSetupSheet::makeResolutionTab()
{
    auto *controls = new QWidget;
    auto *layout = new QVBoxLayout(controls);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    m_orientation = new QButtonGroup(this);
    auto *orientationRow = new QHBoxLayout;
    orientationRow->setSpacing(0);
    // Button ids are indices into orientations, and the click handler checks them before use.
    for (int id = 0; id < int(orientations.size()); ++id) {
        const ScreenMode mode = orientations[id];
        QToolButton *button =
            segment(displayName(mode),
                    mode == ScreenMode::horizontal ? QStringLiteral("rectangle")
                                                   : QStringLiteral("rectangle.portrait"),
                    controls);
        m_orientation->addButton(button, id);
        orientationRow->addWidget(button);
    }
    orientationRow->addStretch();
    layout->addWidget(
        SheetSupport::labelled(L10n::tr("Screen Orientation"), orientationRow, controls));

    // Four segments: the landscape presets and the custom size, shown only while chosen.
    m_resolution = new QButtonGroup(this);
    auto *resolutionRow = new QHBoxLayout;
    resolutionRow->setSpacing(0);
    // Four blank segments; refresh gives each its title and hides those beyond the current segment
    // list.
    for (int id = 0; id < 4; ++id) {
        QToolButton *button = segment(QString(), QString(), controls);
        m_resolution->addButton(button, id);
        resolutionRow->addWidget(button);
    }
    resolutionRow->addStretch();
    m_summary = new QLabel(controls);
    m_summary->setTextFormat(Qt::PlainText);
    m_customButton = new QPushButton(controls);
    m_customButton->setFont(
        PlatformStyle::widgetFont(m_customButton->font(), TextStyle::callout, QFont::Normal));
    auto *summaryRow = new QHBoxLayout;
    summaryRow->addWidget(m_summary);
    summaryRow->addStretch();
    summaryRow->addWidget(m_customButton);
    auto *resolution = new QVBoxLayout;
    resolution->setSpacing(8);
    resolution->addLayout(resolutionRow);
    resolution->addLayout(summaryRow);
    layout->addWidget(SheetSupport::labelled(L10n::tr("Default Resolution"), resolution, controls));

    connect(m_orientation, &QButtonGroup::idClicked, this, [this](int id) {
        if (id < 0 || id >= int(orientations.size()))
            return;
        // selectMode changes nothing when the same orientation is clicked again; otherwise the
        // resolution becomes the new orientation's first preset.
        ProjectSetup::selectMode(m_choices, orientations[id]);
        refresh();
    });
    connect(m_resolution, &QButtonGroup::idClicked, this, [this](int id) {
        // Segments are rebuilt from the current choice, so id 3 stands for the custom resolution
        // already chosen and selects it again.
        const auto segments = ProjectSetup::resolutionSegments(m_choices.selectedResolution);
        if (id >= 0 && id < segments.size())
            m_choices.selectedResolution = segments[id].value;
        refresh();
    });
    connect(m_customButton, &QPushButton::clicked, this,
            &ProjectSetupSheet::showCustomResolutionSheet);
    return controls;
}

QWidget *ProjectSetupSheet::makeAdvancedTab()
{
    auto *controls = new QWidget;
    auto *layout = new QVBoxLayout(controls);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    m_autoSave = new QCheckBox(L10n::tr("Auto Save"), controls);
    m_showGrid = new QCheckBox(L10n::tr("Show Grid"), controls);
    m_snapToGrid = new QCheckBox(L10n::tr("Snap to Grid"), controls);
    m_gridSize = new QComboBox(controls);
    m_gridSize->setAccessibleName(L10n::tr("Grid Size"));
    // Each item carries its size as data, which refresh finds with findData; the items follow the
    // order of gridSizes, so an activated index maps straight to a size.
    for (const qint64 size : ProjectSetup::gridSizes)
        m_gridSize->addItem(QString::number(size) + QStringLiteral("px"), size);
    for (QWidget *control : {static_cast<QWidget *>(m_autoSave), static_cast<QWidget *>(m_showGrid),
                             static_cast<QWidget *>(m_snapToGrid)})
        layout->addWidget(control);
    layout->addWidget(m_gridSize, 0, Qt::AlignLeft);

    // The project's default background follows the selector at once, before the project is made.
    m_background =
        new BackgroundSelectorView({[this] { return m_choices.defaultBackground; },
                                    [this](const BackgroundStyle &style) {
                                        // m_choices keeps the same style, so createdProject later
                                        // puts it on the settings and on every new screen.
                                        m_choices.defaultBackground = style;
                                        m_manager->editProject([&](KioskProject &project) {
                                            project.settings.defaultBackground = style;
                                        });
                                    },
                                    QStringLiteral("projectSetup")},
                                   controls);
    layout->addWidget(m_background);

    // clicked comes only from the user, so the setChecked calls in refresh do not feed back here.
    connect(m_autoSave, &QCheckBox::clicked, this, [this](bool on) { m_choices.autoSave = on; });
    // Show Grid calls refresh because the grid size list is shown only while the grid is.
    connect(m_showGrid, &QCheckBox::clicked, this, [this](bool on) {
        m_choices.showGrid = on;
        refresh();
    });
    connect(m_snapToGrid, &QCheckBox::clicked, this,
            [this](bool on) { m_choices.snapToGrid = on; });
    connect(m_gridSize, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(ProjectSetup::gridSizes.size()))
            m_choices.gridSize = ProjectSetup::gridSizes[index];
    });
    return controls;
}

void ProjectSetupSheet::refresh()
{
    {
        const QSignalBlocker blocker(m_orientation);
        const auto mode =
            std::find(orientations.begin(), orientations.end(), m_choices.selectedMode);
        // A mode missing from orientations leaves both buttons unchecked.
        checkSegment(m_orientation, mode == orientations.end()
                                        ? std::nullopt
                                        : std::optional<int>(int(mode - orientations.begin())));
    }
    {
        const QSignalBlocker blocker(m_resolution);
        const auto segments = ProjectSetup::resolutionSegments(m_choices.selectedResolution);
        const QList<QAbstractButton *> buttons = m_resolution->buttons();
        // For a landscape preset three segments show and the fourth is hidden; for a custom size
        // all four show and the last is checked.
        for (int id = 0; id < buttons.size(); ++id) {
            QAbstractButton *button = m_resolution->button(id);
            const bool shown = id < segments.size();
            button->setText(shown ? segments[id].title : QString());
            button->setVisible(shown);
        }
        const auto selected = ProjectSetup::selectedSegment(segments, m_choices.selectedResolution);
        // A portrait preset matches no landscape segment, so none is checked.
        checkSegment(m_resolution, selected ? std::optional<int>(int(*selected)) : std::nullopt);
    }
    m_summary->setText(ProjectSetup::resolutionSummary(m_choices.selectedResolution));
    m_customButton->setText(m_choices.selectedResolution.isCustom ? L10n::tr("Edit...")
                                                                  : L10n::tr("Other..."));

    for (auto [toggle, on] :
         {std::pair{m_autoSave, m_choices.autoSave}, std::pair{m_showGrid, m_choices.showGrid},
          std::pair{m_snapToGrid, m_choices.snapToGrid}}) {
        const QSignalBlocker blocker(toggle);
        toggle->setChecked(on);
    }
    {
        const QSignalBlocker blocker(m_gridSize);
        // A grid size not in the list makes findData return -1, which leaves the list with no
        // current item.
        m_gridSize->setCurrentIndex(m_gridSize->findData(m_choices.gridSize));
        // Hidden, it keeps its value for when the grid is shown again.
        m_gridSize->setVisible(m_choices.showGrid);
    }
    // Written only when it differs, so a value the field already shows is not set again.
    if (m_screenCount->value() != m_choices.numberOfScreens)
        m_screenCount->setValue(m_choices.numberOfScreens);

    // Create follows canCreate: a name and a password that are each more than blanks.
    m_create->setEnabled(ProjectSetup::canCreate(m_choices));
}

void ProjectSetupSheet::showCustomResolutionSheet()
{
    // The mode is read when the custom sheet asks for it, not when the sheet opens.
    CustomResolutionSheet::present(
        this, [this] { return m_choices.selectedMode; },
        [this](const ScreenResolution &resolution) {
            m_choices.selectedResolution = resolution;
            refresh();
        });
}

void ProjectSetupSheet::createProject()
{
    // A screen count still being typed is committed before the choices are read.
    m_screenCount->commitPendingEdit();
    if (!ProjectSetup::canCreate(m_choices))
        return;
    const auto document = m_manager->currentDocument();
    // Built over the open document's project, or a fresh one, so whatever createdProject leaves
    // alone carries over.
    const KioskProject project = ProjectSetup::createdProject(
        document ? document->project : KioskProject::init(), m_choices);
    // Logged first: the write announces the project, and the log comes before that.
    AppLogger::shared().info(
        ProjectSetup::creationMessage(project.metadata.name, m_choices.numberOfScreens));
    // One write, so whoever watches the document sees only the finished project.
    m_manager->editProject([&](KioskProject &edited) { edited = project; },
                           DocumentStateManager::ProjectAnnouncement::newProject);
    accept();
}

void ProjectSetupSheet::reject()
{
    // A second Cancel or Escape while the alert is open raises it instead of making another.
    if (m_cancelAlert) {
        m_cancelAlert->raise();
        return;
    }
    auto *alert = new QMessageBox(this);
    // The alert deletes itself when closed, and open shows it without blocking.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->setIcon(QMessageBox::Warning);
    alert->setTextFormat(Qt::PlainText);
    alert->setWindowTitle(L10n::tr("Cancel Project Setup"));
    alert->setText(L10n::tr("Cancel Project Setup"));
    alert->setInformativeText(
        L10n::tr("Are you sure you want to cancel? This will close the document without saving."));
    QPushButton *cancelSetup =
        alert->addButton(L10n::tr("Cancel Setup"), QMessageBox::DestructiveRole);
    QPushButton *continueSetup =
        alert->addButton(L10n::tr("Continue Setup"), QMessageBox::RejectRole);
    // Return and Escape both keep the setup going; giving it up takes a click.
    alert->setDefaultButton(continueSetup);
    alert->setEscapeButton(continueSetup);
    // Only "Cancel Setup" is connected; "Continue Setup" just closes the alert and leaves the
    // sheet open.
    connect(cancelSetup, &QPushButton::clicked, this, &ProjectSetupSheet::cancelSetup);
    m_cancelAlert = alert;
    alert->open();
}

void ProjectSetupSheet::cancelSetup()
{
    // Emitted before closing; QDialog::reject closes the sheet directly, skipping this class's
    // reject and its alert.
    emit setupCancelled();
    QDialog::reject();
}
