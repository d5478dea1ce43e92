/*
 * Builds the editor's toolbar, wiring each control at construction to its callback in Actions,
 * while refresh() later sets what the controls show and which are enabled from a Shown. From left
 * to right it holds the screens action and a button with the screen's name (both run showScreens),
 * the library and inspector, deletion, then zoom out, the percentage and zoom in; an expanding
 * spacer pushes settings, preview and deploy to the far end. The name button and zoom label stay
 * empty until refresh() is first called.
 */
#include "editor/editortoolbar.h"

#include "components/platformstyle.h"
#include "components/symbolicon.h"
#include "platform/l10n.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

EditorToolBar::EditorToolBar(const Actions &actions, QWidget *parent) : QToolBar(parent)
{
    setMovable(false);
    setIconSize(QSize(18, 18));
    const QColor ink = PlatformStyle::primary();
    // Adds an action with the symbol tinted in the primary colour and the translated help as both
    // text and tooltip; connecting with `this` as context stops the slot once the toolbar is
    // destroyed.
    const auto action = [&](const char *symbol, const char *help,
                            const std::function<void()> &slot) {
        QAction *a = addAction(symbolIcon(QString::fromLatin1(symbol), ink), L10n::tr(help));
        a->setToolTip(L10n::tr(help));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // Unlike action(), makes a free 30×30 button that the caller adds with addWidget, so it can
    // sit in order beside the zoom label.
    const auto button = [&](const char *symbol, const char *help,
                            const std::function<void()> &slot) {
        auto *b = new QToolButton(this);
        b->setIcon(symbolIcon(QString::fromLatin1(symbol), ink));
        b->setToolTip(L10n::tr(help));
        b->setFixedSize(30, 30);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };

    m_screensAction = action("rectangle.on.rectangle", "Show screens palette", actions.showScreens);
    // Shares the screens action's tooltip and callback, so clicking the screen's name also shows
    // the palette.
    m_screenNameButton = new QToolButton(this);
    m_screenNameButton->setAutoRaise(true);
    m_screenNameButton->setToolTip(L10n::tr("Show screens palette"));
    m_screenNameButton->setFont(PlatformStyle::textStyleFont(PlatformStyle::TextStyle::headline));
    connect(m_screenNameButton, &QToolButton::clicked, this, actions.showScreens);
    addWidget(m_screenNameButton);
    addSeparator();
    m_libraryAction = action("square.grid.2x2", "Show component library", actions.toggleLibrary);
    m_inspectorAction = action("slider.horizontal.3", "Open inspector", actions.openInspector);
    addSeparator();
    m_deleteAction = action("trash", "Delete selected component", actions.deleteSelection);

    // Zoom: minus, the percentage, plus.
    QToolButton *zoomOut = button("minus.magnifyingglass", "Zoom Out", actions.zoomOut);
    m_zoomLabel = new QLabel(this);
    // The fixed width keeps the zoom-in button from moving as the text changes length, as from 90%
    // to 100%.
    m_zoomLabel->setFixedWidth(44);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    QToolButton *zoomIn = button("plus.magnifyingglass", "Zoom In", actions.zoomIn);
    addWidget(zoomOut);
    addWidget(m_zoomLabel);
    addWidget(zoomIn);

    // Takes all free width, so the last three actions end up at the far end.
    auto *spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);
    m_settingsAction = action("gearshape", "Project settings", actions.openSettings);
    m_previewAction = action("play.fill", "Preview kiosk", actions.openPreview);
    m_deployAction = action("hammer", "Deploy kiosk app", actions.openDeploy);
}

void EditorToolBar::refresh(const Shown &shown)
{
    m_screenNameButton->setText(shown.screenName);
    m_deleteAction->setEnabled(shown.hasSelection);
    // One flag enables or disables all four palette controls together.
    m_screensAction->setEnabled(shown.palettes);
    m_screenNameButton->setEnabled(shown.palettes);
    m_libraryAction->setEnabled(shown.palettes);
    m_inspectorAction->setEnabled(shown.palettes);
    m_settingsAction->setEnabled(shown.settings);
    m_previewAction->setEnabled(shown.preview);
    m_deployAction->setEnabled(shown.deploy);
    // Zoom is a fraction: 1.25 gives qRound64(125.0), shown as "125%"; a drifted 0.5999… still
    // rounds to 60%.
    m_zoomLabel->setText(QString::number(qRound64(shown.zoom * 100)) + u'%');
}
