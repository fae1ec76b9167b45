#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace hostile {

// One accepted connection, as the script of a hostile peer sees it. Every
// wait is bounded and ends early when the peer is being stopped.
class PeerConnection
{
public:
    PeerConnection(int fd, const std::atomic<bool> &stopping) : m_fd(fd), m_stopping(stopping) {}
    // The next line without its line end; nothing once the other side has
    // closed, after timeoutMs, or when stopping.
    std::optional<std::string> ReadLine(int timeoutMs = 10000);
    // Exactly n bytes, or nothing (as ReadLine).
    std::optional<std::string> ReadExact(size_t n, int timeoutMs = 10000);
    // False once the other side has gone or when stopping.
    bool Send(const std::string &bytes);
    // Waits until the other side closes (or timeoutMs, or stopping).
    void WaitForClose(int timeoutMs = 10000);
    bool Stopping() const { return m_stopping; }

private:
    bool wait(short events, int timeoutMs);
    int m_fd;
    const std::atomic<bool> &m_stopping;
    std::string m_buffer;
};

// A TCP server of the test on a free port of 127.0.0.1 that plays a script
// against each connection it takes, one at a time; the connection closes
// when the script returns.
class HostilePeer
{
public:
    using Script = std::function<void(PeerConnection &)>;
    explicit HostilePeer(Script script);
    ~HostilePeer();
    HostilePeer(const HostilePeer &) = delete;
    HostilePeer &operator=(const HostilePeer &) = delete;

    int Port() const { return m_port; }
    int Connections() const { return m_connections; }

private:
    void run();
    Script m_script;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

// An SMPP PDU: header words and body.
std::string Pdu(uint32_t commandId, uint32_t status, uint32_t sequence, const std::string &body = {});
// The header of a PDU read from the client: command id and sequence number.
struct PduHeader
{
    uint32_t length = 0;
    uint32_t commandId = 0;
    uint32_t sequence = 0;
};
// Reads one whole PDU from the client; nothing when it did not come.
std::optional<PduHeader> ReadPdu(PeerConnection &c);

} // namespace hostile
