#pragma once

#include "model/stalloradocument.h"

#include <QObject>

#include <functional>
#include <map>

// The open document of one window: the value that is saved. Writes compare by value; a write
// that changes the document runs every observer, in the order they were added, with the value
// before and after. A write made by an observer while they run is not nested: once the pass
// ends, the observers run again from what they last saw to the newest value, until it settles.
// The value before is let go of once the observers have seen it, so the owner's next edit finds
// the document's lists held once fewer.
class DocumentBinding : public QObject
{
    Q_OBJECT

public:
    using Observer =
        std::function<void(const StalloraDocument &previous, const StalloraDocument &current)>;

    explicit DocumentBinding(StalloraDocument document, QObject *parent = nullptr);

    const StalloraDocument &value() const { return m_value; }
    const KioskProject &project() const { return m_value.project; }
    void set(const StalloraDocument &document);
    // Takes the owner's newer value as set() does, but without comparing it: the owner announces
    // only a document that changed, and on a crowded screen the comparison would cost an edit
    // more than the edit itself.
    void follow(StalloraDocument document);
    // Changes a copy of the document and writes it back.
    void modify(const std::function<void(StalloraDocument &)> &change);

    int addObserver(Observer observer);
    void removeObserver(int id);

signals:
    // After the observers of a change have run and the value has settled.
    void changed();

private:
    void write(StalloraDocument document);

    StalloraDocument m_value;
    std::map<int, Observer> m_observers;
    int m_nextId = 1;
    bool m_notifying = false;
    // Whether an observer wrote during the running pass.
    bool m_written = false;
};
