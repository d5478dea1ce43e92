/*
 * Tests the text area inspector and the parts around it. InspectorComponentBinding must read the
 * selection and write only to its own document window. The sheet editor must save only after its
 * initial text has loaded. The style picker and colour row must follow the stored style, and
 * controls must send changes through the update function. Showing must write missing defaults one
 * at a time, and an open colour dialog must close on a change of selection. The fixture makes its
 * manager the bridge's active document in SetUp and clears it in TearDown, while posted records
 * each "componentUpdated" post.
 */
#include "common/modeltestsupport.h"
#include "common/notificationrecorder.h"

#include "components/richtextedit.h"
#include "components/richtexttoolbar.h"
#include "inspector/componentupdatethrottle.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sections/richtextareainspector.h"
#include "inspector/sections/richtextareasheeteditor.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "platform/richtext.h"
#include "state/activedocumentbridge.h"
#include "state/documentstatemanager.h"
#include "widgets/colorwell.h"

#include <QAction>
#include <QButtonGroup>
#include <QColorDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A text area at a fixed place and size, so tests differ only in their properties.
PlacedComponent textArea(StringMap properties)
{
    return PlacedComponent{.componentType = ComponentType::textArea,
                           .position = {0, 0},
                           .size = {300, 200},
                           .properties = std::move(properties)};
}

// An active document window's editing state, and what is posted as "componentUpdated".
class InspectorTest : public ::testing::Test
{
protected:
    void SetUp() override { ActiveDocumentBridge::shared().setActive(manager); }
    void TearDown() override { ActiveDocumentBridge::shared().clearIfActive(manager.get()); }

    // The "text" of each posted component, in order.
    QStringList postedTexts() const
    {
        QStringList texts;
        for (const PlacedComponent &component : posted)
            texts << component.properties.value("text");
        return texts;
    }
    QString selectedText() const
    {
        const auto selected = manager->selectedComponent();
        // An empty string when nothing is selected, so comparisons need no null check.
        return selected ? selected->properties.value("text") : QString();
    }

    std::shared_ptr<DocumentStateManager> manager = std::make_shared<DocumentStateManager>();
    ComponentUpdateRecorder posted;
};

} // namespace

TEST_F(InspectorTest, BindingReadsTheSelectionAndWritesToItsWindowOnly)
{
    const PlacedComponent shown = textArea({{"text", "shown"}});
    InspectorComponentBinding binding(manager, shown);
    QSignalSpy changed(&binding, &InspectorComponentBinding::changed);
    EXPECT_EQ(binding.value(), shown);

    const PlacedComponent selected = textArea({{"text", "selected"}});
    manager->setSelectedComponent(selected);
    EXPECT_EQ(binding.value(), selected);
    // Selecting another component emits changed exactly once, and the binding then reads the
    // selection instead of the component it was built with.
    EXPECT_EQ(changed.count(), 1);

    PlacedComponent edited = selected;
    edited.properties["text"] = "edited";
    // set returns the manager it wrote to, and the post is sent by that manager.
    EXPECT_EQ(binding.set(edited), manager);
    EXPECT_EQ(manager->selectedComponent(), edited);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted.sender(0), manager.get());
    EXPECT_EQ(posted[0], edited);

    // Once its window has gone the value is kept, and no editor is told.
    auto closing = std::make_shared<DocumentStateManager>();
    InspectorComponentBinding orphan(closing, shown);
    // Releasing the only owner of the manager leaves the binding without a window.
    closing.reset();
    PlacedComponent alone = shown;
    alone.properties["text"] = "alone";
    // With no window, set returns nullptr and posts nothing, yet value() still gives the new
    // component.
    EXPECT_EQ(orphan.set(alone), nullptr);
    EXPECT_EQ(orphan.value(), alone);
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(InspectorTest, SheetSavesWhileTypingOnlyOnceTheTextHasLoaded)
{
    const PlacedComponent original = textArea({{"text", "Hello"}, {"backgroundColor", "#00FF00"}});
    manager->setSelectedComponent(original);
    auto binding = std::make_shared<InspectorComponentBinding>(manager, original);
    QList<PlacedComponent> updates;
    RichTextAreaSheetEditor sheet(binding, [&](const PlacedComponent &c) { updates << c; });
    sheet.show();
    RichTextEdit &edit = *sheet.editor();

    edit.moveCursor(QTextCursor::End);
    edit.insertPlainText(" early");
    // Text typed before the initial text has loaded is not saved: the selection still reads
    // "Hello" and no update is made.
    EXPECT_EQ(selectedText(), "Hello");
    EXPECT_TRUE(updates.isEmpty());

    // Waits up to 1000 ms for the load to finish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.hasLoadedInitialText(); }, 1000));
    // The whole text as it then stands, formatting changes included.
    edit.selectAll();
    // The first edit after loading saves the whole document, including the earlier " early", as a
    // single update.
    sheet.toolbar()->boldAction()->trigger();
    EXPECT_EQ(selectedText(), "Hello early");
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates[0], manager->selectedComponent());
    // Saving replaces the text but keeps the component's other keys.
    EXPECT_EQ(updates[0].properties.value("backgroundColor"), "#00FF00");
    const auto saved = RichText::documentForProperties(updates[0].properties);
    QTextCursor first(saved.get());
    // Position 1 lies inside "Hello", so its character format shows whether the bold action
    // reached the saved text.
    first.setPosition(1);
    EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold);

    // The placeholder alone is never saved back.
    edit.setPlainText("Type here...");
    EXPECT_EQ(updates.size(), 1);

    // Cancel keeps what was saved.
    edit.setPlainText("Kept");
    // The typed text was already saved, so Cancel does not roll it back.
    sheet.cancelButton()->click();
    EXPECT_EQ(selectedText(), "Kept");
}

TEST_F(InspectorTest, StylePickerShowsTheStoredStyleOrNoSegment)
{
    const struct
    {
        const char *name;
        StringMap properties;
        int checked;
        bool colourShown;
    } cases[] = {
        {"missing", {}, 0, true},
        {"solid", {{"backgroundStyle", "solid"}}, 0, true},
        {"transparent", {{"backgroundStyle", "transparent"}}, 1, false},
        {"other text", {{"backgroundStyle", "Transparent"}}, -1, true},
    };
    for (const auto &c : cases) {
        auto binding = std::make_shared<InspectorComponentBinding>(manager, textArea(c.properties));
        RichTextAreaInspector inspector(binding, {});
        EXPECT_EQ(inspector.stylePicker()->checkedId(), c.checked) << c.name;
        EXPECT_EQ(!inspector.colourRow()->isHidden(), c.colourShown) << c.name;
    }
    // From a segment back to none.
    auto binding = std::make_shared<InspectorComponentBinding>(manager, textArea({}));
    RichTextAreaInspector inspector(binding, {});
    PlacedComponent other = binding->value();
    // A style outside the two segments unchecks the picker after it had shown solid.
    other.properties["backgroundStyle"] = "striped";
    binding->set(other);
    EXPECT_EQ(inspector.stylePicker()->checkedId(), -1);
}

TEST_F(InspectorTest, StyleAndColourGoThroughTheUpdateFunctionOnly)
{
    const PlacedComponent original =
        textArea({{"backgroundStyle", "solid"}, {"backgroundColor", "#FFFFFF"}, {"text", "t"}});
    manager->setSelectedComponent(original);
    auto binding = std::make_shared<InspectorComponentBinding>(manager, original);
    QList<PlacedComponent> updates;
    RichTextAreaInspector inspector(binding, [&](const PlacedComponent &c) { updates << c; });

    // Button 1 is the transparent segment; clicking it only calls the update function.
    inspector.stylePicker()->button(1)->click();
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates[0].properties.value("backgroundStyle"), "transparent");
    // Not accepted yet: the picker still shows what is stored.
    EXPECT_EQ(manager->selectedComponent(), original);
    EXPECT_EQ(inspector.stylePicker()->checkedId(), 0);
    EXPECT_FALSE(inspector.colourRow()->isHidden());

    // Once accepted, the colour row goes; the colour itself stays stored.
    binding->set(updates[0]);
    EXPECT_TRUE(inspector.colourRow()->isHidden());
    EXPECT_EQ(binding->value().properties.value("backgroundColor"), "#FFFFFF");

    // Opacity is not kept.
    inspector.chooseColour(QColor(0x12, 0xAB, 0xEF, 100));
    ASSERT_EQ(updates.size(), 2);
    EXPECT_EQ(updates[1].properties.value("backgroundColor"), "#12ABEF");
    // The controls themselves wrote nothing; only the acceptance above did.
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(InspectorTest, ShowingAddsMissingDefaultsOneWriteEach)
{
    const PlacedComponent bare = textArea({});
    manager->setSelectedComponent(bare);
    auto binding = std::make_shared<InspectorComponentBinding>(manager, bare);
    int updates = 0;
    {
        // The inspector lives in an inner scope so it is gone before the writes are checked.
        RichTextAreaInspector inspector(binding, [&](const PlacedComponent &) { ++updates; });
        inspector.show();
    }
    // Three separate posts, each building on the last: style first, then colour, then the sample
    // text.
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0].properties, StringMap({{"backgroundStyle", "solid"}}));
    EXPECT_EQ(posted[1].properties,
              StringMap({{"backgroundStyle", "solid"}, {"backgroundColor", "#FFFFFF"}}));
    EXPECT_EQ(posted[2].properties.value("text"),
              "This is a sample text area with multiple lines of content.");
    EXPECT_EQ(manager->selectedComponent(), posted[2]);
    // The defaults went straight through the binding; the update function was never called.
    EXPECT_EQ(updates, 0);

    // Nothing is missing now.
    RichTextAreaInspector again(binding, {});
    again.show();
    EXPECT_EQ(posted.size(), 3u);

    // The button opens the sheet on this component, window-modal.
    again.textEditorButton()->click();
    ASSERT_NE(again.sheet(), nullptr);
    EXPECT_EQ(again.sheet()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(RichText::plainText(*again.sheet()->editor()->document()),
              "This is a sample text area with multiple lines of content.");
}

TEST_F(InspectorTest, AColourDialogClosesWhenAnotherTextAreaIsShown)
{
    const PlacedComponent first = textArea({{"backgroundColor", "#FFFFFF"}});
    const PlacedComponent second = textArea({{"backgroundColor", "#00FF00"}});
    manager->setSelectedComponent(first);
    auto binding = std::make_shared<InspectorComponentBinding>(manager, first);
    QList<PlacedComponent> updates;
    RichTextAreaInspector inspector(binding, [&](const PlacedComponent &c) { updates << c; });
    inspector.colourWell()->click();
    QPointer<QColorDialog> picker = inspector.colourPicker();
    ASSERT_FALSE(picker.isNull());

    manager->setSelectedComponent(second);
    // Processing deferred deletes lets a dialog closed by deleteLater become null in the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(picker.isNull() || !picker->isVisible());
    if (picker)
        picker->setCurrentColor(Qt::red);
    EXPECT_TRUE(updates.isEmpty());
}
