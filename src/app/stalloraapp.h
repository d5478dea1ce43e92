#pragma once

#include "model/stalloradocument.h"

#include <QObject>

#include <memory>
#include <vector>

class QMainWindow;

// The application's scenes. Each new document opens in a window of its own; the full editor
// takes the window's place as it is built.
class StalloraApp : public QObject
{
    Q_OBJECT

public:
    explicit StalloraApp(QObject *parent = nullptr);
    ~StalloraApp() override;

    // The document group's builder: what the user gets from New.
    static StalloraDocument makeNewDocument();

    QMainWindow *openNewDocument();

private:
    std::vector<std::unique_ptr<QMainWindow>> m_windows;
};
