/*
 * Implements the hostile test peer: a loopback TCP listener whose background thread accepts one
 * connection at a time and hands it to a script through a PeerConnection. It also has helpers that
 * build and read SMPP-style PDUs. PeerConnection keeps one receive buffer that ReadLine and
 * ReadExact share, so bytes read past a line end or a requested length stay for the next call.
 * Each wait polls in short slices and checks the stop flag that HostilePeer owns, so it ends
 * within about a slice once the destructor sets that flag.
 */
#include "tests/messaging/HostilePeer.h"
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace hostile {

namespace {

constexpr int Slice = 50; // ms between looks at the stop flag

int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Big-endian: the bytes 00 00 01 02 at `at` give 258.
uint32_t ReadU32(const std::string &s, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v = (v << 8) | uint8_t(s[at + i]);
    return v;
}

void PutU32(std::string &s, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        s += char(uint8_t(v >> shift));
}

} // namespace

// Returns true on any event, including hang-up or error, so the caller's recv or send decides what
// happened. It returns false on time-out, on stop, or on a poll failure other than EINTR.
bool PeerConnection::wait(short events, int timeoutMs)
{
    const int64_t end = NowMs() + timeoutMs;
    while (!m_stopping && NowMs() < end) {
        pollfd p{m_fd, events, 0};
        const int r = ::poll(&p, 1, Slice);
        if (r > 0)
            return true; // ready, or closed: the read or write tells
        if (r < 0 && errno != EINTR)
            return false;
    }
    return false;
}

std::optional<std::string> PeerConnection::ReadExact(size_t n, int timeoutMs)
{
    const int64_t end = NowMs() + timeoutMs;
    // Bytes already buffered count first, so a request may be met with no recv at all.
    while (m_buffer.size() < n) {
        const int64_t left = end - NowMs();
        if (left <= 0 || !wait(POLLIN, int(left)))
            return std::nullopt;
        char chunk[4096];
        const ssize_t got = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
            return std::nullopt;
        if (got > 0)
            m_buffer.append(chunk, size_t(got));
    }
    // With 20 bytes buffered and n = 16, 16 are returned and 4 stay for the next read.
    std::string out = m_buffer.substr(0, n);
    m_buffer.erase(0, n);
    return out;
}

std::optional<std::string> PeerConnection::ReadLine(int timeoutMs)
{
    const int64_t end = NowMs() + timeoutMs;
    for (;;) {
        const size_t lf = m_buffer.find('\n');
        if (lf != std::string::npos) {
            std::string line = m_buffer.substr(0, lf);
            m_buffer.erase(0, lf + 1);
            // "250 ok\r\n" comes back as "250 ok".
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return line;
        }
        const int64_t left = end - NowMs();
        if (left <= 0 || !wait(POLLIN, int(left)))
            return std::nullopt;
        char chunk[4096];
        const ssize_t got = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
            return std::nullopt;
        if (got > 0)
            m_buffer.append(chunk, size_t(got));
    }
}

bool PeerConnection::Send(const std::string &bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        // Each chunk gets its own 10 s wait, so a peer that drains slowly can stretch the whole
        // call.
        if (!wait(POLLOUT, 10000))
            return false;
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE in the test process. MSG_DONTWAIT
        // keeps the call from blocking beyond the poll.
        const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno != EINTR && errno != EAGAIN)
            return false;
        if (n > 0)
            sent += size_t(n);
    }
    return true;
}

void PeerConnection::WaitForClose(int timeoutMs)
{
    // Each pass asks for one byte more than is buffered, so it keeps receiving until recv reports
    // close, a wait times out, or stop is set. The time-out starts again with every pass.
    while (ReadExact(m_buffer.size() + 1, timeoutMs)) {
    }
}

HostilePeer::HostilePeer(Script script) : m_script(std::move(script))
{
    // The address is zero-initialised, so port 0 lets the kernel pick a free port, which
    // getsockname then reads back.
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
        || ::listen(m_listener, 4) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &len) != 0)
        throw std::runtime_error("no listening socket");
    m_port = ntohs(a.sin_port);
    // The thread starts last, after m_port is set and the listener works, so Port() is valid as
    // soon as the constructor returns.
    m_thread = std::thread([this] { run(); });
}

HostilePeer::~HostilePeer()
{
    m_stopping = true;
    // join waits for the running script to return; its waits end once they see m_stopping.
    m_thread.join();
    ::close(m_listener);
}

void HostilePeer::run()
{
    while (!m_stopping) {
        pollfd p{m_listener, POLLIN, 0};
        if (::poll(&p, 1, Slice) <= 0)
            continue;
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Counted before the script runs, so Connections() counts each accepted connection even if
        // its script fails early.
        ++m_connections;
        PeerConnection c(fd, m_stopping);
        m_script(c);
        ::close(fd);
    }
}

// The length word covers the 16 header bytes plus the body: a 5-byte body gives 21.
std::string Pdu(uint32_t commandId, uint32_t status, uint32_t sequence, const std::string &body)
{
    std::string out;
    PutU32(out, uint32_t(16 + body.size()));
    PutU32(out, commandId);
    PutU32(out, status);
    PutU32(out, sequence);
    return out + body;
}

std::optional<PduHeader> ReadPdu(PeerConnection &c)
{
    const std::optional<std::string> head = c.ReadExact(16);
    if (!head)
        return std::nullopt;
    // The status word at offset 8 is skipped.
    PduHeader h{ReadU32(*head, 0), ReadU32(*head, 4), ReadU32(*head, 12)};
    // Lengths outside 16 to 65536 are refused before any body is read. The body itself is read and
    // discarded.
    if (h.length < 16 || h.length > 65536 || !c.ReadExact(h.length - 16))
        return std::nullopt;
    return h;
}

} // namespace hostile
