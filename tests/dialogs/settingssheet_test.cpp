#include "common/modeltestsupport.h"

#include "dialogs/customresolutionsheet.h"
#include "dialogs/localeintegerfield.h"
#include "dialogs/projectsettingssheet.h"
#include "dialogs/settingsrow.h"
#include "dialogs/settingstoggle.h"
#include "editor/contentview.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/activedocumentbridge.h"
#include "state/documentstatemanager.h"
#include "widgets/backgroundselectorview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct Posts
{
    QList<Notification> all;
    NotificationCenter::Token token;
    Posts()
    {
        token = NotificationCenter::defaultCenter().addObserver(
            QString(), nullptr, [this](const Notification &n) { all.append(n); });
    }
    ~Posts() { NotificationCenter::defaultCenter().removeObserver(token); }
    QList<QPair<QString, const QObject *>> sent() const
    {
        QList<QPair<QString, const QObject *>> result;
        for (const Notification &n : all)
            result.append({n.name, n.object});
        return result;
    }
};

const BackgroundStyle teal{.color = "#112233"};
const BackgroundStyle red{.color = "#FF0000"};

StalloraDocument lobby()
{
    StalloraDocument document = StalloraDocument::newDocument();
    document.isLoadedFromDisk = true;
    document.project.metadata.name = "Lobby";
    document.project.settings.deployPassword = "exit";
    document.project.settings.defaultResolution =
        ScreenResolution::presets(ScreenMode::horizontal)[1];
    document.project.screens.append(KioskScreen{
        .name = "Second", .resolution = ScreenResolution::xga(), .background = teal, .order = 1});
    return document;
}

// A sheet on a bound document and an editing state that hold the same document, as in a window.
struct SheetFixture
{
    DocumentBinding binding;
    std::shared_ptr<DocumentStateManager> manager = std::make_shared<DocumentStateManager>();
    ProjectSettingsSheet *sheet;

    explicit SheetFixture(StalloraDocument document = lobby(), bool withManager = true)
        : binding(document)
    {
        manager->loadDocument(document);
        sheet = new ProjectSettingsSheet(binding, withManager ? manager : nullptr);
    }
    ~SheetFixture() { delete sheet; }

    KioskProject managed() const { return manager->currentDocument()->project; }
    void type(QWidget *field, const QString &text) { QTest::keyClicks(field, text); }
    void replace(QLineEdit *field, const QString &text)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
};

// A document window's editor whose settings sheet is this one.
struct EditorWindow
{
    DocumentBinding binding;
    EditorServices services;
    QMainWindow window;
    ContentView *view;
    std::shared_ptr<DocumentStateManager> manager;

    explicit EditorWindow(const StalloraDocument &document) : binding(document)
    {
        services.projectSettingsSheet = [](QWidget *parent, DocumentBinding &b,
                                           std::shared_ptr<DocumentStateManager> m) {
            return new ProjectSettingsSheet(b, std::move(m), parent);
        };
        view = new ContentView(binding, services);
        window.setCentralWidget(view);
        window.show();
        QCoreApplication::processEvents();
        manager = view->documentManager();
    }
    ~EditorWindow() { ActiveDocumentBridge::shared().clearIfActive(manager.get()); }

    // The bound project and the editing state's.
    QList<KioskProject> projects() const
    {
        return {binding.project(), manager->currentDocument()->project};
    }
};

} // namespace

TEST(ProjectSettingsSheet, UpdateKeepsWhatThePaletteChangedMeanwhile)
{
    SheetFixture f;
    f.type(f.sheet->nameField(), "2");
    f.replace(f.sheet->versionField(), "2.0");
    f.sheet->showGridToggle()->checkBox()->click();

    // While the sheet is open the palette renames a screen in the editing state and the bound
    // document gains a screen.
    f.manager->renameScreen(f.managed().screens[1], "Renamed");
    f.binding.modify(
        [](StalloraDocument &d) { d.project.screens.append(KioskScreen{.name = "New"}); });

    Posts posts;
    const Instant before = Instant::now();
    f.sheet->update();
    EXPECT_EQ(f.sheet->result(), QDialog::Accepted);

    const KioskProject bound = f.binding.project();
    EXPECT_EQ(bound.metadata.name, "Lobby2");
    EXPECT_EQ(bound.metadata.version, "2.0");
    EXPECT_FALSE(bound.settings.showGrid);
    EXPECT_GE(bound.metadata.modified.secondsSinceReferenceDate, before.secondsSinceReferenceDate);
    ASSERT_EQ(bound.screens.size(), 3);
    EXPECT_EQ(bound.screens[2].name, "New");
    EXPECT_EQ(bound.screens[1].background, teal); // no background chosen: screens keep theirs

    const KioskProject managed = f.managed();
    EXPECT_EQ(managed.metadata.name, "Lobby2");
    EXPECT_FALSE(managed.settings.showGrid);
    ASSERT_EQ(managed.screens.size(), 2);
    EXPECT_EQ(managed.screens[1].name, "Renamed");

    // The editing state announces its own update first; the sheet's two follow.
    using Sent = QPair<QString, const QObject *>;
    EXPECT_EQ(posts.sent(), (QList<Sent>{{NotificationNames::documentUpdated, f.manager.get()},
                                         {NotificationNames::projectNameChanged, f.manager.get()},
                                         {NotificationNames::documentUpdated, f.manager.get()}}));
}

TEST(ProjectSettingsSheet, UpdateInTheEditorKeepsAScreenRenamedInThePalette)
{
    EditorWindow editor(lobby());
    QDialog *dialog =
        editor.services.projectSettingsSheet(editor.view, editor.binding, editor.manager);
    auto *sheet = qobject_cast<ProjectSettingsSheet *>(dialog);
    ASSERT_NE(sheet, nullptr);
    sheet->open();
    QTest::keyClicks(sheet->nameField(), "2");
    editor.manager->renameScreen(editor.manager->currentDocument()->project.screens[1], "Renamed");
    QTest::qWait(20);
    sheet->update();
    QTest::qWait(20);
    for (const KioskProject &project : editor.projects()) {
        EXPECT_EQ(project.metadata.name, "Lobby2");
        EXPECT_EQ(project.screens[1].name, "Renamed");
    }
}

TEST(ProjectSettingsSheet, OnlyAChosenSizeResizesTheScreensOfACustomDefault)
{
    const ScreenResolution wide = *ScreenResolution::custom(1600, 900, ScreenMode::horizontal);
    constexpr int horizontal = int(ScreenMode::horizontal);
    constexpr int vertical = int(ScreenMode::vertical);
    const struct
    {
        const char *description;
        QList<int> clicks;
        ScreenResolution screens;
    } cases[] = {
        {"the lit orientation", {horizontal}, wide},
        {"the lit orientation twice", {horizontal, horizontal}, wide},
        {"the other orientation and back", {vertical, horizontal}, ScreenResolution::xga()},
    };
    for (const auto &c : cases) {
        StalloraDocument document = lobby();
        document.project.settings.defaultResolution = wide;
        document.project.settings.customResolutions = {wide};
        for (KioskScreen &screen : document.project.screens)
            screen.resolution = wide;
        EditorWindow editor(document);
        ProjectSettingsSheet sheet(editor.binding, editor.manager, editor.view);
        for (int id : c.clicks)
            sheet.orientationPicker()->button(id)->click();
        sheet.updateButton()->click();
        QTest::qWait(20);
        for (const KioskProject &project : editor.projects()) {
            for (const KioskScreen &screen : project.screens)
                EXPECT_EQ(screen.resolution, c.screens) << c.description;
            EXPECT_EQ(project.settings.customResolutions, QList<ScreenResolution>{wide});
        }
    }
}

TEST(ProjectSettingsSheet, ChosenBackgroundGoesToEveryScreenAndWithoutAManagerOnlyTheBinding)
{
    SheetFixture f(lobby(), false);
    f.sheet->setBackground(red);
    Posts posts;
    f.sheet->update();
    const KioskProject bound = f.binding.project();
    EXPECT_EQ(bound.settings.defaultBackground, red);
    for (const KioskScreen &screen : bound.screens)
        EXPECT_EQ(screen.background, red);
    EXPECT_EQ(f.managed().screens[1].background, teal);
    using Sent = QPair<QString, const QObject *>;
    EXPECT_EQ(posts.sent(), (QList<Sent>{{NotificationNames::projectNameChanged, nullptr},
                                         {NotificationNames::documentUpdated, nullptr}}));
}

TEST(ProjectSettingsSheet, CancelEscapeAndReturnWriteNothing)
{
    for (const char *exit : {"Cancel", "Escape", "Return"}) {
        SheetFixture f;
        const StalloraDocument bound = f.binding.value();
        const auto managed = f.manager->currentDocument();
        f.sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.sheet));
        // Shown, no button of the sheet (the background editor's included) is a default.
        for (QPushButton *button : f.sheet->findChildren<QPushButton *>())
            EXPECT_FALSE(button->isDefault() || button->autoDefault())
                << button->text().toStdString();

        f.type(f.sheet->nameField(), "X");
        f.replace(f.sheet->gridSizeField(), "44");
        f.sheet->autoSaveToggle()->checkBox()->click();
        f.sheet->setBackground(red);
        Posts posts;
        if (exit == std::string("Cancel"))
            f.sheet->cancelButton()->click();
        for (QWidget *field : {static_cast<QWidget *>(f.sheet->nameField()),
                               static_cast<QWidget *>(f.sheet->passwordField()),
                               static_cast<QWidget *>(f.sheet->gridSizeField())}) {
            field->setFocus();
            QTest::keyClick(field, exit == std::string("Escape") ? Qt::Key_Escape : Qt::Key_Return);
        }
        if (exit == std::string("Return")) {
            EXPECT_TRUE(f.sheet->isVisible());
            EXPECT_EQ(f.sheet->gridSize(), 44); // Return commits the field, nothing more
        } else {
            EXPECT_FALSE(f.sheet->isVisible()) << exit;
            EXPECT_EQ(f.sheet->result(), QDialog::Rejected);
        }
        EXPECT_EQ(f.binding.value(), bound) << exit;
        EXPECT_EQ(f.manager->currentDocument(), managed) << exit;
        EXPECT_TRUE(posts.all.isEmpty()) << exit;
    }
}

TEST(ProjectSettingsSheet, NameIsTrimmedAndNeverBecomesThePassword)
{
    StalloraDocument document = lobby();
    document.project.settings.deployPassword.clear();
    SheetFixture f(document);
    QLineEdit *name = f.sheet->nameField();
    f.type(name, " ");
    EXPECT_EQ(name->text(), "Lobby"); // a blank at the end goes at once
    name->setCursorPosition(1);
    f.type(name, " ");
    EXPECT_EQ(name->text(), "L obby");
    f.replace(name, "");
    EXPECT_EQ(name->text(), "Untitled Project");
    EXPECT_EQ(f.sheet->draftProject().metadata.name, "Untitled Project");

    // The password is the user's own: empty, it stays empty, and "Update" is unavailable.
    EXPECT_TRUE(f.sheet->passwordField()->text().isEmpty());
    EXPECT_FALSE(f.sheet->updateButton()->isEnabled());
    f.type(f.sheet->passwordField(), "   ");
    EXPECT_FALSE(f.sheet->updateButton()->isEnabled());
    f.sheet->update();
    EXPECT_EQ(f.binding.project().metadata.name, "Lobby"); // refused
    f.replace(f.sheet->passwordField(), " open sesame ");
    EXPECT_TRUE(f.sheet->updateButton()->isEnabled());
    f.type(name, "2");
    EXPECT_EQ(f.sheet->passwordField()->text(), " open sesame ");
    f.sheet->updateButton()->click();
    EXPECT_EQ(f.binding.project().settings.deployPassword, " open sesame ");
    EXPECT_EQ(f.binding.project().metadata.name, "Untitled Project2");
}

TEST(ProjectSettingsSheet, PasswordIsMaskedAndCannotBeCopied)
{
    SheetFixture f;
    QLineEdit *password = f.sheet->passwordField();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    QApplication::clipboard()->setText("before");
    password->selectAll();
    QTest::keySequence(password, QKeySequence::Copy);
    password->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    password->cut();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_NE(password->accessibleName(), "exit");
}

TEST(ProjectSettingsSheet, GridSizeRefusesUnreadableAndSmallValuesAndFollowsTheLocale)
{
    SheetFixture f;
    QLineEdit *grid = f.sheet->gridSizeField();
    EXPECT_EQ(grid->text(), "20");
    for (const char *refused : {"0", "-3", "abc", ""}) {
        f.replace(grid, refused);
        emit grid->editingFinished();
        EXPECT_EQ(f.sheet->gridSize(), 20) << refused;
        EXPECT_EQ(grid->text(), "20") << refused;
    }
    // A pending edit is committed by "Update".
    f.replace(grid, "1500");
    f.sheet->update();
    EXPECT_EQ(f.binding.project().settings.gridSize, 1500);

    SheetFixture g;
    g.replace(g.sheet->gridSizeField(), "1500");
    emit g.sheet->gridSizeField()->editingFinished();
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Qt tells every widget of a change of locale.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(g.sheet->gridSizeField(), &change);
    EXPECT_EQ(g.sheet->gridSizeField()->text(), "1.500");
    QLocale::setDefault(previous);
}

TEST(ProjectSettingsSheet, OrientationAndResolutionPickers)
{
    SheetFixture f; // HD 720p
    QButtonGroup *orientation = f.sheet->orientationPicker();
    QButtonGroup *resolution = f.sheet->resolutionPicker();
    EXPECT_EQ(orientation->checkedId(), int(ScreenMode::horizontal));
    EXPECT_EQ(resolution->checkedId(), 1);
    EXPECT_FALSE(resolution->button(3)->isVisibleTo(f.sheet));
    EXPECT_EQ(f.sheet->customResolutionButton()->text(), "Other...");

    orientation->button(int(ScreenMode::vertical))->click();
    EXPECT_EQ(f.sheet->draftProject().settings.defaultResolution.name, "XGA Portrait");
    EXPECT_EQ(resolution->checkedId(), -1); // a vertical preset has no segment
    EXPECT_EQ(f.sheet->resolutionLabel()->text(),
              QString::fromUtf8("XGA Portrait (768\u00D71024)"));
    EXPECT_EQ(f.sheet->resolutionLabel()->textFormat(), Qt::PlainText);

    resolution->button(2)->click(); // "Full HD" is horizontal whatever the orientation
    EXPECT_EQ(f.sheet->draftProject().settings.defaultResolution.name, "Full HD 1080p");
    EXPECT_EQ(orientation->checkedId(), int(ScreenMode::horizontal));
    EXPECT_EQ(f.binding.project().settings.defaultResolution.name, "HD 720p"); // not yet written
}

TEST(ProjectSettingsSheet, CustomSizeOpensOverTheSheetAndBecomesTheDefault)
{
    SheetFixture f;
    f.sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.sheet));
    f.sheet->orientationPicker()->button(int(ScreenMode::vertical))->click();
    f.sheet->customResolutionButton()->click();
    auto *custom = f.sheet->findChild<CustomResolutionSheet *>();
    ASSERT_NE(custom, nullptr);
    EXPECT_TRUE(custom->isVisible());
    EXPECT_EQ(custom->widthField()->text(), "768"); // portrait prefill, below the minimum
    EXPECT_FALSE(custom->errorText().isEmpty());
    custom->widthField()->setText("1080");
    custom->heightField()->setText("1920");
    custom->acceptButton()->click();

    const ScreenResolution tall = *ScreenResolution::custom(1080, 1920, ScreenMode::vertical);
    EXPECT_EQ(f.sheet->draftProject().settings.defaultResolution, tall);
    EXPECT_EQ(f.sheet->draftProject().settings.customResolutions, QList<ScreenResolution>{tall});
    QButtonGroup *resolution = f.sheet->resolutionPicker();
    EXPECT_TRUE(resolution->button(3)->isVisible());
    EXPECT_EQ(resolution->checkedId(), 3);
    EXPECT_EQ(f.sheet->customResolutionButton()->text(), "Edit...");

    // A preset hides "Custom" but the size stays listed.
    resolution->button(0)->click();
    EXPECT_FALSE(resolution->button(3)->isVisible());
    EXPECT_EQ(f.sheet->draftProject().settings.customResolutions, QList<ScreenResolution>{tall});
    f.sheet->update();
    EXPECT_EQ(f.binding.project().settings.customResolutions, QList<ScreenResolution>{tall});
}

TEST(SettingsFormBlocks, TitlesKeepTheirColumnAndToggleReportsOnlyClicks)
{
    QWidget form;
    auto *column = new QVBoxLayout(&form);
    auto *field = new QLineEdit;
    auto *narrow = new QLineEdit;
    narrow->setFixedWidth(80);
    auto *row = new SettingsRow("A title far too long for the label column", field);
    auto *empty = new SettingsRow("", narrow);
    auto *toggle = new SettingsToggle("<b>Show Grid</b>");
    for (QWidget *w : {static_cast<QWidget *>(row), static_cast<QWidget *>(empty),
                       static_cast<QWidget *>(toggle)})
        column->addWidget(w);
    form.resize(400, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    EXPECT_EQ(row->titleLabel()->width(), SettingsRow::titleWidth);
    EXPECT_GT(row->titleLabel()->height(), field->height()); // wrapped
    EXPECT_EQ(field->y(), row->titleLabel()->y());           // the control stays at the top
    EXPECT_EQ(field->x(), narrow->x());                      // an empty title keeps the column
    EXPECT_EQ(field->x(), toggle->checkBox()->x());
    EXPECT_GT(field->width(), 200); // the control takes the rest
    EXPECT_EQ(narrow->width(), 80);
    EXPECT_EQ(toggle->titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(toggle->checkBox()->text().isEmpty());
    const QRect label = toggle->titleLabel()->geometry();
    const QRect box = toggle->checkBox()->geometry();
    EXPECT_NEAR(label.center().y(), box.center().y(), 1);

    QList<bool> reported;
    QObject::connect(toggle, &SettingsToggle::toggled, [&](bool on) { reported << on; });
    toggle->setOn(true);
    toggle->checkBox()->click();
    EXPECT_EQ(reported, QList<bool>{false});
    EXPECT_FALSE(toggle->isOn());
}

TEST(ProjectSettingsSheet, ShowsAtItsFixedSizeAndScrollsToTheEnd)
{
    StalloraDocument document = lobby();
    document.project.metadata.description = "Visitor check-in for the main entrance.";
    SheetFixture f(document);
    f.sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.sheet));
    EXPECT_EQ(f.sheet->size(), ProjectSettingsSheet::sheetSize);
    auto *scroll = f.sheet->findChild<QScrollArea *>();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->maximum());
}
