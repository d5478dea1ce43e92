#include "state/documentbinding.h"

#include <utility>

DocumentBinding::DocumentBinding(StalloraDocument document, QObject *parent)
    : QObject(parent), m_value(std::move(document))
{}

const StalloraDocument &DocumentBinding::value() const
{
    if (m_owner)
        if (const StalloraDocument *owned = m_owner())
            return *owned;
    return m_value;
}

void DocumentBinding::set(const StalloraDocument &document)
{
    if (document == value())
        return;
    write(document);
}

void DocumentBinding::followOwner(Owner owner)
{
    m_owner = std::move(owner);
}

void DocumentBinding::ownerChanged()
{
    // A change the observers made while they run is announced when their pass ends.
    if (!m_notifying)
        announce();
}

void DocumentBinding::announce()
{
    // Once the owner has the document, what was held here before is not needed any more.
    if (m_owner && m_owner())
        m_value = StalloraDocument{};
    emit changed();
}

void DocumentBinding::stopFollowing()
{
    if (!m_owner)
        return;
    if (const StalloraDocument *owned = m_owner())
        m_value = *owned;
    m_owner = {};
}

void DocumentBinding::write(StalloraDocument document)
{
    if (m_notifying) {
        m_value = std::move(document);
        m_written = true; // the running pass will see it when it ends
        return;
    }

    m_notifying = true;
    StalloraDocument seen = value();
    m_value = std::move(document);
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
    // The observers handed the write to the owner, whose document is the value from now on.
    announce();
}

void DocumentBinding::modify(const std::function<void(StalloraDocument &)> &change)
{
    StalloraDocument copy = value();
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
