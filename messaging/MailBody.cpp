/*
 * Small, stateless text rules used while composing a message; none of them calls another.
 */
#include "messaging/MailBody.h"
#include "messaging/MailTexts.h"
#include <QRegularExpression>
#include <QStringEncoder>

namespace mail {

QString CharSetLabel(const QString &charSetSetting)
{
    return charSetSetting == texts::CharSetUtf8 ? texts::CharSetUtf8 : texts::CharSetGb2312;
}

QByteArray EncodeText(const QString &text, const QString &label)
{
    if (label == texts::CharSetUtf8)
        return text.toUtf8();
    QStringEncoder gbk("GBK");
    return gbk.encode(text);
}

bool IsHtmlMode(const QString &mode)
{
    return mode == texts::ModeWebPage || mode == texts::ModeWeb;
}

QString BodyText(const QString &body, bool html)
{
    QString text = body;
    // Example: "a\r\nb" gives "a<br>\nb" for HTML and "a\nb" for plain text, where any "<br>" the
    // user typed also goes.
    text.replace(QLatin1Char('\r'), texts::LineBreakTag);
    if (!html)
        text.remove(texts::LineBreakTag);
    return text;
}

QStringList SplitRecipients(const QString &recipients)
{
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    QStringList out;
    // Example: " a@x; b@y,, " gives a@x and b@y.
    for (const QString &piece : recipients.trimmed().split(separators)) {
        const QString address = piece.trimmed();
        if (!address.isEmpty())
            out << address;
    }
    return out;
}

QString SingleLine(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Drops every code point below 0x20, among them CR, LF and tab, and DEL; non-ASCII letters
        // stay.
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            out += c;
    }
    return out;
}

} // namespace mail
