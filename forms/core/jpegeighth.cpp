#include "jpegeighth.h"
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
    int quant = -1; // the DC quantiser, taken from its table at the first scan of the component
    Size blocks;    // that a scan of this component alone covers
    int stride = 0; // blocks in a row of dc: whole MCUs
    std::vector<std::int16_t> dc;
    int predictor = 0;
    const HuffmanTable *dcTable = nullptr;
    const HuffmanTable *acTable = nullptr;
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

// Reads a file's segments in order, decoding the DC coefficients of its scans
// into each component's blocks, then makes the pixels of them.
class EighthDecoder
{
public:
    explicit EighthDecoder(std::string_view file)
        : m_begin(reinterpret_cast<Bytes>(file.data())), m_end(m_begin + file.size())
    {
    }

    EighthOutcome run(std::vector<std::uint32_t> &pixels, Size &size)
    {
        if (m_end - m_begin < 2 || m_begin[0] != 0xFF || m_begin[1] != Soi)
            return EighthOutcome::Damaged;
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
                return EighthOutcome::Damaged;
            if ((code >= Rst0 && code <= Rst7) || code == Tem)
                continue;
            if (m_end - at < 2 || bigEndian16(at) < 2 || std::size_t(m_end - at) < bigEndian16(at))
                return EighthOutcome::Damaged;
            const Bytes segment = at + 2;
            const std::size_t length = bigEndian16(at) - 2;
            at = segment + length;
            EighthOutcome outcome = EighthOutcome::Decoded;
            if (code >= Sof0 && code <= Sof2)
                outcome = readFrame(segment, length, code == Sof2);
            else if (code > Sof2 && code <= 0xCF && code != Dht)
                outcome = EighthOutcome::Unsupported; // lossless, hierarchical, arithmetic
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
                outcome = EighthOutcome::Unsupported; // markers of extensions the library refuses too
            if (outcome != EighthOutcome::Decoded)
                return outcome;
        }
        if (!scanned)
            return EighthOutcome::Damaged;
        paint(pixels, size);
        return EighthOutcome::Decoded;
    }

private:
    EighthOutcome readFrame(Bytes segment, std::size_t length, bool progressive)
    {
        if (!m_components.empty() || length < 6)
            return EighthOutcome::Damaged;
        if (segment[0] != 8)
            return EighthOutcome::Unsupported;
        m_progressive = progressive;
        m_size = {int(bigEndian16(segment + 3)), int(bigEndian16(segment + 1))};
        const int count = segment[5];
        // A height of 0 waits for a DNL segment, which few decoders read.
        if (m_size.height == 0 || count == 2 || count > MaxComponents)
            return EighthOutcome::Unsupported;
        if (m_size.width == 0 || count == 0 || length != 6 + 3 * std::size_t(count))
            return EighthOutcome::Damaged;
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
                return EighthOutcome::Damaged;
            hMax = std::max(hMax, component.h);
            vMax = std::max(vMax, component.v);
        }
        m_mcus = {(m_size.width + BlockSide * hMax - 1) / (BlockSide * hMax),
                  (m_size.height + BlockSide * vMax - 1) / (BlockSide * vMax)};
        if (!withinBudget(eighthSize()))
            return EighthOutcome::Unsupported;
        std::int64_t coded = 0;
        for (Component &component : m_components) {
            // Between sampling factors that do not divide, a block's pixels would not be whole.
            if (hMax % component.h != 0 || vMax % component.v != 0)
                return EighthOutcome::Unsupported;
            component.blocks = {(m_size.width * component.h + BlockSide * hMax - 1) / (BlockSide * hMax),
                                (m_size.height * component.v + BlockSide * vMax - 1) / (BlockSide * vMax)};
            component.stride = m_mcus.width * component.h;
            coded += std::int64_t(component.blocks.width) * component.blocks.height;
        }
        // Each block takes at least a bit of a scan: a header that claims
        // more is refused before its blocks are allocated.
        if (coded > 8 * (m_end - m_begin))
            return EighthOutcome::Damaged;
        for (Component &component : m_components)
            component.dc.assign(std::size_t(component.stride) * std::size_t(m_mcus.height * component.v), 0);
        m_hMax = hMax;
        m_vMax = vMax;
        return EighthOutcome::Decoded;
    }

    EighthOutcome readQuantTables(Bytes segment, std::size_t length)
    {
        for (std::size_t at = 0; at < length;) {
            const int precision = segment[at] >> 4;
            const int table = segment[at] & 15;
            if (table >= Tables)
                return EighthOutcome::Damaged;
            const std::size_t size = Coefficients * (precision != 0 ? 2 : 1);
            // The JPEG library takes a table cut short, the rest of it 1s.
            if (length - at < 1 + (precision != 0 ? 2 : 1))
                return EighthOutcome::Damaged;
            m_quant[std::size_t(table)] = precision != 0 ? int(bigEndian16(segment + at + 1)) : segment[at + 1];
            m_quantDefined[std::size_t(table)] = true;
            at += 1 + std::min(size, length - at - 1);
        }
        return EighthOutcome::Decoded;
    }

    EighthOutcome readHuffmanTables(Bytes segment, std::size_t length)
    {
        constexpr std::size_t Counts = LongestCode;
        for (std::size_t at = 0; at < length;) {
            if (length - at < 1 + Counts)
                return EighthOutcome::Damaged;
            const unsigned kind = segment[at] >> 4;
            const unsigned table = segment[at] & 15;
            const Bytes counts = segment + at + 1;
            std::size_t symbols = 0;
            for (std::size_t i = 0; i < Counts; ++i)
                symbols += counts[i];
            if (kind > 1 || table >= Tables || symbols > 256 || length - at - 1 - Counts < symbols)
                return EighthOutcome::Damaged;
            HuffmanTable &huffman = (kind == 0 ? m_dcTables : m_acTables)[table];
            if (!huffman.build(counts, counts + Counts))
                return EighthOutcome::Damaged;
            at += 1 + Counts + symbols;
        }
        return EighthOutcome::Decoded;
    }

    EighthOutcome readRestartInterval(Bytes segment, std::size_t length)
    {
        if (length != 2)
            return EighthOutcome::Damaged;
        m_restartInterval = int(bigEndian16(segment));
        return EighthOutcome::Decoded;
    }

    void readAdobe(Bytes segment, std::size_t length)
    {
        constexpr std::size_t AdobeLength = 12;
        if (length >= AdobeLength && std::string_view(reinterpret_cast<const char *>(segment), 5) == "Adobe") {
            m_adobe = true;
            m_adobeTransform = segment[11];
        }
    }

    // Reads a scan's header and its data: a sequential scan's blocks whole, a
    // progressive one's DC scans, and past the AC scans to the next marker.
    // at is where the data begins, and where the file goes on after it.
    EighthOutcome readScan(Bytes segment, std::size_t length, Bytes &at)
    {
        if (m_components.empty() || length < 1)
            return EighthOutcome::Damaged;
        const int count = segment[0];
        if (count < 1 || count > MaxComponents || length != 4 + 2 * std::size_t(count))
            return EighthOutcome::Damaged;
        std::array<Component *, MaxComponents> scan{};
        int blocksInMcu = 0;
        for (int i = 0; i < count; ++i) {
            const int id = segment[1 + 2 * i];
            const auto found = std::find_if(m_components.begin(), m_components.end(),
                                            [id](const Component &component) { return component.id == id; });
            if (found == m_components.end() || std::find(scan.begin(), scan.begin() + i, &*found) != scan.begin() + i)
                return EighthOutcome::Damaged;
            const unsigned tables = segment[2 + 2 * i];
            if ((tables >> 4) >= Tables || (tables & 15) >= Tables)
                return EighthOutcome::Damaged;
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
            return EighthOutcome::Damaged;
        if (m_progressive) {
            const bool valid = (start == 0 ? end == 0 : start <= end && end < Coefficients && count == 1)
                && (high == 0 || low == high - 1) && low <= 13;
            if (!valid)
                return EighthOutcome::Damaged;
        }
        for (int i = 0; i < count; ++i) {
            Component &component = *scan[std::size_t(i)];
            if (component.quant < 0) {
                if (!m_quantDefined[std::size_t(component.quantTable)])
                    return EighthOutcome::Damaged;
                component.quant = m_quant[std::size_t(component.quantTable)];
            }
        }
        if (m_progressive && start != 0) {
            at = skipScan(at);
            return EighthOutcome::Decoded;
        }
        for (int i = 0; i < count; ++i) {
            const Component &component = *scan[std::size_t(i)];
            const bool needsDc = !m_progressive || high == 0;
            const bool needsAc = !m_progressive;
            if ((needsDc && !component.dcTable->defined()) || (needsAc && !component.acTable->defined()))
                return EighthOutcome::Unsupported;
            if (needsDc && !component.dcTable->dcSymbolsFit())
                return EighthOutcome::Damaged;
        }
        const std::span<Component *const> components(scan.data(), std::size_t(count));
        if (!m_progressive) {
            return decodeScan(components, at, [](ScanBits &bits, Component &component, std::int16_t &dc) {
                return decodeDc(bits, component, dc, 0) && component.acTable->skipCoefficients(bits);
            });
        }
        if (high == 0) {
            return decodeScan(components, at, [low](ScanBits &bits, Component &component, std::int16_t &dc) {
                return decodeDc(bits, component, dc, low);
            });
        }
        return decodeScan(components, at, [low](ScanBits &bits, Component &, std::int16_t &dc) {
            bits.fill();
            if (bits.take(1) != 0)
                dc = std::int16_t(dc | (1 << low));
            return true;
        });
    }

    // A DC coefficient: the difference from the last one of its component,
    // shifted by a progressive scan's successive approximation.
    static bool decodeDc(ScanBits &bits, Component &component, std::int16_t &dc, int shift)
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
        dc = std::int16_t(std::uint32_t(component.predictor) << shift);
        return true;
    }

    // Decodes every block of a scan, MCU by MCU, through the restart markers.
    template <class DecodeBlock>
    EighthOutcome decodeScan(std::span<Component *const> components, Bytes &at, DecodeBlock decodeBlock)
    {
        // A scan of one component covers its blocks one at a time, in its own rows.
        const bool single = components.size() == 1;
        const Size mcus = single ? components[0]->blocks : m_mcus;
        ScanBits bits(at, m_end);
        for (Component *component : components)
            component->predictor = 0;
        int untilRestart = m_restartInterval;
        unsigned restart = 0;
        for (int y = 0; y < mcus.height; ++y) {
            for (int x = 0; x < mcus.width; ++x) {
                if (m_restartInterval != 0 && untilRestart-- == 0) {
                    const Bytes marker = nextMarker(bits.position(), m_end);
                    if (!marker || marker[1] != Rst0 + restart)
                        return EighthOutcome::Damaged;
                    restart = (restart + 1) & 7;
                    bits.restart(marker + 2);
                    for (Component *component : components)
                        component->predictor = 0;
                    untilRestart = m_restartInterval - 1;
                }
                for (Component *component : components) {
                    const int h = single ? 1 : component->h;
                    const int v = single ? 1 : component->v;
                    std::int16_t *row = component->dc.data() + std::size_t(y * v) * std::size_t(component->stride)
                        + std::size_t(x * h);
                    for (int j = 0; j < v; ++j, row += component->stride) {
                        for (int i = 0; i < h; ++i) {
                            if (!decodeBlock(bits, *component, row[i]))
                                return EighthOutcome::Damaged;
                        }
                    }
                }
                if (bits.overrun())
                    return EighthOutcome::Damaged;
            }
        }
        at = bits.position();
        return EighthOutcome::Decoded;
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
        static const YccTables ycc;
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
        // Adobe's CMYK files store their inks inverted, full ink as 0.
        const auto light = [this](int ink) { return m_adobe ? ink : 255 - ink; };
        for (int y = 0; y < size.height; ++y) {
            for (std::size_t c = 0; c < count; ++c) {
                const Component &component = m_components[c];
                const Tap &row = rows[c][std::size_t(y)];
                const std::int16_t *near = component.dc.data() + std::size_t(row.block) * std::size_t(component.stride);
                const std::int16_t *far = component.dc.data()
                    + std::size_t(row.neighbour) * std::size_t(component.stride);
                const std::int64_t quant = std::max(component.quant, 0);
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
                    levels[std::size_t(x) * count + c] = std::uint8_t(std::clamp<std::int64_t>(mean + 128, 0, 255));
                }
            }
            std::uint32_t *out = pixels.data() + std::size_t(y) * std::size_t(size.width);
            for (int x = 0; x < size.width; ++x) {
                const std::uint8_t *level = levels.data() + std::size_t(x) * count;
                switch (space) {
                case ColourSpace::Grey:
                    out[x] = opaque(level[0], level[0], level[0]);
                    break;
                case ColourSpace::Rgb:
                    out[x] = opaque(level[0], level[1], level[2]);
                    break;
                case ColourSpace::YCbCr: {
                    const auto [r, g, b] = ycc.rgb(level[0], level[1], level[2]);
                    out[x] = opaque(r, g, b);
                    break;
                }
                case ColourSpace::Cmyk:
                case ColourSpace::Ycck: {
                    std::array<int, 3> inks{level[0], level[1], level[2]};
                    if (space == ColourSpace::Ycck) {
                        // The colours of inverted inks, as the library turns them back into inks.
                        inks = ycc.rgb(level[0], level[1], level[2]);
                        for (int &ink : inks)
                            ink = 255 - ink;
                    }
                    const int k = light(level[3]);
                    out[x] = opaque(light(inks[0]) * k / 255, light(inks[1]) * k / 255, light(inks[2]) * k / 255);
                    break;
                }
                }
            }
        }
    }

    Bytes m_begin;
    Bytes m_end;
    Size m_size;
    Size m_mcus;
    int m_hMax = 1;
    int m_vMax = 1;
    bool m_progressive = false;
    std::vector<Component> m_components;
    std::array<HuffmanTable, Tables> m_dcTables;
    std::array<HuffmanTable, Tables> m_acTables;
    std::array<int, Tables> m_quant{};
    std::array<bool, Tables> m_quantDefined{};
    int m_restartInterval = 0;
    bool m_jfif = false;
    bool m_adobe = false;
    int m_adobeTransform = 0;
};

} // namespace

EighthOutcome decodeJpegEighth(std::string_view file, std::vector<std::uint32_t> &pixels, Size &size)
{
    pixels.clear();
    size = {};
    const EighthOutcome outcome = EighthDecoder(file).run(pixels, size);
    if (outcome != EighthOutcome::Decoded) {
        pixels.clear();
        size = {};
    }
    return outcome;
}

} // namespace forms
