#pragma once

#include "model/screenresolution.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The sheet in which the user types the width and height of a custom screen resolution, shown
// over a project sheet (its host). The host supplies the orientation, read when the sheet comes
// on screen and again on acceptance, and takes the accepted resolution. Each showing starts
// from the minimum size in that orientation.
class CustomResolutionSheet : public QDialog
{
    Q_OBJECT

public:
    using Orientation = std::function<ScreenMode()>;
    using Acceptance = std::function<void(const ScreenResolution &)>;

    CustomResolutionSheet(Orientation orientation, Acceptance onAccept, QWidget *host);

    // Builds the sheet over `host`, opens it window-modal and lets it delete itself on closing.
    static CustomResolutionSheet *present(QWidget *host, Orientation orientation,
                                          Acceptance onAccept);

    QLineEdit *widthField() const { return m_width; }
    QLineEdit *heightField() const { return m_height; }
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The message under the fields; empty while the sizes are acceptable.
    QString errorText() const;

    // "Use Custom Resolution": hands the typed size to the host and closes; does nothing while
    // the texts do not make an acceptable size.
    void applyCustomResolution();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void prefill();
    void validate();

    Orientation m_orientation;
    Acceptance m_onAccept;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_accept = nullptr;
};
