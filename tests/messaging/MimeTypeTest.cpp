/*
 * Checks the extension-to-MIME-type table and its lookup. It covers the raw row array's size,
 * order and case-insensitive repeats. It checks that MimeTypeList::Find returns the type of the
 * first row whose extension matches regardless of case, and an empty string when nothing matches
 * exactly. It also checks how FileExtension cuts the extension from a file name.
 */
#include "messaging/MailSend.h"
#include "messaging/MimeTypeTable.h"
#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(MimeTypeTest, TableHasItsRowsInOrderWithFifteenRepeatedKeys)
{
    ASSERT_EQ(mail::MimeTypeRows.size(), 344u);
    EXPECT_STREQ(mail::MimeTypeRows.front().extension, ".*");
    EXPECT_STREQ(mail::MimeTypeRows[1].extension, ".001");
    // Index 172 holds the second of three .tif rows, so the order of the rows is pinned, not just
    // their content.
    EXPECT_STREQ(mail::MimeTypeRows[172].extension, ".tif"); // second of three
    EXPECT_STREQ(mail::MimeTypeRows.back().extension, ".xap");
    QSet<QString> seen, repeated;
    for (const auto &row : mail::MimeTypeRows) {
        // Keys are lowercased before counting, so rows that differ only in case count as repeats.
        const QString key = QString::fromLatin1(row.extension).toLower();
        if (seen.contains(key))
            repeated << key;
        seen << key;
    }
    // A key seen three times is added to the set twice but stored once, so 15 counts distinct
    // repeated keys, not extra rows.
    EXPECT_EQ(repeated.size(), 15);
}

TEST(MimeTypeTest, FirstRowWinsWithoutRegardToCase)
{
    const mail::MimeTypeList list;
    // Count includes the repeated rows, matching MimeTypeRows.size().
    EXPECT_EQ(list.Count(), 344);
    // Each expected type is the one from the first row for its key. The last four pairs show that
    // Find neither trims blanks nor adds a missing point.
    const std::pair<const char *, const char *> rows[] = {
        {".*", "application/octet-stream"}, {".", "application/x-"},
        {".001", "application/x-001"}, {".323", "text/h323"}, {".907", "drawing/907"},
        {".301", "application/x-301"}, {".906", "application/x-906"},
        {".jpg", "application/x-jpg"}, {".JPG", "application/x-jpg"}, {".jpe", "image/jpeg"},
        {".jpeg", "image/jpeg"}, {".gif", "image/gif"}, {".png", "application/x-png"},
        {".bmp", "application/x-bmp"}, {".tif", "image/tiff"}, {".ico", "image/x-icon"},
        {".dwf", "Model/vnd.dwf"}, {".eps", "application/x-ps"}, {".ps", "application/postscript"},
        {".mdb", "application/msaccess"}, {".pdf", "application/pdf"}, {".ppt", "application/x-ppt"},
        {".rtf", "application/msword"}, {".vsd", "application/x-vsd"}, {".vst", "application/vnd.visio"},
        {".xls", "application/x-xls"}, {".htm", "text/html"}, {".html", "text/html"},
        {".txt", "text/plain"}, {".IVF", "video/x-ivf"}, {".ivf", "video/x-ivf"}, {".Ivf", "video/x-ivf"},
        // Not in the table.
        {".zip", ""}, {"", ""}, {"jpg", ""}, {".jpg ", ""},
    };
    for (const auto &[ext, type] : rows)
        EXPECT_EQ(list.Find(QString::fromLatin1(ext)), QString::fromLatin1(type)) << ext;
}

TEST(MimeTypeTest, ExtensionOfAFileNameStartsAtItsLastPoint)
{
    EXPECT_EQ(mail::FileExtension(QStringLiteral("logo.JPG")), QStringLiteral(".JPG"));
    EXPECT_EQ(mail::FileExtension(QStringLiteral("a.tar.gz")), QStringLiteral(".gz"));
    // A trailing point yields just ".", which is itself a key in the table.
    EXPECT_EQ(mail::FileExtension(QStringLiteral("name.")), QStringLiteral("."));
    // A name without a point gives a null QString, not the whole name.
    EXPECT_EQ(mail::FileExtension(QStringLiteral("README")), QString());
}

} // namespace
