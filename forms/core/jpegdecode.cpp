#include "jpegdecode.h"
#include "picturescale.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstring>
#include <span>

namespace forms {

namespace {

constexpr int BlockSide = 8;
constexpr int Coefficients = 64;
constexpr int MaxComponents = 4;
constexpr int MaxSampling = 4;
constexpr int MaxBlocksInMcu = 10;
// How many scans of a whole decode may read each block: the JPEG library's
// progressive files read it in six, and few files in more than a few dozen.
constexpr int MostScansOfEachBlock = 64;
constexpr int Tables = 4;
constexpr int LongestCode = 16;
// Codes up to this long are looked up at once; the longer ones are rare.
constexpr int LookupBits = 10;

constexpr unsigned Sof0 = 0xC0;
constexpr unsigned Sof2 = 0xC2;
constexpr unsigned Dht = 0xC4;
constexpr unsigned Rst0 = 0xD0;
constexpr unsigned Rst7 = 0xD7;
constexpr unsigned Soi = 0xD8;
constexpr unsigned Eoi = 0xD9;
constexpr unsigned Sos = 0xDA;
constexpr unsigned Dqt = 0xDB;
constexpr unsigned Dnl = 0xDC;
constexpr unsigned Dri = 0xDD;
constexpr unsigned App0 = 0xE0;
constexpr unsigned App14 = 0xEE;
constexpr unsigned App15 = 0xEF;
constexpr unsigned Com = 0xFE;
constexpr unsigned Tem = 0x01;

using Bytes = const unsigned char *;

// Where each coefficient of a block, in the order a file codes them, lies in
// the block's rows.
constexpr std::array<std::uint8_t, Coefficients> Natural = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The JPEG library's accurate integer inverse transform of a block, with its
// dequantisation, level shift and clamping, so that the levels come out as
// they are elsewhere. In 64 bits, as the library computes on this machine,
// so that no coefficient of a damaged file overflows.
void inverseTransform(const std::int16_t *block, const std::uint16_t *quant, std::uint8_t *out, std::size_t stride)
{
    using Wide = std::int64_t;
    constexpr int ConstBits = 13;
    constexpr int Pass1Bits = 2;
    constexpr Wide Fix0298631336 = 2446;
    constexpr Wide Fix0390180644 = 3196;
    constexpr Wide Fix0541196100 = 4433;
    constexpr Wide Fix0765366865 = 6270;
    constexpr Wide Fix0899976223 = 7373;
    constexpr Wide Fix1175875602 = 9633;
    constexpr Wide Fix1501321110 = 12299;
    constexpr Wide Fix1847759065 = 15137;
    constexpr Wide Fix1961570560 = 16069;
    constexpr Wide Fix2053119869 = 16819;
    constexpr Wide Fix2562915447 = 20995;
    constexpr Wide Fix3072711026 = 25172;
    const auto descale = [](Wide value, int bits) { return (value + (Wide(1) << (bits - 1))) >> bits; };

    // Both passes share the even and odd parts; the columns keep Pass1Bits more.
    struct Parts
    {
        Wide tmp10, tmp11, tmp12, tmp13, tmp0, tmp1, tmp2, tmp3;
    };
    const auto parts = [](Wide in0, Wide in1, Wide in2, Wide in3, Wide in4, Wide in5, Wide in6, Wide in7) {
        Parts p{};
        Wide z1 = (in2 + in6) * Fix0541196100;
        const Wide even2 = z1 + in6 * -Fix1847759065;
        const Wide even3 = z1 + in2 * Fix0765366865;
        const Wide even0 = (in0 + in4) * (Wide(1) << ConstBits);
        const Wide even1 = (in0 - in4) * (Wide(1) << ConstBits);
        p.tmp10 = even0 + even3;
        p.tmp13 = even0 - even3;
        p.tmp11 = even1 + even2;
        p.tmp12 = even1 - even2;
        Wide tmp0 = in7, tmp1 = in5, tmp2 = in3, tmp3 = in1;
        z1 = tmp0 + tmp3;
        Wide z2 = tmp1 + tmp2;
        Wide z3 = tmp0 + tmp2;
        Wide z4 = tmp1 + tmp3;
        const Wide z5 = (z3 + z4) * Fix1175875602;
        tmp0 *= Fix0298631336;
        tmp1 *= Fix2053119869;
        tmp2 *= Fix3072711026;
        tmp3 *= Fix1501321110;
        z1 *= -Fix0899976223;
        z2 *= -Fix2562915447;
        z3 = z3 * -Fix1961570560 + z5;
        z4 = z4 * -Fix0390180644 + z5;
        p.tmp0 = tmp0 + z1 + z3;
        p.tmp1 = tmp1 + z2 + z4;
        p.tmp2 = tmp2 + z2 + z3;
        p.tmp3 = tmp3 + z1 + z4;
        return p;
    };

    std::array<Wide, Coefficients> work;
    for (int column = 0; column < BlockSide; ++column) {
        const std::int16_t *in = block + column;
        const std::uint16_t *q = quant + column;
        const auto at = [in, q](int row) { return Wide(in[row * BlockSide]) * q[row * BlockSide]; };
        Wide *ws = work.data() + column;
        if (in[8] == 0 && in[16] == 0 && in[24] == 0 && in[32] == 0 && in[40] == 0 && in[48] == 0 && in[56] == 0) {
            const Wide dc = at(0) * (1 << Pass1Bits);
            for (int row = 0; row < BlockSide; ++row)
                ws[row * BlockSide] = dc;
            continue;
        }
        const Parts p = parts(at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7));
        constexpr int Bits = ConstBits - Pass1Bits;
        ws[0] = descale(p.tmp10 + p.tmp3, Bits);
        ws[56] = descale(p.tmp10 - p.tmp3, Bits);
        ws[8] = descale(p.tmp11 + p.tmp2, Bits);
        ws[48] = descale(p.tmp11 - p.tmp2, Bits);
        ws[16] = descale(p.tmp12 + p.tmp1, Bits);
        ws[40] = descale(p.tmp12 - p.tmp1, Bits);
        ws[24] = descale(p.tmp13 + p.tmp0, Bits);
        ws[32] = descale(p.tmp13 - p.tmp0, Bits);
    }
    const auto level = [](Wide value) { return std::uint8_t(std::clamp<Wide>(value + 128, 0, 255)); };
    for (int row = 0; row < BlockSide; ++row, out += stride) {
        const Wide *ws = work.data() + row * BlockSide;
        constexpr int Bits = ConstBits + Pass1Bits + 3;
        if (ws[1] == 0 && ws[2] == 0 && ws[3] == 0 && ws[4] == 0 && ws[5] == 0 && ws[6] == 0 && ws[7] == 0) {
            std::memset(out, level(descale(ws[0], Pass1Bits + 3)), BlockSide);
            continue;
        }
        const Parts p = parts(ws[0], ws[1], ws[2], ws[3], ws[4], ws[5], ws[6], ws[7]);
        out[0] = level(descale(p.tmp10 + p.tmp3, Bits));
        out[7] = level(descale(p.tmp10 - p.tmp3, Bits));
        out[1] = level(descale(p.tmp11 + p.tmp2, Bits));
        out[6] = level(descale(p.tmp11 - p.tmp2, Bits));
        out[2] = level(descale(p.tmp12 + p.tmp1, Bits));
        out[5] = level(descale(p.tmp12 - p.tmp1, Bits));
        out[3] = level(descale(p.tmp13 + p.tmp0, Bits));
        out[4] = level(descale(p.tmp13 - p.tmp0, Bits));
    }
}

unsigned bigEndian16(Bytes at)
{
    return unsigned(at[0]) << 8 | at[1];
}

std::uint64_t byteSwapped(std::uint64_t word)
{
    word = (word & 0x00FF00FF00FF00FFu) << 8 | (word >> 8 & 0x00FF00FF00FF00FFu);
    word = (word & 0x0000FFFF0000FFFFu) << 16 | (word >> 16 & 0x0000FFFF0000FFFFu);
    return word << 32 | word >> 32;
}

// Where the marker after the given place begins, as the JPEG library finds
// it: bytes before it that are no marker are passed over, a stuffed FF 00
// among them, and so are fill bytes of FF. Null when the file ends first.
Bytes nextMarker(Bytes at, Bytes end)
{
    while (at != end) {
        at = static_cast<Bytes>(std::memchr(at, 0xFF, std::size_t(end - at)));
        if (!at)
            return nullptr;
        Bytes code = at + 1;
        while (code != end && *code == 0xFF)
            ++code;
        if (code == end)
            return nullptr;
        if (*code != 0)
            return code - 1;
        at = code + 1;
    }
    return nullptr;
}

// The bits of a scan's entropy-coded data, first bit highest, its stuffed
// bytes removed. At a marker or the end of the file the data ends and zero
// bits follow, counted, so that a block decoded from them is known.
class ScanBits
{
public:
    ScanBits(Bytes at, Bytes end)
        : m_at(at), m_end(end)
    {
    }

    // At least 32 bits in hand: a code and the bits of its value.
    void fill()
    {
        if (m_count < 32 && !fillFast())
            *this = filledSlowly(*this);
    }

    std::uint32_t peek(int count) const { return std::uint32_t(m_buffer >> (64 - count)); }
    void drop(int count)
    {
        m_buffer <<= count;
        m_count -= count;
    }
    std::uint32_t take(int count)
    {
        const std::uint32_t value = peek(count);
        drop(count);
        return value;
    }

    // Whether a bit from past the end of the data was taken.
    bool overrun() const { return m_count < m_padding; }
    // Where the file goes on: the marker that ended the data, or the first byte not read.
    Bytes position() const { return m_stop ? m_stop : m_at; }

    // Goes on after a restart marker: what was left of the bits is fill.
    void restart(Bytes at)
    {
        m_at = at;
        m_stop = nullptr;
        m_buffer = 0;
        m_count = 0;
        m_padding = 0;
    }

private:
    // Eight bytes at once where none is FF, which only a stuffed byte or a
    // marker begins with.
    bool fillFast()
    {
        if (m_stop || m_end - m_at < 8)
            return false;
        std::uint64_t word = 0;
        std::memcpy(&word, m_at, sizeof word);
        if constexpr (std::endian::native == std::endian::little)
            word = byteSwapped(word);
        if (((~word - 0x0101010101010101u) & word & 0x8080808080808080u) != 0)
            return false;
        const int bytes = (63 - m_count) / 8;
        m_buffer |= word >> (64 - 8 * bytes) << (64 - 8 * bytes - m_count);
        m_at += bytes;
        m_count += 8 * bytes;
        return true;
    }

    // A byte at a time. Taken and given by value, so that the bits of the
    // decoding loops stay in registers rather than in memory this could reach.
    static ScanBits filledSlowly(ScanBits bits)
    {
        while (bits.m_count <= 56) {
            std::uint64_t byte = 0;
            if (bits.m_stop) {
                bits.m_padding += 8;
            } else if (bits.m_at == bits.m_end) {
                bits.m_stop = bits.m_end;
                bits.m_padding += 8;
            } else if (*bits.m_at != 0xFF) {
                byte = *bits.m_at++;
            } else {
                Bytes next = bits.m_at + 1;
                while (next != bits.m_end && *next == 0xFF)
                    ++next;
                if (next != bits.m_end && *next == 0) {
                    byte = 0xFF;
                    bits.m_at = next + 1;
                } else {
                    bits.m_stop = bits.m_at;
                    bits.m_padding += 8;
                }
            }
            bits.m_buffer |= byte << (56 - bits.m_count);
            bits.m_count += 8;
        }
        return bits;
    }

    Bytes m_at;
    Bytes m_end;
    Bytes m_stop = nullptr;
    std::uint64_t m_buffer = 0;
    int m_count = 0;
    int m_padding = 0;
};

// The value of a coefficient from its size category and bits.
int extend(std::uint32_t bits, int size)
{
    return bits < (1u << (size - 1)) ? int(bits) - (1 << size) + 1 : int(bits);
}

// One Huffman table of a DHT segment. Short codes are looked up by the next
// LookupBits bits at once: the symbol and the code's length, and for the AC
// coefficients, which are read only to be passed over, how many bits the code
// and its value take and how far along the block they go.
class HuffmanTable
{
public:
    // False for counts that give more codes than there is room for, the code
    // of all ones included, as the JPEG library refuses them.
    bool build(Bytes counts, Bytes symbols)
    {
        m_lookup.fill(0);
        m_skip.fill(0);
        int code = 0;
        int index = 0;
        for (int length = 1; length <= LongestCode; ++length) {
            const int count = counts[length - 1];
            m_offset[std::size_t(length)] = index - code;
            for (int i = 0; i < count; ++i, ++index, ++code) {
                if (code >= (1 << length) - 1)
                    return false;
                const unsigned symbol = symbols[index];
                m_symbols[std::size_t(index)] = std::uint8_t(symbol);
                if (length > LookupBits)
                    continue;
                const unsigned run = symbol >> 4;
                const unsigned size = symbol & 15;
                const unsigned advance = size != 0 ? run + 1 : run == 15 ? 16 : Coefficients;
                const int shift = LookupBits - length;
                for (int at = code << shift; at < (code + 1) << shift; ++at) {
                    m_lookup[std::size_t(at)] = std::uint16_t(unsigned(length) << 8 | symbol);
                    m_skip[std::size_t(at)] = std::uint16_t(advance << 8 | (unsigned(length) + size));
                }
            }
            m_maxCode[std::size_t(length)] = count > 0 ? code - 1 : -1;
            code <<= 1;
        }
        m_dcSymbolsFit = std::all_of(m_symbols.begin(), m_symbols.begin() + index,
                                     [](std::uint8_t symbol) { return symbol <= 15; });
        m_defined = true;
        return true;
    }

    bool defined() const { return m_defined; }
    // Whether every symbol is a size the DC coefficients can take.
    bool dcSymbolsFit() const { return m_dcSymbolsFit; }

    // The next symbol, the bits filled; -1 for bits that are no code.
    int decode(ScanBits &bits) const
    {
        const std::uint16_t entry = m_lookup[bits.peek(LookupBits)];
        if (entry != 0) {
            bits.drop(entry >> 8);
            return entry & 0xFF;
        }
        return decodeLong(bits);
    }

    // Passes over the AC coefficients of a block; false at bits that are no code.
    bool skipCoefficients(ScanBits &bits) const
    {
        for (int k = 1; k < Coefficients;) {
            bits.fill();
            const std::uint16_t step = m_skip[bits.peek(LookupBits)];
            if (step != 0) {
                bits.drop(step & 0xFF);
                k += step >> 8;
                continue;
            }
            const int symbol = decodeLong(bits);
            if (symbol < 0)
                return false;
            const int run = symbol >> 4;
            const int size = symbol & 15;
            if (size != 0) {
                bits.drop(size);
                k += run + 1;
            } else if (run == 15) {
                k += 16;
            } else {
                break;
            }
        }
        return true;
    }

private:
    int decodeLong(ScanBits &bits) const
    {
        const std::uint32_t next = bits.peek(LongestCode);
        for (int length = LookupBits + 1; length <= LongestCode; ++length) {
            const auto code = std::int32_t(next >> (LongestCode - length));
            if (code <= m_maxCode[std::size_t(length)]) {
                bits.drop(length);
                return m_symbols[std::size_t(code + m_offset[std::size_t(length)])];
            }
        }
        return -1;
    }

    std::array<std::uint16_t, 1 << LookupBits> m_lookup{}; // length << 8 | symbol; 0 for no code this short
    std::array<std::uint16_t, 1 << LookupBits> m_skip{};   // advance << 8 | bits; 0 likewise
    std::array<std::int32_t, LongestCode + 1> m_maxCode{};
    std::array<std::int32_t, LongestCode + 1> m_offset{};
    std::array<std::uint8_t, 256> m_symbols{};
    bool m_dcSymbolsFit = false;
    bool m_defined = false;
};

struct Component
{
    int id = 0;
    int h = 1;
    int v = 1;
    int quantTable = 0;
    bool quantLatched = false; // its table is taken at the first scan of the component
    std::array<std::uint16_t, Coefficients> quant{};
    Size blocks;    // that a scan of this component alone covers
    int stride = 0; // blocks in a row of coefficients: whole MCUs
    // Of an eighth, each block's DC coefficient; of a whole decode, each
    // block's 64, in the blocks' rows that are held.
    std::vector<std::int16_t> coefficients;
    int predictor = 0;
    const HuffmanTable *dcTable = nullptr;
    const HuffmanTable *acTable = nullptr;
    // Of a whole decode: the bit of each coefficient that its scans have
    // come down to, -1 before its first scan.
    std::array<std::int8_t, Coefficients> approximation;
    Size samples;                    // the component's own size, as the library rounds it
    std::vector<std::uint8_t> plane; // three MCU rows of samples, in turn
};

enum class ColourSpace { Grey, YCbCr, Rgb, Cmyk, Ycck };

// The colour conversion of JFIF, in the JPEG library's fixed point, so that
// the levels come out as the other platforms' decoders give them.
struct YccTables
{
    std::array<int, 256> crToR{};
    std::array<int, 256> cbToB{};
    std::array<std::int32_t, 256> crToG{};
    std::array<std::int32_t, 256> cbToG{};

    YccTables()
    {
        constexpr int Scale = 16;
        constexpr std::int32_t Half = 1 << (Scale - 1);
        const auto fixed = [](double value) { return std::int32_t(value * (1 << Scale) + 0.5); };
        for (int i = 0; i < 256; ++i) {
            const int x = i - 128;
            crToR[std::size_t(i)] = (fixed(1.40200) * x + Half) >> Scale;
            cbToB[std::size_t(i)] = (fixed(1.77200) * x + Half) >> Scale;
            crToG[std::size_t(i)] = -fixed(0.71414) * x;
            cbToG[std::size_t(i)] = -fixed(0.34414) * x + Half;
        }
    }

    std::array<int, 3> rgb(int y, int cb, int cr) const
    {
        const auto clamp = [](int level) { return std::clamp(level, 0, 255); };
        return {clamp(y + crToR[std::size_t(cr)]),
                clamp(y + ((cbToG[std::size_t(cb)] + crToG[std::size_t(cr)]) >> 16)),
                clamp(y + cbToB[std::size_t(cb)])};
    }
};

std::uint32_t opaque(int r, int g, int b)
{
    return 0xFF000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

// A row of pixels from the levels of each component along it. Adobe's CMYK
// files store their inks inverted, full ink as 0.
void colourRow(ColourSpace space, bool adobe, const std::uint8_t *const *levels, int width, std::uint32_t *out)
{
    static const YccTables ycc;
    const auto light = [adobe](int ink) { return adobe ? ink : 255 - ink; };
    const std::uint8_t *first = levels[0];
    switch (space) {
    case ColourSpace::Grey:
        for (int x = 0; x < width; ++x)
            out[x] = opaque(first[x], first[x], first[x]);
        break;
    case ColourSpace::Rgb:
        for (int x = 0; x < width; ++x)
            out[x] = opaque(first[x], levels[1][x], levels[2][x]);
        break;
    case ColourSpace::YCbCr:
        for (int x = 0; x < width; ++x) {
            const auto [r, g, b] = ycc.rgb(first[x], levels[1][x], levels[2][x]);
            out[x] = opaque(r, g, b);
        }
        break;
    case ColourSpace::Cmyk:
    case ColourSpace::Ycck:
        for (int x = 0; x < width; ++x) {
            std::array<int, 3> inks{first[x], levels[1][x], levels[2][x]};
            if (space == ColourSpace::Ycck) {
                // The colours of inverted inks, as the library turns them back into inks.
                inks = ycc.rgb(inks[0], inks[1], inks[2]);
                for (int &ink : inks)
                    ink = 255 - ink;
            }
            const int k = light(levels[3][x]);
            out[x] = opaque(light(inks[0]) * k / 255, light(inks[1]) * k / 255, light(inks[2]) * k / 255);
        }
        break;
    }
}

// Reads a file's segments in order, decoding its scans into each component's
// blocks, then makes the pixels of them: of an eighth, from the blocks' DC
// coefficients alone; of the whole picture, a row of MCUs at a time, as soon
// as a file of one scan has decoded it, else once every scan is read.
class JpegDecoder
{
public:
    // Without rows, the decoder makes an eighth.
    JpegDecoder(std::string_view file, JpegRows *rows)
        : m_begin(reinterpret_cast<Bytes>(file.data())), m_end(m_begin + file.size()), m_rows(rows),
          m_blockSize(rows ? Coefficients : 1)
    {
    }

    JpegOutcome decodeEighth(std::vector<std::uint32_t> &pixels, Size &size)
    {
        const JpegOutcome outcome = readSegments();
        if (outcome == JpegOutcome::Decoded)
            paint(pixels, size);
        return outcome;
    }

    JpegOutcome decodeWhole()
    {
        const JpegOutcome outcome = readSegments();
        if (outcome != JpegOutcome::Decoded || m_streamed)
            return outcome;
        startOutput();
        for (int y = 0; y < m_mcus.height; ++y)
            outputMcuRow(y, y);
        finishOutput();
        return JpegOutcome::Decoded;
    }

private:
    JpegOutcome readSegments()
    {
        if (m_end - m_begin < 2 || m_begin[0] != 0xFF || m_begin[1] != Soi)
            return JpegOutcome::Damaged;
        Bytes at = m_begin + 2;
        bool scanned = false;
        while (true) {
            const Bytes marker = nextMarker(at, m_end);
            // A file that ends without its end marker ends with what it holds.
            if (!marker)
                break;
            const unsigned code = marker[1];
            at = marker + 2;
            if (code == Eoi)
                break;
            if (code == Soi)
                return JpegOutcome::Damaged;
            if ((code >= Rst0 && code <= Rst7) || code == Tem)
                continue;
            if (m_end - at < 2 || bigEndian16(at) < 2 || std::size_t(m_end - at) < bigEndian16(at))
                return JpegOutcome::Damaged;
            const Bytes segment = at + 2;
            const std::size_t length = bigEndian16(at) - 2;
            at = segment + length;
            JpegOutcome outcome = JpegOutcome::Decoded;
            if (code >= Sof0 && code <= Sof2)
                outcome = readFrame(segment, length, code == Sof2);
            else if (code > Sof2 && code <= 0xCF && code != Dht)
                outcome = JpegOutcome::Unsupported; // lossless, hierarchical, arithmetic
            else if (code == Dht)
                outcome = readHuffmanTables(segment, length);
            else if (code == Dqt)
                outcome = readQuantTables(segment, length);
            else if (code == Dri)
                outcome = readRestartInterval(segment, length);
            else if (code == App0)
                m_jfif = m_jfif || (length >= 14 && std::string_view(reinterpret_cast<const char *>(segment), 5)
                                                         == std::string_view("JFIF\0", 5));
            else if (code == App14)
                readAdobe(segment, length);
            else if (code == Sos) {
                outcome = readScan(segment, length, at);
                scanned = true;
            } else if (!(code > App0 && code <= App15) && code != Com && code != Dnl)
                outcome = JpegOutcome::Unsupported; // markers of extensions the library refuses too
            if (outcome != JpegOutcome::Decoded)
                return outcome;
        }
        return scanned ? JpegOutcome::Decoded : JpegOutcome::Damaged;
    }

    JpegOutcome readFrame(Bytes segment, std::size_t length, bool progressive)
    {
        if (!m_components.empty() || length < 6)
            return JpegOutcome::Damaged;
        if (segment[0] != 8)
            return JpegOutcome::Unsupported;
        m_progressive = progressive;
        m_size = {int(bigEndian16(segment + 3)), int(bigEndian16(segment + 1))};
        const int count = segment[5];
        // A height of 0 waits for a DNL segment, which few decoders read.
        if (m_size.height == 0 || count == 2 || count > MaxComponents)
            return JpegOutcome::Unsupported;
        if (m_size.width == 0 || count == 0 || length != 6 + 3 * std::size_t(count))
            return JpegOutcome::Damaged;
        int hMax = 1;
        int vMax = 1;
        m_components.resize(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            const Bytes stored = segment + 6 + 3 * i;
            Component &component = m_components[std::size_t(i)];
            component.id = stored[0];
            component.h = stored[1] >> 4;
            component.v = stored[1] & 15;
            component.quantTable = stored[2];
            if (component.h < 1 || component.h > MaxSampling || component.v < 1 || component.v > MaxSampling
                || component.quantTable >= Tables)
                return JpegOutcome::Damaged;
            hMax = std::max(hMax, component.h);
            vMax = std::max(vMax, component.v);
        }
        m_mcus = {(m_size.width + BlockSide * hMax - 1) / (BlockSide * hMax),
                  (m_size.height + BlockSide * vMax - 1) / (BlockSide * vMax)};
        if (!withinBudget(eighthSize()))
            return JpegOutcome::Unsupported;
        std::int64_t coded = 0;
        for (Component &component : m_components) {
            // Between sampling factors that do not divide, a block's pixels would not be whole.
            if (hMax % component.h != 0 || vMax % component.v != 0)
                return JpegOutcome::Unsupported;
            component.blocks = {(m_size.width * component.h + BlockSide * hMax - 1) / (BlockSide * hMax),
                                (m_size.height * component.v + BlockSide * vMax - 1) / (BlockSide * vMax)};
            component.stride = m_mcus.width * component.h;
            coded += std::int64_t(component.blocks.width) * component.blocks.height;
        }
        // Each block takes at least a bit of a scan: a header that claims
        // more is refused before its blocks are allocated.
        if (coded > 8 * (m_end - m_begin))
            return JpegOutcome::Damaged;
        m_blocksCoded = coded;
        // A progressive file's every coefficient is held until its last scan.
        if (m_rows && progressive && !coefficientsFit())
            return JpegOutcome::Unsupported;
        m_hMax = hMax;
        m_vMax = vMax;
        for (Component &component : m_components) {
            component.approximation.fill(-1);
            component.samples = {int((std::int64_t(m_size.width) * component.h + hMax - 1) / hMax),
                                 int((std::int64_t(m_size.height) * component.v + vMax - 1) / vMax)};
            if (!m_rows)
                component.coefficients.assign(heldCoefficients(component, m_mcus.height), 0);
        }
        return JpegOutcome::Decoded;
    }

    JpegOutcome readQuantTables(Bytes segment, std::size_t length)
    {
        for (std::size_t at = 0; at < length;) {
            const int precision = segment[at] >> 4;
            const int table = segment[at] & 15;
            if (table >= Tables)
                return JpegOutcome::Damaged;
            const std::size_t size = Coefficients * (precision != 0 ? 2 : 1);
            // The JPEG library takes a table cut short, the rest of it 1s.
            if (length - at < 1 + (precision != 0 ? 2 : 1))
                return JpegOutcome::Damaged;
            std::array<std::uint16_t, Coefficients> &quant = m_quant[std::size_t(table)];
            quant.fill(1);
            const std::size_t stored = std::min<std::size_t>(Coefficients, (length - at - 1) / (precision != 0 ? 2 : 1));
            for (std::size_t i = 0; i < stored; ++i) {
                const Bytes value = segment + at + 1 + i * (precision != 0 ? 2 : 1);
                quant[Natural[i]] = std::uint16_t(precision != 0 ? bigEndian16(value) : *value);
            }
            m_quantDefined[std::size_t(table)] = true;
            at += 1 + std::min(size, length - at - 1);
        }
        return JpegOutcome::Decoded;
    }

    JpegOutcome readHuffmanTables(Bytes segment, std::size_t length)
    {
        constexpr std::size_t Counts = LongestCode;
        for (std::size_t at = 0; at < length;) {
            if (length - at < 1 + Counts)
                return JpegOutcome::Damaged;
            const unsigned kind = segment[at] >> 4;
            const unsigned table = segment[at] & 15;
            const Bytes counts = segment + at + 1;
            std::size_t symbols = 0;
            for (std::size_t i = 0; i < Counts; ++i)
                symbols += counts[i];
            if (kind > 1 || table >= Tables || symbols > 256 || length - at - 1 - Counts < symbols)
                return JpegOutcome::Damaged;
            HuffmanTable &huffman = (kind == 0 ? m_dcTables : m_acTables)[table];
            if (!huffman.build(counts, counts + Counts))
                return JpegOutcome::Damaged;
            at += 1 + Counts + symbols;
        }
        return JpegOutcome::Decoded;
    }

    JpegOutcome readRestartInterval(Bytes segment, std::size_t length)
    {
        if (length != 2)
            return JpegOutcome::Damaged;
        m_restartInterval = int(bigEndian16(segment));
        return JpegOutcome::Decoded;
    }

    void readAdobe(Bytes segment, std::size_t length)
    {
        constexpr std::size_t AdobeLength = 12;
        if (length >= AdobeLength && std::string_view(reinterpret_cast<const char *>(segment), 5) == "Adobe") {
            m_adobe = true;
            m_adobeTransform = segment[11];
        }
    }

    // Reads a scan's header and its data: of an eighth, a sequential scan's
    // blocks whole, a progressive one's DC scans, and past the AC scans to the
    // next marker; of a whole decode, every scan. at is where the data
    // begins, and where the file goes on after it.
    JpegOutcome readScan(Bytes segment, std::size_t length, Bytes &at)
    {
        if (m_components.empty() || length < 1)
            return JpegOutcome::Damaged;
        const int count = segment[0];
        if (count < 1 || count > MaxComponents || length != 4 + 2 * std::size_t(count))
            return JpegOutcome::Damaged;
        std::array<Component *, MaxComponents> scan{};
        int blocksInMcu = 0;
        for (int i = 0; i < count; ++i) {
            const int id = segment[1 + 2 * i];
            const auto found = std::find_if(m_components.begin(), m_components.end(),
                                            [id](const Component &component) { return component.id == id; });
            if (found == m_components.end() || std::find(scan.begin(), scan.begin() + i, &*found) != scan.begin() + i)
                return JpegOutcome::Damaged;
            const unsigned tables = segment[2 + 2 * i];
            if ((tables >> 4) >= Tables || (tables & 15) >= Tables)
                return JpegOutcome::Damaged;
            found->dcTable = &m_dcTables[tables >> 4];
            found->acTable = &m_acTables[tables & 15];
            scan[std::size_t(i)] = &*found;
            blocksInMcu += found->h * found->v;
        }
        const Bytes progression = segment + 1 + 2 * count;
        const int start = progression[0];
        const int end = progression[1];
        const int high = progression[2] >> 4;
        const int low = progression[2] & 15;
        if (count > 1 && blocksInMcu > MaxBlocksInMcu)
            return JpegOutcome::Damaged;
        if (m_progressive) {
            const bool valid = (start == 0 ? end == 0 : start <= end && end < Coefficients && count == 1)
                && (high == 0 || low == high - 1) && low <= 13;
            if (!valid)
                return JpegOutcome::Damaged;
        }
        for (int i = 0; i < count; ++i) {
            Component &component = *scan[std::size_t(i)];
            if (!component.quantLatched) {
                if (!m_quantDefined[std::size_t(component.quantTable)])
                    return JpegOutcome::Damaged;
                component.quant = m_quant[std::size_t(component.quantTable)];
                component.quantLatched = true;
            }
        }
        if (m_rows && m_streamed) {
            // After the scan that made the picture, another is passed over.
            at = skipScan(at);
            return JpegOutcome::Decoded;
        }
        if (m_rows && m_progressive) {
            // Each scan takes its coefficients down from the bit the last one left them at.
            for (int i = 0; i < count; ++i) {
                std::array<std::int8_t, Coefficients> &approximation = scan[std::size_t(i)]->approximation;
                for (int k = start; k <= end; ++k) {
                    if (high != (approximation[std::size_t(k)] < 0 ? 0 : approximation[std::size_t(k)])
                        || (high != 0 && approximation[std::size_t(k)] < 0))
                        return JpegOutcome::Damaged;
                    approximation[std::size_t(k)] = std::int8_t(low);
                }
            }
        }
        if (!m_rows && m_progressive && start != 0) {
            at = skipScan(at);
            return JpegOutcome::Decoded;
        }
        for (int i = 0; i < count; ++i) {
            const Component &component = *scan[std::size_t(i)];
            const bool needsDc = !m_progressive || high == 0;
            const bool needsAc = !m_progressive || start != 0;
            if ((needsDc && !component.dcTable->defined()) || (needsAc && !component.acTable->defined()))
                return JpegOutcome::Unsupported;
            if (needsDc && !component.dcTable->dcSymbolsFit())
                return JpegOutcome::Damaged;
        }
        const std::span<Component *const> components(scan.data(), std::size_t(count));
        if (m_rows)
            return readWholeScan(components, at, start, end, high, low);
        if (!m_progressive) {
            return decodeScan(components, at, [](ScanBits &bits, Component &component, std::int16_t *block) {
                return decodeDc(bits, component, block, 0) && component.acTable->skipCoefficients(bits);
            });
        }
        if (high == 0) {
            return decodeScan(components, at, [low](ScanBits &bits, Component &component, std::int16_t *block) {
                return decodeDc(bits, component, block, low);
            });
        }
        return decodeScan(components, at, [low](ScanBits &bits, Component &, std::int16_t *block) {
            return refineDc(bits, block, low);
        });
    }

    // A bit more of a progressive file's DC coefficient.
    static bool refineDc(ScanBits &bits, std::int16_t *block, int low)
    {
        bits.fill();
        if (bits.take(1) != 0)
            block[0] = std::int16_t(block[0] | (1 << low));
        return true;
    }

    // A scan of the whole decode: a sequential file's first scan of every
    // component streams its rows; any other scan goes into the coefficients
    // held for the end.
    JpegOutcome readWholeScan(std::span<Component *const> components, Bytes &at, int start, int end, int high, int low)
    {
        // Scans of few bits can each cover every block, in runs of blocks
        // with nothing more in their band: no more are read than a file of
        // that many blocks would take.
        std::int64_t blocksInMcu = 0;
        for (const Component *component : components)
            blocksInMcu += component->h * component->v;
        m_blocksScanned += components.size() == 1
            ? std::int64_t(components[0]->blocks.width) * components[0]->blocks.height
            : std::int64_t(m_mcus.width) * m_mcus.height * blocksInMcu;
        if (m_blocksScanned > MostScansOfEachBlock * m_blocksCoded)
            return JpegOutcome::Unsupported;
        if (!m_held) {
            m_held = true;
            m_streaming = !m_progressive && components.size() == m_components.size()
                && (components.size() > 1 || (m_hMax == 1 && m_vMax == 1));
            if (!m_streaming && !coefficientsFit())
                return JpegOutcome::Unsupported;
            for (Component &component : m_components)
                component.coefficients.assign(heldCoefficients(component, m_streaming ? 1 : m_mcus.height), 0);
        }
        if (m_streaming) {
            startOutput();
            const auto block = [](ScanBits &bits, Component &component, std::int16_t *coefficients) {
                return decodeDc(bits, component, coefficients, 0) && decodeAc(bits, *component.acTable, coefficients);
            };
            const JpegOutcome outcome = decodeScan(components, at, block, [this](int y) {
                outputMcuRow(y, 0);
                for (Component &component : m_components)
                    std::fill(component.coefficients.begin(), component.coefficients.end(), std::int16_t(0));
            });
            if (outcome != JpegOutcome::Decoded)
                return outcome;
            finishOutput();
            m_streamed = true;
            return outcome;
        }
        if (!m_progressive) {
            return decodeScan(components, at, [](ScanBits &bits, Component &component, std::int16_t *block) {
                return decodeDc(bits, component, block, 0) && decodeAc(bits, *component.acTable, block);
            });
        }
        if (start == 0 && high == 0) {
            return decodeScan(components, at, [low](ScanBits &bits, Component &component, std::int16_t *block) {
                return decodeDc(bits, component, block, low);
            });
        }
        if (start == 0)
            return decodeScan(components, at, [low](ScanBits &bits, Component &, std::int16_t *block) {
            return refineDc(bits, block, low);
        });
        if (high == 0) {
            return decodeScan(components, at, [this, start, end, low](ScanBits &bits, Component &component,
                                                                      std::int16_t *block) {
                return firstAc(bits, *component.acTable, block, start, end, low);
            });
        }
        return decodeScan(components, at, [this, start, end, low](ScanBits &bits, Component &component,
                                                                  std::int16_t *block) {
            return refineAc(bits, *component.acTable, block, start, end, low);
        });
    }

    // A sequential block's AC coefficients.
    static bool decodeAc(ScanBits &bits, const HuffmanTable &table, std::int16_t *block)
    {
        for (int k = 1; k < Coefficients;) {
            bits.fill();
            const int symbol = table.decode(bits);
            if (symbol < 0)
                return false;
            const int run = symbol >> 4;
            const int size = symbol & 15;
            if (size != 0) {
                k += run;
                if (k >= Coefficients)
                    return false;
                block[Natural[std::size_t(k)]] = std::int16_t(extend(bits.take(size), size));
                ++k;
            } else if (run == 15) {
                k += 16;
            } else {
                break;
            }
        }
        return true;
    }

    // A progressive block's first scan of a band of AC coefficients, or its
    // part of a run of blocks with none.
    bool firstAc(ScanBits &bits, const HuffmanTable &table, std::int16_t *block, int start, int end, int low)
    {
        if (m_endOfBandRun > 0) {
            --m_endOfBandRun;
            return true;
        }
        for (int k = start; k <= end; ++k) {
            bits.fill();
            const int symbol = table.decode(bits);
            if (symbol < 0)
                return false;
            const int run = symbol >> 4;
            const int size = symbol & 15;
            if (size != 0) {
                k += run;
                if (k >= Coefficients)
                    return false;
                block[Natural[std::size_t(k)]] = std::int16_t(std::uint32_t(extend(bits.take(size), size)) << low);
            } else if (run == 15) {
                k += 15;
            } else {
                m_endOfBandRun = (1 << run) - 1;
                if (run != 0)
                    m_endOfBandRun += int(bits.take(run));
                break;
            }
        }
        return true;
    }

    // A progressive block's refinement of a band of AC coefficients by one
    // bit: a bit for each coefficient already known, and new coefficients of
    // that bit alone among the zeros.
    bool refineAc(ScanBits &bits, const HuffmanTable &table, std::int16_t *block, int start, int end, int low)
    {
        const int plus = 1 << low;
        const int minus = -plus;
        const auto refine = [&bits, plus, minus](std::int16_t &coefficient) {
            bits.fill();
            if (bits.take(1) != 0 && (coefficient & plus) == 0)
                coefficient = std::int16_t(coefficient + (coefficient >= 0 ? plus : minus));
        };
        int k = start;
        if (m_endOfBandRun == 0) {
            for (; k <= end; ++k) {
                bits.fill();
                const int symbol = table.decode(bits);
                if (symbol < 0)
                    return false;
                int run = symbol >> 4;
                int value = 0;
                if ((symbol & 15) != 0) {
                    // Any size but 1 is wrong; the library reads it as 1, and so does this.
                    value = bits.take(1) != 0 ? plus : minus;
                } else if (run != 15) {
                    m_endOfBandRun = 1 << run;
                    if (run != 0)
                        m_endOfBandRun += int(bits.take(run));
                    break;
                }
                for (; k <= end; ++k) {
                    std::int16_t &coefficient = block[Natural[std::size_t(k)]];
                    if (coefficient != 0)
                        refine(coefficient);
                    else if (--run < 0)
                        break;
                }
                if (value != 0) {
                    if (k >= Coefficients)
                        return false;
                    block[Natural[std::size_t(k)]] = std::int16_t(value);
                }
            }
        }
        if (m_endOfBandRun > 0) {
            for (; k <= end; ++k) {
                std::int16_t &coefficient = block[Natural[std::size_t(k)]];
                if (coefficient != 0)
                    refine(coefficient);
            }
            --m_endOfBandRun;
        }
        return true;
    }

    // A DC coefficient: the difference from the last one of its component,
    // shifted by a progressive scan's successive approximation.
    static bool decodeDc(ScanBits &bits, Component &component, std::int16_t *block, int shift)
    {
        bits.fill();
        const int size = component.dcTable->decode(bits);
        if (size < 0)
            return false;
        if (size != 0) {
            const int difference = extend(bits.take(size), size);
            // As the JPEG library, a sum that would overflow is no picture.
            if ((component.predictor >= 0 && difference > INT_MAX - component.predictor)
                || (component.predictor < 0 && difference < INT_MIN - component.predictor))
                return false;
            component.predictor += difference;
        }
        block[0] = std::int16_t(std::uint32_t(component.predictor) << shift);
        return true;
    }

    // Decodes every block of a scan, MCU by MCU, through the restart markers.
    // After each row of MCUs, rowDone is told which.
    template <class DecodeBlock, class RowDone = void (*)(int)>
    JpegOutcome decodeScan(std::span<Component *const> components, Bytes &at, DecodeBlock decodeBlock,
                           RowDone rowDone = [](int) {})
    {
        // A scan of one component covers its blocks one at a time, in its own rows.
        const bool single = components.size() == 1;
        const Size mcus = single ? components[0]->blocks : m_mcus;
        ScanBits bits(at, m_end);
        for (Component *component : components)
            component->predictor = 0;
        m_endOfBandRun = 0;
        const std::size_t blockSize = m_blockSize;
        int untilRestart = m_restartInterval;
        unsigned restart = 0;
        for (int y = 0; y < mcus.height; ++y) {
            for (int x = 0; x < mcus.width; ++x) {
                if (m_restartInterval != 0 && untilRestart-- == 0) {
                    const Bytes marker = nextMarker(bits.position(), m_end);
                    if (!marker || marker[1] != Rst0 + restart)
                        return JpegOutcome::Damaged;
                    restart = (restart + 1) & 7;
                    bits.restart(marker + 2);
                    for (Component *component : components)
                        component->predictor = 0;
                    m_endOfBandRun = 0;
                    untilRestart = m_restartInterval - 1;
                }
                for (Component *component : components) {
                    const int h = single ? 1 : component->h;
                    const int v = single ? 1 : component->v;
                    // Streamed, only the row of MCUs being decoded is held.
                    const int heldRow = m_streaming ? 0 : y;
                    std::int16_t *row = component->coefficients.data()
                        + (std::size_t(heldRow * v) * std::size_t(component->stride) + std::size_t(x * h)) * blockSize;
                    for (int j = 0; j < v; ++j, row += std::size_t(component->stride) * blockSize) {
                        for (int i = 0; i < h; ++i) {
                            if (!decodeBlock(bits, *component, row + std::size_t(i) * blockSize))
                                return JpegOutcome::Damaged;
                        }
                    }
                }
                if (bits.overrun())
                    return JpegOutcome::Damaged;
            }
            rowDone(y);
        }
        at = bits.position();
        return JpegOutcome::Decoded;
    }

    // Past a scan's data to the marker that ends it, restart markers inside it passed over.
    Bytes skipScan(Bytes at) const
    {
        while (const Bytes marker = nextMarker(at, m_end)) {
            if (marker[1] < Rst0 || marker[1] > Rst7)
                return marker;
            at = marker + 2;
        }
        return m_end;
    }

    Size eighthSize() const
    {
        return {(m_size.width + BlockSide - 1) / BlockSide, (m_size.height + BlockSide - 1) / BlockSide};
    }

    // How the components make colours, as the JPEG library tells it from the
    // markers and, failing them, the components' names.
    ColourSpace colourSpace() const
    {
        switch (m_components.size()) {
        case 1:
            return ColourSpace::Grey;
        case 3:
            if (m_jfif)
                return ColourSpace::YCbCr;
            if (m_adobe)
                return m_adobeTransform == 0 ? ColourSpace::Rgb : ColourSpace::YCbCr;
            return m_components[0].id == 'R' && m_components[1].id == 'G' && m_components[2].id == 'B'
                ? ColourSpace::Rgb
                : ColourSpace::YCbCr;
        default:
            return m_adobe && m_adobeTransform != 0 ? ColourSpace::Ycck : ColourSpace::Cmyk;
        }
    }

    // How many samples a side the JPEG library makes of a block of the
    // component at an eighth of the picture's size: where the component is
    // sampled at a half or a quarter both ways it keeps that much of each
    // block, from its lowest AC coefficients, rather than one mean.
    int samplesPerBlock(const Component &component) const
    {
        int samples = 1;
        while (samples < BlockSide && m_hMax % (component.h * samples * 2) == 0
               && m_vMax % (component.v * samples * 2) == 0)
            samples *= 2;
        return samples;
    }

    // Where each pixel along a side takes a component's level from: its
    // block, and where the library would make more than one sample of the
    // block, the neighbouring block toward the sample, weighted in eighths by
    // how far the sample lies from the block's centre; at the picture's edge
    // the block inside, weighted negatively. Interpolating the means so
    // follows a gradient as the library's samples do, without the AC
    // coefficients.
    struct Tap
    {
        int block;
        int neighbour;
        int weight;
    };

    static std::vector<Tap> taps(int pixels, int across, int samples, int blocks)
    {
        std::vector<Tap> result(static_cast<std::size_t>(pixels));
        for (int x = 0; x < pixels; ++x) {
            const int block = x / across;
            const int sample = (x % across) * samples / across;
            const int offset = (2 * sample + 1 - samples) * 4 / samples;
            const int toward = block + (offset < 0 ? -1 : 1);
            if (blocks < 2)
                result[std::size_t(x)] = {block, block, 0};
            else if (toward < 0 || toward >= blocks) // past the edge: the gradient carried on
                result[std::size_t(x)] = {block, 2 * block - toward, -std::abs(offset)};
            else
                result[std::size_t(x)] = {block, toward, std::abs(offset)};
        }
        return result;
    }

    void paint(std::vector<std::uint32_t> &pixels, Size &size) const
    {
        size = eighthSize();
        pixels.assign(std::size_t(size.width) * std::size_t(size.height), 0);
        const ColourSpace space = colourSpace();
        const std::size_t count = m_components.size();
        std::vector<std::vector<Tap>> columns;
        std::vector<std::vector<Tap>> rows;
        for (const Component &component : m_components) {
            const int samples = samplesPerBlock(component);
            columns.push_back(taps(size.width, m_hMax / component.h, samples, component.blocks.width));
            rows.push_back(taps(size.height, m_vMax / component.v, samples, component.blocks.height));
        }
        std::vector<std::uint8_t> levels(std::size_t(size.width) * count);
        std::array<const std::uint8_t *, MaxComponents> lines{};
        for (std::size_t c = 0; c < count; ++c)
            lines[c] = levels.data() + c * std::size_t(size.width);
        for (int y = 0; y < size.height; ++y) {
            for (std::size_t c = 0; c < count; ++c) {
                const Component &component = m_components[c];
                const Tap &row = rows[c][std::size_t(y)];
                const std::int16_t *near = component.coefficients.data()
                    + std::size_t(row.block) * std::size_t(component.stride);
                const std::int16_t *far = component.coefficients.data()
                    + std::size_t(row.neighbour) * std::size_t(component.stride);
                const std::int64_t quant = component.quantLatched ? component.quant[0] : 0;
                std::uint8_t *level = levels.data() + c * std::size_t(size.width);
                for (int x = 0; x < size.width; ++x) {
                    const Tap &column = columns[c][std::size_t(x)];
                    const std::int64_t sum = ((near[column.block] * (8 - column.weight)
                                               + near[column.neighbour] * column.weight)
                                                  * (8 - row.weight)
                                              + (far[column.block] * (8 - column.weight)
                                                 + far[column.neighbour] * column.weight)
                                                  * row.weight)
                        * quant;
                    // A block's mean, rounded as the library's 1 x 1 inverse transform rounds it.
                    const std::int64_t mean = (sum + 256) >> 9;
                    level[x] = std::uint8_t(std::clamp<std::int64_t>(mean + 128, 0, 255));
                }
            }
            colourRow(space, m_adobe, lines.data(), size.width,
                      pixels.data() + std::size_t(y) * std::size_t(size.width));
        }
    }

    std::size_t heldCoefficients(const Component &component, int mcuRows) const
    {
        return std::size_t(component.stride) * std::size_t(mcuRows * component.v) * m_blockSize;
    }

    // Whether every coefficient of the picture, 16 bits each, fits the picture memory budget.
    bool coefficientsFit() const
    {
        std::int64_t bytes = 0;
        for (const Component &component : m_components) {
            bytes += std::int64_t(m_mcus.width) * component.h * m_mcus.height * component.v * Coefficients
                * std::int64_t(sizeof(std::int16_t));
        }
        return bytes <= PictureMemoryBudget;
    }

    // How a component's samples become the picture's, as the library's
    // default upsampling makes them: smoothly where a component is stored at
    // half the size one way or both (when it is more than two samples wide),
    // else each sample repeated.
    enum class Upsampling { Copy, Repeat, Across, Down, Both };

    Upsampling upsampling(const Component &component) const
    {
        const int across = m_hMax / component.h;
        const int down = m_vMax / component.v;
        if (across == 1 && down == 1)
            return Upsampling::Copy;
        if (across == 1 && down == 2)
            return Upsampling::Down;
        if (across == 2 && down <= 2 && component.samples.width > 2)
            return down == 1 ? Upsampling::Across : Upsampling::Both;
        return Upsampling::Repeat;
    }

    void startOutput()
    {
        if (!m_band.empty())
            return;
        for (Component &component : m_components) {
            component.plane.assign(std::size_t(component.stride) * BlockSide * std::size_t(3 * component.v * BlockSide),
                                   0);
        }
        m_band.assign(std::size_t(m_size.width) * std::size_t(m_vMax * BlockSide), 0);
        m_lines.assign(std::size_t(m_mcus.width * m_hMax * BlockSide) * m_components.size(), 0);
        m_rows->begin(m_size);
    }

    // A component's row of samples, of the three rows of MCUs held in turn.
    const std::uint8_t *sampleRow(const Component &component, int row) const
    {
        const int held = 3 * component.v * BlockSide;
        return component.plane.data() + std::size_t(row % held) * std::size_t(component.stride) * BlockSide;
    }

    // Transforms a row of MCUs into the components' samples, then hands on
    // the row before, whose smooth upsampling needed this one's first samples.
    void outputMcuRow(int y, int heldRow)
    {
        for (Component &component : m_components) {
            const std::size_t width = std::size_t(component.stride) * BlockSide;
            for (int j = 0; j < component.v; ++j) {
                const int blockRow = y * component.v + j;
                if (blockRow >= component.blocks.height)
                    break;
                const std::int16_t *block = component.coefficients.data()
                    + std::size_t(heldRow * component.v + j) * std::size_t(component.stride) * Coefficients;
                std::uint8_t *out = component.plane.data() + std::size_t(blockRow * BlockSide % (3 * component.v * BlockSide)) * width;
                for (int i = 0; i < component.blocks.width; ++i)
                    inverseTransform(block + std::size_t(i) * Coefficients, component.quant.data(),
                                     out + std::size_t(i) * BlockSide, width);
            }
        }
        if (y > 0)
            emitMcuRow(y - 1);
    }

    void finishOutput() { emitMcuRow(m_mcus.height - 1); }

    void emitMcuRow(int y)
    {
        const int first = y * m_vMax * BlockSide;
        const int last = std::min(m_size.height, first + m_vMax * BlockSide);
        const std::size_t lineSize = std::size_t(m_mcus.width * m_hMax * BlockSide);
        std::array<const std::uint8_t *, MaxComponents> lines{};
        const ColourSpace space = colourSpace();
        for (int row = first; row < last; ++row) {
            for (std::size_t c = 0; c < m_components.size(); ++c) {
                std::uint8_t *line = m_lines.data() + c * lineSize;
                upsample(m_components[c], row, line);
                lines[c] = line;
            }
            colourRow(space, m_adobe, lines.data(), m_size.width,
                      m_band.data() + std::size_t(row - first) * std::size_t(m_size.width));
        }
        m_rows->addRows(m_band.data(), last - first);
    }

    // A component's levels along a row of the picture.
    void upsample(const Component &component, int row, std::uint8_t *out) const
    {
        const int down = m_vMax / component.v;
        const int across = m_hMax / component.h;
        const int width = component.samples.width;
        const int source = row / down;
        const std::uint8_t *near = sampleRow(component, source);
        const Upsampling kind = upsampling(component);
        // Smoothly down, the row above or below weighs a quarter, the picture's edge repeated.
        const std::uint8_t *far = nullptr;
        if (kind == Upsampling::Down || kind == Upsampling::Both)
            far = sampleRow(component,
                            std::clamp(row % 2 == 0 ? source - 1 : source + 1, 0, component.samples.height - 1));
        switch (kind) {
        case Upsampling::Copy:
            std::memcpy(out, near, std::size_t(width));
            break;
        case Upsampling::Repeat:
            for (int x = 0; x < m_size.width; ++x)
                out[x] = near[x / across];
            break;
        case Upsampling::Down: {
            const int bias = row % 2 == 0 ? 1 : 2;
            for (int x = 0; x < width; ++x)
                out[x] = std::uint8_t((near[x] * 3 + far[x] + bias) >> 2);
            break;
        }
        case Upsampling::Across: {
            out[0] = near[0];
            out[1] = std::uint8_t((near[0] * 3 + near[1] + 2) >> 2);
            for (int x = 1; x < width - 1; ++x) {
                const int level = near[x] * 3;
                out[2 * x] = std::uint8_t((level + near[x - 1] + 1) >> 2);
                out[2 * x + 1] = std::uint8_t((level + near[x + 1] + 2) >> 2);
            }
            out[2 * width - 2] = std::uint8_t((near[width - 1] * 3 + near[width - 2] + 1) >> 2);
            out[2 * width - 1] = near[width - 1];
            break;
        }
        case Upsampling::Both: {
            int here = near[0] * 3 + far[0];
            int next = near[1] * 3 + far[1];
            out[0] = std::uint8_t((here * 4 + 8) >> 4);
            out[1] = std::uint8_t((here * 3 + next + 7) >> 4);
            for (int x = 1; x < width; ++x) {
                const int before = here;
                here = next;
                next = x + 1 < width ? near[x + 1] * 3 + far[x + 1] : here;
                out[2 * x] = std::uint8_t((here * 3 + before + 8) >> 4);
                out[2 * x + 1] = std::uint8_t(x + 1 < width ? (here * 3 + next + 7) >> 4 : (here * 4 + 7) >> 4);
            }
            break;
        }
        }
    }

    Bytes m_begin;
    Bytes m_end;
    JpegRows *m_rows;
    std::size_t m_blockSize;
    std::int64_t m_blocksCoded = 0;   // of every component, each once
    std::int64_t m_blocksScanned = 0; // by the whole decode's scans so far
    bool m_held = false;      // whether the whole decode's coefficients are allocated
    bool m_streaming = false; // whether they are one row of MCUs, handed on as it is decoded
    bool m_streamed = false;  // whether the picture has been handed on
    int m_endOfBandRun = 0;   // blocks left of a progressive scan's run with no more coefficients in the band
    std::vector<std::uint32_t> m_band;
    std::vector<std::uint8_t> m_lines;
    Size m_size;
    Size m_mcus;
    int m_hMax = 1;
    int m_vMax = 1;
    bool m_progressive = false;
    std::vector<Component> m_components;
    std::array<HuffmanTable, Tables> m_dcTables;
    std::array<HuffmanTable, Tables> m_acTables;
    std::array<std::array<std::uint16_t, Coefficients>, Tables> m_quant{};
    std::array<bool, Tables> m_quantDefined{};
    int m_restartInterval = 0;
    bool m_jfif = false;
    bool m_adobe = false;
    int m_adobeTransform = 0;
};

} // namespace

JpegOutcome decodeJpegEighth(std::string_view file, std::vector<std::uint32_t> &pixels, Size &size)
{
    pixels.clear();
    size = {};
    const JpegOutcome outcome = JpegDecoder(file, nullptr).decodeEighth(pixels, size);
    if (outcome != JpegOutcome::Decoded) {
        pixels.clear();
        size = {};
    }
    return outcome;
}

JpegOutcome decodeJpeg(std::string_view file, JpegRows &rows)
{
    return JpegDecoder(file, &rows).decodeWhole();
}

} // namespace forms
