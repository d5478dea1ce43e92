#include "inspector/sections/webviewpropertiessection.h"

#include "components/platformstyle.h"
#include "components/symbolicon.h"
#include "inspector/componentupdatethrottle.h"
#include "inspector/inspectorcomponentbinding.h"
#include "inspector/sectionsetters.h"
#include "model/componentproperties.h"
#include "model/propertyreader.h"
#include "platform/l10n.h"
#include "widgets/widgetstyle.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

#include <chrono>

namespace {

constexpr std::chrono::milliseconds interval(100);

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The scheme `text` starts with, exactly as written (QUrl lower-cases the one it reports).
std::optional<QString> leadingScheme(const QString &text)
{
    if (text.isEmpty() || !isAsciiLetter(text.front()))
        return std::nullopt;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u':')
            return text.left(i);
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'.' && c != u'-')
            return std::nullopt;
    }
    return std::nullopt;
}

// The text as a browser reads an address typed into it: leading blanks and control characters
// skipped, tabs and line breaks anywhere dropped.
QString asBrowserReadsIt(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).unicode() <= 0x20)
        ++start;
    QString result;
    result.reserve(text.size() - start);
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\t' && c != u'\r' && c != u'\n')
            result.append(c);
    }
    return result;
}

bool isWebScheme(const std::optional<QString> &scheme)
{
    return scheme == u"http" || scheme == u"https";
}

} // namespace

bool WebViewPropertiesSection::isValidURL(const QString &text)
{
    if (text.isEmpty())
        return true;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        // A host or path being typed; but "javascript:…" with a "." somewhere is no address.
        if (!text.contains(u'.') && !text.startsWith(u'/'))
            return false;
        const std::optional<QString> scheme = leadingScheme(asBrowserReadsIt(text));
        return !scheme || isWebScheme(scheme);
    }
    if (url.scheme().isEmpty())
        return false;
    return isWebScheme(leadingScheme(text));
}

WebViewPropertiesSection::WebViewPropertiesSection(const SectionContext &context, QWidget *parent)
    : InspectorSection(L10n::tr("Web View Properties"), QStringLiteral("globe"), parent),
      m_binding(context.binding),
      m_throttle(std::make_unique<ComponentUpdateThrottle>(m_binding, interval, context.clock))
{
    QVBoxLayout *column = contentLayout();
    column->setSpacing(12);

    auto *address = new QVBoxLayout;
    address->setSpacing(4);
    address->addWidget(WidgetStyle::heading(L10n::tr("URL"), this));
    m_urlField = new QLineEdit(this);
    m_urlField->setPlaceholderText(QStringLiteral("https://example.com"));
    m_urlField->setAccessibleName(L10n::tr("URL"));
    m_invalidMarker = new QAction(
        symbolIcon(QStringLiteral("exclamationmark.triangle.fill"), PlatformStyle::orange, 14),
        L10n::tr("Invalid URL format"), m_urlField);
    m_invalidMarker->setToolTip(L10n::tr("Invalid URL format"));
    m_invalidMarker->setVisible(false);
    m_urlField->addAction(m_invalidMarker, QLineEdit::TrailingPosition);
    address->addWidget(m_urlField);
    column->addLayout(address);
    connect(m_urlField, &QLineEdit::textEdited, this, &WebViewPropertiesSection::urlFieldChanged);

    auto *flags = new QVBoxLayout;
    flags->setSpacing(8);
    m_navigation = new QCheckBox(L10n::tr("Allow Navigation"), this);
    m_magnification = new QCheckBox(L10n::tr("Allow Magnification"), this);
    flags->addWidget(m_navigation);
    flags->addWidget(m_magnification);
    column->addLayout(flags);
    connect(m_navigation, &QCheckBox::clicked, this,
            [this](bool on) { writeFlag(PropertyKeys::allowsBackForwardNavigation, on); });
    connect(m_magnification, &QCheckBox::clicked, this,
            [this](bool on) { writeFlag(PropertyKeys::allowsMagnification, on); });

    connect(m_binding.get(), &InspectorComponentBinding::changed, this,
            &WebViewPropertiesSection::refresh);
    refresh();
}

WebViewPropertiesSection::~WebViewPropertiesSection()
{
    m_throttle->flush();
    disconnect(m_binding.get(), nullptr, this, nullptr);
}

void WebViewPropertiesSection::showEvent(QShowEvent *event)
{
    InspectorSection::showEvent(event);
    writeDefaults();
    if (m_appeared)
        return;
    m_appeared = true;
    // The field comes into view with the stored address, which it hands on like any change of
    // its text; being what is stored, that changes nothing.
    m_shownId = m_binding->value().id;
    m_seenUrl = PropertyReader(m_binding->value().properties).optionalText(PropertyKeys::url);
    echoIntoField(m_seenUrl.value_or(QString()));
    refresh();
}

void WebViewPropertiesSection::writeDefaults()
{
    if (!SectionSetters::needsDefaults(*m_binding, ComponentType::webView, m_defaultsFilledFor))
        return;
    SectionSetters::writeMissingDefaults(
        *m_binding, {
                        {PropertyKeys::url, QString()},
                        {PropertyKeys::allowsBackForwardNavigation, QStringLiteral("false")},
                        {PropertyKeys::allowsMagnification, QStringLiteral("true")},
                        {PropertyKeys::allowsLinkPreview, QStringLiteral("false")},
                    });
}

void WebViewPropertiesSection::refresh()
{
    m_refresh.run([this] { refreshOnce(); });
}

void WebViewPropertiesSection::refreshOnce()
{
    PlacedComponent component = m_binding->value();
    // Another kind is selected and this section is on its way out: its field echoes into
    // nothing but a web view.
    if (component.componentType != ComponentType::webView) {
        m_throttle->flush();
        return;
    }
    std::optional<QString> url =
        PropertyReader(component.properties).optionalText(PropertyKeys::url);
    if (m_shownId != component.id) {
        // Another web view: what is still held back belongs to the one shown before, and the
        // field starts again from what this one stores.
        const bool another = m_shownId.has_value();
        if (another)
            m_throttle->flush();
        m_shownId = component.id;
        // It comes on screen here, and takes its defaults first. Only a selected one, though:
        // writing selects, and a cleared selection must stay clear.
        if (another && m_appeared && isVisible() && m_binding->showsSelection()) {
            writeDefaults();
            component = m_binding->value();
            url = PropertyReader(component.properties).optionalText(PropertyKeys::url);
        }
        m_seenUrl = url;
        m_handedOver.reset();
        if (m_appeared && url) {
            echoIntoField(*url);
        } else {
            const QSignalBlocker blocker(m_urlField);
            m_urlField->setText(url.value_or(QString()));
        }
        component = m_binding->value();
    } else if (url != m_seenUrl) {
        m_seenUrl = url;
        // An address that disappears leaves the field as it is. The field's own text coming
        // back (a held-back keystroke landing) is not echoed either: the user may have typed on
        // meanwhile, into text that does not pass.
        if (url && url != m_handedOver) {
            if (m_appeared)
                echoIntoField(*url);
            else
                m_urlField->setText(*url);
        }
        component = m_binding->value();
    }

    const PropertyReader read(component.properties);
    const std::optional<QString> stored = read.optionalText(PropertyKeys::url);
    m_invalidMarker->setVisible(stored && !stored->isEmpty() && !isValidURL(*stored));
    {
        const QSignalBlocker navigationBlocker(m_navigation);
        const QSignalBlocker magnificationBlocker(m_magnification);
        m_navigation->setChecked(read.flag(PropertyKeys::allowsBackForwardNavigation));
        m_magnification->setChecked(read.flag(PropertyKeys::allowsMagnification));
    }
}

void WebViewPropertiesSection::echoIntoField(const QString &text)
{
    if (m_urlField->text() != text) {
        const QSignalBlocker blocker(m_urlField);
        const int cursor = m_urlField->cursorPosition();
        m_urlField->setText(text);
        m_urlField->setCursorPosition(std::min<int>(cursor, text.size()));
    }
    urlFieldChanged(text);
}

void WebViewPropertiesSection::urlFieldChanged(const QString &text)
{
    if (!isValidURL(text))
        return;
    m_handedOver = text;
    PlacedComponent component = m_binding->value();
    component.properties.insert(PropertyKeys::url, text);
    m_throttle->update(component);
}

void WebViewPropertiesSection::writeFlag(const QString &key, bool on)
{
    PlacedComponent component = m_binding->value();
    component.properties.insert(key, on ? QStringLiteral("true") : QStringLiteral("false"));
    m_throttle->update(component);
}
