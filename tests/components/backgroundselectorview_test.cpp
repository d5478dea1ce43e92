/*
 * Tests the background editor by binding it to an `Owned` value that records every write, showing
 * it, and driving its child controls by object name: type and preset buttons, colour wells with
 * their colour dialog, the direction combo box, and the file chooser. The binding is read when the
 * editor is shown, so `shownEditor` returns with any rewrite of the stored value already in
 * `writes`. Each test then compares the owned value and the write count against the style the
 * editor should have built from its own state.
 */
#include "componenttestsupport.h"

#include "widgets/backgroundselectorview.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The standard colours as the writer spells them.
const QString blue = "#007AFF";
const QString purple = "#AF52DE";
const QString orange = "#FF9500";
const QString pink = "#FF2D55";

// A background that the test owns, with every write the editor makes into it.
struct Owned
{
    // What the binding's getter returns; the setter replaces it.
    BackgroundStyle value;
    // Every value the setter received, in order, so tests can count writes as well as check the
    // last one.
    std::vector<BackgroundStyle> writes;

    // Both lambdas capture `this`, so this `Owned` must outlive any editor holding the binding.
    // The third element, `owner`, decides on rebinding whether the editor keeps its state or
    // reloads.
    BackgroundSelectorView::Binding binding(QVariant owner = {})
    {
        return {[this] { return value; },
                [this](const BackgroundStyle &background) {
                    value = background;
                    writes.push_back(background);
                },
                std::move(owner)};
    }
};

BackgroundStyle colourStyle(const QString &hex)
{
    return {.type = BackgroundType::color, .color = hex};
}

BackgroundStyle gradientStyle(const QString &start, const QString &end, GradientDirection direction)
{
    return {.type = BackgroundType::gradient, .gradient = GradientStyle{start, end, direction}};
}

BackgroundStyle imageStyle(std::optional<QString> path)
{
    return {.type = BackgroundType::image, .imagePath = std::move(path)};
}

// Showing the editor here is what makes it read the binding, so a stored value it rewrites on load
// is already in `writes` when this returns.
std::unique_ptr<BackgroundSelectorView> shownEditor(Owned &owned, QVariant owner = {})
{
    auto editor = std::make_unique<BackgroundSelectorView>(owned.binding(std::move(owner)));
    editor->show();
    return editor;
}

// `EXPECT_NE` rather than `ASSERT_NE` because gtest's fatal asserts only work in void functions; a
// missing child records a failure and yields null, which `click` skips.
QAbstractButton *button(const BackgroundSelectorView &editor, const QString &name)
{
    auto *result = editor.findChild<QAbstractButton *>(name);
    EXPECT_NE(result, nullptr) << name.toStdString();
    return result;
}

void click(const BackgroundSelectorView &editor, const QString &name)
{
    if (QAbstractButton *b = button(editor, name))
        b->click();
}

// Opens the colour dialog of a well and answers it with `colour`, or cancels it.
void pickColour(const BackgroundSelectorView &editor, const QString &well,
                std::optional<QColor> colour)
{
    click(editor, well);
    // `findChild` returns the first match, so the deferred deletion at the end keeps a closed
    // dialog from being found here on the next call.
    auto *dialog = editor.findChild<QColorDialog *>();
    ASSERT_NE(dialog, nullptr);
    // The dialog offers opacity even though the editor drops it when writing, as the colour-pick
    // test checks.
    EXPECT_TRUE(dialog->testOption(QColorDialog::ShowAlphaChannel));
    if (colour) {
        dialog->setCurrentColor(*colour);
        dialog->accept();
    } else {
        dialog->reject();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void chooseDirection(const BackgroundSelectorView &editor, GradientDirection direction)
{
    auto *picker = editor.findChild<QComboBox *>("gradientDirection");
    ASSERT_NE(picker, nullptr);
    // The combo box items carry the direction as int data. `setCurrentIndex` does not emit
    // `activated`, which Qt emits only on user interaction, so the signal is emitted by hand.
    const int index = picker->findData(int(direction));
    picker->setCurrentIndex(index);
    emit picker->activated(index);
}

QFileDialog *openFileDialog(const BackgroundSelectorView &editor)
{
    // Only visible choosers count, since a closed one can remain a child until it is deleted; two
    // visible at once is a failure.
    const auto dialogs = editor.findChildren<QFileDialog *>();
    QFileDialog *open = nullptr;
    for (QFileDialog *dialog : dialogs)
        if (dialog->isVisible()) {
            EXPECT_EQ(open, nullptr) << "a second chooser is open";
            open = dialog;
        }
    return open;
}

// Lets the chooser's queued follow-up run and closed dialogs go.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each stored style is shown once and must produce exactly one write of its normal form, or none
// when already normal. For example, "#fff" becomes "#FFFFFF", and alpha-first "#80FF0000" becomes
// "#FF0000". Fields of other types are cleared. A missing or unreadable gradient falls back to
// blue→purple, keeping any stored direction. "abc" without '#' still reads as "#AABBCC". A
// five-digit colour stays as stored, with no write.
TEST(BackgroundSelectorView, ComingOnScreenRewritesWhatTheShownControlsLoaded)
{
    const GradientStyle someGradient{"#111111", "#222222", GradientDirection::horizontal};
    const struct
    {
        const char *name;
        BackgroundStyle stored;
        std::optional<BackgroundStyle> written;
    } cases[] = {
        {"short lower-case white", colourStyle("#fff"), colourStyle("#FFFFFF")},
        {"eight digits lose the opacity", colourStyle("#80FF0000"), colourStyle("#FF0000")},
        {"leftovers of other types go",
         {.type = BackgroundType::color,
          .color = "#FFFFFF",
          .imagePath = "/tmp/old.png",
          .gradient = someGradient},
         colourStyle("#FFFFFF")},
        {"writer's form already", colourStyle("#336699"), std::nullopt},
        {"unreadable colour stays, leftovers too",
         {.type = BackgroundType::color, .color = "#12345", .gradient = someGradient},
         std::nullopt},
        {"gradient missing: blue to purple, vertical",
         {.type = BackgroundType::gradient},
         gradientStyle(blue, purple, GradientDirection::vertical)},
        {"gradient texts re-derived, colour reset",
         {.type = BackgroundType::gradient,
          .color = "#000000",
          .gradient = GradientStyle{"abc", "#00ff00", GradientDirection::diagonal}},
         gradientStyle("#AABBCC", "#00FF00", GradientDirection::diagonal)},
        {"unreadable gradient colours: blue and purple",
         gradientStyle("zz", "#12345", GradientDirection::horizontal),
         gradientStyle(blue, purple, GradientDirection::horizontal)},
        {"preset colours as text, writer's form",
         gradientStyle(orange, pink, GradientDirection::vertical), std::nullopt},
        {"image keeps its path, loses the rest",
         {.type = BackgroundType::image,
          .color = "#000000",
          .imagePath = "/tmp/picture.png",
          .gradient = someGradient},
         imageStyle("/tmp/picture.png")},
        {"image without a path", imageStyle(std::nullopt), std::nullopt},
    };
    for (const auto &c : cases) {
        // Aggregate initialisation leaves `writes` empty, so every recorded write comes from the
        // editor.
        Owned owned{c.stored};
        const auto editor = shownEditor(owned);
        if (c.written) {
            ASSERT_EQ(owned.writes.size(), 1u) << c.name;
            EXPECT_EQ(owned.writes[0], *c.written) << c.name;
        } else {
            EXPECT_TRUE(owned.writes.empty()) << c.name;
        }
        // Stored colours are colour values, the presets' are standard colours: never a match.
        EXPECT_EQ(editor->state().selectedPredefinedGradient, std::nullopt) << c.name;
    }
}

TEST(BackgroundSelectorView, ReadsTheBindingOnlyWhenItComesOnScreen)
{
    Owned owned{gradientStyle("#FF0000", "#0000FF", GradientDirection::horizontal)};
    int reads = 0;
    BackgroundSelectorView::Binding binding = owned.binding();
    // The setter still comes from `owned.binding()`, so writes keep updating `owned.value`.
    binding.get = [&] {
        ++reads;
        return owned.value;
    };
    BackgroundSelectorView editor(binding);
    EXPECT_EQ(reads, 0);

    editor.show();
    // An outside change while shown is not followed; the next write is built from the state.
    owned.value = colourStyle("#000000");
    chooseDirection(editor, GradientDirection::diagonal);
    EXPECT_EQ(owned.value, gradientStyle("#FF0000", "#0000FF", GradientDirection::diagonal));

    // Shown anew, the editor starts over from the bound value.
    owned.value = colourStyle("#123456");
    // Hiding and showing again reloads, so the new colour becomes the editor's state.
    editor.hide();
    editor.show();
    EXPECT_EQ(editor.state().selectedType, BackgroundType::color);
    EXPECT_EQ(editor.state().selectedColor, PickerColour(*Colour::fromHex(u"#123456")));
}

// The stored gradient is already normal, so showing writes nothing and the three counted writes
// are the three clicks. The colour and image types had no earlier choice in this editor, so they
// write white and no path. Going back to gradient restores red→green diagonal unchanged.
TEST(BackgroundSelectorView, TypeSwitchWritesOnlyTheNewTypeAndKeepsEarlierChoices)
{
    Owned owned{gradientStyle("#FF0000", "#00FF00", GradientDirection::diagonal)};
    const auto editor = shownEditor(owned);

    click(*editor, "type Color");
    EXPECT_EQ(owned.value, colourStyle("#FFFFFF"));

    click(*editor, "type Image");
    EXPECT_EQ(owned.value, imageStyle(std::nullopt));
    EXPECT_TRUE(button(*editor, "chooseImage")->isVisible());
    EXPECT_FALSE(button(*editor, "removeImage")->isVisible());

    click(*editor, "type Gradient");
    EXPECT_EQ(owned.value, gradientStyle("#FF0000", "#00FF00", GradientDirection::diagonal));
    EXPECT_EQ(owned.writes.size(), 3u);
}

// Alpha 128 and alpha 10 are dropped from the written hex. The cancelled pick writes nothing, so
// the count stays at 1. Switching to gradient with no gradient loaded writes the blue→purple
// vertical default.
TEST(BackgroundSelectorView, ColourPicksWriteSixDigitsWithoutOpacity)
{
    Owned owned{colourStyle("#000000")};
    const auto editor = shownEditor(owned);

    pickColour(*editor, "backgroundColour", QColor(255, 0, 0, 128));
    EXPECT_EQ(owned.value, colourStyle("#FF0000"));
    pickColour(*editor, "backgroundColour", std::nullopt);
    EXPECT_EQ(owned.writes.size(), 1u);

    click(*editor, "type Gradient");
    EXPECT_EQ(owned.value, gradientStyle(blue, purple, GradientDirection::vertical));
    pickColour(*editor, "gradientStartColour", QColor(0x12, 0x34, 0x56));
    pickColour(*editor, "gradientEndColour", QColor(0xAB, 0xCD, 0xEF, 10));
    EXPECT_EQ(owned.value, gradientStyle("#123456", "#ABCDEF", GradientDirection::vertical));
}

TEST(BackgroundSelectorView, DirectionWritesTheGradientWithRederivedColourTexts)
{
    Owned owned{gradientStyle("#abc", "#def", GradientDirection::vertical)};
    const auto editor = shownEditor(owned);
    // Showing writes the normalised "#AABBCC"/"#DDEEFF" once; clearing leaves only the direction's
    // write to count.
    owned.writes.clear();

    chooseDirection(*editor, GradientDirection::horizontal);
    ASSERT_EQ(owned.writes.size(), 1u);
    EXPECT_EQ(owned.value, gradientStyle("#AABBCC", "#DDEEFF", GradientDirection::horizontal));
}

// The first Sunset press changes black/white to orange/pink but keeps diagonal, so nothing is
// marked. The second press changes no colour, so Sunset is marked and nothing is written. A new
// direction clears the mark although the colours are still the preset's.
TEST(BackgroundSelectorView, PresetIsMarkedOnlyWhenItChangesNoColour)
{
    Owned owned{gradientStyle("#000000", "#FFFFFF", GradientDirection::diagonal)};
    const auto editor = shownEditor(owned);
    const auto marked = [&] { return editor->state().selectedPredefinedGradient; };

    click(*editor, "preset Sunset");
    EXPECT_EQ(owned.value, gradientStyle(orange, pink, GradientDirection::diagonal));
    EXPECT_EQ(marked(), std::nullopt);

    const size_t writes = owned.writes.size();
    click(*editor, "preset Sunset");
    EXPECT_EQ(marked(), "Sunset");
    EXPECT_EQ(owned.writes.size(), writes);

    chooseDirection(*editor, GradientDirection::horizontal);
    EXPECT_EQ(marked(), std::nullopt);
    EXPECT_EQ(owned.value, gradientStyle(orange, pink, GradientDirection::horizontal));
}

TEST(BackgroundSelectorView, ImageIsChosenAsAPlainPathAndRemoved)
{
    QTemporaryDir dir;
    // The space and '#' in the name check that the chosen file is taken as a plain path.
    const QString file = dir.filePath("back ground #1.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(file));

    Owned owned{imageStyle(std::nullopt)};
    const auto editor = shownEditor(owned);

    click(*editor, "chooseImage");
    QFileDialog *dialog = openFileDialog(*editor);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    // A second press while the chooser is open opens no other.
    click(*editor, "chooseImage");
    openFileDialog(*editor);
    dialog->reject();
    // Cancelling leaves the picker flagged as showing until the queued follow-up runs in `settle`.
    EXPECT_TRUE(editor->state().showingImagePicker);
    settle();
    EXPECT_FALSE(editor->state().showingImagePicker);
    EXPECT_TRUE(owned.writes.empty());

    click(*editor, "chooseImage");
    dialog = openFileDialog(*editor);
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(file);
    static_cast<QDialog *>(dialog)->accept();
    settle();
    // The written path is the chosen file's absolute path.
    EXPECT_EQ(owned.value, imageStyle(QFileInfo(file).absoluteFilePath()));
    EXPECT_FALSE(editor->state().showingImagePicker);

    click(*editor, "removeImage");
    EXPECT_EQ(owned.value, imageStyle(std::nullopt));
    // Two writes: the chosen image and its removal. The cancelled chooser and the second press
    // wrote nothing.
    EXPECT_EQ(owned.writes.size(), 2u);
}

TEST(BackgroundSelectorView, AnotherOwnersBindingIsLoadedNotOverwritten)
{
    Owned first{gradientStyle("#FF0000", "#00FF00", GradientDirection::diagonal)};
    Owned second{colourStyle("#123456")};
    const auto editor = shownEditor(first, "first");
    first.writes.clear();

    // A different owner is loaded from its own value, colour "#123456", without writing back to
    // it.
    editor->setBinding(second.binding("second"));
    EXPECT_TRUE(second.writes.empty());
    EXPECT_EQ(editor->state().selectedType, BackgroundType::color);

    // The first owner's gradient does not come back with the type.
    click(*editor, "type Gradient");
    EXPECT_EQ(second.value, gradientStyle(blue, purple, GradientDirection::vertical));
    EXPECT_TRUE(first.writes.empty());

    // A fresh binding of the same owner keeps the state, and the next write replaces the value.
    Owned again{colourStyle("#000000")};
    // Same owner "second" with a new `Owned`: the state is kept, so `again`'s black colour is
    // never loaded, and the next write, the blue→purple gradient now horizontal, replaces it.
    editor->setBinding(again.binding("second"));
    EXPECT_TRUE(again.writes.empty());
    chooseDirection(*editor, GradientDirection::horizontal);
    EXPECT_EQ(again.value, gradientStyle(blue, purple, GradientDirection::horizontal));
}

TEST(BackgroundSelectorView, ImagePreviewReadsThePathAsAPath)
{
    QTemporaryDir dir;
    // '%', '#' and '?' in the name check that the path is not read as a URL.
    const QString picture = dir.filePath("50% off #2?.png");
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "PNG"));
    const QString folder = dir.filePath("folder.png");
    ASSERT_TRUE(QDir().mkpath(folder));

    const struct
    {
        const char *name;
        QString path;
        QString fileName;
        bool showsImage;
    } cases[] = {
        {"picture", picture, "50% off #2?.png", true},
        {"missing file", dir.filePath("gone.png"), "gone.png", false},
        {"folder", folder, "folder.png", false},
        {"empty", "", "Unknown", false},
    };
    for (const auto &c : cases) {
        Owned owned{imageStyle(c.path)};
        const auto editor = shownEditor(owned);
        const auto *name = editor->findChild<QLabel *>("imageFileName");
        auto *preview = editor->findChild<QWidget *>("imagePreview");
        ASSERT_TRUE(name && preview) << c.name;
        EXPECT_TRUE(preview->isVisible()) << c.name;
        EXPECT_EQ(name->text(), c.fileName) << c.name;
        const QImage shown = preview->grab().toImage();
        // Only a readable picture paints red at (40, 30). A missing file, a folder or an empty
        // path shows the name, or "Unknown", without an image.
        EXPECT_EQ(near(pixel(shown, 40, 30), Qt::red, 8), c.showsImage) << c.name;
    }
}
