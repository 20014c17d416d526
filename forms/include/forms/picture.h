#ifndef FORMS_PICTURE_H
#define FORMS_PICTURE_H

#include "geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

class PictureBytes;
struct PictureInfo;

// What a backend keeps of a decoded picture; only the backend looks inside.
class PictureData
{
public:
    PictureData() = default;
    virtual ~PictureData();

    // Pixels and handles held for the program's pictures are never copied.
    PictureData(const PictureData &) = delete;
    PictureData &operator=(const PictureData &) = delete;
};

// A decoded picture as the programs pass it around: shared, immutable, named
// after its file or resource for reports and traces.
class Picture
{
public:
    Picture() = default;
    Picture(std::string name, int width, int height, std::shared_ptr<const PictureData> data);

    bool isNull() const { return !m_data; }
    const std::string &name() const { return m_name; }
    int width() const { return m_width; } // natural size in pixels
    int height() const { return m_height; }
    const PictureData *data() const { return m_data.get(); }

private:
    std::string m_name;
    int m_width = 0;
    int m_height = 0;
    std::shared_ptr<const PictureData> m_data;
};

// The picture in a file, a relative path taken against the current directory.
// Raises the run-time error when the file is missing, unreadable or no picture.
Picture LoadPicture(std::string_view path);

// The picture in the bytes of a file, checked before the backend decodes them.
Picture decodePicture(const std::string &name, std::string bytes);

// The picture in the bytes of an inspected file, to be first painted in a box
// of the given size in pixels, or empty where that is not known. Its shown
// image decodes for that box and every other image small, to find a damaged
// one; within a PictureBatch the decodes go on side by side, otherwise they
// are waited for here.
Picture decodePicture(const std::string &name, PictureBytes bytes, const PictureInfo &info, Size shownAt);

// A picture embedded in the program, by the name its layout gives, to be
// shown stretched over a box of the given size in pixels, or at its own size
// without one. Knowing where it is shown, loading can decode it once.
Picture resourcePicture(std::string_view name, std::optional<Size> stretchedOver = std::nullopt);

} // namespace forms

#endif
