/*
 * Shows and edits one screen of the current document, found by its id through the
 * DocumentStateManager. Each setter copies the screen from screenForEdit, changes one field and
 * passes it to write, which hands it to the manager and then runs refresh. Refresh also runs on
 * every currentDocumentChanged signal. It hides the content when the screen is gone, keeps the
 * last screen it saw in m_lastSeen for later edits, and rebuilds the resolution list only when the
 * offered resolutions change.
 */
#include "inspector/sections/modernscreeninspectorcontent.h"

#include "inspector/inspectorcontextheader.h"
#include "inspector/inspectorsection.h"
#include "platform/l10n.h"
#include "state/documentstatemanager.h"
#include "widgets/backgroundselectorview.h"
#include "widgets/widgetstyle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

ModernScreenInspectorContent::ModernScreenInspectorContent(
    const QUuid &screenId, std::shared_ptr<DocumentStateManager> manager, QWidget *parent)
    : QWidget(parent), m_screenId(screenId), m_manager(std::move(manager))
{
    // This is taken before any widget exists, so screenForEdit has a fallback even if the first
    // refresh no longer finds the screen.
    m_lastSeen = currentScreen();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget(this);
    outer->addWidget(m_content);
    outer->addStretch();

    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_header = new InspectorContextHeader(QStringLiteral("rectangle.on.rectangle"), QString(),
                                          L10n::tr("Screen"), m_content);
    column->addWidget(m_header);

    auto *settings =
        new InspectorSection(L10n::tr("Screen Settings"), QStringLiteral("gearshape"), m_content);
    QVBoxLayout *rows = settings->contentLayout();
    rows->setSpacing(12);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(WidgetStyle::caption(L10n::tr("Name"), settings));
    m_name = new QLineEdit(settings);
    m_name->setPlaceholderText(L10n::tr("Screen Name"));
    nameRow->addWidget(m_name, 1);
    rows->addLayout(nameRow);
    auto *resolutionRow = new QHBoxLayout;
    resolutionRow->addWidget(WidgetStyle::caption(L10n::tr("Resolution"), settings));
    m_resolution = new QComboBox(settings);
    m_resolution->setAccessibleName(L10n::tr("Resolution"));
    m_resolution->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_resolution->setMinimumContentsLength(12);
    resolutionRow->addWidget(m_resolution, 1);
    rows->addLayout(resolutionRow);
    column->addWidget(settings);

    auto *backgroundCard =
        new InspectorSection(L10n::tr("Background"), QStringLiteral("photo"), m_content);
    // The selector reads and writes the background through this screen's own edit path, so its
    // changes go through write and refresh like the name's.
    m_background = new BackgroundSelectorView(
        BackgroundSelectorView::Binding{
            [this] { return screenForEdit().background; },
            [this](const BackgroundStyle &background) { setBackground(background); },
            QVariant::fromValue(m_screenId)},
        backgroundCard);
    backgroundCard->contentLayout()->addWidget(m_background);
    column->addWidget(backgroundCard);

    connect(m_name, &QLineEdit::textEdited, this, &ModernScreenInspectorContent::setName);
    // `activated`, not `currentIndexChanged`: only the user's choices write.
    connect(m_resolution, &QComboBox::activated, this, [this](int index) {
        // Guards against -1 and against an index the current offer no longer covers.
        if (index >= 0 && index < m_offered.size())
            setResolution(m_offered.at(index));
    });
    connect(m_manager.get(), &DocumentStateManager::currentDocumentChanged, this,
            &ModernScreenInspectorContent::refresh);
    refresh();
}

ModernScreenInspectorContent::~ModernScreenInspectorContent()
{
    // Keeps a document change during teardown from calling refresh on half-destroyed widgets.
    disconnect(m_manager.get(), nullptr, this, nullptr);
}

std::optional<KioskScreen> ModernScreenInspectorContent::currentScreen() const
{
    // Without a document there is no screen to find; otherwise the first screen whose id matches
    // is returned.
    const std::optional<StalloraDocument> document = m_manager->currentDocument();
    if (!document)
        return std::nullopt;
    for (const KioskScreen &screen : document->project.screens)
        if (screen.id == m_screenId)
            return screen;
    return std::nullopt;
}

// Traced: the name "XGA" with 1024 and 768 gives "XGA (1024×768)".
QString ModernScreenInspectorContent::resolutionLabel(const ScreenResolution &resolution)
{
    // One substitution pass: a name holding "%1" stays as it is.
    return L10n::tr("%1 (%2×%3)")
        .arg(resolution.name, QString::number(resolution.width),
             QString::number(resolution.height));
}

KioskScreen ModernScreenInspectorContent::screenForEdit() const
{
    if (std::optional<KioskScreen> screen = currentScreen())
        return *screen;
    // When the screen was never seen, a screen holding only the id stands in, so a setter always
    // has something to change.
    return m_lastSeen.value_or(KioskScreen{.id = m_screenId});
}

void ModernScreenInspectorContent::setName(const QString &text)
{
    KioskScreen screen = screenForEdit();
    // An emptied field stores "Untitled Screen" rather than an empty name.
    screen.name = text.isEmpty() ? L10n::tr("Untitled Screen") : text;
    write(screen);
}

void ModernScreenInspectorContent::setResolution(const ScreenResolution &resolution)
{
    KioskScreen screen = screenForEdit();
    screen.resolution = resolution;
    write(screen);
}

void ModernScreenInspectorContent::setBackground(const BackgroundStyle &background)
{
    KioskScreen screen = screenForEdit();
    screen.background = background;
    write(screen);
}

void ModernScreenInspectorContent::write(const KioskScreen &screen)
{
    // The editing state drops an edit of a screen its document no longer holds.
    m_manager->updateScreen(screen);
    // Shown again even when nothing was written: an emptied field shows the stored name.
    refresh();
}

void ModernScreenInspectorContent::refresh()
{
    const std::optional<KioskScreen> screen = currentScreen();
    // m_lastSeen is kept while the content is hidden, so the last values stay ready if the screen
    // comes back.
    m_content->setVisible(screen.has_value());
    if (!screen)
        return;
    m_lastSeen = screen;

    m_header->setContent(QStringLiteral("rectangle.on.rectangle"), screen->name,
                         L10n::tr("Screen"));
    // Only a different text replaces the field's, so the cursor stays where the user types.
    if (m_name->text() != screen->name)
        m_name->setText(screen->name);

    const std::optional<StalloraDocument> document = m_manager->currentDocument();
    // The offer depends on the screen's resolution mode plus the project's custom resolutions;
    // with no document, no custom ones are added.
    const QList<ScreenResolution> offered = ScreenResolution::available(
        screen->resolution.mode,
        document ? document->project.settings.customResolutions : QList<ScreenResolution>());
    // The blocker silences the picker's signals while it is cleared, filled and set, so other
    // listeners see no index changes from this code.
    const QSignalBlocker blocker(m_resolution);
    // Rebuilt only when the offer changes, so an open list is left alone.
    if (offered != m_offered) {
        m_offered = offered;
        m_resolution->clear();
        for (const ScreenResolution &resolution : offered)
            m_resolution->addItem(resolutionLabel(resolution), QVariant::fromValue(resolution));
    }
    // A resolution that is not in the offer gives index -1, which leaves the picker with no
    // selection.
    m_resolution->setCurrentIndex(int(m_offered.indexOf(screen->resolution)));
}
