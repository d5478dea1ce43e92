#pragma once

#include "model/kioskscreen.h"

#include <QAbstractButton>
#include <QPoint>

#include <functional>

class QLabel;
class QToolButton;
class ElidedLabel;

// One screen in the screens palette: a button the width of the list that selects its screen,
// with buttons to duplicate, rename and (except for the main screen) delete it, and a drag that
// starts anywhere on it. It only reports what the user did; the palette decides what happens.
class PaletteScreenRowView : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PaletteScreenRowView(QWidget *parent = nullptr);

    // Shows `screen`, which holds `componentCount` components; only what differs from the last
    // call is touched. The row keeps the screen without its components, of which it shows the
    // number alone: holding a crowded screen's list would make the document's next edit of it
    // copy the list whole.
    void setScreen(const KioskScreen &screen, qsizetype componentCount, bool isFirstScreen,
                   bool isSelected);
    // The screen shown, without its components.
    const KioskScreen &screen() const { return m_screen; }
    bool isFirstScreen() const { return m_isFirst; }
    bool isSelected() const { return m_isSelected; }

    // Called when a drag of the row starts, with the row on the stack until the drag ends.
    void setDragHandler(std::function<void(PaletteScreenRowView *)> handler)
    {
        m_dragHandler = std::move(handler);
    }

    QToolButton *duplicateButton() const { return m_duplicate; }
    QToolButton *editButton() const { return m_edit; }
    QToolButton *deleteButton() const { return m_delete; }
    QString shownName() const;
    QString countText() const;
    QLabel *menuMarker() const { return m_menu; }
    QLabel *dragHandle() const { return m_handle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void selectRequested(const KioskScreen &screen);
    void duplicateRequested(const KioskScreen &screen);
    void editRequested(const KioskScreen &screen);
    void deleteRequested(const KioskScreen &screen);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateAccessibility();

    KioskScreen m_screen;
    qsizetype m_componentCount = 0;
    bool m_isFirst = false;
    bool m_isSelected = false;
    QPoint m_pressPosition;
    bool m_pressed = false;
    std::function<void(PaletteScreenRowView *)> m_dragHandler;

    QLabel *m_handle;
    ElidedLabel *m_name;
    QLabel *m_menu;
    QLabel *m_count;
    QToolButton *m_duplicate;
    QToolButton *m_edit;
    QToolButton *m_delete;
};
