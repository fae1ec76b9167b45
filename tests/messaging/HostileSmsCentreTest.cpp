// SMS centres that misbehave, played by a server of the test: the gateway
// library ends each exchange with its failure result, within the step
// time-out, without a crash, a hang or a 4 GiB allocation.
#include "messaging/SmsParams.h"
#include "messaging/SmsSend.h"
#include "platform/sms/GatewayLibrary.h"
#include "platform/smsgw/Msdp.h"
#include "tests/messaging/HostilePeer.h"
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace hostile;

namespace {

constexpr uint32_t BindTransmitterResp = 0x80000002;
constexpr uint32_t SubmitSmResp = 0x80000004;

// What the centre sends in answer to a request with sequence number seq;
// nothing: it never answers.
using Reply = std::function<std::optional<std::string>(uint32_t seq)>;

std::optional<std::string> ZeroLength(uint32_t) { return std::string(4, '\0'); }
std::optional<std::string> FourGiB(uint32_t) { return std::string("\xff\xff\xff\xff", 4) + std::string(12, '\0'); }
std::optional<std::string> Never(uint32_t) { return std::nullopt; }
Reply WrongSequence(uint32_t id, const std::string &body)
{
    return [=](uint32_t seq) { return Pdu(id, 0, seq + 1000, body); };
}
Reply Right(uint32_t id, const std::string &body)
{
    return [=](uint32_t seq) { return Pdu(id, 0, seq, body); };
}

// A centre that answers the bind, then each submit, as told.
HostilePeer::Script Centre(Reply bind, Reply submit)
{
    return [=](PeerConnection &c) {
        bool bound = false;
        while (std::optional<PduHeader> h = ReadPdu(c)) {
            const std::optional<std::string> reply = bound ? submit(h->sequence) : bind(h->sequence);
            if (!reply) {
                c.WaitForClose();
                return;
            }
            c.Send(*reply);
            bound = true;
        }
    };
}

struct Case
{
    const char *name;
    Reply bind;
    Reply submit;
    bool loggedIn;      // SendSms's result: the login went through
    QStringList second; // the refused numbers with their status
};

messaging::SmsParams Params(int port)
{
    messaging::SmsParams p;
    p.GatewayList = QStringLiteral("127.0.0.1:%1").arg(port);
    p.UserName = QStringLiteral("tessaron");
    p.Password = QStringLiteral("vantorel");
    p.ProxyMode = QStringLiteral("不使用代理");
    p.ProxyPort = QStringLiteral("1080");
    return p;
}

const QString Number = QStringLiteral("13800000001");
const QStringList LostConnection{Number + QStringLiteral(":8")}; // ESME_RSYSERR

} // namespace

TEST(HostileSmsCentre, EachMisbehaviourEndsWithItsResult)
{
    const std::string bound("SMSC\0", 5);
    const Case cases[] = {
        {"PDU of length 0 for the bind", ZeroLength, Never, false, {}},
        {"PDU of length 0 for a submit", Right(BindTransmitterResp, bound), ZeroLength, true, LostConnection},
        {"PDU of 4 GiB for the bind", FourGiB, Never, false, {}},
        {"PDU of 4 GiB for a submit", Right(BindTransmitterResp, bound), FourGiB, true, LostConnection},
        {"wrong sequence number for the bind", WrongSequence(BindTransmitterResp, bound), Never, false, {}},
        {"wrong sequence number for a submit", Right(BindTransmitterResp, bound),
         WrongSequence(SubmitSmResp, std::string("m1\0", 3)), true, LostConnection},
        {"never answers the bind", Never, Never, false, {}},
    };
    qputenv("MSDP_TIMEOUT_MS", "300");
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        HostilePeer centre(Centre(k.bind, k.submit));
        sms::GatewayLibrary library;
        QElapsedTimer clock;
        clock.start();
        if (!k.loggedIn) {
            // The reason: the endpoint gave no usable answer.
            EXPECT_EQ(library.SkInit(Params(centre.Port()).GatewayList.toUtf8(), "tessaron", "vantorel", 0, "", 0, "", ""),
                      MSDP_ERR_CONNECT);
        }
        QStringList first, second;
        EXPECT_EQ(messaging::SendSms(library, Params(centre.Port()), Number, QStringLiteral("x"), 101, {}, {}, first,
                                     second),
                  k.loggedIn);
        EXPECT_TRUE(first.isEmpty());
        EXPECT_EQ(second, k.second);
        // No hang: each step times out after 0.3 s; generous for a loaded machine.
        EXPECT_LT(clock.elapsed(), 20000);
    }
    qunsetenv("MSDP_TIMEOUT_MS");
}
