#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace msdp {

// A TCP connection whose every step (connect, each send, each receive) ends
// after a time-out instead of hanging on a silent peer.
class Socket
{
public:
    explicit Socket(int timeoutMs) : m_timeoutMs(timeoutMs) {}
    ~Socket() { Close(); }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;

    // Connects to the first address of host that answers.
    bool Connect(const std::string &host, int port);
    // Takes over a descriptor connected elsewhere (one end of a socket pair).
    void Adopt(int fd);
    bool SendAll(const void *data, size_t size);
    bool SendAll(const std::string &data) { return SendAll(data.data(), data.size()); }
    bool ReceiveExact(void *data, size_t size);
    // Reads one byte at a time up to and including terminator (bounded by max).
    bool ReceiveUntil(const std::string &terminator, std::string &out, size_t max);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    int TimeoutMs() const { return m_timeoutMs; }

private:
    bool waitFor(short events);
    int m_fd = -1;
    int m_timeoutMs;
};

// The time-out of every network step: MSDP_TIMEOUT_MS from the environment,
// else 15 seconds.
int StepTimeoutMs();

} // namespace msdp
