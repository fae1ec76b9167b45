#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace db { class Connection; class Query; }

// One run of the e-mail or SMS reminder scan: the day checks and their
// writes, the reminder rows, one statement per row, and the messages.
namespace messaging {

struct ReminderScanInputs
{
    bool email = true; // the e-mail scan; otherwise the SMS scan
    db::Connection *connection = nullptr;
    bool access = true;
    QString textDelimiter = QStringLiteral("\"");
    QString dateDelimiter = QStringLiteral("#");
    QString trueLiteral = QStringLiteral("True");
    QString shortDateFormat = QStringLiteral("yyyy-MM-dd");
    QDate today;
    QString *workstationDay = nullptr; // Def_LastEmailDate / Def_LastNoteDate
    std::function<void(const QString &key, const QString &day)> writeWorkstationDay;
    QString *databaseDay = nullptr;    // the parameter table's stamp, cached
    bool multiUnit = false;
    QString unitName;
    QString receiverOverride;

    // The component's services the scan builds on.
    std::function<void(db::Query &query, const QString &table, QStringList &items)> readItems;
    std::function<void(const QString &table, const QStringList &items, QString &columns, QString &order)> selectList;
    std::function<QString(const QString &, const QStringList &)> itemNameToFieldName;
    std::function<QString(const QString &, const QStringList &)> itemNamesToFieldNames;
    std::function<QString(const QString &record, const QString &tag)> tagValue;
    std::function<QStringList(const QString &text, const QString &separator)> splitText;
    std::function<QString(const QString &)> translateFormula;
    std::function<QDate(const QDate &)> lunarDate;
    std::function<QString(const QDate &)> lunarDateText;
    std::function<QString(const QString &table)> rightsFilter;
    std::function<void(const QString &receivers, const QString &subject, const QString &body)> sendEmail;
    std::function<void(const QString &receivers, const QString &text)> sendSms;
};

// Raises what ends a scan; a reminder whose statement does not open is
// skipped.
void ScanReminders(const ReminderScanInputs &in);

} // namespace messaging
