/*
 * Runs a kiosk deployment from a sheet, with one action button that does two jobs. The constructor
 * stacks an icon, a wrapping title, numbered instruction lines and the inherited middle area, then
 * sends every manager state signal to refresh. refresh derives the progress, the status text,
 * whether the instructions show, and the button's label and enabled state from the manager alone.
 * runAction reads the same status, so the button either asks for a folder and deploys, or, after a
 * success, reveals the bundle's folder. The folder dialog and the file-manager step are held as
 * function objects that a caller can replace.
 */
#include "preview/kioskdeployview.h"

#include "components/longestline.h"
#include "components/platformstyle.h"
#include "deploy/kioskdeploymanager.h"
#include "platform/applogger.h"
#include "platform/dialogfolders.h"
#include "platform/l10n.h"
#include "platform/symbolcatalog.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// Returns the first selected path on Accept and an empty string on cancel; value(0) also gives an
// empty string when nothing is selected.
QString chooseFolderWithDialog(QWidget *parent, const QString &startFolder)
{
    QFileDialog dialog(parent, L10n::tr("Select destination folder for deployment"), startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::Accept, L10n::tr("Deploy"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Empty here means no folder was chosen, which generateContent treats as cancel.
    return dialog.selectedFiles().value(0);
}

void revealInFileManager(const QString &folder)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return;
    // The button then does nothing; the terminal says why, once a run.
    static bool told = false;
    // std::exchange sets the flag and hands back its old value, so only the first failure in a
    // process logs a warning and every later one returns silently.
    if (std::exchange(told, true))
        return;
    AppLogger::shared().warning(u"Reveal Folder could not show " + folder +
                                u": no file manager could be started. Install xdg-utils and a "
                                u"file manager to use it.");
}

// The player's badge: a play symbol on a rounded blue tile.
QPixmap playerIcon(int side)
{
    // Drawn at twice the logical size with a device pixel ratio of 2, so an 80-pixel badge is a
    // 160×160 pixmap that stays sharp on high-density screens.
    const qreal ratio = 2;
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, side);
    fill.setColorAt(0, QColor(0x4F, 0xA3, 0xFF));
    fill.setColorAt(1, PlatformStyle::blue);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // Corner radius and symbol size follow the side: for side 80 the radius is 17.6 and the symbol
    // 48, centred at (40, 40).
    painter.drawPath(PlatformStyle::roundedRect(QRectF(0, 0, side, side), side * 0.22));
    SymbolCatalog::shared().draw(&painter, QStringLiteral("play.fill"), side * 0.6,
                                 SymbolWeight::regular, Qt::white, QPointF(side / 2.0, side / 2.0));
    return pixmap;
}

QLabel *secondaryText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text, so a project name containing markup characters shows literally rather than as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, PlatformStyle::secondary());
    label->setPalette(palette);
    return label;
}

} // namespace

KioskDeployView::KioskDeployView(const KioskProject &project, QWidget *parent,
                                 FolderChooser chooseFolder, FolderRevealer revealFolder)
    : JobProgressSheet(parent), m_project(project), m_manager(new KioskDeployManager(this)),
      m_chooseFolder(chooseFolder ? std::move(chooseFolder) : chooseFolderWithDialog),
      m_revealFolder(revealFolder ? std::move(revealFolder) : revealInFileManager)
{
    setWindowTitle(L10n::tr("Deploy"));
    setFixedSize(sheetWidth, 490);

    // The side insets are kept by each part below but the title: set in a wider face than the
    // sheet was drawn for, the title line is longer than the space between them and would wrap,
    // so it may reach into them.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, sheetInset, 0, sheetInset);
    column->setSpacing(20);
    column->setAlignment(Qt::AlignCenter);

    auto *icon = new QLabel(this);
    icon->setPixmap(playerIcon(80));
    icon->setFixedSize(80, 80);
    column->addWidget(icon, 0, Qt::AlignHCenter);

    m_title = new QLabel(L10n::tr("Deploy your kiosk project with Stallora Player"), this);
    QFont titleFont = PlatformStyle::textStyleFont(PlatformStyle::TextStyle::title2);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);

    // The side insets left off the column are put back on the middle area only.
    middle()->setContentsMargins(sheetInset, 0, sheetInset, 0);
    column->addWidget(middle());
    column->addWidget(closeButton(), 0, Qt::AlignHCenter);

    // Built after the initializer list has stored m_project, since the third line reads the
    // project's name; it must also come before refresh, which reads m_instructions.
    addAboveStatus(makeInstructions());

    connect(actionButton(), &QPushButton::clicked, this, &KioskDeployView::runAction);
    for (auto signal :
         {&KioskDeployManager::isDeployingChanged, &KioskDeployManager::deployProgressChanged,
          &KioskDeployManager::deployStatusChanged})
        connect(m_manager, signal, this, &KioskDeployView::refresh);
    connect(m_manager, &KioskDeployManager::deployLogChanged, this,
            [this] { showLog(m_manager->deployLog()); });
    // Sets the button's label and enabled state and the instructions' visibility before any
    // manager signal arrives.
    refresh();
}

KioskDeployView::~KioskDeployView() = default;

// Before the first deployment the outcome area tells what deploying makes.
QWidget *KioskDeployView::makeInstructions()
{
    m_instructions = new QWidget(outcomeArea());
    auto *lines = new QVBoxLayout(m_instructions);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);
    // The name as stored: the bundle's own name is cleaned, this line is not.
    m_bundleNameLine = secondaryText(
        L10n::tr("3. It will create a bundle file named (%1.bundle)").arg(m_project.metadata.name),
        m_instructions);
    const QList<QLabel *> instructionLines{
        secondaryText(L10n::tr("1. Download 'Stallora Player' from the Help menu"), m_instructions),
        secondaryText(L10n::tr("2. Click \u2018Generate Content\u2026\u2019 and choose any folder"),
                      m_instructions),
        m_bundleNameLine,
        secondaryText(L10n::tr("4. Read the generated ReadMe file"), m_instructions),
    };
    for (QLabel *line : instructionLines)
        lines->addWidget(line);
    fitToLongestLine(m_instructions, instructionLines, 0, contentWidth);
    return m_instructions;
}

void KioskDeployView::refresh()
{
    const bool deploying = m_manager->isDeploying();
    const double progress = m_manager->deployProgress();
    showProgress(deploying, progress, L10n::tr("Deploying... %1%", percentage(progress)));

    const DeployStatus status = m_manager->deployStatus();
    // The instructions show only while idle, so they disappear for good once a deployment has
    // succeeded or failed.
    m_instructions->setVisible(status.kind == DeployStatus::Kind::idle);
    showStatus(status, {.success = L10n::tr("Deployment completed successfully!"),
                        .failurePrefix = L10n::tr("Deployment failed: ")});

    // A finished deployment is the sheet's last: the button only reveals its folder.
    if (status.kind == DeployStatus::Kind::success) {
        actionButton()->setText(L10n::tr("Reveal Folder"));
        actionButton()->setEnabled(true);
    } else {
        actionButton()->setText(L10n::tr("Generate Content..."));
        // Disabled while deploying and enabled again after a failure, so another folder can be
        // tried.
        actionButton()->setEnabled(!deploying);
    }
}

void KioskDeployView::runAction()
{
    // The same status test that refresh uses for the label, so the button's effect always matches
    // what it says.
    if (m_manager->deployStatus().kind == DeployStatus::Kind::success)
        revealFolder();
    else
        generateContent();
}

void KioskDeployView::generateContent()
{
    // generateContent is public, so this check stops a second deployment even when it is called
    // directly rather than through a disabled button.
    if (m_manager->isDeploying())
        return;
    const QString folder = m_chooseFolder(
        this, DialogFolders::startFolder(DialogFolders::Dialog::deployDestination, m_documentPath));
    // On cancel nothing is remembered and the manager is left alone.
    if (folder.isEmpty())
        return;
    // Only a folder that was actually chosen is stored for the next folder dialog, and it is
    // stored before the deployment starts.
    DialogFolders::remember(DialogFolders::Dialog::deployDestination, folder);
    m_manager->deploy(m_project, folder);
}

void KioskDeployView::revealFolder()
{
    const QUrl bundle = m_manager->destinationUrl();
    // No folder is revealed unless the destination is a local file URL; an empty URL, as before
    // any deployment, is not one.
    if (!bundle.isLocalFile())
        return;
    // The folder the user chose, which holds the bundle and the ReadMe beside it.
    m_revealFolder(QFileInfo(bundle.toLocalFile()).absolutePath());
}
