#pragma once

#include "common/modeltestsupport.h"

#include "inspector/inspectorclock.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sections/buttonpropertiessection.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/activedocumentbridge.h"
#include "state/documentstatemanager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

inline PlacedComponent component(ComponentType kind, StringMap properties = {})
{
    return PlacedComponent{.componentType = kind,
                           .position = {0, 0},
                           .size = {120, 44},
                           .properties = std::move(properties)};
}

// An active window's editing state with a document whose first screen holds the button (and the
// others given), the button selected; a hand-stepped clock; and what is posted as
// "componentUpdated".
class ButtonSectionFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ActiveDocumentBridge::shared().setActive(manager);
        token = NotificationCenter::defaultCenter().addObserver(
            NotificationNames::componentUpdated, nullptr, [this](const Notification &n) {
                EXPECT_EQ(n.object, manager.get());
                posted.push_back(
                    n.userInfo.value(NotificationKeys::component).value<PlacedComponent>());
            });
    }
    void TearDown() override
    {
        section.reset();
        NotificationCenter::defaultCenter().removeObserver(token);
        ActiveDocumentBridge::shared().clearIfActive(manager.get());
    }

    // Places the button on a screen of its own document, with `others` after it.
    void place(const PlacedComponent &placed, QList<PlacedComponent> others = {})
    {
        button = placed;
        StalloraDocument document = StalloraDocument::newDocument();
        document.project.screens.clear();
        KioskScreen screen{.name = "Home", .resolution = ScreenResolution::xga()};
        screen.components = QList<PlacedComponent>{button} + others;
        document.project.screens.append(screen);
        manager->setCurrentDocument(document);
        manager->setSelectedScreen(screen);
        manager->setSelectedComponent(button);
    }

    // The section on `placed`, shown (its defaults written) and past its first interval, with
    // the posts so far forgotten.
    ButtonPropertiesSection &showSection(const PlacedComponent &placed,
                                         QList<PlacedComponent> others = {})
    {
        section.reset();
        place(placed, std::move(others));
        return showSection();
    }
    ButtonPropertiesSection &showSection()
    {
        section.reset();
        binding = std::make_shared<InspectorComponentBinding>(manager, button);
        section =
            std::make_unique<ButtonPropertiesSection>(SectionContext{binding, manager, clock});
        section->show();
        clock->advance(std::chrono::milliseconds(200));
        posted.clear();
        return *section;
    }

    StringMap stored() const { return manager->selectedComponent().value().properties; }

    std::shared_ptr<DocumentStateManager> manager = std::make_shared<DocumentStateManager>();
    std::shared_ptr<ManualInspectorClock> clock = std::make_shared<ManualInspectorClock>();
    std::shared_ptr<InspectorComponentBinding> binding;
    std::unique_ptr<ButtonPropertiesSection> section;
    PlacedComponent button;
    std::vector<PlacedComponent> posted;
    NotificationCenter::Token token = 0;
};
