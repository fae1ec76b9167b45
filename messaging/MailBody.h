#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The rules that shape the text of an e-mail before it is written as MIME.
namespace mail {

// The character set a message is labelled with: "UTF-8" only when the
// setting is exactly "UTF-8", otherwise "gb2312".
QString CharSetLabel(const QString &charSetSetting);

// The bytes of a text in the labelled character set: UTF-8, or GBK (the
// superset of gb2312 that Chinese Windows writes under that label).
QByteArray EncodeText(const QString &text, const QString &label);

// "网页模式" and "网页" send an HTML part; every other mode a plain one.
bool IsHtmlMode(const QString &mode);

// Every carriage return becomes "<br>"; a plain-text body then loses every
// "<br>", so that only its line feeds remain.
QString BodyText(const QString &body, bool html);

// The addresses of a recipients text: trimmed, separated by commas or
// semicolons, empty entries dropped.
QStringList SplitRecipients(const QString &recipients);

// The text without control characters: a value placed in an SMTP command or
// a header line can never end that line and start another.
QString SingleLine(const QString &text);

} // namespace mail
