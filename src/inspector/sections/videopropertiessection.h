#pragma once

#include "inspector/inspectorsection.h"
#include "inspector/inspectorservices.h"

#include <QUuid>

#include <memory>
#include <optional>

class ColorWell;
class ComponentUpdateThrottle;
class InspectorComponentBinding;
class OptionPicker;
class QCheckBox;
class QPushButton;

// The Video's section: the video file (chosen through the file chooser, stored as a media
// reference, never touched itself), a warning while it cannot be found, four playback flags, the
// fitting mode and the background colour. Every edit goes through the section's throttle
// (100 ms).
class VideoPropertiesSection : public InspectorSection
{
    Q_OBJECT

public:
    explicit VideoPropertiesSection(const SectionContext &context, QWidget *parent = nullptr);
    ~VideoPropertiesSection() override;

    ComponentUpdateThrottle *throttle() const { return m_throttle.get(); }

    // Whether a stored reference names no regular file (a vanished file, a folder, a FIFO, a
    // bookmark that no longer resolves); an empty reference names nothing to look for.
    static bool isVideoMissing(const QString &reference);

    // Asks the file chooser for a video; the choice is stored only if the section still shows
    // the same component when it comes.
    void chooseVideo();
    void removeVideo();

    QWidget *missingWarning() const { return m_warning; }
    QPushButton *selectButton() const { return m_select; }
    QPushButton *removeButton() const { return m_remove; }
    QCheckBox *controlsToggle() const { return m_controls; }
    QCheckBox *autoplayToggle() const { return m_autoplay; }
    QCheckBox *loopToggle() const { return m_loop; }
    QCheckBox *mutedToggle() const { return m_muted; }
    OptionPicker *displayPicker() const { return m_display; }
    ColorWell *backgroundWell() const { return m_background; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    // Fills in the missing keys of the video shown, once for each.
    void writeDefaults();
    void videoChosen(const QUuid &id, const QString &path);
    void writeProperty(const QString &key, const QString &value);

    std::shared_ptr<InspectorComponentBinding> m_binding;
    std::unique_ptr<ComponentUpdateThrottle> m_throttle;

    std::optional<QUuid> m_defaultsFilledFor;
    std::optional<QUuid> m_shownId;

    QWidget *m_warning;
    QPushButton *m_select;
    QPushButton *m_remove;
    QCheckBox *m_controls;
    QCheckBox *m_autoplay;
    QCheckBox *m_loop;
    QCheckBox *m_muted;
    OptionPicker *m_display;
    ColorWell *m_background;
};
