#pragma once
#include "messaging/MailHeaders.h"
#include "messaging/MailSend.h"
#include <curl/curl.h>
#include <memory>
#include <vector>

namespace mail {

class LazyFile;

// The MIME message of one send, built with libcurl's MIME API on a curl
// handle: a multipart/alternative whose parts are, in order, the inline
// pictures, one empty text part, the HTML or plain-text body, and the
// attachments. Text parts carry the charset label and are base64, like the
// pictures. Owns the MIME tree, the header list and the picture files until
// it is destroyed (after the transfer).
class CurlMessage
{
public:
    CurlMessage(CURL *curl, const OutgoingMail &mail, const QList<Mailbox> &to, const MimeTypeOf &mimeTypeOf);
    ~CurlMessage();
    CurlMessage(const CurlMessage &) = delete;
    CurlMessage &operator=(const CurlMessage &) = delete;

    curl_mime *mime() const { return m_mime; }
    curl_slist *headers() const { return m_headers; }

private:
    void AddInlinePicture(const QString &path, const QString &label, const MimeTypeOf &mimeTypeOf);
    void AddText(const QByteArray &type, const QByteArray &bytes);
    void AddAttachment(const QString &path, const QString &label);
    static curl_slist *Append(curl_slist *list, const QByteArray &line);

    curl_mime *m_mime = nullptr;
    curl_slist *m_headers = nullptr;
    std::vector<std::unique_ptr<LazyFile>> m_files;
};

} // namespace mail
