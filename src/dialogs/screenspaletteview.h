#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class DocumentStateManager;
class QVBoxLayout;
#include "dialogs/screenspalettecontent.h"
class ScreensPlaceholder;

// The "screens" palette window's content. It follows the active document window: each editing
// state that becomes active gets a fresh palette (no confirmation, rename dialog or drag
// carried over), and without one the window says that no project is open.
class ScreensPaletteView : public QWidget
{
    Q_OBJECT

public:
    explicit ScreensPaletteView(QWidget *parent = nullptr);
    ~ScreensPaletteView() override;

    // The palette of the active editing state, or none.
    ScreensPaletteContent *content() const { return m_content; }
    ScreensPlaceholder *noProjectPlaceholder() const { return m_noProject; }

private:
    void follow(const std::shared_ptr<DocumentStateManager> &manager);

    QVBoxLayout *m_layout;
    ScreensPlaceholder *m_noProject;
    QPointer<ScreensPaletteContent> m_content;
};
