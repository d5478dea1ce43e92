#include "app/stalloraapp.h"

#include "app/aboutwindow.h"
#include "app/documentwindow.h"
#include "app/launchanimationpresenter.h"
#include "app/recentdocuments.h"
#include "app/stalloracommands.h"
#include "app/updateview.h"
#include "app/welcomewindow.h"

#include "components/textareaeditorsheet.h"
#include "dialogs/preferencessheet.h"
#include "dialogs/projectsettingssheet.h"
#include "dialogs/projectsetupsheet.h"
#include "dialogs/screenspaletteview.h"
#include "editor/componentlibrarypaletteview.h"
#include "editor/contentview.h"
#include "inspector/inspectorpaletteview.h"
#include "inspector/sections/modernscreeninspectorcontent.h"
#include "inspector/stylepresetcommands.h"
#include "platform/l10n.h"
#include "platform/userdefaults.h"
#include "preview/kioskbuildview.h"
#include "preview/kioskdeployview.h"
#include "preview/kioskpreviewwindow.h"
#include "state/activedocumentbridge.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

const QString libraryId = QStringLiteral("componentLibrary");
const QString inspectorId = QStringLiteral("inspector");
const QString screensId = QStringLiteral("screens");
constexpr QSize librarySize(202, 698);
constexpr QSize inspectorSize(320, 740);
constexpr QSize screensSize(280, 500);

// The inspector's parts that are built outside its palette.
InspectorServices inspectorServices()
{
    InspectorServices services;
    services.screenInspector = [](const QUuid &screenId,
                                  const SectionContext &context) -> QWidget * {
        return new ModernScreenInspectorContent(screenId, context.manager);
    };
    StylePresetCommands::install(services);
    return services;
}

} // namespace

StalloraApp::StalloraApp(QObject *parent)
    : QObject(parent), m_documents(m_services), m_delegate(m_documents)
{
    m_services.openPalette = [this](const QString &id) { m_palettes.open(id); };
    m_services.togglePalette = [this](const QString &id) { m_palettes.toggle(id); };
    m_services.setAutosaveDelay = [this](double seconds) { m_documents.setAutosaveDelay(seconds); };
    m_services.deploySheet = [](QWidget *parent, const KioskProject &project,
                                const QString &documentPath) {
        auto *sheet = new KioskDeployView(project, parent);
        sheet->setDocumentPath(documentPath);
        return sheet;
    };
    m_services.buildSheet = [](QWidget *parent, const KioskProject &project) {
        return new KioskBuildView(project, parent);
    };
    // A fresh manager per request: an open preview stays open when the next one opens.
    m_services.openPreview = [](const KioskProject &project) {
        KioskPreviewManager manager;
        manager.openPreview(project);
    };
    m_services.projectSetupSheet = [](QWidget *parent,
                                      std::shared_ptr<DocumentStateManager> manager) -> QDialog * {
        auto *sheet = new ProjectSetupSheet(std::move(manager), parent);
        // Giving the setup up gives the new document up: the window it was opened in closes
        // unsaved, whichever window is active now.
        QObject::connect(sheet, &ProjectSetupSheet::setupCancelled, parent, [parent] {
            if (auto *window = qobject_cast<DocumentWindow *>(parent->window()))
                window->closeDiscardingChanges();
        });
        return sheet;
    };
    m_services.projectSettingsSheet = [](QWidget *parent,
                                         std::shared_ptr<DocumentStateManager> manager) {
        return new ProjectSettingsSheet(std::move(manager), parent);
    };
    m_services.preferencesSheet = [](QWidget *parent) { return new PreferencesSheet(parent); };
    m_services.textAreaEditorSheet = [](QWidget *parent, const PlacedComponent &component,
                                        std::function<void(const PlacedComponent &)> onSave) {
        return new TextAreaEditorSheet(component, std::move(onSave), parent);
    };
    registerScenes();
    m_palettes.addActionsToWindows(m_documents.commands().actions());
    // The About window is made once and kept; the menu's shortcuts work while it is in front.
    m_documents.commands().setShowAbout([this] {
        const bool made = AboutWindow::shared() != nullptr;
        AboutWindow *about = AboutWindow::showShared();
        if (!made)
            m_documents.commands().addTo(about);
    });
    connect(&m_documents, &DocumentController::lastDocumentClosed, this,
            &StalloraApp::lastDocumentClosed);
    connect(&m_palettes, &WindowRegistry::windowMade, this, &StalloraApp::preparePalette);
    connect(&m_palettes, &WindowRegistry::windowHidden, this, &StalloraApp::quitIfNothingIsOpen);
    // The palettes stay above the document window the user works in.
    connect(&ActiveDocumentBridge::shared(), &ActiveDocumentBridge::activeManagerChanged, this,
            &StalloraApp::followActiveDocument);
    connect(&m_documents, &DocumentController::windowCreated, this,
            &StalloraApp::placeFirstDocument);
    connect(&m_documents, &DocumentController::quitRequested, this, &StalloraApp::quitRequested);
    // Every document window starts the launch animation when it comes on screen, if nothing has.
    connect(&m_documents, &DocumentController::windowCreated, this, [this](DocumentWindow *window) {
        new LaunchAnimationPresenter(window, m_delegate);
        connect(window, &QObject::destroyed, this, &StalloraApp::followActiveDocument,
                Qt::QueuedConnection);
    });
}

StalloraApp::~StalloraApp()
{
    // A top-level window of its own; it would outlive the application otherwise.
    delete m_welcome;
}

void StalloraApp::registerScenes()
{
    m_palettes.registerScene({libraryId, L10n::tr("Components"), librarySize,
                              [] { return new ComponentLibraryPaletteView; }, true});
    m_palettes.registerScene({inspectorId, L10n::tr("Inspector"), inspectorSize,
                              [] { return new InspectorPaletteView(inspectorServices()); }, true});
    m_palettes.registerScene(
        {screensId, L10n::tr("Screens"), screensSize, [] { return new ScreensPaletteView; }});
}

void StalloraApp::launch(const QStringList &files)
{
    for (const QString &file : files)
        m_documents.openDocument(file);
    if (!m_documents.windows().isEmpty())
        return;
    // The user asked for a file, not a new project: they are left where another can be opened.
    if (!files.isEmpty())
        m_palettes.open(inspectorId);
    else if (shouldShowWelcome())
        showWelcome();
    else
        m_documents.newDocument();
}

bool StalloraApp::shouldShowWelcome() const
{
    if (UserDefaults::standard().boolean(QStringLiteral("hasSeenWelcome")))
        return false;
    return RecentDocuments::paths().isEmpty();
}

void StalloraApp::showWelcome()
{
    if (!m_welcome) {
        m_welcome = new WelcomeWindow;
        m_documents.commands().addTo(m_welcome);
        new LaunchAnimationPresenter(m_welcome, m_delegate);
        // "Get Started" never leaves the user without a window.
        connect(m_welcome, &WelcomeWindow::gettingStarted, this, [this] {
            if (m_documents.windows().isEmpty())
                m_documents.newDocument();
        });
        connect(m_welcome, &WelcomeWindow::closed, this, &StalloraApp::welcomeClosed);
    }
    m_welcome->show();
    m_welcome->raise();
    m_welcome->activateWindow();
}

WelcomeWindow *StalloraApp::welcomeWindow() const
{
    return m_welcome;
}

bool StalloraApp::hasWelcomeWindow() const
{
    return m_welcome && m_welcome->isVisible();
}

void StalloraApp::welcomeClosed()
{
    // The welcome window may still count as shown while it closes.
    if (m_documents.windows().isEmpty() && !hasVisiblePalette())
        emit quitRequested();
}

void StalloraApp::lastDocumentClosed()
{
    // The palettes carry the File menu; without one in view, the inspector (which shows that no
    // project is open) is where the user opens the next file from.
    if (!hasWelcomeWindow() && !hasVisiblePalette())
        m_palettes.open(inspectorId);
}

void StalloraApp::quitIfNothingIsOpen()
{
    if (m_documents.windows().isEmpty() && !hasWelcomeWindow() && !hasVisiblePalette())
        emit quitRequested();
}

bool StalloraApp::hasVisiblePalette() const
{
    const QList<QWidget *> palettes = m_palettes.windows();
    return std::any_of(palettes.cbegin(), palettes.cend(),
                       [](const QWidget *palette) { return palette->isVisible(); });
}

void StalloraApp::followActiveDocument()
{
    const QList<DocumentWindow *> &windows = m_documents.windows();
    const std::shared_ptr<DocumentStateManager> active =
        ActiveDocumentBridge::shared().activeManager();
    const auto found = std::find_if(windows.cbegin(), windows.cend(), [&](DocumentWindow *window) {
        return active && window->contentView()->documentManager() == active;
    });
    // While no document is active the palettes stay with the newest window.
    DocumentWindow *owner =
        found != windows.cend() ? *found : (windows.isEmpty() ? nullptr : windows.constLast());
    m_palettes.setOwner(owner);
}

void StalloraApp::measureDocumentWindow()
{
    const auto *owner = qobject_cast<const DocumentWindow *>(m_palettes.owner());
    if (!owner || !owner->isVisible())
        return;
    const QRect frame = owner->frameGeometry();
    const QRect client = owner->geometry();
    // Until the window manager has framed the window its margins are not known.
    if (frame != client)
        m_frameMargins = QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                  frame.right() - client.right(), frame.bottom() - client.bottom());
    // How far the toolbar reaches below the frame's top, and below the area's top where a window
    // manager keeps the window a little lower; a window the user moved further down is not
    // where a document window starts.
    const int depth = owner->contentView()->mapToGlobal(QPoint()).y() - frame.top();
    const int offset = frame.top() - owner->screen()->availableGeometry().top();
    m_documentChrome = depth + std::clamp(offset, 0, depth);
}

WindowGeometry::StartLayout StalloraApp::startLayout()
{
    measureDocumentWindow();
    const QWidget *owner = m_palettes.owner();
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return WindowGeometry::startLayout(
        screen->availableGeometry(),
        {librarySize.grownBy(m_frameMargins), screensSize.grownBy(m_frameMargins),
         inspectorSize.grownBy(m_frameMargins),
         DocumentWindow::minimumWindowSize.grownBy(m_frameMargins), m_documentChrome});
}

void StalloraApp::preparePalette(QWidget *palette, const QString &id)
{
    if (QLayout *layout = palette->layout())
        layout->setMenuBar(m_documents.addMenuBar(palette));
    // A place the user gave the palette comes back; otherwise it takes its first place.
    if (WindowGeometry::storedOrigin(UserDefaults::standard(), id))
        return;
    const WindowGeometry::StartLayout layout = startLayout();
    const QRect frame = id == libraryId     ? layout.library
                        : id == inspectorId ? layout.inspector
                                            : layout.screens;
    if (frame.isEmpty())
        return;
    palette->move(frame.topLeft());
    const int height = frame.height() - m_frameMargins.top() - m_frameMargins.bottom();
    if (palette->height() > height)
        palette->resize(palette->width(), std::max(height, palette->minimumHeight()));
}

void StalloraApp::placeFirstDocument(DocumentWindow *window)
{
    // Later windows are placed by the window manager, which keeps them from piling up.
    if (m_documents.windows() != QList<DocumentWindow *>{window})
        return;
    const WindowGeometry::StartLayout layout = startLayout();
    if (!layout.library.isEmpty())
        window->move(layout.document);
}
