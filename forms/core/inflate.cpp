/*
 * Unpacks a zlib stream piece by piece, handing the bytes to a sink instead of collecting them.
 * Inflater reads the header, then block after block until one is marked last, then the checksum.
 * BitReader supplies the bits, HuffmanCode turns them into symbols, and Output keeps the last 32
 * KB for copies that refer back, passing the window on whenever it fills. The checksum comes last,
 * so the sink has already received all the bytes when a mismatch is found; they count as good only
 * if the result is Whole.
 */
#include "inflate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace forms {

namespace {

// Deflate's longest code has 15 bits, and its farthest copy reaches back 2^15 = 32768 bytes, so
// Window serves both as the size of the output ring and as that of the lookup tables.
constexpr int MaxBits = 15;
constexpr std::size_t Window = std::size_t(1) << MaxBits;
constexpr std::size_t WindowMask = Window - 1;

// Indexed by symbol - 257. Symbol 266 has index 9: base 13 and one extra bit, so a length of 13 or
// 14.
constexpr std::array<std::uint16_t, 29> LengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distance code 4 has base 5 and one extra bit, so 5 or 6. The farthest, code 29, reaches 24577 +
// 8191 = 32768, exactly the window.
constexpr std::array<std::uint16_t, 30> DistanceBase = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                        33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> DistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The bits of a stream, least significant first, as deflate packs them.
class BitReader
{
public:
    explicit BitReader(std::string_view data)
        : m_data(data)
    {
    }

    // Up to 32 bits in hand; false when the data ran out first.
    bool need(int count)
    {
        // Bytes loaded before the data ran out stay in the buffer, so decode() can still use what
        // is left.
        while (m_count < count) {
            if (m_at >= m_data.size())
                return false;
            // Without the cast to unsigned, a byte of 0x80 or more could be sign-extended and
            // overwrite the bits above it.
            m_buffer |= std::uint64_t(static_cast<unsigned char>(m_data[m_at++])) << m_count;
            m_count += 8;
        }
        return true;
    }

    int available() const { return m_count; }
    // Bits not yet loaded read as 0, so callers compare with available() or call need() first.
    std::uint32_t peek(int count) const { return std::uint32_t(m_buffer & ((std::uint64_t(1) << count) - 1)); }
    void drop(int count)
    {
        m_buffer >>= count;
        m_count -= count;
    }

    bool read(int count, std::uint32_t &value)
    {
        if (!need(count))
            return false;
        value = peek(count);
        drop(count);
        return true;
    }

    // Bits are loaded in whole bytes, so the remainder by 8 is what is left of the byte in use:
    // with 13 bits in hand 5 are dropped, and the whole byte already loaded is kept.
    void toByteBoundary() { drop(m_count % 8); }

private:
    std::string_view m_data;
    std::size_t m_at = 0;
    std::uint64_t m_buffer = 0;
    int m_count = 0;
};

// A canonical Huffman code looked up by its next 15 bits at once: each entry
// holds the symbol and the length of its code, 0 where no code begins so.
class HuffmanCode
{
public:
    // False for lengths that give more codes than there is room for.
    bool build(const std::uint8_t *lengths, int count)
    {
        std::array<int, MaxBits + 1> perLength{};
        for (int symbol = 0; symbol < count; ++symbol)
            ++perLength[lengths[symbol]];
        // Length 0 marks a symbol that is not used, which must not take up a code.
        perLength[0] = 0;
        // Counts the codes still free at each length: three codes of 1 bit leave 2 - 3 = -1 and
        // are refused. Codes left over at the end are accepted, and decode() rejects them if they
        // turn up.
        int left = 1;
        for (int bits = 1; bits <= MaxBits; ++bits) {
            left = left * 2 - perLength[bits];
            if (left < 0)
                return false;
        }
        // The first code of each length. Lengths 2, 1, 3, 3 give 0 for 1 bit, 10 for 2 bits and
        // 110 for 3 bits; symbols of equal length then take consecutive codes in symbol order.
        std::array<std::uint32_t, MaxBits + 1> next{};
        std::uint32_t code = 0;
        for (int bits = 1; bits <= MaxBits; ++bits) {
            code = (code + std::uint32_t(perLength[bits - 1])) << 1;
            next[bits] = code;
        }
        m_entries.assign(Window, 0);
        for (int symbol = 0; symbol < count; ++symbol) {
            const int bits = lengths[symbol];
            if (bits == 0)
                continue;
            // Codes are stored first bit first: the lookup index is the code reversed.
            std::uint32_t reversed = 0;
            for (std::uint32_t c = next[bits]++, i = 0; i < std::uint32_t(bits); ++i, c >>= 1)
                reversed = reversed << 1 | (c & 1);
            // The bits above the code may be anything, so every index that ends in it gets the
            // entry: a 3-bit code fills 32768 / 8 = 4096 places. The low 4 bits of an entry hold
            // the length, which is at most 15.
            for (std::size_t at = reversed; at < Window; at += std::size_t(1) << bits)
                m_entries[at] = std::uint16_t(symbol << 4 | bits);
        }
        return true;
    }

    // The next symbol: -1 when the data ran out, -2 for bits that are no code.
    int decode(BitReader &bits) const
    {
        // The result is ignored on purpose: near the end of the stream fewer than 15 bits may
        // still hold a whole code. The checks below on the length tell whether they do.
        bits.need(MaxBits);
        const int available = bits.available();
        const std::uint16_t entry = m_entries[bits.peek(available < MaxBits ? available : MaxBits)];
        const int length = entry & 0xF;
        if (length == 0)
            return available < MaxBits ? -1 : -2;
        if (length > available)
            return -1;
        bits.drop(length);
        return entry >> 4;
    }

private:
    std::vector<std::uint16_t> m_entries;
};

// The inflated bytes: the last window of them, for the copies that refer back,
// handed to the sink each time the window fills, with their checksum.
class Output
{
public:
    // Only a reference to the sink is kept, so the sink must outlive this object.
    explicit Output(const std::function<bool(const unsigned char *, std::size_t)> &sink)
        : m_sink(sink)
    {
    }

    bool put(unsigned char byte)
    {
        m_window[m_total & WindowMask] = byte;
        ++m_total;
        // Flushing hands the bytes on but leaves them in the window, where later copies still find
        // them until they are overwritten.
        return (m_total & WindowMask) != 0 || flush(Window);
    }

    // Copies length bytes from distance back; false for a distance before the start.
    bool copy(std::size_t distance, std::size_t length)
    {
        if (distance > m_total)
            return false;
        // Going byte by byte lets a copy overlap its own output: distance 1 and length 5 repeat
        // the last byte five times. At distance 32768 each byte is read from the very slot it is
        // then written to.
        for (std::size_t i = 0; i < length; ++i) {
            if (!put(m_window[(m_total - distance) & WindowMask]))
                return false;
        }
        return true;
    }

    // Hands over what came after the last full window. The sink is called even when that is 0
    // bytes.
    bool finish() { return flush(m_total & WindowMask); }
    bool refused() const { return m_refused; }
    std::uint32_t adler() const { return m_b << 16 | m_a; }

private:
    bool flush(std::size_t count)
    {
        // Sums kept below 2^32 by taking them modulo every 5552 bytes, as zlib does.
        constexpr std::uint32_t Modulus = 65521;
        // Each flush starts at the beginning of the window, as the one before ended on a full
        // window. The checksum therefore covers only bytes that have been flushed.
        for (std::size_t at = 0; at < count;) {
            const std::size_t end = std::min(count, at + 5552);
            for (; at < end; ++at) {
                m_a += m_window[at];
                m_b += m_a;
            }
            m_a %= Modulus;
            m_b %= Modulus;
        }
        m_refused = !m_sink(m_window.data(), count);
        return !m_refused;
    }

    const std::function<bool(const unsigned char *, std::size_t)> &m_sink;
    std::array<unsigned char, Window> m_window{};
    std::uint64_t m_total = 0;
    std::uint32_t m_a = 1;
    std::uint32_t m_b = 0;
    bool m_refused = false;
};

// Reads one stream's header, blocks and checksum.
class Inflater
{
public:
    Inflater(std::string_view stream, const std::function<bool(const unsigned char *, std::size_t)> &sink)
        : m_bits(stream), m_output(sink)
    {
    }

    InflateEnd run()
    {
        std::uint32_t header = 0;
        std::uint32_t flags = 0;
        if (!m_bits.read(8, header) || !m_bits.read(8, flags))
            return InflateEnd::CutShort;
        // Deflate with a window of at most 32 KB, no preset dictionary, and the header's check.
        if ((header & 0xF) != 8 || (header >> 4) > 7 || (flags & 0x20) || (header << 8 | flags) % 31 != 0)
            return InflateEnd::Damaged;
        std::uint32_t last = 0;
        do {
            std::uint32_t type = 0;
            if (!m_bits.read(1, last) || !m_bits.read(2, type))
                return InflateEnd::CutShort;
            InflateEnd end = InflateEnd::Whole;
            if (type == 0)
                end = stored();
            else if (type == 1)
                end = fixed();
            else if (type == 2)
                end = dynamic();
            else
                end = InflateEnd::Damaged;
            // A block reports a failed write in its own way, so a refusal by the sink is looked up
            // here and takes precedence.
            if (end != InflateEnd::Whole)
                return m_output.refused() ? InflateEnd::Refused : end;
        } while (!last);
        // The last bytes must be flushed before adler() is compared, or they would be missing from
        // the sum.
        if (!m_output.finish())
            return InflateEnd::Refused;
        m_bits.toByteBoundary();
        std::uint32_t checksum = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint32_t byte = 0;
            if (!m_bits.read(8, byte))
                return InflateEnd::CutShort;
            // Unlike the fields inside the blocks, the checksum is stored with its highest byte
            // first.
            checksum = checksum << 8 | byte;
        }
        return checksum == m_output.adler() ? InflateEnd::Whole : InflateEnd::Damaged;
    }

private:
    InflateEnd stored()
    {
        m_bits.toByteBoundary();
        std::uint32_t length = 0;
        std::uint32_t complement = 0;
        if (!m_bits.read(16, length) || !m_bits.read(16, complement))
            return InflateEnd::CutShort;
        // The length is followed by its complement as a check: 0x0005 goes with 0xFFFA. A length
        // of 0 is valid and writes nothing.
        if ((length ^ 0xFFFF) != complement)
            return InflateEnd::Damaged;
        for (std::uint32_t i = 0; i < length; ++i) {
            std::uint32_t byte = 0;
            if (!m_bits.read(8, byte))
                return InflateEnd::CutShort;
            if (!m_output.put(static_cast<unsigned char>(byte)))
                return InflateEnd::Refused;
        }
        return InflateEnd::Whole;
    }

    InflateEnd fixed()
    {
        // Built once, on first use, and shared by all later streams. Symbols 286 and 287 are
        // needed to give the other codes their right values, though codes() refuses them as
        // lengths. Of the 32 distance patterns of 5 bits, two stay without a code and decode as
        // damaged.
        static const std::pair<HuffmanCode, HuffmanCode> fixedCodes = [] {
            std::array<std::uint8_t, 288> literals{};
            for (std::size_t symbol = 0; symbol < literals.size(); ++symbol)
                literals[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
            std::array<std::uint8_t, 30> distances{};
            distances.fill(5);
            std::pair<HuffmanCode, HuffmanCode> built;
            built.first.build(literals.data(), int(literals.size()));
            built.second.build(distances.data(), int(distances.size()));
            return built;
        }();
        return codes(fixedCodes.first, fixedCodes.second);
    }

    InflateEnd dynamic()
    {
        std::uint32_t literalCount = 0;
        std::uint32_t distanceCount = 0;
        std::uint32_t lengthCount = 0;
        if (!m_bits.read(5, literalCount) || !m_bits.read(5, distanceCount) || !m_bits.read(4, lengthCount))
            return InflateEnd::CutShort;
        literalCount += 257;
        distanceCount += 1;
        lengthCount += 4;
        // The 5-bit fields could give up to 288 and 32, more than there are valid symbols and more
        // than the lengths array below can hold.
        if (literalCount > 286 || distanceCount > 30)
            return InflateEnd::Damaged;
        constexpr std::array<std::uint8_t, 19> Order = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5,
                                                        11, 4,  12, 3, 13, 2, 14, 1, 15};
        // Lengths the stream leaves out at the end of the order stay 0, meaning unused.
        std::array<std::uint8_t, 19> lengthLengths{};
        for (std::uint32_t i = 0; i < lengthCount; ++i) {
            std::uint32_t bits = 0;
            if (!m_bits.read(3, bits))
                return InflateEnd::CutShort;
            lengthLengths[Order[i]] = std::uint8_t(bits);
        }
        HuffmanCode lengthCode;
        if (!lengthCode.build(lengthLengths.data(), int(lengthLengths.size())))
            return InflateEnd::Damaged;
        std::array<std::uint8_t, 286 + 30> lengths{};
        // Both sets of lengths are read as one run, because a repeat may begin among the literals
        // and go on into the distances.
        for (std::uint32_t at = 0; at < literalCount + distanceCount;) {
            const int symbol = lengthCode.decode(m_bits);
            if (symbol < 0)
                return symbol == -1 ? InflateEnd::CutShort : InflateEnd::Damaged;
            if (symbol < 16) {
                lengths[at++] = std::uint8_t(symbol);
                continue;
            }
            std::uint32_t repeat = 0;
            std::uint8_t value = 0;
            // Symbol 16 repeats the previous length 3 to 6 times, which needs a previous one; 17
            // writes 3 to 10 zeros and 18 writes 11 to 138.
            if (symbol == 16) {
                if (at == 0)
                    return InflateEnd::Damaged;
                value = lengths[at - 1];
                if (!m_bits.read(2, repeat))
                    return InflateEnd::CutShort;
                repeat += 3;
            } else if (!m_bits.read(symbol == 17 ? 3 : 7, repeat)) {
                return InflateEnd::CutShort;
            } else {
                repeat += symbol == 17 ? 3 : 11;
            }
            // Tested before anything is written, which keeps the repeat inside the array.
            if (at + repeat > literalCount + distanceCount)
                return InflateEnd::Damaged;
            for (; repeat > 0; --repeat)
                lengths[at++] = value;
        }
        // A block without the code that ends it could never end.
        if (lengths[256] == 0)
            return InflateEnd::Damaged;
        HuffmanCode literals;
        HuffmanCode distances;
        // The distance lengths start right after the literals that were read, not at a fixed
        // place. If they are all 0 the build still succeeds, as a block of literals alone needs no
        // distances.
        if (!literals.build(lengths.data(), int(literalCount))
            || !distances.build(lengths.data() + literalCount, int(distanceCount)))
            return InflateEnd::Damaged;
        return codes(literals, distances);
    }

    InflateEnd codes(const HuffmanCode &literals, const HuffmanCode &distances)
    {
        while (true) {
            const int symbol = literals.decode(m_bits);
            if (symbol < 0)
                return symbol == -1 ? InflateEnd::CutShort : InflateEnd::Damaged;
            if (symbol < 256) {
                if (!m_output.put(static_cast<unsigned char>(symbol)))
                    return InflateEnd::Refused;
                continue;
            }
            if (symbol == 256)
                return InflateEnd::Whole;
            // Symbol 257 is the first length, while 256 has ended the block above.
            const std::size_t index = std::size_t(symbol - 257);
            if (index >= LengthBase.size())
                return InflateEnd::Damaged;
            std::uint32_t extra = 0;
            if (!m_bits.read(LengthExtra[index], extra))
                return InflateEnd::CutShort;
            const std::size_t length = LengthBase[index] + extra;
            const int code = distances.decode(m_bits);
            if (code < 0)
                return code == -1 ? InflateEnd::CutShort : InflateEnd::Damaged;
            if (std::size_t(code) >= DistanceBase.size())
                return InflateEnd::Damaged;
            // Codes without extra bits read 0 bits, which always succeeds and sets extra to 0,
            // clearing what the length left in it.
            if (!m_bits.read(DistanceExtra[std::size_t(code)], extra))
                return InflateEnd::CutShort;
            // copy() fails either because the sink refused or because the distance reaches before
            // the start of the output; refused() tells the two apart.
            if (!m_output.copy(DistanceBase[std::size_t(code)] + extra, length))
                return m_output.refused() ? InflateEnd::Refused : InflateEnd::Damaged;
        }
    }

    BitReader m_bits;
    Output m_output;
};

} // namespace

// The sink's pointer leads into the window, which later output overwrites, so a sink must use or
// copy the bytes before it returns; returning false stops the work. Bytes after the checksum are
// not looked at.
InflateEnd inflate(std::string_view stream, const std::function<bool(const unsigned char *, std::size_t)> &sink)
{
    return Inflater(stream, sink).run();
}

} // namespace forms
