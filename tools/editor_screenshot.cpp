// Opens one screen of the program on a sample project and waits; tools/screenshots.sh takes the
// picture of the whole X screen. With no argument: the editor with several kinds of component,
// one of them selected, the grid on and the component library shown. "deploy": the deploy sheet;
// "preview": the full-screen preview; "background": the background editor; "textarea": the text
// area sheet with indented paragraphs; "inspector-title", "inspector-button", "inspector-image":
// the editor with the inspector palette showing that component; "setup": a new document's setup
// sheet; "settings": the project settings sheet; "settings-relit": that sheet on a custom default
// size after a click on the orientation already chosen; "preferences": the preferences window;
// "screens": the screens palette; "rename": the screens palette with the rename dialog;
// "screens-1000-drop" and "screens-1000-end": the palette of a thousand screens after the last
// one was dropped on row 50, scrolled to that row or to the end; "alert": the preview with an
// alert; "password": the quit-password prompt for a long project name; "components": two new
// Videos, the second selected, a 200-line Label and a Button with a long caption among
// neighbours, and a detailed picture; "zoomed": the same at 300 %, centred on the picture;
// "image-picker": the image's inspector with the file dialog that "Select image..." opens, for a
// project saved among its pictures; "edge": the sample screen with components across the page's
// edges, the one at the bottom right corner selected, zoomed out so that the page's edges fall
// between pixels; "edge-drag": the same in the middle of dragging that component further out. A
// developer's tool, never shipped.
#include "app/documentwindow.h"
#include "app/stalloraapp.h"
#include "components/textareaeditorsheet.h"
#include "dialogs/projectsettingssheet.h"
#include "dialogs/screenlistwidget.h"
#include "dialogs/screenspalettecontent.h"
#include "dialogs/screenspaletteview.h"
#include "editor/advancedcanvasview.h"
#include "editor/componentdefaults.h"
#include "editor/contentview.h"
#include "inspector/sections/imagepropertiessection.h"
#include "model/notificationnames.h"
#include "platform/notificationcenter.h"
#include "platform/richtext.h"
#include "platform/rtfdocument.h"
#include "preview/kioskdeployview.h"
#include "preview/kioskpreviewview.h"
#include "preview/kioskpreviewwindow.h"
#include "preview/passwordmodalcontroller.h"
#include "state/documentstatemanager.h"
#include "widgets/backgroundselectorview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

#include <unistd.h>

namespace {

// A project named `name` with one screen of 1280 × 720.
KioskProject hdProject(const QString &name)
{
    // Indexing screens[0] relies on init() giving a project with at least one screen; that screen
    // takes the same 1280 × 720 resolution as the default, so the two agree.
    KioskProject project = KioskProject::init();
    project.metadata.name = name;
    project.settings.defaultResolution =
        ScreenResolution{1280, 720, QStringLiteral("HD 720p"), ScreenMode::horizontal, false};
    project.screens[0].resolution = project.settings.defaultResolution;
    return project;
}

// Components are appended with zIndex 0, so only their place in the list orders them; the indices
// used further down to pick a component depend on this order.
void addComponent(KioskScreen &screen, ComponentType type, Point position, Size size,
                  StringMap properties)
{
    screen.components.append(PlacedComponent{.componentType = type,
                                             .position = position,
                                             .size = size,
                                             .properties = std::move(properties),
                                             .zIndex = 0});
}

// The sample screen's components in list order are 0 title, 1 label, 2 and 3 buttons, 4 shape, 5
// icon, 6 text area, 7 web view, 8 map and 9 image. The inspector modes select by these indices,
// so inserting a component shifts them.
KioskProject sampleProject()
{
    KioskProject project = hdProject(QStringLiteral("Museum Lobby"));
    KioskScreen &menu = project.screens[0];
    menu.background =
        BackgroundStyle{BackgroundType::gradient,
                        QStringLiteral("#FFFFFF"),
                        {},
                        GradientStyle{QStringLiteral("#FDFBF5"), QStringLiteral("#DCE6F2"),
                                      GradientDirection::vertical}};
    const auto add = [&](ComponentType type, Point position, Size size, StringMap properties) {
        addComponent(menu, type, position, size, std::move(properties));
    };
    add(ComponentType::title, {340, 40}, {600, 80},
        {{QStringLiteral("text"), QStringLiteral("Welcome to the Museum")},
         {QStringLiteral("fontSize"), QStringLiteral("44")},
         {QStringLiteral("isBold"), QStringLiteral("true")}});
    add(ComponentType::label, {440, 120}, {400, 30},
        {{QStringLiteral("text"), QStringLiteral("Touch a button to begin")}});
    // This button carries an alert action with its title and message, the only component here with
    // an action.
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
    // An image with no properties, so it has no picture path.
    add(ComponentType::image, {440, 420}, {400, 220}, {});
    return project;
}

// New Videos, long texts among neighbours and a picture of fine stripes and small text, with the
// picture saved as `picturePath`.
KioskProject componentsProject(const QString &picturePath)
{
    // The left half gets black stripes 2 pixels wide every 4 pixels, 75 in all from x 0 to 296;
    // the right half, from x 310, gets the wrapped text.
    QImage picture(600, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        for (int x = 0; x < 300; x += 4)
            painter.fillRect(x, 0, 2, 300, Qt::black);
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(22);
        painter.setFont(font);
        painter.drawText(QRect(310, 0, 290, 300), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Twenty-two pixel text drawn into the picture itself"));
    }
    // Saved before the project refers to the path, so the file exists when the editor loads the
    // image component.
    picture.save(picturePath);

    KioskProject project = hdProject(QStringLiteral("Component Check"));
    KioskScreen &screen = project.screens[0];
    // The two Videos come from the defaults at their default size and are components 0 and 1; the
    // selection made later picks index 1, the second Video.
    screen.components.append(ComponentDefaults::make(ComponentType::video, {40, 40}));
    screen.components.append(ComponentDefaults::make(ComponentType::video, {40, 300}));
    const auto add = [&](ComponentType type, Point position, Size size, StringMap properties) {
        addComponent(screen, type, position, size, std::move(properties));
    };
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    add(ComponentType::label, {420, 40}, {300, 30}, {{"text", "The label above"}});
    add(ComponentType::label, {420, 120}, {300, 100},
        {{"text", lines.join(u'\n')}, {"textColor", "#B00020"}});
    add(ComponentType::label, {420, 270}, {300, 30}, {{"text", "The label below"}});
    // Repeats the sentence until it reaches 320 characters, then cuts it to exactly 320, for a
    // button only 200 × 50.
    QString caption;
    while (caption.size() < 320)
        caption += QStringLiteral("Touch here to start the tour of the gallery. ");
    caption.truncate(320);
    add(ComponentType::label, {420, 360}, {300, 30}, {{"text", "The label above the button"}});
    add(ComponentType::button, {470, 440}, {200, 50}, {{"title", caption}});
    add(ComponentType::label, {420, 540}, {300, 30}, {{"text", "The label below the button"}});
    // The 600 × 300 picture and the 200 × 100 box share a 2:1 ratio, so fitting the picture into
    // the box scales it by a third, and each 2-pixel stripe becomes about two thirds of a pixel.
    add(ComponentType::image, {820, 300}, {200, 100},
        {{"imagePath", picturePath}, {"fittingMode", "fit"}});
    return project;
}

void ready()
{
    // The flush makes the line reach a reader on a pipe at once, instead of waiting in the stdout
    // buffer.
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
    // Qt requires this attribute to be set before the QApplication is constructed, for sharing
    // OpenGL contexts with the web engine.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quintrel"));
    QApplication::setApplicationName(QStringLiteral("Stallora"));
    // An unknown mode matches none of the branches below and ends like the default: the editor
    // with the component library.
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // Preview and alert show the sample project straight in a preview manager, without writing a
    // document file.
    if (mode == QLatin1String("preview") || mode == QLatin1String("alert")) {
        KioskPreviewManager manager;
        manager.openPreview(sampleProject());
        if (mode == QLatin1String("alert"))
            manager.window()->previewView()->showAlert(
                QStringLiteral("Opening hours"),
                QStringLiteral("The museum is open from ten to six on weekdays and from ten to "
                               "eight at weekends. Ask at the front desk for guided tours."));
        // Pages and the map take a moment to load.
        QTimer::singleShot(3000, &app, ready);
        // Nothing here quits the event loop, so the process keeps showing the screen until its
        // windows close or it is stopped.
        return app.exec();
    }
    if (mode == QLatin1String("deploy")) {
        // A shown 900 × 700 window for the sheet to open on; the sheet is declared after it, so
        // the sheet is destroyed first.
        QWidget parent;
        parent.resize(900, 700);
        parent.show();
        KioskDeployView sheet(sampleProject(), &parent);
        sheet.open();
        QTimer::singleShot(400, &app, ready);
        return app.exec();
    }
    if (mode == QLatin1String("password")) {
        // The action callback does nothing, since no answer is handled here.
        PasswordModalController prompt(
            QStringLiteral("North Wing Visitor Centre Lobby Information and Wayfinding Kiosk for "
                           "the Spring Exhibition"),
            QStringLiteral("k7"), [](PasswordModalController::PasswordAction) {});
        prompt.show();
        QTimer::singleShot(400, &app, ready);
        return app.exec();
    }
    if (mode == QLatin1String("textarea")) {
        RtfDocument text;
        // Drops whatever paragraphs a new RtfDocument starts with, so the text holds only the four
        // below.
        text.paragraphs.clear();
        // Three indent levels, 0, 36 and 72, with only the heading bold.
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
            // fromUtf8 because two of the lines hold a non-ASCII dash.
            paragraph.runs.append(RtfRun{QString::fromUtf8(line), format});
            text.paragraphs.append(paragraph);
        }
        PlacedComponent area{.componentType = ComponentType::textArea, .size = {400, 300}};
        // The paragraphs go through a QTextDocument to reach the encoded string stored under
        // richTextData.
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
        // The getter and setter close over the local background, which is declared before the
        // editor and so outlives it.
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
        // This mode writes no file; it opens a new document instead of a saved one.
        stallora.documents().newDocument();
        // value(0) gives null when no window opened, and then nothing is moved.
        if (DocumentWindow *window = stallora.documents().windows().value(0))
            window->move(200, 40);
        QTimer::singleShot(800, &app, ready);
        return app.exec();
    }
    const bool checksComponents =
        mode == QLatin1String("components") || mode == QLatin1String("zoomed");
    // The same file in the temporary folder, written over on each run, unless the image-picker
    // mode changes the path.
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
    StalloraDocument document{
        checksComponents ? componentsProject(QDir::temp().filePath(QStringLiteral("stripes.png")))
                         : sampleProject(),
        VersionCompatibility::compatible(), false};
    // A reference into the document, so the changes below land in what writeFile() saves.
    KioskProject &project = document.project;
    if (mode == QLatin1String("settings-relit")) {
        // 1600 × 900 becomes the default size, the only custom size and the first screen's size,
        // and a deploy password is set as well.
        const ScreenResolution custom =
            *ScreenResolution::custom(1600, 900, ScreenMode::horizontal);
        project.settings.defaultResolution = custom;
        project.settings.customResolutions = {custom};
        project.screens[0].resolution = custom;
        project.settings.deployPassword = QStringLiteral("exit");
    }
    const bool edge = mode.startsWith(QLatin1String("edge"));
    if (edge) {
        KioskScreen &screen = project.screens[0];
        // Placed across the page's edges: this ellipse spans x 1180–1380, past the right edge at
        // 1280; the title starts at x −60; the last shape spans x 1150–1310 and y 640–760, over
        // the bottom right corner of 1280 × 720.
        addComponent(screen, ComponentType::shape, {1180, 300}, {200, 150},
                     {{QStringLiteral("shapeType"), QStringLiteral("ellipse")},
                      {QStringLiteral("fillColor"), QStringLiteral("#E0604F")}});
        addComponent(screen, ComponentType::title, {-60, 560}, {400, 80},
                     {{QStringLiteral("text"), QStringLiteral("Across the left edge")},
                      {QStringLiteral("fontSize"), QStringLiteral("40")}});
        addComponent(screen, ComponentType::shape, {1150, 640}, {160, 120},
                     {{QStringLiteral("shapeType"), QStringLiteral("rectangle")},
                      {QStringLiteral("fillColor"), QStringLiteral("#4F8FE0")},
                      {QStringLiteral("rotation"), QStringLiteral("30")}});
    }
    const bool thousand = mode.startsWith(QLatin1String("screens-1000"));
    // Appends screens named "Screen 2" to "Screen 1000", each with the default resolution and an
    // order one less than its number.
    for (int i = 2; thousand && i <= 1000; ++i)
        project.screens.append(KioskScreen{.name = QStringLiteral("Screen %1").arg(i),
                                           .resolution = project.settings.defaultResolution,
                                           .order = i - 1});
    // Every mode from here on opens this file, as the app would open a saved project.
    document.writeFile(path);

    StalloraApp stallora;
    stallora.launch({path});
    // value(0) is null if launching opened no window, and the tool then exits with 1.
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
    // All per-mode work runs 400 ms after the event loop starts; capturing main's locals by
    // reference holds because main stays inside app.exec() while the timers run.
    QTimer::singleShot(400, &app, [&] {
        ContentView *editor = window->contentView();
        const auto screen = editor->documentManager()->selectedScreen();
        // Component-check modes pick 1, the second Video. Inspector modes take their index from
        // the map, so "inspector-image" gives 9, the image. Every other mode picks 2, the first
        // button.
        const int index = checksComponents ? 1 : shown != inspected.end() ? shown->second : 2;
        // No selection is made when there is no screen or it is too short for the index.
        if (screen && screen->components.size() > index)
            editor->selectComponent(screen->components.at(index));
        // Edge modes replace that selection with the last component, the rotated shape over the
        // bottom right corner, and zoom out one step.
        if (edge && screen) {
            editor->selectComponent(screen->components.constLast());
            editor->zoomOut();
            // These callbacks capture the app, the editor pointer and a copy of mode directly,
            // rather than going through the outer lambda.
            QTimer::singleShot(300, &app, [&app, editor, mode] {
                if (mode == QLatin1String("edge-drag")) {
                    // Pressed in the selected component and moved out, the button still held.
                    QWidget *viewport = editor->canvas()->viewport();
                    // Scene point (1230, 700) is the centre of that shape's 160 × 120 box: 1150 +
                    // 80 and 640 + 60.
                    QPoint pointer = editor->canvas()->mapFromScene(QPointF(1230, 700));
                    const auto send = [viewport](QEvent::Type type, QPoint at) {
                        // A move reports no button changing but the left one still held, while the
                        // press reports the left button itself.
                        QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)),
                                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                                          Qt::LeftButton, Qt::NoModifier);
                        QCoreApplication::sendEvent(viewport, &event);
                    };
                    send(QEvent::MouseButtonPress, pointer);
                    // Six steps of (8, 6) move the pointer 48 right and 36 down in viewport
                    // pixels; processEvents() between them lets each move be handled before the
                    // next.
                    for (int step = 0; step < 6; ++step) {
                        pointer += QPoint(8, 6);
                        send(QEvent::MouseMove, pointer);
                        QCoreApplication::processEvents();
                    }
                }
                // No release is sent, so the drag is still under way when ready is printed.
                QTimer::singleShot(600, &app, ready);
            });
            return;
        }
        if (checksComponents) {
            if (mode == QLatin1String("zoomed")) {
                // Zooms in step by step until the zoom reaches 3, i.e. 300 %; (920, 350) is the
                // centre of the picture's box: 820 + 100 and 300 + 50.
                while (editor->canvasZoom() < 3)
                    editor->zoomIn();
                QTimer::singleShot(300, &app,
                                   [editor] { editor->canvas()->centerOn(QPointF(920, 350)); });
            }
            QTimer::singleShot(900, &app, ready);
            return;
        }
        if (mode == QLatin1String("settings") || mode == QLatin1String("settings-relit")) {
            // Created on the heap with WA_DeleteOnClose so it frees itself when closed; the editor
            // is its parent.
            auto *sheet = new ProjectSettingsSheet(editor->documentManager(), editor);
            sheet->setAttribute(Qt::WA_DeleteOnClose);
            sheet->open();
            // The orientation that is lit already, chosen again.
            if (mode == QLatin1String("settings-relit"))
                sheet->orientationPicker()->button(int(ScreenMode::horizontal))->click();
            QTimer::singleShot(600, &app, ready);
            return;
        }
        if (mode == QLatin1String("preferences")) {
            stallora.documents().showPreferences(window);
            QTimer::singleShot(600, &app, ready);
            return;
        }
        if (mode == QLatin1String("screens") || mode == QLatin1String("rename") || thousand) {
            window->move(300, 20);
            // The screens palette goes at x 0, and the window moves right to leave it room.
            QWidget *palette = stallora.palettes().open(QStringLiteral("screens"));
            palette->move(0, 20);
            auto *screens = palette->findChild<ScreensPaletteView *>();
            ScreensPaletteContent *content = screens ? screens->content() : nullptr;
            // Rename opens editing of the selected screen, only when both the palette content and
            // a screen exist.
            if (mode == QLatin1String("rename") && content && screen)
                content->editScreen(*screen);
            if (thousand && content) {
                // The last screen dropped on the middle of row 50, as a drag would drop it.
                palette->resize(300, 900);
                QTimer::singleShot(300, &app, [&app, content, mode] {
                    ScreenListWidget *list = content->listWidget();
                    // The centre of row 50 in the list's own coordinates; ensureVisible() scrolls
                    // it into view with 300 pixels of vertical margin, and processEvents() lets
                    // the scroll apply before the drop.
                    const QPoint pointer = list->rowGeometry(50).center();
                    content->scrollArea()->ensureVisible(pointer.x(), pointer.y(), 0, 300);
                    QCoreApplication::processEvents();
                    // A copy of the screens taken before the drop; its last entry is the screen
                    // being dragged.
                    const auto all = content->documentManager()->currentDocument()->project.screens;
                    // The mime data from beginDrag() is owned here; an enter event and then a drop
                    // event are sent straight to the list, with no real drag loop.
                    std::unique_ptr<QMimeData> mime(content->beginDrag(all.constLast()));
                    QDragEnterEvent enter(pointer, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
                    QCoreApplication::sendEvent(list, &enter);
                    QDropEvent drop(pointer, Qt::MoveAction, mime.get(), Qt::LeftButton, {});
                    QCoreApplication::sendEvent(list, &drop);
                    if (mode == QLatin1String("screens-1000-end")) {
                        QScrollBar *scroll = content->scrollArea()->verticalScrollBar();
                        // The scroll to the end waits 100 ms after the drop; because the timer is
                        // tied to content, it does nothing if content is gone.
                        QTimer::singleShot(100, content,
                                           [scroll] { scroll->setValue(scroll->maximum()); });
                    }
                    QTimer::singleShot(600, &app, ready);
                });
                return;
            }
            QTimer::singleShot(800, &app, ready);
            return;
        }
        // Modes with no inspector entry end here, opening the component library and printing ready
        // at once.
        if (shown == inspected.end()) {
            stallora.palettes().open(QStringLiteral("componentLibrary"));
            ready();
            return;
        }
        // With the 1300-wide window at x 0, the inspector placed at x 1400 stays clear of it.
        window->move(0, 20);
        QWidget *palette = stallora.palettes().open(QStringLiteral("inspector"));
        palette->resize(340, 1150);
        palette->move(1400, 20);
        const auto manager = editor->documentManager();
        // The notification's payload is the selection made above, so the inspector shows the
        // component chosen through the map.
        NotificationCenter::defaultCenter().post(
            NotificationNames::inspectorSelectionChanged, manager.get(),
            {{NotificationKeys::selectedScreen, QVariant::fromValue(*manager->selectedScreen())},
             {NotificationKeys::selectedComponent,
              QVariant::fromValue(*manager->selectedComponent())}});
        if (mode == QLatin1String("image-picker")) {
            // Clicks "Select image..." 600 ms later, once the inspector has had time to build its
            // image section; if findChild() finds no section, nothing is clicked.
            QTimer::singleShot(600, &app, [palette] {
                if (auto *section = palette->findChild<ImagePropertiesSection *>())
                    section->selectButton()->click();
            });
        }
        // Waits 1400 ms, longer than the 600 ms before the click, so the click comes before ready
        // is printed.
        QTimer::singleShot(1400, &app, ready);
    });
    return app.exec();
}
