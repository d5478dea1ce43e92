#pragma once

#include "common/modeltestsupport.h"
#include "common/notificationrecorder.h"

#include "inspector/inspectorclock.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/inspectorservices.h"
#include "model/stalloradocument.h"
#include "state/activedocumentbridge.h"
#include "state/documentstatemanager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using Entries = QList<std::pair<QString, QString>>;

inline PlacedComponent placed(ComponentType kind, StringMap properties = {})
{
    return PlacedComponent{.componentType = kind,
                           .position = {0, 0},
                           .size = {200, 120},
                           .properties = std::move(properties)};
}

// A section of type `Section` on a component of an active window's document (its first screen
// holds the components placed), a hand-stepped clock and what is posted as "componentUpdated".
template<typename Section>
class KindSectionFixture : public ::testing::Test
{
protected:
    void SetUp() override { ActiveDocumentBridge::shared().setActive(manager); }
    void TearDown() override
    {
        section.reset();
        ActiveDocumentBridge::shared().clearIfActive(manager.get());
    }

    // Puts `components` on one screen of a fresh document and selects the first.
    void place(const QList<PlacedComponent> &components)
    {
        StalloraDocument document = StalloraDocument::newDocument();
        document.project.screens.clear();
        KioskScreen screen{.name = "Home", .resolution = ScreenResolution::xga()};
        screen.components = components;
        document.project.screens.append(screen);
        manager->setCurrentDocument(document);
        manager->setSelectedScreen(screen);
        manager->setSelectedComponent(components.constFirst());
    }

    // The section on `shown` (placed alone unless already in the document). Shown, unless told
    // otherwise, and then past its first interval, so edits from here on are accepted at once.
    Section &build(const PlacedComponent &shown, bool show = true)
    {
        section.reset();
        if (!manager->selectedComponent() || manager->selectedComponent()->id != shown.id)
            place({shown});
        binding = std::make_shared<InspectorComponentBinding>(manager, shown);
        section = std::make_unique<Section>(SectionContext{binding, manager, clock});
        if (show) {
            section->show();
            clock->advance(std::chrono::milliseconds(200));
        }
        return *section;
    }

    StringMap stored() const { return manager->selectedComponent().value().properties; }
    void select(const PlacedComponent &c) { manager->setSelectedComponent(c); }
    // Stores `key` as another part of the editor would (undo, a preset, the canvas).
    void storeElsewhere(const QString &key, const std::optional<QString> &value)
    {
        PlacedComponent c = *manager->selectedComponent();
        if (value)
            c.properties.insert(key, *value);
        else
            c.properties.remove(key);
        select(c);
    }
    // The component as the document holds it.
    std::optional<PlacedComponent> inDocument(const QUuid &id) const
    {
        const std::optional<StalloraDocument> document = manager->currentDocument();
        for (const KioskScreen &screen : document->project.screens)
            for (const PlacedComponent &c : screen.components)
                if (c.id == id)
                    return c;
        return std::nullopt;
    }

    // The key and value each post added or changed ("<removed>" for a key taken away), in
    // order, counting from `from`.
    Entries writes(StringMap from) const
    {
        Entries result;
        for (const PlacedComponent &c : posted) {
            for (auto it = c.properties.cbegin(); it != c.properties.cend(); ++it)
                if (from.value(it.key(), "\x01") != it.value())
                    result << std::pair{it.key(), it.value()};
            for (auto it = from.cbegin(); it != from.cend(); ++it)
                if (!c.properties.contains(it.key()))
                    result << std::pair{it.key(), QStringLiteral("<removed>")};
            from = c.properties;
        }
        return result;
    }

    std::shared_ptr<DocumentStateManager> manager = std::make_shared<DocumentStateManager>();
    std::shared_ptr<ManualInspectorClock> clock = std::make_shared<ManualInspectorClock>();
    std::shared_ptr<InspectorComponentBinding> binding;
    std::unique_ptr<Section> section;
    ComponentUpdateRecorder posted{[this](const QObject *sender, const PlacedComponent &) {
        EXPECT_EQ(sender, manager.get());
    }};
};
