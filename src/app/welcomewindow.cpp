/*
 * Builds the first-run welcome window: a header with the application icon, a title and a subtitle,
 * five feature rows each led by a symbol drawn into a pixmap, and a styled "Get Started" button.
 * Pressing the button stores hasSeenWelcome in the user defaults, emits gettingStarted and closes
 * the window. closeEvent emits closed only when the close is accepted, so closing by the button
 * and closing by the user both end in closed. The window deletes itself once closed.
 */
#include "app/welcomewindow.h"

#include "app/applicationicon.h"
#include "app/windowpositionobserver.h"
#include "platform/l10n.h"
#include "platform/symbolcatalog.h"
#include "platform/userdefaults.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int featureSymbolSize = 20;

QLabel *symbolLabel(const QString &name, const QColor &colour, qreal devicePixelRatio)
{
    // The pixmap is sized in device pixels (20 × 2.0 gives 40×40) and tagged with the ratio, so it
    // lays out as 20×20 logical pixels and stays sharp on dense screens.
    QPixmap pixmap(QSize(featureSymbolSize, featureSymbolSize) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    {
        // The painter lives in its own block so that painting ends before the pixmap is handed to
        // the label.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The symbol is centred at (10, 10), the middle of the 20-point square.
        SymbolCatalog::shared().draw(&painter, name, featureSymbolSize, SymbolWeight::regular,
                                     colour,
                                     QPointF(featureSymbolSize / 2.0, featureSymbolSize / 2.0));
    }
    auto *label = new QLabel;
    label->setPixmap(pixmap);
    // The extra 4 pixels of width leave a gap between the symbol and the row's text.
    label->setFixedSize(featureSymbolSize + 4, featureSymbolSize);
    return label;
}

// Copies the base font and scales its point size, so a factor of 2.0 on a 13-point font gives 26
// points.
QFont scaledFont(const QFont &base, double factor, bool bold)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

} // namespace

WelcomeWindow::WelcomeWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("welcome"));
    setWindowTitle(L10n::tr("Welcome"));
    // The widget is destroyed after it closes, so holders of a pointer to it must drop that
    // pointer on closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(fixedSize);
    // The window is centred using its frame size, on the active window's screen, else on the
    // primary screen.
    move(WindowGeometry::centredOnMainScreen(frameGeometry().size(),
                                             WindowPositionObserver::currentScreens()));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(32);

    auto *header = new QVBoxLayout;
    header->setSpacing(12);
    auto *icon = new QLabel;
    icon->setPixmap(ApplicationIcon::pixmap(80, devicePixelRatioF()));
    icon->setFixedSize(80, 80);
    header->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title = new QLabel(L10n::tr("Welcome to Stallora 2"));
    title->setFont(scaledFont(font(), 2.0, true));
    title->setAlignment(Qt::AlignCenter);
    header->addWidget(title);
    auto *subtitle = new QLabel(L10n::tr("Create, design, and deploy interactive kiosk apps"));
    subtitle->setFont(scaledFont(font(), 1.5, false));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    subtitle->setContentsMargins(24, 0, 24, 0);
    header->addWidget(subtitle);
    layout->addLayout(header);

    // The texts are untranslated literals that L10n::tr translates as each row is built. The
    // symbols are names looked up in SymbolCatalog.
    static const struct
    {
        const char *text;
        const char *symbol;
    } features[] = {
        {"Manage up to 50 screens per kiosk project", "rectangle.on.rectangle.angled"},
        {"Drag-and-drop component library", "square.grid.2x2"},
        {"Rich Text Editor integrated", "doc.richtext"},
        {"Modern macOS user experience", "macwindow"},
        {"Deploy projects with Stallora Player", "play"},
    };
    auto *featureList = new QVBoxLayout;
    featureList->setSpacing(16);
    featureList->setContentsMargins(32, 0, 32, 0);
    // The symbols use the same highlight colour as the button's background.
    const QColor accent = palette().color(QPalette::Highlight);
    for (const auto &feature : features) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(
            symbolLabel(QString::fromLatin1(feature.symbol), accent, devicePixelRatioF()));
        // A stretch factor of 1 gives the text all the row's spare width, while the symbol keeps
        // its fixed size.
        row->addWidget(new QLabel(L10n::tr(feature.text)), 1);
        featureList->addLayout(row);
    }
    layout->addLayout(featureList);
    // This stretch pushes the button row to the bottom of the window.
    layout->addStretch(1);

    auto *getStartedButton = new QPushButton(L10n::tr("Get Started"));
    getStartedButton->setObjectName(QStringLiteral("getStarted"));
    getStartedButton->setDefault(true);
    getStartedButton->setFixedHeight(44);
    getStartedButton->setFont(scaledFont(font(), 1.1, true));
    getStartedButton->setStyleSheet(QStringLiteral(
        "QPushButton { background: palette(highlight); color: palette(highlighted-text);"
        " border: none; border-radius: 8px; }"
        "QPushButton:pressed { background: palette(dark); }"));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(40, 0, 40, 0);
    buttonRow->addWidget(getStartedButton);
    layout->addLayout(buttonRow);
    connect(getStartedButton, &QPushButton::clicked, this, &WelcomeWindow::getStarted);
}

void WelcomeWindow::getStarted()
{
    // The flag is stored before gettingStarted is emitted, so the signal's receivers already see
    // it set.
    UserDefaults::standard().setValue(QStringLiteral("hasSeenWelcome"), true);
    emit gettingStarted();
    close();
}

void WelcomeWindow::closeEvent(QCloseEvent *event)
{
    // The base handler accepts the event, and closed follows only if the event is still accepted
    // afterwards.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}
