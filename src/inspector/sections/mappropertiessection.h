#pragma once

#include "inspector/inspectorservices.h"

#include <QWidget>

#include <memory>

class InspectorComponentBinding;
class QLabel;
class QLineEdit;
class StepSlider;

// The Map's own card: the latitude and longitude of its centre, typed as text, and its zoom
// (a distance in metres) on a slider. Every change is written at once, straight through the
// binding: no throttle, and nothing is written for a missing key until the user edits it. What
// is typed is stored as typed; the map's renderer reads it with its own fallbacks.
class MapPropertiesSection : public QWidget
{
    Q_OBJECT

public:
    explicit MapPropertiesSection(const SectionContext &context, QWidget *parent = nullptr);
    ~MapPropertiesSection() override;

    // The zoom as stored: the shortest decimal text of the number, with ".0" on whole numbers
    // ("50.0", "2000000.0").
    static QString zoomText(double zoom);

    QLineEdit *latitudeField() const { return m_latitude; }
    QLineEdit *longitudeField() const { return m_longitude; }
    StepSlider *zoomSlider() const { return m_zoom; }
    QLabel *zoomLabel() const { return m_zoomText; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void store(const QString &key, const QString &text);

    std::shared_ptr<InspectorComponentBinding> m_binding;
    QLineEdit *m_latitude;
    QLineEdit *m_longitude;
    StepSlider *m_zoom;
    QLabel *m_zoomText;
};
