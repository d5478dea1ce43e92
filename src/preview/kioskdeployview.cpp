#include "preview/kioskdeployview.h"

#include "components/longestline.h"
#include "components/platformstyle.h"
#include "components/prominentbutton.h"
#include "components/symbolicon.h"
#include "deploy/kioskdeploymanager.h"
#include "platform/applogger.h"
#include "platform/dialogfolders.h"
#include "platform/l10n.h"
#include "platform/symbolcatalog.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

const QColor successGreen{0x34, 0xC7, 0x59};
constexpr int sheetInset = 40;
// The sheet's width less its insets.
constexpr int contentWidth = 500 - 2 * sheetInset;

QString chooseFolderWithDialog(QWidget *parent, const QString &startFolder)
{
    QFileDialog dialog(parent, L10n::tr("Select destination folder for deployment"), startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::Accept, L10n::tr("Deploy"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void revealInFileManager(const QString &folder)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return;
    // The button then does nothing; the terminal says why, once a run.
    static bool told = false;
    if (std::exchange(told, true))
        return;
    AppLogger::shared().warning(u"Reveal Folder could not show " + folder +
                                u": no file manager could be started. Install xdg-utils and a "
                                u"file manager to use it.");
}

// The player's badge: a play symbol on a rounded blue tile.
QPixmap playerIcon(int side)
{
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
    painter.drawPath(PlatformStyle::roundedRect(QRectF(0, 0, side, side), side * 0.22));
    SymbolCatalog::shared().draw(&painter, QStringLiteral("play.fill"), side * 0.6,
                                 SymbolWeight::regular, Qt::white, QPointF(side / 2.0, side / 2.0));
    return pixmap;
}

QLabel *secondaryText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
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
    : QDialog(parent), m_project(project), m_manager(new KioskDeployManager(this)),
      m_chooseFolder(chooseFolder ? std::move(chooseFolder) : chooseFolderWithDialog),
      m_revealFolder(revealFolder ? std::move(revealFolder) : revealInFileManager)
{
    setWindowTitle(L10n::tr("Deploy"));
    setFixedSize(contentWidth + 2 * sheetInset, 490);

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

    m_middle = new QStackedWidget(this);
    m_middle->setContentsMargins(sheetInset, 0, sheetInset, 0);
    column->addWidget(m_middle);

    // While deploying: the bar, the percentage and the log.
    m_progressArea = new QWidget(m_middle);
    auto *progress = new QVBoxLayout(m_progressArea);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->setSpacing(16);
    progress->addStretch();
    m_progressBar = new QProgressBar(m_progressArea);
    m_progressBar->setRange(0, 1000);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedWidth(300);
    progress->addWidget(m_progressBar, 0, Qt::AlignHCenter);
    m_percentage = secondaryText(QString(), m_progressArea);
    m_percentage->setAlignment(Qt::AlignCenter);
    progress->addWidget(m_percentage);
    // New lines are added below without scrolling: the user may be reading an earlier one.
    m_log = new QListWidget(m_progressArea);
    m_log->setFixedHeight(100);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setSelectionMode(QAbstractItemView::NoSelection);
    m_log->setFocusPolicy(Qt::NoFocus);
    m_log->setUniformItemSizes(true);
    m_log->setFont(PlatformStyle::textStyleFont(PlatformStyle::TextStyle::caption));
    QPalette logPalette = m_log->palette();
    logPalette.setColor(QPalette::Text, PlatformStyle::secondary());
    m_log->setPalette(logPalette);
    progress->addWidget(m_log);
    progress->addStretch();
    m_middle->addWidget(m_progressArea);

    // Otherwise: the instructions or the outcome, and the action button.
    m_outcomeArea = new QWidget(m_middle);
    auto *outcomeColumn = new QVBoxLayout(m_outcomeArea);
    outcomeColumn->setContentsMargins(0, 0, 0, 0);
    outcomeColumn->setSpacing(16);
    outcomeColumn->addStretch();

    m_instructions = new QWidget(m_outcomeArea);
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
    outcomeColumn->addWidget(m_instructions, 0, Qt::AlignHCenter);

    m_outcome = new QWidget(m_outcomeArea);
    auto *outcomeRow = new QHBoxLayout(m_outcome);
    outcomeRow->setContentsMargins(0, 0, 0, 0);
    outcomeRow->setSpacing(6);
    m_outcomeSymbol = new QLabel(m_outcome);
    m_outcomeText = new QLabel(m_outcome);
    m_outcomeText->setTextFormat(Qt::PlainText);
    m_outcomeText->setWordWrap(true);
    outcomeRow->addWidget(m_outcomeSymbol, 0, Qt::AlignTop);
    outcomeRow->addWidget(m_outcomeText, 1);
    outcomeColumn->addWidget(m_outcome, 0, Qt::AlignHCenter);

    m_actionButton = new QPushButton(m_outcomeArea);
    m_actionButton->setAutoDefault(false);
    ProminentButton::apply(m_actionButton);
    outcomeColumn->addWidget(m_actionButton, 0, Qt::AlignHCenter);
    outcomeColumn->addStretch();
    m_middle->addWidget(m_outcomeArea);

    m_closeButton = new QPushButton(L10n::tr("Close"), this);
    m_closeButton->setAutoDefault(false);
    column->addWidget(m_closeButton, 0, Qt::AlignHCenter);

    connect(m_actionButton, &QPushButton::clicked, this, &KioskDeployView::runAction);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    for (auto signal :
         {&KioskDeployManager::isDeployingChanged, &KioskDeployManager::deployProgressChanged,
          &KioskDeployManager::deployStatusChanged})
        connect(m_manager, signal, this, &KioskDeployView::refresh);
    connect(m_manager, &KioskDeployManager::deployLogChanged, this, &KioskDeployView::refreshLog);
    refresh();
}

KioskDeployView::~KioskDeployView() = default;

void KioskDeployView::refresh()
{
    const bool deploying = m_manager->isDeploying();
    m_middle->setCurrentWidget(deploying ? m_progressArea : m_outcomeArea);

    const double progress = m_manager->deployProgress();
    m_progressBar->setValue(qRound(std::clamp(progress, 0.0, 1.0) * 1000));
    m_percentage->setText(L10n::tr("Deploying... %1%", percentage(progress)));

    const DeployStatus status = m_manager->deployStatus();
    m_instructions->setVisible(status.kind == DeployStatus::Kind::idle);
    const bool ended =
        status.kind == DeployStatus::Kind::success || status.kind == DeployStatus::Kind::failed;
    m_outcome->setVisible(ended);
    if (status.kind == DeployStatus::Kind::success) {
        m_outcomeSymbol->setPixmap(
            symbolIcon(QStringLiteral("checkmark.circle"), successGreen, 16).pixmap(16, 16));
        m_outcomeText->setText(L10n::tr("Deployment completed successfully!"));
        m_outcomeText->setStyleSheet(QStringLiteral("color: %1;").arg(successGreen.name()));
    } else if (status.kind == DeployStatus::Kind::failed) {
        m_outcomeSymbol->setPixmap(
            symbolIcon(QStringLiteral("xmark.circle"), PlatformStyle::red, 16).pixmap(16, 16));
        m_outcomeText->setText(L10n::tr("Deployment failed: ") + status.message);
        m_outcomeText->setStyleSheet(QStringLiteral("color: %1;").arg(PlatformStyle::red.name()));
    }
    fitToLongestLine(m_outcome, {m_outcomeText}, 16 + m_outcome->layout()->spacing(), contentWidth);

    // A finished deployment is the sheet's last: the button only reveals its folder.
    if (status.kind == DeployStatus::Kind::success) {
        m_actionButton->setText(L10n::tr("Reveal Folder"));
        m_actionButton->setEnabled(true);
    } else {
        m_actionButton->setText(L10n::tr("Generate Content..."));
        m_actionButton->setEnabled(!deploying);
    }
}

void KioskDeployView::refreshLog()
{
    const QStringList log = m_manager->deployLog();
    // Lines only come at the end; anything else (a new deployment's empty log) starts over.
    const int shown = m_log->count();
    if (log.size() < shown || (shown > 0 && m_log->item(shown - 1)->text() != log.at(shown - 1)))
        m_log->clear();
    for (qsizetype i = m_log->count(); i < log.size(); ++i)
        m_log->addItem(log.at(i));
}

void KioskDeployView::runAction()
{
    if (m_manager->deployStatus().kind == DeployStatus::Kind::success)
        revealFolder();
    else
        generateContent();
}

void KioskDeployView::generateContent()
{
    if (m_manager->isDeploying())
        return;
    const QString folder = m_chooseFolder(
        this, DialogFolders::startFolder(DialogFolders::Dialog::deployDestination, m_documentPath));
    if (folder.isEmpty())
        return;
    DialogFolders::remember(DialogFolders::Dialog::deployDestination, folder);
    m_manager->deploy(m_project, folder);
}

void KioskDeployView::revealFolder()
{
    const QUrl bundle = m_manager->destinationUrl();
    if (!bundle.isLocalFile())
        return;
    // The folder the user chose, which holds the bundle and the ReadMe beside it.
    m_revealFolder(QFileInfo(bundle.toLocalFile()).absolutePath());
}
