/*
 * Stands in for a desktop so that the core can be tested without a toolkit: resources come from a
 * map, decodes are only recorded, and painting becomes lines of text. Bytes registered with
 * addFakeResource are served by resourceBytes; the codec's keep notes whether they carry the
 * damage mark, and decode logs an entry whose outcome follows from that mark alone. The backend,
 * the codec and the map are function statics that last the whole run, so tests in one process
 * share their state, and reset clears only the codec's. The PNG builders write real chunks with
 * real checksums.
 */
#include "fakeplatform.h"

#include "forms/combobox.h"
#include "forms/core/fileread.h"
#include "forms/core/formaccess.h"
#include "forms/core/pictureinfo.h"
#include "forms/core/reporttext.h"
#include "forms/core/text.h"
#include "forms/layout.h"
#include "forms/picture.h"
#include "forms/textbox.h"

#include <map>
#include <utility>
#include <vector>

namespace {

std::map<std::string, std::string, std::less<>> &resources()
{
    // Built on first use, so a resource can be registered even while other statics are being set
    // up. The transparent comparison lets a string_view be looked up without making a string of
    // it.
    static std::map<std::string, std::string, std::less<>> stored;
    return stored;
}

// What a windowed control holds that the user may change.
class FakeTextPeer : public forms::ControlPeer
{
public:
    explicit FakeTextPeer(std::u16string_view text)
        : m_text(text)
    {
    }

    std::u16string text() const override { return m_text; }
    void setText(std::u16string_view text) override { m_text = text; }

private:
    std::u16string m_text;
};

// An ancillary chunk, which the core passes over, that marks a PNG as damaged for the fake codec.
constexpr std::string_view DamageMark = "daMg";

class FakePictureData : public forms::PictureData
{
public:
    explicit FakePictureData(bool damaged)
        : damaged(damaged)
    {
    }

    bool damaged;
    // Written only by a decode whose request is marked as shown, and overwritten by the next such
    // one.
    forms::Size loadedAt;
};

class FakeDecode : public forms::PictureCodec::Decode
{
public:
    FakeDecode(FakePictureCodec &codec, std::size_t index)
        : m_codec(codec), m_index(index)
    {
    }

    forms::PictureCodec::Outcome wait() override
    {
        // A test may have ended this decode already; checking first keeps its index from entering
        // finishedInOrder again, however often it is waited for.
        if (!m_codec.started[m_index].finished)
            m_codec.finish(m_index);
        return m_codec.started[m_index].outcome;
    }

private:
    FakePictureCodec &m_codec;
    // An index and not a reference, because the vector may move its entries when later decodes are
    // added.
    std::size_t m_index;
};

void appendBigEndian32(std::string &bytes, std::uint32_t value)
{
    // Highest byte first, as PNG lengths and checksums are stored: 13 becomes 00 00 00 0D.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char((value >> shift) & 0xFF);
}

// The PNG checksum (CRC-32) worked bit by bit, apart from the core's own table.
std::uint32_t pngCrc(std::string_view data)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        // Without the cast, a byte from 0x80 up could be sign-extended and disturb the upper 24
        // bits.
        crc ^= static_cast<unsigned char>(byte);
        // The subtraction gives all ones when the low bit is set and zero when it is not, so the
        // polynomial is mixed in only when a one is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

} // namespace

void addFakeResource(std::string name, std::string bytes)
{
    // The mark goes in at a fixed offset, so a name with this prefix must come with the bytes of a
    // PNG; insert throws if there are fewer than 33.
    if (name.starts_with(DamagedPrefix))
        bytes = damagedPng(std::move(bytes));
    resources()[std::move(name)] = std::move(bytes);
}

forms::Size loadedFor(const forms::Picture &picture)
{
    // The cast is unchecked: the picture must hold data that FakePictureCodec::keep made.
    return static_cast<const FakePictureData *>(picture.data())->loadedAt;
}

std::string damagedPng(std::string bytes)
{
    // IHDR takes 4 bytes of length, 4 of type, 13 of data and 4 of checksum, so the new chunk
    // lands at offset 33, between two chunks.
    constexpr std::size_t AfterHeader = 8 + 25; // the signature and the IHDR chunk
    return bytes.insert(AfterHeader, pngChunk(DamageMark, {}));
}

std::shared_ptr<forms::PictureData> FakePictureCodec::keep(forms::PictureBytes bytes, const forms::PictureInfo &)
{
    return std::make_shared<FakePictureData>(bytes.view().find(DamageMark) != std::string_view::npos);
}

std::unique_ptr<forms::PictureCodec::Decode> FakePictureCodec::decode(const std::shared_ptr<forms::PictureData> &picture,
                                                                      const Request &request)
{
    auto &data = static_cast<FakePictureData &>(*picture);
    if (request.shown)
        data.loadedAt = request.size;
    // The outcome is settled when the decode begins; finish only marks the entry as done and notes
    // the order.
    started.push_back({request, data.damaged ? Outcome::Damaged : Outcome::Decoded});
    return std::make_unique<FakeDecode>(*this, started.size() - 1);
}

void FakePictureCodec::finish(std::size_t index)
{
    started[index].finished = true;
    finishedInOrder.push_back(index);
}

// Decodes still held refer to the dropped entries by index, so none of them may be waited for
// after this.
void FakePictureCodec::reset()
{
    started.clear();
    finishedInOrder.clear();
    scale = 1.0;
    undecodable.reset();
}

FakePictureCodec &fakeCodec()
{
    static FakePictureCodec codec;
    return codec;
}

std::string pngChunk(std::string_view type, std::string_view data)
{
    std::string chunk;
    // The length counts the data alone, while the checksum covers type and data together. A chunk
    // without data, such as IEND, comes to 12 bytes.
    appendBigEndian32(chunk, std::uint32_t(data.size()));
    const std::string checked = std::string(type) + std::string(data);
    chunk += checked;
    appendBigEndian32(chunk, pngCrc(checked));
    return chunk;
}

// As a PNG's image data, every row unfiltered and every pixel clear: one
// block of the fixed codes, a zero, then copies of it.
std::string zeroImageData(std::uint64_t size)
{
    // The zlib header; its two bytes read as one number, 30721, must be a multiple of 31, and are
    // (31 x 991).
    std::string stream("\x78\x01", 2);
    std::uint32_t bits = 0;
    int count = 0;
    const auto put = [&](std::uint32_t value, int length) {
        // Deflate fills each byte from its lowest bit, so a new value goes above the bits still
        // waiting. Whole bytes are flushed at once, which leaves fewer than 8 between calls.
        bits |= value << count;
        for (count += length; count >= 8; count -= 8, bits >>= 8)
            stream += char(bits & 0xFF);
    };
    // A code goes first bit first, against the order of other values.
    const auto putCode = [&](std::uint32_t code, int length) {
        // Turns the code end for end: Zero, 00110000, becomes 00001100.
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1) << (length - 1 - i);
        put(reversed, length);
    };
    constexpr std::uint32_t Zero = 0x30;        // the literal 0, 8 bits
    constexpr std::uint32_t Longest = 0xC5;     // a copy of 258 bytes, 8 bits
    constexpr std::uint64_t LongestCopy = 258;
    put(1, 1); // the last block
    put(1, 2); // of the fixed codes
    std::uint64_t left = size;
    // A copy needs an earlier byte to start from, so one zero is written out first. A size of 600
    // gives that literal, two copies for 516 bytes and 83 more literals.
    if (left > 0) {
        putCode(Zero, 8);
        --left;
    }
    for (; left >= LongestCopy; left -= LongestCopy) {
        putCode(Longest, 8);
        putCode(0, 5); // from one byte back
    }
    for (; left > 0; --left)
        putCode(Zero, 8);
    putCode(0, 7); // the end of the block
    // Fills up the last byte, since the checksum has to start on a byte boundary.
    if (count > 0)
        put(0, 8 - count);
    // The Adler-32 of zeros: the first sum stays 1, the second adds it each byte.
    appendBigEndian32(stream, std::uint32_t(size % 65521) << 16 | 1);
    return stream;
}

std::string pngBytes(int width, int height)
{
    std::string header;
    appendBigEndian32(header, std::uint32_t(width));
    appendBigEndian32(header, std::uint32_t(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);
    // Each row is one filter byte and four bytes a pixel, so 32 x 32 gives 32 x 129 = 4128.
    // Widening before multiplying keeps large sizes from overflowing an int.
    const std::uint64_t rows = std::uint64_t(height) * (1 + std::uint64_t(width) * 4);
    return std::string("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zeroImageData(rows))
        + pngChunk("IEND", {});
}

forms::Size FakeWindow::textSize(std::u16string_view text, const forms::Font *) const
{
    // The font plays no part, so tests can work out widths exactly: two characters measure 16 x
    // 16. A surrogate pair counts as two.
    return {int(text.size()) * 8, 16};
}

FakeWindow &fakeWindowOf(const forms::Form &form)
{
    // The form must already have its window, and FakeBackend must have made it.
    return static_cast<FakeWindow &>(*forms::FormAccess::peer(form));
}

std::string describe(const forms::Rect &rect)
{
    return std::to_string(rect.x) + ',' + std::to_string(rect.y) + ' ' + std::to_string(rect.width) + 'x'
        + std::to_string(rect.height);
}

void RecordingPainter::fill(const forms::Rect &rect, const std::optional<forms::Color> &color)
{
    // Records whether a colour was given, not which one.
    calls.push_back("fill " + describe(rect) + (color ? "" : " face"));
}

void RecordingPainter::drawPicture(const forms::Picture &picture, const forms::Rect &target,
                                   const forms::Rect &visible)
{
    calls.push_back("picture " + picture.name() + ' ' + describe(target) + " in " + describe(visible));
}

void RecordingPainter::drawText(const forms::Rect &rect, std::u16string_view text, const forms::Font *)
{
    calls.push_back("text " + describe(rect) + ' ' + forms::toUtf8(text));
}

void RecordingPainter::drawFrame(const forms::Rect &rect)
{
    calls.push_back("frame " + describe(rect));
}

std::unique_ptr<forms::FormPeer> FakeBackend::createWindow(forms::Form &, const forms::WindowRequest &)
{
    return std::make_unique<FakeWindow>();
}

std::unique_ptr<forms::ControlPeer> FakeBackend::createButton(forms::FormPeer &, forms::CommandButton &,
                                                              const forms::PeerRequest &)
{
    // Buttons and timers get no peer here, while lists and text boxes get one that starts with
    // their layout's text.
    return nullptr;
}

std::unique_ptr<forms::ControlPeer> FakeBackend::createComboBox(forms::FormPeer &, forms::ComboBox &list,
                                                                const forms::PeerRequest &)
{
    return std::make_unique<FakeTextPeer>(list.layout().text);
}

std::unique_ptr<forms::ControlPeer> FakeBackend::createTextBox(forms::FormPeer &, forms::TextBox &box,
                                                               const forms::PeerRequest &)
{
    return std::make_unique<FakeTextPeer>(box.layout().text);
}

std::unique_ptr<forms::ControlPeer> FakeBackend::createTimer(forms::FormPeer &, forms::Timer &, const forms::PeerRequest &)
{
    return nullptr;
}

forms::PictureCodec &FakeBackend::pictureCodec()
{
    return fakeCodec();
}

std::optional<forms::PictureBytes> FakeBackend::resourceBytes(std::string_view name)
{
    const auto found = resources().find(name);
    if (found == resources().end())
        return std::nullopt;
    return forms::PictureBytes(found->second);
}

std::string FakeBackend::readFile(std::string_view path, std::uintmax_t maxSize)
{
    // Goes to the real disk, unlike resourceBytes.
    return forms::readLocalFile(path, maxSize);
}

FakeBackend &fakeBackend()
{
    static FakeBackend backend;
    return backend;
}

forms::Backend &forms::platform::defaultBackend()
{
    // The same object that tests reach through fakeBackend, so settings changed there are what the
    // core sees.
    return fakeBackend();
}
