/*
 * Widget tests of the screens palette. ScreensPaletteView shows a ScreensPaletteContent for
 * whichever document manager ActiveDocumentBridge marks active, or a placeholder when none is. The
 * fixture makes two ManagerFixture windows, activates the first and shows the palette. Tests then
 * change documents through the managers and call settle() so queued refreshes and deferred
 * deletions run before the rows, dialogs and confirmation box are checked. Drops are delivered as
 * enter, move and drop events on the list widget, and thousand-screen documents check that only
 * the rows in view are built and that rows are reused.
 */
#include "dialogs/palettescreenrowview.h"
#include "dialogs/screeneditdialog.h"
#include "dialogs/screenlistwidget.h"
#include "dialogs/screenspalettecontent.h"
#include "dialogs/screenspaletteview.h"
#include "dialogs/screensplaceholder.h"
#include "state/activedocumentbridge.h"
#include "state/statetestsupport.h"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// processEvents does not deliver deferred deletions, so they are flushed explicitly; tests rely on
// this when they expect a QPointer to have gone null.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A document of `count` screens named by their places, "0" first.
StalloraDocument numberedScreens(int count)
{
    StalloraDocument document = StalloraDocument::newDocument();
    // Emptied first, so the document holds only the numbered screens.
    document.project.screens.clear();
    for (int i = 0; i < count; ++i)
        document.project.screens.append(makeScreen(QString::number(i)));
    return document;
}

// Two document windows' editing states, the first active, and the palette shown at its
// window's size.
class ScreensPaletteTest : public ::testing::Test
{
protected:
    // Screen 0 is renamed so this document's rows differ from the second window's, and screen 2
    // gets one component so that row's count reads 1.
    void SetUp() override
    {
        StalloraDocument document = documentWithScreens(4);
        document.project.screens[0].name = "Menu screen";
        document.project.screens[2].components = {
            makeComponent(ComponentType::label, {0, 0}, {10, 10})};
        a = std::make_unique<ManagerFixture>(document);
        b = std::make_unique<ManagerFixture>(documentWithScreens(2));
        a->selectScreen(1);
        ActiveDocumentBridge::shared().setActive(a->manager);
        palette = std::make_unique<ScreensPaletteView>();
        palette->resize(280, 500);
        palette->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(palette.get()));
        settle();
    }
    void TearDown() override
    {
        // The palette is destroyed first, then both managers are cleared from the shared bridge,
        // so the next test starts with no active window.
        palette.reset();
        ActiveDocumentBridge::shared().clearIfActive(a->manager.get());
        ActiveDocumentBridge::shared().clearIfActive(b->manager.get());
        settle();
    }

    ScreensPaletteContent *content() const { return palette->content(); }
    QList<PaletteScreenRowView *> rows() const { return content()->rows(); }
    QStringList rowNames() const
    {
        QStringList names;
        for (const PaletteScreenRowView *row : rows())
            names << row->screen().name;
        return names;
    }
    // A drop as the platform delivers it, at `y` in the list's coordinates (a drop event
    // reaches a widget only after a move over it).
    bool drop(const QString &text, double y)
    {
        QMimeData mime;
        mime.setText(text);
        QWidget *list = content()->listWidget();
        QDragEnterEvent enter(QPoint(40, int(y)), Qt::MoveAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(list, &enter);
        QDragMoveEvent move(QPoint(40, int(y)), Qt::MoveAction, &mime, Qt::LeftButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(list, &move);
        // Only the drop event takes a fractional y; the enter and move events are rounded to whole
        // pixels.
        QDropEvent event(QPointF(40, y), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &event);
        return event.isAccepted();
    }

    std::unique_ptr<ManagerFixture> a;
    std::unique_ptr<ManagerFixture> b;
    std::unique_ptr<ScreensPaletteView> palette;
};

} // namespace

TEST_F(ScreensPaletteTest, FollowsTheActiveDocumentWindow)
{
    ASSERT_TRUE(content());
    EXPECT_EQ(content()->documentManager(), a->manager);
    EXPECT_TRUE(palette->noProjectPlaceholder()->isHidden());
    EXPECT_EQ(rowNames(), (QStringList{"Menu screen", "B", "C", "D"}));

    // Another window becomes active while the delete confirmation and the rename dialog of the
    // first are open: both go without acting.
    content()->requestDeleteScreen(a->project().screens.at(1));
    // Held through QPointer so the test can see these being deleted when the active window
    // changes.
    QPointer<QMessageBox> confirmation = content()->deleteConfirmation();
    content()->editScreen(a->project().screens.at(2));
    QPointer<ScreenEditDialog> dialog = content()->editDialog();
    dialog->nameField()->setText("Renamed");
    QPointer<ScreensPaletteContent> first = content();
    ActiveDocumentBridge::shared().setActive(b->manager);
    settle();
    // Switching windows deletes the old content together with its confirmation and dialog, and
    // applies neither: the names and the undo stack of the first document stay untouched.
    EXPECT_FALSE(first);
    EXPECT_FALSE(confirmation);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(screenNames(*a->manager), (QStringList{"Menu screen", "B", "C", "D"}));
    EXPECT_FALSE(a->undo->canUndo());
    ASSERT_TRUE(content());
    EXPECT_EQ(content()->documentManager(), b->manager);
    EXPECT_EQ(rowNames(), (QStringList{"A", "B"}));
    // The new content starts with no pending deletion and no drag record.
    EXPECT_EQ(content()->screenToDelete(), std::nullopt);
    EXPECT_EQ(content()->operations().draggedScreenId(), std::nullopt);

    // Back to the first: a fresh palette with its state at the start.
    ActiveDocumentBridge::shared().setActive(a->manager);
    settle();
    EXPECT_EQ(content()->documentManager(), a->manager);
    EXPECT_EQ(content()->screenToEdit(), std::nullopt);

    // No window: the placeholder alone, without header.
    ActiveDocumentBridge::shared().clearIfActive(a->manager.get());
    settle();
    EXPECT_FALSE(content());
    EXPECT_FALSE(palette->noProjectPlaceholder()->isHidden());
    EXPECT_EQ(palette->noProjectPlaceholder()->title(), "No Kiosk Project Open");
    // With no window open there are no tool buttons at all, so the header is gone too.
    EXPECT_TRUE(palette->findChildren<QToolButton *>().isEmpty());
}

TEST_F(ScreensPaletteTest, ShowsTheEditingStatesStates)
{
    ScreensPaletteContent *c = content();
    EXPECT_EQ(c->placeholderTitle(), "");
    EXPECT_TRUE(c->addButton()->isEnabled());
    EXPECT_EQ(c->addButton()->toolTip(), "Add new screen");

    StalloraDocument empty = documentWithScreens(0);
    a->manager->updateDocument(empty);
    // A document update marks a refresh pending; the rows change only once events run.
    EXPECT_TRUE(c->isRefreshPending());
    settle();
    EXPECT_EQ(c->placeholderTitle(), "No Screens");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(c->addButton()->isEnabled());

    QTest::mouseClick(c->addButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(rows().size(), 1);
    // Adding to an empty document creates "Screen 1" and selects it.
    EXPECT_EQ(rows().at(0)->screen().name, "Screen 1");
    EXPECT_TRUE(rows().at(0)->isSelected());

    a->manager->clearDocument();
    settle();
    EXPECT_EQ(c->placeholderTitle(), "No Kiosk Project Open");
    EXPECT_FALSE(c->addButton()->isEnabled());
    // Without a document the add button is disabled and its tooltip says why.
    EXPECT_EQ(c->addButton()->toolTip(), "No project open");

    a->manager->setIsDocumentOpen(true);
    settle();
    EXPECT_EQ(c->placeholderTitle(), "No Screens");
    // Reopening the document brings the "No Screens" title back, but the add button stays
    // disabled.
    EXPECT_FALSE(c->addButton()->isEnabled());
}

TEST_F(ScreensPaletteTest, RowsShowTheirScreens)
{
    const QList<PaletteScreenRowView *> shown = rows();
    ASSERT_EQ(shown.size(), 4);
    PaletteScreenRowView *first = shown.at(0);
    // The main screen's row shows the marker, offers no delete button and has no drag tooltip.
    EXPECT_TRUE(first->isFirstScreen());
    EXPECT_FALSE(first->isSelected());
    EXPECT_FALSE(first->menuMarker()->isHidden());
    EXPECT_TRUE(first->deleteButton()->isHidden());
    EXPECT_TRUE(first->dragHandle()->toolTip().isEmpty());
    EXPECT_EQ(first->accessibleName(), "Screen: Menu screen");
    EXPECT_EQ(first->accessibleDescription(),
              "1024 by 768 screen with 0 components. This is the main screen and cannot be "
              "deleted");
    // The row is exposed to accessibility as a button.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(first)->role(), QAccessible::Button);

    PaletteScreenRowView *third = shown.at(2);
    EXPECT_FALSE(third->isFirstScreen());
    EXPECT_TRUE(third->menuMarker()->isHidden());
    EXPECT_FALSE(third->deleteButton()->isHidden());
    EXPECT_EQ(third->dragHandle()->toolTip(), "Drag to reorder");
    EXPECT_EQ(third->countText(), "1 components");
    EXPECT_EQ(shown.at(1)->countText(), "0 components");
    EXPECT_EQ(third->accessibleDescription(), "1024 by 768 screen with 1 components");
    EXPECT_EQ(third->deleteButton()->toolTip(), "Delete screen");

    // Selection compares identifiers: of two screens named alike only the selected one shows.
    a->manager->renameScreen(a->project().screens.at(3), "B");
    settle();
    QList<bool> selected;
    for (const PaletteScreenRowView *row : rows())
        selected << row->isSelected();
    EXPECT_EQ(selected, (QList<bool>{false, true, false, false}));
    a->manager->setSelectedScreen(std::nullopt);
    settle();
    for (const PaletteScreenRowView *row : rows())
        EXPECT_FALSE(row->isSelected());

    // Names stay on one line and are cut to fit; accessibility reads them whole.
    const QString longName = "First line\nsecond line " + QString(200, u'x');
    a->manager->renameScreen(a->project().screens.at(1), longName);
    settle();
    PaletteScreenRowView *row = rows().at(1);
    EXPECT_FALSE(row->shownName().contains(u'\n'));
    EXPECT_TRUE(row->shownName().endsWith(u'…')) << row->shownName().toStdString();
    EXPECT_TRUE(
        ("First line second line " + QString(200, u'x')).startsWith(row->shownName().chopped(1)));
    EXPECT_EQ(row->accessibleName(), "Screen: " + longName);
    // The row never grows wider than the scroll area's viewport.
    EXPECT_LE(row->width(), content()->scrollArea()->viewport()->width());
}

TEST_F(ScreensPaletteTest, RowControlsRunTheirOperations)
{
    PaletteScreenRowView *row = rows().at(2);
    // Between the row's items is still the row.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, 3));
    EXPECT_EQ(a->manager->selectedScreen()->name, "C");

    a->selectScreen(1);
    QTest::mouseClick(row->editButton(), Qt::LeftButton);
    // The edit button opens the dialog without changing the selection.
    EXPECT_EQ(a->manager->selectedScreen()->name, "B") << "the pencil only edits";
    ScreenEditDialog *dialog = content()->editDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(content()->screenToEdit()->name, "C");
    dialog->nameField()->setText("Sea");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(screenNames(*a->manager), (QStringList{"Menu screen", "B", "Sea", "D"}));
    // Saving stores the name, selects the edited screen and clears screenToEdit.
    EXPECT_EQ(a->manager->selectedScreen()->name, "Sea");
    EXPECT_EQ(content()->screenToEdit(), std::nullopt);
    // The same row widget is updated in place rather than replaced.
    EXPECT_EQ(rows().at(2), row);

    a->step();
    QTest::mouseClick(row->duplicateButton(), Qt::LeftButton);
    settle();
    // The copy appears right after its source and becomes selected.
    EXPECT_EQ(rowNames(), (QStringList{"Menu screen", "B", "Sea", "Sea Copy", "D"}));
    EXPECT_TRUE(rows().at(3)->isSelected());
}

TEST_F(ScreensPaletteTest, DeletionAsksFirst)
{
    struct Case
    {
        const char *description;
        std::function<void(QMessageBox *)> answer;
        bool deletes;
    };
    // The cases share one document: the two cancels leave 4 screens, and Delete, run last, leaves
    // 3.
    const QList<Case> cases = {
        {"Return answers Cancel", [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); },
         false},
        {"Escape answers Cancel", [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); },
         false},
        {"Delete", [](QMessageBox *box) { box->buttons().at(1)->click(); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        KioskScreen screen = a->project().screens.at(3);
        // A name with markup and an ampersand checks that the informative text shows the name
        // HTML-escaped.
        screen.name = "<b>D</b> & co";
        a->manager->renameScreen(a->project().screens.at(3), screen.name);
        settle();
        rows().at(3)->deleteButton()->click();
        QMessageBox *box = content()->deleteConfirmation();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), "Delete Screen");
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_TRUE(box->informativeText().contains(
            "delete '&lt;b&gt;D&lt;/b&gt; &amp; co'? This action cannot be undone."));
        ASSERT_EQ(box->buttons().size(), 2);
        EXPECT_EQ(box->buttonRole(box->buttons().at(0)), QMessageBox::RejectRole);
        EXPECT_EQ(box->buttonRole(box->buttons().at(1)), QMessageBox::DestructiveRole);
        // Cancel is both the default and the escape button, which is why Return and Escape both
        // cancel.
        EXPECT_EQ(box->defaultButton(), box->buttons().at(0));
        EXPECT_EQ(box->escapeButton(), box->buttons().at(0));
        c.answer(box);
        settle();
        EXPECT_FALSE(content()->deleteConfirmation());
        EXPECT_EQ(a->project().screens.size(), c.deletes ? 3 : 4);
        EXPECT_EQ(rows().size(), c.deletes ? 3 : 4);
    }
    // Confirming for the main screen (its row offers no button) changes nothing.
    content()->requestDeleteScreen(a->project().screens.at(0));
    content()->deleteConfirmation()->buttons().at(1)->click();
    settle();
    EXPECT_EQ(a->project().screens.size(), 3);
}

TEST_F(ScreensPaletteTest, RowsAreDiffedNotRebuilt)
{
    // Kept to compare widget identity: renames, selection and reorders update the existing rows
    // instead of building new ones.
    const QList<PaletteScreenRowView *> before = rows();
    a->manager->renameScreen(a->project().screens.at(2), "Sea");
    a->manager->setSelectedScreen(a->project().screens.at(3));
    settle();
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(rows().at(2)->screen().name, "Sea");
    EXPECT_TRUE(rows().at(3)->isSelected());

    a->manager->reorderScreens(1, 3);
    settle();
    EXPECT_EQ(rowNames(), (QStringList{"Menu screen", "Sea", "D", "B"}));
    // Reordering B from 1 to 3 moves B's existing widget to the end.
    EXPECT_EQ(rows(), (QList{before.at(0), before.at(2), before.at(3), before.at(1)}));

    // Index 2 of the original rows is Sea, which sits at index 1 after the reorder and is deleted
    // next.
    QPointer<PaletteScreenRowView> removed = before.at(2);
    a->manager->deleteScreen(a->project().screens.at(1));
    a->manager->addScreen();
    settle();
    // The deleted screen's row is destroyed, the others keep their widgets, and the added screen
    // gets a new row at the end.
    EXPECT_FALSE(removed);
    EXPECT_EQ(rows().mid(0, 3), (QList{before.at(0), before.at(3), before.at(1)}));
    EXPECT_EQ(rows().at(3)->screen().name, "Screen 4");
}

TEST_F(ScreensPaletteTest, RowsCountComponentsWithoutHoldingThem)
{
    // The document's edits change its component lists where they lie; a list the palette held
    // would be copied whole at each edit of a crowded screen.
    a->selectScreen(2);
    settle();
    const auto stored = [this]() -> const KioskScreen & {
        return a->manager->currentDocument()->project.screens.at(2);
    };
    const PlacedComponent *before = &stored().components.at(0);
    EXPECT_TRUE(a->manager->editComponent(stored().id, stored().components.at(0).id,
                                          [](PlacedComponent &c) {
                                              c.position = {5, 5};
                                          }));
    settle();
    // The element keeps its address, so the list was edited in place and not detached, which a
    // second holder of the list would have forced.
    EXPECT_EQ(&stored().components.at(0), before);

    a->manager->addComponent(stored().id, makeComponent(ComponentType::shape, {0, 0}, {1, 1}));
    settle();
    // The row's count and description still follow the list's size.
    EXPECT_EQ(rows().at(2)->countText(), "2 components");
    EXPECT_EQ(rows().at(2)->accessibleDescription(), "1024 by 768 screen with 2 components");
}

TEST_F(ScreensPaletteTest, DropsOnTheListReorder)
{
    const QString d = a->project().screens.at(3).id.toString(QUuid::WithoutBraces).toUpper();
    // The first half of a row's drag: the record and what the drag carries.
    std::unique_ptr<QMimeData> mime(content()->beginDrag(a->project().screens.at(3)));
    EXPECT_EQ(mime->text(), d);
    EXPECT_EQ(content()->operations().draggedScreenId(), d);

    // A refused drop of foreign text keeps the record.
    EXPECT_FALSE(drop("Hello", 30)) << "foreign text";
    EXPECT_EQ(content()->operations().draggedScreenId(), d);
    // y 30 falls in the first slot, so D moves to second place.
    EXPECT_TRUE(drop(d, 30));
    settle();
    EXPECT_EQ(rowNames(), (QStringList{"Menu screen", "D", "B", "C"}));
    EXPECT_FALSE(drop(d, 30)) << "the record went with the accepted drop";

    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, mime.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(content()->listWidget(), &enter);
    // Entering is accepted whenever the data carries text, even now that no drag is recorded.
    EXPECT_TRUE(enter.isAccepted());
    QMimeData image;
    image.setImageData(QImage(4, 4, QImage::Format_ARGB32));
    QDragEnterEvent refused(QPoint(10, 10), Qt::MoveAction, &image, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(content()->listWidget(), &refused);
    // Data with no text is refused at the first enter.
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(ScreensPaletteTest, ShowsEveryScreenWhateverItsName)
{
    StalloraDocument document = *a->manager->currentDocument();
    document.project.screens[1].name = "Welcome";
    document.project.screens[2].name = "Product catalogue with a rather long name";
    document.project.screens[3].name = "Contact\nus";
    document.project.screens.append(makeScreen("Opening hours"));
    a->manager->updateDocument(document);
    a->selectScreen(2);
    settle();
    // Every screen gets a row, including one whose name holds a newline.
    EXPECT_EQ(rows().size(), 5);
}

// A project of a thousand screens: the palette builds the rows in view only, also when another
// window's palette takes over, and scrolled to the end it shows the last screens.
TEST_F(ScreensPaletteTest, AThousandScreensBuildOnlyTheRowsInView)
{
    ManagerFixture first(numberedScreens(1000));
    ManagerFixture second(numberedScreens(1000));
    // A row per slot height of the palette, plus one for a partly shown row; the checks allow two
    // more.
    const int inView = palette->height() / ScreenRules::dropSlot + 1;
    for (ManagerFixture *active : {&first, &second}) {
        ActiveDocumentBridge::shared().setActive(active->manager);
        settle();
        EXPECT_LE(content()->rows().size(), inView + 2);
        // Counting every row widget under the palette, not just the listed rows, shows that
        // switching windows leaves no earlier rows behind.
        EXPECT_LE(palette->findChildren<PaletteScreenRowView *>().size(), inView + 2);
        EXPECT_EQ(rows().constFirst()->screen().name, "0");
    }

    QScrollBar *scroll = content()->scrollArea()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    settle();
    EXPECT_EQ(rows().constLast()->screen().name, "999");
    // Scrolled to the end, the last listed row is the last screen and it is visible.
    EXPECT_TRUE(rows().constLast()->isVisible());
    // Rows that scrolled away serve those that came: no more were built.
    EXPECT_LE(palette->findChildren<PaletteScreenRowView *>().size(), inView + 2);
    // This fixture is local and ends with the test, so it is cleared here; TearDown clears only
    // the fixture's two managers.
    ActiveDocumentBridge::shared().clearIfActive(second.manager.get());
}

// Wherever the list is scrolled, a screen dropped on the middle of a row takes that row's place.
TEST_F(ScreensPaletteTest, ADropLandsOnTheRowUnderThePointer)
{
    ManagerFixture many(numberedScreens(1000));
    ActiveDocumentBridge::shared().setActive(many.manager);
    settle();
    for (const int target : {1, 6, 50, 999}) {
        SCOPED_TRACE(target);
        const QList<KioskScreen> screens = many.project().screens;
        // Screen 998 is dragged except when the target is 999, where screen 3 is used instead.
        const KioskScreen dragged = screens.at(target == 999 ? 3 : 998);
        const QString under = screens.at(target).name;
        ScreenListWidget *list = content()->listWidget();
        // Scrolling to the list's top first makes each target's scroll independent of the previous
        // iteration.
        content()->scrollArea()->ensureWidgetVisible(list); // the list's top first
        const QRect slot = list->rowGeometry(target);
        content()->scrollArea()->ensureVisible(slot.center().x(), slot.center().y());
        settle();
        PaletteScreenRowView *row = nullptr;
        // Rows are reused while scrolling, so the row under the target slot is found by its
        // screen's name.
        for (PaletteScreenRowView *candidate : rows())
            if (candidate->screen().name == under)
                row = candidate;
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->isVisible());

        std::unique_ptr<QMimeData> mime(content()->beginDrag(dragged));
        // The drop point is the row's centre in list coordinates, which is where drop() sends its
        // events.
        const QPoint pointer = row->mapTo(list, row->rect().center());
        ASSERT_TRUE(drop(mime->text(), pointer.y()));
        settle();
        // The dragged screen now sits at the target index, whatever the scroll position.
        EXPECT_EQ(many.project().screens.at(target).id, dragged.id);
    }
    ActiveDocumentBridge::shared().clearIfActive(many.manager.get());
}

TEST(PaletteScreenRow, AShortNameThatFitsIsNotElided)
{
    KioskScreen screen;
    screen.name = "Menu";
    // A row on its own, outside any palette, at a width that fits "Menu".
    PaletteScreenRowView row;
    row.resize(262, 60);
    row.setScreen(screen, screen.components.size(), true, true);
    row.show();
    QCoreApplication::processEvents();
    // Measured in whole pixels, "Menu" came out a fraction too narrow for itself.
    EXPECT_EQ(row.shownName(), "Menu");
}
