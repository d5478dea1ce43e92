/*
 * Tests the inspector's image properties section: which parts of the picture group show for each
 * kind of image reference, how the thumbnail is decoded and refreshed, how choosing and removing a
 * file writes the component, and how the display, corner, border, opacity and rotation rows read
 * stored values and write them back. SetUp installs a fake file chooser as the current one. The
 * fake holds each request's completion until the test answers it, so asynchronous picks, cancels
 * and late answers can be driven by hand. Test files are written into a temporary directory, and
 * the thumbnail cache is emptied before each test. Timing runs on the fixture's clock, which the
 * tests advance by hand.
 */
#include "inspector/sectionfixture.h"

#include "common/buttonlook.h"
#include "common/testsupport.h"
#include "inspector/componentupdatethrottle.h"
#include "inspector/sections/imagepropertiessection.h"
#include "inspector/widgets/opacityrow.h"
#include "model/pathresolver.h"
#include "platform/applogger.h"
#include "widgets/colorwell.h"
#include "widgets/filechooser.h"
#include "widgets/imagethumbnail.h"
#include "widgets/optionpicker.h"
#include "widgets/stepslider.h"

#include <QBuffer>
#include <QColorDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtEndian>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

// Answers file requests when the test says so.
class FakeChooser : public FileChooser
{
public:
    // Records the parent and the request and keeps the completion instead of calling it, so the
    // test decides when the chooser answers and with what path.
    void chooseFile(QWidget *parent, const FileChooserRequest &request,
                    Completion completion) override
    {
        this->parent = parent;
        this->request = request;
        // A new request replaces any completion still pending from an earlier one.
        pending = std::move(completion);
    }
    void answer(const QString &path)
    {
        // std::exchange empties pending before the call, so each completion runs at most once; a
        // second answer to the same request fails the assertion instead of calling it again.
        auto completion = std::exchange(pending, nullptr);
        ASSERT_TRUE(completion);
        completion(path);
    }

    QWidget *parent = nullptr;
    FileChooserRequest request;
    Completion pending;
};

// Computes the CRC-32 one bit at a time. A PNG chunk must end with this checksum over its type and
// data, so the header built below is well formed and only its announced size is unusual.
quint32 crc32(const QByteArray &bytes)
{
    // Starts from all ones, and the result is inverted on return, as CRC-32 requires.
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc ^= quint8(byte);
        // For each bit, `0u - (crc & 1u)` is all ones when the low bit is set and zero when it is
        // clear, so the polynomial is XORed in only for odd values, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header announces `width` × `height` pixels, with no pixel data after it.
QByteArray pngHeader(quint32 width, quint32 height)
{
    // The chunk holds its type followed by its data; the CRC covers both, while the length field
    // counts only the data.
    QByteArray chunk("IHDR");
    // PNG stores integers big-endian, so width and height are converted before their raw bytes are
    // appended.
    const quint32 size[2] = {qToBigEndian(width), qToBigEndian(height)};
    chunk.append(reinterpret_cast<const char *>(size), 8);
    chunk.append("\x08\x06\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // 13 = 4 bytes of width + 4 of height + the 5 bytes appended after them.
    const quint32 length = qToBigEndian(quint32(13));
    png.append(reinterpret_cast<const char *>(&length), 4);
    // Signature, length, chunk and CRC are all that is written; no further chunks follow, so there
    // is no pixel data to decode.
    png.append(chunk);
    const quint32 crc = qToBigEndian(crc32(chunk));
    png.append(reinterpret_cast<const char *>(&crc), 4);
    return png;
}

// Encodes a real PNG of the given size whose pixels vary with x and y. Cutting its bytes short
// leaves a file that starts like a PNG but cannot be fully decoded.
QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    QByteArray bytes;
    // The QBuffer writes into bytes, so the encoded file ends up in the returned array.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class ImagePropertiesSectionTest : public SectionFixture
{
protected:
    void SetUp() override
    {
        SectionFixture::SetUp();
        // Makes selectButton and chooseImageFile reach the fake; TearDown unsets it again.
        FileChooser::setCurrent(chooser);
        // Emptied so a thumbnail decoded in an earlier test can't answer for a file at the same
        // path here.
        ImageThumbnail::clearCache();
    }
    void TearDown() override
    {
        // Unset before the base fixture tears down, so no later test reaches this test's chooser.
        FileChooser::setCurrent(nullptr);
        SectionFixture::TearDown();
    }

    // Writes the bytes under the temporary directory and returns the full path. A failed write is
    // reported, but the path is still returned.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }

    // Which of the picture group's parts show: "none", "image" or the warning's text, and
    // whether "Remove Image" is offered.
    static QString shownPicture(const ImagePropertiesSection &section)
    {
        // Collected in a fixed order, e.g. "image,remove" for a readable picture or "No image
        // selected" when nothing is referenced.
        QStringList shown;
        if (section.noImageLabel()->isVisible())
            shown << section.noImageLabel()->text();
        if (section.thumbnail()->isVisible())
            shown << "image";
        if (section.warningRow()->isVisible())
            shown << section.warningLabel()->text();
        if (section.removeButton()->isVisible())
            shown << "remove";
        return shown.join(',');
    }

    TemporaryDefaults defaults;
    // QTemporaryDir removes the directory and everything in it when the fixture is destroyed.
    QTemporaryDir dir;
    // Shared so that FileChooser::setCurrent and the test hold the same instance.
    std::shared_ptr<FakeChooser> chooser = std::make_shared<FakeChooser>();
};

} // namespace

TEST_F(ImagePropertiesSectionTest, PictureGroupShowsWhatTheReferenceLeadsTo)
{
    const QString picture = file("wide.png", pngOf(400, 100));
    const QString noise = file("noise.png", "not a picture at all");
    const QString truncated = file("cut.png", pngOf(300, 300).left(200));
    // Announces 60000 × 60000 pixels behind a valid header; the case below expects it to be
    // reported as invalid, not drawn.
    const QString huge = file("huge.png", pngHeader(60000, 60000));
    const QString fifo = dir.filePath("pipe.png");
    // A named pipe exists on disk but is not a regular file; opening one for reading blocks until
    // a writer appears. The case expects it to be reported as not found. mkfifo returns 0 on
    // success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct
    {
        const char *name;
        StringMap properties;
        QString shown;
    } cases[] = {
        {"missing key", {}, "No image selected"},
        {"empty", {{"imagePath", ""}}, "No image selected"},
        {"a picture", {{"imagePath", picture}}, "image,remove"},
        {"as a file URL", {{"imagePath", QUrl::fromLocalFile(picture).toString()}}, "image,remove"},
        {"deleted", {{"imagePath", dir.filePath("gone.png")}}, "Image not found,remove"},
        {"a folder", {{"imagePath", dir.path()}}, "Image not found,remove"},
        {"a FIFO", {{"imagePath", fifo}}, "Image not found,remove"},
        {"a device", {{"imagePath", "/dev/zero"}}, "Image not found,remove"},
        {"an unknown bookmark", {{"imagePath", "bookmark://nothing"}}, "Image not found,remove"},
        {"not a picture", {{"imagePath", noise}}, "Invalid image file,remove"},
        {"truncated", {{"imagePath", truncated}}, "Invalid image file,remove"},
        {"huge dimensions", {{"imagePath", huge}}, "Invalid image file,remove"},
    };
    for (const auto &c : cases) {
        auto section = make<ImagePropertiesSection>(placed(ComponentType::image, c.properties));
        section->resize(300, section->sizeHint().height());
        // The case name is added to the failure message to show which reference went wrong.
        EXPECT_EQ(shownPicture(*section), c.shown) << c.name;
    }
}

TEST_F(ImagePropertiesSectionTest, ThumbnailIsDecodedAtItsShownSizeAndFollowsTheFile)
{
    const QString path = file("big.png", pngOf(1200, 600));
    auto section =
        make<ImagePropertiesSection>(placed(ComponentType::image, {{"imagePath", path}}));
    section->resize(320, 600);
    ImageThumbnailView *thumbnail = section->thumbnail();
    // For this 2:1 picture, heightForWidth(200) gives 100, so the thumbnail is sized to exactly
    // fit the image.
    thumbnail->resize(200, thumbnail->heightForWidth(200));
    // Fitted into the width, aspect kept, never above 100; decoded at that size, not 1200 × 600.
    EXPECT_EQ(thumbnail->imageRect(), QRect(0, 0, 200, 100));
    EXPECT_EQ(thumbnail->image().size(), QSize(200, 100));
    // Shrinking the view decodes again at the new size: 150 × 75 keeps the 2:1 ratio.
    thumbnail->resize(150, 75);
    EXPECT_EQ(thumbnail->imageRect(), QRect(0, 0, 150, 75));
    EXPECT_EQ(thumbnail->image().size(), QSize(150, 75));

    // Replaced on disk by something unreadable (a new size and time): read again, not cached.
    // Any change of the component shows the picture again.
    const auto touch = [&](const QString &radius) {
        // Changing any property (here cornerRadius) and setting it through the binding makes the
        // section look at its image reference again.
        PlacedComponent changed = current();
        changed.properties.insert("cornerRadius", radius);
        binding->set(changed);
    };
    // "garbage" gives the file a different size from the PNG it replaces, so a thumbnail kept from
    // the earlier read must not be reused.
    ASSERT_TRUE(writeFile(path, "garbage"));
    touch("5");
    EXPECT_EQ(shownPicture(*section), "Invalid image file,remove");
    // The second touch uses a different radius from the first, so it is again a real change.
    QFile::remove(path);
    touch("10");
    EXPECT_EQ(shownPicture(*section), "Image not found,remove");
}

TEST_F(ImagePropertiesSectionTest, SelectImageWearsTheAccent)
{
    auto section = make<ImagePropertiesSection>(placed(ComponentType::image));
    EXPECT_TRUE(looksProminent(section->selectButton()));
}

TEST_F(ImagePropertiesSectionTest, ChoosingAFileStoresItsReferenceAndLogsTheName)
{
    const QString path = file("chosen photo.png", pngOf(40, 40));
    auto section = make<ImagePropertiesSection>(placed(ComponentType::image));
    EXPECT_EQ(shownPicture(*section), "No image selected");

    LogCapture log;
    manager->setDocumentFilePath("/home/ann/Projects/Lobby.kiosk");
    section->selectButton()->click();
    // The section itself is passed as the chooser's parent.
    EXPECT_EQ(chooser->parent, section.get());
    EXPECT_EQ(chooser->request.title, "Select an image file");
    EXPECT_EQ(chooser->request.acceptLabel, "Choose Image");
    EXPECT_EQ(chooser->request.nameFilters, FileChooser::imageNameFilters());
    EXPECT_EQ(chooser->request.dialog, DialogFolders::Dialog::image);
    EXPECT_EQ(chooser->request.documentPath, "/home/ann/Projects/Lobby.kiosk");

    // Cancelled: nothing written, nothing logged.
    chooser->answer(QString());
    // An empty answer means the user cancelled: no component update is posted and nothing is
    // logged.
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(log.records().isEmpty());

    // Called directly; it reaches the same chooser as a click on the button.
    section->chooseImageFile();
    chooser->answer(path);
    // The stored value may differ from the chosen path; the test only requires that PathResolver
    // turns it back into that path.
    const QString stored = this->stored().value("imagePath");
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_EQ(PathResolver::resolvePath(stored), path);
    EXPECT_EQ(shownPicture(*section), "image,remove");
    ASSERT_EQ(log.records().size(), 1);
    // Only the file name is logged, not its folder.
    EXPECT_EQ(log.records()[0].message, "Image selected: chosen photo.png");
    EXPECT_EQ(log.records()[0].level, AppLogger::Level::Info);

    // Removed: the key stays, empty.
    clock->advance(1s);
    // The clock was moved on a second first, so this write isn't held back by the interval after
    // the previous one.
    section->removeButton()->click();
    // The "missing" fallback tells an absent key apart from an empty value; removing the image
    // must leave the key present and empty.
    EXPECT_EQ(this->stored().value("imagePath", "missing"), "");
    EXPECT_EQ(shownPicture(*section), "No image selected");

    // A choice that comes back after the inspector moved to another image writes nothing there.
    section->chooseImageFile();
    const PlacedComponent other = placed(ComponentType::image);
    // Another component is selected while the request is still pending.
    manager->setSelectedComponent(other);
    // Cleared so that only posts caused by the late answer are counted.
    posted.clear();
    chooser->answer(path);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(this->stored().value("imagePath", "missing"), "") << "its own default only";

    // Or after the section has gone.
    section->chooseImageFile();
    // The section is destroyed while its request is pending; the answer that follows must post
    // nothing.
    section.reset();
    chooser->answer(path);
    EXPECT_TRUE(posted.empty());
}

TEST_F(ImagePropertiesSectionTest, DisplayPickerShowsFitForUnknownModes)
{
    const struct
    {
        const char *name;
        StringMap properties;
        QString shown;
        bool described;
    } cases[] = {
        {"missing", {}, "Fit", true},
        {"fill", {{"fittingMode", "fill"}}, "Fill", true},
        {"tile", {{"fittingMode", "tile"}}, "Tile", true},
        {"capital", {{"fittingMode", "Fill"}}, "Fit", false},
        {"empty", {{"fittingMode", ""}}, "Fit", false},
    };
    // Only the exact lowercase modes are recognised: "Fill" with a capital letter, or an empty
    // string, shows Fit but hides the description, while a missing key is treated as Fit and is
    // described.
    for (const auto &c : cases) {
        auto section = make<ImagePropertiesSection>(placed(ComponentType::image, c.properties));
        EXPECT_EQ(section->displayPicker()->currentText(), c.shown) << c.name;
        EXPECT_EQ(section->fittingDescription()->isVisible(), c.described) << c.name;
    }

    // Re-choosing the shown "Fit" stores it.
    auto section =
        make<ImagePropertiesSection>(placed(ComponentType::image, {{"fittingMode", "odd"}}));
    // Choosing the label already shown still writes, replacing the unknown "odd" with "fit".
    section->displayPicker()->choose(section->displayPicker()->indexOfLabel("Fit"));
    EXPECT_EQ(stored().value("fittingMode"), "fit");
    EXPECT_EQ(section->fittingDescription()->text(),
              "Scales the image to fit within the frame while maintaining aspect ratio");
}

TEST_F(ImagePropertiesSectionTest, StyleRowsReadWithFallbacksAndWriteTheirForms)
{
    const struct
    {
        const char *name;
        StringMap properties;
        QString corner, border, opacity, rotation;
    } reads[] = {
        {"missing", {}, "0", "0", "100%", "0°"},
        {"stored",
         {{"cornerRadius", "25"}, {"borderWidth", "4"}, {"opacity", "0.29"}, {"rotation", "-180"}},
         "25",
         "4",
         "28%",
         "-180°"},
        {"fractions", {{"cornerRadius", "12.7"}, {"rotation", "-45.9"}}, "12", "0", "100%", "-45°"},
        {"unreadable",
         {{"cornerRadius", "nan"}, {"borderWidth", " 12"}, {"opacity", "abc"}, {"rotation", "1,5"}},
         "0",
         "0",
         "100%",
         "0°"},
        {"huge",
         {{"cornerRadius", "1e300"}, {"rotation", "-1e300"}},
         "9223372036854775807",
         "0",
         "100%",
         "-9223372036854775808°"},
    };
    // Fractions are truncated toward zero (12.7 → 12, -45.9 → -45). Text that doesn't parse as a
    // whole ("nan", " 12", "abc", "1,5") falls back to the default. Values beyond the 64-bit range
    // clamp to its ends. An opacity of 0.29 shows as 28%, because 0.29 × 100 is just below 29 in
    // floating point and is truncated.
    for (const auto &c : reads) {
        auto section = make<ImagePropertiesSection>(placed(ComponentType::image, c.properties));
        EXPECT_EQ(section->cornerRadiusText()->text(), c.corner) << c.name;
        EXPECT_EQ(section->borderWidthText()->text(), c.border) << c.name;
        EXPECT_EQ(section->opacityRow()->valueLabel()->text(), c.opacity) << c.name;
        EXPECT_EQ(section->rotationText()->text(), c.rotation) << c.name;
    }

    auto section =
        make<ImagePropertiesSection>(placed(ComponentType::image, {{"borderColor", "red"}}));
    // A named colour is not read, so the well falls back to black.
    EXPECT_EQ(section->borderColourWell()->colour(), QColor(Qt::black));
    // Each write goes through a widget as a user's would; the loop advances the clock one second
    // after each, so none waits on the interval of the one before.
    const std::function<void()> writes[] = {
        [&] { section->rotationSlider()->chooseValue(-180); },
        [&] { section->opacityRow()->slider()->chooseValue(1); },
        [&] { section->cornerRadiusSlider()->chooseValue(50); },
        [&] { section->borderWidthSlider()->chooseValue(10); },
        [&] { emit section->borderColourWell()->colourChosen(QColor(0x12, 0xab, 0xef, 40)); },
    };
    for (const auto &write : writes) {
        write();
        clock->advance(1s);
    }
    // Shown, the section first added the keys it lacked.
    EXPECT_EQ(stored(), (StringMap{{"imagePath", ""},
                                   {"fittingMode", "fit"},
                                   {"rotation", "-180"},
                                   {"opacity", "1.00"},
                                   {"cornerRadius", "50"},
                                   {"borderWidth", "10"},
                                   {"borderColor", "#12ABEF"}}));
    EXPECT_EQ(section->rotationText()->text(), "-180°");
    // Slider value 1 is stored as "1.00" and shown as 100%.
    EXPECT_EQ(section->opacityRow()->valueLabel()->text(), "100%");
    // The alpha of 40 is dropped: the colour is stored as #12ABEF and shown opaque.
    EXPECT_EQ(section->borderColourWell()->colour(), QColor(0x12, 0xab, 0xef));
}

TEST_F(ImagePropertiesSectionTest, QuickEditsLandOneIntervalAfterTheLastAccepted)
{
    auto section = make<ImagePropertiesSection>(placed(ComponentType::image, {{"rotation", "0"}}));
    section->rotationSlider()->chooseValue(10);
    EXPECT_EQ(stored().value("rotation"), "10");
    ASSERT_EQ(posted.size(), 1u);
    clock->advance(50ms);
    EXPECT_EQ(posted.size(), 2u);
    // This edit comes 50 ms after the first and is held, not stored.
    section->rotationSlider()->chooseValue(20);
    EXPECT_EQ(stored().value("rotation"), "10");
    clock->advance(49ms);
    EXPECT_EQ(stored().value("rotation"), "10");
    // It lands exactly at the 100 ms mark, one interval after the post at 50 ms, and not a
    // millisecond earlier.
    clock->advance(1ms);
    EXPECT_EQ(stored().value("rotation"), "20");
    EXPECT_EQ(section->rotationText()->text(), "20°");
}

TEST_F(ImagePropertiesSectionTest, ColourDialogClosesWhenAnotherComponentIsShown)
{
    auto section = make<ImagePropertiesSection>(placed(ComponentType::image));
    section->borderColourWell()->openDialog();
    ASSERT_NE(section->borderColourWell()->dialog(), nullptr);
    // Showing another component closes the open colour dialog, so the well's dialog pointer
    // becomes null.
    manager->setSelectedComponent(placed(ComponentType::image));
    EXPECT_EQ(section->borderColourWell()->dialog(), nullptr);
}
