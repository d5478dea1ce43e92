/*
 * Builds the dialog shared by the build and deploy sheets and updates it from a job's state. The
 * constructor makes the stack first, then each area adds itself to it, progress first; the
 * subclass lays out its own column around middle(), action() and closeButton(). showProgress picks
 * the shown area and sets the bar, showStatus fills the outcome area's state line, and showLog
 * appends the job's log lines.
 */
#include "preview/jobprogresssheet.h"

#include "components/longestline.h"
#include "components/platformstyle.h"
#include "components/prominentbutton.h"
#include "components/symbolicon.h"
#include "platform/l10n.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int symbolSide = 16;

// Works on a copy of the palette and changes one role, so the widget's other roles stay as they
// were.
void setTextColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

JobProgressSheet::JobProgressSheet(QWidget *parent) : QDialog(parent)
{
    m_middle = new QStackedWidget(this);
    makeProgressArea();
    makeOutcomeArea();
    m_closeButton = new QPushButton(L10n::tr("Close"), this);
    // Not auto-default, so focusing it does not make it the button that Return presses.
    m_closeButton->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

// While the job runs: the bar, the percentage and the log.
void JobProgressSheet::makeProgressArea()
{
    m_progressArea = new QWidget(m_middle);
    auto *progress = new QVBoxLayout(m_progressArea);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->setSpacing(16);
    // The stretches above and below centre the column vertically in the stack.
    progress->addStretch();
    m_progressBar = new QProgressBar(m_progressArea);
    // The bar counts tenths of a percent.
    m_progressBar->setRange(0, 1000);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedWidth(300);
    progress->addWidget(m_progressBar, 0, Qt::AlignHCenter);
    m_percentage = new QLabel(m_progressArea);
    m_percentage->setTextFormat(Qt::PlainText);
    m_percentage->setAlignment(Qt::AlignCenter);
    setTextColour(m_percentage, QPalette::WindowText, PlatformStyle::secondary());
    progress->addWidget(m_percentage);
    // New lines are added below without scrolling: the user may be reading an earlier one.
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
}

// Otherwise: the state line and the action button.
void JobProgressSheet::makeOutcomeArea()
{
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

    m_actionButton = new QPushButton(m_outcomeArea);
    m_actionButton->setAutoDefault(false);
    ProminentButton::apply(m_actionButton);
    outcomeColumn->addWidget(m_actionButton, 0, Qt::AlignHCenter);
    outcomeColumn->addStretch();
    m_middle->addWidget(m_outcomeArea);
}

void JobProgressSheet::addAboveStatus(QWidget *widget)
{
    // The cast relies on makeOutcomeArea having given the area a QVBoxLayout. Each widget goes
    // straight above the state line, so several calls stack in call order.
    auto *outcomeColumn = static_cast<QVBoxLayout *>(m_outcomeArea->layout());
    outcomeColumn->insertWidget(outcomeColumn->indexOf(m_status), widget, 0, Qt::AlignHCenter);
}

void JobProgressSheet::showProgress(bool running, double progress, const QString &percentageText)
{
    m_middle->setCurrentWidget(running ? m_progressArea : m_outcomeArea);
    // Clamped, then rounded: 0.4567 gives 457 of 1000, while percentage() gives 45 for the text;
    // values outside 0 to 1 pin the bar to an end.
    m_progressBar->setValue(qRound(std::clamp(progress, 0.0, 1.0) * 1000));
    m_percentage->setText(percentageText);
}

void JobProgressSheet::showStatus(const JobStatus &status, const StatusTexts &texts)
{
    QString text;
    QString symbol;
    QColor colour = PlatformStyle::secondary();
    switch (status.kind) {
    case JobStatus::Kind::idle:
        text = texts.idle;
        break;
    case JobStatus::Kind::success:
        text = texts.success;
        symbol = QStringLiteral("checkmark.circle");
        colour = PlatformStyle::green;
        break;
    case JobStatus::Kind::failed:
        text = texts.failurePrefix + status.message;
        symbol = QStringLiteral("xmark.circle");
        colour = PlatformStyle::red;
        break;
    case JobStatus::Kind::running:
        break;
    }
    // Running, or idle with an empty idle text, leaves the text empty and hides the whole line,
    // symbol included, before anything else is set.
    m_status->setVisible(!text.isEmpty());
    if (text.isEmpty())
        return;

    m_statusText->setText(text);
    setTextColour(m_statusText, QPalette::WindowText, colour);
    // The idle text has no symbol, so its label is hidden and the text moves to the start of the
    // row.
    m_statusSymbol->setVisible(!symbol.isEmpty());
    if (!symbol.isEmpty())
        m_statusSymbol->setPixmap(
            symbolIcon(symbol, colour, symbolSide).pixmap(symbolSide, symbolSide));
    // The width taken beside the text is the symbol plus the row's spacing, 16 + 6 = 22, or 0
    // without a symbol; the limit is 500 − 2 × 40 = 420.
    fitToLongestLine(m_status, {m_statusText},
                     symbol.isEmpty() ? 0 : symbolSide + m_status->layout()->spacing(),
                     contentWidth);
}

void JobProgressSheet::showLog(const QStringList &log)
{
    // Lines only come at the end; anything else (a new job's empty log) starts over.
    const int shown = m_log->count();
    // Only the last shown line is compared: 3 shown and a log of 5 with the same third line
    // appends 2, while a shorter log or a different third line clears the list and adds every line
    // again.
    if (log.size() < shown || (shown > 0 && m_log->item(shown - 1)->text() != log.at(shown - 1)))
        m_log->clear();
    for (qsizetype i = m_log->count(); i < log.size(); ++i)
        m_log->addItem(log.at(i));
}
