/*
 * A tool button that shows its colour as a grey-bordered swatch and edits it through at most one
 * non-modal Qt colour dialog. Each colour the dialog reports as current is re-emitted as
 * colourChosen, while setColour only repaints. closeDialog and the destructor cut the dialog's
 * connections before closing it.
 */
#include "widgets/colorwell.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

ColorWell::ColorWell(QWidget *parent) : QToolButton(parent), m_colour(Qt::black)
{
    setIconSize(QSize(36, 18));
    setAccessibleName(tr("Color"));
    connect(this, &QToolButton::clicked, this, &ColorWell::openDialog);
    updateSwatch();
}

ColorWell::~ColorWell()
{
    closeDialog();
}

void ColorWell::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    updateSwatch();
}

void ColorWell::updateSwatch()
{
    QPixmap pixmap(36, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(m_colour);
    // The half-pixel offset centres the one-pixel pen on whole pixels, so the 35x17 rectangle's
    // border lands on the edge pixels of the 36x18 pixmap.
    painter.drawRect(QRectF(0.5, 0.5, 35, 17));
    painter.end();
    setIcon(QIcon(pixmap));
}

void ColorWell::openDialog()
{
    // m_dialog is a QPointer, so it turns null once a closed dialog deletes itself
    // (WA_DeleteOnClose), and the next click builds a new one.
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    m_dialog = new QColorDialog(m_colour, this);
    // Qt's own dialog streams every colour the user points at; a native one may not.
    m_dialog->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setWindowModality(Qt::NonModal);
    connect(m_dialog, &QColorDialog::currentColorChanged, this, &ColorWell::colourChosen);
    m_dialog->show();
}

void ColorWell::closeDialog()
{
    if (!m_dialog)
        return;
    // Clearing the pointer and disconnecting before close() keeps the closing dialog from reaching
    // this well again.
    QColorDialog *dialog = m_dialog;
    m_dialog = nullptr;
    dialog->disconnect(this);
    dialog->close();
}
