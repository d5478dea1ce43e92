/*
 * Builds the sheet that renames one screen: a header, a card with the screen's resolution and
 * component count, a name field, and Cancel and Save Changes buttons. The constructor reads the
 * screen once through the binding to fill the card and the field, and the card's labels are not
 * refreshed afterwards. Each edit of the name re-decides whether Save is enabled. save() reads the
 * screen again and replaces only its name before writing it, unless detach() has cleared the
 * writer. Cancel rejects without writing.
 */
#include "dialogs/screeneditdialog.h"

#include "components/platformstyle.h"
#include "components/prominentbutton.h"
#include "components/symbolicon.h"
#include "platform/l10n.h"
#include "widgets/widgetstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A box with a rounded fill behind its content.
class RoundedFill : public QWidget
{
public:
    // `radius` is the corner radius in pixels; `alpha` is the opacity applied to the style's
    // secondary colour, 0.05 for the card and 0.10 for the badge below.
    RoundedFill(double radius, double alpha, QWidget *parent)
        : QWidget(parent), m_radius(radius), m_alpha(alpha)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The rounded path covers the whole widget, and child widgets paint over it; antialiasing
        // keeps the curved corners smooth.
        painter.fillPath(PlatformStyle::roundedRect(rect(), m_radius),
                         PlatformStyle::withAlpha(WidgetStyle::secondary(this), m_alpha));
    }

private:
    double m_radius;
    double m_alpha;
};

// Both dialog buttons are made here, so neither Cancel nor Save Changes reacts to Return.
QPushButton *plainButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    // No key equivalents: Return in the name field must neither save nor close.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

ScreenEditDialog::ScreenEditDialog(Binding binding, QWidget *parent)
    : QDialog(parent), m_binding(std::move(binding))
{
    setWindowTitle(L10n::tr("Edit Screen"));
    // The size is fixed, so the header, card, name section and button row must fit in 400 × 300.
    setFixedSize(400, 300);
    // This snapshot feeds only the card's labels and the starting name; save() reads the screen
    // afresh.
    const KioskScreen screen = m_binding.read();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QVBoxLayout;
    header->setContentsMargins(20, 20, 20, 16);
    header->setSpacing(4);
    QLabel *title = WidgetStyle::label(L10n::tr("Edit Screen"), this);
    QFont titleFont = WidgetStyle::title2Font(title->font());
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    header->addWidget(title);
    QLabel *subtitle = WidgetStyle::label(L10n::tr("Rename your screen"), this);
    subtitle->setFont(WidgetStyle::subheadlineFont(subtitle->font()));
    subtitle->setForegroundRole(QPalette::PlaceholderText);
    header->addWidget(subtitle);
    column->addLayout(header);
    column->addWidget(WidgetStyle::divider(this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 16, 20, 16);
    body->setSpacing(20);

    auto *card = new RoundedFill(12, 0.05, this);
    auto *cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(16, 16, 16, 16);
    auto *symbol = new QLabel(card);
    // The symbol is drawn at the title font's pixel size, so it matches the title's height.
    const int symbolSize = QFontInfo(WidgetStyle::title2Font(font())).pixelSize();
    symbol->setPixmap(
        symbolIcon(QStringLiteral("rectangle.on.rectangle"), PlatformStyle::blue, symbolSize)
            .pixmap(symbolSize, symbolSize));
    cardRow->addWidget(symbol);
    // Built from the snapshot, e.g. a 1920 by 1080 screen reads "1920 × 1080 pixels"; it keeps
    // that text even if the screen changes while the dialog is open.
    m_size = WidgetStyle::label(L10n::tr("%1 × %2 pixels")
                                    .arg(QString::number(screen.resolution.width),
                                         QString::number(screen.resolution.height)),
                                card);
    m_size->setFont(WidgetStyle::subheadlineFont(m_size->font()));
    m_size->setForegroundRole(QPalette::PlaceholderText);
    cardRow->addWidget(m_size);
    cardRow->addStretch();
    auto *badge = new RoundedFill(6, 0.10, card);
    auto *badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(8, 4, 8, 4);
    // The count is taken from the snapshot's component list, e.g. "3 components".
    m_count = WidgetStyle::label(
        L10n::tr("%1 components").arg(QString::number(qint64(screen.components.size()))), badge);
    m_count->setFont(WidgetStyle::captionFont(m_count->font()));
    badgeLayout->addWidget(m_count);
    cardRow->addWidget(badge);
    body->addWidget(card);

    auto *nameSection = new QVBoxLayout;
    nameSection->setSpacing(8);
    QLabel *nameTitle = WidgetStyle::label(L10n::tr("Screen Name"), this);
    QFont nameFont = WidgetStyle::headlineFont(nameTitle->font());
    nameFont.setWeight(QFont::Medium);
    nameTitle->setFont(nameFont);
    nameSection->addWidget(nameTitle);
    m_name = new QLineEdit(this);
    m_name->setPlaceholderText(L10n::tr("Enter screen name"));
    nameSection->addWidget(m_name);
    body->addLayout(nameSection);
    body->addStretch();
    // Stretch factor 1 gives the body all spare height, keeping the header and button row at their
    // natural size.
    column->addLayout(body, 1);
    column->addWidget(WidgetStyle::divider(this));

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 16, 20, 16);
    buttons->addStretch();
    m_cancel = plainButton(L10n::tr("Cancel"), this);
    m_save = plainButton(L10n::tr("Save Changes"), this);
    ProminentButton::apply(m_save);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    column->addLayout(buttons);

    // Cancel only rejects, so nothing is written.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &ScreenEditDialog::save);
    // Connected before setText, so a non-empty starting name updates the button through this
    // signal.
    connect(m_name, &QLineEdit::textChanged, this, &ScreenEditDialog::updateSaveButton);
    // Read once, for the screen the dialog opens on: showing it again (restored after a
    // minimise, say) keeps what the user typed.
    m_name->setText(screen.name);
    // Still needed when the starting name is empty: setText then changes nothing and emits no
    // textChanged, yet Save must start disabled.
    updateSaveButton();
}

void ScreenEditDialog::detach()
{
    // Only the writer is cleared; `read` still works, and save() then closes the dialog without
    // writing.
    m_binding.write = nullptr;
}

void ScreenEditDialog::updateSaveButton()
{
    // Trimming decides only whether the name may be saved; it is stored as typed.
    m_save->setEnabled(!m_name->text().trimmed().isEmpty());
}

void ScreenEditDialog::save()
{
    const QString name = m_name->text();
    // Repeats the button's rule: a name of only spaces returns here, leaving the dialog open.
    if (name.trimmed().isEmpty())
        return;
    if (m_binding.write) {
        // Reading again rather than reusing the constructor's snapshot keeps any other change made
        // to the screen while the dialog was open.
        KioskScreen screen = m_binding.read();
        screen.name = name;
        m_binding.write(screen);
    }
    // Closes as accepted whether or not a write happened.
    accept();
}
