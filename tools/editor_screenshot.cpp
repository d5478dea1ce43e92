// Opens one screen of the program on a sample project and waits; tools/screenshots.sh takes the
// picture of the whole X screen. With no argument: the editor with several kinds of component,
// one of them selected, the grid on and the component library shown. "deploy": the deploy sheet;
// "preview": the full-screen preview; "background": the background editor; "textarea": the text
// area sheet with indented paragraphs; "inspector-title", "inspector-button", "inspector-image":
// the editor with the inspector palette showing that component; "setup": a new document's setup
// sheet; "settings": the project settings sheet; "preferences": the preferences window;
// "screens": the screens palette; "rename": the screens palette with the rename dialog;
// "image-picker": the image's inspector with the file dialog that "Select image..." opens, for a
// project saved among its pictures. A developer's tool, never shipped.
#include "app/documentwindow.h"
#include "app/stalloraapp.h"
#include "components/backgroundselectorview.h"
#include "components/textareaeditorsheet.h"
#include "deploy/kioskdeployview.h"
#include "deploy/kioskpreviewwindow.h"
#include "dialogs/projectsettingssheet.h"
#include "dialogs/screenspalettecontent.h"
#include "dialogs/screenspaletteview.h"
#include "editor/contentview.h"
#include "inspector/imagepropertiessection.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "platform/richtext.h"
#include "platform/rtfdocument.h"
#include "state/documentstatemanager.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>
#include <map>
#include <tuple>

#include <unistd.h>

namespace {

KioskProject sampleProject()
{
    KioskProject project = KioskProject::init();
    project.metadata.name = QStringLiteral("Museum Lobby");
    project.settings.defaultResolution =
        ScreenResolution{1280, 720, QStringLiteral("HD 720p"), ScreenMode::horizontal, false};
    KioskScreen &menu = project.screens[0];
    menu.resolution = project.settings.defaultResolution;
    menu.background =
        BackgroundStyle{BackgroundType::gradient,
                        QStringLiteral("#FFFFFF"),
                        {},
                        GradientStyle{QStringLiteral("#FDFBF5"), QStringLiteral("#DCE6F2"),
                                      GradientDirection::vertical}};
    const auto add = [&](ComponentType type, Point position, Size size, StringMap properties) {
        menu.components.append(PlacedComponent{.componentType = type,
                                               .position = position,
                                               .size = size,
                                               .properties = std::move(properties),
                                               .zIndex = 0});
    };
    add(ComponentType::title, {340, 40}, {600, 80},
        {{QStringLiteral("text"), QStringLiteral("Welcome to the Museum")},
         {QStringLiteral("fontSize"), QStringLiteral("44")},
         {QStringLiteral("isBold"), QStringLiteral("true")}});
    add(ComponentType::label, {440, 120}, {400, 30},
        {{QStringLiteral("text"), QStringLiteral("Touch a button to begin")}});
    add(ComponentType::button, {400, 300}, {220, 60},
        {{QStringLiteral("title"), QStringLiteral("Exhibitions")},
         {QStringLiteral("backgroundColor"), QStringLiteral("#007AFF")},
         {QStringLiteral("textColor"), QStringLiteral("#FFFFFF")},
         {QStringLiteral("cornerRadius"), QStringLiteral("30")},
         {QStringLiteral("fontSize"), QStringLiteral("20")},
         {QStringLiteral("actionCategory"), QStringLiteral("alert")},
         {QStringLiteral("actionType"), QStringLiteral("alert")},
         {QStringLiteral("alertTitle"), QStringLiteral("Exhibitions")},
         {QStringLiteral("alertMessage"), QStringLiteral("Three halls are open today.")}});
    add(ComponentType::button, {660, 300}, {220, 60},
        {{QStringLiteral("title"), QStringLiteral("Opening Hours")},
         {QStringLiteral("iconPosition"), QStringLiteral("left")},
         {QStringLiteral("iconName"), QStringLiteral("clock")},
         {QStringLiteral("cornerRadius"), QStringLiteral("30")},
         {QStringLiteral("fontSize"), QStringLiteral("20")}});
    add(ComponentType::shape, {120, 420}, {160, 160}, {});
    add(ComponentType::icon, {300, 470}, {100, 100},
        {{QStringLiteral("iconSize"), QStringLiteral("80")}});
    add(ComponentType::textArea, {40, 150}, {320, 200},
        {{QStringLiteral("text"),
          QStringLiteral("Open daily from 10 am to 6 pm.\nFree entry on Sundays.")}});
    add(ComponentType::webView, {920, 150}, {320, 240},
        {{QStringLiteral("htmlContent"),
          QStringLiteral("<body style='font-family:sans-serif;background:#F2F6FA'>"
                         "<h2>Now showing</h2><p>Masters of the Northern Light</p></body>")}});
    add(ComponentType::map, {900, 420}, {340, 260},
        {{QStringLiteral("latitude"), QStringLiteral("59.3293")},
         {QStringLiteral("longitude"), QStringLiteral("18.0686")},
         {QStringLiteral("zoom"), QStringLiteral("2000")}});
    add(ComponentType::image, {440, 420}, {400, 220}, {});
    return project;
}

void ready()
{
    std::printf("ready\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Like the tests, this tool may run as root in a container, where the web engine's sandbox
    // cannot start.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quintrel"));
    QApplication::setApplicationName(QStringLiteral("Stallora"));
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("preview")) {
        KioskPreviewManager manager;
        manager.openPreview(sampleProject());
        // Pages and the map take a moment to load.
        QTimer::singleShot(3000, &app, ready);
        return app.exec();
    }
    if (mode == QLatin1String("deploy")) {
        QWidget parent;
        parent.resize(900, 700);
        parent.show();
        KioskDeployView sheet(sampleProject(), &parent);
        sheet.open();
        QTimer::singleShot(400, &app, ready);
        return app.exec();
    }
    if (mode == QLatin1String("textarea")) {
        RtfDocument text;
        text.paragraphs.clear();
        for (const auto &[line, indent, bold] : {std::tuple{"Opening hours", 0.0, true},
                                                 std::tuple{"Monday to Friday: 10–18", 36.0, false},
                                                 std::tuple{"Weekends: 10–20", 36.0, false},
                                                 std::tuple{"Closed on holidays", 72.0, false}}) {
            RtfParagraph paragraph;
            paragraph.leftIndent = indent;
            RtfCharFormat format;
            format.fontFamily = QStringLiteral("Helvetica");
            format.pointSize = 18;
            format.bold = bold;
            paragraph.runs.append(RtfRun{QString::fromUtf8(line), format});
            text.paragraphs.append(paragraph);
        }
        PlacedComponent area{.componentType = ComponentType::textArea, .size = {400, 300}};
        area.properties.insert(
            QStringLiteral("richTextData"),
            RichText::encodeRichTextData(*RichText::toTextDocument(text)).value_or(QString()));
        TextAreaEditorSheet sheet(area, {});
        sheet.move(40, 40);
        sheet.show();
        QTimer::singleShot(400, &app, ready);
        return app.exec();
    }
    if (mode == QLatin1String("background")) {
        BackgroundStyle background = sampleProject().screens.at(0).background;
        BackgroundSelectorView editor({[&] { return background; },
                                       [&](const BackgroundStyle &value) { background = value; },
                                       QVariant(1)});
        editor.resize(360, 640);
        editor.move(40, 40);
        editor.show();
        QTimer::singleShot(400, &app, ready);
        return app.exec();
    }
    if (mode == QLatin1String("setup")) {
        // A new document opens with its setup sheet.
        StalloraApp stallora;
        stallora.documents().newDocument();
        if (DocumentWindow *window = stallora.documents().windows().value(0))
            window->move(200, 40);
        QTimer::singleShot(800, &app, ready);
        return app.exec();
    }
    QString path = QDir::temp().filePath(QStringLiteral("stallora-sample.kiosk"));
    if (mode == QLatin1String("image-picker")) {
        // Saved among its pictures, where "Select image..." opens.
        const QString folder = QDir::home().filePath(QStringLiteral("Kiosks"));
        QDir().mkpath(folder);
        for (const char *picture : {"entrance.png", "great hall.png", "map of the floors.png"}) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(QColor(0x4F, 0xA3, 0xFF));
            image.save(folder + u'/' + QString::fromLatin1(picture));
        }
        path = folder + QStringLiteral("/Museum Lobby.kiosk");
    }
    StalloraDocument document{sampleProject(), VersionCompatibility::compatible(), false};
    document.writeFile(path);

    StalloraApp stallora;
    stallora.launch({path});
    DocumentWindow *window = stallora.documents().windows().value(0);
    if (!window)
        return 1;
    window->resize(1300, 900);
    window->move(260, 20);
    // Which component the inspector shows, by its place on the sample screen.
    const std::map<QString, int> inspected{{QStringLiteral("inspector-title"), 0},
                                           {QStringLiteral("inspector-button"), 2},
                                           {QStringLiteral("inspector-image"), 9},
                                           {QStringLiteral("image-picker"), 9}};
    const auto shown = inspected.find(mode);
    QTimer::singleShot(400, &app, [&] {
        ContentView *editor = window->contentView();
        const auto screen = editor->documentManager()->selectedScreen();
        const int index = shown != inspected.end() ? shown->second : 2;
        if (screen && screen->components.size() > index)
            editor->selectComponent(screen->components.at(index));
        if (mode == QLatin1String("settings")) {
            auto *sheet =
                new ProjectSettingsSheet(window->binding(), editor->documentManager(), editor);
            sheet->setAttribute(Qt::WA_DeleteOnClose);
            sheet->open();
            QTimer::singleShot(600, &app, ready);
            return;
        }
        if (mode == QLatin1String("preferences")) {
            stallora.documents().showPreferences(window);
            QTimer::singleShot(600, &app, ready);
            return;
        }
        if (mode == QLatin1String("screens") || mode == QLatin1String("rename")) {
            window->move(300, 20);
            QWidget *palette = stallora.palettes().open(QStringLiteral("screens"));
            palette->move(0, 20);
            if (mode == QLatin1String("rename")) {
                auto *screens =
                    qobject_cast<ScreensPaletteView *>(palette->findChild<ScreensPaletteView *>());
                if (screens && screens->content() && screen)
                    screens->content()->editScreen(*screen);
            }
            QTimer::singleShot(800, &app, ready);
            return;
        }
        if (shown == inspected.end()) {
            stallora.palettes().open(QStringLiteral("componentLibrary"));
            ready();
            return;
        }
        window->move(0, 20);
        QWidget *palette = stallora.palettes().open(QStringLiteral("inspector"));
        palette->resize(340, 1150);
        palette->move(1400, 20);
        const auto manager = editor->documentManager();
        NotificationCenter::defaultCenter().post(
            NotificationNames::inspectorSelectionChanged, manager.get(),
            {{NotificationKeys::selectedScreen, QVariant::fromValue(*manager->selectedScreen())},
             {NotificationKeys::selectedComponent,
              QVariant::fromValue(*manager->selectedComponent())}});
        if (mode == QLatin1String("image-picker")) {
            QTimer::singleShot(600, &app, [palette] {
                if (auto *section = palette->findChild<ImagePropertiesSection *>())
                    section->selectButton()->click();
            });
        }
        QTimer::singleShot(1400, &app, ready);
    });
    return app.exec();
}
