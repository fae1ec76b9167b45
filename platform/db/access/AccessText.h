#pragma once
#include <QByteArrayView>
#include <QString>

// Texts as an Access file stores them.
namespace db::access {

// Jet 4 and ACE: UCS-2 little-endian, or "compressed" when the bytes begin
// with FF FE: then each byte is one character of U+0001..U+00FF, and a 0x00
// byte where a character begins switches to two bytes a character and back.
QString DecodeJet4Text(QByteArrayView bytes);

// Jet 3: single- or double-byte texts in the code page of the file
// (1252 for Western files, 936 for Chinese ones ...).
class CodePageText
{
public:
    explicit CodePageText(int codePage); // raises when the code page is unknown
    ~CodePageText();
    CodePageText(const CodePageText &) = delete;
    CodePageText &operator=(const CodePageText &) = delete;
    QString decode(QByteArrayView bytes);

private:
    void *m_iconv;
};

} // namespace db::access
