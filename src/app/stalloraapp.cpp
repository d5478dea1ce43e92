#include "app/stalloraapp.h"

#include "app/stalloracommands.h"

#include "components/textareaeditorsheet.h"
#include "deploy/kioskdeployview.h"
#include "deploy/kioskpreviewwindow.h"
#include "dialogs/preferencessheet.h"
#include "dialogs/projectsettingssheet.h"
#include "dialogs/projectsetupsheet.h"
#include "dialogs/screenspaletteview.h"
#include "editor/componentlibrarypaletteview.h"
#include "inspector/inspectorpaletteview.h"
#include "platform/l10n.h"

#include <QWidget>

StalloraApp::StalloraApp(QObject *parent)
    : QObject(parent), m_documents(m_services), m_delegate(m_documents)
{
    m_services.palettes = &m_palettes;
    m_services.setAutosaveDelay = [this](double seconds) { m_documents.setAutosaveDelay(seconds); };
    m_services.deploySheet = [](QWidget *parent, const KioskProject &project) {
        return new KioskDeployView(project, parent);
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
    connect(&m_documents, &DocumentController::lastDocumentClosed, this,
            &StalloraApp::lastDocumentClosed);
    connect(&m_documents, &DocumentController::quitRequested, this, &StalloraApp::quitRequested);
}

StalloraApp::~StalloraApp() = default;

void StalloraApp::registerScenes()
{
    m_palettes.registerScene({QStringLiteral("componentLibrary"), L10n::tr("Components"),
                              QSize(202, 698), Qt::TopLeftCorner,
                              [] { return new ComponentLibraryPaletteView; }, true});
    m_palettes.registerScene({QStringLiteral("inspector"), L10n::tr("Inspector"), QSize(320, 740),
                              Qt::TopRightCorner, [] { return new InspectorPaletteView; }, true});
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
    return false;
}

void StalloraApp::showWelcome() {}

bool StalloraApp::hasWelcomeWindow() const
{
    return false;
}

void StalloraApp::lastDocumentClosed()
{
    if (!hasWelcomeWindow())
        emit quitRequested();
}
