#pragma once
#include <QString>
#include <cstddef>
#include <cstdint>

// Reads a fuzzer's bytes as the parts a target needs: a few leading choice
// bytes, then the rest as UTF-8 text (invalid sequences decode to U+FFFD,
// as text read from a file would).
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    // The next byte, or 0 once the input is used up.
    uint8_t Byte()
    {
        if (m_pos >= m_size)
            return 0;
        return m_data[m_pos++];
    }

    // Text up to the next NUL byte (or the end).
    QString Text()
    {
        size_t end = m_pos;
        while (end < m_size && m_data[end] != 0)
            ++end;
        const QString t = QString::fromUtf8(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(end - m_pos));
        m_pos = end < m_size ? end + 1 : end;
        return t;
    }

    // Everything not read yet, as text.
    QString Rest()
    {
        const QString t = QString::fromUtf8(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(m_size - m_pos));
        m_pos = m_size;
        return t;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};
