#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The look of the application's palettes, sheets and dialogs: text styles and colours, from the
// widget palette so they follow the theme (component views draw with PlatformStyle instead).
// Every label here shows its text as plain text: names typed by users and data from documents
// must never be read as markup.
namespace WidgetStyle {

// A label in the caption style and the secondary colour.
QLabel *caption(const QString &text, QWidget *parent = nullptr);
// A label in the smaller caption style (hints), in the secondary colour.
QLabel *hint(const QString &text, QWidget *parent = nullptr);
// A warning in the smaller caption style, in orange.
QLabel *warning(const QString &text, QWidget *parent = nullptr);
// A group heading: subheadline, medium weight.
QLabel *heading(const QString &text, QWidget *parent = nullptr);
// A plain label in the default font.
QLabel *label(const QString &text, QWidget *parent = nullptr);
// A horizontal divider.
QWidget *divider(QWidget *parent = nullptr);

// `base` resized relative to the widget font: caption 10/13, caption 2 ≈ 11/13, subheadline
// 11/13, headline 13/13 semibold, title 2 17/13.
QFont captionFont(const QFont &base);
QFont caption2Font(const QFont &base);
QFont subheadlineFont(const QFont &base);
QFont headlineFont(const QFont &base);
QFont title2Font(const QFont &base);

QColor accent(const QWidget *widget);
QColor secondary(const QWidget *widget);
// The card background (the platform's control background) and the text background.
QColor controlBackground(const QWidget *widget);
QColor textBackground(const QWidget *widget);

// Fills the whole of `widget` with `fill` as a card with rounded corners; called from the
// widget's paintEvent.
void paintCard(QWidget *widget, const QColor &fill);

} // namespace WidgetStyle
