#include "kindsectionfixture.h"

#include "common/buttonlook.h"
#include "common/testsupport.h"
#include "inspector/sections/videopropertiessection.h"
#include "model/pathresolver.h"
#include "platform/applogger.h"
#include "platform/userdefaults.h"
#include "widgets/colorwell.h"
#include "widgets/filechooser.h"
#include "widgets/optionpicker.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

// Answers when the test says so, as the dialog would once the user has chosen.
class FakeFileChooser : public FileChooser
{
public:
    void chooseFile(QWidget *, const FileChooserRequest &request, Completion completion) override
    {
        requests << request;
        pending = std::move(completion);
    }
    void answer(const QString &path) { std::exchange(pending, nullptr)(path); }

    QList<FileChooserRequest> requests;
    Completion pending;
};

class VideoSectionTest : public KindSectionFixture<VideoPropertiesSection>
{
protected:
    void SetUp() override
    {
        KindSectionFixture::SetUp();
        FileChooser::setCurrent(chooser);
    }
    void TearDown() override
    {
        KindSectionFixture::TearDown();
        FileChooser::setCurrent(nullptr);
    }

    // Every key the section fills in, so that showing it writes nothing.
    static StringMap videoKeys(const StringMap &overrides = {})
    {
        StringMap properties{{"videoPath", ""},       {"showsControls", "true"},
                             {"isAutoplay", "false"}, {"isLooping", "false"},
                             {"isMuted", "true"},     {"backgroundColor", "#000000"},
                             {"fittingMode", "fill"}};
        for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
            properties.insert(it.key(), it.value());
        return properties;
    }

    QList<bool> toggles() const
    {
        return {section->controlsToggle()->isChecked(), section->autoplayToggle()->isChecked(),
                section->loopToggle()->isChecked(), section->mutedToggle()->isChecked()};
    }

    TemporaryDefaults defaults;
    QTemporaryDir folder;
    std::shared_ptr<FakeFileChooser> chooser = std::make_shared<FakeFileChooser>();
};

} // namespace

TEST_F(VideoSectionTest, SelectVideoWearsTheAccent)
{
    VideoPropertiesSection &shown = build(placed(ComponentType::video, videoKeys()));
    EXPECT_TRUE(looksProminent(shown.selectButton()));
}

TEST_F(VideoSectionTest, FirstShowFillsEachMissingKeyOnce)
{
    build(placed(ComponentType::video), false);
    section->show();
    EXPECT_EQ(writes({}), (Entries{{"videoPath", ""},
                                   {"showsControls", "true"},
                                   {"isAutoplay", "false"},
                                   {"isLooping", "false"},
                                   {"isMuted", "true"},
                                   {"backgroundColor", "#000000"},
                                   {"fittingMode", "fill"}}));
    EXPECT_EQ(posted.size(), 7);
    clock->advance(1s);
    EXPECT_EQ(posted.size(), 7) << "no delayed announcement";
    EXPECT_EQ(toggles(), (QList<bool>{true, false, false, true}));
    EXPECT_EQ(section->displayPicker()->currentText(), "Fill");
    EXPECT_EQ(section->backgroundWell()->colour(), QColor(Qt::black));
    EXPECT_FALSE(section->missingWarning()->isVisibleTo(section.get()));
    EXPECT_FALSE(section->removeButton()->isVisibleTo(section.get()));

    // Present keys are kept, however they read.
    posted.clear();
    build(placed(ComponentType::video, {{"isMuted", ""}, {"backgroundColor", "red"}}));
    EXPECT_EQ(stored().value("isMuted", "missing"), "");
    EXPECT_EQ(stored().value("backgroundColor"), "red");
    EXPECT_EQ(section->backgroundWell()->colour(), QColor(Qt::black));
}

TEST_F(VideoSectionTest, FlagsAndDisplayReadExactly)
{
    const struct
    {
        StringMap overrides;
        QList<bool> shown;
        int display;
    } cases[] = {
        {{}, {true, false, false, true}, 1},
        // Show Controls is off only for exactly "false"; the others on only for exactly "true".
        {{{"showsControls", "no"}, {"isMuted", "TRUE"}}, {true, false, false, false}, 1},
        {{{"showsControls", "FALSE"}, {"isAutoplay", "true"}}, {true, true, false, true}, 1},
        {{{"showsControls", "false"}, {"isLooping", "true"}, {"fittingMode", "fit"}},
         {false, false, true, true},
         0},
        // Another kind's word selects nothing.
        {{{"fittingMode", "tile"}}, {true, false, false, true}, -1},
    };
    for (const auto &c : cases) {
        build(placed(ComponentType::video, videoKeys(c.overrides)));
        EXPECT_EQ(toggles(), c.shown);
        EXPECT_EQ(section->displayPicker()->currentIndex(), c.display);
    }

    // The unmatched word stays until the user picks an entry.
    OptionPicker &display = *section->displayPicker();
    display.choose(display.indexOfLabel("Stretch"));
    EXPECT_EQ(stored().value("fittingMode"), "stretch");
    clock->advance(1s);
    section->loopToggle()->click();
    EXPECT_EQ(stored().value("isLooping"), "true");
}

TEST_F(VideoSectionTest, WarnsWhenTheStoredReferenceNamesNoRegularFile)
{
    const QString video = folder.filePath("clip.mp4");
    ASSERT_TRUE(writeFile(video, "not really a film"));
    const QString fifo = folder.filePath("pipe.mp4");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.mp4"));
    const QString bookmarked = PathResolver::createBookmark(QUrl::fromLocalFile(video));
    ASSERT_TRUE(bookmarked.startsWith("bookmark://"));

    const struct
    {
        QString reference;
        bool missing;
    } cases[] = {
        {video, false},
        {bookmarked, false},
        {"file://" + video, false},
        {folder.filePath("gone.mp4"), true},
        {folder.filePath("folder.mp4"), true},
        {fifo, true},
        {"bookmark://bookmark_gone.mp4_0E6C7A37-0B59-4C1F-9E43-5B7DB0C8E0D1", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reference.toStdString());
        build(placed(ComponentType::video, videoKeys({{"videoPath", c.reference}})));
        EXPECT_EQ(section->missingWarning()->isVisibleTo(section.get()), c.missing);
        EXPECT_TRUE(section->removeButton()->isVisibleTo(section.get()));
    }

    // A file deleted while the section is up is found missing at the next look.
    build(placed(ComponentType::video, videoKeys({{"videoPath", video}})));
    ASSERT_TRUE(QFile::remove(video));
    storeElsewhere("isLooping", "true");
    EXPECT_TRUE(section->missingWarning()->isVisibleTo(section.get()));

    // Removing stores the empty text; the file itself is not touched.
    section->removeButton()->click();
    EXPECT_EQ(stored().value("videoPath", "missing"), "");
    EXPECT_FALSE(section->missingWarning()->isVisibleTo(section.get()));
    EXPECT_FALSE(section->removeButton()->isVisibleTo(section.get()));
    EXPECT_TRUE(QFileInfo(folder.filePath("folder.mp4")).isDir());
}

TEST_F(VideoSectionTest, AChosenFileIsStoredAsABookmarkForTheComponentItWasChosenFor)
{
    const QString video = folder.filePath("intro film.mp4");
    ASSERT_TRUE(writeFile(video, "frames"));
    const PlacedComponent first = placed(ComponentType::video, videoKeys());
    const PlacedComponent second = placed(ComponentType::video, videoKeys());
    place({first, second});
    build(first);
    LogCapture log;
    manager->setDocumentFilePath("/home/ann/Projects/Lobby.kiosk");

    section->selectButton()->click();
    ASSERT_EQ(chooser->requests.size(), 1);
    EXPECT_EQ(chooser->requests[0].title, "Select a video file");
    EXPECT_EQ(chooser->requests[0].acceptLabel, "Choose Video");
    EXPECT_EQ(chooser->requests[0].nameFilters, FileChooser::videoNameFilters());
    EXPECT_EQ(chooser->requests[0].dialog, DialogFolders::Dialog::video);
    EXPECT_EQ(chooser->requests[0].documentPath, "/home/ann/Projects/Lobby.kiosk");

    // Cancelled: nothing stored, nothing logged.
    posted.clear();
    chooser->answer(QString());
    EXPECT_TRUE(posted.isEmpty());

    section->selectButton()->click();
    chooser->answer(video);
    const QString reference = stored().value("videoPath");
    EXPECT_TRUE(reference.startsWith("bookmark://bookmark_intro film.mp4_"))
        << reference.toStdString();
    EXPECT_EQ(PathResolver::resolvePath(reference), video);
    EXPECT_FALSE(section->missingWarning()->isVisibleTo(section.get()));
    EXPECT_TRUE(section->removeButton()->isVisibleTo(section.get()));

    // An answer that comes once another video is shown was not meant for it.
    clock->advance(1s);
    section->selectButton()->click();
    select(second);
    posted.clear();
    chooser->answer(video);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(stored().value("videoPath"), "");

    // Nor does one that comes after the section has gone.
    section->selectButton()->click();
    section.reset();
    chooser->answer(video);
    EXPECT_TRUE(posted.isEmpty());

    QStringList infos;
    for (const AppLogger::Record &record : log.records())
        if (record.level == AppLogger::Level::Info)
            infos << record.message;
    EXPECT_EQ(infos, QStringList{"Video selected: intro film.mp4"});
}

TEST_F(VideoSectionTest, BackgroundColourDropsAlphaOrTheKey)
{
    build(placed(ComponentType::video, videoKeys()));
    ColorWell &well = *section->backgroundWell();
    emit well.colourChosen(QColor(255, 0, 0, 128));
    EXPECT_EQ(stored().value("backgroundColor"), "#FF0000");
    EXPECT_EQ(well.colour(), QColor(255, 0, 0));

    // A colour without red, green and blue takes the key away, held back until the interval
    // ends; black shows meanwhile.
    clock->advance(20ms);
    emit well.colourChosen(QColor());
    clock->advance(100ms);
    EXPECT_FALSE(stored().contains("backgroundColor"));
    EXPECT_EQ(well.colour(), QColor(Qt::black));
}

// Videos read from a file without any of their keys, selected one after the other: each gets
// its defaults as it comes on screen, also one selected while the section was out of view. A
// component of another kind, or a selection cleared meanwhile, takes nothing.
TEST_F(VideoSectionTest, EveryVideoComingOnScreenGetsItsMissingKeys)
{
    const PlacedComponent first = placed(ComponentType::video);
    const PlacedComponent second = placed(ComponentType::video);
    const PlacedComponent hidden = placed(ComponentType::video);
    const PlacedComponent title = placed(ComponentType::title, {{"text", "Hi"}});
    place({first, second, hidden, title});
    build(first);
    ASSERT_EQ(stored(), videoKeys());

    posted.clear();
    select(second);
    EXPECT_EQ(stored(), videoKeys());
    EXPECT_EQ(posted.size(), 7);
    EXPECT_EQ(toggles(), (QList<bool>{true, false, false, true})) << "Muted shows on";

    select(title);
    EXPECT_EQ(stored(), title.properties);
    // Nothing selected: the section still shows the video it was built for, and writes nothing.
    posted.clear();
    manager->setSelectedComponent(std::nullopt);
    EXPECT_EQ(binding->value().id, first.id);
    EXPECT_FALSE(manager->selectedComponent().has_value());
    EXPECT_TRUE(posted.isEmpty());

    section->hide();
    select(hidden);
    EXPECT_TRUE(stored().isEmpty());
    section->show();
    EXPECT_EQ(stored(), videoKeys());
}
