#pragma once

#include "kindsectionfixture.h"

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

// The section fixture on a button: the first screen holds the button (and the others given), the
// button selected.
class ButtonSectionFixture : public KindSectionFixture<ButtonPropertiesSection>
{
protected:
    // Places the button on a screen of its own document, with `others` after it.
    void place(const PlacedComponent &placed, QList<PlacedComponent> others = {})
    {
        button = placed;
        KindSectionFixture::place(QList<PlacedComponent>{button} + others);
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
        build(button);
        posted.clear();
        return *section;
    }

    PlacedComponent button;
};
