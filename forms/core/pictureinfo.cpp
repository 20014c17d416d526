#include "pictureinfo.h"
#include "bytereader.h"
#include "inflate.h"
#include "reporttext.h"
#include "runtimeerror.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

namespace forms {

namespace {

// An icon shown at its natural size is the image that fills the standard icon
// size best.
constexpr int IconSize = 32;

// A JPEG's pixels come in blocks of 8 by 8, each of which takes at least a bit
// of Huffman-coded data, however plain the picture.
constexpr int BlockSide = 8;
constexpr std::uint64_t BlocksPerByte = 8;

// A width or height stored in 32 bits; the formats allow no more than 31.
int side(std::uint32_t stored, const std::string &name)
{
    if (stored > std::uint32_t(INT32_MAX))
        refusePicture(ReportText::Damaged, name);
    return int(stored);
}

std::optional<PictureFormat> formatOf(const ByteReader &bytes)
{
    using namespace std::string_view_literals;
    if (bytes.startsWith("RIFF"sv) && bytes.has(0, 16) && bytes.text(8, 4) == "WEBP")
        return PictureFormat::WebP;
    if ((bytes.startsWith("II*\0"sv) || bytes.startsWith("MM\0*"sv)) && bytes.has(0, 8))
        return PictureFormat::Tiff;
    if (bytes.startsWith("\xFF\xD8\xFF"sv))
        return PictureFormat::Jpeg;
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"sv))
        return PictureFormat::Png;
    if (bytes.startsWith("GIF87a"sv) || bytes.startsWith("GIF89a"sv))
        return PictureFormat::Gif;
    if (bytes.startsWith("BM"sv) && bytes.has(0, 26))
        return PictureFormat::Bmp;
    // Icons, and cursors, which are icons with a hot spot.
    if ((bytes.startsWith("\0\0\1\0"sv) || bytes.startsWith("\0\0\2\0"sv)) && bytes.has(0, 6)
        && bytes.littleEndian16(4) > 0)
        return PictureFormat::Ico;
    return std::nullopt;
}

// Pictures that no backend decodes, by what their files start with: a
// message naming the format tells the user more than "not a picture".
std::string_view unsupportedFormatOf(const ByteReader &bytes)
{
    using namespace std::string_view_literals;
    struct Signature
    {
        std::size_t at;
        std::string_view bytes;
        std::string_view format;
    };
    constexpr Signature Signatures[] = {
        {0, "\x01\xDA"sv, "SGI"},
        {0, "8BPS"sv, "PSD"},
        {0, "\0\0\0\x0CjP  \r\n\x87\n"sv, "JPEG 2000"},
        {0, "\xFF\x4F\xFF\x51"sv, "JPEG 2000"},
        {0, "\xFF\x0A"sv, "JPEG XL"},
        {0, "\0\0\0\x0CJXL \r\n\x87\n"sv, "JPEG XL"},
        {4, "ftypavif"sv, "AVIF"},
        {4, "ftypavis"sv, "AVIF"},
        {4, "ftypheic"sv, "HEIF"},
        {4, "ftypheix"sv, "HEIF"},
        {4, "ftypmif1"sv, "HEIF"},
        {0, "icns"sv, "ICNS"},
        {0, "v/1\x01"sv, "OpenEXR"},
        {0, "qoif"sv, "QOI"},
        {0, "DDS "sv, "DDS"},
        {0, "\x59\xA6\x6A\x95"sv, "Sun raster"},
        {0, "/* XPM */"sv, "XPM"},
    };
    for (const Signature &signature : Signatures) {
        if (bytes.has(signature.at, signature.bytes.size())
            && bytes.text(signature.at, signature.bytes.size()) == signature.bytes)
            return signature.format;
    }
    // Netpbm's formats: "P" and the kind's digit, then white space.
    constexpr std::string_view Netpbm[] = {"PBM", "PGM", "PPM", "PBM", "PGM", "PPM", "PAM"};
    if (bytes.has(0, 3) && bytes.text(0, 1) == "P" && bytes.text(1, 1) >= "1" && bytes.text(1, 1) <= "7"
        && std::string_view(" \t\r\n").find(bytes.text(2, 1)) != std::string_view::npos)
        return Netpbm[bytes.text(1, 1)[0] - '1'];
    // An X bitmap is C source that defines its width first.
    if (bytes.startsWith("#define "sv)) {
        const std::string_view head = bytes.text(0, 256);
        if (head.substr(0, head.find('\n')).find("_width ") != std::string_view::npos)
            return "XBM";
    }
    return {};
}

void checkCost(PictureFormat format, const PictureFrame &frame, const std::string &name);

// The checksum of PNG chunks (CRC-32, as zlib computes it).
std::uint32_t crc32(std::string_view data)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : data)
        c = table[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The rows of a PNG's image data, each a filter byte and its pixels' bytes,
// pass by pass for an interlaced one. Its stream must hold every row, each
// filter one that exists; what may follow the last row is passed over, as
// decoders pass over it.
class PngRows
{
public:
    PngRows(std::uint32_t width, std::uint32_t height, int bitsPerPixel, bool interlaced)
    {
        struct Pass
        {
            std::uint32_t x, y, dx, dy;
        };
        constexpr Pass Adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        constexpr Pass Whole[] = {{0, 0, 1, 1}};
        for (const Pass &pass : interlaced ? std::span<const Pass>(Adam7) : std::span<const Pass>(Whole)) {
            const std::uint64_t columns = width > pass.x ? (width - pass.x + pass.dx - 1) / pass.dx : 0;
            const std::uint64_t rows = height > pass.y ? (height - pass.y + pass.dy - 1) / pass.dy : 0;
            if (columns > 0 && rows > 0)
                m_passes.push_back({rows, 1 + (columns * std::uint64_t(bitsPerPixel) + 7) / 8});
        }
    }

    // Takes the next inflated bytes; false at a filter byte of no filter.
    bool take(const unsigned char *data, std::size_t count)
    {
        while (count > 0 && m_pass < m_passes.size()) {
            const PassRows &pass = m_passes[m_pass];
            constexpr unsigned char Filters = 5;
            if (m_inRow == 0 && data[0] >= Filters)
                return false;
            const std::size_t step = std::size_t(std::min<std::uint64_t>(count, pass.rowBytes - m_inRow));
            data += step;
            count -= step;
            m_inRow += step;
            if (m_inRow == pass.rowBytes) {
                m_inRow = 0;
                if (++m_row == pass.rows) {
                    m_row = 0;
                    ++m_pass;
                }
            }
        }
        return true;
    }

    bool complete() const { return m_pass == m_passes.size(); }

private:
    struct PassRows
    {
        std::uint64_t rows;
        std::uint64_t rowBytes;
    };
    std::vector<PassRows> m_passes;
    std::size_t m_pass = 0;
    std::uint64_t m_row = 0;
    std::uint64_t m_inRow = 0;
};

// The bits of a pixel of a PNG's colour type and depth, 0 for a pair that
// does not exist.
int pngPixelBits(std::uint32_t colourType, std::uint32_t depth)
{
    const auto depthIn = [depth](std::initializer_list<std::uint32_t> depths) {
        return std::find(depths.begin(), depths.end(), depth) != depths.end();
    };
    switch (colourType) {
    case 0: // grey
        return depthIn({1, 2, 4, 8, 16}) ? int(depth) : 0;
    case 2: // RGB
        return depthIn({8, 16}) ? 3 * int(depth) : 0;
    case 3: // palette
        return depthIn({1, 2, 4, 8}) ? int(depth) : 0;
    case 4: // grey and alpha
        return depthIn({8, 16}) ? 2 * int(depth) : 0;
    case 6: // RGBA
        return depthIn({8, 16}) ? 4 * int(depth) : 0;
    default:
        return 0;
    }
}

// A PNG is a chain of chunks up to its end chunk, each giving its own length.
// A decoder allocates what a chunk claims before it reads it, so a few bytes
// claiming a gigabyte would take that much memory before they were refused.
// A critical chunk (its type capitalised) whose checksum fails is damaged;
// some decoders would show it anyway, others not. An ancillary one is left to
// the decoder, which passes over it. The image data is inflated here, once
// for every platform: some decoders would show a stream whose checksum fails,
// or fill in missing rows, where others refuse them.
PictureFrame inspectPng(const ByteReader &bytes, const std::string &name)
{
    constexpr std::size_t Signature = 8;
    constexpr std::size_t ChunkFrame = 12; // length, type and checksum
    PictureFrame frame;
    int pixelBits = 0;
    bool interlaced = false;
    bool palette = false;
    bool paletteGiven = false;
    std::string imageData;
    std::size_t at = Signature;
    while (bytes.has(at, ChunkFrame)) {
        const std::uint32_t length = bytes.bigEndian32(at);
        if (!bytes.has(at + ChunkFrame, length))
            refusePicture(ReportText::CutShort, name);
        const std::string_view type = bytes.text(at + 4, 4);
        const bool critical = type[0] >= 'A' && type[0] <= 'Z';
        if (critical && crc32(bytes.text(at + 4, 4 + length)) != bytes.bigEndian32(at + 8 + length))
            refusePicture(ReportText::Damaged, name);
        if (at == Signature) {
            constexpr std::uint32_t HeaderLength = 13;
            if (type != "IHDR" || length != HeaderLength)
                refusePicture(ReportText::Damaged, name);
            frame.width = side(bytes.bigEndian32(at + 8), name);
            frame.height = side(bytes.bigEndian32(at + 12), name);
            const std::uint32_t colourType = bytes.byte(at + 17);
            pixelBits = pngPixelBits(colourType, bytes.byte(at + 16));
            // Deflate, adaptive filters and no interlacing or Adam7: the only
            // methods there are.
            if (pixelBits == 0 || bytes.byte(at + 18) != 0 || bytes.byte(at + 19) != 0 || bytes.byte(at + 20) > 1)
                refusePicture(ReportText::Damaged, name);
            interlaced = bytes.byte(at + 20) == 1;
            palette = colourType == 3;
        }
        if (type == "PLTE")
            paletteGiven = true;
        if (type == "IDAT")
            imageData += bytes.text(at + 8, length);
        if (type == "IEND") {
            if (imageData.empty() || (palette && !paletteGiven))
                refusePicture(ReportText::Damaged, name);
            checkCost(PictureFormat::Png, frame, name);
            PngRows rows(std::uint32_t(frame.width), std::uint32_t(frame.height), pixelBits, interlaced);
            const InflateEnd end = inflate(imageData, [&rows](const unsigned char *data, std::size_t count) {
                return rows.take(data, count);
            });
            if (end != InflateEnd::Whole || !rows.complete())
                refusePicture(ReportText::Damaged, name);
            return frame;
        }
        at += ChunkFrame + length;
    }
    refusePicture(ReportText::CutShort, name);
}

// Whether a JPEG's scans and the segments between them, from the given place
// on, run up to its end-of-image marker. In a scan's coded data a 0xFF byte is
// followed by 0 or is a restart marker; any other marker begins a segment that
// gives its own length, whose bytes may hold anything, the marker's included.
// A progressive JPEG cut short in a later scan is whole to the eye, blurred,
// only this tells.
bool reachesEnd(const ByteReader &bytes, std::string_view data, std::size_t at)
{
    while (true) {
        const std::size_t found = data.find('\xFF', at);
        if (found == std::string_view::npos || !bytes.has(found, 2))
            return false;
        const std::uint32_t marker = bytes.byte(found + 1);
        if (marker == 0xD9)
            return true;
        const bool alone = marker == 0x00 || marker == 0x01 || marker == 0xFF || marker == 0xD8
            || (marker >= 0xD0 && marker <= 0xD7);
        if (alone) {
            // A fill byte may stand before the next marker: look again from it.
            at = found + (marker == 0xFF ? 1 : 2);
            continue;
        }
        if (!bytes.has(found + 2, 2) || !bytes.has(found + 2, bytes.bigEndian16(found + 2)))
            return false;
        at = found + 2 + std::max<std::uint32_t>(2, bytes.bigEndian16(found + 2));
    }
}

// A JPEG's segments up to its first scan give its size; a JPEG cut short
// would still decode, its missing part filled in grey, and only the end-of-image
// marker after the last scan shows that the file is whole.
PictureFrame inspectJpeg(const ByteReader &bytes, std::string_view data, const std::string &name)
{
    std::optional<PictureFrame> frame;
    bool huffman = true;
    std::size_t at = 2;
    while (true) {
        // Stray bytes and fill bytes may stand before a marker; decoders pass over them.
        while (bytes.has(at, 2) && (bytes.byte(at) != 0xFF || bytes.byte(at + 1) == 0xFF))
            ++at;
        if (!bytes.has(at, 4))
            refusePicture(ReportText::CutShort, name);
        const std::uint32_t marker = bytes.byte(at + 1);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2; // a marker without a segment
            continue;
        }
        const std::uint32_t length = bytes.bigEndian16(at + 2);
        if (length < 2)
            refusePicture(ReportText::Damaged, name);
        if (!bytes.has(at + 2, length))
            refusePicture(ReportText::CutShort, name);
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
            && marker != 0xCC;
        if (startOfFrame && !frame) {
            if (length < 7)
                refusePicture(ReportText::Damaged, name);
            frame = PictureFrame{int(bytes.bigEndian16(at + 7)), int(bytes.bigEndian16(at + 5)), 0};
            huffman = marker < 0xC9; // from SOF9 on, arithmetic coding, which has no such bound
        }
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    if (!frame)
        refusePicture(ReportText::Damaged, name);
    if (!reachesEnd(bytes, data, at + 2 + bytes.bigEndian16(at + 2)))
        refusePicture(ReportText::CutShort, name);
    // A header that claims more pixels than the data could hold: refused
    // before a decoder allocates them.
    const std::uint64_t blocks = std::uint64_t((frame->width + BlockSide - 1) / BlockSide)
        * std::uint64_t((frame->height + BlockSide - 1) / BlockSide);
    if (huffman && bytes.size() - at < blocks / BlocksPerByte)
        refusePicture(ReportText::CutShort, name);
    return *frame;
}

PictureFrame inspectGif(const ByteReader &bytes, const std::string &name)
{
    if (!bytes.has(0, 13))
        refusePicture(ReportText::CutShort, name);
    return {int(bytes.littleEndian16(6)), int(bytes.littleEndian16(8)), 0};
}

PictureFrame inspectBmp(const ByteReader &bytes, const std::string &name)
{
    const std::uint32_t header = bytes.littleEndian32(14);
    if (header == 12) // the oldest header, with 16-bit sizes
        return {int(bytes.littleEndian16(18)), int(bytes.littleEndian16(20)), 0};
    if (!bytes.has(14, 12) || header < 16)
        refusePicture(header < 16 ? ReportText::Damaged : ReportText::CutShort, name);
    // A negative height stores the rows top down.
    const auto width = std::int32_t(bytes.littleEndian32(18));
    const auto height = std::int32_t(bytes.littleEndian32(22));
    if (width <= 0 || height == INT32_MIN)
        refusePicture(ReportText::Damaged, name);
    return {int(width), int(std::abs(height)), 0};
}

// The canvas of a WebP, from whichever of its three kinds of first chunk.
PictureFrame inspectWebP(const ByteReader &bytes, const std::string &name)
{
    if (!bytes.has(0, 8 + std::size_t(bytes.littleEndian32(4))))
        refusePicture(ReportText::CutShort, name);
    const std::string_view chunk = bytes.text(12, 4);
    if (chunk == "VP8X" && bytes.has(24, 6)) {
        const auto side = [&bytes](std::size_t at) {
            return int(bytes.littleEndian16(at) | bytes.byte(at + 2) << 16) + 1;
        };
        return {side(24), side(27), 0};
    }
    if (chunk == "VP8 " && bytes.has(20, 10) && bytes.text(23, 3) == "\x9D\x01\x2A")
        return {int(bytes.littleEndian16(26) & 0x3FFF), int(bytes.littleEndian16(28) & 0x3FFF), 0};
    if (chunk == "VP8L" && bytes.has(20, 5) && bytes.byte(20) == 0x2F) {
        const std::uint32_t bits = bytes.littleEndian32(21);
        return {int(bits & 0x3FFF) + 1, int((bits >> 14) & 0x3FFF) + 1, 0};
    }
    refusePicture(ReportText::Damaged, name);
}

// The first image of a TIFF, from the width and length in its first directory.
PictureFrame inspectTiff(const ByteReader &bytes, const std::string &name)
{
    const bool little = bytes.byte(0) == 'I';
    const auto word = [&](std::size_t at) { return little ? bytes.littleEndian16(at) : bytes.bigEndian16(at); };
    const auto longWord = [&](std::size_t at) { return little ? bytes.littleEndian32(at) : bytes.bigEndian32(at); };
    constexpr std::size_t Entry = 12;
    constexpr std::uint32_t Short = 3;
    const std::size_t directory = longWord(4);
    if (!bytes.has(directory, 2) || !bytes.has(directory + 2, word(directory) * Entry))
        refusePicture(ReportText::CutShort, name);
    PictureFrame frame;
    for (std::size_t i = 0; i < word(directory); ++i) {
        const std::size_t entry = directory + 2 + i * Entry;
        const std::uint32_t tag = word(entry);
        // A short value lies in the first half of the value field.
        const std::uint32_t value = word(entry + 2) == Short ? word(entry + 8) : longWord(entry + 8);
        if (tag == 256)
            frame.width = side(value, name);
        else if (tag == 257)
            frame.height = side(value, name);
    }
    return frame;
}

// An icon file: a directory of this many bytes, then one entry an image.
constexpr std::size_t IconDirectory = 6;
constexpr std::size_t IconEntry = 16;

// An icon file's directory: each image's size, colour depth and place.
std::vector<PictureFrame> inspectIco(const ByteReader &bytes, const std::string &name)
{
    const std::size_t count = bytes.littleEndian16(4);
    if (!bytes.has(IconDirectory, count * IconEntry))
        refusePicture(ReportText::CutShort, name);
    std::vector<PictureFrame> frames;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = IconDirectory + i * IconEntry;
        // A size byte of 0 stands for 256.
        const int width = bytes.byte(entry) == 0 ? 256 : int(bytes.byte(entry));
        const int height = bytes.byte(entry + 1) == 0 ? 256 : int(bytes.byte(entry + 1));
        const std::uint32_t length = bytes.littleEndian32(entry + 8);
        const std::uint32_t offset = bytes.littleEndian32(entry + 12);
        if (length == 0 || !bytes.has(offset, length))
            refusePicture(ReportText::CutShort, name);
        frames.push_back({width, height, int(bytes.littleEndian16(entry + 6))});
    }
    return frames;
}

// What the smallest decode of an image would take.
void checkCost(PictureFormat format, const PictureFrame &frame, const std::string &name)
{
    if (frame.width <= 0 || frame.height <= 0)
        refusePicture(ReportText::Damaged, name);
    if (!withinBudget(decodeSize(format, {frame.width, frame.height}, Size{}))) {
        throw RuntimeError(ErrorCode::InvalidPicture, ReportText::DimensionsTooLarge,
                           {std::to_string(frame.width), std::to_string(frame.height), name});
    }
}

} // namespace

void refusePicture(const char *text, const std::string &name)
{
    throw RuntimeError(ErrorCode::InvalidPicture, text, {name});
}

void refuseFormat(std::string_view format, const std::string &name)
{
    throw RuntimeError(ErrorCode::InvalidPicture, ReportText::UnsupportedFormat, {std::string(format), name});
}

PictureInfo inspectPicture(const std::string &name, std::string_view data)
{
    const ByteReader bytes(data);
    const std::optional<PictureFormat> format = formatOf(bytes);
    if (!format) {
        if (const std::string_view unsupported = unsupportedFormatOf(bytes); !unsupported.empty())
            refuseFormat(unsupported, name);
        refusePicture(ReportText::NotAPicture, name);
    }
    PictureInfo info;
    info.format = *format;
    switch (*format) {
    case PictureFormat::Jpeg:
        info.frames = {inspectJpeg(bytes, data, name)};
        break;
    case PictureFormat::Png:
        info.frames = {inspectPng(bytes, name)};
        break;
    case PictureFormat::Gif:
        info.frames = {inspectGif(bytes, name)};
        break;
    case PictureFormat::Bmp:
        info.frames = {inspectBmp(bytes, name)};
        break;
    case PictureFormat::Ico:
        info.frames = inspectIco(bytes, name);
        break;
    case PictureFormat::WebP:
        info.frames = {inspectWebP(bytes, name)};
        break;
    case PictureFormat::Tiff:
        info.frames = {inspectTiff(bytes, name)};
        break;
    }
    for (const PictureFrame &frame : info.frames)
        checkCost(info.format, frame, name);
    info.shown = chooseFrame(info.frames, {IconSize, IconSize}, 1.0);
    return info;
}

std::string iconWithImage(std::string_view file, int image)
{
    const ByteReader bytes(file);
    const std::size_t entry = IconDirectory + std::size_t(image) * IconEntry;
    const std::uint32_t length = bytes.littleEndian32(entry + 8);
    const std::uint32_t offset = bytes.littleEndian32(entry + 12);
    // The same header with a count of one, the image's entry pointing just
    // past the directory, then the image's data.
    std::string icon(file.substr(0, 4));
    icon += std::string_view("\1\0", 2);
    icon += file.substr(entry, 12);
    const std::uint32_t at = IconDirectory + IconEntry;
    for (int shift = 0; shift < 32; shift += 8)
        icon += char((at >> shift) & 0xFF);
    icon += file.substr(offset, length);
    return icon;
}

} // namespace forms
