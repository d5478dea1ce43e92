#pragma once

#include "components/platformstyle.h"

#include <QFont>
#include <QString>

class QLabel;
class QLayout;
class QWidget;

// Pieces the project sheets share.
namespace SheetSupport {

// A fixed text in a platform text style; `secondary` dims it. Plain text, so that data passed
// here by mistake is never read as markup.
QLabel *label(const QString &text, PlatformStyle::TextStyle style, QFont::Weight weight,
              QWidget *parent, bool secondary = false);

// A control under its label, as the forms lay them out.
QWidget *labelled(const QString &title, QWidget *control, QWidget *parent,
                  Qt::Alignment alignment = {});
QWidget *labelled(const QString &title, QLayout *content, QWidget *parent);

// In a dialog every push button is an automatic default, so Return in a text field would click
// the first of them. Sheets give no button a key equivalent; call after building, and again once
// more buttons may have appeared.
void clearDefaultButtons(QWidget *root);

} // namespace SheetSupport
