#pragma once

#include "model/stalloradocument.h"

#include <QObject>

#include <functional>
#include <map>

// The open document of one window: the value that is saved. Writes compare by value; a write
// that changes the document runs every observer, in the order they were added, with the value
// before and after. A write made by an observer while they run is not nested: once the pass
// ends, the observers run again from what they last saw to the newest value, until it settles.
// The value before is let go of once the observers have seen it.
//
// While it follows an owner (the window's editing state), the value is the owner's document,
// read where the owner keeps it: nothing here holds the document's lists meanwhile, so the
// owner's edits change them in place rather than copying a crowded screen each time.
class DocumentBinding : public QObject
{
    Q_OBJECT

public:
    using Observer =
        std::function<void(const StalloraDocument &previous, const StalloraDocument &current)>;

    explicit DocumentBinding(StalloraDocument document, QObject *parent = nullptr);

    // Gives the owner's document, or null while the owner has none.
    using Owner = std::function<const StalloraDocument *()>;

    const StalloraDocument &value() const;
    const KioskProject &project() const { return value().project; }
    void set(const StalloraDocument &document);
    // From now on the value is the owner's document whenever the owner has one; a write goes to
    // the observers, which hand it to the owner.
    void followOwner(Owner owner);
    // The owner's document changed: announced as a change of the value. The observers are not
    // run, as the owner announces its own changes; nor is anything compared, which on a crowded
    // screen would cost an edit more than the edit itself.
    void ownerChanged();
    // Keeps the owner's document as it now stands, and follows the owner no longer.
    void stopFollowing();
    // Changes a copy of the document and writes it back.
    void modify(const std::function<void(StalloraDocument &)> &change);

    int addObserver(Observer observer);
    void removeObserver(int id);

signals:
    // After the observers of a change have run and the value has settled.
    void changed();

private:
    void write(StalloraDocument document);
    // Emits changed(), having let go of the value held here if the owner has the document.
    void announce();

    // The value while no owner is followed, or the owner has no document.
    StalloraDocument m_value;
    Owner m_owner;
    std::map<int, Observer> m_observers;
    int m_nextId = 1;
    bool m_notifying = false;
    // Whether an observer wrote during the running pass.
    bool m_written = false;
};
