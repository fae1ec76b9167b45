/*
 * Wraps GMime to turn mailboxes, a subject and header parameters into encoded header bytes. Every
 * entry point calls InitGMime first, and the two writers share one static format options object
 * set to CR LF line ends. GMime objects made here are released before return, and strings GMime
 * allocates are copied and freed by TakeString. MessageHeaders builds a throwaway message only so
 * that GMime writes its header block, which SplitFields then cuts into fields.
 */
#include "messaging/MailHeaders.h"
#include "messaging/MailBody.h"
#include <mutex>
// GLib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

namespace mail {

namespace {

void InitGMime()
{
    static std::once_flag once;
    // g_mime_init runs once per process, even when the first calls come from several threads.
    std::call_once(once, [] { g_mime_init(); });
}

// Format options that write CR LF line ends, as SMTP wants.
GMimeFormatOptions *FormatOptions()
{
    // Created on first use and never freed; it lives for the whole process.
    static GMimeFormatOptions *options = [] {
        GMimeFormatOptions *o = g_mime_format_options_new();
        g_mime_format_options_set_newline_format(o, GMIME_NEWLINE_FORMAT_DOS);
        return o;
    }();
    return options;
}

QByteArray TakeString(char *s)
{
    QByteArray out(s ? s : "");
    g_free(s);
    return out;
}

InternetAddress *NewMailbox(const Mailbox &box, const QByteArray &label)
{
    const QByteArray name = SingleLine(box.name).toUtf8();
    // An empty display name is passed as null, so the mailbox is written as the bare address.
    InternetAddress *a = internet_address_mailbox_new(name.isEmpty() ? nullptr : name.constData(),
                                                      SingleLine(box.address).toUtf8().constData());
    internet_address_set_charset(a, label.constData());
    return a;
}

// Splits a header block into its fields, keeping folded lines together.
QList<QByteArray> SplitFields(const QByteArray &block)
{
    QList<QByteArray> fields;
    for (const QByteArray &line : block.split('\n')) {
        QByteArray l = line;
        if (l.endsWith('\r'))
            l.chop(1);
        if (l.isEmpty())
            continue;
        // A line starting with a blank or tab continues the field before it; one that comes before
        // any field starts its own.
        if ((l.startsWith(' ') || l.startsWith('\t')) && !fields.isEmpty())
            fields.last() += "\r\n" + l;
        else
            fields << l;
    }
    return fields;
}

} // namespace

QList<Mailbox> ParseRecipients(const QStringList &entries)
{
    InitGMime();
    QList<Mailbox> out;
    for (const QString &entry : entries) {
        InternetAddressList *list = internet_address_list_parse(nullptr, entry.toUtf8().constData());
        bool found = false;
        if (list) {
            for (int i = 0; i < internet_address_list_length(list); ++i) {
                InternetAddress *a = internet_address_list_get_address(list, i);
                // Groups and other non-mailbox entries are skipped, as are mailboxes with an empty
                // address.
                if (!INTERNET_ADDRESS_IS_MAILBOX(a))
                    continue;
                const char *addr = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a));
                const char *name = internet_address_get_name(a);
                if (!addr || !*addr)
                    continue;
                out << Mailbox{QString::fromUtf8(name ? name : ""), QString::fromUtf8(addr)};
                found = true;
            }
            g_object_unref(list);
        }
        // found turns true only on a mailbox added from this entry, so an entry adds its mailboxes
        // or, when it yields none, itself.
        if (!found)
            out << Mailbox{QString(), entry};
    }
    return out;
}

QList<QByteArray> MessageHeaders(const Mailbox &from, const QList<Mailbox> &to,
                                 const QString &subject, const QString &label)
{
    InitGMime();
    const QByteArray cs = label.toLatin1();
    GMimeMessage *message = g_mime_message_new(FALSE);
    InternetAddress *sender = NewMailbox(from, cs);
    // The list takes its own reference, so each local reference is dropped right after adding.
    internet_address_list_add(g_mime_message_get_from(message), sender);
    g_object_unref(sender);
    InternetAddressList *toList = g_mime_message_get_addresses(message, GMIME_ADDRESS_TYPE_TO);
    for (const Mailbox &box : to) {
        InternetAddress *a = NewMailbox(box, cs);
        internet_address_list_add(toList, a);
        g_object_unref(a);
    }
    g_mime_message_set_subject(message, subject.toUtf8().constData(), cs.constData());
    GDateTime *now = g_date_time_new_now_local();
    g_mime_message_set_date(message, now);
    g_date_time_unref(now);

    // SplitFields drops the line breaks between fields and keeps each field's folds as CR LF and a
    // blank.
    const QByteArray block = TakeString(g_mime_object_get_headers(GMIME_OBJECT(message), FormatOptions()));
    g_object_unref(message);
    return SplitFields(block);
}

QByteArray ValueWithParameter(const QString &header, const QString &value, const QString &parameter,
                              const QString &parameterValue, const QString &label)
{
    InitGMime();
    // Folded as the line "Header: value; ..." that the value will stand in.
    const QByteArray prefix = header.toUtf8() + ": ";
    const QByteArray v = prefix + SingleLine(value).toUtf8();
    const QByteArray p = parameter.toUtf8();
    // A file name may hold line breaks: quoted as they are, they would end
    // the header line and start another.
    const QByteArray pv = SingleLine(parameterValue).toUtf8();
    const QByteArray cs = label.toLatin1();
    GMimeParamList *params = g_mime_param_list_new();
    g_mime_param_list_set_parameter(params, p.constData(), pv.constData());
    GMimeParam *param = g_mime_param_list_get_parameter(params, p.constData());
    g_mime_param_set_charset(param, cs.constData());
    // The encoded parameter is appended after "Header: value", so GMime folds it knowing how much
    // of the line is already used; the prefix is cut off afterwards. Example: Content-Disposition,
    // inline, filename, logo.JPG gives "inline; filename=logo.JPG".
    GString *text = g_string_new(v.constData());
    g_mime_param_list_encode(params, FormatOptions(), TRUE, text);
    QByteArray out(text->str, static_cast<qsizetype>(text->len));
    g_string_free(text, TRUE);
    g_object_unref(params);
    return out.mid(prefix.size()).trimmed();
}

} // namespace mail
