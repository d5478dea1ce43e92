#pragma once

#include "dialogs/screeneditdialog.h"
#include "dialogs/screenoperations.h"

#include <QMessageBox>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <memory>
#include <optional>

class DocumentStateManager;
class PaletteScreenRowView;
class QMimeData;
class QScrollArea;
class QToolButton;
class ScreenListWidget;
class ScreensPlaceholder;

// The screens palette for one editing state: a header with the add button and, below it, the
// screens as rows, or a placeholder when there is no project or no screen. Nothing here holds
// model data: a refresh reads everything from the editing state again and hands it to the list,
// which builds only the rows in view and keeps them by screen identifier.
class ScreensPaletteContent : public QWidget
{
    Q_OBJECT

public:
    explicit ScreensPaletteContent(std::shared_ptr<DocumentStateManager> manager,
                                   QWidget *parent = nullptr);
    ~ScreensPaletteContent() override;

    const std::shared_ptr<DocumentStateManager> &documentManager() const
    {
        return m_operations.manager();
    }
    ScreenOperations &operations() { return m_operations; }

    // Changes of the editing state are shown once per turn of the event loop; this shows them
    // at once.
    void refreshNow();
    bool isRefreshPending() const { return m_refreshPending; }

    // For a palette that moves on to another editing state: closes the delete confirmation and
    // the rename dialog without running their actions, then goes away (once a running drag of
    // its rows has ended).
    void discard();

    // The row controls.
    void requestDeleteScreen(const KioskScreen &screen);
    void deleteRequestedScreen();
    void editScreen(const KioskScreen &screen);
    // The first half of a row's drag: records the screen and builds what the drag carries.
    QMimeData *beginDrag(const KioskScreen &screen);

    std::optional<KioskScreen> screenToDelete() const { return m_screenToDelete; }
    std::optional<KioskScreen> screenToEdit() const { return m_screenToEdit; }
    QMessageBox *deleteConfirmation() const { return m_confirmation; }
    ScreenEditDialog *editDialog() const { return m_editDialog; }

    // The rows built (those in or next to the part scrolled to), in the order shown.
    QList<PaletteScreenRowView *> rows() const;
    ScreenListWidget *listWidget() const;
    QScrollArea *scrollArea() const { return m_scroll; }
    QToolButton *addButton() const { return m_add; }
    // The title of the placeholder shown, or nothing while the list shows.
    QString placeholderTitle() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void scheduleRefresh();
    void updateAddButton(bool hasDocument);
    PaletteScreenRowView *makeRow(QWidget *list);
    void runDrag(PaletteScreenRowView *row);
    void finishDrag();

    ScreenOperations m_operations;
    QToolButton *m_add;
    QScrollArea *m_scroll;
    ScreensPlaceholder *m_noProject;
    ScreensPlaceholder *m_noScreens;
    ScreenListWidget *m_list;
    std::optional<bool> m_addEnabled;
    bool m_refreshPending = false;

    // While a row's drag runs, its nested event loop would run a deleteLater() at once, with
    // the dragged row still on the stack: removed rows, and the palette itself, wait for the
    // drag's end.
    bool m_dragging = false;
    bool m_discardAfterDrag = false;

    std::optional<KioskScreen> m_screenToDelete;
    std::optional<KioskScreen> m_screenToEdit;
    QPointer<QMessageBox> m_confirmation;
    QPointer<ScreenEditDialog> m_editDialog;
};
