/*
 * Builds the preferences dialog: a General tab whose controls write straight into the standard
 * user defaults, and Editor and Export tabs of checkboxes built from fixed title and state pairs
 * that nothing here connects to the store. refresh fills the General controls from the stored
 * values under signal blockers, on construction and on each show the application requests. The
 * auto-save interval is the only value written on commit rather than per change. m_closing and the
 * field's modified flag decide whether a commit writes, so closing by Escape drops what was typed
 * while "Close" stores it.
 */
#include "dialogs/preferencessheet.h"

#include "components/symbolicon.h"
#include "dialogs/fixedcheckbox.h"
#include "dialogs/preferences.h"
#include "dialogs/sheetsupport.h"
#include "platform/l10n.h"
#include "platform/userdefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One section of a tab: a titled group around its own form.
QFormLayout *addSection(QVBoxLayout *tab, const QString &title)
{
    auto *group = new QGroupBox(title);
    auto *form = new QFormLayout(group);
    tab->addWidget(group);
    return form;
}

QComboBox *picker(const QList<Preferences::Option> &options, const QString &key)
{
    auto *combo = new QComboBox;
    for (const Preferences::Option &option : options)
        combo->addItem(L10n::tr(option.title), option.value);
    // activated fires only on a user's choice, including choosing the current item again, and
    // never on setCurrentIndex, so refresh cannot write back; the stored text comes from the item
    // data, not the translated title.
    QObject::connect(combo, &QComboBox::activated, combo, [combo, key](int index) {
        if (index >= 0)
            UserDefaults::standard().setValue(key, combo->itemData(index).toString());
    });
    return combo;
}

void showChoice(QComboBox *combo, const QList<Preferences::Option> &options, const QString &value)
{
    // Blocks the combo's signals while the selection is set from code; a value that is not among
    // the options gives index -1, an empty picker.
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(Preferences::indexOf(options, value));
}

struct FixedToggle
{
    const char *title;
    bool on;
};

void addFixedSection(QVBoxLayout *tab, const char *title,
                     std::initializer_list<FixedToggle> toggles)
{
    // Titles are translated when the tab is built, so a later language change leaves these texts
    // as they were.
    QFormLayout *form = addSection(tab, L10n::tr(title));
    for (const FixedToggle &toggle : toggles)
        form->addRow(new FixedCheckBox(L10n::tr(toggle.title), toggle.on));
}

QVBoxLayout *tabColumn(QWidget *tab)
{
    auto *column = new QVBoxLayout(tab);
    column->setSpacing(12);
    return column;
}

} // namespace

PreferencesSheet::PreferencesSheet(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(L10n::tr("Preferences"));
    auto *column = new QVBoxLayout(this);
    // Fixes the dialog to its layout's size hint, which, with the fixed-size tabs, keeps the
    // window at one size.
    column->setSizeConstraint(QLayout::SetFixedSize);

    m_tabs = new QTabWidget(this);
    m_tabs->setFixedSize(tabSize);
    // The tab icons take the palette's window-text colour as it is at construction.
    const QColor ink = palette().color(QPalette::WindowText);
    m_tabs->addTab(makeGeneralTab(), symbolIcon(QStringLiteral("gear"), ink, 16),
                   L10n::tr("General"));
    m_tabs->addTab(makeEditorTab(), symbolIcon(QStringLiteral("pencil.and.outline"), ink, 16),
                   L10n::tr("Editor"));
    m_tabs->addTab(makeExportTab(), symbolIcon(QStringLiteral("square.and.arrow.up"), ink, 16),
                   L10n::tr("Export"));
    column->addWidget(m_tabs);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_closeButton = new QPushButton(L10n::tr("Close"), this);
    // Commits before accept hides the dialog. Hiding moves focus out of the field, and because the
    // commit cleared the modified flag, that second editingFinished writes nothing.
    connect(m_closeButton, &QPushButton::clicked, this, [this] {
        commitInterval();
        accept();
    });
    buttons->addWidget(m_closeButton);
    column->addLayout(buttons);

    // No button answers Return; Escape closes.
    SheetSupport::clearDefaultButtons(this);
    // Must come after the tab builders, since it writes into every General control they create.
    refresh();
}

PreferencesSheet::~PreferencesSheet()
{
    // Closing moves the focus out of the interval, which would commit a half-typed value; only
    // "Close" commits it.
    m_interval->disconnect(this);
}

QWidget *PreferencesSheet::makeGeneralTab()
{
    using namespace Preferences;
    auto *tab = new QWidget;
    QVBoxLayout *column = tabColumn(tab);

    QFormLayout *general = addSection(column, L10n::tr("General"));
    m_projectName = new QLineEdit;
    // Every keystroke is stored; an emptied field stores the empty text.
    connect(m_projectName, &QLineEdit::textEdited, this, [](const QString &text) {
        // textEdited comes only from user edits, so refresh's setText never triggers a write.
        UserDefaults::standard().setValue(defaultProjectNameKey, text);
    });
    general->addRow(L10n::tr("Default Project Name"), m_projectName);

    m_resolution = picker(resolutionOptions(), defaultResolutionKey);
    general->addRow(L10n::tr("Default Resolution"), m_resolution);

    auto *intervalRow = new QHBoxLayout;
    intervalRow->addStretch();
    m_interval = new QLineEdit;
    m_interval->setPlaceholderText(L10n::tr("Seconds"));
    m_interval->setAccessibleName(L10n::tr("Seconds"));
    m_interval->setFixedWidth(80);
    // editingFinished fires on Return or when the field loses focus; either one commits.
    connect(m_interval, &QLineEdit::editingFinished, this, &PreferencesSheet::commitInterval);
    intervalRow->addWidget(m_interval);
    general->addRow(L10n::tr("Auto Save Interval"), intervalRow);

    m_welcomeScreen = new QCheckBox(L10n::tr("Show Welcome Screen"));
    // clicked comes only from the user, not from refresh's setChecked.
    connect(m_welcomeScreen, &QCheckBox::clicked, this,
            [](bool on) { UserDefaults::standard().setValue(showWelcomeScreenKey, on); });
    general->addRow(m_welcomeScreen);

    QFormLayout *appearance = addSection(column, L10n::tr("Appearance"));
    m_theme = picker(themeOptions(), themeKey);
    appearance->addRow(L10n::tr("Theme"), m_theme);
    m_libraryLocation = picker(componentLibraryLocationOptions(), componentLibraryLocationKey);
    appearance->addRow(L10n::tr("Component Library Location"), m_libraryLocation);

    column->addStretch();
    return tab;
}

QWidget *PreferencesSheet::makeEditorTab()
{
    auto *tab = new QWidget;
    QVBoxLayout *column = tabColumn(tab);
    addFixedSection(column, "Canvas",
                    {{"Show Grid by Default", true},
                     {"Snap to Grid by Default", true},
                     {"Show Component Bounds", true},
                     {"Show Selection Handles", true}});
    addFixedSection(column, "Components",
                    {{"Auto-Select New Components", true},
                     {"Show Component Names", false},
                     {"Enable Component Locking", true}});
    addFixedSection(column, "Performance",
                    {{"Hardware Acceleration", true},
                     {"Reduce Motion", false},
                     {"Optimize for Large Projects", false}});
    column->addStretch();
    return tab;
}

QWidget *PreferencesSheet::makeExportTab()
{
    auto *tab = new QWidget;
    QVBoxLayout *column = tabColumn(tab);
    addFixedSection(column, "XML Export",
                    {{"Pretty Print XML", true},
                     {"Include Comments", false},
                     {"Validate Before Export", true}});
    addFixedSection(column, "Kiosk Build",
                    {{"Optimize for Performance", true},
                     {"Include Debug Information", false},
                     {"Generate Source Maps", false}});
    column->addStretch();
    return tab;
}

void PreferencesSheet::showEvent(QShowEvent *event)
{
    // Only shows the application requests reset the flag and reload the values; a spontaneous show
    // from the window system, such as restoring a minimised window, leaves the fields as they are.
    // After an Escape, m_closing stays true until the next requested show clears it.
    if (!event->spontaneous()) {
        m_closing = false;
        refresh();
    }
    QDialog::showEvent(event);
}

void PreferencesSheet::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Rewrites the interval with the stored value in the current locale's format, replacing any
    // text typed but not committed.
    if (event->type() == QEvent::LocaleChange)
        showInterval();
}

void PreferencesSheet::reject()
{
    // Set before hiding: the hide moves focus out of the interval field, and the editingFinished
    // that follows must find the flag and return without writing.
    m_closing = true;
    QDialog::reject();
}

void PreferencesSheet::refresh()
{
    using namespace Preferences;
    const UserDefaults &defaults = UserDefaults::standard();
    {
        const QSignalBlocker blocker(m_projectName);
        m_projectName->setText(projectName(defaults));
    }
    showChoice(m_resolution, resolutionOptions(), resolution(defaults));
    showInterval();
    {
        const QSignalBlocker blocker(m_welcomeScreen);
        m_welcomeScreen->setChecked(showWelcomeScreen(defaults));
    }
    showChoice(m_theme, themeOptions(), theme(defaults));
    showChoice(m_libraryLocation, componentLibraryLocationOptions(),
               componentLibraryLocation(defaults));
}

void PreferencesSheet::showInterval()
{
    // setText also clears the field's modified flag, which commitInterval checks, so a value just
    // shown counts as untouched.
    const QSignalBlocker blocker(m_interval);
    m_interval->setText(
        Preferences::intervalText(Preferences::autoSaveInterval(UserDefaults::standard())));
}

void PreferencesSheet::commitInterval()
{
    // Set by reject; a hide after Escape must not store a half-typed interval.
    if (m_closing)
        return;
    // An untouched field writes nothing, not even the default it shows.
    if (!m_interval->isModified())
        return;
    // Zero and negative values are stored as typed. Unreadable text stores nothing and is replaced
    // by the stored value: typing "abc" over an unset interval shows "300" again.
    if (const auto seconds = Preferences::readInterval(m_interval->text()))
        UserDefaults::standard().setValue(Preferences::autoSaveIntervalKey, *seconds);
    showInterval();
}
