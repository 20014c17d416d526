/*
 * Assembles unsigned 8-, 16- and 32-bit values in either byte order from bytes it only views, so
 * their owner must outlive the reader.
 */
#ifndef FORMS_BYTEREADER_H
#define FORMS_BYTEREADER_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace forms {

// Reads whole numbers from a file's bytes; has() tells whether a read stays
// within them, which every reader asks first.
class ByteReader
{
public:
    explicit ByteReader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    std::size_t size() const { return m_bytes.size(); }
    // Subtracts rather than adding at + count, which could wrap round: of 10 bytes, at 8 a count
    // of 2 passes and 3 fails. The first test keeps size() - at from going below zero.
    bool has(std::size_t at, std::size_t count) const { return at <= size() && count <= size() - at; }
    bool startsWith(std::string_view prefix) const { return m_bytes.substr(0, prefix.size()) == prefix; }
    std::string_view text(std::size_t at, std::size_t count) const { return m_bytes.substr(at, count); }

    // Goes through unsigned char so that a byte of 0x80 or more does not spread its sign into the
    // upper bits.
    std::uint32_t byte(std::size_t at) const { return static_cast<unsigned char>(m_bytes[at]); }
    std::uint32_t bigEndian16(std::size_t at) const { return byte(at) << 8 | byte(at + 1); }
    std::uint32_t bigEndian32(std::size_t at) const { return bigEndian16(at) << 16 | bigEndian16(at + 2); }
    std::uint32_t littleEndian16(std::size_t at) const { return byte(at) | byte(at + 1) << 8; }
    std::uint32_t littleEndian32(std::size_t at) const
    {
        return littleEndian16(at) | littleEndian16(at + 2) << 16;
    }

private:
    std::string_view m_bytes;
};

} // namespace forms

#endif
