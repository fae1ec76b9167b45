#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Header fields of an e-mail, encoded by GMime: non-ASCII words as RFC 2047
// encoded words and parameters as RFC 2231 values, in the message's charset
// where it can hold them (UTF-8 otherwise), folded to SMTP's line limits.
namespace mail {

struct Mailbox
{
    QString name;
    QString address;
};

// Each recipient entry read as an address: "Name <a@b.c>" or a bare address.
// An entry that is no address is kept as it was given, for the server to judge.
QList<Mailbox> ParseRecipients(const QStringList &entries);

// The header lines From, To, Subject and Date, each without its final line
// break (folded lines are joined by CR LF and a blank).
QList<QByteArray> MessageHeaders(const Mailbox &from, const QList<Mailbox> &to,
                                 const QString &subject, const QString &label);

// The value of a header field with one parameter, folded for that field:
// "application/x-jpg; name=logo.JPG", "inline; filename=logo.JPG".
QByteArray ValueWithParameter(const QString &header, const QString &value, const QString &parameter,
                              const QString &parameterValue, const QString &label);

} // namespace mail
