#include "state/documentbinding.h"

DocumentBinding::DocumentBinding(StalloraDocument document, QObject *parent)
    : QObject(parent), m_value(std::move(document))
{}

void DocumentBinding::set(const StalloraDocument &document)
{
    if (document == m_value)
        return;
    StalloraDocument seen = m_value;
    m_value = document;
    if (m_notifying)
        return; // the running pass will see it when it ends

    m_notifying = true;
    // Observers may write again; each pass starts from what the previous one saw.
    while (!(seen == m_value)) {
        const StalloraDocument current = m_value;
        // A copy: an observer may remove itself (or others) while running.
        const auto observers = m_observers;
        for (const auto &[id, observer] : observers)
            if (m_observers.count(id))
                observer(seen, current);
        seen = current;
    }
    m_notifying = false;
    emit changed();
}

void DocumentBinding::modify(const std::function<void(StalloraDocument &)> &change)
{
    StalloraDocument copy = m_value;
    change(copy);
    set(copy);
}

int DocumentBinding::addObserver(Observer observer)
{
    const int id = m_nextId++;
    m_observers.emplace(id, std::move(observer));
    return id;
}

void DocumentBinding::removeObserver(int id)
{
    m_observers.erase(id);
}
