#pragma once

// Qt
#include <QByteArray>
// std
#include <cstddef>
#include <cstdint>

// Cuts one fuzzer input into the pieces a decoder receives one after another
// (datagrams, serial chunks, reads off a socket): each piece is a length of
// lengthBytes bytes, big-endian, then that many bytes, the last one cut short
// when the input ends. The seeds in corpus/ are written the same way.
//
// An input is at most MaxPieces pieces; bytes after them are left unread. Left
// alone, the fuzzer drifts towards inputs of thousands of empty pieces (each
// loop count it has not seen counts as new), which reach nothing a few dozen
// pieces do not and make every execution many times slower.
class FuzzPieces
{
public:
    static constexpr int MaxPieces = 64;

    FuzzPieces(const std::uint8_t *data, std::size_t size, int lengthBytes)
        : m_data(data)
        , m_size(size)
        , m_lengthBytes(lengthBytes)
    {
    }

    bool atEnd() const { return m_at >= m_size || m_taken >= MaxPieces; }

    QByteArray next()
    {
        std::size_t length = 0;
        for (int i = 0; i < m_lengthBytes && m_at < m_size; ++i)
            length = length << 8 | m_data[m_at++];
        length = std::min(length, m_size - m_at);
        const QByteArray piece(reinterpret_cast<const char *>(m_data + m_at), qsizetype(length));
        m_at += length;
        ++m_taken;
        return piece;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    int m_lengthBytes;
    std::size_t m_at = 0;
    int m_taken = 0;
};

// Every target needs an application object for its timers and signals.
void fuzzStartApplication(int *argc, char ***argv);
