#pragma once

#include <QFont>
#include <QGraphicsProxyWidget>
#include <QObject>
#include <QPointer>

class QGraphicsItem;
class QLineEdit;

// The single-line field that titles, labels and buttons show in place of their text while it is
// edited on the canvas: frameless and transparent, in the text's own font, colour and alignment.
// It keeps the text being edited between edits, as each view's editing state.
class InPlaceTextField : public QObject
{
    Q_OBJECT

public:
    struct Style
    {
        QRectF rect;
        QFont font;
        QColor colour;
        Qt::Alignment alignment = Qt::AlignCenter;
        QString placeholder;
    };

    explicit InPlaceTextField(QGraphicsItem *owner);
    ~InPlaceTextField() override;

    // Brings the field into view holding `text`, with the keyboard focus. Setting the text
    // reports it through textChanged() like any other change.
    void show(const QString &text, const Style &style);
    void restyle(const Style &style);
    void hide();

    bool isShown() const;
    bool isFocused() const { return m_focused; }
    const QString &editingText() const { return m_editingText; }
    QLineEdit *lineEdit() const { return m_edit; }

signals:
    void textChanged(const QString &text);
    // Return or Escape: the edit ends, keeping what was typed (each change was reported already).
    void submitted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGraphicsItem *m_owner;
    QPointer<QGraphicsProxyWidget> m_proxy;
    QLineEdit *m_edit = nullptr;
    QString m_editingText;
    bool m_focused = false;
};
