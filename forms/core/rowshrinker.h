#ifndef FORMS_ROWSHRINKER_H
#define FORMS_ROWSHRINKER_H

#include "geometry.h"

#include <cstdint>
#include <vector>

namespace forms {

// Scales a picture whose rows arrive a band at a time, top down, for a
// platform whose decoders cannot scale, so that the whole of a large picture
// never lies in memory as pixels of four channels. Each block of whole source
// pixels is averaged, as a decoder that scales by eighths averages each 8 x 8
// block, and what is left of the scaling is resampled smoothly. Pixels as the
// resampler takes them: four 8-bit channels, alpha premultiplied.
class RowShrinker
{
public:
    RowShrinker(Size from, Size to);

    // How many rows to add at a time: whole blocks, and enough of them that
    // the caller's reads are few.
    int bandRows() const;

    // The next rows of the picture, packed, each of its full width.
    void addRows(const std::uint32_t *rows, int count);

    // The picture at the size asked for, once every row has been added; empty
    // where rows are missing.
    std::vector<std::uint32_t> finish();

private:
    void addRow(const std::uint32_t *row);
    void emitBlockRow();

    Size m_from;
    Size m_to;
    Size m_block; // of source pixels
    Size m_blocks; // the averaged picture's size
    std::vector<std::uint64_t> m_sums; // four channels a block across
    int m_rowsInBlock = 0;
    int m_rowsAdded = 0;
    std::vector<std::uint32_t> m_averaged;
};

} // namespace forms

#endif
