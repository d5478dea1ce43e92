/*
 * Event filter that prints a marker line the first time any window is actually exposed. It then
 * removes itself from the application, so the marker appears only once.
 */
#include "app/firstexposereporter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>

bool FirstExposeReporter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose) {
        if (auto *window = qobject_cast<QWindow *>(watched); window && window->isExposed()) {
            std::fputs("first-expose\n", stdout);
            std::fflush(stdout);
            QCoreApplication::instance()->removeEventFilter(this);
        }
    }
    return QObject::eventFilter(watched, event);
}
