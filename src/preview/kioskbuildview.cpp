/*
 * Runs a kiosk build from a sheet and follows it to the end. The constructor lays out a title, the
 * inherited middle area and a close button, and connects the manager's three state signals to
 * refresh. refresh reads the building flag, progress and status back from the manager and redraws
 * the sheet from them. The build itself begins from startBuild, one event-loop turn after the
 * click, and each change to the manager's log is passed on to showLog as it happens.
 */
#include "preview/kioskbuildview.h"

#include "components/platformstyle.h"
#include "deploy/kioskbuildmanager.h"
#include "platform/l10n.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

KioskBuildView::KioskBuildView(const KioskProject &project, QWidget *parent)
    : JobProgressSheet(parent), m_project(project), m_manager(new KioskBuildManager(this))
{
    setWindowTitle(L10n::tr("Build"));
    setFixedSize(sheetWidth, 400);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(sheetInset, sheetInset, sheetInset, sheetInset);
    column->setSpacing(20);
    column->setAlignment(Qt::AlignCenter);

    auto *title = new QLabel(L10n::tr("Build Kiosk Application"), this);
    QFont titleFont = PlatformStyle::textStyleFont(PlatformStyle::TextStyle::title2);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addWidget(middle(), 1);
    column->addWidget(closeButton(), 0, Qt::AlignHCenter);

    buildButton()->setText(L10n::tr("Build Application"));
    connect(buildButton(), &QPushButton::clicked, this, &KioskBuildView::startBuild);
    // All three state signals lead to the same refresh, which rereads every value from the
    // manager, so it makes no difference which signal fires first or how many fire together.
    for (auto signal :
         {&KioskBuildManager::isBuildingChanged, &KioskBuildManager::buildProgressChanged,
          &KioskBuildManager::buildStatusChanged})
        connect(m_manager, signal, this, &KioskBuildView::refresh);
    connect(m_manager, &KioskBuildManager::buildLogChanged, this,
            [this] { showLog(m_manager->buildLog()); });
    // Run once here so the sheet shows the manager's starting state before any signal has fired.
    refresh();
}

KioskBuildView::~KioskBuildView() = default;

void KioskBuildView::startBuild()
{
    // Tied to the sheet: a sheet closed before the build began leaves nothing to run.
    QTimer::singleShot(0, this, [this] { m_manager->build(m_project); });
}

void KioskBuildView::refresh()
{
    const bool building = m_manager->isBuilding();
    const double progress = m_manager->buildProgress();
    // The progress label and bar are redrawn on every refresh, including while idle, when the
    // building flag hides the bar.
    showProgress(building, progress, L10n::tr("Building... %1%", percentage(progress)));
    showStatus(m_manager->buildStatus(), {.idle = L10n::tr("Ready to build your kiosk application"),
                                          .success = L10n::tr("Build completed successfully!"),
                                          .failurePrefix = L10n::tr("Build failed: ")});
    // Disabled while a build runs, so the button cannot queue a second build on the same manager.
    buildButton()->setEnabled(!building);
}
