#pragma once

#include <QColor>
#include <QPointer>
#include <QToolButton>

#include <QColorDialog>

// A colour swatch that opens a non-modal colour dialog (alpha shown) and reports every colour
// the user picks there while it is open. Setting the colour from the program reports nothing.
class ColorWell : public QToolButton
{
    Q_OBJECT

public:
    explicit ColorWell(QWidget *parent = nullptr);
    ~ColorWell() override;

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

    void openDialog();
    // Closes an open dialog without reporting anything more (the well now shows another
    // component's colour).
    void closeDialog();
    QColorDialog *dialog() const { return m_dialog; }

signals:
    void colourChosen(const QColor &colour);

private:
    void updateSwatch();

    QColor m_colour;
    QPointer<QColorDialog> m_dialog;
};
