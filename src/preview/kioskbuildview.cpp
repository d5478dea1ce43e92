#include "preview/kioskbuildview.h"

#include "components/platformstyle.h"
#include "components/prominentbutton.h"
#include "components/symbolicon.h"
#include "deploy/kioskbuildmanager.h"
#include "platform/l10n.h"
#include "preview/kioskdeployview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The sheet's width less its insets.
constexpr int contentWidth = 500 - 2 * 40;
constexpr int symbolSide = 16;

void setTextColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

KioskBuildView::KioskBuildView(const KioskProject &project, QWidget *parent)
    : QDialog(parent), m_project(project), m_manager(new KioskBuildManager(this))
{
    setWindowTitle(L10n::tr("Build"));
    setFixedSize(500, 400);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(20);
    column->setAlignment(Qt::AlignCenter);

    auto *title = new QLabel(L10n::tr("Build Kiosk Application"), this);
    QFont titleFont = PlatformStyle::textStyleFont(PlatformStyle::TextStyle::title2);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    m_middle = new QStackedWidget(this);
    column->addWidget(m_middle, 1);

    // While building: the bar, the percentage and the log.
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
    m_percentage = new QLabel(m_progressArea);
    m_percentage->setTextFormat(Qt::PlainText);
    m_percentage->setAlignment(Qt::AlignCenter);
    setTextColour(m_percentage, QPalette::WindowText, PlatformStyle::secondary());
    progress->addWidget(m_percentage);
    m_log = new QListWidget(m_progressArea);
    m_log->setFixedHeight(100);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setSelectionMode(QAbstractItemView::NoSelection);
    m_log->setFocusPolicy(Qt::NoFocus);
    m_log->setUniformItemSizes(true);
    m_log->setFont(PlatformStyle::textStyleFont(PlatformStyle::TextStyle::caption));
    setTextColour(m_log, QPalette::Text, PlatformStyle::secondary());
    progress->addWidget(m_log);
    progress->addStretch();
    m_middle->addWidget(m_progressArea);

    // Otherwise: the state line and the button that starts a build.
    m_outcomeArea = new QWidget(m_middle);
    auto *outcomeColumn = new QVBoxLayout(m_outcomeArea);
    outcomeColumn->setContentsMargins(0, 0, 0, 0);
    outcomeColumn->setSpacing(16);
    outcomeColumn->addStretch();

    m_status = new QWidget(m_outcomeArea);
    auto *statusRow = new QHBoxLayout(m_status);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(6);
    m_statusSymbol = new QLabel(m_status);
    m_statusSymbol->setFixedSize(symbolSide, symbolSide);
    m_statusText = new QLabel(m_status);
    // A failure's message may come from anywhere: it is shown as it is, never as markup.
    m_statusText->setTextFormat(Qt::PlainText);
    m_statusText->setWordWrap(true);
    statusRow->addWidget(m_statusSymbol, 0, Qt::AlignTop);
    statusRow->addWidget(m_statusText, 1);
    outcomeColumn->addWidget(m_status, 0, Qt::AlignHCenter);

    m_buildButton = new QPushButton(L10n::tr("Build Application"), m_outcomeArea);
    m_buildButton->setAutoDefault(false);
    ProminentButton::apply(m_buildButton);
    outcomeColumn->addWidget(m_buildButton, 0, Qt::AlignHCenter);
    outcomeColumn->addStretch();
    m_middle->addWidget(m_outcomeArea);

    m_closeButton = new QPushButton(L10n::tr("Close"), this);
    m_closeButton->setAutoDefault(false);
    column->addWidget(m_closeButton, 0, Qt::AlignHCenter);

    connect(m_buildButton, &QPushButton::clicked, this, &KioskBuildView::startBuild);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    for (auto signal :
         {&KioskBuildManager::isBuildingChanged, &KioskBuildManager::buildProgressChanged,
          &KioskBuildManager::buildStatusChanged})
        connect(m_manager, signal, this, &KioskBuildView::refresh);
    connect(m_manager, &KioskBuildManager::buildLogChanged, this, &KioskBuildView::refreshLog);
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
    m_middle->setCurrentWidget(building ? m_progressArea : m_outcomeArea);
    m_buildButton->setEnabled(!building);

    const double progress = m_manager->buildProgress();
    m_progressBar->setValue(qRound(std::clamp(progress, 0.0, 1.0) * 1000));
    m_percentage->setText(L10n::tr("Building... %1%", KioskDeployView::percentage(progress)));

    const BuildStatus status = m_manager->buildStatus();
    QString symbol;
    QColor colour = PlatformStyle::secondary();
    switch (status.kind) {
    case BuildStatus::Kind::idle:
        m_statusText->setText(L10n::tr("Ready to build your kiosk application"));
        break;
    case BuildStatus::Kind::success:
        symbol = QStringLiteral("checkmark.circle");
        colour = PlatformStyle::green;
        m_statusText->setText(L10n::tr("Build completed successfully!"));
        break;
    case BuildStatus::Kind::failed:
        symbol = QStringLiteral("xmark.circle");
        colour = PlatformStyle::red;
        m_statusText->setText(L10n::tr("Build failed: ") + status.message);
        break;
    case BuildStatus::Kind::building:
        break;
    }
    m_status->setVisible(status.kind != BuildStatus::Kind::building);
    m_statusSymbol->setVisible(!symbol.isEmpty());
    if (!symbol.isEmpty())
        m_statusSymbol->setPixmap(
            symbolIcon(symbol, colour, symbolSide).pixmap(symbolSide, symbolSide));
    setTextColour(m_statusText, QPalette::WindowText, colour);

    // A wrapping label asks for a narrow width of its own choosing: the line is made as wide as
    // its text instead, up to the content width, and wraps only beyond it.
    const int besides = symbol.isEmpty() ? 0 : symbolSide + m_status->layout()->spacing();
    const int textWidth = m_statusText->fontMetrics().horizontalAdvance(m_statusText->text());
    m_status->setFixedWidth(std::min(contentWidth, textWidth + besides + 1));
}

void KioskBuildView::refreshLog()
{
    const QStringList log = m_manager->buildLog();
    // Lines only come at the end; anything else (a new build's empty log) starts over.
    if (log.size() < m_log->count())
        m_log->clear();
    for (qsizetype i = m_log->count(); i < log.size(); ++i)
        m_log->addItem(log.at(i));
}
