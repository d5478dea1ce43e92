#pragma once

#include "components/areabuildorder.h"
#include "components/viewzoom.h"
#include "model/kioskproject.h"

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class BackgroundRenderer;
class PreviewActionDispatcher;
class QPrinter;
class SystemVolume;
class ComponentRenderer;
class QLabel;
class QToolButton;
class PreviewAlertOverlay;

// The whole content of a preview window: one screen of a copy of the project on a black ground,
// drawn in preview mode, with a zoom and close bar in the top right corner and an alert overlay.
//
// The scene is in screen units: the background item parents the component items (and clips
// them), each at its screen position with the draw order as z value, and the view's scale is
// the zoom. The screen stays centred and is never scrolled, whatever its size. The bar and the
// alert are widgets above the viewport, so that live views laid over the viewport stay below
// them.
//
// While shown, the view watches every key press of the application: Escape closes the preview
// from whichever window has the keyboard.
class KioskPreviewView : public QGraphicsView
{
    Q_OBJECT

public:
    static constexpr double minimumScale = ViewZoom::smallest;
    static constexpr double maximumScale = ViewZoom::largest;
    static constexpr double scaleStep = ViewZoom::step;

    // `previewWindow` is the window that closing the preview closes; it may be null.
    KioskPreviewView(const KioskProject &project, QWidget *previewWindow,
                     QWidget *parent = nullptr);
    ~KioskPreviewView() override;

    const KioskProject &project() const { return m_project; }

    // The screen at currentScreenIndex(), or none when the index is outside the list.
    std::optional<KioskScreen> currentScreen() const;
    qint64 currentScreenIndex() const { return m_currentScreenIndex; }
    void setCurrentScreenIndex(qint64 index);

    double previewScale() const { return m_previewScale; }
    // Steps of 0.1 up to 3.0 and down to 0.1. The sums are not rounded: the value may drift off
    // the tenths, and the label shows its whole percent cut towards zero.
    void zoomIn();
    void zoomOut();

    const QSet<QUuid> &hiddenComponentIds() const { return m_hiddenComponentIds; }
    void setHiddenComponentIds(const QSet<QUuid> &ids);
    const std::optional<QUuid> &focusedComponentId() const { return m_focusedComponentId; }
    void setFocusedComponentId(const std::optional<QUuid> &id);

    bool isShowingAlert() const { return m_showingAlert; }
    const QString &alertTitle() const { return m_alertTitle; }
    const QString &alertMessage() const { return m_alertMessage; }
    // Shows the alert with these texts, replacing those of an alert already shown.
    void showAlert(const QString &title, const QString &message);
    // Hides the alert; its texts stay until the next alert.
    void dismissAlert();

    // Closes the preview window and gives the keyboard back to an editor window.
    void closePreview();

    // What a clicked button or image asks for, with the screen it was drawn on: alerts,
    // navigation, showing, hiding and focusing components, playback commands to video
    // components, printing, the output volume and the kiosk web page. It runs from the event
    // loop after the click has been delivered, so it may replace the scene.
    virtual void handleAction(const QString &action, const KioskScreen &screen);

    static constexpr int defaultFocusResetDelayMs = 1500;
    // How long a focus action's mark stays.
    void setFocusResetDelay(int milliseconds) { m_focusResetDelayMs = milliseconds; }
    // The output volume the volume actions change; by default the system's, shared by all
    // previews.
    void setSystemVolume(std::shared_ptr<SystemVolume> volume);
    // What the print action does; an empty hook restores printWindow().
    void setPrintHook(std::function<void()> hook) { m_printHook = std::move(hook); }

    // Takes a picture of the preview window as it is, then asks where to print it. The dialog
    // belongs to the window: closing the preview closes it and prints nothing.
    void printWindow();
    // Draws `picture` as large as the printer's printable area allows with its aspect kept,
    // centred across the top.
    static void paintPicture(QPrinter &printer, const QPixmap &picture);
    // Where paintPicture() puts a picture of `pictureSize` in a printable area of `area`.
    static QRect pictureRect(QSize pictureSize, QSize area);

    // The item drawing the component with `id` on the shown screen, or null (also while a
    // screen of thousands is still being built, a slice per event-loop turn).
    ComponentRenderer *componentItem(const QUuid &id) const;
    // Whether every component of the shown screen has its item.
    bool isBuilt() const;
    BackgroundRenderer *backgroundItem() const { return m_background; }
    QWidget *controlBar() const { return m_controlBar; }
    QToolButton *zoomInButton() const { return m_zoomInButton; }
    QToolButton *zoomOutButton() const { return m_zoomOutButton; }
    QToolButton *closeButton() const { return m_closeButton; }
    QLabel *zoomLabel() const { return m_zoomLabel; }
    // Shown instead of a screen when there is none to show.
    QLabel *noScreenLabel() const { return m_noScreenLabel; }
    PreviewAlertOverlay *alertOverlay() const { return m_alertOverlay; }

    // Keeps the bar and the alert above widgets that were laid over the viewport.
    void raiseOverlays();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    class ActionTarget;

    void buildControlBar();
    void layoutScreen();
    void buildItems();
    void applyScale();
    void recentre();
    void placeOverlays();
    void installEscapeFilter();

    const KioskProject m_project;
    QPointer<QWidget> m_window;

    qint64 m_currentScreenIndex = 0;
    double m_previewScale = 1.0;
    QSet<QUuid> m_hiddenComponentIds;
    std::optional<QUuid> m_focusedComponentId;
    bool m_escapeFilterInstalled = false;
    // Set once closing has started; later Escape presses are swallowed without acting again.
    bool m_closing = false;
    bool m_showingAlert = false;
    QString m_alertTitle;
    QString m_alertMessage;

    QGraphicsScene *m_scene;
    BackgroundRenderer *m_background = nullptr;
    QHash<QUuid, ComponentRenderer *> m_items;
    // The shown screen's components in drawing order, while some still wait for their items,
    // and those, by their place in it.
    QList<PlacedComponent> m_unbuilt;
    AreaBuildOrder m_toBuild;
    KioskScreen m_builtScreen;
    // Counts the screens laid out, so that a slice left over from another one stops.
    quint64 m_layouts = 0;
    // Since the last slice ended.
    QElapsedTimer m_sinceSlice;
    bool m_centring = false;

    int m_focusResetDelayMs = defaultFocusResetDelayMs;
    std::shared_ptr<SystemVolume> m_volume;
    std::function<void()> m_printHook;
    std::unique_ptr<ActionTarget> m_actionTarget;
    std::unique_ptr<PreviewActionDispatcher> m_dispatcher;

    QWidget *m_controlBar = nullptr;
    QToolButton *m_zoomInButton = nullptr;
    QToolButton *m_zoomOutButton = nullptr;
    QToolButton *m_closeButton = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QLabel *m_noScreenLabel = nullptr;
    PreviewAlertOverlay *m_alertOverlay = nullptr;
};

// The dimmed layer with the alert card. A click on the dimmed area dismisses it; a click on the
// card does not. Return or Enter press OK.
class PreviewAlertOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewAlertOverlay(QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &message);

    QWidget *card() const { return m_card; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }
    QWidget *okButton() const { return m_ok; }

signals:
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *m_card;
    QLabel *m_title;
    QLabel *m_message;
    QWidget *m_ok;
};
