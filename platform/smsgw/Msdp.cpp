// The three entry points and the one gateway session behind them.
#include "platform/smsgw/Msdp.h"
#include "platform/smsgw/MessageParts.h"
#include "platform/smsgw/Proxy.h"
#include "platform/smsgw/SmppClient.h"
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>

namespace {

using namespace msdp;

// SMPP statuses written for numbers that never reached the centre.
constexpr long StatusInvalidNumber = 0x0B;  // ESME_RINVDSTADR
constexpr long StatusMessageTooLong = 0x01; // ESME_RINVMSGLEN
constexpr long StatusNotBound = 0x04;       // ESME_RINVBNDSTS
constexpr long StatusSystemError = 0x08;    // ESME_RSYSERR: connection lost or timed out

// Vendor optional parameters that carry the code and the two extra texts.
constexpr uint16_t TagCode = 0x1400;
constexpr uint16_t TagExtra1 = 0x1401;
constexpr uint16_t TagExtra2 = 0x1402;
constexpr int PlainMessageCode = 101;

// socket is declared before client, so it is destroyed after the client that refers to it. broken
// marks a connection that failed during a submit.
struct Session
{
    std::unique_ptr<Socket> socket;
    std::unique_ptr<SmppClient> client;
    bool broken = false;
};

// g_mutex serialises all three entry points, since they share g_session and g_reference.
std::mutex g_mutex;
std::unique_ptr<Session> g_session;
// Seeded from the clock so separate runs start at different references; it is incremented for each
// SkMultiSend and wraps after 255.
uint8_t g_reference = uint8_t(std::time(nullptr));

std::string Text(const char *p) { return p ? std::string(p) : std::string(); }

// A session marked broken is dropped without an unbind, since its connection has already failed.
void EndSession()
{
    if (g_session && !g_session->broken)
        g_session->client->Unbind();
    g_session.reset();
}

// Accepts an optional leading + and then 1 to 20 digits: "+8613800000000" passes, while "+" and
// "138-0000" do not.
bool ValidNumber(const std::string &n)
{
    const size_t start = (!n.empty() && n[0] == '+') ? 1 : 0;
    if (n.size() <= start || n.size() - start > 20)
        return false;
    for (size_t i = start; i < n.size(); ++i)
        if (n[i] < '0' || n[i] > '9')
            return false;
    return true;
}

// Writes items into a result buffer, separated by LF CR; an item that does
// not fit whole is left off.
struct ResultWriter
{
    char *buffer;
    int capacity;
    int used = 0;
    // The separator goes only between items. An item that does not fit is skipped, while a shorter
    // later one may still go in. With capacity 10, "1:ab" then "2:cd" use exactly 10 bytes. No
    // zero terminator is written.
    void Add(const std::string &item)
    {
        const int sep = used > 0 ? 2 : 0;
        if (!buffer || used + sep + int(item.size()) > capacity)
            return;
        if (sep) {
            buffer[used++] = '\n';
            buffer[used++] = '\r';
        }
        std::memcpy(buffer + used, item.data(), item.size());
        used += int(item.size());
    }
};

std::string Utf8Prefix(const std::string &s, size_t max)
{
    if (s.size() <= max)
        return s;
    size_t n = max;
    // When the byte at the cut is a continuation byte, the cut moves back to the start of that
    // character.
    while (n > 0 && (uint8_t(s[n]) & 0xC0) == 0x80)
        --n; // do not cut a character
    return s.substr(0, n);
}

} // namespace

extern "C" MSDP_API int SkInit(const char *gatewayList, const char *userName, const char *password, int proxyMode,
                               const char *proxyHost, int proxyPort, const char *proxyUser, const char *proxyPassword)
{
    std::lock_guard lock(g_mutex);
    // Any earlier session is ended first, even when the new arguments are then rejected.
    EndSession();
    const std::string user = Text(userName), pass = Text(password);
    // SMPP fields: system_id up to 15 octets, password up to 8.
    if (proxyMode < MSDP_PROXY_NONE || proxyMode > MSDP_PROXY_SOCKS5 || user.size() > 15 || pass.size() > 8)
        return MSDP_ERR_ARGUMENT;
    ProxySettings proxy{proxyMode, Trim(Text(proxyHost)), proxyPort, Text(proxyUser), Text(proxyPassword)};

    int result = MSDP_ERR_NO_ENDPOINT;
    const std::string list = Text(gatewayList);
    size_t start = 0;
    // Using <= lets the text after the last semicolon, or an empty list, be read once; an empty
    // list then ends in MSDP_ERR_NO_ENDPOINT.
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string endpoint = Trim(list.substr(start, end - start));
        start = end + 1;
        // The last colon splits host from port, so "[::1]:2775" gives host ::1, with the brackets
        // removed, and port 2775.
        const size_t colon = endpoint.rfind(':');
        if (endpoint.empty() || colon == std::string::npos || colon == 0)
            continue;
        std::string host = endpoint.substr(0, colon);
        if (host.size() > 2 && host.front() == '[' && host.back() == ']')
            host = host.substr(1, host.size() - 2);
        char *rest = nullptr;
        const long port = std::strtol(endpoint.c_str() + colon + 1, &rest, 10);
        // The whole rest must be the port, so "host:" and "host:27x" are skipped.
        if (port <= 0 || port > 65535 || *rest != '\0')
            continue;

        auto session = std::make_unique<Session>();
        session->socket = std::make_unique<Socket>(StepTimeoutMs());
        const ConnectResult c = ConnectThrough(*session->socket, proxy, host, int(port));
        if (c != ConnectResult::Ok) {
            result = c == ConnectResult::ProxyFailed ? MSDP_ERR_PROXY : MSDP_ERR_CONNECT;
            continue;
        }
        session->client = std::make_unique<SmppClient>(*session->socket);
        const long status = session->client->Bind(user, pass);
        if (status == 0) {
            g_session = std::move(session);
            return MSDP_OK;
        }
        // result keeps the failure of the last endpoint tried; a negative bind status counts as a
        // connection failure, not a refusal.
        result = status < 0 ? MSDP_ERR_CONNECT : MSDP_ERR_BIND;
    }
    return result;
}

extern "C" MSDP_API int SkMultiSend(int code, const char *extra1, const char *extra2, const char *mobiles,
                                    const char *message, char *firstResult, char *secondResult, int *firstLength,
                                    int *secondLength)
{
    std::lock_guard lock(g_mutex);
    ResultWriter accepted{firstResult, firstLength ? *firstLength : 0};
    ResultWriter refused{secondResult, secondLength ? *secondLength : 0};

    // The text is encoded once, and every number gets the same parts and reference.
    const EncodedMessage encoded = EncodeMessage(Text(message), ++g_reference);
    std::vector<Tlv> tlvs;
    if (code != PlainMessageCode) {
        const uint32_t c = uint32_t(code);
        // The code goes in four octets, most significant first, so code 258 is 00 00 01 02.
        tlvs.push_back({TagCode, std::string{char(c >> 24), char(c >> 16), char(c >> 8), char(c)}});
    }
    if (!Text(extra1).empty())
        tlvs.push_back({TagExtra1, Utf8Prefix(Text(extra1), 1024)});
    if (!Text(extra2).empty())
        tlvs.push_back({TagExtra2, Utf8Prefix(Text(extra2), 1024)});

    int count = 0;
    for (const std::string &number : SplitNumbers(Text(mobiles))) {
        long status = 0;
        std::string firstId;
        // The checks run in this order, so with no session every number is refused with status 4,
        // and the call still fills secondResult before returning -1.
        if (!g_session)
            status = StatusNotBound;
        else if (g_session->broken)
            status = StatusSystemError;
        else if (!ValidNumber(number))
            status = StatusInvalidNumber;
        else if (encoded.parts.empty())
            status = StatusMessageTooLong;
        else {
            for (const std::string &part : encoded.parts) {
                SubmitRequest r{number, encoded.dataCoding, encoded.concatenated, part, tlvs};
                std::string id;
                status = g_session->client->Submit(r, id);
                // A negative result marks the session broken, so the remaining numbers are refused
                // with status 8 without another submit.
                if (status < 0) {
                    g_session->broken = true;
                    status = StatusSystemError;
                }
                if (status != 0)
                    break;
                // An accepted number reports the message id of its first part.
                if (firstId.empty())
                    firstId = id;
            }
        }
        if (status == 0) {
            accepted.Add(number + ":" + firstId);
            ++count;
        } else {
            refused.Add(number + ":" + std::to_string(status));
        }
    }
    if (firstLength)
        *firstLength = accepted.used;
    if (secondLength)
        *secondLength = refused.used;
    // A broken session still counts as bound here, so the call returns the count; only SkLogout or
    // SkInit drops the session.
    return g_session ? count : -1;
}

extern "C" MSDP_API int SkLogout(void)
{
    std::lock_guard lock(g_mutex);
    EndSession();
    return 0;
}
