#pragma once

#include "common/modeltestsupport.h"
#include "common/notificationrecorder.h"

#include "inspector/inspectorclock.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/inspectorservices.h"
#include "state/documentstatemanager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

// A document whose one screen holds the inspected component (selected) and the others given; a
// hand-stepped clock; and every "componentUpdated" posted. Sections are made on top with
// make<Section>().
class SectionFixture : public ::testing::Test
{
protected:
    static PlacedComponent placed(ComponentType kind, StringMap properties = {})
    {
        return PlacedComponent{.componentType = kind,
                               .position = {0, 0},
                               .size = {200, 120},
                               .properties = std::move(properties)};
    }

    void place(const PlacedComponent &inspected, QList<PlacedComponent> others = {})
    {
        component = inspected;
        StalloraDocument document = StalloraDocument::newDocument();
        KioskScreen screen{.name = "Home"};
        screen.components = QList<PlacedComponent>{component} + others;
        document.project.screens = {screen};
        manager->setCurrentDocument(document);
        manager->setSelectedScreen(screen);
        manager->setSelectedComponent(component);
        binding = std::make_shared<InspectorComponentBinding>(manager, component);
    }

    // The section on `inspected`, past its first interval, with the posts so far forgotten.
    template<typename Section>
    std::unique_ptr<Section> make(const PlacedComponent &inspected, bool shown = true)
    {
        place(inspected);
        auto section = std::make_unique<Section>(SectionContext{binding, manager, clock});
        if (shown)
            section->show();
        clock->advance(std::chrono::milliseconds(200));
        posted.clear();
        return section;
    }

    // As written, without what a throttle still holds back.
    PlacedComponent current() const { return binding->stored(); }
    StringMap stored() const { return binding->stored().properties; }

    std::shared_ptr<DocumentStateManager> manager = std::make_shared<DocumentStateManager>();
    std::shared_ptr<ManualInspectorClock> clock = std::make_shared<ManualInspectorClock>();
    std::shared_ptr<InspectorComponentBinding> binding;
    PlacedComponent component;
    ComponentUpdateRecorder posted;
};
