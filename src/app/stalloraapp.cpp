#include "app/stalloraapp.h"

#include "app/aboutwindow.h"
#include "app/documentwindow.h"
#include "app/launchanimationpresenter.h"
#include "app/recentdocuments.h"
#include "app/stalloracommands.h"
#include "app/updateview.h"
#include "app/welcomewindow.h"

#include "components/textareaeditorsheet.h"
#include "deploy/kioskbuildview.h"
#include "deploy/kioskdeployview.h"
#include "deploy/kioskpreviewwindow.h"
#include "dialogs/preferencessheet.h"
#include "dialogs/projectsettingssheet.h"
#include "dialogs/projectsetupsheet.h"
#include "dialogs/screenspaletteview.h"
#include "editor/componentlibrarypaletteview.h"
#include "inspector/inspectorpaletteview.h"
#include "inspector/sections/modernscreeninspectorcontent.h"
#include "inspector/stylepresetcommands.h"
#include "platform/l10n.h"
#include "platform/userdefaults.h"

#include <QWidget>

namespace {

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
    m_services.palettes = &m_palettes;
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
    m_services.projectSetupSheet = [](QWidget *parent, DocumentBinding &binding) -> QDialog * {
        return new ProjectSetupSheet(binding, parent);
    };
    m_services.projectSettingsSheet = [](QWidget *parent, DocumentBinding &binding,
                                         std::shared_ptr<DocumentStateManager> manager) {
        return new ProjectSettingsSheet(binding, std::move(manager), parent);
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
    connect(&m_documents, &DocumentController::quitRequested, this, &StalloraApp::quitRequested);
    // Every document window starts the launch animation when it comes on screen, if nothing has.
    connect(&m_documents, &DocumentController::windowCreated, this,
            [this](DocumentWindow *window) { new LaunchAnimationPresenter(window, m_delegate); });
}

StalloraApp::~StalloraApp()
{
    // A top-level window of its own; it would outlive the application otherwise.
    delete m_welcome;
}

void StalloraApp::registerScenes()
{
    m_palettes.registerScene({QStringLiteral("componentLibrary"), L10n::tr("Components"),
                              QSize(202, 698), Qt::TopLeftCorner,
                              [] { return new ComponentLibraryPaletteView; }, true});
    m_palettes.registerScene({QStringLiteral("inspector"), L10n::tr("Inspector"), QSize(320, 740),
                              Qt::TopRightCorner,
                              [] { return new InspectorPaletteView(inspectorServices()); }, true});
    m_palettes.registerScene({QStringLiteral("screens"), L10n::tr("Screens"), QSize(280, 500),
                              Qt::TopLeftCorner, [] { return new ScreensPaletteView; }});
}

void StalloraApp::launch(const QStringList &files)
{
    if (!files.isEmpty()) {
        for (const QString &file : files)
            m_documents.openDocument(file);
    } else if (shouldShowWelcome()) {
        showWelcome();
    }
    if (m_documents.windows().isEmpty() && !hasWelcomeWindow())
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
    if (m_documents.windows().isEmpty())
        emit quitRequested();
}

void StalloraApp::lastDocumentClosed()
{
    if (!hasWelcomeWindow())
        emit quitRequested();
}
