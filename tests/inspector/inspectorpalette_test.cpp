/*
 * Tests the inspector palette: how it follows the active document window through
 * ActiveDocumentBridge, which area and sizing context it shows for no window, a closed document, a
 * screen or a bound component, and how it binds only the selection notices its own window sends.
 * The fixture loads one screen, holding one component of each of six kinds, into two managers,
 * makes the first one active and shows the palette. select() does what the editor does: it sets
 * the manager's selection and posts inspectorSelectionChanged with that manager as sender.
 * settle() processes events, runs deferred deletes and runs what is due on the clock, so replaced
 * widgets are gone before a test checks them through QPointer.
 */
#include "common/notificationrecorder.h"

#include "inspector/componenttypeheader.h"
#include "inspector/inspectorclock.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/inspectorpalettecontent.h"
#include "inspector/inspectorpaletteview.h"
#include "inspector/moderncomponentinspectorcontent.h"
#include "inspector/modernemptyinspectorcontent.h"
#include "inspector/noprojectview.h"
#include "inspector/sections/componentspecificsection.h"
#include "inspector/sections/mappropertiessection.h"
#include "inspector/sections/textpropertiessection.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "state/activedocumentbridge.h"
#include "state/documentstatemanager.h"

#include <QApplication>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

PlacedComponent component(ComponentType kind, StringMap properties = {})
{
    return PlacedComponent{.componentType = kind,
                           .position = {10, 10},
                           .size = {200, 60},
                           .properties = std::move(properties)};
}

// Two document windows' editing states, the first active, and the inspector palette shown.
class PaletteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the tests index components by kind, from 0 (title) to 5 (map).
        for (ComponentType kind :
             {ComponentType::title, ComponentType::label, ComponentType::textArea,
              ComponentType::button, ComponentType::image, ComponentType::map})
            components.push_back(component(kind));
        KioskScreen screen;
        screen.name = "Menu";
        screen.components = components;
        StalloraDocument document;
        document.project.screens = {screen};
        manager->loadDocument(document);
        // Both managers load the same document, so either window holds every component.
        other->loadDocument(document);
        ActiveDocumentBridge::shared().setActive(manager);
        // Built after the first manager is active, so its first content belongs to that window.
        palette = std::make_unique<InspectorPaletteView>(InspectorServices{.clock = clock});
        palette->show();
        settle();
    }
    void TearDown() override
    {
        palette.reset();
        // The palette goes first; then both managers are cleared from the bridge, and the
        // deferred-delete pass destroys any widgets scheduled with deleteLater before the next
        // test.
        ActiveDocumentBridge::shared().clearIfActive(manager.get());
        ActiveDocumentBridge::shared().clearIfActive(other.get());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void settle()
    {
        QCoreApplication::processEvents();
        // processEvents called from outside a running event loop doesn't delete objects scheduled
        // with deleteLater, so their DeferredDelete events are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clock->runDue();
    }
    InspectorPaletteContent *content() const { return palette->content(); }
    // What the editor does when the user clicks a component on its canvas.
    void select(const std::shared_ptr<DocumentStateManager> &owner,
                const std::optional<PlacedComponent> &selected, const QObject *sender)
    {
        owner->setSelectedComponent(selected);
        // The sender names the window; the palette binds only notices from its own manager, as
        // BindsOnlyWhatItsOwnWindowNames checks.
        NotificationCenter::defaultCenter().post(
            NotificationNames::inspectorSelectionChanged, sender,
            {{NotificationKeys::selectedScreen, QVariant::fromValue(*owner->selectedScreen())},
             {NotificationKeys::selectedComponent,
              selected ? QVariant::fromValue(*selected) : QVariant()}});
        settle();
    }
    QWidget *section() const
    {
        const auto *inspector = content()->componentInspector();
        // Null whenever the palette is not showing a component inspector.
        return inspector ? inspector->specificSection()->section() : nullptr;
    }

    QList<PlacedComponent> components;
    std::shared_ptr<DocumentStateManager> manager = std::make_shared<DocumentStateManager>();
    std::shared_ptr<DocumentStateManager> other = std::make_shared<DocumentStateManager>();
    std::shared_ptr<ManualInspectorClock> clock = std::make_shared<ManualInspectorClock>();
    std::unique_ptr<InspectorPaletteView> palette;
    // Records componentUpdated posts; tests clear it just before the write they count.
    ComponentUpdateRecorder updates;
};

} // namespace

TEST_F(PaletteTest, FollowsTheActiveWindowAndShowsWhatItsStateHolds)
{
    ASSERT_NE(content(), nullptr);
    EXPECT_TRUE(palette->noProjectView()->isHidden());
    EXPECT_EQ(content()->area(), InspectorPaletteContent::Area::empty);
    EXPECT_EQ(palette->sizingContext().key(), "screen");
    EXPECT_EQ(palette->sizingContext().preferredHeight(), 700);

    // A Text Area is bound: its kind's context, with the space in its name.
    select(manager, components[2], manager.get());
    EXPECT_EQ(content()->area(), InspectorPaletteContent::Area::component);
    EXPECT_EQ(palette->sizingContext().key(), "component.Text Area");
    EXPECT_EQ(palette->sizingContext().preferredHeight(), 820);
    EXPECT_EQ(content()->componentInspector()->header()->title(), "Text Area");
    EXPECT_EQ(content()->componentInspector()->header()->detail(), "Component");

    // Deselected with a screen still selected: the screen inspector's place (empty here).
    select(manager, std::nullopt, manager.get());
    EXPECT_EQ(content()->area(), InspectorPaletteContent::Area::empty);
    EXPECT_EQ(palette->sizingContext().key(), "screen");

    // Another window becomes active: a fresh inspector, binding its selection at once.
    QPointer<InspectorPaletteContent> first = content();
    // The selection is set before activation, so the new inspector can bind it as it is created.
    other->setSelectedComponent(components[3]);
    ActiveDocumentBridge::shared().setActive(other);
    settle();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(content()->documentManager(), other);
    EXPECT_EQ(content()->area(), InspectorPaletteContent::Area::component);
    EXPECT_EQ(palette->sizingContext().key(), "component.Button");

    // No window: the palette says so.
    ActiveDocumentBridge::shared().clearIfActive(other.get());
    settle();
    EXPECT_EQ(content(), nullptr);
    EXPECT_FALSE(palette->noProjectView()->isHidden());
    EXPECT_EQ(palette->sizingContext().key(), "noProject");
    EXPECT_EQ(palette->sizingContext().preferredHeight(), 520);

    // A window whose document is closed keeps its inspector, which shows no project.
    manager->clearDocument();
    ActiveDocumentBridge::shared().setActive(manager);
    settle();
    ASSERT_NE(content(), nullptr);
    EXPECT_EQ(content()->area(), InspectorPaletteContent::Area::noProject);
    EXPECT_EQ(palette->sizingContext().key(), "noProject");
}

TEST_F(PaletteTest, BindsOnlyWhatItsOwnWindowNames)
{
    // A selection without the notice: the header and the context follow, the area does not.
    manager->setSelectedComponent(components[0]);
    settle();
    EXPECT_EQ(content()->area(), InspectorPaletteContent::Area::empty);
    EXPECT_FALSE(content()->stylePresetsButton()->isHidden());
    EXPECT_EQ(palette->sizingContext().key(), "component.Title");

    // Another window's notice, or one without a window, binds nothing.
    select(manager, components[0], other.get());
    select(manager, components[0], nullptr);
    // Neither notice from a wrong sender created a binding; only the next one, sent by the manager
    // itself, does.
    EXPECT_EQ(content()->componentBinding(), nullptr);
    select(manager, components[0], manager.get());
    ASSERT_NE(content()->componentBinding(), nullptr);
    EXPECT_EQ(content()->area(), InspectorPaletteContent::Area::component);

    // A value that is not a component (an empty one) lets go of the binding.
    NotificationCenter::defaultCenter().post(
        NotificationNames::inspectorSelectionChanged, manager.get(),
        {{NotificationKeys::selectedComponent, QVariant::fromValue(QString("x"))}});
    settle();
    EXPECT_EQ(content()->componentBinding(), nullptr);
    EXPECT_EQ(content()->area(), InspectorPaletteContent::Area::empty);
    // The manager's selection is not the palette's to change here.
    EXPECT_TRUE(manager->selectedComponent().has_value());
    EXPECT_FALSE(content()->stylePresetsButton()->isHidden());
    // Without preset actions the buttons cannot be pressed.
    EXPECT_FALSE(content()->stylePresetsButton()->isEnabled());
}

TEST_F(PaletteTest, DocumentClearedOfItsOwnWindowLetsGo)
{
    select(manager, components[0], manager.get());
    // A clear sent by the other window is ignored.
    NotificationCenter::defaultCenter().post(NotificationNames::documentCleared, other.get());
    settle();
    EXPECT_NE(content()->componentBinding(), nullptr);
    EXPECT_TRUE(manager->selectedComponent().has_value());

    NotificationCenter::defaultCenter().post(NotificationNames::documentCleared, nullptr);
    // With a null sender, the selection and the binding are dropped at once, before any events
    // run; the area updates only after settle.
    EXPECT_FALSE(manager->selectedComponent().has_value());
    EXPECT_EQ(content()->componentBinding(), nullptr);
    settle();
    EXPECT_EQ(content()->area(), InspectorPaletteContent::Area::empty);
}

TEST_F(PaletteTest, WritingThroughTheBindingSelectsThenTellsItsWindowOnce)
{
    select(manager, components[0], manager.get());
    auto binding = content()->componentBinding();
    PlacedComponent edited = binding->value();
    edited.properties["text"] = "Edited";
    std::optional<PlacedComponent> selectedWhenTold;
    // Records what the manager holds at the moment the notice arrives, showing that the selection
    // is updated before componentUpdated is posted.
    const auto spy = NotificationCenter::defaultCenter().addObserver(
        NotificationNames::componentUpdated, nullptr,
        [&](const Notification &) { selectedWhenTold = manager->selectedComponent(); });
    updates.clear();
    binding->set(edited);
    NotificationCenter::defaultCenter().removeObserver(spy);
    // Exactly one post, sent by the owning manager, carrying the edited component.
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates.sender(0), manager.get());
    EXPECT_EQ(updates[0], edited);
    EXPECT_EQ(selectedWhenTold, edited);
}

TEST_F(PaletteTest, SectionsAreKeptWhileTheSameSectionServesTheNextKind)
{
    select(manager, components[0], manager.get());
    QPointer<QWidget> text = section();
    ASSERT_NE(qobject_cast<TextPropertiesSection *>(text), nullptr);

    // Title to Label to Text Area: the same section goes on.
    select(manager, components[1], manager.get());
    EXPECT_EQ(section(), text);
    select(manager, components[2], manager.get());
    EXPECT_EQ(section(), text);

    // A Button needs another; the header follows.
    select(manager, components[3], manager.get());
    // The extra settle lets the old section's deferred deletion run, so the QPointer can be
    // checked.
    settle();
    EXPECT_TRUE(text.isNull());
    EXPECT_EQ(content()->componentInspector()->header()->icon(), "button.horizontal");

    // The Map's own section.
    select(manager, components[5], manager.get());
    EXPECT_NE(qobject_cast<MapPropertiesSection *>(section()), nullptr);

    // Shown again after something else: a fresh section.
    select(manager, components[0], manager.get());
    QPointer<QWidget> again = section();
    // Deselecting in between drops the section, so the Label shown next gets a new one even though
    // the same section type serves it.
    select(manager, std::nullopt, manager.get());
    select(manager, components[1], manager.get());
    settle();
    EXPECT_TRUE(again.isNull());
    EXPECT_NE(section(), nullptr);
}
