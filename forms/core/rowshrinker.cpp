#include "rowshrinker.h"
#include "resampler.h"

#include <algorithm>

namespace forms {

namespace {

// Rows read at a time where blocks are small.
constexpr int MinimumBand = 64;

// Source pixels to a block along one side: as many as fit whole in a pixel of
// the new size, so that what is left to resample is less than halving.
int blockSide(int from, int to)
{
    return to > 0 ? std::max(1, from / to) : 1;
}

} // namespace

RowShrinker::RowShrinker(Size from, Size to)
    : m_from(from),
      m_to(to),
      m_block{blockSide(from.width, to.width), blockSide(from.height, to.height)},
      m_blocks{std::max(0, from.width) / m_block.width, std::max(0, from.height) / m_block.height},
      m_sums(std::size_t(m_blocks.width) * 4)
{
    m_averaged.reserve(std::size_t(m_blocks.width) * std::size_t(m_blocks.height));
}

int RowShrinker::bandRows() const
{
    return std::max(1, MinimumBand / m_block.height) * m_block.height;
}

void RowShrinker::addRows(const std::uint32_t *rows, int count)
{
    for (int row = 0; row < count; ++row)
        addRow(rows + std::size_t(row) * std::size_t(m_from.width));
}

void RowShrinker::addRow(const std::uint32_t *row)
{
    if (m_rowsAdded++ >= m_from.height || m_blocks.width == 0)
        return;
    if (m_block.width == 1 && m_block.height == 1) {
        m_averaged.insert(m_averaged.end(), row, row + m_from.width);
        return;
    }
    // The last block of a row, and the last row of blocks, take the pixels
    // left over, fewer than a block.
    int x = 0;
    for (int block = 0; block < m_blocks.width; ++block) {
        const int end = block + 1 == m_blocks.width ? m_from.width : x + m_block.width;
        std::uint32_t sum[4] = {};
        for (; x < end; ++x) {
            const std::uint32_t pixel = row[x];
            sum[0] += pixel & 0xFF;
            sum[1] += (pixel >> 8) & 0xFF;
            sum[2] += (pixel >> 16) & 0xFF;
            sum[3] += pixel >> 24;
        }
        std::uint64_t *sums = &m_sums[std::size_t(block) * 4];
        for (int channel = 0; channel < 4; ++channel)
            sums[channel] += sum[channel];
    }
    ++m_rowsInBlock;
    const int blockRow = int(m_averaged.size()) / m_blocks.width;
    const bool lastBlockRow = blockRow + 1 == m_blocks.height;
    if (m_rowsInBlock == m_block.height && !lastBlockRow)
        emitBlockRow();
    else if (lastBlockRow && m_rowsAdded == m_from.height)
        emitBlockRow();
}

void RowShrinker::emitBlockRow()
{
    for (int block = 0; block < m_blocks.width; ++block) {
        const int width = block + 1 == m_blocks.width ? m_from.width - block * m_block.width : m_block.width;
        const std::uint64_t count = std::uint64_t(width) * std::uint64_t(m_rowsInBlock);
        std::uint64_t *sums = &m_sums[std::size_t(block) * 4];
        std::uint32_t pixel = 0;
        for (int channel = 0; channel < 4; ++channel) {
            pixel |= std::uint32_t((sums[channel] + count / 2) / count) << (8 * channel);
            sums[channel] = 0;
        }
        m_averaged.push_back(pixel);
    }
    m_rowsInBlock = 0;
}

std::vector<std::uint32_t> RowShrinker::finish()
{
    // A picture whose rows did not all come is no picture, not a part of one.
    if (m_averaged.size() != std::size_t(m_blocks.width) * std::size_t(m_blocks.height))
        return {};
    if (m_blocks == m_to)
        return std::move(m_averaged);
    return resample(m_averaged.data(), m_blocks, m_to);
}

} // namespace forms
