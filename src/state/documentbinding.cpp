#include "state/documentbinding.h"

#include <utility>

DocumentBinding::DocumentBinding(StalloraDocument document, QObject *parent)
    : QObject(parent), m_value(std::move(document))
{}

void DocumentBinding::set(const StalloraDocument &document)
{
    if (document == m_value)
        return;
    write(document);
}

void DocumentBinding::follow(StalloraDocument document)
{
    write(std::move(document));
}

void DocumentBinding::write(StalloraDocument document)
{
    if (m_notifying) {
        m_value = std::move(document);
        m_written = true; // the running pass will see it when it ends
        return;
    }

    m_notifying = true;
    StalloraDocument seen = std::exchange(m_value, std::move(document));
    // Observers may write again; each pass starts from what the previous one saw. Only a write
    // made during the pass is compared, to end the passes once the value has settled.
    do {
        m_written = false;
        const StalloraDocument current = m_value;
        // A copy: an observer may remove itself (or others) while running.
        const auto observers = m_observers;
        for (const auto &[id, observer] : observers)
            if (m_observers.count(id))
                observer(seen, current);
        seen = current;
    } while (m_written && !(seen == m_value));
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
