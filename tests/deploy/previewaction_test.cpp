/*
 * Tests for the preview action strings. parsePreviewAction turns a text into a variant of action
 * types; it is checked against a table of well-formed and malformed inputs and timed on megabyte
 * inputs. PreviewActionDispatcher applies a text to a PreviewActionTarget for a given screen.
 * RecordingTarget implements that target by logging each state change in order and by queuing
 * deferred tasks and focus resets instead of running them. This lets the tests see which effects
 * happen at once and which wait for the event loop. The Fixture builds three screens and always
 * dispatches against the first.
 */
#include "deploy/previewaction.h"
#include "deploy/previewactiondispatcher.h"

#include "model/kioskproject.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace PreviewActions;

// A fixed lower-case id text and its QUuid. Every parsed Component or ScreenId below must carry
// exactly uuidA.
const QString idA = QStringLiteral("0f8c2b4e-1d2a-4c3b-9e8f-7a6b5c4d3e2f");
const QUuid uuidA = QUuid::fromString(idA);

// Maps each variant alternative to a readable string, with enums as their integers, so that parsed
// and expected actions can be compared and printed. Any type not listed prints as "Ignored".
std::string describe(const PreviewAction &action)
{
    return std::visit(
        [](const auto &a) -> std::string {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, Alert>)
                return "Alert(" + a.title.toStdString() + "|" + a.message.toStdString() + ")";
            else if constexpr (std::is_same_v<T, System>)
                return "System(" + std::to_string(int(a.keyword)) + ")";
            else if constexpr (std::is_same_v<T, Component>)
                return "Component(" + std::to_string(int(a.verb)) + "," +
                       a.target.toString().toStdString() + ")";
            else if constexpr (std::is_same_v<T, Next>)
                return "Next";
            else if constexpr (std::is_same_v<T, Previous>)
                return "Previous";
            else if constexpr (std::is_same_v<T, ScreenIndex>)
                return "ScreenIndex(" + std::to_string(a.index) + ")";
            else if constexpr (std::is_same_v<T, ScreenId>)
                return "ScreenId(" + a.id.toString().toStdString() + ")";
            else
                return "Ignored";
        },
        action);
}

TEST(PreviewActionParse, EveryFormAndItsMalformedNeighbours)
{
    struct Case
    {
        QString text;
        PreviewAction expected;
    };
    // The upper-case form checks that ids are accepted in either letter case.
    const QString upperA = idA.toUpper();
    const Case cases[] = {
        // Alerts split at the second colon; the message keeps the rest.
        {"alert:Hello:World", Alert{"Hello", "World"}},
        {"alert:Time:12:30:00", Alert{"Time", "12:30:00"}},
        {"alert::", Alert{"", ""}},
        {"alert:x", Ignored{}},
        {"alert:", Ignored{}},
        {"Alert:a:b", Ignored{}},
        // System keywords: exact, further fields ignored.
        {"system:print", System{SystemKeyword::print}},
        {"system:quit", System{SystemKeyword::quit}},
        {"system:volume_up", System{SystemKeyword::volumeUp}},
        {"system:volume_down", System{SystemKeyword::volumeDown}},
        {"system:mute_toggle", System{SystemKeyword::muteToggle}},
        {"system:open_url", System{SystemKeyword::openUrl}},
        {"system:print:extra:fields", System{SystemKeyword::print}},
        {"system:Print", Ignored{}},
        {"system:volumeup", Ignored{}},
        {"system:", Ignored{}},
        {"system", Ignored{}},
        {"system: print", Ignored{}},
        // Component keywords: any ASCII case, "_" anywhere; ids strict, either case.
        {"component:play:" + idA, Component{ComponentVerb::play, uuidA}},
        {"component:Play_Video:" + upperA, Component{ComponentVerb::play, uuidA}},
        {"component:pausevideo:" + idA, Component{ComponentVerb::pause, uuidA}},
        {"component:STOP:" + idA, Component{ComponentVerb::stop, uuidA}},
        {"component:stop_video:" + idA, Component{ComponentVerb::stop, uuidA}},
        {"component:reset_component:" + idA, Component{ComponentVerb::reset, uuidA}},
        {"component:show:" + idA, Component{ComponentVerb::show, uuidA}},
        {"component:ShowComponent:" + idA, Component{ComponentVerb::show, uuidA}},
        {"component:hide:" + idA, Component{ComponentVerb::hide, uuidA}},
        {"component:hide_component:" + idA, Component{ComponentVerb::hide, uuidA}},
        {"component:toggle_visibility:" + idA, Component{ComponentVerb::toggleVisibility, uuidA}},
        {"component:TOGGLE_Visibility:" + idA, Component{ComponentVerb::toggleVisibility, uuidA}},
        {"component:_f_o_c_u_s_:" + idA, Component{ComponentVerb::focus, uuidA}},
        {"component:focusComponent:" + idA + ":more", Component{ComponentVerb::focus, uuidA}},
        {"component:toggle:" + idA, Ignored{}},
        {"component::" + idA, Ignored{}},
        {"component:play", Ignored{}},
        {"component:play:", Ignored{}},
        {"component:play:{" + idA + "}", Ignored{}},
        {"component:play:" + idA.left(35) + "g", Ignored{}},
        {"component:play:" + idA + " ", Ignored{}},
        // Non-ASCII letters never fold onto a keyword; the Kelvin sign is in none.
        {QString::fromUtf8("component:pl\u00c1y:") + idA, Ignored{}},
        {QString::fromUtf8("component:\u0130show:") + idA, Ignored{}},
        // Navigation words are exact.
        {"next", Next{}},
        {"next_screen", Next{}},
        {"previous", Previous{}},
        {"previous_screen", Previous{}},
        {"NEXT", Ignored{}},
        {"next ", Ignored{}},
        {"nextscreen", Ignored{}},
        // Screen numbers: every "screen_" removed once, then a signed decimal.
        {"screen_0", ScreenIndex{0}},
        {"screen_02", ScreenIndex{2}},
        {"screen_+1", ScreenIndex{1}},
        {"screen_-1", ScreenIndex{-1}},
        {"screen_000000000000000000000000000000000000000007", ScreenIndex{7}},
        {"screen_screen_3", ScreenIndex{3}},
        {"screen_1screen_2", ScreenIndex{12}},
        {"screen_9223372036854775807", ScreenIndex{std::numeric_limits<qint64>::max()}},
        {"screen_-9223372036854775808", ScreenIndex{std::numeric_limits<qint64>::min()}},
        {"screen_9223372036854775808", Ignored{}},
        {"screen_", Ignored{}},
        {"screen_screen_", Ignored{}},
        {"screen_scscreen_reen_1", Ignored{}},
        {"screen_+-1", Ignored{}},
        {"screen_+", Ignored{}},
        {"screen_ 1", Ignored{}},
        {"screen_1 ", Ignored{}},
        {"screen_a", Ignored{}},
        {"screen_1.0", Ignored{}},
        {QString::fromUtf8("screen_\uff11"), Ignored{}},
        {QString::fromUtf8("screen_\u0661"), Ignored{}},
        {"Screen_1", Ignored{}},
        // Anything else is a screen id or nothing.
        {idA, ScreenId{uuidA}},
        {upperA, ScreenId{uuidA}},
        {"{" + idA + "}", Ignored{}},
        {QString(idA).remove('-'), Ignored{}},
        {"", Ignored{}},
    };
    for (const Case &c : cases) {
        const PreviewAction parsed = parsePreviewAction(c.text);
        // The input text is streamed into the failure message, so a mismatch names the case.
        EXPECT_EQ(describe(parsed), describe(c.expected)) << c.text.toStdString();
    }
}

TEST(PreviewActionParse, MegabyteStringsTakeLinearTime)
{
    // 1 << 20 is 1,048,576 characters per input.
    const qsizetype size = 1 << 20;
    // Each input leads a parser into the work a naive pass would repeat: long runs of underscores
    // before a keyword, a very long keyword, repeated "screen_" prefixes to strip, near-miss
    // prefixes, a million leading zeros, and a very long id-like run of dashes.
    const QStringList hostile{
        "alert:" + QString(size, u'x'),
        "system:" + QString(size, u'p'),
        "component:" + QString(size, u'_') + "play:" + idA,
        "component:" + QString(size, u'a') + ":" + idA,
        "component:play:" + QString(size, u'0'),
        "screen_" + QString("screen_").repeated(size / 7),
        "screen_" + QString("scree").repeated(size / 5),
        "screen_" + QString(size, u'0') + "1",
        QString(size, u'-'),
    };
    for (const QString &text : hostile) {
        QElapsedTimer timer;
        timer.start();
        parsePreviewAction(text);
        // A quadratic pass over a megabyte takes minutes; a linear one milliseconds.
        EXPECT_LT(timer.elapsed(), 500) << text.left(40).toStdString();
    }
    // Underscores are not counted against the keyword's length.
    EXPECT_EQ(describe(parsePreviewAction("component:" + QString(size, u'_') + "play:" + idA)),
              describe(Component{ComponentVerb::play, uuidA}));
    // A million leading zeros before the 1 must neither overflow nor be refused; the value is 1.
    EXPECT_EQ(describe(parsePreviewAction("screen_" + QString(size, u'0') + "1")),
              describe(ScreenIndex{1}));
}

// Everything the actions do, in the order they do it.
struct RecordingTarget : PreviewActionTarget
{
    // Screens come from the owned project, which the Fixture fills with its own screens.
    const QList<KioskScreen> &screens() const override { return project.screens; }
    qint64 currentScreenIndex() const override { return index; }
    // Each call is logged, so the tests can tell when the dispatcher moves or leaves the index
    // alone.
    void setCurrentScreenIndex(qint64 value) override
    {
        log << QString("screen %1").arg(value);
        index = value;
    }
    const QSet<QUuid> &hiddenComponentIds() const override { return hidden; }
    // Logged by component name. The tests expect no call when the state would not change, so the
    // dispatcher has to compare with hiddenComponentIds first.
    void setComponentHidden(const QUuid &id, bool value) override
    {
        log << (value ? "hide " : "show ") + name(id);
        if (value)
            hidden.insert(id);
        else
            hidden.remove(id);
    }
    const std::optional<QUuid> &focusedComponentId() const override { return focused; }
    void setFocusedComponentId(const std::optional<QUuid> &id) override
    {
        log << (id ? "focus " + name(*id) : QString("focus none"));
        focused = id;
    }
    void showAlert(const QString &title, const QString &message) override
    {
        log << "alert " + title + "|" + message;
    }
    // Deferred tasks are only queued here and run later through runDeferred, standing in for the
    // event loop.
    void defer(std::function<void()> task) override { deferred.push_back(std::move(task)); }
    // Focus resets are kept apart from other deferred tasks and never run by runDeferred; tests
    // call them one by one.
    void deferFocusReset(std::function<void()> task) override { resets.push_back(std::move(task)); }
    void postPlayback(const QUuid &id, const QString &command) override
    {
        log << "post " + command + " " + name(id);
    }
    // Volume and mute calls happen at once, before any deferred task has run.
    bool stepVolume(int delta) override
    {
        log << QString("volume %1").arg(delta);
        return true;
    }
    bool toggleMute() override
    {
        log << "mute";
        return true;
    }
    void print() override { log << "print"; }
    void openWebPage() override { log << "open"; }

    // Looks for the component with this id on every screen and returns its "name" property, or the
    // id text if no component matches.
    QString name(const QUuid &id) const
    {
        for (const KioskScreen &s : project.screens)
            for (const PlacedComponent &c : s.components)
                if (c.id == id)
                    return c.properties.value("name");
        return id.toString();
    }
    void runDeferred()
    {
        // The task is taken off the queue before it runs, so a task that defers another one is
        // also run in this same loop.
        while (!deferred.empty()) {
            auto task = std::move(deferred.front());
            deferred.pop_front();
            task();
        }
    }
    // Returns the log gathered so far and leaves it empty for the next check.
    QStringList take() { return std::exchange(log, {}); }

    KioskProject project = KioskProject::init();
    qint64 index = 0;
    QSet<QUuid> hidden;
    std::optional<QUuid> focused;
    QStringList log;
    std::deque<std::function<void()>> deferred;
    std::deque<std::function<void()>> resets;
};

// A component of the given type whose only property is its name, which RecordingTarget::name uses
// in its log lines.
PlacedComponent named(const QString &name, ComponentType type = ComponentType::shape)
{
    return PlacedComponent{.componentType = type, .properties = {{"name", name}}};
}

struct Fixture
{
    Fixture()
    {
        // Screen One holds video and box, screen Two holds elsewhere, and screen Three is empty.
        // These are copies of the components, so their ids match the members.
        target.project.screens = {KioskScreen{.name = "One", .components = {video, box}},
                                  KioskScreen{.name = "Two", .components = {elsewhere}},
                                  KioskScreen{.name = "Three"}};
    }
    // Ids without braces, the form the parser accepts; braced ids are refused.
    QString id(const PlacedComponent &c) const { return c.id.toString(QUuid::WithoutBraces); }
    const KioskScreen &first() const { return target.project.screens.at(0); }
    // Every action is applied with the first screen as the screen it acts on.
    void apply(const QString &action) { dispatcher.apply(action, first()); }

    PlacedComponent video = named("video", ComponentType::video);
    PlacedComponent box = named("box");
    PlacedComponent elsewhere = named("elsewhere", ComponentType::video);
    // The target is declared before the dispatcher, so it is already constructed when the
    // dispatcher binds to it.
    RecordingTarget target;
    PreviewActionDispatcher dispatcher{target};
};

TEST(PreviewActionDispatch, AlertsQuitPrintAndWebPageWaitForTheEventLoopVolumeDoesNot)
{
    Fixture f;
    for (const char *action : {"alert:Hi:a:b", "system:quit", "system:print", "system:open_url",
                               "system:volume_up", "system:volume_down", "system:mute_toggle"})
        f.apply(action);
    // Only the volume and mute actions have acted so far, with steps of plus and minus 10. The
    // alert, quit, print and web page are still queued.
    EXPECT_EQ(f.target.take(), (QStringList{"volume 10", "volume -10", "mute"}));
    f.target.runDeferred();
    EXPECT_EQ(
        f.target.take(),
        (QStringList{"alert Hi|a:b", "alert Preview Mode|This function only works in deploy mode",
                     "print", "open"}));

    for (const char *action : {"alert:x", "system:", "system:Quit", "system:quit_", "NEXT", ""})
        f.apply(action);
    f.target.runDeferred();
    // Malformed actions neither run nor queue anything, and the screen index stays at 0.
    EXPECT_TRUE(f.target.take().isEmpty());
    EXPECT_EQ(f.target.index, 0);
}

TEST(PreviewActionDispatch, ComponentActionsActOnTheGivenScreenInOrder)
{
    Fixture f;
    // The same id matches in lower and upper case, and each toggle flips the hidden state.
    f.apply("component:Toggle_Visibility:" + f.id(f.box).toLower());
    EXPECT_TRUE(f.target.hidden.contains(f.box.id));
    f.apply("component:Toggle_Visibility:" + f.id(f.box).toUpper());
    EXPECT_FALSE(f.target.hidden.contains(f.box.id));
    EXPECT_EQ(f.target.take(), (QStringList{"hide box", "show box"}));

    // Showing the shown and hiding the hidden change nothing.
    f.apply("component:show:" + f.id(f.box));
    f.apply("component:hide:" + f.id(f.box));
    f.apply("component:hide:" + f.id(f.box));
    EXPECT_EQ(f.target.take(), (QStringList{"hide box"}));

    // Playback goes to any component of the screen; reset shows before it posts.
    f.apply("component:hide:" + f.id(f.video));
    f.target.take();
    // Playback commands are posted even to a component that is not a video, as long as it is on
    // the screen.
    f.apply("component:play:" + f.id(f.box));
    f.apply("component:PAUSE_VIDEO:" + f.id(f.video));
    f.apply("component:stop:" + f.id(f.video));
    // The video was hidden above, so reset shows it before posting the reset command.
    f.apply("component:reset:" + f.id(f.video));
    EXPECT_EQ(f.target.take(), (QStringList{"post play box", "post pause video", "post stop video",
                                            "show video", "post reset video"}));

    // Another screen's component, or an id naming nothing, is no target.
    for (const QString &id :
         {f.id(f.elsewhere), QUuid::createUuid().toString(QUuid::WithoutBraces)})
        for (const char *verb : {"play", "hide", "focus", "reset"})
            f.apply(QString("component:%1:%2").arg(verb, id));
    EXPECT_TRUE(f.target.take().isEmpty());
    // No focus reset was queued either, so a focus on a component outside the screen has no effect
    // at all.
    EXPECT_TRUE(f.target.resets.empty());
}

TEST(PreviewActionDispatch, FocusShowsMarksAndOnlyItsOwnResetClearsTheMark)
{
    Fixture f;
    f.apply("component:hide:" + f.id(f.box));
    f.target.take();
    // Focusing a hidden component first shows it, then marks it focused and queues a reset for
    // that focus.
    f.apply("component:focus:" + f.id(f.box));
    EXPECT_EQ(f.target.take(), (QStringList{"show box", "focus box"}));
    f.apply("component:focus_component:" + f.id(f.video));
    ASSERT_EQ(f.target.resets.size(), 2u);

    // The first reset finds another component focused and leaves it.
    f.target.resets.front()();
    EXPECT_EQ(f.target.focused, f.video.id);
    f.target.resets.back()();
    EXPECT_EQ(f.target.focused, std::nullopt);
    // The log holds video's focus and the clear from its own reset; box's reset added nothing.
    EXPECT_EQ(f.target.take(), (QStringList{"focus video", "focus none"}));
}

TEST(PreviewActionDispatch, NavigationStaysWithinTheScreens)
{
    Fixture f;
    // Applies an action and returns the screen index after it.
    const auto go = [&](const QString &action) {
        f.apply(action);
        return f.target.index;
    };
    // At the first screen "previous" stays at 0, and at the last screen "next" stays at 2, without
    // calling the setter.
    EXPECT_EQ(go("previous"), 0);
    EXPECT_EQ(go("next"), 1);
    EXPECT_EQ(go("next_screen"), 2);
    EXPECT_EQ(go("next"), 2);
    EXPECT_EQ(go("previous_screen"), 1);
    EXPECT_EQ(go("screen_0"), 0);
    EXPECT_EQ(go("screen_02"), 2);
    EXPECT_EQ(go("screen_+1"), 1);
    // With three screens, 3 and -1 are out of range, as are the limits of qint64, so the index
    // stays at 1.
    for (const char *bad : {"screen_-1", "screen_3", "screen_", "screen_x",
                            "screen_9223372036854775807", "screen_-9223372036854775808"})
        EXPECT_EQ(go(bad), 1) << bad;
    // The third screen's id, in upper case, moves to index 2. An id naming no screen leaves the
    // index there.
    EXPECT_EQ(go(f.target.project.screens.at(2).id.toString(QUuid::WithoutBraces).toUpper()), 2);
    EXPECT_EQ(go(QUuid::createUuid().toString(QUuid::WithoutBraces)), 2);
    EXPECT_EQ(go("NEXT"), 2);
    // One entry for each action that moved the index; actions that could not move made no call.
    EXPECT_EQ(f.target.take(), (QStringList{"screen 1", "screen 2", "screen 1", "screen 0",
                                            "screen 2", "screen 1", "screen 2"}));

    RecordingTarget single;
    single.project.screens = {KioskScreen{}};
    PreviewActionDispatcher dispatcher(single);
    // With a single screen, no relative or numbered move can lead anywhere else, so the setter is
    // never called.
    for (const char *action : {"next", "previous", "screen_1", "screen_-1"})
        dispatcher.apply(QString(action), single.project.screens.at(0));
    EXPECT_TRUE(single.take().isEmpty());
}

} // namespace
