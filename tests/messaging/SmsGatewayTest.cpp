// SendSms through our gateway library libmsdp.so against the test SMS centre
// and real proxies on 127.0.0.1.
#include "messaging/SmsParams.h"
#include "messaging/SmsSend.h"
#include "platform/core/Exception.h"
#include "platform/sms/GatewayLibrary.h"
#include "tests/messaging/SmsTestCentre.h"
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace sms_testing;
using messaging::SmsParams;

namespace {

// The real library, with every call recorded.
class RecordingGateway : public sms::Gateway
{
public:
    // Each call is recorded and then forwarded to the real library, so the test centre sees
    // genuine traffic.
    sms::GatewayLibrary library;
    QStringList calls;
    // Buffer sizes passed to SkMultiSend and proxy mode and port passed to SkInit; each stays -1
    // until its call happens.
    int firstSize = -1, secondSize = -1;
    int proxyMode = -1, proxyPort = -1;

    int SkInit(const QByteArray &list, const QByteArray &user, const QByteArray &password, int mode,
               const QByteArray &host, int port, const QByteArray &proxyUser, const QByteArray &proxyPassword) override
    {
        calls << QStringLiteral("SkInit");
        proxyMode = mode;
        proxyPort = port;
        return library.SkInit(list, user, password, mode, host, port, proxyUser, proxyPassword);
    }
    int SkMultiSend(int code, const QByteArray &e1, const QByteArray &e2, const QByteArray &mobiles,
                    const QByteArray &message, char *b1, char *b2, int *l1, int *l2) override
    {
        calls << QStringLiteral("SkMultiSend");
        // Read before forwarding, so these are the sizes SendSms offered, not anything the library
        // writes back through the pointers.
        firstSize = *l1;
        secondSize = *l2;
        return library.SkMultiSend(code, e1, e2, mobiles, message, b1, b2, l1, l2);
    }
    int SkLogout() override
    {
        calls << QStringLiteral("SkLogout");
        return library.SkLogout();
    }
};

// A no-proxy parameter row for the given endpoint list; the proxy port is still set to an integer,
// since SendSms rejects one that is not, even without a proxy.
SmsParams ParamsFor(const QString &gatewayList)
{
    SmsParams p;
    p.GatewayList = gatewayList;
    p.UserName = QStringLiteral("tessaron");
    p.Password = QStringLiteral("vantorel");
    p.ProxyMode = QStringLiteral("不使用代理");
    p.ProxyPort = QStringLiteral("1080");
    return p;
}

// Centres built with {Refused} reject this number and accept Accepted.
const QString Accepted = QStringLiteral("13800000001");
const QString Refused = QStringLiteral("13800000002");

} // namespace

TEST(SmsGateway, AcceptedAndRefusedNumbersReachTheTwoLists)
{
    TestCentre centre({Refused});
    RecordingGateway gw;
    // The first endpoint does not answer: the next one that accepts is used.
    const SmsParams p = ParamsFor(QStringLiteral("127.0.0.1:%1;%2").arg(FreePort()).arg(centre.Endpoint()));
    QStringList first, second;
    ASSERT_TRUE(messaging::SendSms(gw, p, Accepted + QStringLiteral(";") + Refused, QStringLiteral("stock low"), 101,
                                   {}, {}, first, second));
    // Exactly one login, one send for both numbers and one logout.
    EXPECT_EQ(gw.calls, QStringList({"SkInit", "SkMultiSend", "SkLogout"}));
    EXPECT_EQ(first, QStringList{Accepted + QStringLiteral(":m1")});
    EXPECT_EQ(second, QStringList{Refused + QStringLiteral(":11")}); // ESME_RINVDSTADR

    const auto submits = centre.Events(QStringLiteral("submit"));
    ASSERT_EQ(submits.size(), 2);
    EXPECT_EQ(submits[0][QStringLiteral("text")].toString(), QStringLiteral("stock low"));
    // Plain ASCII text goes with data_coding 0, against 8 for the Chinese texts below.
    EXPECT_EQ(submits[0][QStringLiteral("data_coding")].toInt(), 0);
    EXPECT_TRUE(submits[0][QStringLiteral("tlvs")].toObject().isEmpty()); // code 101, no extra texts
    EXPECT_EQ(centre.Events(QStringLiteral("unbind")).size(), 1);
}

TEST(SmsGateway, WrongPasswordGivesFalseWithoutLogout)
{
    TestCentre centre;
    RecordingGateway gw;
    SmsParams p = ParamsFor(centre.Endpoint());
    p.Password = QStringLiteral("wrong");
    QStringList first{QStringLiteral("kept")}, second;
    // A failed login calls only SkInit, so there is no logout, and both result lists are left
    // exactly as they were passed in.
    EXPECT_FALSE(messaging::SendSms(gw, p, Accepted, QStringLiteral("x"), 101, {}, {}, first, second));
    EXPECT_EQ(gw.calls, QStringList{"SkInit"});
    EXPECT_EQ(first, QStringList{"kept"});
    const auto binds = centre.Events(QStringLiteral("bind"));
    ASSERT_EQ(binds.size(), 1);
    EXPECT_FALSE(binds[0][QStringLiteral("ok")].toBool());
    EXPECT_TRUE(centre.Events(QStringLiteral("submit")).isEmpty());
    EXPECT_TRUE(centre.Events(QStringLiteral("unbind")).isEmpty());
}

TEST(SmsGateway, BuffersAreTwiceTheBytesOfTheNumbers)
{
    TestCentre centre;
    RecordingGateway gw;
    QStringList first, second;
    ASSERT_TRUE(messaging::SendSms(gw, ParamsFor(centre.Endpoint()), Accepted, QStringLiteral("x"), 101, {}, {},
                                   first, second));
    // Accepted has 11 digits: 11 bytes times 2 gives 22 for each buffer.
    EXPECT_EQ(gw.firstSize, 22);
    EXPECT_EQ(gw.secondSize, 22);
}

// Chinese text goes as UCS-2 and arrives intact; long texts arrive as
// concatenated parts that put the text together again.
TEST(SmsGateway, ResultsNeverRunPastTheirBuffers)
{
    // "1,2" gives buffers of 6 bytes: "1:m1" fits, "2:m2" after LF CR does not
    // and is left off whole.
    TestCentre centre;
    RecordingGateway gw;
    QStringList first, second;
    ASSERT_TRUE(messaging::SendSms(gw, ParamsFor(centre.Endpoint()), QStringLiteral("1,2"), QStringLiteral("x"), 101,
                                   {}, {}, first, second));
    // "1,2" is 3 bytes, so 6; a comma separates numbers like a semicolon, and both numbers are
    // submitted even though only one result fits.
    EXPECT_EQ(gw.firstSize, 6);
    EXPECT_EQ(first, QStringList{"1:m1"});
    EXPECT_EQ(centre.Events(QStringLiteral("submit")).size(), 2);
}

TEST(SmsGateway, TextsArriveIntactInTheirCodingAndParts)
{
    // coding is the expected data_coding of every submit and parts the expected number of submits.
    struct Case { QString text; int coding; int parts; };
    const QString chinese = QStringLiteral("盘点提醒：合同「A-1」明天到期，请及时处理。");
    // 160 a's fit one message, 200 go as 153 and 47; the Chinese text repeated and cut to 200
    // units goes as 67, 67 and 66. The 40 emoji are 80 UTF-16 units: taking 67 would cut the 34th
    // surrogate pair, so the first part stops at 66 and the second holds 14.
    const Case cases[] = {
        {chinese, 8, 1},
        {QString(200, QLatin1Char('a')), 0, 2},       // 153 + 47
        {QString(160, QLatin1Char('b')), 0, 1},       // exactly one message
        {chinese.repeated(10).left(200), 8, 3},       // 67 + 67 + 66 units
        {QStringLiteral("😀").repeated(40), 8, 2},   // 66 + 14 units: a pair is never cut
    };
    for (const Case &c : cases) {
        // A fresh centre per case, so its submit events belong to this text alone.
        TestCentre centre;
        RecordingGateway gw;
        QStringList first, second;
        ASSERT_TRUE(messaging::SendSms(gw, ParamsFor(centre.Endpoint()), Accepted, c.text, 101, {}, {}, first, second));
        const auto submits = centre.Events(QStringLiteral("submit"));
        ASSERT_EQ(submits.size(), c.parts) << c.text.toStdString();
        QString joined;
        for (int i = 0; i < submits.size(); ++i) {
            EXPECT_EQ(submits[i][QStringLiteral("data_coding")].toInt(), c.coding);
            const QString udh = submits[i][QStringLiteral("udh")].toString();
            // A text sent in one message carries no header.
            if (c.parts == 1) {
                EXPECT_TRUE(udh.isEmpty());
            } else {
                // 05 00 03 ref total seq, one reference for all parts.
                EXPECT_EQ(udh.left(6), QStringLiteral("050003"));
                EXPECT_EQ(udh.mid(6, 2), submits[0][QStringLiteral("udh")].toString().mid(6, 2));
                EXPECT_EQ(udh.mid(8, 2).toInt(nullptr, 16), c.parts);
                EXPECT_EQ(udh.mid(10, 2).toInt(nullptr, 16), i + 1);
                // Bit 0x40 of esm_class marks that the message carries a user data header.
                EXPECT_EQ(submits[i][QStringLiteral("esm_class")].toInt() & 0x40, 0x40);
            }
            joined += submits[i][QStringLiteral("text")].toString();
        }
        // Joining the parts gives back the original text, so nothing was lost, duplicated or
        // re-encoded between parts.
        EXPECT_EQ(joined, c.text);
        EXPECT_EQ(first, QStringList{Accepted + QStringLiteral(":m1")});
    }
}

TEST(SmsGateway, OtherCodesAndExtraTextsTravelAsVendorParameters)
{
    TestCentre centre;
    RecordingGateway gw;
    QStringList first, second;
    ASSERT_TRUE(messaging::SendSms(gw, ParamsFor(centre.Endpoint()), QStringLiteral("+8613800000001"),
                                   QStringLiteral("x"), 7, QStringLiteral("附加"), QString(), first, second));
    const auto submits = centre.Events(QStringLiteral("submit"));
    ASSERT_EQ(submits.size(), 1);
    const QJsonObject tlvs = submits[0][QStringLiteral("tlvs")].toObject();
    // Code 7, unlike 101, travels as vendor parameter 1400 holding the code as four bytes in hex;
    // the first extra text goes as 1401 in UTF-8 hex, and the empty second one adds no 1402.
    EXPECT_EQ(tlvs.value(QStringLiteral("1400")).toString(), QStringLiteral("00000007"));
    EXPECT_EQ(tlvs.value(QStringLiteral("1401")).toString(), QString::fromLatin1(QStringLiteral("附加").toUtf8().toHex()));
    EXPECT_FALSE(tlvs.contains(QStringLiteral("1402")));
    // The leading + is dropped and the number is marked as international.
    EXPECT_EQ(submits[0][QStringLiteral("dest")].toString(), QStringLiteral("8613800000001"));
    EXPECT_EQ(submits[0][QStringLiteral("dest_ton")].toInt(), 1); // international
}

TEST(SmsGateway, ProxyPortThatIsNotAnIntegerRaisesBeforeLogin)
{
    // Empty, letters, an inner space and a trailing letter all fail to parse as a whole integer.
    for (const QString &port : {QString(), QStringLiteral("abc"), QStringLiteral("10 80"), QStringLiteral("1080x")}) {
        RecordingGateway gw;
        SmsParams p = ParamsFor(QStringLiteral("127.0.0.1:1"));
        p.ProxyPort = port;
        QStringList first, second;
        try {
            messaging::SendSms(gw, p, Accepted, QStringLiteral("x"), 101, {}, {}, first, second);
            // Reached only if SendSms returned instead of throwing.
            ADD_FAILURE() << "no exception for port " << port.toStdString();
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message.contains(QStringLiteral("代理端口"))) << e.Message.toStdString();
        }
        // The port check comes before SkInit, so the gateway is never called.
        EXPECT_TRUE(gw.calls.isEmpty());
    }
}

TEST(SmsGateway, SilentCentreTimesOut)
{
    TestCentre centre({}, true);
    // With a 300 ms timeout in the environment the call has to give up well within 5 s.
    qputenv("MSDP_TIMEOUT_MS", "300");
    RecordingGateway gw;
    QStringList first, second;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(messaging::SendSms(gw, ParamsFor(centre.Endpoint()), Accepted, QStringLiteral("x"), 101, {}, {},
                                    first, second));
    // Unset after an EXPECT, which does not leave the test early, so later tests never inherit the
    // short timeout.
    qunsetenv("MSDP_TIMEOUT_MS");
    EXPECT_LT(t.elapsed(), 5000);
    // One connection, with no second attempt.
    EXPECT_EQ(centre.Events(QStringLiteral("connect")).size(), 1);
}

TEST(SmsGateway, HttpConnectProxy)
{
    TestCentre centre;
    // The proxy is started with the centre's port as its target.
    auto proxy = TestProxy::Tinyproxy(centre.Port());
    RecordingGateway gw;
    SmsParams p = ParamsFor(centre.Endpoint());
    p.ProxyMode = QStringLiteral("HTTP代理");
    p.ProxyHost = QStringLiteral("127.0.0.1");
    p.ProxyPort = QString::number(proxy->Port());
    QStringList first, second;
    ASSERT_TRUE(messaging::SendSms(gw, p, Accepted, QStringLiteral("via http"), 101, {}, {}, first, second));
    // HTTP代理 reaches SkInit as proxy mode 1.
    EXPECT_EQ(gw.proxyMode, 1);
    EXPECT_EQ(first, QStringList{Accepted + QStringLiteral(":m1")});
    EXPECT_EQ(centre.Events(QStringLiteral("submit")).size(), 1);
    EXPECT_TRUE(proxy->Log().contains(QStringLiteral("CONNECT"))) << "the proxy saw no tunnel";

    // A port the proxy does not tunnel to: it refuses, the login fails.
    TestCentre other;
    p.GatewayList = other.Endpoint();
    // gw is reused; the proxy refuses the other centre's port, so the login fails before that
    // centre sees a bind.
    EXPECT_FALSE(messaging::SendSms(gw, p, Accepted, QStringLiteral("x"), 101, {}, {}, first, second));
    EXPECT_TRUE(other.Events(QStringLiteral("bind")).isEmpty());
}

TEST(SmsGateway, Socks5ProxyWithUserAndPassword)
{
    TestCentre centre;
    auto proxy = TestProxy::Microsocks(QStringLiteral("puser"), QStringLiteral("ppass"));
    RecordingGateway gw;
    SmsParams p = ParamsFor(QStringLiteral("localhost:%1").arg(centre.Port())); // the proxy resolves the name
    p.ProxyMode = QStringLiteral("SOCK5代理");
    p.ProxyHost = QStringLiteral("127.0.0.1");
    p.ProxyPort = QString::number(proxy->Port());
    p.ProxyUser = QStringLiteral("puser");
    p.ProxyPassword = QStringLiteral("ppass");
    QStringList first, second;
    ASSERT_TRUE(messaging::SendSms(gw, p, Accepted, QStringLiteral("via socks5"), 101, {}, {}, first, second));
    // SOCK5代理 reaches SkInit as mode 3.
    EXPECT_EQ(gw.proxyMode, 3);
    EXPECT_EQ(first, QStringList{Accepted + QStringLiteral(":m1")});

    // Without the proxy's password nothing reaches the centre.
    p.ProxyPassword = QStringLiteral("wrong");
    EXPECT_FALSE(messaging::SendSms(gw, p, Accepted, QStringLiteral("x"), 101, {}, {}, first, second));
    // The count is still the single bind from the successful send.
    EXPECT_EQ(centre.Events(QStringLiteral("bind")).size(), 1);
}

TEST(SmsGateway, Socks4ProxyByAddressAndByName)
{
    TestCentre centre;
    auto proxy = TestProxy::Socks4(QStringLiteral("puser"));
    RecordingGateway gw;
    SmsParams p = ParamsFor(centre.Endpoint());
    p.ProxyMode = QStringLiteral("SOCK4代理");
    p.ProxyHost = QStringLiteral("127.0.0.1");
    p.ProxyPort = QString::number(proxy->Port());
    p.ProxyUser = QStringLiteral("puser");
    QStringList first, second;
    ASSERT_TRUE(messaging::SendSms(gw, p, Accepted, QStringLiteral("via socks4"), 101, {}, {}, first, second));
    // SOCK4代理 reaches SkInit as mode 2, with a proxy user and no password.
    EXPECT_EQ(gw.proxyMode, 2);
    // A name that does not resolve here goes to the proxy (SOCKS4a); the
    // proxy cannot resolve it either and refuses.
    p.GatewayList = QStringLiteral("sms.tessaron.invalid:%1").arg(centre.Port());
    // Names under .invalid are reserved and never resolve, so the name goes to the proxy, which
    // fails to resolve it too.
    EXPECT_FALSE(messaging::SendSms(gw, p, Accepted, QStringLiteral("x"), 101, {}, {}, first, second));
    // The proxy logs each request as user and target: the address for the first send, the
    // unresolved name for the second.
    EXPECT_EQ(proxy->Log(), QStringLiteral("puser 127.0.0.1:%1\npuser sms.tessaron.invalid:%1\n").arg(centre.Port()));
    // Only the first send got through.
    EXPECT_EQ(centre.Events(QStringLiteral("submit")).size(), 1);
}

TEST(SmsGateway, MissingLibraryIsAClearError)
{
    try {
        // Loading a library file that does not exist throws, with the file name in the message.
        sms::GatewayLibrary library(QStringLiteral("libmsdp-absent.so"));
        ADD_FAILURE() << "loaded a library that does not exist";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("libmsdp-absent.so"))) << e.Message.toStdString();
    }
}
