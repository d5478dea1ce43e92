/*
 * Builds the custom resolution dialog: two size fields, an error line, and Cancel and accept
 * buttons. Every text change runs validate(), which asks CustomResolution for the check and its
 * message and enables the accept button only for a valid size. prefill() refills the fields from
 * the host's orientation on construction and on each showing the program requests. Accepting reads
 * the orientation again, parses the texts, hands the resolution to the host's callback and closes.
 */
#include "dialogs/customresolutionsheet.h"

#include "components/prominentbutton.h"
#include "dialogs/customresolution.h"
#include "dialogs/sheetsupport.h"
#include "platform/l10n.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using PlatformStyle::TextStyle;

namespace {

// Fixed width, so both fields keep one size whatever is typed.
QLineEdit *sizeField(const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setFixedWidth(100);
    return field;
}

} // namespace

CustomResolutionSheet::CustomResolutionSheet(Orientation orientation, Acceptance onAccept,
                                             QWidget *host)
    : QDialog(host), m_orientation(std::move(orientation)), m_onAccept(std::move(onAccept))
{
    setWindowTitle(L10n::tr("Custom Resolution"));
    // Window-modal: it blocks only its host's window, not the whole application.
    setWindowModality(Qt::WindowModal);
    setFixedSize(400, 350);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);

    column->addWidget(SheetSupport::label(L10n::tr("Custom Resolution"), TextStyle::title2,
                                          QFont::DemiBold, this));
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);

    auto *form = new QVBoxLayout;
    form->setSpacing(16);
    form->addWidget(SheetSupport::label(L10n::tr("Enter custom resolution dimensions"),
                                        TextStyle::subheadline, QFont::Normal, this, true));
    m_width = sizeField(L10n::tr("Width"), this);
    m_height = sizeField(L10n::tr("Height"), this);
    auto *sizes = new QHBoxLayout;
    sizes->setSpacing(12);
    sizes->addWidget(SheetSupport::labelled(L10n::tr("Width"), m_width, this));
    sizes->addWidget(SheetSupport::labelled(L10n::tr("Height"), m_height, this));
    sizes->addStretch();
    form->addLayout(sizes);
    // The error line starts empty and hidden; validate() shows it only when there is a message.
    m_error = SheetSupport::label(QString(), TextStyle::caption, QFont::Normal, this);
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, PlatformStyle::red);
    m_error->setPalette(errorPalette);
    m_error->setWordWrap(true);
    m_error->hide();
    form->addWidget(m_error);
    form->addWidget(SheetSupport::label(L10n::tr("Minimum resolution: 1024\u00D7768"),
                                        TextStyle::caption, QFont::Normal, this, true));
    column->addLayout(form);
    column->addStretch();

    m_cancel = new QPushButton(L10n::tr("Cancel"), this);
    m_accept = new QPushButton(L10n::tr("Use Custom Resolution"), this);
    ProminentButton::apply(m_accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_accept);
    column->addLayout(buttons);
    SheetSupport::clearDefaultButtons(this);

    // Every change of the texts is checked, the prefill's included.
    connect(m_width, &QLineEdit::textChanged, this, &CustomResolutionSheet::validate);
    connect(m_height, &QLineEdit::textChanged, this, &CustomResolutionSheet::validate);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_accept, &QPushButton::clicked, this, &CustomResolutionSheet::applyCustomResolution);

    // Sets the texts, the error line and the button state before the first showing.
    prefill();
}

CustomResolutionSheet *CustomResolutionSheet::present(QWidget *host, Orientation orientation,
                                                      Acceptance onAccept)
{
    auto *sheet = new CustomResolutionSheet(std::move(orientation), std::move(onAccept), host);
    // Deleted once it closes, so the returned pointer is good only while the sheet is open.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

QString CustomResolutionSheet::errorText() const
{
    return m_error->text();
}

void CustomResolutionSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only showings the program asks for refill the fields; a spontaneous show, sent by the window
    // system, keeps what the user typed.
    if (!event->spontaneous())
        prefill();
}

void CustomResolutionSheet::prefill()
{
    // The orientation is asked for anew, so a change made on the host since the last showing is
    // followed.
    const CustomResolution::Texts texts = CustomResolution::prefill(m_orientation());
    m_width->setText(texts.width);
    m_height->setText(texts.height);
    // setText emits textChanged only when the text differs, so this call covers fields that
    // already held the prefill.
    validate();
}

void CustomResolutionSheet::validate()
{
    const CustomResolution::Check check =
        CustomResolution::check(m_width->text(), m_height->text());
    const QString message = CustomResolution::message(check);
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    // Both fields must be non-empty and the check must be valid. After a portrait prefill the
    // check is belowMinimum, so the button stays off.
    m_accept->setEnabled(!m_width->text().isEmpty() && !m_height->text().isEmpty() &&
                         check == CustomResolution::Check::valid);
}

void CustomResolutionSheet::applyCustomResolution()
{
    const std::optional<ScreenResolution> result =
        CustomResolution::resolution(m_width->text(), m_height->text(), m_orientation());
    // Unreadable texts leave the sheet open and call nothing.
    if (!result)
        return;
    // An empty callback is allowed; the sheet still closes.
    if (m_onAccept)
        m_onAccept(*result);
    // accept() closes the sheet, and sheets made by present() then delete themselves.
    accept();
}
