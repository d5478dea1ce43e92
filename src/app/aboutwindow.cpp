/*
 * Builds the About window: the application's icon, name, version and tagline, a button that checks
 * for updates with a busy bar and two result lines, a website button, three help buttons and an
 * optional footer, all from deploy settings. A single window is shared through a static QPointer;
 * showShared makes it on first use, centred, and then shows and raises it, while shared returns it
 * or null. checkForUpdates makes a new UpdateChecker from the current settings, and its callback
 * either opens an UpdateView or shows one result line, which a single-shot timer later hides.
 * m_isCheckingUpdate refuses a second check while one is running.
 */
#include "app/aboutwindow.h"

#include "app/applicationicon.h"
#include "app/updateview.h"
#include "app/vendorlinks.h"
#include "app/windowpositionobserver.h"
#include "deploy/deploysettings.h"
#include "platform/l10n.h"
#include "platform/updatechecker.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// QPointer sets itself to null when the window is deleted, so after the window is destroyed
// showShared makes a new one and shared returns null.
QPointer<AboutWindow> &sharedWindow()
{
    static QPointer<AboutWindow> window;
    return window;
}

// Scales the base point size, so a 13 pt base at factor 2.0 gives a 26 pt font; bold is set
// explicitly either way, so a bold base comes out regular unless asked.
QFont scaledFont(const QFont &base, double factor, bool bold = false)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

// Plain text, so translated strings and the settings' footer are never read as markup; secondary
// labels take the placeholder text colour for a dimmer line.
QLabel *centredLabel(const QString &text, const QFont &font, bool secondary)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(font);
    if (secondary)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// Disabled while its address is unset: a button that opens nothing should not look as if it would.
QPushButton *linkButton(const QString &text, const QString &name, const QUrl &target)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setEnabled(!target.isEmpty());
    // The button is the connection's context, so the lambda goes with it; the address is copied
    // into the lambda when the button is made.
    QObject::connect(button, &QPushButton::clicked, button,
                     [target] { VendorLinks::open(target); });
    return button;
}

} // namespace

AboutWindow *AboutWindow::showShared()
{
    QPointer<AboutWindow> &window = sharedWindow();
    if (!window) {
        window = new AboutWindow;
        // Only when made: brought forward again, it stays where the user left it.
        window->move(WindowGeometry::centredOnMainScreen(window->frameGeometry().size(),
                                                         WindowPositionObserver::currentScreens()));
    }
    // Showing, raising and activating on every call brings a window that already exists but is
    // hidden or behind others to the front.
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

AboutWindow *AboutWindow::shared()
{
    return sharedWindow();
}

AboutWindow::AboutWindow(QWidget *parent)
    // Flags are set here once: changing them later would hide a shown window.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(L10n::tr("About Stallora"));
    setFixedSize(contentSize);

    // Read once here, so the footer, the link addresses and the website label stay as they were
    // when the window was made.
    const DeploySettings settings = DeploySettings::fromUserDefaults();

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(20);

    auto *identity = new QVBoxLayout;
    identity->setSpacing(16);
    auto *icon = new QLabel;
    // Drawn at the widget's device pixel ratio, so the 128-point icon stays sharp on high-density
    // screens.
    icon->setPixmap(ApplicationIcon::pixmap(128, devicePixelRatioF()));
    icon->setFixedSize(128, 128);
    identity->addWidget(icon, 0, Qt::AlignHCenter);
    identity->addWidget(centredLabel(L10n::tr("Stallora"), scaledFont(font(), 2.0, true), false));
    identity->addWidget(centredLabel(L10n::tr("Version 2.6"), scaledFont(font(), 0.95), true));
    identity->addWidget(
        centredLabel(L10n::tr("Easily build custom kiosk apps"), scaledFont(font(), 1.0), true));
    layout->addLayout(identity);

    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);

    auto *actions = new QVBoxLayout;
    actions->setSpacing(12);
    m_checkButton = new QPushButton(L10n::tr("Check for Updates..."));
    m_checkButton->setObjectName(QStringLiteral("checkForUpdates"));
    m_checkButton->setAutoDefault(false);
    actions->addWidget(m_checkButton, 0, Qt::AlignHCenter);
    connect(m_checkButton, &QPushButton::clicked, this, &AboutWindow::checkForUpdates);

    m_progress = new QProgressBar;
    // A range of 0 to 0 makes the bar a busy indicator without a percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedSize(128, 10);
    m_progress->hide();
    actions->addWidget(m_progress, 0, Qt::AlignHCenter);

    m_noUpdateMessage =
        centredLabel(L10n::tr("You're using the latest version"), scaledFont(font(), 0.85), false);
    m_noUpdateMessage->setObjectName(QStringLiteral("noUpdateMessage"));
    // Only this label's palette changes, so the green applies to the no-update line alone.
    QPalette green = m_noUpdateMessage->palette();
    green.setColor(QPalette::WindowText, QColor(40, 160, 64));
    m_noUpdateMessage->setPalette(green);
    m_noUpdateMessage->setContentsMargins(0, 4, 0, 0);
    m_noUpdateMessage->hide();
    actions->addWidget(m_noUpdateMessage);
    m_checkFailedMessage =
        centredLabel(L10n::tr("Couldn't check for updates"), scaledFont(font(), 0.85), true);
    m_checkFailedMessage->setObjectName(QStringLiteral("checkFailedMessage"));
    m_checkFailedMessage->setContentsMargins(0, 4, 0, 0);
    m_checkFailedMessage->hide();
    actions->addWidget(m_checkFailedMessage);
    m_checkMessageTimer.setSingleShot(true);
    m_checkMessageTimer.setInterval(noUpdateMessageMs);
    connect(&m_checkMessageTimer, &QTimer::timeout, this, &AboutWindow::hideCheckMessages);

    // The button names the site it opens. Without a site it keeps its place, disabled, as every
    // vendor command whose address is unset does.
    const QUrl website = VendorLinks::website(settings);
    // With an address set, the label is "Visit" followed by the address's host part; without one
    // it falls back to the generic label.
    QPushButton *visit = linkButton(website.isEmpty() ? L10n::tr("Visit Website")
                                                      : L10n::tr("Visit %1").arg(website.host()),
                                    QStringLiteral("website"), website);
    visit->setMinimumHeight(36);
    visit->setFont(scaledFont(font(), 1.1));
    // Enabled, the button takes the highlight colours; disabled, it takes the plain button colour
    // with a mid border.
    visit->setStyleSheet(QStringLiteral(
        "QPushButton { background: palette(highlight); color: palette(highlighted-text);"
        " border: none; border-radius: 6px; padding: 0 18px; }"
        "QPushButton:pressed { background: palette(dark); }"
        "QPushButton:disabled { background: palette(button); color: palette(mid);"
        " border: 1px solid palette(mid); }"));
    auto *visitRow = new QVBoxLayout;
    visitRow->setContentsMargins(0, 14, 0, 8);
    visitRow->addWidget(visit, 0, Qt::AlignHCenter);
    actions->addLayout(visitRow);

    auto *help = new QHBoxLayout;
    help->setSpacing(12);
    help->setContentsMargins(0, 0, 0, 20);
    // Stretches on both sides keep the three help buttons centred as a group.
    help->addStretch(1);
    help->addWidget(
        linkButton(L10n::tr("FAQs"), QStringLiteral("faq"), VendorLinks::faqPage(settings)));
    help->addWidget(linkButton(L10n::tr("Feature Request"), QStringLiteral("featureRequest"),
                               VendorLinks::featureRequestPage(settings)));
    help->addWidget(linkButton(L10n::tr("Bug Report"), QStringLiteral("bugReport"),
                               VendorLinks::bugReportPage(settings)));
    help->addStretch(1);
    actions->addLayout(help);
    layout->addLayout(actions);

    layout->addStretch(1);

    // A footer made only of whitespace trims to empty and adds no label.
    if (const QString footer = settings.footer.trimmed(); !footer.isEmpty()) {
        QLabel *line = centredLabel(footer, scaledFont(font(), 0.85), true);
        line->setObjectName(QStringLiteral("footer"));
        layout->addWidget(line);
    }
}

AboutWindow::~AboutWindow() = default;

// isHidden is used rather than isVisible, so this reports true once the line has been shown, even
// while the window itself is hidden.
bool AboutWindow::isShowingNoUpdateMessage() const
{
    return !m_noUpdateMessage->isHidden();
}

bool AboutWindow::isShowingCheckFailedMessage() const
{
    return !m_checkFailedMessage->isHidden();
}

void AboutWindow::hideCheckMessages()
{
    m_noUpdateMessage->hide();
    m_checkFailedMessage->hide();
}

// The single place that switches the busy state: the button is disabled and the busy bar shown for
// as long as the flag is set.
void AboutWindow::setCheckingUpdate(bool checking)
{
    m_isCheckingUpdate = checking;
    m_checkButton->setEnabled(!checking);
    m_progress->setVisible(checking);
}

void AboutWindow::checkForUpdates()
{
    // A check already running makes this a no-op, so the callback can never come from a checker
    // that has since been replaced.
    if (m_isCheckingUpdate)
        return;
    setCheckingUpdate(true);
    // The timer is stopped and the previous result line hidden first, so an old line neither stays
    // on during the new check nor hides the new one early.
    m_checkMessageTimer.stop();
    hideCheckMessages();

    // The settings are read for each check, so a changed address counts at once.
    const DeploySettings settings = DeploySettings::fromUserDefaults();
    // Assigning replaces the previous checker, which by the guard above has already reported;
    // m_network is shared by every check.
    m_checker = std::make_unique<UpdateChecker>(&m_network, VendorLinks::versionFile(settings),
                                                VendorLinks::website(settings));
    m_checker->fetchLatestUpdate([this](const UpdateCheckResult &result) {
        switch (result.status) {
        case UpdateCheckResult::Status::updateAvailable:
            handleUpdateFound(*result.update);
            break;
        case UpdateCheckResult::Status::upToDate:
            handleNoUpdate(m_noUpdateMessage);
            break;
        case UpdateCheckResult::Status::failed:
            handleNoUpdate(m_checkFailedMessage);
            break;
        }
    });
}

// Any view already open is closed first, so one update view is open at a time; with
// WA_DeleteOnClose, closing it deletes it.
void AboutWindow::handleUpdateFound(const UpdateInfo &info)
{
    m_updateInfo = info;
    if (m_updateView)
        m_updateView->close();
    m_updateView = new UpdateView(info, this);
    m_updateView->setAttribute(Qt::WA_DeleteOnClose);
    m_updateView->open();
    setCheckingUpdate(false);
}

// Used for both the up-to-date and the failed outcome; which line shows depends only on the label
// passed in.
void AboutWindow::handleNoUpdate(QLabel *message)
{
    setCheckingUpdate(false);
    message->show();
    // One timer: a later check's line keeps its full three seconds.
    m_checkMessageTimer.start();
}
