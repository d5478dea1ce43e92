#pragma once

#include <QObject>

#include <memory>

class DocumentStateManager;

// Which document window the user last worked in: the palettes and the menu commands exist once
// and act on this window's editing state, or show their empty state while there is none.
class ActiveDocumentBridge : public QObject
{
    Q_OBJECT

public:
    static ActiveDocumentBridge &shared();

    std::shared_ptr<DocumentStateManager> activeManager() const { return m_activeManager; }
    // Makes `manager` the active one; nothing happens when it already is.
    void setActive(const std::shared_ptr<DocumentStateManager> &manager);
    // Withdraws `manager` only if it is the active one.
    void clearIfActive(const DocumentStateManager *manager);

signals:
    void activeManagerChanged();

private:
    ActiveDocumentBridge();
    void assign(std::shared_ptr<DocumentStateManager> manager);

    std::shared_ptr<DocumentStateManager> m_activeManager;
};
