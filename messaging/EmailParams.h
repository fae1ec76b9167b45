#pragma once
#include <QString>

namespace db { class Connection; }

// The unit's row of [邮件参数]: the SMTP server and sender of the e-mails.
namespace mail {

struct EmailParams
{
    QString senderAddress;
    QString accountName;
    QString password;
    QString smtpServer;
    QString senderName;
    int port = 0;
    bool useSsl = false;
    bool needLogin = false;
    QString lastSendDate; // the e-mail reminder day stamp, "yyyy-MM-dd"
};

// What the statements on [邮件参数] depend on: the dialect's literals and the
// unit filter of multi-unit mode.
struct ParamsContext
{
    QString textDelimiter;
    QString falseLiteral;
    bool multiUnit = false;
    QString unitName;
};

QString SelectParamsSql(const ParamsContext &context);
QString InsertPlaceholderSql(const ParamsContext &context);
QString RecordDateSql(const ParamsContext &context, const QString &date);

// Reads the unit's row, creating the placeholder row first when there is
// none. Raises when the table cannot be read or the row cannot be created.
EmailParams LoadParamsRow(db::Connection &connection, const ParamsContext &context);

// Writes the day of the last reminder mail into the unit's row.
void RecordLastSendDate(db::Connection &connection, const ParamsContext &context, const QString &date);

} // namespace mail
