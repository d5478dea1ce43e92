#include "components/inplacetextfield.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include <limits>

InPlaceTextField::InPlaceTextField(QGraphicsItem *owner) : m_owner(owner) {}

InPlaceTextField::~InPlaceTextField()
{
    // The proxy is a child item of the owner and goes with it; nothing else to release.
}

void InPlaceTextField::show(const QString &text, const Style &style)
{
    if (!m_proxy) {
        m_edit = new QLineEdit;
        m_edit->setFrame(false);
        m_edit->setAttribute(Qt::WA_TranslucentBackground);
        m_edit->setAutoFillBackground(false);
        m_edit->setMinimumSize(0, 0);
        // The field's own limit would cut a longer stored text the moment editing begins, and
        // the cut text would be written back.
        m_edit->setMaxLength(std::numeric_limits<int>::max());
        connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &changed) {
            m_editingText = changed;
            emit textChanged(changed);
        });
        connect(m_edit, &QLineEdit::returnPressed, this, &InPlaceTextField::submitted);
        m_edit->installEventFilter(this);
        m_proxy = new QGraphicsProxyWidget(m_owner);
        m_proxy->setWidget(m_edit);
    }
    restyle(style);
    m_proxy->show();
    m_edit->setText(text);
    m_focused = true;
    // Typing must reach the field at once, whichever widget had the keyboard before.
    if (QGraphicsScene *scene = m_proxy->scene())
        for (QGraphicsView *view : scene->views())
            if (view->isVisible()) {
                view->setFocus(Qt::OtherFocusReason);
                break;
            }
    m_proxy->setFocus(Qt::OtherFocusReason);
    m_edit->setFocus(Qt::OtherFocusReason);
}

void InPlaceTextField::restyle(const Style &style)
{
    if (!m_proxy)
        return;
    m_edit->setFont(style.font);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, style.colour);
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    m_edit->setPalette(palette);
    m_edit->setAlignment(style.alignment);
    m_edit->setPlaceholderText(style.placeholder);
    // The field is as tall as its font wants, centred on the text's place.
    const double height = std::max(style.rect.height(), 1.0);
    m_proxy->setGeometry(
        QRectF(style.rect.left(), style.rect.top(), std::max(style.rect.width(), 1.0), height));
}

void InPlaceTextField::hide()
{
    if (m_proxy) {
        m_edit->clearFocus();
        m_proxy->hide();
    }
    m_focused = false;
}

bool InPlaceTextField::eventFilter(QObject *watched, QEvent *event)
{
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (watched != m_edit || !key || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return QObject::eventFilter(watched, event);
    // Escape is the field's own, before any shortcut of the window.
    event->accept();
    if (event->type() == QEvent::KeyPress)
        emit submitted();
    return true;
}

bool InPlaceTextField::isShown() const
{
    return m_proxy && m_proxy->isVisible();
}
