#include "messaging/MailMime.h"
#include "messaging/MailBody.h"
#include <QFile>
#include <QFileInfo>

namespace mail {

// A file read by curl while the message goes out, opened on the first read,
// so that a missing file fails the send and not the building.
class LazyFile
{
public:
    explicit LazyFile(const QString &path) : m_file(path) {}

    static size_t Read(char *buffer, size_t size, size_t count, void *arg)
    {
        auto *self = static_cast<LazyFile *>(arg);
        if (!self->Open())
            return CURL_READFUNC_ABORT;
        const qint64 n = self->m_file.read(buffer, static_cast<qint64>(size * count));
        return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
    }

    static int Seek(void *arg, curl_off_t offset, int origin)
    {
        auto *self = static_cast<LazyFile *>(arg);
        if (origin != SEEK_SET || !self->Open())
            return CURL_SEEKFUNC_CANTSEEK;
        return self->m_file.seek(offset) ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
    }

private:
    bool Open() { return m_file.isOpen() || m_file.open(QIODevice::ReadOnly); }
    QFile m_file;
};

namespace {

const QByteArray Base64 = "base64";

bool IsAscii(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() > 0x7e || c.unicode() < 0x20)
            return false;
    return true;
}

} // namespace

curl_slist *CurlMessage::Append(curl_slist *list, const QByteArray &line)
{
    // Out of memory: the line is left out and the server sees a poorer
    // message rather than none.
    curl_slist *grown = curl_slist_append(list, line.constData());
    return grown ? grown : list;
}

CurlMessage::CurlMessage(CURL *curl, const OutgoingMail &mail, const QList<Mailbox> &to, const MimeTypeOf &mimeTypeOf)
{
    const QString label = CharSetLabel(mail.charSet);
    m_mime = curl_mime_init(curl);

    // The message itself: multipart/alternative (curl adds the boundary and
    // MIME-Version), then From, To, Subject and Date.
    m_headers = Append(m_headers, "Content-Type: multipart/alternative");
    for (const QByteArray &field : MessageHeaders({mail.senderName, mail.senderAddress}, to, mail.subject, label))
        m_headers = Append(m_headers, field);

    for (const QString &path : mail.inlinePictures)
        AddInlinePicture(path, label, mimeTypeOf);

    const QByteArray charset = "; charset=" + label.toLatin1();
    AddText("text/plain" + charset, QByteArray());
    const bool html = IsHtmlMode(mail.mode);
    AddText((html ? "text/html" : "text/plain") + charset, EncodeText(BodyText(mail.body, html), label));

    for (const QString &path : mail.attachments)
        AddAttachment(path, label);
}

CurlMessage::~CurlMessage()
{
    curl_mime_free(m_mime); // frees the parts' header lists too
    curl_slist_free_all(m_headers);
}

void CurlMessage::AddInlinePicture(const QString &path, const QString &label, const MimeTypeOf &mimeTypeOf)
{
    const QString name = QFileInfo(path).fileName();
    curl_mimepart *part = curl_mime_addpart(m_mime);
    auto file = std::make_unique<LazyFile>(path);
    curl_mime_data_cb(part, -1, &LazyFile::Read, &LazyFile::Seek, nullptr, file.get());
    m_files.push_back(std::move(file));
    curl_mime_encoder(part, Base64.constData());

    // Without a type from the table the part has no Content-Type at all.
    const QString type = mimeTypeOf(FileExtension(name).toLower());
    if (!type.isEmpty())
        curl_mime_type(part, ValueWithParameter(QStringLiteral("Content-Type"), type, QStringLiteral("name"), name, label).constData());

    curl_slist *headers = nullptr;
    headers = Append(headers, "Content-Disposition: "
                                  + ValueWithParameter(QStringLiteral("Content-Disposition"), QStringLiteral("inline"),
                                                       QStringLiteral("filename"), name, label));
    // The bare file name, as the HTML body refers to it (cid:logo.JPG).
    headers = Append(headers, "Content-ID: " + EncodeText(SingleLine(name), label));
    curl_mime_headers(part, headers, 1);
}

void CurlMessage::AddText(const QByteArray &type, const QByteArray &bytes)
{
    curl_mimepart *part = curl_mime_addpart(m_mime);
    curl_mime_data(part, bytes.constData(), static_cast<size_t>(bytes.size()));
    curl_mime_type(part, type.constData());
    curl_mime_encoder(part, Base64.constData());
}

void CurlMessage::AddAttachment(const QString &path, const QString &label)
{
    curl_mimepart *part = curl_mime_addpart(m_mime);
    // A missing file is not an error yet: reading it fails the send.
    curl_mime_filedata(part, QFile::encodeName(path).constData());
    // Binary files must not travel as 8bit lines over SMTP.
    curl_mime_encoder(part, Base64.constData());
    const QString name = QFileInfo(path).fileName();
    if (!IsAscii(name)) {
        // curl would write the name's bytes as they are; encode them instead.
        curl_slist *headers = Append(nullptr, "Content-Disposition: "
                                                  + ValueWithParameter(QStringLiteral("Content-Disposition"),
                                                                       QStringLiteral("attachment"),
                                                                       QStringLiteral("filename"), name, label));
        curl_mime_headers(part, headers, 1);
    }
}

} // namespace mail
