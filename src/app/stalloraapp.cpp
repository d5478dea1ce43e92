#include "app/stalloraapp.h"

#include "app/screenpageview.h"

#include <QMainWindow>

StalloraApp::StalloraApp(QObject *parent) : QObject(parent) {}

StalloraApp::~StalloraApp() = default;

StalloraDocument StalloraApp::makeNewDocument()
{
    return StalloraDocument::newDocument();
}

QMainWindow *StalloraApp::openNewDocument()
{
    const StalloraDocument document = makeNewDocument();
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(document.project.metadata.name);
    window->setCentralWidget(new ScreenPageView(document.project.screens.constFirst()));
    window->setMinimumSize(800, 768);
    window->show();
    m_windows.push_back(std::move(window));
    return m_windows.back().get();
}
