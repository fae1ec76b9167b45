/*
 * Implements the time-limited TCP socket. Every connect, send and receive first polls the
 * descriptor with m_timeoutMs, so a silent peer makes the step fail instead of blocking.
 * Descriptors are set non-blocking both when connected here and when adopted, and Close resets
 * m_fd to -1.
 */
#include "platform/smsgw/Socket.h"
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace msdp {

// Values outside 1..3599999 ms fall back to 15000, and so does text that strtol reads as 0, such
// as "abc". "2500" gives 2.5 seconds.
int StepTimeoutMs()
{
    if (const char *v = std::getenv("MSDP_TIMEOUT_MS")) {
        const long ms = std::strtol(v, nullptr, 10);
        if (ms > 0 && ms < 3600000)
            return static_cast<int>(ms);
    }
    return 15000;
}

// True when the events, a hang-up or an error are reported before the time-out. A hang-up or error
// counts as ready so that the following send or recv reports the actual failure. An interrupted
// poll restarts with the full time-out.
bool Socket::waitFor(short events)
{
    pollfd p{m_fd, events, 0};
    for (;;) {
        const int r = ::poll(&p, 1, m_timeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        return r > 0 && (p.revents & (events | POLLHUP | POLLERR));
    }
}

bool Socket::Connect(const std::string &host, int port)
{
    Close();
    if (host.empty() || port <= 0 || port > 65535)
        return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *list = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list) != 0)
        return false;
    for (addrinfo *a = list; a; a = a->ai_next) {
        // Close() after each failed address puts m_fd back to -1, so the result below is true only
        // if some address connected.
        m_fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (m_fd < 0)
            continue;
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
        int rc = ::connect(m_fd, a->ai_addr, a->ai_addrlen);
        // A non-blocking connect normally reports EINPROGRESS; once the socket is writable,
        // SO_ERROR tells whether the connect succeeded.
        if (rc != 0 && errno == EINPROGRESS && waitFor(POLLOUT)) {
            int err = 0;
            socklen_t len = sizeof err;
            ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &len);
            rc = err == 0 ? 0 : -1;
        }
        if (rc == 0)
            break;
        Close();
    }
    ::freeaddrinfo(list);
    return m_fd >= 0;
}

// Takes ownership of fd: Close or the destructor will close it.
void Socket::Adopt(int fd)
{
    Close();
    m_fd = fd;
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
}

bool Socket::SendAll(const void *data, size_t size)
{
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        if (m_fd < 0 || !waitFor(POLLOUT))
            return false;
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE.
        const ssize_t n = ::send(m_fd, p, size, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool Socket::ReceiveExact(void *data, size_t size)
{
    char *p = static_cast<char *>(data);
    while (size > 0) {
        if (m_fd < 0 || !waitFor(POLLIN))
            return false;
        const ssize_t n = ::recv(m_fd, p, size, 0);
        if (n == 0)
            return false; // peer closed
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reading one byte at a time leaves everything after the terminator unread for later calls.
// Returns false when max bytes arrive without the terminator.
bool Socket::ReceiveUntil(const std::string &terminator, std::string &out, size_t max)
{
    out.clear();
    char c;
    while (out.size() < max) {
        if (!ReceiveExact(&c, 1))
            return false;
        out += c;
        if (out.size() >= terminator.size()
            && out.compare(out.size() - terminator.size(), terminator.size(), terminator) == 0)
            return true;
    }
    return false;
}

void Socket::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace msdp
