/*
 * Builds sheet pieces. label makes styled plain-text labels, and both labelled overloads share one
 * column builder that puts a medium subheadline title above a control or a layout.
 * clearDefaultButtons removes default status from push buttons.
 */
#include "dialogs/sheetsupport.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace SheetSupport {

QLabel *label(const QString &text, PlatformStyle::TextStyle style, QFont::Weight weight,
              QWidget *parent, bool secondary)
{
    auto *result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    result->setFont(PlatformStyle::widgetFont(result->font(), style, weight));
    if (secondary) {
        // Only WindowText changes in the label's palette; every other role stays as inherited.
        QPalette palette = result->palette();
        palette.setColor(QPalette::WindowText, PlatformStyle::secondary());
        result->setPalette(palette);
    }
    return result;
}

namespace {

QVBoxLayout *labelledColumn(const QString &title, QWidget *box)
{
    // The column is set on the box itself, so the title comes first and sits 6 pixels above the
    // content.
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(label(title, PlatformStyle::TextStyle::subheadline, QFont::Medium, box));
    return column;
}

} // namespace

QWidget *labelled(const QString &title, QLayout *content, QWidget *parent)
{
    auto *box = new QWidget(parent);
    labelledColumn(title, box)->addLayout(content);
    return box;
}

QWidget *labelled(const QString &title, QWidget *control, QWidget *parent, Qt::Alignment alignment)
{
    auto *box = new QWidget(parent);
    labelledColumn(title, box)->addWidget(control, 0, alignment);
    return box;
}

void clearDefaultButtons(QWidget *root)
{
    // findChildren searches recursively, so nested buttons are reached, but buttons created after
    // this call are not.
    const auto buttons = root->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        // Both flags are cleared, because an autoDefault button becomes the default again when it
        // takes focus.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

} // namespace SheetSupport
